/*
 * Implements the headless context over EGL, using one process-wide display that prefers the
 * surfaceless platform when the client extensions offer it. Each context renders either into a
 * pbuffer of a given size or, with no surface, into framebuffer objects only. Creation builds the
 * configuration attributes from the base class's buffer settings and takes the native context to
 * share with from nativePartner_, so sharing is decided at creation time. ShareCore later only
 * checks that two contexts have the same share root. MakeCurrentCore binds the desktop OpenGL API
 * before each make-current, then calls RefreshGLBinding with this context.
 */
#include "render3d/opengl/glcontextegl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <vector>

#include "render3d/opengl/glbinding.h"

// Outside our namespace, where EGLContext names the exception class of the 3D code.
static const ::EGLContext kNoEGLContext = EGL_NO_CONTEXT;

namespace gl3d {

namespace {

// One display per process, opened at first use and kept for the whole run.
EGLDisplay Display() {
  // A function-local static is initialized once, even with concurrent callers; a failed opening
  // stays EGL_NO_DISPLAY and is never tried again.
  static EGLDisplay display = [] {
    EGLDisplay d = EGL_NO_DISPLAY;
    // Queried on EGL_NO_DISPLAY for client extensions; the result can be nullptr, which the check
    // below handles.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && clientExtensions &&
        std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
      d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Falls back to the default display when the surfaceless platform is missing or fails.
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    // A display that cannot be initialized counts as no display.
    if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor)) d = EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}

EGLDisplay RequireDisplay() {
  EGLDisplay d = Display();
  if (d == EGL_NO_DISPLAY) throw EGLContext("No EGL display available");
  return d;
}

int SamplesFor(TGLAntiAliasing aa) {
  switch (aa) {
    case aa2x:
    // E.g. aa2xHQ gives 2 and aa4x gives 4; aaDefault and aaNone give 0, which adds no EGL_SAMPLES
    // attribute.
    case aa2xHQ: return 2;
    case aa4x:
    case aa4xHQ: return 4;
    default: return 0;
  }
}

}  // namespace

bool TGLEGLContext::Available() {
  EGLDisplay d = Display();
  if (d == EGL_NO_DISPLAY) return false;
  const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                            EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  // True when at least one configuration supports desktop OpenGL with pbuffers.
  return eglChooseConfig(d, attribs, &config, 1, &count) && count > 0;
}

TGLEGLContext::~TGLEGLContext() { DestroyBeforeDestruction(); }

void TGLEGLContext::CreateNative(int width, int height, bool pbuffer) {
  EGLDisplay d = RequireDisplay();
  // E.g. ColorBits 32 gives 8 bits per channel, 16 gives 5, and anything below 16 gives 4.
  const int channel = ColorBits() >= 24 ? 8 : ColorBits() >= 16 ? 5 : 4;
  std::vector<EGLint> attribs = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE,   channel,
                                 EGL_GREEN_SIZE,      channel,        EGL_BLUE_SIZE,  channel,
                                 EGL_ALPHA_SIZE,      AlphaBits(),    EGL_DEPTH_SIZE, DepthBits(),
                                 EGL_STENCIL_SIZE,    StencilBits()};
  // Without a pbuffer any configuration serves (the default asks for windows, which a
  // surfaceless display has none of).
  attribs.insert(attribs.end(), {EGL_SURFACE_TYPE, pbuffer ? EGL_PBUFFER_BIT : 0});
  if (const int samples = SamplesFor(AntiAliasing()))
    attribs.insert(attribs.end(), {EGL_SAMPLES, samples});
  attribs.push_back(EGL_NONE);
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Takes the first matching configuration.
  if (!eglChooseConfig(d, attribs.data(), &config, 1, &count) || count == 0)
    throw EGLContext("No EGL configuration matches the requested buffers");
  // eglCreateContext makes a context of the API bound at that moment, so desktop OpenGL is bound
  // first.
  if (!eglBindAPI(EGL_OPENGL_API)) throw EGLContext("EGL offers no desktop OpenGL");

  ::EGLContext share = kNoEGLContext;
  void* root = nullptr;
  // Shares only with a partner that already exists natively, and inherits its root, so a chain of
  // partners keeps the first context's root.
  if (nativePartner_ && nativePartner_->IsCreated()) {
    share = nativePartner_->context_;
    root = nativePartner_->shareRoot_;
  }
  ::EGLContext context = eglCreateContext(d, config, share, nullptr);
  if (context == kNoEGLContext) throw EGLContext("Cannot create the rendering context");
  EGLSurface surface = EGL_NO_SURFACE;
  if (pbuffer) {
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, size);
    if (surface == EGL_NO_SURFACE) {
      // The native context is destroyed on pbuffer failure, and the members are still unchanged at
      // that point.
      eglDestroyContext(d, context);
      throw EGLContext("Cannot create the offscreen buffer");
    }
  }
  // The members are set only after every step has succeeded.
  config_ = config;
  context_ = context;
  surface_ = surface == EGL_NO_SURFACE ? nullptr : surface;
  // A context created without a partner is its own share root.
  shareRoot_ = root ? root : context;
  width_ = pbuffer ? width : 0;
  height_ = pbuffer ? height : 0;
  ForgetSeenPixelFormat();
}

