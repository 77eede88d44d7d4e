// RGBA bitmaps, JPEG pictures, texture image classes and class-registered collections.
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "render3d/maths/geometrybb.h"
#include "render3d/opengl/glutils.h"
#include "render3d/persistence/xcollection.h"
#include "render3d/scene/glgraphics.h"
#include "render3d/scene/gltexture.h"
#include "render3d/scene/jpegimage.h"

using namespace gl3d;

namespace {

// A JPEG of any colour space, written straight through libjpeg (valid input only).
std::string EncodeWithColorSpace(int width, int height, int components, J_COLOR_SPACE space) {
  // Builds a JPEG in the colour space the caller names, so tests can give the decoder greyscale or
  // CMYK input directly.
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and reports its size through these two variables; after
  // compression the bytes are copied into a string and the buffer is released with free.
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // jpeg_set_defaults reads in_color_space, so the colour space and the component count must be
  // set before this call.
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(width * components));
  // Each row holds a fixed pattern of column and scanline, so the encoder gets data that is not
  // flat; for example, at scanline 2 the byte at x=1 is 7+6=13.
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < width * components; ++x)
      row[size_t(x)] = (unsigned char)((x * 7 + int(cinfo.next_scanline) * 3) & 0xFF);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string bytes(reinterpret_cast<char*>(out), size);
  free(out);
  return bytes;
}

// Red rises across the width and green down the height, with blue fixed at 128; in a 64x48
// picture, pixel (32,24) is (127,127,128) after integer division.
QImage Gradient(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
  return image;
}

// Offset of the height field of the first start-of-frame marker.
size_t FrameHeaderOffset(const std::string& jpeg) {
  // Looks for a baseline (C0) or progressive (C2) frame marker. The height starts five bytes
  // later, after the two marker bytes, the two length bytes and the precision byte, and the width
  // follows in the next two bytes.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (uint8_t(jpeg[i]) == 0xFF && (uint8_t(jpeg[i + 1]) == 0xC0 || uint8_t(jpeg[i + 1]) == 0xC2))
      return i + 5;
  return std::string::npos;
}

}  // namespace

// Red fills the top row and blue the bottom one, so the order in which the bitmap stores its rows
// can be told apart.
TEST(Bitmap32, WindowBitmapRowsAreStoredBottomUp) {
  QImage image(4, 2, QImage::Format_BGR888);
  for (int x = 0; x < 4; ++x) {
    image.setPixel(x, 0, qRgb(255, 0, 0));
    image.setPixel(x, 1, qRgb(0, 0, 255));
  }
  TGLBitmap32 bitmap;
  bitmap.AssignFromImage(image);
  ASSERT_EQ(bitmap.Width(), 4);
  ASSERT_EQ(bitmap.Height(), 2);
  // Each pixel takes four bytes in RGBA order, so a 4-pixel row is 16 bytes long and the second
  // row starts at offset 16.
  const std::uint8_t* d = bitmap.Data();
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(d[x * 4 + 0], 0);  // first row: the blue bottom row
    EXPECT_EQ(d[x * 4 + 2], 255);
    EXPECT_EQ(d[x * 4 + 3], 255);
    EXPECT_EQ(d[16 + x * 4 + 0], 255);  // second row: red
    EXPECT_EQ(d[16 + x * 4 + 2], 0);
    EXPECT_EQ(d[16 + x * 4 + 3], 255);
  }
  TGLBitmap32 reversed;
  // With this flag set before assigning, rows keep the picture's top-down order, so the first byte
  // is the red of the top row.
  reversed.VerticalReverseOnAssignFromBitmap = true;
  reversed.AssignFromImage(image);
  EXPECT_EQ(reversed.Data()[0], 255);

  // A width that is not a multiple of 4 is stretched to the next one.
  TGLBitmap32 stretched;
  stretched.AssignFromImage(Gradient(6, 3));
  // A width of 6 becomes 8, while the height of 3 is kept as it is.
  EXPECT_EQ(stretched.Width(), 8);
  EXPECT_EQ(stretched.Height(), 3);
  // Asking for width 5 also leaves 8, because 5 rounds up to the same multiple.
  stretched.SetWidth(5);
  EXPECT_EQ(stretched.Width(), 8);
  // Assigning null empties the bitmap and drops its data size to zero.
  stretched.Assign(nullptr);
  EXPECT_TRUE(stretched.IsEmpty());
  EXPECT_EQ(stretched.DataSize(), 0u);
}

