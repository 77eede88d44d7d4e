// Vector, matrix and quaternion routines. Intermediate results are doubles; only stored
// components and the results documented as rounded are narrowed to single.
#include "render3d/maths/vectorgeometry.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace gl3d {

// 1e-40 is below the smallest normal single, so the inversions below treat a determinant as
// singular only when it is zero or subnormal.
const float TinyEpsilon = 1e-40f;
const float SmallEpsilon = 1e-30f;
// The first index is the row. Points are row vectors multiplied on the left, so translation sits
// in row 3, as ScaleTranslationMatrix and AffinePointTransform use it.
const TMatrix4 IdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
const TMatrix4 ZeroMatrix{};
const THomogVector NullHmgPoint{0, 0, 0, 1};
const TAffineVector XVector{1, 0, 0}, YVector{0, 1, 0}, ZVector{0, 0, 1};
// Components are x, y, z, w with w the scalar part.
const TQuaternion IdentityQuaternion{0, 0, 0, 1};
const bool ProcessorHas3DNow = false;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr double kDegToRadExt = std::numbers::pi / 180.0;
constexpr double kRadToDegExt = 180.0 / std::numbers::pi;

// Raw bit pattern for exact comparison: +0 and -0 differ, and a NaN matches a NaN with the same
// bits.
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Reads three consecutive floats, so callers pass &v.x of a vector or matrix row. The sum is built
// in double and is not rounded.
double Dot3(const float* a, const float* b) {
  return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}
}  // namespace

// --- construction and copying ---

TAffineVector AffineFromXYZ(float x, float y, float z) { return {x, y, z}; }
void AffineCopyXYZ(TAffineVector& dst, const TAffineVector& src) { dst = src; }
void AffineCopyXYZ(TAffineVector& dst, const THomogVector& src) { dst = {src.x, src.y, src.z}; }
THomogVector HomogFromXYZW(float x, float y, float z, float w) { return {x, y, z, w}; }
THomogVector HomogFromAffineW(const TAffineVector& v, float w) { return {v.x, v.y, v.z, w}; }
THomogVector HomogPointFromXYZ(float x, float y, float z) { return {x, y, z, 1}; }
THomogVector HomogPointFromAffine(const TAffineVector& v) { return {v.x, v.y, v.z, 1}; }
THomogVector SetHomogDirectionFromAffine(const TAffineVector& v) { return {v.x, v.y, v.z, 0}; }
void HomogCopy(THomogVector& dst, const THomogVector& src) { dst = src; }
void HomogZero(THomogVector& v) { v = {0, 0, 0, 0}; }
void AffineToDouble(TAffineDblVector& dst, const TAffineVector& src) {
  dst = {src.x, src.y, src.z};
}
void MatrixToDouble(TMatrix4d& dst, const TMatrix4& src) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) dst[i][j] = src[i][j];
}

// --- sums, differences and combinations ---

