/*
 * Converts colours, texture source areas and rectangles from the engine's units into those SDL
 * draws with.
 */
#include "engine/render/quad_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/svg_texture.h"

namespace engine::detail {

// 0.5 becomes 127.5 and rounds to 128. The clamp keeps the result within a byte.
uint8_t ColorChannel(float value) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

const Texture2D* PickRaster(const Texture2D* texture, float scale, SDL_FRect& source) {
  auto* svg = dynamic_cast<const SvgTexture*>(texture);
  if (!svg) return texture;
  const Texture2D* raster = const_cast<SvgTexture*>(svg)->RasterFor(scale);
  if (raster == texture) return texture;
  // `source` was given in the SVG's own size and must follow the raster: for an SVG 100 wide with
  // a raster 200 wide, x 10 becomes 20.
  const float sx = static_cast<float>(raster->width()) / static_cast<float>(svg->width());
  const float sy = static_cast<float>(raster->height()) / static_cast<float>(svg->height());
  source = SDL_FRect{source.x * sx, source.y * sy, source.w * sx, source.h * sy};
  return raster;
}

SDL_Rect ToBackendRect(const Rect& rect, int outputHeight) {
  // Rounding edges instead of sizes lets rectangles that share an edge meet without a gap: 10.4 to
  // 15.6 becomes 10 to 16, width 6.
  const int left = static_cast<int>(std::lround(rect.xMin()));
  const int right = static_cast<int>(std::lround(rect.xMax()));
  const int top = outputHeight - static_cast<int>(std::lround(rect.yMax()));
  const int bottom = outputHeight - static_cast<int>(std::lround(rect.yMin()));
  return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace engine::detail
