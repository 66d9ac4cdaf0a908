// Locale-independent number formatting for the math types' ToString(): always "1.50", never
// "1,50", whatever the process locale says.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::detail {

inline void AppendFixed(std::string& out, float value, int decimals) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  out.append(buffer, result.ptr);
}

// "(1.00, 2.00)" style: the values joined by ", " between the given brackets.
inline std::string FormatTuple(std::string_view open, std::initializer_list<float> values,
                               int decimals, std::string_view close = ")") {
  std::string out(open);
  bool first = true;
  for (const float value : values) {
    if (!first) out += ", ";
    first = false;
    AppendFixed(out, value, decimals);
  }
  out += close;
  return out;
}

}  // namespace engine::detail
