// Rotation value type. Angles are in degrees. Euler angles apply z first, then x, then y:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#pragma once

#include <iosfwd>
#include <string>

#include "platform/math/vector3.h"

namespace engine {

struct Quaternion {
  // Default-constructed rotations are the identity, so a forgotten initialiser stays harmless.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by the given Euler angles in degrees (z, then x, then y).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Euler angles in degrees, each in [0, 360). At gimbal lock (x = 90 or 270) z is 0 and y
  // carries the whole turn about the vertical.
  Vector3 eulerAngles() const;
  // Rotation by angle degrees about axis (need not be unit length); identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Angle in [0, 360] and unit axis; a rotation of 0 reports the axis right().
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
  // Identity for a zero forward; when upwards is parallel to forward, the shortest turn from
  // forward() is used instead.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  // Shortest rotation that turns direction `from` into direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Inverse rotation (conjugate divided by the squared norm).
  static Quaternion Inverse(Quaternion q);
  // Angle in degrees (0..180) of the rotation that turns a into b.
  static float Angle(Quaternion a, Quaternion b);
  // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta without overshooting.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Unit-length copy; identity for a (nearly) zero quaternion.
  static Quaternion Normalize(Quaternion q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  std::string ToString() const;  // "(0.00000, 0.00000, 0.00000, 1.00000)"

  // Composition: (a * b) * v == a * (b * v).
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
  // Rotates a point (q is expected to be unit length).
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
  }
  // Approximate and sign-blind: q and -q are the same rotation, so |dot| > 1 - 1e-6.
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    const float dot = Dot(a, b);
    return (dot < 0.0f ? -dot : dot) > 1.0f - 1e-6f;
  }
};

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
