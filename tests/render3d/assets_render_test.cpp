// Models and shaders drawn through a headless EGL context with Mesa's software renderer:
// every ARB program compiles, shaded objects keep the attribute stack balanced, a shader
// that cannot compile draws its object with the material alone, and the two avatars on the
// board match their golden images.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/resources.h"
#include "render3d/assets/arbprogram.h"
#include "render3d/assets/glactor.h"
#include "render3d/assets/glbumpshader.h"
#include "render3d/assets/glcelshader.h"
#include "render3d/assets/gloutlineshader.h"
#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontextegl.h"
#include "render3d/scene/jpegimage.h"
#include "tests/render3d/assetmodels.h"
#include "tests/render3d/avatarscene.h"
#include "tests/render3d/boardscene.h"
#include "tests/render3d/framegrab.h"
#include "tests/render3d/headlessgl.h"
#include "tests/render3d/imagecompare.h"

using namespace gl3d;
using tessaro::test::FrameImage;
using tessaro::test::TAvatarScene;
using tessaro::test::TBoardScene;

namespace {

class AssetsRender : public tessaro::test::THeadlessGLTest {};

// A current offscreen context for the length of a test.
struct TCurrentContext {
  TGLEGLContext context;
  TCurrentContext() {
    context.CreateOffscreen(nullptr, 16, 16);
    context.Activate();
  }
  ~TCurrentContext() { context.Deactivate(); }
};

// Two actors on the board, each a square model drawn through the avatars' library materials.
struct TShadedScene {
  TBoardScene board;
  tessaro::test::TAvatarShaders shaders;
  TGLActor* human;
  TGLActor* computer;
  TGLMemoryViewer viewer;

  TShadedScene() {
    human = AddActor("LibMaterialActor1", &shaders.outline, -2);
    computer = AddActor("LibMaterialActor2", &shaders.cel, 2);
    viewer.SetWidth(160);
    viewer.SetHeight(120);
    viewer.SetCamera(board.camera);
    viewer.Buffer().SetBackgroundColor(clMoneyGreen);
  }

  TGLActor* AddActor(const std::string& materialName, TGLShader* shader, float x) {
    TGLActor* actor =
        shaders.AddShadedActor(board, materialName, tessaro::test::WoodPicture(64, 64), shader);
    tessaro::test::AddMorphingSquare(actor->MeshObjects(), 2);
    actor->MeshObjects().ItemAt(0)->Vertices().ScaleAll(2);
    actor->SetPosition({x, 0, 0.5f, 1});
    actor->SetPitchAngle(60);
    return actor;
  }
};

}  // namespace

TEST_F(AssetsRender, EveryProgramCompilesOnTheSoftwareRenderer) {
  TCurrentContext current;
  ASSERT_TRUE(GLCaps.ARB_vertex_program);
  ASSERT_TRUE(GLCaps.ARB_fragment_program);
  auto compile = [](GLenum target, const std::vector<std::string>& lines, const std::string& what) {
    GLuint handle = 0;
    EXPECT_NO_THROW(CompileArbProgram(target, JoinProgramLines(lines), handle)) << what;
    EXPECT_NE(handle, 0u) << what;
    GL().glDeleteProgramsARB(1, &handle);
  };
  for (std::uint8_t options :
       {std::uint8_t(csoOutlines), std::uint8_t(csoOutlines | csoTextured)}) {
    TGLCelShader cel;
    cel.SetCelShaderOptions(options);
    compile(GL_VERTEX_PROGRAM_ARB, cel.GenerateVertexProgram(), "cel " + std::to_string(options));
  }
  int programs = 0;
  for (TBumpMethod method : {bmDot3TexCombiner, bmBasicARBFP})
    for (TBumpSpace space : {bsObject, bsTangentExternal, bsTangentQuaternion})
      for (int options = 0; options < 32; ++options)
        for (TSpecularMode specular : {smOff, smBlinn, smPhong}) {
          TGLBumpShader bump;
          bump.SetBumpMethod(method);
          bump.SetBumpSpace(space);
          bump.SetBumpOptions(std::uint8_t(options));
          bump.SetSpecularMode(specular);
          const std::string what = "bump " + std::to_string(method) + " " + std::to_string(space) +
                                   " " + std::to_string(options) + " " + std::to_string(specular);
          compile(GL_VERTEX_PROGRAM_ARB, bump.GenerateVertexProgram(), what);
          ++programs;
          if (method == bmBasicARBFP) {
            compile(GL_FRAGMENT_PROGRAM_ARB, bump.GenerateFragmentProgram(), what);
            ++programs;
          }
        }
  EXPECT_EQ(programs, 2 * 3 * 32 * 3 + 3 * 32 * 3);
}

