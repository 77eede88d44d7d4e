#include "render3d/opengl/glcontextqt.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"

namespace gl3d {

TGLQtContext::TGLQtContext() = default;

TGLQtContext::~TGLQtContext() { DestroyBeforeDestruction(); }

bool TGLQtContext::IsCreated() const { return context_ != nullptr; }

void TGLQtContext::CreateNative(TGLOutputDevice surface) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  const int channel = ColorBits() >= 24 ? 8 : ColorBits() >= 16 ? 5 : 4;
  format.setRedBufferSize(channel);
  format.setGreenBufferSize(channel);
  format.setBlueBufferSize(channel);
  format.setAlphaBufferSize(AlphaBits());
  format.setDepthBufferSize(DepthBits());
  format.setStencilBufferSize(StencilBits());
  format.setStereo(Options() & rcoStereo);
  format.setSwapBehavior((Options() & rcoDoubleBuffered) ? QSurfaceFormat::DoubleBuffer
                                                          : QSurfaceFormat::SingleBuffer);
  switch (AntiAliasing()) {
    case aa2x: case aa2xHQ: format.setSamples(2); break;
    case aa4x: case aa4xHQ: format.setSamples(4); break;
    default: break;
  }
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(format);
  if (nativePartner_ && nativePartner_->context_) context->setShareContext(nativePartner_->context_.get());
  if (!context->create()) throw EGLContext("Cannot create the rendering context");
  context_ = std::move(context);
  surface_ = surface;
}

void TGLQtContext::CreateCore(TGLOutputDevice outputDevice) { CreateNative(outputDevice); }

void TGLQtContext::CreateOffscreenCore(TGLOutputDevice, int width, int height) {
  auto offscreen = std::make_unique<QOffscreenSurface>();
  offscreen->setFormat(QSurfaceFormat::defaultFormat());
  offscreen->create();
  if (!offscreen->isValid()) throw EGLContext("Cannot create the offscreen surface");
  CreateNative(offscreen.get());
  offscreen_ = std::move(offscreen);
  width_ = width;
  height_ = height;
}

void TGLQtContext::ShareCore(TGLContext* other) {
  auto* qt = dynamic_cast<TGLQtContext*>(other);
  if (!qt || !qt->context_ || !QOpenGLContext::areSharing(context_.get(), qt->context_.get()))
    throw EGLContext("Contexts were not created to share lists");
}

void TGLQtContext::DestroyCore() {
  if (framebuffer_ && context_ && surface_ && context_->makeCurrent(surface_)) {
    framebuffer_.reset();  // needs its context current
    context_->doneCurrent();
  }
  framebuffer_.reset();
  context_.reset();
  offscreen_.reset();
  surface_ = nullptr;
  width_ = height_ = 0;
}

void TGLQtContext::MakeCurrentCore() {
  if (!surface_ || !context_->makeCurrent(surface_)) throw EGLContext("Cannot make the rendering context current");
  if (offscreen_) {
    // Offscreen contexts draw into a framebuffer object of the requested size.
    if (!framebuffer_)
      framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width_, height_,
                                                                QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer_->bind();
  }
  RefreshGLBinding(*this);
}

void TGLQtContext::ReleaseCurrentCore() {
  if (framebuffer_) framebuffer_->release();
  context_->doneCurrent();
}

void TGLQtContext::PresentBuffers() {
  if (!context_ || !surface_) return;
  if (offscreen_) GL().glFlush();
  else context_->swapBuffers(surface_);
}

void* TGLQtContext::GetProcAddressCore(const char* name) const {
  return context_ ? reinterpret_cast<void*>(context_->getProcAddress(name)) : nullptr;
}

}  // namespace gl3d
