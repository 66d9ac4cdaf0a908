// Routines: every wait condition, reuse of waits, nesting, stopping, and Invoke by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_registry.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Behaviour that the routine and Invoke tests run things on. The tests read its public counters to
// learn how many steps or calls really ran.
class Runner : public Behaviour {
 public:
  int ticks = 0;
  // Set by the destroy test, which can then still read the count when the runner itself is gone
  // and `ticks` must not be touched.
  int* ticksAfterDeath = nullptr;  // outlives the runner
  int invoked = 0;
  std::vector<int> frames;

  // Counts before it yields, so the step taken inside StartRoutine already adds one: after a start
  // and three frames `ticks` is 4. The loop has no end of its own, so it finishes only by being
  // stopped from outside.
  Coroutine Ticking() {
    while (true) {
      ++ticks;
      if (ticksAfterDeath) ++*ticksAfterDeath;
      co_yield Wait::NextFrame();
    }
  }
  void Ring() { ++invoked; }
  // The names that StartRoutine("Ticking") and Invoke("Ring") look up. "Missing" is left out,
  // which the last test relies on for its error.
  void Messages(MessageTable& t) override {
    t.Add("Ticking", &Runner::Ticking);
    t.Add("Ring", &Runner::Ring);
  }
};

// Yields `wait` once and notes the frame in which it resumed.
class WaitOnce final : public Routine {
 public:
  explicit WaitOnce(WaitCondition wait) : wait_(std::move(wait)) {}
  bool MoveNext() override {
    // The first call, made while the routine is being started, only asks for the wait. The second
    // call comes when the wait is over; it records the moment and ends the routine.
    if (step_++ == 0) return true;
    resumedFrame = Time::frameCount();
    resumedInFixedStep = Time::inFixedTimeStep();
    return false;
  }
  WaitCondition Current() const override { return wait_; }
  // Stays -1 if the wait never ends, which is the value the paused cases expect.
  int resumedFrame = -1;
  bool resumedInFixedStep = false;

 private:
  WaitCondition wait_;
  int step_ = 0;
};

class PollTwice final : public CustomWait {
 public:
  // Waits on polls 1 and 2 and lets go on poll 3. With one poll a frame from frame 1 on, that is
  // frame 3.
  bool KeepWaiting() override { return ++polls < 3; }
  int polls = 0;
};

struct WaitCase {
  const char* name;
  // Builds the wait inside the running test rather than when the table is set up, so each case
  // starts from a fresh wait and, for the custom one, a fresh poll count.
  std::function<WaitCondition()> make;
  float timeScale;
  int expectedFrame;  // -1: never within 60 frames
  bool inFixedStep = false;
};

class RoutineTest : public ::testing::TestWithParam<WaitCase> {
 protected:
  // Members are initialised before the constructor body runs, so the world already exists when the
  // object is created.
  RoutineTest() { runner = GameObject::Create("Runner")->AddComponent<Runner>(); }
  testing::World world;
  Runner* runner;
};

TEST_P(RoutineTest, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  // Set before the routine starts, so the whole wait runs at this scale. At 0.5 a frame adds 1/120
  // s of scaled time, and 0.1 s takes 12 frames instead of 6.
  Time::SetTimeScale(c.timeScale);
  auto routine = std::make_shared<WaitOnce>(c.make());
  runner->StartRoutine(routine);
  world.RunFrames(60);
  EXPECT_EQ(routine->resumedFrame, c.expectedFrame);
  EXPECT_EQ(routine->resumedInFixedStep, c.inFixedStep);
}

// Frames last 1/60 s; the fixed step is 0.02 s, so the first fixed step comes in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTest,
    ::testing::Values(WaitCase{"NextFrame", [] { return Wait::NextFrame(); }, 1.0f, 1},
                      WaitCase{"NextFramePaused", [] { return Wait::NextFrame(); }, 0.0f, 1},
                      WaitCase{"EndOfFrame", [] { return Wait::EndOfFrame(); }, 1.0f, 1},
                      WaitCase{"EndOfFramePaused", [] { return Wait::EndOfFrame(); }, 0.0f, 1},
                      WaitCase{"Seconds", [] { return Wait::Seconds(0.1f); }, 1.0f, 6},
                      WaitCase{"SecondsHalfSpeed", [] { return Wait::Seconds(0.1f); }, 0.5f, 12},
                      WaitCase{"SecondsPaused", [] { return Wait::Seconds(0.1f); }, 0.0f, -1},
                      WaitCase{"Realtime", [] { return Wait::Realtime(0.1f); }, 1.0f, 6},
                      WaitCase{"RealtimePaused", [] { return Wait::Realtime(0.1f); }, 0.0f, 6},
                      WaitCase{"FixedStep", [] { return Wait::FixedStep(); }, 1.0f, 2, true},
                      WaitCase{"FixedStepPaused", [] { return Wait::FixedStep(); }, 0.0f, -1},
                      WaitCase{"Custom", [] { return Wait::Until(std::make_shared<PollTwice>()); },
                               0.0f, 3}),
    [](const auto& tc) { return std::string(tc.param.name); });

