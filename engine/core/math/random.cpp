// xoshiro128** (Blackman and Vigna), seeded through splitmix64. Only integer arithmetic and
// exactly rounded float operations are used, so draws are bit-identical on every compiler.
#include "platform/math/random.h"

#include <atomic>
#include <bit>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/static_state.h"

namespace engine {
namespace {

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr Random::State StateFromSeed(std::uint32_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  Random::State state{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                      static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
  if (state == Random::State{}) state.s0 = 1;  // the one state xoshiro cannot leave
  return state;
}

// The engine draws on the main thread, but a stray draw from a worker must not be a data race.
// A draw holds the lock for a dozen instructions and another thread almost never waits, so a
// spin lock does: one atomic exchange, where a mutex costs two and a call each way.
class SpinLock {
 public:
  void lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) {
      while (busy_.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag busy_;
};

SpinLock g_lock;
constinit Random::State g_state = StateFromSeed(Random::kDefaultSeed);

std::uint32_t NextBits() {
  std::lock_guard lock(g_lock);
  Random::State& s = g_state;
  const std::uint32_t result = std::rotl(s.s1 * 5u, 7) * 9u;
  const std::uint32_t t = s.s1 << 9;
  s.s2 ^= s.s0;
  s.s3 ^= s.s1;
  s.s1 ^= s.s2;
  s.s0 ^= s.s3;
  s.s2 ^= t;
  s.s3 = std::rotl(s.s3, 11);
  return result;
}

NL_STATIC_RESET([] { Random::InitState(Random::kDefaultSeed); });

}  // namespace

void Random::InitState(std::uint32_t seed) {
  std::lock_guard lock(g_lock);
  g_state = StateFromSeed(seed);
}

Random::State Random::GetState() {
  std::lock_guard lock(g_lock);
  return g_state;
}

void Random::SetState(const State& state) {
  if (state == State{})
    throw std::invalid_argument("Random::SetState: the all-zero state is invalid");
  std::lock_guard lock(g_lock);
  g_state = state;
}

float Random::value() {
  // The top 24 bits over 2^24 - 1: every result is exact in float and 1.0 is reachable.
  return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t product = std::uint64_t{NextBits()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{NextBits()} * span;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
  const float t = value();
  // Weighted sum rather than min + (max - min) * t, so that t = 0 and t = 1 give min and max
  // exactly; clamp away the last-bit overshoot the sum can have in between.
  const float result = min * (1.0f - t) + max * t;
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  return result < low ? low : (result > high ? high : result);
}

Vector2 Random::insideUnitCircle() {
  // Rejection sampling keeps this free of libm calls, whose last bits could differ by platform.
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace engine
