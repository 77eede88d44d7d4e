// The window viewer in a real window under Xvfb: it renders the board scene, a screenshot
// of the window matches the golden frame, a change in the scene repaints, and picking works
// through the window's context.
#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render3d/opengl/glcontextqt.h"
#include "render3d/scene/glviewer.h"
#include "tests/common/gui.h"
#include "tests/render3d/boardscene.h"
#include "tests/render3d/imagecompare.h"

using namespace gl3d;
using tessaro::test::TBoardScene;

using tessaro::test::WaitFor;

// No test set-up: the program registers the window system's context class at its start.
TEST(Viewer, RendersWithTheContextClassOfTheProgramsStart) {
  std::unique_ptr<TGLContext> made = ContextManagerInstance()->NewContext();
  EXPECT_NE(dynamic_cast<TGLQtContext*>(made.get()), nullptr);
  made.reset();
  TBoardScene board;
  TGLSceneViewer viewer;
  viewer.SetCamera(board.camera);
  viewer.setFixedSize(64, 48);
  viewer.show();
  EXPECT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; })) << "no frame rendered";
  EXPECT_TRUE(viewer.Buffer().RenderingContextExists());
}

TEST(Viewer, ShowsTheBoardInARealWindow) {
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
  const QImage expected(QString::fromStdString(std::string(TESSARO_SOURCE_DIR) +
                                               "/tests/render3d/golden/board9.png"));
  ASSERT_FALSE(expected.isNull());
  QImage shot;
  WaitFor(
      [&] {
        viewer.raise();
        viewer.RenderNow();
        shot =
            viewer.NativeWindow()->screen()->grabWindow(viewer.NativeWindow()->winId()).toImage();
        const auto [mean, outliers] =
            tessaro::test::ImageDifference(shot.convertToFormat(QImage::Format_RGB888), expected);
        return mean <= 3.0 && outliers <= 0.02;
      });
  ASSERT_EQ(shot.size(), QSize(320, 240));
  tessaro::test::ExpectImagesClose(shot.convertToFormat(QImage::Format_RGB888), expected, 3.0,
                                   0.02);

  // A change in the scene asks for a new frame.
  const int frames = viewer.Buffer().FrameCount();
  board.placed[0].second->Position().SetX(1.5f);
  EXPECT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > frames; }));

  // Picking through the window's context finds the centre stone.
  THomogVector centre{0, 0, 0.3f, 1};
  viewer.Buffer().WorldToScreenPoints(&centre, 1);
  EXPECT_EQ(
      viewer.Buffer().PickObjectAt(int(std::lround(centre.x)), 240 - int(std::lround(centre.y))),
      board.placed[2].second);
}

TEST(Viewer, FieldOfViewFollowsTheCamera) {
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

namespace {
// A window system that has no pixel format with more than 24 depth bits.
class TPickyContext : public TGLQtContext {
 protected:
  void CreateCore(TGLOutputDevice device) override {
    if (DepthBits() > 24)
      throw EGLContext("No pixel format with " + std::to_string(DepthBits()) + " depth bits");
    TGLQtContext::CreateCore(device);
  }
};

// A window system with swap control: it keeps the interval and counts the changes.
class TSwapControlContext : public TGLQtContext {
 public:
  bool GetSwapInterval(int& value) const override {
    value = interval;
    return true;
  }
  void SetSwapInterval(int value) override {
    EXPECT_TRUE(IsActive());
    interval = value;
    ++changes;
  }
  static inline int interval = 0, changes = 0;
};

// Makes the contexts of class T the ones the viewers get, for one test.
template <typename T>
struct TWindowSystem {
  TWindowSystem() {
    ClearContextClasses();
    AddContextClass([]() -> std::unique_ptr<TGLContext> { return std::make_unique<T>(); });
  }
  ~TWindowSystem() {
    ClearContextClasses();
    AddContextClass(
        []() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLQtContext>(); });
  }
};
}  // namespace

TEST(Viewer, RecoversWhenAFailedPixelFormatIsSetBack) {
  TWindowSystem<TPickyContext> picky;
  TBoardScene board;
  TGLSceneViewer viewer;
  viewer.SetCamera(board.camera);
  viewer.Buffer().SetDepthPrecision(dp32bits);
  viewer.setFixedSize(64, 48);
  viewer.show();
  QApplication::processEvents();
  EXPECT_FALSE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; }, 500));
  EXPECT_FALSE(viewer.Buffer().RenderingContextExists());
  EXPECT_TRUE(viewer.OpenGLAvailable());  // the libraries are there; only the format failed
  viewer.Buffer().SetDepthPrecision(dp24bits);
  EXPECT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; }))
      << "no frame after the format was set back";
  EXPECT_EQ(viewer.Buffer().RenderingContext()->DepthBits(), 24);
}

