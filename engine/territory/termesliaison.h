#pragma once
// Move terms of what a candidate does to the connection of groups and to eyes: the root's
// connecting-move term (groups joined, a lead wasted under the defender strategy, enemy stones
// killed in the enemy's area, the pending-link flag, lone contact stones), and the malus of a
// move that destroys its own group's eye space.
//
// The contract is that of the position terms (engine/territory/termesposition.h). What the
// terms change in the engine maps for a reading is put back before they return, except the
// pending-link flag `relieenattente` and the caller's eye cache.

#include <array>
#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// The candidate's values in the root's criterion maps that the connecting-move term reads.
struct TValeursCandidat {
  int32_t testtue = 0;           // the computer's "test tue"
  int32_t testvit = 0;           // the computer's "test vit"
  int32_t fortification = 0;     // the computer's "fortification"
  int32_t survie1 = 0;           // the computer's "survie"
  int32_t survie2 = 0;           // the player's "survie"
  int32_t invasionforte = 0;     // the computer's "invasionforte"
  int32_t iajoueur = 0;          // "IAjoueur"
  int32_t faitmort = 0;          // the computer's "faitmort"
  int32_t antiinvasion = 0;      // `valeurantiinvasion`
  int32_t joseki = 0;            // `cartejosekientiers`
  int32_t bonuscombatsemai = 0;  // "bonuscombatsemai"
};

// True when every neighbour of (x, y) holds `couleur` and one of them is marked in `carteyeux`.
bool oeilentourecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

// The connecting-move term of the root candidate (x, y) of the mover `joueur`. `mortsjoueur`
// holds the player's dead map after a move on each point, `morts` the computer's after a move on
// (x, y); `drapeaux` the node-loop flags of the root move (2 and 4 read); `captures` the stones
// the move removed and `prises` their number.
void bonuscoupquirelie(const std::array<TCarte, 361>& mortsjoueur, const TCarte& morts,
                       int32_t& score, const std::array<uint8_t, 8>& drapeaux,
                       const TListeCaptures& captures, TPlateau& goban, uint8_t joueur,
                       uint8_t autre, int32_t prises, const TValeursCandidat& v, int32_t x,
                       int32_t y);

// -1000 for a stone of `couleur` on (x, y) in an eye shape of its own chains (its neighbours all
// its own, one on `carteyeux`) when the capture reading of the chain recorded for that
// neighbour (`resultatscaptureparpoint`), on the dead map after the move, finds it not captured.
// `cache` keeps per point, for the whole move: 8 no eye shape, 2 not yet read, 50 read and
// harmless, 100 destroys two eyes (the malus again without reading).
void empechedefaire2yeux(int32_t& score, TPlateau& goban, uint8_t couleur, TCarte& cache, int32_t x,
                         int32_t y);

}  // namespace moteur
