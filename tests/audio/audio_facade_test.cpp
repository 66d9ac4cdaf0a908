// The audio facade as the game uses it: music that joins itself, the play gate of a scene change,
// names with pauses, the builder once a sound plays, voice lines, the settings toggles,
// vibration, and what a restart brings back. What matters is checked in the mixer's capture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/facade/audio_controller.h"
#include "audio/facade/audio_controller_base.h"
#include "audio/facade/audio_toggle.h"
#include "audio/facade/button_click_sound.h"
#include "audio/facade/vibration.h"
#include "engine/android/java_class_registry.h"
#include "engine/android/vibration_plugin.h"
#include "foundation/pause/audio_core_bridge.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/shared/ads_interop.h"
#include "localization/init_localization.h"
#include "localization/localization_manager.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"
#include "tests/audio/audio_test_support.h"

namespace Kedo::Audio {
namespace {

using testing::Capture;
using testing::Group;
using testing::kToneRms;
using testing::Tone440;
using testing::Tone880;

// The tests step the world in whole frames, 60 of them to a second, so RunFrames(30) is 0.5 s of
// captured sound. This constant serves as the timing tolerance where a callback can only land on a
// frame.
constexpr float kFrame = 1.0f / 60.0f;
const char* const kA = "tone_440";         // 1 s, 440 Hz
const char* const kB = "tone_880_stereo";  // 0.5 s, 880 Hz

// A world whose localization speaks English and knows the two test tones by name.
struct FacadeWorld {
  // Sets the language in its constructor and puts None back in its destructor. It has to stay
  // declared above the world: members are built in order and destroyed in reverse, so the language
  // is set before the world exists and reset only after the world has gone.
  struct English {
    English() { InitLocalization::SetStartLanguage(Language::English); }
    ~English() { InitLocalization::SetStartLanguage(Language::None); }
  } english;
  engine::testing::World world;

  // The body runs once both members exist, so the tones are registered in the live world. Tests
  // that play kA or kB by name depend on this; a name nobody registered is logged as not found.
  explicit FacadeWorld(engine::testing::WorldOptions options = {}) : world(std::move(options)) {
    LocalizationManager::AddSound(Tone440(), false);
    LocalizationManager::AddSound(Tone880(), false);
  }
};

// Unscaled time, so an interval measured with it does not stretch or stop with the time scale.
float Now() { return engine::Time::unscaledTime(); }

// ---- Music ------------------------------------------------------------------------------------

TEST(AudioFacadeTest, MusicJoinsItsPlayingDuplicateAndADifferentOneReplacesIt) {
  // The capture falls into three parts of half a second: the first music, the joined music at half
  // volume, then its replacement. Each measuring window keeps 0.05 s away from the switches so
  // that no window mixes two states.
  FacadeWorld f;
  Capture capture(f.world);
  PlayingSound first = AudioControllerBase::PlayMusic(Tone440());
  f.world.RunFrames(30);
  int completions = 0;
  // With duplicates refused, Start returns the handle of the music already playing and passes this
  // request's settings on to it. The volume of 0.5 times the group's 0.3 gives the 0.15 expected
  // below.
  PlayingSound second = AudioControllerBase::Play(Tone440())
                            .LikeMusic()
                            .AllowDuplicate(false)
                            .Volume(0.5f)
                            .Loop(true)
                            .OnStop([&completions] { ++completions; })
                            .Start();
  EXPECT_EQ(first, second) << "joined, not started again";
  EXPECT_EQ(Group(StreamGroup::MUSIC).GetAllPlaying().size(), 1u);
  f.world.RunFrames(30);
  AudioControllerBase::PlayMusic(kB);  // the music group is solo
  EXPECT_FALSE(first.IsPlaying());
  // The counter is fed by OnStop, despite its name. It reaches 1 because the solo rule stopped the
  // shared sound, which shows the listener was attached to the sound that was joined.
  EXPECT_EQ(completions, 1) << "the joined request's stop listener went to the sound";
  f.world.RunFrames(30);
  capture.Finish();

  EXPECT_NEAR(capture.Rms(0.05, 0.45), 0.3 * kToneRms, 0.003) << "music plays at 0.3";
  EXPECT_NEAR(capture.Rms(0.55, 0.95), 0.15 * kToneRms, 0.003) << "the joiner's volume applies";
  // A sine crosses zero twice in a cycle, so 440 Hz gives 880 crossings a second and 880 Hz gives
  // 1760. Level alone could not tell which tone is heard.
  EXPECT_NEAR(capture.Crossings(0.55, 0.95), 880.0, 15.0) << "the same 440 Hz, not restarted";
  EXPECT_NEAR(capture.Crossings(1.05, 1.45), 1760.0, 25.0) << "the new music alone";
  EXPECT_NEAR(capture.Rms(1.05, 1.45), 0.3 * kToneRms, 0.003);
}

// ---- The play gate ----------------------------------------------------------------------------

TEST(AudioFacadeTest, ADarkScreenStopsEffectsKeepsMusicAndGatesPlayUntilHalfTheLoad) {
  FacadeWorld f;
  // The capture starts with the world, before any frame has run, because dark_at is read from the
  // engine's clock and later used as a position in the capture. Starting it later would shift
  // every window.
  Capture capture(f.world);
  AudioControllerBase::PlayMusic(kB);
  AudioControllerBase::Play(kA).Loop(true).Start();  // an effect
  float dark_at = -1.0f;
  bool gated_start_empty = false;
  int late_stops = 0;
  // Runs at the moment the screen is dark. A play from here gets an empty handle and its stop
  // listener is only put off, so late_stops can show whether that delayed call survives the change
  // of scene.
  SceneLoaderBase::AddOnScreenObscured([&] {
    dark_at = Now();
    PlayingSound gated = AudioControllerBase::Play(kA).OnStop([&] { ++late_stops; }).Start();
    gated_start_empty = gated.IsEmpty() && !AudioControllerBase::IsValidPlay();
  });
  // Pairs each reported progress with the state of the gate at that moment. The comparison below
  // is strict: at exactly 0.5 the gate must still be closed, and at the first value above it,
  // open.
  std::vector<std::pair<float, bool>> progress;
  SceneLoaderBase::AddOnLoadProgressChange(
      [&](float p) { progress.emplace_back(p, AudioControllerBase::IsValidPlay()); });
  SceneLoaderBase::SwitchToScene("startScreen_Menu");
  ASSERT_TRUE(f.world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0));
  // Two more seconds serve two checks: the stop listener, which would be due one second after the
  // dark, gets time to show itself, and the capture reaches past dark + 1.0, where the music is
  // measured.
  f.world.RunFor(2.0);
  capture.Finish();

