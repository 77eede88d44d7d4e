#pragma once
// The capture reading of a chain: with the chain's opponent moving first, can the chain be
// captured within the reading depth of the level, or does it escape? The heavier of the two
// tactical readings, used where the life of a group is at stake (the whole-board capture
// passes, the second-eye test, criteria after a trial move).
//
// A depth-first search: the attacker moves at odd depths and may pass, the defender at even
// depths. After every defender move the static escape test (fuitestatique.h) ends the line as
// escaped when the chain is already safe. Beyond the horizon only forcing moves are read, down
// to depth 16. Ko captures and repeated moves are recognised, refutations found deeper are fed
// back as candidates, and positions are remembered per depth in `tabletranspositioncapture`.
//
// The board, `infochaines` and `pionsmorts` come back as they were. The reading adds its nodes
// to `noeudslecturelocale`, sets `capturebudgetdepasse` past 50,000 nodes (and narrows, with
// `tablecaptureactive` off until it returns, when it gets its old value back), and keeps
// `drapeaupassecapture` at 0 while it reads. Not re-entrant.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// 1 when the chain on (x, y) escapes, 0 when it is captured. `mode` is the number of stones the
// stone on (x, y) captured when it was just played: 1 with a lone stone in atari there means it
// has just taken a ko, and its last liberty is forbidden to the attacker's first move.
bool lecturecapture(TPlateau& goban, int32_t x, int32_t y, int32_t mode);

}  // namespace moteur
