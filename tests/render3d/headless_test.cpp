// Rendering through a headless EGL context (Mesa's software renderer; no display needed).
#include <gtest/gtest.h>

#include <vector>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontextegl.h"
#include "render3d/opengl/glstate.h"

using namespace gl3d;

namespace {
// Fixture that fails every test in it at SetUp when no EGL display with desktop OpenGL is
// available.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mesa's EGL is a dependency of the build: its absence is a failure, not a reason to skip.
    ASSERT_TRUE(TGLEGLContext::Available()) << "no EGL display with desktop OpenGL";
  }
};
}  // namespace

TEST_F(Headless, ClearedFrameReadsBackExactly) {
  TGLEGLContext context;
  context.SetDepthBits(16);
  context.CreateOffscreen(nullptr, 32, 24);
  // The context is made current before capabilities and functions are queried, since they come
  // from the active context.
  context.Activate();
  EXPECT_TRUE(GLCaps.GLVersion1_1);
  EXPECT_TRUE(GLCaps.ARB_multitexture);
  EXPECT_NE(SystemGLFunctions().glActiveTextureARB, nullptr);

  TGLFunctions& gl = GL();
  gl.glViewport(0, 0, 32, 24);
  gl.glClearColor(0.25f, 0.5f, 1.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glFinish();
  // Four bytes per pixel for GL_RGBA with GL_UNSIGNED_BYTE.
  std::vector<unsigned char> pixels(32 * 24 * 4, 0);
  // An alignment of 1 makes the driver write rows tightly packed, matching the vector's layout.
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.glReadPixels(0, 0, 32, 24, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  RaiseIfGLError();
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // The clear colour 0.25, 0.5, 1.0 converts to bytes 64, 128 and 255, and every pixel must
    // match exactly.
    ASSERT_EQ(pixels[i], 64) << i;
    ASSERT_EQ(pixels[i + 1], 128) << i;
    ASSERT_EQ(pixels[i + 2], 255) << i;
    ASSERT_EQ(pixels[i + 3], 255) << i;
  }

  // A quad drawn over the left half changes exactly those pixels.
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glColor3f(1, 0, 0);
  gl.glBegin(GL_QUADS);
  gl.glVertex2f(-1, -1);
  gl.glVertex2f(0, -1);
  gl.glVertex2f(0, 1);
  gl.glVertex2f(-1, 1);
  gl.glEnd();
  gl.glReadPixels(0, 0, 32, 24, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Pixel (row, column) starts at byte (row * 32 + column) * 4: column 3 is in the red half, and
  // column 28 keeps the clear colour's red byte of 64.
  EXPECT_EQ(pixels[(10 * 32 + 3) * 4], 255);
  EXPECT_EQ(pixels[(10 * 32 + 3) * 4 + 2], 0);
  EXPECT_EQ(pixels[(10 * 32 + 28) * 4], 64);
  context.Deactivate();
}

TEST_F(Headless, StateCacheCallsReachTheDriver) {
  TGLEGLContext context;
  context.CreateOffscreen(nullptr, 4, 4);
  context.Activate();
  {
    TGLCallRecorder calls(true);  // counted and passed on to the context
    TGLStateCache cache;
    cache.EnableState(stBlend);
    cache.EnableState(stBlend);
    EXPECT_EQ(calls.Count("glEnable"), 1);
    // Querying the driver directly confirms that the one enable issued through the cache reached
    // the context.
    EXPECT_TRUE(GL().glIsEnabled(GL_BLEND));
  }
  context.Deactivate();
}

TEST_F(Headless, SharedListsSurviveTheirContext) {
  auto first = std::make_unique<TGLEGLContext>();
  first->CreateOffscreen(nullptr, 4, 4);
  TGLEGLContext second;
  // The native share context is set before creation so the second context shares objects with the
  // first, and JoinShareGroup then records the pairing.
  second.SetNativeShareContext(first.get());
  second.CreateOffscreen(nullptr, 4, 4);
  second.JoinShareGroup(first.get());

  TGLListHandle list;
  first->Activate();
  // The handle is taken while the first context is current, so the list belongs to that context.
  list.AcquireHandle();
  GL().glNewList(list.Handle(), GL_COMPILE);
  GL().glEnd();
  GL().glEndList();
  first->Deactivate();
  // The name is saved so it can be checked after the owning context is destroyed.
  const GLuint name = list.Handle();
  ASSERT_NE(name, 0u);

  first.reset();  // destroys its rendering context: the list moves to the partner
  EXPECT_EQ(list.RenderingContext(), &second);
  second.Activate();
  EXPECT_TRUE(GL().glIsList(name));
  second.Deactivate();
  // Releasing the handle deletes the list in the partner context, so the name is unknown there
  // afterwards.
  list.ReleaseHandle();
  second.Activate();
  EXPECT_FALSE(GL().glIsList(name));
  second.Deactivate();

  TGLEGLContext loner;
  loner.CreateOffscreen(nullptr, 4, 4);
  // This context was created without a native share context, so joining the second one's group
  // throws EGLContext.
  EXPECT_THROW(loner.JoinShareGroup(&second), EGLContext);
}
