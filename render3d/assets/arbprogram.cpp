/*
 * Builds ARB assembly programs and holds what the ARB shaders share. CompileArbProgram checks the
 * extension, then generates, binds and loads the text, and turns a driver rejection into an
 * EArbProgramError. DisableFailedShader is where such an error ends: it records and logs the error
 * and switches the shader off. TCachedTexturing saves two cached enable flags before an attribute
 * push, and after the pop brings the cache back in line with them.
 */
#include "render3d/assets/arbprogram.h"

#include <QtGlobal>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontext.h"

namespace gl3d {

void CompileArbProgram(GLenum target, const std::string& programText, GLuint& handle) {
  // Both the capability flag and the loaded entry point are required; a flag without the function
  // pointer would crash at the generate call below.
  if (target == GL_VERTEX_PROGRAM_ARB && (!GLCaps.ARB_vertex_program || !GL().glGenProgramsARB))
    throw EArbProgramError("GL_ARB_vertex_program required!");
  if (target == GL_FRAGMENT_PROGRAM_ARB && (!GLCaps.ARB_fragment_program || !GL().glGenProgramsARB))
    throw EArbProgramError("GL_ARB_fragment_program required!");
  GL().glGenProgramsARB(1, &handle);
  GL().glBindProgramARB(target, handle);
  GL().glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(programText.size()),
                          programText.data());
  // The driver reports -1 when the text loaded; any other value is the byte offset of the first
  // error. For that reason this query must follow glProgramStringARB directly.
  GLint errorPosition = -1;
  GL().glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
  if (errorPosition >= 0) {
    const GLubyte* text = GL().glGetString(GL_PROGRAM_ERROR_STRING_ARB);
    throw EArbProgramError("ARB Program Error - [Handle: " + std::to_string(handle) +
                           "][Pos: " + std::to_string(errorPosition) + "][Error " +
                           (text ? reinterpret_cast<const char*>(text) : "") + "]");
  }
  // This runs only after a clean load, so it catches errors the error position does not report.
  RaiseIfGLError();
}

std::string JoinProgramLines(const std::vector<std::string>& lines) {
  std::string text;
  // For example, {"!!ARBvp1.0", "END"} gives "!!ARBvp1.0\r\nEND\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void DisableFailedShader(TGLShader& shader, const std::exception& error, std::string& lastError) {
  lastError = error.what();
  qWarning("%s %s disabled: %s", shader.ClassName(), shader.Name().c_str(), error.what());
  shader.SetEnabled(false);
}

void TCachedTexturing::Save(const TGLStateCache& states) {
  texture2D = states.IsStateEnabled(stTexture2D);
  cubeMap = states.IsStateEnabled(stTextureCubeMap);
}

void TCachedTexturing::Restore(TGLStateCache& states) const {
  // The cache is only called when its flag differs from the saved one, so no redundant enable or
  // disable goes through it.
  auto sync = [&](TGLState state, bool enabled) {
    if (states.IsStateEnabled(state) == enabled) return;
    if (enabled)
      states.EnableState(state);
    else
      states.DisableState(state);
  };
  sync(stTexture2D, texture2D);
  sync(stTextureCubeMap, cubeMap);
}

}  // namespace gl3d
