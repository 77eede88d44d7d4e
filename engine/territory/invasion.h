#pragma once
// The invasion test: can a stone that stands in or beside the other side's area live there,
// kill defender stones, cut them or link out? The test reads the best of these on the position
// after the invading move (board and chain table installed by the caller) and gives one score.
// The invasion criteria run it over every candidate point of both sides; the invasion-answer
// term runs it on single points. It raises `maxinvasion` and gives back the board,
// `infochaines`, `pionsmorts` and `carteterritoire` as it found them.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The score of an invasion by h into g's area at (x, y); `resultat` is 0 when none is found.
// `cote` 1: the computer invades (its records and maps are read), 0: the player. `lu` is handed
// to the readings as their first argument. `utilisemorts` 1: `morts` is the dead map after the
// move, instead of reading the neighbour chains. `masque` goes to the link-by-capture test,
// `exclusion` to the between-two-camps test (the invader's and the defender's dead maps after
// the move, for the criteria). `comptebord` is the record's count of the same name. `mode` 0 to
// 3 selects when the territory map is replaced by the side's snapshot or per-point map. `meilleur`
// is the best score known (it bounds the readings), `seuil` > 0 stops the test as soon as a
// score reaches it.
void testinvasion(uint8_t cote, uint8_t lu, uint8_t utilisemorts, TPlateau& goban,
                  int32_t& resultat, uint8_t h, uint8_t g, const TCarte& masque,
                  const TCarte& exclusion, const TCarte& morts, int32_t comptebord, int32_t x,
                  int32_t y, int32_t mode, int32_t meilleur, int32_t seuil);

// A 4-neighbour of (x, y) holds c and its chain has one liberty or is flagged in `pionsmorts`.
bool voisinatarioumort(const TPlateau& goban, int32_t x, int32_t y, uint8_t c);

// The stone on (x, y) stands between two groups of the other colour c (points of c that are 0
// in `exclusion`): across the point in one direction with no c beside it in the other; on the
// edge (with room or a weak or dead c neighbour), with c on the second line and c's territory
// along the edge.
bool pierreentredeuxcamps(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y);

// An invasion on the third or fourth line outside the corners, with empty neutral points down
// to each near edge that g owns now, and g owning the first owned point along that edge on
// both sides in the territory map `entree` (the map as it stood on entry).
bool invasioncotebord(const TPlateau& goban, const TCarte& entree, int32_t x, int32_t y, uint8_t h,
                      uint8_t g);

// An empty 4-neighbour of (x, y) (or one next to it) in the other side's per-point area whose
// record of that side marks an invasion; `cote` 0 reads the player's records and the
// computer's area, 1 the computer's records and the player's area.
bool voisininvasionmarquee(const TPlateau& goban, uint8_t cote, int32_t x, int32_t y);

// The score formulas. The opening bonus case (opening, at least 3 points left to take at the
// edges, the computer invading) halves them.
int32_t valeurinvasionmorts(int32_t morts, int32_t lecture, int32_t voisins, uint8_t cote);
int32_t valeurinvasionvie(int32_t morts, int32_t lecture, int32_t drapeau, uint8_t cote);
int32_t valeurinvasioncoupe(int32_t pierres, int32_t lecture, uint8_t cote);

}  // namespace moteur
