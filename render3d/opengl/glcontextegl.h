// A headless rendering context over EGL: Mesa's surfaceless platform when it is offered (no
// display server needed), a pbuffer of the requested size for offscreen rendering. Used by
// the rendering tests and anything that draws without a window.
#pragma once

#include "render3d/opengl/glcontext.h"

namespace gl3d {

class TGLEGLContext : public TGLContext {
 public:
  TGLEGLContext() = default;
  ~TGLEGLContext() override;
  const char* ClassName() const override { return "TGLEGLContext"; }

  // EGL shares objects only between contexts created together: name the partner before
  // creating this context, then JoinShareGroup(partner) once both are created.
  void SetNativeShareContext(TGLEGLContext* partner) { nativePartner_ = partner; }

  bool IsCreated() const override { return context_ != nullptr; }
  void PresentBuffers() override;
  TGLOutputDevice OutputDevice() const override { return nullptr; }
  void* GetProcAddressCore(const char* name) const override;
  std::string WindowSystemExtensions() const override;
  std::string PixelFormatKey() const override;
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Whether an EGL display with desktop OpenGL can be opened here (tests skip without one).
  static bool Available();

 protected:
  void MakeCurrentCore() override;
  void ReleaseCurrentCore() override;
  void CreateCore(TGLOutputDevice outputDevice) override;
  void CreateOffscreenCore(TGLOutputDevice outputDevice, int width, int height) override;
  void ShareCore(TGLContext* other) override;
  void DestroyCore() override;

 private:
  void CreateNative(int width, int height, bool pbuffer);
  void* config_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  void* shareRoot_ = nullptr;  // first context of the native share group
  TGLEGLContext* nativePartner_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace gl3d
