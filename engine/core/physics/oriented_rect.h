// A rectangle in the x/y plane with its own axes: the shape of a BoxCollider2D at the moment of
// a query.
#pragma once

#include "engine/core/physics/slab_ray.h"
#include "platform/math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::detail {

struct OrientedRect {
  Vector2 center;
  Vector2 axes[2];  // unit length: the object's x and y turned by its z rotation
  float half[2];    // never negative

  // The rectangle of `size` around `offset`, both in the object's space.
  static OrientedRect Of(const Transform& transform, const Vector2& offset, const Vector2& size);

  bool Contains(Vector2 point) const;
  // Half the size of the axis-aligned box that holds the rectangle.
  Vector2 extents() const;
};

// False when a ray (unit or zero direction) certainly misses a rectangle of `size` around
// `offset` in the space of an object at `position` with `scale`, whatever its rotation: a
// bounding-circle test that spares the rotation for most colliders. A zero direction asks
// whether the origin may lie inside.
inline bool MayHitRect(Vector2 position, Vector2 scale, Vector2 offset, Vector2 size,
                       Vector2 origin, Vector2 direction, float maxDistance) {
  // Within |scaled offset| + |scaled half size| of the position; (a + b)^2 <= 2 (a^2 + b^2).
  const float radiusSquared = 2.0f *
                              (Vector2::Scale(scale, offset).sqrMagnitude() +
                               (Vector2::Scale(scale, size) * 0.5f).sqrMagnitude()) *
                              (1.0f + 1e-5f);
  const Vector2 toCenter = position - origin;
  const float centerSquared = toCenter.sqrMagnitude();
  if (centerSquared <= radiusSquared) return true;
  const float along = Vector2::Dot(toCenter, direction);
  if (along < 0.0f || centerSquared - along * along > radiusSquared) return false;
  const float beyond = along - maxDistance;
  return beyond <= 0.0f || beyond * beyond <= radiusSquared;
}

using RectHit = SlabHit<Vector2>;

// Where a ray with a unit direction enters the rectangle within maxDistance. A ray that starts
// inside hits at distance 0 with the normal against its direction.
bool IntersectRay(const OrientedRect& rect, Vector2 origin, Vector2 direction, float maxDistance,
                  RectHit& hit);

}  // namespace engine::detail
