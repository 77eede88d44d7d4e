// The periphery's objects drawn through a headless EGL context and compared with golden
// images under golden/ (rewritten with TESSARO_UPDATE_GOLDEN=1): the geometric objects, the
// vertex mesh and the polyhedra in one lit scene; texts from a system font, a HUD sprite and
// a lightning bolt in another; and a vertex list locked in vertex memory.
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <string>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcontextegl.h"
#include "render3d/periphery/glgeomobjects.h"
#include "render3d/periphery/glhudobjects.h"
#include "render3d/periphery/gllightningfx.h"
#include "render3d/periphery/glpolyhedron.h"
#include "render3d/periphery/glwindowsfont.h"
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
    AddContextClass(
        []() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLEGLContext>(); });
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
  for (const auto& [x, y] :
       {std::pair{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.2f, 0.6f}, {0, 0}, {-0.3f, 0.6f}}) {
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

namespace {
// Vertex memory from the heap, standing in for a driver that has the extension.
void* AllocateForTest(GLsizei size, GLfloat, GLfloat, GLfloat) {
  return std::malloc(std::size_t(size));
}
void FreeForTest(void* memory) { std::free(memory); }
}  // namespace

TEST_F(PeripheryRender, LockedVertexListRefusesToGrow) {
  TGLEGLContext context;
  context.CreateOffscreen(nullptr, 16, 16);
  context.Activate();
  const bool extension = GLCaps.NV_vertex_array_range;
  GLCaps.NV_vertex_array_range = true;
  const TVertexMemoryFunctions memory{&AllocateForTest, &FreeForTest};
  SetVertexMemoryFunctions(&memory);
  {
    TVertexList list(nullptr);
    const float st[2] = {0, 0};
    list.Append({1, 2, 3}, {0, 0, 1}, ColorWhite, st);
    list.SetRangeLocked(true);
    ASSERT_TRUE(list.IsRangeLocked());
    EXPECT_NE(list.RecordArrayStart(), nullptr);
    EXPECT_EQ(list.Vertex(0).y, 2) << "the records moved into the vertex memory";
    // The locked memory holds exactly the records of lock time: appending would overrun it.
    EXPECT_FALSE(list.Append({4, 5, 6}, {0, 0, 1}, ColorWhite, st));
    EXPECT_EQ(list.Count(), 1);
    TVertexList other(nullptr);
    EXPECT_THROW(list.Assign(&other), EListError);
    list.SetRangeLocked(false);
    EXPECT_FALSE(list.IsRangeLocked());
    EXPECT_TRUE(list.Append({4, 5, 6}, {0, 0, 1}, ColorWhite, st));
    EXPECT_EQ(list.Vertex(1).x, 4);
    list.SetRangeLocked(true);  // freed locked by the destructor
  }
  SetVertexMemoryFunctions(nullptr);
  GLCaps.NV_vertex_array_range = extension;
  context.Deactivate();
}

namespace {
// Qt's font rendering needs a GUI application; the offscreen platform draws without a display.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "periphery_render_test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

QImage Checker(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(240, 200, 40) : qRgb(40, 80, 200));
  return image;
}
}  // namespace

TEST_F(PeripheryRender, TextSpritesAndLightningMatchGoldenImage) {
  EnsureGuiApplication();
  TLitScene s(320, 200);
  TGLWindowsBitmapFont font;
  QFont face("DejaVu Sans");
  face.setPixelSize(16);
  font.SetFont(face);

  auto* hud = s.scene.Objects().AddNewChild<TGLHUDText>();
  hud->SetBitmapFont(&font);
  hud->SetText("Tessaro 3D\rHUD text");
  hud->SetAlignment(taCenter);
  hud->SetPosition({160, 30, 0, 1});
  hud->ModulateColor().SetColorVector({1, 0.9f, 0.3f, 1});

  auto* flat = s.scene.Objects().AddNewChild<TGLFlatText>();
  flat->SetBitmapFont(&font);
  flat->SetText("flat");
  flat->SetPosition({-3.5f, -1, 0, 1});
  flat->SetScale({0.05f, 0.05f, 0.05f, 0});

  auto* sprite = s.scene.Objects().AddNewChild<TGLHUDSprite>();
  sprite->SetPosition({270, 150, 0, 1});
  sprite->SetWidth(64);
  sprite->SetHeight(48);
  sprite->SetXTiles(2);
  sprite->Material().Texture().AssignImage(Checker(32));
  sprite->Material().Texture().SetEnabled(true);

  // A bolt drawn at the scene's origin, always the same: the manager's generator has a fixed
  // seed.
  TGLLightningFXManager manager;
  manager.Target().SetVectorXYZ(2, 1.5f, 0);
  manager.SetMaxpoints(32);
  manager.GlowSize = 0.15f;
  auto* anchor = s.scene.Objects().AddNewChild<TGLDummyCube>();
  anchor->SetPosition({0.5f, -1, 0, 1});
  auto* bolt = static_cast<TGLBLightningFX*>(
      XCollectionClassOf<TGLBLightningFX>()->create(&anchor->Effects()));
  bolt->SetManager(&manager);
  manager.AdvanceTime({0.1, 1});

  s.viewer.Render();
  const QImage frame = FrameImage(s.viewer.Buffer());
  ExpectMatchesGolden(frame, "periphery_hud.png");
  // The HUD text lies where it was placed: yellow pixels near the top centre.
  int yellow = 0;
  for (int y = 20; y < 70; ++y)
    for (int x = 100; x < 220; ++x) {
      const QColor c = frame.pixelColor(x, y);
      yellow += c.red() > 150 && c.green() > 130 && c.blue() < 120;
    }
  EXPECT_GT(yellow, 40);
  // The sprite drawn after the texts shows its own texture: the text leaves the state cache
  // as it found it, so the sprite's material really turns texturing on.
  int blue = 0, gold = 0;
  for (int y = 130; y < 170; ++y)
    for (int x = 240; x < 300; ++x) {
      const QColor c = frame.pixelColor(x, y);
      blue += c.blue() > 150 && c.red() < 100;
      gold += c.red() > 180 && c.blue() < 100;
    }
  EXPECT_GT(blue, 200);
  EXPECT_GT(gold, 200);
}
