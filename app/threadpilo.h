#pragma once
// The computer player's worker: one thread per request (a move, or the count of a finished Go
// game) so that the window keeps painting while the engine thinks. It runs one engine call and
// hands the answer back through a poster that only posts (the main window turns it into a
// window message), then it ends; the window joins it when the answer arrives.
//
// The worker reads nothing of the live game: the request copies what the engine needs when
// the thread is created, on the user-interface thread, and the answer carries everything the
// engine wrote (the point, or the scores and the territory map). The engine's own global state
// is the worker's alone while it runs: one request at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/messages.h"
#include "app/regles.h"
#include "engine/moteur.h"

namespace tessaro {

// What the engine is asked, copied from the game when the request is made.
struct TRequeteMoteur {
  uint8_t genre = 0;  // 0 Go, 1 Atari Go (ConfigJeu's Game)
  uint8_t mode = modeCoup;
  uint8_t trait = 0;  // the colour to move
  moteur::TPlateau plateau{};
  moteur::TConfig config{};
  moteur::THistoriqueCoups historique{};
  int32_t etatDernierCoup = 0;  // EtatDernierCoup[0]
  int32_t prisesBlanc = 0;
  int32_t prisesNoir = 0;
};

// The request for the current position of the game.
TRequeteMoteur RequeteDePartie(const TPartie& partie, uint8_t mode);

// What comes back: message 1225 with the point (x = 0 a pass) or 1226 with the count. A
// failed request (the engine raised, the thread could not start) has `echec` set and the
// reason in `erreur`; the point is then a pass and the count all zero.
struct TReponseMoteur {
  int32_t message = MsgCoupAdversaire;
  int32_t x = 0;
  int32_t y = 0;
  int32_t scoreNoir = 0;
  int32_t scoreBlanc = 0;
  moteur::TCarteEntiers territoire{};
  bool echec = false;
  std::string erreur;
};

// Copies the colour, the size and level, and the top-left size x size part of the 19x19 board
// into the Atari Go engine's records (rows of nine). Values other than 0, 1 and 2 leave what
// the out records held.
void CopyBoardForAtariGo(uint8_t colour, const moteur::TConfig& settings,
                         const moteur::TPlateau& board, uint8_t& outColour,
                         moteur::TConfigAtariGo& outSettings, moteur::TPlateauAtariGo& outBoard);

// Runs the request on the calling thread: the engine call, then the answer. Nothing is
// answered for a move request of an unknown game or for an unknown mode. An engine that raises
// gives a failed answer of the request's message.
bool ExecuteRequete(const TRequeteMoteur& requete, TReponseMoteur& reponse);

class TThreadPilo {
 public:
  // Receives the answer on the worker thread: it must only post it.
  using TPoste = std::function<void(TReponseMoteur)>;

  // The engine's stack: deep readings recurse far (the size every engine worker has).
  static constexpr size_t tailleDePile = moteur::taillepiletravail;

  TThreadPilo(TRequeteMoteur requete, TPoste poste);
  // Joins the thread.
  ~TThreadPilo();
  TThreadPilo(const TThreadPilo&) = delete;
  TThreadPilo& operator=(const TThreadPilo&) = delete;

  // Starts the thread. False, with the reason, when the system gives no thread; nothing is
  // posted then.
  bool Lance(std::string& erreur);
  // Waits for the end of the thread (nothing when it never started or was joined).
  void Attend();
  bool EnCours() const { return lance_; }
  const TRequeteMoteur& Requete() const { return requete_; }

 private:
  static void* Corps(void* moi);
  void Execute();

  TRequeteMoteur requete_;
  TPoste poste_;
  unsigned long thread_ = 0;  // pthread_t
  bool lance_ = false;
};

}  // namespace tessaro
