// The service container and its agents, and the small scene components.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "foundation/bootstrap/agent_object.h"
#include "foundation/bootstrap/awake_static.h"
#include "foundation/bootstrap/scene_markers.h"
#include "foundation/bootstrap/service_container.h"
#include "foundation/bootstrap/used_assemblies.h"
#include "platform/scene.h"

namespace bootstrap_fixture {
// Opens the base class's CheckAgent to the tests. Its namespace is part of the qualified name that
// the warning and the type lookup below spell out, so renaming either one breaks those
// expectations.
class Counter : public Kedo::AgentObject<Counter> {
 public:
  // Creates the agent when there is none and otherwise returns the existing one, whereas Instance
  // alone only reports what is there.
  static Counter* Get() {
    CheckAgent();
    return Instance();
  }
  static bool FromTemplate(const char* path) { return CheckAgent(path); }
};
NL_REGISTER_COMPONENT(Counter, "test");
}  // namespace bootstrap_fixture

namespace Kedo {
namespace {

using bootstrap_fixture::Counter;

class BootstrapTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(BootstrapTest, AgentsLiveOnOnePersistentContainer) {
  Counter* agent = Counter::Get();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->gameObject(), ServiceContainer::gameObject());
  EXPECT_EQ(ServiceContainer::gameObject()->name(), "ServiceContainer");
  EXPECT_EQ(Counter::Get(), agent);
  engine::SceneManager::LoadScene(engine::SceneManager::CreateScene("Other").name());
  world.RunFrames(2);
  // Asks Instance rather than Get, since Get would make a replacement and blur a lost agent.
  EXPECT_EQ(Counter::Instance(), agent) << "the container survives scene changes";
}

// The first agent stays the instance from the start, while the duplicate is gone from the
// container after one frame. The second pointer must not be dereferenced after that frame.
TEST_F(BootstrapTest, ASecondAgentMadeInTheSameFrameRemovesItself) {
  Counter* first = ServiceContainer::AddComponent<Counter>();
  Counter* second = ServiceContainer::AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), first);
  world.RunFrames(1);
  EXPECT_EQ(ServiceContainer::gameObject()->GetComponents<Counter>().size(), 1u);
  EXPECT_EQ(Counter::Instance(), first);
  (void)second;
}

TEST_F(BootstrapTest, ADestroyedContainerIsMadeAgainWithAFreshAgent) {
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<Counter> agent = Counter::Get();
  engine::Object::Destroy(ServiceContainer::gameObject());
  world.RunFrames(1);
  // Instance stays null after the destruction; it is the following Get that builds both a new
  // container and a new agent.
  EXPECT_EQ(Counter::Instance(), nullptr);
  Counter* fresh = Counter::Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(agent) << "the old agent died with its container";
  EXPECT_TRUE(ServiceContainer::IsContainer(fresh->gameObject()));
}

// Both the immediate and the delayed form are refused, each with its own log line, hence the count
// of 2. Running 6 seconds passes the 5 second delay, so a destruction that was merely postponed
// would show.
TEST_F(BootstrapTest, TheContainerCannotBeDestroyedThroughAnAgent) {
  engine::GameObject* container = ServiceContainer::gameObject();
  Counter::Destroy(container);
  Counter::Destroy(container, 5.0f);
  world.RunFor(6.0);
  EXPECT_EQ(world.log.Count("It is impossible to destroy a service container!"), 2);
  EXPECT_EQ(ServiceContainer::gameObject(), container);
}

TEST_F(BootstrapTest, AMissingTemplateIsReported) {
  EXPECT_FALSE(Counter::FromTemplate("Nowhere/Counter"));
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Warning,
                         "bootstrap_fixture.Counter: Prefab not found to path Nowhere/Counter"));
}

TEST_F(BootstrapTest, ObsoleteObjectsAreReportedAndSwitchedOff) {
  engine::GameObject* old = engine::GameObject::Create("OldLamp");
  // The text is assigned after the component is added and still appears in the report, so the
  // report has to come later than AddComponent, during the first frame.
  old->AddComponent<ObsoletedPrefabComponent>()->comment = "use the new lamp";
  world.RunFrames(1);
  EXPECT_TRUE(
      world.log.Contains("Game object OldLamp on scene TestScene are obsoleted: use the new lamp"));
  EXPECT_FALSE(old->activeSelf());
}

TEST_F(BootstrapTest, DestroyWithDelayRemovesItsObjectWhenAsked) {
  engine::GameObject* puff = engine::GameObject::Create("Puff");
  auto* destroyer = puff->AddComponent<DestroyWithDelay>();
  destroyer->seconds = 1.0f;
  engine::Ref<engine::GameObject> ref = puff;
  // The countdown starts with this message, so the delay is set beforehand. With 1 second, the
  // object is still there at 0.9 and gone by 1.1.
  puff->SendMessage("OnStart");
  world.RunFor(0.9);
  EXPECT_TRUE(ref);
  world.RunFor(0.2);
  EXPECT_FALSE(ref);
}

// A type is found by its short or its qualified name, but only under the module it was registered
// with. The wrong module gives null, and a module with no types gives an empty list.
TEST(UsedAssembliesTest, TypesAreFoundByModuleAndName) {
  EXPECT_NE(UsedAssemblies::TryGetType("test", "Counter"), nullptr);
  EXPECT_NE(UsedAssemblies::TryGetType("test", "bootstrap_fixture.Counter"), nullptr);
  EXPECT_EQ(UsedAssemblies::TryGetType(UsedAssemblies::video, "Counter"), nullptr);
  EXPECT_TRUE(UsedAssemblies::TryGetTypes(UsedAssemblies::asset_bundles).empty());
}

}  // namespace
}  // namespace Kedo
