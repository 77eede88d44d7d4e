// The shaders' program texts and the cel shader's shade ramp (no context needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render3d/assets/glbumpshader.h"
#include "render3d/assets/glcelshader.h"

using namespace gl3d;

namespace {

// Compares whole lines, so a match needs the generated line exactly, including its three-space
// indent and the trailing semicolon.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each option sets the bit at its enumerator's position, so the set is order-free and a repeated
// option changes nothing.
std::uint8_t Options(std::initializer_list<TBumpOption> options) {
  std::uint8_t set = 0;
  for (TBumpOption o : options) set |= std::uint8_t(1u << o);
  return set;
}

}  // namespace

// Texturing adds one line (19 against 18): texcoord[0] then carries the vertex's texture
// coordinates, so the shade moves to texcoord[1].
TEST(CelShader, TheVertexProgramWritesTheShadeToUnitOneWhenTextured) {
  TGLCelShader shader;
  shader.SetCelShaderOptions(csoOutlines | csoTextured);
  std::vector<std::string> lines = shader.GenerateVertexProgram();
  EXPECT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines.front(), "!!ARBvp1.0");
  EXPECT_EQ(lines.back(), "END");
  EXPECT_TRUE(Has(lines, "   MOV result.texcoord[0], vertex.texcoord[0];"));
  EXPECT_TRUE(Has(lines, "   DP3 result.texcoord[1].x, normal, light;"));

  shader.SetCelShaderOptions(csoOutlines);
  lines = shader.GenerateVertexProgram();
  EXPECT_EQ(lines.size(), 18u);
  EXPECT_TRUE(Has(lines, "   DP3 result.texcoord[0].x, normal, light;"));
  // Every line, the last one included, ends with CR LF.
  EXPECT_EQ(JoinProgramLines({"a", "b"}), "a\r\nb\r\n");
}

// The ramp is one row of 128 texels of four bytes each; channels 0 and 2 and the alpha byte are
// checked, channel 1 is not.
TEST(CelShader, TheShadeRampHasFourBands) {
  TGLCelShader shader;
  shader.BuildShadeTexture();
  auto* image = dynamic_cast<TGLBlankImage*>(shader.ShadeTexture().Image());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->ImageWidth(), 128);
  EXPECT_EQ(image->ImageHeight(), 1);
  const std::uint8_t* texels = image->AcquireBitmap(GL_TEXTURE_2D)->ScanLine(0);
  // Texel i starts at 2 i: up to 100 it is 150, up to 150 it gains 50, up to 230 it is 230.
  const std::pair<int, int> expected[] = {{0, 150},  {50, 150},  {51, 152}, {75, 200},
                                          {76, 230}, {115, 230}, {116, 255}};
  // For example, texel 51 starts at 102, which falls in the middle band and gains 50 to give 152;
  // texel 116 starts at 232, past 230, and gives 255.
  for (auto [texel, intensity] : expected) {
    EXPECT_EQ(texels[texel * 4], intensity) << texel;
    EXPECT_EQ(texels[texel * 4 + 2], intensity) << texel;
    // The alpha byte is 1, not 255.
    EXPECT_EQ(texels[texel * 4 + 3], 1) << texel;
  }
}

// The handler gets the texel's starting value 2 i rather than the ramp's value, and its result is
// stored as is: texel 0 gives 255 - 0 = 255 and texel 10 gives 255 - 20 = 235.
TEST(CelShader, AnIntensityHandlerReplacesTheRamp) {
  TGLCelShader shader;
  shader.OnGetIntensity = [](TObject*, std::uint8_t& intensity) {
    intensity = std::uint8_t(255 - intensity);
  };
  shader.BuildShadeTexture();
  const std::uint8_t* texels =
      shader.ShadeTexture().Image()->AcquireBitmap(GL_TEXTURE_2D)->ScanLine(0);
  EXPECT_EQ(texels[0], 255);
  EXPECT_EQ(texels[10 * 4], 235);
}

// With csoNoBuildShadeTexture set, Loaded leaves the texture's image class as it was, and that
// default class is not the blank image BuildShadeTexture would create.
TEST(CelShader, WithoutBuildShadeTextureTheTextureGetsNoImage) {
  TGLCelShader shader;
  const std::string before = shader.ShadeTexture().ImageClassName();
  shader.SetCelShaderOptions(csoOutlines | csoTextured | csoNoBuildShadeTexture);
  shader.Loaded();
  EXPECT_EQ(shader.ShadeTexture().ImageClassName(), before);
  EXPECT_NE(before, "TGLBlankImage");
}

