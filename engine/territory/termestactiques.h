#pragma once
// Move terms of what a candidate stone does to the chains in contact with it: enemy chains it
// catches in a ladder or puts in atari without a counter-capture, own stones it takes out of
// atari, enemy stones that become dead, own first-line stones the enemy can block or capture
// with hanes; and the correction of one point's dead flag or eye mark before the terms run.
//
// The contract is that of the position terms (engine/territory/termesposition.h): the board
// holds the candidate stone on (x, y), the score is the caller's running value, and amounts
// are added when the stone (or the mover) has the reference colour, subtracted otherwise.
// Terms that play moves give the board and `infochaines` back as they found them.

#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// The depth weight of the atari terms: 5 at depth 1, 3 at depth 2, 2 at depths 3 and 4, 1
// deeper.
int32_t poidsprofondeur(int32_t profondeur);

// n times the ladder weight (7, 5, 3, then 2 from depth 2 on; nothing at the root) for each
// enemy chain of n stones next to the candidate that is in atari, cannot capture back and is
// caught in a ladder when it extends. `morts` is the dead map of the node's depth.
void bonusesca(const TCarte& morts, TPlateau& goban, int32_t& score, uint8_t reference,
               int32_t prises, int32_t profondeur, int32_t x, int32_t y);
// The own stones taken out of atari (below depth 4), or the stones captured (from depth 4).
void bonuspierresenatari(const TPlateau& goban, int32_t& score, int32_t profondeur, int32_t prises,
                         int32_t enatariavant, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t reference);
// The first enemy chain next to the candidate in atari that cannot capture back: the depth
// weight, twice on the first line.
void bonusatarisanscontreprise(const TPlateau& goban, int32_t& score, uint8_t reference,
                               int32_t prises, int32_t profondeur, int32_t x, int32_t y);
// The enemy stones of the mover's opponent that the move turned dead, against the dead maps of
// the node's depth (`morts`) and of its parent (`mortsparent`). The stones the move captured
// (`prises`) count as the stones it left dead on the board do: a capture kills no less than a
// net, which the position score would otherwise favour (its dead stones count 10 each).
void bonuspierresmortes(const TPlateau& goban, int32_t& score, int32_t profondeur, uint8_t joueur,
                        uint8_t reference, const TCarte& morts, const TCarte& mortsparent,
                        const TListeCaptures* prises = nullptr);
// 5 per point of a crawl of P along the first line that Q can block on the candidate's inner
// neighbour with a stone the capture reading does not take. Nothing while `garde` > 0.
void malusvoisinsprenables(int32_t& score, TPlateau& goban, int32_t garde, int32_t x, int32_t y,
                           uint8_t p, uint8_t q);
// -10 per edge side where the enemy's hanes capture a lone low own stone pressed against an
// enemy stone; the stone found capturable is flagged dead, and an already flagged one takes
// the malus without a reading.
void maluspierrebordprenable(TPlateau& goban, int32_t x, int32_t y, int32_t& score, uint8_t propre,
                             uint8_t ennemi);
// Corrects the point (x, y) when the mover has the reference colour: `ravive` set, a dead
// chain that can reach two eyes comes back to life under the defender strategy; `ravive` and
// `garde` clear, a lone dead stone in the reference colour's territory gets its eye mark.
void pierremortedanslazone(uint8_t garde, uint8_t ravive, int32_t inutilise, int32_t x, int32_t y,
                           const TPlateau& goban, uint8_t reference, uint8_t joueur);

}  // namespace moteur
