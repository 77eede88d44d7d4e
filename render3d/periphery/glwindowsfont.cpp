/*
 * Builds a bitmap font's glyph picture from a Qt font. The code measures a common cell size and
 * each character's width, then places the glyphs in rows, once without drawing for every candidate
 * texture size. It keeps the best size that fits all characters and draws white glyphs on black
 * into that picture. Each change frees the texture, and rebuilding the texture redraws the bitmap
 * first. A static registrar makes both font classes creatable by name.
 */
#include "render3d/periphery/glwindowsfont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gl3d {

namespace {
// Character code c (0..255) as text, one character of the Latin-1 set.
QString CharText(int c) { return QString(QChar(c)); }
}  // namespace

bool ChooseGlyphTextureSize(const std::function<int(int width, int height)>& place, int total,
                            int& width, int& height) {
  int bestWidth = 0, bestHeight = 0;
  // Both sides run through 64, 128, 256 and 512, heights in the outer loop, so 16 sizes are tried.
  for (int h = 64; h <= 512; h *= 2)
    for (int w = 64; w <= 512; w *= 2) {
      if (place(w, h) != total) continue;
      // For example, 64×256 and 128×128 both have an area of 16384, and 128×128 wins for being
      // squarer. Between 128×256 and 256×128 neither is squarer, so 256×128 stays, because height
      // 128 is tried first.
      const bool better =
          bestWidth == 0 || w * h < bestWidth * bestHeight ||
          (w * h == bestWidth * bestHeight && std::abs(w - h) < std::abs(bestWidth - bestHeight));
      if (better) bestWidth = w, bestHeight = h;
    }
  if (bestWidth == 0) return false;
  width = bestWidth, height = bestHeight;
  return true;
}

TGLWindowsBitmapFont::TGLWindowsBitmapFont(TComponent* owner) : TGLCustomBitmapFont(owner) {
  SetGlyphsAlpha(tiaAlphaFromIntensity);
  // The default range 32 to 125 is what RangesStored treats as needing no storage.
  Ranges().AddRange(32, 125);
  // Without a Qt GUI application this returns early and draws nothing.
  BuildGlyphBitmap();
}

TGLWindowsBitmapFont::~TGLWindowsBitmapFont() = default;

void TGLWindowsBitmapFont::SetFont(const QFont& font) {
  font_ = font;
  PropagateChange(this);
}

bool TGLWindowsBitmapFont::RangesStored() {
  TBitmapFontRanges& r = Ranges();
  // False only for exactly one range from 32 to 125.
  return !(r.Count() == 1 && r.Range(0)->StartASCII() == 32 && r.Range(0)->StopASCII() == 125);
}

void TGLWindowsBitmapFont::PropagateChange(TObject* sender) {
  // The texture goes first, so it is rebuilt from the new font on its next use.
  FreeGlyphTexture();
  NotifyUsers();
  TGLCustomBitmapFont::PropagateChange(sender);
}

void TGLWindowsBitmapFont::BuildGlyphTexture() {
  // The bitmap is drawn before the base class turns it into a texture.
  BuildGlyphBitmap();
  TGLCustomBitmapFont::BuildGlyphTexture();
}

int TGLWindowsBitmapFont::PlaceGlyphs(int maxWidth, int maxHeight, QPainter* painter) {
  int x = 0, y = 0, count = 0;
  const int charHeight = CharHeight();
  for (int i = 0; i < 256; ++i) {
    const int w = GlyphWidth(std::uint8_t(i));
    // Characters with no width get no cell and no rectangle.
    if (w <= 0) continue;
    // Each cell adds one pixel on each side of the glyph's width.
    const int cw = w + 2;
    if (painter) {
      const float tw = float(maxWidth), th = float(maxHeight);
      // Texture coordinates run from 0 to 1, with v flipped because image rows go downward. The
      // edges are inset by 0.05 pixel beyond the padding pixel.
      SetGlyphRect(std::uint8_t(i),
                   {(float(x) + 1.05f) / tw, (th - (float(y) + 0.05f)) / th,
                    (float(x + cw) - 1.05f) / tw, (th - (float(y + charHeight) - 0.05f)) / th});
      const QRect cell(x, y, cw, charHeight);
      // The text rectangle is wider than the cell, but the clip keeps drawing inside the cell.
      painter->setClipRect(cell);
      painter->drawText(QRect(x + 1, y + 1, cw + charHeight, charHeight),
                        Qt::AlignLeft | Qt::AlignTop, CharText(i) + ' ');
    }
    // The next character still fits on this row: go on; otherwise the next row, unless the
    // texture has no room for it.
    if (i == 255 || x + cw + GlyphWidth(std::uint8_t(i + 1)) + 2 <= maxWidth) {
      x += cw;
      ++count;
    } else {
      x = 0;
      y += charHeight;
      // A placement that needs a row beyond maxHeight ends the loop, so it returns fewer than the
      // total.
      if (y + charHeight > maxHeight) break;
      ++count;
    }
  }
  return count;
}

