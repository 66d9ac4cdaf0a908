// 2D picking: point and ray queries against box colliders, with masks and hit order.
#include "platform/physics2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/objects.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

BoxCollider2D* MakeBox(const char* name, Vector2 position, Vector2 size = Vector2::one()) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->name());
  return names;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (const auto* c : colliders) names.push_back(c->name());
  return names;
}

using Strings = std::vector<std::string>;

TEST(Physics2DTest, PointQueriesFollowShapeAndMask) {
  testing::World world;
  LayerMask::SetLayerName(8, "Toys");
  MakeBox("A", {0, 0});
  BoxCollider2D* b = MakeBox("B", {0.25f, 0});
  b->gameObject()->SetLayer(8);
  BoxCollider2D* turned = MakeBox("Turned", {5, 0});
  turned->transform()->SetEulerAngles({0, 0, 45});
  BoxCollider2D* moved = MakeBox("Offset", {-5, 0}, {1, 2});
  moved->transform()->SetLocalScale({2, 1, 1});
  moved->SetOffset({1, 0});  // in scaled space: the centre moves 2 units

  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0})->name(), "A") << "the first created";
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0}, LayerMask::GetMask("Toys"))->name(), "B");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (Strings{"A", "B"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->name(), "A") << "edges belong to the box";
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);

  EXPECT_TRUE(turned->OverlapPoint({5.65f, 0})) << "the turned corner reaches 0.707 out";
  EXPECT_FALSE(turned->OverlapPoint({5.45f, 0.45f})) << "the corner of the straight box is cut off";
  EXPECT_TRUE(moved->OverlapPoint({-3, 0.9f}));
  EXPECT_TRUE(moved->OverlapPoint({-4, 0}));
  EXPECT_FALSE(moved->OverlapPoint({-5, 0}));
  EXPECT_NEAR(moved->bounds().center.x, -3, kTolerance);

  b->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (Strings{"A"}));
}

TEST(Physics2DTest, RaysFindHitsInOrderOfDistance) {
  testing::World world;
  MakeBox("Six", {6, 0});
  MakeBox("Two", {2, 0});
  BoxCollider2D* four = MakeBox("Four", {4, 0});

  const auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(Names(all), (Strings{"Two", "Four", "Six"}));
  EXPECT_NEAR(all[0].distance, 1.5f, kTolerance);
  EXPECT_NEAR(all[0].fraction, 0.15f, kTolerance);
  EXPECT_EQ(all[0].point, Vector2(1.5f, 0));
  EXPECT_EQ(all[0].normal, Vector2(-1, 0));
  EXPECT_NEAR(all[2].distance, 5.5f, kTolerance);

  const RaycastHit2D nearest = Physics2D::Raycast({0, 0}, {3, 0});
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest.collider->name(), "Two");
  EXPECT_EQ(nearest.transform()->gameObject()->name(), "Two");
  EXPECT_EQ(nearest.fraction, 0.0f) << "an endless cast has no fraction";

  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.5f)), (Strings{"Two", "Four"}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0.6f}, {1, 0})) << "passing above";

  four->gameObject()->SetLayer(2);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Strings{"Two", "Six"}))
      << "Ignore Raycast";
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::AllLayers)),
            (Strings{"Two", "Four", "Six"}));

  const RaycastHit2D fromAbove = Physics2D::Raycast({2.2f, 5}, {0, -1});
  ASSERT_TRUE(fromAbove);
  EXPECT_EQ(fromAbove.normal, Vector2(0, 1));
  EXPECT_EQ(fromAbove.point, Vector2(2.2f, 0.5f));
}

TEST(Physics2DTest, ARayStartingInsideHitsAtDistanceZero) {
  testing::World world;
  MakeBox("Ahead", {3, 0});
  MakeBox("Around", {0, 0}, {2, 2});
  const auto hits = Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 20);
  ASSERT_EQ(Names(hits), (Strings{"Around", "Ahead"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vector2(0.5f, 0));
  EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
  EXPECT_NEAR(hits[1].distance, 2.0f, kTolerance);
}

TEST(Physics2DTest, AZeroDirectionHitsWhatHoldsTheOrigin) {
  testing::World world;
  BoxCollider2D* big = MakeBox("Big", {0, 0}, {4, 4});
  MakeBox("Elsewhere", {10, 0});
  MakeBox("Small", {0.2f, 0});
  MakeBox("Masked", {0, 0})->gameObject()->SetLayer(2);
  big->SetEnabled(false);
  big->SetEnabled(true);  // enabled last, still created first

  const auto hits = Physics2D::RaycastAll({0.1f, 0}, Vector2::zero(), 20);
  ASSERT_EQ(Names(hits), (Strings{"Big", "Small"})) << "creation order";
  for (const auto& h : hits) {
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_EQ(h.point, Vector2(0.1f, 0));
    EXPECT_EQ(h.normal, Vector2::zero());
  }
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0}, Vector2::zero(), 20).collider->name(), "Big");
  EXPECT_FALSE(Physics2D::Raycast({5, 5}, Vector2::zero(), 20));
}

TEST(Physics2DTest, ClonesKeepTheirShapeAndGravityIsReset) {
  {
    testing::World world;
    BoxCollider2D* box = MakeBox("Box", {}, {2, 3});
    box->SetOffset({1, -1});
    box->SetIsTrigger(true);
    BoxCollider2D* copy = Instantiate(box);
    EXPECT_EQ(copy->size(), Vector2(2, 3));
    EXPECT_EQ(copy->offset(), Vector2(1, -1));
    EXPECT_TRUE(copy->isTrigger());
    EXPECT_NE(ComponentRegistry::Find("engine", "BoxCollider2D"), nullptr);
    Physics2D::SetGravity({0, -1});
  }
  testing::World world;
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
}

}  // namespace
}  // namespace engine
