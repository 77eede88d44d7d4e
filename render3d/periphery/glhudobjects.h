// Scene objects that show bitmap-font text or screen-aligned pictures: text lying in the
// object's own plane, text fixed to the screen and placed in pixels from the viewport's
// top-left corner (y downwards), and a textured rectangle fixed to the screen.
#pragma once

#include <cstdint>
#include <string>

#include "render3d/periphery/glbitmapfont.h"
#include "render3d/scene/globjects.h"

namespace gl3d {

// What both text objects hold: a font (weak, dropped when the font goes), a text, its
// alignment and layout, and the colour the glyphs are modulated with.
class TGLBitmapTextObject : public TGLImmaterialSceneObject {
 public:
  explicit TGLBitmapTextObject(TComponent* owner);
  ~TGLBitmapTextObject() override;
  const char* ClassName() const override { return "TGLBitmapTextObject"; }

  TGLCustomBitmapFont* BitmapFont() const { return bitmapFont_; }
  void SetBitmapFont(TGLCustomBitmapFont* font);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TGLTextLayout Layout() const { return layout_; }
  void SetLayout(TGLTextLayout v);
  // Changing the colour redraws nothing by itself: the text is drawn directly every frame.
  TGLColor& ModulateColor() { return modulateColor_; }
  void SetModulateColor(const TGLColor& color) { modulateColor_.Assign(&color); }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  bool HasSomethingToDraw() const { return bitmapFont_ && !text_.empty(); }
  void DrawText(TRenderContextInfo& rci);
  void AssignText(const TGLBitmapTextObject& other);

 private:
  TGLCustomBitmapFont* bitmapFont_ = nullptr;
  std::string text_;
  TAlignment alignment_ = taLeftJustify;
  TGLTextLayout layout_ = tlTop;
  TGLColor modulateColor_;
};

enum TGLFlatTextOption : std::uint8_t { ftoTwoSided = 1 };

// Text in the object's local coordinates, one unit per glyph pixel.
class TGLFlatText : public TGLBitmapTextObject {
 public:
  explicit TGLFlatText(TComponent* owner);
  const char* ClassName() const override { return "TGLFlatText"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLFlatText(owner);
  }
  std::uint8_t Options() const { return options_; }
  void SetOptions(std::uint8_t v);
  void Assign(const TPersistent* source) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  std::uint8_t options_ = 0;
};

// Text fixed to the screen: Position in pixels from the viewport's top-left corner, y
// downwards, scaled with the screen's resolution (1 at 96 dots per inch).
class TGLHUDText : public TGLBitmapTextObject {
 public:
  explicit TGLHUDText(TComponent* owner);
  const char* ClassName() const override { return "TGLHUDText"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLHUDText(owner);
  }
  float Rotation() const { return rotation_; }  // degrees
  void SetRotation(float v);
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  float rotation_ = 0;
};

// A textured rectangle fixed to the screen, placed like the HUD text; its texture repeats
// XTiles times across and YTiles times up.
class TGLHUDSprite : public TGLSprite {
 public:
  explicit TGLHUDSprite(TComponent* owner);
  const char* ClassName() const override { return "TGLHUDSprite"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLHUDSprite(owner);
  }
  int XTiles() const { return xTiles_; }
  void SetXTiles(int v);
  int YTiles() const { return yTiles_; }
  void SetYTiles(int v);
  void Assign(const TPersistent* source) override;
  // Nothing at all, children included, while a pass draws without materials (shadows).
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  int xTiles_ = 1, yTiles_ = 1;
};

}  // namespace gl3d
