#pragma once
// The Atari Go engine's entry: the computer's move in a game where the first capture wins,
// on boards of 3 x 3 to 9 x 9. The decision is a fixed chain of filters, each of which
// settles the move or hands on: legality, forced replies, the opening and crosscut
// databases, a search for a winning line, a safety test of every point, a delaying move when
// the game is lost, the full proof search, and random playouts.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The caller's board: nine rows of nine, (x, y) at (x - 1) * 9 + (y - 1); 0 white, 1 black,
// 2 empty. Only the top-left size x size part is read.
using TPlateauAtariGo = std::array<uint8_t, 81>;

// The caller's settings: board size (3 to 9), a value the engine does not read, and the level
// chosen in the new-game dialog (1, 4 or 7; 1 to 10 accepted).
struct TConfigAtariGo {
  int32_t taille = 9;
  int32_t inutilise = 0;
  int32_t niveau = 1;
};

// The answer: the colour to move echoed back, and the point (x = 0: no move, a pass).
struct TCoupAtariGo {
  uint8_t couleur = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The level class: 1 up to level 3, 4 for levels 4 to 6, 7 from level 7.
int32_t classeniveauatarigo(int32_t niveau);

// The computer's move for `couleur` (0 white, anything else black). A size outside 3..9
// gives no move and leaves the engine state alone.
void choisitcoupatarigo(uint8_t couleur, const TConfigAtariGo& reglages,
                        const TPlateauAtariGo& plateau, TCoupAtariGo& resultat);

// The decision on the engine board, whose chain table must be current.
void rechercheatarigo(uint8_t couleurordi, uint8_t couleurjoueur, TPlateau& goban, TPoint& coup);

// The point is empty and a stone of `couleur` there is no suicide (it stays, or it captures).
bool coupatarigolegal(const TPlateau& goban, uint8_t couleur, uint8_t ennemi, int32_t x, int32_t y);

// A forced capture for `a` (to move) against `b` within `profondeur` plies (odd), or (0, 0).
void lignegagnante(uint8_t a, uint8_t b, TPlateau& goban, TPoint& coup, int32_t profondeur);

}  // namespace moteur
