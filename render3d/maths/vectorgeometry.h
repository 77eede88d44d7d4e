// Value types of all 3D code and the free routines over them.
//
// Row-vector convention: a vector is transformed as v x M, the translation of a matrix sits
// in row 3, and a TMatrix4 has OpenGL's element order (it goes to glLoadMatrixf unchanged).
// Every sum and product is computed in double and rounded to single only when stored, and
// nothing here raises: degenerate input yields infinities or NaNs, the fallbacks below aside.
#pragma once

#include <array>
#include <cstdint>

namespace gl3d {

// Three packed floats; operator[] reads the members from x onward, so index 0 is x, 1 is y and 2
// is z, and only 0 to 2 fall inside the struct.
struct TAffineVector {
  float x = 0, y = 0, z = 0;
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
};

// A homogeneous point (w = 1) or direction (w = 0); also a plane (a, b, c, d) or an RGBA colour.
struct THomogVector {
  // Every member defaults to zero, so a default THomogVector has w = 0. Read as a vector, that is
  // a direction and not a point; NullHmgPoint is the origin as a point.
  float x = 0, y = 0, z = 0, w = 0;
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
};

// Four rows of four floats with no padding between them. data() returns the first of 16 contiguous
// floats in row order, which puts the translation at data()[12], [13] and [14].
struct TMatrix4 {
  THomogVector row[4];
  THomogVector& operator[](int i) { return row[i]; }
  const THomogVector& operator[](int i) const { return row[i]; }
  float* data() { return &row[0].x; }
  const float* data() const { return &row[0].x; }
};

// Imaginary part first, real part last: the identity is (0, 0, 0, 1).
struct TQuaternion {
  // w defaults to 1, so a default-constructed quaternion is already the identity and needs no
  // setup before QuaternionProduct or QuaternionSlerp.
  float x = 0, y = 0, z = 0, w = 1;
  float& operator[](int i) { return (&x)[i]; }
  float operator[](int i) const { return (&x)[i]; }
};

struct TTexPoint {
  float s = 0, t = 0;
};

// Double-precision twin of TAffineVector that AffineToDouble fills; it has no operator[] and is
// not in the layout checks below.
struct TAffineDblVector {
  double x = 0, y = 0, z = 0;
};
using TMatrix4d = std::array<std::array<double, 4>, 4>;

// These sizes rule out padding. Because of that, an array of vectors can be copied with memcpy or
// scanned as a flat float array, which is what TAffineVectorList::ScaleAll does with Count() * 3
// singles.
static_assert(sizeof(TAffineVector) == 12 && sizeof(THomogVector) == 16 && sizeof(TMatrix4) == 64 &&
              sizeof(TQuaternion) == 16 && sizeof(TTexPoint) == 8);

// Six planes in the order left, top, right, bottom, near, far (ExtractFrustumPlanes).
struct TFrustum {
  // plane(i) steps through the six members as one array: 0 is left, 1 top, 2 right, 3 bottom, 4
  // near and 5 far. Only 0 to 5 are inside the struct.
  THomogVector pLeft, pTop, pRight, pBottom, pNear, pFar;
  const THomogVector& plane(int i) const { return (&pLeft)[i]; }
};

// Parts of DecomposeMatrixTransforms, in this order.
enum TTransType {
  // The enumerators run from 0 to 15 and index the 16 slots of TTransformations, so ttTranslateX
  // (9) names parts[9].
  ttScaleX,
  ttScaleY,
  ttScaleZ,
  ttShearXY,
  ttShearXZ,
  ttShearYZ,
  ttRotateX,
  ttRotateY,
  ttRotateZ,
  ttTranslateX,
  ttTranslateY,
  ttTranslateZ,
  ttPerspectiveX,
  ttPerspectiveY,
  ttPerspectiveZ,
  ttPerspectiveW
};
using TTransformations = std::array<float, 16>;

// Euler orders of QuaternionFromEuler: the product of the three axis quaternions.
enum TEulerOrder { eulXYZ, eulXZY, eulYXZ, eulYZX, eulZXY, eulZYX };

// Constants.
extern const float TinyEpsilon;   // 1e-40 as a (denormal) single
// This and TinyEpsilon serve as tolerances; they are declared here and defined elsewhere.
extern const float SmallEpsilon;  // 1e-30
extern const TMatrix4 IdentityMatrix;
extern const TMatrix4 ZeroMatrix;
// The origin as a point, (0, 0, 0, 1), as opposed to a zero direction.
extern const THomogVector NullHmgPoint;  // (0, 0, 0, 1)
extern const TAffineVector XVector, YVector, ZVector;
extern const TQuaternion IdentityQuaternion;

// True when packed single-precision paths may be used. On x86-64 every path is the plain
// one (the compiler vectorises what it can), so this stays false.
extern const bool ProcessorHas3DNow;

// Construction and copying.
TAffineVector AffineFromXYZ(float x, float y, float z);
// SetAffineXYZ and MakeAffineXYZ are inline aliases that forward unchanged to AffineFromXYZ.
inline TAffineVector SetAffineXYZ(float x, float y, float z) { return AffineFromXYZ(x, y, z); }
inline TAffineVector MakeAffineXYZ(float x, float y, float z) { return AffineFromXYZ(x, y, z); }
void AffineCopyXYZ(TAffineVector& dst, const TAffineVector& src);
void AffineCopyXYZ(TAffineVector& dst, const THomogVector& src);
THomogVector HomogFromXYZW(float x, float y, float z, float w);
inline THomogVector SetHomogXYZW(float x, float y, float z, float w) {
  return HomogFromXYZW(x, y, z, w);
}
THomogVector HomogFromAffineW(const TAffineVector& v, float w);
inline THomogVector SetHomogFromAffineW(const TAffineVector& v, float w) {
  return HomogFromAffineW(v, w);
}
THomogVector HomogPointFromXYZ(float x, float y, float z);
inline THomogVector SetHomogPointXYZ(float x, float y, float z) {
  return HomogPointFromXYZ(x, y, z);
}
THomogVector HomogPointFromAffine(const TAffineVector& v);
inline THomogVector SetHomogPointFromAffine(const TAffineVector& v) {
  return HomogPointFromAffine(v);
}
inline THomogVector MakeHomogPointFromAffine(const TAffineVector& v) {
  return HomogPointFromAffine(v);
}
THomogVector SetHomogDirectionFromAffine(const TAffineVector& v);
void HomogCopy(THomogVector& dst, const THomogVector& src);
void HomogZero(THomogVector& v);
void AffineToDouble(TAffineDblVector& dst, const TAffineVector& src);
void MatrixToDouble(TMatrix4d& dst, const TMatrix4& src);

// Sums, differences and combinations.
TAffineVector AffineSum(const TAffineVector& a, const TAffineVector& b);
THomogVector HomogSum(const THomogVector& a, const THomogVector& b);
void AffineAddInPlace(TAffineVector& a, const TAffineVector& b);
// src and dst may name the same array; TAffineVectorList::TranslateAll passes its own storage as
// both.
void AffineArrayTranslate(const TAffineVector* src, const TAffineVector& delta, TAffineVector* dst,
                          int count);
TAffineVector AffineDifference(const TAffineVector& a, const TAffineVector& b);
void AffineDifferenceXYZ(const TAffineVector& a, const TAffineVector& b,
                         THomogVector& out);  // out.w untouched
THomogVector AffineDifferenceAsDirection(const TAffineVector& a, const TAffineVector& b);
THomogVector HomogMinusAffine(const THomogVector& a, const TAffineVector& b);
THomogVector HomogDifference(const THomogVector& a, const THomogVector& b);
inline THomogVector HomogSubtract(const THomogVector& a, const THomogVector& b) {
  return HomogDifference(a, b);
}
void AffineSubtractInPlace(TAffineVector& a, const TAffineVector& b);
void HomogSubtractInPlace(THomogVector& a, const THomogVector& b);
// The factor is passed by const reference but is only read.
void AffineAddScaledInPlace(TAffineVector& a, const float& f, const TAffineVector& b);
void HomogAddScaledInPlace(THomogVector& a, const float& f, const THomogVector& b);
TAffineVector AffineAddScaled(const TAffineVector& a, float f, const TAffineVector& b);
THomogVector HomogAddScaled(const THomogVector& a, float f, const THomogVector& b);
TAffineVector AffineLinearCombination(float f1, const TAffineVector& a, float f2,
                                      const TAffineVector& b);
THomogVector HomogLinearCombination(float f1, const THomogVector& a, float f2,
                                    const THomogVector& b);
TAffineVector AffineLerp(const TAffineVector& a, const TAffineVector& b, float t);
THomogVector HomogLerp(const THomogVector& a, const THomogVector& b, float t);
// Unlike most routines here, the count comes before the destination.
void AffineArrayLerp(const TAffineVector* src1, const TAffineVector* src2, float t, int count,
                     TAffineVector* dst);
void HomogArrayLerp(const THomogVector* src1, const THomogVector* src2, float t, int count,
                    THomogVector* dst);
TAffineVector AffineAngleLerp(const TAffineVector& a, const TAffineVector& b, float t);

// Products, lengths and distances.
double AffineDot(const TAffineVector& a, const TAffineVector& b);
double HomogDot(const THomogVector& a, const THomogVector& b);
double HomogDotAffine(const THomogVector& h, const TAffineVector& a);
// The three-vector form of a difference product: p and q are differenced and the result is dotted
// with n.
double AffineDifferenceDot(const TAffineVector& p, const TAffineVector& q, const TAffineVector& n);
double HomogDifferenceDot(const THomogVector& p, const THomogVector& q, const THomogVector& n);
TAffineVector AffineCross(const TAffineVector& a, const TAffineVector& b);
inline TAffineVector AffineCrossProduct(const TAffineVector& a, const TAffineVector& b) {
  return AffineCross(a, b);
}
THomogVector HomogCross(const THomogVector& a, const THomogVector& b);
inline THomogVector HomogCrossProduct(const THomogVector& a, const THomogVector& b) {
  return HomogCross(a, b);
}
TAffineVector HomogCrossToAffine(const THomogVector& a, const THomogVector& b);
double Length2D(float x, float y);
double AffineLength(const TAffineVector& v);
double HomogLengthXYZ(const THomogVector& v);
double AffineLengthSquared(const TAffineVector& v);
double HomogLengthSquaredXYZ(const THomogVector& v);
double AffineDistance(const TAffineVector& a, const TAffineVector& b);
double HomogDistanceSquaredXYZ(const THomogVector& a, const THomogVector& b);
double AffineManhattanDistance(const TAffineVector& a, const TAffineVector& b);
TAffineVector AffinePerpendicularPart(const TAffineVector& v, const TAffineVector& n);
TAffineVector TriangleNormal(const TAffineVector& p1, const TAffineVector& p2,
                             const TAffineVector& p3);
TAffineVector TriangleNormalHomog(const THomogVector& p1, const THomogVector& p2,
                                  const THomogVector& p3);
void PlaneNormalizeInPlace(THomogVector& plane);
double PlanePointDistance(const THomogVector& plane, const TAffineVector& p);

// Normalisation, negation, scaling and comparison.
void AffineNormalizeInPlace(TAffineVector& v);
TAffineVector AffineNormalizeTo(const TAffineVector& v);
void AffineArrayNormalizeInPlace(TAffineVector* list, int count);
void HomogNormalizeInPlace(THomogVector& v);  // xyz to unit length, w := 0
THomogVector HomogNormalizeTo(const THomogVector& v);
TAffineVector AffineNegate(const TAffineVector& v);
THomogVector HomogNegate(const THomogVector& v);
void AffineNegateInPlace(TAffineVector& v);
void HomogNegateInPlace(THomogVector& v);
void AffineScaleInPlace(TAffineVector& v, float factor);
void HomogScaleInPlace(THomogVector& v, float factor);
TAffineVector AffineScaled(const TAffineVector& v, float factor);
THomogVector HomogScaled(const THomogVector& v, float factor);
inline THomogVector HomogScaledTo(const THomogVector& v, float factor) {
  return HomogScaled(v, factor);
}
void AffineScaleComponentsInPlace(TAffineVector& v, const TAffineVector& s);
void HomogScaleComponentsInPlace(THomogVector& v, const THomogVector& s);
// Scales count consecutive floats, so an array of n TAffineVector can be passed as 3n singles.
void ScaleSingleArray(float* values, int count, const float& factor);
THomogVector HomogAbs(const THomogVector& v);
void HomogMaxComponentsInPlace(THomogVector& a, const THomogVector& b);
// Bit-pattern equality: 0.0 and -0.0 compare unequal, and a NaN equals a NaN with the same bits.
bool HomogEqual(const THomogVector& a, const THomogVector& b);      // bit patterns
bool HomogEqualXYZ(const THomogVector& a, const TAffineVector& b);  // bit patterns
bool AffineEqual(const TAffineVector& a, const TAffineVector& b);   // bit patterns
// Compared as numbers, so -0.0 components still count as null.
bool HomogIsNullXYZ(const THomogVector& v);                         // as numbers
bool AffineIsNull(const TAffineVector& v);                          // as numbers

// Matrices.
TMatrix4 ScaleTranslationMatrix(const THomogVector& scale, const THomogVector& offset);
// Takes a precomputed sine and cosine rather than an angle, so a caller that already has both (for
// example from SineCosine) computes no trigonometry twice.
TMatrix4 RotationMatrixX(float sine, float cosine);
TMatrix4 RotationMatrixY(float sine, float cosine);
TMatrix4 RotationMatrixZ(float sine, float cosine);
TMatrix4 RotationMatrixAboutAxis(const TAffineVector& axis, float angle);
TMatrix4 RotationMatrixAboutHomogAxis(const THomogVector& axis, float angle);
void MatrixProduct(const TMatrix4& a, const TMatrix4& b,
                   TMatrix4& out);  // out distinct from a and b
// Returns the product by value rather than writing into a caller-supplied matrix.
TMatrix4 MatrixProductOverlapSafe(const TMatrix4& a, const TMatrix4& b);
void HomogTransform(const THomogVector& v, const TMatrix4& m,
                    THomogVector& out);  // out distinct from v
TAffineVector AffinePointTransform(const TAffineVector& v, const TMatrix4& m);
void HomogRotateAroundAxis(THomogVector& v, const TAffineVector& axis, float angle);
// Arguments are the nine entries row by row: a1 a2 a3 form the first row, b the second and c the
// third.
float Determinant3x3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2,
                     float c3);
