#pragma once
// The referee of the game the user sees: it holds the one current game (board, side to
// move, captures, ko, passes, played-move list, game record), starts a game from its
// settings, accepts or refuses each move or pass with a result code, ends the game (two
// passes; in Atari Go also the first capture), and undoes the last two moves.
//
// Everything it needs of the window, the avatars, the network and the message boxes goes
// through TGameHost.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/arbre.h"
#include "app/config.h"
#include "app/hote.h"
#include "engine/moteur.h"

namespace tessaro {

// Result codes of PlayMove. 6 and 7 guard the board and the played-move list: a point off
// the board (from a file or the network) and a move that the 1000-move list cannot hold.
inline constexpr int32_t coupJoue = 0;
inline constexpr int32_t coupPartieFinie = 1;
inline constexpr int32_t coupPasTonTour = 2;
inline constexpr int32_t coupOccupe = 3;
inline constexpr int32_t coupSuicide = 4;
inline constexpr int32_t coupKo = 5;
inline constexpr int32_t coupHorsPlateau = 6;
inline constexpr int32_t coupListePleine = 7;

inline constexpr uint8_t personne = 2;  // TraitPartie when the game is over

// Stones captured by one move: entry 0 holds the count in x, entries 1..n the points.
using TListePrises = moteur::TListeCoords<361>;

// 0 for black, 1 for anything else.
constexpr uint8_t OtherColour(uint8_t c) {
  return c == moteur::noir ? moteur::blanc : moteur::noir;
}

// The ko state: colour 2 means no ko; otherwise (x, y) may not be retaken at once.
struct TEtatKo {
  uint8_t couleur = 2;
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TEtatKo&, const TEtatKo&) = default;
};

// Floods the chain through (x, y) and lists its stones, stopping as soon as one of them
// shows a liberty (libertyFound). Neighbour order (x+1, y), (x-1, y), (x, y+1), (x, y-1);
// never back the way it came (cameFrom: 1..4, 0 for the first call).
void FloodChain(const moteur::TPlateau& board, moteur::TCarte& visited, TListePrises& list,
                int32_t x, int32_t y, int32_t cameFrom, bool& libertyFound, int32_t size);

// Puts a stone of `colour` on the empty point (x, y) of the board and takes off the enemy
// chains left without a liberty, listing their stones. A stone that is left without a
// liberty and captured nothing is taken off again (StoneSurvives then tells). Nothing
// happens when the point is not empty.
void CaptureStones(TListePrises& list, moteur::TPlateau& board, int32_t x, int32_t y,
                   uint8_t colour, uint8_t enemy, int32_t size);
bool StoneSurvives(int32_t x, int32_t y, uint8_t colour, const moteur::TPlateau& board);

// The handicap stones of a Go board of the size, in their order (all black).
moteur::TListeCoords<9> HandicapPoints(int32_t size, int32_t count);

// Empties the size x size part of the board and puts the crosscut of the settings on it.
void SetCrosscutStart(const TConfig2& settings, moteur::TPlateau& board);

// "Black wins by 1.5" or "White wins by 0.5" in the current language (texts 46 and 45),
// from the engine's count without komi; the margin uses the given decimal separator.
std::u16string CountedResultText(int32_t scoreNoir, int32_t scoreBlanc, double komi,
                                 const std::u16string& blackWinsBy,
                                 const std::u16string& whiteWinsBy, char16_t decimalSeparator);

class TPartie {
 public:
  explicit TPartie(TGameHost& host);
  TPartie(const TPartie&) = delete;
  TPartie& operator=(const TPartie&) = delete;

  // Starts a new game from the settings (which also become ConfigJeu). Settings no board can
  // hold (unknown game, size outside 3 to 19, handicap stones off the board) are refused:
  // false, and nothing changes.
  bool StartGame(const TConfig2& settings);
  // Whether StartGame takes the settings.
  static bool PartieJouable(const TConfig2& settings);
  // Plays a move at (x, y), or a pass when x = 0, for the colour. Only result 0 changes
  // any state. announcePass asks for the message of an opponent's pass.
  int32_t PlayMove(int32_t x, int32_t y, uint8_t colour, TListePrises& captured, bool announcePass);
  bool CanUndo() const;
  // Whether the colour has a point PlayMove would accept (empty, no suicide, no ko retake).
  bool ACoupLegal(uint8_t colour) const;
  // Takes back the computer's answer and the human's move before it (CanUndo must hold).
  void UndoLastTwoMoves();

  void StartComputerMove();
  void StartFinalCount();
  void ShowAtariGoResult(uint8_t winner);

  // The window, avatars, network and interface texts this game reports to.
  TGameHost& Hote() const { return host_; }
  int32_t Taille() const { return ConfigMoteur.taille; }
  bool PartieReseau() const { return ConfigJeu.Opponent == adversaireReseau; }
  // Scene coordinate of board coordinate v: v - size div 2 - 1.
  int32_t VersScene(int32_t v) const { return v - Taille() / 2 - 1; }

  // The game state. Read by the worker thread, the main window and the network frame.
  moteur::TPlateau PlateauJeu{};
  // Nobody moves before the first StartGame: a move that arrives then (from the network, say)
  // is refused as after the end of a game, never played into a game that has no record yet.
  uint8_t TraitPartie = personne;
  moteur::THistoriqueCoups HistoriqueCoupsPartie{};
  std::array<int32_t, 2> EtatDernierCoup{};  // [0] move-count state, [1] consecutive passes
  int32_t PrisesNoir = 0;
  int32_t PrisesBlanc = 0;
  int32_t ScoreNoir = 0;
  int32_t ScoreBlanc = 0;
  moteur::TCarteEntiers CarteTerritoireFinale{};
  TEtatKo EtatKo;
  moteur::TConfig ConfigMoteur{};
  TConfig2 ConfigJeu;
  std::unique_ptr<TArbre> ArbrePartie;
  TArbre* NoeudCourant = nullptr;
  TAvatar ActeurResultat = TAvatar::Humain;
  // Set on the user-interface thread when the computer player starts, cleared by the window
  // when its answer arrives; atomic so that any thread may read it.
  std::atomic<uint8_t> OrdiReflechit{0};
  // The colours of the two sides, from ConfigJeu.Begin.
  uint8_t CouleurHumain = moteur::noir;
  uint8_t CouleurAdversaire = moteur::blanc;

 private:
  bool KoTest(int32_t x, int32_t y, uint8_t colour, const TListePrises& captured,
              const moteur::TPlateau& after, TEtatKo& next) const;
  void AddMoveNode(int32_t x, int32_t y, uint8_t colour, const TListePrises& captured);
  TArbre* AjouteNoeudPose();
  void RecomputeMoveState();
  TEtatKo KoAfterNode(const TArbre& node) const;
  void SendBackAvatar(const TArbre& n, const TArbre& p1);

  TGameHost& host_;
};

}  // namespace tessaro
