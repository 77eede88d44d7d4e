// Definitions of the group-strength state.

#include "engine/strength/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TBilanCoupForce bilancoupforce{};
TContexteCoupForce contextecoupforce;
std::array<TNoeudCoupForce, profondeurcoupforcemax + 1> pilecoupforce;
TLectureCoupe lecturecoupe;
std::array<TNoeudCoupe, profondeurcoupuremax + 1> pilecoupe;

namespace {

// The contexts point at the board of the reading that last ran: they start each move empty.
// The per-depth storage is set up by each node before it is read, so it is left as it is.
void reinitialiseforce() {
  bilancoupforce = TBilanCoupForce{};
  contextecoupforce = TContexteCoupForce{};
  lecturecoupe = TLectureCoupe{};
}

const bool forceenregistree =
    enregistrereinitialisation(TRangReinitialisation::force, reinitialiseforce);

}  // namespace

}  // namespace moteur
