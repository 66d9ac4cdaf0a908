/*
 * Answers point, ray and bounds queries for a rectangle, built from the transform at the time of
 * each query. A bounding-circle test comes first and spares the rotation for colliders that are
 * clearly too far away. Point queries enter through BoxHoldsPoint, which falls back to
 * TurnedBoxHoldsPoint here for a turned or parented box.
 */
#include <cmath>

#include "engine/core/physics/box_point_test.h"
#include "engine/core/physics/oriented_rect.h"
#include "engine/core/physics/placement.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics2d.h"

namespace engine {

NL_REGISTER_COMPONENT(BoxCollider2D, "engine");

namespace {
bool MayHit(const Transform& t, Vector2 offset, Vector2 size, Vector2 origin, Vector2 direction,
            float distance) {
  Vector3 position, scale;
  // Position and scale are enough here: the circle around the position covers the box at every
  // rotation.
  detail::PlacementOf(t, position, scale);
  return detail::MayHitRect(position, scale, offset, size, origin, direction, distance);
}

}  // namespace

bool detail::TurnedBoxHoldsPoint(const Transform& t, Vector2 offset, Vector2 size, Vector2 point) {
  // With a zero direction and zero length, the ray test shrinks to asking whether the point lies
  // in the bounding circle. Contains then gives the exact answer.
  return MayHit(t, offset, size, point, Vector2::zero(), 0.0f) &&
         detail::OrientedRect::Of(t, offset, size).Contains(point);
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  return detail::BoxHoldsPoint(*this, point);
}

bool BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                            RaycastHit2D& hit) const {
  const Transform& t = *transform();
  // The direction must be of unit length or zero. The caller's hit stays untouched on both early
  // returns.
  if (!MayHit(t, offset(), size_, origin, direction, distance)) return false;
  const auto rect = detail::OrientedRect::Of(t, offset(), size_);
  detail::RectHit rectHit;
  if (!detail::IntersectRay(rect, origin, direction, distance, rectHit)) return false;
  hit.collider = const_cast<BoxCollider2D*>(this);
  hit.distance = rectHit.distance;
  hit.normal = rectHit.normal;
  hit.point = origin + direction * rectHit.distance;
  // The share of the cast that was travelled: a hit at 2.5 on a cast of length 10 gives 0.25. A
  // zero or infinite length has no useful share and gives 0, which also avoids dividing by zero.
  hit.fraction = distance > 0.0f && distance < Mathf::Infinity ? rectHit.distance / distance : 0.0f;
  return true;
}

Bounds BoxCollider2D::bounds() const {
  const auto rect = detail::OrientedRect::Of(*transform(), offset(), size_);
  return Bounds(Vector3(rect.center.x, rect.center.y, transform()->position().z),
                Vector3(rect.extents() * 2.0f));
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size_);
}

}  // namespace engine
