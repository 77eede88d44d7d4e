// Natural cubic splines through points given at the parameters 0, 1, ..., n - 1: one set of
// coefficients per coordinate, evaluated at any t (beyond either end the end segment's cubic
// extrapolates).
#pragma once

#include <array>
#include <vector>

#include "render3d/maths/vectorgeometry.h"

namespace gl3d {

// One row per segment j: (A, B, C, D) of ((A t + B) t + C) t + D in the global t in [j, j + 1].
using TCubicSplineMatrix = std::vector<std::array<float, 4>>;

void BuildCubicSplineCoefficients(const float* values, int n, TCubicSplineMatrix& table);
void SolveSplineTridiagonal(const float* rhs, int n, float* slopes);
float CubicSplineValue(const TCubicSplineMatrix& table, int n, float t);

class TCubicSpline {
 public:
  // Any of the arrays may be missing (nullptr); a missing coordinate evaluates to 0.
  TCubicSpline(const float* x, const float* y, const float* z, const float* w, int n);
  void EvaluateXYZ(float t, float& x, float& y, float& z) const;
  TAffineVector EvaluateAffine(float t) const;
  int Count() const { return n_; }

 private:
  TCubicSplineMatrix x_, y_, z_, w_;  // w is built for callers that keep four coordinates
  int n_;
};

}  // namespace gl3d