TAffineVector AffineSum(const TAffineVector& a, const TAffineVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
THomogVector HomogSum(const THomogVector& a, const THomogVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
void AffineAddInPlace(TAffineVector& a, const TAffineVector& b) { a = AffineSum(a, b); }
void AffineArrayTranslate(const TAffineVector* src, const TAffineVector& delta, TAffineVector* dst,
                          int count) {
  for (int i = 0; i < count; ++i) dst[i] = AffineSum(src[i], delta);
}
TAffineVector AffineDifference(const TAffineVector& a, const TAffineVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
void AffineDifferenceXYZ(const TAffineVector& a, const TAffineVector& b, THomogVector& out) {
  out.x = a.x - b.x;
  out.y = a.y - b.y;
  out.z = a.z - b.z;
}
THomogVector AffineDifferenceAsDirection(const TAffineVector& a, const TAffineVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, 0};
}
THomogVector HomogMinusAffine(const THomogVector& a, const TAffineVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w};
}
THomogVector HomogDifference(const THomogVector& a, const THomogVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
void AffineSubtractInPlace(TAffineVector& a, const TAffineVector& b) { a = AffineDifference(a, b); }
void HomogSubtractInPlace(THomogVector& a, const THomogVector& b) { a = HomogDifference(a, b); }
void AffineAddScaledInPlace(TAffineVector& a, const float& f, const TAffineVector& b) {
  a = AffineAddScaled(a, f, b);
}
void HomogAddScaledInPlace(THomogVector& a, const float& f, const THomogVector& b) {
  a = HomogAddScaled(a, f, b);
}
TAffineVector AffineAddScaled(const TAffineVector& a, float f, const TAffineVector& b) {
  return {float(a.x + double(f) * b.x), float(a.y + double(f) * b.y), float(a.z + double(f) * b.z)};
}
THomogVector HomogAddScaled(const THomogVector& a, float f, const THomogVector& b) {
  return {float(a.x + double(f) * b.x), float(a.y + double(f) * b.y), float(a.z + double(f) * b.z),
          float(a.w + double(f) * b.w)};
}
TAffineVector AffineLinearCombination(float f1, const TAffineVector& a, float f2,
                                      const TAffineVector& b) {
  TAffineVector r;
  for (int i = 0; i < 3; ++i) r[i] = float(double(f1) * a[i] + double(f2) * b[i]);
  return r;
}
THomogVector HomogLinearCombination(float f1, const THomogVector& a, float f2,
                                    const THomogVector& b) {
  THomogVector r;
  for (int i = 0; i < 4; ++i) r[i] = float(double(f1) * a[i] + double(f2) * b[i]);
  return r;
}
TAffineVector AffineLerp(const TAffineVector& a, const TAffineVector& b, float t) {
  TAffineVector r;
  for (int i = 0; i < 3; ++i) r[i] = float(a[i] + double(t) * (double(b[i]) - a[i]));
  return r;
}
THomogVector HomogLerp(const THomogVector& a, const THomogVector& b, float t) {
  THomogVector r;
  for (int i = 0; i < 4; ++i) r[i] = float(a[i] + double(t) * (double(b[i]) - a[i]));
  return r;
}
void AffineArrayLerp(const TAffineVector* src1, const TAffineVector* src2, float t, int count,
                     TAffineVector* dst) {
  for (int i = 0; i < count; ++i) dst[i] = AffineLerp(src1[i], src2[i], t);
}
void HomogArrayLerp(const THomogVector* src1, const THomogVector* src2, float t, int count,
                    THomogVector* dst) {
  for (int i = 0; i < count; ++i) dst[i] = HomogLerp(src1[i], src2[i], t);
}

// The components are Euler angles in radians. Each end becomes a quaternion (converted to degrees,
// order eulZYX), the two are slerped, and the angles are read back from the rotation matrix. The
// result therefore lies in DecomposeMatrixTransforms's ranges and can differ from the inputs even
// at t = 0 or 1. Bitwise-equal ends return a unchanged.
TAffineVector AffineAngleLerp(const TAffineVector& a, const TAffineVector& b, float t) {
  if (AffineEqual(a, b)) return a;
  TQuaternion qa = QuaternionFromEuler(RadiansToDegrees(a.x), RadiansToDegrees(a.y),
                                       RadiansToDegrees(a.z), eulZYX);
  TQuaternion qb = QuaternionFromEuler(RadiansToDegrees(b.x), RadiansToDegrees(b.y),
                                       RadiansToDegrees(b.z), eulZYX);
  TQuaternion q;
  QuaternionSlerp(qa, qb, q, t);
  TTransformations parts{};
  DecomposeMatrixTransforms(QuaternionToMatrix(q), parts);
  return {parts[ttRotateX], parts[ttRotateY], parts[ttRotateZ]};
}

// --- products, lengths and distances ---

double AffineDot(const TAffineVector& a, const TAffineVector& b) { return Dot3(&a.x, &b.x); }
double HomogDot(const THomogVector& a, const THomogVector& b) {
  return Dot3(&a.x, &b.x) + double(a.w) * b.w;
}
double HomogDotAffine(const THomogVector& h, const TAffineVector& a) { return Dot3(&h.x, &a.x); }
double AffineDifferenceDot(const TAffineVector& p, const TAffineVector& q, const TAffineVector& n) {
  // The differences are taken in double, so p - q is never rounded to single.
  return (double(p.x) - q.x) * n.x + (double(p.y) - q.y) * n.y + (double(p.z) - q.z) * n.z;
}
double HomogDifferenceDot(const THomogVector& p, const THomogVector& q, const THomogVector& n) {
  return (double(p.x) - q.x) * n.x + (double(p.y) - q.y) * n.y + (double(p.z) - q.z) * n.z;
}
TAffineVector AffineCross(const TAffineVector& a, const TAffineVector& b) {
  return {float(double(a.y) * b.z - double(a.z) * b.y),
          float(double(a.z) * b.x - double(a.x) * b.z),
          float(double(a.x) * b.y - double(a.y) * b.x)};
}
THomogVector HomogCross(const THomogVector& a, const THomogVector& b) {
  return HomogFromAffineW(HomogCrossToAffine(a, b), 0);
}
TAffineVector HomogCrossToAffine(const THomogVector& a, const THomogVector& b) {
  return AffineCross({a.x, a.y, a.z}, {b.x, b.y, b.z});
}
double Length2D(float x, float y) { return std::sqrt(double(x) * x + double(y) * y); }
double AffineLength(const TAffineVector& v) { return std::sqrt(AffineLengthSquared(v)); }
double HomogLengthXYZ(const THomogVector& v) { return std::sqrt(HomogLengthSquaredXYZ(v)); }
double AffineLengthSquared(const TAffineVector& v) { return Dot3(&v.x, &v.x); }
double HomogLengthSquaredXYZ(const THomogVector& v) { return Dot3(&v.x, &v.x); }
double AffineDistance(const TAffineVector& a, const TAffineVector& b) {
  return std::sqrt(AffineLengthSquared(AffineDifference(a, b)));
}
double HomogDistanceSquaredXYZ(const THomogVector& a, const THomogVector& b) {
  double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz;
}
double AffineManhattanDistance(const TAffineVector& a, const TAffineVector& b) {
  return std::fabs(double(a.x) - b.x) + std::fabs(double(a.y) - b.y) + std::fabs(double(a.z) - b.z);
}
TAffineVector AffinePerpendicularPart(const TAffineVector& v, const TAffineVector& n) {
  // n is taken as unit length. The projection is rounded to single and v - (v·n) n is returned,
  // which is the part of v perpendicular to n only when |n| = 1.
  float d = float(AffineDot(v, n));
  return {float(v.x - double(d) * n.x), float(v.y - double(d) * n.y), float(v.z - double(d) * n.z)};
}
TAffineVector TriangleNormal(const TAffineVector& p1, const TAffineVector& p2,
                             const TAffineVector& p3) {
  // The direction follows (p2 - p1) × (p3 - p1), so swapping two vertices flips it. A degenerate
  // triangle gives NaN components through AffineNormalizeTo.
  return AffineNormalizeTo(AffineCross(AffineDifference(p2, p1), AffineDifference(p3, p1)));
}
TAffineVector TriangleNormalHomog(const THomogVector& p1, const THomogVector& p2,
                                  const THomogVector& p3) {
  return TriangleNormal({p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}, {p3.x, p3.y, p3.z});
}
void PlaneNormalizeInPlace(THomogVector& plane) {
  // Divides all four terms by the length of the normal, so w becomes the signed offset and
  // PlanePointDistance yields true distances.
  float k = ReciprocalSqrt(float(Dot3(&plane.x, &plane.x)));
  HomogScaleInPlace(plane, k);
}
double PlanePointDistance(const THomogVector& plane, const TAffineVector& p) {
  // The value is positive on the side the normal points to. It is a length only for a normalised
  // plane.
  return Dot3(&plane.x, &p.x) + plane.w;
}

// --- normalisation, negation, scaling and comparison ---

void AffineNormalizeInPlace(TAffineVector& v) { v = AffineNormalizeTo(v); }
TAffineVector AffineNormalizeTo(const TAffineVector& v) {
  // A zero vector makes k infinite and every component NaN.
  double k = 1.0 / AffineLength(v);
  return {float(v.x * k), float(v.y * k), float(v.z * k)};
}
void AffineArrayNormalizeInPlace(TAffineVector* list, int count) {
  for (int i = 0; i < count; ++i) AffineNormalizeInPlace(list[i]);
}
void HomogNormalizeInPlace(THomogVector& v) { v = HomogNormalizeTo(v); }
THomogVector HomogNormalizeTo(const THomogVector& v) {
  // The result's w is always 0, whatever v.w was, so the result is a direction.
  double k = 1.0 / HomogLengthXYZ(v);
  return {float(v.x * k), float(v.y * k), float(v.z * k), 0};
}
TAffineVector AffineNegate(const TAffineVector& v) { return {-v.x, -v.y, -v.z}; }
THomogVector HomogNegate(const THomogVector& v) { return {-v.x, -v.y, -v.z, -v.w}; }
void AffineNegateInPlace(TAffineVector& v) { v = AffineNegate(v); }
void HomogNegateInPlace(THomogVector& v) { v = HomogNegate(v); }
void AffineScaleInPlace(TAffineVector& v, float factor) { v = AffineScaled(v, factor); }
void HomogScaleInPlace(THomogVector& v, float factor) { v = HomogScaled(v, factor); }
TAffineVector AffineScaled(const TAffineVector& v, float factor) {
  return {v.x * factor, v.y * factor, v.z * factor};
}
THomogVector HomogScaled(const THomogVector& v, float factor) {
  return {v.x * factor, v.y * factor, v.z * factor, v.w * factor};
}
void AffineScaleComponentsInPlace(TAffineVector& v, const TAffineVector& s) {
  for (int i = 0; i < 3; ++i) v[i] *= s[i];
}
void HomogScaleComponentsInPlace(THomogVector& v, const THomogVector& s) {
  for (int i = 0; i < 4; ++i) v[i] *= s[i];
}
void ScaleSingleArray(float* values, int count, const float& factor) {
  const float f = factor;
  for (int i = 0; i < count; ++i) values[i] *= f;
}
THomogVector HomogAbs(const THomogVector& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}
void HomogMaxComponentsInPlace(THomogVector& a, const THomogVector& b) {
  for (int i = 0; i < 4; ++i)
    if (b[i] > a[i]) a[i] = b[i];
}
bool HomogEqual(const THomogVector& a, const THomogVector& b) {
  // Bitwise comparison: -0 and +0 differ, and identical NaNs are equal. HomogIsNullXYZ and
  // AffineIsNull use == instead, so there -0 counts as zero.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool HomogEqualXYZ(const THomogVector& a, const TAffineVector& b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}
bool AffineEqual(const TAffineVector& a, const TAffineVector& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool HomogIsNullXYZ(const THomogVector& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
bool AffineIsNull(const TAffineVector& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// --- matrices ---

TMatrix4 ScaleTranslationMatrix(const THomogVector& scale, const THomogVector& offset) {
  TMatrix4 m = IdentityMatrix;
  m[0][0] = scale.x;
  m[1][1] = scale.y;
  m[2][2] = scale.z;
  m[3] = {offset.x, offset.y, offset.z, 1};
  return m;
}
// Takes the sine and cosine, not the angle. With row vectors, (0, 1, 0) maps to (0, c, s), so s =
// 1, c = 0 turns it into (0, 0, 1).
TMatrix4 RotationMatrixX(float s, float c) {
  TMatrix4 m = ZeroMatrix;
  m[0][0] = 1;
  m[1][1] = c;
  m[1][2] = s;
  m[2][1] = -s;
  m[2][2] = c;
  m[3][3] = 1;
  return m;
}
// With row vectors, (1, 0, 0) maps to (c, 0, -s).
TMatrix4 RotationMatrixY(float s, float c) {
  TMatrix4 m = ZeroMatrix;
  m[0][0] = c;
  m[0][2] = -s;
  m[1][1] = 1;
  m[2][0] = s;
  m[2][2] = c;
  m[3][3] = 1;
  return m;
}
// With row vectors, (1, 0, 0) maps to (c, s, 0).
TMatrix4 RotationMatrixZ(float s, float c) {
  TMatrix4 m = ZeroMatrix;
  m[0][0] = c;
  m[0][1] = s;
  m[1][0] = -s;
  m[1][1] = c;
  m[2][2] = 1;
  m[3][3] = 1;
  return m;
}
TMatrix4 RotationMatrixAboutAxis(const TAffineVector& axis, float angle) {
  // angle is in radians. The axis is normalised here, so any non-zero length works; a zero axis
  // gives NaN entries.
  const double c = std::cos(double(angle)), s = std::sin(double(angle)), k = 1 - c;
  const TAffineVector n = AffineNormalizeTo(axis);
  const double x = n.x, y = n.y, z = n.z;
  TMatrix4 m;
  m[0] = {float(k * x * x + c), float(k * x * y - z * s), float(k * x * z + y * s), 0};
  m[1] = {float(k * x * y + z * s), float(k * y * y + c), float(k * y * z - x * s), 0};
  m[2] = {float(k * x * z - y * s), float(k * y * z + x * s), float(k * z * z + c), 0};
  m[3] = {0, 0, 0, 1};
  return m;
}
TMatrix4 RotationMatrixAboutHomogAxis(const THomogVector& axis, float angle) {
  return RotationMatrixAboutAxis({axis.x, axis.y, axis.z}, angle);
}
// out is written while a and b are still being read, so it must not be either of them.
// MatrixProductOverlapSafe goes through a temporary for that case.
void MatrixProduct(const TMatrix4& a, const TMatrix4& b, TMatrix4& out) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out[i][j] = float(double(a[i][0]) * b[0][j] + double(a[i][1]) * b[1][j] +
                        double(a[i][2]) * b[2][j] + double(a[i][3]) * b[3][j]);
}
TMatrix4 MatrixProductOverlapSafe(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  MatrixProduct(a, b, r);
  return r;
}
// Computes out[j] = v · column j. out must not be v, since v is read after out[0] is written;
// HomogRotateAroundAxis copies v first for this reason.
void HomogTransform(const THomogVector& v, const TMatrix4& m, THomogVector& out) {
  for (int j = 0; j < 4; ++j)
    out[j] = float(double(v.x) * m[0][j] + double(v.y) * m[1][j] + double(v.z) * m[2][j] +
                   double(v.w) * m[3][j]);
}
// Treats v as a point with w = 1, so row 3 adds the translation. Column 3 is ignored, so no
// perspective divide happens.
TAffineVector AffinePointTransform(const TAffineVector& v, const TMatrix4& m) {
  TAffineVector r;
  for (int j = 0; j < 3; ++j)
    r[j] = float(double(v.x) * m[0][j] + double(v.y) * m[1][j] + double(v.z) * m[2][j] + m[3][j]);
  return r;
}
void HomogRotateAroundAxis(THomogVector& v, const TAffineVector& axis, float angle) {
  const THomogVector in = v;
  HomogTransform(in, RotationMatrixAboutAxis(axis, angle), v);
}

namespace {
double Det3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
            double c3) {
  // Expands along the first column of the matrix with rows (a1, a2, a3), (b1, b2, b3), (c1, c2,
  // c3); the value is the ordinary determinant.
  return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}
// The 3 x 3 part of m without row r and column c, row by row.
std::array<float, 9> MinorMatrix(const TMatrix4& m, int r, int c) {
  std::array<float, 9> v{};
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j)
      if (j != c) v[size_t(k++)] = m[i][j];
  }
  return v;
}
// The minor of m without row r and column c, as a double.
double Minor(const TMatrix4& m, int r, int c) {
  const std::array<float, 9> v = MinorMatrix(m, r, c);
  return Det3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}
}  // namespace

float Determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2,
                     float c3) {
  return float(Det3(a1, a2, a3, b1, b2, b3, c1, c2, c3));
}
float MatrixDeterminant(const TMatrix4& m) {
  // Expansion along row 0, each minor a 3 x 3 determinant rounded to single like any other.
  double d = 0;
  for (int j = 0; j < 4; ++j) {
    const std::array<float, 9> v = MinorMatrix(m, 0, j);
    d += ((j & 1) ? -1.0 : 1.0) * m[0][j] *
         Determinant3x3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  }
  return float(d);
}
// Stores cofactor (i, j) at r[j][i], so r is the adjugate. The temporary is needed because every
// minor reads the whole of m.
void MatrixAdjointInPlace(TMatrix4& m) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r[j][i] = float((((i + j) & 1) ? -1.0 : 1.0) * Minor(m, i, j));
  m = r;
}
void MatrixScaleInPlace(TMatrix4& m, float factor) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] *= factor;
}
void MatrixTransposeInPlace(TMatrix4& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(m[i][j], m[j][i]);
}
// Inverse = adjugate / determinant. A determinant smaller than TinyEpsilon in magnitude replaces m
// by the identity, with no other signal to the caller.
void MatrixInvertInPlace(TMatrix4& m) {
  const float det = MatrixDeterminant(m);
  if (std::fabs(det) < TinyEpsilon) {
    m = IdentityMatrix;
    return;
  }
  MatrixAdjointInPlace(m);
  MatrixScaleInPlace(m, 1.0f / det);
}
void MatrixScaledTranspose3x3(const TMatrix4& m, TMatrix4& out, const float& f) {
  // Only the 3 x 3 block of out is written. out must not be m, or later reads would see entries
  // already overwritten.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = f * m[j][i];
}
// Assumes rows 0 - 2 are orthogonal with equal length k (rotation times uniform scale). The
// inverse block is then the transpose divided by s = k², e.g. s = 4 for k = 2. Row 3 becomes -t
// times that block, undoing translation t. Every entry of out is set. out must not be m.
void InvertRigidMatrix(const TMatrix4& m, TMatrix4& out) {
  const float s = float(Dot3(&m[0].x, &m[0].x));
  if (std::fabs(s) < TinyEpsilon) {
    out = IdentityMatrix;
    return;
  }
  out[0][3] = out[1][3] = out[2][3] = 0;
  out[3][3] = 1;
  MatrixScaledTranspose3x3(m, out, 1.0f / s);
  for (int i = 0; i < 3; ++i)
    out[3][i] = float(
        -(double(out[0][i]) * m[3][0] + double(out[1][i]) * m[3][1] + double(out[2][i]) * m[3][2]));
}
// Row 1 keeps its direction. Row 2 becomes the unit normal of rows 0 and 1, and row 0 is rebuilt
// as row 1 × row 2. Rows 0 - 2 end up unit length, mutually perpendicular, with row 2 = row 0 ×
// row 1. Row 3 is reset, dropping any translation.
void OrthonormalizeMatrix(TMatrix4& m) {
  m[0].w = 0;
  HomogNormalizeInPlace(m[0]);
  m[1].w = 0;
  HomogNormalizeInPlace(m[1]);
  // Row 2 is normalised too: rows 0 and 1 need not be perpendicular, and their cross
  // product is then shorter than one.
  m[2] = HomogNormalizeTo(HomogCross(m[0], m[1]));
  m[0] = HomogCross(m[1], m[2]);
  m[3] = NullHmgPoint;
}

