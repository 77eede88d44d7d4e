// The Qt rendering context, offscreen, under a real (virtual) display.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QWindow>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontextqt.h"

using namespace gl3d;

TEST(QtContext, OffscreenFrameReadsBackAndHandlesShare) {
  TGLQtContext context;
  // The 16 × 8 offscreen surface is made current, so the GL calls below go to it.
  context.CreateOffscreen(nullptr, 16, 8);
  context.Activate();
  EXPECT_TRUE(GLCaps.GLVersion1_1);
  TGLFunctions& gl = GL();
  gl.glViewport(0, 0, 16, 8);
  gl.glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  // The buffer holds four bytes per pixel for 16 × 8 pixels. Pack alignment 1 keeps the rows
  // tightly packed.
  std::vector<unsigned char> pixels(16 * 8 * 4);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.glReadPixels(0, 0, 16, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The clear colour is (1, 0.5, 0, 1), so red reads 255, the half green 128 and blue 0. The last
  // pixel's red byte, at size - 4, is also 255.
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 128);
  EXPECT_EQ(pixels[2], 0);
  EXPECT_EQ(pixels[pixels.size() - 4], 255);

  TGLTextureHandle texture;
  texture.AcquireHandle();
  EXPECT_NE(texture.Handle(), 0u);
  gl.glBindTexture(GL_TEXTURE_2D, texture.Handle());  // a name becomes a texture when bound
  context.Deactivate();

  TGLQtContext partner;
  // The partner shares with context natively before it is created, then joins its share group, so
  // the texture is reachable from both.
  partner.SetNativeShareContext(&context);
  partner.CreateOffscreen(nullptr, 4, 4);
  partner.JoinShareGroup(&context);
  // Destroying the original context must hand the texture over to the partner, which must still
  // see it as a texture.
  context.DestroyRenderingContext();
  EXPECT_EQ(texture.RenderingContext(), &partner);
  partner.Activate();
  EXPECT_TRUE(GL().glIsTexture(texture.Handle()));
  partner.Deactivate();
}

namespace {
// Another kind of context, for sharing refusals.
class TOtherContext : public TGLContext {
 public:
  // Every method is a stub; only the type matters here, as a context that is not a TGLQtContext.
  bool IsCreated() const override { return true; }
  void PresentBuffers() override {}
  TGLOutputDevice OutputDevice() const override { return nullptr; }
  void* GetProcAddressCore(const char*) const override { return nullptr; }

 protected:
  void MakeCurrentCore() override {}
  void ReleaseCurrentCore() override {}
  void CreateCore(TGLOutputDevice) override {}
  void CreateOffscreenCore(TGLOutputDevice, int, int) override {}
  void ShareCore(TGLContext*) override {}
  void DestroyCore() override {}
};

// Runs f and returns the text of any std::exception it raises, or "(nothing raised)" when f
// returns normally.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}
}  // namespace

TEST(QtContext, FailuresSayWhatFailed) {
  TGLQtContext context;
  context.CreateOffscreen(nullptr, 4, 4);
  TOtherContext other;
  EXPECT_EQ(MessageOf([&] { context.JoinShareGroup(&other); }), "Incompatible contexts");
  context.DestroyRenderingContext();

  // A window context whose window has lost its native surface cannot be made current.
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.create();
  TGLQtContext onWindow;
  onWindow.CreateForDevice(&window);
  window.destroy();
  // rfind from position 0 checks that the message starts with the prefix. The failed activation
  // must leave the activation count at 0.
  EXPECT_EQ(MessageOf([&] { onWindow.Activate(); }).rfind("Context activation failed: ", 0), 0u);
  EXPECT_EQ(onWindow.ActivationCount(), 0);
}

TEST(QtContext, SwapsOnlyADoubleBufferedWindow) {
  for (const bool doubleBuffered : {false, true}) {
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    QSurfaceFormat format;
    format.setSwapBehavior(doubleBuffered ? QSurfaceFormat::DoubleBuffer
                                          : QSurfaceFormat::SingleBuffer);
    window.setFormat(format);
    window.resize(8, 8);
    window.create();
    TGLQtContext context;
    // In each pass, the context's double-buffering option matches the window's swap behaviour.
    context.SetOptions(doubleBuffered ? rcoDoubleBuffered : 0);
    context.CreateForDevice(&window);
    context.Activate();
    // The recorder is created just before PresentBuffers, so the glFlush counted below comes from
    // presenting.
    TGLCallRecorder gl(true);
    context.PresentBuffers();
    // A single-buffered window is flushed instead of swapped.
    EXPECT_EQ(gl.Count("glFlush"), doubleBuffered ? 0 : 1) << doubleBuffered;
    context.Deactivate();
  }
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, without a display) needs no application.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // QGuiApplication must exist before any QWindow or GL context is made, so it is built only when
  // tests will actually run.
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
