// The main window under Xvfb: whole games played through the window's own actions and clicks
// on the board's pixels, the avatars acting the moves out, the computer answering through its
// worker, saving and loading, the count, the languages, and screenshots at rest compared with
// the committed images. Every test has a settings file of its own; the stones' rolls and the
// engine's clock are fixed, so that the computer plays the same moves on every run.

#include <gtest/gtest.h>
#include <QTest>

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ficheprincipale.h"
#include "engine/moteur.h"
#include "platform/sound.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontext.h"
#include "tests/app/fenetretest.h"
#include "tests/common/gui.h"
#include "tests/render3d/framegrab.h"
#include "widgets/qttext.h"
#include "widgets/unistdctrls.h"
#include "widgets/unistrings.h"

namespace tessaro {
namespace {

using test::ExpectMatchesGolden;
using test::WaitFor;
using test::WhenModalOpens;

namespace fs = std::filesystem;

using test::NoteLesBoites;
using test::Plateau;
using test::Position;
using test::Vue;

class Fenetre : public test::TFenetreTest {
 protected:
  // The window at rest as drawn: the tool bar over the 3D view's frame. Both are read from
  // the window itself, never from the screen, where the windows of other tests may lie on top.
  // The avatars stand in the first frame of their animation: the frame they stopped in depends
  // on how fast the machine ran their last jobs.
  QImage Capture() {
    for (gl3d::TGLActor* a : {fenetre->GLActor1, fenetre->GLActor2}) {
      a->SetCurrentFrame(a->StartFrame());
      a->SetCurrentFrameDelta(0);
    }
    fenetre->GLSceneViewer1->RenderNow();
    const QImage vue = test::FrameImage(fenetre->GLSceneViewer1->Buffer());
    const QImage barre = fenetre->UniToolBar1->grab().toImage();
    QImage image(vue.width(), barre.height() + vue.height(), QImage::Format_RGB32);
    QPainter peintre(&image);
    peintre.drawImage(0, 0, barre);
    peintre.drawImage(0, barre.height(), vue);
    peintre.end();
    return image;
  }
};

TConfig2 Partie(int32_t game, int32_t size, int32_t level = 1) {
  TConfig2 c;
  c.Game = game;
  c.Size = size;
  c.Level = level;
  c.Crosscut = false;
  return c;
}

TEST_F(Fenetre, AClickOnAPointPlaysItTheComputerAnswersAndTheViewShowsBothStonesInTheirColours) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  // The avatars wait in their corners, facing the middle.
  EXPECT_EQ(Position(f.GLActor1), std::make_pair(-5, -5));
  EXPECT_EQ(Position(f.GLActor2), std::make_pair(5, 5));
  ExpectMatchesGolden(Capture(), TESSARO_SOURCE_DIR "/tests/app", "fenetre_go9_debut.png");

  Clic(3, 3);
  ASSERT_TRUE(AuRepos());
  const std::vector<std::string> plateau = Plateau(f);
  EXPECT_EQ(plateau[2][2], 'X');
  int blancs = 0;
  for (const std::string& l : plateau) blancs += int(std::count(l.begin(), l.end(), 'O'));
  EXPECT_EQ(blancs, 1) << "the computer answers with one stone";
  EXPECT_EQ(Vue(f), plateau);
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
  // Each avatar stands on the stone it put.
  EXPECT_EQ(Position(f.GLActor1), std::make_pair(f.BoardToScene(3), f.BoardToScene(3)));
  ExpectMatchesGolden(Capture(), TESSARO_SOURCE_DIR "/tests/app", "fenetre_go9_un_coup.png");
}

TEST_F(Fenetre, TheLightningManagerHasItsSettingsAndComputesItsBoltWhileTheCadencerRuns) {
  TFichePrincipale& f = Ouvre();
  gl3d::TGLLightningFXManager* m = f.GLLightningFXManager1;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Name(), "GLLightningFXManager1");
  EXPECT_EQ(m->Cadencer(), f.GLCadencer1);
  EXPECT_EQ(m->Maxpoints(), 64);
  EXPECT_FLOAT_EQ(m->GlowSize, 0.1f);
  EXPECT_FLOAT_EQ(m->Wildness, 1);
  EXPECT_FLOAT_EQ(m->Vibrate, 0);
  EXPECT_FALSE(m->Disabled);
  EXPECT_TRUE(m->Core);
  EXPECT_FALSE(m->Glow);
  const gl3d::TColorVector outer{0, 0, 1, 0}, core{0.917647f, 0.917647f, 0.678431f, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(m->OuterColor().Color()[i], outer[i]) << i;
    EXPECT_FLOAT_EQ(m->CoreColor().Color()[i], core[i]) << i;
    EXPECT_FLOAT_EQ(m->InnerColor().Color()[i], gl3d::ColorWhite[i]) << i;
  }
  EXPECT_EQ(m->EffectCount(), 0) << "no object draws the bolt";
  EXPECT_EQ(m->PointCount(), 0);

  // The avatars walk on the cadencer: the manager's steps run with theirs.
  NouvellePartie(Partie(jeuGo, 9));
  Clic(3, 3);
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(m->PointCount(), 64);
  const auto& p = m->Points();
  // The bolt runs along Target, the y axis; a wild one leaves it.
  EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const gl3d::TLightningPoint& q) {
    return std::hypot(q.x, q.z) > 1e-4f;
  }));
}

