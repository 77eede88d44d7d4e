/*
 * Unit tests that pin the behaviour of the gl3d vector-geometry routines: matrix products,
 * inverses and determinants, rotation builders and quaternions, angle and rounding helpers,
 * bitwise equality, ray intersections, shadow and frustum matrices. Most tests build their inputs
 * with other library routines such as RotationMatrixAboutAxis, ScaleTranslationMatrix or
 * QuaternionFromEuler, so a fault in one builder can surface in several tests. Tolerances follow
 * single-precision error, while exact comparisons pin results that must come out bit for bit, such
 * as the rounded determinant, identity fallbacks and small-integer products.
 */
#include "render3d/maths/vectorgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gl3d;

namespace {

// Checks all sixteen elements so a failure names the element; a tolerance of 0 demands exact
// equality, which the tests use where the result must be the untouched identity or a plain copy.
void ExpectMatrixNear(const TMatrix4& a, const TMatrix4& b, float tolerance) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(a[i][j], b[i][j], tolerance) << "element " << i << "," << j;
}

// Shared input for the inversion and product tests, so they exercise a general matrix rather than
// one with a shortcut inverse.
TMatrix4 SampleMatrix() {
  // A rotation, a non-uniform scale and a translation: well conditioned, not orthogonal.
  TMatrix4 r = RotationMatrixAboutAxis({1, 2, 3}, 0.7f);
  TMatrix4 s = ScaleTranslationMatrix({2, 0.5f, 3, 1}, {4, -5, 6, 1});
  TMatrix4 m;
  // r is applied first, then s, following the row-vector order pinned by the last test in this
  // file.
  MatrixProduct(r, s, m);
  // Set after the product, so column 3 is no longer (0, 0, 0, 1) and only a general inverse, not
  // InvertRigidMatrix, can undo m.
  m[0][3] = 0.1f;  // a little perspective as well
  return m;
}

}  // namespace

TEST(VectorGeometry, MatrixTimesInverseIsIdentity) {
  const TMatrix4 m = SampleMatrix();
  TMatrix4 inv = m;
  // Inverts a copy so m stays available for both products below.
  MatrixInvertInPlace(inv);
  TMatrix4 p;
  MatrixProduct(m, inv, p);
  ExpectMatrixNear(p, IdentityMatrix, 1e-5f);
  // Both orders are checked because rounding can leave different errors in m·inv and inv·m.
  MatrixProduct(inv, m, p);
  ExpectMatrixNear(p, IdentityMatrix, 1e-5f);
}

TEST(VectorGeometry, DeterminantRoundsEachMinorToSingle) {
  // Row 0 is (1, 1, 0, 0): the determinant is the first minor, 4097 x 4097 = 16785409, less
  // the second, 4096 x 4097 = 16781312. The first is no single: it rounds to 16785408 (the
  // even neighbour), so the determinant is 4096 where exact arithmetic would give 4097.
  TMatrix4 m = IdentityMatrix;
  m[0] = {1, 1, 0, 0};
  m[1] = {4096, 4097, 0, 0};
  // Row 2 scaled by 4097 makes both cofactors of row 0 multiples of 4097, pushing the first past
  // 2^24, above which singles no longer hold every integer.
  m[2][2] = 4097;
  // EXPECT_EQ rather than NEAR: only the exact value 4096 shows the minors were rounded before the
  // subtraction.
  EXPECT_EQ(MatrixDeterminant(m), 4096.0f);
}

TEST(VectorGeometry, NearSingularMatrixInvertsToIdentity) {
  TMatrix4 m = IdentityMatrix;
  // A denormal single, so the matrix is invertible in exact arithmetic yet falls under the
  // threshold.
  m[0][0] = 1e-41f;  // determinant 1e-41, below TinyEpsilon
  // Guards the premise: if MatrixDeterminant did not fall below TinyEpsilon the identity check
  // would prove nothing.
  ASSERT_LT(std::fabs(MatrixDeterminant(m)), TinyEpsilon);
  MatrixInvertInPlace(m);
  // Zero tolerance: the expected result is the identity itself, not a scaled inverse of the tiny
  // entry.
  ExpectMatrixNear(m, IdentityMatrix, 0);

  TMatrix4 flat = IdentityMatrix;
  // A zero row makes the matrix singular; InvertRigidMatrix must then write the identity into out.
  flat[0] = {0, 0, 0, 0};
  TMatrix4 out;
  InvertRigidMatrix(flat, out);
  ExpectMatrixNear(out, IdentityMatrix, 0);
}

