#pragma once
// The fuzzy-territory map ("flou") and the all-out attack. After the per-side criteria pass,
// the search spreads the "flou" values over the computer's influence area, multiplies them by
// 5 when the position is quiet (or notes the danger when it is not), and decides whether the
// computer, far behind, must attack at all costs (`attaqueafond`).
//
// The maps are the search node's criterion maps under their titles: "flou" (int), "faiblesse"
// (byte), each side's "faitmort" (int), "test tue" and "test vit" (byte); the first of a pair is
// the computer's, the second the player's.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Every empty point of `couleur`'s influence area takes the largest neighbour value less 1
// when that is more than its own, or 5 when no neighbour has a positive value; one pass over
// the map as it was.
void cartefaiblesse(TCarteEntiers& flou, const TPlateau& goban, uint8_t couleur);

// The danger test, then, in a quiet position, "flou" times 5 (only on the points the
// computer's "test tue" marks when a "faitmort" value above 6 makes it partial); the isolated
// points of `couleur`'s influence that cartefaiblesse set to 5 keep 5. Sets `yadudanger` or
// `etatterritoireflou`.
void multiplieterritoireflou(const TPlateau& goban, TCarteEntiers& flou,
                             const TCarteEntiers& faitmortordi, const TCarteEntiers& faitmortjoueur,
                             const TCarte& faiblesse, const TCarte& testtueordi,
                             const TCarte& testvitordi, const TCarte& testtuejoueur,
                             const TCarte& testvitjoueur, uint8_t couleur);

// Sets `attaqueafond` when the attacker strategy, the occupied corners and a lost game allow
// it and the global evaluation is -10 or worse, or nothing on the board is at stake: no weak
// point of the player's area (`couleur`), no "faitmort" value above 6, "test tue" above 2 or
// "test vit" above 1 of the computer. Clears it otherwise.
void testattaqueafond(const TPlateau& goban, const TCarteEntiers& flou,
                      const TCarteEntiers& faitmortordi, const TCarte& faiblesse,
                      const TCarte& testtueordi, const TCarte& testvitordi, uint8_t couleurordi,
                      uint8_t couleur);

}  // namespace moteur
