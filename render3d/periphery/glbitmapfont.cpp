/*
 * Implements the bitmap font: ranges map character codes to cells of the glyph picture, and the
 * font turns those cells into per-character widths and texture rectangles, uploads the picture as
 * a texture and emits one textured quad per character. Widths and rectangles are built lazily on
 * first use and dropped by NotifyUsers, which most setters call. The texture is rebuilt only while
 * textureDirty_ is set, which happens at construction, on a filter change or after
 * FreeGlyphTexture. RenderText drives the rest: it prepares the texture, offsets each line by
 * alignment and the block by layout, then walks the text byte by byte.
 */
#include "render3d/periphery/glbitmapfont.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/glutils.h"
#include "render3d/scene/glgraphics.h"

namespace gl3d {

namespace {
constexpr std::uint8_t kCR = 13;
constexpr std::uint8_t kSpace = 32;
}  // namespace

// --- ranges ---

void TBitmapFontRange::Assign(const TPersistent* source) {
  auto* r = dynamic_cast<const TBitmapFontRange*>(source);
  // A source of another type goes to the base class; Changed() below makes the owning collection's
  // Update run.
  if (!r) return TCollectionItem::Assign(source);
  startASCII_ = r->startASCII_, stopASCII_ = r->stopASCII_, startGlyphIdx_ = r->startGlyphIdx_;
  Changed();
}

std::string TBitmapFontRange::GetDisplayName() const {
  char text[80];
  // The last glyph index is start + (stop - start); for a range 65..90 starting at glyph 0 this
  // prints "ASCII [#65, #90] -> Glyphs [0, 25]".
  std::snprintf(text, sizeof text, "ASCII [#%d, #%d] -> Glyphs [%d, %d]", startASCII_, stopASCII_,
                startGlyphIdx_, startGlyphIdx_ + stopASCII_ - startASCII_);
  return text;
}

void TBitmapFontRange::SetStartASCII(std::uint8_t v) {
  if (v == startASCII_) return;
  startASCII_ = v;
  // Keeps start <= stop, so the range never has a negative length.
  if (startASCII_ > stopASCII_) stopASCII_ = startASCII_;
  Changed();
}

void TBitmapFontRange::SetStopASCII(std::uint8_t v) {
  if (v == stopASCII_) return;
  stopASCII_ = v;
  if (stopASCII_ < startASCII_) startASCII_ = stopASCII_;
  Changed();
}

void TBitmapFontRange::SetStartGlyphIdx(int v) {
  // Negative cells are clamped to 0 before the no-change test, so -3 on a range already at 0
  // changes nothing and sends no Changed().
  v = std::max(v, 0);
  if (v == startGlyphIdx_) return;
  startGlyphIdx_ = v;
  Changed();
}

TBitmapFontRanges::TBitmapFontRanges(TPersistent* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TBitmapFontRange>(c);
      }) {}

void TBitmapFontRanges::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TBitmapFontRanges*>(source)) return AssignItems(*other);
  TCollection::Assign(source);
}

TBitmapFontRange* TBitmapFontRanges::AddRange(std::uint8_t start, std::uint8_t stop) {
  auto* range = static_cast<TBitmapFontRange*>(Add());
  // Start is set before stop, so reversed arguments collapse: AddRange(90, 65) first moves stop up
  // to 90, then setting stop to 65 pulls start down to 65, leaving 65..65.
  range->SetStartASCII(start);
  range->SetStopASCII(stop);
  return range;
}

int TBitmapFontRanges::CharacterCount() const {
  int count = 0;
  // Each range counts stop - start + 1 characters, so 32..127 adds 96.
  for (int i = 0; i < Count(); ++i) count += Range(i)->StopASCII() - Range(i)->StartASCII() + 1;
  return count;
}

void TBitmapFontRanges::Update(TCollectionItem*) {
  if (auto* object = dynamic_cast<TGLBaseSceneObject*>(GetOwner())) object->InvalidateDisplayList();
}

