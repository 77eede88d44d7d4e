// Simple motion behaviours of scene objects: an inertia that keeps an object moving and
// turning at set speeds, slowed by damping, and a constant acceleration feeding the inertia.
// Both step with their object on every cadencer step.
#pragma once

#include <memory>

#include "render3d/scene/glscene.h"

namespace gl3d {

// A slowing force: Constant + Linear x speed + Quadratic x speed^2, applied in steps of
// 0.01 s.
class TGLDamping : public TGLUpdateAbleObject {
 public:
  explicit TGLDamping(TPersistent* owner) : TGLUpdateAbleObject(owner) {}
  const char* ClassName() const override { return "TGLDamping"; }
  void Assign(const TPersistent* source) override;
  float Constant = 0, Linear = 0, Quadratic = 0;
  // The speed after deltaTime seconds of damping (unchanged for no time).
  double Calculate(double speed, double deltaTime) const;
  void WriteToFiler(TVirtualWriter& writer) const;
  void ReadFromFiler(TVirtualReader& reader);
};

class TGLBInertia : public TGLBehaviour {
 public:
  explicit TGLBInertia(TXCollection* owner);
  const char* ClassName() const override { return "TGLBInertia"; }
  static const char* StaticClassName() { return "TGLBInertia"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TGLBehaviour>(); }
  static bool IsUniqueItemKind() { return true; }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TGLBInertia>();
  }
  std::string ItemKindName() const override { return "Simple Inertia"; }
  static std::string ItemKindDescription() { return "A simple translation and rotation inertia"; }
  void Assign(const TPersistent* source) override;

  float Mass = 1;  // stored, used by nothing
  TGLCoordinates& TranslationSpeed() { return translationSpeed_; }
  float TurnSpeed = 0, RollSpeed = 0, PitchSpeed = 0;  // degrees per second
  TGLDamping& TranslationDamping() { return translationDamping_; }
  TGLDamping& RotationDamping() { return rotationDamping_; }
  bool DampingEnabled = true;

  // TranslationSpeed += deltaTime x acceleration.
  void ApplyTranslationAcceleration(double deltaTime, const THomogVector& acceleration);
  // Damps the speeds (never past 0), then moves and turns the owner.
  void DoProgress(const TProgressTimes& progressTimes) override;

  void WriteItemData(TVirtualWriter& writer) const override;
  void ReadItemData(TVirtualReader& reader) override;

 private:
  TGLCoordinates translationSpeed_;
  TGLDamping translationDamping_, rotationDamping_;
};

class TGLBAcceleration : public TGLBehaviour {
 public:
  explicit TGLBAcceleration(TXCollection* owner);
  const char* ClassName() const override { return "TGLBAcceleration"; }
  static const char* StaticClassName() { return "TGLBAcceleration"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TGLBehaviour>(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TGLBAcceleration>();
  }
  std::string ItemKindName() const override { return "Simple Acceleration"; }
  static std::string ItemKindDescription() { return "A simple and constant acceleration"; }
  void Assign(const TPersistent* source) override;

  TGLCoordinates& Acceleration() { return acceleration_; }  // units per second squared
  // Feeds the owner's inertia (made when it has none); whether the speed gained counts in the
  // same step depends on which behaviour comes first.
  void DoProgress(const TProgressTimes& progressTimes) override;
  void WriteItemData(TVirtualWriter& writer) const override;
  void ReadItemData(TVirtualReader& reader) override;

 private:
  TGLCoordinates acceleration_;
};

// The object's first inertia behaviour, or a new one added to its behaviours.
TGLBInertia* GetOrCreateInertia(TGLBaseSceneObject* object);

}  // namespace gl3d
