// 2D picking: point and ray queries against box colliders, with masks and hit order.
#include "platform/physics2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/objects.h"

namespace engine {
namespace {

// Places boxes in a fresh world and asks which of them a point or a ray meets, mostly comparing
// lists of names so that the order is checked along with the members. Points answer in creation
// order and rays in order of distance, so the order in which a test makes its boxes is part of the
// test. Later tests hold the buffer forms against the returning forms, and the short point test
// against the general one. The tolerance is for computed distances; where the result should be
// exact, the tests compare without it.
constexpr float kTolerance = 1e-4f;

// The size is in the object's own units, before its scale. Boxes are centred on the position: size
// 1 at x = 2 spans 1.5 to 2.5.
BoxCollider2D* MakeBox(const char* name, Vector2 position, Vector2 size = Vector2::one()) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

// Keeps the order of the hits, duplicates included, so that comparing two lists also compares
// their order.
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
  // The name must be set before GetMask("Toys") can turn it into the bit of layer 8.
  LayerMask::SetLayerName(8, "Toys");
  MakeBox("A", {0, 0});
  // B spans x from -0.25 to 0.75 and A from -0.5 to 0.5, so the point (0.1, 0) lies in both and
  // the mask or the creation order decides.
  BoxCollider2D* b = MakeBox("B", {0.25f, 0});
  b->gameObject()->SetLayer(8);
  BoxCollider2D* turned = MakeBox("Turned", {5, 0});
  turned->transform()->SetEulerAngles({0, 0, 45});
  BoxCollider2D* moved = MakeBox("Offset", {-5, 0}, {1, 2});
  // With x scaled by 2 the box is 2 wide, and its centre lies at -5 + 2 = -3. It spans x from -4
  // to -2 and y from -1 to 1, so (-4, 0) is on its edge and the object's own position (-5, 0) is
  // outside.
  moved->transform()->SetLocalScale({2, 1, 1});
  moved->SetOffset({1, 0});  // in scaled space: the centre moves 2 units

  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0})->name(), "A") << "the first created";
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0}, LayerMask::GetMask("Toys"))->name(), "B");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0})), (Strings{"A", "B"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->name(), "A") << "edges belong to the box";
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), nullptr);

  EXPECT_TRUE(turned->OverlapPoint({5.65f, 0})) << "the turned corner reaches 0.707 out";
  // Turned by 45 degrees, the box holds points whose x and y distances from its centre add up to
  // at most 0.707; here they add up to 0.9.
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
  // Made out of order of distance, so a result in creation order would fail.
  MakeBox("Six", {6, 0});
  MakeBox("Two", {2, 0});
  BoxCollider2D* four = MakeBox("Four", {4, 0});

  const auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(Names(all), (Strings{"Two", "Four", "Six"}));
  // The near face of Two is at 2 - 0.5 = 1.5, and the fraction is that distance over the length of
  // the cast: 1.5 / 10 = 0.15.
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

  // The near face of Four is exactly 3.5 away, and a cast that just reaches a face counts as a
  // hit. The next one ends at 1.4, short of the face at 1.5.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 3.5f)), (Strings{"Two", "Four"}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0.6f}, {1, 0})) << "passing above";

  // Layer 2 is left out when no mask is given; asking for all layers brings it back.
  four->gameObject()->SetLayer(2);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Strings{"Two", "Six"}))
      << "Ignore Raycast";
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::AllLayers)),
            (Strings{"Two", "Four", "Six"}));

  // Falls at x = 2.2 on the top face of Two, at y = 0.5; the normal points back up, out of the
  // face.
  const RaycastHit2D fromAbove = Physics2D::Raycast({2.2f, 5}, {0, -1});
  ASSERT_TRUE(fromAbove);
  EXPECT_EQ(fromAbove.normal, Vector2(0, 1));
  EXPECT_EQ(fromAbove.point, Vector2(2.2f, 0.5f));
}

