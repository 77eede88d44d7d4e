// The scene graph rendered through a headless EGL context: texture upload sizes, the 9x9
// board frame against its golden image, picking, rays through pixels and the selection
// buffer's cap.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <string>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontextegl.h"
#include "render3d/scene/glgraphics.h"
#include "tests/render3d/boardscene.h"
#include "tests/render3d/framegrab.h"
#include "tests/render3d/headlessgl.h"
#include "tests/render3d/imagecompare.h"

using namespace gl3d;
using tessaro::test::BoardToScene;
using tessaro::test::FrameImage;
using tessaro::test::PixelOf;
using tessaro::test::SceneToBoard;
using tessaro::test::TBoardScene;

namespace {

class SceneRender : public tessaro::test::THeadlessGLTest {};

constexpr int kWidth = 320, kHeight = 240;

struct TRenderedBoard {
  TBoardScene board;
  TGLMemoryViewer viewer;
  TRenderedBoard() {
    board.PlaceStone(3, 3, true);
    board.PlaceStone(7, 7, false);
    board.PlaceStone(5, 5, true);
    board.PlaceStone(3, 7, false);
    viewer.SetWidth(kWidth);
    viewer.SetHeight(kHeight);
    viewer.SetCamera(board.camera);
    viewer.Buffer().SetBackgroundColor(clMoneyGreen);
    viewer.Buffer().SetShadeModel(smSmooth);
    viewer.Render();
  }
};

}  // namespace

TEST_F(SceneRender, NonPowerOfTwoBitmapsAreRoundedUpOnUpload) {
  TGLEGLContext context;
  context.CreateOffscreen(nullptr, 16, 16);
  context.Activate();
  struct TCase {
    int width, height;
    TGLMinFilter filter;
    int expectedWidth, expectedHeight;
  };
  for (const TCase& c :
       {TCase{300, 200, miLinear, 512, 256}, TCase{300, 200, miLinearMipmapLinear, 512, 256},
        TCase{64, 32, miLinear, 64, 32}, TCase{5, 3, miNearest, 8, 4}}) {
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    TGLBitmap32 bitmap;
    bitmap.AssignFromImage(image);
    GLuint name = 0;
    GL().glGenTextures(1, &name);
    GL().glBindTexture(GL_TEXTURE_2D, name);
    int sentWidth = 0, sentHeight = 0;
    bitmap.UploadAsTexture(GL_TEXTURE_2D, c.filter, sentWidth, sentHeight, GL_RGBA8);
    GLint w = 0, h = 0;
    GL().glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    GL().glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(sentWidth, c.expectedWidth) << c.width;
    EXPECT_EQ(sentHeight, c.expectedHeight) << c.height;
    EXPECT_EQ(w, c.expectedWidth) << c.width;
    EXPECT_EQ(h, c.expectedHeight) << c.height;
    GL().glDeleteTextures(1, &name);
    RaiseIfGLError();
  }
  context.Deactivate();
}

