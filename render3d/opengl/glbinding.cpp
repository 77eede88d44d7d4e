// Version and extension flags, and the extension entry points of the current context.
#include "render3d/opengl/glbinding.h"

#include <dlfcn.h>

#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontext.h"

namespace gl3d {

// Starts with every flag false through the default member initialisers and stays so until
// SetGLImplementationFlags or SetWindowSystemExtensionFlags writes it; there is one copy for the
// whole process.
TGLImplementationFlags GLCaps;

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Succeeds only when the whole view is digits that fit in an int. An empty view, a sign, or a run
// too long for int fails, and then value must not be used.
bool ToInt(std::string_view digits, int& value) {
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && ptr == digits.data() + digits.size();
}

// A null pointer, as glGetString may return without a usable context, becomes an empty view. The
// version then parses as 0 and 0 and every extension test is false.
std::string_view OrEmpty(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// The handles are either both open or both null once LoadOpenGLLibraries or UnloadOpenGLLibraries
// returns.
void* glLibrary = nullptr;
void* gluLibrary = nullptr;
}  // namespace

// Only the first '.' is used, with the digit runs on either side of it. For "1.5.2 vendor" the dot
// is at 1, start goes back to 0 and end stops at the second '.', giving 1 and 5. ".5", "1." and
// "a.b" leave 0 and 0.
void ParseGLVersionString(std::string_view s, int& major, int& minor) {
  major = minor = 0;
  const size_t p = s.find('.');
  if (p == std::string_view::npos || p < 1 || p + 1 >= s.size()) return;
  if (!IsDigit(s[p - 1]) || !IsDigit(s[p + 1])) return;
  size_t start = p - 1;
  while (start > 0 && IsDigit(s[start - 1])) --start;
  size_t end = p + 1;
  while (end < s.size() && IsDigit(s[end])) ++end;
  int ma, mi;
  // ma and mi are written to the outputs only after both runs convert, so a failure leaves the 0
  // and 0 set at the top.
  if (!ToInt(s.substr(start, p - start), ma) || !ToInt(s.substr(p + 1, end - p - 1), mi)) return;
  major = ma;
  minor = mi;
}

// Only the first match is checked, and only after it. For name "GL_EXT_texture" in
// "GL_EXT_texture3D GL_EXT_texture", the match at 0 is followed by '3', so the result is false.
bool HasGLExtension(std::string_view extensions, std::string_view name) {
  const size_t p = extensions.find(name);
  if (p == std::string_view::npos) return false;
  const size_t after = p + name.size();
  return after == extensions.size() || extensions[after] == ' ';
}

void SetGLImplementationFlags(const char* glVersion, const char* gluVersion,
                              const char* glExtensions, const char* gluExtensions) {
  TGLImplementationFlags& f = GLCaps;
  int major, minor;
  ParseGLVersionString(OrEmpty(glVersion), major, minor);
  f.GLVersion1_0 = true;
  bool* versions[] = {&f.GLVersion1_1, &f.GLVersion1_2, &f.GLVersion1_3, &f.GLVersion1_4,
                      &f.GLVersion1_5};
  // For "1.3", k = 1 to 3 sets 1_1 to 1_3, and 1_4 and 1_5 stay false. Any major above 1, as in
  // "2.0", sets all five. An unparsed string leaves only 1_0 true.
  for (int k = 1; k <= 5; ++k) *versions[k - 1] = minor >= k || major > 1;

  ParseGLVersionString(OrEmpty(gluVersion), major, minor);
  f.GLUVersion1_1 = true;
  // GLU 1.1 is always assumed. "1.2" sets 1_2 but not 1_3, and a major of 2 or more sets both.
  f.GLUVersion1_2 = minor >= 2 || major > 1;
  f.GLUVersion1_3 = minor >= 3 || major > 1;

  const std::string_view gl = OrEmpty(glExtensions), glu = OrEmpty(gluExtensions);
// Each X(member, text) entry of the list becomes one assignment that tests the GL extension
// string.
#define GL3D_SET(member, text) f.member = HasGLExtension(gl, text);
  GL3D_GL_EXTENSION_FLAGS(GL3D_SET)
#undef GL3D_SET
  f.WGL_ARB_extensions_string =
      HasGLExtension(gl, "WGL_ARB_extensions_string");  // until the window system says
#define GL3D_SET(member, text) f.member = HasGLExtension(glu, text);
  GL3D_GLU_EXTENSION_FLAGS(GL3D_SET)
#undef GL3D_SET
}

// Unlike HasGLExtension, this is a bare substring test with no check of the following character.
// "WGL_ARB_pixel_format" is therefore also found inside "WGL_ARB_pixel_format_float".
void SetWindowSystemExtensionFlags(std::string_view extensions) {
#define GL3D_SET(member, text) GLCaps.member = extensions.find(text) != std::string_view::npos;
  GL3D_WS_EXTENSION_FLAGS(GL3D_SET)
#undef GL3D_SET
}

// The window-system flags are read second. That way the WGL_ARB_extensions_string value guessed
// from the GL string is replaced by the window system's own answer.
void ReadGLImplementationFlags() {
  TGLFunctions& gl = GL();
  SetGLImplementationFlags(reinterpret_cast<const char*>(gl.glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(gl.gluGetString(GLU_VERSION)),
                           reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS)),
                           reinterpret_cast<const char*>(gl.gluGetString(GLU_EXTENSIONS)));
  ReadWGLExtensionFlags();
}