TEST_F(AssetsRender, ARejectedProgramRaisesWithItsPosition) {
  TCurrentContext current;
  GLuint handle = 0;
  try {
    CompileArbProgram(GL_VERTEX_PROGRAM_ARB, "!!ARBvp1.0\r\nNOT AN INSTRUCTION;\r\nEND\r\n",
                      handle);
    ADD_FAILURE() << "no exception";
  } catch (const EArbProgramError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("ARB Program Error - [Handle: " + std::to_string(handle) + "][Pos: ", 0),
              0u)
        << text;
  }
  EXPECT_NE(handle, 0u);  // the handle stays allocated
  GL().glDeleteProgramsARB(1, &handle);
}

TEST_F(AssetsRender, ShadedActorsKeepTheAttributeStackBalanced) {
  TShadedScene scene;
  TGLCallRecorder recorder(true);
  scene.viewer.Render();
  EXPECT_GT(recorder.Count("glPushAttrib"), 2);
  EXPECT_EQ(recorder.Count("glPushAttrib"), recorder.Count("glPopAttrib"));
  EXPECT_TRUE(scene.shaders.cel.Enabled());
  EXPECT_EQ(scene.shaders.cel.LastError(), "");
  EXPECT_NE(scene.shaders.cel.VertexProgramHandle(), 0u);
  // Both outlines were drawn: back faces as lines, once per shaded actor.
  EXPECT_EQ(recorder.Count("glPolygonMode", {GL_BACK, GL_LINE}), 2);
}

// A program's local parameters belong to the program bound at the time: the cel shader binds
// its program before it hands it the light's position, at every apply.
TEST_F(AssetsRender, TheCelShaderBindsItsProgramBeforeSettingItsParameter) {
  TShadedScene scene;
  scene.viewer.Render();  // the first render compiles, which binds the program too
  const double program = scene.shaders.cel.VertexProgramHandle();
  ASSERT_NE(program, 0);
  TGLCallRecorder recorder(true);
  scene.viewer.Render();
  int parameters = 0;
  bool bound = false;
  for (const TGLCall& call : recorder.Calls()) {
    if (call.name == "glBindProgramARB" && call.args[0] == GL_VERTEX_PROGRAM_ARB)
      bound = call.args[1] == program;
    if (call.name == "glProgramLocalParameter4fvARB" && call.args[0] == GL_VERTEX_PROGRAM_ARB) {
      EXPECT_TRUE(bound) << "a parameter set before its program was bound";
      ++parameters;
    }
    if (call.name == "glDisable" && call.args[0] == GL_VERTEX_PROGRAM_ARB) bound = false;
  }
  EXPECT_GE(parameters, 1);
}

TEST_F(AssetsRender, ChangingTheCelOptionsCompilesANewProgram) {
  TShadedScene scene;
  scene.viewer.Render();
  ASSERT_NE(scene.shaders.cel.VertexProgramHandle(), 0u);
  scene.shaders.cel.SetCelShaderOptions(csoTextured | csoNoBuildShadeTexture);
  EXPECT_EQ(scene.shaders.cel.VertexProgramHandle(), 0u);
  TGLCallRecorder recorder(true);
  scene.viewer.Render();
  EXPECT_NE(scene.shaders.cel.VertexProgramHandle(), 0u);
  EXPECT_EQ(recorder.Count("glProgramStringARB"), 1);
  EXPECT_EQ(recorder.Count("glPolygonMode", {GL_BACK, GL_LINE}), 1);  // no cel outline now
}

