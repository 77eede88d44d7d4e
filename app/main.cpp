// The program: the application object titled "Tessaro3D", the main window maximised, the event
// loop. The memory checker needs no call here: it starts before anything else exists and
// finishes after everything else has gone, on its own.
#include <QApplication>
#include <QScreen>

#include "app/ficheprincipale.h"
#include "widgets/uniforms.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tessaro::UniApplication().SetTitle(u"Tessaro3D");
  QApplication::setApplicationName(QStringLiteral("Tessaro3D"));
  tessaro::TFichePrincipale fenetre;
  // Without a window manager (a bare X server) "maximised" is never honoured: start from most of
  // the screen, which is also the size the window comes back to when it is restored.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect zone = ecran->availableGeometry();
    fenetre.setGeometry(zone.adjusted(zone.width() / 10, zone.height() / 10, -zone.width() / 10,
                                      -zone.height() / 10));
  }
  fenetre.showMaximized();
  return QApplication::exec();
}
