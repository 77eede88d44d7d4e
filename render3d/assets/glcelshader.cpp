/*
 * Draws an object with banded lighting. On the first apply it compiles a generated ARB vertex
 * program, binds it with light 0's position, and pairs it with a 128-texel shade ramp from
 * BuildShadeTexture; the ramp goes on the second unit when the object keeps its own texture.
 * ShaderUnApply then either ends the pass or, with csoOutlines, sets up line state and returns
 * true to ask for the geometry once more, ending on the second call. The attribute push made in
 * ShaderApply stays open across both passes. A program handle of zero at apply time causes a fresh
 * compile.
 */
#include "render3d/assets/glcelshader.h"

#include "render3d/assets/arbprogram.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/scene/glgraphics.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

namespace {
// current, line, polygon, depth-buffer, enable, colour-buffer and hint groups
constexpr GLbitfield kCelAttributes = 0xE10D;
}  // namespace

TGLCelShader::TGLCelShader(TComponent* owner)
    : TGLShader(owner),
      shadeTexture_(std::make_unique<TGLTexture>(this)),
      outlineColor_(std::make_unique<TGLColor>(this, TColorVector{0, 0, 0, 1},
                                               [this](TObject*) { PropagateChange(this); })) {
  // Nearest filtering on both axes keeps the shade bands sharp; linear filtering would blend
  // neighbouring texels into a smooth gradient.
  shadeTexture_->SetEnabled(true);
  shadeTexture_->SetMinFilter(miNearest);
  shadeTexture_->SetMagFilter(maNearest);
  shadeTexture_->SetTextureWrap(twNone);
  shadeTexture_->SetTextureMode(tmModulate);
}

TGLCelShader::~TGLCelShader() {
  // The program goes in the shader's context (the base class can no longer reach this one's
  // clean-up).
  ReleaseResources();
}

void TGLCelShader::SetOutlineWidth(float value) {
  if (value == outlineWidth_) return;
  outlineWidth_ = value;
  PropagateChange(this);
}

void TGLCelShader::SetCelShaderOptions(std::uint8_t value) {
  if (value == celShaderOptions_) return;
  celShaderOptions_ = value;
  // The ramp is rebuilt before the change propagates, so the next redraw already sees the new
  // texture.
  BuildShadeTexture();
  // Releasing the shader's resources deletes the program in its context.
  PropagateChange(this);
}

void TGLCelShader::SetOutlineColor(const TGLColor& color) {
  if (color.Color().x == outlineColor_->Color().x && color.Color().y == outlineColor_->Color().y &&
      color.Color().z == outlineColor_->Color().z && color.Color().w == outlineColor_->Color().w)
    return;
  outlineColor_->Assign(&color);
}

void TGLCelShader::DeleteVertexProgram() {
  // The handle is zeroed even when the delete entry point is absent, so the next ShaderApply
  // compiles a fresh program.
  if (vertexProgram_ == 0) return;
  if (GL().glDeleteProgramsARB) GL().glDeleteProgramsARB(1, &vertexProgram_);
  vertexProgram_ = 0;
}

void TGLCelShader::BuildShadeTexture() {
  if (celShaderOptions_ & csoNoBuildShadeTexture) return;
  shadeTexture_->SetImageClassName("TGLBlankImage");
  auto* image = static_cast<TGLBlankImage*>(shadeTexture_->Image());
  image->SetWidth(128);
  image->SetHeight(1);
  TGLBitmap32* bitmap = image->AcquireBitmap(GL_TEXTURE_2D);
  std::uint8_t* texel = bitmap->ScanLine(0);
  const int width = bitmap->Width();
  for (int i = 0; i < width; ++i, texel += 4) {
    // The raw ramp value grows in steps of 256 / width. With the 128-texel image that step is 2,
    // giving 0, 2, ..., 254. OnGetIntensity, when set, replaces the whole banding below and
    // receives this raw value.
    std::uint8_t intensity = std::uint8_t(i * (256 / width));
    if (OnGetIntensity) {
      OnGetIntensity(this, intensity);
    } else if (intensity > 230) {
      intensity = 255;
    } else if (intensity > 150) {
      intensity = 230;
    } else if (intensity > 100) {
      intensity = std::uint8_t(intensity + 50);
    } else {
      intensity = 150;
    }
    texel[0] = texel[1] = texel[2] = intensity;
    texel[3] = 1;
  }
}

