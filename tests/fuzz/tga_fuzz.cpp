// The Targa reader: any input is either refused (ETGAException or a stream error) with the
// picture left as it was, or read into a picture whose size is the header's (an empty one when
// the header gives no pixels).
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/periphery/tga.h"

using namespace gl3d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TTGAImage image;
  QImage before(2, 2, QImage::Format_ARGB32);
  before.fill(0x12345678);
  image.Bitmap() = before;
  TMemoryStream stream(bytes);
  try {
    image.LoadFromStream(stream);
  } catch (const ETGAException&) {
    if (image.Bitmap() != before) std::abort();
    return 0;
  } catch (const EStreamError&) {
    if (image.Bitmap() != before) std::abort();
    return 0;
  }
  if (size < 18) std::abort();
  const int width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
  const QImage& b = image.Bitmap();
  // Type 0, or a width or height of 0, holds no pixels: an empty picture.
  const bool empty = data[2] == 0 || width == 0 || height == 0;
  if (empty ? !b.isNull() : (b.width() != width || b.height() != height)) std::abort();
  if (!b.isNull()) {
    TMemoryStream out;
    image.SaveToStream(out);
  }
  return 0;
}
