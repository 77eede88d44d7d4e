// A rendering context over Qt's QOpenGLContext (compatibility profile), for windows and for
// offscreen rendering into a framebuffer object of the requested size.
#pragma once

#include <memory>
#include <string>

#include "render3d/opengl/glcontext.h"

class QOpenGLContext;
class QOffscreenSurface;
class QOpenGLFramebufferObject;

namespace gl3d {

class TGLQtContext : public TGLContext {
 public:
  TGLQtContext();
  ~TGLQtContext() override;
  const char* ClassName() const override { return "TGLQtContext"; }

  // Qt shares objects only between contexts created together: name the partner before
  // creating this context, then JoinShareGroup(partner) once both are created.
  void SetNativeShareContext(TGLQtContext* partner) { nativePartner_ = partner; }
  QOpenGLContext* NativeContext() const { return context_.get(); }

  bool IsCreated() const override;
  void PresentBuffers() override;
  TGLOutputDevice OutputDevice() const override { return surface_; }
  void* GetProcAddressCore(const char* name) const override;
  std::string PixelFormatKey() const override;
  bool GetSwapInterval(int& interval) const override;
  void SetSwapInterval(int interval) override;

 protected:
  void MakeCurrentCore() override;
  void ReleaseCurrentCore() override;
  void CreateCore(TGLOutputDevice outputDevice) override;
  void CreateOffscreenCore(TGLOutputDevice outputDevice, int width, int height) override;
  void ShareCore(TGLContext* other) override;
  void DestroyCore() override;

 private:
  void CreateNative(TGLOutputDevice surface);
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> offscreen_;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
  TGLOutputDevice surface_ = nullptr;
  TGLQtContext* nativePartner_ = nullptr;
  int width_ = 0, height_ = 0;
  // The window system's swap control, looked up at the first question while current.
  struct TSwapControl {
    bool resolved = false;
    int (*get)() = nullptr;
    int (*set)(unsigned interval) = nullptr;
  };
  mutable TSwapControl swapControl_;
  const TSwapControl& SwapControl() const;
};

}  // namespace gl3d
