#pragma once
// Ladders: a chain in atari extends on its last liberty while the chaser keeps putting it back
// in atari. Two readers: the plain-board reader used by the chain-status analysis and the
// criteria (`lectureescalier`, `detectesca`, `carteescaliers`; 1000 = caught), and the reader
// of the capture/escape reading, which keeps the chain table current as it goes
// (`lectureescaliernouveau`; 1 = caught). Every reader gives the board (and the chain table)
// back as it found them.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Plain-board ladder reading.

// The chased side extends on (x, y), its chain's last liberty; `vus` holds the chased chain
// (marked by the caller) and every extension made so far. `resultat`: 1000 when caught, left
// or set to another value (0) when the chain escapes; nothing happens when it is already 1000.
void lectureescalier(TCarte& vus, TPlateau& goban, uint8_t& chasseur, uint8_t& chasse, int32_t x,
                     int32_t y, int32_t& resultat);
// True when the chain on (x, y), which has exactly two liberties, is caught by a ladder that
// the chaser starts on one of them. Mode 1: any adjacent enemy chain in atari saves it; other
// modes: only one whose liberty is not one of the chain's two. A chain without exactly two
// liberties is not read (false). Needs `infochaines` in step with the board.
bool detectesca(TPlateau& goban, int32_t mode, int32_t x, int32_t y);
// 0 everywhere but on the head stone of every chain of `couleur` that has two liberties and
// is caught by a ladder (detectesca mode 1), which gets the chain's stone count.
void carteescaliers(TPlateau& goban, uint8_t couleur, TCarte& sortie);

// ---------------------------------------------------------------------------
// Ladder reader of the capture/escape reading.

// 1 when the owner's extension on the empty point (x, y) is caught by a ladder of the chaser,
// 0 when it escapes. `infochaines` must agree with the board.
uint8_t lectureescaliernouveau(TPlateau& goban, int32_t x, int32_t y, uint8_t proprietaire,
                               uint8_t chasseur);
// Walks the chain through (x, y): `nombre` 2 with both liberties, 4 when an adjacent chain of
// the other colour is in atari, otherwise the liberties found (0, 1, or 3 for more than two).
void deuxlibertesescalier(const TPlateau& goban, TPoint& premiere, TPoint& seconde, int32_t& nombre,
                          int32_t x, int32_t y);

}  // namespace moteur
