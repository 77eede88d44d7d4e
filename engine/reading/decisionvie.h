#pragma once
// Life and death of an enclosed region: can the stones of the enclosed colour inside the
// region reachable from a point, without crossing the surrounding colour, make two eyes?
// The region's empty points are listed (at most 10; more is alive without search), small eye
// spaces are dead at once, a square of four is dead, and otherwise pairs of listed points are
// tried with the possible-eye test (engine/board/oeil.h).

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Judges the region of (x, y) on `goban` (walls closed; changed during the decision and
// restored before returning). S is the position before the walls were closed: the stones to
// flag are found on it. e is the enclosed colour, f the surrounding one, c the side the caller
// plays for (2: the colour of the stone on (x, y)). P lists the liberties of chains the wall
// closing removed; `tailleregion` is the region's empty-point count measured by the caller.
// resultat: 1000 alive, 0 dead (the e stones of the region flagged in `pionsmorts`), or, with
// `etatstatutchaines` above 0, a small positive eye score of a living region.
void decisionvie(TListe P, TPlateau& goban, const TPlateau& S, uint8_t e, uint8_t f, uint8_t c,
                 int32_t& resultat, int32_t tailleregion, int32_t x, int32_t y);

// The same decision without marking: true when the region lives. The board copy stands for
// S; `marques` spares the region when one of its e stones has a positive entry there; an
// empty P makes it dead at once. Nothing global is written but by the exploration.
bool decisionviesansmarque(const TCarteEntiers& marques, TListe P, int32_t inutilise,
                           TPlateau& goban, uint8_t e, uint8_t f, uint8_t c, int32_t x, int32_t y);

// Looks for a 2 x 2 block of empty region points (codes 1). resultat: 1000 none; 0 the listed
// eye space is exactly that square of four; 500 a square inside a larger space: the block's
// codes become 2 and the list keeps the points still coded 1 (its header's y carries the
// square bonus when `etatstatutchaines` is above 0).
void testcarrevide(const TPlateau& goban, TCarte& codes, TListe liste, int32_t& resultat);

}  // namespace moteur