class RoutinesTest : public ::testing::Test {
 protected:
  RoutinesTest() { runner = GameObject::Create("Runner")->AddComponent<Runner>(); }
  testing::World world;
  Runner* runner;
};

TEST_F(RoutinesTest, FirstStepRunsAtOnce) {
  runner->StartRoutine(runner->Ticking());
  EXPECT_EQ(runner->ticks, 1);
  world.RunFrames(3);
  EXPECT_EQ(runner->ticks, 4);
}

// One wait value handed out again and again: each wait is measured from its own start.
class ReusesItsWait final : public Routine {
 public:
  bool MoveNext() override {
    frames.push_back(Time::frameCount());
    // True after the records at frames 0, 6 and 12, false after the fourth at 18: three waits in
    // all from one stored value. Were the end time fixed when the wait was made, the second and
    // third waits would be over too early.
    return frames.size() < 4;
  }
  WaitCondition Current() const override { return wait; }
  WaitCondition wait = Wait::Seconds(0.1f);
  std::vector<int> frames;
};

TEST_F(RoutinesTest, AWaitHandedOutAgainMeasuresAnew) {
  auto routine = std::make_shared<ReusesItsWait>();
  runner->StartRoutine(routine);
  world.RunFrames(30);
  EXPECT_THAT(routine->frames, ElementsAre(0, 6, 12, 18));
}

// The coroutine keeps only a reference to `log`, so the vector must live until the routine has
// ended.
Coroutine Inner(std::vector<std::string>& log) {
  log.push_back("inner start " + std::to_string(Time::frameCount()));
  co_yield Wait::NextFrame();
  co_yield Wait::NextFrame();
  log.push_back("inner end " + std::to_string(Time::frameCount()));
}

Coroutine Outer(std::vector<std::string>& log) {
  log.push_back("outer start " + std::to_string(Time::frameCount()));
  // Starts the inner routine within this same step, hence "inner start 0". Its two one-frame waits
  // end in frame 2, and the outer one goes on in that frame too.
  co_yield Inner(log);
  log.push_back("outer resumed " + std::to_string(Time::frameCount()));
  RoutineHandle none;
  // Even a finished handle costs one frame: the yield happens in frame 2 and the routine goes on
  // in frame 3.
  co_yield Wait::For(none);  // a null handle is already done
  log.push_back("outer end " + std::to_string(Time::frameCount()));
}

TEST_F(RoutinesTest, NestedRoutineRunsAtOnceAndParentResumesInTheSamePass) {
  std::vector<std::string> log;
  runner->StartRoutine(Outer(log));
  world.RunFrames(5);
  EXPECT_THAT(log, ElementsAre("outer start 0", "inner start 0", "inner end 2", "outer resumed 2",
                               "outer end 3"));
}

// The handle is taken by value and so lives in the coroutine; `resumedFrame` is a reference and
// must outlive it.
Coroutine WaitFor(RoutineHandle handle, int& resumedFrame) {
  co_yield Wait::For(handle);
  resumedFrame = Time::frameCount();
}

TEST_F(RoutinesTest, WaitingForAHandleResumesOnceThatRoutineEnds) {
  // 0.05 s is three frames of 1/60 s.
  auto slow = std::make_shared<WaitOnce>(Wait::Seconds(0.05f));
  RoutineHandle handle = runner->StartRoutine(slow);
  int resumed = -1;
  runner->StartRoutine(WaitFor(handle, resumed));
  world.RunFrames(10);
  EXPECT_EQ(slow->resumedFrame, 3);
  EXPECT_EQ(resumed, 3) << "the waiter comes later in the pass than the routine it waits for";
  EXPECT_TRUE(handle.isDone());
}

TEST_F(RoutinesTest, StopByHandleRoutineOrNameAndHarmlessWhenNotRunning) {
  RoutineHandle byHandle = runner->StartRoutine(runner->Ticking());
  RoutinePtr byObject = runner->Ticking();
  runner->StartRoutine(byObject);
  runner->StartRoutine("Ticking");
  world.RunFrames(1);
  // Three routines share one counter: three first steps at the start, then three more in the
  // frame.
  EXPECT_EQ(runner->ticks, 6);

  runner->StopRoutine(byHandle);
  runner->StopRoutine(byObject);
  world.RunFrames(1);
  // Only the routine started by name is left, so the frame adds one.
  EXPECT_EQ(runner->ticks, 7);
  runner->StopRoutine("Ticking");
  world.RunFrames(1);
  EXPECT_EQ(runner->ticks, 7);

  runner->StopRoutine(byHandle);         // already stopped
  runner->StopRoutine(RoutineHandle());  // null
  runner->StopRoutine(RoutinePtr());     // null
  runner->StopRoutine("NoSuchRoutine");
  EXPECT_TRUE(byHandle.isDone());
}