  ASSERT_GT(dark_at, 0.0f);
  EXPECT_TRUE(gated_start_empty);
  EXPECT_EQ(late_stops, 0) << "the delayed stop listener went with the scene that was left";
  ASSERT_FALSE(progress.empty());
  for (const auto& [p, open] : progress) EXPECT_EQ(open, p > 0.5f) << "at progress " << p;
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
  EXPECT_FALSE(AudioControllerBase::Play(kA).Start().IsEmpty()) << "open again after the change";

  // Before the dark: effect (0.8) and music (0.3) together; after it the music alone.
  const double dark = dark_at;
  // Uncorrelated tones add in squares, so 0.8 and 0.3 together give about 0.85 of the tone's
  // level. The bound of 0.5 lies well above the music's 0.3, so it can only be passed while the
  // effect is sounding.
  EXPECT_GT(capture.Rms(0.1, dark - 0.1), 0.5 * kToneRms);
  EXPECT_NEAR(capture.Rms(dark + 0.05, dark + 1.0), 0.3 * kToneRms, 0.003);
  EXPECT_NEAR(capture.Crossings(dark + 0.05, dark + 1.0), 1760.0, 25.0);
}

TEST(AudioFacadeTest, AGatedRequestsStopListenerRunsOneSecondLaterWhileTheSceneStays) {
  FacadeWorld f;
  // Nothing is played before the transition, so the facade is started by hand here; in the test
  // above the first play comes before the scene change.
  AudioControllerBase::Init();
  float dark_at = -1.0f;
  std::vector<float> stops;
  bool waited_through_the_change = false;
  SceneLoaderBase::AddOnScreenObscured([&] {
    // Both ends of the delay are read from the scaled game clock, so they must stay on the same
    // clock if either is changed.
    dark_at = engine::Time::time();
    PlayingSound gated = AudioControllerBase::Play(kA)
                             .OnStop([&] { stops.push_back(engine::Time::time()); })
                             .Start();
    // Waiting on the empty handle lasts while sounds may not start.
    CoroutineHandler::Start(static_cast<engine::WaitCondition>(gated), [&] {
      // The body runs when the wait on the empty handle ends. If that wait ended at once, the
      // level would still be loading and the flag would stay false.
      waited_through_the_change = !SceneLoaderBase::IsLoadingLevel();
    });
  });
  // The transition goes dark and comes back without leaving the scene. That is the difference from
  // the test before it, where the real switch took the delayed stop listener away.
  SceneLoaderBase::SimulateTransition(std::function<void()>(), std::function<void()>());
  f.world.RunFor(3.0);
  ASSERT_GT(dark_at, 0.0f);
  ASSERT_EQ(stops.size(), 1u);
  // Listeners run on frames, so the one-second delay may end up to a frame off; the extra 1e-4
  // absorbs float rounding.
  EXPECT_NEAR(stops[0] - dark_at, 1.0f, kFrame + 1e-4f);
  EXPECT_TRUE(waited_through_the_change);
}

// ---- Names and pauses -------------------------------------------------------------------------

TEST(AudioFacadeTest, PauseEntriesWaitBeforeTheNextFoundClipAndAfterTheLast) {
  struct Row {
    std::vector<std::string> names;
    double b_from;    // when the 880 Hz clip starts
    double complete;  // when the sequence completes
    bool a_heard;
  };
  // First row: a plays from 0 to 1 s, the pause lasts to 1.5, b plays to 2.0 and the last pause
  // ends the sequence at 3.0. Second row: the unknown name takes no time, so b starts at 0.5, ends
  // at 1.0 and the sequence completes at 2.0. The space in "|| 1" makes no difference to the
  // pause.
  for (const Row& row : {Row{{kA, "||0.5", kB, "||1"}, 1.5, 3.0, true},
                         Row{{"Nothing here", "||0.5", kB, "|| 1"}, 0.5, 2.0, false}}) {
    SCOPED_TRACE(row.names.front());
    FacadeWorld f;
    Capture capture(f.world);
    const float start = Now();
    float completed = -1.0f;
    AudioControllerBase::Play(row.names).OnComplete([&] { completed = Now() - start; }).Start();
    f.world.RunFor(row.complete + 0.5);
    capture.Finish();

    EXPECT_NEAR(completed, row.complete, 0.1);
    if (row.a_heard) {
      EXPECT_NEAR(capture.Crossings(0.1, 0.9), 880.0, 15.0);
    } else {
      EXPECT_TRUE(f.world.log.Contains("Sound [Nothing here] not found!"));
    }
    // For the first row this is 1.1 to 1.4 s, for the second 0.1 to 0.4 s. In the second it also
    // shows that the missing clip leaves no sound behind.
    EXPECT_LT(capture.Rms(row.b_from - 0.4, row.b_from - 0.1), 1e-6) << "the pause before b";
    EXPECT_NEAR(capture.Crossings(row.b_from + 0.1, row.b_from + 0.4), 1760.0, 25.0);
    EXPECT_NEAR(capture.Rms(row.b_from + 0.1, row.b_from + 0.4), 0.8 * kToneRms, 0.003);
    // The clip lasts 0.5 s, so measuring from 0.6 s after its start leaves a margin: 2.1 to 2.9 s
    // in the first row, 1.1 to 1.9 s in the second.
    EXPECT_LT(capture.Rms(row.b_from + 0.6, row.complete - 0.1), 1e-6) << "the pause after b";
  }
}

TEST(AudioFacadeTest, RequestsWithoutClipsReportAndStillTellTheirListenersNextFrame) {
  // The play call is kept as a function so that it runs inside the fresh world of its own row.
  // Called while the table is built, it would have no world to report its error to.
  struct Row {
    std::function<AudioHandler()> play;
    const char* error;
  };
  const Row rows[] = {
      {[] { return AudioControllerBase::Play(std::vector<std::string>{}); },
       "ArgumentNull - Audio clip names can not be empty!"},
      {[] { return AudioControllerBase::Play(std::vector<engine::AudioClip*>{}); },
       "ArgumentNull - AudioClips can not be empty!"},
      {[] { return AudioControllerBase::Play(std::vector<engine::AudioClip*>{nullptr}); },
       "You're trying to play a NULL AudioClip! Check it."},
      {[] {
         // Neither x nor y is registered, so nothing remains but a pause. The message repeats the
         // whole request, pause entry included.
         return AudioControllerBase::Play(std::vector<std::string>{"x", "||1", "y"});
       },
       "No sound was found for a queue! Sound Names: x, ||1, y"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    FacadeWorld f;
    std::vector<std::string> told;
    PlayingSound sound = row.play()
                             .OnStop([&] { told.push_back("stop"); })
                             .OnComplete([&] { told.push_back("complete"); })
                             .Start();
    EXPECT_TRUE(f.world.log.Contains(engine::LogType::Error, row.error));
    EXPECT_TRUE(sound.IsEmpty());
    // Start must return before any listener is told, even when there is nothing to play. Callers
    // can therefore finish their own setup after Start without being called back in the middle of
    // it.
    EXPECT_TRUE(told.empty());
    f.world.RunFrames(2);
    // Completion comes before stop although the stop listener was added first: the order is set by
    // the kind of event, not by the order of the builder calls.
    EXPECT_EQ(told, (std::vector<std::string>{"complete", "stop"}));
  }
}

// ---- The builder after start --------------------------------------------------------------------

TEST(AudioFacadeTest, AStartedRequestRefusesWhatAPlayingSoundCannotTakeAndForwardsTheRest) {
  FacadeWorld f;
  Capture capture(f.world);
  AudioHandler handler = AudioControllerBase::Play(kA);
  handler.Loop(true).Start();
  // One setter that must be refused, with a look at the builder field it would have changed. The
  // name is the one used in the warning, which need not be the method's own: LikeVoice reports as
  // Group, AddIntervals as Intervals.
  struct Refusal {
    const char* name;
    std::function<void(AudioHandler&)> change;
    std::function<bool(const AudioHandler&)> unchanged;
  };
  const Refusal refusals[] = {
      {"Group", [](AudioHandler& h) { h.Group(2); },
       [](const AudioHandler& h) { return h.stream_group_id == 0; }},
      {"Group", [](AudioHandler& h) { h.LikeVoice(); },
       [](const AudioHandler& h) { return h.stream_group_id == 0; }},
      {"Ignore Pause", [](AudioHandler& h) { h.IgnorePause(true); },
       [](const AudioHandler& h) { return !h.ignore_pause; }},
      {"Intervals", [](AudioHandler& h) { h.Intervals(std::vector<float>{1.0f}); },
       [](const AudioHandler& h) { return !h.intervals; }},
      {"Intervals", [](AudioHandler& h) { h.AddIntervals({1.0f}); },
       [](const AudioHandler& h) { return !h.intervals; }},
      {"AllowDuplicate", [](AudioHandler& h) { h.AllowDuplicate(false); },
       [](const AudioHandler& h) { return h.duplicates_allowed; }},
      {"StartTime", [](AudioHandler& h) { h.StartTime(0.5f); },
       [](const AudioHandler& h) { return h.start_time == 0.0f; }},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // Cleared for every row, since two rows share the name Group and two share Intervals; without
    // it the count of exactly one would fail on the second of each.
    f.world.log.Clear();
    refusal.change(handler);
    EXPECT_EQ(f.world.log.Count(std::string("Can't be changed ") + refusal.name + " after start"),
              1);
    EXPECT_TRUE(refusal.unchanged(handler));
  }
  // The refusals leave the sound itself alone: it still plays, in the FX group, whose id is 0 and
  // which a plain Play uses.
  EXPECT_TRUE(Group(StreamGroup::FX).IsSoundPlaying(kA, false));
  f.world.RunFrames(30);
  // From 0.5 s on the level is 0.5 × 0.8 = 0.4, measured between 0.55 and 0.95 s.
  handler.Volume(0.5f);  // forwarded to the playing sound
  EXPECT_EQ(handler.playingSound.Volume(), 0.5f);
  f.world.RunFrames(30);
  handler.Loop(false);  // ends with this pass
  // Looping ends at 1.0 s, so the pass of the 1 s tone that is running then is over by 2.0 s. The
  // run goes on to 2.2 s to leave a silent stretch to measure.
  f.world.RunFor(1.2);
  capture.Finish();
  EXPECT_NEAR(capture.Rms(0.05, 0.45), 0.8 * kToneRms, 0.003);
  EXPECT_NEAR(capture.Rms(0.55, 0.95), 0.4 * kToneRms, 0.003);
  EXPECT_LT(capture.Rms(2.05, 2.2), 1e-6);

  f.world.log.Clear();
  // The refusal depends on the sound still playing, not on Start having been called once. The same
  // setter that was turned down above now changes the field and logs nothing.
  handler.Group(1);  // the sound is over: the builder is free again
  EXPECT_EQ(handler.stream_group_id, 1);
  EXPECT_FALSE(f.world.log.Contains("Can't be changed"));
}

TEST(AudioFacadeTest, AddIntervalsAddsOverTheCommonLength) {
  FacadeWorld f;
  AudioHandler handler = AudioControllerBase::Play(std::vector<engine::AudioClip*>{Tone440()});
  // An empty list leaves the intervals unset instead of creating an empty list.
  handler.AddIntervals({});
  EXPECT_FALSE(handler.intervals);
  handler.AddIntervals({0.5f, 1.0f, 2.0f});
  // The first list became the intervals as it stood. This one is added item by item over the
  // shorter length: 0.5 + 0.25 = 0.75 and 1.0 + 0.25 = 1.25, while the third value, 2.0, has no
  // partner and is dropped.
  handler.AddIntervals({0.25f, 0.25f});
  EXPECT_EQ(*handler.intervals, (std::vector<float>{0.75f, 1.25f}));
  handler.DisableWarning();
}

// ---- Voice lines ------------------------------------------------------------------------------

TEST(AudioFacadeTest, StartPhraseSpeaksOnTheVoiceGroupUnlessItIsMuted) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    FacadeWorld f;
    AudioControllerBase::Init();
    Group(StreamGroup::VOICE).Mute(muted, false);
    Capture capture(f.world);
    std::vector<bool> talking;
    // A plain request would go to FX; StartPhrase is what moves it to the voice group, which is
    // why the mute was put on that group.
    AudioHandler handler = AudioControllerBase::Play(kA);
    const std::optional<PlayingSound> sound =
        handler.StartPhrase([&](bool open) { talking.push_back(open); });
    EXPECT_EQ(sound.has_value(), !muted);
    // No frame has run yet, so the true arrives from within StartPhrase. A muted group gives
    // neither a sound nor a call, and so also no false later on.
    EXPECT_EQ(talking, muted ? std::vector<bool>{} : std::vector<bool>{true});
    EXPECT_EQ(Group(StreamGroup::VOICE).IsSoundPlaying(kA, false), !muted);
    // The clip lasts 1 s; the remaining 0.3 s let the end of the phrase reach the listener.
    f.world.RunFor(1.3);
    capture.Finish();
    EXPECT_EQ(talking, muted ? std::vector<bool>{} : (std::vector<bool>{true, false}));
    EXPECT_NEAR(capture.Rms(0.05, 0.95), muted ? 0.0 : 1.0 * kToneRms, 0.003);
    handler.DisableWarning();
  }
}