// The buffer forms give what the returning forms give, cut to the room of the buffer: the
// first colliders in creation order for points, the nearest hits for rays.
TEST(Physics2DTest, BufferFormsMatchTheReturningForms) {
  testing::World world;
  MakeBox("Far", {6, 0});
  MakeBox("Near", {2, 0}, {2, 2});
  BoxCollider2D* turned = MakeBox("Turned", {4, 0});
  turned->transform()->SetEulerAngles({0, 0, 30});
  MakeBox("Wide", {3, 0}, {8, 1});
  BoxCollider2D* child = MakeBox("Child", {0, 0});
  // With false the child keeps its local position of zero, so it moves to its parent at (4, 0) and
  // turns with it. Turned and Child then cover the same square.
  child->transform()->SetParent(turned->transform(), false);

  std::vector<Collider2D*> kept;
  // The points lie in two boxes (Near and Wide), in three (Turned, Wide and Child) and in none, so
  // the buffer of two is filled exactly, overfull and left empty.
  for (Vector2 point : {Vector2(2.1f, 0.1f), Vector2(4, 0), Vector2(9, 9)}) {
    // The same vector is used for all three points without being cleared, so the call must replace
    // what it held.
    Physics2D::OverlapPointAll(point, kept);
    EXPECT_EQ(Names(kept), Names(Physics2D::OverlapPointAll(point)));
    Collider2D* buffer[2] = {};
    const int n = Physics2D::OverlapPointNonAlloc(point, buffer);
    const auto all = Physics2D::OverlapPointAll(point);
    ASSERT_EQ(n, std::min<int>(2, static_cast<int>(all.size())));
    for (int i = 0; i < n; ++i) EXPECT_EQ(buffer[i], all[static_cast<size_t>(i)]);
  }

  std::vector<RaycastHit2D> hits;
  Physics2D::RaycastAll({-2, 0.1f}, {1, 0}, hits);
  const auto all = Physics2D::RaycastAll({-2, 0.1f}, {1, 0});
  ASSERT_EQ(Names(hits), Names(all));
  // The line y = 0.1 crosses all five boxes, so the rooms of 0, 1 and 3 below cut the list and 8
  // leaves space over.
  ASSERT_EQ(all.size(), 5u);
  for (size_t room : {size_t{0}, size_t{1}, size_t{3}, size_t{8}}) {
    std::vector<RaycastHit2D> buffer(room);
    const int n = Physics2D::RaycastNonAlloc({-2, 0.1f}, {1, 0}, buffer);
    ASSERT_EQ(static_cast<size_t>(n), std::min(room, all.size()));
    for (int i = 0; i < n; ++i) {
      // Compares the colliders themselves, not their names; Turned and Child lie on the same spot,
      // so this also checks that both forms put them in the same order.
      EXPECT_EQ(buffer[static_cast<size_t>(i)].collider, all[static_cast<size_t>(i)].collider);
      EXPECT_EQ(buffer[static_cast<size_t>(i)].distance, all[static_cast<size_t>(i)].distance);
    }
  }
}

// An unturned root box takes a short way to test a point; it must agree with the general test,
// which a full turn (not quite zero in floats) takes.
TEST(Physics2DTest, UnturnedBoxesTestPointsLikeTurnedOnes) {
  testing::World world;
  BoxCollider2D* plain = MakeBox("Plain", {0.3f, -0.2f}, {1.5f, 0.7f});
  BoxCollider2D* round = MakeBox("Round", {0.3f, -0.2f}, {1.5f, 0.7f});
  for (BoxCollider2D* box : {plain, round}) {
    // The negative x scale mirrors the offset: the centre moves by -1.25 * 0.2 = -0.25 to x =
    // 0.05, and by 2 * 0.1 = 0.2 to y = 0.
    box->transform()->SetLocalScale({-1.25f, 2.0f, 1.0f});
    box->SetOffset({0.2f, 0.1f});
  }
  round->transform()->SetEulerAngles({0, 0, 360});
  int inside = 0;
  // The box spans about -0.89 to 0.99 in x and -0.7 to 0.7 in y. No point of this grid falls on an
  // edge, where rounding alone could make the two ways differ.
  for (float x = -2.0f; x <= 2.0f; x += 0.0973f) {
    for (float y = -2.0f; y <= 2.0f; y += 0.0811f) {
      ASSERT_EQ(plain->OverlapPoint({x, y}), round->OverlapPoint({x, y})) << x << ", " << y;
      inside += plain->OverlapPoint({x, y}) ? 1 : 0;
    }
  }
  // Agreement alone would also hold if both tests found nothing, so a fair number of points must
  // be inside.
  EXPECT_GT(inside, 50);
}

TEST(Physics2DTest, ARayStartingInsideHitsAtDistanceZero) {
  testing::World world;
  MakeBox("Ahead", {3, 0});
  MakeBox("Around", {0, 0}, {2, 2});
  // The origin lies inside Around, so no face is entered: the hit is at the origin itself and its
  // normal is the reverse of the ray. Ahead begins at 2.5, which is 2 from the origin.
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
  // This box holds the origin too, but its layer is not in the default mask, so it must be missing
  // from the result.
  MakeBox("Masked", {0, 0})->gameObject()->SetLayer(2);
  // If the order came from a list that colliders join when enabled, Big would now stand behind
  // Small.
  big->SetEnabled(false);
  big->SetEnabled(true);  // enabled last, still created first

  const auto hits = Physics2D::RaycastAll({0.1f, 0}, Vector2::zero(), 20);
  ASSERT_EQ(Names(hits), (Strings{"Big", "Small"})) << "creation order";
  for (const auto& h : hits) {
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_EQ(h.point, Vector2(0.1f, 0));
    // There is no direction to reverse, so the normal stays zero, unlike for a ray that starts
    // inside a box.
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
    // Gravity is set through a static call and must not outlive this world: the next one has to
    // start with the default.
    Physics2D::SetGravity({0, -1});
  }
  testing::World world;
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
}

}  // namespace
}  // namespace engine
