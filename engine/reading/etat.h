#pragma once
// State of the tactical readings: the tables that outlive one node of a reading but belong to
// the reading that runs. Readings are not re-entrant, so one copy of each serves them all.
// The per-point reading caches and zone maps live with the board state (engine/board/etat.h)
// because the per-move set-up empties them together with the maps of the board.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Capture/escape reading.

// Per-depth results of one capture/escape reading, depths 3 to 20; each table sorted by key,
// its fill count restarting at 0 with every reading.
extern TTablesParProfondeur tabletranspositiontactique;

// ---------------------------------------------------------------------------
// Whole-board capturable-chain pass.

// The chain table of the position in which every liberty shared only by two strong opposing
// chains is taken away (written by libertesreelles).
extern TInfoChaines infochainessauvees;

}  // namespace moteur
