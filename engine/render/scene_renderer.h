// One picture of the game through an SDL renderer: every enabled camera by depth (clear, then
// its sprites by sorting order and distance), then the overlays (canvases, GUI) on top.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/quad_painter.h"
#include "engine/render/texture_cache.h"

struct SDL_Renderer;

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace engine::detail {

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  // Draws the picture into the renderer's whole output, which is `width` x `height` pixels.
  void DrawPicture(int width, int height);
  TextureCache& textures() { return textures_; }

 private:
  struct Visible {
    SpriteRenderer* renderer;
    float distance;
  };
  void DrawCamera(const Camera& camera);
  void CollectSprites(const Camera& camera);
  void DrawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void DrawOverlays();

  SDL_Renderer* renderer_;
  TextureCache textures_;
  QuadPainter painter_;
  DrawList overlay_;
  std::vector<Visible> visible_;
  int height_ = 0;
};

}  // namespace engine::detail