// Splits m into perspective, translation, scale, shear and rotation terms, with angles in radians.
// It returns false and leaves parts as it was when m[3][3] is 0 or the 3 x 3 part is singular.
// Otherwise every slot named below is written.
bool DecomposeMatrixTransforms(const TMatrix4& m, TTransformations& parts) {
  TMatrix4 L = m;
  if (L[3][3] == 0) return false;
  const double w = L[3][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) L[i][j] = float(L[i][j] / w);
  TMatrix4 P = L;
  P[0][3] = P[1][3] = P[2][3] = 0;
  P[3][3] = 1;
  // P is L with its perspective column cleared. A zero determinant means the rows cannot be split
  // into scale and rotation.
  if (MatrixDeterminant(P) == 0) return false;

  if (L[0][3] != 0 || L[1][3] != 0 || L[2][3] != 0) {
    TMatrix4 Q = P;
    MatrixInvertInPlace(Q);
    MatrixTransposeInPlace(Q);
    THomogVector persp;
    // Multiplying the row by the transposed inverse solves P x = column 3 of L for the perspective
    // terms. The column is then reset to (0, 0, 0, 1).
    HomogTransform({L[0][3], L[1][3], L[2][3], L[3][3]}, Q, persp);
    for (int i = 0; i < 4; ++i) parts[ttPerspectiveX + i] = persp[i];
    L[0][3] = L[1][3] = L[2][3] = 0;
    L[3][3] = 1;
  } else {
    for (int i = 0; i < 4; ++i) parts[ttPerspectiveX + i] = 0;
  }
  for (int i = 0; i < 3; ++i) {
    parts[ttTranslateX + i] = L[3][i];
    L[3][i] = 0;
  }

  // The scale terms hold row lengths (not squared lengths): nothing reads them but they
  // then mean what their name says.
  TAffineVector r0{L[0].x, L[0].y, L[0].z}, r1{L[1].x, L[1].y, L[1].z}, r2{L[2].x, L[2].y, L[2].z};
  // Gram-Schmidt on the rows: each row loses its parts along the earlier unit rows, and the
  // remaining length is its scale. Because P is non-singular, these scales are non-zero in exact
  // arithmetic.
  parts[ttScaleX] = float(AffineLength(r0));
  AffineNormalizeInPlace(r0);
  parts[ttShearXY] = float(AffineDot(r0, r1));
  r1 = AffineAddScaled(r1, -parts[ttShearXY], r0);
  parts[ttScaleY] = float(AffineLength(r1));
  AffineNormalizeInPlace(r1);
  // The shear was measured against row 1 before normalising, so it is turned into a ratio of that
  // row's scale.
  parts[ttShearXY] /= parts[ttScaleY];
  parts[ttShearXZ] = float(AffineDot(r0, r2));
  r2 = AffineAddScaled(r2, -parts[ttShearXZ], r0);
  parts[ttShearYZ] = float(AffineDot(r1, r2));
  r2 = AffineAddScaled(r2, -parts[ttShearYZ], r1);
  parts[ttScaleZ] = float(AffineLength(r2));
  AffineNormalizeInPlace(r2);
  parts[ttShearXZ] /= parts[ttScaleZ];
  parts[ttShearYZ] /= parts[ttScaleZ];

  // A negative triple product means a reflection. All three scales and rows are negated so the
  // rows form a pure rotation.
  if (AffineDot(r0, AffineCross(r1, r2)) < 0) {
    for (int i = 0; i < 3; ++i) parts[ttScaleX + i] = -parts[ttScaleX + i];
    AffineNegateInPlace(r0);
    AffineNegateInPlace(r1);
    AffineNegateInPlace(r2);
  }
  // The rotation is read as RotationMatrixX(rx) × RotationMatrixY(ry) × RotationMatrixZ(rz), whose
  // row 0 z entry is -sin ry, so ry lies in [-π/2, π/2]. When cos ry is 0, X and Z turn about the
  // same axis, so rz is set to 0 and rx carries the combined angle.
  const double ry = ArcSineExt(-double(r0.z));
  parts[ttRotateY] = float(ry);
  if (std::cos(ry) != 0) {
    parts[ttRotateX] = float(std::atan2(double(r1.z), double(r2.z)));
    parts[ttRotateZ] = float(std::atan2(double(r0.y), double(r0.x)));
  } else {
    parts[ttRotateX] = float(std::atan2(double(r1.x), double(r1.y)));
    parts[ttRotateZ] = 0;
  }
  return true;
}

