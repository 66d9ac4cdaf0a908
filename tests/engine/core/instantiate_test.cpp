// Instantiate: copies of hierarchies with their serialized fields and inner references.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"

namespace engine {
namespace {

class Toy : public Behaviour {
 public:
  int bounces = 0;
  std::string colour = "red";
  Ref<Transform> handle;  // inside the copied hierarchy: must point into the copy
  Ref<GameObject> owner;  // outside: must stay
  std::vector<Ref<Toy>> friends;
  // Counts the object's own Awake calls. It is not passed to the visitor, so a copy counts from 0.
  int woke = 0;
  int runtimeOnly = 0;  // not serialized: a copy starts from the default

  void Awake() override { ++woke; }
  // Only fields handed to the visitor reach a copy. A new field that copies should carry has to be
  // added here.
  void Fields(FieldVisitor& v) override {
    v("bounces", bounces);
    v("colour", colour);
    v("handle", handle);
    v("owner", owner);
    v("friends", friends);
  }
};

// Builds a Ball with a Toy and a child Knob with a Toy of its own, plus a Shelf outside that
// hierarchy. The world member is constructed before the constructor body runs, so it already
// exists when the objects are created.
class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() {
    outside = GameObject::Create("Shelf");
    original = GameObject::Create("Ball");
    original->SetTag("GameItem");
    original->SetLayer(5);
    original->transform()->SetPosition({1, 2, 3});
    auto* knob = GameObject::Create("Knob");
    knob->transform()->SetParent(original->transform(), false);
    toy = original->AddComponent<Toy>();
    toy->bounces = 3;
    toy->colour = "blue";
    toy->handle = knob->transform();
    toy->owner = outside;
    toy->runtimeOnly = 9;
    auto* knobToy = knob->AddComponent<Toy>();
    // One reference to the component itself and one to a component on the child: both lie inside
    // the copied hierarchy, so both must be redirected.
    toy->friends = {toy, knobToy};
  }
  testing::World world;
  GameObject* outside;
  GameObject* original;
  Toy* toy;
};

TEST_F(InstantiateTest, CopiesFieldsAndRedirectsInnerReferences) {
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Ball(Clone)");
  EXPECT_EQ(copy->tag(), "GameItem");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
  auto* copied = copy->GetComponent<Toy>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->bounces, 3);
  EXPECT_EQ(copied->colour, "blue");
  EXPECT_EQ(copied->runtimeOnly, 0);
  // The original has been woken once too. Had its count been copied, this would read 2.
  EXPECT_EQ(copied->woke, 1);
  EXPECT_EQ(copied->handle.get(), copy->transform()->GetChild(0));
  EXPECT_EQ(copied->owner.get(), outside);
  ASSERT_EQ(copied->friends.size(), 2u);
  EXPECT_EQ(copied->friends[0].get(), copied);
  EXPECT_EQ(copied->friends[1].get(),
            copy->transform()->GetChild(0)->gameObject()->GetComponent<Toy>());
  EXPECT_EQ(copy->scene(), world.startScene());
}

// Passing a component copies the whole object it sits on, as the "Ball(Clone)" name shows, and
// returns the matching component of the copy.
TEST_F(InstantiateTest, ComponentOriginalReturnsItsCounterpart) {
  Toy* copy = Instantiate(toy);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, toy);
  EXPECT_EQ(copy->gameObject()->name(), "Ball(Clone)");
}

// A copy takes over the inactive state, and its Awake waits for the first activation.
TEST_F(InstantiateTest, DeactivatedTemplateGivesInactiveInstances) {
  original->SetActive(false);
  GameObject* copy = Instantiate(original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Toy>()->woke, 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Toy>()->woke, 1);
}

TEST_F(InstantiateTest, UnderAParentKeepingLocalOrWorldValues) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->SetPosition({10, 0, 0});
  // With false, the original's values are taken as local to the parent: (1,2,3) stays local,
  // although the parent stands at (10,0,0). With true, the world position is kept instead.
  GameObject* local = Instantiate(original, parent, false);
  EXPECT_EQ(local->transform()->localPosition(), (Vector3{1, 2, 3}));
  GameObject* world_ = Instantiate(original, parent, true);
  EXPECT_EQ(world_->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(parent->childCount(), 2);
}

TEST_F(InstantiateTest, DetachedTemplatesNeverWake) {
  GameObject* templ = GameObject::CreateDetached("Template");
  auto* t = templ->AddComponent<Toy>();
  t->bounces = 7;
  world.RunFrames(2);
  EXPECT_EQ(t->woke, 0);
  // The two found are the toys on Ball and Knob. Passing true includes inactive objects, and the
  // template is still left out.
  EXPECT_EQ(FindObjectsOfType<Toy>(true).size(), 2u) << "templates are not scene objects";
  GameObject* copy = Instantiate(templ);
  EXPECT_EQ(copy->GetComponent<Toy>()->bounces, 7);
  EXPECT_EQ(copy->GetComponent<Toy>()->woke, 1);
  // The template is in no scene, so the test destroys it itself.
  Object::DestroyImmediate(templ);
}

TEST_F(InstantiateTest, NullOriginalIsAnError) {
  // The type is spelled out because it cannot be deduced from nullptr. The call returns null and
  // logs an error.
  EXPECT_EQ(Instantiate<GameObject>(nullptr), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "The object you want to instantiate is null."));
}

}  // namespace
}  // namespace engine
