// Definitions of the connection analysis state.

#include "engine/connection/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TBilanConnexion bilanconnexion{};

namespace {

void reinitialiseconnexion() { bilanconnexion = TBilanConnexion{}; }

const bool connexionenregistree = enregistrereinitialisation(reinitialiseconnexion);

}  // namespace

}  // namespace moteur