// ---- Settings toggles --------------------------------------------------------------------------

AudioToggle* MakeToggle(Toggles type) {
  // The object stays inactive until both components are there and the type is set, because the
  // toggle takes up its state when the object becomes active. Activated earlier, it would do so
  // with the wrong type.
  engine::GameObject* object = engine::GameObject::CreateWithRect("Toggle");
  object->SetActive(false);
  object->AddComponent<engine::Toggle>();
  auto* toggle = object->AddComponent<AudioToggle>();
  toggle->ToggleType = type;
  object->SetActive(true);
  return toggle;
}

TEST(AudioFacadeTest, SettingsTogglesShowSilencedAsOnAndSwitchTheirOwnThing) {
  struct Row {
    Toggles type;
    std::function<void()> silence;   // the state before the toggle shows
    std::function<bool()> silenced;  // the state after a user switch
    const char* key;                 // the preference the switch writes or must leave alone
    bool stored;
  };
  // Returns a check bound to one group. The group is captured by value, so the check remains good
  // after this helper has returned.
  const auto muted = [](StreamGroup g) { return [g] { return Group(g).IsMuted(); }; };
  const Row rows[] = {
      {Toggles::Sounds, [] { AudioControllerBase::SetVolume(0.0f); },
       [] { return engine::AudioListener::volume() == 0.0f && Ads::AdsInterop::muteSounds(); },
       "KedoMainVolume", true},
      {Toggles::FX, [] { Group(StreamGroup::FX).Mute(true, false); }, muted(StreamGroup::FX),
       "kedogroupmutedFX", false},
      {Toggles::Music, [] { Group(StreamGroup::MUSIC).Mute(true, false); },
       muted(StreamGroup::MUSIC), "kedogroupmutedMUSIC", false},
      {Toggles::Voice, [] { Group(StreamGroup::VOICE).Mute(true, false); },
       muted(StreamGroup::VOICE), "kedogroupmutedVOICE", false},
      {Toggles::Vibro, [] { Vibration::SetEnabled(false); }, [] { return !Vibration::IsEnabled(); },
       "vibroEnabled", true},
  };
  // A toggle that is on means silenced. Each row is run from both states, so the switch is tried
  // in both directions and the initial display is compared with a state that really differs.
  for (const Row& row : rows) {
    for (const bool silenced_before : {false, true}) {
      SCOPED_TRACE(engine::EnumName(row.type) + (silenced_before ? " silenced" : " playing"));
      FacadeWorld f;
      // Needed for the Vibro row: on a platform other than Android that toggle hides itself and
      // the check of activeSelf below would fail.
      engine::Application::SetPlatform(engine::RuntimePlatform::Android);
      AudioControllerBase::Init();
      if (silenced_before) row.silence();
      AudioToggle* toggle = MakeToggle(row.type);
      ASSERT_TRUE(toggle->gameObject()->activeSelf());
      EXPECT_EQ(toggle->toggle->isOn(), silenced_before) << "shows the state";
      EXPECT_TRUE(toggle->active);
      // The states set up above are not saved, so a key found here could only have been written by
      // the toggle when it set its own mark.
      EXPECT_FALSE(engine::Prefs::HasKey(row.key)) << "showing the state is not a change";

      toggle->SetToggle(!silenced_before);
      EXPECT_EQ(row.silenced(), !silenced_before);
      // Main volume and vibration are written to the preferences at once; the three group mutes
      // are not, so they are gone after a restart.
      EXPECT_EQ(engine::Prefs::HasKey(row.key), row.stored) << "stored, or kept for this run only";
    }
  }
}

