#pragma once
// Calls of this folder to routines that are not built yet. Each stands where the routine will
// be called, under its name, and changes nothing until it is built; the later work replaces
// the call by the real routine and removes its line here.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur::enattente {

// Move bonus terms of the opening phase (open space around a fourth-line stone, distance to
// the near edges); `completecandidats` adds them to its score. Until they are built the score
// gets nothing from them.
inline void bonusespaceouvert(const TPlateau&, int32_t& /*score*/, uint8_t /*reference*/,
                              int32_t /*x*/, int32_t /*y*/) {}
inline void bonusdistancebord(const TPlateau&, int32_t& /*score*/, uint8_t /*reference*/,
                              int32_t /*x*/, int32_t /*y*/) {}

}  // namespace moteur::enattente