TEST(VectorGeometry, InverseOfRotationIsItsTranspose) {
  TMatrix4 r = RotationMatrixAboutAxis({0.3f, -1, 0.2f}, 1.1f);
  TMatrix4 inv = r, t = r;
  MatrixInvertInPlace(inv);
  MatrixTransposeInPlace(t);
  // For an orthonormal matrix the general inverse equals the transpose, which checks both the
  // builder and MatrixInvertInPlace at once.
  ExpectMatrixNear(inv, t, 1e-6f);
}

TEST(VectorGeometry, RigidInverseUndoesTheTransform) {
  TMatrix4 m = RotationMatrixAboutAxis({1, 1, 0}, 0.5f);
  // Row 3 carries the translation, giving the rotation-plus-offset shape that InvertRigidMatrix
  // handles.
  m[3] = {3, -2, 7, 1};
  TMatrix4 inv;
  InvertRigidMatrix(m, inv);
  const TAffineVector p{1.5f, 2, -3};
  // Transforming by m and then by its rigid inverse must return p to within single-precision
  // error.
  const TAffineVector back = AffinePointTransform(AffinePointTransform(p, m), inv);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], p[k], 1e-5f);
}

TEST(VectorGeometry, RotationsAreOrthonormal) {
  const TMatrix4 rotations[] = {RotationMatrixAboutAxis({1, 2, 3}, 0.9f),
                                RotationMatrixX(std::sin(0.4f), std::cos(0.4f)),
                                RotationMatrixY(std::sin(2.0f), std::cos(2.0f)),
                                RotationMatrixZ(std::sin(-1.f), std::cos(-1.f)),
                                QuaternionToMatrix(QuaternionFromEuler(30, 40, 50, eulZYX))};
  for (const TMatrix4& r : rotations) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Row dot products over the first three rows must form the identity pattern: unit rows,
        // mutually perpendicular.
        const double d = HomogDot(r[i], r[j]);
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-6);
      }
    // Orthonormal rows still allow a reflection; determinant 1 rules it out.
    EXPECT_NEAR(MatrixDeterminant(r), 1.0f, 1e-6f);
  }
  // A skewed matrix comes back orthonormal and right-handed.
  TMatrix4 m = IdentityMatrix;
  m[0] = {2, 0.3f, 0, 5};
  m[1] = {0.2f, 3, 0.1f, 0};
  // Rows 0 and 1 start skewed and off unit length, with a stray m[0][3]; afterwards the same row
  // checks and the determinant must hold.
  OrthonormalizeMatrix(m);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(HomogDot(m[i], m[j]), i == j ? 1.0 : 0.0, 1e-6);
  EXPECT_NEAR(MatrixDeterminant(m), 1.0f, 1e-6f);
}

TEST(VectorGeometry, RotationAboutAnAxisTurnsClockwiseSeenFromTheAxis) {
  // The axis rotation turns row vectors the opposite way to RotationMatrixZ: callers that
  // turn objects rely on this sense.
  THomogVector v{1, 0, 0, 0};
  // A quarter turn about +Z takes +X to -Y here, while RotationMatrixZ with sine 1 and cosine 0
  // below takes +X to +Y.
  HomogRotateAroundAxis(v, ZVector, float(M_PI / 2));
  EXPECT_NEAR(v.x, 0, 1e-7f);
  EXPECT_NEAR(v.y, -1, 1e-7f);
  THomogVector w;
  HomogTransform({1, 0, 0, 0}, RotationMatrixZ(1, 0), w);
  EXPECT_NEAR(w.y, 1, 1e-7f);
}

