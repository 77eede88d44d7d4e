/*
 * Tests of TGLStateCache that count the GL calls reaching a TGLCallRecorder, checking that a
 * request matching the state already recorded in the cache issues no call, and that each reset
 * method makes the next request go through again. Enable flags, polygon modes per face, material
 * colours and shininess, texture bindings per unit, the front-face winding and the texture matrix
 * are each covered.
 */
#include "render3d/opengl/glstate.h"

#include <gtest/gtest.h>

#include "render3d/opengl/glcallrecorder.h"

using namespace gl3d;

TEST(GLStateCache, RepeatedStateChangesAreSuppressed) {
  TGLCallRecorder gl;
  TGLStateCache cache;
  cache.EnableState(stBlend);
  cache.EnableState(stBlend);
  // The second enable finds blend already recorded as enabled, so only one glEnable is issued.
  EXPECT_EQ(gl.Count("glEnable", {GL_BLEND}), 1);
  cache.DisableState(stBlend);
  cache.DisableState(stBlend);
  EXPECT_EQ(gl.Count("glDisable", {GL_BLEND}), 1);
  cache.DisableState(stDither);  // recorded as disabled from the start
  // Counting without an argument filter includes the earlier GL_BLEND disable, so a total of one
  // shows that the dither request issued nothing.
  EXPECT_EQ(gl.Count("glDisable"), 1);
  cache.EnableState(stTextureCubeMap);
  EXPECT_EQ(gl.Count("glEnable", {0x8513}), 1);
}

TEST(GLStateCache, PolygonModes) {
  TGLCallRecorder gl;
  TGLStateCache cache;
  cache.SetPolygonMode(GL_FRONT, GL_LINE);
  cache.SetPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  // The front-and-back request still issues a call because only the front face was cached as
  // GL_LINE.
  EXPECT_EQ(gl.Count("glPolygonMode"), 2);
  cache.SetPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  cache.SetPolygonMode(GL_BACK, GL_LINE);
  // Both faces are now cached as GL_LINE, so neither request adds a call.
  EXPECT_EQ(gl.Count("glPolygonMode"), 2);
  cache.SetPolygonMode(GL_LEFT, GL_FILL);  // not a face
  EXPECT_EQ(gl.Count("glPolygonMode"), 2);
  // Once the modes are forgotten, the next request for a face goes through even though the driver
  // already has that mode.
  cache.ClearPolygonModeCache();
  cache.SetPolygonMode(GL_BACK, GL_LINE);
  EXPECT_EQ(gl.Count("glPolygonMode"), 3);
}

TEST(GLStateCache, MaterialColours) {
  TGLCallRecorder gl;
  TGLStateCache cache;
  const THomogVector emission{0, 0, 0, 1}, ambient{0.2f, 0.2f, 0.2f, 1},
      diffuse{0.8f, 0.1f, 0.1f, 1}, specular{1, 1, 1, 1};
  cache.SetMaterialColors(GL_FRONT, emission, ambient, diffuse, specular, 20);
  EXPECT_EQ(gl.Count("glMaterialfv"),
            3);  // black emission matches the cleared cache on red, green, blue
  // Shininess 20 differs from the cached value, so one glMateriali call follows.
  EXPECT_EQ(gl.Count("glMateriali"), 1);
  gl.Clear();
  cache.SetMaterialColors(GL_FRONT, emission, {0.2f, 0.2f, 0.2f, 0.5f}, diffuse, specular, 20);
  EXPECT_EQ(gl.Count("glMaterialfv"), 0);  // ambient differs in alpha only
  cache.SetMaterialColors(GL_FRONT, emission, ambient, {0.8f, 0.1f, 0.1f, 0.5f}, specular, 20);
  EXPECT_EQ(gl.Count("glMaterialfv", {GL_FRONT, GL_DIFFUSE}), 1);  // diffuse alpha matters
  cache.SetMaterialAlpha(GL_FRONT, 0.5f);
  // An alpha of 0.5 matches the diffuse alpha set just before, so no call is added.
  EXPECT_EQ(gl.Count("glMaterialfv"), 1);
  cache.SetMaterialAlpha(GL_FRONT, 0.25f);
  EXPECT_EQ(gl.Count("glMaterialfv"), 2);
  gl.Clear();
  cache.SetMaterialColors(GL_BACK, emission, ambient, diffuse, specular, 0);
  EXPECT_EQ(gl.Count("glMateriali"), 0);  // back shininess already 0
  cache.ResetMaterialColors();
  gl.Clear();
  cache.SetMaterialColors(GL_BACK, emission, ambient, diffuse, specular, 0);
  EXPECT_EQ(gl.Count("glMaterialfv"), 4);  // nothing matches the reset marker
}

TEST(GLStateCache, TexturesFrontFaceAndTextureMatrix) {
  TGLCallRecorder gl;
  TGLStateCache cache;
  cache.BindTextureCached(0, GL_TEXTURE_2D, 0);  // 0 is cached at construction
  EXPECT_EQ(gl.Count("glBindTexture"), 0);
  cache.BindTextureCached(0, GL_TEXTURE_2D, 5);
  cache.BindTextureCached(0, GL_TEXTURE_2D, 5);
  EXPECT_EQ(gl.Count("glBindTexture"), 1);
  // Each texture unit keeps its own binding, so binding 5 on unit 1 is a new call.
  cache.BindTextureCached(1, GL_TEXTURE_2D, 5);
  EXPECT_EQ(gl.Count("glBindTexture"), 2);
  cache.ResetTextureBindings();
  cache.BindTextureCached(0, GL_TEXTURE_2D, 5);
  EXPECT_EQ(gl.Count("glBindTexture"), 3);

  cache.InvertFrontFace();
  // Each inversion issues glFrontFace: the first to GL_CW and the second back to GL_CCW.
  cache.InvertFrontFace();
  ASSERT_EQ(gl.Count("glFrontFace"), 2);
  EXPECT_EQ(gl.Count("glFrontFace", {GL_CW}), 1);
  EXPECT_EQ(gl.Calls().back().args[0], GL_CCW);

  cache.ResetTextureMatrix();
  EXPECT_EQ(gl.Count("glLoadIdentity"), 0);
  // Loading a matrix marks the texture matrix as changed even when it is the identity, so the
  // first reset after it loads identity and the second is suppressed.
  cache.SetTextureMatrix(IdentityMatrix);
  cache.ResetTextureMatrix();
  cache.ResetTextureMatrix();
  EXPECT_EQ(gl.Count("glLoadIdentity"), 1);
  EXPECT_EQ(gl.Count("glLoadMatrixf"), 1);

  gl.Clear();
  cache.ResetEverything();
  // A full reset reissues the front face as GL_CCW but issues no enable or disable.
  EXPECT_EQ(gl.Count("glFrontFace", {GL_CCW}), 1);
  EXPECT_EQ(gl.Count("glEnable") + gl.Count("glDisable"), 0);
}
