// Spline coefficients through a Cholesky solution of the natural-spline system, every
// intermediate kept as a single.
#include "render3d/maths/spline.h"

#include <cmath>

namespace gl3d {

// Cholesky solution for the knot slopes s: l holds the factor's diagonal and m its subdiagonal
// (m[i] = 1 / l[i]). Forward substitution gives y, then back substitution gives s. n must be at
// least 2 because m[n - 2] is read. Example n = 2: l = (√2, √1.5).
void SolveSplineTridiagonal(const float* r, int n, float* s) {
  // Matrix: diagonal 2, 4, ..., 4, 2 with ones beside it.
  const size_t count = static_cast<size_t>(n);
  std::vector<float> l(count), m(count), y(count);
  l[0] = 1.4142135f;
  m[0] = 0.7071068f;
  for (int i = 1; i <= n - 2; ++i) {
    l[size_t(i)] = float(std::sqrt(4.0 - double(m[size_t(i - 1)]) * m[size_t(i - 1)]));
    m[size_t(i)] = float(1.0 / l[size_t(i)]);
  }
  l[size_t(n - 1)] = float(std::sqrt(2.0 - double(m[size_t(n - 2)]) * m[size_t(n - 2)]));
  y[0] = float(double(r[0]) / l[0]);
  for (int k = 1; k < n; ++k)
    y[size_t(k)] =
        float((double(r[k]) - double(y[size_t(k - 1)]) * m[size_t(k - 1)]) / l[size_t(k)]);
  s[n - 1] = float(double(y[size_t(n - 1)]) / l[size_t(n - 1)]);
  for (int i = n - 2; i >= 0; --i)
    s[i] = float((double(y[size_t(i)]) - double(s[i + 1]) * m[size_t(i)]) / l[size_t(i)]);
}

// The right-hand sides are 3 (v1 - v0) and 3 (v[n-1] - v[n-2]) at the ends and 3 (v[i+1] - v[i-1])
// inside. A null array or n < 2 leaves the table empty, which CubicSplineValue reads as 0.
void BuildCubicSplineCoefficients(const float* v, int n, TCubicSplineMatrix& table) {
  table.clear();
  if (!v || n < 2) return;
  const size_t count = static_cast<size_t>(n);
  std::vector<float> r(count), s(count);
  r[0] = float(3.0 * (double(v[1]) - v[0]));
  r[size_t(n - 1)] = float(3.0 * (double(v[n - 1]) - v[n - 2]));
  for (int i = 1; i < n - 1; ++i) r[size_t(i)] = float(3.0 * (double(v[i + 1]) - v[i - 1]));
  SolveSplineTridiagonal(r.data(), n, s.data());
  table.resize(size_t(n - 1));
  for (int j = 0; j < n - 1; ++j) {
    // The segment's cubic in local u = t - j is a + b u + c u² + d u³, matching v and the slopes s
    // at both ends of the segment.
    const double a = v[j], b = s[size_t(j)], e = double(v[j + 1]) - v[j];
    const double c = float(3 * e - 2.0 * s[size_t(j)] - s[size_t(j + 1)]);
    const double d = float(-2 * e + double(s[size_t(j)]) + s[size_t(j + 1)]);
    const double J = j;
    // Substituting u = t - J expands the local cubic into powers of the global t. Example v = (0,
    // 1): s = (1, 1), c = d = 0, so the row is (0, 0, 1, 0) and the value is t.
    table[size_t(j)] = {float(d), float(c - 3 * J * d), float((3 * J * d - 2 * c) * J + b),
                        float(((c - J * d) * J - b) * J + a)};
  }
}

// n must be the table size plus one. t ≤ 0 uses segment 0, and t ≥ n - 1 uses the last segment n -
// 2, so values beyond either end extrapolate that cubic.
float CubicSplineValue(const TCubicSplineMatrix& table, int n, float t) {
  if (table.empty()) return 0;
  int segment;
  if (t <= 0)
    segment = 0;
  else if (t > n - 1)
    segment = n - 1;
  else
    segment = int(std::trunc(t));
  if (segment == n - 1) segment = n - 2;
  const auto& row = table[size_t(segment)];
  const double T = t;
  return float(((row[0] * T + row[1]) * T + row[2]) * T + row[3]);
}

TCubicSpline::TCubicSpline(const float* x, const float* y, const float* z, const float* w, int n)
    : n_(n) {
  BuildCubicSplineCoefficients(x, n, x_);
  BuildCubicSplineCoefficients(y, n, y_);
  BuildCubicSplineCoefficients(z, n, z_);
  BuildCubicSplineCoefficients(w, n, w_);
}

void TCubicSpline::EvaluateXYZ(float t, float& x, float& y, float& z) const {
  x = CubicSplineValue(x_, n_, t);
  y = CubicSplineValue(y_, n_, t);
  z = CubicSplineValue(z_, n_, t);
}

TAffineVector TCubicSpline::EvaluateAffine(float t) const {
  TAffineVector v;
  EvaluateXYZ(t, v.x, v.y, v.z);
  return v;
}

}  // namespace gl3d
