// The handle of a started sound: it lets go of its stream at the stop, so a reused stream is
// never reached through it; late listeners are still told; routines wait on it.
#include <gtest/gtest.h>

#include <unordered_set>

#include "audio/groups/audio_groups.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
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

// Starts sounds through the shared helper and then uses their handles at awkward moments: after a
// stop, beside copies and other handles of the same stream, with listeners added late, and inside
// coroutines. Most checks read the handle's own answers and the log; a capture is used where a
// stale handle could change the sound. The fixture builds the groups inside its world and turns
// audio debugging on. The editor test builds its own worlds instead.
struct PlayingSoundTest : ::testing::Test {
  PlayingSoundTest() {
    AudioGroups::Create();
    KedoDebugExtensions::SetEnabled(KedoDebug::Audio, true);
  }
  engine::testing::World world;
};

TEST_F(PlayingSoundTest, AStoppedHandleNeverReachesTheStreamOfTheNextSound) {
  PlayingSound old = Start(Request({Tone880()}));
  PlayingSound copy = old;
  old.Stop();
  EXPECT_TRUE(copy.IsEmpty()) << "copies share the handle";
  Capture capture(world);
  PlayingSound next = Start(Request({Tone440()}));
  // The precondition of the whole test: with a single element in the group, the new sound runs on
  // the stream that the old handle used to hold.
  ASSERT_EQ(Group(StreamGroup::FX).elements().size(), 1u) << "the same stream again";
  // Only messages from the chain below may count towards the four expected.
  world.log.Clear();
  // Any call that got through would show: volume 0.1 lowers the captured level, pitch 2 doubles
  // the 880 crossings to 1760, and mute, stop or pause silences it.
  old.Volume(0.1f).Pitch(2.0f).Mute(true).Loop(true).Stop(0.5f).Pause(true);
  world.RunFrames(30);
  capture.Finish();
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_EQ(next.Volume(), 1.0f);
  EXPECT_NEAR(capture.Rms(0.02, 0.48), 0.8 * kToneRms, 0.003) << "untouched by the old handle";
  EXPECT_NEAR(capture.Crossings(0.02, 0.48), 880, 12);
  EXPECT_GE(world.log.Count("Can not access the stream because it is already completed!"), 4);

  // The defaults of a detached handle.
  engine::AudioSource* source = reinterpret_cast<engine::AudioSource*>(&world);
  // The pointer starts as a non-null dummy that must not be dereferenced, so the null below proves
  // that a failed call clears its output.
  EXPECT_FALSE(old.TryGetSource(source));
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(old.Volume(), 1.0f);
  EXPECT_EQ(old.Pitch(), 1.0f);
  EXPECT_EQ(old.Loops(), 0);
  EXPECT_FALSE(old.Loop());
  EXPECT_EQ(old.Length(), 0.1f);
  EXPECT_EQ(old.Clip(), nullptr);
  EXPECT_EQ(old.MixerGroup(), nullptr);
  EXPECT_EQ(old.Time(), 0.0f);
  EXPECT_EQ(static_cast<float>(old), 0.1f);
}

TEST_F(PlayingSoundTest, EqualityFollowsTheStream) {
  PlayingSound a = Start(Request({Tone880()}));
  PlayingSound b = Start(Request({Tone880()}));
  // Looks the stream up by clip name. Both sounds use this clip, and the first one started is
  // returned.
  PlayingSound again = Group(StreamGroup::FX).GetPlaying("tone_880_stereo");
  EXPECT_EQ(a, again) << "another handle on the same stream";
  EXPECT_NE(a, b);
  EXPECT_NE(a, PlayingSound::Empty());
  EXPECT_EQ(PlayingSound(), PlayingSound::Empty());
  std::unordered_set<PlayingSound> set{a, again, b};
  // Three handles on two streams: the hash must agree with equality for the duplicate to collapse.
  EXPECT_EQ(set.size(), 2u);
  // Detaches this handle alone. The handle from the lookup is separate, unlike a copy, and stays
  // attached.
  a.Dispose();
  EXPECT_EQ(a, PlayingSound::Empty()) << "disposed, it is empty";
  EXPECT_TRUE(again.IsPlaying()) << "the sound itself goes on";
  EXPECT_FALSE(world.log.Contains("already completed")) << "Dispose never tells";
}

TEST_F(PlayingSoundTest, ListenersAddedTooLateRunOnTheNextFrame) {
  PlayingSound sound = Start(Request({Tone880()}));
  sound.Stop();
  int completed = 0, stopped = 0;
  sound.OnComplete([&] { ++completed; }).OnStop([&] { ++stopped; });
  PlayingSound::Empty().OnStop([&] { ++stopped; });
  // Nothing may run inside the adding call, even though the sound has already stopped.
  EXPECT_EQ(completed + stopped, 0);
  world.RunFrames(1);
  EXPECT_EQ(completed, 1);
  // One from the stopped sound and one from the empty handle.
  EXPECT_EQ(stopped, 2);
  world.RunFrames(3);
  EXPECT_EQ(stopped, 2) << "once";
}

// A plain TEST, since the editor option is fixed when a world is built and each round needs its
// own.
TEST(PlayingSoundEditorTest, AnEndlessSoundWarnsACompletionListenerInTheEditor) {
  for (const bool editor : {false, true}) {
    engine::testing::WorldOptions options;
    options.editor = editor;
    engine::testing::World editorWorld(options);
    AudioGroups::Create();
    AudioRequest request = Request({Tone880()});
    request.loop = true;
    PlayingSound sound = Start(request);
    int completed = 0;
    sound.OnComplete([&] { ++completed; });
    // The error depends on the editor option alone; the request is the same in both rounds.
    EXPECT_EQ(editorWorld.log.Contains(engine::LogType::Error,
                                       "You are trying to add a listener to the OnComplete event"),
              editor);
    sound.Loop(false);  // the listener was still added: it hears the end
    editorWorld.RunFor(0.6);
    EXPECT_EQ(completed, 1);
  }
}

// The handle is taken by value, so the suspended routine holds its own copy. The flag is a
// reference, so the caller's variable must outlive the routine.
engine::Coroutine WaitFor(PlayingSound sound, bool& resumed) {
  co_yield sound.Wait();
  resumed = true;
}

// Kept at namespace scope because the query is passed as a plain function, which can capture
// nothing.
bool g_playAllowed = true;
bool PlayAllowed() { return g_playAllowed; }

TEST_F(PlayingSoundTest, ARoutineWaitingOnAHandleResumesOnceTheSoundHasStopped) {
  PlayingSound sound = Start(Request({Tone440()}));
  bool resumed = false;
  CoroutineHandler::Start(WaitFor(sound, resumed));
  world.RunFrames(30);
  EXPECT_FALSE(resumed);
  sound.Stop();
  // One frame after the stop is enough for the routine to resume.
  world.RunFrames(1);
  EXPECT_TRUE(resumed);

  // Without a stream it waits only while sounds may not start.
  g_playAllowed = false;
  PlayingSound::SetPlayAllowedQuery(&PlayAllowed);
  bool gated = false;
  // An empty handle has no stop to wait for, so the query alone holds the routine back: five
  // frames while it answers false, then one after it turns true.
  CoroutineHandler::Start(WaitFor(PlayingSound::Empty(), gated));
  world.RunFrames(5);
  EXPECT_FALSE(gated);
  g_playAllowed = true;
  world.RunFrames(1);
  EXPECT_TRUE(gated);
}

}  // namespace
}  // namespace Kedo::Audio
