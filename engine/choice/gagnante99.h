#pragma once
// The 9 x 9 winning search. On the 9 x 9 board, from level 5, the root asks whether one of its
// candidates wins by force within five plies: an AND/OR search of fixed depth where the
// computer's first move comes from the root list, the replies and continuations are generated
// around the moves already played, and the positions after five plies are scored against a
// target by an influence count. The target starts at 5 and drops to the best value reached
// until some first move reaches it against every reply; those moves stay candidates and every
// other point is marked in the root's map of base marks, so that the candidate loop drops them
// unless `candidatelimine99` keeps them for their urgent criteria.
//
// The search plays on the board it is given and puts back the board, `infochaines`,
// `pionsmorts` and `carteyeux`; `carteyeuxstatut` keeps the last copy a leaf made.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

inline constexpr int32_t profondeurgagnante99 = 5;  // plies of a run
inline constexpr int32_t capacitetable99 = 10000;   // positions the depth-3 table keeps
inline constexpr int32_t nonevalue99 = 64;          // a first move not searched yet

// A path of the search: entry d is the move played at depth d (1..5); (0, 0) when none.
using TChemin99 = std::array<TPoint, profondeurgagnante99 + 3>;

// The state of one run, shared by every node of its recursion.
struct TRecherche99 {
  TCarteEntiers* valeurs = nullptr;  // per first move, the value its subtree returned
  TCarte* gagnants = nullptr;        // 1 at each first move that reached the target
  TListe candidats{nullptr, 0};      // the root list: the first moves, in their order
  TPlateau* plateau = nullptr;
  uint8_t ordi = noir;
  uint8_t joueur = blanc;
  int32_t mode = 0;  // 0 normal, 1 only the first moves never searched
  int32_t cible = 5;
  int32_t profondeurmax = profondeurgagnante99;
  int32_t decalagekomi = 0;
  bool trouve = false;
  TChemin99 chemin{};
  TChemin99 meurtriers{};                                // per depth the last refutation
  std::array<TCarte, profondeurgagnante99 + 1> zones{};  // per depth 1..4 the move's zone
  TCarte mortsprofondeur3{};                             // dead stones after the 3rd move
  TCarte mortsprofondeur4{};                             // ... and after the 4th
  std::array<TPaire, capacitetable99 + 1> table{};       // positions after the 3rd move
  int32_t nombretable = 0;

  // The node at depth d, colour c to move against o, `dernier` the last move or the ko point
  // it left (never generated here). Its score against the target.
  int32_t recugagnante99(int32_t d, uint8_t c, uint8_t o, TPoint dernier);
  // The moves of a node below depth 1 not yet in `carte` (marked 1 there as they are listed).
  void generecoups99(TCarte& carte, TListe liste, int32_t d);
};

// The whole search over the root list `candidats`, on `plateau` (the root's board). Nothing
// outside 9 x 9, below level 5 or once a base move was found this turn. When some first move
// wins: those moves are (still) in the list, every other point is marked 1 in
// `cartemarquesbase`.
void recherchegagnante99(TCarte& cartemarquesbase, TPlateau& plateau, TListe candidats);

// One run with target `cible`: fills `valeurs` at each first move tried and `gagnants` at the
// winners, and sets `trouve` when there is one. Mode 1 tries only the first moves whose value
// is still 64.
void lancerecherche99(TRecherche99& r, TCarteEntiers& valeurs, int32_t mode, bool& trouve,
                      TCarte& gagnants, TListe candidats, uint8_t ordi, uint8_t joueur,
                      TPlateau& plateau, TPoint dernier, int32_t& cible, int32_t& profondeurmax);

// The komi the count gives the computer: Trunc(komi) for white, -(Trunc(komi) + 1) for black.
int32_t decalagekomi99(uint8_t ordi);

// The zone of a move at (x, y): the square of half-width `demilargeur` around it, plus the
// liberties of every chain with a stone in that square.
void zonedecoup99(const TPlateau& plateau, TCarte& zone, int32_t x, int32_t demilargeur,
                  int32_t profondeur, int32_t y);

// Leaf evaluation and its static test (feuille99.cpp).

// The position after the fifth move, played by `c` at (x, y): the target when the success test
// holds, 0 when the failure test holds, else the influence count with the komi offset.
int32_t evaluationfeuille99(const TChemin99& chemin, uint8_t ordi, uint8_t c, uint8_t o,
                            TPlateau& plateau, int32_t x, int32_t y, int32_t decalagekomi,
                            int32_t cible);
// The static test before any fifth move is tried: -1 when the success test holds, -2 when the
// influence count reaches the target (the list is then emptied); otherwise the list keeps only
// the moves where the computer's influence is not yet firm, the others are cleared in `carte`,
// and the answer is the new count.
int32_t prefiltrefeuille99(TCarte& carte, TListe liste, const TChemin99& chemin, uint8_t ordi,
                           uint8_t joueur, TPlateau& plateau, int32_t cible, int32_t decalagekomi);
// Whether the player's stone on (x, y) was taken without any computer stone next to it dying
// where the first move's dead map `morts` did not expect it.
bool reponseinoffensive99(const TCarte& morts, const TPlateau& plateau, int32_t x, int32_t y);
// The influence of the 9 x 9 position: stones +-50 (+-1 for a lone stone or a chain with at
// most two liberties), then `etapes` spreading steps.
void diffusioninfluence99(const TPlateau& plateau, TCarteEntiers& carte, int32_t etapes);
// False when (x, y) and its neighbours are all firmly the computer's in `carte`.
bool influenceacquise99(const TCarteEntiers& carte, uint8_t ordi, int32_t x, int32_t y);
// The influence count: the komi offset, +1 per point on the computer's side, -1 per other point
// (the board with its flagged stones replaced; `carte` receives the map).
int32_t comptageinfluence99(const TPlateau& plateau, uint8_t ordi, int32_t decalagekomi,
                            TCarteEntiers& carte);

// Whether the root loop drops a candidate the base marks marked: false, with `score` lowered
// by 2 x sum / 10, when its survival values (the computer's and the player's) sum to more than
// 60, or by 8 x sum / 10 when its other urgent values sum to more than 100 (the product is
// divided, not the sum); true otherwise.
bool candidatelimine99(int32_t& score, int32_t x, int32_t y, int32_t combatsemai,
                       int32_t fortificationordi, int32_t survieordi, int32_t surviejoueur,
                       int32_t coupuredangereuse, int32_t coupforceordi,
                       int32_t fortificationjoueur, int32_t fourchettejoueur);

}  // namespace moteur
