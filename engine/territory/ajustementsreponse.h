#pragma once
// Answer adjustments: the move terms that judge the player's reply to the computer's root move
// (its forced-move threat, a double capture threat, relinking the weak stones the root move
// would have cut off, undoing the root move's fortification purpose, linking or saving its own
// weak stones), and the checks deeper in the line that look back at that reply. Every amount
// is a malus for the computer unless said. Besides the score, the reply terms lower the reply's
// answer cache by what they subtract and raise the root move's two answer maluses, which the
// second root pass and the ameliorator read.
//
// R = (x1, y1) is the root move (x1 = 0 for a pass), (x, y) the reply; C the computer's colour,
// P the player's. The board is the node's, with the reply on it. Each term leaves the board and
// `infochaines` as it found them; `ajustementstatutreponse` gives `pionsmorts` back.

#include <array>
#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// The reply's forced-move threat: the value of the forced moves its stone still has (from
// level 5), 5 more per point above `v`, the player's "coup force mort ou invasion" value at the
// reply. Without `v` and without the root-chain-capturable bit of the reply, only a reply on the
// contour of a root chain of at most 3 liberties counts.
void malusreponsecoupforce(TPlateau& goban, const TCarteEntiers& invasionfortejoueur, int32_t v,
                           int32_t x1, int32_t y1, int32_t x, int32_t y, int32_t& cache,
                           int32_t& valeur);

// A reply that threatens two computer chains at once (or stands next to dead ones) with no
// defence: 10 per stone lost, 5 when the reply stone is itself dead. In the first pass the
// loss also raises the root move's answer maluses.
void ajustementcapturereponse(uint8_t secondepasse, int32_t& cache, int32_t& valeur,
                              const std::array<uint8_t, 8>& drapeaux, const TListeCaptures& prises,
                              TPlateau& goban, uint8_t c, uint8_t p, int32_t x1, int32_t y1,
                              int32_t x, int32_t y, TCarteEntiers& malusreponse1,
                              TCarteEntiers& malusreponse2, const TCarteEntiers& bonusdebutfin,
                              const TCarteEntiers& invasionforteordi,
                              const TCarteEntiers& fortificationordi,
                              const TCarte& marquesfortification);

// A reply that relinks the player's weak stones that the root move cut: their share of the
// player's survival value at R (`s`), and the root move's opening and ending bonus `b` in the
// first pass (stored as its second answer malus). `g` and `f`: the player's capture verdicts at
// R and at the reply; `k`: stones the reply captured. Sets the eye-map flag to -1 when the
// reply stone is not capturable or is a plain answer next to R.
void ajustementrelance(uint8_t secondepasse, TPlateau& goban, int32_t b, int32_t s,
                       int32_t inutilise, int32_t x1, int32_t y1, int32_t x, int32_t y, uint8_t g,
                       uint8_t f, int32_t k, uint8_t c, uint8_t p, int32_t& malusreponse2,
                       int32_t& cache, int32_t& valeur, int32_t& drapeaucarteyeux);

// What the reply undoes of the root move's fortification purpose (kind `k` of
// `marquesfortification` at R): the weak stones the move saved that die again, the kills or
// revivals it no longer achieves; raises the root move's answer maluses. Nothing in the second
// pass. `drapeaux`: the node loop's eight flag bytes (5: the reply linked to a strong stone).
void ajustementstatutreponse(uint8_t secondepasse, uint8_t gote, uint8_t k, int32_t testtue,
                             int32_t testvit, uint8_t verdict, TPlateau& goban, int32_t bonus,
                             int32_t fortification, int32_t survie, int32_t x1, int32_t y1,
                             int32_t x, int32_t y, uint8_t c, uint8_t p, int32_t& malusreponse1,
                             int32_t& malusreponse2, int32_t& valeur,
                             const std::array<uint8_t, 8>& drapeaux);

// A reply that links or saves the player's weak stones: 20 per weak stone linked, less the
// player's survival value at the reply, plus, when the reply also lives, 5 per stone and
// liberty it wins in the opponent's area. `k`: `marquesfortificationjoueur` at the reply (4, 5
// and 6 are read; any other kind gives 0). `mortsapres`: the player's dead maps after each move.
// Leaves `listecoupslocaux` filled.
int32_t malusliaisonsurvie(const std::array<TCarte, 361>& mortsapres,
                           const TCarteEntiers& surviejoueur, TPlateau& goban, uint8_t m,
                           const TListeCaptures& prises, int32_t x, int32_t y, uint8_t k);

// A depth-2 move of the player that kills (`a`: its "faitmort" value) or defends an invasion
// (`b`: its "invasion_defense joueur" value), by the search strategy and depth.
void malusreponsemortouinvasion(int32_t a, int32_t b, int32_t profondeur, int32_t x1, int32_t y1,
                                int32_t x2, int32_t y2, TPlateau& goban, int32_t& valeur, uint8_t c,
                                uint8_t p);

// A depth-2 move that killed a computer neighbour, or threatens two of them: its "fourchette"
// value `v`.
void malusvoisinmort(int32_t v, int32_t x2, int32_t y2, int32_t x, int32_t y, TPlateau& goban,
                     int32_t& valeur, uint8_t c, uint8_t p);

// The player's invasion at the last full level, by the "IAjoueur" value of R (`iaracine`), the
// stones R captured (`k1`), the player's last move (X, Y) and the invasion analysis result `r`.
void ajustereponseinvasionjoueur(const TPlateau& goban, const TCarte& classegote, int32_t& valeur,
                                 const int32_t& iaracine, uint8_t joueurcoup, uint8_t autre,
                                 uint8_t c, uint8_t p, int32_t k1, int32_t xd, int32_t yd,
                                 int32_t x1, int32_t y1, int32_t r);

}  // namespace moteur
