#pragma once
// Existing dangerous cuts: the cuts that either side can make at once, and what a move changes.
//
// - `valeurcoupuredangereuse` values a cut: with a cutting stone just played, it recognises
//   the cutting shapes around it, confirms by the separation reading that the cut holds, plays
//   it out and counts what it wins (weak stones torn from their strong group, territory and
//   influence lost, stones whose status changes, weak stones of the cutter joined to a strong
//   group), less what other criteria already give the point.
// - `coupuresdangereusespossibles` is the criterion the search runs after cut prevention: the
//   value of every candidate cut of each side goes into the "coupure dangereuse" map, and for
//   the player's cuts the computer's neighbouring moves that defuse them are credited too.
// - `consequencesducoup` scores, for the new-cut criteria (engine/connection/
//   nouvellescoupures.h), the stones and points whose fate depends on who plays a point.
//
// All three work on the working state (board, `infochaines`, `pionsmorts`, `carteterritoire`,
// `carteinfluence`, `carteyeux`) and the analysis records of the candidates, and give the state
// back as they found it.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The value (0 or more) of the cut by `e` on (x, y) against `f`; the board, `infochaines` and
// `pionsmorts` hold the position after e's stone there. `mortsreference` goes to the
// separation reading (`mode` 0 to 3); `survie`, `autre1` and `autre2` are what other criteria
// give the point, subtracted from the value; the weak and strong-link maps are the cut side's
// and the cutter's; a positive `valeurtuage` lets a dead cut stone decide the cut at once.
int32_t valeurcoupuredangereuse(TPlateau& goban, const TCarte& mortsreference, int32_t survie,
                                int32_t autre1, int32_t autre2, const TCarte& faiblescoupe,
                                const TCarte& fortscoupe, const TCarte& faiblescoupeur,
                                const TCarte& fortscoupeur, uint8_t f, uint8_t e, int32_t mode,
                                int32_t valeurtuage, int32_t x, int32_t y);

// The criterion: raises `coupuredangereuse` on the candidate cuts of both sides and on the
// computer's defences of the player's cuts, appends them to `candidats`, raises
// `maxcoupurejoueur` and `maxcoupureordi`. Nothing at the levels 1 to 3.
void coupuresdangereusespossibles(
    TPlateau& goban, TCarteEntiers& coupuredangereuse, const TCarteEntiers& survieordi,
    const TCarteEntiers& surviejoueur, const TCarteEntiers& fortificationordi,
    const TCarteEntiers& fortificationjoueur, const TCarteEntiers& invasionforteordi,
    const TCarteEntiers& invasionfortejoueur, uint8_t ordi, uint8_t joueur, TListe candidats);

// The score of the point (x, y): the position after the mover's stone there against the
// position after the other side's. The mover is the player when `joueurdabord` is not 0.
// `exclus`: stones taken as dead and left out of the score; the other side's stones that die
// after the mover's stone join it, each counted in `morts` and flagged (0x100) in the records.
// `gardes`: the mover's stones kept alive after its move and dead after the other's, when
// `nombregardes` is positive. Empty points are scored by the influence alone while `valeur` is
// below `seuil`.
int32_t consequencesducoup(TPlateau& goban, TCarte& exclus, const TCarte& gardes, int32_t& morts,
                           int32_t nombregardes, int32_t valeur, int32_t seuil, int32_t x,
                           int32_t y, uint8_t joueurdabord);

}  // namespace moteur
