#pragma once
// Wall closing: `fermeturemurs` transforms a board for one colour so that the colour's walls
// become closed lines. It writes the colour into the empty points that fill the usual gaps of
// a wall (one- and two-point gaps, diagonal steps, the space between a third- or fourth-line
// wall and the edge, the first line under strong stones), so that an empty region the colour
// surrounds in Go terms is enclosed by its stones and a plain region fill recognises it.
//
// The transform works on the caller's copy of a board: it changes that board and nothing
// else. Empty points may receive the colour; the opponent's colour is never written and no
// stone is removed for good. Liberties are read from `infochaines`, which must describe the
// board as it was before the transform.
//
// The careful flag: when non-zero, a deferred fill is written only on a point that is still
// empty and still has a neighbour not of the colour, and the first-line closure runs.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/board/types.h"

namespace moteur {

// The points a step collects while it scans the unchanged board, written once the scan is
// over. The board has 361 points, and a point collected again could never be written again
// (it is no longer empty, or it stays enclosed), so one entry per point always suffices.
class TCollecteMurs {
 public:
  void ajoute(int32_t x, int32_t y);
  // Writes `couleur` on every collected point, in the order of collection; with `prudent`,
  // only on points still empty that have a neighbour not of the colour.
  void ecrit(uint8_t prudent, TPlateau& goban, uint8_t couleur) const;
  int32_t nombre() const { return nombre_; }

 private:
  // Point indexes in the order collected; each point once (`vus_`), so 361 always suffice.
  // Only the first `nombre_` entries are ever read: the rest is left unset.
  std::array<int16_t, 361> points_;
  int32_t nombre_ = 0;
  TCarte vus_{};
};

// The whole transform: the steps below in order, then the lifted stones put back.
void fermeturemurs(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire);

// Step 1: the colour's one-stone chains within two lines of the edge that have no stone of the
// colour and at least one of the opponent among their eight surrounding points are appended to
// `liste` and made empty. A stone is lifted only while the list has room (below `place` and
// its capacity), so that every lifted stone can be put back.
void retirepierresisoleesbord(TListe liste, int32_t place, TPlateau& goban, uint8_t couleur);
// Step 2: two-point gaps between stones three apart on a line, away from the edge.
void fermetrousdeux(TPlateau& goban, uint8_t couleur);
// Step 3: empty pairs between stones of the colour, first-line points under strong stones,
// and diagonal steps (those written at once).
void motifsvidesentoures(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire);
// Step 4: one-point gaps between two strong stones.
void fermetrousun(uint8_t prudent, TPlateau& goban, uint8_t couleur);
// Step 5: fourth-line walls down to the edge.
void fermequatriemeligne(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire);
// Step 6: third-line walls down to the edge, and first-line stones two points from a corner.
void fermetroisiemeligne(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire);
// Diagonal steps of the colour with both crossing points empty are closed at once, each
// closure seen by the rest of the scan (shared with the wall closing with link points).
void fermediagonales(TPlateau& goban, uint8_t couleur, uint8_t adversaire);
// The scan behind it, shared with the wall closing with link points: collects the edge-ward
// points below each third-line point that `pierre` accepts when no stone of `adversaire`
// stands in the way, and the two corner points next to an accepted first-line stone two
// points from a free corner.
void collectetroisiemeligne(const TPlateau& goban, uint8_t adversaire,
                            const std::function<bool(int32_t, int32_t)>& pierre,
                            TCollecteMurs& collecte);
// Step 7 (in place): the second-line point above a first-line stone of the colour, when among
// its three other neighbours exactly one is empty and two hold the colour.
void fermebordpremiereligne(TPlateau& goban, uint8_t couleur);

// The first-line points of the four sides that lie under a stone of the colour with more than
// two liberties, in pairs of empty edge points with no opponent stone above them (a point may
// come from two pairs). Shared by step 3 and the marked-stone transform.
void collectepremierelignesousfort(const TPlateau& goban, uint8_t couleur, uint8_t adversaire,
                                   TCollecteMurs& collecte);

// 1 when none of the eight points around (x, y) holds `couleur` and one holds `autre`.
uint8_t voisin8isoleetadverse(const TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x,
                              int32_t y);
// Writes `valeur` on (x, y) and returns 1, unless (x, y) has two or more neighbours of
// `testee`, or neither a neighbour of `testee` nor an empty one: then writes nothing, returns 0.
uint8_t bouchecoupure(TPlateau& goban, int32_t x, int32_t y, uint8_t valeur, uint8_t testee);

}  // namespace moteur
