// Reading a rendered frame back: the frame as a picture (top row first) and the pixel where a
// scene point appears.
#pragma once

#include <QImage>
#include <QPoint>

#include <cmath>
#include <cstdint>
#include <vector>

#include "render3d/scene/glscenebuffer.h"

namespace tessaro::test {

// The window pixel (y downwards) where a scene point appears in the last frame.
inline QPoint PixelOf(gl3d::TGLSceneBuffer& buffer, gl3d::THomogVector p) {
  buffer.WorldToScreenPoints(&p, 1);
  return {int(std::lround(p.x)), buffer.ViewPort().Height - int(std::lround(p.y))};
}

inline QImage FrameImage(gl3d::TGLSceneBuffer& buffer) {
  const std::vector<std::uint8_t> pixels = buffer.ReadPixels();
  const int w = buffer.ViewPort().Width, h = buffer.ViewPort().Height;
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &pixels[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  return image;
}

}  // namespace tessaro::test