// The texture unit that carries each vector must be the same in both programs; secondary
// coordinates move light and eye up one unit, from 1 and 2 to 2 and 3.
TEST(BumpShader, TheLightAndEyeVectorsTravelInTheTextureCoordinatesTheFragmentProgramReads) {
  struct TCase {
    const char* what;
    std::uint8_t options;
    int light, eye;
  };
  const TCase cases[] = {
      {"parallax", Options({boParallaxMapping}), 1, 2},
      {"parallax with secondary coordinates", Options({boParallaxMapping, boUseSecondaryTexCoords}),
       2, 3},
  };
  for (const TCase& c : cases) {
    TGLBumpShader shader;
    shader.SetBumpMethod(bmBasicARBFP);
    shader.SetBumpSpace(bsTangentExternal);
    shader.SetBumpOptions(c.options);
    const std::vector<std::string> vp = shader.GenerateVertexProgram(),
                                   fp = shader.GenerateFragmentProgram();
    const std::string l = std::to_string(c.light), e = std::to_string(c.eye);
    EXPECT_TRUE(Has(vp, "   MOV result.texcoord[" + l + "], light;")) << c.what;
    EXPECT_TRUE(Has(vp, "   MOV result.texcoord[" + e + "], eye;")) << c.what;
    EXPECT_TRUE(Has(fp, "   MOV light, fragment.texcoord[" + l + "];")) << c.what;
    EXPECT_TRUE(Has(fp, "   DP3 eye, fragment.texcoord[" + e + "], fragment.texcoord[" + e + "];"))
        << c.what;
    // The tangent input is read from vertex.texcoord[1] in both cases, whatever units the outputs
    // use.
    EXPECT_TRUE(Has(vp, "ATTRIB tangent = vertex.texcoord[1];")) << c.what;
    // With the default offset the scale is 0.04 and the bias is minus half of it, -0.02.
    EXPECT_TRUE(Has(fp, "   MAD offset.x, textureColor.a, 0.04, -0.02;")) << c.what;
  }
}

// Each case lists lines that must appear in the vertex or fragment text, and vertex lines that
// must not; absent lines are checked only in the vertex program.
TEST(BumpShader, ProgramTextsFollowTheOptions) {
  struct TCase {
    const char* what;
    TBumpMethod method;
    TBumpSpace space;
    std::uint8_t options;
    TSpecularMode specular;
    std::vector<std::string> vertexLines, fragmentLines, absentVertexLines;
  };
  const TCase cases[] = {
      {"the application's combiner setting",
       bmDot3TexCombiner,
       bsObject,
       0,
       smOff,
       {"   DP4 light.x, mvinv[0], lightPos;", "   MAD result.color, light, 0.5, 0.5;",
        "   MOV result.color.w, 1.0;", "   MOV result.texcoord[0], temp;"},
       {},
       {"   ADD eye, mvit[3], -vertex.position;", "   MOV result.texcoord[1], temp;"}},
      {"combiner with attenuation and a diffuse texture",
       bmDot3TexCombiner,
       bsObject,
       Options({boLightAttenuation, boDiffuseTexture2}),
       smOff,
       {"   RCP atten.y, atten.y;", "   MUL light, atten.x, light;",
        "   MOV result.texcoord[1], temp;"},
       {},
       {"   RCP atten.x, atten.y;"}},
      {"fragment program with Blinn specular and attenuation",
       bmBasicARBFP,
       bsTangentQuaternion,
       Options({boLightAttenuation, boSpecularTexture3}),
       smBlinn,
       {"   RCP atten.x, atten.y;", "   MOV light.w, atten.x;", "   MOV eye.w, 0.0;",
        "   MOV light, temp.yzwy;", "   MOV eye, temp.yzwy;"},
       {"   DP3_SAT spec, normal, eye;",
        "   TEX textureColor, fragment.texcoord[0], texture[2], 2D;", "   ADD temp, diff, spec;",
        "   RCP atten.x, atten.x;", "   MOV atten.x, light.w;"},
       {"   MAD result.color, light, 0.5, 0.5;"}},
      {"fragment program with Phong specular",
       bmBasicARBFP,
       bsObject,
       0,
       smPhong,
       {"   MOV light.w, 0.0;", "   MOV result.texcoord[1], light;",
        "   MOV result.texcoord[2], eye;"},
       {"   DP3_SAT spec, reflect, eye;", "   MOV texcoord, fragment.texcoord[0];"},
       {}},
  };
  // A fresh shader per case, so no setting carries over from the case before.
  for (const TCase& c : cases) {
    TGLBumpShader shader;
    shader.SetBumpMethod(c.method);
    shader.SetBumpSpace(c.space);
    shader.SetBumpOptions(c.options);
    shader.SetSpecularMode(c.specular);
    const std::vector<std::string> vp = shader.GenerateVertexProgram(),
                                   fp = shader.GenerateFragmentProgram();
    // Both texts are framed by their header and END for every method, even when only the vertex
    // program is used.
    EXPECT_EQ(vp.front(), "!!ARBvp1.0");
    EXPECT_EQ(fp.front(), "!!ARBfp1.0");
    EXPECT_EQ(vp.back(), "END");
    EXPECT_EQ(fp.back(), "END");
    for (const std::string& line : c.vertexLines)
      EXPECT_TRUE(Has(vp, line)) << c.what << ": " << line;
    for (const std::string& line : c.fragmentLines)
      EXPECT_TRUE(Has(fp, line)) << c.what << ": " << line;
    for (const std::string& line : c.absentVertexLines)
      EXPECT_FALSE(Has(vp, line)) << c.what << ": " << line;
  }
}

// Bias again minus half the offset: 0.3 gives 0.30 and -0.15, written with two decimals.
TEST(BumpShader, TheParallaxOffsetIsWrittenWithAFullStop) {
  TGLBumpShader shader;
  shader.SetBumpMethod(bmBasicARBFP);
  shader.SetBumpSpace(bsTangentExternal);
  shader.SetBumpOptions(Options({boParallaxMapping}));
  shader.SetParallaxOffset(0.3f);
  EXPECT_TRUE(
      Has(shader.GenerateFragmentProgram(), "   MAD offset.x, textureColor.a, 0.30, -0.15;"));
}
