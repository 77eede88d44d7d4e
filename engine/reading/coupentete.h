#pragma once
// Move ordering shared by the readings: bring a remembered move (a killer, a refutation) to a
// given place of a candidate list.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// When `coup` stands in the list at an index at or after `position`, moves it to `position`
// and shifts the entries between one place later, keeping their order; otherwise the list is
// unchanged. The board is not read.
void coupentete(const TPlateau& goban, const TPoint& coup, TListe liste, int32_t position);

}  // namespace moteur
