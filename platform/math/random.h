// The engine's one random source. Everything "random" in engine and game draws from here, so a
// test that seeds it (or saves and restores its state) gets the same draws on every compiler.
// The generator is xoshiro128** with fixed mappings to ints and floats; the sequence for a
// given seed is part of the contract and must not change.
#pragma once

#include <cstdint>

#include "platform/math/vector2.h"

namespace engine {

class Random {
 public:
  // The generator's four words. A saved state restored later continues the same sequence.
  struct State {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;
    friend constexpr bool operator==(const State&, const State&) = default;
  };

  // Seed used at start-up and by StaticState::ResetAll().
  static constexpr std::uint32_t kDefaultSeed = 0x4E4C5244u;

  Random() = delete;

  // Restarts the sequence; the same seed always yields the same draws.
  static void InitState(std::uint32_t seed);
  static State GetState();
  // Restores a state from GetState(). An all-zero state is invalid and throws.
  static void SetState(const State& state);

  // Uniform float in [0, 1]; both ends can occur.
  static float value();
  // Uniform int in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max]; both ends can occur.
  static float Range(float min, float max);
  // Uniform point inside (or on) the unit circle.
  static Vector2 insideUnitCircle();
};

}  // namespace engine
