// Stretches of a paragraph that one shaping call can draw: one font, style, script and
// direction each. Measuring and drawing both go through here, so they agree on widths.
#pragma once

#include <string>
#include <vector>

#include "engine/text/paragraphs.h"

namespace engine::detail::typeset {

struct Segment {
  size_t begin = 0;
  size_t end = 0;
  FriBidiLevel level = 0;
  bool rightToLeft() const { return (level & 1) != 0; }
};

// Splits [begin, end) wherever the font, style, script or bidi level (from `levels`, indexed
// like the paragraph) changes.
std::vector<Segment> SplitSegments(const Paragraph& p, size_t begin, size_t end,
                                   const FriBidiLevel* levels);

// The segment's characters as UTF-8.
std::string SegmentText(const Paragraph& p, const Segment& s);

// Advance width of a segment in pixels, shaped in its script and direction (0 without a font).
int MeasureSegment(const Paragraph& p, const Segment& s);

// Advance width of [begin, end), segment by segment.
int MeasureRange(const Paragraph& p, size_t begin, size_t end);

}  // namespace engine::detail::typeset
