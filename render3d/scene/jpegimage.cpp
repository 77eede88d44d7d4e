// The decoder keeps libjpeg's calls inside functions that hold only plain data, because the
// error handler leaves them with longjmp: no C++ object may be alive across that jump. The
// C++ wrappers turn the outcome into a picture or an exception.
#include "render3d/scene/jpegimage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace gl3d {

namespace {

// Keeps libjpeg's public error manager as the first member, so the pointer libjpeg holds in
// cinfo->err (set from &err.pub) can be cast back to the whole struct; the jump target and the
// formatted message travel with it.
struct TJpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg calls this on a fatal error. It formats the message into the manager's buffer, then
// jumps back to the setjmp in DecodeJpeg or EncodeJpeg. It never returns to libjpeg, as libjpeg
// requires of error_exit.
extern "C" void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (a truncated file among them) would let a damaged picture through half grey; they
// are treated as errors, the first one ending the decoding.
extern "C" void JpegEmitMessage(j_common_ptr cinfo, int level) {
  // A negative level is a warning; zero and above are trace messages, which are ignored.
  if (level < 0) JpegErrorExit(cinfo);
}

// An empty printer, so no message reaches stderr; the text reaches the caller through the
// exception instead.
extern "C" void JpegOutputMessage(j_common_ptr) {}

// Each result other than drOk becomes one exception text in LoadJPEGImage.
enum TDecodeResult { drOk, drLibraryError, drCMYK, drTooLarge, drNoMemory, drBadComponents };

struct TDecodeOutput {
  unsigned char* pixels = nullptr;  // malloc'ed, BGR, top row first
  int width = 0, height = 0;
  char message[JMSG_LENGTH_MAX] = {};
};

// pixels and row are volatile so the values malloc gave them are still valid after the longjmp,
// and the setjmp branch can free them. Both start null, so a jump before they are reserved frees
// nothing.
TDecodeResult DecodeJpeg(const unsigned char* data, unsigned long size, TDecodeOutput* out) {
  jpeg_decompress_struct cinfo;
  TJpegErrorManager err;
  unsigned char* volatile pixels = nullptr;
  unsigned char* volatile row = nullptr;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.emit_message = JpegEmitMessage;
  err.pub.output_message = JpegOutputMessage;
  // setjmp returns 0 on the first pass. It returns nonzero only after JpegErrorExit's longjmp, and
  // then copies the message and frees whatever was reserved.
  if (setjmp(err.jump)) {
    std::memcpy(out->message, err.message, sizeof out->message);
    jpeg_destroy_decompress(&cinfo);
    std::free(pixels);
    std::free(row);
    return drLibraryError;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&cinfo);
    return drCMYK;
  }
  // long long keeps w * h from overflowing. For example, 16384 x 16384 passes each side check, but
  // its 268435456 pixels exceed the 67108864 of MaxJPEGPixels, so it is refused before any memory
  // is reserved.
  const long long w = cinfo.image_width, h = cinfo.image_height;
  if (w < 1 || h < 1 || w > MaxJPEGSide || h > MaxJPEGSide || w * h > MaxJPEGPixels) {
    jpeg_destroy_decompress(&cinfo);
    return drTooLarge;
  }
  // Grey pictures come out as RGB, each grey value copied to the three channels.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // After jpeg_start_decompress, output_components reflects the conversion asked for; anything but
  // 3 is refused before the pixel buffer exists.
  if (cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return drBadComponents;
  }
  const size_t rowBytes = size_t(w) * 3;
  pixels = static_cast<unsigned char*>(std::malloc(rowBytes * size_t(h)));
  row = static_cast<unsigned char*>(std::malloc(rowBytes));
  if (!pixels || !row) {
    jpeg_destroy_decompress(&cinfo);
    std::free(pixels);
    std::free(row);
    return drNoMemory;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row};
    // The row index is read before the call because jpeg_read_scanlines advances output_scanline.
    const JDIMENSION y = cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
    unsigned char* dst = pixels + size_t(y) * rowBytes;
    // libjpeg gives R, G, B; the buffer is BGR, so the first and third bytes swap. Example: (10,
    // 20, 30) is stored as (30, 20, 10).
    for (size_t x = 0; x < size_t(w); ++x) {
      dst[3 * x] = row[3 * x + 2];
      dst[3 * x + 1] = row[3 * x + 1];
      dst[3 * x + 2] = row[3 * x];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::free(row);
  // Ownership of pixels passes to the caller through out; only the scratch row is freed here.
  out->pixels = pixels;
  out->width = int(w);
  out->height = int(h);
  return drOk;
}

struct TEncodeOutput {
  unsigned char* bytes = nullptr;  // malloc'ed by libjpeg
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
};

// stride is the distance in bytes between rows of rgb, so padded rows are read correctly.
// jpeg_mem_dest reserves and grows the output buffer itself, and fills out->bytes and out->size.
bool EncodeJpeg(const unsigned char* rgb, int width, int height, int stride, int quality,
                TEncodeOutput* out) {
  jpeg_compress_struct cinfo;
  TJpegErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.output_message = JpegOutputMessage;
  // On error, any partly written output buffer is freed and out->bytes is reset, so the caller
  // never sees it.
  if (setjmp(err.jump)) {
    std::memcpy(out->message, err.message, sizeof out->message);
    jpeg_destroy_compress(&cinfo);
    std::free(out->bytes);
    out->bytes = nullptr;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &out->bytes, &out->size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space and component count must be set
  // before this call.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // JSAMPROW is non-const, but libjpeg only reads input rows.
    JSAMPROW rows[1] = {
        const_cast<unsigned char*>(rgb + size_t(cinfo.next_scanline) * size_t(stride))};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

QImage LoadJPEGImage(const void* data, std::size_t size) {
  if (!data || size == 0) throw EJPEGError("JPEG error: empty data");
  // unsigned long can be 32 bits wide, so larger sizes are refused before the cast would cut them
  // short.
  if (size > 0xFFFFFFFFu) throw EJPEGError("JPEG error: data too large");
  TDecodeOutput out;
  switch (
      DecodeJpeg(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), &out)) {
    case drOk: break;
    case drLibraryError: throw EJPEGError(std::string("JPEG error: ") + out.message);
    case drCMYK: throw EJPEGError("JPEG error: CMYK pictures are not supported");
    case drTooLarge: throw EJPEGError("JPEG error: picture size out of range");
    case drNoMemory: throw EJPEGError("JPEG error: out of memory");
    case drBadComponents: throw EJPEGError("JPEG error: unsupported colour components");
  }
  // The picture takes its own copy; the decoder's buffer is freed here whatever happens.
  struct TFree {
    unsigned char* p;
    ~TFree() { std::free(p); }
  } holder{out.pixels};
  // This QImage only views the decoder's buffer. Its stride of width * 3 matches rowBytes, which
  // has no padding.
  QImage image(out.pixels, out.width, out.height, out.width * 3, QImage::Format_BGR888);
  // copy() makes data the QImage owns; a null copy means the allocation failed.
  QImage copy = image.copy();
  if (copy.isNull()) throw EJPEGError("JPEG error: out of memory");
  return copy;
}

QImage LoadJPEGImage(const std::string& bytes) { return LoadJPEGImage(bytes.data(), bytes.size()); }

std::string SaveJPEGImage(const QImage& image, int quality) {
  if (image.isNull()) throw EJPEGError("JPEG error: empty picture");
  // Converting to RGB888 gives the R, G, B order that JCS_RGB with 3 components expects. Its rows
  // may be padded, so bytesPerLine is passed as the stride.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  TEncodeOutput out;
  if (!EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), quality,
                  &out))
    throw EJPEGError(std::string("JPEG error: ") + out.message);
  // The bytes are copied into the string, then the buffer libjpeg reserved is freed.
  std::string bytes(reinterpret_cast<const char*>(out.bytes), out.size);
  std::free(out.bytes);
  return bytes;
}

}  // namespace gl3d
