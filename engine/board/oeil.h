#pragma once
// Eye space around an enclosed group: the exploration that lists the candidate eye points of
// a region and the test that says whether an eye of a colour can be made on one point and,
// when the opponent can spoil it, on which point (the vital point).
//
// Both work for the life decision (engine/reading/decisionvie.h) on boards and a region code
// map that it owns. Codes of that map: 1 region point; 2 a point of a square eye taken out;
// 5 a point next to a surrounding stone that still has liberties, or a liberty of a removed
// chain; 6 a liberty next to a surrounding stone already dead before the analysis; 8 an empty
// point that was a stone when the decision started; 10 a point that is a stone in the chain
// table (emptied by the wall closing).

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// True when an eye of colour e is possible on (x, y). S and B0 are the positions the decision
// analyses, `goban` the one whose private copy the test fills; c is the side the decision
// runs for. `vital` (in and out) receives the point where the opponent can spoil the eye,
// (0, 0) when there is none; it may be changed even when the answer is false. `autre` is
// (0, 0), or the first eye when a second one is sought. No board passed in is changed.
bool testoeilpossible(const TPlateau& S, const TPlateau& B0, TPoint& vital, const TPoint& autre,
                      const TCarte& codes, const TPlateau& goban, uint8_t e, uint8_t c, int32_t x,
                      int32_t y);

// Depth-first exploration (x + 1, x - 1, y + 1, y - 1) of the points not of colour f from
// (x, y), marking them 1 in `codes`. Empty points that are empty in the chain table and touch
// f are counted into `nombre` and e is tried on them (captures of f chains that were expected
// dead stand, the others are put back; the last liberties of f chains left in atari go to
// `ataris`); every other empty point is listed in `liste`, up to 10 (a count of 11 means more).
// When `taille` such counted points are reached while nothing is listed, the list's count
// becomes -1 (no eye space). Sets `oeiltrouve` on meeting a living e stone of `carteyeux`.
// Changes the board; the caller restores it.
void zonevideexploreoeil(int32_t& nombre, TListe liste, int32_t inutilise3, TListe ataris,
                         int32_t inutilise5, uint8_t e, uint8_t f, TPlateau& goban, TCarte& codes,
                         int32_t x, int32_t y, int32_t depuis, int32_t taille);

// For a first-line point: 1 when an opponent stone of e on the second line, two points along
// the edge, makes the first-line point between a vital point (stored in `vital`), 2 when a
// second, different vital point arises, 0 when none.
int32_t pointvitalbord(TPoint& vital, int32_t x, int32_t y, const TPlateau& goban,
                       const TCarte& codes, uint8_t e);

// True when (x, y) cannot be a real eye of e: an orthogonal neighbour holds the opponent, or
// two diagonal points do (one on an edge point).
bool oeilfaux(const TPlateau& goban, uint8_t e, int32_t x, int32_t y);

// True when the chain through (x, y), not counting (ex, ey) as a liberty, has exactly one
// liberty (stored in `liberte`), touches no enemy stone set in `carte` or in atari, and the
// opponent can play on that liberty without being in atari.
bool chaineatariprenable(const TPlateau& goban, const TCarte& carte, TPoint& liberte, int32_t x,
                         int32_t y, int32_t ex, int32_t ey);

}  // namespace moteur