TEST(AudioFacadeTest, TogglesThatCannotWorkHideThemselves) {
  struct Row {
    Toggles type;
    engine::RuntimePlatform platform;
    bool shown;
  };
  for (const Row& row : {Row{Toggles::MusicDeprecated, engine::RuntimePlatform::Android, false},
                         Row{Toggles::Vibro, engine::RuntimePlatform::LinuxPlayer, false},
                         Row{Toggles::Vibro, engine::RuntimePlatform::Android, true}}) {
    FacadeWorld f;
    engine::Application::SetPlatform(row.platform);
    // MakeToggle ends by activating the object, so an inactive object here means that the toggle
    // switched it off again. Vibro is tried on two platforms to show that the platform decides;
    // MusicDeprecated stays hidden even on Android.
    EXPECT_EQ(MakeToggle(row.type)->gameObject()->activeSelf(), row.shown)
        << engine::EnumName(row.type);
  }
}

TEST(AudioFacadeTest, TheHiddenMenusMusicToggleMutesMusicForThisRunOnly) {
  FacadeWorld f;
  Capture capture(f.world);
  AudioControllerBase::PlayMusic(kA);
  engine::Toggle* toggle = AudioControllerBase::AddMuteMusicToHiddenMenu(nullptr);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->gameObject()->name(), "Enable Music");
  EXPECT_TRUE(toggle->isOn());
  f.world.RunFrames(30);
  // This toggle has the opposite sense to the settings toggles: on means that music plays, so
  // switching it off mutes the group.
  toggle->SetIsOn(false);
  EXPECT_TRUE(Group(StreamGroup::MUSIC).IsMuted());
  EXPECT_FALSE(engine::Prefs::HasKey("kedogroupmutedMUSIC"));
  f.world.RunFrames(30);
  capture.Finish();
  EXPECT_NEAR(capture.Rms(0.05, 0.45), 0.3 * kToneRms, 0.003);
  EXPECT_LT(capture.Rms(0.55, 0.95), 1e-6);
}

