// A lightning bolt: a manager recomputes, at every cadencer step, a jagged line of points by
// random midpoint displacement from the origin towards Target; post effects on scene objects
// draw that line, in their object's coordinates, as a bright core and glowing star-shaped
// fans.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render3d/scene/glcolor.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLCadencer;
class TGLBLightningFX;

// One point of the bolt; the size is kept but nothing reads it.
struct TLightningPoint {
  float x = 0, y = 0, z = 0, w = 0, size = 0;
};

using TCalcPointEvent =
    std::function<void(TObject* sender, int pointIndex, float& x, float& y, float& z)>;

class TGLLightningFXManager : public TGLCadenceAbleComponent {
 public:
  explicit TGLLightningFXManager(TComponent* owner = nullptr);
  ~TGLLightningFXManager() override;
  const char* ClassName() const override { return "TGLLightningFXManager"; }

  // Direction and length of the bolt.
  TGLCoordinates& Target() { return target_; }
  void SetTarget(const TGLCoordinates& target);
  TGLCadencer* Cadencer() const { return cadencer_; }
  void SetCadencer(TGLCadencer* cadencer);
  int Maxpoints() const { return maxpoints_; }
  // Below 1 the bolt has no point.
  void SetMaxpoints(int value);
  float GlowSize = 0.2f, Vibrate = 0, Wildness = 1;
  TGLColor& InnerColor() { return innerColor_; }
  void SetInnerColor(const TGLColor& color);
  TGLColor& OuterColor() { return outerColor_; }
  void SetOuterColor(const TGLColor& color);
  TGLColor& CoreColor() { return coreColor_; }
  void SetCoreColor(const TGLColor& color);
  bool Disabled = false, Core = true, Glow = true;
  TCalcPointEvent OnCalcPoint;
  // The uniform [0, 1) draws of the displacement; a generator of the manager's own (with a
  // fixed seed) unless the owner gives its own.
  void SetRandomGenerator(std::function<double()> random) { random_ = std::move(random); }

  // The points of the last bolt (PointCount of them).
  const std::vector<TLightningPoint>& Points() const { return points_; }
  int PointCount() const { return pointCount_; }
  void CalculateBolt();

  void AddEffect(TGLBLightningFX* effect);
  void RemoveEffect(TGLBLightningFX* effect);
  int EffectCount() const { return int(effects_.size()); }

  // Recomputes the bolt unless Disabled, then tells every effect's object.
  void AdvanceTime(const TProgressTimes& progressTimes) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void Subdivide(int left, int right, float leftValue, float rightValue, int component);
  double Random();

  std::vector<TGLBLightningFX*> effects_;
  std::vector<TLightningPoint> points_;
  TGLCoordinates target_;
  TGLCadencer* cadencer_ = nullptr;
  int maxpoints_ = 64;
  int pointCount_ = 0;
  TGLColor innerColor_, outerColor_, coreColor_;
  std::function<double()> random_;
  std::mt19937 generator_;
};

class TGLBLightningFX : public TGLObjectPostEffect {
 public:
  explicit TGLBLightningFX(TXCollection* owner);
  ~TGLBLightningFX() override;
  const char* ClassName() const override { return "TGLBLightningFX"; }
  static const char* StaticClassName() { return "TGLBLightningFX"; }
  static const TXCollectionItemClass* ParentClass() {
    return XCollectionClassOf<TGLObjectPostEffect>();
  }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TGLBLightningFX>();
  }
  std::string ItemKindName() const override { return "LightningFX"; }
  static std::string ItemKindDescription() { return "Thor FX"; }
  void Assign(const TPersistent* source) override;

  TGLLightningFXManager* Manager() const { return manager_; }
  void SetManager(TGLLightningFXManager* manager);
  TGLCoordinates& Target() { return target_; }  // kept, not used by the drawing

  // The manager's name (empty without one); found again by name once the owner is loaded.
  void WriteItemData(TVirtualWriter& writer) const override;
  void ReadItemData(TVirtualReader& reader) override;
  void AfterOwnerLoaded() override;
  void Render(TGLSceneBuffer* buffer, TRenderContextInfo& rci) override;

 private:
  friend class TGLLightningFXManager;
  TGLLightningFXManager* manager_ = nullptr;
  std::string pendingManagerName_;
  TGLCoordinates target_;
};

}  // namespace gl3d
