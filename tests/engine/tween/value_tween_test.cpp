// Tweens of plain values and of getter/setter pairs, completion callbacks that get their
// tween, and the order in which tweens made by callbacks run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace engine::tween {
namespace {

// An owner whose values the tweens move: a field, and a member behind a getter and a setter.
class Lamp : public Behaviour {
 public:
  Vector3 base;
  float glow = 0.0f;
  int sets = 0;
  float brightness() const { return brightness_; }
  void SetBrightness(float value) {
    brightness_ = value;
    ++sets;
  }

 private:
  float brightness_ = 0.2f;
};

TEST(ValueTweenTest, PlainValuesStartFromTheirValueAtTheStartAndEndExactly) {
  engine::testing::World world;
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  Vector2 flat(1.0f, 1.0f);
  lamp->glow = 0.5f;
  DOTo(&lamp->glow, 1.5f, 1.0f).SetEase(Ease::Linear).SetTarget(lamp);
  DOTo(&flat, Vector2(3.0f, -1.0f), 1.0f).SetEase(Ease::Linear);
  Tween move = DOTo(&lamp->base, Vector3(2.0f, 4.0f, 6.0f), 0.5f).SetTarget(lamp);
  lamp->base = Vector3(0.0f, 0.0f, 2.0f);  // changed before the first advance: this is the start
  world.RunFrames(30);                     // 0.5 s
  EXPECT_FLOAT_EQ(lamp->glow, 1.0f);
  EXPECT_FLOAT_EQ(flat.x, 2.0f);
  EXPECT_FLOAT_EQ(flat.y, 0.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(lamp->base, Vector3(2.0f, 4.0f, 6.0f));
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(lamp->glow, 1.5f);
}

TEST(ValueTweenTest, ATweenOfAValueEndsWithItsTarget) {
  engine::testing::World world;
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  Tween t = DOTo(&lamp->glow, 1.0f, 1.0f).SetTarget(lamp);
  world.RunFrames(10);
  Object::Destroy(lamp->gameObject());
  world.RunFrames(2);  // destroyed at the end of the first; the tween is dropped in the second
  EXPECT_FALSE(t.IsActive());
}

TEST(ValueTweenTest, GetterGivesTheStartAndSetterTakesEveryValue) {
  engine::testing::World world;
  auto* lamp = GameObject::Create("Lamp")->AddComponent<Lamp>();
  DOTo(NL_BIND(lamp, &Lamp::brightness), NL_BIND(lamp, &Lamp::SetBrightness), 1.0f, 0.8f)
      .SetEase(Ease::Linear)
      .SetTarget(lamp);
  world.RunFrames(24);  // 0.4 s: half way from 0.2
  EXPECT_FLOAT_EQ(lamp->brightness(), 0.6f);
  EXPECT_EQ(lamp->sets, 24);
  world.RunFrames(24);
  EXPECT_FLOAT_EQ(lamp->brightness(), 1.0f);
  EXPECT_EQ(lamp->sets, 48);
}

TEST(ValueTweenTest, SpeedBasedValueTweensTakeTheirDistanceOverTheSpeed) {
  engine::testing::World world;
  Vector3 v(1.0f, 0.0f, 0.0f);
  Tween t = DOTo(&v, Vector3(4.0f, 4.0f, 0.0f), 10.0f).SetSpeedBased().SetEase(Ease::Linear);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);  // 5 units at 10 per second
}

// One free function serves many tweens: each carries its own number.
std::vector<std::uintptr_t> finished;
void Finished(Tween t) { finished.push_back(t.userData()); }

TEST(ValueTweenTest, CompletionCallbacksGetTheirTweenAndItsUserData) {
  engine::testing::World world;
  finished.clear();
  std::vector<int> steps;
  float a = 0.0f, b = 0.0f;
  DOTo(&a, 1.0f, 0.25f).SetUserData(7).OnComplete(&Finished);
  Tween looping = DOTo(&b, 1.0f, 0.1f).SetLoops(3).SetUserData(9);
  looping.OnStepComplete(
      TweenEndCallback([&steps](Tween t) { steps.push_back(t.CompletedLoops()); }));
  looping.OnComplete(&Finished);
  world.RunFrames(30);
  EXPECT_EQ(finished, (std::vector<std::uintptr_t>{7, 9}));  // 0.25 s, then 3 x 0.1 s
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(ValueTweenTest, EachCompletionFormReplacesTheOther) {
  engine::testing::World world;
  finished.clear();
  int plain = 0;
  float v = 0.0f;
  DOTo(&v, 1.0f, 0.1f).OnComplete(&Finished).OnComplete([&plain] { ++plain; });
  DOTo(&v, 1.0f, 0.1f).SetUserData(3).OnComplete([&plain] { ++plain; }).OnComplete(&Finished);
  world.RunFrames(10);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(finished, (std::vector<std::uintptr_t>{3}));
}

// Tweens advance in the order they were made. One made by a callback during the tween phase
// first advances in the next frame, after every tween made before it, even when it takes the
// slot of the tween that just ended.
TEST(ValueTweenTest, TweensMadeByCallbacksRunFromTheNextFrameAfterTheOthers) {
  engine::testing::World world;
  std::vector<char> order;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  DOTo(&a, 1.0f, 0.05f).OnUpdate([&] { order.push_back('a'); }).OnComplete([&] {
    DOTo(&c, 1.0f, 1.0f).OnUpdate([&] { order.push_back('c'); });
  });
  DOTo(&b, 1.0f, 1.0f).OnUpdate([&] { order.push_back('b'); });
  world.RunFrames(3);  // a ends in its third advance (0.05 s = 3 frames)
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'a', 'b', 'a', 'b'}));
  order.clear();
  world.RunFrames(1);
  EXPECT_EQ(order, (std::vector<char>{'b', 'c'}));
}

}  // namespace
}  // namespace engine::tween
