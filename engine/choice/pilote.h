#pragma once
// The move-choice driver: once the entry has rebuilt the position, it prepares the search
// context of the decision (the dead-stone passes of the whole board, the groups, the simple-ko
// mark, the cleared criterion maps), runs the root of the search once, and applies the pass
// rules: a pass becomes a rescue move when there is one, a move inside the computer's own
// territory becomes a pass after the opponent passed, and under area scoring a pass becomes a
// safe neutral fill.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The computer's move for `couleur` on `goban` (the game position), after the player's last
// move (x1, y1) and the one before (x2, y2). On return `coup` holds the point, or x = 0 with
// `ordipasse` = 1 for a pass.
void choixducoupordi(TPoint& coup, uint8_t couleur, const TPlateau& goban, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2);

// The steps of the driver, in order: the context and the start-of-turn dead maps, with the
// simple-ko mark of the opponent's last capture; the root of the search; the pass rules.
void preparedecision(uint8_t couleur, const TPlateau& goban, int32_t x1, int32_t y1);
void lanceracine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void conclutdecision(TPoint& coup);

// The first empty point in row order that is playable, not forbidden by ko and not next to a
// chain in atari; (0, 0) when there is none. The answer of a search that was abandoned.
void premiercoupsur(const TPlateau& goban, uint8_t couleur, TPoint& coup);

}  // namespace moteur