TEST(VectorGeometry, AngleNormalisationAndRounding) {
  struct {
    double in, out;
  } const angles[] = {{540, 180}, {-540, -180}, {190, -170}, {360, 0}, {-190, 170}, {45, 45}};
  for (const auto& a : angles) EXPECT_DOUBLE_EQ(NormalizeDegreeAngle(a.in), a.out) << a.in;

  // Halves round to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  EXPECT_EQ(RoundToInteger(2.5), 2);
  EXPECT_EQ(RoundToInteger(3.5), 4);
  EXPECT_EQ(RoundToInteger(-2.5), -2);
  // Truncation goes toward zero, and FractionalPart keeps the sign of its input: -2.25 leaves
  // -0.25.
  EXPECT_EQ(TruncToInteger(-2.7), -2);
  EXPECT_DOUBLE_EQ(TruncExt(2.9), 2);
  EXPECT_DOUBLE_EQ(FractionalPart(-2.25), -0.25);
  EXPECT_FLOAT_EQ(RoundToWholeSingle(2.5f), 2);
  // A negative integer exponent gives the reciprocal power: 2^-2 = 0.25.
  EXPECT_DOUBLE_EQ(PowerInt(2, -2), 0.25);
  EXPECT_DOUBLE_EQ(PowerInt(3, 5), 243);
  EXPECT_DOUBLE_EQ(RaiseToPower(0, 3), 0);
  EXPECT_DOUBLE_EQ(RaiseToPower(5, 0), 1);
  EXPECT_NEAR(RaiseToPower(2, 0.5), std::sqrt(2.0), 1e-12);
  // A negative base with a fractional exponent has no real result and comes back NaN.
  EXPECT_TRUE(std::isnan(RaiseToPower(-8, 0.5)));
  // A NaN input clamps to the lower bound 0 rather than propagating.
  EXPECT_FLOAT_EQ(ClampSingle(std::numeric_limits<float>::quiet_NaN(), 0, 1), 0);
  EXPECT_FLOAT_EQ(ClampSingle(2, 0, 1), 1);
  const float values[] = {3, -1, 7};
  // The second argument is the last index, not a count: indices 0 to 2 give min -1 and max 7.
  EXPECT_FLOAT_EQ(MinOfSingles(values, 2), -1);
  EXPECT_FLOAT_EQ(MaxOfSingles(values, 2), 7);
  // -1 as the last index is an empty range, which yields 0.
  EXPECT_FLOAT_EQ(MaxOfSingles(values, -1), 0);
  EXPECT_NEAR(DegreesToRadians(180), float(M_PI), 1e-6f);
  EXPECT_NEAR(RadiansToDegreesExt(M_PI), 180, 1e-12);
}

TEST(VectorGeometry, EqualityComparesBitsAndNullTestComparesNumbers) {
  // Equality compares bit patterns, so +0 and -0 differ and a NaN equals an identical NaN, while
  // AffineIsNull compares numerically and accepts -0.
  EXPECT_FALSE(HomogEqual({0, 0, 0, 0}, {-0.0f, 0, 0, 0}));
  EXPECT_TRUE(AffineIsNull({-0.0f, 0, 0}));
  EXPECT_FALSE(AffineEqual({0, 0, 0}, {-0.0f, 0, 0}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(AffineEqual({nan, 1, 2}, {nan, 1, 2}));
}

TEST(VectorGeometry, SlerpOfQAndMinusQGivesQ) {
  TQuaternion q = QuaternionFromEuler(10, 20, 30, eulXYZ);
  // -q describes the same rotation as q.
  const TQuaternion minusQ{-q.x, -q.y, -q.z, -q.w};
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    TQuaternion r;
    // Interpolating between the two signs of one rotation must not sweep through other
    // orientations: every t returns q itself, not -q.
    QuaternionSlerp(q, minusQ, r, t);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(r[k], q[k], 1e-6f) << "t " << t;
  }
  // Halfway between identity and a 90 degree turn is a 45 degree turn.
  TQuaternion a = IdentityQuaternion, b, half, expected;
  QuaternionFromAxisAngleDeg(ZVector, b, 90);
  QuaternionSlerp(a, b, half, 0.5f);
  QuaternionFromAxisAngleDeg(ZVector, expected, 45);
  // Components are compared directly, so the slerp result and QuaternionFromAxisAngleDeg must
  // agree on sign as well as rotation.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(half[k], expected[k], 1e-6f);
  // A null quaternion normalises to the identity.
  TQuaternion zero{0, 0, 0, 0};
  // A zero-length quaternion has no direction to scale; normalising it gives the identity, with w
  // = 1.
  QuaternionNormalizeInPlace(zero);
  EXPECT_EQ(zero.w, 1);
}

TEST(VectorGeometry, EulerGimbalCaseStaysFinite) {
  // The middle angle at 90, 450 (one full turn more) and -90 is the XYZ gimbal-lock case.
  for (float ay : {90.0f, 450.0f, -90.0f}) {
    const TQuaternion q = QuaternionFromEuler(20, ay, 30, eulXYZ);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(q[k]));
    // Besides staying finite, the quaternion must keep unit length at the singular angle.
    EXPECT_NEAR(QuaternionMagnitude(q), 1, 1e-5f);
  }
}