TEST_F(SceneRender, BoardFrameMatchesGoldenImage) {
  TRenderedBoard r;
  const QImage frame = FrameImage(r.viewer.Buffer());
  const std::string golden = std::string(TESSARO_SOURCE_DIR) + "/tests/render3d/golden/board9.png";
  if (std::getenv("TESSARO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(frame.save(QString::fromStdString(golden)));
    GTEST_SKIP() << "golden image written to " << golden;
  }
  const QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "missing " << golden << " (run with TESSARO_UPDATE_GOLDEN=1)";
  tessaro::test::ExpectImagesClose(frame, expected);

  // The frame shows a board: the board's centre is wood coloured, a corner of the view is
  // background, and the black stone at (5, 5) is dark.
  TGLSceneBuffer& buffer = r.viewer.Buffer();
  const QColor centreWood = frame.pixelColor(
      PixelOf(buffer, {BoardToScene(4, 9) + 0.5f, BoardToScene(4, 9) + 0.5f, 0, 1}));
  EXPECT_GT(centreWood.red(), centreWood.blue() + 40);
  const QColor corner = frame.pixelColor(2, 2);
  EXPECT_NEAR(corner.red(), 0xC0, 2);
  EXPECT_NEAR(corner.green(), 0xDC, 2);
  const QColor stone = frame.pixelColor(PixelOf(buffer, {0, 0, 0.3f, 1}));
  EXPECT_LT(stone.red(), 80);
}

TEST_F(SceneRender, PickingFindsTheNearerObjectAndTheProxy) {
  TRenderedBoard r;
  TGLSceneBuffer& buffer = r.viewer.Buffer();
  TGLProxyObject* centre = r.board.placed[2].second;
  // The stone lies over the board: the nearer of the two is the stone, reported as the proxy
  // that drew it rather than its master sphere.
  const QPoint p = PixelOf(buffer, {0, 0, 0.3f, 1});
  std::unique_ptr<TGLPickList> hits =
      buffer.PickObjectsInRect(MakeIntRect(p.x() - 1, p.y() - 1, p.x() + 1, p.y() + 1), 64);
  ASSERT_GE(hits->Count(), 2);
  EXPECT_EQ(hits->GetHit(0), centre);
  // The master has no children of its own, so the proxy's name stands alone.
  EXPECT_TRUE(hits->Record(0).SubNames.empty());
  bool boardHit = false;
  for (int i = 1; i < hits->Count(); ++i) boardHit |= hits->GetHit(i) == r.board.board;
  EXPECT_TRUE(boardHit);
  EXPECT_LE(hits->Record(0).NearDepth, hits->Record(1).NearDepth);
  EXPECT_EQ(buffer.PickObjectAt(p.x(), p.y()), centre);

  // The board between grid lines picks the board; the background picks nothing.
  const QPoint empty =
      PixelOf(buffer, {BoardToScene(8, 9) + 0.5f, BoardToScene(2, 9) + 0.5f, 0, 1});
  EXPECT_EQ(buffer.PickObjectAt(empty.x(), empty.y()), r.board.board);
  EXPECT_EQ(buffer.PickObjectAt(2, 2), nullptr);
}

namespace {
// Two squares drawn straight with OpenGL in front of a cube: the nearer under a name that no
// object has, the farther with the name stack emptied, and blending left on.
struct TNamelessHits {
  TGLScene scene;
  TGLCamera* camera = scene.Cameras().AddNewChild<TGLCamera>();
  TGLDirectOpenGL* direct = scene.Objects().AddNewChild<TGLDirectOpenGL>();
  TGLCube* cube = scene.Objects().AddNewChild<TGLCube>();
  TGLMemoryViewer viewer;
  TNamelessHits() {
    camera->SetPosition({0, 0, 30, 1});  // beyond the near plane of a view this small
    cube->SetPosition({0, 0, -2, 1});
    direct->SetUseBuildList(false);
    direct->OnRender = [](TObject*, TRenderContextInfo& rci) {
      rci.States->EnableState(stBlend);
      const auto square = [](float z) {
        GL().glBegin(GL_QUADS);
        GL().glVertex3f(-0.3f, -0.3f, z);
        GL().glVertex3f(0.3f, -0.3f, z);
        GL().glVertex3f(0.3f, 0.3f, z);
        GL().glVertex3f(-0.3f, 0.3f, z);
        GL().glEnd();
      };
      GL().glLoadName(0xFFFFFF00u);
      square(0);
      GL().glPopName();
      square(-0.5f);
      GL().glPushName(0);
    };
    viewer.SetWidth(32);
    viewer.SetHeight(24);
    viewer.SetCamera(camera);
  }
};

void ExpectFrameStartState(const char* when) {
  EXPECT_FALSE(GL().glIsEnabled(GL_BLEND)) << when;
  EXPECT_FALSE(GL().glIsEnabled(GL_TEXTURE_2D)) << when;
  EXPECT_TRUE(GL().glIsEnabled(GL_ALPHA_TEST)) << when;
  GLint function = 0;
  GLfloat reference = -1;
  GL().glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
  GL().glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  EXPECT_EQ(function, GL_GREATER) << when;
  EXPECT_EQ(reference, 0) << when;
}
}  // namespace

TEST_F(SceneRender, EveryHitGetsARecordAndTheDepthOrder) {
  TNamelessHits r;
  r.viewer.Render();
  std::unique_ptr<TGLPickList> hits =
      r.viewer.Buffer().PickObjectsInRect(MakeIntRect(15, 11, 17, 13), 64);
  ASSERT_EQ(hits->Count(), 3);
  EXPECT_EQ(hits->GetHit(0), nullptr);  // the nearer square: its name is no object's
  EXPECT_EQ(hits->GetHit(1), nullptr);  // the farther one: no name at all
  EXPECT_TRUE(hits->Record(1).SubNames.empty());
  EXPECT_EQ(hits->GetHit(2), r.cube);  // read past the nameless record
  EXPECT_LT(hits->Record(0).NearDepth, hits->Record(1).NearDepth);
  EXPECT_LT(hits->Record(1).NearDepth, hits->Record(2).NearDepth);
  EXPECT_EQ(r.viewer.Buffer().PickObjectAt(16, 12), nullptr);
}

TEST_F(SceneRender, DrawingAndPickingPassesEndInTheFrameStartState) {
  TNamelessHits r;
  // The drawing pass has reset the state by the time PostRender runs.
  bool checked = false;
  r.viewer.Buffer().PostRender = [&](TObject*) {
    ExpectFrameStartState("after drawing");
    checked = true;
  };
  r.viewer.Render();
  EXPECT_TRUE(checked);
  // So has a picking pass, which no frame follows.
  r.viewer.Buffer().PickObjectAt(16, 12);
  TGLContext* context = r.viewer.Buffer().RenderingContext();
  context->Activate();
  ExpectFrameStartState("after picking");
  context->Deactivate();
}

TEST_F(SceneRender, RayThroughPixelLandsOnTheBoardPoint) {
  TRenderedBoard r;
  TGLSceneBuffer& buffer = r.viewer.Buffer();
  for (auto [bx, by] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{5, 5}, std::pair{2, 8}}) {
    THomogVector p{BoardToScene(bx, 9), BoardToScene(by, 9), 0, 1};
    buffer.WorldToScreenPoints(&p, 1);
    // The click arrives at whole pixels.
    const THomogVector pixel{std::round(p.x), std::round(p.y), 0, 0};
    THomogVector ray = buffer.ScreenToCameraRay(pixel);
    ray.w = 0;
    HomogNormalizeInPlace(ray);
    THomogVector hit;
    ASSERT_TRUE(r.board.board->IntersectRay(buffer.CameraAbsolutePosition(), ray, &hit))
        << bx << "," << by;
    EXPECT_EQ(SceneToBoard(hit.x, 9), bx);
    EXPECT_EQ(SceneToBoard(hit.y, 9), by);
    EXPECT_NEAR(hit.z, 0, 1e-4);
  }
}

