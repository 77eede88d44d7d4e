// Comparing a rendered frame with a golden image: small differences between software
// renderers are tolerated, a wrong scene is not.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <utility>

namespace tessaro::test {

// Mean difference per channel and fraction of pixels differing by more than 48 in a channel.
inline std::pair<double, double> ImageDifference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return {255, 1};
  double total = 0;
  long outliers = 0;
  const long pixels = long(actual.width()) * actual.height();
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      const int dr = std::abs(qRed(a) - qRed(e)), dg = std::abs(qGreen(a) - qGreen(e)),
                db = std::abs(qBlue(a) - qBlue(e));
      total += dr + dg + db;
      if (dr > 48 || dg > 48 || db > 48) ++outliers;
    }
  return {total / (3.0 * double(pixels)), double(outliers) / double(pixels)};
}

inline void ExpectImagesClose(const QImage& actual, const QImage& expected,
                              double maxMeanDifference = 2.0, double maxOutlierFraction = 0.01) {
  ASSERT_EQ(actual.size(), expected.size());
  const auto [mean, outliers] = ImageDifference(actual, expected);
  EXPECT_LE(mean, maxMeanDifference);
  EXPECT_LE(outliers, maxOutlierFraction);
}

}  // namespace tessaro::test