// The grid's lines are dark green on the wood: across a line, the most covered pixel is
// green over the board's colour, and no pixel shows the pale background through the board.
TEST_F(Fenetre, TheGridIsDarkGreenOverTheWood) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  f.GLSceneViewer1->RenderNow();
  const QImage vue = test::FrameImage(f.GLSceneViewer1->Buffer());
  const auto pixel = [&](float bx, float by) {
    gl3d::THomogVector p{float(bx - 5), float(by - 5), 0, 1};  // board to scene on 9x9
    f.GLSceneViewer1->Buffer().WorldToScreenPoints(&p, 1);
    return QPoint(int(std::lround(p.x)), vue.height() - int(std::lround(p.y)));
  };
  // Between (2, 2) and (2, 3) on the line of x = 2, which runs up the screen; the wood in the
  // middle of the square beside it.
  for (const float y : {2.5f, 4.5f, 6.5f}) {
    const QPoint milieu = pixel(2, y);
    const QRgb bois = vue.pixel(pixel(2.5f, y));
    QRgb ligne = bois;
    for (int dx = -4; dx <= 4; ++dx) {
      const QRgb c = vue.pixel(milieu + QPoint(dx, 0));
      EXPECT_LE(qBlue(c), qBlue(bois) + 10) << "the background shows at " << dx;
      if (qGreen(c) - qRed(c) > qGreen(ligne) - qRed(ligne)) ligne = c;
    }
    EXPECT_GT(qGreen(ligne) - qRed(ligne), 40) << "no green line near y = " << y;
    EXPECT_LT(qRed(ligne), qRed(bois) * 6 / 10) << "the line's pixel is darker than the wood";
    EXPECT_LT(qBlue(ligne), qBlue(bois)) << "and holds less blue than the wood";
  }
}

TEST(RasteriseurLogiciel, NamesTheProcessorRenderersOnly) {
  const std::pair<const char*, bool> cas[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
      {"", false},
  };
  for (const auto& [nom, logiciel] : cas) EXPECT_EQ(RasteriseurLogiciel(nom), logiciel) << nom;
}

// Under Xvfb the renderer is the software one: once a frame is drawn the stones' textures are
// filtered isotropically, while the avatars, the lever and the board keep their filtering.
TEST_F(Fenetre, OnASoftwareRendererOnlyTheStonesAreFilteredIsotropically) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  f.GLSceneViewer1->RenderNow();
  gl3d::TGLSceneBuffer& buffer = f.GLSceneViewer1->Buffer();
  ASSERT_TRUE(buffer.RenderingContext());
  buffer.RenderingContext()->Activate();
  const auto* nom = reinterpret_cast<const char*>(gl3d::GL().glGetString(GL_RENDERER));
  const std::string renderer = nom ? nom : "";
  buffer.RenderingContext()->Deactivate();
  const bool logiciel = RasteriseurLogiciel(renderer);
  const auto filtrage = [&](const char* materiau) {
    return f.GLMaterialLibrary2->LibMaterialByName(materiau)->Material().Texture().FilteringQuality();
  };
  for (const char* pierre : {"LibMaterialPionBlanc", "LibMaterialPionNoir"})
    EXPECT_EQ(filtrage(pierre), logiciel ? gl3d::tfIsotropic : gl3d::tfAnisotropic)
        << pierre << " on " << renderer;
  for (const char* autre : {"LibMaterialActor1", "LibMaterialActor2", "LibMaterialLevier"})
    EXPECT_EQ(filtrage(autre), gl3d::tfAnisotropic) << autre << " on " << renderer;
}

TEST_F(Fenetre, AClickHitsThePointNearestToWhereTheRayMeetsTheBoard) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  const auto pixel = [&](float sx, float sy) {
    gl3d::THomogVector p{sx, sy, 0, 1};
    f.GLSceneViewer1->Buffer().WorldToScreenPoints(&p, 1);
    return QPoint(int(std::lround(p.x)), f.GLSceneViewer1->height() - int(std::lround(p.y)));
  };
  QPoint p = pixel(-4.4f, 3.6f);
  EXPECT_EQ(f.PointSousPixel(p.x(), p.y()), std::make_optional(std::make_pair(1, 9)));
  p = pixel(-4.6f, 0);
  EXPECT_EQ(f.PointSousPixel(p.x(), p.y()), std::nullopt);
  // A click off the board plays nothing.
  QTest::mouseClick(f.GLSceneViewer1->NativeWindow(), Qt::LeftButton, Qt::NoModifier, p);
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
  EXPECT_TRUE(f.Pierres().empty());
}

TEST_F(Fenetre, WhileTheAvatarsWalkOrTheComputerThinksOnlyQuitAndTheLanguageAreOffered) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  EXPECT_TRUE(f.aNouvellePartie->Enabled());
  EXPECT_TRUE(f.aPass->Visible());
  Clic(5, 5);
  ASSERT_TRUE(f.Occupe());
  for (TUniAction* a : {f.aNouvellePartie, f.aOuvrir, f.aSauver, f.aPass, f.aAnnuler,
                        f.aRedimensionner, f.aAide, f.aAPropos}) {
    EXPECT_FALSE(a->Enabled()) << a->objectName().toStdString();
    EXPECT_FALSE(a->Visible()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(f.aQuit->Enabled());
  EXPECT_TRUE(f.aLangue->Enabled());
  ASSERT_TRUE(AuRepos());
  EXPECT_TRUE(f.aNouvellePartie->Enabled());
  EXPECT_TRUE(f.aAnnuler->Visible());
}

TEST_F(Fenetre, AtariGoNeverOffersPassWhileAPointIsLeft) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuAtariGo, 5));
  EXPECT_FALSE(f.aPass->Visible());
  EXPECT_TRUE(f.aSauver->Visible());
}

