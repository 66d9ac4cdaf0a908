/*
 * Builds the world-space box of a collider from its transform and derives bounds and ray hits from
 * it. Of turns the rotation into three axes and applies the scale to the centre and half sizes;
 * the other methods need only those values.
 */
#include "engine/core/physics/oriented_box.h"

#include <cmath>

#include "platform/objects/transform.h"
#include "platform/physics.h"

namespace engine::detail {

namespace {

// The columns of the rotation matrix of q, normalising q on the fly.
void AxesOf(const Quaternion& q, Vector3 (&axes)[3]) {
  const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Dividing by the squared length replaces normalising, without a square root. For (0, 0, 1, 1)
  // the norm is 2 and s is 1, so the x axis becomes (0, 1, 0), a quarter turn about z. An all-zero
  // quaternion gives s = 0 and the unturned axes.
  const float s = norm > 0.0f ? 2.0f / norm : 0.0f;
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  axes[0] = {1.0f - s * (y * y + z * z), s * (x * y + w * z), s * (x * z - w * y)};
  axes[1] = {s * (x * y - w * z), 1.0f - s * (x * x + z * z), s * (y * z + w * x)};
  axes[2] = {s * (x * z + w * y), s * (y * z - w * x), 1.0f - s * (x * x + y * y)};
}

}  // namespace

OrientedBox OrientedBox::Of(const Transform& transform, const Vector3& center,
                            const Vector3& size) {
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = transform.lossyScale();
  OrientedBox box;
  AxesOf(rotation, box.axes);
  // The centre is scaled along the object's own axes before these turn it into world space.
  box.center = transform.position() + box.axes[0] * (scale.x * center.x) +
               box.axes[1] * (scale.y * center.y) + box.axes[2] * (scale.z * center.z);
  // A negative scale mirrors the box, but a half size must stay positive for the slab test.
  box.half[0] = std::fabs(scale.x * size.x) * 0.5f;
  box.half[1] = std::fabs(scale.y * size.y) * 0.5f;
  box.half[2] = std::fabs(scale.z * size.z) * 0.5f;
  return box;
}

Bounds OrientedBox::bounds() const {
  Vector3 extents;
  for (int i = 0; i < 3; ++i) {
    // Each axis adds its reach along x, y and z. A box with halves of 1, turned 45 degrees about
    // z, reaches 0.707 + 0.707 = 1.414 in x and y.
    extents.x += std::fabs(axes[i].x) * half[i];
    extents.y += std::fabs(axes[i].y) * half[i];
    extents.z += std::fabs(axes[i].z) * half[i];
  }
  return Bounds(center, extents * 2.0f);
}

bool IntersectRay(const OrientedBox& box, const Vector3& origin, const Vector3& direction,
                  float maxDistance, BoxHit& hit) {
  return IntersectSlabs(box.center, box.axes, box.half, origin, direction, maxDistance, hit);
}

}  // namespace engine::detail
