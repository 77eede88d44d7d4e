#pragma once
// The connection readings: can the chain on a point be joined to a set of friendly stones, or
// can two chains of one colour be kept together, when the opponent moves first and tries to
// cut? Up to level 3 the answer is the static link test alone. From level 4 quick static tests
// come first; what they leave open goes to a depth-limited alternating search in which the
// cutter moves at odd depths (and may pass) and the owner answers at even depths. Its moves come
// from the candidate generators and distance maps (generateurs.h, distances.h), its shortcuts
// from the local tests (testslocaux.h); results are kept per depth in
// `tabletranspositionliaison`, each reading counting its own entries from 0.
//
// The search is bounded by a depth that grows with the level (profondeurmaxconnexion, plus up
// to 6 along lines in which the owner takes the cutter's last stone), and by a node budget:
// past `budgetconnexion` nodes an owner's node reads at most five candidates, the killer
// additions of the first two depths stop, and `lectureconnexionfaite` is set; a verdict still
// comes. A connection that needs a ko never counts.
//
// A reading plays its trial stones on the caller's board and keeps `infochaines` current; the
// board, `infochaines` and the caller's target map come back as they were. Readings are not
// re-entrant; `bilanconnexion` (engine/connection/etat.h) holds the account of the last one.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Search nodes after which a connection reading narrows.
inline constexpr int32_t budgetconnexion = 10000;

// The search depth of the connection readings for the current `profondeurrecherche`: two less,
// at least 4, made even.
int32_t profondeurmaxconnexion();

// 1 when the chain on (x, y) can be connected to the stones set in `cible` with the enemy to
// move first, else 0. `morts` flags stones judged capturable (a flagged chain is never
// connected); in mode 2 `captures` says which enemy cutting chains can be captured, in any other
// mode the capture/escape reading decides. `ko` is the point the enemy may not take first
// (callers pass `coupnul`). A point without a stone answers 0.
uint8_t lectureconnexion(TPlateau& goban, const TCarte& morts, const TCarte& captures,
                         TCarte& cible, int32_t mode, int32_t x, int32_t y, const TPoint& ko);

// 1 when the chains on (x, y) and (x2, y2) can be kept connected with the enemy to move first,
// else 0: the same reading with the second chain as the target and every test on the chain
// applied to both. A chain with itself answers 1; a flagged chain, an empty point or chains of
// two colours answer 0.
uint8_t lectureconnexiondeuxchaines(TPlateau& goban, const TCarte& morts, const TCarte& captures,
                                    int32_t mode, int32_t x, int32_t y, int32_t x2, int32_t y2,
                                    const TPoint& ko);

// Whether group building found the chain of the stone on (x, y) connected to a stone set in
// `carte` (bit 0x20 of the computer's analysis record of (x, y)), without any reading.
bool testconnexionchaine(const TCarte& carte, int32_t x, int32_t y);

}  // namespace moteur
