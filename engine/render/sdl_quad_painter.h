// Paints quads through an SDL renderer (the window): SDL's copies, its rotating copy for quads
// that turn or flip, textures uploaded through a TextureCache.
#pragma once

#include "engine/render/quad_painter.h"
#include "engine/render/texture_cache.h"

struct SDL_Renderer;

namespace engine::detail {

class SdlQuadPainter final : public QuadPainter {
 public:
  explicit SdlQuadPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}
  void Fill(const SDL_Rect* area, Color color) override;
  void Paint(const ScreenQuad& quad) override;
  void SetClip(const SDL_Rect* clip) override;
  void EndPicture() override { textures_.EndPicture(); }

 private:
  SDL_Renderer* renderer_;
  TextureCache textures_;
};

}  // namespace engine::detail
