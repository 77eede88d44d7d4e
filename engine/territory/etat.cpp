// Definitions of the territory criteria's state, and their per-move reset.

#include "engine/territory/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TCoupJoue derniercoup{};
TCoupJoue avantderniercoup{};
TPlateau gobanavantderniercoup{};
TCarte cartejoseki{};
TCarteEntiers cartejosekientiers{};

int32_t estfinpartie = 0;
int32_t optionbordurecouleur = 1;
int32_t optionreprisepierre = 0;
int32_t optionremontecoup = 1;
uint8_t relieenattente = 0;

TCarte zonecoupsjoues{};
TCarte zonecoupsjouessauvee{};

std::array<TCarte, 361> zonesparpoint{};
std::array<TCarteEntiers, 361> cartesentiersparpoint{};
std::array<TCarte, 361> zonesinvasion{};

TCarte pionsmortsfinjoueur{};
TCarte pionsmortsfinjoueur2{};
std::array<TCarte, 361> cartesparpoint1{};
std::array<TCarte, 361> cartesparpoint2{};
TCarte carteterritoireavantcoup{};

namespace {

// Each map goes back to its empty value: the flag and count maps to 0, and the board and territory
// maps to `vide`. The switches `optionbordurecouleur` and `optionremontecoup` return to 1, not 0.
// The per-root-move caches hold 361 maps each, so the reset clears every one of them.
void reinitialise() {
  derniercoup = TCoupJoue{};
  avantderniercoup = TCoupJoue{};
  gobanavantderniercoup.fill(vide);
  cartejoseki.fill(0);
  cartejosekientiers.fill(0);
  estfinpartie = 0;
  optionbordurecouleur = 1;
  optionreprisepierre = 0;
  optionremontecoup = 1;
  relieenattente = 0;
  zonecoupsjoues.fill(0);
  zonecoupsjouessauvee.fill(0);
  for (TCarte& c : zonesparpoint) c.fill(0);
  for (TCarteEntiers& c : cartesentiersparpoint) c.fill(0);
  for (TCarte& c : zonesinvasion) c.fill(0);
  pionsmortsfinjoueur.fill(0);
  pionsmortsfinjoueur2.fill(0);
  for (TCarte& c : cartesparpoint1) c.fill(vide);
  for (TCarte& c : cartesparpoint2) c.fill(vide);
  carteterritoireavantcoup.fill(vide);
}

// The registration runs during static initialisation; the flag exists only so that the call is
// made.
[[maybe_unused]] const bool enregistre =
    enregistrereinitialisation(TRangReinitialisation::territoire, reinitialise);

}  // namespace

}  // namespace moteur
