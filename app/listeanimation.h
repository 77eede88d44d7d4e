#pragma once
// The avatars' job queue. Every visible consequence of a move is acted out by the two avatars:
// turn toward a point, walk there, put a stone, take captured stones away, think (start the
// computer player), show a text. Each avatar runs its own jobs one after another, the two in
// parallel. A job ends at once (a removal) or when the main window reports it done (after a
// message the queue posted, or when a walk arrives). While any job that animates is queued
// the cadencer runs, and the window's game actions are off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glactor.h"
#include "render3d/assets/glcadencer.h"

namespace tessaro {

// Job kinds (3 is never made).
inline constexpr uint8_t boulotMarche = 0;
inline constexpr uint8_t boulotPose = 1;
inline constexpr uint8_t boulotTourne = 2;
inline constexpr uint8_t boulotReflechit = 4;  // start the worker and slow the cadencer
inline constexpr uint8_t boulotRetire = 5;
inline constexpr uint8_t boulotThread = 6;  // start the worker
inline constexpr uint8_t boulotTexte = 7;

// One job; every coordinate is a scene coordinate.
struct TBoulot {
  gl3d::TGLActor* avatar = nullptr;
  uint8_t drapeau = 0;  // always 0, never read
  uint8_t genre = boulotMarche;
  int32_t x = 0, y = 0;            // walk: its start; other jobs: their point
  int32_t cibleX = 0, cibleY = 0;  // walk: its destination
  uint8_t modeThread = 0;
  uint8_t couleur = 0;
  std::u16string texte;
};

struct TActeur {
  gl3d::TGLActor* avatar = nullptr;
  bool suspendu = false;  // never starts a job
  bool libre = true;
  TBoulot* courant = nullptr;
};

// What the queue asks of the main window.
class THoteAnimation {
 public:
  virtual ~THoteAnimation() = default;
  // Posts one of the window's messages (never runs it at once).
  virtual void PostMessage(int32_t message, int32_t wparam, int32_t lparam) = 0;
  // GLActor1, the local player's avatar.
  virtual bool EstAvatarHumain(const gl3d::TGLActor* avatar) const = 0;
  // The colour the local player plays; the other avatar plays the other one.
  virtual uint8_t CouleurHumain() const = 0;
  // Takes the stone at that scene point off the view.
  virtual void RemoveStone(int32_t sceneX, int32_t sceneY) = 0;
  // Starts the computer player in that mode. Its answer, or its failure, comes back as a message.
  virtual void StartWorker(uint8_t mode) = 0;
  virtual void RequestRunSound(const gl3d::TGLActor* avatar, bool add) = 0;
  // The window's actions follow the busy state.
  virtual void UpdateActions() = 0;
  virtual void SetCursorForColourToMove() = 0;
  // A plain message box; reports a job that does not match what ended.
  virtual void ShowQueueError(const std::u16string& text) = 0;
};

class TListeAnimation {
 public:
  TListeAnimation(gl3d::TGLCadencer& cadencer, THoteAnimation& hote);
  ~TListeAnimation();
  TListeAnimation(const TListeAnimation&) = delete;
  TListeAnimation& operator=(const TListeAnimation&) = delete;

  void AddActor(gl3d::TGLActor* avatar, bool suspended);

  // Each appends a job and dispatches.
  void AddWalk(int32_t startX, int32_t startY, int32_t toX, int32_t toY, gl3d::TGLActor* avatar,
               uint8_t flag = 0);
  void AddTurn(int32_t x, int32_t y, uint8_t flag, gl3d::TGLActor* avatar);
  void AddThink(uint8_t mode, gl3d::TGLActor* avatar, uint8_t flag);
  void AddRemoveStone(int32_t x, int32_t y, uint8_t flag, gl3d::TGLActor* avatar);
  void AddPutStone(int32_t x, int32_t y, uint8_t flag, gl3d::TGLActor* avatar, uint8_t colour);
  void AddStartThread(uint8_t mode, gl3d::TGLActor* avatar, uint8_t flag);
  void AddText(const std::u16string& text, gl3d::TGLActor* avatar, uint8_t flag);

  TActeur* FindActor(const gl3d::TGLActor* avatar) const;
  // Frees the job and takes it off the list (nothing when it is not there).
  void RemoveJob(TBoulot* job);

  // A walk arrived at (x, y); a turn toward (x, y) was made; the current job of put, think,
  // count and text ended. Each frees the job, makes the avatar idle and dispatches.
  void EndWalk(gl3d::TGLActor* avatar, int32_t x, int32_t y);
  void EndTurn(gl3d::TGLActor* avatar, int32_t x, int32_t y);
  void EndJob(gl3d::TGLActor* avatar);

  // Starts the first job of every idle avatar; then the cadencer runs exactly when a job is
  // queued and the first one is not a think job.
  void Dispatch();

  // One step of the avatar's walk (its progress handler): dt seconds at `speed` points per
  // second along its heading, or the arrival on the destination.
  void Walk(gl3d::TGLActor* avatar, double dt, double speed);

  size_t JobCount() const { return jobs_.size(); }
  const TBoulot& Job(size_t index) const { return *jobs_.at(index); }
  bool Vide() const { return jobs_.empty(); }

 private:
  TBoulot& Ajoute(gl3d::TGLActor* avatar, uint8_t genre, uint8_t flag);
  TBoulot* PremierBoulot(const gl3d::TGLActor* avatar) const;
  // The avatar's actor, or nullptr after the error box "Erreur : acteur=nil".
  TActeur* ActeurOuErreur(const gl3d::TGLActor* avatar);
  void Termine(TActeur& acteur);

  gl3d::TGLCadencer& cadencer_;
  THoteAnimation& hote_;
  std::vector<std::unique_ptr<TBoulot>> jobs_;
  std::vector<std::unique_ptr<TActeur>> actors_;
};

// Scales the object evenly so that its bounding radius becomes r.
void ScaleToRadius(gl3d::TGLBaseSceneObject& object, float r);
// Rolls the object by -a degrees.
void TurnObjectBy(gl3d::TGLBaseSceneObject& object, float a);
// Turns the avatar in the board plane so that it faces (x, y): it faces along minus its up
// vector. Nothing when it stands on the point (within 0.01).
void TurnActorToward(gl3d::TGLBaseSceneObject& avatar, float x, float y);

}  // namespace tessaro
