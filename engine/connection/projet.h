#pragma once
// The plan test: when the computer is well ahead and the position is calm, does a candidate
// start a short plan of one-point jumps that secures the lead however the player answers? The
// computer plays the candidate, the player answers on a liberty beside the last plan stone,
// the computer jumps one point from its previous plan stone, the player answers again, the
// computer jumps once more, and the final position is scored against the lead to keep. Points
// whose plan works get a bonus in the "test projet" map; up to four of them become candidates.
//
// Also here: the board transform that fills the gap points of a stone's one-point jumps, which
// the link value of a point (engine/strength/risqueseparation.h) uses.
//
// Every routine plays its trial stones on the caller's board and gives back the board,
// `infochaines` and `pionsmorts` as it found them.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The plan search gives up (the plan fails) once `noeudslecturelocale` passes this.
inline constexpr int32_t budgetprojet = 10000000;

// The plan tests of one node. `classes`: the computer's class map of the per-side pass; the
// points worth 1 or 11 are tested, any positive point may be a jump target, and its cell
// (1, 1) holds the lead value v to keep (0: no test). `mortsparpoint`: per point the dead map
// after the computer's stone there. `plan`: the "test projet" map. A is the mover (the
// computer), D the defender. When the gates hold (see projet.cpp) each point already non-zero
// in `plan` is kept and sets `testprojetretenu`; each untested point of class 1 or 11 whose
// plan works gets v x 10 in `plan` and sets `testprojetretenu`. The class map ends with 1 on the
// points `plan` held at entry, 0 elsewhere (both maps end cleared when a gate fails). The
// retained points go to `candidats`, the four farthest from A's stones in its own territory
// when there are more than four.
void testprojet(TListe candidats, const std::array<TCarte, 361>& mortsparpoint, TCarteEntiers& plan,
                TCarteEntiers& classes, TPlateau& goban, int32_t profondeurmax, uint8_t a,
                uint8_t d);

// 1 when the plan that starts with A's stone on (x, y), already on the board, reaches the value
// v against every defence within `profondeurmax` plies, else 0. Adds its nodes to
// `noeudslecturelocale`.
uint8_t lectureprojet(const TCarteEntiers& classes, TPlateau& goban, int32_t x, int32_t y,
                      int32_t v, int32_t profondeurmax, uint8_t a, uint8_t d);

// The mover's one-point jumps from its stone on (x, y), towards x + 2, x - 2, y + 2, y - 2:
// gap and target empty, the target positive in `classes`, the stone's chain above two
// liberties, no stone of the defender `d` beside the gap or the target (on the second line the
// flank on the inner side of the gap is excused). Empties `liste` first.
void sautsprojet(TListeCoords<4>& liste, const TCarteEntiers& classes, const TPlateau& goban,
                 int32_t x, int32_t y, uint8_t d);

// The leaf score of a plan: `ligne`[0] the tested point, `ligne`[1..c] the moves after it (x = 0
// for a pass). True when one of A's follow-up stones stands in A's area or is linked, and the
// points A would close plus the plan stones' own worth reach v.
bool evaluationprojet(const std::array<TPoint, 21>& ligne, int32_t c, int32_t v,
                      const TPlateau& goban, uint8_t a, uint8_t d);

// The distance of the empty points from `couleur`'s stones in its own territory: 1 on those
// stones, k on the empty points first reached by the k-th widening, 0 out of reach. An int map,
// so that a long winding path keeps its distance.
void distancezonepropre(const TPlateau& goban, TCarteEntiers& carte, uint8_t couleur);

// A 4-neighbour of (x, y) is non-zero in the map.
bool voisinmarqueprojet(const TCarteEntiers& carte, int32_t x, int32_t y);

// On a scratch board: fills with `propre` the gap of each one-point jump of the stone on
// (x, y) towards a stone of `propre` whose chain has more than two liberties (read from
// `infochaines`), when no stone of `ennemi` flanks the gap (the inner flank is excused on the
// second line), and from the second line the edge point below when one side of it is free.
// Directions +x, -x, +y, -y, each seeing the fills before it.
void remplitsautsdunpion(TPlateau& goban, int32_t x, int32_t y, uint8_t propre, uint8_t ennemi);

}  // namespace moteur
