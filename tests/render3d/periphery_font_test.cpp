// Bitmap fonts and HUD objects without a rendering context: ranges, the grid of cells,
// widths and offsets of text blocks, the users' notification, and the system-font glyph
// picture drawn through Qt's font rendering (offscreen), with its texture size choice.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/periphery/glbitmapfont.h"
#include "render3d/periphery/glhudobjects.h"
#include "render3d/periphery/glwindowsfont.h"
#include "render3d/persistence/classes.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {

QImage Picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// A scene object that counts the changes it hears of.
class TCountingObject : public TGLSceneObject {
 public:
  using TGLSceneObject::TGLSceneObject;
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TCountingObject(owner);
  }
  void PropagateChange(TObject* sender) override {
    heard.push_back(this);
    TGLSceneObject::PropagateChange(sender);
  }
  static std::vector<TCountingObject*> heard;
};
std::vector<TCountingObject*> TCountingObject::heard;

}  // namespace

TEST(BitmapFont, RangesAndTheirNames) {
  TGLBitmapFont font;
  TBitmapFontRange* range = font.Ranges().AddRange('a', 'c');
  range->SetStartGlyphIdx(5);
  EXPECT_EQ(range->GetDisplayName(), "ASCII [#97, #99] -> Glyphs [5, 7]");
  range->SetStartASCII('e');
  EXPECT_EQ(range->StopASCII(), 'e') << "a start above the stop raises the stop";
  range->SetStopASCII('b');
  EXPECT_EQ(range->StartASCII(), 'b') << "a stop below the start lowers the start";
  range->SetStartGlyphIdx(-3);
  EXPECT_EQ(range->StartGlyphIdx(), 0);
  font.Ranges().AddRange(32, 125);
  EXPECT_EQ(font.Ranges().CharacterCount(), 1 + 94);
}

TEST(BitmapFont, CellsOfTheGrid) {
  TGLBitmapFont font;
  font.SetGlyphs(Picture(256, 256));
  EXPECT_EQ(font.CellsPerRow(), 16);
  // 'A' drawn from cell 17: the second row's second cell, at pixel (16, 16).
  font.Ranges().AddRange('A', 'A')->SetStartGlyphIdx(17);
  const TGlyphRect r = font.GlyphRect('A');
  EXPECT_FLOAT_EQ(r.left, 16.05f / 256);
  EXPECT_FLOAT_EQ(r.top, (256 - 16.05f) / 256);
  EXPECT_FLOAT_EQ(r.right, (16 + 16 - 0.05f) / 256);
  EXPECT_FLOAT_EQ(r.bottom, (256 - (16 + 16 - 0.05f)) / 256);
  // A character in no range keeps an empty rectangle, and its width is CharWidth.
  const TGlyphRect none = font.GlyphRect('B');
  EXPECT_EQ(none.left + none.top + none.right + none.bottom, 0);
  EXPECT_EQ(font.GlyphWidth('B'), 16);
  // Intervals between cells, and a picture narrower than one cell, which has no cells.
  font.SetGlyphsIntervalX(4);
  EXPECT_EQ(font.CellsPerRow(), 13);
  font.SetGlyphs(Picture(8, 8));
  EXPECT_EQ(font.CellsPerRow(), 0);
  const TGlyphRect tiny = font.GlyphRect('A');
  EXPECT_EQ(tiny.left + tiny.top + tiny.right + tiny.bottom, 0);
}

TEST(BitmapFont, WidthsAndOffsetsOfTextBlocks) {
  TGLBitmapFont font;
  font.SetGlyphWidth('a', 10);
  font.SetGlyphWidth('b', 12);
  EXPECT_EQ(font.TextWidth("ab"), 2 * 1 - 1 + 22);
  EXPECT_EQ(font.TextWidth(""), 0);
  font.SetHSpaceFix(-2);
  EXPECT_EQ(font.TextWidth("ab"), 2 * (1 - 2) - 1 + 22);
  font.SetHSpaceFix(0);

  const std::string threeLines = "a\rbb\rab";
  EXPECT_EQ(font.VerticalOffset(threeLines, tlTop), 0);
  EXPECT_EQ(font.VerticalOffset(threeLines, tlBottom), 3 * 17 - 1);
  EXPECT_EQ(font.VerticalOffset(threeLines, tlCenter), 25);
  EXPECT_EQ(font.HorizontalOffset(threeLines, 0, taLeftJustify), 0);
  EXPECT_EQ(font.HorizontalOffset(threeLines, 0, taRightJustify), -10);
  EXPECT_EQ(font.HorizontalOffset(threeLines, 2, taRightJustify), -(2 * 12 + 1));
  // Centred: half the width, halves to the even integer (25 / 2 = 12.5 gives -12).
  EXPECT_EQ(font.HorizontalOffset(threeLines, 2, taCenter), -12);
  font.SetGlyphWidth('b', 14);
  EXPECT_EQ(font.HorizontalOffset("bb", 0, taCenter), -14) << "29 / 2 = 14.5 gives -14";
  font.SetGlyphWidth('a', 12);
  EXPECT_EQ(font.HorizontalOffset("ab", 0, taCenter), -14) << "27 / 2 = 13.5 gives -14";
}

