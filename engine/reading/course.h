#pragma once
// Capturing races between groups found dead: when the chain-status analysis finds a white
// group dead inside black walls and a black group dead inside white walls where the two
// touch, both cannot be dead. The effective liberties of each group are counted (eyes add the
// liberties of the chains around them, approach moves add the moves the enemy needs first) and
// the race codes are written into the status maps: -1 / -2 winner and loser of a decided
// race, -3 / -4 a race judged on a wider view, -5 too close to call.
//
// Race maps: 1 on every point (empty points and stones) of the dead regions of one colour; a
// counted group's points carry its count instead (0 for the points that are not its own).

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Counts the effective liberties of the dead group of `couleur` whose region of `course`
// holds (x, y) and writes the count on its points. (X, Y) is the analysed point of the status
// analysis; `avant` the dead map before it (pionsmortsavantstatut). Board and `infochaines`
// come back unchanged.
void comptelibertesgroupemort(TPlateau& goban, uint8_t couleur, uint8_t ennemi, const TCarte& avant,
                              TCarte& course, int32_t X, int32_t Y, int32_t x, int32_t y);

// Judges the race at the contact point (x, y) between the strong group (more liberties) and
// the weak one, and writes the codes (ecritstatutcourse). `traites` receives the region's empty
// points that carry both counts.
void jugecourse(const TPlateau& goban, uint8_t fort, uint8_t faible, TCarte& traites,
                const TCarte& cartefort, const TCarte& cartefaible, const TCarte& avant, int32_t X,
                int32_t Y, int32_t comptefort, int32_t comptefaible, int32_t x, int32_t y);

// True when, in the status map `etatstatutchaines` selects, p holds -1 and q -2, or p -3 and
// q -4; false when no map is selected.
bool coursedejadecidee(int32_t px, int32_t py, int32_t qx, int32_t qy, int32_t X, int32_t Y);

// Writes the codes of one race on the stones of `region` (1 on the race's points) flagged dead
// in this analysis: kind 1 decided (-1 strong, -2 weak), 2 wider view (-3, -4), 3 too close
// (-5). While `evaluationprofonde` is set no code is written; a kind 1 race instead revives the
// strong side's chains that both dead maps hold.
void ecritstatutcourse(const TPlateau& goban, TCarte& region, const TCarte& avant, uint8_t fort,
                       uint8_t faible, int32_t genre, int32_t X, int32_t Y, int32_t difference);

// The race stage of the chain-status analysis on its race maps (white and black dead regions).
void etapecourses(TPlateau& goban, TCarte& courseblanc, TCarte& coursenoir, const TCarte& avant,
                  int32_t X, int32_t Y);

// The same stage for the deep node evaluation, on marqueschainesstatut1 (white) and
// marqueschainesstatut2 (black); only while `evaluationprofonde` is set.
void analyseespacesyeux(TPlateau& goban, const TCarte& avant, int32_t X, int32_t Y);

}  // namespace moteur
