#pragma once
// State of the territory, invasion, ko and move-bonus criteria, and of the move search that
// reads them: what the Go entry keeps of the game record, the played-moves zone of the search,
// and the per-root-move caches that the search fills and the ameliorator reads. Defined in
// etat.cpp and reset by the per-move set-up.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// The game record as the Go entry rebuilt it.

// The last and the second-last stone played, as the context mode selects them; (1, 1) and
// (N, N) when there are none.
extern TCoupJoue derniercoup;
extern TCoupJoue avantderniercoup;
// The position before the last entry of the move list.
extern TPlateau gobanavantderniercoup;
// Joseki flags of the game position (per corner, from the joseki book).
extern TCarte cartejoseki;
// Book points that the opening play marks (positive: a book point).
extern TCarteEntiers cartejosekientiers;

// ---------------------------------------------------------------------------
// Phase and switches of one decision.

extern int32_t estfinpartie;  // the end phase was triggered
// Switches of the move bonus terms, set by every decision.
extern int32_t optionbordurecouleur;
extern int32_t optionreprisepierre;
extern int32_t optionremontecoup;
// A linking move is pending along the search path being scored.
extern uint8_t relieenattente;

// ---------------------------------------------------------------------------
// The played-moves zone of the search: 1 on the points near the moves of the path, where the
// deeper nodes look for candidates; and the copy the root keeps of it.

extern TCarte zonecoupsjoues;
extern TCarte zonecoupsjouessauvee;

// ---------------------------------------------------------------------------
// Caches per root move, indexed by the move's point. `zonesparpoint`: per reply point the
// bits 0x1 reply evaluated, 0x2 / 0x4 the root chain's defence class, 0x8 no dead-stone
// change, 0x10 eye map rebuilt, 0x20 root chain capturable; on the move's own point 1, 0x2 a
// link pending, 0x4 a territory threat. `cartesentiersparpoint`: cached totals of the move
// terms (the move's own point) and of the reply terms (each reply's point).

extern std::array<TCarte, 361> zonesparpoint;
extern std::array<TCarteEntiers, 361> cartesentiersparpoint;
// Per invasion point, the zone that the invasion would take.
extern std::array<TCarte, 361> zonesinvasion;

// ---------------------------------------------------------------------------
// Snapshots of the per-side criteria pass that later criteria read.

// The player's dead map with the computer's dead stones added, and at the player's status
// threshold (the player's twins of `pionsmortsfinordi` and `carteparcampfortif`).
extern TCarte pionsmortsfinjoueur;
extern TCarte pionsmortsfinjoueur2;
// Per tried point of the computer (1) and of the player (2): the territory map before the
// move, with the neutral points the move wins given the side's colour.
extern std::array<TCarte, 361> cartesparpoint1;
extern std::array<TCarte, 361> cartesparpoint2;
// The computer's saved area map, with the points where the player still has room given the
// player's colour (the enemy-space test).
extern TCarte carteterritoireavantcoup;

}  // namespace moteur
