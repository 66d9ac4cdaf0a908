/*
 * Converts between UTF-8 and code points, replacing whatever is invalid in either direction.
 * Decoding and validation share DecodeOne, so they agree on what counts as malformed. It moves the
 * index forward by at least one byte on each call, which is what ends the loops of its callers.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace engine::detail::typeset {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one sequence at `text[i]`, advancing `i` past it (or past one bad byte).
char32_t DecodeOne(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // Sequence length, payload bits of the lead byte, and the smallest value that needs it.
  struct Form {
    unsigned char mask, pattern;
    int length;
    char32_t minimum;
  };
  static constexpr Form kForms[] = {
      {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& f : kForms) {
    if ((lead & f.mask) == f.pattern) form = &f;
  }
  // No form matches a stray continuation byte or a lead of 0xF8 and above.
  if (!form) {
    ++i;
    return kReplacementChar;
  }
  const size_t length = static_cast<size_t>(form->length);
  const char32_t minimum = form->minimum;
  // Keeps the lead byte's payload bits. For E2 82 AC that is 2, and the two continuation bytes
  // extend it to 0x82 and then 0x20AC.
  char32_t c = lead & static_cast<unsigned char>(~form->mask);
  if (i + length > text.size()) {
    ++i;
    return kReplacementChar;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(byte)) {
      // Skips only the lead byte, so a valid character after it survives: E2 41 gives U+FFFD and
      // then "A".
      ++i;
      return kReplacementChar;
    }
    c = (c << 6) | (byte & 0x3F);
  }
  i += length;
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  // An overlong form such as C0 80 decodes to 0, below its minimum of 0x80, and is replaced as one
  // whole sequence.
  return c < minimum || c > 0x10FFFF || surrogate ? kReplacementChar : c;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string chars;
  chars.reserve(text.size());
  for (size_t i = 0; i < text.size();) chars.push_back(DecodeOne(text, i));
  return chars;
}

size_t FirstInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    // A correctly encoded U+FFFD in the text decodes to the same value as an error, so its bytes
    // are checked first.
    const bool literalReplacement = text.substr(i, 3) == "\xEF\xBF\xBD";
    if (DecodeOne(text, i) == kReplacementChar && !literalReplacement) return start;
  }
  return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view chars) {
  std::string out;
  // A lower bound only, exact for ASCII; other characters need two to four bytes each.
  out.reserve(chars.size());
  for (char32_t c : chars) AppendUtf8(out, c);
  return out;
}

}  // namespace engine::detail::typeset
