#pragma once
// The forced-move criterion: at which candidate points does a side's stone start a forcing
// sequence that ends with two or more separate enemy units capturable? The enemy can save only
// one, so the point is worth the cheapest of them. Both sides are scored over their candidate
// points, from the per-point analysis records of the per-side criteria pass (the position after
// the side's stone there, its chain table and dead maps) and the weak-chain maps of the
// weak-group criteria; the search itself is recherchecoupforce.h.
//
// Everything the criterion changes while it works (the board, `infochaines`, `pionsmorts`, the
// side's strong-stone cell of the point) is put back before it moves on.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/strength/recherchecoupforce.h"

namespace moteur {

// The maximum depth the criterion gives the search.
inline constexpr int32_t profondeurcoupforce = 4;

// The criterion: clears both forced-move maps, then for every candidate point of the computer
// (of the player) writes the value of the reading of the position after the side's stone there
// into the side's map ("coup force mort ou invasion"); each scored point is appended to
// `candidats` and traced, and may lower `coupforcemin` to value div 20. The board,
// `infochaines` and `pionsmorts` come back as they were. The two strong-invasion maps are
// handed to the computer's and to the player's readings, which do not read them.
void coupforce(TListe candidats, TPlateau& goban, TCarteEntiers& coupforceordi,
               TCarteEntiers& coupforcejoueur, const TCarteEntiers& invasionforteordi,
               const TCarteEntiers& invasionfortejoueur);

// The reading of one point: `goban` holds the position after the side's trial stone on (x, y),
// with `infochaines` and `pionsmorts` of that position; `morts` is the reference dead map (its
// enemy stones count as dead); `invasionforte` is a strong-invasion map the callers hand over
// and the reading does not read; `cote` 1 the computer's side, 0 the player's; `liens` marks the
// candidates whose stone connects to the side's strong stones. 0 when the stone starts no
// forcing sequence worth anything or captures fewer than two units, else the cost of the
// cheapest unit (1 to 10,000). Board, `infochaines` and `pionsmorts` come back as they were.
int32_t lecturecoupforce(TPlateau& goban, const TCarte& morts, const TCarteEntiers& invasionforte,
                         int32_t cote, const TCarte& liens, int32_t profondeurmax, int32_t x,
                         int32_t y);

// After a successful search: the enemy chains of `goban` that the capture map marks (alive, not
// flagged in `pionsmorts` nor in `morts`) numbered as units 1..k in the capture map, which is
// rewritten; returns k. With three units or more of which two or more were captured as parts
// of one chain made of several starting chains, each such chain becomes one unit, numbered
// first, and the single captures follow. The board comes back as it was.
int32_t unitescapturees(TContexteCoupForce& z, TPlateau& goban, const TCarte& morts);

// At least two empty neighbours of (x, y) lie in `couleur`'s territory or influence and have
// together at least five empty neighbours in that area other than (x, y).
bool ouverturesurzone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);

// Adds 1 to the map on every empty point for each walk of 1 to `longueur` - `pas` + 1 steps
// through empty points from (x, y) that ends there (walks may turn back). Callers pass pas 1.
void diffusionvidesrec(const TPlateau& goban, TCarte& carte, int32_t longueur, int32_t x, int32_t y,
                       int32_t pas);

}  // namespace moteur
