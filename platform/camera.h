// Cameras: what part of the world the screen shows, and the conversions between screen,
// viewport and world coordinates that picking needs.
//
// A camera looks along its transform's forward (+z) with its up as screen up; only its
// position and rotation count (not its scale). Screen points are pixels with the origin at the
// bottom left; viewport points are 0..1 across the camera's rect. In both, z is the distance
// from the camera along forward.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"

namespace engine {

// A half-line: origin plus a unit direction (zero when built from a zero direction).
struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

  // The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera" (creation order), or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of the view in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical field of view in degrees (perspective), kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Width over height of the viewport in pixels, unless fixed with SetAspect.
  float aspect() const;
  void SetAspect(float aspect);
  // Follow the viewport's shape again.
  void ResetAspect();
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  // Drawing order: cameras with a lower depth draw first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Layers drawn, one bit per layer.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // The part of the screen drawn to, normalised (0, 0, 1, 1 is the whole screen).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  // The viewport in screen pixels (the rect clamped to the screen).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // A ray from the near plane through a screen point (z ignored). Orthographic: straight
  // along forward; perspective: away from the camera's position.
  Ray ScreenPointToRay(Vector3 position) const;
  Ray ViewportPointToRay(Vector3 position) const;
  // Screen point (z = distance along forward) to world and back.
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;

  // World to view space, in the renderer's convention: view space looks along -z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // View space to the clip cube [-1, 1]^3 (near plane at -1).
  Matrix4x4 projectionMatrix() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  // Half the view's width and height at `distance` along forward.
  Vector2 HalfExtentsAt(float distance) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float aspect_ = 0.0f;  // 0: follow the viewport
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  Color backgroundColor_ = Color(0.0f, 0.0f, 0.0f, 1.0f);
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Rect rect_ = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  uint64_t creationOrder_;
};

}  // namespace engine

NL_ENUM_NAMES(engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
