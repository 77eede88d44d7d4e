/*
 * Reads true-colour TGA images, 24 or 32 bits, stored uncompressed (type 2) or run-length encoded
 * (type 10), into a QImage. It writes them back as uncompressed, bottom-up files. Loading decodes
 * into a fresh picture and replaces the held bitmap only on success. A static registrar maps the
 * ".tga" extension to a loader that reads a byte string.
 */
#include "render3d/periphery/tga.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "render3d/scene/glgraphics.h"

namespace gl3d {

namespace {

struct TTGAHeader {
  std::uint8_t idLength = 0;
  std::uint8_t colorMapType = 0;
  std::uint8_t imageType = 0;
  std::uint16_t width = 0, height = 0;
  std::uint8_t pixelDepth = 0;
  std::uint8_t imageDescriptor = 0;
};
constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTopLeftOrigin = 0x20;

// Only the fields used here are decoded. The colour map specification and the origin in bytes 3 to
// 11 are read past but not kept.
TTGAHeader ReadHeader(TStream& stream) {
  std::uint8_t raw[kHeaderSize];
  stream.ReadBuffer(raw, sizeof raw);
  TTGAHeader h;
  h.idLength = raw[0];
  h.colorMapType = raw[1];
  h.imageType = raw[2];
  // Little-endian 16-bit fields, so each dimension is at most 65535.
  h.width = std::uint16_t(raw[12] | raw[13] << 8);
  h.height = std::uint16_t(raw[14] | raw[15] << 8);
  h.pixelDepth = raw[16];
  h.imageDescriptor = raw[17];
  return h;
}

// Decodes run-length packets until the buffer is full; a packet that would run past its end
// refuses the file rather than being cut, since such a file is damaged.
void DecodeRunLength(TStream& stream, std::uint8_t* buffer, std::size_t size, int pixelSize) {
  std::size_t filled = 0;
  std::uint8_t pixel[4];
  while (filled < size) {
    std::uint8_t header;
    stream.ReadBuffer(&header, 1);
    // The low seven bits give one less than the count, so counts run from 1 to 128. Header 0x83
    // with 3-byte pixels is a run of 4 pixels, 12 bytes, taking one pixel from the stream.
    const std::size_t count = (header & 0x7F) + 1u, bytes = count * std::size_t(pixelSize);
    if (bytes > size - filled)
      throw ETGAException("TGA run-length packet runs past the end of the image");
    if (header & 0x80) {
      // The pixel buffer holds 4 bytes, the widest pixel allowed, 32 bits.
      stream.ReadBuffer(pixel, std::size_t(pixelSize));
      for (std::size_t i = 0; i < count; ++i)
        std::memcpy(buffer + filled + i * std::size_t(pixelSize), pixel, std::size_t(pixelSize));
    } else {
      stream.ReadBuffer(buffer + filled, bytes);
    }
    filled += bytes;
  }
}

}  // namespace

void TTGAImage::LoadFromStream(TStream& stream) {
  const TTGAHeader header = ReadHeader(stream);
  if (header.colorMapType != 0) throw ETGAException("ColorMapped TGA unsupported");
  QImage::Format format;
  // TGA stores pixels as B, G, R (and A), which matches Format_BGR888 and, on little-endian hosts,
  // the native 0xAARRGGBB layout of Format_ARGB32.
  if (header.pixelDepth == 24)
    format = QImage::Format_BGR888;
  else if (header.pixelDepth == 32)
    format = QImage::Format_ARGB32;
  else
    throw ETGAException("Unsupported TGA ImageType");
  const int width = header.width, height = header.height;
  const int pixelSize = header.pixelDepth / 8;
  const std::size_t rowSize = std::size_t(width) * std::size_t(pixelSize);
  // With the origin bit clear, the file's first row is the bottom of the picture. At height 4,
  // file row 0 goes to image row 3.
  const bool bottomUp = !(header.imageDescriptor & kTopLeftOrigin);
  // The image ID field sits between the header and the pixels.
  stream.Seek(header.idLength, TSeekOrigin::soCurrent);

  // Read into a picture of our own: the current one changes only once the file is read.
  QImage image;
  auto newImage = [&] {
    // The product is taken in 64 bits, since 65535 × 65535 overflows int.
    if (std::int64_t(width) * height > MaxTGAPixels) throw ETGAException("TGA image is too large");
    image = QImage(width, height, format);
    // QImage comes back null when it cannot allocate. Null with zero dimensions just means an
    // empty picture.
    if (image.isNull() && width > 0 && height > 0) throw ETGAException("TGA image is too large");
  };
  auto scanLine = [&](int i) { return image.scanLine(bottomUp ? height - 1 - i : i); };
  switch (header.imageType) {
    // Type 0 holds no image data, so the held bitmap becomes an empty picture.
    case 0: break;
    case 2:
      newImage();
      if (image.isNull()) break;  // a width or height of 0: no pixels, an empty picture
      // The rows must all be there before the picture is filled.
      if (std::int64_t(rowSize) * height > stream.Size() - stream.Position())
        throw EStreamError("Stream read error");
      // Rows are read one at a time because QImage pads each scan line to a multiple of 4 bytes,
      // which a 24-bit row may not fill.
      for (int i = 0; i < height; ++i) stream.ReadBuffer(scanLine(i), rowSize);
      break;
    case 10: {
      newImage();
      if (image.isNull()) break;
      // The packets are decoded into packed rows, so a run can span a row boundary; each row is
      // then copied into its padded scan line.
      std::vector<std::uint8_t> buffer(rowSize * std::size_t(height));
      DecodeRunLength(stream, buffer.data(), buffer.size(), pixelSize);
      for (int i = 0; i < height; ++i)
        std::memcpy(scanLine(i), buffer.data() + std::size_t(i) * rowSize, rowSize);
      break;
    }
    default: throw ETGAException("Unsupported TGA ImageType " + std::to_string(header.imageType));
  }
  // Only reached when nothing has thrown, so a failed load leaves the old bitmap.
  bitmap_ = std::move(image);
}

void TTGAImage::SaveToStream(TStream& stream) const {
  int depth;
  switch (bitmap_.format()) {
    case QImage::Format_BGR888: depth = 24; break;
    case QImage::Format_RGB32:
    // RGB32 is written as 32-bit pixels, and its fourth byte goes out as alpha.
    case QImage::Format_ARGB32: depth = 32; break;
    default: throw ETGAException("Unsupported Bitmap format");
  }
  const int width = bitmap_.width(), height = bitmap_.height();
  if (width > 0xFFFF || height > 0xFFFF) throw ETGAException("Bitmap too large for a TGA file");
  std::uint8_t raw[kHeaderSize] = {};
  // Type 2 is uncompressed true colour. The descriptor byte stays 0, so the origin is bottom-left.
  raw[2] = 2;
  raw[12] = std::uint8_t(width), raw[13] = std::uint8_t(width >> 8);
  raw[14] = std::uint8_t(height), raw[15] = std::uint8_t(height >> 8);
  raw[16] = std::uint8_t(depth);
  stream.WriteBuffer(raw, sizeof raw);
  const std::size_t rowSize = std::size_t(width) * std::size_t(depth / 8);
  // A bottom-left origin means the last image row goes first: at height 3 the rows are written as
  // 2, 1, 0.
  for (int row = height - 1; row >= 0; --row)
    stream.WriteBuffer(bitmap_.constScanLine(row), rowSize);
}

QImage LoadTGAImage(const std::string& bytes) {
  TMemoryStream stream(bytes);
  TTGAImage image;
  // Exceptions from the load are passed on to the caller.
  image.LoadFromStream(stream);
  return image.Bitmap();
}

namespace {
struct TRegisterTGA {
  TRegisterTGA() { RegisterGraphicFileExtension(".tga", &LoadTGAImage); }
} registerTGA;
}  // namespace

}  // namespace gl3d
