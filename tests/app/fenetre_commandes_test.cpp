// The main window's input and commands under Xvfb: the zoom by the right button and the
// wheel, the camera lever, the keys that move the player's avatar, the frame counter in the
// caption, undo, Help (the action and the Help button of a message box), the pass that is
// always offered in Go, the opponent's pass, the two messages nothing in the program posts
// (1235 and 1236), and the font the window asks for.

#include <gtest/gtest.h>
#include <QTest>

#include <QFontInfo>
#include <QRegularExpression>
#include <QWheelEvent>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ficheapropos.h"
#include "app/ficheprincipale.h"
#include "app/messages.h"
#include "engine/moteur.h"
#include "tests/app/fenetretest.h"
#include "tests/common/gui.h"
#include "widgets/unidialogs.h"
#include "widgets/unistdctrls.h"

namespace tessaro {
namespace {

using test::NoteLesBoites;
using test::Plateau;
using test::Position;
using test::Vue;
using test::WaitFor;
using test::WhenModalOpens;

TConfig2 Go9() {
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 9;
  c.Level = 1;
  c.Crosscut = false;
  return c;
}

class Commandes : public test::TFenetreTest {
 protected:
  // The window, its pages opened into `pages` instead of the browser.
  TFichePrincipale& OuvreAvecPages() {
    fenetre = test::OuvreFenetre(dossier / "Tessaro3D.ini", {}, [this](const std::string& a) {
      pages.push_back(a);
      return true;
    });
    return *fenetre;
  }
  QWindow* Vue3D() { return fenetre->GLSceneViewer1->NativeWindow(); }
  // The window pixel of a scene point.
  QPoint PixelScene(gl3d::THomogVector p) {
    p.w = 1;
    fenetre->GLSceneViewer1->Buffer().WorldToScreenPoints(&p, 1);
    return QPoint(int(std::lround(p.x)), fenetre->GLSceneViewer1->height() - int(std::lround(p.y)));
  }
  // Posts the window one of its messages and has it handled.
  void Poste(int32_t message, int32_t wparam, int32_t lparam) {
    QCoreApplication::postEvent(fenetre.get(), new TMessageFenetre(message, wparam, lparam));
    QCoreApplication::sendPostedEvents(fenetre.get());
  }
  std::vector<std::string> pages;
};

// The direction an avatar faces in the board plane: minus its up vector.
std::pair<double, double> Regard(gl3d::TGLActor* a) {
  const double x = -a->Up().X(), y = -a->Up().Y(), n = std::hypot(x, y);
  return {x / n, y / n};
}

TEST_F(Commandes, TheRightButtonZoomsByTheVerticalTravelAndTheWheelByAFifthOfItsTurn) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  gl3d::TGLCamera* camera = f.GLSceneViewer1->Camera();
  ASSERT_EQ(camera, f.GLCamera1);
  const float avant = camera->FocalLength();
  const QPoint depart = Pixel(5, 5);
  QTest::mousePress(Vue3D(), Qt::RightButton, Qt::NoModifier, depart);
  EXPECT_EQ(f.EtatCurseur(), 4);
  // Up by 30 pixels, then down by 12: the focal length follows the travel.
  QTest::mouseMove(Vue3D(), depart - QPoint(0, 30));
  QTest::mouseMove(Vue3D(), depart - QPoint(0, 18));
  EXPECT_FLOAT_EQ(camera->FocalLength(), avant + 18);
  QTest::mouseRelease(Vue3D(), Qt::RightButton, Qt::NoModifier, depart - QPoint(0, 18));
  EXPECT_EQ(f.EtatCurseur(), moteur::noir) << "the cursor of the colour to move again";
  EXPECT_TRUE(f.Pierres().empty()) << "a zoom is no click on the board";

  // A notch of the wheel (120) is 24; backwards the other way.
  for (const int cran : {120, -240}) {
    const float focale = camera->FocalLength();
    QWheelEvent roue(QPointF(depart), QPointF(Vue3D()->mapToGlobal(depart)), QPoint(),
                     QPoint(0, cran), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Vue3D(), &roue);
    EXPECT_FLOAT_EQ(camera->FocalLength(), focale + float(cran / 5)) << cran;
  }
}

TEST_F(Commandes, DraggingTheLeverOrbitsTheCameraAroundTheBoardByTheVerticalTravel) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  f.GLSceneViewer1->RenderNow();  // picking waits for a first frame
  // A pixel of the lever: where picking finds it above its place on the board.
  std::optional<QPoint> levier;
  for (float z : {0.2f, 0.5f, 0.8f, 1.2f}) {
    gl3d::THomogVector point = f.GLFreeFormLevier->GetWorldPosition();
    point.z += z;
    const QPoint p = PixelScene(point);
    if (f.GLSceneViewer1->Buffer().PickObjectAt(p.x(), p.y()) == f.GLFreeFormLevier) {
      levier = p;
      break;
    }
  }
  ASSERT_TRUE(levier.has_value()) << "no pixel of the lever";
  const gl3d::THomogVector cible = f.GLShadowPlane1->GetWorldPosition();
  const gl3d::THomogVector avant = gl3d::HomogSubtract(f.GLCamera1->GetWorldPosition(), cible);

