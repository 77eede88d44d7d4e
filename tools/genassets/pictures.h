#pragma once
// Helpers for the painted pictures: colour arithmetic and filling a rectangle pixel by pixel
// from a function of the position inside it.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace genassets {

// a + (b - a) * k per channel, k in [0, 1].
inline QColor Mix(const QColor& a, const QColor& b, double k) {
  k = std::clamp(k, 0.0, 1.0);
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * k),
                          float(a.greenF() + (b.greenF() - a.greenF()) * k),
                          float(a.blueF() + (b.blueF() - a.blueF()) * k),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * k));
}
// The colour made brighter (k > 1) or darker (k < 1).
inline QColor Shade(const QColor& c, double k) {
  auto f = [&](float v) { return float(std::clamp(v * k, 0.0, 1.0)); };
  return QColor::fromRgbF(f(c.redF()), f(c.greenF()), f(c.blueF()), c.alphaF());
}

// Sets every pixel of `area` to paint(u, v), with u and v in [0, 1) across the area (pixel
// centres), v from the top.
template <typename Paint>
void PaintArea(QImage& image, const QRect& area, Paint paint) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const double u = (x - area.left() + 0.5) / area.width(),
                   v = (y - area.top() + 0.5) / area.height();
      image.setPixelColor(x, y, paint(u, v));
    }
}

}  // namespace genassets
