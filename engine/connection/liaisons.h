#pragma once
// The group-link table: for every candidate move, which of the mover's chains the move ties
// together that were not tied before, and whether the link point could simply be replaced by
// another point next to it.
//
// - `groupesconcernesparcoup`, for each trial move of the computer, counts the computer's
//   connected groups that the move reaches by the one-chain connection reading and marks their
//   stones (bit 0x20 of the record's `cartedrapeaux`); the player's twin is
//   `testconnexioncache2` (engine/connection/nouvellescoupures.h).
// - `cartelectureliaisonsgroupes` sizes `tableliaisonsgroupes` (engine/connection/etat.h) and
//   reads, for every candidate point of each side, each pair of the concerned chains that group
//   building did not already find connected; a pair the move connects goes into the table and
//   the record's link flags (`drapeauxpoint`) get bit 0x02.
// - `retireliaisonsremplacables` clears the link flags of a point the opponent cannot take, or
//   whose link another flagged point of its 3 x 3 window makes as well once the opponent took
//   it.
//
// The search runs `retireliaisonsremplacables`, `cartelectureliaisonsgroupes` and the
// critical-link pass (engine/connection/liaisonscritiques.h) in this order, right after the
// per-side criteria pass has filled the analysis records.
//
// Chains are named by their head stone: the stone of `gobancourant` whose stone count in
// `infochainespartie` is not 0. Table rows and columns are the `numerospoints` of the empty
// point and of the head stones.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Bits of the table entries. Off the diagonal (set both ways): the side's move on the point
// connects the two chains. On the diagonal: the chain gains such a link by the move. The
// critical bits are the critical-link pass's: the pair's link at the point cannot be made
// elsewhere once the opponent takes the point.
inline constexpr uint8_t liaisonordi = 0x01;
inline constexpr uint8_t critiqueordi = 0x02;
inline constexpr uint8_t gainordi = 0x04;
inline constexpr uint8_t liaisonjoueur = 0x10;
inline constexpr uint8_t critiquejoueur = 0x20;
inline constexpr uint8_t gainjoueur = 0x40;

// Bits of a record's link flags (`drapeauxpoint`); the per-side pass writes the value 1.
inline constexpr uint8_t lienspaires = 0x02;   // the move links new chain pairs
inline constexpr uint8_t liencritique = 0x04;  // the move holds a critical link

// Bits of a record's flag words (`cartedrapeaux`) that the cut analysis writes.
inline constexpr int32_t groupeconcerne = 0x20;  // a stone of a group the move reaches
inline constexpr int32_t menacecoupure = 0x100;  // a stone a cut at the point threatens

// The entry of the table for the empty point of index `p` and the chains headed at indices `a`
// and `b`; 0 when one of them has no number or lies outside the table.
uint8_t liaison(int32_t p, int32_t a, int32_t b);
// ORs `bits` into that entry; refused (false) outside the table.
bool ajouteliaison(int32_t p, int32_t a, int32_t b, uint8_t bits);

// Whether the point of index i holds a stone of `couleur` on `gobancourant` that heads its chain
// in `infochainespartie`.
bool originedechaine(int32_t i, uint8_t couleur);

// Frees the table and allocates it again for the numbering of `numerospoints`, all entries 0:
// one row per empty point of `gobancourant` up to its largest number, each a square over the
// largest chain number that a stone of `gobancourant` carries (at least one row and one
// column).
void dimensionnetableliaisons();

// Frees the table (the search, once the last cut criterion of a node has read it).
void libereliaisonsgroupes();

// The computer's trial stone on (x, y): `goban` is the board after it, `avant` the board
// before; `pionsmorts` is the dead map after it. Writes the count of connected groups the stone
// reaches into `compteconnexion` of the computer's record of (x, y) and marks their stones with
// bit 0x20 of its `cartedrapeaux`. The board and `infochaines` come back as they were.
void groupesconcernesparcoup(TPlateau& goban, const TPlateau& avant, int32_t x, int32_t y);

// Sizes the table, then fills it for the computer's candidates and the player's. On return
// `pionsmorts` is as on entry, and `infochaines` holds a copy of `infochainespartie` once a
// candidate was examined.
void cartelectureliaisonsgroupes();

// Clears the link flags of the computer's link points, then of the player's, that the opponent
// cannot take or that a neighbouring link point replaces. The board and `infochaines` come
// back as they were.
void retireliaisonsremplacables(TPlateau& goban, uint8_t ordi, uint8_t joueur);

}  // namespace moteur
