// Arithmetic on 32-bit premultiplied pixels, bytes R, G, B, A in memory. Two channels share one
// multiply (red with blue, green with alpha, 16 bits apart), which keeps the software painter's
// inner loops short. Weights run 0..256, so 256 leaves a pixel exactly as it is.
#pragma once

#include <bit>
#include <cstdint>

namespace engine::detail::packed {

// Pixels are read and written as bytes R, G, B, A; the words hold them low byte first.
static_assert(std::endian::native == std::endian::little,
              "packed pixels assume a little-endian machine");

constexpr uint32_t kEvenBytes = 0x00FF00FFu;

inline uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }

// `pixel` times weight/256, every channel.
inline uint32_t Scale(uint32_t pixel, uint32_t weight) {
  const uint32_t rb = (((pixel & kEvenBytes) * weight) >> 8) & kEvenBytes;
  const uint32_t ga = (((pixel >> 8) & kEvenBytes) * weight) & ~kEvenBytes;
  return rb | ga;
}

// From `a` (weight 0) to `b` (weight 256). Equal inputs come out unchanged.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t rb = (((a & kEvenBytes) * keep + (b & kEvenBytes) * weight) >> 8) & kEvenBytes;
  const uint32_t ga =
      (((a >> 8) & kEvenBytes) * keep + ((b >> 8) & kEvenBytes) * weight) & ~kEvenBytes;
  return rb | ga;
}

// `src` over `dst`: dst = src + dst * (1 - src alpha). Truncating keeps every channel <= 255
// because a premultiplied channel never exceeds its alpha.
inline uint32_t Over(uint32_t src, uint32_t dst) { return src + Scale(dst, 256 - Alpha(src)); }

// Straight R, G, B, A bytes to a premultiplied pixel, rounded to nearest.
inline uint32_t Premultiply(const uint8_t* rgba) {
  const uint32_t a = rgba[3];
  const auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
  return times(rgba[0]) | times(rgba[1]) << 8 | times(rgba[2]) << 16 | a << 24;
}

// A colour multiplier per channel (0..256 each), for tints that are not a plain fade.
struct Tint {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  bool uniform() const { return r == a && g == a && b == a; }
  uint32_t Apply(uint32_t pixel) const {
    return ((pixel & 0xFF) * r >> 8) | (((pixel >> 8) & 0xFF) * g >> 8) << 8 |
           (((pixel >> 16) & 0xFF) * b >> 8) << 16 | ((pixel >> 24) * a >> 8) << 24;
  }
};

}  // namespace engine::detail::packed