// Plane P = (n, -n·point) and c = P·light, where the light's w counts, so w = 0 is a directional
// light. A row vector v maps to c v - (P·v) light. Since c = P·light, this gives P·v' = 0: after
// dividing by w' the image lies on the plane, on the line through the light and v.
void PlanarShadowMatrix(const THomogVector& planePoint, const THomogVector& planeNormal,
                        const THomogVector& lightPos, TMatrix4& m) {
  const float d = float(-Dot3(&planeNormal.x, &planePoint.x));
  const double P[4] = {planeNormal.x, planeNormal.y, planeNormal.z, d};
  const float c = float(Dot3(&planeNormal.x, &lightPos.x) + double(d) * lightPos.w);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = float((i == j ? double(c) : 0.0) - P[i] * lightPos[j]);
}

// --- quaternions ---

float QuaternionMagnitude(const TQuaternion& q) {
  return float(
      std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w));
}
// Magnitudes at or below SmallEpsilon give the identity rather than dividing by almost zero.
void QuaternionNormalizeInPlace(TQuaternion& q) {
  const double m =
      std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  if (m > SmallEpsilon) {
    for (int i = 0; i < 4; ++i) q[i] = float(q[i] / m);
  } else {
    q = IdentityQuaternion;
  }
}
// Hamilton product q1 q2 with w as the scalar part. All inputs are read into doubles first, so out
// may be q1 or q2.
void QuaternionProduct(const TQuaternion& q1, const TQuaternion& q2, TQuaternion& out) {
  const double x1 = q1.x, y1 = q1.y, z1 = q1.z, w1 = q1.w, x2 = q2.x, y2 = q2.y, z2 = q2.z,
               w2 = q2.w;
  out.x = float(w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2);
  out.y = float(w1 * y2 + w2 * y1 + z1 * x2 - x1 * z2);
  out.z = float(w1 * z2 + w2 * z1 + x1 * y2 - x2 * y1);
  out.w = float(w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2);
}
TMatrix4 QuaternionToMatrix(const TQuaternion& quat) {
  // A normalised copy is used, so any non-zero quaternion gives a pure rotation, and a near-zero
  // one gives the identity matrix.
  TQuaternion q = quat;
  QuaternionNormalizeInPlace(q);
  auto p = [](float a, float b) { return float(double(a) * b); };
  const float xx = p(q.x, q.x), yy = p(q.y, q.y), zz = p(q.z, q.z), xy = p(q.x, q.y),
              zw = p(q.z, q.w), zx = p(q.z, q.x), yw = p(q.y, q.w), yz = p(q.y, q.z),
              xw = p(q.x, q.w);
  TMatrix4 m;
  m[0] = {float(1 - 2.0 * (double(yy) + zz)), float(2.0 * (double(xy) + zw)),
          float(2.0 * (double(zx) - yw)), 0};
  m[1] = {float(2.0 * (double(xy) - zw)), float(1 - 2.0 * (double(zz) + xx)),
          float(2.0 * (double(yz) + xw)), 0};
  m[2] = {float(2.0 * (double(zx) + yw)), float(2.0 * (double(yz) - xw)),
          float(1 - 2.0 * (double(yy) + xx)), 0};
  m[3] = {0, 0, 0, 1};
  return m;
}
void QuaternionFromAxisAngleDeg(const TAffineVector& axis, TQuaternion& q, float angle) {
  // angle is in degrees and halved. The axis is divided by its own length, so it need not be unit.
  // Example: axis (0, 0, 2) at 180 gives h = π/2, k = 0.5 and q ≈ (0, 0, 1, 0).
  const double h = DegreesToRadiansExt(double(angle) * 0.5);
  const double k = std::sin(h) / AffineLength(axis);
  q.w = float(std::cos(h));
  q.x = float(axis.x * k);
  q.y = float(axis.y * k);
  q.z = float(axis.z * k);
}
// Angles are in degrees. The three axis quaternions are placed in slots by kSlots and combined as
// slot0 × (slot1 × slot2). Order 0 gives X × Y × Z and order 5 gives Z × Y × X; an order outside 0
// - 5 is treated as 0.
TQuaternion QuaternionFromEulerRaw(float ax, float ay, float az, int order) {
  // Slot (1, 2 or 3) of the X, Y and Z quaternions for each order.
  static const std::uint8_t kSlots[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3},
                                            {3, 1, 2}, {2, 3, 1}, {3, 2, 1}};
  TQuaternion axes[3];
  QuaternionFromAxisAngleDeg(XVector, axes[0], ax);
  QuaternionFromAxisAngleDeg(YVector, axes[1], ay);
  QuaternionFromAxisAngleDeg(ZVector, axes[2], az);
  TQuaternion slot[3];
  const int row = (order >= 0 && order < 6) ? order : 0;
  for (int k = 0; k < 3; ++k) slot[kSlots[row][k] - 1] = axes[k];
  TQuaternion inner, result;
  QuaternionProduct(slot[1], slot[2], inner);
  QuaternionProduct(slot[0], inner, result);
  return result;
}
TQuaternion QuaternionFromEuler(float ax, float ay, float az, int order) {
  float a[3] = {float(NormalizeDegreeAngle(ax)), float(NormalizeDegreeAngle(ay)),
                float(NormalizeDegreeAngle(az))};
  // middle is the axis that kSlots puts in the second slot. Orders outside 0 - 5 keep -1 and skip
  // the special case.
  int middle = -1;  // index of the middle angle of the order
  switch (order) {
    case 0:
    case 5: middle = 1; break;
    case 1:
    case 3: middle = 2; break;
    case 2:
    case 4: middle = 0; break;
    default: break;
  }
  // The tolerance is far below single resolution near 90, so this fires in effect only at exactly
  // ±90. The quaternion is then built 0.001 degrees either side and slerped halfway between them.
  if (middle >= 0 && std::fabs(std::fabs(double(a[middle])) - 90.0) <= SmallEpsilon) {
    float lo[3] = {a[0], a[1], a[2]}, hi[3] = {a[0], a[1], a[2]};
    lo[middle] -= 0.001f;
    hi[middle] += 0.001f;
    TQuaternion r;
    QuaternionSlerp(QuaternionFromEulerRaw(lo[0], lo[1], lo[2], order),
                    QuaternionFromEulerRaw(hi[0], hi[1], hi[2], order), r, 0.5f);
    return r;
  }
  return QuaternionFromEulerRaw(a[0], a[1], a[2], order);
}
// q2 is flipped when the dot is negative or NaN, taking the shorter arc. Nearly equal inputs,
// including a dot rounded above 1, use linear weights; this keeps ArcCosineExt from taking the
// square root of a negative. out may be q1 or q2in, since q2 is a copy and each component reads
// only its own index.
void QuaternionSlerp(const TQuaternion& q1, const TQuaternion& q2in, TQuaternion& out, float t) {
  TQuaternion q2 = q2in;
  double d = double(q1.x) * q2.x + double(q1.y) * q2.y + double(q1.z) * q2.z + double(q1.w) * q2.w;
  if (!(d >= 0)) {
    for (int i = 0; i < 4; ++i) q2[i] = -q2[i];
    d = -d;
  }
  double w1, w2;
  if (1 - d > SmallEpsilon) {
    const double w = ArcCosineExt(d), s = std::sin(w);
    w1 = std::sin((1 - double(t)) * w) / s;
    w2 = std::sin(double(t) * w) / s;
  } else {
    w1 = 1 - double(t);
    w2 = t;
  }
  for (int i = 0; i < 4; ++i) out[i] = float(w1 * q1[i] + w2 * q2[i]);
  QuaternionNormalizeInPlace(out);
}