// Plays Atari Go 5x5 at level 1 by clicks until a capture ends it: the human takes the first
// free point, in board order, that still has a free neighbour (never a suicide).
TEST_F(Fenetre, AtariGoPlayedByClicksSavesLoadsAndEndsAtTheFirstCapture) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuAtariGo, 5));
  const auto libre = [&](int32_t x, int32_t y) {
    return x >= 1 && x <= 5 && y >= 1 && y <= 5 &&
           f.Partie().PlateauJeu[size_t((x - 1) * 19 + (y - 1))] == moteur::vide;
  };
  const auto joueUnCoup = [&] {
    for (int32_t x = 1; x <= 5; ++x)
      for (int32_t y = 1; y <= 5; ++y)
        if (libre(x, y) &&
            (libre(x + 1, y) || libre(x - 1, y) || libre(x, y + 1) || libre(x, y - 1))) {
          Clic(x, y);
          return true;
        }
    return false;
  };

  // Two moves each, then the game goes to a file and comes back.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(joueUnCoup());
    // The avatar turns and walks: the cadencer runs and the frames advance.
    if (i == 0) {
      ASSERT_TRUE(WaitFor([&] { return f.GLCadencer1->Enabled(); }));
      const int avant = f.GLActor1->CurrentFrame();
      WaitFor([&] { return f.GLActor1->CurrentFrame() != avant; });
      EXPECT_NE(f.GLActor1->CurrentFrame(), avant);
    }
    ASSERT_TRUE(AuRepos());
  }
  const std::vector<std::string> avant = Plateau(f);
  const auto humain = Position(f.GLActor1), ordinateur = Position(f.GLActor2);
  ASSERT_TRUE(f.SauvePartie(dossier / "partie.t3d"));
  NouvellePartie(Partie(jeuAtariGo, 5));
  EXPECT_TRUE(f.Pierres().empty());
  ASSERT_TRUE(f.ChargePartie(dossier / "partie.t3d"));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_EQ(Vue(f), avant);
  EXPECT_EQ(Position(f.GLActor1), humain);
  EXPECT_EQ(Position(f.GLActor2), ordinateur);
  ExpectMatchesGolden(Capture(), TESSARO_SOURCE_DIR "/tests/app", "fenetre_atarigo5_charge.png");

  // The result box ends the game; the text outlives the test, for a box that would come late.
  auto resultat = std::make_shared<std::u16string>();
  WhenModalOpens([resultat](QWidget& boite) {
    for (auto* l : boite.findChildren<QLabel*>())
      if (!l->text().isEmpty()) *resultat = l->text().toStdU16String();
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
  for (int coups = 0; f.Partie().TraitPartie != personne && coups < 13; ++coups) {
    ASSERT_TRUE(joueUnCoup());
    ASSERT_TRUE(AuRepos());
  }
  EXPECT_EQ(f.Partie().TraitPartie, personne);
  ASSERT_TRUE(WaitFor([&] { return !resultat->empty(); }));
  EXPECT_TRUE(*resultat == u"Black wins" || *resultat == u"White wins")
      << QString::fromStdU16String(*resultat).toStdString();
  EXPECT_EQ(Vue(f), Plateau(f));
  EXPECT_EQ(f.EtatCurseur(), 2);
}

TEST_F(Fenetre, AMalformedFileChangesNothingAndSaysWhy) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  Clic(3, 3);
  ASSERT_TRUE(AuRepos());
  const std::vector<std::string> avant = Plateau(f);
  const fs::path fichier = dossier / "abime.t3d";
  {
    std::ofstream out(fichier);
    out << "this is no saved game\n\x01\x02";
  }
  bool message = false;
  WhenModalOpens([&](QWidget& boite) {
    message = true;
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
  EXPECT_FALSE(f.ChargePartie(fichier));
  EXPECT_TRUE(message);
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_EQ(Vue(f), avant);
  EXPECT_EQ(f.TaillePlateau(), 9);
}

TEST_F(Fenetre, AGameSavedOnTheComputersTurnGoesOnWithItsMoveWhenLoaded) {
  TFichePrincipale& f = Ouvre();
  TConfig2 c = Partie(jeuGo, 9);
  c.Begin = false;  // the computer plays black and begins
  NouvellePartie(c);
  ASSERT_TRUE(AuRepos());
  ASSERT_EQ(f.Partie().TraitPartie, moteur::blanc);
  ASSERT_TRUE(f.SauvePartie(dossier / "debut.t3d"));
  ASSERT_TRUE(f.ChargePartie(dossier / "debut.t3d"));
  // Only the handicap-free start: black has one stone, white none, saved on white's turn.
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(f.Partie().TraitPartie, moteur::blanc);
  EXPECT_EQ(Vue(f), Plateau(f));
}

TEST_F(Fenetre, HandicapGoAndCrosscutAtariGoSaveAndLoadToTheSameBoard) {
  TFichePrincipale& f = Ouvre();
  TConfig2 go = Partie(jeuGo, 9);
  go.Handicap = 3;
  go.Begin = false;
  TConfig2 atari = Partie(jeuAtariGo, 7);
  atari.Crosscut = true;
  atari.CrosscutType = 1;
  for (const TConfig2& c : {go, atari}) {
    NouvellePartie(c);
    ASSERT_TRUE(AuRepos());
    const std::vector<std::string> avant = Plateau(f);
    EXPECT_EQ(Vue(f), avant);
    ASSERT_TRUE(f.SauvePartie(dossier / "partie.t3d"));
    NouvellePartie(Partie(jeuGo, 13));
    ASSERT_TRUE(f.ChargePartie(dossier / "partie.t3d"));
    ASSERT_TRUE(AuRepos());
    EXPECT_EQ(f.TaillePlateau(), c.Size);
    EXPECT_EQ(Plateau(f), avant);
    EXPECT_EQ(Vue(f), avant);
  }
}

TEST_F(Fenetre, QuitWhileTheComputerThinksEndsTheSearchAndClosesButEscapeDoesNot) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 19, 7));
  Clic(10, 10);
  ASSERT_TRUE(WaitFor([&] { return f.ThreadPilo() != nullptr; }));
  // Escape leaves the main window open; Quit closes it.
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  f.aQuit->Execute();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.ThreadPilo(), nullptr);
  fenetre.reset();
}

