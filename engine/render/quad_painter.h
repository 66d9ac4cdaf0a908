// One quad in the backend's pixel space (origin top left, y down, angles clockwise): a texture
// region or a plain colour, tinted, turned about its centre; and the painters that draw it.
#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/math.h"

namespace engine {
class Texture2D;
}

namespace engine::detail {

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

// Paints quads into one output. The window paints through its SDL renderer; off-screen
// pictures through our own software painter, which is several times faster than SDL's
// scaling, tinting, blending copies.
class QuadPainter {
 public:
  virtual ~QuadPainter() = default;
  // Sets the pixels of `area` (the whole output when null) to `color`, without blending.
  virtual void Fill(const SDL_Rect* area, Color color) = 0;
  virtual void Paint(const ScreenQuad& quad) = 0;
  // Limits painting to `clip` (backend pixels), or lifts the limit with null.
  virtual void SetClip(const SDL_Rect* clip) = 0;
  // Ends a picture: texture copies that were not drawn for a while are dropped.
  virtual void EndPicture() = 0;
  // Drops every copy kept for earlier pictures (another scene is showing: its pictures are
  // not the last one's, and both should not be held at once).
  virtual void ForgetCopies() {}
};

// The 8-bit value of a colour channel, as both painters round it.
uint8_t ColorChannel(float value);

// A rectangle with the origin at the bottom left of an output `outputHeight` pixels high, in
// whole backend pixels (edges rounded to the nearest pixel).
SDL_Rect ToBackendRect(const Rect& rect, int outputHeight);

}  // namespace engine::detail
