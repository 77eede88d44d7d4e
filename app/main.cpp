// The program: the application object titled "Tessaro3D", the main window maximised, the event
// loop. The memory checker needs no call here: it starts before anything else exists and
// finishes after everything else has gone, on its own.
#include <QApplication>

#include "app/ficheprincipale.h"
#include "widgets/uniforms.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tessaro::UniApplication().SetTitle(u"Tessaro3D");
  QApplication::setApplicationName(QStringLiteral("Tessaro3D"));
  tessaro::TFichePrincipale fenetre;
  fenetre.showMaximized();
  return QApplication::exec();
}
