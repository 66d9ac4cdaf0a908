// Every gesture: the clip the finger plays and where the finger is, moment by moment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time.h"
#include "tests/hints/finger_fixture.h"

namespace Kedo_Tutorials::testing {
namespace {

using engine::LogType;
using engine::Vector3;
using engine::testing::World;
using engine::tween::Ease;

// Plays gestures through a FingerTutorial in a headless world and compares the finger with
// hand-worked values. The first test walks a table: it builds a gesture, plays it, steps the world
// from one Moment to the next, and reads the clip on track 0 and the object's position. The two
// others check what a gesture's settings do to its timing: delay, loops, unscaled time, speed and
// waypoints. Each test creates the World and calls FingerManager::Init before the first tutorial,
// because a tutorial takes its finger when it is constructed.
struct Moment {
  double at;         // seconds after Play, a whole number of frames
  std::string clip;  // on track 0
  Vector3 position;  // of the finger object
};

// A gesture is built by make only when its case runs, so no state carries over from the cases
// before it. The moments must be in rising order, since the test only steps forward from one to
// the next.
struct Case {
  const char* what;
  std::function<std::shared_ptr<TutorialPrimitiveBase>()> make;
  std::vector<Moment> moments;
};

TEST(FingerPrimitivesTest, EachGesturePlaysItsClipsAndMovesTheFingerWhereItSays) {
  World world(FingerWorld());
  FingerManager::Init();
  const Vector3 p(1.5f, -0.5f, 0), a(-2, 0, 0), b(2, 0, 0), c(2, 2, 0);
  // Clip lengths of the template: taps 1 s (down and up 0.3 s), swipes 1 s, point 1 s.
  const std::vector<Case> cases = {
      {"Tap", [&] { return std::make_shared<Tap>(p, false); }, {{0.0, "Tap", p}, {0.9, "Tap", p}}},
      {"Tap scaling", [&] { return std::make_shared<Tap>(p, true); }, {{0.5, "Tap_Scaling", p}}},
      {"DoubleTap",
       [&] { return std::make_shared<DoubleTap>(p, false); },
       {{0.5, "Double_Tap", p}}},
      {"TapNHold: down, holding, lifting",
       [&] { return std::make_shared<TapNHold>(p, 1.0f); },
       {{0.1, "Tap_Down", p}, {0.6, "Tap_Down_Idle", p}, {1.45, "Tap_Up", p}}},
      {"Point left",
       [&] { return std::make_shared<Point>(p, Directions::Left); },
       {{0.5, "Point_Left", p}}},
      {"Point down",
       [&] { return std::make_shared<Point>(p, Directions::Down); },
       {{0.5, "Point_Down", p}}},
      {"Shake", [&] { return std::make_shared<Shake>(p); }, {{0.5, "Shake", p}}},
      {"Swipe at a point: the hand travels, the finger stays",
       [&] { return std::make_shared<Swipe>(p, Directions::Right); },
       {{0.0, "Swipe_Right", p}, {0.9, "Swipe_Right", p}}},
      {"Swipe between points, sideways",
       [&] {
         // Linear easing makes the position follow from the time: 4 units in 1 s puts the finger
         // at -2 + 4 * 0.95 = 1.8 after 0.95 s.
         auto swipe = std::make_shared<Swipe>(a, b);
         swipe->SetEase(Ease::Linear);
         return swipe;
       },
       {{0.0, "Swipe_Right_Stationary", a},
        {0.5, "Swipe_Right_Stationary", Vector3(0, 0, 0)},
        {0.95, "Swipe_Right_Stationary", Vector3(1.8f, 0, 0)}}},
      {"Swipe between points, upwards",
       [&] { return std::make_shared<Swipe>(b, c); },
       {{0.0, "Swipe_Up_Stationary", b}}},
      {"Drag along three points",
       [&] {
         // The path is 4 units sideways and 2 up, so 2 s gives 3 units per second. After 1 s the
         // finger is 3 units along, at x = 1; after 1.95 s it is 5.85 along, which is past the
         // corner by 1.85.
         auto drag = std::make_shared<Drag>(std::vector<Vector3>{a, b, c}, 2.0f);
         drag->SetEase(Ease::Linear);
         return drag;
       },
       {{0.0, "Tap_Down", a},
        {1.0, "Tap_Down_Idle", Vector3(1, 0, 0)},
        {1.95, "Tap_Down_Idle", Vector3(2, 1.85f, 0)}}},
      {"DragNDrop: press, drag, lift",
       [&] {
         // The 1 s covers the drag alone. The press takes the first 0.3 s, so 0.8 s is the middle
         // of the drag and 1.45 s falls in the lift, which runs from 1.3 to 1.6 s.
         auto drop = std::make_shared<DragNDrop>(a, b, 1.0f);
         drop->SetEase(Ease::Linear);
         return drop;
       },
       {{0.2, "Tap_Down", a}, {0.8, "Tap_Down_Idle", Vector3(0, 0, 0)}, {1.45, "Tap_Up", b}}},
      {"Twist anticlockwise",
       [&] { return std::make_shared<Twist>(p, RotationType::CounterClockWise); },
       {{0.5, "Twist_AntiClockWise", p}}},
      {"Twist clockwise",
       [&] { return std::make_shared<Twist>(p, RotationType::ClockWise); },
       {{0.5, "Twist_ClockWise", p}}},
      {"Zoom out",
       [&] { return std::make_shared<Zoom>(p, ZoomType::Out); },
       {{0.5, "Zoom_Out", p}}},
      {"Zoom in", [&] { return std::make_shared<Zoom>(p, ZoomType::In); }, {{0.5, "Zoom_In", p}}},
      {"Wipe", [&] { return std::make_shared<Wipe>(p); }, {{0.5, "Wipe", p}}},
  };
  for (const Case& kase : cases) {
    FingerTutorial tutorial(kase.make());
    tutorial.Play();
    double now = 0.0;
    for (const Moment& m : kase.moments) {
      // Adding 0.5 rounds to the nearest frame; plain truncation could turn a product just under
      // 27 into 26. Below, now advances by the frames really run, so rounding does not build up
      // over the moments.
      const int frames = static_cast<int>((m.at - now) * 60.0 + 0.5);
      world.RunFrames(frames);
      now += frames / 60.0;
      Finger* finger = tutorial.finger.get();
      ASSERT_NE(finger, nullptr) << kase.what;
      EXPECT_TRUE(finger->gameObject()->activeSelf()) << kase.what << " at " << m.at;
      EXPECT_EQ(CurrentClip(finger), m.clip) << kase.what << " at " << m.at;
      const Vector3 at = finger->transform()->position();
      // The tolerance is smaller than one frame of travel (3 units per second is 0.05 a frame), so
      // a moving gesture that is one frame early or late fails.
      EXPECT_NEAR(at.x, m.position.x, 0.02f) << kase.what << " at " << m.at;
      EXPECT_NEAR(at.y, m.position.y, 0.02f) << kase.what << " at " << m.at;
    }
    tutorial.Stop();
  }
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

// The finger stands at its target as soon as Play returns, although OnStart waits for the delay to
// pass. The lamp is moved within the delay, at 0.4 s, and the finger has to be at the new place at
// 0.6 s.
TEST(FingerPrimitivesTest, AGestureOnATransformFollowsItAndDelaysAndLoopsComeFromTheFields) {
  World world(FingerWorld());
  FingerManager::Init();
  engine::Transform* lamp = engine::GameObject::Create("Lamp")->transform();
  lamp->SetPosition(Vector3(1, 1, 0));
  auto tap = std::make_shared<Tap>(lamp, false);
  int starts = 0, passes = 0;
  tap->SetDelay(0.5f).SetLoops(2).OnStart([&starts] { ++starts; }).OnStepComplete([&passes] {
    ++passes;
  });
  FingerTutorial tutorial(tap);
  tutorial.Play();
  Finger* finger = tutorial.finger.get();
  EXPECT_EQ(finger->transform()->position(), Vector3(1, 1, 0));
  world.RunFor(0.4);
  EXPECT_EQ(starts, 0) << "still waiting out the delay";
  lamp->SetPosition(Vector3(-1, 0.5f, 0));
  world.RunFor(0.2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finger->transform()->position(), Vector3(-1, 0.5f, 0)) << "the finger follows";
  // This reaches 2.6 s, just past 0.5 + 2 * 1 s. A delay repeated before the second pass would end
  // at 3 s and fail here.
  world.RunFor(2.0 * FingerUtils::TAP_ANIM_LENGTH());
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(tutorial.IsPlaying());
}

TEST(FingerPrimitivesTest, RealTimeWaypointsAndSpeedReachTheTimeline) {
  World world(FingerWorld());
  FingerManager::Init();
  // On real time a gesture and its clips run while the game is held at time scale 0.
  engine::Time::SetTimeScale(0.0f);
  auto tap = std::make_shared<Tap>(Vector3(), false);
  tap->unscaledTime = true;
  int taps = 0;
  tap->OnComplete([&taps] { ++taps; });
  FingerTutorial held(tap);
  held.Play();
  world.RunFor(0.5);
  // Checks the clip apart from the gesture's own timing: a skeleton still on game time would stand
  // at 0 here.
  EXPECT_GT(held.finger->skeleton->state()->GetCurrent(0)->trackTime(), 0.4f);
  world.RunFor(0.55);
  EXPECT_EQ(taps, 1);
  // The drop below does not set unscaledTime, so it needs game time running again.
  engine::Time::SetTimeScale(1.0f);

  // A drop along three points reports both waypoints it reaches, on every pass; speed based,
  // 2 units per second over 4 units make a 2 s drag between the press and the lift.
  const Vector3 a(-2, 0, 0), b(0, 0, 0), c(2, 0, 0);
  auto drop =
      std::make_shared<DragNDrop>(std::vector<Vector3>{a, b, c}, 2.0f,
                                  engine::tween::PathType::Linear, engine::tween::PathMode::Ignore);
  int waypoints = 0;
  drop->SetSpeedBase().SetEase(Ease::Linear);
  drop->SetLoops(2).OnWayPointChange([&waypoints] { ++waypoints; });
  FingerTutorial dropping(drop);
  dropping.Play();
  const double press = FingerUtils::TAP_DOWN_ANIM_LENGTH();
  // One second into the drag the finger has gone 2 units, from -2 to 0, which is the waypoint b.
  // The starting point a is not counted, so the count is 1.
  world.RunFor(press + 1.0);
  EXPECT_NEAR(dropping.finger->transform()->position().x, 0.0f, 0.05f) << "half way at 1 s";
  EXPECT_EQ(waypoints, 1);
  // The time is now 0.3 + 2 + 0.3 + 0.1 = 2.7 s. The first pass ended at 2.6 s, so the finger is
  // back at a and 0.1 s into its second press.
  world.RunFor(1.0 + FingerUtils::TAP_UP_ANIM_LENGTH() + 0.1);  // into the next press
  EXPECT_EQ(waypoints, 2);
  EXPECT_EQ(CurrentClip(dropping.finger.get()), "Tap_Down") << "the second pass presses again";
  EXPECT_NEAR(dropping.finger->transform()->position().x, -2.0f, 0.05f);
  // Runs to 5.3 s, just past the end of the second pass at 5.2 s.
  world.RunFor(2.0 + 2 * FingerUtils::TAP_UP_ANIM_LENGTH());
  EXPECT_EQ(waypoints, 4);
  EXPECT_FALSE(dropping.IsPlaying());
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

}  // namespace
}  // namespace Kedo_Tutorials::testing
