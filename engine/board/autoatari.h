#pragma once
// The self-atari test: would a stone of a colour on an empty point be left in atari, or
// without liberties, without capturing anything? Readings and link tests treat such a point
// as unplayable for that colour. Only the engine state is read; nothing changes.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// 1 when a stone of `couleur` (0 or 1) on the empty point (x, y) would be a self-atari or a
// suicide, 0 when it is safe or captures. Liberties come from `infochaines`, which must match
// the board. On the second line, while `drapeaupassecapture` is set, the stricter rule below
// decides.
uint8_t testautoatari(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// The second-line rule: also a stone with two liberties that the opponent can chase onto the
// first line.
uint8_t testautoatarilignedeux(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

}  // namespace moteur