// --- angles and scalars ---

float DegreesToRadians(float degrees) { return degrees * kDegToRad; }
double DegreesToRadiansExt(double degrees) { return degrees * kDegToRadExt; }
float RadiansToDegrees(float radians) { return radians * kRadToDeg; }
double RadiansToDegreesExt(double radians) { return radians * kRadToDegExt; }
// Removes whole turns toward zero, then folds into [-180, 180]: 370 → 10, 200 → -160, -190 → 170,
// 540 → 180. ±180 stay as they are.
double NormalizeDegreeAngle(double angle) {
  double r = angle - TruncExt(angle * (1.0 / 360.0)) * 360.0;
  if (r > 180) return r - 360;
  if (r < -180) return r + 360;
  return r;
}
void SineCosine(float angle, float& s, float& c) {
  s = float(std::sin(double(angle)));
  c = float(std::cos(double(angle)));
}
void SineCosineExt(double angle, double& s, double& c) {
  s = std::sin(angle);
  c = std::cos(angle);
}
void SineCosineScaled(float angle, float radius, float& s, float& c) {
  s = float(std::sin(double(angle)) * radius);
  c = float(std::cos(double(angle)) * radius);
}
float ArcCosine(float x) { return float(ArcCosineExt(x)); }
// The result is in [0, π]; |x| > 1 gives NaN from the square root, and so does ArcSineExt, whose
// range is [-π/2, π/2].
double ArcCosineExt(double x) { return std::atan2(std::sqrt(1 - x * x), x); }
double ArcSineExt(double x) { return std::atan2(x, std::sqrt(1 - x * x)); }
float ArcTangent2(float y, float x) { return float(std::atan2(double(y), double(x))); }
double ArcTangent2Ext(double y, double x) { return std::atan2(y, x); }
double TangentExt(double x) { return std::tan(x); }
float ReciprocalSqrt(float x) { return float(1.0 / std::sqrt(double(x))); }
// Uses the current rounding mode, ties to even by default: 2.5 → 2, 3.5 → 4.
float RoundToWholeSingle(float x) { return std::nearbyint(x); }
int RoundToInteger(double x) { return int(std::lrint(x)); }
int TruncToInteger(double x) { return int(std::trunc(x)); }
double TruncExt(double x) { return std::trunc(x); }
double FractionalPart(double x) { return x - std::trunc(x); }
// An exponent of 0 gives 1 for any base, and base 0 with a positive exponent gives 0. Integral
// exponents within int range go to PowerInt, so negative bases work there: (-2)³ = -8. Any other
// exponent uses exp2(e log2 base), which is NaN for a negative base.
double RaiseToPower(double base, double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  const double rounded = std::nearbyint(exponent);
  if (exponent == rounded && std::fabs(rounded) < 2147483648.0) return PowerInt(base, int(rounded));
  return std::exp2(exponent * std::log2(base));
}
double PowerInt(double base, int n) {
  if (n == 0) return 1;
  // The magnitude is taken through unsigned arithmetic so INT_MIN has one. The squaring loop for n
  // = 5 (binary 101) multiplies base by base⁴; a negative n then takes the reciprocal, which is
  // infinite for base 0.
  unsigned long long e = n < 0 ? 0ULL - (unsigned long long)(long long)n : (unsigned long long)n;
  double result = 1, b = base;
  while (e) {
    if (e & 1) result *= b;
    b *= b;
    e >>= 1;
  }
  return n < 0 ? 1 / result : result;
}
// high is the last index, not a count; high < 0 returns 0 without reading values. A NaN in
// values[0] is returned, while later NaNs are passed over.
float MinOfSingles(const float* values, int high) {
  if (high < 0) return 0;
  float r = values[0];
  for (int i = 1; i <= high; ++i)
    if (values[i] < r) r = values[i];
  return r;
}
float MaxOfSingles(const float* values, int high) {
  if (high < 0) return 0;
  float r = values[0];
  for (int i = 1; i <= high; ++i)
    if (values[i] > r) r = values[i];
  return r;
}
float MaxOfThreeSingles(float a, float b, float c) { return MaxSingle(MaxSingle(a, b), c); }
float MaxSingle(float a, float b) { return a >= b ? a : b; }
double MaxExtended(double a, double b) { return a >= b ? a : b; }
int LargerInteger(int a, int b) { return a >= b ? a : b; }
float ClampSingle(float value, float min, float max) {
  // A NaN value returns min. The min test runs first, so when min > max, any value at or above min
  // returns max.
  if (!(value >= min)) return min;
  if (value > max) return max;
  return value;
}