// --- font ---

TGLCustomBitmapFont::TGLCustomBitmapFont(TComponent* owner)
    : TGLUpdateAbleComponent(owner),
      ranges_(std::make_unique<TBitmapFontRanges>(this)),
      textureHandle_(std::make_unique<TGLTextureHandle>()) {}

TGLCustomBitmapFont::~TGLCustomBitmapFont() = default;

void TGLCustomBitmapFont::SetRanges(const TBitmapFontRanges& ranges) {
  ranges_->Assign(&ranges);
  NotifyUsers();
}

void TGLCustomBitmapFont::SetGlyphs(const QImage& picture) {
  glyphs_ = picture;
  NotifyUsers();
}

#define GL3D_FONT_SETTER(Name, field, value)   \
  void TGLCustomBitmapFont::Set##Name(int v) { \
    field = value;                             \
    NotifyUsers();                             \
  }
// Values 0 and 1 both become 1; any width of 2 or more is kept as given. Each setter notifies
// users even when the value is unchanged.
GL3D_FONT_SETTER(CharWidth, charWidth_, v < 2 ? 1 : v)
GL3D_FONT_SETTER(CharHeight, charHeight_, v < 2 ? 1 : v)
GL3D_FONT_SETTER(GlyphsIntervalX, glyphsIntervalX_, std::max(v, 0))
GL3D_FONT_SETTER(GlyphsIntervalY, glyphsIntervalY_, std::max(v, 0))
GL3D_FONT_SETTER(HSpace, hSpace_, std::max(v, 0))
GL3D_FONT_SETTER(VSpace, vSpace_, std::max(v, 0))
#undef GL3D_FONT_SETTER

void TGLCustomBitmapFont::SetMinFilter(TGLMinFilter v) {
  minFilter_ = v;
  // Filters are applied only while the texture is being built, so a change must force a rebuild.
  textureDirty_ = true;
  NotifyUsers();
}

void TGLCustomBitmapFont::SetMagFilter(TGLMagFilter v) {
  magFilter_ = v;
  textureDirty_ = true;
  NotifyUsers();
}

void TGLCustomBitmapFont::SetGlyphsAlpha(TGLTextureImageAlpha v) {
  glyphsAlpha_ = v;
  NotifyUsers();
}

void TGLCustomBitmapFont::AddUser(TGLBaseSceneObject* object) {
  // Null and already-registered objects are ignored, so each user appears at most once.
  if (!object || std::find(users_.begin(), users_.end(), object) != users_.end()) return;
  users_.push_back(object);
  // Asks to be told when the object is destroyed, which reaches Notification below with opRemove.
  FreeNotification(object);
}

void TGLCustomBitmapFont::RemoveUser(TGLBaseSceneObject* object) {
  users_.erase(std::remove(users_.begin(), users_.end(), object), users_.end());
  RemoveFreeNotification(object);
}

void TGLCustomBitmapFont::Notification(TComponent* component, TOperation operation) {
  // A user going away: only compared, it is half destroyed.
  if (operation == opRemove)
    users_.erase(std::remove(users_.begin(), users_.end(), component), users_.end());
  TGLUpdateAbleComponent::Notification(component, operation);
}

void TGLCustomBitmapFont::NotifyUsers() {
  // Widths set through SetGlyphWidth and rectangles set through SetGlyphRect are discarded here;
  // the next GlyphWidth refills all 256 entries with CharWidth.
  glyphWidths_.clear();
  glyphRects_.clear();
  // A user may leave the list while it hears of the change.
  const std::vector<TGLBaseSceneObject*> users = users_;
  for (auto it = users.rbegin(); it != users.rend(); ++it) (*it)->PropagateChange(this);
}

void TGLCustomBitmapFont::EnsureWidths() {
  // One entry per byte value, so any std::uint8_t index is in range.
  if (glyphWidths_.empty()) glyphWidths_.assign(256, charWidth_);
}

