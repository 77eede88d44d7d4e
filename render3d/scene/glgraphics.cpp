/*
 * Converts window-library pictures into a bottom-row-first RGBA byte buffer, edits that buffer in
 * place (alpha from intensity or a key colour, brightness and gamma tables, height-to-normal
 * conversion) and uploads it to the bound OpenGL texture at power-of-two sizes. AssignFromImage
 * picks a fast row converter for 24- and 32-bit pictures whose width is a multiple of 4 and
 * redraws anything else into such a picture first. Pictures are loaded from files by extension: a
 * table of loaders, filled with BMP and JPEG and extended by RegisterGraphicFileExtension, is
 * searched first, then the window library's own formats.
 */
#include "render3d/scene/glgraphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render3d/maths/vectorgeometry.h"
#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glutils.h"
#include "render3d/persistence/applicationfileio.h"
#include "render3d/scene/jpegimage.h"

namespace gl3d {

// --- row conversions ---

void ConvertBGRRowToRGBA(const std::uint8_t* s, std::uint8_t* d, int n) {
  // Source bytes are blue, green, red; swapping bytes 0 and 2 gives red, green, blue, and alpha is
  // set opaque.
  for (int i = 0; i < n; ++i, s += 3, d += 4) {
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
    d[3] = 255;
  }
}

void ConvertBGRARowToRGBA(const std::uint8_t* s, std::uint8_t* d, int n) {
  for (int i = 0; i < n; ++i, s += 4, d += 4) {
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
    d[3] = s[3];
  }
}

bool IsFloatInternalFormat(GLenum format) {
  // Compares against four fixed format values; UploadAsTexture uses the answer to skip rescaling
  // and to send no pixel data for these formats.
  return format == 0x8814 || format == 0x881A || format == 0x888A || format == 0x888B;
}

// --- bitmap ---

void TGLBitmap32::Resize(int width, int height) {
  // The new buffer is filled with zeros; a negative size counts as 0 when sizing the storage.
  width_ = width;
  height_ = height;
  data_.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4, 0);
}

void TGLBitmap32::Assign(const TPersistent* source) {
  // A null source empties the bitmap and also gives the memory back through shrink_to_fit.
  if (!source) {
    width_ = height_ = 0;
    data_.clear();
    data_.shrink_to_fit();
    return;
  }
  if (auto* b = dynamic_cast<const TGLBitmap32*>(source)) {
    width_ = b->width_;
    height_ = b->height_;
    data_ = b->data_;
    return;
  }
  TPersistent::Assign(source);
}

void TGLBitmap32::AssignFromImage(const QImage& image) {
  if (image.isNull()) {
    Assign(nullptr);
    return;
  }
  // The fast paths need a width that is a multiple of 4 and one of the three window formats; every
  // other picture goes through the redraw below.
  const bool widthOk = image.width() % 4 == 0;
  if (widthOk && image.format() == QImage::Format_BGR888) return AssignFromBGRBitmap(image);
  if (widthOk &&
      (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32))
    return AssignFromBGRABitmap(image);
  // Any other picture is drawn into a 24-bit bitmap whose width is a multiple of 4, stretched
  // over it when its own width is not.
  const int w = widthOk ? image.width() : (image.width() / 4) * 4 + 4;
  // For example, a width of 10 becomes 12 and the picture is stretched over 12 columns; a width of
  // 8 is kept and drawn unscaled.
  QImage temp(w, image.height(), QImage::Format_BGR888);
  if (temp.isNull()) throw EInvalidGraphic("Out of memory");
  // QImage does not initialise its pixels, so the black fill gives defined values wherever the
  // drawn picture leaves them uncovered or only partly opaque.
  temp.fill(Qt::black);
  {
    // The painter lives in its own block so it finishes drawing before temp is read.
    QPainter painter(&temp);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (widthOk)
      painter.drawImage(0, 0, image);
    else
      painter.drawImage(QRect(0, 0, w, image.height()), image);
  }
  AssignFromBGRBitmap(temp);
}