// --- intersections and visibility ---

bool RayIntersectsPlane(const THomogVector& rayStart, const THomogVector& rayVector,
                        const THomogVector& planePoint, const THomogVector& planeNormal,
                        THomogVector* point) {
  // Both dots include w. Rays with |d| ≤ SmallEpsilon count as parallel and never hit. With a null
  // point, only this test runs: true is returned without checking on which side of the start the
  // plane lies.
  const float d = float(HomogDot(rayVector, planeNormal));
  if (d >= -SmallEpsilon && d <= SmallEpsilon) return false;
  if (!point) return true;
  const float t = float(HomogDot(HomogDifference(planePoint, rayStart), planeNormal) / d);
  // Hits at or behind the start (t ≤ 0) and a NaN t are rejected.
  if (!(t > 0)) return false;
  *point = HomogAddScaled(rayStart, t, rayVector);
  return true;
}

bool RayIntersectsTriangle(const THomogVector& rayStart, const THomogVector& rayVector,
                           const TAffineVector& p1, const TAffineVector& p2,
                           const TAffineVector& p3, THomogVector* point, THomogVector* normal) {
  // u and v are the barycentric weights of p2 and p3, found through the cross products. Edge hits
  // count, and det may have either sign, so both faces hit. Example: triangle (0,0,0), (1,0,0),
  // (0,1,0) and a ray from (0.25, 0.25, 1) along (0, 0, -1) give det = 1, u = v = 0.25, t = 1,
  // point (0.25, 0.25, 0).
  const TAffineVector e1 = AffineDifference(p2, p1), e2 = AffineDifference(p3, p1);
  const TAffineVector dir{rayVector.x, rayVector.y, rayVector.z};
  const TAffineVector h = AffineCross(dir, e2);
  const float det = float(AffineDot(e1, h));
  // A det near zero means the ray is parallel to the plane or the triangle is degenerate.
  if (det > -SmallEpsilon && det < SmallEpsilon) return false;
  const double f = 1.0 / det;
  const TAffineVector s = AffineDifference({rayStart.x, rayStart.y, rayStart.z}, p1);
  const double u = f * AffineDot(s, h);
  if (u < 0 || u > 1) return false;
  const TAffineVector q = AffineCross(s, e1);
  const double v = f * AffineDot(dir, q);
  if (v < 0 || u + v > 1) return false;
  const double t = f * AffineDot(e2, q);
  if (t <= 0) return false;
  if (point) *point = HomogAddScaled(rayStart, float(t), rayVector);
  // The normal is e1 × e2, not normalised. Its direction depends only on the vertex order, not on
  // the side hit.
  if (normal) *normal = HomogFromAffineW(AffineCross(e1, e2), 0);
  return true;
}