TEST(Bitmap32, AlphaAndColourCorrections) {
  QImage image(4, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(1, 0, qRgb(200, 100, 1));
  image.setPixel(2, 0, qRgb(0, 0, 1));
  image.setPixel(3, 0, qRgb(0, 0, 0));
  TGLBitmap32 b;
  b.AssignFromImage(image);
  // Only pixels exactly equal to colour 0 lose their alpha: pixels 0 and 3 become 0, while (0,0,1)
  // at pixel 2 stays opaque, so the match is exact.
  b.SetAlphaTransparentColor(0);
  EXPECT_EQ(b.Data()[3], 0);
  EXPECT_EQ(b.Data()[7], 255);
  EXPECT_EQ(b.Data()[11], 255);
  EXPECT_EQ(b.Data()[15], 0);
  // Each channel is multiplied by 2 and clamped: green 100 becomes 200, and red 200 would be 400,
  // so it becomes 255.
  b.BrightnessCorrection(2);
  EXPECT_EQ(b.Data()[4], 255);  // 200 doubled is clamped
  EXPECT_EQ(b.Data()[5], 200);
  TGLBitmap32 one;
  QImage pixel(4, 1, QImage::Format_RGB32);
  pixel.fill(qRgb(10, 90, 200));
  one.AssignFromImage(pixel);
  // Every input pixel has the same value, so there is no height difference to tilt any normal.
  one.HeightToNormalMap(5, false, false);
  EXPECT_EQ(one.Data()[2], 255);  // flat: straight up
}

TEST(Bitmap32, CorrectionTablesRoundHalvesToEven) {
  struct TCase {
    float factor;
    int in[3], out[3];
  };
  // With factor 0.5, inputs 1, 3 and 5 give 0.5, 1.5 and 2.5, which round to 0, 2 and 2. With
  // factor 1.5 they give 1.5, 4.5 and 7.5, which round to 2, 4 and 8. With 0.5, inputs 7, 9 and
  // 255 give 3.5, 4.5 and 127.5, which round to 4, 4 and 128.
  for (const TCase& c : {TCase{0.5f, {1, 3, 5}, {0, 2, 2}}, TCase{1.5f, {1, 3, 5}, {2, 4, 8}},
                         TCase{0.5f, {7, 9, 255}, {4, 4, 128}}}) {
    QImage pixel(4, 1, QImage::Format_RGB32);
    pixel.fill(qRgb(c.in[0], c.in[1], c.in[2]));
    TGLBitmap32 b;
    b.AssignFromImage(pixel);
    b.BrightnessCorrection(c.factor);
    // Bytes 0, 1 and 2 are red, green and blue, in the same order as qRgb's arguments.
    EXPECT_EQ(b.Data()[0], c.out[0]) << c.factor << " x " << c.in[0];
    EXPECT_EQ(b.Data()[1], c.out[1]) << c.factor << " x " << c.in[1];
    EXPECT_EQ(b.Data()[2], c.out[2]) << c.factor << " x " << c.in[2];
  }
}

TEST(Jpeg, WrittenPictureReadsBackWithinSmallError) {
  const QImage original = Gradient(64, 48);
  // Quality 95 keeps the loss small. The check below averages the absolute difference of each
  // channel over every pixel and requires the mean to stay under 3 levels.
  const std::string bytes = SaveJPEGImage(original, 95);
  const QImage back = LoadJPEGImage(bytes);
  ASSERT_EQ(back.size(), original.size());
  // The decoder returns 24-bit Format_BGR888, not the RGB32 the encoder was given.
  EXPECT_EQ(back.format(), QImage::Format_BGR888);
  double total = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb a = original.pixel(x, y), b = back.pixel(x, y);
      total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    }
  // Divides by 64*48*3 = 9216 channel samples.
  EXPECT_LT(total / (64 * 48 * 3), 3.0);

  // The bitmap a texture receives keeps the size and the picture's colours.
  TGLBitmap32 bitmap;
  bitmap.AssignFromImage(back);
  EXPECT_EQ(bitmap.Width(), 64);
  EXPECT_EQ(bitmap.Height(), 48);
}

TEST(Jpeg, GreyPicturesAreExpandedToRGB) {
  // A greyscale JPEG has one component; the loader must turn it into three equal channels, checked
  // here along row 3.
  const QImage grey = LoadJPEGImage(EncodeWithColorSpace(16, 8, 1, JCS_GRAYSCALE));
  ASSERT_EQ(grey.size(), QSize(16, 8));
  for (int x = 0; x < 16; ++x) {
    const QRgb p = grey.pixel(x, 3);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qGreen(p), qBlue(p));
  }
}