TEST_F(Fenetre, JapaneseFromTheMenuChangesTheHintsAtOnceAndIsSaved) {
  TFichePrincipale& f = Ouvre();
  const std::u16string anglais = f.aNouvellePartie->Hint();
  f.SelectLanguage(2);
  EXPECT_NE(f.aNouvellePartie->Hint(), anglais);
  EXPECT_EQ(f.aNouvellePartie->Hint(), f.Langues().Texte(3));
  std::ifstream ini(dossier / "Tessaro3D.ini");
  const std::string texte((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(texte.find("Language=2"), std::string::npos) << texte;
}

TEST_F(Fenetre, CancellingTheFirstDialogClosesTheWindowAndLeavesTheDefaults) {
  TFichePrincipale::TOptions options;
  options.FichierIni = dossier / "Tessaro3D.ini";
  options.Sortie = std::make_unique<platform::TSilentSoundOutput>();
  fenetre = std::make_unique<TFichePrincipale>(std::move(options));
  WhenModalOpens([](QWidget& dialog) {
    dialog.findChild<TUniButton*>(QStringLiteral("UniButton2"))->click();
  });
  fenetre->show();
  EXPECT_TRUE(WaitFor([&] { return !fenetre->isVisible(); }));
  std::ifstream ini(dossier / "Tessaro3D.ini");
  int cles = 0;
  for (std::string ligne; std::getline(ini, ligne);)
    if (ligne.find('=') != std::string::npos && ligne.rfind("Language", 0) != 0) ++cles;
  EXPECT_EQ(cles, 14);
}

TEST(IsStarPoint, LinesThreeOrFourTheMiddleAndTheirMirror) {
  struct Cas {
    int32_t taille;
    std::vector<int32_t> lignes;  // the lines whose crossings are star points
  };
  const Cas cas[] = {{8, {}},         {9, {3, 5, 7}},   {10, {3, 6, 8}},  {11, {3, 6, 9}},
                     {12, {4, 6, 9}}, {13, {4, 7, 10}}, {19, {4, 10, 16}}};
  for (const Cas& c : cas)
    for (int32_t x = 1; x <= c.taille; ++x)
      for (int32_t y = 1; y <= c.taille; ++y) {
        const auto dans = [&](int32_t v) {
          return std::find(c.lignes.begin(), c.lignes.end(), v) != c.lignes.end();
        };
        EXPECT_EQ(IsStarPoint(c.taille, x, y), dans(x) && dans(y))
            << c.taille << ": " << x << "," << y;
      }
}

TEST_F(Fenetre, TheSetUpLaysTheGridThePlaneAndTheAvatarsCornersForEverySize) {
  TFichePrincipale& f = Ouvre();
  struct Cas {
    int32_t taille;
    float bas, haut;        // the scene values of the first and last lines
    float planX;            // the plane's centre (x and y)
    int32_t humain, autre;  // the avatars' corners (x = y)
    int etoiles;
  };
  const Cas cas[] = {{8, -4, 3, -0.5f, -5, 4, 0},
                     {9, -4, 4, 0, -5, 5, 9},
                     {12, -6, 5, -0.5f, -7, 6, 9},
                     {13, -6, 6, 0, -7, 7, 9},
                     {19, -9, 9, 0, -10, 10, 9}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.taille);
    f.ViderPlateau();
    TConfig2 config = Partie(c.taille == 8 ? jeuAtariGo : jeuGo, c.taille);
    f.SetupBoard(config, true);
    ASSERT_TRUE(AuRepos());
    int lignes = 0, etoiles = 0;
    float minX = 100, maxX = -100;
    for (int i = 0; i < f.GLDummyCubeLignes->GetChildCount(); ++i) {
      gl3d::TGLBaseSceneObject* o = f.GLDummyCubeLignes->GetChild(i);
      if (auto* l = dynamic_cast<gl3d::TGLLines*>(o)) {
        ++lignes;
        for (int n = 0; n < l->Nodes().Count(); ++n) {
          minX = std::min(minX, l->Nodes().NodeAt(n)->X());
          maxX = std::max(maxX, l->Nodes().NodeAt(n)->X());
        }
      } else {
        ++etoiles;
      }
    }
    EXPECT_EQ(lignes, 2 * c.taille);
    EXPECT_EQ(etoiles, c.etoiles);
    EXPECT_FLOAT_EQ(minX, c.bas);
    EXPECT_FLOAT_EQ(maxX, c.haut);
    EXPECT_FLOAT_EQ(f.GLShadowPlane1->Position().X(), c.planX);
    EXPECT_FLOAT_EQ(f.GLShadowPlane1->Position().Y(), c.planX);
    EXPECT_FLOAT_EQ(f.GLShadowPlane1->Width(), float(c.taille + 1));
    EXPECT_EQ(Position(f.GLActor1), std::make_pair(c.humain, c.humain));
    EXPECT_EQ(Position(f.GLActor2), std::make_pair(c.autre, c.autre));
  }
}

// With one colour every live stone is white, but a dead stone still gets its grey: grey black
// for a dead white stone, grey white for a dead black one.
TEST_F(Fenetre, OneColourShowsEveryStoneWhiteAndDeadStonesKeepTheirGreys) {
  TFichePrincipale& f = Ouvre();
  TConfig2 c = Partie(jeuGo, 9);
  c.OneColor = true;
  NouvellePartie(c);
  Clic(3, 3);
  ASSERT_TRUE(AuRepos());
  for (gl3d::TGLProxyObject* p : f.Pierres()) EXPECT_EQ(p->MasterObject(), f.GLFreeFormPionBlanc);
  ASSERT_EQ(f.Pierres().size(), 2u);
  const std::vector<std::string> plateau = Plateau(f);
  std::vector<std::string> attendu = plateau;
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y) {
      char& point = attendu[size_t(x - 1)][size_t(y - 1)];
      if (point == '.') continue;
      f.MarkDeadStone(f.BoardToScene(x), f.BoardToScene(y),
                      point == 'X' ? moteur::noir : moteur::blanc);
      point = point == 'X' ? '%' : '#';
    }
  EXPECT_EQ(Vue(f), attendu) << ::testing::PrintToString(plateau);
}

