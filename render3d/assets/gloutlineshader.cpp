/*
 * Draws an object's outline in two passes. ShaderApply arms pass 1. The first ShaderUnApply after
 * the normal draw saves texturing, pushes GL attributes, switches to single-colour back-face
 * lines, and returns true so the caller draws the object again. The second call pops and restores
 * that state and returns false.
 */
#include "render3d/assets/gloutlineshader.h"

#include "render3d/opengl/glcalls.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

namespace {
// current, line, polygon, depth-buffer, enable and hint groups (not the colour buffer)
constexpr GLbitfield kOutlineAttributes = 0xA10D;
}  // namespace

TGLOutlineShader::TGLOutlineShader(TComponent* owner)
    : TGLShader(owner), lineColor_(std::make_unique<TGLColor>(nullptr, TColorVector{0, 0, 0, 1})) {}

void TGLOutlineShader::SetLineSmooth(bool value) {
  if (value == lineSmooth_) return;
  lineSmooth_ = value;
  PropagateChange(this);
}

void TGLOutlineShader::SetLineWidth(float value) {
  if (value == lineWidth_) return;
  lineWidth_ = value;
  PropagateChange(this);
}

void TGLOutlineShader::ShaderApply(TRenderContextInfo&, TObject*) { pass_ = 1; }

bool TGLOutlineShader::ShaderUnApply(TRenderContextInfo& rci) {
  // The shadow plane draws its casters without materials: no outline in a shadow.
  if (rci.NoMaterials) return false;
  // Second unapply, after the line pass. The pop and restore must mirror the push and save below,
  // or the outline settings leak into later objects.
  if (pass_ == 2) {
    GL().glPopAttrib();
    if (rci.States) cachedTexturing_.Restore(*rci.States);
    pass_ = 0;
    return false;
  }
  if (pass_ != 1) return false;
  if (rci.States) cachedTexturing_.Save(*rci.States);
  GL().glPushAttrib(kOutlineAttributes);
  GL().glDisable(GL_LIGHTING);
  if (lineSmooth_) {
    GL().glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    GL().glEnable(GL_LINE_SMOOTH);
  } else {
    GL().glDisable(GL_LINE_SMOOTH);
  }
  // Blending is only needed for smoothed lines or a translucent colour. For example, alpha 0.5
  // turns it on.
  if (!lineSmooth_ && lineColor_->Alpha() >= 1) {
    GL().glDisable(GL_BLEND);
  } else {
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  GL().glColor4fv(lineColor_->ColorVectorAddress());
  GL().glLineWidth(lineWidth_);
  // Back faces become lines and front faces are culled. Lines hidden behind the filled front
  // surface fail the depth test, so only a rim shows. LEQUAL lets lines that lie at the surface's
  // own depth pass.
  GL().glPolygonMode(GL_BACK, GL_LINE);
  GL().glCullFace(GL_FRONT);
  GL().glDepthFunc(GL_LEQUAL);
  if (rci.States) {
    rci.States->DisableState(stTexture2D);
    rci.States->DisableState(stTextureCubeMap);
  }
  // Returning true with pass 2 makes the caller draw once more and call back.
  pass_ = 2;
  return true;
}

}  // namespace gl3d
