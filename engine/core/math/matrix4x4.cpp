/*
 * Builds, applies, inverts and prints 4x4 matrices stored column by column and used with column
 * vectors, so translation sits in column 3. Element access goes through At, which keeps the
 * storage order in one place. The determinant and the inverse widen the floats to double, share
 * one set of 2x2 minors and round to float at the end. An inverse that cannot be formed comes back
 * as the zero matrix, which callers can test for.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/float_format.h"

namespace engine {
namespace {

// Element (row, col) of a column-major array.
constexpr int At(int row, int col) { return col * 4 + row; }

// The 2x2 minors of rows 0-1 (s) and rows 2-3 (c) that both the determinant and the inverse
// are built from (Laplace expansion by complementary minors).
struct Minors {
  // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23 in both arrays. So s[i]
  // and c[5 - i] together use each column once, which is how determinant() pairs them.
  double s[6];
  double c[6];
  double determinant() const {
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

Minors ComputeMinors(const double (&a)[16]) {
  auto e = [&a](int row, int col) { return a[At(row, col)]; };
  Minors n{};
  n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
  n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
  n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
  n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
  n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
  n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
  n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
  n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
  n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
  n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
  n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  return n;
}

void ToDouble(const Matrix4x4& matrix, double (&out)[16]) {
  for (int i = 0; i < 16; ++i) out[i] = matrix.m[i];
}

// Product of the column lengths: the largest |determinant| columns of these lengths can have.
double ColumnLengthProduct(const double (&a)[16]) {
  double product = 1.0;
  for (int col = 0; col < 4; ++col) {
    double sum = 0.0;
    for (int row = 0; row < 4; ++row) sum += a[At(row, col)] * a[At(row, col)];
    product *= std::sqrt(sum);
  }
  return product;
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  const double norm = x * x + y * y + z * z + w * w;
  // 2 / |q|^2 normalises on the fly; a zero quaternion leaves the rotation at identity.
  const double s = norm > 0.0 ? 2.0 / norm : 0.0;
  // The first index is the column here. A 90 degree turn about z has z = w = 0.7071 and s = 2, so
  // column 0 is about (0, 1, 0): the x axis turns onto y.
  const double rotationColumns[3][3] = {
      {1.0 - s * (y * y + z * z), s * (x * y + w * z), s * (x * z - w * y)},
      {s * (x * y - w * z), 1.0 - s * (x * x + z * z), s * (y * z + w * x)},
      {s * (x * z + w * y), s * (y * z - w * x), 1.0 - s * (x * x + y * y)}};
  const float scales[3] = {scale.x, scale.y, scale.z};
  Matrix4x4 result;
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      // Scaling whole columns applies the scale before the rotation. With scale.x = 2 the column
      // (0, 1, 0) becomes (0, 2, 0).
      result.m[At(row, col)] = static_cast<float>(rotationColumns[col][row] * scales[col]);
    }
  }
  result.m[At(0, 3)] = position.x;
  result.m[At(1, 3)] = position.y;
  result.m[At(2, 3)] = position.z;
  result.m[At(3, 3)] = 1.0f;
  return result;
}

// Maps the box to -1..1 on each axis, looking down negative z: z = -zNear lands on -1 and z =
// -zFar on 1. With left = 0 and right = 800, x is scaled by 0.0025 and shifted by -1, so 800 gives
// 1. The two bounds of each pair must differ, since their difference is the divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 result;
  result.m[At(0, 0)] = 2.0f / (right - left);
  result.m[At(1, 1)] = 2.0f / (top - bottom);
  result.m[At(2, 2)] = -2.0f / (zFar - zNear);
  result.m[At(0, 3)] = -(right + left) / (right - left);
  result.m[At(1, 3)] = -(top + bottom) / (top - bottom);
  result.m[At(2, 3)] = -(zFar + zNear) / (zFar - zNear);
  result.m[At(3, 3)] = 1.0f;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const float w = m[At(3, 0)] * p.x + m[At(3, 1)] * p.y + m[At(3, 2)] * p.z + m[At(3, 3)];
  // An affine matrix gives w = 1 and the division changes nothing; a projective one needs it. A
  // point with w = 0 has no finite image, so its undivided coordinates are returned.
  return w != 0.0f ? affine / w : affine;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return MultiplyVector(p) + Vector3(m[At(0, 3)], m[At(1, 3)], m[At(2, 3)]);
}

// Uses only the upper 3x3 part, so directions ignore translation; MultiplyPoint3x4 adds column 3
// to this result.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[At(0, 0)] * v.x + m[At(0, 1)] * v.y + m[At(0, 2)] * v.z,
          m[At(1, 0)] * v.x + m[At(1, 1)] * v.y + m[At(1, 2)] * v.z,
          m[At(2, 0)] * v.x + m[At(2, 1)] * v.y + m[At(2, 2)] * v.z};
}

float Matrix4x4::determinant() const {
  double a[16];
  ToDouble(*this, a);
  return static_cast<float>(ComputeMinors(a).determinant());
}

Matrix4x4 Matrix4x4::inverse() const {
  double a[16];
  ToDouble(*this, a);
  const Minors n = ComputeMinors(a);
  // The test below scales with the matrix. A uniform scale of 1e-5 has determinant 1e-15 and the
  // same column length product, so the limit is 1e-27 and it still inverts, where a fixed limit of
  // 1e-12 would reject it. The negated comparison also sends a NaN determinant to zero().
  const double det = n.determinant();
  // Singular (or singular up to rounding, relative to the size of the columns): no inverse.
  if (!(std::abs(det) > 1e-12 * ColumnLengthProduct(a))) return zero();

  auto e = [&a](int row, int col) { return a[At(row, col)]; };
  const double* s = n.s;
  const double* c = n.c;
  // Transposed cofactors, indexed [row][col]. The first two columns combine rows 0-1 with the c
  // minors, the last two combine rows 2-3 with the s minors, so a sign or index changed here must
  // match the pair order in Minors.
  const double adjugate[4][4] = {{e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3],
                                  -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
                                  e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3],
                                  -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
                                 {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1],
                                  e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
                                  -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1],
                                  e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
                                 {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0],
                                  -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
                                  e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0],
                                  -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
                                 {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0],
                                  e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
                                  -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0],
                                  e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]}};

  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // For example, a scale of 1e-39 on one axis passes the determinant test, but its reciprocal
      // 1e39 is beyond the float maximum of about 3.4e38.
      const float value = static_cast<float>(adjugate[row][col] / det);
      // Huge but finite doubles can still overflow float; such a result is no use either.
      if (!std::isfinite(value)) return zero();
      result.m[At(row, col)] = value;
    }
  }
  return result;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) result.m[At(col, row)] = m[At(row, col)];
  }
  return result;
}

// Applied to a column vector, a * b acts as b first and then a. The product is built in its own
// matrix, so assigning it back to a or b is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      result.m[At(row, col)] =
          a.m[At(row, 0)] * b.m[At(0, col)] + a.m[At(row, 1)] * b.m[At(1, col)] +
          a.m[At(row, 2)] * b.m[At(2, col)] + a.m[At(row, 3)] * b.m[At(3, col)];
    }
  }
  return result;
}

// Full four-component product: v.w weighs the translation column and, unlike in MultiplyPoint,
// nothing is divided by w.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {Vector4::Dot(a.GetRow(0), v), Vector4::Dot(a.GetRow(1), v), Vector4::Dot(a.GetRow(2), v),
          Vector4::Dot(a.GetRow(3), v)};
}

std::string Matrix4x4::ToString() const {
  std::string out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      detail::AppendFixed(out, m[At(row, col)], 5);
      // Rows print in reading order despite the column storage; each ends in a newline, the last
      // one too.
      out += col < 3 ? '\t' : '\n';
    }
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
  return out << matrix.ToString();
}

}  // namespace engine
