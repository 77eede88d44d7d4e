#pragma once
// Groups shut into a small region by the other colour. `tuejoueurenlentourant` scores the
// computer's moves that leave player stones enclosed where they cannot live (into the player's
// survival map, the computer taking the player's vital point); `survieordi` scores the
// computer's moves that rescue its own enclosed stones (into the computer's survival map,
// lowering the fortification value of the point). A region counts when the enclosed-region
// reader, in its test-only form, accepts it; it accepts none at level 3 or below, so these
// criteria then score nothing.
//
// The search runs the first right after the survival criterion and the second right after the
// fortification criterion. Board, `infochaines` and `pionsmorts` are as on entry when they
// return.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

void tuejoueurenlentourant(TCarteEntiers& cartesurviejoueur, TPlateau& goban, TListe listesurvie,
                           TListe candidats);

// `essaicaptureordi`: the computer's trial-capture cache of the survival criterion.
void survieordi(const TCarte& essaicaptureordi, TCarteEntiers& cartesurvieordi,
                TCarteEntiers& fortification, TPlateau& goban, TListe candidats);

// After a kill on (x, y) of value V that leaves no living player stone in the region `U`: the
// region's other computer candidates with a player's survival value lend the largest to
// (x, y); those that would themselves kill fewer than V - 1 stones of the region drop to 10.
void diminuesurviejoueur(const TPlateau& goban, const TCarte& U, TCarteEntiers& cartesurviejoueur,
                         int32_t V, int32_t x, int32_t y);

}  // namespace moteur
