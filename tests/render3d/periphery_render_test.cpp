// The periphery's objects drawn through a headless EGL context and compared with golden
// images under golden/ (rewritten with TESSARO_UPDATE_GOLDEN=1): the geometric objects, the
// vertex mesh and the polyhedra in one lit scene.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

#include "render3d/opengl/glcontextegl.h"
#include "render3d/periphery/glgeomobjects.h"
#include "render3d/periphery/glpolyhedron.h"
#include "render3d/periphery/vertexmesh.h"
#include "render3d/scene/glscenebuffer.h"
#include "tests/render3d/imagecompare.h"

using namespace gl3d;

namespace {

class PeripheryRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TGLEGLContext::Available()) << "no EGL display with desktop OpenGL";
    ClearContextClasses();
    AddContextClass([]() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLEGLContext>(); });
  }
  void TearDown() override { ClearContextClasses(); }
};

QImage FrameImage(TGLSceneBuffer& buffer) {
  const std::vector<std::uint8_t> pixels = buffer.ReadPixels();
  const int w = buffer.ViewPort().Width, h = buffer.ViewPort().Height;
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &pixels[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  return image;
}

void ExpectMatchesGolden(const QImage& frame, const std::string& name) {
  const std::string golden = std::string(TESSARO_SOURCE_DIR) + "/tests/render3d/golden/" + name;
  if (std::getenv("TESSARO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(frame.save(QString::fromStdString(golden)));
    GTEST_SKIP() << "golden image written to " << golden;
  }
  const QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "missing " << golden << " (run with TESSARO_UPDATE_GOLDEN=1)";
  tessaro::test::ExpectImagesClose(frame, expected);
}

// A lit scene seen from the front, Y up, with a dark grey background.
struct TLitScene {
  TGLScene scene;
  TGLCamera* camera;
  TGLMemoryViewer viewer;
  TLitScene(int width, int height) {
    TGLSceneRootObject& root = scene.Objects();
    auto* target = root.AddNewChild<TGLDummyCube>();
    auto* light = root.AddNewChild<TGLLightSource>();
    light->SetPosition({-4, 6, 10, 1});
    light->SetLightStyle(lsOmni);
    camera = scene.Cameras().AddNewChild<TGLCamera>();
    camera->SetPosition({0, 2.5f, 10, 1});
    camera->SetUp({0, 1, 0, 0});
    camera->SetTargetObject(target);
    camera->SetFocalLength(50);
    viewer.SetWidth(width);
    viewer.SetHeight(height);
    viewer.SetCamera(camera);
    viewer.Buffer().SetBackgroundColor(0x303030);
  }
  template <typename T>
  T* Add(float x, float y, const TColorVector& color) {
    auto* object = scene.Objects().AddNewChild<T>();
    object->SetPosition({x, y, 0, 1});
    object->Material().FrontProperties().Diffuse().SetColorVector(color);
    return object;
  }
};

}  // namespace

TEST_F(PeripheryRender, GeometricObjectsMatchGoldenImage) {
  TLitScene s(400, 240);
  s.Add<TGLCylinder>(-4, 1.2f, {0.9f, 0.2f, 0.2f, 1});
  s.Add<TGLCone>(-2, 1.2f, {0.2f, 0.9f, 0.2f, 1});
  auto* annulus = s.Add<TGLAnnulus>(0, 1.2f, {0.3f, 0.4f, 1, 1});
  annulus->SetPitchAngle(40);
  auto* torus = s.Add<TGLTorus>(2, 1.2f, {1, 0.8f, 0.2f, 1});
  torus->SetPitchAngle(-30);
  auto* frustum = s.Add<TGLFrustrum>(4, 0.8f, {0.8f, 0.3f, 0.9f, 1});
  frustum->SetTurnAngle(30);
  s.Add<TGLDisk>(-4, -1.2f, {0.9f, 0.9f, 0.9f, 1})->SetSweepAngle(270);
  auto* arrow = s.Add<TGLArrowLine>(-2, -1.2f, {0.2f, 0.9f, 0.9f, 1});
  arrow->SetParts(alLine | alTopArrow | alBottomArrow);
  arrow->SetTurnAngle(90);
  auto* polygon = s.Add<TGLPolygon>(0, -1.2f, {1, 0.5f, 0.2f, 1});
  for (const auto& [x, y] : {std::pair{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.2f, 0.6f}, {0, 0}, {-0.3f, 0.6f}}) {
    TGLNode* node = polygon->Nodes().AppendNode();
    node->SetX(x);
    node->SetY(y);
  }
  auto* mesh = s.Add<TGLMesh>(1.6f, -1.6f, {1, 1, 1, 1});
  mesh->SetVertexMode(vmVN);
  mesh->SetScale({1.2f, 1.2f, 1.2f, 0});
  s.Add<TGLDodecahedron>(3, -1.2f, {0.6f, 0.8f, 0.3f, 1})->SetScale({1.4f, 1.4f, 1.4f, 0});
  s.Add<TGLIcosahedron>(4.6f, -1.2f, {0.9f, 0.6f, 0.6f, 1})->SetScale({1.4f, 1.4f, 1.4f, 0});
  s.viewer.Render();
  ExpectMatchesGolden(FrameImage(s.viewer.Buffer()), "periphery_geometry.png");
}
