// JPEG pictures through libjpeg: decoding into a 24-bit picture and encoding one (for tests
// and tools). Decoding never trusts the data: libjpeg's errors come back as EJPEGError
// instead of ending the process, grey pictures are expanded to RGB, CMYK pictures are
// refused, and the picture's size is capped before any memory is reserved for it.
#pragma once

#include <QImage>

#include <cstddef>
#include <string>

#include "render3d/persistence/classes.h"

namespace gl3d {

class EJPEGError : public Exception {
 public:
  using Exception::Exception;
};

// The largest picture accepted: each side at most this many pixels, and at most
// MaxJPEGPixels pixels in all.
constexpr int MaxJPEGSide = 16384;
constexpr long long MaxJPEGPixels = 64LL * 1024 * 1024;

// A picture of format QImage::Format_BGR888 (the window bitmap's byte order), top row first.
QImage LoadJPEGImage(const void* data, std::size_t size);
QImage LoadJPEGImage(const std::string& bytes);
// The picture encoded at the given quality (1..100).
std::string SaveJPEGImage(const QImage& image, int quality = 90);

}  // namespace gl3d
