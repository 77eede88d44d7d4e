// Actors: mesh components that walk through the frames of their model (morph targets or
// skeleton frames) as the cadencer advances the scene, with named animations loaded from
// "AAF" animation lists and optional controllers that blend skeleton animations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glmesh.h"
#include "render3d/persistence/classes.h"

namespace gl3d {

class TGLActor;
class TGLBaseAnimationControler;

enum TActorAnimationReference : std::uint8_t { aarMorph, aarSkeleton, aarNone };
enum TActorAnimationMode : std::uint8_t {
  aamNone,
  aamPlayOnce,
  aamLoop,
  aamBounceForward,
  aamBounceBackward,
  aamLoopBackward,
  aamExternal
};
enum TActorFrameInterpolation : std::uint8_t { afpNone, afpLinear };
// The set Options, one bit per value.
enum TGLActorOption : std::uint8_t { aoSkeletonNormalizeNormals = 1 };

class TActorAnimations;

class TActorAnimation : public TCollectionItem {
 public:
  explicit TActorAnimation(TCollection* collection) : TCollectionItem(collection) {}
  ~TActorAnimation() override;
  const char* ClassName() const override { return "TActorAnimation"; }
  void Assign(const TPersistent* source) override;
  // "%d - %s [%d - %d]": index, name, start and end frame.
  std::string GetDisplayName() const override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int StartFrame() const { return startFrame_; }
  int EndFrame() const { return endFrame_; }
  TActorAnimationReference Reference() const { return reference_; }
  // Clamped to the frames of the reference; the other end follows.
  void SetStartFrame(int value);
  void SetEndFrame(int value);
  void SetReference(TActorAnimationReference value);
  int FrameCount() const;
  // One line of an animation list: name, start frame, end frame and an optional reference
  // ("morph" or "skeleton", any letter case). Frames are stored as written. EConvertError
  // for fewer than three fields or a frame that is not an integer; nothing changes then.
  void SetFromText(const std::string& line);
  TGLActor* Actor() const;

 private:
  std::string name_;
  int startFrame_ = 0, endFrame_ = 0;
  TActorAnimationReference reference_ = aarMorph;
};

class TActorAnimations : public TCollection {
 public:
  explicit TActorAnimations(TGLActor* owner);
  const char* ClassName() const override { return "TActorAnimations"; }
  TGLActor* Owner() const { return owner_; }
  TActorAnimation* AddAnimation() { return static_cast<TActorAnimation*>(Add()); }
  // EListError outside 0 .. Count() - 1.
  TActorAnimation* ItemAt(int index) const;
  // The first animation of that name, letter case aside; nullptr when none.
  TActorAnimation* FindByName(const std::string& name) const;
  // Replaces the animations with those of an "AAF" list: a header line, a count line, then
  // that many animation lines (each ended by CR LF; the last may end the stream instead). A
  // count that is not an integer, fewer lines than it announces, or a bad line raises
  // EConvertError and leaves the animations as they were.
  void LoadAnimationList(TStream& stream);
  void SaveAnimationList(TStream& stream) const;
  void Assign(const TPersistent* source) override;

 private:
  TGLActor* owner_;
};

using TActorNotifyEvent = std::function<void(TObject* sender)>;

class TGLActor : public TGLBaseMesh {
 public:
  explicit TGLActor(TComponent* owner);
  ~TGLActor() override;
  const char* ClassName() const override { return "TGLActor"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLActor(owner); }

  int StartFrame() const { return startFrame_; }
  void SetStartFrame(int value);
  int EndFrame() const { return endFrame_; }
  void SetEndFrame(int value);
  TActorAnimationReference Reference() const { return reference_; }
  void SetReference(TActorAnimationReference value);
  int CurrentFrame() const { return currentFrame_; }
  void SetCurrentFrame(int value);
  float CurrentFrameDelta() const { return currentFrameDelta_; }
  void SetCurrentFrameDelta(float value) { currentFrameDelta_ = value; }
  TActorFrameInterpolation FrameInterpolation() const { return frameInterpolation_; }
  void SetFrameInterpolation(TActorFrameInterpolation value) { frameInterpolation_ = value; }
  // Milliseconds per frame.
  int Interval = 100;
  TActorAnimationMode AnimationMode() const { return animationMode_; }
  void SetAnimationMode(TActorAnimationMode value) { animationMode_ = value; }
  std::uint8_t Options() const { return options_; }
  void SetOptions(std::uint8_t value);
  TActorNotifyEvent OnFrameChanged, OnEndFrameReached, OnStartFrameReached;
  TActorAnimations& Animations() { return *animations_; }
  void SetAnimations(const TActorAnimations& animations) { animations_->Assign(&animations); }
  TActorAnimation* PendingSmoothAnimation() const { return targetSmoothAnimation_; }

