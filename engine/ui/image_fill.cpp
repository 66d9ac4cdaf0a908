/*
 * Works out which part of a partly filled image shows. A linear fill reduces to one sub-rectangle,
 * while a radial fill is decided point by point, by comparing the point's angle around a centre
 * with the angle swept so far. The baking runs that test at each pixel centre of a new texture and
 * clears the alpha where it fails. Fractions start at the bottom left but pixel rows run from the
 * top, so both the output row and the source row are flipped. Nothing is kept between calls.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr float kPi = 3.14159265358979f;

// Radial fills sweep around a centre from a start direction; these give both per origin.
struct Sweep {
  float cx, cy;  // centre, 0..1
  float start;   // start angle, radians counter-clockwise from +x
  float span;    // radians swept at amount 1
};

// A counter-clockwise fill leaves from start, a clockwise one from start + span. For the top left
// corner the sweep runs from -pi/2 (down) to 0 (right), which covers the image.
Sweep SweepFor(Image::FillMethod method, int origin) {
  switch (method) {
    case Image::FillMethod::Radial90: {
      // Corners: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
      static constexpr Sweep corners[4] = {{0, 0, 0, kPi / 2},
                                           {0, 1, -kPi / 2, kPi / 2},
                                           {1, 1, kPi, kPi / 2},
                                           {1, 0, kPi / 2, kPi / 2}};
      // An origin outside the table takes the nearest entry instead of reading past the end.
      return corners[std::clamp(origin, 0, 3)];
    }
    case Image::FillMethod::Radial180: {
      // Edges: 0 bottom, 1 left, 2 top, 3 right.
      static constexpr Sweep edges[4] = {{0.5f, 0, 0, kPi},
                                         {0, 0.5f, -kPi / 2, kPi},
                                         {0.5f, 1, kPi, kPi},
                                         {1, 0.5f, kPi / 2, kPi}};
      return edges[std::clamp(origin, 0, 3)];
    }
    default: {
      // From the centre, starting towards: 0 bottom, 1 right, 2 top, 3 left.
      static constexpr float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
      return {0.5f, 0.5f, starts[std::clamp(origin, 0, 3)], 2 * kPi};
    }
  }
}
}  // namespace

// A horizontal fill of 0.25 from origin 1 gives (0.75, 0, 0.25, 1). Methods other than Horizontal
// are treated as vertical, so radial ones must not come here.
Rect LinearFillPart(const Image& image) {
  const float amount = image.fillAmount();
  if (image.fillMethod() == Image::FillMethod::Horizontal) {
    return image.fillOrigin() == 1 ? Rect(1.0f - amount, 0.0f, amount, 1.0f)
                                   : Rect(0.0f, 0.0f, amount, 1.0f);
  }
  return image.fillOrigin() == 1 ? Rect(0.0f, 1.0f - amount, 1.0f, amount)
                                 : Rect(0.0f, 0.0f, 1.0f, amount);
}

bool RadialFillShows(Image::FillMethod method, int origin, bool clockwise, float amount, float u,
                     float v) {
  // The ends are settled before any angle is taken: at 0 a point exactly on the start direction
  // would still pass the <= below, and at 1 rounding could leave a seam.
  if (amount >= 1.0f) return true;
  if (amount <= 0.0f) return false;
  const Sweep sweep = SweepFor(method, origin);
  const float direction = std::atan2(v - sweep.cy, u - sweep.cx);
  // Measured from where the fill starts, in the direction it grows.
  float angle = clockwise ? sweep.start + sweep.span - direction : direction - sweep.start;
  // Brings the angle into one turn, as fmod keeps the sign. A clockwise full-circle fill from the
  // bottom has start + span = 3pi/2, so a point straight to the right (direction 0) shows from
  // amount 0.75.
  angle = std::fmod(angle, 2 * kPi);
  if (angle < 0.0f) angle += 2 * kPi;
  return angle <= amount * sweep.span;
}

std::unique_ptr<Texture2D> BakeRadialFill(const Image& image, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Opaque white everywhere, which is what remains when there is no source to copy from.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  const Sprite* sprite = image.sprite();
  const Texture2D* source = sprite ? sprite->texture() : nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) /
                                 static_cast<float>(height);  // rows run from the top
      uint8_t* out =
          &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                  4];
      if (source) {
        const Rect r = sprite->rect();
        // Takes the nearest source pixel, without blending. In a source 64 high, a height of 10.5
        // from the bottom reads row 64 - 1 - 10 = 53; the clamps keep edge samples inside the
        // texture.
        const int sx = std::clamp(static_cast<int>(r.x + u * r.width), 0, source->width() - 1);
        const int sy = std::clamp(source->height() - 1 - static_cast<int>(r.y + v * r.height), 0,
                                  source->height() - 1);
        const uint8_t* in =
            &source->pixels()[(static_cast<size_t>(sy) * static_cast<size_t>(source->width()) +
                               static_cast<size_t>(sx)) *
                              4];
        std::copy(in, in + 4, out);
      }
      if (!RadialFillShows(image.fillMethod(), image.fillOrigin(), image.fillClockwise(),
                           image.fillAmount(), u, v))
        out[3] = 0;
    }
  }
  return std::make_unique<Texture2D>(width, height, std::move(pixels));
}

}  // namespace engine::detail