  QTest::mousePress(Vue3D(), Qt::LeftButton, Qt::NoModifier, *levier);
  EXPECT_EQ(f.EtatCurseur(), 3);
  QTest::mouseMove(Vue3D(), *levier - QPoint(0, 20));
  QTest::mouseRelease(Vue3D(), Qt::LeftButton, Qt::NoModifier, *levier - QPoint(0, 20));
  EXPECT_EQ(f.EtatCurseur(), moteur::noir);
  EXPECT_TRUE(f.Pierres().empty()) << "a drag of the lever is no click on the board";

  // The camera turned 20 degrees about its target and kept its distance.
  const gl3d::THomogVector apres = gl3d::HomogSubtract(f.GLCamera1->GetWorldPosition(), cible);
  const auto longueur = [](const gl3d::THomogVector& v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  };
  EXPECT_NEAR(longueur(apres), longueur(avant), 1e-3);
  const double cosinus =
      (double(avant.x) * apres.x + double(avant.y) * apres.y + double(avant.z) * apres.z) /
      (longueur(avant) * longueur(apres));
  EXPECT_NEAR(std::acos(cosinus) * 180 / M_PI, 20, 0.5);
}

TEST_F(Commandes, TheKeysStepAndTurnThePlayersAvatarAndEnterTurnsItToTheMiddle) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  gl3d::TGLActor* a = f.GLActor1;
  const gl3d::THomogVector up = a->Up().AsVector();
  const gl3d::THomogVector position = a->Position().AsVector();
  // Up moves it one unit against its up vector, that is one step forward; Down one back.
  QTest::keyClick(Vue3D(), Qt::Key_Up);
  EXPECT_NEAR(a->Position().X(), position.x - up.x, 1e-5);
  EXPECT_NEAR(a->Position().Y(), position.y - up.y, 1e-5);
  QTest::keyClick(Vue3D(), Qt::Key_Down);
  QTest::keyClick(Vue3D(), Qt::Key_Down);
  EXPECT_NEAR(a->Position().X(), position.x + up.x, 1e-5);
  EXPECT_NEAR(a->Position().Y(), position.y + up.y, 1e-5);
  // Right turns it 45 degrees, Left back.
  const auto [x0, y0] = Regard(a);
  QTest::keyClick(Vue3D(), Qt::Key_Right);
  const auto [x1, y1] = Regard(a);
  EXPECT_NEAR(x0 * x1 + y0 * y1, std::cos(M_PI / 4), 1e-4);
  QTest::keyClick(Vue3D(), Qt::Key_Left);
  QTest::keyClick(Vue3D(), Qt::Key_Left);
  const auto [x2, y2] = Regard(a);
  EXPECT_NEAR(x1 * x2 + y1 * y2, 0, 1e-4) << "a quarter turn from the right-hand heading";
  // Enter: a turn toward the middle of the board, through the avatar's queue.
  QTest::keyClick(Vue3D(), Qt::Key_Return);
  ASSERT_TRUE(AuRepos());
  const auto [x3, y3] = Regard(a);
  const double dx = -a->Position().X(), dy = -a->Position().Y(), n = std::hypot(dx, dy);
  EXPECT_NEAR(x3 * dx / n + y3 * dy / n, 1, 1e-4);
}

TEST_F(Commandes, EverySecondTheCaptionShowsTheFramesPerSecond) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  f.SetCaption(u"");
  ASSERT_TRUE(WaitFor([&] { return !f.Caption().empty(); }));
  const QString titre = QString::fromStdU16String(f.Caption());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tessaro3D [0-9]+\\.[0-9]{2} FPS $"))
                  .match(titre)
                  .hasMatch())
      << titre.toStdString();
}

TEST_F(Commandes, UndoTakesBackTheMoveAndTheAnswerAndSendsTheAvatarsBack) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  const std::vector<std::string> vide = Plateau(f);
  EXPECT_FALSE(f.aAnnuler->Enabled()) << "nothing to take back";
  Clic(3, 3);
  ASSERT_TRUE(AuRepos());
  ASSERT_NE(Plateau(f), vide);
  ASSERT_TRUE(f.aAnnuler->Enabled());
  ASSERT_TRUE(f.aAnnuler->Visible());
  f.aAnnuler->Execute();
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Plateau(f), vide);
  EXPECT_EQ(Vue(f), vide);
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
  EXPECT_FALSE(f.aAnnuler->Enabled());
  // Each avatar went back to where its side stood before: both home corners.
  EXPECT_EQ(Position(f.GLActor1), std::make_pair(-5, -5));
  EXPECT_EQ(Position(f.GLActor2), std::make_pair(5, 5));
  // The game goes on from there.
  Clic(7, 7);
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Plateau(f)[6][6], 'X');
  EXPECT_EQ(Vue(f), Plateau(f));
}

