// Routines on the persistent and scene-bound runners, delayed calls, the next-frame queue, safe
// events and smooth instructions, as frames pass.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/world.h"
#include "foundation/scheduling/coroutine_extensions.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "foundation/scheduling/do_smooth_instruction.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/scheduling/safe_event.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace Kedo {
namespace {

// These tests move a simulated clock forward and count which callbacks have run by then. Work
// takes one of two paths: routines wait on a runner that either persists or belongs to the scene,
// while the next-frame queue holds plain callbacks until the following frame. The checks bracket
// each due time, with one look shortly before it and one shortly after, since frames need not land
// exactly on it. Safe events are tested beside them because they share the rule that one failing
// callback must not stop the rest.
class SchedulingTest : public ::testing::Test {
 public:
  // Public because the tests, which are derived classes, take its address as
  // &SchedulingTest::Count, and the language refuses that for a protected member named through the
  // base.
  void Count() { ++calls; }

 protected:
  engine::testing::World world;
  int calls = 0;
};

TEST_F(SchedulingTest, InvokeShorterThanAFrameGoesToTheNextFrameQueue) {
  world.RunFrames(1);  // a frame has passed: deltaTime is one step
  const auto handle = DelayedCallHandler::Invoke(
      nullptr, [this] { Count(); }, 0.0f);
  // No routine was started for so short a delay, so there is nothing to stop and the handle is
  // empty.
  EXPECT_FALSE(handle);
  EXPECT_EQ(calls, 0);
  world.RunFrames(1);
  EXPECT_EQ(calls, 1);
  // A null callback is refused at the call itself, not when it would have come due.
  EXPECT_THROW(DelayedCallHandler::Invoke(nullptr, nullptr, 1.0f), engine::ArgumentNullException);
}

TEST_F(SchedulingTest, InvokeRepeatingChecksItsRateAndCallsAtIt) {
  try {
    DelayedCallHandler::InvokeRepeating(
        nullptr, [] {}, 0.0f);
    FAIL() << "no error";
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.paramName(), "repeat_rate");
    EXPECT_EQ(e.rawMessage(), "cannot be zero");
  }
  const auto handle = DelayedCallHandler::InvokeRepeating(
      nullptr, [this] { Count(); }, 0.5f);
  // With a rate of 0.5 the first call comes at 0.5, not at once: none by 0.45, one by 0.55, and
  // those at 1.0 and 1.5 make three by 1.55.
  world.RunFor(0.45);
  EXPECT_EQ(calls, 0);
  world.RunFor(0.1);
  EXPECT_EQ(calls, 1);
  world.RunFor(1.0);
  EXPECT_EQ(calls, 3);
  CoroutineHandler::Stop(handle);
  world.RunFor(1.0);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulingTest, ScaledCallsStandStillWhileTimeIsStoppedAndRealOnesDoNot) {
  int scaled = 0, real = 0;
  DelayedCallHandler::DelayedCallScaled([&] { ++scaled; }, 2.0f);
  DelayedCallHandler::DelayedCall([&] { ++real; }, 2.0f);
  engine::Time::SetTimeScale(0.0f);
  world.RunFor(3.0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1.0f);
  // The three seconds with the clock stopped count for nothing, so the scaled call still needs its
  // full two: not yet at 1.9, done at 2.1.
  world.RunFor(1.9);
  EXPECT_EQ(scaled, 0);
  world.RunFor(0.2);
  EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulingTest, SceneBoundCallsEndWithTheirSceneAndPersistentOnesDoNot) {
  int bound = 0, persistent = 0;
  // The last argument picks the runner: false ties the call to the scene, true lets it outlive the
  // scene.
  DelayedCallHandler::DelayedCall([&] { ++bound; }, 1.0f, false);
  DelayedCallHandler::DelayedCall([&] { ++persistent; }, 1.0f, true);
  ASSERT_NE(CoroutineHandler::coroutinesOnScene(), nullptr);
  // Another scene is made and activated first, so that the start scene is neither the only nor the
  // active one when it is unloaded.
  engine::Scene next = engine::SceneManager::CreateScene("Next");
  engine::SceneManager::SetActiveScene(next);
  engine::SceneManager::UnloadSceneAsync(world.startScene());
  world.RunFor(1.5);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(CoroutineHandler::coroutinesOnScene(), nullptr);
  CoroutineHandler::Stop(engine::RoutineHandle());  // null: nothing happens
}

TEST_F(SchedulingTest, OneTimeCallsRunOnceAndPlainOnesEveryTime) {
  // Each binding is built anew, yet those with the same object and method compare equal, so three
  // adds leave one entry and Contains finds it.
  for (int i = 0; i < 3; ++i) NextFrameCall::AddOneTimeCall(NL_BIND(this, &SchedulingTest::Count));
  EXPECT_TRUE(NextFrameCall::Contains(NL_BIND(this, &SchedulingTest::Count)));
  world.RunFrames(1);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 3; ++i) NextFrameCall::Add(NL_BIND(this, &SchedulingTest::Count));
  world.RunFrames(1);
  // One call from the first frame plus three from the plain adds.
  EXPECT_EQ(calls, 4);
}

