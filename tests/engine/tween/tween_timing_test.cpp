// Timing and easing: where a tween is at chosen times, its delay, speed basis and loops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engine/tween/tween_test_support.h"

namespace engine::tween {
namespace {

using testing::MakeTarget;
// For values that should have landed or not yet moved; those caught on the way get a looser 1e-3f.
constexpr float kTolerance = 1e-4f;

TEST(TweenEaseTest, CurvesAtChosenProgress) {
  const float kPi = std::numbers::pi_v<float>;
  // InOutQuad is checked on both sides of the middle because its halves use different formulas: 2
  // * 0.25^2 = 0.125 on the way in, and 1 - 2 * 0.25^2 = 0.875 on the way out.
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
      {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(kPi / 4.0f))},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease);
    // Every ease has to give 0 at the start and 1 at the end, or a tween using it would jump at
    // its first step or miss its end value.
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(c.ease);
  }
}

// A one-second move seen after 15, 30 and 60 frames of 1/60 s, per ease, including the
// library's default ease (OutQuad) when none is set.
TEST(TweenTimingTest, MoveFollowsItsEaseOverTime) {
  // The fractions come from the ease formulas. Unset must act as OutQuad: 1 - 0.75^2 = 0.4375 at a
  // quarter and 1 - 0.5^2 = 0.75 at half. InQuad gives 0.25^2 = 0.0625 and 0.5^2 = 0.25.
  struct Case {
    Ease ease;
    float atQuarter, atHalf;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::Unset, 0.4375f, 0.75f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::InOutSine, 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> / 4.0f)), 0.5f},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    Transform* target = MakeTarget();
    DOMove(target, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(c.ease);
    world.RunFrames(15);
    EXPECT_NEAR(target->position().x, 10.0f * c.atQuarter, 1e-3f);
    world.RunFrames(15);
    EXPECT_NEAR(target->position().x, 10.0f * c.atHalf, 1e-3f);
    world.RunFrames(30);
    EXPECT_NEAR(target->position().x, 10.0f, kTolerance);
    // No handle was kept, so the total shows that the finished tween has gone by itself.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  }
}