int RaySphereIntersections(const THomogVector& rayStart, const THomogVector& rayVector,
                           const THomogVector& center, float radius, THomogVector& i1,
                           THomogVector& i2) {
  // Needs a unit rayVector: a is then the ray parameter of proj, the point nearest the centre, and
  // c is the squared half-chord. Example: start at the origin, direction (1, 0, 0), centre (5, 0,
  // 0), radius 1 give a = 5, c = 1, and hits at 4 and 6.
  const double a = HomogDifferenceDot(center, rayStart, rayVector);
  const THomogVector proj = HomogAddScaled(rayStart, float(a), rayVector);
  const float c = float(double(radius) * radius - HomogDistanceSquaredXYZ(center, proj));
  // signbit also rejects -0, so only a positive-zero c counts as tangent. The tangent point is
  // kept only when it lies ahead of the start.
  if (std::signbit(c)) return 0;
  if (c == 0) {
    if (a > 0) {
      i1 = proj;
      return 1;
    }
    return 0;
  }
  const double s = std::sqrt(double(c));
  // a ≥ s puts both points at or ahead of the start. Otherwise a + s ≥ 0 means the start is inside
  // and only the exit counts; else the sphere is behind. i2, and i1 when nothing is hit, are left
  // untouched.
  if (a >= s) {
    i1 = HomogAddScaled(rayStart, float(a - s), rayVector);
    i2 = HomogAddScaled(rayStart, float(a + s), rayVector);
    return 2;
  }
  if (a + s >= 0) {
    i1 = HomogAddScaled(rayStart, float(a + s), rayVector);
    return 1;
  }
  return 0;
}

