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
// each registers its reset once, from its own state file (a static initialiser), with its
// rank. The set-up runs the resets by rank, foundation first and the move choice last, in the
// order the folders stand on each other; resets of one rank run in their order of
// registration, which is the order of the definitions in their one state file. So the order
// never depends on the order in which the linker runs the static initialisers of different
// files. Returns true, so that a subsystem can register from a static initialiser.
enum class TRangReinitialisation {
  plateau,     // engine/board: state, analysis records, game counts
  estimation,  // engine/board: the territory estimate
  lecture,     // engine/reading
  connexion,   // engine/connection
  force,       // engine/strength
  territoire,  // engine/territory
  choix,       // engine/choice
  autres,      // registered without a rank (tests): after every subsystem
};
using TReinitialisation = void (*)();
bool enregistrereinitialisation(TRangReinitialisation rang, TReinitialisation reinitialisation);
// Without a rank: runs after every subsystem's reset, in order of registration.
bool enregistrereinitialisation(TReinitialisation reinitialisation);

}  // namespace moteur
