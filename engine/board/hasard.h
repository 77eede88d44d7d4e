#pragma once
// The engine's random numbers: one generator for the whole engine, seedable, so that a game,
// a test or a benchmark can be replayed move for move. The database lookup reseeds it from
// the engine's millisecond clock (engine/board/niveau.h), which tests may replace.

#include <cstdint>

namespace moteur {

// Seeds the generator; the same seed gives the same draws.
void fixegraine(uint32_t graine);
// Seeds the generator from the engine's clock (`compteurms`).
void fixegrainehorloge();
// A number drawn uniformly from 1 to n; 1 when n < 1.
int32_t tirage(int32_t n);

}  // namespace moteur
