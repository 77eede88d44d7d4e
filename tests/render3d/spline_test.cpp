#include "render3d/maths/spline.h"

#include <gtest/gtest.h>

using namespace gl3d;

TEST(CubicSpline, PassesThroughItsPoints) {
  const float x[] = {0, 1, 4, 2, -3, 5};
  const float y[] = {1, -2, 0.5f, 7, 3, 3};
  const int n = 6;
  TCubicSpline spline(x, y, nullptr, nullptr, n);
  for (int j = 0; j < n; ++j) {
    float px, py, pz;
    spline.EvaluateXYZ(float(j), px, py, pz);
    // Single-precision coefficients in the global parameter: a few units in the last place.
    EXPECT_NEAR(px, x[j], 1e-4f) << "point " << j;
    EXPECT_NEAR(py, y[j], 1e-4f) << "point " << j;
    EXPECT_EQ(pz, 0);  // no Z values given
  }
}

TEST(CubicSpline, StraightLinesStayStraight) {
  const float two[] = {0, 2};
  TCubicSplineMatrix table;
  BuildCubicSplineCoefficients(two, 2, table);
  EXPECT_NEAR(CubicSplineValue(table, 2, 0.5f), 1, 1e-6f);

  const float three[] = {0, 1, 2};
  TCubicSpline line(three, nullptr, nullptr, nullptr, 3);
  for (float t = 0; t <= 2; t += 0.125f) EXPECT_NEAR(line.EvaluateAffine(t).x, t, 1e-6f);
  // Beyond either end the end segment extrapolates.
  EXPECT_NEAR(line.EvaluateAffine(-1).x, -1, 1e-5f);
  EXPECT_NEAR(line.EvaluateAffine(3).x, 3, 1e-5f);
}

TEST(CubicSpline, NaturalEndsAndSmoothJoins) {
  const float v[] = {0, 1, 0, 1};
  TCubicSplineMatrix table;
  BuildCubicSplineCoefficients(v, 4, table);
  ASSERT_EQ(table.size(), 3u);
  // Second derivative 6 A t + 2 B vanishes at both ends; first derivatives agree at the joins.
  EXPECT_NEAR(6 * table[0][0] * 0 + 2 * table[0][1], 0, 1e-5f);
  EXPECT_NEAR(6 * table[2][0] * 3 + 2 * table[2][1], 0, 1e-4f);
  auto slope = [&](int seg, float t) {
    return (3 * table[seg][0] * t + 2 * table[seg][1]) * t + table[seg][2];
  };
  EXPECT_NEAR(slope(0, 1), slope(1, 1), 1e-5f);
  EXPECT_NEAR(slope(1, 2), slope(2, 2), 1e-4f);
}

TEST(CubicSpline, TooFewPointsEvaluateToZero) {
  const float one[] = {5};
  TCubicSpline spline(one, one, one, nullptr, 1);
  EXPECT_EQ(spline.EvaluateAffine(0).x, 0);
  TCubicSplineMatrix table;
  BuildCubicSplineCoefficients(nullptr, 4, table);
  EXPECT_TRUE(table.empty());
}
