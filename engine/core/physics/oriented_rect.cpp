/*
 * Reduces a transform to a rectangle in the x/y plane, then answers point, extent and ray queries
 * on it. Of does all the work that depends on the transform, so the other methods read only the
 * centre, axes and half sizes.
 */
#include "engine/core/physics/oriented_rect.h"

#include <cmath>

#include "platform/objects/transform.h"

namespace engine::detail {

OrientedRect OrientedRect::Of(const Transform& transform, const Vector2& offset,
                              const Vector2& size) {
  // Only the turn about z counts; the object's x axis seen from the front gives it.
  const Vector3 right = transform.rotation() * Vector3::right();
  Vector2 x = Vector2(right.x, right.y).normalized();
  // An object turned so that its x axis points along z leaves no direction in the plane. The world
  // x axis stands in, since zero axes would make Contains accept every point.
  if (x == Vector2::zero()) x = Vector2::right();
  // Derived from x, so the two axes stay perpendicular however the object is tilted.
  const Vector2 y(-x.y, x.x);
  const Vector3 scale = transform.lossyScale();
  const Vector3 position = transform.position();

  OrientedRect rect;
  rect.axes[0] = x;
  rect.axes[1] = y;
  rect.center =
      Vector2(position.x, position.y) + x * (offset.x * scale.x) + y * (offset.y * scale.y);
  rect.half[0] = std::fabs(size.x * scale.x) * 0.5f;
  rect.half[1] = std::fabs(size.y * scale.y) * 0.5f;
  return rect;
}

bool OrientedRect::Contains(Vector2 point) const {
  const Vector2 relative = point - center;
  // Distances are measured along the rectangle's own axes, and points on an edge count as inside.
  return std::fabs(Vector2::Dot(relative, axes[0])) <= half[0] &&
         std::fabs(Vector2::Dot(relative, axes[1])) <= half[1];
}

Vector2 OrientedRect::extents() const {
  // With halves 2 and 1 and a quarter turn, the axes are (0, 1) and (-1, 0), which gives extents
  // of 1 in x and 2 in y.
  return {std::fabs(axes[0].x) * half[0] + std::fabs(axes[1].x) * half[1],
          std::fabs(axes[0].y) * half[0] + std::fabs(axes[1].y) * half[1]};
}

bool IntersectRay(const OrientedRect& rect, Vector2 origin, Vector2 direction, float maxDistance,
                  RectHit& hit) {
  return IntersectSlabs(rect.center, rect.axes, rect.half, origin, direction, maxDistance, hit);
}

}  // namespace engine::detail
