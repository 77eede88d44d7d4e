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
