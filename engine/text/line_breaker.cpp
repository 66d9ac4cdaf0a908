#include "engine/text/line_breaker.h"

#include <algorithm>
#include <string_view>

#include "engine/text/segments.h"

namespace engine::detail::typeset {
namespace {

constexpr std::u32string_view kNoBreakBefore =
    U",.!?:;)]}%"
    U"、。，．！？：；）」』】〕〉》〗〙〛ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…";
constexpr std::u32string_view kNoBreakAfter = U"([{（「『【〔〈《〖〘〚";

// Han, kana and Bopomofo break between any two characters; Hangul, like Latin, at spaces.
bool IsIdeographic(char32_t c) {
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ||
         script == HB_SCRIPT_BOPOMOFO || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool CanBreakBefore(const Paragraph& p, size_t i) {
  const char32_t c = p.chars[i];
  const char32_t before = p.chars[i - 1];
  if (IsSpace(c) || ClingsToPrevious(c)) return false;
  if (IsSpace(before)) return true;
  if (!IsIdeographic(c) && !IsIdeographic(before)) return false;
  return kNoBreakBefore.find(c) == std::u32string_view::npos &&
         kNoBreakAfter.find(before) == std::u32string_view::npos;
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
  size_t lineStart = 0;
  int lineWidth = 0;
  for (size_t begin = 0; begin < n;) {
    size_t end = begin + 1;
    while (end < n && !CanBreakBefore(p, end)) ++end;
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
