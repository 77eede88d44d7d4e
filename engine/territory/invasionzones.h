#pragma once
// The invasion criteria of the root. `invasionspossibles` scores every candidate point of both
// sides with the invasion test, on the position after the side's move there (installed from
// the point's analysis record), into the two "invasionforte" maps; the computer's map also
// gets the value of the dead stones its move revives. `zonesinvasionparpoint` then builds, for
// every point where the player could invade, the zone the invasion would take.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The four per-point arrays are the computer's and the player's dead maps after each move's
// full analysis, then the two sides' dead maps right after each move. The board is the root's
// working board, given back as it came, and so are `infochaines` and `pionsmorts`. Sets the
// invasion maxima; `drapeauinvasion` is 0 at the end.
void invasionspossibles(const TCarte& testvitordi, TPlateau& goban, TCarteEntiers& invasionordi,
                        TCarteEntiers& invasionjoueur, uint8_t ordi, uint8_t joueur,
                        const std::array<TCarte, 361>& analyseordi,
                        const std::array<TCarte, 361>& analysejoueur,
                        const std::array<TCarte, 361>& apresordi,
                        const std::array<TCarte, 361>& apresjoueur);

// Whether the computer's move at (x, y), which revives stones, links them to living ones: on
// the position after the move, the stone links both to the computer's stones alive before it
// and to the stones it revives.
bool invasionrelieemorts(const TPlateau& goban, uint8_t ordi, int32_t x, int32_t y);

// For every point with a positive player's invasion value, the zone of that invasion in its map
// of `zones` (the zone number k of the k-th such point in scan order); the player's other
// candidate points inside a zone get 1 on their own point. Nothing is built when the player
// has no invasion.
void zonesinvasionparpoint(const TPlateau& goban, const TCarteEntiers& invasionjoueur, uint8_t ordi,
                           uint8_t joueur, std::array<TCarte, 361>& zones);

}  // namespace moteur
