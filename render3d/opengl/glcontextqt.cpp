/*
 * Implements TGLContext over Qt's QOpenGLContext, registered as a context class at program start.
 * CreateNative turns the requested colour, depth, stencil, sample and buffering options into a
 * QSurfaceFormat and creates the context, shared with a partner named beforehand. Window contexts
 * draw on the given surface. Offscreen ones get their own QOffscreenSurface plus a framebuffer
 * object of the requested size, made on first activation and bound on every MakeCurrentCore.
 * Swap-interval control is looked up once through GLX entry points while the context is current,
 * then cached until DestroyCore.
 */
#include "render3d/opengl/glcontextqt.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"

namespace gl3d {

namespace {
// The window system's context is the one every scene buffer gets, from the program's start.
[[maybe_unused]] const bool registered = [] {
  // Runs during static initialization, before main; the stored bool only gives the initializer a
  // value.
  AddContextClass([]() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLQtContext>(); });
  return true;
}();
}  // namespace

TGLQtContext::TGLQtContext() = default;

TGLQtContext::~TGLQtContext() { DestroyBeforeDestruction(); }

bool TGLQtContext::IsCreated() const { return context_ != nullptr; }

void TGLQtContext::CreateNative(TGLOutputDevice surface) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  // 24 or more colour bits give 8 per channel, 16 to 23 give 5, and fewer give 4; e.g. 16 asks for
  // 5-5-5.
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
    case aa2x:
    case aa2xHQ: format.setSamples(2); break;
    case aa4x:
    case aa4xHQ: format.setSamples(4); break;
    default: break;
  }
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(format);
  // The partner shares only if its context already exists; otherwise this one is created unshared.
  if (nativePartner_ && nativePartner_->context_)
    context->setShareContext(nativePartner_->context_.get());
  if (!context->create()) throw EGLContext("Cannot create the rendering context");
  // Stored only after create() succeeds, so a throw leaves IsCreated() false.
  context_ = std::move(context);
  surface_ = surface;
  ForgetSeenPixelFormat();
}

void TGLQtContext::CreateCore(TGLOutputDevice outputDevice) { CreateNative(outputDevice); }

// The output device is ignored; the size waits for the framebuffer object that MakeCurrentCore
// makes.
void TGLQtContext::CreateOffscreenCore(TGLOutputDevice, int width, int height) {
  auto offscreen = std::make_unique<QOffscreenSurface>();
  offscreen->setFormat(QSurfaceFormat::defaultFormat());
  offscreen->create();
  if (!offscreen->isValid()) throw EGLContext("Cannot create the offscreen surface");
  CreateNative(offscreen.get());
  // Kept only after CreateNative succeeds; on a throw the local unique_ptr frees the surface.
  offscreen_ = std::move(offscreen);
  width_ = width;
  height_ = height;
}

void TGLQtContext::ShareCore(TGLContext* other) {
  // Sharing was settled at creation, so this only checks it and never links contexts.
  auto* qt = dynamic_cast<TGLQtContext*>(other);
  if (!qt) throw Exception("Incompatible contexts");
  // Qt shares only between contexts created as partners: pretending otherwise would hand
  // display lists to a context that cannot see them.
  if (!qt->context_ || !QOpenGLContext::areSharing(context_.get(), qt->context_.get()))
    throw EGLContext("Contexts were not created to share lists");
}

void TGLQtContext::DestroyCore() {
  // The framebuffer object is freed with its context current when possible; the resets below then
  // run in the order framebuffer, context, surface.
  if (framebuffer_ && context_ && surface_ && context_->makeCurrent(surface_)) {
    framebuffer_.reset();  // needs its context current
    context_->doneCurrent();
  }
  framebuffer_.reset();
  context_.reset();
  offscreen_.reset();
  surface_ = nullptr;
  width_ = height_ = 0;
  // Cleared so that a recreated context looks up swap control again.
  swapControl_ = {};
}

