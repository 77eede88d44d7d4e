// A mirror of part of one context's OpenGL state, so that drawing code can ask for a state
// and have the GL call made only when the state really changes. Between resets the cache
// believes only its own record: GL calls made around it make it wrong until the next reset.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "render3d/maths/vectorgeometry.h"

namespace gl3d {

// The capabilities the cache tracks, by state number.
enum TGLState : int {
  stAlphaTest,
  stAutoNormal,
  stBlend,
  stColorMaterial,
  stCullFace,
  stDepthTest,
  stDither,
  stFog,
  stLighting,
  stLineSmooth,
  stLineStipple,
  stLogicOp,
  stNormalize,
  stPointSmooth,
  stPolygonSmooth,
  stPolygonStipple,
  stScissorTest,
  stStencilTest,
  stTexture1D,
  stTexture2D,
  stTextureCubeMap,
  stTextureRect
};
extern const GLenum cGLStateToGLEnum[22];

class TGLStateCache {
 public:
  TGLStateCache();
  virtual ~TGLStateCache() = default;

  void EnableState(TGLState state);
  void DisableState(TGLState state);
  bool IsStateEnabled(TGLState state) const { return states_ & (1u << state); }
  void SetPolygonMode(GLenum face, GLenum mode);
  void ClearPolygonModeCache();
  // face is GL_FRONT or GL_BACK; any other face does nothing.
  void SetMaterialColors(GLenum face, const THomogVector& emission, const THomogVector& ambient,
                         const THomogVector& diffuse, const THomogVector& specular, int shininess);
  void SetMaterialAlpha(GLenum face, float alpha);
  void ResetMaterialColors();
  // unit 0..7; the active texture unit is not switched here.
  void BindTextureCached(int unit, GLenum target, GLuint name);
  void ResetTextureBindings();
  void SetTextureMatrix(const TMatrix4& m);
  void ResetTextureMatrix();
  void InvertFrontFace();
  void RestoreFrontFace();
  // Polygon modes, material colours, texture bindings and front face; not the enabled states
  // nor the texture matrix.
  void ResetEverything();

 private:
  enum { mcEmission, mcAmbient, mcDiffuse, mcSpecular };
  THomogVector colors_[2][4] = {};  // front, back; emission, ambient, diffuse, specular
  std::int32_t shininess_[2] = {0, 0};
  std::uint32_t states_ = 0;
  std::int64_t textures_[8] = {};  // -1: no binding recorded
  GLenum polygonModes_[2] = {0, 0};
  bool frontFaceCCW_ = true;
  bool textureMatrixIsIdentity_ = true;
};

}  // namespace gl3d
