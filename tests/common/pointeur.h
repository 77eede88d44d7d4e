// Pointer moves of the window tests. Every test that runs at the same time shares the one
// display and its pointer: another test moves it, or shows a window over ours, and what the
// display then reports can overtake a move of ours and undo what it did, or never reach our
// window. So the display's pointer is put on the point (code that asks where the pointer is
// finds it there) and the move also goes to the window through Qt (it arrives even when another
// window covers ours); both are sent again, a pixel apart each time so that neither is taken
// for no move, until the condition holds or the generous deadline passes.
#pragma once

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "tests/common/gui.h"

namespace tessaro::test {

inline bool MoveMouseUntil(QWidget* widget, QPoint point, const std::function<bool()>& done,
                           int milliseconds = kWindowWait) {
  int envois = 0;
  const auto envoie = [&] {
    QWindow* fenetre = widget->window()->windowHandle();
    const QPoint global = widget->mapToGlobal(point + QPoint(envois++ % 2, 0));
    QCursor::setPos(global);
    QTest::mouseMove(fenetre, fenetre->mapFromGlobal(global));
  };
  envoie();
  return WaitFor(
      [&] {
        if (done()) return true;
        envoie();
        return done();
      },
      milliseconds);
}

}  // namespace tessaro::test