TEST(TweenTimingTest, EachTransformKindReachesItsEndAndStartsFromTheValueAtItsStart) {
  engine::testing::World world;
  Transform* parent = MakeTarget("Parent", {1.0f, 0.0f, 0.0f});
  Transform* child = MakeTarget("Child");
  child->SetParent(parent, false);
  // The parent is scaled, and grows and turns while the child's own tweens run. Since those work
  // on local values, the child must still reach exactly the numbers given.
  parent->SetLocalScale({2.0f, 2.0f, 2.0f});
  DOLocalMove(child, {0.0f, 3.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  DOScale(parent, 4.0f, 0.5f);
  DORotate(parent, {0.0f, 0.0f, 90.0f}, 0.5f);
  DOLocalRotate(child, {0.0f, 0.0f, 45.0f}, 0.5f);
  // The delay ends at frame 30, just when the four other tweens finish, and the start position is
  // read only then.
  Tween move = DOMove(parent, {5.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  world.RunFrames(20);
  EXPECT_NEAR(parent->position().x, 1.0f, kTolerance) << "still in its delay";
  parent->SetPosition({3.0f, 0.0f, 0.0f});  // moved by someone else before the tween starts
  world.RunFrames(10);
  EXPECT_EQ(child->localPosition(), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(parent->localScale(), Vector3(4.0f, 4.0f, 4.0f));
  EXPECT_NEAR(parent->eulerAngles().z, 90.0f, 1e-2f);
  EXPECT_NEAR(child->localEulerAngles().z, 45.0f, 1e-2f);
  // 15 frames are half of the move's 0.5 s, so it stands between 3 and 5, at 4. Had the start been
  // taken when the tween was made, from x = 1, this would read 3.
  world.RunFrames(15);
  EXPECT_NEAR(parent->position().x, 4.0f, 1e-3f) << "halfway from where it started";
  world.RunFrames(15);
  EXPECT_FALSE(move.IsActive());
  EXPECT_NEAR(parent->position().x, 5.0f, kTolerance);
}

TEST(TweenTimingTest, SpeedBasisTurnsTheDurationIntoUnitsPerSecond) {
  engine::testing::World world;
  Transform* target = MakeTarget("Kid", {0.0f, 0.0f, 0.0f});
  float value = 0.0f;
  // The last argument is a speed here: 10 units at 5 per second take 2 s, and the virtual tween
  // below needs 3 / 2 = 1.5 s.
  Tween move = DOMove(target, {0.0f, 10.0f, 0.0f}, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
  Tween virt = DOVirtual::Float(0.0f, 3.0f, 2.0f, [&](float v) { value = v; })
                   .SetSpeedBased()
                   .SetEase(Ease::Linear);
  // After one second the move has covered 5 of its 10 units and the value 2 of its 3. Duration()
  // now reports the computed 2 s rather than the 5 passed in.
  world.RunFrames(60);
  EXPECT_NEAR(target->position().y, 5.0f, 1e-3f);
  EXPECT_NEAR(move.Duration(), 2.0f, 1e-5f);
  EXPECT_NEAR(value, 2.0f, 1e-3f);
  // Frame 120 is exactly the end of the move; the virtual tween was done at frame 90.
  world.RunFrames(60);
  EXPECT_FALSE(move.IsActive());
  EXPECT_NEAR(target->position().y, 10.0f, kTolerance);
  EXPECT_FALSE(virt.IsActive());
  EXPECT_NEAR(value, 3.0f, kTolerance);
}

// Three passes of half a second each, seen at the middle of every pass and at the end.
TEST(TweenTimingTest, LoopsRestartOrRunBackAndCountTheirSteps) {
  // The middles and the end are the same for both loop types: half way is 0.5 in either direction,
  // and an odd number of yoyo passes ends at 1. Only the look at frame 20 of the second pass tells
  // them apart.
  struct Case {
    LoopType type;
    float middles[3];
    float end;
  } cases[] = {
      {LoopType::Restart, {0.5f, 0.5f, 0.5f}, 1.0f},
      {LoopType::Yoyo, {0.5f, 0.5f, 0.5f}, 1.0f},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    float value = -1.0f;
    int steps = 0;
    int completes = 0;
    Tween t = DOVirtual::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Each turn runs 15 + 5 + 10 = 30 frames, exactly one pass of 0.5 s, so the step count is read
    // just after the pass has ended.
    for (int pass = 0; pass < 3; ++pass) {
      world.RunFrames(15);
      EXPECT_NEAR(value, c.middles[pass], 1e-3f) << pass;
      world.RunFrames(5);
      // A yoyo's second pass runs back: 20 frames into a pass a restart shows 2/3, a yoyo
      // going back shows 1/3.
      const bool back = c.type == LoopType::Yoyo && pass == 1;
      EXPECT_NEAR(value, back ? 1.0f / 3.0f : 2.0f / 3.0f, 1e-3f) << pass;
      world.RunFrames(10);
      EXPECT_EQ(steps, pass + 1);
    }
    EXPECT_NEAR(value, c.end, kTolerance);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(TweenTimingTest, EndlessLoopsNeverComplete) {
  engine::testing::World world;
  int steps = 0;
  int updates = 0;
  Tween hide = DOVirtual::Float(0.0f, 1.0f, 1000.0f, nullptr)
                   .SetLoops(-1)
                   .OnUpdate([&] { ++updates; })
                   .OnStepComplete([&] { ++steps; });
  Tween yoyo = DOScale(MakeTarget(), 2.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
  // Three seconds are 180 frames. The first tween is updated in each of them but never ends its
  // 1000 s pass, so it takes no step; the second turns round every 6 frames, which makes 30 loops.
  world.RunFor(3.0);
  EXPECT_TRUE(hide.IsActive());
  EXPECT_TRUE(yoyo.IsActive());
  EXPECT_EQ(updates, 180);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(yoyo.CompletedLoops(), 30);
  yoyo.Complete();  // an endless tween has no end
  EXPECT_TRUE(yoyo.IsActive());
  // With endless loops there is no total length, and -1 stands for that, although a single pass
  // lasts 1000 s.
  EXPECT_EQ(hide.Duration(), -1.0f);
}

TEST(TweenTimingTest, UnscaledTweensAndDelayedCallsRunWhileTheTimeScaleIsZero) {
  engine::testing::World world;
  Time::SetTimeScale(0.0f);
  int unscaledCalls = 0;
  int scaledCalls = 0;
  // A delayed call ignores the time scale unless told otherwise; the false passed to the next one
  // makes it follow the scale. Transform tweens are the other way round and need SetUpdate(true)
  // to run in real time.
  DOVirtual::DelayedCall(2.0f, [&] { ++unscaledCalls; });
  DOVirtual::DelayedCall(
      2.0f, [&] { ++scaledCalls; }, false);
  Transform* unscaledTarget = MakeTarget("Unscaled");
  Transform* scaledTarget = MakeTarget("Scaled");
  DOMove(unscaledTarget, {1.0f, 0.0f, 0.0f}, 1.0f).SetUpdate(true);
  DOMove(scaledTarget, {1.0f, 0.0f, 0.0f}, 1.0f);
  // One frame short of the 120 that make 2 s, to show that the call is not made early.
  world.RunFrames(119);
  EXPECT_EQ(unscaledCalls, 0);
  world.RunFrames(1);
  EXPECT_EQ(unscaledCalls, 1) << "after 2 s of real time";
  EXPECT_EQ(unscaledTarget->position().x, 1.0f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(scaledTarget->position().x, 0.0f);
  Time::SetTimeScale(1.0f);
  // None of the stopped time counted, so the scaled call needs its whole 2 s from here. The
  // unscaled one must not be made again.
  world.RunFor(2.0);
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_EQ(unscaledCalls, 1);
  EXPECT_NEAR(scaledTarget->position().x, 1.0f, kTolerance);
}

TEST(TweenTimingTest, CallbacksRunInOrderOnce) {
  engine::testing::World world;
  testing::CallLog log;
  // The delay takes 6 frames and each pass 3. After 5 frames nothing has been called, and the
  // sixth brings only the start.
  DOVirtual::Float(0.0f, 1.0f, 0.05f, nullptr)
      .SetDelay(0.1f)
      .SetLoops(2)
      .OnStart(log.Note("start"))
      .OnStepComplete(log.Note("step"))
      .OnComplete(log.Note("complete"));
  world.RunFrames(5);
  EXPECT_TRUE(log.calls.empty()) << "still in its delay";
  world.RunFrames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start"}));
  // Ten frames are more than the two passes need, so a callback repeated after the end would show
  // up too. The last step is reported before the completion.
  world.RunFrames(10);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "step", "step", "complete"}));
}

TEST(TweenTimingTest, TweenParamsApplyToAnyTween) {
  engine::testing::World world;
  testing::CallLog log;
  TweenParams params;
  params.SetLoops(2, LoopType::Yoyo)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .OnStepComplete(log.Note("step"))
      .OnComplete(log.Note("complete"));
  float value = 0.0f;
  Transform* target = MakeTarget();
  // With time stopped, the two tweens can move only if SetUpdate(true) reached them through the
  // params.
  Time::SetTimeScale(0.0f);
  DOVirtual::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetAs(params);
  DOMove(target, {2.0f, 0.0f, 0.0f}, 0.5f).SetAs(params);
  // 45 frames are 0.75 s: one pass of 0.5 s forward and half of the way back, so the value is 0.5
  // and the move to x = 2 is at 1.
  world.RunFrames(45);
  EXPECT_NEAR(value, 0.5f, 1e-3f) << "on its way back";
  EXPECT_NEAR(target->position().x, 1.0f, 1e-3f);
  world.RunFrames(15);
  // Both tweens report to the same log, and each goes through its own two loops: 2 x 2 steps and 2
  // completions.
  EXPECT_EQ(log.Count("step"), 4);
  EXPECT_EQ(log.Count("complete"), 2);
  // Two yoyo passes bring the value back to where it began.
  EXPECT_NEAR(value, 0.0f, kTolerance);
}

}  // namespace
}  // namespace engine::tween
