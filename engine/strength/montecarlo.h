#pragma once
// The local Monte-Carlo life test of a trial stone: the empty points around it are filled at
// random many times, half for each colour, and each fill scores the living friendly chains
// the stone's new group reaches and the enemy or neutral ground it covers. A bonus goes to the
// stones that touch enemy chains both inside and outside the enemy's territory, with a value
// for each enemy chain they cut off from it.
//
// Fills use the engine's seedable generator (engine/board/hasard.h). The test borrows the
// board, `infochaines` and `pionsmorts` and gives them back unchanged.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The window list of the fills: a window of half-size 4 has 80 points besides its centre.
inline constexpr int32_t rayonmontecarlomax = 4;
using TListeFenetre = TListeCoords<80>;

// Tests the stone on (x, y) in a square window of half-size `rayon` (at most 4). `liees`: the
// caller found the stone linked to a living chain; `cote` 1 for the computer's stone, 0 for the
// player's; `invasion`: the point lies in the enemy's territory. `liste` holds the caller's
// other stones of the stone's colour (read only). Answers 0 when the stone stands in its own
// territory, is dead (unless it attacks), has no living friend around, or reaches fewer than
// one living chain per fill; otherwise the enclosure bonus (0 or 15) plus the average links and
// the average ground, and `sortie` gets the enclosure value (15 per cut-off enemy stone).
int32_t testviemontecarlo(TListe liste, uint8_t liees, uint8_t cote, uint8_t invasion,
                          TPlateau& goban, int32_t& sortie, int32_t x, int32_t y, int32_t rayon);

// True when among the neighbours of (x, y) one stone of `couleur` stands in that colour's
// territory and another outside it.
bool voisinsdansethorszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);

// 15 when the enemy stones next to the listed stones and (x, y) stand both inside and outside
// the enemy's territory, else 0. Then each enemy chain on neutral ground there that cannot
// reach the enemy's territory through the walls of (x, y)'s colour adds 15 per stone to
// `sortie`. The list is only read.
int32_t bonusencerclement(TListe liste, const TPlateau& goban, int32_t x, int32_t y,
                          int32_t& sortie);

// One random fill of the listed points (a copy: the caller's list stays whole): while more
// than two remain, one for `ennemi` then one for `propre`; the last one or two for `ennemi`.
void remplissagealeatoire(TPlateau& goban, TListeFenetre liste, uint8_t propre, uint8_t ennemi);

// The score of a fill from the stone on (x, y): `liens` living friendly chains its group
// touches, `aire` the ground it covers (5 for an enemy or enemy-influence point and for each
// dead friendly chain touched, 1 for a neutral point).
void comptegroupemontecarlo(int32_t& liens, int32_t& aire, const TPlateau& goban, int32_t x,
                            int32_t y);

}  // namespace moteur
