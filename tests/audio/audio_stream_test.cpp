// Streams as the child hears them: completion after the sound, sequences with their pauses,
// passes, faded stops, fades, start offsets and pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/groups/audio_groups.h"
#include "audio/streams/audio_sequence_stream.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/settings/kedo_settings.h"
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

// Plays short generated tones through real audio groups in a simulated world and checks them from
// two sides: what the listeners and the handle report, and what the mixer wrote to the capture. A
// test that measures sound opens its Capture before Start, so second 0 of the recording is the
// start of the sound, then advances frames, and calls Finish before it reads any level. Measuring
// windows stay a few hundredths of a second away from expected edges, because starts, stops and
// fades need not fall on an exact sample. Expected levels are the tone's RMS times the group's
// multiplier.
constexpr double kFx = 0.8;  // the FX group's multiplier
// Converts frame counts to seconds, so RunFrames(30) is 0.5 s. Listeners run on frames, so their
// times are compared with a tolerance of two of these.
constexpr float kFrame = 1.0f / 60.0f;

struct AudioStreamTest : ::testing::Test {
  // The world is a member, so it exists before this body runs and the groups are created inside
  // it.
  AudioStreamTest() { AudioGroups::Create(); }
  engine::testing::World world;
};

TEST_F(AudioStreamTest, ANaturalEndTellsStopThenCompleteAForcedStopOnlyStop) {
  KedoDebugExtensions::SetEnabled(KedoDebug::Audio, true);
  for (const bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    // The natural end runs first and logs a listener's exception; without clearing, the forced
    // round would find that old entry.
    world.log.Clear();
    std::vector<std::string> told;
    AudioRequest request = Request({Tone440()});
    request.stop_action.emplace_back([&] { told.push_back("request stop"); });
    // Throws on purpose. The second listener is still expected to run, and the exception to land
    // in the log, so one broken listener must not silence those after it.
    request.complete_action.emplace_back([&] {
      told.push_back("complete at " + std::to_string(engine::Time::frameCount()));
      throw std::runtime_error("a broken listener");
    });
    request.complete_action.emplace_back([&] { told.push_back("second complete"); });
    Capture capture(world);
    // The frame of the start pins completion exactly: a 1 s clip at 60 frames per second completes
    // on frame started + 60.
    const int started = engine::Time::frameCount();
    PlayingSound sound = Start(request);
    // Added through the handle after the start, so it is expected after the listener that came
    // with the request.
    sound.OnStop([&] { told.push_back("handle stop"); });
    if (forced) {
      world.RunFrames(30);
      sound.Stop();
    }
    // Natural end: 66 frames pass the 60 of the clip with six to spare. Forced: 30 + 30 frames
    // give half a second of tone and half a second in which to prove silence.
    world.RunFrames(forced ? 30 : 66);
    capture.Finish();

    const std::vector<std::string> expected =
        forced ? std::vector<std::string>{"request stop", "handle stop"}
               : std::vector<std::string>{"request stop", "handle stop",
                                          "complete at " + std::to_string(started + 60),
                                          "second complete"};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(world.log.Contains(engine::LogType::Exception, "Audio On Complete"), !forced);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(sound.IsEmpty());
    EXPECT_FALSE(world.log.Contains("already completed")) << "IsPlaying never tells";
    // The order matters: TimeLeft on a finished handle writes the "already completed" message, so
    // it must follow the check that the message is absent. It returns 0.1 rather than 0.
    EXPECT_EQ(sound.TimeLeft(), 0.1f);
    EXPECT_TRUE(world.log.Contains("Can not access the stream because it is already completed!"));
    if (forced) {
      EXPECT_NEAR(capture.Rms(0.02, 0.48), kFx * kToneRms, 0.003);
      EXPECT_LT(capture.Rms(0.51, 0.98), 1e-6) << "silent from the stop";
    } else {
      EXPECT_NEAR(capture.Rms(0.02, 0.98), kFx * kToneRms, 0.003);
      EXPECT_LT(capture.Rms(1.01, 1.09), 1e-6);
    }
  }
}

