/*
 * Queues avatar jobs and runs at most one at a time per avatar. Each Add call appends a job and
 * calls Dispatch, which gives every free avatar its first queued job, starts it through the host
 * (an animation, a posted message, a worker thread) and records it as the avatar's current job.
 * The avatar stays busy until an End call removes that job and dispatches again; only a removal
 * finishes inside Dispatch. Walk moves a walking avatar on each frame and ends the walk on
 * arrival. The cadencer runs only while some job waits and the oldest is not a think.
 */
#include "app/listeanimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/messages.h"
#include "engine/board/types.h"

namespace tessaro {

using gl3d::TGLActor;

// ---- small routines ------------------------------------------------------------------------

void ScaleToRadius(gl3d::TGLBaseSceneObject& object, float r) {
  const float radius = object.GetBoundingRadius();
  // A model with no extent (not loaded) keeps its scale: there is nothing to fit.
  if (!(radius > 0) || !std::isfinite(radius)) return;
  // Example: a model of bounding radius 4 fitted to r = 2 gets scale 0.5 on each axis.
  const float s = r / radius;
  object.SetScale({s, s, s, 0});
}

void TurnObjectBy(gl3d::TGLBaseSceneObject& object, float a) { object.RollBy(-a); }

void TurnActorToward(gl3d::TGLBaseSceneObject& avatar, float x, float y) {
  // The avatar faces along minus its up vector in the board plane, the direction Walk moves it.
  const double fx = -avatar.Up().X(), fy = -avatar.Up().Y();
  const double dx = x - avatar.Position().X(), dy = y - avatar.Position().Y();
  const double norme = std::hypot(fx, fy) * std::hypot(dx, dy);
  // A near-zero vector (the avatar on the point itself, or an up vector with no part in the plane)
  // gives no usable angle, so the avatar keeps its heading.
  if (norme <= 0.01) return;
  // Rounding can carry the cosine of two parallel vectors just past 1, where arccos has no value.
  const double cosinus = std::clamp((fx * dx + fy * dy) / norme, -1.0, 1.0);
  double angle = std::acos(cosinus);
  // The sign of the cross product picks the side; zero, facing straight at or away, takes the
  // negative side. Example: facing (1,0), target offset (0,1): cross 1, cosine 0, so a turn of +90
  // degrees.
  if (fx * dy - fy * dx <= 0) angle = -angle;
  TurnObjectBy(avatar, static_cast<float>(angle * 180 / std::numbers::pi));
}

// ---- the queue -----------------------------------------------------------------------------

TListeAnimation::TListeAnimation(gl3d::TGLCadencer& cadencer, THoteAnimation& hote)
    : cadencer_(cadencer), hote_(hote) {}

TListeAnimation::~TListeAnimation() = default;

// A suspended avatar still takes jobs in Dispatch, but none is started for it.
void TListeAnimation::AddActor(TGLActor* avatar, bool suspended) {
  auto acteur = std::make_unique<TActeur>();
  acteur->avatar = avatar;
  acteur->suspendu = suspended;
  actors_.push_back(std::move(acteur));
}

// jobs_ keeps arrival order across all avatars; each avatar's next job is its first entry there.
TBoulot& TListeAnimation::Ajoute(TGLActor* avatar, uint8_t genre, uint8_t flag) {
  auto boulot = std::make_unique<TBoulot>();
  boulot->avatar = avatar;
  boulot->genre = genre;
  boulot->drapeau = flag;
  jobs_.push_back(std::move(boulot));
  return *jobs_.back();
}

void TListeAnimation::AddWalk(int32_t startX, int32_t startY, int32_t toX, int32_t toY,
                              TGLActor* avatar, uint8_t flag) {
  TBoulot& b = Ajoute(avatar, boulotMarche, flag);
  b.x = startX, b.y = startY, b.cibleX = toX, b.cibleY = toY;
  Dispatch();
}

void TListeAnimation::AddTurn(int32_t x, int32_t y, uint8_t flag, TGLActor* avatar) {
  TBoulot& b = Ajoute(avatar, boulotTourne, flag);
  // EndTurn matches a turn on x and y, never on this target.
  b.x = x, b.y = y, b.cibleX = -10, b.cibleY = -10;
  Dispatch();
}

void TListeAnimation::AddThink(uint8_t mode, TGLActor* avatar, uint8_t flag) {
  Ajoute(avatar, boulotReflechit, flag).modeThread = mode;
  Dispatch();
}

void TListeAnimation::AddRemoveStone(int32_t x, int32_t y, uint8_t flag, TGLActor* avatar) {
  TBoulot& b = Ajoute(avatar, boulotRetire, flag);
  b.x = x, b.y = y;
  Dispatch();
}

void TListeAnimation::AddPutStone(int32_t x, int32_t y, uint8_t flag, TGLActor* avatar,
                                  uint8_t colour) {
  TBoulot& b = Ajoute(avatar, boulotPose, flag);
  b.x = x, b.y = y, b.couleur = colour;
  Dispatch();
}

void TListeAnimation::AddStartThread(uint8_t mode, TGLActor* avatar, uint8_t flag) {
  Ajoute(avatar, boulotThread, flag).modeThread = mode;
  Dispatch();
}

void TListeAnimation::AddText(const std::u16string& text, TGLActor* avatar, uint8_t flag) {
  Ajoute(avatar, boulotTexte, flag).texte = text;
  Dispatch();
}

TActeur* TListeAnimation::FindActor(const TGLActor* avatar) const {
  for (const auto& a : actors_)
    if (a->avatar == avatar) return a.get();
  return nullptr;
}

TBoulot* TListeAnimation::PremierBoulot(const TGLActor* avatar) const {
  for (const auto& b : jobs_)
    if (b->avatar == avatar) return b.get();
  return nullptr;
}

void TListeAnimation::RemoveJob(TBoulot* job) {
  const auto it =
      std::find_if(jobs_.begin(), jobs_.end(), [job](const auto& b) { return b.get() == job; });
  if (it != jobs_.end()) jobs_.erase(it);
}

// An End call for an avatar never added shows a queue error and changes nothing.
TActeur* TListeAnimation::ActeurOuErreur(const TGLActor* avatar) {
  TActeur* acteur = FindActor(avatar);
  if (!acteur) hote_.ShowQueueError(u"Erreur : acteur=nil");
  return acteur;
}

// With no current job, RemoveJob finds no match and erases nothing, but the avatar is still freed.
void TListeAnimation::Termine(TActeur& acteur) {
  RemoveJob(acteur.courant);
  acteur.courant = nullptr;
  acteur.libre = true;
  Dispatch();
}

void TListeAnimation::EndWalk(TGLActor* avatar, int32_t x, int32_t y) {
  TActeur* acteur = ActeurOuErreur(avatar);
  if (!acteur) return;
  TBoulot* b = acteur->courant;
  // Only a report of the current job's own target ends the walk; any other leaves the avatar busy
  // and shows an error. The cursor is refreshed in both cases.
  if (b && b->cibleX == x && b->cibleY == y) {
    avatar->SwitchToAnimation("stand");
    hote_.RequestRunSound(avatar, false);
    Termine(*acteur);
  } else {
    hote_.ShowQueueError(u"Erreur : Informe");
  }
  hote_.SetCursorForColourToMove();
}

void TListeAnimation::EndTurn(TGLActor* avatar, int32_t x, int32_t y) {
  TActeur* acteur = ActeurOuErreur(avatar);
  if (!acteur) return;
  TBoulot* b = acteur->courant;
  if (b && b->x == x && b->y == y)
    Termine(*acteur);
  else
    hote_.ShowQueueError(u"Erreur : Informe");
}

void TListeAnimation::EndJob(TGLActor* avatar) {
  if (TActeur* acteur = ActeurOuErreur(avatar)) Termine(*acteur);
}

void TListeAnimation::Dispatch() {
  for (const auto& a : actors_) {
    TActeur& acteur = *a;
    // An avatar with a job under way is skipped, so each runs its jobs one by one in queue order.
    if (!acteur.libre) continue;
    TBoulot* b = PremierBoulot(acteur.avatar);
    if (!b) continue;
    acteur.libre = false;
    // The job is taken but not started, and no current job is recorded.
    if (acteur.suspendu) continue;
    TGLActor& avatar = *acteur.avatar;
    const bool humain = hote_.EstAvatarHumain(&avatar);
    switch (b->genre) {
      case boulotMarche:
        ScaleToRadius(avatar, 2.0f);
        avatar.SwitchToAnimation("run");
        hote_.RequestRunSound(&avatar, true);
        acteur.courant = b;
        break;
      case boulotPose: {
        ScaleToRadius(avatar, 1.5f);
        // The avatar that is not the human's plays the other colour.
        const uint8_t couleur =
            humain ? hote_.CouleurHumain()
                   : (hote_.CouleurHumain() == moteur::noir ? moteur::blanc : moteur::noir);
        const int32_t message =
            humain ? (couleur == moteur::noir ? MsgHumainPoseNoir : MsgHumainPoseBlanc)
                   : (couleur == moteur::noir ? MsgOrdiPoseNoir : MsgOrdiPoseBlanc);
        hote_.PostMessage(message, b->x, b->y);
        acteur.courant = b;
        break;
      }
      case boulotTourne:
        hote_.PostMessage(humain ? MsgHumainTourne : MsgOrdiTourne, b->x, b->y);
        acteur.courant = b;
        break;
      case boulotReflechit:
      case boulotThread:
        // The cadencer sleeps between its frames while the engine works, to leave it the processor.
        if (b->genre == boulotReflechit) cadencer_.SleepLength = 100;
        acteur.courant = b;
        hote_.StartWorker(b->modeThread);
        break;
      // The avatar is freed here, but this pass does not come back to it; its next job waits for a
      // later Dispatch.
      case boulotRetire:
        hote_.RemoveStone(b->x, b->y);
        RemoveJob(b);
        acteur.libre = true;
        acteur.courant = nullptr;
        // The next removal waits for this message, so that the window draws each one.
        hote_.PostMessage(MsgPierreRetiree, 0, 0);
        break;
      case boulotTexte:
        hote_.PostMessage(MsgAfficheTexte, 0, 0);
        acteur.courant = b;
        break;
      default: acteur.courant = b; break;
    }
  }
  // Example: jobs [think for A, walk for B] leave the cadencer off until A's think job ends, even
  // though B has a walk.
  cadencer_.SetEnabled(!jobs_.empty() && jobs_.front()->genre != boulotReflechit);
  hote_.UpdateActions();
}

void TListeAnimation::Walk(TGLActor* avatar, double dt, double speed) {
  const TActeur* acteur = FindActor(avatar);
  if (!acteur || !acteur->courant || acteur->courant->genre != boulotMarche) return;
  const TBoulot& b = *acteur->courant;
  const double px = avatar->Position().X(), py = avatar->Position().Y();
  const double tx = b.cibleX, ty = b.cibleY;
  // Arrival is within 0.2 scene units on each axis.
  const bool arrive = std::fabs(px - tx) < 0.2 && std::fabs(py - ty) < 0.2;
  // Past the destination, seen from the recorded start: a walk whose destination lies behind
  // the avatar ends at once, on the destination.
  const bool depasse = (tx - b.x) * (tx - px) + (ty - b.y) * (ty - py) <= 0;
  // Example: start (0,0), target (10,0), avatar at (11,0): 10 × (−1) + 0 = −10 ≤ 0, so the walk
  // ends and the avatar is put on (10,0); at the start itself, 10 × 10 = 100 > 0 and it walks on.
  if (arrive || depasse) {
    const int32_t x = b.cibleX, y = b.cibleY;
    avatar->Position().SetX(static_cast<float>(x));
    avatar->Position().SetY(static_cast<float>(y));
    EndWalk(avatar, x, y);
    return;
  }
  // The step follows the facing, not the target: speed 4 and dt 0.05 move it 0.2 along minus its
  // up vector.
  const double pas = speed * dt;
  avatar->Position().SetX(static_cast<float>(px - avatar->Up().X() * pas));
  avatar->Position().SetY(static_cast<float>(py - avatar->Up().Y() * pas));
}

}  // namespace tessaro