TEST_F(SchedulingTest, CallbacksAddedWhileTheQueueRunsWaitForTheNextFrame) {
  std::vector<int> order;
  NextFrameCall::Add([&] {
    order.push_back(engine::Time::frameCount());
    // Added while the queue is being drained. Run in the same pass it would record the same frame
    // number; instead the order becomes f, -1, f + 1.
    NextFrameCall::Add([&] { order.push_back(engine::Time::frameCount()); });
  });
  NextFrameCall::Add([] { throw std::runtime_error("broken callback"); });
  NextFrameCall::Add([&] { order.push_back(-1); });
  world.RunFrames(2);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[1], -1) << "a failing callback does not stop the others";
  EXPECT_EQ(order[2], order[0] + 1);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Exception,
                                 "NextFrameCall std.runtime_error - broken callback"));
  // A null callback is reported as it is added, without waiting for a frame.
  NextFrameCall::Add(nullptr);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 "NextFrameCall Please remove call to empty Action"));
}

TEST(NextFrameSaveTest, SavePrefsWritesAtTheNextFrame) {
  std::string dataDir;
  {
    // This world only supplies a folder; the two that follow share it, so the second reads back
    // what the first wrote.
    engine::testing::World world;
    dataDir = world.MakeTemporaryFolder();
  }
  engine::testing::WorldOptions options;
  options.dataDir = dataDir;
  {
    engine::testing::World world(options);
    engine::Prefs::SetInt("BadRoom", 1);
    NextFrameCall::SavePrefs();
    // A second request within the same frame must do no harm; the one frame below writes the value
    // 1.
    NextFrameCall::SavePrefs();
    world.RunFrames(1);
    engine::Prefs::SetInt("BadRoom", 2);  // not saved: the world ends without another request
  }
  engine::testing::World restarted(options);
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom"), 1);
}

TEST_F(SchedulingTest, ASafeEventDropsAListenerThatThrowsAndKeepsTheOthers) {
  SafeEvent<void(int)> event;
  int sum = 0;
  const engine::Delegate<void(int)> add = [&](int v) { sum += v; };
  const engine::Delegate<void(int)> broken = [](int) { throw std::logic_error("listener broke"); };
  event += broken;
  event += add;
  event += add;
  // Adding the same delegate twice keeps one, so the two are broken and add.
  EXPECT_EQ(event.Count(), 2);
  // The throwing listener is logged and dropped here, and add still gets the 2. The second Invoke
  // adds 3, making 5, and logs nothing more.
  event.Invoke(2);
  event.Invoke(3);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(world.log.Count("SafeEvent std.logic_error - listener broke"), 1);
  event -= add;
  EXPECT_FALSE(event);
}

TEST_F(SchedulingTest, InvokeAndClearCallsEachOnceAndKeepsListenersAddedMeanwhile) {
  SafeEvent<void()> event;
  int a = 0, late = 0;
  const engine::Delegate<void()> lateListener = [&] { ++late; };
  // The late listener is copied into the callback, which adds it to the event in the middle of
  // InvokeAndClear.
  event += [&, lateListener] {
    ++a;
    event += lateListener;
  };
  event.InvokeAndClear();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(event.Count(), 1);
  // If the first pass had already called the late listener, late would now be 2.
  event.InvokeAndClear();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(SchedulingTest, SmoothInstructionPingPongsThenCompletesOnce) {
  std::vector<float> values;
  int completed = 0;
  auto smooth = std::make_shared<DoSmoothInstruction>(0.0f, 1.0f, 1.0f,
                                                      [&](float v) { values.push_back(v); });
  // Two passes of one second each, the second running backwards: 0 to 1 by the first second and
  // back to 0 by the next.
  smooth->SetLoop(2, true)->OnComplete([&] { ++completed; });
  const auto handle = CoroutineHandler::Start(smooth);
  world.RunFor(1.0);
  EXPECT_NEAR(values.back(), 1.0f, 0.02f);
  world.RunFor(1.1);
  EXPECT_FLOAT_EQ(values.back(), 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(handle.isDone());
  world.RunFor(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(SchedulingTest, SmoothInstructionWithoutDurationReportsTheTargetAtOnce) {
  engine::Vector3 last;
  auto smooth =
      std::make_shared<DoSmoothInstruction>(engine::Vector3(0, 0, 0), engine::Vector3(1, 2, 3),
                                            0.0f, [&](engine::Vector3 v) { last = v; });
  const auto handle = CoroutineHandler::Start(smooth);
  // No frame has run since Start, so the routine must have reached its end inside that call.
  EXPECT_EQ(last, engine::Vector3(1, 2, 3));
  EXPECT_TRUE(handle.isDone());
}

TEST_F(SchedulingTest, OnCompleteRunsAfterTheTargetRoutine) {
  auto wait = CoroutineHandler::MakeWaitRealtime(0.5f);
  // The test never starts the wait itself; attaching the callback is enough for it to run.
  CoroutineExtensions::OnComplete(wait, [this] { Count(); });
  world.RunFor(0.45);
  EXPECT_EQ(calls, 0);
  world.RunFor(0.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Kedo
