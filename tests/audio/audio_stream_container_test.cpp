// Audio groups as the child hears them: their volumes and mutes (stored and restored), the solo
// rule, the pool, group fades, stopping by name and the outside players' counters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "audio/groups/audio_groups.h"
#include "audio/groups/common.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/pause/pause_manager.h"
#include "platform/objects.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "tests/audio/audio_test_support.h"

namespace Kedo::Audio {
namespace {

using testing::Capture;
using testing::Group;
using testing::kToneRms;
using testing::Request;
using testing::Start;
using testing::Tone440;
using testing::Tone880;

// For tests that run longer than the tones last; without the loop a silent window could simply
// mean that the clip was over.
AudioRequest Looping(engine::AudioClip* clip, StreamGroup group) {
  AudioRequest request = Request({clip}, static_cast<int>(group));
  request.loop = true;
  return request;
}

TEST(AudioGroupsTest, OnFirstStartEveryGroupPlaysAtItsMultiplier) {
  struct Row {
    StreamGroup group;
    const char* holder;
    double multiplier;
  };
  for (const Row& row : {Row{StreamGroup::FX, "[FX] AudioSources", 0.8},
                         Row{StreamGroup::VOICE, "[VOICE] AudioSources", 1.0},
                         Row{StreamGroup::MUSIC, "[MUSIC] AudioSources", 0.3}}) {
    SCOPED_TRACE(row.holder);
    // A new world for each row, so that nothing stored or playing in one group can affect the
    // next.
    engine::testing::World world;
    AudioGroups::Create();
    ASSERT_EQ(AudioGroups::Count(), 3);
    AudioStreamContainer& group = Group(row.group);
    EXPECT_EQ(group.Volume(), 1.0f);
    EXPECT_FALSE(group.IsMuted());
    EXPECT_EQ(Common::IsMusicLikeGroup(row.group), row.group == StreamGroup::MUSIC);
    EXPECT_EQ(Common::IsSoloGroup(row.group), row.group == StreamGroup::MUSIC);
    EXPECT_EQ(Common::GetGroupVolume(row.group), 1.0f);
    ASSERT_EQ(group.src_parent(), engine::GameObject::Find(row.holder));

    Capture capture(world);
    Start(Request({Tone440()}, static_cast<int>(row.group)));
    // 66 frames are 1.1 s: the 1 s tone and a short stretch after it, which must be silent since
    // the request does not loop.
    world.RunFrames(66);
    capture.Finish();
    EXPECT_NEAR(capture.Rms(0.05, 0.95), row.multiplier * kToneRms, 0.003);
    EXPECT_LT(capture.Rms(1.01, 1.1), 1e-6);
  }
}

TEST(AudioGroupsTest, OnlyAStoredOneMutesAGroup) {
  for (const auto& [stored, muted] : {std::pair{0, false}, {1, true}, {2, false}}) {
    SCOPED_TRACE(stored);
    engine::testing::World world;
    // Written before Create, because the groups take up their stored mute when they are created.
    // The comparison is with exactly 1, so 2 counts as not muted.
    engine::Prefs::SetInt("kedogroupmutedFX", stored);
    AudioGroups::Create();
    EXPECT_EQ(Group(StreamGroup::FX).IsMuted(), muted);
    EXPECT_EQ(Common::IsGroupSettingsMuted(StreamGroup::VOICE), muted) << "asks the FX group";
    EXPECT_FALSE(Common::IsGroupSettingsMuted(StreamGroup::MUSIC));
    Capture capture(world);
    Start(Request({Tone440()}));
    world.RunFrames(30);
    capture.Finish();
    EXPECT_NEAR(capture.Rms(0.05, 0.45), muted ? 0.0 : 0.8 * kToneRms, 0.003);
  }
}

TEST(AudioGroupsTest, ASoloGroupStopsItsSoundUnlessTheSoundHasCompletionListeners) {
  for (const bool listened : {false, true}) {
    SCOPED_TRACE(listened);
    engine::testing::World world;
    AudioGroups::Create();
    AudioStreamContainer& music = Group(StreamGroup::MUSIC);
    std::vector<int> stopCounts;
    // The solo rule asks to stop everything, so it gives no name. The listener sees the counter as
    // it stands after the group's own sounds were counted.
    music.AddOnStopSound([&](std::optional<std::string_view> name, int& counter) {
      EXPECT_FALSE(name.has_value());
      stopCounts.push_back(counter);
    });
    Capture capture(world);
    AudioRequest first = Request({Tone440()}, AudioGroupSettings::MUSIC);
    int completed = 0;
    // This listener is what protects the first sound: stopping it would cut short something that
    // waits for its completion.
    if (listened) first.complete_action.emplace_back([&] { ++completed; });
    PlayingSound a = Start(first);
    world.RunFrames(15);
    PlayingSound b = Start(Request({Tone880()}, AudioGroupSettings::MUSIC));
    // The second tone starts at 0.25 s and lasts to 0.75 s, the first would last to 1.0 s. Between
    // 0.3 and 0.6 s both are therefore heard if the first was kept.
    world.RunFrames(24);  // to 0.65 s
    capture.Finish();

    EXPECT_EQ(a.IsPlaying(), listened);
    EXPECT_TRUE(b.IsPlaying());
    // The rule runs before every start: the pool's size less the sounds that are kept.
    EXPECT_EQ(stopCounts, (std::vector<int>{0, listened ? 0 : 1}));
    EXPECT_EQ(world.log.Contains(engine::LogType::Error,
                                 "[MUSIC] Sound tone_440 cannot be stopped due to SOLO playback, "
                                 "as it has listeners for OnComplete."),
              listened);
    // Both tones at 0.3: RMS of two sines adds in squares.
    const double one = 0.3 * kToneRms;
    EXPECT_NEAR(capture.Rms(0.3, 0.6), listened ? one * std::sqrt(2.0) : one, 0.003);
    if (!listened) {
      EXPECT_NEAR(capture.Crossings(0.3, 0.6), 1760, 10) << "only the second tone";
    }
  }
}

TEST(AudioGroupsTest, ThePoolGrowsOnlyWhenEveryStreamIsBusyAndNeverShrinks) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  for (int round = 0; round < 2; ++round) {
    // No frame runs between the three starts, so no stream is free and each start needs its own.
    // In the second round all three are idle again and are reused, which keeps the count at 3.
    for (int i = 0; i < 3; ++i) Start(Request({Tone880()}));
    EXPECT_EQ(fx.elements().size(), 3u) << "round " << round;
    EXPECT_EQ(fx.src_parent()->GetComponents<engine::AudioSource>().size(), 3u);
    world.RunFrames(32);  // the 0.5 s tones end
    EXPECT_FALSE(fx.IsSoundPlayingAny());
  }
  EXPECT_EQ(fx.elements().size(), 3u);
  EXPECT_FALSE(world.log.Contains("Too many ["));
}

TEST(AudioGroupsTest, InTheEditorEveryStreamPastSixteenIsReportedWithThePlayingOnes) {
  engine::testing::WorldOptions options;
  options.editor = true;
  engine::testing::World world(options);
  AudioGroups::Create();
  // Filling the pool to sixteen is still silent; the next start is the first to be reported.
  for (int i = 0; i < 16; ++i) Start(Request({Tone440()}));
  EXPECT_FALSE(world.log.Contains("Too many ["));
  // The report is made before the new stream joins, so it names sixteen and lists only the 440 Hz
  // sounds, numbered from 0 in pool order. The next report names seventeen and has this sound as
  // number 16.
  Start(Request({Tone880()}));
  std::string listing;
  for (int i = 0; i < 16; ++i) listing += std::to_string(i) + ". tone_440\n";
  EXPECT_TRUE(world.log.Contains(
      engine::LogType::Error,
      "Too many [16] sound streams are created for FX group.\nIt is recommended to take measures "
      "to reduce their number.\nList active streams now:\n" +
          listing));
  Start(Request({Tone880()}));
  EXPECT_TRUE(world.log.Contains("Too many [17] sound streams"));
  EXPECT_TRUE(world.log.Contains("16. tone_880_stereo\n"));
  EXPECT_EQ(Group(StreamGroup::FX).elements().size(), 18u) << "nothing is refused";
}

TEST(AudioGroupsTest, AGroupFadeStepsFiveTimesASecondOnRealTimeWhileTheGameIsPaused) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  std::vector<float> told;
  fx.AddOnGroupVolumeChanged([&](float effective) { told.push_back(effective); });
  PauseManager::SetPause(true);
  Capture capture(world);
  AudioRequest throughPause = Looping(Tone440(), StreamGroup::FX);
  // Keeps this sound running through the pause, so the fade can be heard in the capture. The voice
  // sound below lacks it and must not add to the level.
  throughPause.ignore_pause = true;
  Start(throughPause);
  Start(Looping(Tone880(), StreamGroup::VOICE));  // held by the pause: never heard
  // Going from 1.0 to 0.5 in 2 s at five steps a second makes ten steps of 0.05. The first is
  // taken at once, so the last falls at 9 × 0.2 = 1.8 s and not at 2.0.
  fx.SetVolume(0.5f, 2.0f, true);
  EXPECT_EQ(engine::Prefs::GetFloat("kedogroupvolumeFX", 1.0f), 0.5f) << "stored at once";
  EXPECT_TRUE(fx.IsFading());
  world.RunFor(2.5);
  capture.Finish();