TEST(VectorGeometry, DecompositionRecoversRotationAngles) {
  const float ax = 0.3f, ay = -0.4f, az = 1.2f;
  // Angles are converted to degrees for QuaternionFromEuler, while the decomposition returns
  // radians, compared directly with ax, ay, az.
  const TQuaternion q =
      QuaternionFromEuler(RadiansToDegrees(ax), RadiansToDegrees(ay), RadiansToDegrees(az), eulZYX);
  TMatrix4 m = QuaternionToMatrix(q);
  // Row 3 adds the translation (1, 2, 3), read back as ttTranslateZ = 3.
  m[3] = {1, 2, 3, 1};
  TTransformations parts{};
  ASSERT_TRUE(DecomposeMatrixTransforms(m, parts));
  EXPECT_NEAR(parts[ttRotateX], ax, 1e-5f);
  EXPECT_NEAR(parts[ttRotateY], ay, 1e-5f);
  EXPECT_NEAR(parts[ttRotateZ], az, 1e-5f);
  EXPECT_FLOAT_EQ(parts[ttTranslateZ], 3);
  EXPECT_NEAR(parts[ttScaleX], 1, 1e-6f);
  TMatrix4 zero = IdentityMatrix;
  // With m[3][3] zero, DecomposeMatrixTransforms must report failure instead of filling parts.
  zero[3][3] = 0;
  EXPECT_FALSE(DecomposeMatrixTransforms(zero, parts));
  // Interpolating Euler angles through quaternions lands halfway for a single axis.
  const TAffineVector mid = AffineAngleLerp({0, 0, 0}, {0, 0, 1.0f}, 0.5f);
  EXPECT_NEAR(mid.z, 0.5f, 1e-5f);
}

TEST(VectorGeometry, RayAndPlane) {
  const THomogVector start{0, 0, 5, 1}, down{0, 0, -1, 0}, up{0, 0, 1, 0};
  const THomogVector planePoint{0, 0, 0, 1}, normal{0, 0, 1, 0};
  THomogVector hit{9, 9, 9, 9};
  // Start 5 above the z = 0 plane heading straight down, so the hit is the origin with w = 1.
  EXPECT_TRUE(RayIntersectsPlane(start, down, planePoint, normal, &hit));
  EXPECT_FLOAT_EQ(hit.x, 0);
  EXPECT_FLOAT_EQ(hit.z, 0);
  EXPECT_FLOAT_EQ(hit.w, 1);
  // Plane behind the start: true without a point, false with one (and the point untouched).
  EXPECT_TRUE(RayIntersectsPlane(start, up, planePoint, normal));
  THomogVector untouched{7, 7, 7, 7};
  EXPECT_FALSE(RayIntersectsPlane(start, up, planePoint, normal, &untouched));
  EXPECT_FLOAT_EQ(untouched.x, 7);
  // Parallel ray.
  EXPECT_FALSE(RayIntersectsPlane(start, {1, 0, 0, 0}, planePoint, normal));
}

