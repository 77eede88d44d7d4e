#pragma once
// The territory and influence estimate of a board: which colour controls each point and how
// strongly, which neutral points border a colour's territory, and how many points each
// colour controls. Stones judged dead are taken off first; each colour's walls are closed
// and the empty regions only that colour surrounds are secure; dilation and erosion give the
// graded influence, which the secure points override; corrections then withdraw territory
// next to weak stones and settle the border points.
//
// Reads the board passed, `pionsmorts`, `infochaines` (liberty bytes), `tablevoisins`,
// `zonesdecoin`, `estdebutpartie`, `modecomptage` and `couleurajouer`. Writes
// `pionsmortsestimation` on every call, and `carteterritoire` / `carteinfluence` on request.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// T: positive for black, negative for white, 0 neutral; secure points hold exactly +1 / -1.
// F: non-zero only on neutral empty points that border territory, signed by the bordering
// colour. The counts are the empty or dead-stone points T gives each colour. `couleur` is the
// colour whose stones in atari are taken off with the dead stones (2: only the dead stones).
// A non-zero `partage` rebuilds `carteterritoire` and `carteinfluence`. `rayon` is the
// dilation radius (callers pass `rayoninfluence`). A board of at most two stones gives T = 0,
// F = 0, counts 0, and leaves the shared maps alone.
void estimeterritoireinfluence(TCarteEntiers& t, TCarteEntiers& f, uint8_t couleur, uint8_t partage,
                               const TPlateau& goban, int32_t& noirs, int32_t& blancs,
                               int32_t rayon);

// The estimate run only for its effect on `carteterritoire`, `carteinfluence` and
// `pionsmortsestimation` (radius `rayoninfluence`).
void rafraichitzones(const TPlateau& goban, uint8_t couleur);

// Rebuilds `carteterritoire` and `carteinfluence` from the estimate's maps: each territory
// point takes its owner and passes it to the chains of that colour that touch it, and then to
// the stones linked to them.
void remplitcartesterritoire(const TCarteEntiers& t, const TCarteEntiers& f, const TPlateau& goban);

// Walk of `remplitcartesterritoire`: marks (x, y) visited, gives it `couleur` in
// `carteterritoire` unless it is flagged dead, and goes on into the unvisited stones of
// `couleur` next to it.
void marqueterritoirerec(const TPlateau& goban, uint8_t couleur, TCarte& vus, int32_t x, int32_t y,
                         int32_t depuis);

// Whether the dead stone on (x, y) lives in its own colour's influence: a flood through
// neutral empty points and dead stones that meets only the stone's colour (empty points of
// its sign, its living stones). On success clears the stone's colour's dead stones it crossed
// in `pionsmortsestimation` and returns 1; returns 0 when it meets the other colour.
uint8_t revivepierresmortes(const TPlateau& goban, const TCarteEntiers& t, int32_t x, int32_t y);

// 1 when a neighbour of (x, y) is a stone of `couleur` in atari and not flagged dead, or one
// the estimate still counts dead.
uint8_t voisinfragiledecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);

}  // namespace moteur
