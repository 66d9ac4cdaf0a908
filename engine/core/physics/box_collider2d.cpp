#include <cmath>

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
  detail::PlacementOf(t, position, scale);
  return detail::MayHitRect(position, scale, offset, size, origin, direction, distance);
}

// Kept out of line, so that the short way of the unturned box stays short.
[[gnu::noinline]] bool TurnedBoxHolds(const Transform& t, Vector2 offset, Vector2 size,
                                      Vector2 point) {
  return MayHit(t, offset, size, point, Vector2::zero(), 0.0f) &&
         detail::OrientedRect::Of(t, offset, size).Contains(point);
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
  const Transform& t = *gameObject()->transform();
  // Most items are not turned: then the box lies along the world axes and the test is a few
  // subtractions, with the same result as the general one.
  const Quaternion& q = t.localRotation();
  if (t.parent() || q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
    return TurnedBoxHolds(t, offset(), size_, point);
  }
  const Vector3& position = t.localPosition();
  const Vector3& scale = t.localScale();
  const float dx = point.x - (position.x + offset().x * scale.x);
  const float dy = point.y - (position.y + offset().y * scale.y);
  // Both sides at once: a random point makes either branch a guess.
  const bool inX = std::fabs(dx) <= std::fabs(size_.x * scale.x) * 0.5f;
  const bool inY = std::fabs(dy) <= std::fabs(size_.y * scale.y) * 0.5f;
  return inX & inY;
}

bool BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                            RaycastHit2D& hit) const {
  const Transform& t = *gameObject()->transform();
  if (!MayHit(t, offset(), size_, origin, direction, distance)) return false;
  const auto rect = detail::OrientedRect::Of(t, offset(), size_);
  detail::RectHit rectHit;
  if (!detail::IntersectRay(rect, origin, direction, distance, rectHit)) return false;
  hit.collider = const_cast<BoxCollider2D*>(this);
  hit.distance = rectHit.distance;
  hit.normal = rectHit.normal;
  hit.point = origin + direction * rectHit.distance;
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