void TGLWindowsBitmapFont::BuildGlyphBitmap() {
  NotifyUsers();
  // QFontMetricsF and QPainter need a GUI application, so a console or missing application leaves
  // the picture as it is.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QFont font = font_;
  const QFontMetricsF metrics(font);
  // The widest of three wide characters, and the line height, each with a pixel either side.
  const double widest = std::max({metrics.horizontalAdvance('_'), metrics.horizontalAdvance('W'),
                                  metrics.horizontalAdvance('M')});
  // With a widest advance of 9.6, charWidth is 10 + 2 = 12.
  int charWidth = int(std::lrint(widest)) + 2;
  const int charHeight = int(std::ceil(metrics.height())) + 2;
  int hSpaceFix = 0;
  if (font.italic()) {
    // For italic, with charWidth 12, hSpaceFix is -4 and charWidth grows to 16. Every glyph width
    // then gains 4 for the slant.
    hSpaceFix = -(charWidth / 3);
    charWidth += charWidth / 3;
  }
  SetCharWidth(charWidth);
  SetCharHeight(charHeight);
  SetHSpaceFix(hSpaceFix);

  const int total = Ranges().CharacterCount();
  // Every width is cleared first, so characters left out of all ranges are skipped when glyphs are
  // placed.
  for (int c = 0; c < 256; ++c) SetGlyphWidth(std::uint8_t(c), 0);
  for (int r = 0; r < Ranges().Count(); ++r) {
    const TBitmapFontRange* range = Ranges().Range(r);
    if (range->StopASCII() < range->StartASCII()) continue;
    for (int c = range->StartASCII(); c <= range->StopASCII(); ++c)
      SetGlyphWidth(std::uint8_t(c),
                    int(std::lrint(metrics.horizontalAdvance(CharText(c)))) - hSpaceFix);
  }

  int bestWidth = 0, bestHeight = 0;
  // Trial placements pass no painter, so they only count and draw nothing.
  if (!ChooseGlyphTextureSize([&](int w, int h) { return PlaceGlyphs(w, h, nullptr); }, total,
                              bestWidth, bestHeight)) {
    // The font is shrunk and the change is propagated before the throw, so the next build tries a
    // smaller size.
    font_.setPointSize(6);
    PropagateChange(this);
    throw Exception("Characters are too large or too many. Unable to create font texture.");
  }

  QImage& picture = GlyphsPicture();
  picture = QImage(bestWidth, bestHeight, QImage::Format_RGB32);
  // White glyphs on black give an intensity that becomes the alpha of the GL_ALPHA texture.
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The second placement, at the chosen size, draws the glyphs and sets their rectangles.
  PlaceGlyphs(bestWidth, bestHeight, &painter);
}

void TGLStoredBitmapFont::BuildGlyphBitmap() {
  // Once loaded, the stored picture, widths and rectangles are kept, and users are not notified.
  if (!Loaded()) TGLWindowsBitmapFont::BuildGlyphBitmap();
}

namespace {
struct TRegisterWindowsFonts {
  TRegisterWindowsFonts() {
    RegisterClass("TGLWindowsBitmapFont",
                  [] { return static_cast<TPersistent*>(new TGLWindowsBitmapFont(nullptr)); });
    RegisterClass("TGLStoredBitmapFont",
                  [] { return static_cast<TPersistent*>(new TGLStoredBitmapFont(nullptr)); });
  }
} registerWindowsFonts;
}  // namespace

}  // namespace gl3d
