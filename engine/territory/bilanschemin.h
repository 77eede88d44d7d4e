#pragma once
// Balance terms of the deeper-level evaluation, which look back along the search path and
// compare the line's outcome with the real game position: the enemy stones the root move kills
// against its analysis record, the "separation" values of the root move and of the first reply,
// a ko retaken along the path that wins or loses material (2000 either way), and the stones
// each side lost on the line in the end phase. Each only changes the score.

#include <cstdint>
#include <span>

#include "engine/board/types.h"

namespace moteur {

// The ko a search depth's move created: its point, and whether there is one.
struct TKoNiveau {
  TPoint point;
  uint8_t pris = 0;
};

inline constexpr int32_t bonusdecisif = 2000;

// 5 per enemy stone the root move (x, y) killed on the line, beyond what the criteria saw,
// plus its defence count; `coupavantajusteur`: the root move before the ameliorator (0, 0)
// unless a second pass ran, whose record must agree.
void bonusanalysecoup(int32_t& valeur, const TPlateau& goban, uint8_t c, uint8_t p,
                      const TPoint& coupavantajusteur, int32_t x, int32_t y);

// The computer's "separation" value of the root move (path entry 1) and, negatively, the
// player's of the depth-2 move, for stones still standing alive.
void bonusvaleurscoupsprecedents(const TPlateau& goban, int32_t& valeur,
                                 const TCarteEntiers& separationordi,
                                 const TCarteEntiers& separationjoueur, uint8_t c,
                                 std::span<const TPoint> chemin);

// -2000 when the player retook, at an even depth, a ko that gains nothing back; +2000 when the
// computer did at an odd depth. `a` and `b`: the player's and the computer's dead maps the
// lost stones are judged against; `prises[d]` the stones captured at depth d; `ko[d]` the ko
// created at depth d; `n` the line's depth. The first retaken ko that scores ends the term.
void bonusdecisifchemin(const TCarte& a, const TCarte& b, std::span<const int32_t> prises,
                        int32_t inutilise, int32_t n, int32_t& valeur,
                        std::span<const TKoNiveau> ko, std::span<const TPoint> chemin,
                        const TPlateau& goban, uint8_t c);

// The stones lost on the line against the real position, by `morts` (the line's end dead
// map): -200 per live computer stone taken, -150 dead at the end, -20 dead now; +20 per dead
// player stone removed, +15 dead at the end, +10 short of liberties, -20 alive now.
void bilanpertespierres(const TPlateau& goban, const TCarte& morts, int32_t& valeur);

}  // namespace moteur
