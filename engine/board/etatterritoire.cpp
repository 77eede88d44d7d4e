// Definitions of the territory estimate's state, and their per-move reset.

#include "engine/board/etatterritoire.h"

#include "engine/board/initialisation.h"

namespace moteur {

TCarte pionsmortsestimation{};
uint8_t estdebutpartie = 0;

namespace {

void reinitialise() {
  pionsmortsestimation.fill(0);
  estdebutpartie = 0;
}

[[maybe_unused]] const bool enregistre =
    enregistrereinitialisation(TRangReinitialisation::estimation, reinitialise);

}  // namespace

}  // namespace moteur
