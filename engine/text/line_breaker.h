// Word wrapping at the break opportunities of the Unicode line breaking algorithm (libunibreak):
// after spaces and hyphens, between CJK characters, never before closing or after opening
// punctuation; Hangul only at spaces. A word wider than the box breaks between its characters.
#pragma once

#include <vector>

#include "engine/text/paragraphs.h"

namespace engine::detail::typeset {

// A line of a paragraph; `end` leaves out the spaces the line ends with.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
};

struct WrappedParagraph {
  std::vector<LineSpan> lines;
  bool brokeWord = false;  // some word did not fit the width on a line of its own
};

// Breaks a paragraph (fonts assigned) into lines no wider than `maxWidth` pixels. With `wrap`
// false the paragraph is one line.
WrappedParagraph WrapParagraph(const Paragraph& p, float maxWidth, bool wrap);

}  // namespace engine::detail::typeset
