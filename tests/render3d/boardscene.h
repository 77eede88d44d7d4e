// A Go board built in code as the game shows it: a textured shadow plane, dark green grid
// lines, stones drawn as proxies of two master spheres, one spot light and a camera looking
// at the board's centre. Shared by the rendering tests and the benchmark.
#pragma once

#include <QImage>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "render3d/scene/globjects.h"
#include "render3d/scene/glscenebuffer.h"
#include "render3d/scene/glshadowplane.h"

namespace tessaro::test {

// Scene coordinate of board coordinate v on a board of the given size.
inline float BoardToScene(int v, int size) { return float(v - size / 2 - 1); }
inline int SceneToBoard(float v, int size) { return int(std::lround(v + float(size / 2 + 1))); }

// A wood-like picture, the same on every run.
inline QImage WoodPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double grain = 0.5 + 0.5 * std::sin(x * 0.21 + 3 * std::sin(y * 0.05));
      const int r = int(200 + 40 * grain), g = int(150 + 35 * grain), b = int(80 + 20 * grain);
      image.setPixel(x, y, qRgb(r, g, b));
    }
  return image;
}

struct TBoardScene {
  std::unique_ptr<gl3d::TGLScene> scene = std::make_unique<gl3d::TGLScene>();
  int size = 9;
  gl3d::TGLCamera* camera = nullptr;
  gl3d::TGLDummyCube* target = nullptr;
  gl3d::TGLLightSource* light = nullptr;
  gl3d::TGLShadowPlane* board = nullptr;
  gl3d::TGLDummyCube* grid = nullptr;
  gl3d::TGLDummyCube* masters = nullptr;
  gl3d::TGLSphere* blackMaster = nullptr;
  gl3d::TGLSphere* whiteMaster = nullptr;
  gl3d::TGLDummyCube* stones = nullptr;
  std::vector<std::pair<std::pair<int, int>, gl3d::TGLProxyObject*>> placed;

  explicit TBoardScene(int boardSize = 9) : size(boardSize) {
    using namespace gl3d;
    TGLSceneRootObject& root = scene->Objects();
    target = root.AddNewChild<TGLDummyCube>();

    light = root.AddNewChild<TGLLightSource>();
    light->SetPosition({-float(size) * 0.6f, -float(size) * 0.4f, float(size) * 0.8f, 1});
    light->SetSpotDirection({0, 0, -1, 0});
    light->SetSpotCutOff(70);
    light->SetLightStyle(lsSpot);

    board = root.AddNewChild<TGLShadowPlane>();
    board->SetWidth(float(size + 1));
    board->SetHeight(float(size + 1));
    board->SetShadowOptions(spoScissor);
    board->ShadowColor().SetColorVector(ColorBrown);
    board->Material().FrontProperties().Diffuse().SetColorVector({1, 1, 0.882353f, 1});
    TGLTexture& texture = board->Material().Texture();
    texture.AssignImage(WoodPicture(256, 256));
    texture.SetTextureMode(tmModulate);
    texture.SetEnabled(true);

    grid = root.AddNewChild<TGLDummyCube>();
    const float lo = BoardToScene(1, size), hi = BoardToScene(size, size);
    for (int i = 1; i <= size; ++i) {
      const float c = BoardToScene(i, size);
      for (int direction = 0; direction < 2; ++direction) {
        auto* line = grid->AddNewChild<TGLLines>();
        line->SetAntiAliased(true);
        line->SetNodesAspect(lnaInvisible);
        line->SetLineColor(ColorDarkGreen);
        if (direction == 0) {
          line->AddNodeXYZ(c, lo, 0.01f);
          line->AddNodeXYZ(c, hi, 0.01f);
        } else {
          line->AddNodeXYZ(lo, c, 0.01f);
          line->AddNodeXYZ(hi, c, 0.01f);
        }
      }
    }

    // The master stones are never drawn themselves: the proxies draw them at their places.
    masters = root.AddNewChild<TGLDummyCube>();
    masters->SetVisible(false);
    auto makeMaster = [&](const TColorVector& color) {
      auto* sphere = masters->AddNewChild<TGLSphere>();
      sphere->SetRadius(0.45f);
      sphere->SetScale({1, 1, 0.45f, 0});
      sphere->Material().FrontProperties().Diffuse().SetColorVector(color);
      sphere->Material().FrontProperties().Specular().SetColorVector({0.3f, 0.3f, 0.3f, 1});
      sphere->Material().FrontProperties().SetShininess(32);
      return sphere;
    };
    blackMaster = makeMaster({0.08f, 0.08f, 0.08f, 1});
    whiteMaster = makeMaster({0.95f, 0.95f, 0.95f, 1});

    stones = root.AddNewChild<TGLDummyCube>();
    board->SetShadowingObject(stones);
    board->SetShadowedLight(light);

    auto* cameras = &scene->Cameras();
    camera = cameras->AddNewChild<TGLCamera>();
    camera->SetPosition({0, -float(size) * 0.9f, float(size) * 1.15f, 1});
    camera->SetUp({0, 0, 1, 0});
    camera->SetTargetObject(target);
    camera->SetFocalLength(36);
    camera->SetDepthOfView(float(size) * 6);
  }

  gl3d::TGLProxyObject* PlaceStone(int x, int y, bool black) {
    using namespace gl3d;
    auto* stone = stones->AddNewChild<TGLProxyObject>();
    stone->SetMasterObject(black ? static_cast<TGLBaseSceneObject*>(blackMaster) : whiteMaster);
    stone->SetProxyOptions(pooObjects | pooTransformation);
    stone->SetPosition({BoardToScene(x, size), BoardToScene(y, size), 0.2f, 1});
    placed.push_back({{x, y}, stone});
    return stone;
  }

  // count stones spread over the board in alternating colours, the same on every run, on
  // points not in `keepFree`.
  void PlaceSpreadStones(int count, const std::vector<std::pair<int, int>>& keepFree = {}) {
    int done = 0;
    for (int i = 0; done < count; ++i) {
      const int x = 1 + (i * 7) % size, y = 1 + (i * 11 + i / size) % size;
      bool taken = false;
      for (auto& p : placed) taken |= p.first == std::pair{x, y};
      for (auto& p : keepFree) taken |= p == std::pair{x, y};
      if (taken) continue;
      PlaceStone(x, y, done % 2 == 0);
      ++done;
    }
  }
};

}  // namespace tessaro::test
