#pragma once
// The Atari Go exhaustive solver: an AND-OR proof search over the empty points that decides
// whether the side to move (the root player) can force the first capture, with the quick
// forced-capture search it leans on. Captures are read from the chain table, no stone is ever
// removed: the first capture ends a line. Both searches play on the caller's board and chain
// table and give them back unchanged.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Passes add plies, so a line can be longer than the board has points: a side that cannot
// play passes, and the other side can then always play. Every per-depth array is sized for
// the deepest such line.
inline constexpr int32_t profondeurmaxatarigo = 2 * 81 + 2;

// Result kinds of calcultout.
inline constexpr int32_t calculrien = 0;          // no move
inline constexpr int32_t calculgagne = 1;         // a proven win, with its first move
inline constexpr int32_t calculmoinsmauvais = 2;  // no proof; the move refuted latest

// The proof search from `goban` with `couleurracine` to move.
// - limite: 0 for none, else an odd depth limit (the root player moves at the horizon);
// - complet: full mode (forward pruning tuned by level and empty points, refutation memory,
//   the endgame pre-search at class 7); off for the bounded winning-line searches;
// - bases: the database switch (lets the pre-search run on 27 to 30 empty points);
// - filtreracine: at the root, drop symmetric duplicates and keep only the allowed points
//   (full mode) or try them first.
// The class is read from `configpartie.niveau`.
void calcultout(const TCarte& autorises, int32_t& genre, int32_t limite, bool complet, bool bases,
                bool filtreracine, uint8_t couleurracine, uint8_t autrecouleur, TPlateau& goban,
                TPoint& coup);

// Whether `couleur` (to move) forces a capture within `budget` plies (2, 4, 6 or 8), ladders
// being followed beyond the budget. With `restreint` its first move is taken from
// `candidats`. `coup` gets the first move of the line; it stays (0, 0) when the first ply's
// generation already shows a capture. A `decalage` above 0 is the solver's depth at the call:
// the proven results of the first two plies then go into the running solver's tables (`hash`
// is then the solver's position hash); with 0 nothing outside this search changes.
bool capturerapide(TListe candidats, bool restreint, uint8_t couleur, uint8_t autre,
                   TPlateau& goban, int32_t decalage, int32_t budget, int32_t hash, TPoint& coup);

// True when a chain of the colour is in atari (one liberty).
bool chaineenatari(const TPlateau& goban, uint8_t couleur);

}  // namespace moteur
