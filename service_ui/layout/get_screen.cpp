/*
 * Derives the visible world rectangle from an orthographic camera: half extents around the
 * camera's position give two corners, and each edge query takes one coordinate of a corner.
 * Nothing is cached, so a query looks the camera up again and follows its current position and
 * zoom.
 */
#include "service_ui/layout/get_screen.h"

#include "platform/objects/transform.h"

namespace Kedo {

engine::Camera* GetScreen::FindCamera() {
  if (engine::Camera* main = engine::Camera::main()) return main;
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  for (engine::Camera* camera : cameras) {
    if (camera->name() == "Main Camera") return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

namespace {
engine::Vector3 HalfExtents(const engine::Camera& cam) {
  const float size = cam.orthographicSize();
  // The orthographic size is half the visible height: size 5 at aspect 1.6 gives (8, 5), a view 16
  // wide and 10 high. The zero z leaves both corners at the camera's own depth.
  return engine::Vector3(size * cam.aspect(), size, 0.0f);
}
}  // namespace

engine::Vector3 GetScreen::MinWorld(const engine::Camera* cam) {
  if (!cam) return engine::Vector3::zero();
  return cam->transform()->position() - HalfExtents(*cam);
}

engine::Vector3 GetScreen::MaxWorld(const engine::Camera* cam) {
  if (!cam) return engine::Vector3::zero();
  return cam->transform()->position() + HalfExtents(*cam);
}

float GetScreen::left() { return MinWorld(FindCamera()).x; }
float GetScreen::right() { return MaxWorld(FindCamera()).x; }
float GetScreen::bottom() { return MinWorld(FindCamera()).y; }
float GetScreen::top() { return MaxWorld(FindCamera()).y; }

float GetScreen::width() {
  const engine::Camera* cam = FindCamera();
  return cam ? 2.0f * cam->orthographicSize() * cam->aspect() : 0.0f;
}

float GetScreen::height() {
  const engine::Camera* cam = FindCamera();
  return cam ? 2.0f * cam->orthographicSize() : 0.0f;
}

engine::Vector3 GetScreen::ScreenToWorldPoint(engine::Vector3 point) {
  const engine::Camera* cam = FindCamera();
  return cam ? cam->ScreenToWorldPoint(point) : point;
}

engine::Vector3 GetScreen::WorldToScreenPoint(engine::Vector3 point) {
  const engine::Camera* cam = FindCamera();
  return cam ? cam->WorldToScreenPoint(point) : point;
}

}  // namespace Kedo
