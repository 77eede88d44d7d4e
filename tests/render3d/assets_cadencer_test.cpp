// The cadencer over a clock the test sets by hand, so that every step is exact; and its two
// event-driven modes over a real event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>
#include <vector>

#include "render3d/assets/glcadencer.h"
#include "render3d/scene/globjects.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {

// The reference clock, in seconds, as the test sets it.
class Cadencer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every time reference reads the test's `now`, so each delta is exactly what the test sets.
    SetReferenceClock([this](TGLCadencerTimeReference) { return now; });
  }
  // Removed so no later test calls a clock that captures this fixture after it is gone.
  void TearDown() override { SetReferenceClock(nullptr); }

  struct TStep {
    double delta, newTime;
  };
  // A manual cadencer that records its OnProgress calls.
  std::unique_ptr<TGLCadencer> MakeCadencer() {
    auto cadencer = std::make_unique<TGLCadencer>();
    // In manual mode only the calls to Progress make steps.
    cadencer->SetMode(cmManual);
    cadencer->OnProgress = [this](TObject*, double delta, double newTime) {
      steps.push_back({delta, newTime});
    };
    return cadencer;
  }

  double now = 0;
  std::vector<TStep> steps;
};

// A subscriber that records the progress times it is given.
class TRecorder : public TGLCadenceAbleComponent {
 public:
  using TGLCadenceAbleComponent::TGLCadenceAbleComponent;
  void AdvanceTime(const TProgressTimes& t) override { times.push_back(t); }
  std::vector<TProgressTimes> times;
};

// Creates the application only when none exists, and never deletes it; argc and argv are static
// because QCoreApplication keeps using them for its whole life.
QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "cadencer_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
  return *QCoreApplication::instance();
}

void PumpEvents(int rounds) {
  Application();
  // One pass over the pending events each round, enough for one tick per round.
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

}  // namespace

TEST_F(Cadencer, TimeSpentDisabledDoesNotCount) {
  auto cadencer = MakeCadencer();
  now = 1;
  cadencer->Progress();
  cadencer->SetEnabled(false);
  now = 11;
  // The 10 s spent disabled are dropped, so after re-enabling the step is 11.5 - 11 = 0.5 and the
  // time 1 + 0.5 = 1.5.
  cadencer->Progress();  // disabled: nothing
  cadencer->SetEnabled(true);
  now = 11.5;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_DOUBLE_EQ(steps[0].delta, 1);
  EXPECT_DOUBLE_EQ(steps[1].delta, 0.5);
  EXPECT_DOUBLE_EQ(steps[1].newTime, 1.5);
}

TEST_F(Cadencer, TimeMultiplierKeepsTheTimeContinuousAndZeroFreezesIt) {
  auto cadencer = MakeCadencer();
  cadencer->SetTimeMultiplier(2);
  now = 1;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 1u);
  // One second of clock times 2 gives a cadencer time of 2.
  EXPECT_DOUBLE_EQ(steps[0].newTime, 2);  // twice as fast

  cadencer->SetTimeMultiplier(0);
  // A multiplier of 0 disables the cadencer as well as freezing it.
  EXPECT_FALSE(cadencer->Enabled());
  now = 5;
  cadencer->Progress();
  EXPECT_EQ(steps.size(), 1u);  // frozen

  cadencer->SetTimeMultiplier(2);
  EXPECT_TRUE(cadencer->Enabled());
  // At `now` = 5 the time goes on from 2, not from 5 × 2 = 10.
  EXPECT_DOUBLE_EQ(cadencer->ComputeCurrentTime(), 2);  // continues where it stood
  now = 6;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 2u);
  // One more second times 2 is a step of 2, which makes the time 4.
  EXPECT_DOUBLE_EQ(steps[1].delta, 2);
  EXPECT_DOUBLE_EQ(steps[1].newTime, 4);

  cadencer->SetTimeMultiplier(1);
  EXPECT_DOUBLE_EQ(cadencer->ComputeCurrentTime(), 4);
  now = 7;
  // At a multiplier of 1, one more second makes 4 + 1 = 5.
  EXPECT_DOUBLE_EQ(cadencer->ComputeCurrentTime(), 5);
}

TEST_F(Cadencer, MaxDeltaTimeDropsTheExcessOfAStallForGood) {
  auto cadencer = MakeCadencer();
  cadencer->MaxDeltaTime = 0.1;
  now = 1;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 1u);
  // A 1 s stall is cut to the 0.1 s maximum, and the other 0.9 s is never made up.
  EXPECT_DOUBLE_EQ(steps[0].delta, 0.1);
  EXPECT_DOUBLE_EQ(steps[0].newTime, 0.1);
  now = 1.05;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 2u);
  // The next 0.05 s goes on from 0.1, not from the clock's 1.05.
  EXPECT_NEAR(steps[1].newTime, 0.15, 1e-12);  // 0.9 s behind the clock
}