float MatrixDeterminant(const TMatrix4& m);
void MatrixAdjointInPlace(TMatrix4& m);
void MatrixScaleInPlace(TMatrix4& m, float factor);
void MatrixTransposeInPlace(TMatrix4& m);
void MatrixInvertInPlace(TMatrix4& m);
void MatrixScaledTranspose3x3(const TMatrix4& m, TMatrix4& out, const float& f);
void InvertRigidMatrix(const TMatrix4& m, TMatrix4& out);
void OrthonormalizeMatrix(TMatrix4& m);
// Writes each recovered part into the slot that TTransType names; the bool reports whether
// decomposition succeeded.
bool DecomposeMatrixTransforms(const TMatrix4& m, TTransformations& parts);
void PlanarShadowMatrix(const THomogVector& planePoint, const THomogVector& planeNormal,
                        const THomogVector& lightPos, TMatrix4& m);

// Quaternions.
float QuaternionMagnitude(const TQuaternion& q);
void QuaternionNormalizeInPlace(TQuaternion& q);
void QuaternionProduct(const TQuaternion& q1, const TQuaternion& q2, TQuaternion& out);
TMatrix4 QuaternionToMatrix(const TQuaternion& q);
void QuaternionFromAxisAngleDeg(const TAffineVector& axis, TQuaternion& q, float angle);
// order is one of the TEulerOrder values passed as an int.
TQuaternion QuaternionFromEulerRaw(float ax, float ay, float az, int order);
TQuaternion QuaternionFromEuler(float ax, float ay, float az, int order);
// Writes through out, so the result does not replace q1 or q2 unless the caller passes one of them
// as out.
void QuaternionSlerp(const TQuaternion& q1, const TQuaternion& q2, TQuaternion& out, float t);

