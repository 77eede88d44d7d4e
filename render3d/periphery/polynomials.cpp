#include "render3d/periphery/polynomials.h"

#include <algorithm>
#include <cmath>

#include "render3d/maths/vectorgeometry.h"

namespace gl3d {

bool IsNearZero(double x) { return std::fabs(x) <= 1e-40; }

double CubeRoot(double x) {
  if (x > 0) return std::pow(x, 1.0 / 3);
  if (x < 0) return -std::pow(-x, 1.0 / 3);
  return 0;
}

bool MinNonNegativeRoot(const TDoubleArray& roots, double& root) {
  bool found = false;
  double best = 0;
  for (double r : roots)
    if (r >= 0 && (!found || r < best)) best = r, found = true;
  if (found) root = best;
  return found;
}

TDoubleArray SolveQuadratic(double c0, double c1, double c2) {
  // A vanishing leading coefficient hands the equation down one degree, as the cubic and the
  // quartic do: the linear c0 + c1·x has the root -c0/c1, and none when c1 vanishes too (the
  // constant equation, true everywhere or nowhere, has no root to list). A ray parallel to a
  // cylinder's axis lands here with c1 = 0 as well, so its side is never hit.
  if (IsNearZero(c2)) {
    if (IsNearZero(c1)) return {};
    return {-c0 / c1};
  }
  const double p = c1 / (2 * c2), q = c0 / c2, d = p * p - q;
  if (IsNearZero(d)) return {-p};
  if (d > 0) {
    const double s = std::sqrt(d);
    return {s - p, -s - p};
  }
  return {};
}

TDoubleArray SolveCubic(double c0, double c1, double c2, double c3) {
  if (IsNearZero(c3)) return SolveQuadratic(c0, c1, c2);
  const double inv = 1 / c3;
  const double A = c2 * inv, B = c1 * inv, C = c0 * inv;
  const double sqA = A * A;
  const double p = (B - sqA / 3) / 3;
  const double q = (2.0 / 27 * A * sqA - A * B / 3 + C) / 2;
  const double cbp = p * p * p;
  const double D = q * q + cbp;
  TDoubleArray roots;
  if (IsNearZero(D)) {
    if (IsNearZero(q)) {
      roots = {0};
    } else {
      const double u = CubeRoot(-q);
      roots = {2 * u, -u};
    }
  } else if (D >= 0) {
    const double s = std::sqrt(D);
    roots = {CubeRoot(s - q) - CubeRoot(s + q)};
  } else {
    // The cosine argument is at most 1 in magnitude in exact arithmetic; the single-precision
    // reciprocal square root can push it a hair past, where the arc cosine has no value.
    const double c = std::clamp(-q * double(ReciprocalSqrt(float(-cbp))), -1.0, 1.0);
    const double phi = ArcCosineExt(c) / 3;
    const double t = 2 * std::sqrt(-p);
    constexpr double third = 1.0471975511965977;  // pi / 3
    roots = {t * std::cos(phi), -t * std::cos(phi + third), -t * std::cos(phi - third)};
  }
  for (double& r : roots) r -= A / 3;
  return roots;
}

TDoubleArray SolveQuartic(double c0, double c1, double c2, double c3, double c4) {
  if (IsNearZero(c4)) return SolveCubic(c0, c1, c2, c3);
  const double A = c3 / c4, B = c2 / c4, C = c1 / c4, D = c0 / c4;
  const double sqA = A * A;
  const double p = -3.0 / 8 * sqA + B;
  const double q = 1.0 / 8 * sqA * A - 0.5 * A * B + C;
  const double r = -3.0 / 256 * sqA * sqA + 1.0 / 16 * sqA * B - 0.25 * A * C + D;
  TDoubleArray roots;
  if (IsNearZero(r)) {
    roots = SolveCubic(q, p, 0, 1);
    roots.push_back(0);
  } else {
    const TDoubleArray resolvent = SolveCubic(0.5 * r * p - 1.0 / 8 * q * q, -r, -0.5 * p, 1);
    const double z = resolvent[0];  // a monic cubic always has a real root
    double u = z * z - r, v = 2 * z - p;
    auto settle = [](double& x) {
      if (IsNearZero(x))
        x = 0;
      else if (x > 0)
        x = std::sqrt(x);
      else
        return false;
      return true;
    };
    if (!settle(u) || !settle(v)) return {};
    const double w = q < 0 ? -v : v;
    roots = SolveQuadratic(z - u, w, 1);
    const TDoubleArray second = SolveQuadratic(z + u, -w, 1);
    roots.insert(roots.end(), second.begin(), second.end());
  }
  for (double& x : roots) x -= A / 4;
  return roots;
}

}  // namespace gl3d
