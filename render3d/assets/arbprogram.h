// ARB assembly programs, and what the shaders built on them share: joining program lines,
// and keeping the state cache truthful across an attribute push and pop.
#pragma once

#include <GL/gl.h>

#include <exception>
#include <string>
#include <vector>

#include "render3d/opengl/glstate.h"
#include "render3d/persistence/classes.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

// A missing program extension or a program the driver rejects.
class EArbProgramError : public Exception {
 public:
  using Exception::Exception;
};

// Generates, binds and loads an ARB program into handle. Raises EArbProgramError with
// "GL_ARB_vertex_program required!" or "GL_ARB_fragment_program required!" when the extension
// is missing, and "ARB Program Error - [Handle: h][Pos: p][Error text]" when the driver
// rejects the text (the handle then stays allocated); then any pending OpenGL error.
void CompileArbProgram(GLenum target, const std::string& programText, GLuint& handle);

// Program lines, each followed by CR LF (the last one too).
std::string JoinProgramLines(const std::vector<std::string>& lines);

// A shader whose program cannot be built (missing extension, rejected text) disables itself
// and the object is drawn with its material alone: the failure is kept in lastError and
// logged, instead of leaving the frame half drawn.
void DisableFailedShader(TGLShader& shader, const std::exception& error, std::string& lastError);

// The cached 2D and cube-map texturing of the state cache, taken before a shader pushes the
// enable attributes and changes them through the cache; after the pop, Restore makes the cache
// agree again with what the pop gave back to OpenGL.
struct TCachedTexturing {
  bool texture2D = false, cubeMap = false;
  void Save(const TGLStateCache& states);
  void Restore(TGLStateCache& states) const;
};

}  // namespace gl3d
