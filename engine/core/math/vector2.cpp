/*
 * Moves, clamps, measures and prints 2D vectors. Lengths are compared squared, so a square root is
 * taken only when a vector must be rescaled.
 */
#include "platform/math/vector2.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/float_format.h"
#include "platform/math/mathf.h"

namespace engine {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // Equal points return here, before the division by their distance. Otherwise a step of 1 from
  // (0, 0) towards (3, 4) gives (0.6, 0.8), and a negative step moves away from the target.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  // atan2 of cross and dot stays precise for tiny angles, where acos of the dot does not.
  const double cross = double(from.x) * to.y - double(from.y) * to.x;
  const double dot = double(from.x) * to.x + double(from.y) * to.y;
  return static_cast<float>(std::atan2(std::abs(cross), dot) * (180.0 / 3.14159265358979323846));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The cross product is positive when to lies counter-clockwise of from, with x right and y up.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

std::string Vector2::ToString() const { return detail::FormatTuple("(", {x, y}, 2); }

std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << v.ToString(); }

}  // namespace engine