TEST_F(Cadencer, FixedDeltaTimeMakesWholeStepsAndKeepsTheRest) {
  auto cadencer = MakeCadencer();
  TRecorder subscriber;
  cadencer->Subscribe(&subscriber);
  cadencer->FixedDeltaTime = 0.01;
  now = 0.035;
  cadencer->Progress();
  // 0.035 s holds three whole steps of 0.01.
  ASSERT_EQ(steps.size(), 3u);
  ASSERT_EQ(subscriber.times.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(steps[size_t(i)].delta, 0.01);
    // OnProgress gets the tick's time each step, while the subscribers get the time of each step
    // in turn.
    EXPECT_DOUBLE_EQ(steps[size_t(i)].newTime, 0.035);  // the tick's time, every step
    EXPECT_NEAR(subscriber.times[size_t(i)].newTime, 0.01 * (i + 1), 1e-12);  // each its own
  }
  // 0.005 s stays in the clock: 0.006 s more make a step.
  EXPECT_NEAR(cadencer->LastTime(), 0.03, 1e-12);
  // 0.041 - 0.03 = 0.011 holds one more step of 0.01.
  now = 0.041;
  cadencer->Progress();
  EXPECT_EQ(steps.size(), 4u);
}

TEST_F(Cadencer, ADeltaBelowMinDeltaTimeLosesNothing) {
  auto cadencer = MakeCadencer();
  TRecorder subscriber;
  cadencer->Subscribe(&subscriber);
  cadencer->MinDeltaTime = 0.1;
  now = 0.05;
  cadencer->Progress();
  // 0.05 s is below the minimum, so no step is taken and the time is not used up.
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(subscriber.times.empty());
  now = 0.12;
  cadencer->Progress();
  ASSERT_EQ(steps.size(), 1u);
  // The step covers the whole 0.12 s since the start, the 0.05 s included.
  EXPECT_DOUBLE_EQ(steps[0].delta, 0.12);
}

TEST_F(Cadencer, EachStepAdvancesTheSceneThenTheSubscribersThenOnProgress) {
  auto cadencer = MakeCadencer();
  TGLScene scene;
  auto* cube = scene.Objects().AddNewChild<TGLDummyCube>();
  std::vector<std::string> order;
  cube->OnProgress = [&](TObject*, double delta, double newTime) {
    order.push_back("scene " + std::to_string(delta) + " " + std::to_string(newTime));
    // A nested Progress during the step adds no second scene entry.
    cadencer->Progress();  // inside its own scene advance: returns at once
  };
  TRecorder subscriber;
  cadencer->SetScene(&scene);
  cadencer->Subscribe(&subscriber);
  cadencer->OnProgress = [&](TObject*, double, double) { order.push_back("progress"); };
  now = 0.5;
  cadencer->Progress();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "scene 0.500000 0.500000");
  EXPECT_EQ(order[1], "progress");
  EXPECT_EQ(subscriber.times.size(), 1u);
  // The counter of steps in progress is back to 0 once the step ends.
  EXPECT_EQ(cadencer->ProgressingCount(), 0);
}

