/*
 * Builds the system table once from the linked GL and GLU functions, leaving extension slots null,
 * and holds the pointer to the table in use, which SetGLFunctions swaps and GL() reads.
 */
#include "render3d/opengl/glcalls.h"

namespace gl3d {

TGLFunctions& SystemGLFunctions() {
  static TGLFunctions table = [] {
    TGLFunctions t;
#define GL3D_LINK(name) t.name = &::name;
    GL3D_GL_FUNCTIONS(GL3D_LINK)
    GL3D_GLU_FUNCTIONS(GL3D_LINK)
#undef GL3D_LINK
    return t;
  }();
  return table;
}

namespace detail {
TGLFunctions* activeGLFunctions = &SystemGLFunctions();
}

TGLFunctions* SetGLFunctions(TGLFunctions* table) {
  TGLFunctions* previous = detail::activeGLFunctions;
  detail::activeGLFunctions = table ? table : &SystemGLFunctions();
  return previous;
}

}  // namespace gl3d