void ReadWGLExtensionFlags() {
  TGLContext* context = GetCurrentGLContext();
  // With no current context the string is empty, so every window-system flag is set false.
  SetWindowSystemExtensionFlags(context ? context->WindowSystemExtensions() : std::string());
}

void* GetGLProcAddress(const char* name) {
  TGLContext* context = GetCurrentGLContext();
  return context ? context->GetProcAddressCore(name) : nullptr;
}

// With no current context, every extension entry of the system table is set to nullptr. This keeps
// a pointer resolved for an earlier context from being called.
void LoadGLExtensionProcs() {
  if (TGLContext* context = GetCurrentGLContext()) {
    LoadGLExtensionProcs(*context);
    return;
  }
  TGLFunctions& t = SystemGLFunctions();
#define GL3D_CLEAR(name, type) t.name = nullptr;
  GL3D_GL_EXTENSIONS(GL3D_CLEAR)
#undef GL3D_CLEAR
}

void LoadGLExtensionProcs(const TGLContext& context) {
  TGLFunctions& t = SystemGLFunctions();
// Each X(name, type) entry is resolved by its own spelled name. An entry the driver lacks receives
// whatever GetProcAddressCore returns for it.
#define GL3D_RESOLVE(name, type) t.name = reinterpret_cast<type>(context.GetProcAddressCore(#name));
  GL3D_GL_EXTENSIONS(GL3D_RESOLVE)
#undef GL3D_RESOLVE
}

namespace {
// What the last activation saw; a new pixel format asks again, a new vendor reloads all.
std::string lastPixelFormat;
std::string lastVendor;
}  // namespace

// With the key empty, the check in RefreshGLBinding cannot match, so the next activation goes on
// to compare vendors. lastVendor is kept, so an unchanged vendor still refreshes only the
// window-system flags.
void ForgetSeenPixelFormat() { lastPixelFormat.clear(); }

void RefreshGLBinding(const TGLContext& context) {
  std::string format = context.PixelFormatKey();
  // An empty stored key never matches, so the first call after start-up or ForgetSeenPixelFormat
  // always continues.
  if (!lastPixelFormat.empty() && format == lastPixelFormat) return;
  TGLFunctions& gl = GL();
  std::string vendor(OrEmpty(reinterpret_cast<const char*>(gl.glGetString(GL_VENDOR))));
  // On the first call lastVendor is empty. Any non-empty vendor therefore loads the entry points
  // and all flags, while an empty vendor string skips them.
  if (vendor != lastVendor) {
    LoadGLExtensionProcs(context);
    SetGLImplementationFlags(reinterpret_cast<const char*>(gl.glGetString(GL_VERSION)),
                             reinterpret_cast<const char*>(gl.gluGetString(GLU_VERSION)),
                             reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS)),
                             reinterpret_cast<const char*>(gl.gluGetString(GLU_EXTENSIONS)));
    lastVendor = std::move(vendor);
  }
  // These flags are rewritten even when the vendor is unchanged. This also replaces the
  // WGL_ARB_extensions_string value that SetGLImplementationFlags derives from the GL string.
  SetWindowSystemExtensionFlags(context.WindowSystemExtensions());
  // The key is stored only at the end, so a pixel format is counted as seen only once its flags
  // are read.
  lastPixelFormat = std::move(format);
}

bool InitOpenGLLibraries() {
  // Returns early only when both libraries are already open. Otherwise both are opened again by
  // their default names.
  if (glLibrary && gluLibrary) return true;
  return LoadOpenGLLibraries("libGL.so.1", "libGLU.so.1");
}

bool LoadOpenGLLibraries(const char* glName, const char* gluName) {
  // Unloading first means a repeat call closes the earlier handles before opening new ones.
  UnloadOpenGLLibraries();
  // RTLD_NOW resolves every symbol of the library when it is opened. RTLD_LOCAL keeps its symbols
  // from serving later-loaded libraries.
  glLibrary = dlopen(glName, RTLD_NOW | RTLD_LOCAL);
  gluLibrary = dlopen(gluName, RTLD_NOW | RTLD_LOCAL);
  // If either library fails to open, the other is closed too, so a false result leaves no handle
  // open.
  if (!glLibrary || !gluLibrary) {
    UnloadOpenGLLibraries();
    return false;
  }
  return true;
}

void UnloadOpenGLLibraries() {
  if (glLibrary) dlclose(glLibrary);
  if (gluLibrary) dlclose(gluLibrary);
  // The handles are reset even if they were already null, keeping the both-or-neither rule.
  glLibrary = gluLibrary = nullptr;
}

// Only the GL library is searched, and only through an existing handle. This returns false until
// InitOpenGLLibraries or LoadOpenGLLibraries has succeeded, and it does not open anything itself.
bool IsMesaOpenGL() { return glLibrary && dlsym(glLibrary, "glResizeBuffersMESA"); }

}  // namespace gl3d
