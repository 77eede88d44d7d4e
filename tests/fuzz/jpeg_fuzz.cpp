// The JPEG loader and the material library archive (whose pictures are BMP files): any input
// must either load or raise one of the 3D code's exceptions; the process never ends on a
// decoder error and a picture never exceeds the size cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/scene/glgraphics.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/jpegimage.h"

using namespace gl3d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const QImage image = LoadJPEGImage(bytes);
    if (image.width() > MaxJPEGSide || image.height() > MaxJPEGSide ||
        (long long)image.width() * image.height() > MaxJPEGPixels)
      std::abort();
    TGLBitmap32 bitmap;
    bitmap.AssignFromImage(image);
    if (bitmap.Height() != image.height()) std::abort();
  } catch (const Exception&) {
  }
  try {
    TGLMaterialLibrary library;
    TMemoryStream stream(bytes);
    library.LoadFromStream(stream);
  } catch (const Exception&) {
  }
  return 0;
}
