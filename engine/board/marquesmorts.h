#pragma once
// Dead-stone marks: the fills that set or clear the `pionsmorts` flag over a chain, the local
// tests that flag lone or enclosed stones dead on their own, and the small-group routines.
// The markers write `pionsmorts` directly; callers that mark for a hypothesis save and
// restore it. The chain walks take the neighbours in the order x + 1, x - 1, y + 1, y - 1,
// never back the way they came.

#include <cstdint>
#include <span>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Chain-wide markers.

// The chain through (x, y) flagged dead (alive), marked in `vus`.
void marquemorte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis);
void marquechainemorte(const TPlateau& goban, int32_t x, int32_t y);
void marquevivante(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis);
void marquechainevivante(const TPlateau& goban, int32_t x, int32_t y);
// The part of the chain that the caller marked 1 in `marques`, flagged dead (alive); the marks
// are consumed (set to 0).
void marquemortesurcarte(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                         int32_t depuis);
void marquevivantesurcarte(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                           int32_t depuis);
void marquevivantesurcarte2(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                            int32_t depuis);
// As marquemortesurcarte, but the stones get 2 and their liberties 1 in `marques`.
void marquemortesurcarte2(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                          int32_t depuis);
// Revives the dead-flagged stones connected to (x, y) through dead-flagged stones.
void marquevivantepartiemorte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                              int32_t depuis);
// Flags the chain dead, entering only stones not yet flagged.
void marquemortedirecte(const TPlateau& goban, int32_t x, int32_t y, int32_t depuis);
// Flags the chain dead and revives every dead-flagged chain touching it.
void marquemorterevivevoisins(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                              int32_t depuis);
void marquechainemorterevivevoisins(const TPlateau& goban, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Local tests.

// Flags a lone stone dead when its surroundings are mostly owned by the opponent. The stone
// is lifted for the test and put back.
void pierreisoleemorte(TPlateau& goban, int32_t x, int32_t y);
// Flags dead the lone enemy stones next to the stone on (x, y) that cannot reach a living
// friend.
void marquepierresseulesmortes(const TPlateau& goban, int32_t x, int32_t y);
// Flags the chain through (x, y) dead when its 5 x 5 neighbourhood is closed.
void marquemorteencerclee(const TPlateau& goban, uint8_t couleur, uint8_t inutilise, int32_t x,
                          int32_t y);

// ---------------------------------------------------------------------------
// Small groups. A group list has room for 4 points.

// Lists the stones linked to (x, y) (directly, or diagonally through an empty point), at most
// three: count 1 to 3 for a small group, 4 for four stones or more.
void groupediagonaljusqua4(const TPlateau& goban, TListeVoisins& groupe, int32_t limite,
                           TCarte& vus, int32_t x, int32_t y);
// 1 in `sortie` on the stones of the small groups (3 stones at most) of `couleur` found from
// entries 1..n of the list.
void marquepetitsgroupes(int32_t n, TListe liste, const TPlateau& goban, TCarte& sortie,
                         uint8_t couleur);
// Empties the listed stones of `couleur` (and `extra`) that belong to small groups, sparing
// dead ones, ones next to a chain in atari and, by `drapeaux`, the first two entries.
void retirepetitsgroupes(TPoint extra, std::span<const uint8_t> drapeaux, int32_t n, TListe liste,
                         TPlateau& goban, uint8_t couleur);
// The stone on (x, y) is alive, lies in the opponent's area and touches a weak enemy chain.
bool pierrehorszonecontrefaible(const TPlateau& goban, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Groups flagged by the candidate moves' analyses.

// True when the point belongs to a group that a candidate move's analysis flagged (bit 0x800
// of the record's flag words at the point): for a computer stone the player's candidates and
// records are searched, otherwise the computer's (x outer, y inner over the board).
bool pointdansgroupesmarques(int32_t x, int32_t y);

}  // namespace moteur
