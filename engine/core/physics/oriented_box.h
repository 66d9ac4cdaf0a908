// A box in world space with its own axes: the shape of a BoxCollider at the moment of a query.
#pragma once

#include "engine/core/physics/slab_ray.h"
#include "platform/math.h"

namespace engine {
class Transform;
struct Bounds;
}  // namespace engine

namespace engine::detail {

struct OrientedBox {
  Vector3 center;
  Vector3 axes[3];  // unit length, along the object's x, y and z
  float half[3];    // half the size along each axis, never negative (0 for a flat box)

  // The box of `size` around `center`, both in the space of `transform`. Scale comes from the
  // transform's lossy scale, so a zero scale flattens the box instead of breaking it.
  static OrientedBox Of(const Transform& transform, const Vector3& center, const Vector3& size);

  Bounds bounds() const;
};

// Whether the ray passes within the sphere of squared radius `radiusSquared` around `center`.
inline bool PassesSphere(const Vector3& center, float radiusSquared, const Vector3& origin,
                         const Vector3& direction, float maxDistance) {
  const Vector3 toCenter = center - origin;
  const float centerSquared = toCenter.sqrMagnitude();
  if (centerSquared <= radiusSquared) return true;  // starts inside the sphere
  const float along = Vector3::Dot(toCenter, direction);
  if (along < 0.0f) return false;  // the sphere lies behind the origin
  if (centerSquared - along * along > radiusSquared) return false;
  const float beyond = along - maxDistance;
  return beyond <= 0.0f || beyond * beyond <= radiusSquared;
}

// False when the ray certainly misses a box of `size` around `center` in the space of a transform
// at `position` with `scale` (whatever its rotation): a bounding-sphere test that needs no
// rotation, so that most boxes of a room are ruled out cheaply.
inline bool MayHitBox(const Vector3& position, const Vector3& scale, const Vector3& center,
                      const Vector3& size, const Vector3& origin, const Vector3& direction,
                      float maxDistance) {
  // The box lies within |scaled centre| + |scaled half size| of the position; (a + b)^2 is at
  // most 2 (a^2 + b^2), which spares two square roots.
  const float offset = Vector3::Scale(scale, center).sqrMagnitude();
  const float reach = (Vector3::Scale(scale, size) * 0.5f).sqrMagnitude();
  const float radiusSquared = 2.0f * (offset + reach) * (1.0f + 1e-5f);
  return PassesSphere(position, radiusSquared, origin, direction, maxDistance);
}

using BoxHit = SlabHit<Vector3>;

// Where the ray (unit direction) enters the box within maxDistance. A ray that starts inside
// hits at distance 0 with the normal against its direction.
bool IntersectRay(const OrientedBox& box, const Vector3& origin, const Vector3& direction,
                  float maxDistance, BoxHit& hit);

}  // namespace engine::detail
