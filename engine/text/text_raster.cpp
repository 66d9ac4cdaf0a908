/*
 * Paints a layout into a picture and works out where that picture sits in its box. Each run is
 * rendered in white by SDL_ttf, so its surface serves purely as coverage, and is kept as a stamp
 * with a position and colour. The stamps are rendered before the canvas is made because their real
 * widths help to decide its size. The canvas blends them in premultiplied floats, puts the outline
 * beneath when the style has one, and converts to straight-alpha bytes last.
 */
#include "engine/text/text_raster.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/text/font_library.h"

namespace engine::detail::typeset {
namespace {

struct SurfaceDeleter {
  // The surfaces are allocated by SDL and must go back through SDL_FreeSurface, not delete.
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A run's glyph coverage and where its top left goes in the picture.
struct Stamp {
  SurfacePtr coverage;
  int x = 0;
  int y = 0;
  Color color;
};

// Premultiplied RGBA floats while drawing; straight bytes at the end.
class Canvas {
 public:
  // The cast makes the product a size_t before it can overflow an int. The vector starts at zero,
  // which is fully transparent.
  Canvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {}

  // Draws `coverage` (0..1 per pixel, read by `at`) in `color` over what is there.
  template <class CoverageAt>
  void Paint(int left, int top, int w, int h, Color color, CoverageAt at) {
    // Both loops clip against the canvas: with top at -2 the first row read is 2, so neither the
    // source nor the canvas is indexed outside its bounds.
    for (int y = std::max(0, -top); y < h && top + y < height_; ++y) {
      for (int x = std::max(0, -left); x < w && left + x < width_; ++x) {
        const float a = at(x, y) * color.a;
        if (a <= 0.0f) continue;
        float* dst = &pixels_[(static_cast<size_t>(top + y) * width_ + (left + x)) * 4];
        const float keep = 1.0f - a;
        // Source-over blending with premultiplied colour. White at half coverage over opaque black
        // gives 0.5 in each colour channel and an alpha of 0.5 + 1 * 0.5 = 1.
        dst[0] = color.r * a + dst[0] * keep;
        dst[1] = color.g * a + dst[1] * keep;
        dst[2] = color.b * a + dst[2] * keep;
        dst[3] = a + dst[3] * keep;
      }
    }
  }
  float Alpha(int x, int y) const {
    // Pixels outside count as empty, so the outline can sample beyond the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
  }
  // The other canvas drawn over this one.
  void Under(const Canvas& top) {
    // One index walks both canvases, so they must have the same size.
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      const float keep = 1.0f - top.pixels_[i + 3];
      for (size_t c = 0; c < 4; ++c) pixels_[i + c] = top.pixels_[i + c] + pixels_[i + c] * keep;
    }
  }
  std::vector<uint8_t> StraightBytes() const {
    std::vector<uint8_t> bytes(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      const float a = pixels_[i + 3];
      // Dividing by alpha undoes the premultiplication, and the test avoids 0 / 0 on empty pixels.
      // Red stored as 0.5 with alpha 0.5 becomes the bytes 255 and 128.
      for (size_t c = 0; c < 3; ++c) bytes[i + c] = a > 0.0f ? ToByte(pixels_[i + c] / a) : 0;
      bytes[i + 3] = ToByte(a);
    }
    return bytes;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  static uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  int width_;
  int height_;
  std::vector<float> pixels_;
};

float CoverageOf(const SDL_Surface* s, int x, int y) {
  // The pitch counts bytes, so the row is found on a byte pointer before the pixel is read as 32
  // bits. This needs a four-byte format with an alpha mask, as blended SDL_ttf surfaces have.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return static_cast<float>((pixel & s->format->Amask) >> s->format->Ashift) / 255.0f;
}

// Horizontal share of the free width left of the text, and vertical share above it.
float HorizontalShare(TextAnchor a) {
  // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2 and row
  // 1, giving shares of 1 and 0.5.
  const int column = static_cast<int>(a) % 3;
  return static_cast<float>(column) * 0.5f;
}
float VerticalShareFromTop(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return static_cast<float>(row) * 0.5f;
}

// Renders every run; positions are relative to the block's top left plus `margin`.
std::vector<Stamp> RenderRuns(const TextLayout& layout, float share, int margin) {
  std::vector<Stamp> stamps;
  for (const LaidLine& line : layout.lines) {
    const int lineLeft =
        margin +
        static_cast<int>(std::floor(static_cast<float>(layout.width - line.width) * share));
    for (const PlacedRun& run : line.runs) {
      if (!run.font || run.utf8.empty()) continue;
      // Must come before the render call, which has no parameters for script or direction.
      FontLibrary::PrepareRun(run.font, run.script, run.rightToLeft);
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;  // nothing visible (e.g. only spaces)
      // Puts all runs on one baseline: in a line of ascent 20, a run whose font has ascent 14
      // starts 6 pixels lower.
      const int top = margin + line.top + line.ascent - TTF_FontAscent(run.font);
      stamps.push_back({SurfacePtr(surface), lineLeft + run.x, top, run.color});
    }
  }
  return stamps;
}

// Draws the glyphs' shape in the outline colour at the four diagonal offsets.
Canvas OutlineUnder(const Canvas& glyphs, const TextStyle& style, int distance) {
  Canvas outline(glyphs.width(), glyphs.height());
  constexpr std::array<std::array<int, 2>, 4> kDirections{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
  outline.Paint(0, 0, glyphs.width(), glyphs.height(), style.outlineColor, [&](int x, int y) {
    float a = 0.0f;
    // Taking the maximum keeps overlapping copies from adding up. Reading at x - d moves the shape
    // by +d.
    for (const auto& d : kDirections)
      a = std::max(a, glyphs.Alpha(x - d[0] * distance, y - d[1] * distance));
    return a;
  });
  outline.Under(glyphs);
  return outline;
}

}  // namespace

TextImage RasterizeLayout(const TextLayout& layout, const TextStyle& style, Vector2 box) {
  TextImage image;
  image.fontSize = layout.fontSize;
  const float shareX = HorizontalShare(style.alignment);
  const float shareY = VerticalShareFromTop(style.alignment);
  // The outline is at least one pixel wide, so a distance of 0.4 becomes 1. The same number is
  // both border and offset, so the shifted copies stay inside the picture.
  const int margin =
      style.outline ? std::max(1, static_cast<int>(std::lround(style.outlineDistance))) : 0;
  std::vector<Stamp> stamps = RenderRuns(layout, shareX, margin);
  int width = layout.width + 2 * margin;
  // A rendered surface can be wider than the measured line. The stamp's x already includes the
  // left margin, so only the right one is added.
  for (const Stamp& s : stamps) width = std::max(width, s.x + s.coverage->w + margin);
  width = std::min(width, kMaxTextPixels);
  const int height = std::min(layout.height + 2 * margin, kMaxTextPixels);
  // Block corner in the box (origin bottom left), whole pixels so glyphs stay sharp.
  const float left = std::floor((box.x - static_cast<float>(layout.width)) * shareX);
  // Converts a gap measured from the top into an origin at the bottom: a block of height 20
  // centred in a box of 100 has 40 above it and lands at 40. A block larger than the box makes the
  // gap negative and overhangs.
  const float bottom = box.y - std::floor((box.y - static_cast<float>(layout.height)) * shareY) -
                       static_cast<float>(layout.height);
  image.placement = Rect(left - static_cast<float>(margin), bottom - static_cast<float>(margin),
                         static_cast<float>(width), static_cast<float>(height));
  if (stamps.empty() || width <= 0 || height <= 0) {
    // The size becomes zero but the position and font size stay valid, and the texture remains
    // null.
    image.placement.width = image.placement.height = 0.0f;
    return image;
  }
  Canvas glyphs(width, height);
  for (const Stamp& s : stamps) {
    const SDL_Surface* surface = s.coverage.get();
    glyphs.Paint(s.x, s.y, surface->w, surface->h, s.color,
                 [&](int x, int y) { return CoverageOf(surface, x, y); });
  }
  if (style.outline) glyphs = OutlineUnder(glyphs, style, margin);
  image.texture = std::make_unique<Texture2D>(width, height, glyphs.StraightBytes());
  return image;
}

}  // namespace engine::detail::typeset
