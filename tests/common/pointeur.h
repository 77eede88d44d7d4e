// Pointer moves of the window tests. Every test that runs at the same time shares the one
// display, and the display's pointer with it: a test that moved it (QTest moves it when no
// button is held), or a window that showed under it, makes the display report its own pointer,
// which can overtake a move of ours and undo what it did. So the move goes to the window through
// Qt, as the display would send it, and is sent again, a pixel apart each time, until the
// condition holds or the generous deadline passes.
#pragma once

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
    const QPoint p = point + QPoint(envois++ % 2, 0);
    QTest::mouseMove(fenetre, fenetre->mapFromGlobal(widget->mapToGlobal(p)));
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
