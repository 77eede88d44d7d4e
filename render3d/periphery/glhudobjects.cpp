/*
 * Draws the bitmap-font text objects and the screen-fixed sprite. Both text classes share font
 * bookkeeping in TGLBitmapTextObject, which registers as a user of its font and forgets it on
 * removal; DrawText is only reached after HasSomethingToDraw. The screen-fixed objects bracket
 * drawing with PushScreenMatrices, then PushIdentityProjection, then PopScreenMatrices, which pops
 * the stacks the first two pushed, so the three must stay paired and in that order. Children are
 * rendered whether or not the object drew itself, except by the sprite in a pass without
 * materials.
 */
#include "render3d/periphery/glhudobjects.h"

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glscenebuffer.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

namespace {

// The screen's scale: 1 at 96 dots per inch. A context that reports no resolution draws at
// scale 1 rather than shrinking everything to nothing.
float DpiFactor(const TRenderContextInfo& rci) { return rci.Dpi > 0 ? float(rci.Dpi) / 96 : 1.0f; }

// Puts the model-view matrix in pixels of the viewport with the object's position as origin
// (y upwards from there), rotated by `rotation` degrees, and the projection to the identity.
// False, with nothing pushed, when the viewport has no area.
bool PushScreenMatrices(TGLBaseSceneObject& object, TRenderContextInfo& rci, float rotation) {
  const float width = float(rci.ViewportSize[0]), height = float(rci.ViewportSize[1]);
  if (width <= 0 || height <= 0 || !rci.Buffer) return false;
  const float f = DpiFactor(rci);
  const THomogVector& p = object.Position().AsVector();
  TGLFunctions& gl = GL();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPushMatrix();
  gl.glLoadMatrixf(rci.Buffer->BaseProjectionMatrix().data());
  gl.glScalef(2 / width, 2 / height, 1);
  // Example at 96 dpi in an 800 by 600 viewport: Position (100, 50) translates by (-300, 250)
  // pixels from the centre, which the scale turns into (-0.75, 0.83), near the top-left corner,
  // before the base projection matrix applies.
  gl.glTranslatef(f * p.x - width / 2, height / 2 - f * p.y, p.z);
  if (rotation != 0) gl.glRotatef(rotation, 0, 0, 1);
  return true;
}

void PushIdentityProjection() {
  TGLFunctions& gl = GL();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPushMatrix();
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_MODELVIEW);
}

// Pops the projection pushed by PushIdentityProjection and the model-view pushed by
// PushScreenMatrices, so it belongs only after both pushes.
void PopScreenMatrices() {
  TGLFunctions& gl = GL();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPopMatrix();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPopMatrix();
}

}  // namespace

// --- the text objects' common part ---

TGLBitmapTextObject::TGLBitmapTextObject(TComponent* owner)
    : TGLImmaterialSceneObject(owner), modulateColor_(nullptr, ColorWhite) {
  // Immediate, so the text is drawn every frame; never culled, since the screen-fixed variants are
  // not drawn where their scene position lies.
  SetObjectStyle(ObjectStyle() | sfImmediate | sfNoCulling);
}

TGLBitmapTextObject::~TGLBitmapTextObject() {
  // Keeps the font's user list from holding this object once it is gone.
  if (bitmapFont_) bitmapFont_->RemoveUser(this);
}

void TGLBitmapTextObject::SetBitmapFont(TGLCustomBitmapFont* font) {
  // The same font returns early, so this object is never added twice; the old font is released
  // before the new one takes it.
  if (font == bitmapFont_) return;
  if (bitmapFont_) bitmapFont_->RemoveUser(this);
  bitmapFont_ = font;
  if (bitmapFont_) bitmapFont_->AddUser(this);
  InvalidateDisplayList();
}

void TGLBitmapTextObject::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  InvalidateDisplayList();
}

GL3D_SETTER(TGLBitmapTextObject, Alignment, alignment_, InvalidateDisplayList())
GL3D_SETTER(TGLBitmapTextObject, Layout, layout_, InvalidateDisplayList())

void TGLBitmapTextObject::Notification(TComponent* component, TOperation operation) {
  // The font going away: forget it, without calling it.
  if (operation == opRemove && component == bitmapFont_) bitmapFont_ = nullptr;
  TGLImmaterialSceneObject::Notification(component, operation);
}

void TGLBitmapTextObject::DrawText(TRenderContextInfo& rci) {
  bitmapFont_->RenderText(rci, text_, alignment_, layout_, modulateColor_.Color());
}

void TGLBitmapTextObject::AssignText(const TGLBitmapTextObject& other) {
  // The font goes through SetBitmapFont so both fonts' user lists stay right; the other fields are
  // copied directly.
  SetBitmapFont(other.bitmapFont_);
  text_ = other.text_;
  alignment_ = other.alignment_;
  layout_ = other.layout_;
  modulateColor_.Assign(&other.modulateColor_);
}

// --- flat text ---

TGLFlatText::TGLFlatText(TComponent* owner) : TGLBitmapTextObject(owner) {}

GL3D_SETTER(TGLFlatText, Options, options_, InvalidateDisplayList())

void TGLFlatText::Assign(const TPersistent* source) {
  if (auto* t = dynamic_cast<const TGLFlatText*>(source)) {
    AssignText(*t);
    options_ = t->options_;
  }
  TGLBitmapTextObject::Assign(source);
}

