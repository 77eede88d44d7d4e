#pragma once
// The effective level (1 to 10) and the search parameters that follow from it. The level the
// user picked is a ceiling; a time budget, when the entry passes one, turns the machine's
// measured speed into a level; the final count plays at least at level 7.

#include <cstdint>
#include <functional>

namespace moteur {

// The engine's millisecond tick count: a monotonic clock (steady_clock by default). Only the
// difference of two readings is used.
uint32_t compteurms();
// Replaces the clock (tests choose the timings); an empty function restores the default.
void remplacehorloge(std::function<uint32_t()> horloge);

// Sets `niveaureel` and the search parameters; the last step of the per-move set-up.
void fixeniveaureel();
// Times a fixed 9 x 9 play pattern (1200 rounds) and, with a time budget, sets `niveaureel`
// from the speed and the time per move. Leaves the chain table's 9 x 9 corner cleared.
void mesurevitesseordi();

}  // namespace moteur