  int FrameCount();
  int NextFrameIndex();
  void AdvanceFrames(int count);
  void SwitchToAnimation(TActorAnimation* animation, bool smooth = false);
  void SwitchToAnimation(int index, bool smooth = false);
  // An unknown name leaves the actor as it was.
  void SwitchToAnimation(const std::string& name, bool smooth = false);
  void SwitchToNamedAnimation(const std::string& name, bool smooth = false) {
    SwitchToAnimation(name, smooth);
  }
  std::string CurrentAnimation() const;
  void SynchronizeWith(TGLActor* reference);

  // The animations go with a successful load only.
  void LoadFromStream(const std::string& fileName, TStream& stream) override;
  void AdvanceTime(const TProgressTimes& progressTimes) override;
  // The geometry-drawing slot: DrawCurrentFrame.
  void DrawGeometry(TRenderContextInfo& rci) override { DrawCurrentFrame(rci); }
  // Poses the model for the current frame (and the way to the next one), then draws it.
  void DrawCurrentFrame(TRenderContextInfo& rci);
  void PrepareDrawing(TRenderContextInfo& rci) override { (void)rci; }
  void Assign(const TPersistent* source) override;

  void RegisterControler(TGLBaseAnimationControler* controler);
  void UnregisterControler(TGLBaseAnimationControler* controler);
  int ControlerCount() const { return controlers_ ? int(controlers_->size()) : 0; }

 protected:
  void MeshLoaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TActorAnimation;
  int startFrame_ = 0, endFrame_ = 0;
  TActorAnimationReference reference_ = aarMorph;
  int currentFrame_ = 0;
  float currentFrameDelta_ = 0;
  TActorFrameInterpolation frameInterpolation_ = afpLinear;
  TActorAnimationMode animationMode_ = aamNone;
  std::unique_ptr<TActorAnimations> animations_;
  TActorAnimation* targetSmoothAnimation_ = nullptr;
  std::unique_ptr<std::vector<TGLBaseAnimationControler*>> controlers_;
  std::uint8_t options_ = aoSkeletonNormalizeNormals;
};

// A component that adds one entry to the skeleton blend of an actor.
class TGLBaseAnimationControler : public TComponent {
 public:
  explicit TGLBaseAnimationControler(TComponent* owner = nullptr) : TComponent(owner) {}
  ~TGLBaseAnimationControler() override;
  const char* ClassName() const override { return "TGLBaseAnimationControler"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  TGLActor* Actor() const { return actor_; }
  void SetActor(TGLActor* actor);
  virtual bool FillBlendEntry(TBlendedLerpInfo& entry) {
    (void)entry;
    return false;
  }

 protected:
  virtual void NotifyActor();
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool enabled_ = true;
  TGLActor* actor_ = nullptr;
};

// Blends the named animation at a ratio of its way from start (0) to end (1).
class TGLAnimationControler : public TGLBaseAnimationControler {
 public:
  using TGLBaseAnimationControler::TGLBaseAnimationControler;
  const char* ClassName() const override { return "TGLAnimationControler"; }
  const std::string& AnimationName() const { return animationName_; }
  void SetAnimationName(const std::string& name);
  float Ratio() const { return ratio_; }
  void SetRatio(float value);  // kept within 0 .. 1
  bool FillBlendEntry(TBlendedLerpInfo& entry) override;

 protected:
  void NotifyActor() override;

 private:
  std::string animationName_;
  float ratio_ = 0;
};

}  // namespace gl3d
