/*
 * Caches fixed-function OpenGL state on the CPU, so each setter compares with its cached value and
 * calls GL only on a difference. The cache assumes nothing else changes this state on the current
 * context; the reset methods, gathered by ResetEverything, put cache and GL back into a known
 * pairing. Capabilities are bits of one mask indexed by TGLState, which also indexes
 * cGLStateToGLEnum.
 */
#include "render3d/opengl/glstate.h"

#include <cstring>

#include "render3d/opengl/glcalls.h"

namespace gl3d {

// Order must follow TGLState, as one index picks both the mask bit and the enum here.
const GLenum cGLStateToGLEnum[22] = {GL_ALPHA_TEST,
                                     GL_AUTO_NORMAL,
                                     GL_BLEND,
                                     GL_COLOR_MATERIAL,
                                     GL_CULL_FACE,
                                     GL_DEPTH_TEST,
                                     GL_DITHER,
                                     GL_FOG,
                                     GL_LIGHTING,
                                     GL_LINE_SMOOTH,
                                     GL_LINE_STIPPLE,
                                     GL_LOGIC_OP,
                                     GL_NORMALIZE,
                                     GL_POINT_SMOOTH,
                                     GL_POLYGON_SMOOTH,
                                     GL_POLYGON_STIPPLE,
                                     GL_SCISSOR_TEST,
                                     GL_STENCIL_TEST,
                                     GL_TEXTURE_1D,
                                     GL_TEXTURE_2D,
                                     0x8513 /* GL_TEXTURE_CUBE_MAP_ARB */,
                                     0x84F5 /* GL_TEXTURE_RECTANGLE_NV */};

namespace {
// GL_FRONT_AND_BACK and anything else give -1.
int FaceIndex(GLenum face) { return face == GL_FRONT ? 0 : face == GL_BACK ? 1 : -1; }

bool SameBits(const THomogVector& a, const THomogVector& b, int components) {
  // Compares bits, so -0 differs from 0 and a NaN matches itself.
  return std::memcmp(&a, &b, sizeof(float) * std::size_t(components)) == 0;
}
}  // namespace

TGLStateCache::TGLStateCache() = default;

void TGLStateCache::EnableState(TGLState state) {
  const std::uint32_t bit = 1u << state;
  if (states_ & bit) return;
  states_ |= bit;
  GL().glEnable(cGLStateToGLEnum[state]);
}

void TGLStateCache::DisableState(TGLState state) {
  const std::uint32_t bit = 1u << state;
  if (!(states_ & bit)) return;
  states_ &= ~bit;
  GL().glDisable(cGLStateToGLEnum[state]);
}

void TGLStateCache::SetPolygonMode(GLenum face, GLenum mode) {
  switch (face) {
    case GL_FRONT:
    case GL_BACK: {
      // Front is slot 0, back is slot 1.
      GLenum& cached = polygonModes_[FaceIndex(face)];
      if (cached == mode) return;
      cached = mode;
      break;
    }
    case GL_FRONT_AND_BACK:
      // Skips only when both faces already hold the mode; front GL_LINE and back GL_FILL with
      // GL_LINE requested still calls GL.
      if (polygonModes_[0] == mode && polygonModes_[1] == mode) return;
      polygonModes_[0] = polygonModes_[1] = mode;
      break;
    default: return;
  }
  GL().glPolygonMode(face, mode);
}

// 0 is no polygon mode, so the next SetPolygonMode reaches GL.
void TGLStateCache::ClearPolygonModeCache() { polygonModes_[0] = polygonModes_[1] = 0; }

void TGLStateCache::SetMaterialColors(GLenum face, const THomogVector& emission,
                                      const THomogVector& ambient, const THomogVector& diffuse,
                                      const THomogVector& specular, int shininess) {
  const int f = FaceIndex(face);
  // Only GL_FRONT or GL_BACK; anything else, GL_FRONT_AND_BACK included, does nothing.
  if (f < 0) return;
  TGLFunctions& gl = GL();
  if (shininess_[f] != shininess) {
    gl.glMateriali(face, GL_SHININESS, shininess);
    shininess_[f] = shininess;
  }
  struct {
    int slot;
    GLenum pname;
    const THomogVector& color;
    int compared;  // diffuse alpha matters, the others compare red, green and blue
  } const parts[] = {{mcEmission, GL_EMISSION, emission, 3},
                     {mcAmbient, GL_AMBIENT, ambient, 3},
                     {mcDiffuse, GL_DIFFUSE, diffuse, 4},
                     {mcSpecular, GL_SPECULAR, specular, 3}};
  for (const auto& p : parts) {
    THomogVector& cached = colors_[f][p.slot];
    // Only the compared components decide: an emission differing just in alpha keeps the cached
    // value; otherwise all four are stored and sent.
    if (SameBits(cached, p.color, p.compared)) continue;
    cached = p.color;
    gl.glMaterialfv(face, p.pname, &cached.x);
  }
}

void TGLStateCache::SetMaterialAlpha(GLenum face, float alpha) {
  const int f = FaceIndex(face);
  if (f < 0) return;
  THomogVector& diffuse = colors_[f][mcDiffuse];
  // Resends the cached diffuse red, green and blue with the new alpha.
  if (diffuse.w == alpha) return;
  diffuse.w = alpha;
  GL().glMaterialfv(face, GL_DIFFUSE, &diffuse.x);
}

void TGLStateCache::ResetMaterialColors() {
  // The OpenGL default material, applied to both faces.
  static const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1},
                     black[4] = {0, 0, 0, 1};
  TGLFunctions& gl = GL();
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
  gl.glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  // Bytes of 127 make about 3.4e38 in every component, which no real colour matches.
  std::memset(colors_, 127, sizeof colors_);
  // Shininess caches the 0 just sent, while colours are forced to mismatch.
  shininess_[0] = shininess_[1] = 0;
}

