/*
 * Converts colours between float channels, eight-bit channels and text. Parsing takes a "#" with
 * 3, 4, 6 or 8 hex digits and writes its output only on success; the HTML formatters go the other
 * way and leave the "#" out.
 */
#include "platform/math/color.h"

#include <array>
#include <ostream>

#include "engine/core/math/float_format.h"
#include "platform/hex.h"

namespace engine {

bool TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty() || text.front() != '#') return false;
  const std::string_view digits = text.substr(1);
  const std::size_t size = digits.size();
  if (size != 3 && size != 4 && size != 6 && size != 8) return false;

  // One digit per channel ("#F80") stands for the doubled digit ("#FF8800").
  const bool shortForm = size <= 4;
  const std::size_t channels = shortForm ? size : size / 2;
  // Alpha starts at 255, so the 3 and 6 digit forms, which leave bytes[3] unwritten, come out
  // opaque.
  std::array<int, 4> bytes = {0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    // The short form reads one digit as both halves: the 8 in "#F80" gives 8 * 16 + 8 = 136.
    const int high = Hex::DigitValue(digits[shortForm ? i : 2 * i]);
    const int low = Hex::DigitValue(digits[shortForm ? i : 2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = high * 16 + low;
  }
  color = Color32(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                  static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
  return true;
}

std::string ToHtmlStringRGBA(Color color) {
  const Color32 c = color;
  std::string out;
  out.reserve(8);
  for (const std::uint8_t channel : {c.r, c.g, c.b, c.a})
    Hex::AppendByte(out, channel, Hex::Case::Upper);
  return out;
}

std::string ToHtmlStringRGB(Color color) { return ToHtmlStringRGBA(color).substr(0, 6); }

std::string Color::ToString() const { return detail::FormatTuple("RGBA(", {r, g, b, a}, 3); }

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToString(); }

std::ostream& operator<<(std::ostream& out, const Color32& c) {
  // The casts to int matter: a stream prints std::uint8_t as a character, not as a number.
  return out << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
             << ")";
}

}  // namespace engine