// ---- Vibration --------------------------------------------------------------------------------

TEST(AudioFacadeTest, VibrationRunsOnlyOnAndroidAndOnlyWhenSwitchedOn) {
  using engine::detail::VibrationPlugin;
  struct Row {
    engine::RuntimePlatform platform;
    int stored;
    int calls;
  };
  for (const Row& row :
       {Row{engine::RuntimePlatform::Android, 1, 1}, Row{engine::RuntimePlatform::Android, 0, 0},
        Row{engine::RuntimePlatform::LinuxPlayer, 1, 0}}) {
    // Each row needs its own world, and the preference and platform are put in place before the
    // first use of vibration. The plugin must be reached only when both allow it: 20 ms in all for
    // the first row, nothing for the other two.
    FacadeWorld f;
    engine::Application::SetPlatform(row.platform);
    engine::Prefs::SetInt("vibroEnabled", row.stored);
    Vibration::Vibrate(20);
    EXPECT_EQ(VibrationPlugin::Count("Vibrate"), row.calls);
    EXPECT_EQ(VibrationPlugin::totalMilliseconds(), 20 * row.calls);
  }
}

TEST(AudioFacadeTest, AVibrationPluginThatFailsOnceStaysOffForTheRun) {
  using engine::detail::JavaClassRegistry;
  using engine::detail::PluginFailure;
  using engine::detail::VibrationPlugin;
  for (const PluginFailure failure : {PluginFailure::CallThrows, PluginFailure::ClassMissing}) {
    FacadeWorld f;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Set before the first call, so that call is the one that fails. A throwing call and a missing
    // class must both end in the same message and the same invalid state.
    JavaClassRegistry::SetFailure(Vibration::native_android_class_name, failure);
    Vibration::Vibrate(20);
    EXPECT_EQ(f.world.log.Count("Vibration: com.veroruvuziv.nativevibration.Vibration class not "
                                "found!\n"),
              1);
    EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);

    // The plugin would work again from here on. Any later call that got through would therefore be
    // counted, and the zero below proves that the failure is remembered rather than met again.
    JavaClassRegistry::SetFailure(Vibration::native_android_class_name, PluginFailure::None);
    std::vector<bool> told;
    Vibration::OnVibroEnabled().Add([&](bool on) { told.push_back(on); });
    // Added after the recording listener. Its exception must end up in the log and not come out of
    // SetEnabled.
    Vibration::OnVibroEnabled().Add([](bool) { throw std::runtime_error("listener broke"); });
    Vibration::SetEnabled(true, true);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(f.world.log.Contains("Vibration"));
    Vibration::Vibrate(20);
    Vibration::VibratePattern({0, 10, 20, 10});
    Vibration::Cancel();
    // Enabling did reach the listener above, yet vibration still reports itself as off: the
    // invalid plugin outweighs the setting.
    EXPECT_FALSE(Vibration::IsEnabled());
    EXPECT_EQ(VibrationPlugin::Count("Vibrate") + VibrationPlugin::Count("VibratePattern") +
                  VibrationPlugin::Count("Stop"),
              0);
    EXPECT_EQ(f.world.log.Count("class not found!"), 1) << "one logged failure";
  }
}