TEST(BitmapFont, SettersClampAndTellTheUsersLastFirst) {
  TGLScene scene;
  TGLBitmapFont font;
  auto* first = scene.Objects().AddNewChild<TCountingObject>();
  auto* second = scene.Objects().AddNewChild<TCountingObject>();
  font.AddUser(first);
  font.AddUser(second);
  font.SetGlyphWidth('x', 3);
  TCountingObject::heard.clear();
  font.SetCharWidth(0);
  EXPECT_EQ(font.CharWidth(), 1);
  EXPECT_EQ(TCountingObject::heard, (std::vector<TCountingObject*>{second, first}));
  EXPECT_EQ(font.GlyphWidth('x'), 1) << "widths start again from CharWidth";
  font.SetHSpace(-4);
  EXPECT_EQ(font.HSpace(), 0);
  font.SetGlyphsIntervalY(-1);
  EXPECT_EQ(font.GlyphsIntervalY(), 0);
  // A user that goes away leaves the list.
  delete second;
  EXPECT_EQ(font.UserCount(), 1);
}

TEST(HUDObjects, TextObjectsForgetAFreedFont) {
  TGLScene scene;
  auto font = std::make_unique<TGLBitmapFont>();
  auto* flat = scene.Objects().AddNewChild<TGLFlatText>();
  auto* hud = scene.Objects().AddNewChild<TGLHUDText>();
  flat->SetBitmapFont(font.get());
  hud->SetBitmapFont(font.get());
  EXPECT_EQ(font->UserCount(), 2);
  EXPECT_TRUE(flat->ObjectStyle() & sfImmediate);
  EXPECT_TRUE(hud->ObjectStyle() & sfNoCulling);
  auto* copy = scene.Objects().AddNewChild<TGLFlatText>();
  flat->SetText("copied");
  flat->SetOptions(ftoTwoSided);
  copy->Assign(flat);
  EXPECT_EQ(copy->BitmapFont(), font.get());
  EXPECT_EQ(copy->Text(), "copied");
  EXPECT_EQ(copy->Options(), ftoTwoSided);
  EXPECT_EQ(font->UserCount(), 3);
  font.reset();
  EXPECT_EQ(flat->BitmapFont(), nullptr);
  EXPECT_EQ(hud->BitmapFont(), nullptr);
  EXPECT_EQ(copy->BitmapFont(), nullptr);

  auto other = std::make_unique<TGLBitmapFont>();
  hud->SetBitmapFont(other.get());
  delete hud;
  EXPECT_EQ(other->UserCount(), 0);
}

TEST(HUDObjects, SpriteDrawsNothingWithoutMaterials) {
  TGLScene scene;
  auto* sprite = scene.Objects().AddNewChild<TGLHUDSprite>();
  EXPECT_EQ(sprite->Width(), 16);
  EXPECT_EQ(sprite->Height(), 16);
  int childDrawn = 0;
  auto* child = sprite->AddNewChild<TGLDirectOpenGL>();
  child->OnRender = [&](TObject*, TRenderContextInfo&) { ++childDrawn; };
  TRenderContextInfo rci;
  rci.NoMaterials = true;
  TGLCallRecorder recorder;
  sprite->RenderContent(rci, true, true);
  EXPECT_TRUE(recorder.Calls().empty());
  EXPECT_EQ(childDrawn, 0);
}

// --- fonts drawn from a system font ---

TEST(GlyphTexture, SizeChoice) {
  int width = 0, height = 0;
  // Everything fits from 8192 pixels on: 128 x 64 and 64 x 128 tie, the first found wins.
  ASSERT_TRUE(ChooseGlyphTextureSize([](int w, int h) { return w * h >= 8192 ? 94 : 50; }, 94,
                                     width, height));
  EXPECT_EQ(width, 128);
  EXPECT_EQ(height, 64);
  // The squarer of two equal areas.
  ASSERT_TRUE(ChooseGlyphTextureSize(
      [](int w, int h) { return w * h >= 65536 && w <= 256 ? 94 : 0; }, 94, width, height));
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 256);
  // A size qualifies only when it counts exactly all the characters.
  EXPECT_FALSE(ChooseGlyphTextureSize([](int, int) { return 95; }, 94, width, height));
}

namespace {
// Qt's font rendering needs a GUI application; the offscreen platform draws without a display.
class WindowsBitmapFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QGuiApplication::instance()) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char name[] = "periphery_font_test";
      static char* argv[] = {name, nullptr};
      app_ = new QGuiApplication(argc, argv);
    }
  }
  static QGuiApplication* app_;
};
QGuiApplication* WindowsBitmapFont::app_ = nullptr;

