// The outline shader: the object is drawn normally, then its back faces once more as lines
// of one colour, which leaves a contour around it. Nothing is outlined in a shadow.
#pragma once

#include <memory>

#include "render3d/assets/arbprogram.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

class TGLOutlineShader : public TGLShader {
 public:
  explicit TGLOutlineShader(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TGLOutlineShader"; }

  // Changed in place, without notification.
  TGLColor& LineColor() { return *lineColor_; }
  bool LineSmooth() const { return lineSmooth_; }
  void SetLineSmooth(bool value);
  float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float value);
  // 1 after apply, 2 while the outline is drawn.
  int PassCount() const { return pass_; }

 protected:
  void ShaderApply(TRenderContextInfo& rci, TObject* sender) override;
  bool ShaderUnApply(TRenderContextInfo& rci) override;

 private:
  int pass_ = 0;
  std::unique_ptr<TGLColor> lineColor_;
  bool lineSmooth_ = false;
  float lineWidth_ = 2;
  TCachedTexturing cachedTexturing_;
};

}  // namespace gl3d