TEST(Viewer, TheContextExistsOnceTheLayoutIsLoaded) {
  TBoardScene board;
  board.PlaceStone(5, 5, true);
  TGLSceneViewer viewer;
  viewer.SetCamera(board.camera);
  viewer.Loaded();
  ASSERT_TRUE(viewer.Buffer().RenderingContextExists());
  EXPECT_EQ(viewer.Buffer().FrameCount(), 0);
  // Picking needs no frame: the viewport as the layout sizes it, the centre stone under it.
  viewer.Buffer().Resize(64, 48);
  EXPECT_EQ(viewer.Buffer().PickObjectAt(32, 24), board.placed[0].second);
  EXPECT_EQ(viewer.Buffer().FrameCount(), 0);
}

TEST(Viewer, VerticalSyncChangesAtTheNextFrameWithoutANewContext) {
  TBoardScene board;
  TGLSceneViewer viewer;
  viewer.SetCamera(board.camera);
  viewer.setFixedSize(64, 48);
  viewer.show();
  ASSERT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; }));
  TGLContext* context = viewer.Buffer().RenderingContext();
  int structuralChanges = 0;
  const auto rebuild = viewer.Buffer().OnStructuralChange;
  viewer.Buffer().OnStructuralChange = [&](TObject* sender) {
    ++structuralChanges;
    rebuild(sender);
  };
  for (const TVSyncMode mode : {vsmSync, vsmNoSync}) {
    viewer.SetVSync(mode);
    const int frames = viewer.Buffer().FrameCount();
    viewer.RenderNow();
    EXPECT_EQ(viewer.Buffer().FrameCount(), frames + 1);
    EXPECT_EQ(viewer.Buffer().RenderingContext(), context);
    EXPECT_EQ(structuralChanges, 0);
    // Where the window system has swap control, the interval follows the setting.
    context->Activate();
    int interval = -1;
    if (context->GetSwapInterval(interval)) {
      EXPECT_EQ(interval, mode == vsmSync ? 1 : 0);
    }
    context->Deactivate();
  }
}

TEST(Viewer, VerticalSyncSetsTheSwapIntervalOnlyWhenItDiffers) {
  TWindowSystem<TSwapControlContext> swapControl;
  TSwapControlContext::interval = 0;
  TSwapControlContext::changes = 0;
  TBoardScene board;
  TGLSceneViewer viewer;
  viewer.SetCamera(board.camera);
  viewer.setFixedSize(64, 48);
  viewer.show();
  ASSERT_TRUE(WaitFor([&] { return viewer.Buffer().FrameCount() > 0; }));
  EXPECT_EQ(TSwapControlContext::changes, 0);  // no sync asked, none there
  viewer.SetVSync(vsmSync);
  EXPECT_EQ(TSwapControlContext::changes, 0);  // nothing until the next frame
  viewer.RenderNow();
  EXPECT_EQ(TSwapControlContext::interval, 1);
  viewer.RenderNow();
  EXPECT_EQ(TSwapControlContext::changes, 1);
  viewer.SetVSync(vsmNoSync);
  viewer.RenderNow();
  EXPECT_EQ(TSwapControlContext::interval, 0);
  EXPECT_EQ(TSwapControlContext::changes, 2);
}

TEST(Viewer, MouseEnterAndLeave) {
  TGLSceneViewer viewer;
  std::vector<std::string> heard;
  viewer.OnMouseEnter = [&](TGLSceneViewer* sender) {
    heard.push_back(sender == &viewer ? "enter" : "?");
  };
  viewer.OnMouseLeave = [&](TGLSceneViewer* sender) {
    heard.push_back(sender == &viewer ? "leave" : "?");
  };
  EXPECT_FALSE(viewer.MouseInControl());
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(viewer.NativeWindow(), &enter);
  EXPECT_TRUE(viewer.MouseInControl());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(viewer.NativeWindow(), &leave);
  EXPECT_FALSE(viewer.MouseInControl());
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "leave"}));
}

TEST(CrossPlatform, InformationMessageWaitsForOk) {
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  ShowInformationMessage("Partie terminée");
  EXPECT_EQ(shown, QString::fromUtf8("Partie terminée"));
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, without a display) needs no application.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
