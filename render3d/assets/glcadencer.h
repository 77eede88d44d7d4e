// The cadencer turns clock time into simulation steps for one scene. Each step advances the
// scene's objects (their behaviours and animated actors), then the subscribed components,
// then fires OnProgress, each with the step's length and the new time in seconds.
//
// It ticks when called (cmManual), from an event it posts to itself on the UI thread as fast
// as the event loop allows (cmASAP), or from a zero-interval timer that stands for the
// application's idle event (cmApplicationIdle). Everything runs on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "render3d/opengl/glmisc.h"
#include "render3d/persistence/classes.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

enum TGLCadencerMode : std::uint8_t { cmManual, cmASAP, cmApplicationIdle };
enum TGLCadencerTimeReference : std::uint8_t { cmRTC, cmPerformanceCounter, cmExternal };

class TGLCadencer : public TComponent {
 public:
  explicit TGLCadencer(TComponent* owner = nullptr);
  ~TGLCadencer() override;
  const char* ClassName() const override { return "TGLCadencer"; }

  // One tick: as many steps as the elapsed time gives (see the .cpp).
  void Progress();
  void Subscribe(TGLCadenceAbleComponent* component);
  void Unsubscribe(TGLCadenceAbleComponent* component);
  int SubscriberCount() const { return int(subscribers_.size()); }

  TGLScene* Scene() const { return scene_; }
  void SetScene(TGLScene* scene);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  double TimeMultiplier() const { return timeMultiplier_; }
  void SetTimeMultiplier(double value);
  TGLCadencerTimeReference TimeReference() const { return timeReference_; }
  void SetTimeReference(TGLCadencerTimeReference value) { timeReference_ = value; }
  TGLCadencerMode Mode() const { return mode_; }
  void SetMode(TGLCadencerMode value);
  // Milliseconds slept before each tick; negative: none.
  int SleepLength = -1;
  double MaxDeltaTime = 0, MinDeltaTime = 0, FixedDeltaTime = 0;
  TGLProgressEvent OnProgress;

  // The cadencer time of the last clock reading; under cmExternal the owner writes the clock
  // here.
  double CurrentTime() const { return currentTime_; }
  void SetCurrentTime(double value) { currentTime_ = value; }
  // The cadencer time reached by the last step.
  double LastTime() const { return lastTime_; }
  double ComputeCurrentTime();
  double ReadReferenceClock() const;
  // Positive while Progress runs, negative while the scene is advanced.
  int ProgressingCount() const { return progressing_; }
  bool IsTicking() const;

  // A cadencer built from stored properties registers for ticking only once they are all
  // set: BeginLoading before setting them, Loaded after.
  void BeginLoading() { loading_ = true; }
  void Loaded();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void UpdateTickingRegistration();
  void RegisterTicking();
  void UnregisterTicking();

  std::vector<TGLCadenceAbleComponent*> subscribers_;
  TGLScene* scene_ = nullptr;
  double timeMultiplier_ = 1;
  double lastTime_ = 0, downTime_ = 0, lastMultiplier_ = 1;
  bool enabled_ = false;
  TGLCadencerMode mode_ = cmManual;
  TGLCadencerTimeReference timeReference_ = cmPerformanceCounter;
  double currentTime_ = 0, originTime_ = 0;
  int progressing_ = 0;
  bool loading_ = false;
};

// The reference clocks, in seconds: steady_clock for cmPerformanceCounter and the local date
// and time for cmRTC. Tests replace them so that every step is exact; nullptr restores.
using TReferenceClock = std::function<double(TGLCadencerTimeReference reference)>;
void SetReferenceClock(TReferenceClock clock);

// The shared driver of the cmASAP cadencers, for tests and diagnostics: whether it exists,
// how many entries its list holds (cleared entries included until the next walk), and the
// cadencer the idle timer drives (nullptr when none).
bool ASAPHandlerExists();
int ASAPListCount();
TGLCadencer* ApplicationIdleCadencer();

}  // namespace gl3d
