/*
 * Writes bytes as pairs of hex digits, reads single digits back, and percent-encodes text with the
 * same digits.
 */
#include "platform/hex.h"

#include <cctype>

namespace engine::Hex {

void AppendByte(std::string& out, std::uint8_t byte, Case letters) {
  const char* digits = letters == Case::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
  out.push_back(digits[byte >> 4]);
  out.push_back(digits[byte & 0x0f]);
}

std::string Encode(std::span<const std::uint8_t> bytes, Case letters) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) AppendByte(out, byte, letters);
  return out;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  // The unsigned type matters: std::isalnum is undefined for negative values, which bytes above
  // 0x7f could otherwise be. A space becomes %20.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      AppendByte(out, c, Case::Upper);
    }
  }
  return out;
}

// Takes either case, so 'a' and 'A' both give 10; -1 marks a character that is no digit.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace engine::Hex
