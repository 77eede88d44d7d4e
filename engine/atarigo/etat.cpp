// The Atari Go engine's state.

#include "engine/atarigo/etat.h"

namespace moteur {

TCarte lescoupspossibles{};
uint64_t noeudsatarigo = 0;
int32_t ordipasse = 0;
int32_t passesconsecutives = 0;
uint8_t modecandidatsimposes = 0;
uint8_t abandonrecherche = 0;
uint64_t limitenoeudsatarigo = 0;

}  // namespace moteur
