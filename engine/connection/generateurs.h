#pragma once
// The candidate moves of one node of a connection reading, gathered around the chain being
// connected: its own liberties when it is short of them, and the liberties of the adjacent
// enemy chains that can be captured or put in atari. The owner's generators take a distance
// map to the target stones; the enemy's do not. (The enemy's generator for a chain with more
// than two liberties is `chainelibertesvoisinsunoudeux`, engine/board/collecteurs.h.)
//
// Each generator floods the chain of the stone on (x, y), taking the sides of each stone in
// the order x + 1, x - 1, y + 1, y - 1, never the side it came from (`depuis`, 0 at the start)
// nor a point already set in `listes`, the node's listed map, which they all share: every
// point enters the node's list once. Lists are whole-board lists.
//
// An owner's generator that finds an adjacent enemy chain in atari which also touches the
// target stones (distance 2) sets the list count to -10 and stops: capturing that chain
// connects, so the node is settled without a search.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The list count the owner's generators leave when a capture connects.
inline constexpr int32_t connexionparcapture = -10;

// Owner's node, chain with at most two liberties: the chain's liberties, the capture points of
// adjacent enemy chains in atari, the liberties of adjacent two-liberty enemy chains.
void coupsconnexionchainefaible(const TPlateau& goban, TListe liste, TCarte& listes,
                                const TCarte& distances, int32_t x, int32_t y, int32_t depuis);
// Owner's node, chain with more than two liberties: the same without the chain's liberties.
void coupsvoisinsfaiblesconnexion(const TPlateau& goban, TListe liste, TCarte& listes,
                                  const TCarte& distances, int32_t x, int32_t y, int32_t depuis);
// Enemy's node, chain with at most two liberties: the chain's liberties, the points around the
// adjacent chains in atari, the liberties of adjacent two-liberty chains.
void coupscoupurechainefaible(const TPlateau& goban, TListe liste, TCarte& listes, int32_t x,
                              int32_t y, int32_t depuis);
// The walk of the owner's generators over the enemy chain in atari on (x, y): its liberties,
// or the count -10 when the chain touches the target stones (distance 2 on it).
void libertesatariversconnexion(const TPlateau& goban, TListe liste, TCarte& listes,
                                const TCarte& distances, int32_t x, int32_t y, int32_t depuis);

}  // namespace moteur