void TGLEGLContext::CreateCore(TGLOutputDevice) {
  // Without a pbuffer the context renders into framebuffer objects only.
  CreateNative(0, 0, false);
}

void TGLEGLContext::CreateOffscreenCore(TGLOutputDevice, int width, int height) {
  CreateNative(width, height, true);
}

void TGLEGLContext::ShareCore(TGLContext* other) {
  auto* egl = dynamic_cast<TGLEGLContext*>(other);
  // No native work is done here: the contexts must already share a root from creation.
  if (!egl || !egl->IsCreated() || egl->shareRoot_ != shareRoot_)
    throw EGLContext("Contexts were not created to share lists");
}

void TGLEGLContext::DestroyCore() {
  EGLDisplay d = Display();
  if (surface_) eglDestroySurface(d, surface_);
  if (context_) eglDestroyContext(d, context_);
  // A chained assignment resets all three members to nullptr, so IsCreated and a repeated
  // DestroyCore see nothing left.
  surface_ = context_ = config_ = nullptr;
  width_ = height_ = 0;
}

void TGLEGLContext::MakeCurrentCore() {
  EGLDisplay d = RequireDisplay();
  // The bound API is per thread in EGL, so it is bound again before every make-current.
  eglBindAPI(EGL_OPENGL_API);
  // With no pbuffer the context is made current with no surface, leaving framebuffer objects as
  // its only render targets.
  EGLSurface s = surface_ ? surface_ : EGL_NO_SURFACE;
  if (!eglMakeCurrent(d, s, s, context_))
    throw EGLContext("Cannot make the rendering context current");
  RefreshGLBinding(*this);
}

void TGLEGLContext::ReleaseCurrentCore() {
  // The result is not checked, so a failed release raises nothing.
  eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, kNoEGLContext);
}

void TGLEGLContext::PresentBuffers() {
  // A context without a pbuffer has nothing to swap.
  if (surface_) eglSwapBuffers(Display(), surface_);
}

void* TGLEGLContext::GetProcAddressCore(const char* name) const {
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::string TGLEGLContext::PixelFormatKey() const {
  EGLint id = 0;
  if (!config_ || !eglGetConfigAttrib(Display(), config_, EGL_CONFIG_ID, &id)) return {};
  // E.g. a configuration with id 12 gives the key "egl 12"; without a configuration the key is
  // empty.
  return "egl " + std::to_string(id);
}

std::string TGLEGLContext::WindowSystemExtensions() const {
  const char* s = Display() == EGL_NO_DISPLAY ? nullptr : eglQueryString(Display(), EGL_EXTENSIONS);
  return s ? s : "";
}

}  // namespace gl3d