int TGLCustomBitmapFont::GlyphWidth(std::uint8_t c) {
  EnsureWidths();
  return glyphWidths_[c];
}

void TGLCustomBitmapFont::SetGlyphWidth(std::uint8_t c, int width) {
  EnsureWidths();
  glyphWidths_[c] = width;
}

TGlyphRect TGLCustomBitmapFont::GlyphRect(std::uint8_t c) {
  // Built only when empty, so rectangles set through SetGlyphRect survive until the next
  // NotifyUsers.
  if (glyphRects_.empty()) BuildGlyphRects();
  return glyphRects_[c];
}

void TGLCustomBitmapFont::SetGlyphRect(std::uint8_t c, const TGlyphRect& rect) {
  if (glyphRects_.size() < 256) glyphRects_.resize(256);
  glyphRects_[c] = rect;
}

int TGLCustomBitmapFont::CellsPerRow() const {
  if (glyphs_.width() <= 0) return 0;
  // The last cell needs no trailing gap, so the interval is added to the width once: a 286-pixel
  // picture with 16-pixel cells and 2-pixel gaps gives (286 + 2) / 18 = 16 cells.
  return (glyphs_.width() + glyphsIntervalX_) / (glyphsIntervalX_ + charWidth_);
}

void TGLCustomBitmapFont::BuildGlyphRects() {
  glyphRects_.assign(256, TGlyphRect{});
  const int cellsPerRow = CellsPerRow();
  // A picture narrower than one cell has no cells: every character keeps an empty rectangle.
  if (cellsPerRow <= 0) return;
  // Before the texture exists, the sizes it will have: the picture's, rounded up to powers of
  // two.
  const float tw = float(textureWidth_ > 0 ? textureWidth_ : NextPowerOfTwo(glyphs_.width()));
  const float th =
      float(textureHeight_ > 0 ? textureHeight_ : NextPowerOfTwo(std::max(glyphs_.height(), 1)));
  for (int i = 0; i < ranges_->Count(); ++i) {
    const TBitmapFontRange* range = ranges_->Range(i);
    // Skips reversed ranges; a range may extend past the grid, since g / cellsPerRow simply yields
    // rows below the picture.
    if (range->StopASCII() < range->StartASCII()) continue;
    int g = range->StartGlyphIdx();
    for (int c = range->StartASCII(); c <= range->StopASCII(); ++c, ++g) {
      // Cell g sits in column g % cellsPerRow and row g / cellsPerRow: with 16 cells per row and
      // 16x16 glyphs with no gaps, g = 17 is at x = 16, y = 16.
      const float x = float((g % cellsPerRow) * (charWidth_ + glyphsIntervalX_));
      const float y = float((g / cellsPerRow) * (charHeight_ + glyphsIntervalY_));
      TGlyphRect& r = glyphRects_[std::size_t(c)];
      // Each edge is inset by 0.05 pixel. On a 256x256 texture, cell 17 gets left = 16.05 / 256
      // and top = (256 - 16.05) / 256. The t coordinate is measured from the far edge, hence th -
      // y.
      r.left = (x + 0.05f) / tw;
      r.top = (th - (y + 0.05f)) / th;
      // The right edge uses the character's own width, not the cell width, so narrow glyphs take
      // only part of their cell.
      r.right = (x + float(GlyphWidth(std::uint8_t(c))) - 0.05f) / tw;
      r.bottom = (th - (y + float(charHeight_) - 0.05f)) / th;
    }
  }
}

int TGLCustomBitmapFont::TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  // Every character adds hSpaceFix + hSpace and the last gap is removed: "ab" with 16-pixel
  // glyphs, hSpace 1 and hSpaceFix 0 gives 2 * 1 - 1 + 32 = 33.
  int width = int(text.size()) * (hSpaceFix_ + hSpace_) - hSpace_;
  for (char c : text) width += GlyphWidth(std::uint8_t(c));
  return width;
}

