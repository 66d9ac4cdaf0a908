// The point test of a BoxCollider2D, inline for queries that visit many colliders.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/objects/transform.h"
#include "platform/physics2d.h"

namespace engine::detail {

// The general test, for a box that is turned or has a parent (out of line).
bool TurnedBoxHoldsPoint(const Transform& t, Vector2 offset, Vector2 size, Vector2 point);

// Whether a box holds the point (edges included). Most items are roots that are not turned:
// then the box lies along the world axes and the test is a few subtractions, with the same
// result as the general one.
inline bool BoxHoldsPoint(const BoxCollider2D& box, Vector2 point) {
  const Transform& t = *box.transform();
  const Quaternion& q = t.localRotation();
  // Not turned about any axis: x, y and z are all zero (of either sign); a NaN counts as turned.
  const uint32_t turn =
      (std::bit_cast<uint32_t>(q.x) | std::bit_cast<uint32_t>(q.y) | std::bit_cast<uint32_t>(q.z))
      << 1;
  if (t.parent() || turn != 0) return TurnedBoxHoldsPoint(t, box.offset(), box.size(), point);
  const Vector3& position = t.localPosition();
  const Vector3& scale = t.localScale();
  const Vector2& offset = box.offset();
  const Vector2& size = box.size();
  const float dx = point.x - (position.x + offset.x * scale.x);
  const float dy = point.y - (position.y + offset.y * scale.y);
  // Both sides at once: a random point makes either branch a guess.
  const bool inX = std::fabs(dx) <= std::fabs(size.x * scale.x) * 0.5f;
  const bool inY = std::fabs(dy) <= std::fabs(size.y * scale.y) * 0.5f;
  return inX & inY;
}

}  // namespace engine::detail