TEST_F(Cadencer, FreedSceneAndSubscribersAreForgotten) {
  auto cadencer = MakeCadencer();
  auto scene = std::make_unique<TGLScene>();
  auto subscriber = std::make_unique<TRecorder>();
  cadencer->SetScene(scene.get());
  cadencer->Subscribe(subscriber.get());
  scene.reset();
  subscriber.reset();
  // Destroying the scene and the subscriber removed them from the cadencer.
  EXPECT_EQ(cadencer->Scene(), nullptr);
  EXPECT_EQ(cadencer->SubscriberCount(), 0);
  now = 1;
  cadencer->Progress();
  // With no scene and no subscribers, Progress still calls OnProgress.
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(Cadencer, WithoutASceneNothingTicksButProgressByHandSteps) {
  Application();
  auto cadencer = MakeCadencer();
  cadencer->SetMode(cmApplicationIdle);
  // Idle mode without a scene neither ticks nor registers itself as the idle cadencer.
  EXPECT_FALSE(cadencer->IsTicking());
  EXPECT_EQ(ApplicationIdleCadencer(), nullptr);
  TRecorder subscriber;
  cadencer->Subscribe(&subscriber);
  now = 1;
  // Progress called by hand steps anyway.
  cadencer->Progress();
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(subscriber.times.size(), 1u);
}

TEST_F(Cadencer, AnExceptionInAStepLeavesTheCounterBalanced) {
  auto cadencer = MakeCadencer();
  TGLScene scene;
  auto* cube = scene.Objects().AddNewChild<TGLDummyCube>();
  cube->OnProgress = [](TObject*, double, double) { throw std::runtime_error("step failed"); };
  cadencer->SetScene(&scene);
  now = 1;
  // The exception passes out of Progress and the counter is still brought back to 0.
  EXPECT_THROW(cadencer->Progress(), std::runtime_error);
  EXPECT_EQ(cadencer->ProgressingCount(), 0);
}

// --- the event-driven modes ---

TEST_F(Cadencer, ASAPCadencersShareOneDriverThatGoesWhenBothAreDisabled) {
  // Neither cadencer sets a mode; with a scene, both tick from events alone, through one shared
  // driver.
  Application();
  TGLScene scene;
  TGLCadencer first, second;
  int firstTicks = 0, secondTicks = 0;
  first.OnProgress = [&](TObject*, double, double) { ++firstTicks; };
  second.OnProgress = [&](TObject*, double, double) { ++secondTicks; };
  first.SetScene(&scene);
  second.SetScene(&scene);
  EXPECT_TRUE(ASAPHandlerExists());
  EXPECT_EQ(ASAPListCount(), 2);
  // Each round moves the clock 0.1 s, so every tick has time to hand out.
  for (double t = 0.1; t < 1; t += 0.1) {
    now = t;
    PumpEvents(1);
  }
  EXPECT_GT(firstTicks, 2);
  EXPECT_GT(secondTicks, 2);

  first.SetEnabled(false);
  second.SetEnabled(false);
  const int ticks = firstTicks + secondTicks;
  // Once both are disabled, the pumped events remove the driver and no ticks come.
  PumpEvents(3);
  EXPECT_FALSE(ASAPHandlerExists());
  EXPECT_EQ(ASAPListCount(), 0);
  EXPECT_EQ(firstTicks + secondTicks, ticks);

  // Enabling again makes a new driver.
  first.SetEnabled(true);
  EXPECT_TRUE(ASAPHandlerExists());
  now = 2;
  PumpEvents(2);
  EXPECT_GT(firstTicks + secondTicks, ticks);
  first.SetEnabled(false);
  PumpEvents(2);
  EXPECT_FALSE(ASAPHandlerExists());
}

TEST_F(Cadencer, AFailingASAPTickDisablesOnlyThatCadencer) {
  Application();
  TGLScene scene;
  TGLCadencer failing, healthy;
  int healthyTicks = 0;
  failing.OnProgress = [](TObject*, double, double) { throw std::runtime_error("tick failed"); };
  healthy.OnProgress = [&](TObject*, double, double) { ++healthyTicks; };
  failing.SetScene(&scene);
  healthy.SetScene(&scene);
  for (double t = 0.1; t < 0.5; t += 0.1) {
    now = t;
    PumpEvents(1);
  }
  // The tick that threw disabled its cadencer and put its counter back to 0, while the other kept
  // ticking.
  EXPECT_FALSE(failing.Enabled());
  EXPECT_EQ(failing.ProgressingCount(), 0);
  EXPECT_GT(healthyTicks, 1);
  healthy.SetEnabled(false);
  PumpEvents(2);
  EXPECT_FALSE(ASAPHandlerExists());
}

TEST_F(Cadencer, TheIdleModeTicksFromATimerAndSwitchingToASAPClearsIt) {
  Application();
  TGLScene scene;
  TGLCadencer cadencer;
  int ticks = 0;
  cadencer.OnProgress = [&](TObject*, double, double) { ++ticks; };
  // In idle mode the cadencer registers as the idle cadencer once it has a scene.
  cadencer.SetMode(cmApplicationIdle);
  cadencer.SetScene(&scene);
  EXPECT_EQ(ApplicationIdleCadencer(), &cadencer);
  now = 0.5;
  // Each round waits up to 10 ms for events, so the timer can fire before the loop gives up after
  // 20 rounds.
  for (int i = 0; i < 20 && ticks == 0; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_GT(ticks, 0);

  // Switching to ASAP clears the idle registration, and the cadencer goes on ticking.
  cadencer.SetMode(cmASAP);
  EXPECT_EQ(ApplicationIdleCadencer(), nullptr);
  EXPECT_TRUE(cadencer.IsTicking());
  cadencer.SetEnabled(false);
  PumpEvents(2);
  EXPECT_FALSE(ASAPHandlerExists());
}

TEST_F(Cadencer, ALoadingCadencerRegistersOnlyWhenLoaded) {
  Application();
  TGLScene scene;
  TGLCadencer cadencer;
  // While loading, setting the scene does not start ticking; Loaded starts it.
  cadencer.BeginLoading();
  cadencer.SetScene(&scene);
  EXPECT_FALSE(cadencer.IsTicking());
  cadencer.Loaded();
  EXPECT_TRUE(cadencer.IsTicking());
  cadencer.SetEnabled(false);
  EXPECT_FALSE(cadencer.IsTicking());
  PumpEvents(2);
}
