// The bump shader: per-light passes that light a normal map, either with the dot-product
// texture combiner (the light vector packed into the primary colour by a vertex program) or
// with a fragment program (diffuse, optional specular, attenuation and parallax), then an
// optional diffuse-texture pass and an ambient pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render3d/assets/arbprogram.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

enum TBumpMethod : std::uint8_t { bmDot3TexCombiner, bmBasicARBFP };
enum TBumpSpace : std::uint8_t { bsObject, bsTangentExternal, bsTangentQuaternion };
// The set BumpOptions, bit = 1 << value.
enum TBumpOption : std::uint8_t {
  boDiffuseTexture2,
  boSpecularTexture3,
  boUseSecondaryTexCoords,
  boLightAttenuation,
  boParallaxMapping
};
enum TSpecularMode : std::uint8_t { smOff, smBlinn, smPhong };

class TGLBumpShader : public TGLShader {
 public:
  explicit TGLBumpShader(TComponent* owner = nullptr);
  ~TGLBumpShader() override;
  const char* ClassName() const override { return "TGLBumpShader"; }

  TBumpMethod BumpMethod() const { return bumpMethod_; }
  void SetBumpMethod(TBumpMethod value);
  TBumpSpace BumpSpace() const { return bumpSpace_; }
  void SetBumpSpace(TBumpSpace value);
  std::uint8_t BumpOptions() const { return bumpOptions_; }
  void SetBumpOptions(std::uint8_t value);
  bool HasOption(TBumpOption option) const { return bumpOptions_ & (1u << option); }
  TSpecularMode SpecularMode() const { return specularMode_; }
  void SetSpecularMode(TSpecularMode value);
  bool DesignTimeEnabled() const { return designTimeEnabled_; }
  void SetDesignTimeEnabled(bool value);
  float ParallaxOffset() const { return parallaxOffset_; }
  void SetParallaxOffset(float value);
  const std::string& LastError() const { return lastError_; }

  // The program texts for the present properties, line by line.
  std::vector<std::string> GenerateVertexProgram() const;
  std::vector<std::string> GenerateFragmentProgram() const;
  // The texts of the programs last compiled (empty before the first apply).
  const std::vector<std::string>& VertexProgramSource() const { return vertexSource_; }
  const std::vector<std::string>& FragmentProgramSource() const { return fragmentSource_; }

 protected:
  void ShaderApply(TRenderContextInfo& rci, TObject* sender) override;
  bool ShaderUnApply(TRenderContextInfo& rci) override;
  void TearDownResources() override;

 private:
  // A property that changes the programs: they are deleted and compiled again at the next
  // apply.
  template <typename T>
  void SetProgramProperty(T& field, T value);
  void DeleteVertexProgram();
  void DeleteFragmentProgram();
  void SetupLightPass(int light);
  void SetAmbientColor();
  void DisableTexturingOnUnits();

  std::vector<GLuint> vertexPrograms_, fragmentPrograms_;
  std::vector<int> lights_;
  int lightCount_ = 0;
  int maxTextureUnits_ = 0;
  TBumpMethod bumpMethod_ = bmDot3TexCombiner;
  TBumpSpace bumpSpace_ = bsObject;
  std::uint8_t bumpOptions_ = 0;
  TSpecularMode specularMode_ = smOff;
  bool designTimeEnabled_ = false;
  bool ambientPass_ = false, diffusePass_ = false;
  std::vector<std::string> vertexSource_, fragmentSource_;
  float parallaxOffset_ = 0.04f;
  std::string lastError_;
};

}  // namespace gl3d
