// The cadencer: clocks, enabling and the time multiplier, the registration for ticking, the
// shared event-driven driver of the cmASAP cadencers, the idle timer, and one tick.
#include "render3d/assets/glcadencer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <memory>
#include <thread>

#include "render3d/scene/glscenebuffer.h"

namespace gl3d {

namespace {

TReferenceClock referenceClock;

// Milliseconds of the steady clock: the time stamp of a posted tick and the "current tick
// count" it is compared with.
std::int64_t TickCount() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The local date and time as days since 30 December 1899 with the time of day as fraction,
// to the millisecond, times 86400.
double LocalTimeSeconds() {
  using namespace std::chrono;
  const std::int64_t ms =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::time_t seconds = std::time_t(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double unixDaysToDateEpoch = 25569;  // 1970-01-01 as a day number from 1899-12-30
  return (double(ms) + double(local.tm_gmtoff) * 1000) / 1000 + unixDaysToDateEpoch * 86400;
}

QEvent::Type TickEventType() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

struct TTickEvent : QEvent {
  explicit TTickEvent(std::int64_t stamp) : QEvent(TickEventType()), timeStamp(stamp) {}
  std::int64_t timeStamp;
};

class TASAPHandler;

// Shared by every cadencer of the process.
std::unique_ptr<std::vector<TGLCadencer*>> asapList;
QPointer<TASAPHandler> asapHandler;
bool handlerBusy = false;

class TASAPHandler : public QObject {
 public:
  TASAPHandler() : QObject(QCoreApplication::instance()) { PostTick(); }
  ~TASAPHandler() override {
    if (timerId_ != 0) killTimer(timerId_);
  }
  void PostTick() { QCoreApplication::postEvent(this, new TTickEvent(TickCount())); }

 protected:
  bool event(QEvent* e) override {
    const bool isTimer = e->type() == QEvent::Timer;
    const bool isTick = e->type() == TickEventType();
    if (!isTimer && !isTick) return QObject::event(e);
    if (isTimer) {
      killTimer(timerId_);
      timerId_ = 0;
    }
    // Ticks whose time stamp is still the current millisecond come too fast: past 5000 of
    // them in a row the handler waits once for a 1 ms timer, so that the other events of the
    // queue get their turn.
    if (isTimer || static_cast<TTickEvent*>(e)->timeStamp != TickCount()) {
      tooFast_ = 0;
    } else if (++tooFast_ > 5000) {
      if (timerId_ == 0) timerId_ = startTimer(1);
      tooFast_ = 0;
    }
    if (timerId_ != 0 || handlerBusy) return true;
    handlerBusy = true;
    struct TClearBusy {
      ~TClearBusy() { handlerBusy = false; }
    } clearBusy;
    Walk();
    return true;
  }

 private:
  void Walk() {
    for (int i = int(asapList->size()) - 1; i >= 0; --i) {
      TGLCadencer* cadencer = (*asapList)[size_t(i)];
      if (!cadencer || cadencer->Mode() != cmASAP || !cadencer->Enabled() ||
          cadencer->ProgressingCount() != 0)
        continue;
      if (QCoreApplication::closingDown()) {
        cadencer->SetEnabled(false);
        continue;
      }
      try {
        cadencer->Progress();
      } catch (const std::exception& error) {
        // There is no caller to hand the error to: it is reported, and this cadencer stops
        // while the others go on.
        qWarning("Cadencer: %s", error.what());
        cadencer->SetEnabled(false);
      }
    }
    asapList->erase(std::remove(asapList->begin(), asapList->end(), nullptr), asapList->end());
    if (!asapList->empty()) {
      PostTick();
    } else {
      asapList.reset();
      asapHandler = nullptr;
      deleteLater();
    }
  }

  int tooFast_ = 0;
  int timerId_ = 0;
};

// The application's idle event: a zero-interval timer driving at most one cadencer.
TGLCadencer* idleCadencer = nullptr;
QPointer<QTimer> idleTimer;

void IdleHandler() {
  if (!idleCadencer) return;
  try {
    idleCadencer->Progress();
  } catch (const std::exception& error) {
    qWarning("Cadencer: %s", error.what());
  }
}

struct TFinalization {
  ~TFinalization() {
    delete asapHandler.data();
    asapList.reset();
    delete idleTimer.data();
  }
} finalization;

}  // namespace

void SetReferenceClock(TReferenceClock clock) { referenceClock = std::move(clock); }

bool ASAPHandlerExists() { return !asapHandler.isNull(); }
int ASAPListCount() { return asapList ? int(asapList->size()) : 0; }
TGLCadencer* ApplicationIdleCadencer() { return idleCadencer; }

TGLCadencer::TGLCadencer(TComponent* owner) : TComponent(owner) {
  timeReference_ = cmPerformanceCounter;
  downTime_ = ReadReferenceClock();
  originTime_ = downTime_;
  timeMultiplier_ = 1;
  SleepLength = -1;
  SetMode(cmASAP);
  SetEnabled(true);
}

TGLCadencer::~TGLCadencer() { UnregisterTicking(); }

double TGLCadencer::ReadReferenceClock() const {
  switch (timeReference_) {
    case cmRTC: return referenceClock ? referenceClock(cmRTC) : LocalTimeSeconds();
    case cmPerformanceCounter:
      if (referenceClock) return referenceClock(cmPerformanceCounter);
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    case cmExternal: return currentTime_;
  }
  return 0;
}

double TGLCadencer::ComputeCurrentTime() {
  currentTime_ = (ReadReferenceClock() - originTime_) * timeMultiplier_;
  return currentTime_;
}

void TGLCadencer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  // The span spent disabled does not count.
  if (enabled_)
    originTime_ = ReadReferenceClock() + originTime_ - downTime_;
  else
    downTime_ = ReadReferenceClock();
  UpdateTickingRegistration();
}

void TGLCadencer::SetTimeMultiplier(double value) {
  if (value == timeMultiplier_) return;
  if (value == 0) {
    // The cadencer time freezes.
    lastMultiplier_ = timeMultiplier_;
    SetEnabled(false);
  } else {
    const double r = ReadReferenceClock();
    double m = timeMultiplier_;
    if (timeMultiplier_ == 0) {
      SetEnabled(true);
      m = lastMultiplier_;
    }
    // Keeps the cadencer time continuous across the change.
    originTime_ = r - (r - originTime_) * m / value;
  }
  timeMultiplier_ = value;
}

void TGLCadencer::SetMode(TGLCadencerMode value) {
  if (value == mode_) return;
  if (mode_ != cmManual) UnregisterTicking();
  mode_ = value;
  UpdateTickingRegistration();
}

void TGLCadencer::SetScene(TGLScene* scene) {
  if (scene == scene_) return;
  if (scene_) RemoveFreeNotification(scene_);
  scene_ = scene;
  if (scene_) FreeNotification(scene_);
  UpdateTickingRegistration();
}

void TGLCadencer::Loaded() {
  loading_ = false;
  UpdateTickingRegistration();
}

void TGLCadencer::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove) {
    // Only the field: the ticking registration stays as it was.
    if (component == scene_) scene_ = nullptr;
    subscribers_.erase(std::remove(subscribers_.begin(), subscribers_.end(), component),
                       subscribers_.end());
  }
  TComponent::Notification(component, operation);
}

