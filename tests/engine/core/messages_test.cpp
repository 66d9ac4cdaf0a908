// Methods called by name on an object's components.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"

namespace messages_fixture {
class SelfDestroying : public engine::Behaviour {
 public:
  // Destroys the object, and this component with it, while SendMessage is still going through the
  // receivers.
  void Ring() { engine::Object::DestroyImmediate(gameObject()); }
  void Messages(engine::MessageTable& table) override { table.Add("Ring", &SelfDestroying::Ring); }
};
NL_REGISTER_COMPONENT(SelfDestroying, "test");

class Bell : public engine::Behaviour {
 public:
  // Static, so the count outlives the components that raised it; the test has to clear it before
  // sending.
  static inline int rings = 0;
  void Ring() { ++rings; }
  void Messages(engine::MessageTable& table) override { table.Add("Ring", &Bell::Ring); }
};
NL_REGISTER_COMPONENT(Bell, "test");
}  // namespace messages_fixture

namespace engine {
namespace {

TEST(MessagesTest, AReceiverThatDestroysItsObjectEndsTheCall) {
  testing::World world;
  GameObject* go = GameObject::Create("Bells");
  go->AddComponent<messages_fixture::Bell>();
  go->AddComponent<messages_fixture::SelfDestroying>();
  go->AddComponent<messages_fixture::Bell>();
  messages_fixture::Bell::rings = 0;
  EXPECT_TRUE(go->SendMessage("Ring"));
  // The first Bell rings, then the object goes. Carrying on to the second Bell would touch a
  // destroyed component, and the count would not be 1.
  EXPECT_EQ(messages_fixture::Bell::rings, 1) << "the components after the destroying one are gone";
}

}  // namespace
}  // namespace engine
