// 4x4 float matrix in column-major storage: element (row, col) is m[col * 4 + row], so
// columns 0..2 are the transformed axes and column 3 the translation. Points are column
// vectors multiplied on the right: (A * B).MultiplyPoint(p) == A.MultiplyPoint(B.MultiplyPoint(p)).
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
             0.0f, 1.0f}};
  }
  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
  // Orthographic projection onto the clip cube [-1, 1]^3, with the OpenGL convention: the
  // camera looks along -z in view space, so z = -near maps to -1 and z = -far to +1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // Element access; rows and columns outside 0..3 are a programming error and throw.
  constexpr float& operator()(int row, int col) { return m[Index(row, col)]; }
  constexpr float operator()(int row, int col) const { return m[Index(row, col)]; }

  constexpr Vector4 GetColumn(int col) const {
    return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
  }
  constexpr Vector4 GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
  }
  constexpr void SetColumn(int col, Vector4 v) {
    (*this)(0, col) = v.x;
    (*this)(1, col) = v.y;
    (*this)(2, col) = v.z;
    (*this)(3, col) = v.w;
  }
  constexpr void SetRow(int row, Vector4 v) {
    (*this)(row, 0) = v.x;
    (*this)(row, 1) = v.y;
    (*this)(row, 2) = v.z;
    (*this)(row, 3) = v.w;
  }

  // Transforms a point, including the projective divide by w (skipped when w is 0).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Transforms a point by the affine part only (rows 0..2); faster, for TRS matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transforms a direction: rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  float determinant() const;
  // The inverse; zero() for a singular matrix (for example a zero scale on one axis), so that
  // callers get a harmless result instead of infinities or NaN.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  std::string ToString() const;  // four rows of tab-separated values

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  // Exact comparison of all sixteen elements.
  friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

 private:
  static constexpr int Index(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) {
      throw std::out_of_range("Matrix4x4 row and column must be 0..3");
    }
    return col * 4 + row;
  }
};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
