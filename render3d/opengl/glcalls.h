// The one place every OpenGL and GLU call of the 3D code goes through: a table of entry
// points. The system table holds the OpenGL 1.1 and GLU functions linked from the system
// libraries and the extension entry points resolved through the current context; a test may
// install a table of its own (see glcallrecorder.h) to count and inspect calls without any
// context. Drawing code writes GL().glEnable(GL_BLEND) and so on.
//
// To call another function, add it to the matching list below.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

namespace gl3d {

// OpenGL 1.1 entry points, linked by name.
#define GL3D_GL_FUNCTIONS(X)                                                                               \
  X(glAlphaFunc)                                                                                           \
  X(glArrayElement) X(glBegin) X(glBindTexture) X(glBitmap) X(glBlendFunc) X(glCallList) X(                \
      glCallLists) X(glClear) X(glClearColor) X(glClearDepth) X(glClearStencil) X(glClipPlane)             \
      X(glColor3f) X(glColor3fv) X(glColor4f) X(glColor4fv) X(glColor4ub) X(glColorMask) X(                \
          glColorMaterial) X(glColorPointer) X(glCopyTexImage2D) X(glCopyTexSubImage2D)                    \
          X(glCullFace) X(glDeleteLists) X(glDeleteTextures) X(glDepthFunc) X(glDepthMask) X(              \
              glDepthRange) X(glDisable) X(glDisableClientState) X(glDrawArrays) X(glDrawBuffer)           \
              X(glDrawElements) X(glDrawPixels) X(glEnable) X(glEnableClientState) X(glEnd) X(             \
                  glEndList) X(glFinish) X(glFlush) X(glFogf) X(glFogfv) X(glFogi) X(glFrontFace)          \
                  X(glFrustum) X(glGenLists) X(glGenTextures) X(glGetBooleanv) X(glGetDoublev) X(          \
                      glGetError) X(glGetFloatv) X(glGetIntegerv) X(glGetLightfv) X(glGetMaterialfv)       \
                      X(glGetString) X(glGetTexImage) X(glGetTexLevelParameteriv) X(                       \
                          glGetTexParameteriv) X(glHint) X(glInitNames) X(glInterleavedArrays)             \
                          X(glIsEnabled) X(glIsList) X(glIsTexture) X(glLightModelf) X(                    \
                              glLightModelfv) X(glLightModeli) X(glLightf) X(glLightfv)                    \
                              X(glLineStipple) X(glLineWidth) X(glListBase) X(glLoadIdentity) X(           \
                                  glLoadMatrixf) X(glLoadName) X(glMaterialf) X(glMaterialfv)              \
                                  X(glMateriali) X(glMatrixMode) X(glMultMatrixf) X(glNewList) X(          \
                                      glNormal3f) X(glNormal3fv) X(glNormalPointer) X(glOrtho)             \
                                      X(glPixelStorei) X(glPixelTransferf) X(glPointSize) X(               \
                                          glPolygonMode) X(glPolygonOffset) X(glPopAttrib)                 \
                                          X(glPopMatrix) X(glPopName) X(glPushAttrib) X(                   \
                                              glPushMatrix) X(glPushName) X(glRasterPos2f)                 \
                                              X(glRasterPos3f) X(glReadBuffer) X(glReadPixels) X(          \
                                                  glRenderMode) X(glRotatef) X(glScalef)                   \
                                                  X(glScissor) X(glSelectBuffer) X(glShadeModel) X(        \
                                                      glStencilFunc) X(glStencilMask)                      \
                                                      X(glStencilOp) X(glTexCoord2f) X(                    \
                                                          glTexCoord2fv) X(glTexCoord3f)                   \
                                                          X(glTexCoord3fv) X(glTexCoord4f) X(              \
                                                              glTexCoord4fv) X(glTexCoordPointer)          \
                                                              X(glTexEnvf) X(glTexEnvfv) X(                \
                                                                  glTexEnvi) X(glTexGenf) X(glTexGenfv)    \
                                                                  X(glTexGeni) X(glTexGeniv) X(            \
                                                                      glTexImage1D) X(glTexImage2D)        \
                                                                      X(glTexParameterf) X(                \
                                                                          glTexParameterfv)                \
                                                                          X(glTexParameteri) X(            \
                                                                              glTexSubImage2D)             \
                                                                              X(glTranslatef) X(           \
                                                                                  glVertex2f)              \
                                                                                  X(glVertex3f) X(         \
                                                                                      glVertex3fv)         \
                                                                                      X(glVertex4fv) X(    \
                                                                                          glVertexPointer) \
                                                                                          X(glViewport)

// GLU entry points, linked by name.
#define GL3D_GLU_FUNCTIONS(X)                                                                     \
  X(gluBeginSurface)                                                                              \
  X(gluBuild2DMipmaps) X(gluCylinder) X(gluDeleteNurbsRenderer) X(gluDeleteQuadric)               \
      X(gluDeleteTess) X(gluDisk) X(gluEndSurface) X(gluErrorString) X(gluGetString) X(gluLookAt) \
          X(gluNewNurbsRenderer) X(gluNewQuadric) X(gluNewTess) X(gluNurbsProperty)               \
              X(gluNurbsSurface) X(gluOrtho2D) X(gluPartialDisk) X(gluPerspective)                \
                  X(gluPickMatrix) X(gluProject) X(gluQuadricDrawStyle) X(gluQuadricNormals)      \
                      X(gluQuadricOrientation) X(gluQuadricTexture) X(gluScaleImage) X(gluSphere) \
                          X(gluTessBeginContour) X(gluTessBeginPolygon) X(gluTessCallback)        \
                              X(gluTessEndContour) X(gluTessEndPolygon) X(gluTessNormal)          \
                                  X(gluTessProperty) X(gluTessVertex) X(gluUnProject)

// Extension entry points, resolved by name through the current context (LoadGLExtensionProcs);
// empty when the driver does not know them. Callers test the extension flag or the pointer.
#define GL3D_GL_EXTENSIONS(X)                                            \
  X(glActiveTextureARB, PFNGLACTIVETEXTUREARBPROC)                       \
  X(glClientActiveTextureARB, PFNGLCLIENTACTIVETEXTUREARBPROC)           \
  X(glMultiTexCoord2fARB, PFNGLMULTITEXCOORD2FARBPROC)                   \
  X(glMultiTexCoord2fvARB, PFNGLMULTITEXCOORD2FVARBPROC)                 \
  X(glMultiTexCoord3fARB, PFNGLMULTITEXCOORD3FARBPROC)                   \
  X(glMultiTexCoord3fvARB, PFNGLMULTITEXCOORD3FVARBPROC)                 \
  X(glMultiTexCoord4fARB, PFNGLMULTITEXCOORD4FARBPROC)                   \
  X(glMultiTexCoord4fvARB, PFNGLMULTITEXCOORD4FVARBPROC)                 \
  X(glLoadTransposeMatrixfARB, PFNGLLOADTRANSPOSEMATRIXFARBPROC)         \
  X(glPointParameterfARB, PFNGLPOINTPARAMETERFARBPROC)                   \
  X(glPointParameterfvARB, PFNGLPOINTPARAMETERFVARBPROC)                 \
  X(glLockArraysEXT, PFNGLLOCKARRAYSEXTPROC)                             \
  X(glUnlockArraysEXT, PFNGLUNLOCKARRAYSEXTPROC)                         \
  X(glGenProgramsARB, PFNGLGENPROGRAMSARBPROC)                           \
  X(glBindProgramARB, PFNGLBINDPROGRAMARBPROC)                           \
  X(glProgramStringARB, PFNGLPROGRAMSTRINGARBPROC)                       \
  X(glProgramLocalParameter4fvARB, PFNGLPROGRAMLOCALPARAMETER4FVARBPROC) \
  X(glDeleteProgramsARB, PFNGLDELETEPROGRAMSARBPROC)                     \
  X(glVertexArrayRangeNV, PFNGLVERTEXARRAYRANGENVPROC)                   \
  X(glFlushVertexArrayRangeNV, PFNGLFLUSHVERTEXARRAYRANGENVPROC)

// Holds one function pointer per entry of the three lists, each named after its function and null
// by default, so a default-constructed table reaches nothing until its slots are filled.
// SystemGLFunctions fills the linked slots; the recorder fills every slot with a stub. Because
// member names equal function names, the same lists can generate members, ids, names and stubs.
// Adding a list entry therefore adds all of these at once, and a linked entry must also exist in
// the system libraries, since its address is taken by name.
struct TGLFunctions {
// The slot type is taken from the prototype in gl.h or glu.h, so stubs and linked functions must
// match it exactly. The :: names the library function at global scope rather than a member of the
// same name.
#define GL3D_DECLARE_LINKED(name) decltype(&::name) name = nullptr;
// Extension functions get no linkable declaration here, so their slot type is the pointer typedef
// from glext.h given as the list's second argument.
#define GL3D_DECLARE_EXTENSION(name, type) type name = nullptr;
  // Members follow list order (GL, then GLU, then extensions), the same order the recorder uses
  // for its ids and names.
  GL3D_GL_FUNCTIONS(GL3D_DECLARE_LINKED)
  GL3D_GLU_FUNCTIONS(GL3D_DECLARE_LINKED)
  GL3D_GL_EXTENSIONS(GL3D_DECLARE_EXTENSION)
#undef GL3D_DECLARE_LINKED
#undef GL3D_DECLARE_EXTENSION
};

// The table of the system libraries (extension entries filled by LoadGLExtensionProcs).
TGLFunctions& SystemGLFunctions();

namespace detail {
// This pointer is defined in glcalls.cpp and starts at the system table. SetGLFunctions maps
// nullptr back to the system table, so it is never set to null, and GL() dereferences it without a
// check.
extern TGLFunctions* activeGLFunctions;
}

// The table in use.
inline TGLFunctions& GL() { return *detail::activeGLFunctions; }

// Makes table the one in use (nullptr: the system table again); returns the previous one.
TGLFunctions* SetGLFunctions(TGLFunctions* table);

}  // namespace gl3d
