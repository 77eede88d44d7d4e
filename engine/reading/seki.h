#pragma once
// Two corrections to the dead-stone map after the capture readings and the chain-status
// analysis: chains in seki (they share liberties that neither side can fill) are alive, and
// two adjacent chains of opposite colours that are both flagged dead, each with more than one
// liberty, cannot both die.
//
// The seki test reads liberties from `infochaines`, which must describe the board passed. The
// exclusion map holds the stones the caller already found capturable: such a stone may not
// border a seki unless it is a single stone in atari.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Scans the empty points (x outer, y inner); at each seki found sets `trouve` to 1 (never
// clears it) and clears `pionsmorts` on its points whose liberty byte is not 1 (stones in atari
// touching the seki keep their flags). With `trace` not 0 writes "SEKI en :x-y" per start point.
void detectseki(int32_t& trouve, const TCarte& exclusion, const TPlateau& goban, uint8_t trace);

// detectseki when `etatstatutchaines` <= 0. Otherwise only stones are cleared, and each also
// gets -6 in the status map and 0 in the second map selected by `etatstatutchaines` (2 and 3:
// the records of (rx, ry)).
void detectseki2(int32_t& trouve, const TCarte& exclusion, const TPlateau& goban, uint8_t trace,
                 int32_t rx, int32_t ry);

// Whether the empty point (x, y) is part of a seki; depth 1 for the start point, which clears
// `vus` itself. On success `vus` holds the seki: its empty points and the stones of its chains.
bool testseki(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y, TCarte& vus,
              int32_t profondeur);

// Clears the dead flags of every pair of adjacent opposite-colour chains that are both flagged
// dead, not excluded, not in atari and not of status -3 in `statut`; `trouve` 1 when any pair
// was found, `marques` 1 on the revived chains.
void detectesemaimorts(const TCarte& exclusion, uint8_t& trouve, TCarte& marques,
                       const TCarteEntiers& statut, const TPlateau& goban);

// The point tests: the start point of a seki touches only chains of two liberties, of both
// colours, none excluded; a further point touches no empty point and no chain of more than two
// liberties, and an excluded stone only when it is a single stone in atari.
bool pointsekidepart(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y);
bool pointsekisuite(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y);

// The chain walk of the seki test (x + 1, x - 1, y + 1, y - 1): marks the chain's stones in
// `vus` and appends its unvisited liberties (marked too); an excluded enemy stone that is not a
// single stone in atari sets the list's count to -1 and stops the walk.
void listelibertessekirec(const TPlateau& goban, TListe liste, int32_t inutilise, TCarte& vus,
                          const TCarte& exclusion, int32_t x, int32_t y, int32_t depuis);

}  // namespace moteur