TEST_F(AudioStreamTest, ASequencePlaysEachPauseBeforeItsClipAndThePauseAfterTheLast) {
  AudioRequest request = Request({Tone880(), Tone440()}, AudioGroupSettings::VOICE);
  // Two clips take three pauses: 0.5 s before the first clip, 1.0 s before the second, 2.0 s after
  // it.
  request.intervals = std::vector<float>{0.5f, 1.0f, 2.0f};
  float completedAt = -1.0f;
  request.complete_action.emplace_back([&] { completedAt = engine::Time::unscaledTime(); });
  world.RunFrames(1);  // the length counts a frame per clip
  Capture capture(world);
  const float began = engine::Time::unscaledTime();
  PlayingSound sound = Start(request);
  EXPECT_TRUE(sound.IsSequence());
  // 0.1 + (0.5 + 0.5 s + a frame) + (1.0 + 1 s + a frame); the pause after the last is not in.
  EXPECT_NEAR(sound.TimeLeft(), 3.1f + 2 * kFrame, 1e-4f);
  // The whole sequence takes 0.5 + 0.5 + 1.0 + 1.0 + 2.0 = 5 s, which leaves half a second to see
  // that nothing follows.
  world.RunFor(5.5);
  capture.Finish();

  struct Span {
    double from, to, level, crossings;
  };
  // Tones are expected at 0.5 to 1.0 s and 2.0 to 3.0 s, with silence elsewhere. Crossings are
  // twice the frequency, so 1760 identifies the 880 Hz clip and 880 the 440 Hz clip, which proves
  // their order. The VOICE level carries no kFx factor.
  for (const Span& s :
       {Span{0.02, 0.48, 0, 0}, Span{0.55, 0.95, kToneRms, 1760}, Span{1.05, 1.95, 0, 0},
        Span{2.05, 2.95, kToneRms, 880}, Span{3.05, 5.45, 0, 0}}) {
    SCOPED_TRACE(s.from);
    EXPECT_NEAR(capture.Rms(s.from, s.to), s.level, 0.004);
    if (s.crossings > 0) {
      EXPECT_NEAR(capture.Crossings(s.from, s.to), s.crossings, 12);
    }
  }
  EXPECT_NEAR(completedAt - began, 5.0f, 2 * kFrame) << "after the last pause";
}

TEST_F(AudioStreamTest, PassesSetBeforeTheStartPlayTheClipThatOftenAfterItOnlyLoopingGoesOff) {
  // Before the start: three passes make a sequence of one clip.
  AudioRequest three = Request({Tone880()});
  three.repeats = 3;
  int completions = 0;
  three.complete_action.emplace_back([&] { ++completions; });
  Capture capture(world);
  PlayingSound passes = Start(three);
  EXPECT_TRUE(passes.IsSequence());
  EXPECT_EQ(passes.Loops(), 3);
  world.RunFor(0.75);
  // Loops counts the pass that is playing: at 0.75 s the second of three 0.5 s passes is under
  // way, so two remain. A finite count is not reported as looping.
  EXPECT_EQ(passes.Loops(), 2);
  EXPECT_FALSE(passes.Loop());
  world.RunFor(1.0);
  capture.Finish();
  // Each window covers one pass, which shows that the passes follow each other at 0.5 s steps
  // without a pause.
  for (const double start : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(start);
    EXPECT_NEAR(capture.Rms(start + 0.05, start + 0.45), kFx * kToneRms, 0.004);
  }
  EXPECT_LT(capture.Rms(1.56, 1.74), 1e-6);
  // Completion belongs to the whole request, not to each pass.
  EXPECT_EQ(completions, 1);

  // After the start of a looping clip: refused, looping off, the clip ends and completes.
  AudioRequest looping = Request({Tone440()});
  looping.loop = true;
  looping.complete_action.emplace_back([&] { ++completions; });
  PlayingSound single = Start(looping);
  EXPECT_TRUE(single.Loop());
  world.RunFrames(15);
  single.Loops(3);
  EXPECT_TRUE(world.log.Contains(
      engine::LogType::Error,
      "Audio: [FX] AudioSources [tone_440] Set repetitions not supported for started single "
      "play. Try set number of repetitions before Start playback."));
  EXPECT_FALSE(single.Loop());
  EXPECT_EQ(single.Loops(), 0);
  // 15 + 50 = 65 frames, just past the 60 of one pass. The sound can only have ended if the
  // refused call also switched looping off.
  world.RunFrames(50);
  EXPECT_FALSE(single.IsPlaying());
  // The counter is shared with the first half of the test, so this is one completion from each
  // sound.
  EXPECT_EQ(completions, 2);
}

