#include "engine/render/quad_painter.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/render/svg_texture.h"
#include "engine/render/texture_cache.h"

namespace engine::detail {

namespace {
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f)); }

SDL_RendererFlip FlipOf(const ScreenQuad& quad) {
  int flip = SDL_FLIP_NONE;
  if (quad.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (quad.flipY) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}
}  // namespace

const Texture2D* PickRaster(const Texture2D* texture, float scale, SDL_FRect& source) {
  auto* svg = dynamic_cast<const SvgTexture*>(texture);
  if (!svg) return texture;
  const Texture2D* raster = const_cast<SvgTexture*>(svg)->RasterFor(scale);
  if (raster == texture) return texture;
  const float sx = static_cast<float>(raster->width()) / static_cast<float>(svg->width());
  const float sy = static_cast<float>(raster->height()) / static_cast<float>(svg->height());
  source = SDL_FRect{source.x * sx, source.y * sy, source.w * sx, source.h * sy};
  return raster;
}

void QuadPainter::Paint(const ScreenQuad& quad) {
  if (quad.color.a <= 0.0f || quad.width <= 0.0f || quad.height <= 0.0f) return;
  const SDL_FRect target{quad.centre.x - quad.width * 0.5f, quad.centre.y - quad.height * 0.5f, quad.width,
                         quad.height};
  const bool straight = std::fabs(quad.clockwiseDegrees) < 1e-3f && !quad.flipX && !quad.flipY;
  const uint8_t r = Channel(quad.color.r), g = Channel(quad.color.g), b = Channel(quad.color.b);
  const uint8_t a = Channel(quad.color.a);
  if (!quad.texture && straight) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderFillRectF(renderer_, &target);
    return;
  }
  SDL_Texture* texture = quad.texture ? textures_.Get(*quad.texture) : textures_.White();
  if (!texture) return;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_Rect source{0, 0, 1, 1};
  if (quad.texture) {
    source = SDL_Rect{static_cast<int>(std::lround(quad.source.x)), static_cast<int>(std::lround(quad.source.y)),
                      static_cast<int>(std::lround(quad.source.w)), static_cast<int>(std::lround(quad.source.h))};
  }
  if (straight) {
    SDL_RenderCopyF(renderer_, texture, &source, &target);
  } else {
    SDL_RenderCopyExF(renderer_, texture, &source, &target, quad.clockwiseDegrees, nullptr, FlipOf(quad));
  }
}

void QuadPainter::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer_, clip); }

SDL_Rect ToBackendRect(const Rect& rect, int outputHeight) {
  const int left = static_cast<int>(std::lround(rect.xMin()));
  const int right = static_cast<int>(std::lround(rect.xMax()));
  const int top = outputHeight - static_cast<int>(std::lround(rect.yMax()));
  const int bottom = outputHeight - static_cast<int>(std::lround(rect.yMin()));
  return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace engine::detail
