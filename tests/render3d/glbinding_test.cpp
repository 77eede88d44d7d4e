/*
 * These tests check how the binding reads driver answers into the global GLCaps flags: version
 * parsing, version and extension flags, whole-name extension matching, and when RefreshGLBinding
 * reloads. TGLCallRecorder routes glGetString to a counting stub, and TFormatContext counts the
 * entry-point lookups and window-system reads a refresh makes. GLCaps is shared by every test, and
 * each call to SetGLImplementationFlags or SetWindowSystemExtensionFlags recomputes its flags. So
 * a check only holds until the next such call.
 */
#include "render3d/opengl/glbinding.h"

#include <gtest/gtest.h>

#include <string>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glcontext.h"

using namespace gl3d;

// Per the table, major and minor come from the first "digits.digits" run, even after leading text
// such as "Vendor 1.3". A dot without digits on both sides, text without a number, or a major too
// large for int all give 0.0.
TEST(GLBinding, VersionStrings) {
  struct {
    const char* text;
    int major, minor;
  } const cases[] = {
      {"1.1.0", 1, 1},      {"1.5.2 Vendor Build 1234", 1, 5},
      {"2.0.1", 2, 0},      {"2.0", 2, 0},
      {"Vendor 1.3", 1, 3}, {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
      {".5", 0, 0},         {"1.", 0, 0},
      {"1.x", 0, 0},        {"no version", 0, 0},
      {"", 0, 0},           {"99999999999.1", 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that the parser writes both outputs on every input, failures included.
    int major = -1, minor = -1;
    ParseGLVersionString(c.text, major, minor);
    EXPECT_EQ(major, c.major) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
  }
}

TEST(GLBinding, VersionFlags) {
  // Version 1.1 sets the flags up to 1.1 only, and the GLU string "1.3" sets GLUVersion1_3.
  SetGLImplementationFlags("1.1.0", "1.3", "", "");
  EXPECT_TRUE(GLCaps.GLVersion1_0);
  EXPECT_TRUE(GLCaps.GLVersion1_1);
  EXPECT_FALSE(GLCaps.GLVersion1_2);
  EXPECT_TRUE(GLCaps.GLUVersion1_3);
  // A 2.x version implies every 1.x flag. GLU "1.2" clears the GLU 1.3 flag left by the previous
  // call.
  SetGLImplementationFlags("2.0.1", "1.2", "", "");
  EXPECT_TRUE(GLCaps.GLVersion1_1 && GLCaps.GLVersion1_2 && GLCaps.GLVersion1_3 &&
              GLCaps.GLVersion1_4 && GLCaps.GLVersion1_5);
  EXPECT_FALSE(GLCaps.GLUVersion1_3);
  // With no strings at all, 1.0 is the only version flag still set.
  SetGLImplementationFlags(nullptr, nullptr, nullptr, nullptr);  // a context that answers nothing
  EXPECT_TRUE(GLCaps.GLVersion1_0);
  EXPECT_FALSE(GLCaps.GLVersion1_1);
}

TEST(GLBinding, ExtensionStrings) {
  // An empty list matches nothing, and a name standing alone at either end of the list matches.
  // When a longer name that begins with the same text comes first, false is expected.
  EXPECT_FALSE(HasGLExtension("GL_ARB_shadow_ambient GL_ARB_shadow", "GL_ARB_shadow"));
  EXPECT_TRUE(HasGLExtension("GL_EXT_abgr GL_ARB_shadow", "GL_ARB_shadow"));
  EXPECT_TRUE(HasGLExtension("GL_ARB_shadow GL_EXT_abgr", "GL_ARB_shadow"));
  EXPECT_FALSE(HasGLExtension("", "GL_ARB_shadow"));

  SetGLImplementationFlags("1.5", "1.3",
                           "GL_ARB_multisample GL_ARB_multitexture GL_EXT_stencil_two_side",
                           "GLU_EXT_nurbs_tessellator GLU_EXT_object_space_tess");
  EXPECT_FALSE(GLCaps.ARB_multisample);  // first name: the leading blank does not match
  EXPECT_TRUE(GLCaps.ARB_multitexture);
  EXPECT_TRUE(GLCaps.EXT_stencil_two_side);
  EXPECT_TRUE(GLCaps.GLUEXT_object_space_tess);
  EXPECT_FALSE(GLCaps.GLUEXT_TEXTURE);
  // Set between two blanks, ARB_multisample is found. The WGL_ prefixed copy does not count for
  // it.
  SetGLImplementationFlags("1.5", "1.3", "GL_EXT_abgr GL_ARB_multisample WGL_ARB_multisample", "");
  EXPECT_TRUE(GLCaps.ARB_multisample);

  SetWindowSystemExtensionFlags("WGL_ARB_pixel_format WGL_EXT_swap_control WGL_ARB_pbuffer");
  EXPECT_TRUE(GLCaps.WGL_ARB_pixel_format);
  EXPECT_TRUE(GLCaps.WGL_EXT_swap_control);
  EXPECT_FALSE(GLCaps.WGL_ARB_pbuffer);  // last name: no trailing blank
  // The window-system list is matched apart from the GL list: its first name is found here.
  SetWindowSystemExtensionFlags("WGL_ARB_pbuffer WGL_ARB_pixel_format");
  EXPECT_TRUE(GLCaps.WGL_ARB_pbuffer);
  // An empty list clears every window-system flag, including those set before.
  SetWindowSystemExtensionFlags("");
  EXPECT_FALSE(GLCaps.WGL_ARB_pixel_format || GLCaps.WGL_ARB_pbuffer ||
               GLCaps.WGL_ARB_extensions_string);
}

namespace {
// A context that names its pixel format and counts what the binding asks of it.
class TFormatContext : public TGLContext {
 public:
  bool IsCreated() const override { return false; }
  void PresentBuffers() override {}
  TGLOutputDevice OutputDevice() const override { return nullptr; }
  // Returns null, so nothing is loaded. The test takes any lookup as the sign of a full reload.
  void* GetProcAddressCore(const char*) const override {
    ++procLookups;
    return nullptr;
  }
  // The one name returned sets the swap-control flag checked after the loop.
  std::string WindowSystemExtensions() const override {
    ++windowSystemReads;
    return "WGL_EXT_swap_control";
  }
  // RefreshGLBinding compares this key with the last one it saw to decide what to read again.
  std::string PixelFormatKey() const override { return format; }
  std::string format;
  // These are mutable because the overrides that count them are const.
  mutable int procLookups = 0, windowSystemReads = 0;

 protected:
  void MakeCurrentCore() override {}
  void ReleaseCurrentCore() override {}
  void CreateCore(TGLOutputDevice) override {}
  void CreateOffscreenCore(TGLOutputDevice, int, int) override {}
  void ShareCore(TGLContext*) override {}
  void DestroyCore() override {}
};

// These are file-scope because the call table takes a plain function pointer, which cannot
// capture.
const char* vendor = "";
int vendorReads = 0, versionReads = 0;
// Counts reads of GL_VENDOR and GL_VERSION. The version "2.1 test" is why GLVersion1_2 holds at
// the end, and other names get an empty string.
const GLubyte* DriverString(GLenum name) {
  const char* text = "";
  if (name == GL_VENDOR) ++vendorReads, text = vendor;
  if (name == GL_VERSION) ++versionReads, text = "2.1 test";
  return reinterpret_cast<const GLubyte*>(text);
}
}  // namespace

TEST(GLBinding, LoadersRunAgainOnlyForAnotherPixelFormat) {
  TGLCallRecorder gl;
  gl.Table().glGetString = &DriverString;
  TFormatContext context;
  struct TStep {
    const char* format;
    const char* vendor;
    bool newContext;
    int vendorReads, versionReads, windowSystemReads;
  };
  // Each step gives what it reads: the vendor, the GL version (the full reload) and the
  // window-system extensions.
  const TStep steps[] = {
      {"A", "Vendor one", true, 1, 1, 1},   // a new context: everything
      {"A", "Vendor one", false, 0, 0, 0},  // the same format again: nothing
      {"B", "Vendor one", false, 1, 0, 1},  // another format, same vendor: window-system flags only
      {"C", "Vendor two", false, 1, 1, 1},  // another format and vendor: everything
      {"C", "Vendor two", true, 1, 0, 1},   // a new context of that format: asks again
      {"C", "Vendor two", false, 0, 0, 0},
  };
  for (const TStep& step : steps) {
    // Counters are reset before each step, so each row states what a single refresh reads.
    vendorReads = versionReads = context.windowSystemReads = context.procLookups = 0;
    context.format = step.format;
    vendor = step.vendor;
    // Forgetting the seen format makes the next refresh read the vendor again. In the fifth row
    // the vendor is unchanged, so the version is not reloaded.
    if (step.newContext) ForgetSeenPixelFormat();
    RefreshGLBinding(context);
    EXPECT_EQ(vendorReads, step.vendorReads) << step.format << " " << step.vendor;
    EXPECT_EQ(versionReads, step.versionReads) << step.format << " " << step.vendor;
    // Entry points are looked up only in a full reload, that is when the version is read.
    EXPECT_EQ(context.procLookups > 0, step.versionReads > 0) << step.format << " " << step.vendor;
    EXPECT_EQ(context.windowSystemReads, step.windowSystemReads)
        << step.format << " " << step.vendor;
  }
  EXPECT_TRUE(GLCaps.WGL_EXT_swap_control);
  EXPECT_TRUE(GLCaps.GLVersion1_2);
}
