// Definitions of the group-strength state.

#include "engine/strength/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TBilanCoupForce bilancoupforce{};

namespace {

void reinitialiseforce() { bilancoupforce = TBilanCoupForce{}; }

const bool forceenregistree =
    enregistrereinitialisation(TRangReinitialisation::force, reinitialiseforce);

}  // namespace

}  // namespace moteur
