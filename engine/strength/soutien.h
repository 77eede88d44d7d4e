#pragma once
// Support routines of the group-strength criteria and the search: widening one colour's area
// along the edges, counting the stones a trial stone joins, recognising a crawl along a wall,
// and scoring a board by the regions of its influence.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Widens `couleur`'s area in `carteterritoire`: every empty point with two neighbours in the
// area (from `carteterritoire` or `carteinfluence`) joins it, then `pas` times the empty points
// of the first three lines next to the area and away from `adversaire`'s stones.
void etendzonecouleur(const TPlateau& goban, uint8_t couleur, uint8_t adversaire, int32_t pas);

// The stones set in `masque` that a stone of `couleur` on (x, y) joins by solid links and by
// diagonals the enemy cannot cut safely, the stone itself not counted; 0 when the stone cannot
// stand there. Plays on a copy: board, `infochaines` and `pionsmorts` are unchanged.
int32_t comptepionsreliesparessai(const TPlateau& goban, uint8_t couleur, const TCarte& masque,
                                  int32_t x, int32_t y);

// Crawl codes: the two lines of stones grow side by side towards larger x, smaller x, larger y,
// smaller y.
inline constexpr int32_t longemuraucun = 0;
inline constexpr int32_t longemurxplus = 1;
inline constexpr int32_t longemurxmoins = 2;
inline constexpr int32_t longemuryplus = 3;
inline constexpr int32_t longemurymoins = 4;

// A crawl along a wall: the candidate (x1, y1), already on `goban`, extends one line of stones
// next to the previous move's stone (x2, y2), which extended the other. Sets `code` (which the
// caller clears) to the direction when the shape is there and the candidate's chain still
// escapes at the end of the crawl, which `travail` then holds; `sortie` is the point in front
// of the previous move's stone. A crawl that runs onto the edge line or in which either side
// captures gives 0. `goban` and `infochaines` are unchanged.
void detectevolutionlongemur(const TPlateau& goban, TPlateau& travail, TPoint& sortie,
                             int32_t& code, int32_t x2, int32_t y2, int32_t x1, int32_t y1);

// The board's influence regions for `couleur` (3 spreading passes): own empty area (of regions
// holding more than one stone) less the opponent's, -10 per own region, +5 per opponent's
// region. Few large own regions and a split opponent score best.
int32_t scoreinfluencezones(const TPlateau& goban, uint8_t couleur);
// Its floods from (x, y) over the unvisited points of positive (negative) influence, marking
// them in `vus` and counting their empty points into `vides`, their stones into `pierres`.
void zoneinfluencepositiverec(int32_t& vides, int32_t& pierres, const TPlateau& goban, TCarte& vus,
                              const TCarteEntiers& influence, int32_t x, int32_t y, int32_t depuis);
void zoneinfluencenegativerec(int32_t& vides, int32_t& pierres, const TPlateau& goban, TCarte& vus,
                              const TCarteEntiers& influence, int32_t x, int32_t y, int32_t depuis);

}  // namespace moteur
