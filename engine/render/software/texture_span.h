// The inner loops of the software painter: texture samples at 16.16 fixed-point coordinates
// (clamped to the source rectangle, so neighbours in an atlas never bleed in), and a row of
// ready pixels tinted and blended over the output.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/software/packed_pixel.h"
#include "engine/render/software/premultiplied_textures.h"

namespace engine::detail {

struct SourceBounds {
  int left, top, right, bottom;  // texels, right and bottom inclusive
  bool operator==(const SourceBounds&) const = default;
};

inline int32_t FixedPoint(double value) {
  return static_cast<int32_t>(std::lround(value * 65536.0));
}

struct Bilinear {
  const PremultipliedImage& image;
  SourceBounds bounds;
  uint32_t operator()(int32_t u, int32_t v) const {
    // Texel centres sit at half coordinates; clamping the point to the outer centres keeps
    // both neighbours inside (the edge texel is repeated).
    const int32_t uc = std::clamp(u - 0x8000, bounds.left << 16, bounds.right << 16);
    const int32_t vc = std::clamp(v - 0x8000, bounds.top << 16, bounds.bottom << 16);
    const int x0 = uc >> 16, y0 = vc >> 16;
    const int x1 = x0 + (x0 < bounds.right ? 1 : 0);
    const uint32_t* upperRow =
        image.pixels.data() + static_cast<size_t>(y0) * static_cast<size_t>(image.width);
    const uint32_t* lowerRow = y0 < bounds.bottom ? upperRow + image.width : upperRow;
    const auto fx = static_cast<uint32_t>((uc >> 8) & 0xFF),
               fy = static_cast<uint32_t>((vc >> 8) & 0xFF);
    const uint32_t upper = packed::Lerp(upperRow[x0], upperRow[x1], fx);
    const uint32_t lower = packed::Lerp(lowerRow[x0], lowerRow[x1], fx);
    return packed::Lerp(upper, lower, fy);
  }
};

struct Nearest {
  const PremultipliedImage& image;
  SourceBounds bounds;
  uint32_t operator()(int32_t u, int32_t v) const {
    return image.At(std::clamp(u >> 16, bounds.left, bounds.right),
                    std::clamp(v >> 16, bounds.top, bounds.bottom));
  }
};

// Tints `texel` and blends it over `out`.
inline void BlendTexel(uint32_t texel, uint32_t& out, const packed::Tint& tint, bool plain,
                       bool fade) {
  if (!plain) texel = fade ? packed::Scale(texel, tint.a) : tint.Apply(texel);
  const uint32_t alpha = packed::Alpha(texel);
  if (alpha == 0) return;
  out = alpha == 255 ? texel : packed::Over(texel, out);
}

// Tints and blends `count` ready pixels over `out`.
inline void BlendPixelSpan(uint32_t* out, const uint32_t* pixels, int count,
                           const packed::Tint& tint) {
  const bool plain = tint.identity(), fade = tint.uniform();
  for (int i = 0; i < count; ++i) BlendTexel(pixels[i], out[i], tint, plain, fade);
}

}  // namespace engine::detail
