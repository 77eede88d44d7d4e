// Definitions of the move choice's state, and their per-move reset.

#include "engine/choice/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TContexteRecherche contexterecherche{};
int32_t prisesderniercoup = 0;
TListeNoeud listecoupscandidats{};
std::vector<int32_t> clesbase99noir;
std::vector<int32_t> resultatsbase99noir;
std::vector<int32_t> clesbase99blanc;
std::vector<int32_t> resultatsbase99blanc;
std::vector<int32_t> clesbase1919;
uint8_t premierepasseseule = 0;

namespace {

// A zero context to copy from: the context is too big for a temporary on the stack.
const TContexteRecherche contextevide{};

void reinitialise() {
  videcontexterecherche();
  prisesderniercoup = 0;
  listecoupscandidats.vide();
  clesbase99noir.clear();
  resultatsbase99noir.clear();
  clesbase99blanc.clear();
  resultatsbase99blanc.clear();
  std::vector<int32_t>().swap(clesbase1919);
}

[[maybe_unused]] const bool enregistre =
    enregistrereinitialisation(TRangReinitialisation::choix, reinitialise);

}  // namespace

void videcontexterecherche() { contexterecherche = contextevide; }

}  // namespace moteur
