// Definitions of the connection analysis state.

#include "engine/connection/etat.h"

#include <cstddef>

#include "engine/board/initialisation.h"

namespace moteur {

TBilanConnexion bilanconnexion{};
TTableLiaisons tableliaisonsgroupes;
TContexteProjet contexteprojet;
std::array<TNoeudProjet, profondeurplanmax + 1> pileprojet;

void TTableLiaisons::dimensionne(int32_t points, int32_t chaines) {
  if (points <= 0 || chaines <= 0) {
    libere();
    return;
  }
  points_ = points;
  chaines_ = chaines;
  octets_.assign(static_cast<std::size_t>(points) * static_cast<std::size_t>(chaines) *
                     static_cast<std::size_t>(chaines),
                 0);
}

void TTableLiaisons::libere() {
  points_ = 0;
  chaines_ = 0;
  octets_.clear();
  octets_.shrink_to_fit();
}

namespace {

// The plan context points at the board of the reading that last ran: it starts each move
// empty. The per-depth storage is set up by each node before it is read.
void reinitialiseconnexion() {
  bilanconnexion = TBilanConnexion{};
  tableliaisonsgroupes.libere();
  contexteprojet = TContexteProjet{};
}

const bool connexionenregistree =
    enregistrereinitialisation(TRangReinitialisation::connexion, reinitialiseconnexion);

}  // namespace

}  // namespace moteur
