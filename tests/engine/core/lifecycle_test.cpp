// The object lifecycle: callback order, creation and destruction during a pass, deferred
// destroys, activation, the alive test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene_registry.h"
#include "engine/testing/world.h"
#include "platform/time.h"
#include "tests/engine/core/trace_behaviour.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Trace;
using testing::TraceBehaviour;
using testing::TraceOf;

// The trace is shared by all tests in the program, so each test starts by clearing it. The
// clearing happens after the world member has been built.
class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { Trace().clear(); }
  // The parent is set before the component is added, because adding a component to an active
  // object wakes it at once. The function is static so that lambdas without captures can call it.
  static TraceBehaviour* Make(const std::string& name, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform());
    return go->AddComponent<TraceBehaviour>();
  }
  testing::World world;
};

TEST_F(LifecycleTest, WakesParentFirstAndTearsDownChildrenFirst) {
  auto* root = GameObject::Create("Root");
  // Root is switched off before the components are added, so neither wakes on its own. The single
  // SetActive(true) below then wakes both, and the order comes from the hierarchy.
  root->SetActive(false);
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  root->AddComponent<TraceBehaviour>();
  child->AddComponent<TraceBehaviour>();
  EXPECT_TRUE(Trace().empty()) << "an inactive object must not wake";

  root->SetActive(true);
  world.RunFrames(1);
  // Destroy only marks the object; the next frame carries it out. Teardown goes in two rounds,
  // each child first: OnDisable for both objects, then OnDestroy for both.
  Object::Destroy(root);
  world.RunFrames(1);

  EXPECT_THAT(TraceOf({"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}),
              ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                          "Root.Start", "Child.Start", "Child.OnDisable", "Root.OnDisable",
                          "Child.OnDestroy", "Root.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
  TraceBehaviour* spawner = Make("Spawner");
  spawner->onUpdate = [](TraceBehaviour& self) {
    // Awake runs inside this call, in the middle of the Update pass, but Start waits for frame 2.
    // There it comes before the Update of any object, the older Spawner included.
    if (Time::frameCount() == 1) Make("Spawned");
    self.onUpdate = nullptr;
  };
  world.RunFrames(1);
  EXPECT_THAT(TraceOf({"Awake", "Start", "Update"}),
              ElementsAre("Spawner.Awake", "Spawner.Start", "Spawner.Update", "Spawned.Awake"));
  Trace().clear();
  world.RunFrames(1);
  EXPECT_THAT(TraceOf({"Start", "Update"}),
              ElementsAre("Spawned.Start", "Spawner.Update", "Spawned.Update"));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateGetsNoMoreCallbacksAndDiesAtEndOfFrame) {
  TraceBehaviour* killer = Make("Killer");
  TraceBehaviour* victim = Make("Victim");
  Ref<TraceBehaviour> victimRef = victim;
  Ref<GameObject> victimObject = victim->gameObject();
  world.RunFrames(1);
  Trace().clear();

  bool aliveDuringFrame = false;
  // Killer was created first and so updates first. Victim is marked before its own turn and loses
  // the Update and LateUpdate of this very frame. The captured locals stay valid because the
  // callback runs only inside the RunFrames call below.
  killer->onUpdate = [&](TraceBehaviour&) {
    Object::Destroy(victimObject.get());
    aliveDuringFrame = static_cast<bool>(victimRef);
  };
  world.RunFrames(1);
  EXPECT_TRUE(aliveDuringFrame) << "the Ref stays alive until the end of the frame";
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(victimObject);
  EXPECT_THAT(
      TraceOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
      ElementsAre("Killer.Update", "Killer.LateUpdate", "Victim.OnDisable", "Victim.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  TraceBehaviour* b = Make("Holder");
  Ref<TraceBehaviour> ref = b;
  Ref<GameObject> holder = b->gameObject();
  Object::Destroy(b);
  EXPECT_TRUE(ref);
  world.RunFrames(1);
  EXPECT_FALSE(ref);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->GetComponent<TraceBehaviour>(), nullptr);
  // The one component left is the Transform, which belongs to the object itself.
  EXPECT_EQ(holder->componentCount(), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  TraceBehaviour* b = Make("Later");
  Ref<GameObject> go = b->gameObject();
  Object::Destroy(go.get(), 0.5f);
  // At 60 frames a second, 0.45 s is about 27 updates, hence the check for more than 20 below.
  // Some 0.05 s of the delay is left; the second at scale 0 uses none of it, and the last 0.1 s
  // runs past the end.
  world.RunFor(0.45);
  EXPECT_TRUE(go);
  EXPECT_GT(TraceOf({"Update"}).size(), 20u) << "it keeps working until the delay runs out";
  Time::SetTimeScale(0.0f);
  world.RunFor(1.0);
  EXPECT_TRUE(go) << "scaled time stands still";
  Time::SetTimeScale(1.0f);
  world.RunFor(0.1);
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyAndCreateMore) {
  TraceBehaviour* first = Make("First");
  Ref<GameObject> second = Make("Second")->gameObject();
  // Both calls happen while the destroy pass is at work. Second must go in the same frame, since
  // only one is run, and the new Heir must not be swept away with them.
  first->onDestroy = [&](TraceBehaviour&) {
    Object::Destroy(second.get());
    Make("Heir");
  };
  Object::Destroy(first->gameObject());
  world.RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_NE(GameObject::Find("Heir"), nullptr);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
  auto* go = GameObject::Create("Quiet");
  // The object is inactive while the component is added, which leaves time to disable it before it
  // wakes. On an active object, adding it would wake and enable it at once.
  go->SetActive(false);
  auto* b = go->AddComponent<TraceBehaviour>();
  b->SetEnabled(false);
  go->SetActive(true);
  world.RunFrames(2);
  // Awake depends only on the object being active; OnEnable and Start also need the component to
  // be enabled. Two frames pass here without either.
  EXPECT_THAT(Trace(), ElementsAre("Quiet.Awake"));
  b->SetEnabled(true);
  world.RunFrames(1);
  EXPECT_THAT(Trace(), ElementsAre("Quiet.Awake", "Quiet.OnEnable", "Quiet.Start", "Quiet.Update",
                                   "Quiet.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingDisablesChildrenFirstAndReactivatingDoesNotWakeAgain) {
  TraceBehaviour* parent = Make("P");
  Make("C", parent->gameObject());
  world.RunFrames(1);
  Trace().clear();
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(GameObject::Find("C")) << "an object under an inactive parent is not found";
  parent->gameObject()->SetActive(true);
  // Switching off goes from child to parent, switching on from parent to child. The list is exact,
  // so a second Awake would fail it.
  EXPECT_THAT(Trace(), ElementsAre("C.OnDisable", "P.OnDisable", "P.OnEnable", "C.OnEnable"));
}

// Only the first instance to wake survives. The count is static and is never lowered, so a test
// has to set it to 0 before using the type.
class SelfDestroyingSingleton : public Behaviour {
 public:
  static inline int instances = 0;
  void Awake() override {
    if (++instances > 1) Object::Destroy(this);
  }
  void OnEnable() override { ++enables; }
  int enables = 0;
};

TEST_F(LifecycleTest, ComponentThatDestroysItselfInAwakeIsSafe) {
  SelfDestroyingSingleton::instances = 0;
  auto* go = GameObject::Create("Host");
  auto* first = go->AddComponent<SelfDestroyingSingleton>();
  // Awake runs inside this call and raises the count to 2, so the component asks for its own
  // destruction before the call returns. The destroy is deferred to the end of the frame, which is
  // why the pointer can still be read below.
  auto* second = go->AddComponent<SelfDestroyingSingleton>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->enables, 0) << "a dying component gets no OnEnable";
  EXPECT_EQ(first->enables, 1);
  world.RunFrames(1);
  EXPECT_EQ(go->GetComponents<SelfDestroyingSingleton>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyImmediateDuringAPassIsSafe) {
  TraceBehaviour* a = Make("A");
  Make("B");
  Make("C");
  world.RunFrames(1);
  Trace().clear();
  a->onUpdate = [](TraceBehaviour&) {
    // B is next in the list that the frame is walking at this moment. Its removal must not make
    // the pass skip C or run it twice, and D, added during the pass, gets no Update until it has
    // started.
    Object::DestroyImmediate(GameObject::Find("B"));
    Make("D");
  };
  world.RunFrames(1);
  EXPECT_THAT(TraceOf({"Update"}), ElementsAre("A.Update", "C.Update"));
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, RefTurnsFalseAndSlotReuseDoesNotRevive) {
  auto* go = GameObject::Create("Once");
  Ref<GameObject> ref = go;
  Object::DestroyImmediate(go);
  EXPECT_FALSE(ref);
  auto* next = GameObject::Create("Next");  // likely reuses the slot
  // A Ref that remembered only the slot would turn true again as soon as Next moved in.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(next));
  EXPECT_TRUE(Ref<GameObject>() == nullptr);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveTheirSceneAndNewObjectsJoinTheActiveScene) {
  auto* keep = GameObject::Create("Keep");
  Object::DontDestroyOnLoad(keep);
  auto* lose = GameObject::Create("Lose");
  Ref<GameObject> keepRef = keep, loseRef = lose;
  EXPECT_EQ(lose->scene(), world.startScene());
  EXPECT_NE(keep->scene(), world.startScene());

  Scene next = SceneManager::CreateScene("Next");
  SceneManager::SetActiveScene(next);
  // A new object goes to the active scene, which is no longer the one the world started with.
  EXPECT_EQ(GameObject::Create("New")->scene(), next);
  // Unloading destroys the scene's objects at once, with no frame in between. Keep survives
  // because DontDestroyOnLoad has moved it out of that scene.
  detail::SceneRegistry::Unload(detail::SceneRegistry::Find(world.startScene().handle()));
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(loseRef);
  EXPECT_FALSE(world.startScene().IsValid());
}

TEST_F(LifecycleTest, FindsByNameTagAndType) {
  auto* a = Make("Alpha");
  auto* b = Make("Beta", a->gameObject());
  b->gameObject()->SetTag("GameItem");
  Make("Gamma")->gameObject()->SetActive(false);

  EXPECT_EQ(GameObject::Find("Beta"), b->gameObject());
  // A name with slashes is read as a path through the hierarchy, while a plain name also finds a
  // nested object, as the line above shows.
  EXPECT_EQ(GameObject::Find("Alpha/Beta"), b->gameObject());
  EXPECT_EQ(GameObject::Find("Gamma"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("GameItem"), b->gameObject());
  // Gamma is inactive, so it is counted only when true is passed.
  EXPECT_EQ(FindObjectsOfType<TraceBehaviour>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<TraceBehaviour>(true).size(), 3u);
  // The searches through children and parents begin with the object itself, so Alpha finds its own
  // component and not the one on Beta. The count of 2 further down includes Alpha for the same
  // reason.
  EXPECT_EQ(a->GetComponentInChildren<TraceBehaviour>(), a);
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
  EXPECT_EQ(a->gameObject()->GetComponentsInChildren<TraceBehaviour>().size(), 2u);
}

// Its Update is private, so the frame cannot call it directly: it goes through the virtual
// table, between the direct runs of the types around it.
class HiddenUpdate : public Behaviour {
 private:
  // Written in the same form as the other entries, so that TraceOf picks it up with them.
  void Update() override { Trace().push_back(name() + ".Update"); }
};

TEST_F(LifecycleTest, UpdatesKeepCreationOrderAcrossTypesWhileTheListChanges) {
  TraceBehaviour* first = Make("A");
  TraceBehaviour* second = Make("B");
  GameObject::Create("Hidden")->AddComponent<HiddenUpdate>();
  TraceBehaviour* third = Make("C");
  world.RunFrames(1);
  Trace().clear();
  first->onUpdate = [second, third](TraceBehaviour& self) {
    second->SetEnabled(false);
    Object::Destroy(third->gameObject());
    Make("D");
    // The callback must run only once. In the next frame the object behind third is gone, and B
    // has to stay enabled.
    self.onUpdate = nullptr;
  };
  world.RunFrames(1);
  EXPECT_THAT(TraceOf({"Update"}), ElementsAre("A.Update", "Hidden.Update"))
      << "a disabled or dying behaviour is skipped, a new one waits for its Start";
  Trace().clear();
  // B returns to its old place between A and Hidden and is not put at the end, while D, created
  // last, comes last.
  second->SetEnabled(true);
  world.RunFrames(1);
  EXPECT_THAT(TraceOf({"Update"}),
              ElementsAre("A.Update", "B.Update", "Hidden.Update", "D.Update"));
}

TEST_F(LifecycleTest, BehaviourThatThrowsIsLoggedAndTheFrameGoesOn) {
  TraceBehaviour* bad = Make("Bad");
  Make("Good");
  bad->onUpdate = [](TraceBehaviour&) { throw std::runtime_error("broken toy"); };
  world.RunFrames(2);
  // Two behaviours over two frames make 4 entries. Bad's are among them, so its entry is written
  // before the callback throws, and throwing does not switch it off: the error is logged once in
  // each frame.
  EXPECT_EQ(TraceOf({"Update"}).size(), 4u);
  EXPECT_EQ(world.log.Count("broken toy"), 2);
}

}  // namespace
}  // namespace engine