int TGLCustomBitmapFont::HorizontalOffset(const std::string& text, std::size_t p,
                                          TAlignment alignment) {
  if (alignment == taLeftJustify) return 0;
  // Only the line from p up to the next CR is measured, so every line of a multi-line text is
  // aligned on its own.
  std::size_t end = text.find(char(kCR), p);
  if (end == std::string::npos) end = text.size();
  const int width = TextWidth(text.substr(p, end - p));
  // Halves go to the even integer (the current rounding mode, to nearest).
  return alignment == taRightJustify ? -width : int(std::lrint(width * -0.5));
}

int TGLCustomBitmapFont::VerticalOffset(const std::string& text, TGLTextLayout layout) const {
  if (layout == tlTop) return 0;
  // For two lines with height 16 and vSpace 1, the height is 2 * 17 - 1 = 33; bottom layout
  // returns 33 and center returns lrint(16.5) = 16.
  const int lines = 1 + int(std::count(text.begin(), text.end(), char(kCR)));
  const int height = lines * (charHeight_ + vSpace_) - vSpace_;
  return layout == tlBottom ? height : int(std::lrint(height * 0.5));
}

void TGLCustomBitmapFont::FreeGlyphTexture() {
  textureHandle_->ReleaseHandle();
  textureDirty_ = true;
}

void TGLCustomBitmapFont::BuildGlyphTexture() {
  // The bitmap is sized up to powers of two and filled black; the picture occupies its top-left
  // corner, and the black padding takes part in the alpha rules below.
  QImage bitmap(NextPowerOfTwo(glyphs_.width()), NextPowerOfTwo(glyphs_.height()),
                QImage::Format_BGR888);
  bitmap.fill(Qt::black);
  {
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, glyphs_);
  }
  TGLBitmap32 rgba;
  rgba.AssignFromImage(bitmap);
  switch (glyphsAlpha_) {
    case tiaAlphaFromIntensity:
    case tiaLuminance: rgba.SetAlphaFromIntensity(); break;
    case tiaSuperBlackTransparent: rgba.SetAlphaTransparentRGB(0, 0, 0); break;
    case tiaLuminanceSqrt: rgba.SetAlphaFromSqrtIntensity(); break;
    case tiaOpaque: rgba.SetAlphaConstant(255); break;
    case tiaDefault:
    case tiaTopLeftPointColorTransparent: {
      // The colour of the picture's top-left pixel becomes fully transparent everywhere it occurs.
      const QRgb corner = glyphs_.pixel(0, 0);
      rgba.SetAlphaTransparentRGB(std::uint8_t(qRed(corner)), std::uint8_t(qGreen(corner)),
                                  std::uint8_t(qBlue(corner)));
      break;
    }
    default: break;
  }
  int width = 0, height = 0;
  rgba.UploadAsTexture(GL_TEXTURE_2D, minFilter_, width, height, GlyphTextureFormat());
  // The uploaded sizes replace the estimates used by BuildGlyphRects for rectangles built from now
  // on.
  textureWidth_ = width, textureHeight_ = height;
}

void TGLCustomBitmapFont::PrepareTexture(TRenderContextInfo& rci) {
  // Returns early only when the texture is clean and a GL object already exists.
  if (!textureDirty_ && textureHandle_->Handle() != 0) return;
  if (textureHandle_->Handle() == 0) textureHandle_->AcquireHandle();
  rci.States->BindTextureCached(0, GL_TEXTURE_2D, textureHandle_->Handle());
  // With no picture, the texture stays empty but is still marked clean.
  if (glyphs_.width() > 0) {
    BuildGlyphTexture();
    TGLFunctions& gl = GL();
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Indexed directly by the enum value, so the order of both tables must match the order of the
    // TGLMinFilter and TGLMagFilter enumerators.
    static const GLint minFilters[] = {GL_NEAREST,
                                       GL_LINEAR,
                                       GL_NEAREST_MIPMAP_NEAREST,
                                       GL_LINEAR_MIPMAP_NEAREST,
                                       GL_NEAREST_MIPMAP_LINEAR,
                                       GL_LINEAR_MIPMAP_LINEAR};
    static const GLint magFilters[] = {GL_NEAREST, GL_LINEAR};
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilters[minFilter_]);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilters[magFilter_]);
  }
  textureDirty_ = false;
}

