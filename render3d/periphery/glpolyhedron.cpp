/*
 * Each polyhedron draws itself through the solids' shared routine, and a static object registers
 * both classes by name at startup so the class registry can create them with no owner.
 */
#include "render3d/periphery/glpolyhedron.h"

#include "render3d/scene/globjects.h"

namespace gl3d {

void TGLDodecahedron::DrawGeometry(TRenderContextInfo&) { DrawDodecahedron(); }

void TGLIcosahedron::DrawGeometry(TRenderContextInfo&) { DrawIcosahedron(); }

namespace {
struct TRegisterPolyhedra {
  TRegisterPolyhedra() {
    RegisterClass("TGLDodecahedron",
                  [] { return static_cast<TPersistent*>(new TGLDodecahedron(nullptr)); });
    RegisterClass("TGLIcosahedron",
                  [] { return static_cast<TPersistent*>(new TGLIcosahedron(nullptr)); });
  }
} registerPolyhedra;
}  // namespace

}  // namespace gl3d
