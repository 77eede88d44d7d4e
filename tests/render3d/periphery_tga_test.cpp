// Targa pictures: run-length packets, row order, round trips of 24 and 32 bits, and a table
// of malformed files that must be refused with their texts, leaving the picture as it was.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "render3d/periphery/tga.h"
#include "render3d/scene/glgraphics.h"

using namespace gl3d;

namespace {

// A Targa file: the 18-byte header, an identification field of idLength bytes, then body.
std::string MakeTGA(int imageType, int width, int height, int depth, int descriptor,
                    const std::string& body, int idLength = 0, int colorMapType = 0) {
  // The header bytes follow the Targa layout: byte 0 is the identification length, 1 the
  // colour-map type and 2 the image type. Bytes 12 to 15 hold the width and height as
  // little-endian 16-bit numbers, 16 the bits per pixel and 17 the descriptor. The colour-map
  // fields stay zero.
  std::string s(18, '\0');
  s[0] = char(idLength);
  s[1] = char(colorMapType);
  s[2] = char(imageType);
  // The low byte comes first: a width of 65535 gives 0xFF, 0xFF, and a width of 7 gives 7, 0.
  s[12] = char(width & 0xFF), s[13] = char(width >> 8);
  s[14] = char(height & 0xFF), s[15] = char(height >> 8);
  s[16] = char(depth);
  s[17] = char(descriptor);
  // The identification field is filled with 'I', so a reader that fails to skip it sees non-zero
  // bytes where the pixels should be.
  return s + std::string(std::size_t(idLength), 'I') + body;
}

// Targa stores truecolour pixels blue, green, red, so Pixel(10, 20, 30) reads back as QColor(30,
// 20, 10).
std::string Pixel(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  return {char(b), char(g), char(r)};
}

// Wraps the bytes in a memory stream and reads them into a fresh image; any exception reaches the
// test.
TTGAImage Load(const std::string& bytes) {
  TMemoryStream stream(bytes);
  TTGAImage image;
  image.LoadFromStream(stream);
  return image;
}

QColor At(const TTGAImage& image, int x, int y) { return image.Bitmap().pixelColor(x, y); }

}  // namespace

TEST(TGAImage, RunAndRawPackets) {
  const std::string p = Pixel(10, 20, 30), a = Pixel(1, 2, 3), b = Pixel(4, 5, 6),
                    c = Pixel(7, 8, 9);
  // 0x83: one pixel written four times; 0x02: three pixels as they come.
  const TTGAImage image = Load(MakeTGA(10, 7, 1, 24, 0, "\x83" + p + "\x02" + a + b + c));
  // A packet header's high bit marks a run and its low seven bits hold the count minus one. So
  // 0x83 gives 3 + 1 = 4 copies of p, and 0x02 gives 2 + 1 = 3 literal pixels, filling all 7
  // columns.
  ASSERT_EQ(image.Bitmap().width(), 7);
  // A 24-bit file loads as Format_BGR888, matching the byte order in the file.
  ASSERT_EQ(image.Bitmap().format(), QImage::Format_BGR888);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(image, x, 0), QColor(30, 20, 10)) << x;
  EXPECT_EQ(At(image, 4, 0), QColor(3, 2, 1));
  EXPECT_EQ(At(image, 5, 0), QColor(6, 5, 4));
  EXPECT_EQ(At(image, 6, 0), QColor(9, 8, 7));
}

