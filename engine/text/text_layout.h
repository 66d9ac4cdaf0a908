// Places a caption's lines in a box: wrapping, bidi order within each line, line heights,
// best fit and truncation. Produces runs with pixel positions for the rasteriser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/paragraphs.h"
#include "engine/text/text_renderer.h"

namespace engine::detail::typeset {

// One shaping call's worth of text at its place on the line (left to right).
struct PlacedRun {
  TTF_Font* font = nullptr;
  hb_script_t script = HB_SCRIPT_LATIN;
  bool rightToLeft = false;
  std::string utf8;
  Color color;
  int x = 0;      // from the line's left edge
  int width = 0;  // advance
};

struct LaidLine {
  std::vector<PlacedRun> runs;  // in visual order
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int top = 0;  // from the block's top
  int height() const { return ascent + descent; }
};

struct TextLayout {
  std::vector<LaidLine> lines;
  int width = 0;   // widest line
  int height = 0;  // top of the first line to the bottom of the last
  int fontSize = 0;
  bool fits = true;  // inside the box without breaking a word
};

// The tallest block a caption may make; lines below it are dropped.
inline constexpr int kMaxTextPixels = 4096;

// Lays the caption out at `fontSize` in a box of `box` pixels (no truncation).
TextLayout LayoutAtSize(Caption& caption, const TextStyle& style, Vector2 box, int fontSize,
                        std::string_view cjkLanguage);

// The layout the style asks for: best fit picks the largest size in [minSize, maxSize] that fits,
// and truncation drops the lines that do not fit the box's height.
TextLayout LayoutInBox(Caption& caption, const TextStyle& style, Vector2 box,
                       std::string_view cjkLanguage);

}  // namespace engine::detail::typeset
