// The program: the application object titled "Tessaro3D", the main window maximised, the event
// loop. The memory checker is set up before anything else exists and finishes after everything
// else has gone.
#include <QApplication>

#include "app/ficheprincipale.h"
#include "memcheck/checker.h"
#include "widgets/uniforms.h"

int main(int argc, char** argv) {
  tessaro::memcheck::InitializeMemoryChecker();
  int code = 0;
  {
    QApplication application(argc, argv);
    tessaro::UniApplication().SetTitle(u"Tessaro3D");
    QApplication::setApplicationName(QStringLiteral("Tessaro3D"));
    tessaro::TFichePrincipale fenetre;
    fenetre.showMaximized();
    code = QApplication::exec();
  }
  tessaro::memcheck::FinalizeMemoryChecker();
  return code;
}
