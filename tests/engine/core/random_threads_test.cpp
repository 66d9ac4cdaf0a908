// Random from two threads at once: no draw is lost or repeated, and (under ThreadSanitizer) no
// data race.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/math/random.h"

namespace engine {
namespace {

TEST(RandomThreadsTest, DrawsFromTwoThreadsTakeTheSequenceBetweenThem) {
  constexpr int kDraws = 20000;
  Random::InitState(7u);
  std::vector<int> expected;
  for (int i = 0; i < 2 * kDraws; ++i) expected.push_back(Random::Range(0, 1 << 30));
  Random::InitState(7u);

  std::vector<int> first, second;
  auto draw = [](std::vector<int>& out) {
    for (int i = 0; i < kDraws; ++i) out.push_back(Random::Range(0, 1 << 30));
  };
  std::thread worker(draw, std::ref(second));
  draw(first);
  worker.join();

  std::vector<int> all = first;
  all.insert(all.end(), second.begin(), second.end());
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}

}  // namespace
}  // namespace engine
