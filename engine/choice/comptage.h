#pragma once
// The count of a finished Go game: which stones are dead, which chains live in seki, which
// empty points belong to whom, and both scores under the game's rule (territory scoring, or
// area scoring for rule bytes 1, 2 and 6). The scores carry no komi.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Fills the territory map (codes 0 to 8, see `comptepartiego`) and both scores of `goban`,
// with the prisoners `prisonniersnoir` / `prisonniersblanc` and, under rule byte 6, one point
// for each pass of the opponent in `coups`.
void comptagefinal(TPlateau& goban, int32_t& scorenoir, int32_t& scoreblanc,
                   TCarteEntiers& territoire, const THistoriqueCoups& coups);

}  // namespace moteur
