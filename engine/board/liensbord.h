#pragma once
// Edge link shapes. Along the edge, stones two or three points apart, one on the first line
// and one on the second, hold together while the points between them are free of enemy
// stones and both stones have more than two liberties. The two shapes are tried under the
// eight orientations of the board. Both routines only read the board and the engine tables.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// 1 when the stone on (x, y) is linked by an edge shape to a stone of its colour that is set
// in `ensemble`.
uint8_t lienbordaunemarque(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y);

// 1 when the stone on (x, y) is linked by an edge shape to a stone of its colour that is not
// set in `marques`; `sortie` receives that stone, (0, 0) when there is none.
uint8_t chercheliendebord(const TPlateau& goban, const TCarte& marques, int32_t x, int32_t y,
                          TPoint& sortie);

}  // namespace moteur
