// Transforms: local and world values through a hierarchy, zero scale, siblings, LookAt.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"

namespace engine {
namespace {

// Compares each axis with an absolute tolerance, because rotations and divisions in float seldom
// land on exact values. The checks are not fatal, so one failure still shows the other axes.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Adds nothing of its own; it is just a component that can be asked for its transform.
class Marker : public Behaviour {};

class TransformTest : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers below create objects, and members are initialised
  // in the order they are declared.
  testing::World world;
  Transform* parent = GameObject::Create("Parent")->transform();
  Transform* child = GameObject::Create("Child")->transform();
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  // `false` keeps the local values, so the child takes on the parent's turn and scale. Keeping the
  // world values would leave it unturned and unscaled.
  child->SetParent(parent, false);
  child->SetLocalPosition({1, 0, 0});
  // Scale first, then rotation, then translation: (1,0,0) becomes (2,0,0), then (0,2,0), then
  // (10,2,0).
  ExpectNear(child->position(), {10, 2, 0});
  EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});

  child->SetPosition({10, 4, 0});
  // The way back: (10,4,0) less the parent's position is (0,4,0), turned back (4,0,0), and halved
  // (2,0,0).
  ExpectNear(child->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesUnlessAskedNotTo) {
  parent->SetPosition({5, 5, 0});
  parent->SetLocalScale({2, 1, 1});
  child->SetPosition({6, 5, 0});
  child->SetParent(parent);
  ExpectNear(child->position(), {6, 5, 0});
  // One unit right of the parent, divided by its x scale of 2. The local scale is halved on x for
  // the same reason.
  ExpectNear(child->localPosition(), {0.5f, 0, 0});
  ExpectNear(child->localScale(), {0.5f, 1, 1});

  Transform* other = GameObject::Create("Other")->transform();
  other->SetLocalPosition({1, 1, 0});
  other->SetParent(parent, false);
  ExpectNear(other->localPosition(), {1, 1, 0});
  // The local offset (1,1,0) is stretched to (2,1,0) and added to (5,5,0).
  ExpectNear(other->position(), {7, 6, 0});
}

TEST_F(TransformTest, ZeroScaleIsLegalAndHarmless) {
  parent->SetLocalScale({1, 0, 1});
  child->SetParent(parent, false);
  child->SetLocalPosition({3, 3, 0});
  ExpectNear(child->position(), {3, 0, 0});
  child->SetPosition({4, 9, 0});  // cannot be reached on the collapsed axis
  // Dividing by the zero scale would give infinity, and infinity times zero is NaN in the next
  // world position.
  EXPECT_TRUE(std::isfinite(child->localPosition().y));
  ExpectNear(child->position(), {4, 0, 0});
  // The parent's matrix has determinant 0, so a plain inverse would divide by zero and spoil the
  // other axes as well.
  EXPECT_TRUE(std::isfinite(parent->worldToLocalMatrix().GetColumn(3).x));
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
  Transform* second = GameObject::Create("Second")->transform();
  child->SetParent(parent);
  second->SetParent(parent);
  EXPECT_EQ(second->GetSiblingIndex(), 1);
  second->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), second);
  EXPECT_EQ(parent->Find("Child"), child);
  child->SetSiblingIndex(0);
  EXPECT_EQ(parent->GetChild(0), child);

  auto roots = world.startScene().GetRootGameObjects();
  // Only the parent is left as a root, since the other two objects now have a parent. The next
  // root therefore gets index 1.
  ASSERT_EQ(roots.size(), 1u);
  Transform* loose = GameObject::Create("Loose")->transform();
  EXPECT_EQ(loose->GetSiblingIndex(), 1);
  loose->SetAsFirstSibling();
  EXPECT_EQ(world.startScene().GetRootGameObjects().front(), loose->gameObject());
}

TEST_F(TransformTest, RefusesCycles) {
  child->SetParent(parent);
  parent->SetParent(child);
  // The refused call leaves the hierarchy as it was, with the parent still a root.
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "its own descendant"));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  parent->SetPosition({0, 0, 0});
  parent->LookAt(Vector3{10, 0, 0});
  ExpectNear(parent->forward(), {1, 0, 0});
  parent->LookAt(Vector3{0, 0, -3});
  ExpectNear(parent->forward(), {0, 0, -1});
  // Pitching over by 180° would also face -z but leave up pointing down; this check demands a turn
  // about the vertical axis.
  ExpectNear(parent->up(), {0, 1, 0});
}

TEST_F(TransformTest, RectTransformReplacesThePlainTransformInPlace) {
  child->SetParent(parent);
  auto* leaf = GameObject::Create("Leaf")->transform();
  // The replaced transform sits in the middle of a chain, so both its link upwards and its child's
  // link to it have to be carried over.
  leaf->SetParent(child);
  GameObject* object = child->gameObject();
  // Turns false once the object is destroyed, which the raw `child` pointer cannot show. Don't use
  // `child` after the frame has run.
  Ref<Transform> old = child;
  auto* rect = object->AddComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(object->transform(), rect);
  EXPECT_TRUE(old) << "the old transform lives to the end of the frame";
  world.RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(rect->parent(), parent);
  EXPECT_EQ(parent->GetChild(0), rect);
  EXPECT_EQ(leaf->parent(), rect);
  EXPECT_EQ(rect->sizeDelta(), (Vector2{100, 100}));
}

// Components keep their object's transform at hand: it must follow a rectangle that replaces
// the plain transform, and a copy's components must have the copy's.
TEST_F(TransformTest, ComponentsHaveTheirObjectsCurrentTransform) {
  GameObject* object = child->gameObject();
  auto* before = object->AddComponent<Marker>();
  EXPECT_EQ(before->transform(), child);
  auto* rect = object->AddComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // No frame has run since the swap, so the component must switch at once and not when the old
  // transform goes away.
  EXPECT_EQ(before->transform(), rect);
  EXPECT_EQ(rect->transform(), rect);
  EXPECT_EQ(object->AddComponent<Marker>()->transform(), rect);
  GameObject* copy = Instantiate(object);
  EXPECT_EQ(copy->GetComponent<Marker>()->transform(), copy->transform());
}

}  // namespace
}  // namespace engine