std::vector<std::string> TGLCelShader::GenerateVertexProgram() const {
  std::vector<std::string> lines = {
      "!!ARBvp1.0",
      "OPTION ARB_position_invariant;",
      "PARAM mvinv[4] = { state.matrix.modelview.inverse };",
      "PARAM lightPos = program.local[0];",
      "TEMP temp, light, normal;",
      "   DP4 light.x, mvinv[0], lightPos;",
      "   DP4 light.y, mvinv[1], lightPos;",
      "   DP4 light.z, mvinv[2], lightPos;",
      "   ADD light, light, -vertex.position;",
      "   DP3 temp.x, light, light;",
      "   RSQ temp.x, temp.x;",
      "   MUL light, temp.x, light;",
      "   DP3 temp, vertex.normal, vertex.normal;",
      "   RSQ temp.x, temp.x;",
      "   MUL normal, temp.x, vertex.normal;",
      "   MOV result.color, state.material.diffuse;",
  };
  // The light position is brought into object space through the inverse modelview and made a unit
  // vector from the vertex. Its dot product with the unit normal is the shade coordinate. When
  // textured, that coordinate goes to the second set, so the object's own coordinates stay on the
  // first.
  if (celShaderOptions_ & csoTextured) {
    lines.push_back("   MOV result.texcoord[0], vertex.texcoord[0];");
    lines.push_back("   DP3 result.texcoord[1].x, normal, light;");
  } else {
    lines.push_back("   DP3 result.texcoord[0].x, normal, light;");
  }
  lines.push_back("END");
  return lines;
}

void TGLCelShader::ShaderApply(TRenderContextInfo& rci, TObject*) {
  // A zero handle means there is no program yet, or it was deleted since. A failed compile
  // disables the shader and returns before any state is pushed or saved.
  if (vertexProgram_ == 0) {
    try {
      CompileArbProgram(GL_VERTEX_PROGRAM_ARB, JoinProgramLines(GenerateVertexProgram()),
                        vertexProgram_);
    } catch (const Exception& error) {
      DisableFailedShader(*this, error, lastError_);
      return;
    }
  }
  cachedTexturing_.Save(*rci.States);
  GL().glPushAttrib(kCelAttributes);
  GL().glDisable(GL_LIGHTING);
  GL().glEnable(GL_VERTEX_PROGRAM_ARB);
  // The program is bound before its parameter is set: parameters belong to the bound program.
  GL().glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexProgram_);
  GLfloat light[4] = {0, 0, 1, 0};
  GL().glGetLightfv(GL_LIGHT0, GL_POSITION, light);
  GL().glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 0, light);
  // Textured: the object's texture stays on the first unit, modulated by the shade.
  if (celShaderOptions_ & csoTextured)
    shadeTexture_->ApplyAsTexture2(rci, nullptr);
  else
    shadeTexture_->Apply(rci);
  // The outline choice is latched for this pass. ShaderUnApply clears it once it has set up the
  // outline, so that its second call ends the pass.
  outlinePass_ = celShaderOptions_ & csoOutlines;
  unApplyShadeTexture_ = true;
}

bool TGLCelShader::ShaderUnApply(TRenderContextInfo& rci) {
  GL().glDisable(GL_VERTEX_PROGRAM_ARB);
  if (unApplyShadeTexture_) {
    if (celShaderOptions_ & csoTextured)
      shadeTexture_->UnApplyAsTexture2(rci, nullptr);
    else
      shadeTexture_->UnApply(rci);
    unApplyShadeTexture_ = false;
  }
  // Trace with csoOutlines: the first unapply sets line state and returns true for another draw.
  // The second finds the flag cleared and the shade texture already released, pops the attributes,
  // restores texturing and returns false.
  if (!outlinePass_) {
    GL().glPopAttrib();
    cachedTexturing_.Restore(*rci.States);
    return false;
  }
  // The geometry once more with the fixed pipeline: only the back faces' edges, as lines.
  GL().glDisable(GL_TEXTURE_2D);
  GL().glEnable(GL_BLEND);
  GL().glEnable(GL_LINE_SMOOTH);
  GL().glEnable(GL_CULL_FACE);
  GL().glPolygonMode(GL_BACK, GL_LINE);
  GL().glCullFace(GL_FRONT);
  GL().glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GL().glDepthFunc(GL_LEQUAL);
  GL().glColor4fv(outlineColor_->ColorVectorAddress());
  GL().glLineWidth(outlineWidth_);
  outlinePass_ = false;
  return true;
}

}  // namespace gl3d
