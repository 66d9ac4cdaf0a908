// GraphicRaycaster (graphics of a canvas), PhysicsRaycaster (3D colliders through a camera) and
// Physics2DRaycaster (2D colliders through a camera).
#include <algorithm>

#include "engine/ui/canvas_walk.h"
#include "platform/camera.h"
#include "platform/physics2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/graphic.h"

namespace engine {

NL_REGISTER_COMPONENT(GraphicRaycaster, "engine");
NL_REGISTER_COMPONENT(PhysicsRaycaster, "engine");
NL_REGISTER_COMPONENT(Physics2DRaycaster, "engine");

namespace {
// Whether a graphic takes the tap: a target under the point, inside every mask above it, and
// not let through by a canvas group. The cheap rectangle test goes first: most graphics are
// not under the point, and the groups are found by walking up the parents.
bool TakesTap(const Graphic& graphic, Vector2 point, const std::vector<const Mask*>& masks) {
  if (!graphic.raycastTarget() || !graphic.isActiveAndEnabled() || graphic.isDying()) return false;
  if (!graphic.Raycast(point)) return false;
  for (const Mask* mask : masks) {
    if (!mask->Contains(point)) return false;
  }
  return CanvasGroup::BlocksRaycastsOf(graphic.gameObject());
}
}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled() || canvas->rootCanvas() != canvas) return;
  // Kept across calls (main thread only): a walk allocates nothing once warm.
  static std::vector<const Mask*> masks;
  masks.clear();
  int depth = 0;
  auto enter = [&](GameObject& object) {
    ++depth;
    if (auto* graphic = object.GetComponent<Graphic>();
        graphic && TakesTap(*graphic, eventData.position, masks)) {
      RaycastResult hit;
      hit.gameObject = &object;
      hit.module = this;
      hit.sortingOrder = canvas->sortingOrder();
      hit.depth = depth;
      hit.screenPosition = eventData.position;
      hit.worldPosition = Vector3(eventData.position.x, eventData.position.y, 0.0f);
      results.push_back(hit);
    }
    if (auto* mask = object.GetComponent<Mask>(); mask && mask->isActiveAndEnabled())
      masks.push_back(mask);
    return true;
  };
  auto leave = [&](GameObject& object) {
    if (!masks.empty() && masks.back()->gameObject() == &object) masks.pop_back();
  };
  detail::WalkCanvas(*canvas, enter, leave);
}

void GraphicRaycaster::Fields(FieldVisitor& v) {
  v("ignoreReversedGraphics", ignoreReversedGraphics_);
}

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
  Camera* camera = eventCamera();
  if (!camera || !camera->isActiveAndEnabled()) return;
  if (!camera->pixelRect().Contains(eventData.position)) return;
  const Ray ray =
      camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
  const float reach =
      maxRayDistance_ > 0.0f ? maxRayDistance_ : camera->farClipPlane() - camera->nearClipPlane();
  const int mask = camera->cullingMask() & eventMask_.value;
  // Kept across calls (main thread only), so that picking does not allocate once warm.
  static std::vector<RaycastHit> hits;
  Physics::RaycastAll(ray, hits, reach, mask);
  for (const RaycastHit& hit : hits) {
    RaycastResult result;
    result.gameObject = hit.gameObject();
    result.module = this;
    result.distance = hit.distance;
    result.screenPosition = eventData.position;
    result.worldPosition = hit.point;
    results.push_back(result);
  }
}

void PhysicsRaycaster::Fields(FieldVisitor& v) {
  v("eventMask", eventMask_);
  v("maxRayDistance", maxRayDistance_);
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& results) {
  Camera* camera = eventCamera();
  if (!camera || !camera->isActiveAndEnabled()) return;
  if (!camera->pixelRect().Contains(eventData.position)) return;
  const Vector3 world =
      camera->ScreenToWorldPoint(Vector3(eventData.position.x, eventData.position.y, 0.0f));
  const int mask = camera->cullingMask() & eventMask_.value;
  const float cameraZ = camera->transform()->position().z;
  static std::vector<Collider2D*> colliders;  // kept across calls, as above
  Physics2D::OverlapPointAll(Vector2(world.x, world.y), colliders, mask);
  const size_t first = results.size();
  for (Collider2D* collider : colliders) {
    RaycastResult result;
    result.gameObject = collider->gameObject();
    result.module = this;
    // Distance from the camera along z, so that the front collider comes first.
    result.distance = collider->transform()->position().z - cameraZ;
    result.screenPosition = eventData.position;
    result.worldPosition = Vector3(world.x, world.y, collider->transform()->position().z);
    results.push_back(result);
  }
  std::stable_sort(
      results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
      [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
}

}  // namespace engine