TEST_F(AssetsRender, AShaderThatCannotCompileDrawsTheObjectWithItsMaterialAlone) {
  TShadedScene scene;
  scene.viewer.Render();
  const QImage shaded = FrameImage(scene.viewer.Buffer());
  // The driver loses its vertex programs: the next compilation fails.
  scene.shaders.cel.SetCelShaderOptions(csoOutlines | csoNoBuildShadeTexture);
  const bool hadPrograms = GLCaps.ARB_vertex_program;
  GLCaps.ARB_vertex_program = false;
  TGLCallRecorder recorder(true);
  scene.viewer.Render();
  GLCaps.ARB_vertex_program = hadPrograms;
  EXPECT_FALSE(scene.shaders.cel.Enabled());
  EXPECT_EQ(scene.shaders.cel.LastError(), "GL_ARB_vertex_program required!");
  EXPECT_EQ(recorder.Count("glPushAttrib"), recorder.Count("glPopAttrib"));
  EXPECT_EQ(recorder.Count("glPolygonMode", {GL_BACK, GL_LINE}), 1);  // the outline shader's only
  // The computer's actor is still drawn: the frame is not the shaded one, but neither is it
  // empty where the actor stands.
  const QImage plain = FrameImage(scene.viewer.Buffer());
  const QPoint at =
      tessaro::test::PixelOf(scene.viewer.Buffer(), scene.computer->GetWorldPosition());
  EXPECT_NE(plain.pixel(at), qRgb(0, 0, 0));
  EXPECT_GT(tessaro::test::ImageDifference(plain, shaded).first, 0);
}

TEST_F(AssetsRender, TheOutlineShaderDrawsNoOutlineIntoShadows) {
  TCurrentContext current;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  TGLOutlineShader outline;
  outline.Apply(rci, nullptr);
  EXPECT_EQ(outline.PassCount(), 1);
  rci.NoMaterials = true;
  EXPECT_FALSE(outline.UnApply(rci));
  EXPECT_EQ(outline.PassCount(), 1);
  rci.NoMaterials = false;
  EXPECT_TRUE(outline.UnApply(rci));
  EXPECT_EQ(outline.PassCount(), 2);
  EXPECT_FALSE(outline.UnApply(rci));
}

TEST_F(AssetsRender, TheBumpShaderWithoutLightsDrawsOneAmbientPass) {
  TCurrentContext current;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  TGLBumpShader bump;
  TGLCallRecorder recorder(true);
  bump.Apply(rci, nullptr);
  EXPECT_EQ(bump.LastError(), "");
  EXPECT_FALSE(bump.UnApply(rci));
  EXPECT_EQ(recorder.Count("glPushAttrib"), 1);
  EXPECT_EQ(recorder.Count("glPopAttrib"), 1);
  EXPECT_FALSE(bump.VertexProgramSource().empty());
}

TEST_F(AssetsRender, TheBumpShaderAddsEachLightThenTheAmbient) {
  TCurrentContext current;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  GL().glEnable(GL_TEXTURE_2D);
  GL().glEnable(GL_LIGHT0);
  GL().glEnable(GL_LIGHT3);
  TGLBumpShader bump;
  TGLCallRecorder recorder(true);
  bump.Apply(rci, nullptr);
  int passes = 1;
  while (bump.UnApply(rci)) ++passes;
  EXPECT_EQ(passes, 3);  // light 0, light 3, ambient
  EXPECT_EQ(recorder.Count("glBlendFunc", {GL_ONE, GL_ONE}), 2);
  EXPECT_EQ(recorder.Count("glPushAttrib"), recorder.Count("glPopAttrib"));
  RaiseIfGLError();
}

