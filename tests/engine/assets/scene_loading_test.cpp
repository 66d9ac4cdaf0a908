// Scene loading: the frame-exact asynchronous timeline, activation permission, additive loads
// and unloads, synchronous loads and names outside the build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/time.h"
#include "tests/engine/assets/lamp.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::LampLog;

// Starts scene loads and unloads, both between frames and from inside an Update, and checks on
// which frame each one takes effect. Between frames the synchronous calls act at once; inside a
// frame they wait for a safe point so that the calling object can finish. Asynchronous operations
// move on only as world.RunFrames runs, so each check is tied to a frame count. Lamp writes its
// Awake, Start and OnDestroy calls to LampLog, which shows the order of teardown and wake-up.
class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() : world(testing::FixtureWorld("Start")) { LampLog().clear(); }
  testing::World world;
};

// Calls `body` from an Update in the next frame.
class Once : public Behaviour {
 public:
  // Set after AddComponent; while it is empty, Update does nothing.
  std::function<void()> body;
  void Update() override {
    // The function is taken out of the member before it is called, so later frames find it empty.
    // The temporary also keeps the lambda alive until the call returns, even if the call were to
    // destroy this component.
    if (body) std::exchange(body, nullptr)();
  }
};

TEST_F(SceneLoadingTest, AsyncLoadReachesReadinessInTwoFramesAndWaitsForPermission) {
  AsyncOperationPtr op;
  std::vector<std::string> changes;
  SceneManager::activeSceneChanged().Add(
      [&](Scene from, Scene to) { changes.push_back(from.name() + "->" + to.name()); });
  // A Lamp in the old scene, so that its OnDestroy can be placed before the new scene's Awake
  // calls.
  GameObject::Create("Old")->AddComponent<testing::Lamp>();
  GameObject::Create("Caller")->AddComponent<Once>()->body = [&] {
    op = SceneManager::LoadSceneAsync("Nursery");
    // Withheld right after the request, before the load can become ready; otherwise the scene
    // would activate within two frames.
    op->SetAllowSceneActivation(false);
  };
  world.RunFrames(1);
  ASSERT_TRUE(op);
  // Readiness counts as 0.9 and is reached in two equal steps, 0.45 a frame. The rest up to done
  // belongs to activation.
  EXPECT_FLOAT_EQ(op->progress(), 0.45f);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held at 0.9 until allowed";
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");

  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  op->SetAllowSceneActivation(true);
  // Emptied just before the activating frame, so entry 0 is the first thing that frame does.
  LampLog().clear();
  const int frame = Time::frameCount() + 1;
  world.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Nursery");
  EXPECT_THAT(changes, ElementsAre("Start->Nursery"));
  // Old scene torn down first, then the new objects wake (parents first); Start next frame.
  ASSERT_GE(LampLog().size(), 4u);
  EXPECT_EQ(LampLog()[0], "OnDestroy Old");
  EXPECT_EQ(LampLog()[1], "OnDestroy StartMarker");
  EXPECT_EQ(LampLog()[2], "Awake Room in Nursery");
  EXPECT_EQ(LampLog()[3], "Awake Bed in Nursery");
  EXPECT_EQ(Time::frameCount(), frame);
  // Awake runs in the activating frame but Start does not, so code in the new scene cannot count
  // on Start having run yet.
  EXPECT_FALSE(std::count(LampLog().begin(), LampLog().end(), "Start Room"));
  world.RunFrames(1);
  EXPECT_TRUE(std::count(LampLog().begin(), LampLog().end(), "Start Room"));
  // Counted from the activating frame, so one frame later it is 1/60 s, however long the load was
  // held.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0 / 60, 1e-6);
}