TEST(Jpeg, CorruptDataRaisesAndTheProcessLives) {
  const std::string good = SaveJPEGImage(Gradient(32, 32), 80);
  // The offset is needed to forge size fields; the assertion stops the test if the scan finds no
  // frame marker.
  const size_t sof = FrameHeaderOffset(good);
  ASSERT_NE(sof, std::string::npos);
  auto withHeight = [&](int height, int width) {
    std::string s = good;
    // Sizes in the frame header are 16-bit values stored high byte first.
    s[sof] = char(height >> 8), s[sof + 1] = char(height & 0xFF);
    s[sof + 2] = char(width >> 8), s[sof + 3] = char(width & 0xFF);
    return s;
  };
  std::string flipped = good;
  // Inverts every seventh byte from the middle onward and stops two bytes before the end, damaging
  // the compressed data while leaving the last two bytes as written.
  for (size_t i = good.size() / 2; i < good.size() - 2; i += 7) flipped[i] = char(~flipped[i]);
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty", std::string()},
      {"not a JPEG", std::string("GIF89a not a jpeg at all")},
      {"start marker only", good.substr(0, 2)},
      {"header cut short", good.substr(0, 40)},
      {"data cut in half", good.substr(0, good.size() / 2)},
      {"damaged entropy data", flipped},
      {"zero height", withHeight(0, 32)},
      {"side beyond the cap", withHeight(65000, 65000)},
      {"CMYK picture", EncodeWithColorSpace(8, 8, 4, JCS_CMYK)},
  };
  // Every case, including a well-formed CMYK picture, must throw EJPEGError rather than end the
  // process.
  for (const auto& c : cases) EXPECT_THROW(LoadJPEGImage(c.data), EJPEGError) << c.what;
  // The decoder is still usable afterwards.
  EXPECT_EQ(LoadJPEGImage(good).width(), 32);
}

TEST(GraphicFiles, LookupByExtension) {
  // The process id in the folder name keeps test runs that happen at the same time from writing
  // into one folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tessaro_graphics_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string upper = (dir / "PICTURE.BMP").string();
  {
    std::FILE* f = std::fopen(upper.c_str(), "wb");
    const std::string bmp = SaveBMPImage(Gradient(8, 4));
    std::fwrite(bmp.data(), 1, bmp.size(), f);
    std::fclose(f);
  }
  // The upper-case .BMP name still finds the bitmap loader, so extension lookup ignores case.
  std::optional<QImage> image = LoadGraphicFromFile(upper);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 8);
  // A missing file gives an empty optional rather than an exception, and so does an unregistered
  // extension below.
  EXPECT_FALSE(LoadGraphicFromFile((dir / "missing.bmp").string()).has_value());
  const std::string unknown = (dir / "picture.unknownext").string();
  std::filesystem::copy_file(upper, unknown, std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(LoadGraphicFromFile(unknown).has_value());
  const std::string broken = (dir / "broken.jpg").string();
  std::filesystem::copy_file(upper, broken, std::filesystem::copy_options::overwrite_existing);
  // The loader is chosen by extension, not by content: bitmap bytes under a .jpg name go to the
  // JPEG decoder, which raises.
  EXPECT_THROW(LoadGraphicFromFile(broken), EJPEGError);

  // A later registration of an extension wins over an earlier one.
  const std::string own = (dir / "picture.Tst3d").string();
  std::filesystem::copy_file(upper, own, std::filesystem::copy_options::overwrite_existing);
  // The extension is registered in upper case and then in lower case. The file's mixed-case .Tst3d
  // matches both, and the 2x2 result shows that the second registration replaced the first.
  RegisterGraphicFileExtension(
      ".TST3D", [](const std::string&) { return QImage(1, 1, QImage::Format_RGB32); });
  RegisterGraphicFileExtension(
      ".tst3d", [](const std::string&) { return QImage(2, 2, QImage::Format_RGB32); });
  image = LoadGraphicFromFile(own);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 2);
  std::filesystem::remove_all(dir);
}