// ---- A restart --------------------------------------------------------------------------------

// One second of an effect, one of a voice, half a second of music, in turn.
void PlayEachGroupInTurn(engine::testing::World& world) {
  // The tones last one second, so each of the first two sounds has ended when the next begins.
  // This gives the caller fixed windows: FX from 0 to 1 s, VOICE from 1 to 2 s, MUSIC from 2 to
  // 2.5 s.
  AudioController::PlaySound(Tone440(), StreamGroup::FX);
  world.RunFrames(60);
  AudioController::PlaySound(Tone440(), StreamGroup::VOICE);
  world.RunFrames(60);
  AudioController::PlaySound(kB, StreamGroup::MUSIC, 1.0f, true);
  world.RunFrames(30);
}

TEST(AudioFacadeTest, ARestartBringsBackWhatWasStoredButNotAMusicTogglesMute) {
  for (const float main_volume : {0.4f, 0.0f}) {
    SCOPED_TRACE(main_volume);
    std::string data =
        (std::filesystem::temp_directory_path() / "nightlight-audio-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer; data then holds
    // the real name of a new, unique directory.
    ASSERT_NE(mkdtemp(data.data()), nullptr);
    engine::testing::WorldOptions options;
    options.dataDir = data;
    {
      // The braces end the first run: its world is gone before the second is built on the same
      // data directory. Only what was written there can carry over.
      FacadeWorld first(options);
      AudioControllerBase::SetVolume(main_volume, true);
      AudioControllerBase::SetVolume(0.0f, false);  // silent for now; the stored volume stays
      Group(StreamGroup::FX).SetVolume(0.5f, true);
      Group(StreamGroup::VOICE).Mute(true, true);
      // On means muted. The voice mute above is stored and the music mute is not, so the second
      // run must find the two groups in different states.
      MakeToggle(Toggles::Music)->SetToggle(true);
      EXPECT_TRUE(Group(StreamGroup::MUSIC).IsMuted());
      // Saving is put off to a following frame; without these frames the second run would find
      // nothing stored.
      first.world.RunFrames(2);
    }
    {
      FacadeWorld second(options);
      EXPECT_EQ(AudioControllerBase::GetVolume(), main_volume);
      // The ads follow the restored main volume: 0.4 leaves them audible, 0.0 is below the 0.01
      // limit and mutes them.
      EXPECT_EQ(Ads::AdsInterop::muteSounds(), main_volume < 0.01f);
      EXPECT_EQ(Group(StreamGroup::FX).Volume(), 0.5f);
      EXPECT_TRUE(Group(StreamGroup::VOICE).IsMuted());
      EXPECT_FALSE(Group(StreamGroup::MUSIC).IsMuted());

      Capture capture(second.world);
      PlayEachGroupInTurn(second.world);
      capture.Finish();
      // Main volume, group volume and group multiplier are multiplied: 0.4 × 0.5 × 0.8 = 0.16 for
      // FX and 0.4 × 0.3 = 0.12 for MUSIC. In the second pass both are zero.
      EXPECT_NEAR(capture.Rms(0.05, 0.95), main_volume * 0.5 * 0.8 * kToneRms, 0.003) << "FX";
      EXPECT_LT(capture.Rms(1.05, 1.95), 1e-6) << "VOICE muted";
      EXPECT_NEAR(capture.Rms(2.05, 2.45), main_volume * 0.3 * kToneRms, 0.003) << "MUSIC";
    }
    std::filesystem::remove_all(data);
  }
}

// ---- The game ---------------------------------------------------------------------------------

TEST(AudioFacadeTest, TheLogosTapClicksSoftlyAndBuzzesOnAPhone) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";  // the game from its start
  FacadeWorld f(options);
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  // Waits for the menu to be both current and fully loaded; the scene name alone could match while
  // the level is still loading.
  ASSERT_TRUE(f.world.RunUntil(
      [] {
        return SceneLoaderBase::GetCurrentSceneName() == "MainMenu" &&
               !SceneLoaderBase::IsLoadingLevel();
      },
      3.0));
  f.world.RunFor(0.6);  // the reveal takes taps until it is gone
  // Started only now, so that the peak below belongs to the tap and not to anything heard while
  // the game was starting.
  Capture capture(f.world);
  // Given as fractions of the screen, so the tap does not depend on the resolution.
  f.world.TapScreen(
      engine::Vector2(engine::Screen::width() * 0.8f, engine::Screen::height() * 0.2f));
  f.world.RunFrames(10);
  capture.Finish();
  EXPECT_FALSE(f.world.log.Contains("not found!")) << f.world.log.Dump();
  EXPECT_EQ(engine::detail::VibrationPlugin::Count("Vibrate"), 1);
  EXPECT_EQ(engine::detail::VibrationPlugin::totalMilliseconds(), 20);
  const double peak = capture.Peak(0.0, capture.seconds());
  EXPECT_GT(peak, 0.1) << "heard";
  EXPECT_LE(peak, 0.5) << "at most -6 dBFS";
}

TEST(AudioFacadeTest, TheTimeScaleSwitchReachesEveryGroupOnceTheFacadeRuns) {
  FacadeWorld f;
  // The call is also not remembered: after Init the groups still have the switch off, and only the
  // second call, made with the facade running, changes them.
  AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);  // no facade yet: nothing happens
  AudioControllerBase::Init();
  for (AudioStreamContainer* group : AudioControllerBase::GetGroups()) {
    EXPECT_FALSE(group->HandleTimeScale());
  }
  AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
  for (AudioStreamContainer* group : AudioControllerBase::GetGroups()) {
    EXPECT_TRUE(group->HandleTimeScale()) << group->stream_type_name();
  }
}

}  // namespace
}  // namespace Kedo::Audio
