// Real roots of quadratic, cubic and quartic equations in closed form, in double precision;
// the ray tests of the cylinder, the annulus and the torus stand on them. Coefficient arrays
// list the coefficient of x^0 first; a result lists each root found (a repeated root once,
// unless said otherwise), 0 to 4 of them.
#pragma once

#include <vector>

namespace gl3d {

using TDoubleArray = std::vector<double>;

// |x| <= 1e-40.
bool IsNearZero(double x);
// The real cube root, negative for a negative x.
double CubeRoot(double x);
// The smallest root >= 0 (the earliest of equal ones); false, root untouched, when none.
bool MinNonNegativeRoot(const TDoubleArray& roots, double& root);

// c0 + c1·x + c2·x²: two roots, sqrt(d) - p then -sqrt(d) - p, or one double root, or none.
TDoubleArray SolveQuadratic(double c0, double c1, double c2);
TDoubleArray SolveCubic(double c0, double c1, double c2, double c3);
TDoubleArray SolveQuartic(double c0, double c1, double c2, double c3, double c4);

}  // namespace gl3d