  // A step of 0.05 at once, then one every 0.2 s: 0.95, 0.90, ... 0.5 from 1.8 s on.
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    const double volume = 1.0 - 0.05 * (step + 1);
    // Each window lies inside one step, 0.03 s from its edges. For step 3 the volume is 1.0 - 0.2
    // = 0.8, measured from 0.63 to 0.77 s.
    EXPECT_NEAR(capture.Rms(0.2 * step + 0.03, 0.2 * step + 0.17), 0.8 * volume * kToneRms, 0.002);
  }
  EXPECT_NEAR(capture.Rms(1.85, 2.45), 0.8 * 0.5 * kToneRms, 0.002);
  // One call for each step. Listeners get the volume with the group's multiplier applied, so the
  // first value is 0.76 and the last 0.4, while Volume() gives the plain 0.5.
  ASSERT_EQ(told.size(), 10u);
  EXPECT_FLOAT_EQ(told.front(), 0.8f * 0.95f);
  EXPECT_FLOAT_EQ(told.back(), 0.8f * 0.5f);
  EXPECT_EQ(fx.Volume(), 0.5f);
  EXPECT_FALSE(fx.IsFading());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused";
}

TEST(AudioGroupsTest, AGroupMuteLeavesAStreamThatIsMutedOnItsOwnMuted) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  std::vector<bool> muteEvents;
  fx.AddOnGroupMuted([&](bool muted) { muteEvents.push_back(muted); });
  Capture capture(world);
  PlayingSound a = Start(Looping(Tone440(), StreamGroup::FX));
  PlayingSound b = Start(Looping(Tone880(), StreamGroup::FX));
  // Mutes the stream itself. The group's mute is held apart from it, so lifting the group mute
  // later must not bring this sound back.
  b.Mute(true);
  world.RunFrames(15);  // 0 .. 0.25 s: a only
  fx.Mute(true, false);
  world.RunFrames(15);  // 0.25 .. 0.5 s: nothing
  fx.Mute(false, false);
  world.RunFrames(15);  // 0.5 .. 0.75 s: a only, b stays muted
  b.Mute(false);
  world.RunFrames(15);  // 0.75 .. 1 s: both
  capture.Finish();

  const double one = 0.8 * kToneRms;
  EXPECT_NEAR(capture.Rms(0.02, 0.23), one, 0.003);
  EXPECT_NEAR(capture.Crossings(0.02, 0.23), 880, 12);
  EXPECT_LT(capture.Rms(0.27, 0.48), 1e-6);
  EXPECT_NEAR(capture.Rms(0.52, 0.73), one, 0.003);
  EXPECT_NEAR(capture.Crossings(0.52, 0.73), 880, 12);
  EXPECT_NEAR(capture.Rms(0.77, 0.98), one * std::sqrt(2.0), 0.003);
  // Only the group's own mutes are told; the two changes made on b are not among them.
  EXPECT_EQ(muteEvents, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine::Prefs::HasKey("kedogroupmutedFX")) << "not saved";
}