// The set-up stones of a new game are drawn with that game's one-colour setting, not with the
// setting of the game before it.
TEST_F(Fenetre, SetupStonesFollowTheNewGamesOneColourSetting) {
  TFichePrincipale& f = Ouvre();
  const auto handicap = [](bool uneCouleur) {
    TConfig2 c = Partie(jeuGo, 9);
    c.Handicap = 2;
    c.Begin = false;
    c.OneColor = uneCouleur;
    return c;
  };
  // The dialog offers one colour in Atari Go only without the crosscut.
  TConfig2 croisee = Partie(jeuAtariGo, 6);
  croisee.Crosscut = true;
  const std::vector<std::string> noirs{".........", ".........", "..X......",
                                       ".........", ".........", ".........",
                                       "......X..", ".........", "........."};
  const std::vector<std::string> blancs{".........", ".........", "..O......",
                                        ".........", ".........", ".........",
                                        "......O..", ".........", "........."};
  const std::vector<std::string> croix{"......", "......", "..OX..", "..XO..", "......", "......"};
  const struct {
    const char* nom;
    TConfig2 config;
    std::vector<std::string> plateau, vue;
  } parties[] = {
      {"handicap, one colour", handicap(true), noirs, blancs},
      {"crosscut after one colour", croisee, croix, croix},
      {"handicap, one colour again", handicap(true), noirs, blancs},
      {"handicap, two colours after one", handicap(false), noirs, noirs},
  };
  for (const auto& p : parties) {
    SCOPED_TRACE(p.nom);
    NouvellePartie(p.config);
    ASSERT_TRUE(AuRepos());
    EXPECT_EQ(f.Partie().ConfigJeu.OneColor, p.config.OneColor);
    EXPECT_EQ(Plateau(f), p.plateau);
    EXPECT_EQ(Vue(f), p.vue);
  }
}

// A settled 9x9 game: black holds lines 1 to 5, white lines 6 to 9 with a hopeless black
// stone inside, and white has just passed. The human (black) passes: the count starts and
// shows the territories, the dead stone in grey and the winner.
TEST_F(Fenetre, TwoPassesStartTheCountWhichShowsMarkersDeadStonesAndTheWinner) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  TPartie& p = f.Partie();
  TListePrises prises;
  for (int32_t y = 1; y <= 9; ++y) {
    ASSERT_EQ(p.PlayMove(5, y, moteur::noir, prises, false), coupJoue);
    ASSERT_EQ(p.PlayMove(6, y, moteur::blanc, prises, false), coupJoue);
  }
  ASSERT_EQ(p.PlayMove(8, 5, moteur::noir, prises, false), coupJoue);
  ASSERT_EQ(p.PlayMove(0, 0, moteur::blanc, prises, false), coupJoue);
  // Through a file, so that the view shows the position as a loaded game.
  ASSERT_TRUE(f.SauvePartie(dossier / "fin.t3d"));
  ASSERT_TRUE(f.ChargePartie(dossier / "fin.t3d"));
  ASSERT_TRUE(AuRepos());
  const std::shared_ptr<std::vector<std::string>> boites = NoteLesBoites(fenetre.get());
  const auto resultat = [&] {
    for (const std::string& b : *boites)
      if (b.rfind("Black wins by ", 0) == 0 || b.rfind("White wins by ", 0) == 0) return b;
    return std::string();
  };
  for (int passes = 0; passes < 8 && p.TraitPartie == moteur::noir; ++passes) {
    ASSERT_TRUE(f.aPass->Enabled());
    f.aPass->Execute();
    ASSERT_TRUE(AuRepos(120000));
  }
  ASSERT_TRUE(WaitFor([&] { return !resultat().empty(); }, 60000))
      << "no count; boxes: " << ::testing::PrintToString(*boites) << "\n"
      << ::testing::PrintToString(Plateau(f));
  EXPECT_EQ(resultat().rfind("Black wins by ", 0), 0u) << resultat();
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(p.TraitPartie, personne);
  const std::vector<std::string> vue = Vue(f);
  EXPECT_EQ(vue[7][4], '%');  // the black stone in white's area, dead: grey white
  EXPECT_GT(f.GLDummyCubeCarre->GetChildCount(), 40);
  EXPECT_EQ(f.EtatCurseur(), 2);
  ExpectMatchesGolden(Capture(), TESSARO_SOURCE_DIR "/tests/app", "fenetre_go9_decompte.png");
}