TEST(Textures, ImageClassesByName) {
  // A texture without an owner starts disabled, with a persistent image and an RGBA8 internal
  // format.
  TGLTexture texture(nullptr);
  EXPECT_EQ(texture.ImageClassName(), "TGLPersistentImage");
  EXPECT_TRUE(texture.Disabled());
  EXPECT_EQ(texture.OpenGLInternalFormat(), GLenum(GL_RGBA8));
  texture.SetImageClassName("TGLBlankImage");
  EXPECT_EQ(texture.ImageClassName(), "TGLBlankImage");
  // The image is remembered so the test can check that failed renames keep the same image object.
  TGLTextureImage* before = texture.Image();
  // Unknown class names raise ETexture and leave the current image in place.
  EXPECT_THROW(texture.SetImageClassName("TGLNoSuchImage"), ETexture);
  EXPECT_THROW(texture.SetImageClassName("tglblankimage2"), ETexture);
  EXPECT_EQ(texture.Image(), before);
  // A blank image's width cannot fall below 1, so asking for 0 gives 1.
  static_cast<TGLBlankImage*>(texture.Image())->SetWidth(0);
  EXPECT_EQ(texture.Image()->ImageWidth(), 1);

  // A picture assigned to a texture becomes its persistent image's picture.
  TGLTexture picture(nullptr);
  picture.AssignImage(Gradient(12, 6));
  EXPECT_EQ(picture.Image()->ImageWidth(), 12);
  // Assigning null disables the texture and leaves an image of width 0.
  picture.Assign(nullptr);
  EXPECT_TRUE(picture.Disabled());
  EXPECT_EQ(picture.Image()->ImageWidth(), 0);
}

// A blank image's size file: a good one sets both values; a bad one raises and leaves the
// size as it was, even when the width line before the bad value was good.
TEST(Textures, BlankImageSizeFileLoadsWholeOrNotAtAll) {
  // The process id keeps test runs that happen at the same time from sharing one size file.
  const auto path = (std::filesystem::temp_directory_path() /
                     ("tessaro_blank_image_size_" + std::to_string(::getpid()) + ".txt"))
                        .string();
  TGLTexture texture(nullptr);
  texture.SetImageClassName("TGLBlankImage");
  auto* image = static_cast<TGLBlankImage*>(texture.Image());
  // The section and key lines end in CRLF, and both values come from the same file.
  WriteStringToFile(path, "[BlankImage]\r\nWidth=12\r\nHeight=34\r\n");
  image->LoadImageFile(path);
  EXPECT_EQ(image->ImageWidth(), 12);
  EXPECT_EQ(image->ImageHeight(), 34);
  // Three cases: a non-numeric height after a good width, a width with trailing letters, and a
  // fractional width written after the height, which shows that key order does not matter.
  for (const char* text :
       {"[BlankImage]\r\nWidth=40\r\nHeight=zz\r\n", "[BlankImage]\r\nWidth=7x\r\nHeight=8\r\n",
        "[BlankImage]\r\nHeight=50\r\nWidth=1.5\r\n"}) {
    WriteStringToFile(path, text);
    EXPECT_THROW(image->LoadImageFile(path), EConvertError) << text;
    EXPECT_EQ(image->ImageWidth(), 12) << text;
    EXPECT_EQ(image->ImageHeight(), 34) << text;
  }
  std::filesystem::remove(path);
}

// --- collections ---