TEST(AudioGroupsTest, StoppingByNameReachesSequencesAndTheOutsidePlayersCounters) {
  engine::testing::World world;
  AudioGroups::Create();
  KedoDebugExtensions::SetEnabled(KedoDebug::Audio, true);
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  // An outside player: it plays "Fireworks" and counts itself in stops of it and of all sounds.
  fx.AddOnSoundPlayingRequest([](std::optional<std::string_view> name, int& counter) {
    // A request without a name asks about any sound at all, so the player counts itself there too.
    // This is why IsSoundPlayingAny is true below with an empty pool.
    if (!name || *name == "Fireworks") ++counter;
  });
  fx.AddOnStopSound([](std::optional<std::string_view> name, int& counter) {
    if (name && *name == "Fireworks") counter += 2;
  });
  fx.AddOnStopSound(
      [](std::optional<std::string_view>, int&) { throw std::runtime_error("listener broke"); });

  // An empty name matches nothing and is turned away early: no stop, no count and no log line,
  // unlike the named stop further down.
  EXPECT_EQ(fx.StopSound("", 0.0f), 0);
  EXPECT_FALSE(world.log.Contains("StopSound"));
  EXPECT_FALSE(fx.IsSoundPlaying("", true));
  EXPECT_TRUE(fx.IsSoundPlaying("Fireworks", false)) << "nobody else plays it";
  EXPECT_FALSE(fx.IsSoundPlaying("Rain", false));
  EXPECT_TRUE(fx.IsSoundPlayingAny());
  EXPECT_TRUE(fx.GetPlaying("").IsEmpty());

  PlayingSound single = Start(Request({Tone880()}));
  PlayingSound sequence = Start(Request({Tone880(), Tone440()}));
  world.RunFrames(2);
  EXPECT_FALSE(fx.IsSoundPlaying("TONE_440", false)) << "the sequence plays its first clip";
  // The flag widens the search from the clip now playing to the other clips of a sequence. The
  // names also show that case is ignored.
  EXPECT_TRUE(fx.IsSoundPlaying("TONE_440", true));
  EXPECT_EQ(fx.GetPlaying("tone_440"), sequence);
  EXPECT_EQ(fx.GetPlaying("tone_880_stereo"), single) << "the first in pool order";
  EXPECT_EQ(fx.GetAllPlaying().size(), 2u);

  // The 1 is the sequence alone: the outside player adds its 2 only for Fireworks. Stopping by the
  // name of a later clip ends the whole sequence, though that clip has not begun.
  EXPECT_EQ(fx.StopSound("Tone_440", 0.0f), 1) << "the throwing listener does not stop the count";
  EXPECT_TRUE(world.log.Contains("StopSound Tone_440 with fade 0"));
  EXPECT_TRUE(world.log.Contains(engine::LogType::Exception, "Audio group FX"));
  EXPECT_FALSE(sequence.IsPlaying());
  EXPECT_TRUE(single.IsPlaying());
  // Nothing in the pool has this name, so the 2 comes entirely from the outside player's counter.
  EXPECT_EQ(fx.StopSound("Fireworks", 0.5f), 2);
  fx.StopSounds(0.0f);
  EXPECT_FALSE(single.IsPlaying());
}