namespace {
template <typename Convert>
void AssignRows(TGLBitmap32& bmp, const QImage& bitmap, bool reverse,
                std::vector<std::uint8_t>& data, int width, int height, Convert convert) {
  (void)bmp;
  // A single row needs no flipping, so it is converted straight into the start of the buffer.
  if (height <= 0) return;
  if (height == 1) {
    convert(bitmap.constScanLine(0), data.data(), width);
    return;
  }
  // Window bitmaps are top row first; the data is bottom row first (OpenGL's order) unless
  // the caller asks to keep the picture's order.
  for (int i = 0; i < height; ++i) {
    // For height 3 without reverse, source row 0 lands in buffer row 2 and row 2 in row 0; with
    // reverse, source row 2 lands in buffer row 0, so the picture's order is kept.
    const int sourceRow = reverse ? height - 1 - i : i;
    convert(bitmap.constScanLine(sourceRow),
            data.data() + std::size_t(height - 1 - i) * std::size_t(width) * 4, width);
  }
}
}  // namespace

void TGLBitmap32::AssignFromBGRBitmap(const QImage& bitmap) {
  // Resize comes first so the buffer already holds width x height x 4 bytes when the rows are
  // written into it.
  Resize(bitmap.width(), bitmap.height());
  AssignRows(*this, bitmap, VerticalReverseOnAssignFromBitmap, data_, width_, height_,
             ConvertBGRRowToRGBA);
}

void TGLBitmap32::AssignFromBGRABitmap(const QImage& bitmap) {
  Resize(bitmap.width(), bitmap.height());
  AssignRows(*this, bitmap, VerticalReverseOnAssignFromBitmap, data_, width_, height_,
             ConvertBGRARowToRGBA);
}

QImage TGLBitmap32::CreateWindowBitmap() const {
  QImage image(width_, height_, QImage::Format_ARGB32);
  for (int i = 0; i < height_; ++i) {
    // Buffer rows are read from the last one backwards, undoing the bottom-first order, while
    // bytes 0 and 2 are swapped back into blue, green, red, alpha.
    const std::uint8_t* s = data_.data() + std::size_t(height_ - 1 - i) * std::size_t(width_) * 4;
    std::uint8_t* d = image.scanLine(i);
    for (int x = 0; x < width_; ++x, s += 4, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
  return image;
}

void TGLBitmap32::SetWidth(int width) {
  // Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8; the byte buffer is resized in place, any
  // new bytes are zero, and existing bytes are not moved between rows.
  if (width % 4 != 0) width = (width / 4) * 4 + 4;
  if (width == width_) return;
  width_ = width;
  data_.resize(std::size_t(std::max(width_, 0)) * std::size_t(std::max(height_, 0)) * 4);
}

void TGLBitmap32::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  data_.resize(std::size_t(std::max(width_, 0)) * std::size_t(std::max(height_, 0)) * 4);
}

void TGLBitmap32::SetAlphaFromIntensity() {
  // Alpha becomes the plain average of red, green and blue, so pure red (255, 0, 0) gets alpha 85.
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4)
    data_[i + 3] = std::uint8_t((data_[i] + data_[i + 1] + data_[i + 2]) / 3);
}

void TGLBitmap32::SetAlphaFromSqrtIntensity() {
  const std::uint8_t* t = GetSqrtByteTable();
  // The same average is mapped through the table from GetSqrtByteTable before it becomes the
  // alpha.
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4)
    data_[i + 3] = t[(data_[i] + data_[i + 1] + data_[i + 2]) / 3];
}

void TGLBitmap32::SetAlphaTransparentRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Any existing alpha is overwritten: only an exact match of all three components becomes 0,
  // every other pixel becomes 255.
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4)
    data_[i + 3] = (data_[i] == r && data_[i + 1] == g && data_[i + 2] == b) ? 0 : 255;
}

void TGLBitmap32::SetAlphaTransparentColor(std::int32_t c) {
  // Uses the window colour layout, with red in the low byte.
  SetAlphaTransparentRGB(std::uint8_t(c & 0xFF), std::uint8_t((c >> 8) & 0xFF),
                         std::uint8_t((c >> 16) & 0xFF));
}

void TGLBitmap32::SetAlphaTransparentColorAsInt(std::uint32_t p) {
  SetAlphaTransparentRGB(std::uint8_t(p & 0xFF), std::uint8_t((p >> 8) & 0xFF),
                         std::uint8_t((p >> 16) & 0xFF));
}

void TGLBitmap32::SetAlphaConstant(std::uint8_t value) {
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4) data_[i + 3] = value;
}

void TGLBitmap32::InvertAlpha() {
  for (std::size_t i = 0; i + 3 < data_.size(); i += 4)
    data_[i + 3] = std::uint8_t(255 - data_[i + 3]);
}

