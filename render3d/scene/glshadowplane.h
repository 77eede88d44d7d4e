// A plane that draws itself with its material and then the flat shadow of a chosen object (or
// of the whole scene) cast by a chosen light: the geometry drawn again through a planar
// projection, in one colour, kept to the plane's pixels by the stencil and to its screen
// rectangle by the scissor.
#pragma once

#include <cstdint>
#include <functional>

#include "render3d/scene/globjects.h"

namespace gl3d {

enum TShadowPlaneOption : std::uint8_t {
  spoUseStencil = 1,
  spoScissor = 2,
  spoTransparent = 4,
  spoIgnoreZ = 8
};

class TGLShadowPlane : public TGLPlane {
 public:
  explicit TGLShadowPlane(TComponent* owner);
  ~TGLShadowPlane() override;
  const char* ClassName() const override { return "TGLShadowPlane"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLShadowPlane(owner);
  }

  TGLBaseSceneObject* ShadowingObject() const { return shadowingObject_; }
  void SetShadowingObject(TGLBaseSceneObject* object);
  TGLLightSource* ShadowedLight() const { return shadowedLight_; }
  void SetShadowedLight(TGLLightSource* light);
  TGLColor& ShadowColor() { return shadowColor_; }
  void SetShadowColor(const TGLColor& c) { shadowColor_.Assign(&c); }
  std::uint8_t ShadowOptions() const { return shadowOptions_; }
  void SetShadowOptions(std::uint8_t options);
  std::function<void(TObject*)> OnBeginRenderingShadows, OnEndRenderingShadows;

  void ObjectFreed(TGLBaseSceneObject* object) override;
  void Assign(const TPersistent* source) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  bool rendering_ = false;
  TGLBaseSceneObject* shadowingObject_ = nullptr;
  TGLLightSource* shadowedLight_ = nullptr;
  TGLColor shadowColor_;
  std::uint8_t shadowOptions_ = spoUseStencil | spoScissor;
};

}  // namespace gl3d
