// Texture-coordinate calls that apply to whichever texture units the current material uses.
// Drawing code calls the fifteen Cross... entry points instead of glTexCoord*, glTexGen*,
// glTexCoordPointer, gl(En/Dis)ableClientState and gl(En/Dis)able for texturing; materials
// pick the mapping mode, and the entry points are re-pointed once per mode change, so a
// per-vertex call costs one indirect call and no test.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace gl3d {

enum TMapTexCoordMode : std::uint8_t {
  mtcmUndefined,
  mtcmNull,
  mtcmMain,
  mtcmDual,
  mtcmSecond,
  mtcmArbitrary
};

extern void (*CrossTexCoord2fProc)(GLfloat s, GLfloat t);
extern void (*CrossTexCoord2fvProc)(const GLfloat* v);
extern void (*CrossTexCoord3fProc)(GLfloat s, GLfloat t, GLfloat r);
extern void (*CrossTexCoord3fvProc)(const GLfloat* v);
extern void (*CrossTexCoord4fProc)(GLfloat s, GLfloat t, GLfloat r, GLfloat q);
extern void (*CrossTexCoord4fvProc)(const GLfloat* v);
extern void (*CrossTexGenfProc)(GLenum coord, GLenum pname, GLfloat param);
extern void (*CrossTexGenfvProc)(GLenum coord, GLenum pname, const GLfloat* params);
extern void (*CrossTexGeniProc)(GLenum coord, GLenum pname, GLint param);
extern void (*CrossTexGenivProc)(GLenum coord, GLenum pname, const GLint* params);
extern void (*CrossTexCoordPointerProc)(GLint size, GLenum type, GLsizei stride,
                                        const void* pointer);
extern void (*CrossEnableClientStateProc)(GLenum array);
extern void (*CrossDisableClientStateProc)(GLenum array);
extern void (*CrossEnableProc)(GLenum cap);
extern void (*CrossDisableProc)(GLenum cap);

TMapTexCoordMode CurrentTexCoordMappingMode();
const std::vector<GLenum>& TexCoordMappingUnits();
bool SecondTextureUnitForbidden();

void SetTexCoordMappingNull();
void SetTexCoordMappingMain();
void SetTexCoordMappingSecond();
void SetTexCoordMappingDual();
void SetTexCoordMappingUnitList(const GLenum* units, int high);
void SetTexCoordMappingUnitMask(unsigned mask);
void AddTexCoordMappingUnits(unsigned mask);
unsigned GetTexCoordMappingUnits();
// Inside a batch the setters only record the mode; it is applied once, when the outermost
// batch closes and only when it differs from the mode in force.
void BeginTexCoordMappingUpdate();
void EndTexCoordMappingUpdate();
void ForbidSecondTextureUnit();
void AllowSecondTextureUnit();

}  // namespace gl3d
