// The window viewer in a real window under Xvfb: it renders the board scene, a screenshot
// of the window matches the golden frame, a change in the scene repaints, and picking works
// through the window's context.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render3d/opengl/glcontextqt.h"
#include "render3d/scene/glviewer.h"
#include "tests/render3d/boardscene.h"
#include "tests/render3d/imagecompare.h"

using namespace gl3d;
using tessaro::test::TBoardScene;

namespace {

bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearContextClasses();
    AddContextClass([]() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLQtContext>(); });
  }
  void TearDown() override { ClearContextClasses(); }
};

}  // namespace

TEST_F(Viewer, ShowsTheBoardInARealWindow) {
  TBoardScene board;
  board.PlaceStone(3, 3, true);
  board.PlaceStone(7, 7, false);
  board.PlaceStone(5, 5, true);
  board.PlaceStone(3, 7, false);
  TGLSceneViewer viewer;
  viewer.Buffer().SetBackgroundColor(clMoneyGreen);
  viewer.Buffer().SetShadeModel(smSmooth);
  viewer.SetCamera(board.camera);
  viewer.setFixedSize(320, 240);
  viewer.show();
  ASSERT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; })) << "no frame rendered";
  ASSERT_TRUE(viewer.Buffer().RenderingContextExists());
  ASSERT_EQ(viewer.NativeWindow()->devicePixelRatio(), 1.0);
  EXPECT_EQ(viewer.Buffer().ViewPort().Width, 320);
  EXPECT_EQ(viewer.Buffer().ViewPort().Height, 240);

  // What the window shows on the screen. Other tests' windows may cover it for a moment on
  // the shared display, so the screenshot is taken again until it shows the frame.
  const QImage expected(QString::fromStdString(std::string(TESSARO_SOURCE_DIR) + "/tests/render3d/golden/board9.png"));
  ASSERT_FALSE(expected.isNull());
  QImage shot;
  WaitFor(
      [&] {
        viewer.raise();
        viewer.RenderNow();
        shot = viewer.NativeWindow()->screen()->grabWindow(viewer.NativeWindow()->winId()).toImage();
        const auto [mean, outliers] = tessaro::test::ImageDifference(shot.convertToFormat(QImage::Format_RGB888), expected);
        return mean <= 3.0 && outliers <= 0.02;
      },
      10000);
  ASSERT_EQ(shot.size(), QSize(320, 240));
  tessaro::test::ExpectImagesClose(shot.convertToFormat(QImage::Format_RGB888), expected, 3.0, 0.02);

  // A change in the scene asks for a new frame.
  const int frames = viewer.Buffer().FrameCount();
  board.placed[0].second->Position().SetX(1.5f);
  EXPECT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > frames; }));

  // Picking through the window's context finds the centre stone.
  THomogVector centre{0, 0, 0.3f, 1};
  viewer.Buffer().WorldToScreenPoints(&centre, 1);
  EXPECT_EQ(viewer.Buffer().PickObjectAt(int(std::lround(centre.x)), 240 - int(std::lround(centre.y))),
            board.placed[2].second);
}

TEST_F(Viewer, FieldOfViewFollowsTheCamera) {
  TBoardScene board;
  TGLSceneViewer viewer;
  viewer.resize(800, 600);
  EXPECT_EQ(viewer.FieldOfView(), 0);
  viewer.SetFieldOfView(60);  // no camera: dropped
  viewer.SetCamera(board.camera);
  viewer.SetFieldOfView(60);
  EXPECT_NEAR(board.camera->FocalLength(), 600 / (2 * std::tan(M_PI / 6)), 1e-2);
  EXPECT_NEAR(viewer.FieldOfView(), 60, 1e-3);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, without a display) needs no application.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
