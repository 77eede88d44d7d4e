/*
 * Implements a multipass bump-mapping shader over ARB vertex and fragment programs. The program
 * texts are generated from the bump method, bump space, specular mode and options, compiled once
 * in ShaderApply, and freed with their sources whenever the resources are torn down. ShaderApply
 * pushes GL attributes and sets up the pass for the first enabled light. Each later ShaderUnApply
 * call returning true asks for one more pass: the remaining lights added one by one, then a
 * multiply by the diffuse texture for the combiner method, then an added ambient pass. The call
 * returning false pops the attributes.
 */
#include "render3d/assets/glbumpshader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

namespace {

// depth-buffer, enable, colour-buffer and texture groups
constexpr GLbitfield kBumpAttributes = 0x46100;

// Two decimals and a full stop, whatever the user's locale.
std::string TwoDecimals(float value) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

// Index("fragment.texcoord[", 2, "];") gives "fragment.texcoord[2];".
std::string Index(const char* before, int index, const char* after) {
  return before + std::to_string(index) + after;
}

using TColor4 = std::array<GLfloat, 4>;

TColor4 LightParameter(int light, GLenum name) {
  TColor4 value{};
  GL().glGetLightfv(GLenum(GL_LIGHT0 + light), name, value.data());
  return value;
}

TColor4 FrontMaterial(GLenum name) {
  TColor4 value{};
  GL().glGetMaterialfv(GL_FRONT, name, value.data());
  return value;
}

// Constant, linear and quadratic factors go in x, y and z, with w zero, matching the lightAtten.x,
// .y and .z uses in both programs.
TColor4 Attenuation(int light) {
  TColor4 value{};
  GL().glGetLightfv(GLenum(GL_LIGHT0 + light), GL_CONSTANT_ATTENUATION, &value[0]);
  GL().glGetLightfv(GLenum(GL_LIGHT0 + light), GL_LINEAR_ATTENUATION, &value[1]);
  GL().glGetLightfv(GLenum(GL_LIGHT0 + light), GL_QUADRATIC_ATTENUATION, &value[2]);
  return value;
}

void ActiveUnit(int unit) { GL().glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit)); }

}  // namespace

TGLBumpShader::TGLBumpShader(TComponent* owner) : TGLShader(owner) {}

TGLBumpShader::~TGLBumpShader() {
  // The programs go in the shader's context (the base class can no longer reach this one's
  // clean-up).
  ReleaseResources();
}

template <typename T>
void TGLBumpShader::SetProgramProperty(T& field, T value) {
  if (value == field) return;
  field = value;
  // Releasing the shader's resources deletes both programs in their context.
  PropagateChange(this);
}

void TGLBumpShader::SetBumpMethod(TBumpMethod value) { SetProgramProperty(bumpMethod_, value); }
void TGLBumpShader::SetBumpSpace(TBumpSpace value) { SetProgramProperty(bumpSpace_, value); }
void TGLBumpShader::SetBumpOptions(std::uint8_t value) { SetProgramProperty(bumpOptions_, value); }
void TGLBumpShader::SetSpecularMode(TSpecularMode value) {
  SetProgramProperty(specularMode_, value);
}
void TGLBumpShader::SetParallaxOffset(float value) { SetProgramProperty(parallaxOffset_, value); }

void TGLBumpShader::SetDesignTimeEnabled(bool value) {
  if (value == designTimeEnabled_) return;
  designTimeEnabled_ = value;
  PropagateChange(this);
}

void TGLBumpShader::DeleteVertexProgram() {
  // Deletion runs only when the entry point is loaded; clearing the ids and the source makes the
  // next ShaderApply generate and compile afresh.
  if (!vertexPrograms_.empty() && GL().glDeleteProgramsARB)
    GL().glDeleteProgramsARB(GLsizei(vertexPrograms_.size()), vertexPrograms_.data());
  vertexPrograms_.clear();
  vertexSource_.clear();
}