void TGLQtContext::MakeCurrentCore() {
  // Cleared first so the message shows only what this call set; it can still read 0, e.g. with no
  // surface.
  errno = 0;
  if (!surface_ || !context_->makeCurrent(surface_)) {
    const int error = errno;
    char text[160];
    std::snprintf(text, sizeof text, "Context activation failed: %X, %s", unsigned(error),
                  std::strerror(error));
    throw EGLContext(text);
  }
  if (offscreen_) {
    // Offscreen contexts draw into a framebuffer object of the requested size.
    if (!framebuffer_)
      framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(
          width_, height_, QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer_->bind();
  }
  RefreshGLBinding(*this);
}

void TGLQtContext::ReleaseCurrentCore() {
  // Unbinds before the context stops being current, the reverse of MakeCurrentCore.
  if (framebuffer_) framebuffer_->release();
  context_->doneCurrent();
}

void TGLQtContext::PresentBuffers() {
  if (!context_ || !surface_) return;
  // A single-buffered window shows what is drawn once it is flushed; only a double-buffered
  // one has a back buffer to swap.
  if (!offscreen_ && (Options() & rcoDoubleBuffered))
    context_->swapBuffers(surface_);
  else
    GL().glFlush();
}

void* TGLQtContext::GetProcAddressCore(const char* name) const {
  return context_ ? reinterpret_cast<void*>(context_->getProcAddress(name)) : nullptr;
}

}  // namespace gl3d

namespace gl3d {

namespace {
// GLX entry points, reached through the context so that no window-system library is linked.
constexpr int kGLXScreen = 0x800C;
using TGetCurrentPointer = void* (*)();
using TQueryContext = int (*)(void* display, void* context, int attribute, int* value);
using TQueryExtensionsString = const char* (*)(void* display, int screen);
}  // namespace

const TGLQtContext::TSwapControl& TGLQtContext::SwapControl() const {
  // Resolves only while this context is current, because the GLX queries ask about the current
  // context; before that an empty control is returned and the next call retries. Once resolved,
  // even an empty result is kept.
  if (swapControl_.resolved || !context_ || QOpenGLContext::currentContext() != context_.get())
    return swapControl_;
  swapControl_.resolved = true;
  const auto proc = [this](const char* name) {
    return reinterpret_cast<void*>(context_->getProcAddress(name));
  };
  auto currentDisplay = reinterpret_cast<TGetCurrentPointer>(proc("glXGetCurrentDisplay"));
  auto currentContext = reinterpret_cast<TGetCurrentPointer>(proc("glXGetCurrentContext"));
  auto queryContext = reinterpret_cast<TQueryContext>(proc("glXQueryContext"));
  auto queryExtensions = reinterpret_cast<TQueryExtensionsString>(proc("glXQueryExtensionsString"));
  void* display = currentDisplay ? currentDisplay() : nullptr;  // none when Qt draws through EGL
  if (!display || !currentContext || !queryContext || !queryExtensions) return swapControl_;
  int screen = 0;
  if (queryContext(display, currentContext(), kGLXScreen, &screen) != 0) return swapControl_;
  const char* extensions = queryExtensions(display, screen);
  if (!extensions || !std::strstr(extensions, "GLX_MESA_swap_control")) return swapControl_;
  swapControl_.get = reinterpret_cast<int (*)()>(proc("glXGetSwapIntervalMESA"));
  swapControl_.set = reinterpret_cast<int (*)(unsigned)>(proc("glXSwapIntervalMESA"));
  // Both functions or neither, so one pointer test is enough.
  if (!swapControl_.get || !swapControl_.set)
    swapControl_.get = nullptr, swapControl_.set = nullptr;
  return swapControl_;
}

bool TGLQtContext::GetSwapInterval(int& interval) const {
  const TSwapControl& control = SwapControl();
  // Without swap control the interval reads 0 and false is returned.
  interval = control.get ? control.get() : 0;
  return control.get != nullptr;
}

void TGLQtContext::SetSwapInterval(int interval) {
  const TSwapControl& control = SwapControl();
  // Negative values are ignored rather than cast to a huge unsigned.
  if (control.set && interval >= 0) control.set(unsigned(interval));
}

std::string TGLQtContext::PixelFormatKey() const {
  // Describes the format Qt granted, which may differ from the request; e.g. "qt 8 8 8 8 24 8 4 2"
  // for a double-buffered 4x context.
  if (!context_) return {};
  const QSurfaceFormat f = context_->format();
  return "qt " + std::to_string(f.redBufferSize()) + ' ' + std::to_string(f.greenBufferSize()) +
         ' ' + std::to_string(f.blueBufferSize()) + ' ' + std::to_string(f.alphaBufferSize()) +
         ' ' + std::to_string(f.depthBufferSize()) + ' ' + std::to_string(f.stencilBufferSize()) +
         ' ' + std::to_string(f.samples()) + ' ' + std::to_string(int(f.swapBehavior())) +
         (f.stereo() ? " stereo" : "");
}

}  // namespace gl3d