// A settled 9x9 game with a hopeless stone of each colour in the other's area: black walls
// off lines 1 to 3 with a white stone at (2, 5), white lines 7 to 9 with a black stone at
// (8, 5); white has just passed and the player (black) passes. Each dead stone turns to the
// grey of the side whose point it becomes, the grey of that side's territory markers: the
// dead black stone grey white, the dead white one grey black.
TEST_F(Fenetre, ACountShowsEachDeadStoneInTheGreyOfTheSideItsPointGoesTo) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  TPartie& p = f.Partie();
  TListePrises prises;
  for (int32_t y = 1; y <= 9; ++y) {
    ASSERT_EQ(p.PlayMove(4, y, moteur::noir, prises, false), coupJoue);
    ASSERT_EQ(p.PlayMove(6, y, moteur::blanc, prises, false), coupJoue);
  }
  ASSERT_EQ(p.PlayMove(8, 5, moteur::noir, prises, false), coupJoue);
  ASSERT_EQ(p.PlayMove(2, 5, moteur::blanc, prises, false), coupJoue);
  ASSERT_EQ(p.PlayMove(5, 5, moteur::noir, prises, false), coupJoue);
  ASSERT_EQ(p.PlayMove(0, 0, moteur::blanc, prises, false), coupJoue);
  ASSERT_TRUE(f.SauvePartie(dossier / "fin.t3d"));
  ASSERT_TRUE(f.ChargePartie(dossier / "fin.t3d"));
  ASSERT_TRUE(AuRepos());
  ASSERT_EQ(p.TraitPartie, moteur::noir);
  const std::shared_ptr<std::vector<std::string>> boites = NoteLesBoites(fenetre.get());
  f.aPass->Execute();
  ASSERT_TRUE(WaitFor([&] { return !boites->empty() && p.TraitPartie == personne; }, 120000))
      << ::testing::PrintToString(*boites);
  ASSERT_TRUE(AuRepos(120000));
  EXPECT_EQ(p.CarteTerritoireFinale[size_t((8 - 1) * 19 + (5 - 1))], 8) << "a dead black stone";
  EXPECT_EQ(p.CarteTerritoireFinale[size_t((2 - 1) * 19 + (5 - 1))], 7) << "a dead white stone";
  const std::vector<std::string> vue = Vue(f);
  EXPECT_EQ(vue[7][4], '%') << "the dead black stone in grey white";
  EXPECT_EQ(vue[1][4], '#') << "the dead white stone in grey black";
  EXPECT_EQ(vue[3][0], 'X');
  EXPECT_EQ(vue[5][0], 'O');
  int gris = 0;
  for (const std::string& l : vue)
    gris += int(std::count(l.begin(), l.end(), '#') + std::count(l.begin(), l.end(), '%'));
  EXPECT_EQ(gris, 2);
  // Each grey is the colour of the markers of the territory around it: the dark marker of
  // black's (1, 5) beside the grey black stone, the light marker of white's (9, 5) beside the
  // grey white one.
  const auto marque = [&](int32_t x, int32_t y) -> gl3d::TGLFaceProperties* {
    for (int i = 0; i < f.GLDummyCubeCarre->GetChildCount(); ++i) {
      gl3d::TGLBaseSceneObject* o = f.GLDummyCubeCarre->GetChild(i);
      if (f.SceneToBoard(o->Position().X()) == x && f.SceneToBoard(o->Position().Y()) == y)
        return &static_cast<gl3d::TGLSceneObject*>(o)->Material().FrontProperties();
    }
    return nullptr;
  };
  gl3d::TGLFaceProperties* sombre = marque(1, 5);
  gl3d::TGLFaceProperties* clair = marque(9, 5);
  ASSERT_NE(sombre, nullptr);
  ASSERT_NE(clair, nullptr);
  gl3d::TGLFaceProperties& noirGris = f.GLFreeFormNoirGrise->Material().FrontProperties();
  gl3d::TGLFaceProperties& blancGris = f.GLFreeFormBlancGrise->Material().FrontProperties();
  const auto rgba = [](const gl3d::TGLColor& c) {
    return std::array<float, 4>{c.Color().x, c.Color().y, c.Color().z, c.Color().w};
  };
  EXPECT_EQ(rgba(noirGris.Diffuse()), rgba(sombre->Diffuse()));
  EXPECT_EQ(rgba(blancGris.Ambient()), rgba(clair->Ambient()));
  EXPECT_EQ(rgba(blancGris.Diffuse()), rgba(clair->Diffuse()));
  // The grey masters are drawn as lines.
  for (gl3d::TGLFreeForm* maitre : {f.GLFreeFormNoirGrise, f.GLFreeFormBlancGrise})
    EXPECT_EQ(maitre->Material().FrontProperties().PolygonMode(), gl3d::pmLines);
  ExpectMatchesGolden(Capture(), TESSARO_SOURCE_DIR "/tests/app",
                      "fenetre_go9_decompte_deux_couleurs.png");
}

