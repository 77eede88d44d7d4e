/*
 * Turns a snapshot of a game into an engine request, runs that one engine call, and does so on its
 * own pthread with the engine's large stack. RequeteDePartie copies the game on the calling
 * thread, so the worker never touches the live game. Lance starts a thread whose entry point Corps
 * calls Execute, which runs ExecuteRequete and hands the answer to the poster only when that
 * returns true. Attend, which the destructor also calls, joins the thread. The lance_ flag makes a
 * repeated start or join do nothing.
 */
#include "app/threadpilo.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>
#include <type_traits>

namespace tessaro {

static_assert(std::is_same_v<pthread_t, unsigned long>,
              "the thread's handle is kept as an unsigned long");

namespace {

// Maps 1-based coordinates onto rows of 19: (3,2) gives 2*19+1 = 39.
int32_t indice(int32_t x, int32_t y) { return (x - 1) * 19 + (y - 1); }

bool valeurDePlateau(uint8_t v) { return v <= 2; }

}  // namespace

TRequeteMoteur RequeteDePartie(const TPartie& partie, uint8_t mode) {
  TRequeteMoteur r;
  r.genre = static_cast<uint8_t>(partie.ConfigJeu.Game);
  r.mode = mode;
  r.trait = partie.TraitPartie;
  r.plateau = partie.PlateauJeu;
  r.config = partie.ConfigMoteur;
  r.historique = partie.HistoriqueCoupsPartie;
  r.etatDernierCoup = partie.EtatDernierCoup[0];
  r.prisesBlanc = partie.PrisesBlanc;
  r.prisesNoir = partie.PrisesNoir;
  return r;
}

void CopyBoardForAtariGo(uint8_t colour, const moteur::TConfig& settings,
                         const moteur::TPlateau& board, uint8_t& outColour,
                         moteur::TConfigAtariGo& outSettings, moteur::TPlateauAtariGo& outBoard) {
  if (valeurDePlateau(colour)) outColour = colour;
  outSettings.taille = settings.taille;
  outSettings.niveau = settings.niveau;
  // The Atari Go board has rows of nine, so a size of 13 copies only the 9 x 9 top-left corner.
  const int32_t taille = std::min<int32_t>(settings.taille, 9);
  for (int32_t x = 1; x <= taille; ++x)
    for (int32_t y = 1; y <= taille; ++y) {
      const uint8_t v = board[static_cast<size_t>(indice(x, y))];
      // Re-indexes into rows of nine: point (2,3) moves from 21 on the 19-wide board to 11.
      if (valeurDePlateau(v)) outBoard[static_cast<size_t>((x - 1) * 9 + (y - 1))] = v;
    }
}

bool ExecuteRequete(const TRequeteMoteur& requete, TReponseMoteur& reponse) {
  // Resetting first means a false return leaves a default answer behind.
  reponse = TReponseMoteur{};
  if (requete.mode == modeCoup) {
    if (requete.genre != jeuGo && requete.genre != jeuAtariGo) return false;
    reponse.message = MsgCoupAdversaire;
  } else if (requete.mode == modeDecompte) {
    reponse.message = MsgDecompteFini;
  } else {
    // An unknown mode waits 100 ms and answers nothing, so nothing is posted.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return false;
  }
  try {
    if (requete.mode == modeDecompte) {
      moteur::comptepartiego(requete.plateau, requete.config, reponse.scoreNoir, reponse.scoreBlanc,
                             reponse.territoire, requete.prisesBlanc, requete.prisesNoir,
                             requete.historique);
    } else if (requete.genre == jeuGo) {
      moteur::TCoupJoue coup;
      moteur::choisitcoupgo(requete.trait, requete.config, requete.historique,
                            requete.etatDernierCoup, -1, 0, coup);
      reponse.x = coup.x;
      reponse.y = coup.y;
    } else {
      uint8_t couleur = 0;
      moteur::TConfigAtariGo reglages;
      moteur::TPlateauAtariGo plateau;
      // Points that are not copied (outside 9 x 9, or holding values above 2) stay empty.
      plateau.fill(moteur::vide);
      CopyBoardForAtariGo(requete.trait, requete.config, requete.plateau, couleur, reglages,
                          plateau);
      moteur::TCoupAtariGo coup;
      moteur::choisitcoupatarigo(couleur, reglages, plateau, coup);
      reponse.x = coup.x;
      reponse.y = coup.y;
    }
  } catch (const std::exception& e) {
    // Keeps the message kind and zeroes the rest, so the failed answer is a pass or an all-zero
    // count.
    const int32_t message = reponse.message;
    reponse = TReponseMoteur{};
    reponse.message = message;
    reponse.echec = true;
    reponse.erreur = e.what();
  }
  return true;
}

TThreadPilo::TThreadPilo(TRequeteMoteur requete, TPoste poste)
    : requete_(std::move(requete)), poste_(std::move(poste)) {}

TThreadPilo::~TThreadPilo() { Attend(); }

void* TThreadPilo::Corps(void* moi) {
  // moi is the object passed by Lance, and the destructor's join keeps it alive while the thread
  // runs.
  static_cast<TThreadPilo*>(moi)->Execute();
  return nullptr;
}

void TThreadPilo::Execute() {
  TReponseMoteur reponse;
  if (ExecuteRequete(requete_, reponse)) poste_(std::move(reponse));
}

bool TThreadPilo::Lance(std::string& erreur) {
  if (lance_) return true;
  pthread_attr_t attributs;
  pthread_attr_init(&attributs);
  pthread_attr_setstacksize(&attributs, tailleDePile);
  pthread_t thread;
  const int code = pthread_create(&thread, &attributs, &TThreadPilo::Corps, this);
  // The attributes are only needed by pthread_create, so they can be released before its result is
  // checked.
  pthread_attr_destroy(&attributs);
  if (code != 0) {
    erreur = std::strerror(code);  // the caller says what could not start, in the player's words
    return false;
  }
  thread_ = thread;
  lance_ = true;
  return true;
}

void TThreadPilo::Attend() {
  if (!lance_) return;
  // The static_assert above makes this cast back to pthread_t exact.
  pthread_join(static_cast<pthread_t>(thread_), nullptr);
  lance_ = false;
}

}  // namespace tessaro
