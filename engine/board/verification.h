#pragma once
// The engine's debug check. A check that fails prints what is needed to replay the failure
// (the game position and the working board as diagrams, the board size, the side to move, the
// engine level and the last moves of the game) and then stops the program, so that a failure
// found by a random test or a fuzz target can be set up again by hand. Release builds
// (NDEBUG) compile the check away and carry on with what follows it, as the engine did
// before, so the code after a check must still be safe.
//
//   if (n >= capacite) {
//     VERIFIEMOTEUR(false, "coordinate list full");
//     return false;
//   }
//
// The header is light on purpose: the coordinate lists of engine/board/types.h use it.

#include <string>

namespace moteur {

// The engine state a failed check prints: both boards, the size, the side to move, the level
// and up to the last `derniers` moves of `coupsdelapartie`.
std::string etatpourdiagnostic(int derniers = 10);

// Prints "engine check failed: <message> (<condition>) at <file>:<line>" and the state, then
// aborts.
[[noreturn]] void echecverification(const char* message, const char* condition, const char* fichier,
                                    int ligne);

}  // namespace moteur

#ifdef NDEBUG
// Not evaluated; named only, so that a value used by the check alone raises no warning.
#define VERIFIEMOTEUR(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define VERIFIEMOTEUR(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::moteur::echecverification((message), #condition, __FILE__, __LINE__))
#endif