// A mesh with a lightmap library: the face group's lightmap (the library's material at the
// group's index) is bound on the second unit and modulates what the first draws, so a grey
// lightmap darkens the object; the unit is switched off again once the mesh is drawn.
TEST_F(AssetsRender, AMeshWithALightmapLibraryIsModulatedByItsGroupsLightmap) {
  TBoardScene board;
  auto* mesh = board.scene->Objects().AddNewChild<TGLFreeForm>();
  auto* object = new TMeshObject(&mesh->MeshObjects());
  object->SetMode(momFaceGroups);
  const float corners[4][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  for (const auto& c : corners) {
    object->Vertices().AddXYZ(c[0], c[1], 1);
    object->Normals().AddXYZ(0, 0, 1);
    object->LightMapTexCoords().Add(TTexPoint{(c[0] + 2) / 4, (c[1] + 2) / 4});
  }
  tessaro::test::AddFaceGroup(*object, fgmmTriangles, {0, 1, 2, 0, 2, 3})->SetLightMapIndex(0);
  mesh->Material().FrontProperties().Diffuse().SetColorVector(ColorWhite);
  mesh->Material().FrontProperties().Emission().SetColorVector({0.5f, 0.5f, 0.5f, 1});

  TGLMemoryViewer viewer;
  viewer.SetWidth(160);
  viewer.SetHeight(120);
  viewer.SetCamera(board.camera);
  viewer.Render();
  const QPoint centre = tessaro::test::PixelOf(viewer.Buffer(), {0, 0, 1, 1});
  const QRgb plain = FrameImage(viewer.Buffer()).pixel(centre);
  ASSERT_GT(qGreen(plain), 100) << "the object is drawn light";

  TGLMaterialLibrary lightmaps;
  TGLLibMaterial* lightmap = lightmaps.Materials().AddMaterial();
  QImage grey(8, 8, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  lightmap->Material().Texture().AssignImage(grey);
  mesh->SetLightmapLibrary(&lightmaps);
  TGLCallRecorder recorder(true);
  viewer.Render();
  const QRgb lit = FrameImage(viewer.Buffer()).pixel(centre);
  int (*const channels[])(QRgb) = {qRed, qGreen, qBlue};
  for (auto channel : channels)
    EXPECT_NEAR(channel(lit), channel(plain) * 128 / 255, 12) << qRed(plain) << " " << qRed(lit);
  EXPECT_GE(recorder.Count("glActiveTextureARB", {GL_TEXTURE1_ARB}), 1);
  EXPECT_GE(recorder.Count("glTexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE}), 1);
  mesh->SetLightmapLibrary(nullptr);
}

// --- the two avatars on the board ---

namespace {

void ExpectGolden(const QImage& frame, const std::string& name) {
  const std::string golden = std::string(TESSARO_SOURCE_DIR) + "/tests/render3d/golden/" + name;
  if (std::getenv("TESSARO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(frame.save(QString::fromStdString(golden)));
    return;
  }
  const QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "missing " << golden << " (run with TESSARO_UPDATE_GOLDEN=1)";
  tessaro::test::ExpectImagesClose(frame, expected);
}

}  // namespace

TEST_F(AssetsRender, TheTwoAvatarsStandingAndRunningMatchTheirGoldenImages) {
  TAvatarScene scene(9, 320, 240);
  scene.board.PlaceStone(5, 5, true);
  scene.board.PlaceStone(4, 6, false);
  const QImage standing = scene.Frame(0);
  ExpectGolden(standing, "avatars_stand.png");
  const QImage runA = scene.Frame(6);
  ExpectGolden(runA, "avatars_run06.png");
  const QRect humanLegs = scene.LegsOf(scene.human), computerLegs = scene.LegsOf(scene.computer);
  const QImage runB = scene.Frame(17);
  ExpectGolden(runB, "avatars_run17.png");

  // Half a stride apart, the legs are elsewhere.
  for (const QRect& legs : {humanLegs, computerLegs}) {
    ASSERT_GT(legs.width() * legs.height(), 30);
    const auto [mean, outliers] = tessaro::test::ImageDifference(runA.copy(legs), runB.copy(legs));
    EXPECT_GT(outliers, 0.05) << "legs at " << legs.x() << "," << legs.y();
  }
  // The computer's avatar shows its texture under the cel shader, not one flat colour, and
  // its dark outline.
  EXPECT_TRUE(scene.shaders.cel.Enabled());
  EXPECT_EQ(scene.shaders.cel.LastError(), "");
}
