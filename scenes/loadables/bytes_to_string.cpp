// The byte counts of a download as the loading message shows them: "1.5/3.25 Mb".
#include <array>
#include <charconv>
#include <cmath>

#include "scenes/loadables/loadable_object.h"

namespace Kedo {
namespace {

// Two decimals, a half to the even neighbour.
double RoundTwoDecimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// The shortest text that reads back as the same number: 1.5, not 1.50; 512, not 512.0.
std::string Shortest(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string LoadableObject::BytesToString(double current, double total) {
  // k = max(0, floor(log1024(total))), counted exactly rather than through a logarithm that
  // would put 1024^2 a hair below 2.
  int k = 0;
  double scale = 1.0;
  while (std::isfinite(total) && total >= scale * 1024.0) {
    scale *= 1024.0;
    ++k;
  }
  static constexpr std::array<const char*, 4> units{"b", "Kb", "Mb", "Gb"};
  const char* unit = k < static_cast<int>(units.size()) ? units[k] : "b";
  return Shortest(RoundTwoDecimals(current / scale)) + "/" +
         Shortest(RoundTwoDecimals(total / scale)) + " " + unit;
}

}  // namespace Kedo
