#pragma once
// Move bonus terms that the per-side criteria passes share with the move search, and the area
// mask and edge values of the edge invasions. A term adds its amount to `score` when the stone
// on (x, y) has the reference colour and subtracts it otherwise; the board holds the candidate
// stone on (x, y) and comes back unchanged.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Own chains around the empty region of (x, y), inside the window of half-size `demitaille`:
// counts only when the region touches a live stone of the other colour. `joueur` is the
// mover's colour; the point is emptied for the fill and the stone put back.
void bonusregionvide(TPlateau& goban, int32_t& score, uint8_t joueur, uint8_t reference, int32_t x,
                     int32_t y, int32_t demitaille);

// A low stone facing enemy stones: 7 or 5 (2 less for a lone stone) near the edges.
void bonuspierrebasse(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                      int32_t y);

// A stone in the enemy's area, or on neutral ground, next to an enemy chain in atari: 25 or 15.
// With `dispense` set a stone in the enemy's area needs not be alive with two liberties.
void bonuspierreenzoneadverse(const TPlateau& goban, int32_t& score, uint8_t reference,
                              int32_t inutilise, int32_t x, int32_t y, int32_t dispense);

// The first enemy chain next to the stone that is surely taken (in atari without a
// counter-capture, or two liberties and caught in a ladder): the depth weight, 6 more in the
// enemy's area, twice that on the first line. With `prises` not 0 the enemy stones next to
// the whole chain are looked at.
void bonusprisecertainevoisine(TPlateau& goban, int32_t& score, uint8_t reference, int32_t prises,
                               int32_t profondeur, int32_t x, int32_t y);

// 1 on the area of colour `c` (territory or influence), grown by the empty points with two
// marked neighbours, then `etapes` times along the three edge lines away from `autre`.
void masquezonecouleur(TCarte& sortie, const TPlateau& goban, uint8_t c, uint8_t autre,
                       int32_t etapes);

// How much of `c`'s area a point inside the mask holds: 3 territory, 2 influence, 1 else,
// plus its empty neighbours' values when all its neighbours are in the mask.
int32_t valeurzonelocale(const TPlateau& goban, const TCarte& masque, uint8_t c, int32_t x,
                         int32_t y);

// The value of a stone of `pierre` on (x, y) against `c`'s area: twice as much near the edges,
// a quarter as much when the stone is not linked to live stones.
int32_t valeurpierrebord(const TCarte& masque, TPlateau& goban, uint8_t pierre, uint8_t c,
                         int32_t x, int32_t y);

}  // namespace moteur
