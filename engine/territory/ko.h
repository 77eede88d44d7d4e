#pragma once
// Ko and superko marks. Each point has a flag word in `drapeauxko` (engine/board/etat.h):
// bit 0x1 forbids a move there, because it would retake the ko the opponent just took or
// repeat an earlier position of the game. The word of (1, 1) also carries summary bits.
// The move search skips every forbidden point; the move decision never answers one.

#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// Bits of a point's flag word.
inline constexpr int32_t kointerdit = 0x1;       // a move here is forbidden
inline constexpr int32_t kocoupordi = 0x4;       // a computer's move here takes a ko
inline constexpr int32_t kopointordi = 0x8;      // the ko point of such a move
inline constexpr int32_t kocoupjoueur = 0x100;   // a player's move here takes a ko
inline constexpr int32_t kopointjoueur = 0x200;  // the ko point of such a move
// Summary bits, in the word of (1, 1).
inline constexpr int32_t koresumeinterdit = 0x2;  // some point is forbidden
inline constexpr int32_t koresumeordi = 0x10;     // a computer's ko was marked
inline constexpr int32_t koresumejoueur = 0x400;  // a player's ko was marked

// Forbids (x, y) and sets the summary bit.
void interditpointko(int32_t x, int32_t y);
// Whether a move on (x, y) is forbidden.
bool pointkointerdit(int32_t x, int32_t y);

// The ko point of a stone just put on (x, y) that captured `captures` stones: when it took
// exactly one and its chain is that one stone with one liberty (by `infochaines`), its first
// empty neighbour in neighbour-table order; otherwise (0, 0).
TPoint pointdukopris(const TPlateau& goban, int32_t captures, int32_t x, int32_t y);

// After a trial stone of the computer's (`cote` 1) or the player's side (0) on (x, y) that
// captured `captures` stones: marks the move and its ko point when the stone took a ko.
void marqueko(const TPlateau& goban, uint8_t cote, int32_t captures, int32_t x, int32_t y);

// After a computer's trial stone on (x, y) that removed the stones of `captures`: forbids
// (x, y) when the position it makes repeats one of `historiquehash` (modes 2 and 3 of
// `TConfig.modesuperko` only; mode 3 counts the side to move).
void testsuperko(int32_t x, int32_t y, const TListeCaptures& captures);

}  // namespace moteur
