// Rotations are computed in double and rounded once, so that round trips through Euler angles
// and matrices stay within float precision even close to gimbal lock.
#include "platform/math/quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/float_format.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
// Below this cos(x) the Euler x angle is treated as exactly +-90 degrees (gimbal lock); it is
// well above the rounding noise of a float quaternion built for x = 90.
constexpr double kGimbalLockCos = 1e-6;

struct DVec3 {
  double x, y, z;
};

struct DQuat {
  double x, y, z, w;
};

DVec3 ToDouble(Vector3 v) { return {v.x, v.y, v.z}; }
DQuat ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToFloat(const DQuat& q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}

double Length(const DVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double Dot(const DVec3& a, const DVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DVec3 Cross(const DVec3& a, const DVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
DVec3 Scaled(const DVec3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

double Length(const DQuat& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }
DQuat Scaled(const DQuat& q, double s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
// Unit copy; identity for a zero quaternion.
DQuat Normalized(const DQuat& q) {
  const double length = Length(q);
  return length > 0.0 ? Scaled(q, 1.0 / length) : DQuat{0.0, 0.0, 0.0, 1.0};
}
DQuat Multiply(const DQuat& a, const DQuat& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
DQuat Conjugate(const DQuat& q) { return {-q.x, -q.y, -q.z, q.w}; }

// Radians to degrees in [0, 360), checked after rounding so 359.9999999 cannot become 360.
float WrapDegrees(double radians) {
  float degrees = static_cast<float>(radians * kRadToDeg);
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees -= 360.0f;
  return degrees == 0.0f ? 0.0f : degrees;  // no -0
}

// Rotation matrix with the given orthonormal columns (right, up, forward) as a quaternion.
DQuat FromBasis(const DVec3& r, const DVec3& u, const DVec3& f) {
  const double m00 = r.x, m10 = r.y, m20 = r.z;
  const double m01 = u.x, m11 = u.y, m21 = u.z;
  const double m02 = f.x, m12 = f.y, m22 = f.z;
  const double trace = m00 + m11 + m22;
  // Take the root of the largest diagonal term, so that nothing is divided by a tiny number.
  if (trace > 0.0) {
    const double s = 0.5 / std::sqrt(trace + 1.0);
    return {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s};
  }
  if (m00 > m11 && m00 > m22) {
    const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  }
  if (m11 > m22) {
    const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  }
  const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
  return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

// Half-way construction of the shortest arc between two unit vectors.
DQuat ShortestArc(const DVec3& from, const DVec3& to) {
  const double dot = Dot(from, to);
  if (1.0 + dot < 1e-12) {
    // Opposite directions: any axis perpendicular to `from` works; pick a stable one.
    DVec3 axis = Cross(from, DVec3{1.0, 0.0, 0.0});
    if (Length(axis) < 1e-6) axis = Cross(from, DVec3{0.0, 1.0, 0.0});
    axis = Scaled(axis, 1.0 / Length(axis));
    return {axis.x, axis.y, axis.z, 0.0};
  }
  const DVec3 axis = Cross(from, to);
  return Normalized(DQuat{axis.x, axis.y, axis.z, 1.0 + dot});
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // Expanded product AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                  cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::eulerAngles() const {
  const DQuat q = ToDouble(*this);
  const double norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (norm == 0.0) return Vector3::zero();
  // The rotation matrix entries that R = Ry * Rx * Rz needs (s also normalises q).
  const double s = 2.0 / norm;
  const double m00 = 1.0 - s * (q.y * q.y + q.z * q.z);
  const double m02 = s * (q.x * q.z + q.w * q.y);
  const double m10 = s * (q.x * q.y + q.w * q.z);
  const double m11 = 1.0 - s * (q.x * q.x + q.z * q.z);
  const double m12 = s * (q.y * q.z - q.w * q.x);
  const double m20 = s * (q.x * q.z - q.w * q.y);
  const double m22 = 1.0 - s * (q.x * q.x + q.y * q.y);
  // m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
  const double cosX = std::sqrt(m02 * m02 + m22 * m22);
  if (cosX > kGimbalLockCos) {
    return {WrapDegrees(std::atan2(-m12, cosX)), WrapDegrees(std::atan2(m02, m22)),
            WrapDegrees(std::atan2(m10, m11))};
  }
  // Gimbal lock: x is +-90 and only y - z (x = 90) or y + z (x = -90) is defined; put it all
  // into y.
  return {WrapDegrees(std::copysign(kPi / 2.0, -m12)), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const DVec3 a = ToDouble(axis);
  const double length = Length(a);
  if (!(length > 0.0) || !std::isfinite(length)) return identity();
  const double half = angle * kDegToRad * 0.5;
  const DVec3 unit = Scaled(a, std::sin(half) / length);
  return ToFloat({unit.x, unit.y, unit.z, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const DQuat q = Normalized(ToDouble(*this));
  const double sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (sinHalf < 1e-12) {
    angle = 0.0f;
    axis = Vector3::right();
    return;
  }
  angle = static_cast<float>(2.0 * std::atan2(sinHalf, q.w) * kRadToDeg);
  axis = {static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
          static_cast<float>(q.z / sinHalf)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 unitForward = forward.normalized();
  if (unitForward.sqrMagnitude() == 0.0f) return identity();
  const DVec3 f = ToDouble(unitForward);
  const DVec3 up = ToDouble(upwards);
  const double upLength = Length(up);
  DVec3 right = Cross(up, f);
  const double rightLength = Length(right);
  if (!(upLength > 0.0) || rightLength < 1e-6 * upLength) {
    return ToFloat(ShortestArc(DVec3{0.0, 0.0, 1.0}, f));
  }
  right = Scaled(right, 1.0 / rightLength);
  return ToFloat(Normalized(FromBasis(right, Cross(f, right), f)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const DVec3 a = ToDouble(from);
  const DVec3 b = ToDouble(to);
  const double lengthA = Length(a);
  const double lengthB = Length(b);
  if (!(lengthA > 0.0) || !(lengthB > 0.0)) return identity();
  return ToFloat(ShortestArc(Scaled(a, 1.0 / lengthA), Scaled(b, 1.0 / lengthB)));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const DQuat d = ToDouble(q);
  const double norm = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
  if (norm == 0.0) return identity();
  return ToFloat(Scaled(Conjugate(d), 1.0 / norm));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // Angle of the relative rotation; atan2 keeps small angles exact where acos(dot) would not.
  const DQuat r = Multiply(Conjugate(Normalized(ToDouble(a))), Normalized(ToDouble(b)));
  const double sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return static_cast<float>(2.0 * std::atan2(sinHalf, std::abs(r.w)) * kRadToDeg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  const DQuat p = Normalized(ToDouble(a));
  DQuat q = Normalized(ToDouble(b));
  // q and -q are the same rotation; take the one on the shorter arc.
  if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0.0) q = Scaled(q, -1.0);
  const DQuat difference{p.x - q.x, p.y - q.y, p.z - q.z, p.w - q.w};
  const DQuat sum{p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w};
  const double theta = 2.0 * std::atan2(Length(difference), Length(sum));
  const double sinTheta = std::sin(theta);
  double weightP = 1.0 - t;
  double weightQ = t;
  if (sinTheta > 1e-9) {
    weightP = std::sin((1.0 - t) * theta) / sinTheta;
    weightQ = std::sin(t * theta) / sinTheta;
  }
  return ToFloat(Normalized(DQuat{p.x * weightP + q.x * weightQ, p.y * weightP + q.y * weightQ,
                                  p.z * weightP + q.z * weightQ, p.w * weightP + q.w * weightQ}));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const DQuat p = ToDouble(a);
  DQuat q = ToDouble(b);
  if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0.0) q = Scaled(q, -1.0);
  return ToFloat(Normalized(DQuat{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t,
                                  p.z + (q.z - p.z) * t, p.w + (q.w - p.w) * t}));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  const float t = maxDegreesDelta / angle;
  return t >= 1.0f ? to : SlerpUnclamped(from, to, t);
}

Quaternion Quaternion::Normalize(Quaternion q) { return ToFloat(Normalized(ToDouble(q))); }

std::string Quaternion::ToString() const { return detail::FormatTuple("(", {x, y, z, w}, 5); }

std::ostream& operator<<(std::ostream& out, const Quaternion& q) { return out << q.ToString(); }

}  // namespace engine
