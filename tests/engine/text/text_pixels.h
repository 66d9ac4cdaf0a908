// Reading text pictures in tests: ink, its bounds and colours.
#pragma once

#include <cstdint>

#include "engine/text/text_renderer.h"

namespace engine::detail::typeset::pixels {

struct InkBounds {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive, rows from the top
  int count = 0;
  bool empty() const { return count == 0; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

inline const uint8_t* PixelAt(const Texture2D& t, int x, int y) {
  return &t.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) +
                      static_cast<size_t>(x)) *
                     4];
}

// Pixels at least `minAlpha` opaque inside [x0, x1) x [y0, y1), and their bounds.
inline InkBounds InkIn(const Texture2D& t, int x0, int y0, int x1, int y1, int minAlpha = 128) {
  InkBounds ink{x1, y1, -1, -1, 0};
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (PixelAt(t, x, y)[3] < minAlpha) continue;
      ++ink.count;
      ink.left = x < ink.left ? x : ink.left;
      ink.right = x > ink.right ? x : ink.right;
      ink.top = y < ink.top ? y : ink.top;
      ink.bottom = y > ink.bottom ? y : ink.bottom;
    }
  }
  return ink;
}

inline InkBounds Ink(const Texture2D& t, int minAlpha = 128) {
  return InkIn(t, 0, 0, t.width(), t.height(), minAlpha);
}

// Opaque pixels whose colour is close to (r, g, b).
inline int CountColor(const Texture2D& t, uint8_t r, uint8_t g, uint8_t b, int x0 = 0,
                      int x1 = -1) {
  if (x1 < 0) x1 = t.width();
  int count = 0;
  auto near = [](int a, int e) { return a - e < 40 && e - a < 40; };
  for (int y = 0; y < t.height(); ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = PixelAt(t, x, y);
      count += p[3] > 200 && near(p[0], r) && near(p[1], g) && near(p[2], b) ? 1 : 0;
    }
  }
  return count;
}

}  // namespace engine::detail::typeset::pixels
