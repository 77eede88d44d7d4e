// Bitmap fonts whose glyph picture is drawn at run time from a system font (through Qt's
// font rendering), packed into the smallest power-of-two texture, from 64 to 512 pixels a
// side, that holds every character of the ranges; the glyphs are white and reach the texture
// as its alpha channel.
#pragma once

#include <QFont>

#include "render3d/periphery/glbitmapfont.h"

#include <functional>

class QPainter;

namespace gl3d {

// The texture size, each side 64 to 512, whose placement (`place`, the characters placed in
// a width x height texture) counts exactly `total` characters: the smallest area, then the
// squarer, then the first found with heights outside and widths inside. False when none.
bool ChooseGlyphTextureSize(const std::function<int(int width, int height)>& place, int total,
                            int& width, int& height);

class TGLWindowsBitmapFont : public TGLCustomBitmapFont {
 public:
  explicit TGLWindowsBitmapFont(TComponent* owner = nullptr);
  ~TGLWindowsBitmapFont() override;
  const char* ClassName() const override { return "TGLWindowsBitmapFont"; }

  // The font is drawn white whatever colour it is given. Setting it is a change.
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  // The ranges differ from the default one, blank to closing brace, and must be stored.
  bool RangesStored();

  // A change: the texture goes, the users hear of it, then the owner.
  void PropagateChange(TObject* sender) override;

  // Draws the glyph picture and sets the glyph widths and rectangles. Raises Exception
  // "Characters are too large or too many. Unable to create font texture." (after setting
  // the font's size to 6) when no texture up to 512 x 512 holds them all. Nothing without a
  // Qt application to render fonts.
  virtual void BuildGlyphBitmap();
  // The characters placed in a texture of the given size, drawn with `painter` when given.
  int PlaceGlyphs(int maxWidth, int maxHeight, QPainter* painter);

 protected:
  void BuildGlyphTexture() override;
  GLenum GlyphTextureFormat() const override { return GL_ALPHA; }

 private:
  QFont font_;
};

// The same, keeping an already loaded glyph picture while Loaded is set.
class TGLStoredBitmapFont : public TGLWindowsBitmapFont {
 public:
  using TGLWindowsBitmapFont::TGLWindowsBitmapFont;
  const char* ClassName() const override { return "TGLStoredBitmapFont"; }
  bool Loaded() const { return loaded_; }
  void SetLoaded(bool v) { loaded_ = v; }
  void BuildGlyphBitmap() override;

 private:
  bool loaded_ = false;
};

}  // namespace gl3d
