#pragma once
// The per-move set-up: every request to the engine starts with one call of
// `initialisationavantcoup`, once the entry has copied in `configpartie`, `couleurajouer`,
// `gobanpartie`, `tempsdisponible`, `coupsrestants`, `niveaureel` and `nombredecoups`.
// It does not rebuild the chain table: the entry does that before the first analysis.

namespace moteur {

// Puts the whole engine state back to its start values, copies the game position into the
// working board, rebuilds the tables of the board size and sets the level.
void initialisationavantcoup();

// The per-move state of the other engine subsystems (reading caches, analysis records, ...):
// each registers its reset once, from its own state file, and the set-up runs the resets in
// registration order together with the maps of this subsystem. Returns true, so that a
// subsystem can register from a static initialiser.
using TReinitialisation = void (*)();
bool enregistrereinitialisation(TReinitialisation reinitialisation);

}  // namespace moteur
