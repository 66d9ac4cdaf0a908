// UTF-8 to code points and back. Captions come from translators' files, so broken bytes are
// expected: each one becomes U+FFFD instead of stopping the caption.
#pragma once

#include <string>
#include <string_view>

namespace engine::detail::typeset {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code points of `text`; malformed or overlong sequences and surrogates give U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The byte offset of the first malformed sequence, or npos for valid UTF-8.
size_t FirstInvalidUtf8(std::string_view text);
// Appends the UTF-8 form of `c` (invalid code points as U+FFFD).
void AppendUtf8(std::string& out, char32_t c);
// The UTF-8 form of a range of code points.
std::string EncodeUtf8(std::u32string_view chars);

}  // namespace engine::detail::typeset
