#pragma once
// Critical link points: a link point of the group-link table (engine/connection/liaisons.h)
// matters most when the opponent could take it first and the pair could then be joined nowhere
// else. For each candidate point that both sides could play and that links new chain pairs,
// and each such pair close to the point, the opponent takes the point and every other way of
// joining the pair is tried; when none works the pair is marked critical in the table and the
// record's link flags get bit 0x04. The search runs it right after the table is filled; it
// does nothing at the levels 1 to 3.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Fills the critical bits for the computer's link points, then for the player's. The board
// and `pionsmorts` come back as they were; `infochaines` is as on entry, or a copy of
// `infochainespartie` once the search for other link points has run.
void cartecoupuresliaisons();

// The local zone of (x, y) for the chains of `couleur`: 1 on the empty points of the 3 x 3
// window and on the chains with a stone in it, 2 on the other empty points of the 5 x 5 window
// and the other chains with a stone in it, 0 elsewhere.
void marquezonelocale(const TPlateau& goban, TCarte& zone, uint8_t couleur, int32_t x, int32_t y);

// 1 when the chains headed at a and b are close enough to be examined: both in the zone, and
// either both at 1, or one at 1 and the other at 2 in another connected group; else 0.
uint8_t pairedanszone(const TPoint& a, const TPoint& b, const TCarte& zone);

// 1 when, after the opponent of the side has played on (x, y), the side (1 the computer, 0 the
// player) can still join the chains headed at a and b by one move elsewhere: a point that links
// the pair in the table, or one the search for other link points finds (run once per pair and
// side in each call, flagged by `extensionab` and `extensionba`). The board, `infochaines` and
// `pionsmorts` come back as they were.
uint8_t liaisonremplacable(TPlateau& goban, uint8_t& extensionab, uint8_t& extensionba, int32_t x,
                           int32_t y, const TPoint& a, const TPoint& b, uint8_t cote);

// The other candidate points of the side whose move connects the chains headed at a and b
// (their record does not already count both chains as reached): each one found gets the pair
// and gain bits in the table, bit 0x02 in its record's link flags, and is appended to
// `alternatives` (a whole-board list, so never full). `pionsmorts` comes back as it was,
// `infochaines` as a copy of `infochainespartie`.
void autrespointsdeliaison(TListe alternatives, const TPoint& a, const TPoint& b, uint8_t cote);

}  // namespace moteur
