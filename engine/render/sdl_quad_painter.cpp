/*
 * Maps each quad to the simplest SDL call that can show it: a filled rectangle for an upright
 * plain colour, a straight copy for an upright unflipped texture, the rotating copy for the rest.
 * Plain colours that turn or flip borrow a white texture and take their colour from its tint. SDL
 * keeps draw colour and tint between calls, so they are set again before each use.
 */
#include "engine/render/sdl_quad_painter.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine::detail {

namespace {
SDL_RendererFlip FlipOf(const ScreenQuad& quad) {
  int flip = SDL_FLIP_NONE;
  if (quad.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (quad.flipY) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}
}  // namespace

void SdlQuadPainter::Fill(const SDL_Rect* area, Color color) {
  // Blending is off so that the alpha given is stored rather than mixed with what is there.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ColorChannel(color.r), ColorChannel(color.g),
                         ColorChannel(color.b), ColorChannel(color.a));
  if (area) {
    SDL_RenderFillRect(renderer_, area);
  } else {
    SDL_RenderClear(renderer_);
  }
}

void SdlQuadPainter::Paint(const ScreenQuad& quad) {
  if (quad.color.a <= 0.0f || quad.width <= 0.0f || quad.height <= 0.0f) return;
  // SDL places by the top left corner: centre (100, 50) and size 40 x 20 give (80, 40).
  const SDL_FRect target{quad.centre.x - quad.width * 0.5f, quad.centre.y - quad.height * 0.5f,
                         quad.width, quad.height};
  const bool straight = std::fabs(quad.clockwiseDegrees) < 1e-3f && !quad.flipX && !quad.flipY;
  const uint8_t r = ColorChannel(quad.color.r), g = ColorChannel(quad.color.g),
                b = ColorChannel(quad.color.b);
  const uint8_t a = ColorChannel(quad.color.a);
  if (!quad.texture && straight) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderFillRectF(renderer_, &target);
    return;
  }
  SDL_Texture* texture = quad.texture ? textures_.Get(*quad.texture) : textures_.White();
  if (!texture) return;
  // The tint stays on the cached texture, so even a white quad has to set it, or it would show the
  // previous quad's colour.
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_Rect source{0, 0, 1, 1};
  if (quad.texture) {
    source = SDL_Rect{
        static_cast<int>(std::lround(quad.source.x)), static_cast<int>(std::lround(quad.source.y)),
        static_cast<int>(std::lround(quad.source.w)), static_cast<int>(std::lround(quad.source.h))};
  }
  if (straight) {
    SDL_RenderCopyF(renderer_, texture, &source, &target);
  } else {
    // The null centre makes SDL turn about the middle of the target, which is the quad's own
    // centre.
    SDL_RenderCopyExF(renderer_, texture, &source, &target, quad.clockwiseDegrees, nullptr,
                      FlipOf(quad));
  }
}

void SdlQuadPainter::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer_, clip); }

}  // namespace engine::detail