namespace {
// Alpha bytes are left untouched; only red, green and blue go through the table.
void ApplyTable(std::vector<std::uint8_t>& data, const std::uint8_t (&t)[256]) {
  for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
    data[i] = t[data[i]];
    data[i + 1] = t[data[i + 1]];
    data[i + 2] = t[data[i + 2]];
  }
}
}  // namespace

void TGLBitmap32::BrightnessCorrection(float factor) {
  if (data_.empty()) return;
  std::uint8_t t[256];
  // Halves round to even, as everywhere in the 3D code.
  for (int i = 0; i < 256; ++i)
    t[i] = std::uint8_t(std::min(RoundToInteger(i * double(factor)), 255));
  ApplyTable(data_, t);
}

void TGLBitmap32::GammaCorrection(float gamma) {
  if (data_.size() < 4) return;
  // Gammas below 0.1 use a fixed exponent of 10 instead of 1/gamma, which would grow without bound
  // as gamma nears 0. With gamma 2 the exponent is 0.5 and 64 maps to 255 x sqrt(64/255) = 127.75,
  // which rounds to 128.
  const double e = gamma < 0.1f ? 10.0 : 1.0 / gamma;
  std::uint8_t t[256];
  for (int i = 0; i < 256; ++i)
    t[i] = std::uint8_t(std::clamp(RoundToInteger(std::pow(i / 255.0, e) * 255), 0, 255));
  ApplyTable(data_, t);
}

void TGLBitmap32::HeightToNormalMap(float scale, bool wrapX, bool wrapY) {
  if (data_.empty()) return;
  const int w = width_, h = height_;
  std::vector<std::uint8_t> out(data_.size());
  // The green channel serves as the height.
  auto G = [&](int x, int y) {
    return double(data_[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 1]);
  };
  for (int y = 0; y < h; ++y) {
    // Wrapping masks the row with h-1, which finds the neighbour across the edge only when h is a
    // power of two, e.g. h = 8 turns row -1 into 7; without wrapping, the edge row reuses itself
    // as its neighbour.
    const int prev = wrapY ? ((y - 1) & (h - 1)) : std::max(y - 1, 0);
    const int next = wrapY ? ((y + 1) & (h - 1)) : std::min(y + 1, h - 1);
    for (int x = 0; x < w; ++x) {
      double dx;
      // Inner pixels use a central difference; unwrapped edge columns use a one-sided one, and a
      // one-pixel-wide bitmap gets no horizontal slope.
      if (wrapX)
        dx = scale * (G((x - 1) & (w - 1), y) - G((x + 1) & (w - 1), y));
      else if (x == 0)
        dx = w > 1 ? scale * (G(0, y) - G(1, y)) : 0;
      else if (x == w - 1)
        dx = scale * (G(x - 1, y) - G(x, y));
      else
        dx = scale * (G(x - 1, y) - G(x + 1, y));
      const double dy = scale * (G(x, prev) - G(x, next));
      // k scales (dx, dy, 1) to length 127, so a flat area (dx = dy = 0) gives 128, 128, 255.
      const double k = 127.0 / std::sqrt(dx * dx + dy * dy + 1);
      std::uint8_t* p = out.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
      p[0] = std::uint8_t(RoundToInteger(std::clamp(dx * k, -128.0, 127.0) + 128));
      p[1] = std::uint8_t(RoundToInteger(std::clamp(dy * k, -128.0, 127.0) + 128));
      p[2] = std::uint8_t(RoundToInteger(std::clamp(k, -128.0, 127.0) + 128));
      p[3] = 255;
    }
  }
  // Results are written to a separate buffer, so every difference reads the original heights
  // rather than normals already written.
  data_ = std::move(out);
}

