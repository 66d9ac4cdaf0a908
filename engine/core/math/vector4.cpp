/*
 * Moves, clamps, measures and prints 4D vectors, with w counted as an ordinary fourth component in
 * lengths and distances.
 */
#include "platform/math/vector4.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/float_format.h"

namespace engine {

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // The step is compared squared, so the explicit sign check keeps a negative step from passing as
  // a positive one and snapping to the target.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::ClampMagnitude(Vector4 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

// Four dimensions have no two-vector cross product to measure the sine, so the sides of the
// rhombus spanned by the unit vectors' difference and sum serve instead.
float Vector4::Angle(Vector4 from, Vector4 to) {
  // 2 * atan2(|u - v|, |u + v|) of the unit vectors: precise for tiny and near-180 angles.
  const double a[4] = {from.x, from.y, from.z, from.w};
  const double b[4] = {to.x, to.y, to.z, to.w};
  double lengthA = 0.0;
  double lengthB = 0.0;
  for (int i = 0; i < 4; ++i) {
    lengthA += a[i] * a[i];
    lengthB += b[i] * b[i];
  }
  lengthA = std::sqrt(lengthA);
  lengthB = std::sqrt(lengthB);
  // A zero vector has no direction to normalise, so the angle is defined as 0.
  if (lengthA == 0.0 || lengthB == 0.0) return 0.0f;
  double difference = 0.0;
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double u = a[i] / lengthA;
    const double v = b[i] / lengthB;
    difference += (u - v) * (u - v);
    sum += (u + v) * (u + v);
  }
  // The lengths are 2 sin and 2 cos of half the angle. Perpendicular vectors give two equal
  // lengths, so atan2 yields 45 degrees, doubled to 90.
  const double radians = 2.0 * std::atan2(std::sqrt(difference), std::sqrt(sum));
  return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

std::string Vector4::ToString() const { return detail::FormatTuple("(", {x, y, z, w}, 2); }

std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << v.ToString(); }

}  // namespace engine