void TGLFlatText::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  if (drawSelf && HasSomethingToDraw()) {
    TGLFunctions& gl = GL();
    // Filled on both faces whatever polygon mode the state holds; GL_ENABLE_BIT restores the blend
    // and cull enables changed below.
    rci.States->SetPolygonMode(GL_FRONT, GL_FILL);
    rci.States->SetPolygonMode(GL_BACK, GL_FILL);
    gl.glPushAttrib(GL_ENABLE_BIT);
    if (ModulateColor().Alpha() != 1) {
      gl.glEnable(GL_BLEND);
      gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (options_ & ftoTwoSided) gl.glDisable(GL_CULL_FACE);
    DrawText(rci);
    gl.glPopAttrib();
  }
  if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
}

// --- HUD text ---

TGLHUDText::TGLHUDText(TComponent* owner) : TGLBitmapTextObject(owner) {}

GL3D_SETTER(TGLHUDText, Rotation, rotation_, InvalidateDisplayList())

void TGLHUDText::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  if (drawSelf && HasSomethingToDraw()) {
    rci.States->SetPolygonMode(GL_FRONT, GL_FILL);
    rci.States->SetPolygonMode(GL_BACK, GL_FILL);
    if (PushScreenMatrices(*this, rci, rotation_)) {
      TGLFunctions& gl = GL();
      const float f = DpiFactor(rci);
      // Scale X and Y stretch the glyphs in screen pixels, times the screen factor: Scale 2 at 144
      // dpi draws each glyph pixel as 3 screen pixels.
      gl.glScalef(f * Scale().X(), f * Scale().Y(), 1);
      PushIdentityProjection();
      gl.glPushAttrib(GL_ENABLE_BIT);
      // Depth test off so the text lies over the scene whatever its depth.
      gl.glDisable(GL_DEPTH_TEST);
      DrawText(rci);
      gl.glPopAttrib();
      PopScreenMatrices();
    }
  }
  if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
}

// --- HUD sprite ---

TGLHUDSprite::TGLHUDSprite(TComponent* owner) : TGLSprite(owner) {
  // The 16 by 16 size is in pixels at 96 dpi and is scaled by DpiFactor when drawn.
  SetObjectStyle(ObjectStyle() | sfImmediate | sfNoCulling);
  SetWidth(16);
  SetHeight(16);
}

GL3D_SETTER(TGLHUDSprite, XTiles, xTiles_, InvalidateDisplayList())
GL3D_SETTER(TGLHUDSprite, YTiles, yTiles_, InvalidateDisplayList())

void TGLHUDSprite::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TGLHUDSprite*>(source))
    xTiles_ = s->xTiles_, yTiles_ = s->yTiles_;
  TGLSprite::Assign(source);
}

void TGLHUDSprite::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // Returns before the children too, so such a pass draws nothing of this subtree.
  if (rci.NoMaterials) return;
  if (drawSelf) {
    TGLMaterial& material = Material();
    material.ApplyToRenderState(rci);
    // RevertRenderState returning true repeats the body for another material pass; the continue
    // jumps to that test, so the material is still reverted when the viewport has no area.
    do {
      // With lighting on the alpha goes into the material; with it off the vertex colour carries
      // the diffuse colour with this alpha.
      if (AlphaChannel() != 1) {
        if (rci.LightingOffDepth <= 0) {
          rci.States->SetMaterialAlpha(GL_FRONT, AlphaChannel());
        } else {
          const TColorVector& d = material.FrontProperties().Diffuse().Color();
          GL().glColor4f(d.x, d.y, d.z, AlphaChannel());
        }
      }
      if (!PushScreenMatrices(*this, rci, Rotation())) continue;
      PushIdentityProjection();
      TGLFunctions& gl = GL();
      gl.glPushAttrib(GL_ENABLE_BIT);
      gl.glDisable(GL_DEPTH_TEST);
      // Depth writes are switched back on explicitly below, because GL_ENABLE_BIT does not save
      // the depth mask.
      gl.glDepthMask(GL_FALSE);
      const float f = DpiFactor(rci);
      // The quad is centred on Position: Width 16 at 144 dpi spans x from -12 to 12 pixels.
      const float x0 = -Width() * 0.5f * f, x1 = x0 + Width() * f;
      const float y1 = Height() * 0.5f * f, y0 = y1 - Height() * f;
      gl.glBegin(GL_QUADS);
      gl.glNormal3f(0, 1, 0);
      CrossTexCoord2fProc(0, 0);
      gl.glVertex2f(x0, y0);
      CrossTexCoord2fProc(float(xTiles_), 0);
      gl.glVertex2f(x1, y0);
      CrossTexCoord2fProc(float(xTiles_), float(yTiles_));
      gl.glVertex2f(x1, y1);
      CrossTexCoord2fProc(0, float(yTiles_));
      gl.glVertex2f(x0, y1);
      gl.glEnd();
      gl.glDepthMask(GL_TRUE);
      gl.glPopAttrib();
      PopScreenMatrices();
    } while (material.RevertRenderState(rci));
  }
  if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
}

namespace {
template <typename T>
TPersistent* MakeObject() {
  return new T(nullptr);
}
struct TRegisterHUDObjects {
  // Registers the three classes by name at static initialisation so they can be created by name.
  TRegisterHUDObjects() {
    RegisterClass("TGLFlatText", &MakeObject<TGLFlatText>);
    RegisterClass("TGLHUDText", &MakeObject<TGLHUDText>);
    RegisterClass("TGLHUDSprite", &MakeObject<TGLHUDSprite>);
  }
} registerHUDObjects;
}  // namespace

}  // namespace gl3d
