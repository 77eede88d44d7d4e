#pragma once
// The joseki play of the opening: the corner book's flags of the position (`cartejoseki`) are
// cleaned (3-3 invasions not worth it, book points spoilt by a fight or by stones across a
// middle line, redundant catch-up points) and the remaining book points that are computer
// candidates get joseki scores (`cartejosekientiers`, the "joseki" map); the follow-up raises
// the last own book move of a joseki in progress or the book moves in corners the opponent
// holds. Both run only once every corner holds a stone.
//
// Corner k of the flag map: 1 (x and y low, bit 0x80), 2 (x high, 0x40), 3 (both high, 0x20),
// 4 (y high, 0x10). Inner quarters leave out the edge lines and the middle lines; wide
// quarters hold the middle lines, shared by two corners.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Scores the book points of the position outside the zone Z (points where Z is 0), adds them
// to the candidates, may set `modejoseki`, and gives 500 in `bonus` to the moves that take or
// attack an unbalanced lone corner stone (then `coupspecialtrouve`).
void josekiencours(const TCarte& zone, TCarteEntiers& bonus, const TPlateau& plateau, uint8_t ordi,
                   uint8_t joueur, int32_t x, int32_t y, TListe candidats);
// Raises the only own book move of a joseki in progress by 300, or multiplies the scores of the
// book moves in corners the opponent holds. The zone is not read.
void reponsejoseki(const TCarte& zone, const TPlateau& plateau, uint8_t ordi, uint8_t joueur,
                   int32_t x, int32_t y, TListe candidats);

// The steps of josekiencours, for the other opening steps and the tests.
struct TComptesCoins {
  int32_t pierres[5]{};  // per corner 1..4, over its inner quarter
  int32_t ordi[5]{};
  int32_t joueur[5]{};
};
TComptesCoins comptepierrescoins(const TPlateau& plateau, uint8_t ordi, uint8_t joueur);
void suppressionsansan(const TPlateau& plateau, const TComptesCoins& comptes, uint8_t ordi,
                       uint8_t joueur);
void eliminationjoseki(const TPlateau& plateau, uint8_t ordi, uint8_t joueur);
// The corner of a flag byte (its first corner bit in the order 1, 2, 3, 4), 0 when none.
int32_t coindudrapeau(uint8_t drapeau);
// Whether (x, y) lies in corner k's inner or wide quarter.
bool dansquartinterieur(int32_t coin, int32_t x, int32_t y);
bool dansquartlarge(int32_t coin, int32_t x, int32_t y);
int32_t verroucoin(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y);
int32_t dernierpointjoseki(int32_t x, int32_t y, bool strict, int32_t xdernier, int32_t ydernier,
                           bool& proche);
bool coinadverse(const TPlateau& plateau, uint8_t couleur, uint8_t autre, int32_t x, int32_t y);
bool vetoloindespierres(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y);
bool vetotroislignes(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y);

}  // namespace moteur