void TGLBumpShader::DeleteFragmentProgram() {
  if (!fragmentPrograms_.empty() && GL().glDeleteProgramsARB)
    GL().glDeleteProgramsARB(GLsizei(fragmentPrograms_.size()), fragmentPrograms_.data());
  fragmentPrograms_.clear();
  fragmentSource_.clear();
}

void TGLBumpShader::TearDownResources() {
  DeleteVertexProgram();
  DeleteFragmentProgram();
}

// --- program texts ---

std::vector<std::string> TGLBumpShader::GenerateVertexProgram() const {
  // Only one of arbfp and dot3 can hold, so the attenuation steps for the two never both run.
  const bool arbfp = bumpMethod_ == bmBasicARBFP, dot3 = bumpMethod_ == bmDot3TexCombiner;
  const bool tangent = bumpSpace_ == bsTangentExternal || bumpSpace_ == bsTangentQuaternion;
  const bool spec = arbfp && specularMode_ != smOff;
  // Parallax needs the fragment program and a tangent space; eye is needed for specular or
  // parallax.
  const bool parallax = arbfp && HasOption(boParallaxMapping) && tangent;
  const bool eye = spec || parallax;
  const bool atten = HasOption(boLightAttenuation), sec = HasOption(boUseSecondaryTexCoords);
  const bool diff2 = HasOption(boDiffuseTexture2);

  std::vector<std::string> p = {"!!ARBvp1.0",
                                "OPTION ARB_position_invariant;",
                                "PARAM mv[4] = { state.matrix.modelview };",
                                "PARAM mvinv[4] = { state.matrix.modelview.inverse };",
                                "PARAM mvit[4] = { state.matrix.modelview.invtrans };",
                                "PARAM tex[4] = { state.matrix.texture[0] };"};
  auto add = [&p](std::initializer_list<const char*> lines) {
    p.insert(p.end(), lines.begin(), lines.end());
  };
  if (sec) add({"PARAM tex2[4] = { state.matrix.texture[1] };"});
  add({"PARAM lightPos = program.local[0];", "PARAM lightAtten = program.local[1];"});
  if (bumpSpace_ == bsTangentExternal)
    add({"ATTRIB tangent = vertex.texcoord[1];", "ATTRIB binormal = vertex.texcoord[2];",
         "ATTRIB normal = vertex.normal;"});
  add({"TEMP temp, temp2, light, eye, atten;"});

  if (atten) {
    // light is the vector from the eye-space vertex to the light; after RSQ, atten.y holds 1/d for
    // the distance d.
    add({"   DP4 temp.x, mv[0], vertex.position;", "   DP4 temp.y, mv[1], vertex.position;",
         "   DP4 temp.z, mv[2], vertex.position;", "   ADD light, lightPos, -temp;",
         "   DP3 atten.y, light, light;", "   RSQ atten.y, atten.y;"});
    // For the combiner, the whole attenuation is done per vertex: RCP restores d, atten.z = d
    // squared, and atten.x = 1/(c + l·d + q·d²).
    if (dot3)
      add({"   RCP atten.y, atten.y;", "   MUL atten.z, atten.y, atten.y;",
           "   MAD atten.x, lightAtten.y, atten.y, lightAtten.x;",
           "   MAD atten.x, lightAtten.z, atten.z, atten.x;", "   RCP atten.x, atten.x;"});
    // For the fragment program only d itself is kept here (1/atten.y), carried to the fragment
    // program in light.w.
    if (arbfp) add({"   RCP atten.x, atten.y;"});
    // The DP3 rows of the inverse modelview turn the eye-space light vector back into object space
    // without translation.
    add({"   DP3 temp.x, mvinv[0], light;", "   DP3 temp.y, mvinv[1], light;",
         "   DP3 temp.z, mvinv[2], light;", "   MOV light, temp;"});
  } else {
    // Without attenuation, the light position is moved into object space and the vertex position
    // subtracted there.
    add({"   DP4 light.x, mvinv[0], lightPos;", "   DP4 light.y, mvinv[1], lightPos;",
         "   DP4 light.z, mvinv[2], lightPos;", "   ADD light, light, -vertex.position;"});
  }
  // Row 3 of the inverse transpose is the last column of the inverse modelview, the camera origin
  // in object space.
  if (eye) add({"   ADD eye, mvit[3], -vertex.position;"});

  if (bumpSpace_ == bsTangentExternal) {
    add({"   DP3 temp.x, light, tangent;", "   DP3 temp.y, light, binormal;",
         "   DP3 temp.z, light, normal;", "   MOV light, temp;"});
    if (eye)
      add({"   DP3 temp.x, eye, tangent;", "   DP3 temp.y, eye, binormal;",
           "   DP3 temp.z, eye, normal;", "   MOV eye, temp;"});
  } else if (bumpSpace_ == bsTangentQuaternion) {
    // The light vector is normalised, then rotated into a tangent frame built from the vertex
    // normal alone (temp2 = (n.y, −n.x, 0)).
    add({"   DP3 temp.x, light, light;", "   RSQ temp.x, temp.x;", "   MUL light, temp.x, light;",
         "   MOV temp2.x, vertex.normal.y;", "   ADD temp2.y, 0.0, -vertex.normal.x;",
         "   MOV temp2.z, 0.0;", "   DP3 temp.x, temp2, light;", "   MUL temp.x, temp2.y, light.z;",
         "   MAD temp.y, vertex.normal.z, light.x, temp.x;",
         "   MUL temp.x, vertex.normal.y, light.z;",
         "   MAD temp.z, vertex.normal.z, light.y, -temp.x;",
         "   MUL temp.x, vertex.normal.y, light.y;",
         "   MAD temp.x, vertex.normal.z, light.z, temp.x;",
         "   MAD temp.w, -temp2.y, light.x, temp.x;", "   MOV light, temp.yzwy;"});
    if (eye)
      add({"   DP3 temp.x, temp2, eye;", "   MUL temp.x, temp2.y, eye.z;",
           "   MAD temp.y, vertex.normal.z, eye.x, temp.x;",
           "   MUL temp.x, vertex.normal.y, eye.z;",
           "   MAD temp.z, vertex.normal.z, eye.y, -temp.x;",
           "   MUL temp.x, vertex.normal.y, eye.y;",
           "   MAD temp.x, vertex.normal.z, eye.z, temp.x;",
           "   MAD temp.w, -temp2.y, eye.x, temp.x;", "   MOV eye, temp.yzwy;"});
  }

  if (dot3) {
    if (bumpSpace_ != bsTangentQuaternion)
      add({"   DP3 temp.x, light, light;", "   RSQ temp, temp.x;", "   MUL light, temp.x, light;"});
    if (atten) add({"   MUL light, atten.x, light;"});
    // A unit vector in −1..1 is packed into the 0..1 colour range: (0, 0, 1) becomes (0.5, 0.5,
    // 1).
    add({"   MAD result.color, light, 0.5, 0.5;", "   MOV result.color.w, 1.0;"});
  } else if (arbfp) {
    add({atten ? "   MOV light.w, atten.x;" : "   MOV light.w, 0.0;"});
    if (eye) add({"   MOV eye.w, 0.0;"});
  }

  add({"   DP4 temp.x, vertex.texcoord[0], tex[0];", "   DP4 temp.y, vertex.texcoord[0], tex[1];",
       "   DP4 temp.z, vertex.texcoord[0], tex[2];", "   DP4 temp.w, vertex.texcoord[0], tex[3];"});
  // The first texture coordinate always goes to slot 0, transformed by the texture matrix.
  p.push_back(Index("   MOV result.texcoord[", 0, "], temp;"));
  int n = 1;
  if (sec) {
    add({"   DP4 temp.x, vertex.texcoord[1], tex2[0];",
         "   DP4 temp.y, vertex.texcoord[1], tex2[1];",
         "   DP4 temp.z, vertex.texcoord[1], tex2[2];",
         "   DP4 temp.w, vertex.texcoord[1], tex2[3];"});
    p.push_back(Index("   MOV result.texcoord[", n, "], temp;"));
    n = 2;
  }
  // Slot n follows the used texture coordinates: light at 1 and eye at 2, or at 2 and 3 with
  // secondary coordinates. The fragment program reads them at the same places through l and e.
  if (arbfp) {
    p.push_back(Index("   MOV result.texcoord[", n, "], light;"));
    if (eye) p.push_back(Index("   MOV result.texcoord[", n + 1, "], eye;"));
  } else if (dot3 && diff2 && !sec) {
    // The combiner method's diffuse pass samples unit 1 with these transformed first coordinates.
    p.push_back(Index("   MOV result.texcoord[", n, "], temp;"));
  }
  p.push_back("END");
  return p;
}

