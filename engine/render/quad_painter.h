// Paints one quad through an SDL renderer, in the backend's pixel space (origin top left, y
// down, angles clockwise): a texture region or a plain colour, tinted, turned about its centre.
#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/math.h"

struct SDL_Renderer;

namespace engine {
class Texture2D;
}

namespace engine::detail {

class TextureCache;

struct ScreenQuad {
  const Texture2D* texture = nullptr;  // null: plain colour
  SDL_FRect source{};                  // texture pixels, top-left origin
  SDL_FPoint centre{};
  float width = 0.0f;
  float height = 0.0f;
  float clockwiseDegrees = 0.0f;
  bool flipX = false;
  bool flipY = false;
  Color color = Color::white();
};

// The texture to sample for `texture` drawn at `scale` screen pixels per texture pixel (an SVG
// picks the raster of that size) and `source` (top-left origin) moved onto it.
const Texture2D* PickRaster(const Texture2D* texture, float scale, SDL_FRect& source);

class QuadPainter {
 public:
  QuadPainter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}
  void Paint(const ScreenQuad& quad);
  // Limits painting to `clip` (backend pixels), or lifts the limit with null.
  void SetClip(const SDL_Rect* clip);

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
};

// A rectangle with the origin at the bottom left of an output `outputHeight` pixels high, in
// whole backend pixels (edges rounded to the nearest pixel).
SDL_Rect ToBackendRect(const Rect& rect, int outputHeight);

}  // namespace engine::detail
