#include "engine/text/line_breaker.h"

#include <linebreak.h>

#include <algorithm>
#include <vector>

#include "engine/text/segments.h"

namespace engine::detail::typeset {
namespace {

bool IsHangul(char32_t c) {
  return hb_unicode_script(hb_unicode_funcs_get_default(), c) == HB_SCRIPT_HANGUL;
}

// Break opportunities by the Unicode line breaking algorithm (libunibreak): after spaces,
// between ideographs, after hyphens, never before closing or after opening punctuation.
// breaks[i] tells whether a line may start at character i.
std::vector<bool> BreakOpportunities(const Paragraph& p) {
  static const bool initialised = [] {
    init_linebreak();
    return true;
  }();
  (void)initialised;
  const size_t n = p.chars.size();
  std::vector<char> after(n);
  // libunibreak 1.1 takes U+FFFF (a noncharacter) for its end of text and asserts when one
  // comes early: it, and whatever is no Unicode scalar value, breaks like U+FFFD.
  std::vector<utf32_t> text(n);
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<utf32_t>(p.chars[i]);
    text[i] = c == 0xFFFF || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
  }
  set_linebreaks_utf32(text.data(), n, nullptr, after.data());
  std::vector<bool> breaks(n, false);
  for (size_t i = 1; i < n; ++i) {
    // Korean is written with spaces between words: Hangul breaks at them only, like Latin.
    const bool insideKorean = IsHangul(p.chars[i - 1]) && IsHangul(p.chars[i]);
    breaks[i] = after[i - 1] == LINEBREAK_ALLOWBREAK && !insideKorean;
  }
  return breaks;
}

size_t TrimEnd(const Paragraph& p, size_t begin, size_t end) {
  while (end > begin && IsSpace(p.chars[end - 1])) --end;
  return end;
}

// The end of the longest start of [begin, end) that fits `maxWidth` (at least one character
// with its marks). Grows the guess by doubling, then halves, so long words cost O(n log n).
size_t LongestFittingPrefix(const Paragraph& p, size_t begin, size_t end, float maxWidth) {
  auto clusterEnd = [&](size_t i) {
    while (i < end && ClingsToPrevious(p.chars[i])) ++i;
    return i;
  };
  auto fits = [&](size_t k) { return MeasureRange(p, begin, k) <= maxWidth; };
  size_t good = clusterEnd(begin + 1);
  size_t step = 1;
  size_t bad = end;
  while (good < end) {
    const size_t probe = clusterEnd(std::min(end, good + step));
    if (!fits(probe)) {
      bad = probe;
      break;
    }
    good = probe;
    step *= 2;
  }
  while (bad - good > 1) {
    const size_t middle = clusterEnd(good + (bad - good) / 2);
    if (middle >= bad) break;
    (fits(middle) ? good : bad) = middle;
  }
  return good;
}

// Cuts a word too wide for a line into lines of its own; returns where its last piece starts.
size_t BreakLongWord(const Paragraph& p, size_t begin, size_t end, float maxWidth,
                     WrappedParagraph& out) {
  while (begin < end && MeasureRange(p, begin, end) > maxWidth) {
    const size_t cut = LongestFittingPrefix(p, begin, end, maxWidth);
    if (cut >= end) break;
    out.lines.push_back({begin, cut});
    begin = cut;
  }
  return begin;
}

}  // namespace

WrappedParagraph WrapParagraph(const Paragraph& p, float maxWidth, bool wrap) {
  WrappedParagraph out;
  const size_t n = p.chars.size();
  if (!wrap || n == 0) {
    out.lines.push_back({0, TrimEnd(p, 0, n)});
    return out;
  }
  const std::vector<bool> breaks = BreakOpportunities(p);
  size_t lineStart = 0;
  int lineWidth = 0;
  for (size_t begin = 0; begin < n;) {
    size_t end = begin + 1;
    while (end < n && !breaks[end]) ++end;
    const size_t inkEnd = TrimEnd(p, begin, end);
    const int ink = MeasureRange(p, begin, inkEnd);
    if (begin > lineStart && lineWidth + ink > maxWidth) {
      out.lines.push_back({lineStart, TrimEnd(p, lineStart, begin)});
      lineStart = begin;
      lineWidth = 0;
    }
    if (begin == lineStart && ink > maxWidth) {
      out.brokeWord = true;
      lineStart = BreakLongWord(p, begin, inkEnd, maxWidth, out);
      lineWidth = MeasureRange(p, lineStart, end);
    } else {
      lineWidth += MeasureRange(p, begin, end);
    }
    begin = end;
  }
  out.lines.push_back({lineStart, TrimEnd(p, lineStart, n)});
  return out;
}

}  // namespace engine::detail::typeset
