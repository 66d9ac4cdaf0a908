/*
 * Keeps track of the enabled cameras and converts points between screen pixels, viewport fractions
 * and world space. A camera joins the shared list when enabled and leaves it when disabled or
 * destroyed; the main camera is picked from that list by tag. Screen conversions go through
 * viewport space, and both directions share the same pixel rectangle and view extents, so they
 * undo each other. The matrices are built from the same transform and lens settings.
 */
#include "platform/camera.h"

#include <cmath>

#include "engine/core/physics/creation_ordered_list.h"
#include "platform/objects/game_object.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace engine {

NL_REGISTER_COMPONENT(Camera, "engine");

namespace {
detail::CreationOrderedList<Camera> enabledCameras;
NL_STATIC_RESET([] { enabledCameras.Clear(); });

// At 180 degrees the half angle is 90, where the tangent has no finite value; at 0 the tangent is
// 0 and projectionMatrix would divide by it.
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinFieldOfView = 1e-5f;

// Keeps a division away from zero without changing its sign.
float NonZero(float value) {
  constexpr float kTiny = 1e-7f;
  if (std::fabs(value) >= kTiny) return value;
  // Zero counts as positive: 0 becomes 1e-7, while -3e-9 becomes -1e-7.
  return value < 0.0f ? -kTiny : kTiny;
}
}  // namespace

// Taken once, so a camera that is disabled and enabled again returns with the same number.
Camera::Camera() : creationOrder_(detail::NextCreationOrder()) {}

// Covers a camera destroyed while still listed, which would leave a dangling pointer behind.
Camera::~Camera() { enabledCameras.Remove(this); }

void Camera::OnEnable() { enabledCameras.Add(this, creationOrder_); }

void Camera::OnDisable() { enabledCameras.Remove(this); }

// Gives the first match in list order, or null when no enabled camera has the tag. Dying cameras
// may still be listed and are passed over.
Camera* Camera::main() {
  for (size_t i = 0; i < enabledCameras.size(); ++i) {
    Camera* camera = enabledCameras[i];
    if (!camera->isDying() && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  enabledCameras.ForEach([&cameras](Camera* c) {
    if (!c->isDying()) cameras.push_back(c);
  });
  return cameras;
}

// Counts the filtered copy, because the list's own size would include dying cameras.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::SetFieldOfView(float degrees) {
  fieldOfView_ = Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

// ---- Viewport ----------------------------------------------------------------------------------

float Camera::aspect() const {
  // A positive value is an explicit override; 0 means the ratio follows pixelRect(). An empty
  // rectangle gives 1 instead of a division by zero.
  if (aspect_ > 0.0f) return aspect_;
  const Rect pixels = pixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : 0.0f; }

void Camera::ResetAspect() { aspect_ = 0.0f; }

Rect Camera::pixelRect() const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Min and Max put the edges in order when the rect has a negative size, and the clamp cuts it to
  // the screen. On an 800 pixel wide screen, x 0.5 with width 1 runs from 400 to 800.
  const float xMin = Mathf::Clamp01(Mathf::Min(rect_.xMin(), rect_.xMax()));
  const float xMax = Mathf::Clamp01(Mathf::Max(rect_.xMin(), rect_.xMax()));
  const float yMin = Mathf::Clamp01(Mathf::Min(rect_.yMin(), rect_.yMax()));
  const float yMax = Mathf::Clamp01(Mathf::Max(rect_.yMin(), rect_.yMax()));
  return Rect::MinMaxRect(xMin * width, yMin * height, xMax * width, yMax * height);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }

int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

// With a 90 degree field of view and aspect 2, distance 10 gives half extents of 20 by 10. An
// orthographic camera ignores the distance. In perspective a negative distance gives negative
// extents.
Vector2 Camera::HalfExtentsAt(float distance) const {
  const float halfHeight =
      orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

// ---- Conversions -------------------------------------------------------------------------------

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  return {(position.x - pixels.x) / NonZero(pixels.width),
          (position.y - pixels.y) / NonZero(pixels.height), position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const Vector2 half = HalfExtentsAt(position.z);
  // Maps 0..1 to -1..1, so 0.5 lies on the view axis and 1 at the right or top edge. z is the
  // distance ahead of the camera, in world units.
  const Vector3 local((position.x * 2.0f - 1.0f) * half.x, (position.y * 2.0f - 1.0f) * half.y,
                      position.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 local =
      Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
  // In perspective the extents shrink to 0 at the camera's own depth, hence NonZero below. A
  // negative z in the result means the point is behind the camera.
  const Vector2 half = HalfExtentsAt(local.z);
  return {local.x / NonZero(half.x * 2.0f) + 0.5f, local.y / NonZero(half.y * 2.0f) + 0.5f,
          local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
  // Rays start on the near plane, not at the camera. Orthographic rays are all parallel to the
  // forward axis.
  const Vector3 onNearPlane = ViewportToWorldPoint({position.x, position.y, nearClipPlane_});
  if (orthographic_) return Ray(onNearPlane, transform()->forward());
  // Through the point one unit ahead, so that a near plane at 0 still gives a direction.
  const Vector3 ahead = ViewportToWorldPoint({position.x, position.y, 1.0f});
  return Ray(onNearPlane, ahead - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

// ---- Matrices ----------------------------------------------------------------------------------

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Quaternion inverse = Quaternion::Inverse(transform()->rotation());
  const Matrix4x4 toLocal =
      Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-transform()->position());
  // Points ahead have positive z in the transform's space but negative z in camera space, so z is
  // flipped last.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * toLocal;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // The inverse of worldToCameraMatrix: the flip undoes itself and so comes first here. The
  // transform's scale is left out of both.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()) *
         Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic_) {
    const Vector2 half = HalfExtentsAt(0.0f);
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane_, farClipPlane_);
  }
  const float focal = 1.0f / std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  // Normally negative. With near 1 and far 3 it is -2, so m(2, 2) is -2 and m(2, 3) is -3: camera
  // z -1 ends at depth -1 and z -3 at 3 / 3 = 1.
  const float depthRange = NonZero(nearClipPlane_ - farClipPlane_);
  Matrix4x4 m;
  m(0, 0) = focal / aspect();
  m(1, 1) = focal;
  m(2, 2) = (farClipPlane_ + nearClipPlane_) / depthRange;
  m(2, 3) = 2.0f * farClipPlane_ * nearClipPlane_ / depthRange;
  m(3, 2) = -1.0f;
  return m;
}

// The strings are the keys used in data files, so renaming one breaks files that use it. The
// aspect override is not among them.
void Camera::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("orthographic", orthographic_);
  v("orthographicSize", orthographicSize_);
  v("fieldOfView", fieldOfView_);
  v("nearClipPlane", nearClipPlane_);
  v("farClipPlane", farClipPlane_);
  v("depth", depth_);
  v("cullingMask", cullingMask_);
  v("backgroundColor", backgroundColor_);
  v("clearFlags", clearFlags_);
  v("rect", rect_);
}

}  // namespace engine
