// The board of the game with its two avatars, loaded from the models, animation lists and
// textures the executable carries. Shared by the rendering tests and the benchmark.
#pragma once

#include <QImage>
#include <QRect>

#include <string>

#include "platform/resources.h"
#include "render3d/assets/glactor.h"
#include "render3d/assets/glcelshader.h"
#include "render3d/assets/gloutlineshader.h"
#include "render3d/scene/jpegimage.h"
#include "tests/render3d/boardscene.h"
#include "tests/render3d/framegrab.h"

namespace tessaro::test {

using namespace gl3d;

// The library materials of the avatars with their shaders, as the main window sets them:
// the user's drawn normally and outlined in grey, the computer's textured through the cel
// shader (no shade texture) with its dark outline.
struct TAvatarShaders {
  TGLMaterialLibrary library;
  TGLOutlineShader outline;
  TGLCelShader cel;

  TAvatarShaders() {
    outline.LineColor().SetRGBA(0.25f, 0.25f, 0.25f, 1);
    outline.SetLineWidth(2);
    outline.SetLineSmooth(false);
    cel.SetCelShaderOptions(csoOutlines | csoTextured | csoNoBuildShadeTexture);
    cel.SetOutlineWidth(2);
    cel.Loaded();
  }

  // A textured library material of that name drawn through the shader, and an actor of the
  // board's stones (so that it casts a shadow) that uses it.
  TGLActor* AddShadedActor(TBoardScene& board, const std::string& materialName,
                           const QImage& picture, TGLShader* shader) {
    TGLLibMaterial* material = library.Materials().AddMaterial();
    material->SetName(materialName);
    TGLTexture& texture = material->Material().Texture();
    texture.AssignImage(picture);
    texture.SetTextureMode(tmModulate);
    texture.SetEnabled(true);
    material->SetShader(shader);
    auto* actor = board.stones->AddNewChild<TGLActor>();
    actor->Material().SetMaterialLibrary(&library);
    actor->Material().SetLibMaterialName(materialName);
    return actor;
  }
};

// The board of the game with both avatars, each standing on a point and casting its shadow.
struct TAvatarScene {
  TBoardScene board;
  TAvatarShaders shaders;
  TGLActor* human;
  TGLActor* computer;
  TGLMemoryViewer viewer;

  TAvatarScene(int boardSize, int width, int height) : board(boardSize) {
    // The user's avatar left of the centre and nearer, the computer's right of it and farther.
    const int c = boardSize / 2 + 1;
    human = AddAvatar("HUMAIN", "LibMaterialActor1", &shaders.outline, c - 2, c - 1);
    computer = AddAvatar("AI", "LibMaterialActor2", &shaders.cel, c + 2, c + 1);
    viewer.SetWidth(width);
    viewer.SetHeight(height);
    viewer.SetCamera(board.camera);
    viewer.Buffer().SetBackgroundColor(clMoneyGreen);
    viewer.Buffer().SetShadeModel(smSmooth);
  }

  TGLActor* AddAvatar(const std::string& name, const std::string& materialName, TGLShader* shader,
                      int x, int y) {
    const auto picture = platform::LoadResource("RCDATA", name + "TEX");
    TGLActor* actor =
        shaders.AddShadedActor(board, materialName, LoadJPEGImage(picture.value_or("")), shader);
    const auto model = platform::LoadResource("RCDATA", name + "MD3");
    TMemoryStream modelStream(model.value_or(""));
    actor->LoadFromStream(name + ".MD3", modelStream);
    const auto list = platform::LoadResource("RCDATA", name + "TXT");
    TMemoryStream listStream(list.value_or(""));
    actor->Animations().LoadAnimationList(listStream);
    actor->SetAnimationMode(aamLoop);
    actor->Interval = 30;
    // About two and a half points tall, standing on the board.
    TAffineVector min, max;
    actor->GetExtents(min, max);
    const float scale = 2.5f / (max.z - min.z);
    actor->SetScale({scale, scale, scale, 0});
    actor->SetPosition({BoardToScene(x, board.size), BoardToScene(y, board.size), 0, 1});
    return actor;
  }
  // Both avatars at that frame of their model: 0 stands, 1 to 22 run.
  QImage Frame(int frame) {
    for (TGLActor* actor : {human, computer}) {
      actor->SwitchToNamedAnimation(frame == 0 ? "stand" : "run");
      actor->SetCurrentFrame(frame);
    }
    viewer.Render();
    return FrameImage(viewer.Buffer());
  }

  // The pixels of the lower third of an avatar (its legs) in the last frame.
  QRect LegsOf(TGLActor* actor) {
    TAffineVector min, max;
    actor->GetExtents(min, max);
    QRect rect;
    for (float x : {min.x, max.x})
      for (float y : {min.y, max.y})
        for (float z : {min.z, min.z + (max.z - min.z) / 3}) {
          const QPoint p = PixelOf(viewer.Buffer(), actor->LocalToWorld({x, y, z, 1}));
          rect = rect.isNull() ? QRect(p, QSize(1, 1)) : rect.united(QRect(p, QSize(1, 1)));
        }
    return rect;
  }
};

}  // namespace tessaro::test