// Radius, at the sphere's distance, of the cone from the viewer that touches the sphere: e is the
// tangent length and k = r²/e, giving r·d/e. Example d = 5, r = 3: e = 4, k = 2.25, result 3.75. A
// distance below the radius gives NaN.
float SphereApparentRadius(float distance, float radius) {
  const float r2 = float(double(radius) * radius), d2 = float(double(distance) * distance);
  const float e = float(std::sqrt(double(d2) - r2));
  const float k = float((double(r2) + d2 - double(e) * e) / (2.0 * e));
  return float(std::sqrt(double(r2) + double(k) * k));
}

TFrustum ExtractFrustumPlanes(const TMatrix4& m) {
  // Column k yields the k-th clip coordinate of a row-vector point. c3 ± ck is non-negative
  // exactly when -w ≤ that coordinate ≤ w, so each plane's positive side is inside, and
  // normalising makes PlanePointDistance exact.
  auto column = [&](int k) { return THomogVector{m[0][k], m[1][k], m[2][k], m[3][k]}; };
  const THomogVector c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
  TFrustum f{HomogSum(c3, c0), HomogDifference(c3, c1), HomogDifference(c3, c0),
             HomogSum(c3, c1), HomogSum(c3, c2),        HomogDifference(c3, c2)};
  for (THomogVector* p : {&f.pLeft, &f.pTop, &f.pRight, &f.pBottom, &f.pNear, &f.pFar})
    PlaneNormalizeInPlace(*p);
  return f;
}

// Reports outside as soon as the centre lies more than radius behind any single plane. A sphere
// beyond a corner but within radius of each plane is reported as not outside.
bool SphereOutsideFrustum(const TAffineVector& center, const TFrustum& frustum, float radius) {
  for (int i = 0; i < 6; ++i)
    if (PlanePointDistance(frustum.plane(i), center) < -radius) return true;
  return false;
}

bool SegmentOutsideFrustum(const TAffineVector& p1, const TAffineVector& p2,
                           const TFrustum& frustum) {
  // Tests the sphere around the midpoint with half the segment's length as radius, so it reports
  // outside only when that whole sphere is outside.
  const TAffineVector c = AffineScaled(AffineSum(p1, p2), 0.5f);
  return SphereOutsideFrustum(c, frustum, float(AffineDistance(p1, p2) * 0.5));
}

}  // namespace gl3d
