#include "platform/math/color.h"

#include <array>
#include <optional>
#include <ostream>

#include "engine/core/math/float_format.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

void AppendHexByte(std::string& out, std::uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[value >> 4];
  out += kDigits[value & 0xF];
}

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty() || text.front() != '#') return false;
  const std::string_view digits = text.substr(1);
  const std::size_t size = digits.size();
  if (size != 3 && size != 4 && size != 6 && size != 8) return false;

  // One digit per channel ("#F80") stands for the doubled digit ("#FF8800").
  const bool shortForm = size <= 4;
  const std::size_t channels = shortForm ? size : size / 2;
  std::array<int, 4> bytes = {0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    const auto high = HexDigit(digits[shortForm ? i : 2 * i]);
    const auto low = HexDigit(digits[shortForm ? i : 2 * i + 1]);
    if (!high || !low) return false;
    bytes[i] = *high * 16 + *low;
  }
  color = Color32(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                  static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
  return true;
}

std::string ToHtmlStringRGBA(Color color) {
  const Color32 c = color;
  std::string out;
  out.reserve(8);
  for (const std::uint8_t channel : {c.r, c.g, c.b, c.a}) AppendHexByte(out, channel);
  return out;
}

std::string ToHtmlStringRGB(Color color) { return ToHtmlStringRGBA(color).substr(0, 6); }

std::string Color::ToString() const { return detail::FormatTuple("RGBA(", {r, g, b, a}, 3); }

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToString(); }

std::ostream& operator<<(std::ostream& out, const Color32& c) {
  return out << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
             << ")";
}

}  // namespace engine
