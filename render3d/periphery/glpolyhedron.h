// The regular dodecahedron and icosahedron as scene objects, drawn with the solids' shared
// drawing routines (one unit across).
#pragma once

#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLDodecahedron : public TGLSceneObject {
 public:
  using TGLSceneObject::TGLSceneObject;
  const char* ClassName() const override { return "TGLDodecahedron"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLDodecahedron(owner);
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
};

class TGLIcosahedron : public TGLSceneObject {
 public:
  using TGLSceneObject::TGLSceneObject;
  const char* ClassName() const override { return "TGLIcosahedron"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLIcosahedron(owner);
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
};

}  // namespace gl3d
