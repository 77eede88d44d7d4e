// Helpers of the tests that drive the main window under Xvfb: the window as the program makes
// it, new games through its dialog, waiting until the avatars rest, the board as the view
// and the rules see it, and a catcher of message boxes. The fixture gives each test a
// settings folder of its own and fixes the engine's clock and seed, so that the computer
// plays the same moves on every run.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ficheprincipale.h"

namespace tessaro::test {

// The window as the program makes it, without the start-up dialog, in English, 1024 x 768,
// shown and with its view ready. adresses: the local addresses its network frame knows;
// ouvreur: what opens the help and credits pages (by default the system's browser).
std::unique_ptr<TFichePrincipale> OuvreFenetre(const std::filesystem::path& fichierIni,
                                               TFrameChat::TListeAdresses adresses = {},
                                               TOuvreurPage ouvreur = {});

// New game through the window's action and its dialog, confirmed with the settings given;
// returns once the avatars rest.
void NouvellePartieParDialogue(TFichePrincipale& f, const TConfig2& settings);

// Waits until no avatar has a job left and the computer is not thinking.
bool AuRepos(TFichePrincipale& f, int milliseconds = 60000);

// The window pixel of a board point, from the camera's projection.
QPoint PixelDuPoint(TFichePrincipale& f, int32_t x, int32_t y);

// The colour each stone of the view shows, by board point: 'X' black, 'O' white, '#' grey
// black, '%' grey white; one line per x, as the board diagrams.
std::vector<std::string> Vue(const TFichePrincipale& f);
// The same from the rules' board.
std::vector<std::string> Plateau(TFichePrincipale& f);
std::pair<int32_t, int32_t> Position(gl3d::TGLActor* a);

// Notes the text of every message box that opens from now on, and closes it, for as long as
// the widget lives (the timer is the widget's).
std::shared_ptr<std::vector<std::string>> NoteLesBoites(QWidget* fenetre);

class TFenetreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TFichePrincipale& Ouvre();
  void NouvellePartie(const TConfig2& settings) { NouvellePartieParDialogue(*fenetre, settings); }
  bool AuRepos(int milliseconds = 60000) { return test::AuRepos(*fenetre, milliseconds); }
  QPoint Pixel(int32_t x, int32_t y) { return PixelDuPoint(*fenetre, x, y); }
  // A left click on the 3D view at the pixel of the board point.
  void Clic(int32_t x, int32_t y);

  std::filesystem::path dossier;
  std::unique_ptr<TFichePrincipale> fenetre;
};

}  // namespace tessaro::test