std::vector<std::string> TGLBumpShader::GenerateFragmentProgram() const {
  const bool tangent = bumpSpace_ == bsTangentExternal || bumpSpace_ == bsTangentQuaternion;
  const bool parallax = tangent && HasOption(boParallaxMapping);
  const bool atten = HasOption(boLightAttenuation);
  // a, l and e are the texture-coordinate slots for the diffuse textures, the light and the eye,
  // matching the vertex program's output order.
  const int a = HasOption(boUseSecondaryTexCoords) ? 1 : 0, l = a + 1, e = a + 2;

  std::vector<std::string> p = {"!!ARBfp1.0",
                                "PARAM lightDiffuse = program.local[0];",
                                "PARAM lightSpecular = program.local[1];",
                                "PARAM lightAtten = program.local[2];",
                                "PARAM materialDiffuse = state.material.diffuse;",
                                "PARAM materialSpecular = state.material.specular;",
                                "PARAM shininess = state.material.shininess;",
                                "TEMP temp, tex, light, eye, normal, col, diff, spec;",
                                "TEMP textureColor, reflect, atten, offset, texcoord;"};
  auto add = [&p](std::initializer_list<std::string> lines) {
    p.insert(p.end(), lines.begin(), lines.end());
  };
  if (specularMode_ != smOff || parallax)
    add({Index("   DP3 eye, fragment.texcoord[", e, "], ") + Index("fragment.texcoord[", e, "];"),
         "   RSQ eye, eye.x;", Index("   MUL eye, fragment.texcoord[", e, "], eye.x;")});
  if (parallax) {
    // The height in the normal map's alpha (0..1) maps to −s/2..s/2 for offset s: s = 0.04 with
    // alpha 1 gives 0.02, written as "0.04" and "-0.02".
    add({Index("   TEX textureColor, fragment.texcoord[", 0, "], texture[0], 2D;"),
         "   MAD offset.x, textureColor.a, " + TwoDecimals(parallaxOffset_) + ", " +
             TwoDecimals(-0.5f * parallaxOffset_) + ";",
         "   MUL offset, eye, offset.x;",
         Index("   ADD texcoord, fragment.texcoord[", 0, "], offset;")});
  } else {
    add({Index("   MOV texcoord, fragment.texcoord[", 0, "];")});
  }
  // Subtracting 0.5 centres the stored normal; the later normalisation drops the missing factor of
  // 2.
  add({"   TEX textureColor, texcoord, texture[0], 2D;", "   ADD normal, textureColor, -0.5;",
       "   DP3 temp, normal, normal;", "   RSQ temp, temp.x;", "   MUL normal, normal, temp.x;",
       Index("   MOV light, fragment.texcoord[", l, "];")});
  // light.w holds the distance d from the vertex program, saved before light is overwritten.
  if (atten) add({"   MOV atten.x, light.w;"});
  add({"   DP3 light, light, light;", "   RSQ light, light.x;",
       Index("   MUL light, fragment.texcoord[", l, "], light.x;"), "   DP3 diff, normal, light;",
       "   MUL diff, diff, lightDiffuse;", "   MUL diff, diff, materialDiffuse;"});
  if (HasOption(boDiffuseTexture2)) {
    if (parallax)
      add({Index("   ADD temp, fragment.texcoord[", a, "], offset;"),
           "   TEX textureColor, temp, texture[1], 2D;"});
    else
      add({Index("   TEX textureColor, fragment.texcoord[", a, "], texture[1], 2D;")});
    add({"   MUL diff, diff, textureColor;"});
  }
  if (specularMode_ != smOff) {
    // Blinn uses the normalised half vector of eye and light; the other mode reflects light about
    // the normal as 2(n·l)n − l.
    if (specularMode_ == smBlinn)
      add({"   ADD eye, eye, light;", "   DP3 temp, eye, eye;", "   RSQ temp, temp.x;",
           "   MUL eye, eye, temp.x;", "   DP3_SAT spec, normal, eye;"});
    else
      add({"   DP3 reflect, normal, light;", "   MUL reflect, reflect.x, normal;",
           "   MUL reflect, 2.0, reflect;", "   ADD reflect, reflect, -light;",
           "   DP3_SAT spec, reflect, eye;"});
    add({"   POW spec, spec.x, shininess.x;", "   MUL spec, spec, materialSpecular;",
         "   MUL spec, spec, lightSpecular;"});
    if (HasOption(boSpecularTexture3)) {
      add({parallax ? std::string("   TEX textureColor, temp, texture[2], 2D;")
                    : Index("   TEX textureColor, fragment.texcoord[", a, "], texture[2], 2D;")});
      add({"   MUL spec, spec, textureColor;"});
    }
    add({"   ADD temp, diff, spec;"});
  } else {
    add({"   MOV temp, diff;"});
  }
  if (atten)
    add({"   MUL atten.y, atten.x, atten.x;",
         "   MAD atten.x, lightAtten.y, atten.x, lightAtten.x;",
         "   MAD atten.x, lightAtten.z, atten.y, atten.x;", "   RCP atten.x, atten.x;",
         "   MUL temp, temp, atten.x;"});
  add({"   MOV_SAT result.color, temp;", "   MOV result.color.w, 1.0;", "END"});
  return p;
}

