// The frame: phase order, time and fixed steps, start-up hooks, application notifications.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/startup.h"
#include "platform/time.h"
#include "tests/engine/core/trace_behaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Trace;

// The callbacks overridden here write bare words without the object's label, so the trace shows
// "OnGUI" where the other entries read like "P.Update".
class PhaseProbe : public testing::TraceBehaviour {
 public:
  void OnGUI() override { Trace().push_back("OnGUI"); }
  void OnApplicationPause(bool paused) override { Trace().push_back(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Trace().push_back(focused ? "Focus" : "Blur"); }
  // An endless routine that wakes twice a frame: once between Update and LateUpdate, once after
  // OnGUI. It has no exit of its own and stops only when its object is destroyed.
  Coroutine Waits() {
    while (true) {
      co_yield Wait::NextFrame();
      Trace().push_back("routine");
      co_yield Wait::EndOfFrame();
      Trace().push_back("end of frame");
    }
  }
};

TEST(FrameTest, PhasesRunInTheirOrder) {
  testing::World world;
  Trace().clear();
  auto* probe = GameObject::Create("P")->AddComponent<PhaseProbe>();
  probe->label = "P";
  probe->StartRoutine(probe->Waits());
  // Destroying the object in the Update of frame 2 cuts the rest of that frame short: no
  // "routine", LateUpdate, OnGUI or "end of frame" follows, only OnDisable and OnDestroy. Frame 2
  // has a fixed step because 2/60 s is about 0.033, past the first 0.02.
  probe->onUpdate = [](testing::TraceBehaviour& self) {
    if (Time::frameCount() == 2) Object::Destroy(self.gameObject());
  };
  world.RunFrames(2);
  EXPECT_THAT(Trace(),
              ElementsAre("P.Awake", "P.OnEnable",
                          // frame 1: no fixed step yet (1/60 < 0.02)
                          "P.Start", "P.Update", "routine", "P.LateUpdate", "OnGUI", "end of frame",
                          // frame 2
                          "P.FixedUpdate", "P.Update", "P.OnDisable", "P.OnDestroy"));
}

TEST(FrameTest, TimeAdvancesWithScaleAndFixedStepsFollowScaledTime) {
  testing::World world;
  int fixedSteps = 0;
  // A local struct cannot use the test's own local variables, so the counter is reached through a
  // pointer. It must be set before the first frame runs.
  struct Counter : Behaviour {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
  };
  GameObject::Create("C")->AddComponent<Counter>()->steps = &fixedSteps;
  world.RunFrames(60);  // one second
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7);
  EXPECT_EQ(fixedSteps, 50) << "one second of 0.02 s steps";

  // With scale 0 the scaled clock holds at 1.0 and deltaTime is 0, while the unscaled clocks go on
  // to 2.0.
  Time::SetTimeScale(0.0f);
  world.RunFrames(60);
  EXPECT_EQ(fixedSteps, 50) << "no fixed steps while the time scale is 0";
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-5);

  // Thirty frames are 0.5 s of real time; doubled, they add 1.0 s of scaled time, hence time 2.0
  // and another 50 fixed steps.
  Time::SetTimeScale(2.0f);
  world.RunFrames(30);
  EXPECT_NEAR(Time::time(), 2.0, 1e-5);
  EXPECT_EQ(fixedSteps, 100);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 2.0, 1e-5);

  // A negative scale is refused with an error and the earlier value of 2 stays in force.
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 2.0f);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Time scale must be a non-negative number."));
}

TEST(FrameTest, ALongFrameRunsAtMostEightFixedSteps) {
  testing::WorldOptions options;
  options.frameStep = 1.0;
  testing::World world(options);
  int steps = 0;
  struct Counter : Behaviour {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
  };
  GameObject::Create("C")->AddComponent<Counter>()->steps = &steps;
  // Two frames of one second hold 100 steps of 0.02 s. The limit brings the expected total over
  // both frames to 8.
  world.RunFrames(2);
  EXPECT_EQ(steps, 8);
}

TEST(FrameTest, ApplicationNotificationsArriveInTheNextFrame) {
  testing::World world;
  Trace().clear();
  GameObject::Create("P")->AddComponent<PhaseProbe>();
  world.RunFrames(1);
  world.SendApplicationPause(true);
  world.SendApplicationFocus(false);
  EXPECT_THAT(testing::TraceOf({"Pause"}), ElementsAre());
  // Dropping what frame 1 traced makes entries 0 and 1 the first of frame 2, so the notifications
  // must come before its other callbacks, in the order they were sent.
  Trace().clear();
  world.RunFrames(1);
  EXPECT_EQ(Trace().at(0), "Pause");
  EXPECT_EQ(Trace().at(1), "Blur");
}

// Start-up hooks, armed only for the test below.
bool hooksArmed = false;
std::vector<std::string> hookLog;
void BeforeScene() {
  if (hooksArmed) hookLog.push_back("before: scenes=" + std::to_string(SceneManager::sceneCount()));
}
void AfterScene() {
  if (hooksArmed) hookLog.push_back("after: " + SceneManager::GetActiveScene().name());
}
void Broken() {
  if (hooksArmed) throw std::runtime_error("hook failed on purpose");
}
NL_RUNTIME_INITIALIZE(StartupPhase::BeforeSceneLoad, BeforeScene);
// Broken is registered ahead of AfterScene in the same phase. AfterScene's entry is still
// expected, so a hook that throws must not keep the others from running.
NL_RUNTIME_INITIALIZE(StartupPhase::AfterSceneLoad, Broken);
NL_RUNTIME_INITIALIZE(StartupPhase::AfterSceneLoad, AfterScene);

TEST(FrameTest, StartupHooksRunAroundTheFirstSceneAndAThrowingOneIsReported) {
  // The hooks run while the World is being constructed, so the flag has to be set before that
  // line. It is cleared right after, which turns the hooks into no-ops for other worlds.
  hooksArmed = true;
  hookLog.clear();
  testing::WorldOptions options;
  options.sceneName = "InitScene";
  testing::World world(options);
  hooksArmed = false;
  EXPECT_THAT(hookLog, ElementsAre("before: scenes=0", "after: InitScene"));
  EXPECT_TRUE(world.log.Contains(LogType::Exception, "hook failed on purpose"));
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Start-up hook Broken stopped"));
}

}  // namespace
}  // namespace engine
