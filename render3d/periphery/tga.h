// Targa pictures: true-colour files of 24 or 32 bits per pixel, uncompressed or run-length
// encoded, read into and written from a window bitmap (Format_BGR888 or Format_ARGB32, whose
// bytes in memory are the file's blue, green, red (, alpha) order). The extension "tga" is
// registered with the picture loaders, so textures can load such files.
//
// Reading never trusts the file: sizes are capped before any memory is reserved, a
// run-length packet that would write past the image refuses the file, and a refused file
// leaves the picture as it was.
#pragma once

#include <QImage>

#include <string>

#include "render3d/persistence/classes.h"

namespace gl3d {

class ETGAException : public Exception {
 public:
  using Exception::Exception;
};

// The largest picture accepted, in pixels (each side is at most 65535 by the format).
constexpr long long MaxTGAPixels = 64LL * 1024 * 1024;

class TTGAImage : public TPersistent {
 public:
  TTGAImage() = default;
  const char* ClassName() const override { return "TTGAImage"; }

  // ETGAException for a format this reader does not take, EStreamError for a file cut short.
  void LoadFromStream(TStream& stream);
  // Uncompressed, bottom row first; ETGAException "Unsupported Bitmap format" unless the
  // bitmap is 24 or 32 bits per pixel.
  void SaveToStream(TStream& stream) const;

  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }

 private:
  QImage bitmap_;
};

// The picture of a Targa file's bytes (the loader registered for ".tga").
QImage LoadTGAImage(const std::string& bytes);

}  // namespace gl3d