// --- passes ---

void TGLBumpShader::DisableTexturingOnUnits() {
  // Only units the driver has, up to three, are touched; unit 0 is left active for later calls.
  for (int unit = 0; unit < std::min(3, maxTextureUnits_); ++unit) {
    ActiveUnit(unit);
    GL().glDisable(GL_TEXTURE_2D);
  }
  ActiveUnit(0);
}

void TGLBumpShader::SetAmbientColor() {
  TColor4 scene{};
  GL().glGetFloatv(GL_LIGHT_MODEL_AMBIENT, scene.data());
  const TColor4 material = FrontMaterial(GL_AMBIENT);
  // Scene ambient times the front material's ambient: (0.2, 0.2, 0.2) times (1, 0.5, 0) gives
  // (0.2, 0.1, 0).
  const GLfloat color[3] = {scene[0] * material[0], scene[1] * material[1], scene[2] * material[2]};
  GL().glColor3fv(color);
}

void TGLBumpShader::ShaderApply(TRenderContextInfo&, TObject*) {
  GLint maxLights = 0;
  GL().glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
  // Zero is set before the query so that a query that writes nothing counts as no units.
  maxTextureUnits_ = 0;
  GL().glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &maxTextureUnits_);
  try {
    if (!GLCaps.ARB_multitexture || !GL().glActiveTextureARB)
      throw EArbProgramError("This shader requires GL_ARB_multitexture.");
    // The combiner method in object or quaternion space can run on two units; every other setup
    // needs three.
    if (maxTextureUnits_ < 3 &&
        (bumpMethod_ != bmDot3TexCombiner || bumpSpace_ == bsTangentExternal))
      throw EArbProgramError("The current shader settings require 3 or more texture units.");
    // Secondary coordinates push the eye vector to slot 3, so specular with the fragment program
    // needs a fourth unit.
    if (maxTextureUnits_ < 4 && bumpMethod_ != bmDot3TexCombiner &&
        HasOption(boUseSecondaryTexCoords) && specularMode_ != smOff)
      throw EArbProgramError("The current shader settings require 4 or more texture units.");
    // Programs are built once and reused until torn down; the id slot is pushed first so the
    // compile can write into it.
    if (vertexPrograms_.empty()) {
      vertexSource_ = GenerateVertexProgram();
      vertexPrograms_.push_back(0);
      CompileArbProgram(GL_VERTEX_PROGRAM_ARB, JoinProgramLines(vertexSource_), vertexPrograms_[0]);
    }
    if (bumpMethod_ == bmBasicARBFP && fragmentPrograms_.empty()) {
      fragmentSource_ = GenerateFragmentProgram();
      fragmentPrograms_.push_back(0);
      CompileArbProgram(GL_FRAGMENT_PROGRAM_ARB, JoinProgramLines(fragmentSource_),
                        fragmentPrograms_[0]);
    }
  } catch (const Exception& error) {
    // On failure nothing has been pushed yet, so the method returns with GL state untouched.
    designTimeEnabled_ = false;
    DisableFailedShader(*this, error, lastError_);
    return;
  }

  // Everything changed from here until ShaderUnApply returns false is undone by the matching pop.
  GL().glPushAttrib(kBumpAttributes);
  lights_.clear();
  ActiveUnit(0);
  GLboolean textured = GL_FALSE;
  GL().glGetBooleanv(GL_TEXTURE_2D, &textured);
  // Lights are gathered only when unit 0 is textured (the normal map); otherwise only the ambient
  // pass is drawn.
  if (textured)
    for (int i = 0; i < maxLights; ++i) {
      GLboolean enabled = GL_FALSE;
      GL().glGetBooleanv(GLenum(GL_LIGHT0 + i), &enabled);
      if (enabled) lights_.push_back(i);
    }
  lightCount_ = int(lights_.size());
  ambientPass_ = diffusePass_ = false;
  if (!lights_.empty()) {
    // LEQUAL lets later passes over the same geometry pass the depth test; the first light pass
    // replaces the colour, so blending is off.
    GL().glDepthFunc(GL_LEQUAL);
    GL().glDisable(GL_BLEND);
    // The first light is drawn now and removed, so ShaderUnApply starts from the second.
    SetupLightPass(lights_.front());
    lights_.erase(lights_.begin());
  } else {
    GL().glDisable(GL_LIGHTING);
    DisableTexturingOnUnits();
    SetAmbientColor();
    // Marking the ambient pass done here means ShaderUnApply goes straight to its final step.
    ambientPass_ = true;
  }
}

