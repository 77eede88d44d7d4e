/*
 * Keeps one mapping mode and a unit list in file-scope state, and re-points the fifteen public
 * function pointers to match that mode. Two templates supply a do-nothing, main, second, dual and
 * listed-units variant of each call. Coordinate calls reach other units through the multitexture
 * entry point with the unit as an argument. Generation, enable and array calls instead switch the
 * active or client-active unit around the plain call and end on unit 0. Every setter goes through
 * Select, which defers to an open batch. Forbidding the second unit turns its modes into narrower
 * ones.
 */
#include "render3d/opengl/xopengl.h"

#include "render3d/opengl/glcalls.h"

namespace gl3d {

namespace {

// The mode whose variants the pointers now hold. It starts as mtcmNull to match the initial Null
// pointers, so a first SetTexCoordMappingNull changes nothing.
TMapTexCoordMode currentMode = mtcmNull;
// Meaningful only while batchDepth is above 0; it holds the mode to apply when the outermost batch
// closes.
TMapTexCoordMode pendingMode = mtcmNull;
int batchDepth = 0;
// Read at every call by the Arbitrary variants, and turned back into a mask by
// GetTexCoordMappingUnits.
std::vector<GLenum> units;
bool secondForbidden = false;

void Active(GLenum unit) {
  // Skipped when GL() holds no such entry point; the plain call then runs on whichever unit is
  // active.
  if (auto f = GL().glActiveTextureARB) f(unit);
}
void ClientActive(GLenum unit) {
  if (auto f = GL().glClientActiveTextureARB) f(unit);
}

// Texture coordinates: the plain call or its multitexture twin per unit.
template <auto Plain, auto Multi, typename... A>
struct TCoordTargets {
  static void Null(A...) {}
  static void Main(A... a) { (GL().*Plain)(a...); }
  static void Second(A... a) {
    if (auto f = GL().*Multi) f(GL_TEXTURE1_ARB, a...);
  }
  static void Dual(A... a) {
    Main(a...);
    Second(a...);
  }
  static void Arbitrary(A... a) {
    if (auto f = GL().*Multi)
      for (GLenum u : units) f(u, a...);
  }
};

// Server-side texture state (generation, enables): the plain call under each active unit.
// Client-side state (arrays): the same under each client active unit.
template <void (*Select)(GLenum), auto Plain, typename... A>
struct TUnitTargets {
  static void Null(A...) {}
  static void Main(A... a) { (GL().*Plain)(a...); }
  // Unit 0 is left active afterwards, whatever unit was active before the call.
  static void Second(A... a) {
    Select(GL_TEXTURE1_ARB);
    Main(a...);
    Select(GL_TEXTURE0_ARB);
  }
  static void Dual(A... a) {
    Main(a...);
    Second(a...);
  }
  static void Arbitrary(A... a) {
    for (GLenum u : units) {
      Select(u);
      Main(a...);
    }
    // Ends on unit 0 even when the list is empty or does not contain it.
    Select(GL_TEXTURE0_ARB);
  }
};

using TC2f = TCoordTargets<&TGLFunctions::glTexCoord2f, &TGLFunctions::glMultiTexCoord2fARB,
                           GLfloat, GLfloat>;
using TC2fv = TCoordTargets<&TGLFunctions::glTexCoord2fv, &TGLFunctions::glMultiTexCoord2fvARB,
                            const GLfloat*>;
using TC3f = TCoordTargets<&TGLFunctions::glTexCoord3f, &TGLFunctions::glMultiTexCoord3fARB,
                           GLfloat, GLfloat, GLfloat>;
using TC3fv = TCoordTargets<&TGLFunctions::glTexCoord3fv, &TGLFunctions::glMultiTexCoord3fvARB,
                            const GLfloat*>;
using TC4f = TCoordTargets<&TGLFunctions::glTexCoord4f, &TGLFunctions::glMultiTexCoord4fARB,
                           GLfloat, GLfloat, GLfloat, GLfloat>;
using TC4fv = TCoordTargets<&TGLFunctions::glTexCoord4fv, &TGLFunctions::glMultiTexCoord4fvARB,
                            const GLfloat*>;
using TGenf = TUnitTargets<&Active, &TGLFunctions::glTexGenf, GLenum, GLenum, GLfloat>;
using TGenfv = TUnitTargets<&Active, &TGLFunctions::glTexGenfv, GLenum, GLenum, const GLfloat*>;
using TGeni = TUnitTargets<&Active, &TGLFunctions::glTexGeni, GLenum, GLenum, GLint>;
using TGeniv = TUnitTargets<&Active, &TGLFunctions::glTexGeniv, GLenum, GLenum, const GLint*>;
using TEnable = TUnitTargets<&Active, &TGLFunctions::glEnable, GLenum>;
using TDisable = TUnitTargets<&Active, &TGLFunctions::glDisable, GLenum>;
using TPointer = TUnitTargets<&ClientActive, &TGLFunctions::glTexCoordPointer, GLint, GLenum,
                              GLsizei, const void*>;
using TEnableClient = TUnitTargets<&ClientActive, &TGLFunctions::glEnableClientState, GLenum>;
using TDisableClient = TUnitTargets<&ClientActive, &TGLFunctions::glDisableClientState, GLenum>;

// Sets all fifteen pointers from one Kind, so the entry points never mix variants of different
// modes.
#define GL3D_POINT_ALL(Kind)                           \
  CrossTexCoord2fProc = &TC2f::Kind;                   \
  CrossTexCoord2fvProc = &TC2fv::Kind;                 \
  CrossTexCoord3fProc = &TC3f::Kind;                   \
  CrossTexCoord3fvProc = &TC3fv::Kind;                 \
  CrossTexCoord4fProc = &TC4f::Kind;                   \
  CrossTexCoord4fvProc = &TC4fv::Kind;                 \
  CrossTexGenfProc = &TGenf::Kind;                     \
  CrossTexGenfvProc = &TGenfv::Kind;                   \
  CrossTexGeniProc = &TGeni::Kind;                     \
  CrossTexGenivProc = &TGeniv::Kind;                   \
  CrossTexCoordPointerProc = &TPointer::Kind;          \
  CrossEnableClientStateProc = &TEnableClient::Kind;   \
  CrossDisableClientStateProc = &TDisableClient::Kind; \
  CrossEnableProc = &TEnable::Kind;                    \
  CrossDisableProc = &TDisable::Kind;

void Apply(TMapTexCoordMode mode) {
  switch (mode) {
    case mtcmMain: GL3D_POINT_ALL(Main) break;
    case mtcmDual: GL3D_POINT_ALL(Dual) break;
    case mtcmSecond: GL3D_POINT_ALL(Second) break;
    case mtcmArbitrary: GL3D_POINT_ALL(Arbitrary) break;
    // mtcmUndefined and any other value get the Null variants, yet currentMode below records the
    // value that was passed in.
    default: GL3D_POINT_ALL(Null) break;
  }
  currentMode = mode;
}

// Skipping Apply for an unchanged mode is enough even for mtcmArbitrary with a new list, because
// the Arbitrary variants read units at each call.
void Select(TMapTexCoordMode mode) {
  if (batchDepth > 0)
    pendingMode = mode;
  else if (currentMode != mode)
    Apply(mode);
}

}  // namespace

// Until a material selects a mode every cross-texturing call does nothing.
void (*CrossTexCoord2fProc)(GLfloat, GLfloat) = &TC2f::Null;
void (*CrossTexCoord2fvProc)(const GLfloat*) = &TC2fv::Null;
void (*CrossTexCoord3fProc)(GLfloat, GLfloat, GLfloat) = &TC3f::Null;
void (*CrossTexCoord3fvProc)(const GLfloat*) = &TC3fv::Null;
void (*CrossTexCoord4fProc)(GLfloat, GLfloat, GLfloat, GLfloat) = &TC4f::Null;
void (*CrossTexCoord4fvProc)(const GLfloat*) = &TC4fv::Null;
void (*CrossTexGenfProc)(GLenum, GLenum, GLfloat) = &TGenf::Null;
void (*CrossTexGenfvProc)(GLenum, GLenum, const GLfloat*) = &TGenfv::Null;
void (*CrossTexGeniProc)(GLenum, GLenum, GLint) = &TGeni::Null;
void (*CrossTexGenivProc)(GLenum, GLenum, const GLint*) = &TGeniv::Null;
void (*CrossTexCoordPointerProc)(GLint, GLenum, GLsizei, const void*) = &TPointer::Null;
void (*CrossEnableClientStateProc)(GLenum) = &TEnableClient::Null;
void (*CrossDisableClientStateProc)(GLenum) = &TDisableClient::Null;
void (*CrossEnableProc)(GLenum) = &TEnable::Null;
void (*CrossDisableProc)(GLenum) = &TDisable::Null;

TMapTexCoordMode CurrentTexCoordMappingMode() { return currentMode; }
const std::vector<GLenum>& TexCoordMappingUnits() { return units; }
bool SecondTextureUnitForbidden() { return secondForbidden; }

void SetTexCoordMappingNull() { Select(mtcmNull); }
void SetTexCoordMappingMain() { Select(mtcmMain); }

void SetTexCoordMappingSecond() {
  if (secondForbidden)
    SetTexCoordMappingNull();
  else
    Select(mtcmSecond);
}

void SetTexCoordMappingDual() {
  if (secondForbidden)
    SetTexCoordMappingMain();
  else
    Select(mtcmDual);
}

// high is the index of the last entry, so -1 gives an empty list. The list changes at once, even
// inside a batch. When the second unit is forbidden, GL_TEXTURE1_ARB is dropped: {unit 0, unit 1,
// unit 3} keeps units 0 and 3.
void SetTexCoordMappingUnitList(const GLenum* list, int high) {
  units.clear();
  for (int i = 0; i <= high; ++i)
    if (!(secondForbidden && list[i] == GL_TEXTURE1_ARB)) units.push_back(list[i]);
  Select(mtcmArbitrary);
}

void SetTexCoordMappingUnitMask(unsigned mask) {
  GLenum list[8];
  int n = 0;
  // Bit k selects GL_TEXTURE0_ARB + k. Mask 5 gives units 0 and 2 and high 1; mask 0 gives high
  // -1, an empty Arbitrary list.
  for (int k = 0; k < 8; ++k)
    if (mask & (1u << k)) list[n++] = GL_TEXTURE0_ARB + GLenum(k);
  SetTexCoordMappingUnitList(list, n - 1);
}

// The result is always Arbitrary. A current Main (mask 1) plus 2 gives mask 3 as a two-unit list,
// not mtcmDual.
void AddTexCoordMappingUnits(unsigned mask) {
  SetTexCoordMappingUnitMask(mask | GetTexCoordMappingUnits());
}

unsigned GetTexCoordMappingUnits() {
  // Inside a batch the pending mode is reported, so AddTexCoordMappingUnits builds on what the
  // batch will apply.
  switch (batchDepth > 0 ? pendingMode : currentMode) {
    case mtcmMain: return 1;
    case mtcmDual: return 3;
    case mtcmSecond: return 2;
    case mtcmArbitrary: {
      unsigned mask = 0;
      // Each unit sets bit u - GL_TEXTURE0_ARB; units coming from the mask setter land in bits 0
      // to 7.
      for (GLenum u : units) mask |= 1u << (u - GL_TEXTURE0_ARB);
      return mask;
    }
    default: return 0;
  }
}

void BeginTexCoordMappingUpdate() {
  // Only the outermost Begin snapshots the mode in force.
  if (batchDepth++ == 0) pendingMode = currentMode;
}

void EndTexCoordMappingUpdate() {
  // An End without a matching Begin is ignored.
  if (batchDepth == 0) return;
  // An inner End, or an unchanged mode, applies nothing; a list changed during the batch is
  // already in units.
  if (--batchDepth > 0 || pendingMode == currentMode) return;
  // Through the setters: a second unit forbidden while the batch was open stays off.
  switch (pendingMode) {
    case mtcmMain: SetTexCoordMappingMain(); break;
    case mtcmDual: SetTexCoordMappingDual(); break;
    case mtcmSecond: SetTexCoordMappingSecond(); break;
    case mtcmArbitrary: {
      // Copied because SetTexCoordMappingUnitList clears units before reading its list argument.
      const std::vector<GLenum> list = units;
      SetTexCoordMappingUnitList(list.data(), int(list.size()) - 1);
      break;
    }
    default: SetTexCoordMappingNull(); break;
  }
}

// Affects only later setter calls; the mode already in force stays as it is.
void ForbidSecondTextureUnit() { secondForbidden = true; }
void AllowSecondTextureUnit() { secondForbidden = false; }

}  // namespace gl3d
