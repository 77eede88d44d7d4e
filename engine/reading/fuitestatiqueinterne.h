#pragma once
// Scratch of the static escape test shared with the eye predicate `oeilfauxparatari`: the
// start position the test saves before it takes lost attacker chains off the board, and the
// list and visited map of the predicate's walks. Overwritten by every call of the test.
// Internal to the capture reading.

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::fuitestatique {

struct TEtat {
  TPlateau goban{};        // the board before lost chains were taken off
  TInfoChaines chaines{};  // its chain table
  TListeChaine liste{};    // liberty list of oeilfauxparatari (room for a whole board)
  TCarte vus{};            // visited map of its liberty walks
  TCarte vusdiagonale{};   // visited map of its single-liberty walk
};

extern TEtat etat;

}  // namespace moteur::fuitestatique
