// The cel shader: the object is drawn through a vertex program that turns its lighting into
// a coordinate of a one-dimensional shade texture (flat bands of light), optionally over its
// own texture, then once more as a dark outline of its back faces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/arbprogram.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/gltexture.h"

namespace gl3d {

// The set CelShaderOptions, one bit per value.
enum TGLCelShaderOption : std::uint8_t {
  csoOutlines = 1,
  csoTextured = 2,
  csoNoBuildShadeTexture = 4
};
using TGLCelShaderGetIntensity = std::function<void(TObject* sender, std::uint8_t& intensity)>;

class TGLCelShader : public TGLShader {
 public:
  explicit TGLCelShader(TComponent* owner = nullptr);
  ~TGLCelShader() override;
  const char* ClassName() const override { return "TGLCelShader"; }

  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float value);
  std::uint8_t CelShaderOptions() const { return celShaderOptions_; }
  // Rebuilds the shade texture; the vertex program is compiled again at the next apply.
  void SetCelShaderOptions(std::uint8_t value);
  TGLColor& OutlineColor() { return *outlineColor_; }
  void SetOutlineColor(const TGLColor& color);
  TGLCelShaderGetIntensity OnGetIntensity;
  TGLTexture& ShadeTexture() { return *shadeTexture_; }
  GLuint VertexProgramHandle() const { return vertexProgram_; }
  const std::string& LastError() const { return lastError_; }

  // Called once the properties are set: builds the shade texture.
  void Loaded() { BuildShadeTexture(); }
  // A 128 x 1 ramp of flat light bands (unless csoNoBuildShadeTexture is set).
  void BuildShadeTexture();
  std::vector<std::string> GenerateVertexProgram() const;

 protected:
  void ShaderApply(TRenderContextInfo& rci, TObject* sender) override;
  bool ShaderUnApply(TRenderContextInfo& rci) override;
  void TearDownResources() override { DeleteVertexProgram(); }

 private:
  void DeleteVertexProgram();

  float outlineWidth_ = 3;
  std::uint8_t celShaderOptions_ = csoOutlines;
  GLuint vertexProgram_ = 0;
  std::unique_ptr<TGLTexture> shadeTexture_;
  bool outlinePass_ = false, unApplyShadeTexture_ = false;
  std::unique_ptr<TGLColor> outlineColor_;
  std::string lastError_;
  TCachedTexturing cachedTexturing_;
};

}  // namespace gl3d
