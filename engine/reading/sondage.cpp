// The probing hook of the weak-group criteria (see sondage.h).

#include "engine/reading/sondage.h"

namespace moteur {

void lancesondagealeatoire(const TCarte& /*faibles*/, const TPlateau& /*goban*/,
                           uint8_t /*couleur*/, uint8_t /*couleur2*/) {}

}  // namespace moteur