void TGLCustomBitmapFont::RenderText(TRenderContextInfo& rci, const std::string& text,
                                     TAlignment alignment, TGLTextLayout layout,
                                     const TColorVector& color, const float* startPosition,
                                     bool reverseY) {
  // The early return comes before any GL state is touched, so nothing needs restoring.
  if (glyphs_.width() <= 0 || text.empty()) return;
  PrepareTexture(rci);
  const float startX = startPosition ? startPosition[0] : 0,
              startY = startPosition ? startPosition[1] : 0;
  float x = float(HorizontalOffset(text, 0, alignment)) + startX;
  float top = float(VerticalOffset(text, layout)) + startY;
  auto bottomOf = [&](float t) {
    // Without reverseY the glyph extends down from top; with it, up. The next line's top still
    // moves by lineStep either way.
    return reverseY ? t + float(charHeight_) : t - float(charHeight_);
  };
  float bottom = bottomOf(top);
  const float lineStep = -float(charHeight_ + vSpace_);
  // A space advances by the space glyph's width plus both gaps but draws nothing.
  const float spaceAdvance = float(GlyphWidth(kSpace) + hSpaceFix_ + hSpace_);

  TGLFunctions& gl = GL();
  // Plain GL calls, not the state cache's: the calling object restores these states with
  // glPopAttrib, which the cache would not see.
  gl.glEnable(GL_TEXTURE_2D);
  gl.glDisable(GL_LIGHTING);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  rci.States->BindTextureCached(0, GL_TEXTURE_2D, textureHandle_->Handle());
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Saves the current colour so the glColor4fv below does not outlive this call; glPopAttrib after
  // glEnd restores it.
  gl.glPushAttrib(GL_CURRENT_BIT);
  gl.glColor4fv(&color.x);
  gl.glBegin(GL_QUADS);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t c = std::uint8_t(text[i]);
    // CR starts a new line, realigned from the byte after it.
    if (c == kCR) {
      x = float(HorizontalOffset(text, i + 1, alignment)) + startX;
      top += lineStep;
      bottom = bottomOf(top);
    } else if (c == kSpace) {
      x += spaceAdvance;
    } else if (c >= 33) {
      const int w = GlyphWidth(c);
      if (w <= 0) continue;
      const TGlyphRect r = GlyphRect(c);
      // The corners are emitted top-left, bottom-left, bottom-right, top-right, with the matching
      // rectangle edges.
      gl.glTexCoord2f(r.left, r.top);
      gl.glVertex3f(x, top, 0);
      gl.glTexCoord2f(r.left, r.bottom);
      gl.glVertex3f(x, bottom, 0);
      gl.glTexCoord2f(r.right, r.bottom);
      gl.glVertex3f(x + float(w), bottom, 0);
      gl.glTexCoord2f(r.right, r.top);
      gl.glVertex3f(x + float(w), top, 0);
      x += float(w + hSpace_);
    }
  }
  gl.glEnd();
  gl.glPopAttrib();
  // Done after drawing so that later cached binds do not assume the font texture is still bound.
  rci.States->ResetTextureBindings();
}

namespace {
// Its static instance runs the constructor during static initialisation and registers the class
// name with a factory that builds an owner-less TGLBitmapFont.
struct TRegisterBitmapFont {
  TRegisterBitmapFont() {
    RegisterClass("TGLBitmapFont",
                  [] { return static_cast<TPersistent*>(new TGLBitmapFont(nullptr)); });
  }
} registerBitmapFont;
}  // namespace

}  // namespace gl3d