// Angles and scalars.
float DegreesToRadians(float degrees);
double DegreesToRadiansExt(double degrees);
float RadiansToDegrees(float radians);
double RadiansToDegreesExt(double radians);
double NormalizeDegreeAngle(double angle);
// Returns both values through references, so a single call serves RotationMatrixX, Y or Z.
void SineCosine(float angle, float& s, float& c);
void SineCosineExt(double angle, double& s, double& c);
void SineCosineScaled(float angle, float radius, float& s, float& c);
float ArcCosine(float x);
double ArcCosineExt(double x);
double ArcSineExt(double x);
float ArcTangent2(float y, float x);
double ArcTangent2Ext(double y, double x);
double TangentExt(double x);
float ReciprocalSqrt(float x);
float RoundToWholeSingle(float x);
int RoundToInteger(double x);
int TruncToInteger(double x);
double TruncExt(double x);
double FractionalPart(double x);
double RaiseToPower(double base, double exponent);
double PowerInt(double base, int n);
float MinOfSingles(const float* values, int high);
float MaxOfSingles(const float* values, int high);
float MaxOfThreeSingles(float a, float b, float c);
float MaxSingle(float a, float b);
double MaxExtended(double a, double b);
int LargerInteger(int a, int b);
float ClampSingle(float value, float min, float max);

