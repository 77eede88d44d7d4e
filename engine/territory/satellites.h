#pragma once
// The small routines of the per-side criteria pass: the link of a move between two groups, the
// capture re-reading of a dying stone, the territory margin of the position, the status
// balance after a move, the kill-and-revive value of a move, the filter of the "faiblesse"
// map, the cutting value added to "separation" and the joseki-mode trigger. Each that swaps
// `pionsmorts` or the chain table puts it back before it returns. `cote` 1 names the
// computer's records, 0 the player's.

#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// Sets `drapeauxpoint` of the point's record to 1 when the stones linked to the move belong to
// at least two groups.
void coupreliedeuxgroupes(const TPlateau& goban, uint8_t cote, int32_t x, int32_t y,
                          uint8_t couleur);

// When the stone on (x, y) is dead now but not in `morts` and not read yet: reads its capture
// with `morts` as the dead map; the stone stands: verdict 1 and `liste` holds the own stones
// linked to it that `morts` keeps alive; it is captured: verdict 2 and `liste` stays empty.
void lecturecapturecoupjoue(TPlateau& goban, TCarte& verdict, TListeCoords<361>& liste,
                            const TCarte& morts, int32_t prises, int32_t x, int32_t y,
                            uint8_t couleur, uint8_t adversaire);

// The computer's territory margin (`ecartterritoire`) by a smoothed influence over the board
// without the dead and the lone far stones; fills `carteterritoiresauvee`.
void estimeecartterritoire(const TPlateau& goban);

// Counts the dead stones of each colour after the move and keeps in the record the status
// changes of the played colour's stones against the whole-board analysis.
void bilanmortsapres(const TPlateau& goban, int32_t& noirs, int32_t& blancs, uint8_t cote,
                     int32_t x, int32_t y);

// The kill-and-revive value of the move; sets the "test tue" and "test vit" entries to 1 when
// it kills or revives stones, and the record's `comptemorts` and `compteinvasion`. `d1`: the
// dead map after the pass's preparation, `d0`: before it.
int32_t valeurfaitmort(const TListeCaptures& captures, uint8_t cote, int32_t x, int32_t y,
                       const TCarte& d1, const TCarte& d0, uint8_t& testtue, uint8_t& testvit,
                       uint8_t couleur, uint8_t adversaire, const TPlateau& goban);

// Under the defender strategy, clears the small local-reading values off the own area (all of
// them after a pass).
void filtrefaiblesse(TCarte& carte, uint8_t couleur);

// The cutting value of the move: enemy stones its point separates from their friends.
// `liste` holds the own stones the move took out of atari; the move's point is appended.
void bonuscoupureseparation(const TCarte& morts, const TCarte& d1, TListeCoords<361>& liste,
                            const TPlateau& goban, const TPlateau& avant, int32_t x, int32_t y,
                            int32_t& separation, uint8_t cote);

// Sets `modejoseki` when a book point of an occupied-corners game is tried.
void testmodejoseki(int32_t x, int32_t y);

}  // namespace moteur