// The computer passes at its home corner: the box says so, its avatar walks there, puts a
// stone and takes it back, and the game goes on with the player's turn.
TEST_F(Fenetre, TheComputersPassIsAnnouncedAndActedOutAtItsHomeCorner) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  TPartie& p = f.Partie();
  // A full board: black holds lines 1 to 4 with eyes at (2, 2), (2, 5) and (2, 8), white
  // lines 5 to 9 with eyes at (8, 2) and (8, 8). Black passes while white has stones left.
  const std::vector<std::string> fin{"XXXXXXXXX", "X.XX.XX.X", "XXXXXXXXX",
                                     "XXXXXXXXX", "OOOOOOOOO", "OOOOOOOOO",
                                     "OOOOOOOOO", "O.OOOOO.O", "OOOOOOOOO"};
  std::vector<std::pair<int32_t, int32_t>> noirs, blancs;
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y) {
      const char c = fin[size_t(x - 1)][size_t(y - 1)];
      if (c == 'X') noirs.emplace_back(x, y);
      if (c == 'O') blancs.emplace_back(x, y);
    }
  TListePrises prises;
  for (size_t i = 0; i < blancs.size(); ++i) {
    const auto [bx, by] = i < noirs.size() ? noirs[i] : std::make_pair(0, 0);
    ASSERT_EQ(p.PlayMove(bx, by, moteur::noir, prises, false), coupJoue) << i;
    ASSERT_EQ(p.PlayMove(blancs[i].first, blancs[i].second, moteur::blanc, prises, false), coupJoue)
        << i;
  }
  ASSERT_EQ(Plateau(f), fin);
  ASSERT_TRUE(f.SauvePartie(dossier / "plein.t3d"));
  ASSERT_TRUE(f.ChargePartie(dossier / "plein.t3d"));
  ASSERT_TRUE(AuRepos());
  ASSERT_EQ(p.TraitPartie, moteur::noir);
  const std::shared_ptr<std::vector<std::string>> boites = NoteLesBoites(fenetre.get());
  // Black fills one of its three eyes: white has no move left but to fill its own.
  Clic(2, 5);
  ASSERT_TRUE(WaitFor([&] { return !boites->empty(); }, 120000))
      << ::testing::PrintToString(Plateau(f));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(boites->front(), "Tessaro3D pass");
  EXPECT_EQ(p.TraitPartie, moteur::noir);
  EXPECT_EQ(p.EtatDernierCoup[1], 1) << "one pass";
  EXPECT_EQ(Plateau(f)[1][4], 'X');
  EXPECT_EQ(Vue(f), Plateau(f)) << "the stone of the pass is taken back";
  EXPECT_EQ(Position(f.GLActor2), std::make_pair(5, 5));
}

// A move of the computer that the rules refuse is reported once; the computer then passes in
// silence (no pass box), its avatar walks to its home corner, and the player has the turn.
TEST_F(Fenetre, ARefusedComputerMoveIsReportedAndTheComputerPassesSoThePlayerCanGoOn) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  TPartie& p = f.Partie();
  TListePrises prises;
  // The player's move straight through the rules: the computer is to move and not thinking.
  ASSERT_EQ(p.PlayMove(3, 3, moteur::noir, prises, false), coupJoue);
  ASSERT_EQ(p.TraitPartie, moteur::blanc);
  const std::shared_ptr<std::vector<std::string>> boites = NoteLesBoites(fenetre.get());
  EXPECT_EQ(f.OpponentMove(3, 3), coupOccupe);
  ASSERT_TRUE(WaitFor([&] { return !boites->empty(); }));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(*boites, (std::vector<std::string>{"Internal error 0"}));
  EXPECT_EQ(p.TraitPartie, moteur::noir);
  EXPECT_EQ(p.EtatDernierCoup[1], 1) << "one pass";
  ASSERT_NE(p.NoeudCourant->Donnees.Coup, nullptr);
  EXPECT_EQ(p.NoeudCourant->Donnees.Coup->X, 0);
  EXPECT_EQ(p.NoeudCourant->Donnees.Coup->Couleur, moteur::blanc);
  EXPECT_EQ(Position(f.GLActor2), std::make_pair(f.BoardToScene(10), f.BoardToScene(10)));
}

