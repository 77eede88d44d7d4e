#pragma once
// State of the territory estimate, kept apart from etat.h so that it can grow with the
// estimate; the per-move set-up resets it like the rest of the engine state.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// 1 on the stones the last territory estimate still counts dead: a copy of `pionsmorts` from
// which the estimate clears the dead stones its influence brings back to life.
extern TCarte pionsmortsestimation;

// 1 during the opening phase (set by the opening-phase test of the move criteria); outside it
// the territory estimate gives the colour to play no secure points in the corner zones.
extern uint8_t estdebutpartie;

}  // namespace moteur
