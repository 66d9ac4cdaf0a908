/*
 * Reads a value's stored text as a boolean, a 64-bit integer or a double. The Try methods give
 * nullopt for text that does not fit, and the other three call them and turn that nullopt into a
 * FormatException quoting the text.
 */
#include <charconv>

#include "platform/remote_config.h"

namespace engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// The whole text as one number of type T.
template <class T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  // Parsing must consume the whole text: "12abc" stops at the 'a', and "1.5" read as an integer
  // stops at the dot, so both give nullopt. A number too large for T does too.
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<bool> ConfigValue::TryBooleanValue() const {
  const std::string text = Lower(text_);
  if (text == "true" || text == "1" || text == "yes" || text == "on" || text == "t" || text == "y")
    return true;
  // Empty text counts as false here, while both number reads refuse it.
  if (text.empty() || text == "false" || text == "0" || text == "no" || text == "off" ||
      text == "f" || text == "n") {
    return false;
  }
  return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::TryLongValue() const { return Parse<std::int64_t>(text_); }

std::optional<double> ConfigValue::TryDoubleValue() const { return Parse<double>(text_); }

bool ConfigValue::BooleanValue() const {
  if (auto value = TryBooleanValue()) return *value;
  throw FormatException("\"" + text_ + "\" is not a boolean value");
}

std::int64_t ConfigValue::LongValue() const {
  if (auto value = TryLongValue()) return *value;
  throw FormatException("\"" + text_ + "\" is not a 64-bit whole number");
}

double ConfigValue::DoubleValue() const {
  if (auto value = TryDoubleValue()) return *value;
  throw FormatException("\"" + text_ + "\" is not a number");
}

}  // namespace engine
