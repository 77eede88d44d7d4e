// main() of the window tests: see gui.h. Built with TESSARO_OFFSCREEN, the widgets live on
// Qt's offscreen platform instead, for tests of their logic that need no display.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QStyleFactory>
#include <QTimer>

#include <cstdlib>

#include "tests/common/gui.h"
#include "tests/render3d/imagecompare.h"

namespace tessaro::test {

void WhenModalOpens(std::function<void(QWidget& modal)> inside) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, inside] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    inside(*modal);
    // A check that failed inside must not leave the caller waiting for ever.
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
      dialog->reject();
  });
  timer->start();
}

QImage Screenshot(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectMatchesGolden(const QImage& shot, const std::string& folder, const std::string& name) {
  shot.save(QString::fromStdString(name));
  const std::string golden = folder + "/golden/" + name;
  if (std::getenv("TESSARO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(shot.save(QString::fromStdString(golden)));
    return;
  }
  const QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "missing " << golden << " (run with TESSARO_UPDATE_GOLDEN=1)";
  ExpectImagesClose(shot, expected.convertToFormat(QImage::Format_RGB32));
}

}  // namespace tessaro::test

int main(int argc, char** argv) {
  // The same look everywhere: no desktop theme, one style, one font resolution.
#ifdef TESSARO_OFFSCREEN
  // Widgets without a display: the logic of the controls, no window shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  qputenv("QT_QPA_PLATFORMTHEME", "");
  qputenv("QT_FONT_DPI", "96");
  qputenv("QT_SCALE_FACTOR", "1");
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time, without a display) needs no application.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  return RUN_ALL_TESTS();
}