TEST_F(SceneRender, SelectionBufferStopsGrowingAtItsCap) {
  TRenderedBoard r;
  TGLSceneBuffer& buffer = r.viewer.Buffer();
  // A guess far above the cap is brought down to it and the pick still answers.
  const QPoint p = PixelOf(buffer, {0, 0, 0.3f, 1});
  auto hits =
      buffer.PickObjectsInRect(MakeIntRect(p.x() - 1, p.y() - 1, p.x() + 1, p.y() + 1), 1 << 28);
  EXPECT_LE(buffer.LastSelectionBufferEntries(), TGLSceneBuffer::MaxSelectionBufferEntries);
  EXPECT_GE(hits->Count(), 2);
  // A small guess is doubled from at least 8: 3 gives a buffer of 64 entries.
  buffer.PickObjectsInRect(MakeIntRect(0, 0, 2, 2), 3);
  EXPECT_EQ(buffer.LastSelectionBufferEntries(), 64);
}

TEST_F(SceneRender, TwoViewersOfOneSceneShareTheirLists) {
  TRenderedBoard first;
  TGLMemoryViewer second;
  second.SetWidth(kWidth);
  second.SetHeight(kHeight);
  second.SetCamera(first.board.camera);
  second.Buffer().SetBackgroundColor(clMoneyGreen);
  second.Buffer().SetShadeModel(smSmooth);
  second.Render();
  EXPECT_EQ(first.board.scene->BufferCount(), 2);
  tessaro::test::ExpectImagesClose(FrameImage(second.Buffer()), FrameImage(first.viewer.Buffer()),
                                   0.5, 0.001);
  first.viewer.Render();
  EXPECT_EQ(first.viewer.Buffer().FrameCount(), 2);
}

TEST_F(SceneRender, BufferWithoutCameraClearsOnly) {
  TBoardScene board;
  TGLMemoryViewer viewer;
  viewer.SetWidth(32);
  viewer.SetHeight(24);
  viewer.Buffer().SetBackgroundColor(0x0000FF);  // red
  viewer.Render();
  const std::vector<std::uint8_t> pixels = viewer.Buffer().ReadPixels();
  for (size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_EQ(pixels[i], 255);
    ASSERT_EQ(pixels[i + 1], 0);
  }
  EXPECT_EQ(viewer.Buffer().PickObjectAt(16, 12), nullptr);
}