void TGLBitmap32::UploadAsTexture(GLenum target, TGLMinFilter minFilter, int& textureWidth,
                                  int& textureHeight, GLenum internalFormat) const {
  if (data_.empty()) return;
  // Sizes round up to powers of two and are capped by GL_MAX_TEXTURE_SIZE when the query returns a
  // positive value, so 300 x 100 becomes 512 x 128.
  int w = NextPowerOfTwo(width_), h = NextPowerOfTwo(height_);
  GLint maxSize = 0;
  GL().glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize > 0) {
    w = std::min(w, int(maxSize));
    h = std::min(h, int(maxSize));
  }
  textureWidth = w;
  textureHeight = h;
  const bool isFloat = IsFloatInternalFormat(internalFormat);
  std::vector<std::uint8_t> scaled;
  const std::uint8_t* pixels = data_.data();
  // Only non-float formats are rescaled, through gluScaleImage into a temporary buffer, and only
  // when a size changed.
  if (!isFloat && (w != width_ || h != height_)) {
    scaled.resize(std::size_t(w) * std::size_t(h) * 4);
    GL().gluScaleImage(GL_RGBA, width_, height_, GL_UNSIGNED_BYTE, data_.data(), w, h,
                       GL_UNSIGNED_BYTE, scaled.data());
    pixels = scaled.data();
  }
  if (isFloat) {
    // For these formats the storage is allocated but no pixels are sent.
    GL().glTexImage2D(target, 0, GLint(internalFormat), w, h, 0, GL_RGBA, GL_FLOAT, nullptr);
  } else if (minFilter == miNearest || minFilter == miLinear) {
    GL().glTexImage2D(target, 0, GLint(internalFormat), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else if (GLCaps.SGIS_generate_mipmap && target == GL_TEXTURE_2D) {
    GL().glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
    GL().glTexImage2D(target, 0, GLint(internalFormat), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  } else {
    GL().gluBuild2DMipmaps(target, GLint(internalFormat), w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
}

void TGLBitmap32::UploadTexture(GLenum target, TGLMinFilter minFilter,
                                GLenum internalFormat) const {
  // Receives the sizes sent, which are then dropped; on an empty bitmap they stay 0.
  int w = 0, h = 0;
  UploadAsTexture(target, minFilter, w, h, internalFormat);
}

// --- pictures from files ---

namespace {
// A function-local static is built on first use, so registrations made while other globals are
// being initialised find the table ready.
std::vector<std::pair<std::string, TGraphicLoader>>& GraphicTable() {
  static std::vector<std::pair<std::string, TGraphicLoader>> table = {
      {".bmp", &LoadBMPImage}, {".jpg", &LoadJPEGImage}, {".jpeg", &LoadJPEGImage}};
  return table;
}

std::string Lower(std::string s) {
  // Each char is converted to unsigned char first, because std::tolower is undefined for negative
  // values other than EOF.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

QImage LoadWithQt(const std::string& bytes) {
  QImage image;
  // The window library guesses the format from the bytes themselves.
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
    throw EInvalidGraphic("Invalid picture data");
  return image;
}
}  // namespace

void RegisterGraphicFileExtension(const std::string& extension, TGraphicLoader loader) {
  // New entries are appended; because LoadGraphicFromFile keeps the last match, a later
  // registration overrides an earlier one for the same extension.
  GraphicTable().emplace_back(Lower(extension), loader);
}

TGraphicLoader FindRegisteredGraphicClass(std::string extension) {
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  extension = Lower(extension);
  // Compares the extension without its dot against the window library's format names, e.g. ".PNG"
  // becomes "png".
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    if (Lower(format.toStdString()) == extension) return &LoadWithQt;
  return nullptr;
}

std::optional<QImage> LoadGraphicFromFile(const std::string& fileName) {
  if (!FileStreamExists(fileName)) return std::nullopt;
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.find_last_of('.');
  // A dot counts only after the last slash or backslash: "maps.v1/readme" has no extension, while
  // "sky.JPG" gives ".jpg".
  std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                              ? std::string()
                              : Lower(fileName.substr(dot));
  TGraphicLoader loader = nullptr;
  for (const auto& [ext, l] : GraphicTable())
    if (ext == extension) loader = l;
  if (!loader) loader = FindRegisteredGraphicClass(extension);
  if (!loader) return std::nullopt;
  std::unique_ptr<TStream> stream = CreateFileStream(fileName);
  // The whole file is read into memory before the loader runs; any exception the loader raises
  // passes on to the caller.
  std::string bytes(std::size_t(stream->Size()), '\0');
  stream->ReadBuffer(bytes.data(), bytes.size());
  return loader(bytes);
}

QImage LoadBMPImage(const std::string& bytes) {
  QImage image;
  // The two-byte "BM" signature is checked before decoding, and the window library is told to read
  // the data as BMP.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' ||
      !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "BMP"))
    throw EInvalidGraphic("Bitmap image is not valid");
  return image;
}

std::string SaveBMPImage(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The picture is converted to 24-bit RGB before saving, so any alpha is dropped.
  image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  return bytes.toStdString();
}

}  // namespace gl3d
