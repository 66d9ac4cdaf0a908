/*
 * Checks the math types against results worked out by hand: scalar helpers, vectors, quaternions,
 * matrices, colours and rectangles. Many tests walk a local table of cases and attach the input to
 * the failure message, so a new case is usually one more row. Comparisons come in two strengths:
 * EXPECT_EQ on vectors, quaternions and colours goes through their approximate ==, while
 * ExpectNear and EXPECT_NEAR state their own tolerance. Where a rotation can be written in more
 * than one way, the tests compare what it does to a vector. The tests share no state and can run
 * in any order.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compares each component with a visible tolerance instead of relying on the approximate == of
// Vector3, and prints both whole vectors when one component is off. Callers that chain several
// operations pass a looser 1e-4.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// ---------------------------------------------------------------------------------------------
// Mathf

TEST(MathfTest, WrappingHelpers) {
  struct Case {
    const char* expression;
    float actual;
    float expected;
  };
  // Repeat lands in [0, length) for negative input too, so -10 becomes 350. PingPong climbs to the
  // length and falls back: 3 with length 2 is one past the top, giving 1. DeltaAngle is the
  // shortest signed turn, and a half turn is reported as +180 from either side. LerpAngle adds a
  // share of that turn without wrapping, so 350 + 0.5 * 20 stays 360, and t = 2 is clamped to 1,
  // giving 10 - 20 = -10.
  const Case cases[] = {
      {"Repeat(370, 360)", Mathf::Repeat(370.0f, 360.0f), 10.0f},
      {"Repeat(-10, 360)", Mathf::Repeat(-10.0f, 360.0f), 350.0f},
      {"Repeat(720, 360)", Mathf::Repeat(720.0f, 360.0f), 0.0f},
      {"Repeat(-0.5, 2)", Mathf::Repeat(-0.5f, 2.0f), 1.5f},
      {"PingPong(3, 2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
      {"PingPong(5, 2)", Mathf::PingPong(5.0f, 2.0f), 1.0f},
      {"PingPong(-1, 2)", Mathf::PingPong(-1.0f, 2.0f), 1.0f},
      {"PingPong(4, 2)", Mathf::PingPong(4.0f, 2.0f), 0.0f},
      {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
      {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle(1080, 90)", Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f},
      {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
      {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
      {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"LerpAngle(10, 350, 2)", Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.expression;
}

TEST(MathfTest, RoundsHalfToEvenAndSaturatesIntConversions) {
  struct Case {
    float input;
    float rounded;
  };
  // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up. The
  // values just beside 2.5 show that only exact ties get this treatment. A result of -0 for -0.5
  // would also pass, since -0 == 0.
  const Case cases[] = {{0.5f, 0.0f},    {1.5f, 2.0f},      {2.5f, 2.0f},   {3.5f, 4.0f},
                        {-0.5f, 0.0f},   {-1.5f, -2.0f},    {-2.5f, -2.0f}, {2.4999f, 2.0f},
                        {2.5001f, 3.0f}, {-2.5001f, -3.0f}, {1e9f, 1e9f}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.input), c.rounded) << c.input;
    // The largest row, 1e9, still fits an int, so this cast of the expected value is well defined.
    EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.rounded)) << c.input;
  }
  // Floor goes towards negative infinity, unlike a cast to int, which would truncate -0.5 to 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  // Casting an out-of-range or NaN float to int is undefined behaviour in C++, so the helpers have
  // to clamp to the int limits and map NaN to 0 themselves.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 20.0f), 10.0f);
  // The short way from 350 to 10 crosses 360 and is 20 degrees long, so a step of 5 goes up to
  // 355. A step of 30 covers the whole distance and returns the target as given, 10 rather than
  // 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, InterpolationAndComparison) {
  // Lerp clamps t to [0, 1], so 1.5 stops at the end value, while LerpUnclamped carries on to 2 +
  // 1.5 * 2 = 5.
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // An empty range has no meaningful fraction; the result is 0 instead of the NaN that 0 / 0 would
  // give.
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
  // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, scaled to the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  // Zero counts as positive, so Sign does not return 0 here.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);

  // The tolerance grows with the operands: a gap of 0.5 is accepted at one million, but 0.00001 is
  // too much at 1. Next to zero only a gap on the scale of Epsilon passes, so even 1e-30 is told
  // apart from 0.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(VectorTest, EqualityIsApproximate) {
  const Vector3 v(1.0f, 2.0f, 3.0f);
  // A difference of about 1e-6 in a component still counts as equal and 1e-4 does not. Tests that
  // need an exact value therefore have to compare components.
  EXPECT_TRUE(v == Vector3(1.0f, 2.0f, 3.000001f));
  EXPECT_TRUE(v != Vector3(1.0f, 2.0f, 3.0001f));
  EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.000001f, 2.0f));
  EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0001f, 2.0f));
  EXPECT_TRUE(Vector4(1.0f, 2.0f, 3.0f, 4.0f) != Vector4(1.0f, 2.0f, 3.0f, 4.0001f));
}

TEST(VectorTest, ArithmeticAndConversions) {
  Vector3 v(1.0f, 2.0f, 3.0f);
  v += Vector3::one();
  v *= 2.0f;
  // (1, 2, 3) plus one is (2, 3, 4), doubled is (4, 6, 8). The lines below reuse this value of v.
  EXPECT_EQ(v, Vector3(4.0f, 6.0f, 8.0f));
  EXPECT_EQ(-v / 2.0f + 0.5f * v, Vector3::zero());
  EXPECT_EQ(Vector3::Scale(v, Vector3(0.5f, 0.0f, -1.0f)), Vector3(2.0f, 0.0f, -8.0f));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));

  // The conversions are implicit, and added components are 0. That includes w, so a Vector3 turned
  // into a Vector4 is not moved by a matrix translation unless w is set to 1.
  const Vector3 widened = Vector2(1.0f, 2.0f);
  EXPECT_EQ(widened.z, 0.0f);
  const Vector2 narrowed = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(narrowed, Vector2(1.0f, 2.0f));
  const Vector4 homogeneous = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(homogeneous.w, 0.0f);
  const Vector3 dropped = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
  EXPECT_EQ(dropped, Vector3(1.0f, 2.0f, 3.0f));

  v[1] = 7.0f;
  EXPECT_EQ(v.y, 7.0f);
  EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
  // Indexing is range checked at both ends, past the last component and below zero.
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
}

TEST(VectorTest, CrossIsLeftHanded) {
  // With x right, y up and z forward, x cross y gives +z. Swapping the operands flips the sign,
  // which is why up cross right points back.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(VectorTest, NormalizedTreatsTinyVectorsAsZero) {
  // The cutoff for a usable length lies between 1e-6, which gives zero, and 1e-4, which still
  // gives a full unit vector. Dividing by a length near zero would blow up rounding noise into a
  // direction.
  const Vector3 tiny = Vector3(1e-6f, 0.0f, 0.0f).normalized();
  EXPECT_EQ(tiny.x, 0.0f);  // exact: approximate == would hide a tiny non-zero result
  EXPECT_EQ(Vector2(0.0f, 1e-6f).normalized().y, 0.0f);
  EXPECT_EQ(Vector3(1e-4f, 0.0f, 0.0f).normalized(), Vector3::right());
  EXPECT_EQ(Vector3(0.0f, 3.0f, 4.0f).normalized(), Vector3(0.0f, 0.6f, 0.8f));
  Vector2 v(3.0f, 4.0f);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().x, 0.5f);
}

TEST(VectorTest, Angles) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3(-2, 0, 0)), 180.0f);
  // A zero vector has no direction; the angle is defined as 0 rather than NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  // Tiny angles must not collapse to zero (acos of a dot near 1 would).
  const float tiny = 0.01f;
  // The vector (1, tan a) lies at exactly angle a from the x axis. The cosine of 0.01 degrees
  // differs from 1 by about 1.5e-8, less than a float can show there.
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3(1, std::tan(tiny * Mathf::Deg2Rad), 0)),
              tiny, 1e-5f);
  EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(1, std::tan(tiny * Mathf::Deg2Rad))), tiny,
              1e-5f);
  // Turning from x towards y is positive in 2D. In 3D the axis decides the sign, in step with
  // AngleAxis: a quarter turn about up takes forward to right.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector4::Angle(Vector4(1, 0, 0, 0), Vector4(0, 0, 0, 3)), 90.0f);
  // For such a small angle atan(1e-4) is practically 1e-4 radians, hence the plain conversion to
  // degrees.
  EXPECT_NEAR(Vector4::Angle(Vector4(1, 0, 0, 0), Vector4(1, 0, 0, 1e-4f)), 1e-4f * Mathf::Rad2Deg,
              1e-6f);
}

TEST(VectorTest, MoveClampAndProject) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 3.0f), Vector3(0, 0, 3));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 30.0f), Vector3(0, 0, 10));
  // The two points are 5 apart (a 3-4-5 triangle), so a step of 2.5 ends halfway.
  EXPECT_EQ(Vector2::MoveTowards(Vector2(1, 1), Vector2(4, 5), 2.5f), Vector2(2.5f, 3.0f));
  // A vector of length 10 is halved to meet the limit of 5, but one of length 1 is left alone: the
  // limit shortens and does not stretch.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0.6f, 0.8f), 5.0f), Vector3(0, 0.6f, 0.8f));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2.0f), Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);

  // The length of the axis must not matter, so projecting onto (0, 5, 0) gives the same as
  // projecting onto up. A zero axis gives zero instead of a division by its squared length.
  EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up()), Vector3(1, 0, 3));
  EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::zero()), Vector3::zero());
}

TEST(MathTypesTest, ToStringIsLocaleIndependent) {
  // The point as decimal separator and the number of decimals are part of the expected text: two
  // for vectors and rectangles, five for quaternions, three for colours.
  EXPECT_EQ(Vector2(1.5f, -2.0f).ToString(), "(1.50, -2.00)");
  EXPECT_EQ(Vector3(1.5f, -2.0f, 0.126f).ToString(), "(1.50, -2.00, 0.13)");
  EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
  EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
  EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

// ---------------------------------------------------------------------------------------------
// Quaternion

Quaternion EulerByAxes(Vector3 e) {
  // Builds the rotation from three single-axis turns as a reference for Quaternion::Euler. The
  // right-hand factor acts first, so the order is z, then x, then y; reordering the factors
  // describes a different convention.
  return Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
         Quaternion::AngleAxis(e.z, Vector3::forward());
}

// Requires every angle to be in [0, 360). A NaN fails as well, because its comparisons are false.
// The strict upper bound matters for tiny negative angles: -1e-6f + 360 rounds to 360 and has to
// be caught.
void ExpectValidEuler(Vector3 euler) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(euler[i], 0.0f) << euler;
    EXPECT_LT(euler[i], 360.0f) << euler;
  }
}

TEST(QuaternionTest, EulerRoundTrips) {
  struct Case {
    Vector3 input;
    Vector3 expected;  // canonical angles eulerAngles() reports
  };
  // Different angles can describe the same rotation, so input and output need not match. A pitch
  // of 120 comes back as 60 with half turns in y and z, because pitch is reported within 90
  // degrees of level. At a pitch of 90, y = 30 and z = 20 merge into y = 10, and at -90 into y =
  // 50.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, -370}, {10, 10, 350}},
      {{89, 10, 20}, {89, 10, 20}},
      {{-89.5f, 200, 300}, {270.5f, 200, 300}},
      {{120, 0, 0}, {60, 180, 180}},
      {{180, 0, 0}, {0, 180, 180}},
      // Gimbal lock: z folds into y (y - z at +90, y + z at -90).
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{270, 0, 45}, {270, 45, 0}},
      {{90, 0, 90}, {90, 270, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.ToString());
    const Quaternion q = Quaternion::Euler(c.input);
    EXPECT_EQ(q, EulerByAxes(c.input));
    const Vector3 euler = q.eulerAngles();
    ExpectValidEuler(euler);
    for (int i = 0; i < 3; ++i) {
      // DeltaAngle compares around the circle, so 359.9999 is accepted where 0 is expected.
      EXPECT_NEAR(Mathf::DeltaAngle(euler[i], c.expected[i]), 0.0f, 1e-3f) << euler;
    }
    // Whatever angles were reported, feeding them back must give the same rotation.
    EXPECT_EQ(Quaternion::Euler(euler), q) << euler;
  }
}

TEST(QuaternionTest, EulerAnglesStayRobustAtAndNearGimbalLock) {
  // The pitches sit exactly on the lock, slightly to either side of it and a little past it, where
  // a switch between two formulas would show a jump. The steps of 37 and 41 keep y and z from
  // moving in lockstep.
  for (const float x : {90.0f, -90.0f, 89.9999f, -89.9999f, 90.0001f, 89.95f, -89.95f}) {
    for (float y = -180.0f; y <= 180.0f; y += 37.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 41.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 euler = q.eulerAngles();
        ExpectValidEuler(euler);
        EXPECT_FALSE(std::isnan(euler.x) || std::isnan(euler.y) || std::isnan(euler.z));
        const Vector3 probe(0.3f, -0.5f, 0.8f);
        // Near the lock y and z can be split in several ways for one rotation, so the angles are
        // not compared, only where the rebuilt rotation sends a point that lies on no axis.
        ExpectNear(Quaternion::Euler(euler) * probe, q * probe, 1e-4f);
      }
    }
  }
}

TEST(QuaternionTest, RotatesPoints) {
  struct Case {
    Quaternion rotation;
    Vector3 point;
    Vector3 expected;
  };
  // A point 2 units out on x, turned 45 degrees about z, lands at 2 * cos 45 = sqrt(2) in both x
  // and y.
  const float h = std::sqrt(2.0f);
  // The rows also pin down the handling of the axis: (0, 0, 3) and (1, 1, 1) are not unit length
  // and must act as directions, and a zero axis means no rotation. A third of a turn about (1, 1,
  // 1) moves x onto y.
  const Case cases[] = {
      {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
      {Quaternion::AngleAxis(-90, Vector3::up()), Vector3::right(), Vector3::forward()},
      {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
      {Quaternion::AngleAxis(90, Vector3::forward()), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(45, Vector3(0, 0, 3)), Vector3(2, 0, 5), Vector3(h, h, 5)},
      {Quaternion::AngleAxis(120, Vector3(1, 1, 1)), Vector3::right(), Vector3::up()},
      {Quaternion::Euler(0, 180, 0), Vector3(1, 2, 3), Vector3(-1, 2, -3)},
      {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(90, 90, 0), Vector3::up(), Vector3::right()},
      {Quaternion::Euler(0, 90, 90), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(30, Vector3::zero()), Vector3(1, 2, 3), Vector3(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation.ToString() + " * " + c.point.ToString());
    ExpectNear(c.rotation * c.point, c.expected);
  }
  // Composition applies the right-hand rotation first.
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
  ExpectNear((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up()));
  // Pitch takes up to forward, then yaw takes forward to right. In the other order yaw would leave
  // up alone and the result would be forward.
  ExpectNear((yaw * pitch) * Vector3::up(), Vector3::right());
}

TEST(QuaternionTest, LookRotation) {
  struct Case {
    Vector3 forward;
    Vector3 upwards;
    // Zero means the row has no hand-worked up vector and only the general checks in the loop
    // apply.
    Vector3 expectedUp;
  };
  // The hint (0, 1, 1) with its part along the forward (1, 0, 1) removed: the dot product is 1 and
  // the squared length 2, so (0.5, 0, 0.5) is taken off, leaving (-0.5, 1, 0.5).
  const Vector3 slanted = Vector3(-0.5f, 1.0f, 0.5f).normalized();
  const Case cases[] = {
      {Vector3::forward(), Vector3::up(), Vector3::up()},
      {Vector3::right(), Vector3::up(), Vector3::up()},
      {Vector3(0, 0, -4), Vector3::up(), Vector3::up()},
      {Vector3::down(), Vector3::forward(), Vector3::forward()},
      {Vector3(1, 0, 1), Vector3(0, 1, 1), slanted},  // upwards is not perpendicular
      {Vector3(2, 3, 1), Vector3(0, 5, 0), Vector3::zero()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forward.ToString() + " up " + c.upwards.ToString());
    const Quaternion q = Quaternion::LookRotation(c.forward, c.upwards);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    ExpectNear(q * Vector3::forward(), c.forward.normalized());
    const Vector3 up = q * Vector3::up();
    // Forward must be met exactly, while upwards is only a hint: the resulting up is perpendicular
    // to forward and leans to the hinted side.
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(up, c.upwards), 0.0f);
    if (c.expectedUp != Vector3::zero()) ExpectNear(up, c.expectedUp);
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::down(), Vector3::forward()),
            Quaternion::Euler(90, 0, 0));
  // Degenerate inputs: a zero forward gives identity, a forward along upwards still looks there.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // With forward along upwards the roll is undetermined, so only the look direction is checked.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  ExpectNear(Quaternion::LookRotation(Vector3(0, -2, 0)) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, FromToRotation) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  // Opposite vectors are the hard rows: their cross product is zero and gives no axis, yet any
  // perpendicular axis does the job. The inputs also differ in length, which must not affect the
  // rotation.
  const Case cases[] = {
      {Vector3::right(), Vector3::up()},       {Vector3::up(), Vector3(1, 1, 0)},
      {Vector3::forward(), Vector3::back()},   {Vector3::right(), Vector3(-3, 0, 0)},
      {Vector3(0, 2, 0), Vector3(0, 0, -3)},   {Vector3(1, 2, 3), Vector3(1, 2, 3)},
      {Vector3(1, 1, 1), Vector3(-1, -1, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ExpectNear(q * c.from.normalized(), c.to.normalized());
    // The rotation has to be the smallest one. Extra twist about the target direction would pass
    // the check above but make this angle larger than the one between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, InverseAngleAndAxis) {
  const Quaternion q = Quaternion::Euler(20, -70, 135);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));

  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(30, Vector3::up())),
              30.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(10, Vector3::up()),
                                Quaternion::AngleAxis(-20, Vector3::up())),
              30.0f, 1e-4f);
  // A turn of 350 degrees is the same as 10 the other way, and Angle reports the smaller.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 350)), 10.0f,
              1e-4f);
  // Small angles stay measurable.
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.05f, Vector3::right())),
      0.05f, 1e-4f);

  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(1, 2, 2)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-4f);
  // The axis comes back at unit length; (1, 2, 2) has length 3.
  ExpectNear(axis, Vector3(1, 2, 2) / 3.0f);
  // Identity has no axis of its own, so a fixed one, right, is reported with angle 0.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right());
}

TEST(QuaternionTest, EqualityIsApproximateAndSignBlind) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Negating all four components leaves the rotation unchanged, so == has to ignore the overall
  // sign.
  EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
  // A quaternion stores half angles, so a full turn yields w = cos 180 = -1, which matches
  // identity only because of that sign rule.
  EXPECT_EQ(Quaternion::Euler(0, 360, 0), Quaternion::identity());
  EXPECT_NE(q, Quaternion::Euler(10, 21, 30));
  EXPECT_EQ(Quaternion(), Quaternion::identity());
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
  EXPECT_NEAR(Quaternion(1, 2, 3, 4).normalized().w, 4.0f / std::sqrt(30.0f), 1e-6f);
}

TEST(QuaternionTest, InterpolationTakesTheShortArc) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
  // The same rotation as `to`, but with a negative dot product with `from`. Without a sign flip,
  // interpolation would take the 270 degree way round instead of the 90 degree one.
  const Quaternion toNegated(-to.x, -to.y, -to.z, -to.w);
  const Quaternion half = Quaternion::AngleAxis(45, Vector3::up());
  EXPECT_EQ(Quaternion::Slerp(from, to, 0.5f), half);
  EXPECT_EQ(Quaternion::Slerp(from, toNegated, 0.5f), half);
  EXPECT_EQ(Quaternion::Slerp(from, to, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up()));
  // Slerp clamps t and stops at the target, while the unclamped form continues at the same rate to
  // 180 degrees.
  EXPECT_EQ(Quaternion::Slerp(from, to, 2.0f), to);
  EXPECT_EQ(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::AngleAxis(180, Vector3::up()));
  // Equal ends have zero angle between them, where the usual slerp weights would divide by sin 0.
  EXPECT_EQ(Quaternion::Slerp(to, to, 0.5f), to);
  EXPECT_EQ(Quaternion::Lerp(from, toNegated, 0.5f), half);
  EXPECT_EQ(Quaternion::Lerp(from, to, -1.0f), from);

  EXPECT_EQ(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::AngleAxis(30, Vector3::up()));
  // A limit larger than the remaining 90 degrees ends on the target and does not turn past it.
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 200.0f), to);
  EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

// ---------------------------------------------------------------------------------------------
// Matrix4x4

TEST(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
  // Access is (row, column) but storage runs down the columns, so row 0 of column 3 sits at 3 * 4
  // + 0 = 12.
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m(1, 3), 2.0f);
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
  EXPECT_EQ(m.transpose()(3, 2), 3.0f);
  m.SetRow(3, Vector4(5, 6, 7, 8));
  m.SetColumn(0, Vector4(9, 10, 11, 12));
  // Row 3 and column 0 share the corner (3, 0). The column was set last, so its 12 replaces the 5.
  EXPECT_EQ(m.GetRow(3), Vector4(12, 6, 7, 8));
  EXPECT_EQ(m(2, 0), 11.0f);
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_EQ(Matrix4x4(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, TrsMatchesHandValuesAndInverts) {
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = Quaternion::Euler(0, 90, 0);
  const Vector3 scale(2, 3, 4);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  // Scale to (2, 3, 4), turn a quarter about y to (4, 3, -2), move to (5, 5, 1).
  ExpectNear(m.MultiplyPoint(Vector3(1, 1, 1)), Vector3(5, 5, 1));
  ExpectNear(m.MultiplyPoint3x4(Vector3(1, 1, 1)), Vector3(5, 5, 1));
  // A vector is a direction: it is scaled and turned, but not moved.
  ExpectNear(m.MultiplyVector(Vector3(1, 1, 1)), Vector3(4, 3, -2));
  // Each column is the image of one axis. The z axis turns to +x and is scaled by 4; the x axis
  // turns to -z and is scaled by 2.
  EXPECT_NEAR(m(0, 2), 4.0f, 1e-6f);
  EXPECT_NEAR(m(2, 0), -2.0f, 1e-6f);
  EXPECT_NEAR(m(0, 0), 0.0f, 1e-6f);
  // Rotation and translation leave the volume unchanged, so the determinant is the product of the
  // scales, 2 * 3 * 4.
  EXPECT_NEAR(m.determinant(), 24.0f, 1e-4f);

  const Matrix4x4 composed =
      Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << i;

  const Matrix4x4 inverse = m.inverse();
  ExpectNear(inverse.MultiplyPoint(Vector3(5, 5, 1)), Vector3(1, 1, 1));
  const Matrix4x4 product = inverse * m;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-5f) << i;

  // Products apply the right-hand matrix first.
  const Matrix4x4 other =
      Matrix4x4::TRS(Vector3(-4, 0, 2), Quaternion::Euler(30, 0, 60), Vector3(1, 0.5f, 2));
  const Vector3 p(0.5f, -1, 2);
  ExpectNear((m * other).MultiplyPoint(p), m.MultiplyPoint(other.MultiplyPoint(p)), 1e-4f);
  // With w = 1 the full product includes the translation and agrees with MultiplyPoint.
  const Vector4 p4 = m * Vector4(1, 1, 1, 1);
  ExpectNear(Vector3(p4), Vector3(5, 5, 1));
}

TEST(Matrix4x4Test, InverseOfSingularMatrixIsHarmless) {
  // A zero scale on any axis flattens space, so there is nothing to invert back to.
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(0, 1, 1)),
      Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(45, 0, 45), Vector3(1, 1, 0)),
      Matrix4x4::Scale(Vector3::zero()),
      Matrix4x4::zero(),
  };
  for (const Matrix4x4& m : cases) {
    EXPECT_EQ(m.determinant(), 0.0f);
    const Matrix4x4 inverse = m.inverse();
    EXPECT_EQ(inverse, Matrix4x4::zero());
    // The zero matrix also gives w = 0, and MultiplyPoint must not divide by it, or the result
    // would be NaN.
    const Vector3 p = inverse.MultiplyPoint(Vector3(1, 2, 3));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
  // Exactly singular (column 2 = column 0 + column 1), but the determinant comes out as
  // rounding noise rather than 0; a naive inverse would be huge garbage.
  Matrix4x4 noisy = Matrix4x4::identity();
  // Hexadecimal literals fix the exact bits, since the rounding noise depends on them.
  const Vector4 c0(0x1.c3398p-1f, 0x1.fd1e04p+0f, -0x1.53e0cp-2f, 0);
  const Vector4 c1(-0x1.7cccf2p+0f, -0x1.ffe204p+0f, 0x1.baf05p+0f, 0);
  noisy.SetColumn(0, c0);
  noisy.SetColumn(1, c1);
  noisy.SetColumn(2, c0 + c1);
  EXPECT_EQ(noisy.inverse(), Matrix4x4::zero());
  // Tiny but real scales still invert.
  const Matrix4x4 small = Matrix4x4::Scale(Vector3(1e-4f, 1, 1));
  // The determinant is only 1e-4 here but is no rounding noise, so the singularity test has to
  // judge it relative to the size of the matrix entries.
  ExpectNear(small.inverse().MultiplyPoint(Vector3(1e-4f, 2, 3)), Vector3(1, 2, 3));
}

TEST(Matrix4x4Test, OrthoAndProjectiveDivide) {
  const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
  // The view looks down -z: the near plane at z = -0.5 maps to -1, the far plane at -10 to +1, and
  // the midpoint -5.25 to 0.
  ExpectNear(ortho.MultiplyPoint(Vector3(-2, -1, -0.5f)), Vector3(-1, -1, -1));
  ExpectNear(ortho.MultiplyPoint(Vector3(2, 1, -10)), Vector3(1, 1, 1));
  ExpectNear(ortho.MultiplyPoint(Vector3(0, 0, -5.25f)), Vector3(0, 0, 0));

  Matrix4x4 projective = Matrix4x4::identity();
  projective.SetRow(3, Vector4(0, 0, 1, 0));  // w = z
  // The w here is 2, so MultiplyPoint halves the result, while MultiplyPoint3x4 ignores the bottom
  // row and returns the point as it is.
  ExpectNear(projective.MultiplyPoint(Vector3(2, 4, 2)), Vector3(1, 2, 1));
  ExpectNear(projective.MultiplyPoint3x4(Vector3(2, 4, 2)), Vector3(2, 4, 2));
  ExpectNear(projective.MultiplyPoint(Vector3(2, 4, 0)), Vector3(2, 4, 0));  // w = 0: no divide
}

// ---------------------------------------------------------------------------------------------
// Color

TEST(ColorTest, ParsesHtmlStrings) {
  struct Case {
    const char* text;
    Color32 expected;
  };
  // A single digit is doubled, so 8 means 0x88 = 136. Without alpha digits the colour is opaque.
  const Case cases[] = {
      {"#FFF", {255, 255, 255, 255}},
      {"#f80", {255, 136, 0, 255}},
      {"#F808", {255, 136, 0, 136}},
      {"#00ff00", {0, 255, 0, 255}},
      {"#12345678", {0x12, 0x34, 0x56, 0x78}},
      {"#aBcDeF", {0xAB, 0xCD, 0xEF, 255}},
      {"#00000000", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Color color;
    ASSERT_TRUE(TryParseHtmlString(c.text, color)) << c.text;
    EXPECT_EQ(Color32(color), c.expected) << c.text;
  }
}

TEST(ColorTest, RejectsBadHtmlStringsWithoutTouchingTheOutput) {
  // Several entries have an accepted number of characters but a wrong one among them. Signs and 0x
  // matter most, because general number parsers take them.
  const char* bad[] = {"",         "#",          "FFF",     "FFFFFF", "#FF",   "#FFFFF",
                       "#FFFFFFF", "#FFFFFFFFF", "#GGG",    " #FFF",  "#FFF ", "red",
                       "#+FF",     "#-FFFFF",    "#0x1234", "##FFF",  "#FF FF"};
  for (const char* text : bad) {
    // Four distinct, unusual values make even a partial write to the output visible.
    Color color(0.25f, 0.5f, 0.75f, 0.125f);
    EXPECT_FALSE(TryParseHtmlString(text, color)) << '"' << text << '"';
    EXPECT_EQ(color, Color(0.25f, 0.5f, 0.75f, 0.125f)) << '"' << text << '"';
  }
  Color color = Color::red();
  // The explicit length keeps the zero byte as a third digit; built from a plain C string, the
  // view would end at "#FF".
  EXPECT_FALSE(TryParseHtmlString(std::string_view("#FF\0", 4), color));
}

TEST(ColorTest, FormatsAndConverts) {
  // A channel is scaled by 255 and rounded: 0.5 gives 127.5 and becomes 128, or 80 in hex. Values
  // outside [0, 1] are clamped first.
  EXPECT_EQ(ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 1.0f)), "FF8000FF");
  EXPECT_EQ(ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.2f, 0.0f)), "FF003300");
  EXPECT_EQ(ToHtmlStringRGB(Color(0.0f, 0.0f, 1.0f, 0.5f)), "0000FF");
  Color parsed;
  ASSERT_TRUE(TryParseHtmlString("#" + ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), parsed));
  // These channels fall on whole bytes (51, 102, 153, 204), so the trip through text loses
  // nothing.
  EXPECT_EQ(parsed, Color(0.2f, 0.4f, 0.6f, 0.8f));

  // The two small channels straddle half a byte step: 0.0019 * 255 = 0.48 rounds to 0 and 0.0021 *
  // 255 = 0.54 to 1.
  EXPECT_EQ(Color32(Color(0.5f, 0.0019f, 0.0021f, 1.0f)), Color32(128, 0, 1, 255));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
  EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
  EXPECT_EQ(Color(), Color::clear());
  EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f));
}

TEST(ColorTest, Arithmetic) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f),
            Color::white());
  EXPECT_EQ(Color(0.5f, 1, 1, 1) * Color(1, 0.5f, 0, 0.5f), Color(0.5f, 0.5f, 0, 0.5f));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Arithmetic does not clamp and treats alpha like any other channel, so two opaque colours add
  // up to alpha 2.
  EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white() - Color::cyan(), Color(1, 0, 0, 0));
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color(0.500001f, 0.5f, 0.5f));
  EXPECT_NE(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.50002f));
}

// ---------------------------------------------------------------------------------------------
// Rect

TEST(RectTest, ContainsIncludesMinAndExcludesMax) {
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true},  {{9.999f, 4.999f}, true}, {{5, 2.5f}, true},     {{10, 0}, false},
      {{0, 5}, false}, {{10, 5}, false},         {{-0.001f, 0}, false}, {{0, -0.001f}, false},
  };
  const Rect normal(0, 0, 10, 5);
  // The minimum edge stays inclusive with negative sizes. Here (0, 0) is origin plus size and must
  // still count as inside.
  const Rect flipped(10, 5, -10, -5);  // the same area given from the other corner
  for (const Case& c : cases) {
    EXPECT_EQ(normal.Contains(c.point), c.inside) << c.point;
    EXPECT_EQ(flipped.Contains(c.point), c.inside) << c.point;
  }
  // With minimum equal to maximum, the half-open rule leaves no point inside.
  EXPECT_FALSE(Rect(1, 1, 0, 0).Contains(Vector2(1, 1)));
}

TEST(RectTest, OverlapsNeedsMoreThanAnEdge) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
  // Negative sizes are sorted before comparing: this one covers 8 to 12 and reaches into r, the
  // next covers 11 to 20 and does not.
  EXPECT_TRUE(r.Overlaps(Rect(12, 12, -4, -4)));
  EXPECT_FALSE(r.Overlaps(Rect(20, 20, -9, -9)));
}

TEST(RectTest, EdgesAndSetters) {
  Rect r = Rect::MinMaxRect(1, 2, 4, 8);
  EXPECT_EQ(r, Rect(1, 2, 3, 6));
  EXPECT_EQ(r.max(), Vector2(4, 8));
  EXPECT_EQ(r.center(), Vector2(2.5f, 5));
  r.SetXMin(0);  // keeps xMax
  EXPECT_EQ(r, Rect(0, 2, 4, 6));
  r.SetYMax(10);
  EXPECT_EQ(r, Rect(0, 2, 4, 8));
  // Moves the rectangle without resizing: half of 4 by 8 is taken off the new centre.
  r.SetCenter(Vector2(0, 0));
  EXPECT_EQ(r, Rect(-2, -4, 4, 8));
  // The maximum stays at (2, 4), so moving the minimum corner shrinks the size to 3 by 5.
  r.SetMin(Vector2(-1, -1));
  EXPECT_EQ(r, Rect(-1, -1, 3, 5));
  EXPECT_NE(r, Rect(-1, -1, 3, 5.0001f));
}

}  // namespace
}  // namespace engine
