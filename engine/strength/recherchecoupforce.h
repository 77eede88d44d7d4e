#pragma once
// The forced-move search: after a side's trial stone (the owner's, colour c, on (x, y)), can
// the owner keep the initiative until it captures an enemy chain that stood on the board when
// the search began, however the enemy answers? An AND/OR search in which the enemy moves at
// odd depths and may pass up to the maximum depth, and the owner answers at even depths.
// Owner's moves are next to its own stones or on liberties of weak enemy chains next to them;
// beyond the maximum depth a line goes on only while the owner's last move left a starting
// enemy chain in atari, and never past an owner's move at depth 12, so with the criterion's
// maximum depth of 4 no node lies deeper than 14. Results are kept per depth from depth 3 on in
// `tabletranspositionliaison`, each search counting its entries from 0; killer moves order the
// nodes. Every trial move is undone: the board and `infochaines` come back as they were.
//
// The reading of the forced-move criterion (coupforce.h) fills the context and runs the root.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The deepest depth the search keeps tables and killers for; a node below it is not entered.
inline constexpr int32_t profondeurcoupforcemax = 20;
// The depth of the last owner's move after which an atari line may still go on.
inline constexpr int32_t profondeuratarimax = 12;
// The result of a line the owner wins.
inline constexpr int32_t coupforcegagne = 1000;

// The context of one search, shared by every node.
struct TContexteCoupForce {
  TPlateau* goban = nullptr;      // trial moves are played here and undone
  const TCarte* morts = nullptr;  // D: enemy stones flagged here count as dead
  int32_t profondeurmax = 4;      // lim
  int32_t x = 0, y = 0;           // the trial stone
  uint8_t c = noir, e = blanc;    // its owner, the enemy
  TPlateau origine{};             // the board when the search began
  TInfoChaines chainessauvees{};  // `infochaines` at the same moment
  // The search's output: 1 on a captured starting enemy stone, or on the stones of a chain
  // captured as several starting chains, the smallest number of starting chains it was made of.
  TCarte captures{};
  TCarte traites{};            // the reading's processed map
  TListeCoords<12> menaces{};  // one point of each threatened chain
  TListeCoords<24> pierres{};  // (x, y), then the owner's move of each even depth of the line
  std::array<TPoint, profondeurcoupforcemax + 4> chemin{};    // the move of each depth
  std::array<TPoint, profondeurcoupforcemax + 4> tueurs{};    // K(d), x = 0 for none
  std::array<int32_t, profondeurcoupforcemax + 1> comptes{};  // table entries per depth
  int32_t resultat = 0;
  int32_t noeuds = 0;      // nodes entered
  int32_t profondeur = 0;  // the deepest node entered
};

// Prepares the search part of a context for a root call on `goban` with the trial stone on
// (x, y): the origin board and chain table copied, the owner's list [(x, y)], counts, killers,
// line, result and node account at zero. The capture map, the processed map and the threat
// list are left as the caller set them.
void preparecoupforce(TContexteCoupForce& z, TPlateau& goban, const TCarte& morts,
                      int32_t profondeurmax, int32_t x, int32_t y);

// One node at depth d, `a` to move, `b` to answer (the owner's node when a is the owner's
// colour). `resultat` gets 1000 when the owner keeps the initiative until it captures, else 0.
// The root is (resultat, e, c, 1, coupnul, 0). Writes the context's capture map, killers,
// table counts and account.
void recherchecoupforce(TContexteCoupForce& z, int32_t& resultat, uint8_t a, uint8_t b, int32_t d,
                        const TPoint& ko, int32_t cle);

// After an owner's move at depth d (a the owner, b the enemy, `ko` the ko point it left): 1 when
// a weak enemy chain next to the owner's stones that holds a living starting stone is captured
// even with the enemy to move (its stones then marked in the capture map); 2 when no enemy chain
// next to them has at most 3 liberties (1 beyond the maximum depth); 0 otherwise. `atari` is set
// when a qualifying chain is in atari.
int32_t testcapturecoupforce(TContexteCoupForce& z, uint8_t a, uint8_t b, const TPoint& ko,
                             int32_t d, uint8_t& atari);

}  // namespace moteur
