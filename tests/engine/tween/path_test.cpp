// Path tweens: even speed along the path, curves through every waypoint, waypoint callbacks,
// and turning along the path.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace engine::tween {
namespace {

using testing::MakeTarget;

TEST(PathTest, LinearPathMovesAtAnEvenSpeedAndReportsEachWaypointOnce) {
  engine::testing::World world;
  Transform* target = MakeTarget("Ball", {0.0f, 0.0f, 0.0f});
  // Segments of 1, 3 and 2 units from the start: 6 units in 1.2 s.
  const std::vector<Vector3> points = {{1, 0, 0}, {1, 3, 0}, {3, 3, 0}};
  std::vector<int> reached;
  Tween t = DOPath(target, points, 1.2f).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
    reached.push_back(i);
  });
  world.RunFrames(18);  // 0.3 s: 1.5 units, half a unit up the second segment
  EXPECT_EQ(target->position(), Vector3(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(reached, (std::vector<int>{1}));
  world.RunFrames(36);  // 0.9 s: 4.5 units
  EXPECT_EQ(target->position(), Vector3(1.5f, 3.0f, 0.0f));
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  world.RunFrames(18);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(target->position(), Vector3(3.0f, 3.0f, 0.0f));
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
}

// The flight of a thrown object: 25 points of a parabola, followed along a Catmull-Rom curve
// with the side-scroller orientation, the kind of path a game throws a ball along.
TEST(PathTest, CurvedPathPassesThroughItsPointsAndTurnsAlongTheWay) {
  engine::testing::World world;
  Transform* ball = MakeTarget("Ball", {0.0f, 0.0f, 0.0f});
  std::vector<Vector3> arc;
  for (int i = 1; i <= 25; ++i) {
    const float t = 0.085f * static_cast<float>(i);
    arc.push_back({3.0f * t, 6.0f * t - 0.5f * 9.8f * t * t, 0.0f});
  }
  std::vector<int> reached;
  std::vector<float> angles;
  DOPath(ball, arc, 1.9f, PathType::CatmullRom, PathMode::Sidescroller2D, 10)
      .SetEase(Ease::Linear)
      .SetLookAt(0.01f)
      .OnWaypointChange([&](int i) {
        reached.push_back(i);
        angles.push_back(ball->eulerAngles().z);
      });
  float highest = -1.0f;
  for (int frame = 0; frame < 120; ++frame) {
    world.RunFrames(1);
    highest = std::max(highest, ball->position().y);
  }
  ASSERT_EQ(reached.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(reached[static_cast<size_t>(i)], i + 1);
  EXPECT_EQ(ball->position(), arc.back());
  // The arc tops out near t = 6 / 9.8 at about 1.84; the curve stays close to it.
  EXPECT_NEAR(highest, 1.8367f, 0.02f);
  // Rising it points up and forward; falling, down and forward.
  EXPECT_GT(angles.front(), 10.0f);
  EXPECT_LT(angles.front(), 90.0f);
  EXPECT_GT(angles.back(), 270.0f);
}

TEST(PathTest, LocalPathsAndOrientationModes) {
  struct Case {
    PathMode mode;
    float zAngle;  // while heading along +y
    bool turns;
  } cases[] = {
      {PathMode::Sidescroller2D, 90.0f, true},
      {PathMode::TopDown2D, 0.0f, true},
      {PathMode::Ignore, 0.0f, false},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    Transform* parent = MakeTarget("Parent", {10.0f, 0.0f, 0.0f});
    Transform* child = MakeTarget("Child");
    child->SetParent(parent, false);
    child->SetLocalEulerAngles({0.0f, 0.0f, 33.0f});
    const std::vector<Vector3> up = {{0, 2, 0}};
    DOLocalPath(child, up, 1.0f, PathType::Linear, c.mode).SetEase(Ease::Linear).SetLookAt(0.1f);
    world.RunFrames(30);
    EXPECT_EQ(child->localPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(child->position(), Vector3(10.0f, 1.0f, 0.0f));
    EXPECT_NEAR(child->localEulerAngles().z, c.turns ? c.zAngle : 33.0f, 1e-2f)
        << static_cast<int>(c.mode);
  }
}

TEST(PathTest, SpeedBasedPathAndAnEmptyPath) {
  engine::testing::World world;
  Transform* target = MakeTarget();
  const std::vector<Vector3> points = {{4, 0, 0}, {4, 4, 0}};
  Tween path = DOPath(target, points, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
  Tween empty = DOPath(MakeTarget("Still", {1, 1, 1}), {}, 0.5f);
  world.RunFrames(60);
  EXPECT_EQ(target->position(), Vector3(4.0f, 0.0f, 0.0f));
  EXPECT_NEAR(path.Duration(), 2.0f, 1e-5f);
  EXPECT_FALSE(empty.IsActive());
  world.RunFrames(60);
  EXPECT_EQ(target->position(), Vector3(4.0f, 4.0f, 0.0f));
}

}  // namespace
}  // namespace engine::tween
