/*
 * Checks the random generator for a fixed sequence per seed, saving and restoring of its state,
 * the limits of its ranges and a roughly even spread. The generator is global, so the fixture
 * resets static state around each test, and a test that needs a particular draw seeds the
 * generator or sets its state first. Rare edge values are not waited for: StateDrawing builds a
 * state whose next raw draw is a chosen number.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/static_state.h"

namespace engine {
namespace {

// Resetting on both sides keeps a test from inheriting a state and from leaving its own to later
// tests in the process.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::ResetAll(); }
  void TearDown() override { StaticState::ResetAll(); }

  // A state whose next raw draw is `bits`: xoshiro128** output depends on s1 only, as
  // rotl(s1 * 5, 7) * 9, which is invertible.
  static Random::State StateDrawing(std::uint32_t bits) {
    const std::uint32_t inverseOf9 = 0x38E38E39u;
    const std::uint32_t inverseOf5 = 0xCCCCCCCDu;
    // Undoes the output steps in reverse order: multiply by the inverse of 9, rotate right by 7,
    // multiply by the inverse of 5. The inverses hold modulo 2^32, for example 9 * 0x38E38E39 =
    // 0x200000001, which wraps to 1. The other words are non-zero so that drawing 0 does not need
    // the all-zero state, which SetState rejects.
    return {1u, std::rotr(bits * inverseOf9, 7) * inverseOf5, 2u, 3u};
  }

  // Pearson's chi-square statistic of the counts against a flat distribution.
  static double ChiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (const int c : counts) total += c;
    const double expected = total / counts.size();
    double chi = 0;
    // Counts of 12 and 8 expect 10 each and give 0.4 + 0.4 = 0.8. At least one count must be
    // non-zero, or this divides by zero.
    for (const int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
  }
};

TEST_F(RandomTest, SequenceForASeedIsFixed) {
  // Reference values from an independent implementation of xoshiro128** seeded by splitmix64.
  Random::InitState(12345);
  EXPECT_EQ(Random::GetState(),
            (Random::State{0xA9D111A0u, 0x22118258u, 0xF713F8EDu, 0x346EDCE5u}));
  for (const float top24 : {9041086.0f, 9759066.0f, 8028819.0f, 15791052.0f}) {
    // The top 24 bits are divided by 2^24 - 1, not 2^24, which makes 1.0 reachable.
    EXPECT_EQ(Random::value(), top24 / 16777215.0f);
  }
  Random::InitState(12345);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 100));
  // The same draws as above, scaled to 100: 9041086 / 16777215 is 0.538, hence 53.
  EXPECT_EQ(draws, (std::vector<int>{53, 58, 47, 94, 29, 11, 33, 80}));
}

TEST_F(RandomTest, SameSeedSameSequenceAndStateRestores) {
  // Mixes all kinds of draw, so a kind that kept state outside Random::State would break the
  // repeat.
  auto drawMixed = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(Random::value());
      out.push_back(static_cast<float>(Random::Range(-7, 1000)));
      out.push_back(Random::Range(-2.0f, 3.0f));
      out.push_back(Random::insideUnitCircle().x);
    }
    return out;
  };
  Random::InitState(7);
  const std::vector<float> first = drawMixed();
  Random::InitState(7);
  EXPECT_EQ(drawMixed(), first);
  Random::InitState(8);
  EXPECT_NE(drawMixed(), first);

  Random::InitState(7);
  Random::value();
  const Random::State saved = Random::GetState();
  const std::vector<float> continued = drawMixed();
  Random::SetState(saved);
  EXPECT_EQ(drawMixed(), continued);

  // An all-zero state is a fixed point of xoshiro: it would produce zeros forever.
  EXPECT_THROW(Random::SetState(Random::State{}), std::invalid_argument);
}

TEST_F(RandomTest, StaticResetReseedsWithTheDefaultSeed) {
  Random::InitState(Random::kDefaultSeed);
  const Random::State initial = Random::GetState();
  Random::InitState(99);
  // Moves the state away from the default, so the reset has something to undo.
  Random::value();
  StaticState::ResetAll();
  EXPECT_EQ(Random::GetState(), initial);
}

TEST_F(RandomTest, IntRangeExcludesMax) {
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));

  // An empty or reversed range returns the lower argument as it is.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 4), 5);
  EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, too wide for an int, so computing max - min in int would overflow.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST_F(RandomTest, FloatBoundsAreReachable) {
  Random::SetState(StateDrawing(0xFFFFFFFFu));
  EXPECT_EQ(Random::value(), 1.0f);
  Random::SetState(StateDrawing(0xFFFFFFFFu));
  EXPECT_EQ(Random::Range(0.3f, 1.88f), 1.88f);  // 0.3f + (1.88f - 0.3f) rounds below 1.88f
  Random::SetState(StateDrawing(0u));
  EXPECT_EQ(Random::value(), 0.0f);
  Random::SetState(StateDrawing(0u));
  EXPECT_EQ(Random::Range(0.3f, 1.88f), 0.3f);
  Random::SetState(StateDrawing(0x000000FFu));  // below the 24 bits that value() uses
  EXPECT_EQ(Random::value(), 0.0f);

  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(5.0f, 2.0f);  // reversed bounds still stay inside
    EXPECT_GE(v, 2.0f);
    EXPECT_LE(v, 5.0f);
  }
}

TEST_F(RandomTest, DrawsAreRoughlyUniform) {
  // 99.9th percentile of chi-square with 9 degrees of freedom; the seed is fixed, so no flakes.
  constexpr double kCritical = 27.88;
  constexpr int kDraws = 100000;
  std::vector<int> ints(10, 0);
  std::vector<int> floats(10, 0);
  for (int i = 0; i < kDraws; ++i) {
    ++ints[Random::Range(0, 10)];
    const float v = Random::value();
    // A value of exactly 1 would index bin 10, one past the end, so it goes into the last bin.
    ++floats[v >= 1.0f ? 9 : static_cast<int>(v * 10)];
  }
  EXPECT_LT(ChiSquare(ints), kCritical);
  EXPECT_LT(ChiSquare(floats), kCritical);

  std::vector<int> quadrants(4, 0);
  double meanSquaredRadius = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Vector2 p = Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // Numbers the quadrants 0 to 3: negative x adds 1, negative y adds 2.
    ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    meanSquaredRadius += p.sqrMagnitude() / kDraws;
  }
  EXPECT_LT(ChiSquare(quadrants), 16.27);     // 3 degrees of freedom
  // An even spread over the area has a mean squared radius of 1/2; picking the radius itself
  // evenly would give 1/3.
  EXPECT_NEAR(meanSquaredRadius, 0.5, 0.01);  // uniform over the disc, not crowded at the centre
}

}  // namespace
}  // namespace engine