void TGLBumpShader::SetupLightPass(int light) {
  GL().glEnable(GL_VERTEX_PROGRAM_ARB);
  GL().glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexPrograms_[0]);
  const TColor4 position = LightParameter(light, GL_POSITION);
  const TColor4 attenuation = Attenuation(light);
  // Locals 0 and 1 are the lightPos and lightAtten parameters of the vertex program.
  GL().glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 0, position.data());
  GL().glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 1, attenuation.data());
  const TColor4 diffuse = LightParameter(light, GL_DIFFUSE);
  if (bumpMethod_ == bmDot3TexCombiner) {
    // Unit 0: the normal map dotted with the light vector the program packs into the colour.
    ActiveUnit(0);
    GLint normalMap = 0;
    GL().glGetIntegerv(GL_TEXTURE_BINDING_2D, &normalMap);
    // Unit 0 combines the normal map with the primary colour, the packed light vector from the
    // vertex program.
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_DOT3_RGB_ARB);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_TEXTURE0_ARB);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_PRIMARY_COLOR_ARB);
    // Unit 1: times the light's and the material's diffuse colours.
    ActiveUnit(1);
    GL().glEnable(GL_TEXTURE_2D);
    GLint bound = 0;
    GL().glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The combiner sources on unit 1 are the previous unit and the constant colour, so its texture
    // is not read; the normal map is bound only when nothing is.
    if (bound == 0) GL().glBindTexture(GL_TEXTURE_2D, GLuint(normalMap));
    const TColor4 material = FrontMaterial(GL_DIFFUSE);
    const TColor4 color = {diffuse[0] * material[0], diffuse[1] * material[1],
                           diffuse[2] * material[2], diffuse[3] * material[3]};
    GL().glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color.data());
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_CONSTANT_ARB);
    // Unit 2 exists only on drivers with three units or more.
    if (maxTextureUnits_ > 2) {
      ActiveUnit(2);
      GL().glDisable(GL_TEXTURE_2D);
    }
    ActiveUnit(0);
  } else {
    GL().glEnable(GL_FRAGMENT_PROGRAM_ARB);
    GL().glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, fragmentPrograms_[0]);
    const TColor4 specular = LightParameter(light, GL_SPECULAR);
    // Locals 0, 1 and 2 are the lightDiffuse, lightSpecular and lightAtten parameters of the
    // fragment program.
    GL().glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 0, diffuse.data());
    GL().glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 1, specular.data());
    GL().glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 2, attenuation.data());
  }
}

