#pragma once
// Puts the engine into the state an entry leaves before its first analysis: settings copied in,
// per-move set-up run, the chain table built from the position.

#include <cstdint>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"

namespace moteur::essai {

inline void prepare(int32_t taille, const TPlateau* position = nullptr, int32_t niveau = 7) {
  configpartie = TConfig{};
  configpartie.taille = taille;
  configpartie.niveau = niveau;
  couleurajouer = noir;
  modecomptage = 0;
  niveaureel = niveau;
  tempsdisponible = -1;
  coupsrestants = 0;
  nombredecoups = 0;
  gobanpartie.fill(vide);
  if (position) gobanpartie = *position;
  initialisationavantcoup();
  calculeinfochaines(gobancourant);
}

// Same, from a diagram; the size is the diagram's.
inline void preparediagramme(std::string_view diagramme) {
  int32_t taille = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &taille);
  prepare(taille, &goban);
}

}  // namespace moteur::essai