void TGLCadencer::Subscribe(TGLCadenceAbleComponent* component) {
  if (std::find(subscribers_.begin(), subscribers_.end(), component) != subscribers_.end()) return;
  subscribers_.push_back(component);
  FreeNotification(component);
}

void TGLCadencer::Unsubscribe(TGLCadenceAbleComponent* component) {
  const auto it = std::find(subscribers_.begin(), subscribers_.end(), component);
  if (it == subscribers_.end()) return;
  subscribers_.erase(it);
  RemoveFreeNotification(component);
}

bool TGLCadencer::IsTicking() const {
  if (mode_ == cmApplicationIdle) return idleCadencer == this;
  return asapList && std::find(asapList->begin(), asapList->end(), this) != asapList->end();
}

void TGLCadencer::UpdateTickingRegistration() {
  if (loading_) return;
  if ((mode_ == cmASAP || mode_ == cmApplicationIdle) && scene_ && enabled_)
    RegisterTicking();
  else
    UnregisterTicking();
}

void TGLCadencer::RegisterTicking() {
  if (mode_ == cmASAP) {
    if (!asapList) asapList = std::make_unique<std::vector<TGLCadencer*>>();
    if (std::find(asapList->begin(), asapList->end(), this) == asapList->end()) {
      asapList->push_back(this);
      if (!asapHandler) asapHandler = new TASAPHandler;
    }
  } else if (mode_ == cmApplicationIdle) {
    idleCadencer = this;
    if (!idleTimer) {
      idleTimer = new QTimer(QCoreApplication::instance());
      idleTimer->setInterval(0);
      QObject::connect(idleTimer.data(), &QTimer::timeout, &IdleHandler);
    }
    idleTimer->start();
  }
}

void TGLCadencer::UnregisterTicking() {
  if (mode_ == cmASAP) {
    if (asapList)
      std::replace(asapList->begin(), asapList->end(), this, static_cast<TGLCadencer*>(nullptr));
  } else if (mode_ == cmApplicationIdle) {
    // The application has one idle event: clearing it stops whoever set it.
    idleCadencer = nullptr;
    if (idleTimer) idleTimer->stop();
  }
}

void TGLCadencer::Progress() {
  // Inside this cadencer's own scene advance.
  if (progressing_ < 0) return;
  if (enabled_) {
    if (SleepLength >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(SleepLength));
    if (mode_ == cmASAP) {
      // Every pending event runs before the tick; one of them may have unregistered us.
      QCoreApplication::processEvents();
      if (!IsTicking()) return;
    }
  }
  ++progressing_;
  struct TLeave {
    int& counter;
    ~TLeave() { --counter; }
  } leave{progressing_};
  if (!enabled_) return;

  double newTime = ComputeCurrentTime();
  double delta = newTime - lastTime_;
  // A short delta is left in the clock for a later tick.
  if (delta < MinDeltaTime || delta < FixedDeltaTime) return;
  if (MaxDeltaTime > 0 && delta > MaxDeltaTime) {
    // The excess is dropped from the cadencer time for good.
    originTime_ += (delta - MaxDeltaTime) / timeMultiplier_;
    delta = MaxDeltaTime;
    newTime = lastTime_ + delta;
  }
  double remaining = delta;
  const double step = FixedDeltaTime > 0 ? FixedDeltaTime : delta;
  while (remaining >= step) {
    lastTime_ += step;
    if (scene_ && step != 0) {
      progressing_ = -progressing_;
      try {
        scene_->AdvanceSceneTime(step, lastTime_);
      } catch (...) {
        progressing_ = -progressing_;
        throw;
      }
      progressing_ = -progressing_;
    }
    const TProgressTimes times{step, lastTime_};
    const size_t count = subscribers_.size();
    for (size_t i = 0; i < count && i < subscribers_.size(); ++i)
      subscribers_[i]->AdvanceTime(times);
    if (OnProgress) OnProgress(this, step, newTime);
    if (step <= 0) break;
    remaining -= step;
  }
}

}  // namespace gl3d
