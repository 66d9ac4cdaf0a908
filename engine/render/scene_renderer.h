// One picture of the game through a quad painter: every enabled camera by depth (clear, then
// its sprites by sorting order and distance), then the overlays (canvases, GUI) on top.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/quad_painter.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace engine::detail {

class SceneRenderer {
 public:
  explicit SceneRenderer(std::unique_ptr<QuadPainter> painter) : painter_(std::move(painter)) {}
  // Draws the picture into the painter's whole output, which is `width` x `height` pixels.
  void DrawPicture(int width, int height);

 private:
  struct Visible {
    SpriteRenderer* renderer;
    float distance;
  };
  void DrawCamera(const Camera& camera);
  void CollectSprites(const Camera& camera);
  void DrawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void DrawOverlays();

  std::unique_ptr<QuadPainter> painter_;
  DrawList overlay_;
  std::vector<Visible> visible_;
  int height_ = 0;
  int scene_ = 0;  // the active scene of the last picture
};

}  // namespace engine::detail
