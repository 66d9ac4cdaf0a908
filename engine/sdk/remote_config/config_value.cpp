#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "platform/remote_config.h"

namespace engine {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  const std::string text = Lower(text_);
  if (text == "true" || text == "1" || text == "yes" || text == "on" || text == "t" || text == "y") return true;
  if (text.empty() || text == "false" || text == "0" || text == "no" || text == "off" || text == "f" || text == "n") {
    return false;
  }
  throw FormatException("\"" + text_ + "\" is not a boolean value");
}

std::int64_t ConfigValue::LongValue() const {
  std::int64_t value = 0;
  const char* end = text_.data() + text_.size();
  const auto parsed = std::from_chars(text_.data(), end, value);
  if (text_.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
    throw FormatException("\"" + text_ + "\" is not a 64-bit whole number");
  }
  return value;
}

double ConfigValue::DoubleValue() const {
  double value = 0.0;
  const char* end = text_.data() + text_.size();
  const auto parsed = std::from_chars(text_.data(), end, value);
  if (text_.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
    throw FormatException("\"" + text_ + "\" is not a number");
  }
  return value;
}

}  // namespace engine