TEST_F(RoutinesTest, RoutinesDieWithDeactivationDestroyAndSceneButNotWithDisable) {
  runner->StartRoutine(runner->Ticking());
  runner->SetEnabled(false);
  world.RunFrames(2);
  EXPECT_EQ(runner->ticks, 3) << "disabling a behaviour leaves its routines running";

  runner->gameObject()->SetActive(false);
  runner->gameObject()->SetActive(true);
  world.RunFrames(2);
  EXPECT_EQ(runner->ticks, 3) << "deactivation stops them for good";

  int ticks = 0;
  runner->ticksAfterDeath = &ticks;
  // The runner is still disabled from above, yet the start is accepted: what counts is that its
  // object is active.
  runner->StartRoutine(runner->Ticking());
  Object::Destroy(runner->gameObject());
  world.RunFrames(2);
  EXPECT_EQ(ticks, 1) << "only the first step, none once the object is dying";
  // Counts over the whole scheduler, so it also shows that the deactivated routine was removed and
  // not just paused.
  EXPECT_EQ(detail::RoutineScheduler::RunningCount(), 0u);

  auto* other = GameObject::Create("Other")->AddComponent<Runner>();
  RoutineHandle handle = other->StartRoutine(other->Ticking());
  detail::SceneRegistry::Unload(detail::SceneRegistry::Find(world.startScene().handle()));
  // Checked without running a frame: the unload itself must end the routine.
  EXPECT_TRUE(handle.isDone());
}

TEST_F(RoutinesTest, StartOnInactiveObjectIsRefused) {
  runner->gameObject()->SetActive(false);
  // A refused start gives back a handle that tests false.
  EXPECT_FALSE(runner->StartRoutine(runner->Ticking()));
  EXPECT_TRUE(world.log.Contains(
      LogType::Error,
      "Coroutine couldn't be started because the game object 'Runner' is inactive!"));
}

Coroutine Throws(int& steps) {
  ++steps;
  co_yield nullptr;
  ++steps;
  throw std::runtime_error("the toy broke");
}

TEST_F(RoutinesTest, AnExceptionEndsTheRoutineAndIsLogged) {
  int steps = 0;
  RoutineHandle h = runner->StartRoutine(Throws(steps));
  world.RunFrames(3);
  // The second step throws after counting. RunFrames returns normally, so the exception does not
  // get out of the scheduler.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(h.isDone());
  EXPECT_TRUE(world.log.Contains(LogType::Exception, "the toy broke"));
}

TEST_F(RoutinesTest, InvokeByNameOnScaledTimeAndCancel) {
  runner->Invoke("Ring", 0.1f);
  EXPECT_TRUE(runner->IsInvoking("Ring"));
  // Five frames are 0.083 s, short of the delay; the sixth reaches 0.1 s.
  world.RunFrames(5);
  EXPECT_EQ(runner->invoked, 0);
  world.RunFrames(1);
  EXPECT_EQ(runner->invoked, 1);
  EXPECT_FALSE(runner->IsInvoking());

  runner->InvokeRepeating("Ring", 0.05f, 0.05f);
  world.RunFrames(9);  // 0.15 s
  // One call from before plus three repeats, at 0.05, 0.10 and 0.15 s.
  EXPECT_EQ(runner->invoked, 4);
  Time::SetTimeScale(0.0f);
  world.RunFrames(30);
  EXPECT_EQ(runner->invoked, 4);
  Time::SetTimeScale(1.0f);

  runner->Invoke("Ring", 0.01f);
  // Without a name it cancels everything pending, both the new call and the repeating one, which
  // is still alive after the pause.
  runner->CancelInvoke();
  world.RunFrames(30);
  EXPECT_EQ(runner->invoked, 4);
  EXPECT_FALSE(runner->IsInvoking());

  // The error is looked for with no frame in between, so the call itself must report the unknown
  // name.
  runner->Invoke("Missing", 0.0f);
  EXPECT_TRUE(world.log.Contains(LogType::Error,
                                 "Trying to Invoke method: Runner.Missing couldn't be called."))
      << world.log.Dump();
}

}  // namespace
}  // namespace engine
