// Turns a caption into pixels: runs by script with a font each, right-to-left runs in visual
// order, wrapping, alignment, best fit, rich text and outline. The UI's Text and the immediate
// GUI draw through this. Main thread only (SDL_ttf fonts carry shaping state).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/rendering.h"
#include "platform/text.h"

namespace engine::detail {

struct TextStyle {
  std::string font = "Arial.ttf";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;  // <b>, <i>, <color=#rrggbb[aa]> / <color=name>, <size=n>
  bool bestFit = false;  // shrink (never grow past maxSize) until it fits the box
  int minSize = 10;
  int maxSize = 40;
  float lineSpacing = 1.0f;
  bool wrap = true;              // false: lines run past the box's width
  bool truncate = false;         // true: lines below the box are dropped
  Color color = Color::white();  // rich-text colours override it
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineDistance = 1.0f;  // pixels
  bool operator==(const TextStyle&) const = default;
};

// The caption's picture and where it sits in the box (pixels, origin at the box's bottom left).
struct TextImage {
  std::unique_ptr<Texture2D> texture;  // null for an empty caption
  Rect placement;
  int fontSize = 0;       // the size used (best fit may shrink it)
  Vector2 preferredSize;  // the unwrapped size at the style's font size
};

class TextRenderer {
 public:
  // The picture of `text` laid out in a box of `box` pixels. Identical requests share one
  // picture: a caption that does not change is not shaped again.
  static std::shared_ptr<const TextImage> Render(std::string_view text, const TextStyle& style,
                                                 Vector2 box);
  // The language whose Han glyphs CJK text uses: "ja", "ko", "zh-Hans" (default), "zh-Hant".
  static void SetCjkLanguage(std::string_view language);
  // The current CJK language; a caller that keeps its own picture compares it to know when
  // Han captions must be asked for again.
  static const std::string& cjkLanguage();
  // How many captions were shaped since start-up (benchmarks and tests check the cache with it).
  static size_t shapedCount();
};

}  // namespace engine::detail
