// The Atari Go engine's state.

#include "engine/atarigo/etat.h"

namespace moteur {

TCarte lescoupspossibles{};
uint64_t noeudsatarigo = 0;
uint64_t limitenoeudsatarigo = 0;

}  // namespace moteur