TEST_F(Commandes, HelpOpensTheHelpPageOfTheLanguageFromTheToolBarAndFromAMessageBox) {
  TFichePrincipale& f = OuvreAvecPages();
  NouvellePartie(Go9());
  ASSERT_TRUE(f.aAide->Visible());
  f.aAide->Execute();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], PageAddress(TPage::Aide, false));
  f.SelectLanguage(0);  // French
  f.aAide->Execute();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1], PageAddress(TPage::Aide, true));

  // A message box with a Help button: Help shows the application's help and leaves the box
  // open; OK closes it.
  bool ouverteApresAide = false;
  WhenModalOpens([&](QWidget& boite) {
    auto* aide = boite.findChild<TUniButton*>(QStringLiteral("Help"));
    ASSERT_NE(aide, nullptr);
    EXPECT_EQ(aide->Caption(), u"&Aide");
    aide->click();
    ouverteApresAide = boite.isVisible();
    boite.findChild<TUniButton*>(QStringLiteral("OK"))->click();
  });
  const int resultat = WideMessageDlgPosHelp(u"?", mtInformation, MsgDlgButtons({mbOK, mbHelp}), 17,
                                             -1, -1, u"aide.hlp");
  EXPECT_EQ(resultat, mrOk);
  EXPECT_TRUE(ouverteApresAide);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2], PageAddress(TPage::Aide, true));
}

// A Go game offers the pass whenever the window is free, its result box shown or not; on
// another turn than the player's it does nothing.
TEST_F(Commandes, GoOffersThePassWheneverTheWindowIsFreeAndItPlaysOnlyOnThePlayersTurn) {
  TFichePrincipale& f = Ouvre();
  f.UniActionList1Update();
  EXPECT_TRUE(f.aPass->Visible()) << "behind the first dialog";
  TConfig2 c = Go9();
  c.Begin = false;  // the computer plays black: its move comes first
  NouvellePartie(c);
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(f.Partie().TraitPartie, moteur::blanc);
  // The game ends by two passes; the count follows.
  const auto boites = NoteLesBoites(fenetre.get());
  TPartie& p = f.Partie();
  TListePrises prises;
  ASSERT_EQ(p.PlayMove(0, 0, moteur::blanc, prises, false), coupJoue);
  ASSERT_EQ(p.PlayMove(0, 0, moteur::noir, prises, false), coupJoue);
  ASSERT_EQ(p.TraitPartie, personne);
  ASSERT_TRUE(WaitFor([&] { return !boites->empty(); }, 60000));
  ASSERT_TRUE(AuRepos());
  EXPECT_TRUE(f.aPass->Visible());
  EXPECT_TRUE(f.aPass->Enabled());
  const std::vector<std::string> avant = Plateau(f);
  const size_t pierres = f.Pierres().size();
  f.aPass->Execute();
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(p.TraitPartie, personne);
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_EQ(f.Pierres().size(), pierres);
}

// Messages 1235 and 1236: nothing in the program posts them; the window fits the board and
// sets the cursor from the low byte.
TEST_F(Commandes, TheFitAndCursorMessagesFitTheBoardAndSetTheCursorFromTheLowByte) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(Go9());
  f.GLCamera1->SetFocalLength(30);
  Poste(MsgAjusterVue, 0, 0);
  EXPECT_FALSE(f.Occupe());
  f.GLSceneViewer1->RenderNow();
  const gl3d::TGLRect r = f.GLShadowPlane1->GetProjectedScreenRect();
  const int largeur = f.GLSceneViewer1->width();
  EXPECT_LE(std::abs((r.right - r.left) - largeur), largeur / 20);

  Poste(MsgCurseur, 0x304, 0);
  EXPECT_EQ(f.EtatCurseur(), 4);
  Poste(MsgCurseur, 2, 0);
  EXPECT_EQ(f.EtatCurseur(), 2);
  // A state the cursor does not know leaves it.
  Poste(MsgCurseur, 9, 0);
  EXPECT_EQ(f.EtatCurseur(), 2);
  Poste(MsgCurseur, 0x103, 0);
  EXPECT_EQ(f.EtatCurseur(), 3);
}

// The window, the about box and everything in them ask for one face by name.
TEST_F(Commandes, TheWindowAndTheAboutBoxAskForTheirFaceByName) {
  TFichePrincipale& f = Ouvre();
  for (QWidget* w : std::initializer_list<QWidget*>{&f, f.UniToolBar1, f.UniPanel1})
    EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma")) << w->objectName().toStdString();
  // Where the system has no such face, its substitute is drawn: a face all the same.
  EXPECT_FALSE(QFontInfo(f.font()).family().isEmpty());
  TFicheAPropos2 apropos(f.Langues(), &f);
  EXPECT_EQ(apropos.font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(apropos.LabelGUI->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(apropos.UniLabel1->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(apropos.UniLabel1->font().pixelSize(), 27) << "the name keeps its own size";
}

}  // namespace
}  // namespace tessaro
