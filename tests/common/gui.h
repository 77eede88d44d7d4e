// Helpers of the tests that open real windows under Xvfb (label "gui"). Their executables
// use guimain.cpp as main: one Qt application, the Fusion style and 96 dots per inch, so
// that a window looks the same on every machine that runs the tests.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace tessaro::test {

// How long a test waits for what a window does at the most: a loaded machine, or one that runs
// the tests under the sanitizers, can take many seconds to show a window.
inline constexpr int kWindowWait = 60000;

// Runs the event loop until done() or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = kWindowWait) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Lets the queued events (and the idle time after them) run.
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs `inside` as soon as a modal window is open (the window given), while the caller
// sits in its modal loop. The callback closes the window; a window it leaves open (a check
// that failed) is rejected.
void WhenModalOpens(std::function<void(QWidget& modal)> inside);

// The widget as drawn, in a fixed pixel format.
QImage Screenshot(QWidget& widget);

// Compares the screenshot with the committed image of that name under the test folder's
// golden/ (rewritten instead when TESSARO_UPDATE_GOLDEN is set), and keeps the screenshot
// in the working directory for a look.
void ExpectMatchesGolden(const QImage& shot, const std::string& folder, const std::string& name);

}  // namespace tessaro::test