TEST(AudioGroupsTest, ARestartBringsBackTheStoredVolumeAndMute) {
  // The process id in the name keeps test processes running side by side out of each other's data.
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("nightlight-audio-restart-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  engine::testing::WorldOptions options;
  options.dataDir = data.string();
  {
    engine::testing::World world(options);
    AudioGroups::Create();
    Group(StreamGroup::FX).SetVolume(0.4f, true);
    Group(StreamGroup::MUSIC).Mute(true, true);
    Group(StreamGroup::VOICE).SetVolume(0.7f, false);  // not saved
    world.RunFrames(2);                                // the save happens on the next frame
  }
  {
    engine::testing::World world(options);
    AudioGroups::Create();
    EXPECT_EQ(Group(StreamGroup::FX).Volume(), 0.4f);
    EXPECT_TRUE(Group(StreamGroup::MUSIC).IsMuted());
    EXPECT_EQ(Group(StreamGroup::VOICE).Volume(), 1.0f);
    Capture capture(world);
    Start(Request({Tone440()}, AudioGroupSettings::MUSIC));
    world.RunFrames(30);
    // Started at 0.5 s, after the muted music had its own half second, so each window belongs to
    // one group. The expected level is 0.8 × 0.4 = 0.32 of the tone's.
    Start(Request({Tone880()}, AudioGroupSettings::FX));
    world.RunFrames(30);
    capture.Finish();
    EXPECT_LT(capture.Rms(0.02, 0.48), 1e-6) << "the music stays muted";
    EXPECT_NEAR(capture.Rms(0.52, 0.98), 0.8 * 0.4 * kToneRms, 0.003);
  }
  std::filesystem::remove_all(data);
}

TEST(AudioGroupsTest, WithTheTimeScaleHandledThePitchFollowsIt) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  PlayingSound sound = Start(Request({Tone440()}));
  AudioRequest unscaled = Request({Tone880()});
  unscaled.ignore_pause = true;
  PlayingSound free = Start(unscaled);
  // Switched on after both sounds have started, so it has to reach streams that are already
  // playing.
  fx.SetHandleTimeScale(true);
  engine::Time::SetTimeScale(0.5f);
  world.RunFrames(1);
  engine::AudioSource *source = nullptr, *freeSource = nullptr;
  ASSERT_TRUE(sound.TryGetSource(source));
  ASSERT_TRUE(free.TryGetSource(freeSource));
  EXPECT_FLOAT_EQ(source->pitch(), 0.5f);
  EXPECT_FLOAT_EQ(freeSource->pitch(), 1.0f) << "it ignores the listener pause";
  // The pitch is back at 1 without another frame, although the time scale is still 0.5.
  fx.SetHandleTimeScale(false);
  EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(sound.Pitch(), 1.0f);
}