bool TGLBumpShader::ShaderUnApply(TRenderContextInfo&) {
  // With two lights, the combiner method and a diffuse texture, the calls give: light B, diffuse
  // multiply, ambient, then false, for four draws in all.
  if (!lights_.empty()) {
    // Each further light is added on top of the previous passes.
    GL().glDepthFunc(GL_LEQUAL);
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_ONE, GL_ONE);
    SetupLightPass(lights_.front());
    lights_.erase(lights_.begin());
    return true;
  }
  if (!diffusePass_ && lightCount_ != 0 && HasOption(boDiffuseTexture2) &&
      bumpMethod_ == bmDot3TexCombiner) {
    // The diffuse texture multiplies what is drawn.
    GL().glEnable(GL_BLEND);
    // DST_COLOR, ZERO multiplies the framebuffer by unit 1's texture, which REPLACE passes through
    // unchanged.
    GL().glBlendFunc(GL_DST_COLOR, GL_ZERO);
    ActiveUnit(0);
    GL().glDisable(GL_TEXTURE_2D);
    ActiveUnit(1);
    GL().glEnable(GL_TEXTURE_2D);
    GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (maxTextureUnits_ > 2) {
      ActiveUnit(2);
      GL().glDisable(GL_TEXTURE_2D);
    }
    ActiveUnit(0);
    diffusePass_ = true;
    return true;
  }
  auto disablePrograms = [this] {
    GL().glDisable(GL_VERTEX_PROGRAM_ARB);
    if (bumpMethod_ == bmBasicARBFP) GL().glDisable(GL_FRAGMENT_PROGRAM_ARB);
  };
  // The ambient pass comes last, added with ONE, ONE, so the diffuse-texture multiply does not
  // darken it.
  if (!ambientPass_) {
    disablePrograms();
    GL().glDisable(GL_LIGHTING);
    DisableTexturingOnUnits();
    GL().glDepthFunc(GL_LEQUAL);
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_ONE, GL_ONE);
    SetAmbientColor();
    ambientPass_ = true;
    return true;
  }
  disablePrograms();
  // This is the only pop, matching the push in ShaderApply.
  GL().glPopAttrib();
  return false;
}

}  // namespace gl3d
