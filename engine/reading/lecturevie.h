#pragma once
// The life/capture count reading: how many points of colour c's area can the chain of colour b
// on (x, y) take away from c, c moving first and keeping the number down, b raising it? An
// alpha-beta search with a node budget that grows with the level, killer moves per depth,
// reply ordering, cut-offs on the running results of same-parity ancestors and on the limit
// L (half the look-ahead depth plus 3), and a transposition table (`tabletranspositionliaison`)
// for the depths 4 and above. Leaves are scored by the line scoring of sequences.h.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The count of the best line, 0 to L. a non-zero: c's only first move is a pass. T: the
// attacker's goal (an attacker's reply that holds the count at T or below ends its node).
// 0 < limit < L replaces L. When (x, y) does not hold b the result is the zone reading's,
// with none of the effects below. Adds its nodes to `noeudsdecision`, sets `lectureincomplete`
// when it reached its budget, writes `tabletranspositionliaison`; the board and `infochaines`
// come back unchanged.
int32_t lecturevieoucapture(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                            int32_t t, int32_t limite);

// The node budget of the count readings for a level, compared without sign: below 4 8192,
// 4 to 6 16384, 7 to 9 32768, any other value (the unset level -1 among them) 65536.
int32_t budgetlecturecompte(int32_t niveau);

}  // namespace moteur
