// Rich-text markup: <b>, <i>, <color=#rrggbb[aa] or a name>, <size=n>. A tag counts only when it
// is known, well formed and closed in order; anything else stays in the caption as plain text,
// so a stray "<" in a translation never swallows words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace engine::detail::typeset {

// A piece of caption text with the markup that applies to it.
struct RichSpan {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // none: the style's colour
  int size = 0;                // 0: the style's size
  bool operator==(const RichSpan&) const = default;
};

// The largest <size=n> honoured; larger values are clamped (pictures stay a sane size).
inline constexpr int kMaxRichTextSize = 300;

// Splits `text` into spans. With `enabled` false the whole text is one plain span.
std::vector<RichSpan> ParseRichText(std::string_view text, bool enabled);

// The colour of a named rich-text colour ("red", "orange", ...), or none.
std::optional<Color> NamedTextColor(std::string_view name);

}  // namespace engine::detail::typeset
