// The point test of a BoxCollider2D, inline for queries that visit many colliders.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/objects/transform.h"
#include "platform/physics2d.h"

namespace engine::detail {

// The general test, for a box that is turned or has a parent (out of line).
bool TurnedBoxHoldsPoint(const Transform& t, Vector2 offset, Vector2 size, Vector2 point);

// x and y side by side in one register: each lane rounds as the axis would on its own.
using FloatPair = float __attribute__((vector_size(8)));
using BitsPair = uint32_t __attribute__((vector_size(8)));

inline FloatPair PairAt(const float* xy) {
  FloatPair pair;
  std::memcpy(&pair, xy, sizeof pair);
  return pair;
}

inline FloatPair Abs(FloatPair v) {
  return std::bit_cast<FloatPair>(std::bit_cast<BitsPair>(v) & 0x7FFFFFFFu);
}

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
  const FloatPair scale = PairAt(&t.localScale().x);
  const FloatPair centre = PairAt(&t.localPosition().x) + PairAt(&box.offset().x) * scale;
  const FloatPair distance = FloatPair{point.x, point.y} - centre;
  const FloatPair half = Abs(PairAt(&box.size().x) * scale) * 0.5f;
  // Both axes at once: a random point makes a branch per axis a guess.
  const auto inside = Abs(distance) <= half;
  return (inside[0] & inside[1]) != 0;
}

}  // namespace engine::detail