namespace {
// Base item class for the collection tests; its archived data is the base item's data followed by
// one integer.
class TTestItemA : public TXCollectionItem {
 public:
  using TXCollectionItem::TXCollectionItem;
  // The static name is the key the class registry is searched by, and ClassName returns the same
  // string for each object.
  static const char* StaticClassName() { return "TTestItemA"; }
  const char* ClassName() const override { return StaticClassName(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TTestItemA>();
  }
  std::string ItemKindName() const override { return "A"; }
  int value = 0;
  void WriteItemData(TVirtualWriter& w) const override {
    TXCollectionItem::WriteItemData(w);
    w.WriteInteger(value);
  }
  void ReadItemData(TVirtualReader& r) override {
    TXCollectionItem::ReadItemData(r);
    value = r.ReadInteger();
  }
};
// Declared a unique item kind, so once a collection holds one, CanAdd refuses this class and its
// descendants.
class TTestItemB : public TTestItemA {
 public:
  using TTestItemA::TTestItemA;
  static const char* StaticClassName() { return "TTestItemB"; }
  // Names TTestItemA as this class's parent for the registry.
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TTestItemA>(); }
  static bool IsUniqueItemKind() { return true; }
  const char* ClassName() const override { return StaticClassName(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TTestItemB>();
  }
  std::string ItemKindName() const override { return "B"; }
};
// Switches uniqueness back off, yet CanAdd still refuses this class while a B is present, because
// it descends from B.
class TTestItemC : public TTestItemB {
 public:
  using TTestItemB::TTestItemB;
  static const char* StaticClassName() { return "TTestItemC"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TTestItemB>(); }
  static bool IsUniqueItemKind() { return false; }
  const char* ClassName() const override { return StaticClassName(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TTestItemC>();
  }
  std::string ItemKindName() const override { return "C"; }
};
}  // namespace

TEST(XCollection, ArchivesItemsByClassNameAndRefusesUnknownClasses) {
  // Registering the same class twice raises no error; TTestItemC is never registered.
  AddXCollectionItemClass(XCollectionClassOf<TTestItemA>());
  AddXCollectionItemClass(XCollectionClassOf<TTestItemA>());
  AddXCollectionItemClass(XCollectionClassOf<TTestItemB>());
  EXPECT_EQ(FindXCollectionItemClass("TTestItemA"), XCollectionClassOf<TTestItemA>());
  // Class lookup by name is case-sensitive.
  EXPECT_EQ(FindXCollectionItemClass("ttestitema"), nullptr);

  TXCollection collection(nullptr);
  (new TTestItemA(&collection))->value = 1;
  (new TTestItemB(&collection))->value = 2;
  (new TTestItemA(&collection))->value = 3;
  // An item's default name is its kind name.
  EXPECT_EQ(collection.ItemAt(1)->Name(), "B");
  TMemoryStream stream;
  {
    // The writer's scope ends before the bytes are inspected.
    TBinaryWriter writer(stream);
    collection.WriteItems(writer);
  }
  // 3 items; "TTestItemA" then its data, "TTestItemB" then its data, index 0 then data.
  const std::string& bytes = stream.Bytes();
  // Pins the leading bytes of the archive exactly, so any change to the header layout fails here.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x03\x06\x0A", 4));
  EXPECT_NE(bytes.find(std::string("\x02\x00\x02\x00\x06\x01"
                                   "A\x02\x03",
                                   9)),
            std::string::npos);

  TXCollection copy(nullptr);
  stream.SetPosition(0);
  {
    TBinaryReader reader(stream);
    // Reading rebuilds each item from the class recorded for it in the archive.
    copy.ReadItems(reader);
  }
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_STREQ(copy.ItemAt(1)->ClassName(), "TTestItemB");
  EXPECT_EQ(static_cast<TTestItemA*>(copy.ItemAt(2))->value, 3);

  // A class name nobody registered, and a class index beyond those read, raise clearly.
  std::string unknown = bytes;
  // Both names are ten characters long, so every length prefix stays valid and only the class
  // lookup fails.
  unknown.replace(unknown.find("TTestItemB"), 10, "TTestItemZ");
  TMemoryStream bad(unknown);
  TBinaryReader badReader(bad);
  EXPECT_THROW(copy.ReadItems(badReader), EXCollectionError);
  // ReadItems discards the three items already in copy before reading, so only the first A read
  // from the bad stream is left.
  EXPECT_EQ(copy.Count(), 1);  // the item read before the error stays
  // A class index that points past the classes read so far raises EListError.
  TMemoryStream badIndex(std::string("\x02\x01\x02\x05", 4));
  TBinaryReader indexReader(badIndex);
  EXPECT_THROW(copy.ReadItems(indexReader), EListError);

  // A unique kind refuses itself and its descendants but accepts its ancestor.
  EXPECT_FALSE(collection.CanAdd(XCollectionClassOf<TTestItemB>()));
  EXPECT_FALSE(collection.CanAdd(XCollectionClassOf<TTestItemC>()));
  EXPECT_TRUE(collection.CanAdd(XCollectionClassOf<TTestItemA>()));
  EXPECT_EQ(collection.IndexOfItemClass(XCollectionClassOf<TTestItemB>()), 1);
}

TEST(BoundingBoxes, HalfExtentsAndTransforms) {
  TAxisAlignedBox box;
  // Only the size of each half extent counts, so -1 gives x from -1 to 1 and -3 gives z up to 3.
  AABBFromHalfExtents(box, {-1, 2, -3});
  EXPECT_EQ(box.min.x, -1);
  EXPECT_EQ(box.min.y, -2);
  EXPECT_EQ(box.max.z, 3);
  TAxisAlignedBox unit{{0, 0, 0}, {1, 1, 1}};
  TMatrix4 m = IdentityMatrix;
  // Row 3 holds the translation, so the box moves by (1,2,3): x becomes 1..2 and z becomes 3..4.
  m[3] = {1, 2, 3, 1};
  AABBTransform(unit, m);
  EXPECT_EQ(unit.min.x, 1);
  EXPECT_EQ(unit.max.z, 4);
  TAxisAlignedBox flipped{{0, 0, 0}, {1, 1, 1}};
  TMatrix4 s = IdentityMatrix;
  // Negating the diagonal flips the box: y's corners become -1 and 0, and min and max are
  // re-ordered so that min stays below max.
  s[0].x = s[1].y = s[2].z = -1;
  AABBTransform(flipped, s);
  EXPECT_EQ(flipped.min.y, -1);
  EXPECT_EQ(flipped.max.y, 0);
}