TEST_F(AudioStreamTest, AnEndlessSequenceReportsLoopingOnEveryPass) {
  AudioRequest request = Request({Tone880(), Tone880()});
  // -1 means no end. Two clips of 0.5 s make each pass 1 s long, so every round of the loop below
  // looks at a new pass.
  request.repeats = -1;
  PlayingSound sound = Start(request);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_TRUE(sound.Loop()) << pass;
    EXPECT_EQ(sound.Loops(), -1);
    world.RunFor(1.0);
  }
  EXPECT_TRUE(sound.IsPlaying());
  sound.Loop(false);
  EXPECT_EQ(sound.Loops(), 0) << "the pass that plays is the last";
  // One more pass of 1 s and a little slack.
  world.RunFor(1.1);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(AudioStreamTest, AFadedStopLastsNoLongerThanTheSoundHasLeft) {
  Capture capture(world);
  PlayingSound sound = Start(Request({Tone440()}));
  float stoppedAt = -1.0f;
  sound.OnStop([&] { stoppedAt = engine::Time::unscaledTime(); });
  world.RunFrames(30);
  sound.Stop(5.0f);  // 0.5 s are left
  world.RunFrames(36);
  capture.Finish();
  EXPECT_NEAR(capture.Rms(0.05, 0.45), kFx * kToneRms, 0.003);
  // Down from 1 to 0 over 0.5 s: about half way at 0.75 s, not 0.95 as over 5 s.
  EXPECT_NEAR(capture.Rms(0.72, 0.78), 0.5 * kFx * kToneRms, 0.02);
  EXPECT_LT(capture.Rms(0.96, 0.99), 0.05 * kFx * kToneRms);
  // Compared with 1.0 directly, because no frame ran in this fresh world before the start. The
  // stop listener is told when the fade ends, not when Stop is called.
  EXPECT_NEAR(stoppedAt, 1.0f, 2 * kFrame);
}

TEST_F(AudioStreamTest, ASecondFadeCancelsTheFirst) {
  AudioRequest request = Request({Tone440()});
  // Looping keeps the 1 s clip sounding through the 1.6 s that this test runs.
  request.loop = true;
  Capture capture(world);
  PlayingSound sound = Start(request);
  int first = 0, second = 0;
  sound.FadeVolume(0.2f, 1.0f, [&] { ++first; });
  world.RunFrames(6);
  // Takes over at 0.1 s and ends at 0.6 s. The first fade would have ended at 1.0 s, well within
  // the run, so a surviving callback or a pull towards 0.2 would show.
  sound.FadeVolume(0.6f, 0.5f, [&] { ++second; });
  world.RunFor(1.5);
  capture.Finish();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Volume reports the sound's own level without the group's multiplier, while the captured level
  // below is 0.8 * 0.6 = 0.48 of the tone.
  EXPECT_FLOAT_EQ(sound.Volume(), 0.6f);
  EXPECT_NEAR(capture.Rms(0.8, 1.5), kFx * 0.6 * kToneRms, 0.003);
  EXPECT_FALSE(sound.IsEmpty()) << "a fade to a level is no stop";
}

TEST_F(AudioStreamTest, AStartTimeBeyondTheClipWrapsAroundItsLength) {
  struct Row {
    float start_time;
    double ends;
  };
  // 7.25 s into a 1 s clip wraps to 0.25 s, which leaves 0.75 s to play. The last row is the plain
  // start.
  for (const Row& row : {Row{7.25f, 0.75}, Row{0.5f, 0.5}, Row{0.0f, 1.0}}) {
    SCOPED_TRACE(row.start_time);
    AudioRequest request = Request({Tone440()});
    request.start_time = row.start_time;
    float completedAt = -1.0f;
    request.complete_action.emplace_back([&] { completedAt = engine::Time::unscaledTime(); });
    Capture capture(world);
    // The rows share one world whose clock runs on, so completion is measured from here and not
    // from zero.
    const float began = engine::Time::unscaledTime();
    PlayingSound sound = Start(request);
    EXPECT_NEAR(sound.Time(), 1.0 - row.ends, 1e-3);
    world.RunFor(1.1);
    capture.Finish();
    EXPECT_NEAR(capture.Rms(0.02, row.ends - 0.03), kFx * kToneRms, 0.003);
    EXPECT_LT(capture.Rms(row.ends + 0.02, 1.08), 1e-6);
    EXPECT_NEAR(completedAt - began, row.ends, 2 * kFrame);
  }
}

TEST_F(AudioStreamTest, APausedStreamIsSilentKeepsItsPlaceAndCompletesLater) {
  Capture capture(world);
  float completedAt = -1.0f;
  AudioRequest request = Request({Tone440()});
  request.complete_action.emplace_back([&] { completedAt = engine::Time::unscaledTime(); });
  PlayingSound sound = Start(request);
  // The timeline: sound to 0.25 s, paused for 30 frames to 0.75 s, then the remaining 0.75 s of
  // the clip, which ends at 1.5 s instead of 1.0 s.
  world.RunFrames(15);
  sound.Pause(true);
  sound.Pause(true);  // already paused: nothing
  EXPECT_TRUE(sound.IsPaused());
  world.RunFrames(30);
  sound.Pause(false);
  world.RunFor(1.0);
  capture.Finish();
  EXPECT_NEAR(capture.Rms(0.02, 0.23), kFx * kToneRms, 0.003);
  EXPECT_LT(capture.Rms(0.27, 0.73), 1e-6);
  EXPECT_NEAR(capture.Rms(0.77, 1.48), kFx * kToneRms, 0.003);
  EXPECT_LT(capture.Rms(1.52, 1.7), 1e-6);
  EXPECT_NEAR(completedAt, 1.5f, 2 * kFrame);
  // Must come before the deliberate misuse below, which writes this very message.
  EXPECT_FALSE(world.log.Contains("Pause is called"));

  AudioStream* stream = Group(StreamGroup::FX).GetEmpty();
  stream->Pause(true);
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Error, "Pause is called on non-playing AudioStream"));
}