// Intersections and visibility.
bool RayIntersectsPlane(const THomogVector& rayStart, const THomogVector& rayVector,
                        const THomogVector& planePoint, const THomogVector& planeNormal,
                        THomogVector* point = nullptr);
// point and normal are optional outputs; nullptr skips writing them.
bool RayIntersectsTriangle(const THomogVector& rayStart, const THomogVector& rayVector,
                           const TAffineVector& p1, const TAffineVector& p2,
                           const TAffineVector& p3, THomogVector* point = nullptr,
                           THomogVector* normal = nullptr);
// Returns how many intersections were found; i1 and i2 are outputs whose use depends on that
// count.
int RaySphereIntersections(const THomogVector& rayStart, const THomogVector& rayVector,
                           const THomogVector& center, float radius, THomogVector& i1,
                           THomogVector& i2);
float SphereApparentRadius(float distance, float radius);
// Fills the planes in TFrustum's member order, which is the order plane(i) indexes.
TFrustum ExtractFrustumPlanes(const TMatrix4& m);
bool SphereOutsideFrustum(const TAffineVector& center, const TFrustum& frustum, float radius);
// Forwards to SphereOutsideFrustum with identical arguments.
inline bool SphereOutsideFrustumTwin(const TAffineVector& center, const TFrustum& frustum,
                                     float radius) {
  return SphereOutsideFrustum(center, frustum, radius);
}
bool SegmentOutsideFrustum(const TAffineVector& p1, const TAffineVector& p2,
                           const TFrustum& frustum);

}  // namespace gl3d