TEST(VectorGeometry, RayAndTriangle) {
  const THomogVector start{0.2f, 0.2f, 5, 1}, down{0, 0, -1, 0};
  THomogVector point, normal;
  // The vertices wind counter-clockwise seen from +Z, giving normal +Z; (0.2, 0.2) lies inside
  // because x + y < 1.
  EXPECT_TRUE(RayIntersectsTriangle(start, down, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &point, &normal));
  EXPECT_FLOAT_EQ(point.z, 0);
  EXPECT_FLOAT_EQ(normal.z, 1);
  // (2, 2) lies outside the triangle, since x + y = 4 exceeds 1.
  EXPECT_FALSE(RayIntersectsTriangle({2, 2, 5, 1}, down, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  // Starting below the plane and heading further down leaves the triangle behind the ray.
  EXPECT_FALSE(RayIntersectsTriangle({0.2f, 0.2f, -5, 1}, down, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
}

TEST(VectorGeometry, RayAndSphere) {
  const THomogVector center{0, 0, 0, 1};
  THomogVector i1, i2;
  struct Case {
    THomogVector start, dir;
    int count;
    float i1z, i2z;
  } const cases[] = {
      {{0, 0, 5, 1}, {0, 0, -1, 0}, 2, 1, -1},  // through the middle: entry then exit
      {{0, 0, 0, 1}, {0, 0, 1, 0}, 1, 1, 0},    // from inside: the exit point
      {{0, 0, 5, 1}, {0, 0, 1, 0}, 0, 0, 0},    // pointing away
      {{3, 0, 5, 1}, {0, 0, -1, 0}, 0, 0, 0},   // passing beside
      {{1, 0, 5, 1}, {0, 0, -1, 0}, 1, 0, 0},   // grazing: one touching point
  };
  for (const Case& c : cases) {
    // n counts intersections ahead of the start; i1 holds the nearer point and is valid when n is
    // at least 1, i2 only when n is 2.
    const int n = RaySphereIntersections(c.start, c.dir, center, 1, i1, i2);
    EXPECT_EQ(n, c.count) << "start z " << c.start.z << " x " << c.start.x;
    if (n >= 1) {
      EXPECT_NEAR(i1.z, c.i1z, 1e-6f);
    }
    if (n == 2) {
      EXPECT_NEAR(i2.z, c.i2z, 1e-6f);
    }
  }
  // The expected value is 10 / sqrt(10^2 - 1^2).
  EXPECT_NEAR(SphereApparentRadius(10, 1), 10.0f / std::sqrt(99.0f), 1e-4f);
}

TEST(VectorGeometry, PlanarShadowMatrixProjectsOntoItsPlane) {
  const THomogVector planePoint{0, 0, 1, 1}, planeNormal{0.2f, 0.3f, 1, 0};
  // The tilted normal is normalised before use; one point light (w = 1) and one directional light
  // (w = 0) are tried.
  const THomogVector n = HomogNormalizeTo(planeNormal);
  for (const THomogVector light : {THomogVector{2, 3, 10, 1}, THomogVector{0.3f, -0.2f, 1, 0}}) {
    TMatrix4 m;
    PlanarShadowMatrix(planePoint, n, light, m);
    for (const THomogVector p :
         {THomogVector{1, 1, 3, 1}, THomogVector{-2, 0.5f, 4, 1}, THomogVector{0, 0, 2, 1}}) {
      THomogVector s;
      HomogTransform(p, m, s);
      ASSERT_NE(s.w, 0);
      // The matrix yields homogeneous points, so dividing by w gives the projected point; the
      // assert above rules out a zero divisor.
      const TAffineVector q{s.x / s.w, s.y / s.w, s.z / s.w};
      EXPECT_NEAR(
          AffineDifferenceDot(q, {planePoint.x, planePoint.y, planePoint.z}, {n.x, n.y, n.z}), 0,
          1e-5);
      // The shadow lies on the line from the light through the point.
      if (light.w == 1) {
        const TAffineVector toP = AffineDifference({p.x, p.y, p.z}, {light.x, light.y, light.z});
        const TAffineVector toQ = AffineDifference(q, {light.x, light.y, light.z});
        EXPECT_NEAR(AffineLength(AffineCross(toP, toQ)), 0, 1e-3);
      }
    }
  }
}

TEST(VectorGeometry, FrustumPlanesOfAnOrthographicBox) {
  // Orthographic projection of the box [-1, 1]^3: planes at distance 1 from the origin.
  TMatrix4 m = IdentityMatrix;
  // With the identity as projection, clip space is the box itself: the left plane (1, 0, 0, 1) is
  // x + 1 >= 0, and the far plane's normal points along -z.
  const TFrustum f = ExtractFrustumPlanes(m);
  EXPECT_FLOAT_EQ(f.pLeft.x, 1);
  EXPECT_FLOAT_EQ(f.pLeft.w, 1);
  EXPECT_FLOAT_EQ(f.pFar.z, -1);
  EXPECT_FALSE(SphereOutsideFrustum({0, 0, 0}, f, 0.1f));
  // Centre at x = 5 with radius 0.5 stays beyond the plane x = 1.
  EXPECT_TRUE(SphereOutsideFrustum({5, 0, 0}, f, 0.5f));
  // Both endpoints are outside, on opposite sides, yet the segment crosses the box, so it is not
  // outside.
  EXPECT_FALSE(SegmentOutsideFrustum({-3, 0, 0}, {3, 0, 0}, f));
}

TEST(VectorGeometry, ProductsArraysAndNormals) {
  TMatrix4 p;
  const TMatrix4 m = SampleMatrix();
  MatrixProduct(m, IdentityMatrix, p);
  // Zero tolerance: multiplying by the identity must reproduce m exactly.
  ExpectMatrixNear(p, m, 0);
  const TMatrix4 t = ScaleTranslationMatrix({1, 1, 1, 1}, {4, 5, 6, 1});
  const TAffineVector o = AffinePointTransform({0, 0, 0}, t);
  EXPECT_FLOAT_EQ(o.x, 4);
  EXPECT_FLOAT_EQ(o.z, 6);
  TAffineVector items[2] = {{1, 2, 3}, {3, 0, 4}};
  // A count of 0 processes no items, so items[0] stays (1, 2, 3), as the check below confirms.
  AffineArrayTranslate(items, {1, 1, 1}, items, 0);
  AffineArrayNormalizeInPlace(items, 0);
  EXPECT_FLOAT_EQ(items[0].x, 1);
  AffineArrayNormalizeInPlace(items + 1, 1);
  // Starting at items + 1, one item is normalised: (3, 0, 4) has length 5, so x becomes 0.6.
  EXPECT_FLOAT_EQ(items[1].x, 0.6f);
  const TAffineVector nrm = TriangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_FLOAT_EQ(nrm.z, 1);
  // Removing the part of (1, 1, 1) along z leaves z = 0.
  const TAffineVector perp = AffinePerpendicularPart({1, 1, 1}, {0, 0, 1});
  EXPECT_FLOAT_EQ(perp.z, 0);
  // |1| + |2| + |3| = 6.
  EXPECT_DOUBLE_EQ(AffineManhattanDistance({1, 2, 3}, {0, 0, 0}), 6);
}

// Points are row vectors (p' = p M), so MatrixProduct(a, b) = a b applies a first, then b.
// Pinned with a scale and a translation, whose two orders differ in the translation row.
TEST(VectorGeometry, MatrixProductAppliesTheLeftMatrixFirst) {
  const TMatrix4 scale = ScaleTranslationMatrix({2, 3, 4, 1}, {0, 0, 0, 1});
  const TMatrix4 translation = ScaleTranslationMatrix({1, 1, 1, 1}, {5, 6, 7, 1});
  TMatrix4 st, ts;
  MatrixProduct(scale, translation, st);
  MatrixProduct(translation, scale, ts);
  // Scale then translate: the diagonal scales, the offset as given.
  const TMatrix4 expectedST = {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {5, 6, 7, 1}}};
  // Translate then scale: the offset is scaled too, (5 * 2, 6 * 3, 7 * 4).
  const TMatrix4 expectedTS = {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {10, 18, 28, 1}}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Exact equality holds because every entry is a small integer that singles represent
      // exactly.
      EXPECT_EQ(st[i][j], expectedST[i][j]) << "scale x translation " << i << "," << j;
      EXPECT_EQ(ts[i][j], expectedTS[i][j]) << "translation x scale " << i << "," << j;
    }
  // The point (1, 1, 1) through scale x translation: (2 + 5, 3 + 6, 4 + 7).
  const TAffineVector p = AffinePointTransform({1, 1, 1}, st);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 9);
  EXPECT_EQ(p.z, 11);
}
