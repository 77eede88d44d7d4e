// The RGBA bitmap every texture passes through on its way to OpenGL, and the pictures read
// from files by extension.
//
// The window library's pictures are QImages: a 24-bit window bitmap is Format_BGR888 and a
// 32-bit one Format_RGB32 or Format_ARGB32 (blue, green, red, alpha in memory), top row first.
#pragma once

#include <GL/gl.h>

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render3d/persistence/classes.h"

namespace gl3d {

enum TGLMinFilter : std::uint8_t {
  miNearest,
  miLinear,
  miNearestMipmapNearest,
  miLinearMipmapNearest,
  miNearestMipmapLinear,
  miLinearMipmapLinear
};

class TGLBitmap32 : public TPersistent {
 public:
  TGLBitmap32() = default;
  const char* ClassName() const override { return "TGLBitmap32"; }

  // From nullptr (empties the bitmap) or another TGLBitmap32; anything else is refused.
  void Assign(const TPersistent* source) override;
  // From a window-library picture (see the header comment); a null picture empties the bitmap.
  void AssignFromImage(const QImage& image);
  void AssignFromBGRBitmap(const QImage& bitmap);   // Format_BGR888
  void AssignFromBGRABitmap(const QImage& bitmap);  // Format_RGB32 / Format_ARGB32
  // A new 32-bit window bitmap, rows turned back to top first.
  QImage CreateWindowBitmap() const;

  bool VerticalReverseOnAssignFromBitmap = false;

  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t DataSize() const { return data_.size(); }
  std::uint8_t* Data() { return data_.empty() ? nullptr : data_.data(); }
  const std::uint8_t* Data() const { return data_.empty() ? nullptr : data_.data(); }
  // Rounds the width up to a multiple of 4.
  void SetWidth(int width);
  void SetHeight(int height);
  std::uint8_t* ScanLine(int row) {
    return data_.data() + std::size_t(row) * std::size_t(width_) * 4;
  }

  void SetAlphaFromIntensity();
  void SetAlphaFromSqrtIntensity();
  void SetAlphaTransparentRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void SetAlphaTransparentColor(std::int32_t windowColor);
  void SetAlphaTransparentColorAsInt(std::uint32_t rgbaPixel);
  void SetAlphaConstant(std::uint8_t value);
  void InvertAlpha();
  void BrightnessCorrection(float factor);
  void GammaCorrection(float gamma);
  void HeightToNormalMap(float scale, bool wrapX, bool wrapY);

  // Sends the bitmap as level 0 (and mipmaps when the filter uses them) of the bound texture,
  // scaled to power-of-two sizes within GL_MAX_TEXTURE_SIZE; the sizes sent come back.
  void UploadAsTexture(GLenum target, TGLMinFilter minFilter, int& textureWidth, int& textureHeight,
                       GLenum internalFormat) const;
  void UploadTexture(GLenum target, TGLMinFilter minFilter, GLenum internalFormat) const;

 private:
  void Resize(int width, int height);
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> data_;
};

void ConvertBGRRowToRGBA(const std::uint8_t* source, std::uint8_t* destination, int pixelCount);
void ConvertBGRARowToRGBA(const std::uint8_t* source, std::uint8_t* destination, int pixelCount);
bool IsFloatInternalFormat(GLenum format);

// Loaders of pictures by file extension (".jpg", with its dot). A loader raises on data it
// cannot read.
using TGraphicLoader = QImage (*)(const std::string& bytes);
void RegisterGraphicFileExtension(const std::string& extension, TGraphicLoader loader);
// A loader for the extension among the picture formats of the window library, or nullptr.
TGraphicLoader FindRegisteredGraphicClass(std::string extension);
// The picture of the file, or nothing for a missing file or an unknown extension.
std::optional<QImage> LoadGraphicFromFile(const std::string& fileName);
// A picture from BMP bytes (the loader registered for ".bmp"); raises EInvalidGraphic.
QImage LoadBMPImage(const std::string& bytes);
std::string SaveBMPImage(const QImage& image);

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace gl3d
