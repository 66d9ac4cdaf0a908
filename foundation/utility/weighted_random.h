// Draws an index with probability proportional to its weight.
#pragma once

#include <vector>

namespace Kedo {

class WeightedRandom {
 public:
  // Cumulative weights divided by their sum.
  static std::vector<float> CalcLookups(const std::vector<float>& weights);
  // The first index whose cumulative value is not below a uniform draw; -1 for an empty table.
  static int PrecalculatedRandomW(const std::vector<float>& lookups);
  static int RandomW(const std::vector<float>& weights) {
    return PrecalculatedRandomW(CalcLookups(weights));
  }
};

}  // namespace Kedo
