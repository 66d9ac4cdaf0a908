/*
 * Moves, clamps, measures, projects and prints 3D vectors. Angles are worked out in double without
 * normalising the inputs, because both atan2 arguments carry the same length factor and it
 * cancels.
 */
#include "platform/math/vector3.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/float_format.h"
#include "platform/math/mathf.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  // A zero vector returns here for any maxLength, so the division below has a nonzero length.
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // atan2 of |cross| and dot stays precise for tiny angles, where acos of the dot does not.
  const double cx = double(from.y) * to.z - double(from.z) * to.y;
  const double cy = double(from.z) * to.x - double(from.x) * to.z;
  const double cz = double(from.x) * to.y - double(from.y) * to.x;
  const double dot = double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z;
  // A zero vector makes both arguments 0, and atan2 then gives an angle of 0.
  const double radians = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
  return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The axis only picks the sign: from x to y is 90 about +z and -90 about -z.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = onNormal.sqrMagnitude();
  // Below this the direction of onNormal is rounding noise.
  if (sqrLength < 1e-15f) return zero();
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
  // 0) gives 2 * 6 / 4 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

std::string Vector3::ToString() const { return detail::FormatTuple("(", {x, y, z}, 2); }

std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << v.ToString(); }

}  // namespace engine
