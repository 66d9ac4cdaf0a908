/*
 * Makes random identifiers and converts them to and from the 36-character dashed text, taking the
 * bytes in text order both ways so that TryParse restores what ToString wrote.
 */
#include "platform/guid.h"

#include <openssl/rand.h>

#include <new>

#include "platform/hex.h"

namespace engine {
namespace {

bool IsDashAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Guid Guid::NewGuid() {
  Guid guid;
  if (RAND_bytes(guid.bytes_.data(), static_cast<int>(guid.bytes_.size())) != 1)
    throw std::bad_alloc();
  // A random 0xab becomes 0x4b here, and 0xff in byte 8 becomes 0xbf on the next line.
  guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0f) | 0x40);  // version 4
  guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Guid guid;
  size_t nibble = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsDashAt(i)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int value = Hex::DigitValue(text[i]);
    if (value < 0) return std::nullopt;
    // Two digits fill one byte, high half first: the digit at i = 9, just past the first dash, is
    // nibble 8 and lands in the top of byte 4.
    auto& byte = guid.bytes_[nibble / 2];
    byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? value << 4 : byte | value);
    ++nibble;
  }
  return guid;
}

std::string Guid::ToString() const {
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    Hex::AppendByte(text, bytes_[i]);
  }
  return text;
}

}  // namespace engine
