#pragma once
// State of the tactical readings: the tables that outlive one node of a reading but belong to
// the reading that runs. Readings are not re-entrant, so one copy of each serves them all.
// The per-point reading caches and zone maps live with the board state (engine/board/etat.h)
// because the per-move set-up empties them together with the maps of the board; so do the
// per-point analysis records and the eye-space flag, which board routines read or set.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Capture/escape reading.

// Per-depth results of one capture/escape reading, depths 3 to 20; each table sorted by key,
// its fill count restarting at 0 with every reading. Written and read by the capture/escape
// reading (tactique.cpp) and, between its readings, by the region readers that share it
// (rechercheregion.cpp, viechaineregion.cpp).
extern TTablesParProfondeur tabletranspositiontactique;
// Moves tried by one reading beyond which it stops widening, cuts attacker lists to 5 moves
// and reports `lecturebudgetdepasse`. The per-move set-up puts it to `budgetlecturetactiquejeu`
// (10000); only tests change it, to reach the budget on a small position.
extern int32_t budgetlecturetactique;

// ---------------------------------------------------------------------------
// Whole-board capturable-chain pass.

// The chain table of the position in which every liberty shared only by two strong opposing
// chains is taken away: written by libertesreelles (prenables.cpp), read by the re-readings
// and dead-stone updates (relectures.cpp, misajourmorts.cpp) and the corner taking.
extern TInfoChaines infochainessauvees;

// ---------------------------------------------------------------------------
// Life and death: eye space, life decision, chain status, races and seki.

// A dead map that the criteria (strength/, choice/ terms; and testechainemorte) prepare for
// statutchainevariante; the chain-status analysis only reads it.
extern TCarte carteyeuxstatut;
// While `evaluationprofonde` is set: the points of the white (1) and black (2) regions that
// statutchaine2 found dead (statutchaine.cpp), for the race stage of the deep node evaluation
// (course.cpp).
extern TCarte marqueschainesstatut1;
extern TCarte marqueschainesstatut2;

// The start-of-turn dead maps of the search driver: computed with the computer's colour
// privileged, and with the player's. Written by the driver and the capture passes (choice/,
// reading/), read by the criteria, the connection searches and the move choice.
extern TCarte pionsmortssiordijoue;
extern TCarte pionsmortssijoueurjoue;
// Set when the neighbour reading of a search path's root move ran (at the last full level of
// the move search; relectures.cpp), so that the deeper levels do not flag the root chain a
// second time (read by the search, choice/).
extern uint8_t lecturevoisinesfaite;

// ---------------------------------------------------------------------------
// Count readings, the local reading map and the connection readings.

// Per-depth results of the count readings (lecturevie.cpp), shared with the connection
// readings, the forced-move reading and the plan searches: one table per depth 3 to 20, sorted
// by key. Each
// reading keeps its own fill counts and restarts them, so what an earlier reading left here is
// never read.
extern TTablesParProfondeur tabletranspositionliaison;

// The local reading map (written and read by lecturelocale.cpp): 1 on the empty points where
// the invading side may play even next to a defender chain in atari (no such chain is
// capturable or flagged dead around them).
extern TCarte cartenonprenable;
// Scratch list and visited map of the local reading map's first-move follow-ups.
extern TListePlateau listecoupslocaux;
extern TCarte gobanlecturelocale;

// ---------------------------------------------------------------------------
// Capture reading (lecturecapture).

// Per-depth results of one capture reading (lecturecapture.cpp), depths 3 to 20; each table
// sorted by key, its fill count kept by the reading and restarted at 0 with every reading.
extern TTablesParProfondeur tabletranspositioncapture;

}  // namespace moteur