TEST_F(AudioStreamTest, AStreamOnACallersSourceLeavesThePoolWhenItStops) {
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  engine::AudioSource* own =
      engine::GameObject::Create("Lamp")->AddComponent<engine::AudioSource>();
  // Creating the stream on a given source also enters it into the group's elements, and turns off
  // the source's play on awake.
  std::shared_ptr<AudioStream> stream = AudioStream::Create(own, fx);
  EXPECT_FALSE(own->playOnAwake());
  PlayingSound sound = stream->Play(Request({Tone880()}), true);
  EXPECT_EQ(fx.elements().size(), 1u);
  engine::AudioSource* source = nullptr;
  EXPECT_FALSE(sound.TryGetSource(source)) << "not a pool source";
  // The group makes a stream of its own instead, which is why the count below rises to two.
  EXPECT_NE(fx.GetEmpty(), stream.get()) << "never handed out";
  EXPECT_EQ(fx.elements().size(), 2u);
  world.RunFor(0.6);
  EXPECT_FALSE(sound.IsPlaying());
  // The 0.5 s clip has ended by itself; the caller's stream is gone and the group's idle one
  // stays.
  EXPECT_EQ(fx.elements().size(), 1u);
  EXPECT_NE(fx.elements()[0], stream);
}

TEST_F(AudioStreamTest, TheAudioDebugSwitchShowsEachStepOfASoundWhileErrorsAlwaysShow) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    world.log.Clear();
    KedoSettings::settings().audio_controller_debug = debug;
    PlayingSound sound = Start(Request({Tone880()}));
    world.RunFor(0.6);
    // Started and stopped at once: only the listing of the sequence is wanted from it.
    Start(Request({Tone880(), Tone440()})).Stop();
    sound = Start(Request({Tone440()}));
    world.RunFrames(2);
    // Refused, because a single clip has already started. It provokes an error that must appear
    // with the switch off as well.
    sound.Loops(2);
    for (const char* line : {"Audio: [FX] AudioSources [tone_880_stereo] Play",
                             "Audio: [FX] AudioSources [tone_880_stereo] Completed",
                             "Audio: [FX] AudioSources [tone_880_stereo] Stopped",
                             "Playing sequence Length = 2\n0:\ttone_880_stereo\n1:\ttone_440\n"}) {
      EXPECT_EQ(world.log.Contains(engine::LogType::Log, line), debug) << line;
    }
    EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                   "Audio: [FX] AudioSources [tone_440] Set repetitions"));
    // Ends the 1 s tone so that it does not play on into the next round.
    sound.Stop();
  }
}

TEST_F(AudioStreamTest, AStreamWhoseSourceIsGoneReportsWhatItCannotDo) {
  KedoDebugExtensions::SetEnabled(KedoDebug::Audio, true);
  AudioStreamContainer& fx = Group(StreamGroup::FX);
  engine::AudioSource* own =
      engine::GameObject::Create("Lamp")->AddComponent<engine::AudioSource>();
  std::shared_ptr<AudioStream> stream = AudioStream::Create(own, fx);
  PlayingSound sound = stream->Play(Request({Tone440()}), true);
  int stopped = 0;
  sound.OnStop([&] { ++stopped; });
  engine::Object::Destroy(own);
  world.RunFrames(1);
  // The stream tests false once its source is destroyed, yet the handle stays attached until
  // someone stops it.
  EXPECT_FALSE(static_cast<bool>(*stream));
  EXPECT_TRUE(sound.IsPlaying()) << "until it is stopped";
  sound.Stop(1.0f);  // nothing to fade: at once
  EXPECT_TRUE(world.log.Contains("Stop is called on null AudioSource"));
  // No frame has run since Stop, so the listener was told within the call despite the fade of 1 s.
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(fx.elements().empty()) << "a stream on no source of the group leaves the pool";
  // The test's own shared pointer keeps the stream alive after it has left the group. Playing it
  // yields the empty handle and an error.
  EXPECT_EQ(stream->Play(Request({Tone440()}), true), PlayingSound::Empty());
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error, "Play is called on null AudioSource"));
  stream->Pause(true);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error, "Pause is called on null AudioSource"));
}

}  // namespace
}  // namespace Kedo::Audio
