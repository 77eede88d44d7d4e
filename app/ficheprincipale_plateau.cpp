// The board in the scene: its set-up for a new game (plane, lever, cameras, grid, star points,
// set-up stones, the avatars' first walk), the stones shown and taken away, the final count,
// the zoom that fits the board to the window, the two sides' moves as avatar jobs, and the
// window's own messages.
//
// The board lies in the scene's x-y plane, z up: board point (x, y) stands at scene point
// (x - size div 2 - 1, y - size div 2 - 1). The local player's avatar has its home corner at
// the scene point of board point (0, 0), the opponent's at that of (size + 1, size + 1).
#include <QCoreApplication>
#include <QLocale>

#include <cmath>

#include "app/ficheprincipale.h"

namespace tessaro {

using namespace gl3d;

namespace {

// The focal lengths the fit stays within, and the most steps it takes.
constexpr float kFocaleAjustementMin = 1.0f;
constexpr float kFocaleAjustementMax = 20000.0f;
constexpr int kPasAjustementMax = 500;

const TColorVector kVertFonce{0, 0.5f, 0, 1};

bool EstProxy(const TGLBaseSceneObject* o) {
  return dynamic_cast<const TGLProxyObject*>(o) != nullptr;
}

// Frees the child after taking it out of the scene; its own children go with it.
void Retire(TGLBaseSceneObject& parent, TGLBaseSceneObject* child) {
  parent.DetachChild(child, false);
  delete child;
}

}  // namespace

bool IsStarPoint(int32_t size, int32_t x, int32_t y) {
  if (size < 9) return false;
  const int32_t l = size <= 11 ? 3 : 4;
  const int32_t f = size - l + 1;
  // The middle line, (size + 1) / 2 with a half going to the even neighbour.
  const int32_t h = size / 2;
  const int32_t m = size % 2 != 0 ? h + 1 : (h % 2 == 0 ? h : h + 1);
  const auto ligne = [&](int32_t v) { return v == l || v == m || v == f; };
  return ligne(x) && ligne(y);
}

int32_t TFichePrincipale::SceneToBoard(double v) const {
  return static_cast<int32_t>(std::lround(v + taillePlateau_ / 2 + 1));
}

std::vector<TGLProxyObject*> TFichePrincipale::Pierres() const {
  std::vector<TGLProxyObject*> pierres;
  for (int i = 0; i < GLDummyCubePions->GetChildCount(); ++i)
    if (auto* p = dynamic_cast<TGLProxyObject*>(GLDummyCubePions->GetChild(i)))
      pierres.push_back(p);
  return pierres;
}

// ---- set-up ----------------------------------------------------------------------------------

void TFichePrincipale::SetupBoard(const TConfig2& settings, bool placeSetupStones) {
  couleurAdversaire_ = settings.Begin ? moteur::blanc : moteur::noir;
  couleurHumain_ = settings.Begin ? moteur::noir : moteur::blanc;
  const int32_t size = taillePlateau_ = settings.Size;

  GLFreeFormLevier->Position().SetY(0);
  GLShadowPlane1->SetWidth(float(size + 1));
  GLShadowPlane1->SetHeight(float(size + 1));
  const bool impaire = size % 2 != 0;
  const int32_t c = impaire ? size / 2 + 1 : size / 2;
  if (impaire) {
    GLShadowPlane1->Position().SetX(0);
    GLShadowPlane1->Position().SetY(0);
    GLFreeFormLevier->SetPosition({float(size / 2 + 1) + 0.3f, 0, 0, 1});
    GLCamera1->SetPosition({0, -15, 15, 1});
  } else {
    GLShadowPlane1->Position().SetX(-0.5f);
    GLShadowPlane1->Position().SetY(-0.5f);
    GLFreeFormLevier->SetPosition({float(size / 2) + 0.3f, -0.5f, 0, 1});
    GLCamera1->SetPosition({-0.5f, -15.5f, 15, 1});
  }

  const float lo = float(BoardToScene(1)), hi = float(BoardToScene(size));
  for (int32_t i = 0; i < size; ++i) {
    for (int sens = 0; sens < 2; ++sens) {
      auto* ligne = GLDummyCubeLignes->AddNewChild<TGLLines>();
      ligne->SetNodesAspect(lnaInvisible);
      ligne->SetAntiAliased(true);
      ligne->SetLineColor(kVertFonce);
      if (sens == 0) {
        ligne->AddNodeXYZ(lo + float(i), lo, 0.02f);
        ligne->AddNodeXYZ(lo + float(i), hi, 0.02f);
      } else {
        ligne->AddNodeXYZ(lo, lo + float(i), 0.02f);
        ligne->AddNodeXYZ(hi, lo + float(i), 0.02f);
      }
    }
  }
  for (int32_t x = 1; x <= size; ++x)
    for (int32_t y = 1; y <= size; ++y) {
      if (!IsStarPoint(size, x, y)) continue;
      auto* point = GLDummyCubeLignes->AddNewChild<TGLSphere>();
      point->Material().FrontProperties().Diffuse().SetColorVector(kVertFonce);
      ScaleToRadius(*point, 0.1f);
      point->SetPosition({float(BoardToScene(x)), float(BoardToScene(y)), 0, 1});
    }

  if (placeSetupStones) {
    if (settings.Game == jeuGo && settings.Handicap > 0) {
      const moteur::TListeCoords<9> points = HandicapPoints(size, settings.Handicap);
      for (int32_t i = 1; i <= points.nombre(); ++i)
        PlaceStone(BoardToScene(points[i].x), BoardToScene(points[i].y), moteur::noir);
    } else if (settings.Game == jeuAtariGo && settings.Crosscut) {
      moteur::TPlateau plateau;
      plateau.fill(moteur::vide);
      SetCrosscutStart(settings, plateau);
      PlaceStones(plateau);
    }
  }

  GLCube2->SetWorldPosition({-1, -1, 1, 1});
  GLCamera2->SetWorldPosition({0, 0, 2, 1});
  for (TGLFreeForm* maitre :
       {GLFreeFormPionNoir, GLFreeFormPionBlanc, GLFreeFormNoirGrise, GLFreeFormBlancGrise})
    maitre->SetPosition({16, -16, 16, 1});

  const int32_t h = impaire ? -c : -c - 1;
  const auto rond = [](float v) { return static_cast<int32_t>(std::lround(v)); };
  listeAnimation_->AddTurn(h, h, 0, GLActor1);
  listeAnimation_->AddWalk(rond(GLActor1->Position().X()), rond(GLActor1->Position().Y()), h, h,
                           GLActor1);
  listeAnimation_->AddTurn(0, 0, 0, GLActor1);
  listeAnimation_->AddTurn(c, c, 0, GLActor2);
  listeAnimation_->AddWalk(rond(GLActor2->Position().X()), rond(GLActor2->Position().Y()), c, c,
                           GLActor2);
  listeAnimation_->AddTurn(0, 0, 0, GLActor2);
}

// ---- stones ----------------------------------------------------------------------------------

namespace {

// A stone of the board: a proxy of the master, lying on the board, turned at random so that
// no two stones look alike, and scaled to the size of a point.
TGLProxyObject* NouvellePierre(TGLDummyCube& pions, TGLBaseSceneObject* maitre,
                               const THomogVector& up, int32_t x, int32_t y, std::mt19937& alea) {
  auto* pierre = pions.AddNewChild<TGLProxyObject>();
  pierre->SetMasterObject(maitre);
  pierre->SetProxyOptions(pooObjects);
  pierre->SetUp(up);
  pierre->SetPosition({float(x), float(y), 0.1f, 1});
  pierre->RollBy(-float(alea() % 360));
  ScaleToRadius(*pierre, 0.7f);
  return pierre;
}

bool EstA(TGLBaseSceneObject* o, int32_t x, int32_t y) {
  return o->Position().X() == float(x) && o->Position().Y() == float(y);
}

}  // namespace

void TFichePrincipale::PlaceStones(const moteur::TPlateau& plateau) {
  for (int32_t x = 1; x <= taillePlateau_; ++x)
    for (int32_t y = 1; y <= taillePlateau_; ++y) {
      const uint8_t pierre = plateau[static_cast<size_t>((x - 1) * 19 + (y - 1))];
      if (pierre != moteur::vide) PlaceStone(BoardToScene(x), BoardToScene(y), pierre);
    }
}

void TFichePrincipale::PlaceStone(int32_t sceneX, int32_t sceneY, uint8_t colour) {
  TGLBaseSceneObject* maitre = partie_->ConfigJeu.OneColor || colour != moteur::noir
                                   ? static_cast<TGLBaseSceneObject*>(GLFreeFormPionBlanc)
                                   : GLFreeFormPionNoir;
  NouvellePierre(*GLDummyCubePions, maitre, GLFreeFormPionNoir->Up().AsVector(), sceneX, sceneY,
                 alea_);
}

void TFichePrincipale::RemoveStone(int32_t sceneX, int32_t sceneY) {
  for (int i = 0; i < GLDummyCubePions->GetChildCount(); ++i) {
    TGLBaseSceneObject* o = GLDummyCubePions->GetChild(i);
    if (EstProxy(o) && EstA(o, sceneX, sceneY)) {
      Retire(*GLDummyCubePions, o);
      return;
    }
  }
}

void TFichePrincipale::MarkDeadStone(int32_t sceneX, int32_t sceneY, uint8_t colour) {
  // A dead stone is drawn in the grey of the side whose point it becomes, as the territory
  // markers are: a dead white stone in grey black, a dead black one in grey white.
  TGLBaseSceneObject* maitre = colour == moteur::blanc
                                   ? static_cast<TGLBaseSceneObject*>(GLFreeFormNoirGrise)
                                   : GLFreeFormBlancGrise;
  for (int i = GLDummyCubePions->GetChildCount() - 1; i >= 0; --i) {
    TGLBaseSceneObject* o = GLDummyCubePions->GetChild(i);
    if (!EstProxy(o) || !EstA(o, sceneX, sceneY)) continue;
    Retire(*GLDummyCubePions, o);
    NouvellePierre(*GLDummyCubePions, maitre, GLFreeFormPionNoir->Up().AsVector(), sceneX, sceneY,
                   alea_);
  }
}

void TFichePrincipale::AddTerritoryMarker(int32_t sceneX, int32_t sceneY, uint8_t colour) {
  auto* marque = GLDummyCubeCarre->AddNewChild<TGLSphere>();
  marque->SetPosition({float(sceneX), float(sceneY), 0, 1});
  marque->SetDirection({0, -1, 0, 0});
  marque->SetUp({0, 0, 1, 0});
  marque->SetScale({0.2f, 0.2f, 0.2f, 0});
  TGLFaceProperties& face = marque->Material().FrontProperties();
  if (colour == 0) {
    face.Ambient().SetColorVector({0.66f, 0.69f, 0.69f, 1});
    face.Diffuse().SetColorVector(ColorWhite);
  } else {
    face.Diffuse().SetColorVector({0.38f, 0.38f, 0.38f, 1});
  }
}

void TFichePrincipale::ViderPlateau() {
  for (int i = GLDummyCubePions->GetChildCount() - 1; i >= 0; --i)
    if (EstProxy(GLDummyCubePions->GetChild(i)))
      Retire(*GLDummyCubePions, GLDummyCubePions->GetChild(i));
  for (TGLDummyCube* groupe : {GLDummyCubeCarre, GLDummyCubeLignes})
    for (int i = groupe->GetChildCount() - 1; i >= 0; --i) Retire(*groupe, groupe->GetChild(i));
  LibereFrameChat();
}

// ---- moves -----------------------------------------------------------------------------------

void TFichePrincipale::QueueMove(TGLActor* avatar, TGLActor* other, int32_t sceneX, int32_t sceneY,
                                 uint8_t colour, const TListePrises& captured, bool pass) {
  const auto rond = [](float v) { return static_cast<int32_t>(std::lround(v)); };
  TListeAnimation& liste = *listeAnimation_;
  liste.AddTurn(sceneX, sceneY, 0, avatar);
  liste.AddWalk(rond(avatar->Position().X()), rond(avatar->Position().Y()), sceneX, sceneY, avatar);
  liste.AddTurn(rond(other->Position().X()), rond(other->Position().Y()), 0, avatar);
  for (int32_t i = 1; i <= captured.nombre(); ++i)
    liste.AddRemoveStone(BoardToScene(captured[i].x), BoardToScene(captured[i].y), 0, avatar);
  liste.AddPutStone(sceneX, sceneY, 0, avatar, colour);
  // A pass puts a stone at the home corner for a moment and takes it back.
  if (pass) liste.AddRemoveStone(sceneX, sceneY, 0, avatar);
}

void TFichePrincipale::HumanMove(int32_t sceneX, int32_t sceneY) {
  // A network game plays only with its peer there and the game under way.
  if (partie_->PartieReseau() && !(FrameChat && FrameChat->PeutJouer())) return;
  const int32_t x = sceneX + taillePlateau_ / 2 + 1, y = sceneY + taillePlateau_ / 2 + 1;
  TListePrises prises;
  if (partie_->PlayMove(x, y, couleurHumain_, prises, true) != coupJoue) {
    ShowModalMessage(langues_.Texte(43));
    return;
  }
  QueueMove(GLActor1, GLActor2, sceneX, sceneY, couleurHumain_, prises, x == 0);
}

int32_t TFichePrincipale::OpponentMove(int32_t x, int32_t y) {
  TListePrises prises;
  const int32_t resultat = partie_->PlayMove(x, y, couleurAdversaire_, prises, true);
  if (resultat != coupJoue) {
    // A refused line of the peer is noted in the network frame, not in a box per line.
    if (partie_->PartieReseau()) return resultat;
    ShowModalMessage(langues_.Texte(44) + u" 0");
    PasseOrdinateur();
    return resultat;
  }
  const int32_t coin = BoardToScene(taillePlateau_ + 1);
  const int32_t sx = x == 0 ? coin : BoardToScene(x), sy = x == 0 ? coin : BoardToScene(y);
  QueueMove(GLActor2, GLActor1, sx, sy, couleurAdversaire_, prises, x == 0);
  return resultat;
}

void TFichePrincipale::PasseOrdinateur() {
  // Without it the computer's turn would never end: it passes, and the game goes on.
  TListePrises prises;
  if (partie_->PlayMove(0, 0, couleurAdversaire_, prises, false) != coupJoue) return;
  const int32_t coin = BoardToScene(taillePlateau_ + 1);
  QueueMove(GLActor2, GLActor1, coin, coin, couleurAdversaire_, prises, true);
}

// ---- the final count -------------------------------------------------------------------------

void TFichePrincipale::ShowFinalCount(const TReponseMoteur& reponse) {
  TPartie& p = *partie_;
  if (reponse.echec) {
    // The count failed: reported once; the game ends without a result.
    ShowModalMessage(langues_.Texte(44) + u" 0\n" + UTF8ToWide(reponse.erreur));
    ChoisirCurseur(2);
    listeAnimation_->AddTurn(0, 0, 0, GLActor1);
    listeAnimation_->EndJob(GLActor1);
    p.OrdiReflechit = 0;
    return;
  }
  p.ScoreNoir = reponse.scoreNoir;
  p.ScoreBlanc = reponse.scoreBlanc;
  p.CarteTerritoireFinale = reponse.territoire;
  for (int32_t x = 1; x <= taillePlateau_; ++x)
    for (int32_t y = 1; y <= taillePlateau_; ++y) {
      const int32_t sx = BoardToScene(x), sy = BoardToScene(y);
      switch (p.CarteTerritoireFinale[static_cast<size_t>((x - 1) * 19 + (y - 1))]) {
        case 1: AddTerritoryMarker(sx, sy, 0); break;  // white's territory: a light marker
        case 2: AddTerritoryMarker(sx, sy, 1); break;  // black's: a dark one
        case 7: MarkDeadStone(sx, sy, moteur::blanc); break;  // a dead white stone: grey black
        case 8: MarkDeadStone(sx, sy, moteur::noir); break;   // a dead black one: grey white
        default: break;
      }
    }
  const QString separateur = QLocale().decimalPoint();
  texteResultat_ = CountedResultText(
      p.ScoreNoir, p.ScoreBlanc, p.ConfigMoteur.komi, langues_.Texte(46), langues_.Texte(45),
      separateur.isEmpty() ? u'.' : char16_t(separateur[0].unicode()));
  ChoisirCurseur(2);
  listeAnimation_->AddTurn(0, 0, 0, GLActor1);
  listeAnimation_->EndJob(GLActor1);
  listeAnimation_->AddText(texteResultat_,
                           p.ActeurResultat == TAvatar::Humain ? GLActor1 : GLActor2, 0);
  p.OrdiReflechit = 0;
}

// ---- fit to the window -----------------------------------------------------------------------

void TFichePrincipale::FitBoardToWindow() {
  if (ajustement_) return;
  TGLCamera* camera = GLSceneViewer1->Camera();
  if (!camera) return;
  ajustement_ = true;
  UniActionList1Update();
  camera->SetFocalLength(200);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // A window that shows nothing (minimised, hidden, no context yet) has nothing to fit.
  const int largeur = GLSceneViewer1->width();
  TGLSceneBuffer& buffer = GLSceneViewer1->Buffer();
  if (!isMinimized() && isVisible() && largeur > 0 && GLSceneViewer1->height() > 0 &&
      buffer.RenderingContextExists()) {
    const auto mesure = [&] {
      GLSceneViewer1->RenderNow();
      const TGLRect r = GLShadowPlane1->GetProjectedScreenRect();
      return r.right - r.left;
    };
    int pas = 0;
    // Every loop stops after a bounded number of steps and inside the focal lengths that
    // show something, whatever the measure says.
    const auto change = [&](float d) {
      const float f = camera->FocalLength() + d;
      if (f < kFocaleAjustementMin || f > kFocaleAjustementMax || ++pas > kPasAjustementMax)
        return false;
      camera->SetFocalLength(f);
      return true;
    };
    int w = mesure();
    if (largeur + 10 < w) {
      while (!(w < largeur) && change(-10)) w = mesure();
    } else if (w < largeur - 10) {
      while (!(w > largeur) && change(10)) w = mesure();
    }
    if (largeur < w) {
      while (!(w < largeur) && change(-1)) w = mesure();
    } else {
      while (!(w > largeur) && change(1)) w = mesure();
    }
  }
  ajustement_ = false;
  UniActionList1Update();
}

// ---- messages --------------------------------------------------------------------------------

void TFichePrincipale::TraiteMessage(const TMessageFenetre& m) {
  TListeAnimation& liste = *listeAnimation_;
  switch (m.Message) {
    case MsgHumainTourne:
    case MsgOrdiTourne: {
      TGLActor* avatar = m.Message == MsgHumainTourne ? GLActor1 : GLActor2;
      TurnActorToward(*avatar, float(m.WParam), float(m.LParam));
      liste.EndTurn(avatar, m.WParam, m.LParam);
      break;
    }
    case MsgCoupAdversaire: MessageCoupAdversaire(m); break;
    case MsgDecompteFini:
      AttendTravailleur();
      ShowFinalCount(m.Reponse ? *m.Reponse : TReponseMoteur{});
      break;
    case MsgPierreRetiree: liste.Dispatch(); break;
    case MsgAfficheTexte:
      ShowModalMessage(texteResultat_);
      liste.EndJob(partie_->ActeurResultat == TAvatar::Humain ? GLActor1 : GLActor2);
      break;
    case MsgHumainPoseNoir: MessagePose(GLActor1, m, moteur::noir); break;
    case MsgHumainPoseBlanc: MessagePose(GLActor1, m, moteur::blanc); break;
    case MsgOrdiPoseNoir: MessagePose(GLActor2, m, moteur::noir); break;
    case MsgOrdiPoseBlanc: MessagePose(GLActor2, m, moteur::blanc); break;
    case MsgFermer: close(); break;
    case MsgAjusterVue: FitBoardToWindow(); break;
    case MsgCurseur: ChoisirCurseur(static_cast<uint8_t>(m.WParam & 0xFF)); break;
    default: break;
  }
}

void TFichePrincipale::MessageCoupAdversaire(const TMessageFenetre& m) {
  GLCadencer1->SleepLength = -1;
  AttendTravailleur();
  if (m.Reponse && m.Reponse->echec) {
    // The computer player failed: reported once, and it passes so that the game goes on.
    ShowModalMessage(langues_.Texte(44) + u" 0\n" + UTF8ToWide(m.Reponse->erreur));
    PasseOrdinateur();
  } else {
    OpponentMove(m.WParam, m.LParam);
  }
  listeAnimation_->EndJob(GLActor2);
  partie_->OrdiReflechit = 0;
}

void TFichePrincipale::MessagePose(TGLActor* avatar, const TMessageFenetre& m, uint8_t colour) {
  PlaceStone(m.WParam, m.LParam, colour);
  listeAnimation_->EndJob(avatar);
  if (avatar == GLActor1 && partie_->TraitPartie == couleurAdversaire_ &&
      partie_->ConfigJeu.Opponent == adversaireOrdinateur)
    partie_->StartComputerMove();
}

}  // namespace tessaro