TEST(TGAImage, RowOrderFollowsTheDescriptor) {
  const std::string top = Pixel(0, 0, 255), bottom = Pixel(255, 0, 0);
  // Bottom-left origin: the first row stored is the bottom one.
  const TTGAImage bottomUp = Load(MakeTGA(2, 1, 2, 24, 0, bottom + top));
  // Descriptor bit 0x20 puts the origin at the top, so rows are stored top first. The 3-byte
  // identification field checks that the pixels are found after it.
  const TTGAImage topDown = Load(MakeTGA(2, 1, 2, 24, 0x20, top + bottom, 3));
  for (const TTGAImage* image : {&bottomUp, &topDown}) {
    // Both loads must give red at the top (y = 0) and blue below it.
    EXPECT_EQ(At(*image, 0, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(*image, 0, 1), QColor(0, 0, 255));
  }
  // Image type 0 holds no picture whatever its sizes say.
  EXPECT_TRUE(Load(MakeTGA(0, 5, 5, 24, 0, "")).Bitmap().isNull());
  // Nor does a picture with a width or a height of 0, raw or run-length.
  for (const auto& [type, width, height] : {std::tuple{2, 4, 0}, {2, 0, 2}, {10, 4, 0}, {10, 0, 2}})
    EXPECT_TRUE(Load(MakeTGA(type, width, height, 24, 0, "")).Bitmap().isNull())
        << type << " " << width << "x" << height;
}

TEST(TGAImage, RoundTripsOf24And32Bits) {
  for (QImage::Format format : {QImage::Format_BGR888, QImage::Format_ARGB32}) {
    TTGAImage image;
    QImage& bitmap = image.Bitmap();
    // Each picture is 5 × 3. The 32-bit one varies alpha with x (0, 40, … 160), so alpha is
    // checked as well.
    bitmap = QImage(5, 3, format);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        bitmap.setPixelColor(
            x, y, QColor(x * 50, y * 100, 7, format == QImage::Format_ARGB32 ? 40 * x : 255));
    TMemoryStream stream;
    image.SaveToStream(stream);
    const std::string& bytes = stream.Bytes();
    const int depth = format == QImage::Format_BGR888 ? 24 : 32;
    // There is no compression: 18 header bytes plus 15 pixels at 3 or 4 bytes each, giving 63 or
    // 78 bytes.
    ASSERT_EQ(bytes.size(), 18u + 5u * 3u * unsigned(depth / 8));
    EXPECT_EQ(bytes[2], 2) << "uncompressed";
    EXPECT_EQ(bytes[16], depth);
    EXPECT_EQ(bytes[17], 0) << "bottom row first";
    // The first pixel stored is the bottom-left one, blue first: blue 7, green 200, red 0.
    EXPECT_EQ(std::uint8_t(bytes[18]), 7);
    EXPECT_EQ(std::uint8_t(bytes[19]), 200);
    EXPECT_EQ(std::uint8_t(bytes[20]), 0);
    // Reading the saved bytes must give back the same format and every pixel.
    const TTGAImage back = Load(bytes);
    ASSERT_EQ(back.Bitmap().format(), format);
    EXPECT_EQ(back.Bitmap(), bitmap) << depth;
  }
  TTGAImage other;
  // Saving an 8-bit greyscale bitmap must raise instead of writing a file.
  other.Bitmap() = QImage(2, 2, QImage::Format_Grayscale8);
  TMemoryStream stream;
  try {
    other.SaveToStream(stream);
    ADD_FAILURE() << "an 8-bit bitmap was saved";
  } catch (const ETGAException& e) {
    EXPECT_STREQ(e.what(), "Unsupported Bitmap format");
  }
}

TEST(TGAImage, MalformedFilesAreRefusedAndChangeNothing) {
  struct TCase {
    const char* what;
    std::string bytes;
    const char* text;  // the ETGAException's text, or nullptr for a stream error
  };
  const std::string pixel = Pixel(1, 2, 3);
  // In "too many pixels", 65535 × 65535 × 4 bytes is refused from the header alone. In "run past
  // the image", 0x82 asks for three pixels in a two-pixel image. The cases with nullptr end early
  // and must fail in the stream itself.
  const TCase cases[] = {
      {"16 bits", MakeTGA(2, 1, 1, 16, 0, "ab"), "Unsupported TGA ImageType"},
      {"8 bits", MakeTGA(2, 1, 1, 8, 0, "a"), "Unsupported TGA ImageType"},
      {"colour-mapped", MakeTGA(1, 1, 1, 24, 0, pixel, 0, 1), "ColorMapped TGA unsupported"},
      {"type 9", MakeTGA(9, 1, 1, 24, 0, pixel), "Unsupported TGA ImageType 9"},
      {"type 11", MakeTGA(11, 1, 1, 24, 0, pixel), "Unsupported TGA ImageType 11"},
      {"run past the image", MakeTGA(10, 2, 1, 24, 0, "\x82" + pixel),
       "TGA run-length packet runs past the end of the image"},
      {"raw packet past the image", MakeTGA(10, 2, 1, 24, 0, "\x02" + pixel + pixel + pixel),
       "TGA run-length packet runs past the end of the image"},
      {"too many pixels", MakeTGA(2, 65535, 65535, 32, 0, pixel), "TGA image is too large"},
      {"header cut short", MakeTGA(2, 1, 1, 24, 0, "").substr(0, 10), nullptr},
      {"rows cut short", MakeTGA(2, 4, 4, 24, 0, pixel), nullptr},
      {"packets cut short", MakeTGA(10, 4, 4, 24, 0, "\x83" + pixel), nullptr},
      {"identification past the end", MakeTGA(2, 1, 1, 24, 0, "", 200).substr(0, 30), nullptr},
  };
  for (const TCase& c : cases) {
    TTGAImage image;
    // The bitmap starts as a filled 3 × 2 ARGB32 picture, so any partial load, resize or clear
    // shows up as a difference at the end.
    QImage before(3, 2, QImage::Format_ARGB32);
    before.fill(QColor(9, 8, 7, 6));
    image.Bitmap() = before;
    TMemoryStream stream(c.bytes);
    try {
      image.LoadFromStream(stream);
      // Reaching this line means the malformed bytes loaded without any exception.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const ETGAException& e) {
      if (c.text)
        EXPECT_STREQ(e.what(), c.text) << c.what;
      else
        ADD_FAILURE() << c.what << ": " << e.what();
    } catch (const EStreamError&) {
      // A stream error is right only for the cases with no expected text.
      EXPECT_EQ(c.text, nullptr) << c.what;
    }
    EXPECT_EQ(image.Bitmap(), before) << c.what << ": the picture changed";
  }
}

TEST(TGAImage, PicturesLoadByExtension) {
  // The file goes in gtest's temporary directory under a .tga name. It is removed before the
  // asserts, so a failing assert does not leave it behind.
  const std::string path = ::testing::TempDir() + "/periphery_picture.tga";
  const std::string bytes = MakeTGA(2, 2, 1, 24, 0, Pixel(0, 255, 0) + Pixel(255, 255, 255));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // The picture is loaded from the path alone; its two pixels must come back green, then white.
  const std::optional<QImage> picture = LoadGraphicFromFile(path);
  std::remove(path.c_str());
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(picture->pixelColor(1, 0), QColor(255, 255, 255));
}
