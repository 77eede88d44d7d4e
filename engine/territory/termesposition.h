#pragma once
// Move terms that judge a candidate stone by where it stands: its distance to the near edges,
// the open space around it, its shape with the own stones around it, the small enemy corners,
// the computer's weak stones, the linked weak stones around it and the marked chains in a
// window.
//
// Every term works on the node's board with the candidate stone already on (x, y) and adds
// to or subtracts from the caller's running score; it never resets it. The sign rule: a term
// that judges the stone adds when the stone has the reference colour (the computer's in every
// call of the search) and subtracts otherwise. The board, `infochaines` and `pionsmorts` come
// back as they were.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// True when the rectangle with corners (x1, y1) and (x2, y2) holds at most two stones.
bool rectanglepeuoccupe(const TPlateau& goban, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The stone's distance to the near edges along empty lines (1 against it on the first line),
// and 3 more for a sixth-line extension from an own 4-4 stone.
void bonusdistancebord(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                       int32_t y);
// Open space around a stone on the fourth line or beyond (third below 13 x 13) whose eight
// neighbours are empty; more on the fourth line from an edge, and 20 more for an own stone
// there in the opening.
void bonusespaceouvert(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                       int32_t y);
// An isolated stone (-5 when own), or a stone that splits the area around it (+2 when own).
void bonusformepierre(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                      int32_t y);
// 5 for each small corner of the opponent of `couleur` (a region below 30 points around its
// 3-3 point), added when `couleur` is the reference colour.
void bonuscoinsterritoire(const TPlateau& goban, int32_t& score, uint8_t reference,
                          uint8_t couleur);
// 5 for each of the computer's weak stones still alive (mover = reference), or against each
// one that is not (otherwise); nothing while an invasion attempt or a survival value is above 2.
void bonusregionmarquee(const TPlateau& goban, int32_t& score, uint8_t joueur, uint8_t reference);
// 20 per weak stone of the computer linked around (x, y), less the two reductions, or the
// earlier value; halved for kinds 1 and 3. `avant` is only read.
void bonuspierresrelieesautour(const TPlateau& goban, const int32_t& avant, int32_t& score,
                               uint8_t reference, uint8_t genre, int32_t reduction1,
                               int32_t reduction2, int32_t x, int32_t y);
// 5 m, 5 m more when alive and 5 more for a first-line mark 1, per chain marked m in `marques`
// within the window of half-size `demitaille`, unless a two-liberty chain is caught in a ladder.
void bonuschainesmarqueesfenetre(TPlateau& goban, const TCarte& marques, int32_t& score,
                                 uint8_t inutilise, int32_t x, int32_t y, int32_t demitaille);
// The "titebite" criterion: leaves its map all zero.
void criteretitebite(TCarteEntiers& carte);

}  // namespace moteur