TEST(AudioGroupsTest, AGroupOutsideTheConfiguredOnesIsTheCallersError) {
  engine::testing::World world;
  AudioGroups::Create();
  // With the default three groups the valid ids are 0 to 2. Asking for a group past them throws,
  // while the default name can be formed for such an id as well.
  EXPECT_THROW(AudioGroups::Get(3), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(3), "Id 3");
}

TEST(AudioGroupsTest, TheProjectSettingsConfigureTheGroupsInTheirOrder) {
  const std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                       ("nightlight-audio-assets-" + std::to_string(getpid()));
  std::filesystem::create_directories(assets / "Resources");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the world and its groups are created. The position in the list is the group's id: the fourth
  // entry becomes group 3.
  std::ofstream(assets / "Resources" / "ProjectSettings.asset.json") << R"({
    "audio_groups": [
      {"isMusicLike": false, "isSoloGroup": true, "volume_multiplier": 0.5},
      {"isMusicLike": false, "isSoloGroup": false, "volume_multiplier": 1.0},
      {"isMusicLike": true, "isSoloGroup": true, "volume_multiplier": 0.3},
      {"isMusicLike": true, "isSoloGroup": false, "volume_multiplier": 0.6}
    ]
  })";
  {
    engine::testing::WorldOptions options;
    options.assetsDir = assets.string();
    engine::testing::World world(options);
    AudioGroups::Create();
    ASSERT_EQ(AudioGroups::Count(), 4);
    AudioStreamContainer& extra = AudioGroups::Get(3);
    EXPECT_EQ(extra.stream_type_name(), "Id 3");
    EXPECT_EQ(extra.src_parent(), engine::GameObject::Find("[Id 3] AudioSources"));
    EXPECT_TRUE(extra.IsMusicLike());
    EXPECT_FALSE(extra.Solo());
    EXPECT_TRUE(Common::IsSoloGroup(StreamGroup::FX));
    Capture capture(world);
    // This group is music-like but not solo, and the solo rule of FX below acts within FX only, so
    // the 880 Hz tone goes on.
    Start(Request({Tone880()}, 3));
    Start(Request({Tone440()}));
    Start(Request({Tone440()}));  // FX is solo here: the first one stops
    world.RunFrames(24);
    capture.Finish();
    // 0.6 × the 880 Hz tone and 0.5 × one 440 Hz tone, added in squares.
    EXPECT_NEAR(capture.Rms(0.05, 0.35), std::hypot(0.6, 0.5) * kToneRms, 0.003);
  }
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace Kedo::Audio
