// Prints the text of the display's clipboard; with --vide, empties it instead. The two-copies
// test reads with it what the game copies there: a message box's text (Ctrl+C) and the network
// frame's memo.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "--vide") {
    QGuiApplication::clipboard()->clear();
    return 0;
  }
  const QByteArray texte = QGuiApplication::clipboard()->text().toUtf8();
  std::fwrite(texte.data(), 1, size_t(texte.size()), stdout);
  return 0;
}