void TGLStateCache::BindTextureCached(int unit, GLenum target, GLuint name) {
  // -1 from ResetTextureBindings never equals a widened GLuint, so the first bind per unit after a
  // reset always calls GL.
  if (textures_[unit] == std::int64_t(name)) return;
  GL().glBindTexture(target, name);
  textures_[unit] = name;
}

void TGLStateCache::ResetTextureBindings() {
  for (auto& t : textures_) t = -1;
}

void TGLStateCache::SetTextureMatrix(const TMatrix4& m) {
  TGLFunctions& gl = GL();
  // Always loads, and leaves the matrix mode at GL_MODELVIEW.
  textureMatrixIsIdentity_ = false;
  gl.glMatrixMode(GL_TEXTURE);
  gl.glLoadMatrixf(m.data());
  gl.glMatrixMode(GL_MODELVIEW);
}

void TGLStateCache::ResetTextureMatrix() {
  // Skips only when the last texture-matrix call here was this reset.
  if (textureMatrixIsIdentity_) return;
  TGLFunctions& gl = GL();
  gl.glMatrixMode(GL_TEXTURE);
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_MODELVIEW);
  textureMatrixIsIdentity_ = true;
}

void TGLStateCache::InvertFrontFace() {
  frontFaceCCW_ = !frontFaceCCW_;
  // Two calls cancel out.
  GL().glFrontFace(frontFaceCCW_ ? GL_CCW : GL_CW);
}

void TGLStateCache::RestoreFrontFace() {
  GL().glFrontFace(GL_CCW);
  frontFaceCCW_ = true;
}

void TGLStateCache::ResetEverything() {
  // Enable bits and the texture-matrix flag are left as they are.
  ClearPolygonModeCache();
  ResetMaterialColors();
  ResetTextureBindings();
  RestoreFrontFace();
}

}  // namespace gl3d
