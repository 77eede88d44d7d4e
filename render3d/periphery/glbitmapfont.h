// Text in a 3D scene from a picture of glyphs. A bitmap font cuts its picture into a grid of
// equal cells, maps character codes to cells through ranges, and turns a string into textured
// quads, one per character, with lines broken at CR. Three scene objects draw with it or show
// screen-aligned pictures: text in the object's own plane, text fixed to the screen and placed
// in pixels, and a textured rectangle fixed to the screen.
//
// Texts are byte strings: one character per byte, codes 0 to 255.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render3d/opengl/glcontext.h"
#include "render3d/opengl/glmisc.h"
#include "render3d/scene/globjects.h"
#include "render3d/scene/gltexture.h"

namespace gl3d {

class TGLCustomBitmapFont;

// Characters StartASCII..StopASCII drawn from the cells StartGlyphIdx, StartGlyphIdx + 1, ...
class TBitmapFontRange : public TCollectionItem {
 public:
  explicit TBitmapFontRange(TCollection* collection) : TCollectionItem(collection) {}
  const char* ClassName() const override { return "TBitmapFontRange"; }
  void Assign(const TPersistent* source) override;
  // "ASCII [#start, #stop] -> Glyphs [first, last]"
  std::string GetDisplayName() const override;

  std::uint8_t StartASCII() const { return startASCII_; }
  void SetStartASCII(std::uint8_t v);  // above StopASCII moves StopASCII up to it
  std::uint8_t StopASCII() const { return stopASCII_; }
  void SetStopASCII(std::uint8_t v);  // below StartASCII moves StartASCII down to it
  int StartGlyphIdx() const { return startGlyphIdx_; }
  void SetStartGlyphIdx(int v);  // never below 0

 private:
  std::uint8_t startASCII_ = 0, stopASCII_ = 0;
  int startGlyphIdx_ = 0;
};

class TBitmapFontRanges : public TCollection {
 public:
  explicit TBitmapFontRanges(TPersistent* owner);
  const char* ClassName() const override { return "TBitmapFontRanges"; }
  void Assign(const TPersistent* source) override;
  TBitmapFontRange* Range(int i) const { return static_cast<TBitmapFontRange*>(Items(i)); }
  TBitmapFontRange* AddRange(std::uint8_t start, std::uint8_t stop);
  // The characters of all ranges; a character in two ranges counts twice.
  int CharacterCount() const;

 protected:
  // A changed range reaches a scene object that owns the ranges at once (its display list is
  // rebuilt); a font takes it at its next NotifyUsers.
  void Update(TCollectionItem* item) override;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TGLTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Texture coordinates of one glyph: left, top, right, bottom.
struct TGlyphRect {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class TGLCustomBitmapFont : public TGLUpdateAbleComponent {
 public:
  explicit TGLCustomBitmapFont(TComponent* owner = nullptr);
  ~TGLCustomBitmapFont() override;
  const char* ClassName() const override { return "TGLCustomBitmapFont"; }

  TBitmapFontRanges& Ranges() { return *ranges_; }
  void SetRanges(const TBitmapFontRanges& ranges);
  // The picture of the glyphs; setting it tells the users.
  const QImage& Glyphs() const { return glyphs_; }
  void SetGlyphs(const QImage& picture);
  int CharWidth() const { return charWidth_; }
  void SetCharWidth(int v);  // below 2 stored as 1
  int CharHeight() const { return charHeight_; }
  void SetCharHeight(int v);  // below 2 stored as 1
  int GlyphsIntervalX() const { return glyphsIntervalX_; }
  void SetGlyphsIntervalX(int v);  // negative stored as 0
  int GlyphsIntervalY() const { return glyphsIntervalY_; }
  void SetGlyphsIntervalY(int v);
  int HSpace() const { return hSpace_; }
  void SetHSpace(int v);
  int VSpace() const { return vSpace_; }
  void SetVSpace(int v);
  int HSpaceFix() const { return hSpaceFix_; }
  void SetHSpaceFix(int v) { hSpaceFix_ = v; }
  TGLMinFilter MinFilter() const { return minFilter_; }
  void SetMinFilter(TGLMinFilter v);
  TGLMagFilter MagFilter() const { return magFilter_; }
  void SetMagFilter(TGLMagFilter v);
  TGLTextureImageAlpha GlyphsAlpha() const { return glyphsAlpha_; }
  void SetGlyphsAlpha(TGLTextureImageAlpha v);
  int TextureWidth() const { return textureWidth_; }
  int TextureHeight() const { return textureHeight_; }
  bool TextureDirty() const { return textureDirty_; }

  // The scene objects that draw with the font, told of every change.
  virtual void AddUser(TGLBaseSceneObject* object);
  virtual void RemoveUser(TGLBaseSceneObject* object);
  int UserCount() const { return int(users_.size()); }
  // Widths and rectangles are built again at their next use; every user, last registered
  // first, hears of the change. The texture keeps its picture until it is next built.
  void NotifyUsers();

  int GlyphWidth(std::uint8_t c);
  void SetGlyphWidth(std::uint8_t c, int width);
  TGlyphRect GlyphRect(std::uint8_t c);
  void SetGlyphRect(std::uint8_t c, const TGlyphRect& rect);
  int TextWidth(const std::string& text);
  // The cells of one row of the picture.
  int CellsPerRow() const;

  // Horizontal offset of the line starting at index p (0-based) and vertical offset of the
  // whole text, by alignment and layout.
  int HorizontalOffset(const std::string& text, std::size_t p, TAlignment alignment);
  int VerticalOffset(const std::string& text, TGLTextLayout layout) const;

  // Draws the text as quads in the current transformation, one unit per glyph pixel, its
  // top-left corner at the start position (or the origin).
  void RenderText(TRenderContextInfo& rci, const std::string& text, TAlignment alignment,
                  TGLTextLayout layout, const TColorVector& color,
                  const float* startPosition = nullptr, bool reverseY = false);

  // Destroys the texture's GL object; the next drawing builds it again.
  void FreeGlyphTexture();

 protected:
  virtual void BuildGlyphTexture();
  virtual GLenum GlyphTextureFormat() const { return GL_RGBA; }
  void Notification(TComponent* component, TOperation operation) override;
  // For the fonts that draw their own picture: replaces it without telling anyone.
  QImage& GlyphsPicture() { return glyphs_; }

 private:
  void BuildGlyphRects();
  void EnsureWidths();
  void PrepareTexture(TRenderContextInfo& rci);

  std::unique_ptr<TBitmapFontRanges> ranges_;
  QImage glyphs_;
  int charWidth_ = 16, charHeight_ = 16;
  int glyphsIntervalX_ = 0, glyphsIntervalY_ = 0;
  int hSpace_ = 1, vSpace_ = 1, hSpaceFix_ = 0;
  std::vector<TGLBaseSceneObject*> users_;
  std::vector<int> glyphWidths_;  // empty: not built
  bool textureDirty_ = true;
  TGLMinFilter minFilter_ = miLinear;
  TGLMagFilter magFilter_ = maLinear;
  int textureWidth_ = 0, textureHeight_ = 0;
  TGLTextureImageAlpha glyphsAlpha_ = tiaDefault;
  std::vector<TGlyphRect> glyphRects_;  // empty: not built
  std::unique_ptr<TGLTextureHandle> textureHandle_;
};

class TGLBitmapFont : public TGLCustomBitmapFont {
 public:
  using TGLCustomBitmapFont::TGLCustomBitmapFont;
  const char* ClassName() const override { return "TGLBitmapFont"; }
};

}  // namespace gl3d
