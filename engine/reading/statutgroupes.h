#pragma once
// The whole-board group life pass: the chain-status analysis leaves some chains undecided
// (a negative status). For each of them a small exhaustive life-and-death search runs inside
// the region the chain forms with the undecided stones, the dead stones and the empty points
// around it; the pass then sets or clears the dead flags of `pionsmorts` and rewrites the
// status map. Facing undecided groups of both colours that both live are marked -6 (a seki
// area).
//
// Board and `infochaines` come back as they were. Readings are not re-entrant.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// What viechaineregion answers.
inline constexpr int32_t chaineindecise = -1;  // the region is too large to read
inline constexpr int32_t chainevit = 0;
inline constexpr int32_t chainemeurt = 1;
inline constexpr int32_t chainehorsregion = 2;  // the last move lies outside its region

// Settles the undecided chains of the whole board.
// - `statuts`: one status per stone, negative for undecided; rewritten here (1 for a stone
//   left without a dead flag, -6 in a seki area, or a verdict put back).
// - `statutsprecedents`: the caller's copy of `statuts` before its last move (the final count
//   passes the same map twice).
// - `mortssauves`: the caller's saved dead map, copied into `pionsmortsavantstatut`.
// - (x, y): the caller's last move, (0, 0) for none.
// - `drapeau` := 1 when a chain is found alive, or found dead while not flagged.
// - `couleur`: passed to every search (it tells who moves first); with no last move, the
//   colour of the stones whose dead flags are put back.
// Also sets `statutchainecouleur` to 1 and may mark `pionsmortsstatutgroupes`.
void statutgroupes(TPlateau& goban, TCarteEntiers& statuts, const TCarteEntiers& statutsprecedents,
                   const TCarte& mortssauves, int32_t x, int32_t y, int32_t& drapeau,
                   uint8_t couleur);

// The life of the chain through (x, y) in its region, by a search with no node budget: one of
// the values above. `couleur` is the side that has just moved: when it is the attacker's, the
// defender (the chain's colour) moves first, otherwise the attacker. `dernier` is the last
// move, (0, 0) for none. Adds the moves it tries to `noeudslecturelocale`.
int32_t viechaineregion(const TCarteEntiers& statuts, TPlateau& goban, int32_t x, int32_t y,
                        uint8_t couleur, const TPoint& dernier);

// What the search of a chain weighs in its region: the other undecided chains whose capture
// decides (the defender's list A, the attacker's list B) and the weight W2 of the chains whose
// capture decides nothing (settled ones, and undecided ones dropped from the lists): each
// chain's stone count on one of its stones, captured stones adding up to the capture
// threshold.
struct TChainesRegion {
  TListePlateau listeA;
  TListePlateau listeB;
  TCarte poids{};
  bool drapeaupoids = false;
};

// The lists and weights of the region of the chain through (x, y), as its search starts with
// them; false when the region is too large to read.
bool chainesregion(const TCarteEntiers& statuts, TPlateau& goban, int32_t x, int32_t y,
                   TChainesRegion& chaines);

// Numbers `numero` into `numeros` the area reachable from (x, y) through empty points and
// undecided stones not flagged dead, setting status 1 on every undecided stone it reaches.
// True when the area holds undecided stones of both colours and every dead-flagged stone it
// touches is a single stone in atari.
bool zonemixte(const TPlateau& goban, TCarteEntiers& statuts, TCarteEntiers& numeros,
               int32_t numero, int32_t x, int32_t y);

}  // namespace moteur