// After a load each avatar stands on the last stone of its side, facing the move played
// before its own; a side that passed last stands at its home corner, facing the other
// side's move.
TEST_F(Fenetre, AfterALoadEachAvatarStandsOnItsSidesLastMoveFacingTheMoveBefore) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  const auto fichier = [&](const std::vector<std::string>& coups) {
    const fs::path chemin = dossier / "partie.t3d";
    TUniStringList lignes;
    for (const char* l : {"Tessaro3D Go File", "Size 9", "Komi 5.5", "Handicap 0", "Rule Japanese",
                          "Level 1", "Tessaro3D is White"})
      lignes.Add(UTF8ToWide(l));
    for (const std::string& c : coups) lignes.Add(UTF8ToWide(c));
    lignes.SaveToFile(chemin);
    return chemin;
  };
  const auto face = [&](gl3d::TGLActor* a, int32_t x, int32_t y) {
    const double fx = -a->Up().X(), fy = -a->Up().Y();
    const double dx = f.BoardToScene(x) - a->Position().X(),
                 dy = f.BoardToScene(y) - a->Position().Y();
    return (fx * dx + fy * dy) / (std::hypot(fx, fy) * std::hypot(dx, dy));
  };
  const auto point = [&](int32_t x, int32_t y) {
    return std::make_pair(f.BoardToScene(x), f.BoardToScene(y));
  };

  // Ends with the computer's (white) move, as every game saved against the computer.
  ASSERT_TRUE(f.ChargePartie(fichier({"B 3 3", "W 7 7", "B 3 7", "W 7 3"})));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Position(f.GLActor1), point(3, 7));
  EXPECT_EQ(Position(f.GLActor2), point(7, 3));
  EXPECT_NEAR(face(f.GLActor1, 7, 7), 1, 1e-3) << "the player faces the computer's move before";
  EXPECT_NEAR(face(f.GLActor2, 3, 7), 1, 1e-3) << "the computer faces the player's last move";

  // The computer passed last: it stands at its corner, facing the player's last move.
  ASSERT_TRUE(f.ChargePartie(fichier({"B 3 3", "W 7 7", "B 3 7", "W 0 0"})));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Position(f.GLActor1), point(3, 7));
  EXPECT_EQ(Position(f.GLActor2), point(10, 10));
  EXPECT_NEAR(face(f.GLActor2, 3, 7), 1, 1e-3);

  // Ends with the player's move (a game saved from a network game): the player's avatar on
  // the player's stone, not the computer's; and the computer, to move, answers at once and
  // walks from its own last stone to its answer.
  ASSERT_TRUE(f.ChargePartie(fichier({"B 3 3", "W 7 7", "B 5 5"})));
  ASSERT_TRUE(WaitFor([&] { return f.Partie().TraitPartie == moteur::noir; }, 120000))
      << "the computer never answered the loaded game";
  ASSERT_TRUE(AuRepos(120000));
  const TPartie& p = f.Partie();
  EXPECT_EQ(p.HistoriqueCoupsPartie[0].x, 4) << "three moves loaded and the computer's answer";
  ASSERT_NE(p.NoeudCourant, nullptr);
  ASSERT_NE(p.NoeudCourant->Donnees.Coup, nullptr);
  const int32_t rx = p.NoeudCourant->Donnees.Coup->X, ry = p.NoeudCourant->Donnees.Coup->Y;
  EXPECT_EQ(p.NoeudCourant->Donnees.Coup->Couleur, moteur::blanc);
  EXPECT_EQ(Position(f.GLActor1), point(5, 5));
  EXPECT_EQ(Position(f.GLActor2), rx == 0 ? point(10, 10) : point(rx, ry));
  EXPECT_EQ(Vue(f), Plateau(f));
}

TEST_F(Fenetre, ASaveThatCannotBeWrittenSaysSoAndAnUnwritableSettingsFileIsReported) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 9));
  std::u16string message;
  WhenModalOpens([&](QWidget& boite) {
    for (auto* l : boite.findChildren<QLabel*>())
      if (!l->text().isEmpty()) message = l->text().toStdU16String();
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
  EXPECT_FALSE(f.SauvePartie(dossier / "absent" / "partie.t3d"));
  EXPECT_EQ(QString::fromStdU16String(message).toStdString().rfind("The game cannot be saved: ", 0),
            0u)
      << QString::fromStdU16String(message).toStdString();

  // A settings file in a folder that does not exist: the window opens all the same and says why.
  fenetre.reset();
  TFichePrincipale::TOptions options;
  options.FichierIni = dossier / "absent" / "Tessaro3D.ini";
  options.DialogueAuDemarrage = false;
  options.Sortie = std::make_unique<platform::TSilentSoundOutput>();
  fenetre = std::make_unique<TFichePrincipale>(std::move(options));
  EXPECT_FALSE(fenetre->ErreursDemarrage().empty());
}

TEST_F(Fenetre, FitTheDisplayBringsTheBoardToTheWidthOfTheWindowAndEndsOnAMinimisedOne) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Partie(jeuGo, 19));
  f.aRedimensionner->Execute();
  EXPECT_FALSE(f.Occupe());
  f.GLSceneViewer1->RenderNow();
  const gl3d::TGLRect r = f.GLShadowPlane1->GetProjectedScreenRect();
  const int largeur = f.GLSceneViewer1->width();
  EXPECT_LE(std::abs((r.right - r.left) - largeur), largeur / 20)
      << r.right - r.left << " for " << largeur;
  // Minimised (or hidden, where no window manager minimises it) there is nothing to measure.
  f.showMinimized();
  f.hide();
  f.aRedimensionner->Execute();
  EXPECT_FALSE(f.Occupe());
  EXPECT_GE(f.GLCamera1->FocalLength(), 1.0f);
}

}  // namespace
}  // namespace tessaro
