#pragma once
// Territory counts of a position: the points each colour owns on a board, given the dead
// stones of `pionsmorts`. Neither count adds komi, the game's prisoners or the handicap, nor
// looks at the scoring rule: the callers add those.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Area count by closed regions: a region of empty points and dead stones whose bordering
// living stones all have one colour belongs to that colour, which scores each of its points
// and once more each dead stone of the other colour in it (point and prisoner). Regions that
// meet no living stone, or both colours, count for nobody. `mortes` is cleared, then set to 1
// on every dead stone inside a region owned by the other colour.
void comptageterritoire(TCarte& mortes, const TPlateau& goban, int32_t& blancs, int32_t& noirs);

// Point-by-point count: an empty point belongs to the colour its four lines reach
// (`proprietairepoint` up to `distance`); a neutral point whose two full lines hold no living
// stone takes its `carteterritoire` owner. Each dead stone adds `valeurmort` to the other
// colour. `inutilise1` and `inutilise2` are passed by callers and not read.
void comptageterritoiredeuxcamps(int32_t& noirs, int32_t& blancs, int32_t valeurmort,
                                 int32_t distance, int32_t inutilise1, int32_t inutilise2,
                                 const TPlateau& goban);

}  // namespace moteur
