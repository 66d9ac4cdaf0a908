/*
 * Turns cameras, sprites and overlay quads into ScreenQuads and hands them to the painter in
 * back-to-front order. Coordinates arrive with y growing upwards and are mirrored with height_, so
 * DrawPicture must store the height before anything else is drawn. For each camera, CollectSprites
 * refills and sorts visible_, which DrawSprite then consumes before the next camera reuses it. The
 * clip set on the painter persists between calls, so each stage sets or lifts it for itself.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderers.h"
#include "platform/camera.h"
#include "platform/objects/game_object.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace engine::detail {

namespace {
// The cameras in drawing order: by depth, then creation order.
std::vector<Camera*> CamerasByDepth() {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

// Measures the region from the texture's top edge: y 10 and height 20 in a texture 100 high give a
// top of 70.
SDL_FRect TopLeftSource(const Rect& rect, const Texture2D& texture) {
  return SDL_FRect{rect.x, static_cast<float>(texture.height()) - (rect.y + rect.height),
                   rect.width, rect.height};
}
}  // namespace

void SceneRenderer::DrawPicture(int width, int height) {
  height_ = height;
  // A new scene draws other pictures: the last scene's copies go before the new ones are made.
  const int scene = SceneManager::GetActiveScene().handle();
  if (scene != scene_) painter_->ForgetCopies();
  scene_ = scene;
  painter_->SetClip(nullptr);
  // Pixels that no camera clears would otherwise keep what the output held before.
  painter_->Fill(nullptr, Color::black());
  (void)width;
  for (Camera* camera : CamerasByDepth()) DrawCamera(*camera);
  // The last camera leaves its viewport as the clip; overlays must reach the whole output.
  painter_->SetClip(nullptr);
  DrawOverlays();
  painter_->SetClip(nullptr);
  painter_->EndPicture();
}

void SceneRenderer::DrawCamera(const Camera& camera) {
  const SDL_Rect viewport = ToBackendRect(camera.pixelRect(), height_);
  if (viewport.w <= 0 || viewport.h <= 0) return;
  painter_->SetClip(&viewport);
  const CameraClearFlags flags = camera.clearFlags();
  // With other flags nothing is cleared, so this camera's sprites land on top of what earlier
  // cameras drew.
  if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
    // There is no sky to draw: a skybox camera clears to its background colour as well.
    painter_->Fill(&viewport, camera.backgroundColor());
  }
  CollectSprites(camera);
  for (const Visible& v : visible_) DrawSprite(camera, *v.renderer);
}

void SceneRenderer::CollectSprites(const Camera& camera) {
  visible_.clear();
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  EnabledSpriteRenderers().ForEach([&](SpriteRenderer* r) {
    if (r->isDying() || !r->isActiveAndEnabled()) return;
    const Sprite* sprite = r->sprite();
    if (!sprite || !sprite->texture()) return;
    // The mask on the layer keeps the shift within 32 bits: layer 33 is tested as layer 1.
    if ((camera.cullingMask() & (1 << (r->gameObject()->layer() & 31))) == 0) return;
    // Distance is measured along the view direction, not straight to the eye, so sprites in a
    // plane parallel to the screen tie wherever they stand.
    visible_.push_back({r, Vector3::Dot(r->transform()->position() - eye, forward)});
  });
  // Sorting order first; within one order the farthest first; then creation order.
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
    if (a.renderer->sortingOrder() != b.renderer->sortingOrder()) {
      return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    }
    if (a.distance != b.distance) return a.distance > b.distance;
    // std::sort does not keep equal elements in order; without this last key, overlapping sprites
    // could swap places between pictures.
    return a.renderer->creationOrder() < b.renderer->creationOrder();
  });
}

void SceneRenderer::DrawSprite(const Camera& camera, const SpriteRenderer& r) {
  const Sprite& sprite = *r.sprite();
  const Rect& rect = sprite.rect();
  const float w = rect.width / sprite.pixelsPerUnit(), h = rect.height / sprite.pixelsPerUnit();
  const Matrix4x4 toWorld = r.transform()->localToWorldMatrix();
  // The transform's origin is the sprite's pivot, so the centre lies off it: a sprite 2 units wide
  // with pivot x 0 has its centre 1 unit to the right.
  const Vector3 centre =
      toWorld.MultiplyPoint3x4({(0.5f - sprite.pivot().x) * w, (0.5f - sprite.pivot().y) * h, 0});
  const Vector3 onScreen = camera.WorldToScreenPoint(centre);
  // Projecting the sprite's full width and height as vectors from the centre yields pixel size,
  // turn and mirroring at once, whatever scale or parent transform is involved.
  const Vector3 xAxis =
      camera.WorldToScreenPoint(centre + toWorld.MultiplyVector({w, 0, 0})) - onScreen;
  const Vector3 yAxis =
      camera.WorldToScreenPoint(centre + toWorld.MultiplyVector({0, h, 0})) - onScreen;

  ScreenQuad quad;
  quad.width = std::hypot(xAxis.x, xAxis.y);
  quad.height = std::hypot(yAxis.x, yAxis.y);
  // Also stops a region of zero width before it divides the raster scale below.
  if (quad.width < 1e-3f || quad.height < 1e-3f) return;
  quad.centre = SDL_FPoint{onScreen.x, static_cast<float>(height_) - onScreen.y};
  // Screen y grows upwards here and downwards in the backend: the turn changes direction.
  quad.clockwiseDegrees = -std::atan2(xAxis.y, xAxis.x) * Mathf::Rad2Deg;
  // A negative cross product means the axes have changed handedness. With x scaled by -1 the axes
  // become (-10, 0) and (0, 10), the product is -100 and the angle is 180 degrees; flipping y as
  // well turns that half turn into a plain left-right mirror.
  const bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0.0f;
  quad.flipX = r.flipX();
  quad.flipY = r.flipY() != mirrored;
  quad.color = r.color();
  quad.source = TopLeftSource(rect, *sprite.texture());
  // The source must be filled in first, because PickRaster moves it onto the raster it picks.
  quad.texture = PickRaster(sprite.texture(), quad.width / rect.width, quad.source);
  painter_->Paint(quad);
}

void SceneRenderer::DrawOverlays() {
  overlay_.Clear();
  OverlayDrawers::DrawAll(overlay_);
  // Negative indexes mean no clip. Neighbouring quads with the same index share one SetClip call.
  int clip = -2;
  for (const DrawQuad& q : overlay_.quads()) {
    if (q.clip != clip) {
      clip = q.clip;
      if (clip < 0) {
        painter_->SetClip(nullptr);
      } else {
        const SDL_Rect box = ToBackendRect(overlay_.clips()[static_cast<size_t>(clip)], height_);
        painter_->SetClip(&box);
      }
    }
    if (q.clip >= 0) {
      const Rect& box = overlay_.clips()[static_cast<size_t>(q.clip)];
      if (box.width <= 0.0f || box.height <= 0.0f) continue;
    }
    ScreenQuad quad;
    quad.width = q.target.width;
    quad.height = q.target.height;
    quad.color = q.color;
    quad.flipX = q.flipX;
    quad.flipY = q.flipY;
    quad.clockwiseDegrees = -q.rotationDegrees;
    // Turning about the pivot is turning about the centre after moving the centre round it.
    Vector2 centre = q.target.center();
    if (quad.clockwiseDegrees != 0.0f) {
      const float radians = q.rotationDegrees * Mathf::Deg2Rad;
      const Vector2 arm = centre - q.pivot;
      // Counter-clockwise with y up: an arm of (10, 0) turned by 90 degrees becomes (0, 10),
      // straight above the pivot.
      centre = q.pivot + Vector2(arm.x * std::cos(radians) - arm.y * std::sin(radians),
                                 arm.x * std::sin(radians) + arm.y * std::cos(radians));
    }
    quad.centre = SDL_FPoint{centre.x, static_cast<float>(height_) - centre.y};
    if (q.texture) {
      quad.source = TopLeftSource(q.source, *q.texture);
      quad.texture = PickRaster(
          q.texture, q.source.width > 0 ? q.target.width / q.source.width : 1.0f, quad.source);
    }
    painter_->Paint(quad);
  }
}

}  // namespace engine::detail
