/*
 * Answers ray and bounds queries for a box by building its world-space shape afresh from the
 * transform, so nothing needs updating when the object moves. Raycast first tries a cheap sphere
 * test, and works out the oriented box only when that cannot rule out a hit.
 */
#include "engine/core/physics/oriented_box.h"
#include "engine/core/physics/placement.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics.h"

namespace engine {

NL_REGISTER_COMPONENT(BoxCollider, "engine");

Bounds BoxCollider::bounds() const {
  return detail::OrientedBox::Of(*transform(), center_, size_).bounds();
}

// Expects a unit direction, as Physics passes it: the sphere test and the reported distance both
// rely on that. The caller's hit is written only when the box is hit.
bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (ray.direction.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
  const Transform& t = *gameObject()->transform();
  Vector3 position, scale;
  detail::PlacementOf(t, position, scale);
  if (!detail::MayHitBox(position, scale, center_, size_, ray.origin, ray.direction, maxDistance)) {
    return false;
  }
  const detail::OrientedBox box = detail::OrientedBox::Of(t, center_, size_);
  detail::BoxHit boxHit;
  if (!detail::IntersectRay(box, ray.origin, ray.direction, maxDistance, boxHit)) return false;
  hit.distance = boxHit.distance;
  hit.normal = boxHit.normal;
  hit.point = ray.GetPoint(boxHit.distance);
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("size", size_);
}

}  // namespace engine