QFont TestFont(int pointSize, bool italic = false) {
  QFont font("DejaVu Sans");
  font.setPointSize(pointSize);
  font.setItalic(italic);
  return font;
}
}  // namespace

TEST_F(WindowsBitmapFont, DefaultRangeFillsAPowerOfTwoTexture) {
  TGLWindowsBitmapFont font;
  font.SetFont(TestFont(10));
  font.BuildGlyphBitmap();
  EXPECT_EQ(font.Ranges().CharacterCount(), 94);
  EXPECT_FALSE(font.RangesStored());
  const QImage& picture = font.Glyphs();
  ASSERT_FALSE(picture.isNull());
  for (int side : {picture.width(), picture.height()}) {
    EXPECT_GE(side, 64);
    EXPECT_LE(side, 512);
    EXPECT_EQ(side & (side - 1), 0) << side;
  }
  EXPECT_EQ(font.PlaceGlyphs(picture.width(), picture.height(), nullptr), 94);
  // Glyphs are white on black: the picture holds both.
  bool white = false;
  for (int y = 0; y < picture.height() && !white; ++y)
    for (int x = 0; x < picture.width() && !white; ++x) white = qGray(picture.pixel(x, y)) > 200;
  EXPECT_TRUE(white);
  EXPECT_EQ(qGray(picture.pixel(picture.width() - 1, picture.height() - 1)), 0);
  // Each glyph's rectangle lies inside the texture; a character outside the ranges has none.
  const TGlyphRect w = font.GlyphRect('W');
  EXPECT_GT(w.right, w.left);
  EXPECT_GT(w.top, w.bottom);
  EXPECT_GE(w.left, 0);
  EXPECT_LE(w.top, 1);
  EXPECT_EQ(font.GlyphWidth('~'), 0) << "126 lies past the default range";
  EXPECT_GT(font.GlyphWidth('W'), font.GlyphWidth('i'));
  EXPECT_EQ(font.HSpaceFix(), 0);
}

TEST_F(WindowsBitmapFont, ItalicFontsWidenEveryGlyph) {
  TGLWindowsBitmapFont upright, italic;
  upright.SetFont(TestFont(12));
  italic.SetFont(TestFont(12, true));
  upright.BuildGlyphBitmap();
  italic.BuildGlyphBitmap();
  // The measured width w grew by w div 3, and that third is the negative spacing fix.
  const int measured = italic.CharWidth() + italic.HSpaceFix();
  EXPECT_LT(italic.HSpaceFix(), 0);
  EXPECT_EQ(-italic.HSpaceFix(), measured / 3);
  EXPECT_EQ(upright.HSpaceFix(), 0);
  // Every glyph is its measured width plus that third.
  const QFontMetricsF metrics(italic.Font());
  EXPECT_EQ(italic.GlyphWidth('M'), int(std::lrint(metrics.horizontalAdvance('M'))) + measured / 3);
}

TEST_F(WindowsBitmapFont, GlyphsThatCannotBePlacedRaiseAndShrinkTheFont) {
  TGLWindowsBitmapFont font;
  font.SetFont(TestFont(10));
  // A character in two ranges counts twice in the total, but is placed once: no size
  // places the total.
  font.Ranges().AddRange(40, 45);
  try {
    font.BuildGlyphBitmap();
    ADD_FAILURE() << "built";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Characters are too large or too many. Unable to create font texture.");
  }
  EXPECT_EQ(font.Font().pointSize(), 6);
  // A font too large for 512 x 512.
  TGLWindowsBitmapFont huge;
  huge.Ranges().Clear();
  huge.Ranges().AddRange(32, 126);
  huge.SetFont(TestFont(60));
  EXPECT_THROW(huge.BuildGlyphBitmap(), Exception);
  EXPECT_EQ(huge.Font().pointSize(), 6);
  EXPECT_TRUE(huge.RangesStored());
}

// The stored font keeps a glyph picture it was given while Loaded is set, and draws its own
// from the system font once it is not.
TEST_F(WindowsBitmapFont, AStoredFontKeepsItsLoadedGlyphsUntilLoadedIsCleared) {
  const TClassFactory factory = FindClass("TGLStoredBitmapFont");
  ASSERT_NE(factory, nullptr);
  std::unique_ptr<TPersistent> made(factory());
  auto* font = dynamic_cast<TGLStoredBitmapFont*>(made.get());
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->Loaded());
  font->SetFont(TestFont(10));

  QImage stored = Picture(48, 16);
  stored.fill(Qt::red);
  font->SetGlyphs(stored);
  font->SetLoaded(true);
  font->BuildGlyphBitmap();
  EXPECT_EQ(font->Glyphs(), stored) << "a loaded picture is kept";

  font->SetLoaded(false);
  font->BuildGlyphBitmap();
  const QImage& built = font->Glyphs();
  EXPECT_NE(built, stored);
  EXPECT_EQ(font->PlaceGlyphs(built.width(), built.height(), nullptr), 94);
  EXPECT_GT(font->GlyphWidth('W'), 0);
}
