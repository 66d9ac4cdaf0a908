/*
 * Builds a table of running sums and finds a uniform draw in it by binary search. Weights must not
 * be negative, or the table would lose the rising order the search needs.
 */
#include "foundation/utility/weighted_random.h"

#include "platform/math/random.h"

namespace Kedo {

std::vector<float> WeightedRandom::CalcLookups(const std::vector<float>& weights) {
  std::vector<float> lookups;
  lookups.reserve(weights.size());
  float sum = 0.0f;
  for (const float w : weights) {
    sum += w;
    lookups.push_back(sum);
  }
  // Weights 1 and 3 become 0.25 and 1. A zero sum skips the division and leaves zeros.
  if (sum > 0.0f) {
    for (float& l : lookups) l /= sum;
  }
  return lookups;
}

int WeightedRandom::PrecalculatedRandomW(const std::vector<float>& lookups) {
  if (lookups.empty()) return -1;
  const float draw = engine::Random::value();
  int low = 0;
  int high = static_cast<int>(lookups.size()) - 1;
  // A draw above the last value (rounding) falls through to the last index.
  while (low < high) {
    const int mid = (low + high) / 2;
    // With lookups 0.25 and 1, a draw of 0.6 moves past index 0 and returns 1.
    if (lookups[static_cast<size_t>(mid)] < draw) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

}  // namespace Kedo