TEST_F(SceneLoadingTest, AdditiveLoadKeepsTheActiveSceneAndUnloadReportsProgress) {
  AsyncOperationPtr load = SceneManager::LoadSceneAsync("Garden", LoadSceneMode::Additive);
  // Nothing holds this load back, so it finishes on its second frame.
  world.RunFrames(2);
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  Scene garden = SceneManager::GetSceneByName("Garden");
  ASSERT_TRUE(garden.IsValid());
  EXPECT_EQ(garden.buildIndex(), 2);
  ASSERT_EQ(garden.rootCount(), 1);
  EXPECT_EQ(garden.GetRootGameObjects()[0]->name(), "Tree");

  AsyncOperationPtr unload = SceneManager::UnloadSceneAsync(garden);
  ASSERT_TRUE(unload);
  // Unloading also takes two frames: the first only reports 0.5 and leaves the scene whole, the
  // second destroys its objects.
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(unload->progress(), 0.5f);
  EXPECT_TRUE(garden.IsValid());
  world.RunFrames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(garden.IsValid());
  EXPECT_EQ(garden.name(), "Garden") << "an unloaded scene still knows its name";
  EXPECT_EQ(GameObject::Find("Tree"), nullptr);

  // Garden is gone, so Start is the last scene; the request is refused with null and an error.
  EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error,
                                 "Unloading the last loaded scene Start is not supported."));
}

TEST_F(SceneLoadingTest, SynchronousLoadIsImmediateOutsideAFrameAndInPhaseNineInside) {
  SceneManager::LoadScene("Garden");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garden");
  EXPECT_NE(GameObject::Find("Tree"), nullptr);

  GameObject::Create("Caller")->AddComponent<Once>()->body = [] {
    // Inside an Update the call only books the load. Switching at once would destroy the object
    // whose Update is still running.
    SceneManager::LoadScene("Nursery");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garden")
        << "the caller's scene lives until phase 9";
  };
  world.RunFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Nursery");
}

TEST_F(SceneLoadingTest, ImmediateUnloadWaitsOnlyForTheFramesSafePoint) {
  // Outside a frame: at once.
  Scene start = SceneManager::GetActiveScene();
  Scene menu = SceneManager::CreateScene("Menu");
  // Another scene is made active first, so that start is neither the last scene nor the active one
  // when it goes.
  SceneManager::SetActiveScene(menu);
  ASSERT_TRUE(SceneManager::UnloadScene(start));
  EXPECT_FALSE(start.IsValid());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_FALSE(SceneManager::UnloadScene(menu));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Unloading the last loaded scene Menu"));

  // Inside a frame: the caller finishes, the scene is gone before the frame's picture.
  SceneManager::LoadScene("Garden", LoadSceneMode::Additive);
  Scene garden = SceneManager::GetSceneByName("Garden");
  ASSERT_TRUE(garden.IsValid());
  bool aliveAfterCall = false;
  GameObject::Create("Caller")->AddComponent<Once>()->body = [&] {
    // Inside a frame, true means that the unload was accepted; Tree can still be found right after
    // the call and is gone once the frame ends.
    EXPECT_TRUE(SceneManager::UnloadScene(garden));
    aliveAfterCall = GameObject::Find("Tree") != nullptr;
  };
  world.RunFrames(1);
  EXPECT_TRUE(aliveAfterCall);
  EXPECT_FALSE(garden.IsValid());
  EXPECT_EQ(GameObject::Find("Tree"), nullptr);
}

TEST_F(SceneLoadingTest, NamesOutsideTheBuildFailAtOnce) {
  EXPECT_FALSE(SceneManager::CanLoadScene("Attic"));
  EXPECT_TRUE(SceneManager::CanLoadScene("Garden"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Attic"), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Scene 'Attic' couldn't be loaded"));
  // The build holds five scenes with indices 0 to 4, so 99 is refused with null just like an
  // unknown name.
  EXPECT_EQ(SceneManager::LoadSceneAsync(99), nullptr);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(0), "Start");
  EXPECT_EQ(SceneManager::GetBuildIndexByName("Mistakes"), 4);
}

TEST_F(SceneLoadingTest, ScenesOfOneFrameLoadInOrder) {
  auto first = SceneManager::LoadSceneAsync("Garden", LoadSceneMode::Additive);
  auto second = SceneManager::LoadSceneAsync("Nursery", LoadSceneMode::Additive);
  EXPECT_NE(first->id(), second->id());
  // Both loads advance side by side: two frames finish the pair, where one after the other would
  // need four.
  world.RunFrames(2);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  // Index 0 is Start, which additive loading keeps; the new scenes follow in the order of the
  // requests.
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Garden");
  EXPECT_EQ(SceneManager::GetSceneAt(2).name(), "Nursery");
}

}  // namespace
}  // namespace engine
