/*
 * Cuts a range of a paragraph into uniform segments and adds up their shaped widths. MeasureRange
 * splits by the paragraph's own levels and hands each piece to MeasureSegment, which sets up the
 * font before SDL_ttf sizes the text. Fonts must be assigned first, since splitting reads the font
 * array.
 */
#include "engine/text/segments.h"

#include <string_view>

#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

namespace engine::detail::typeset {

std::vector<Segment> SplitSegments(const Paragraph& p, size_t begin, size_t end,
                                   const FriBidiLevel* levels) {
  std::vector<Segment> segments;
  for (size_t i = begin; i < end; ++i) {
    // The i > begin test comes first: it keeps i - 1 inside the range and guarantees that back()
    // has a segment.
    const bool continues = i > begin && p.font[i] == p.font[i - 1] &&
                           p.style[i] == p.style[i - 1] && p.script[i] == p.script[i - 1] &&
                           levels[i] == levels[i - 1];
    if (continues) {
      segments.back().end = i + 1;
    } else {
      segments.push_back({i, i + 1, levels[i]});
    }
  }
  return segments;
}

std::string SegmentText(const Paragraph& p, const Segment& s) {
  return EncodeUtf8(std::u32string_view(p.chars).substr(s.begin, s.end - s.begin));
}

int MeasureSegment(const Paragraph& p, const Segment& s) {
  TTF_Font* font = p.font[s.begin];
  if (!font || s.end <= s.begin) return 0;
  // The font keeps the settings of its last use, so they are set again before each measurement.
  FontLibrary::PrepareRun(font, p.script[s.begin], s.rightToLeft());
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, SegmentText(p, s).c_str(), &width, &height) != 0) return 0;
  return width;
}

int MeasureRange(const Paragraph& p, size_t begin, size_t end) {
  int width = 0;
  for (const Segment& s : SplitSegments(p, begin, end, p.levels.data()))
    width += MeasureSegment(p, s);
  return width;
}

}  // namespace engine::detail::typeset
