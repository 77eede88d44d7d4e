#pragma once
// Puts the engine into the state an entry leaves before its first analysis: settings copied in,
// per-move set-up run, the chain table built from the position.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

// The engine set up on the diagram's position; returns the board (also in gobancourant).
inline TPlateau position(std::string_view diagramme) {
  preparediagramme(diagramme);
  return gobancourant;
}

// The points of a coordinate list, in order.
inline std::vector<TPoint> points(TListe liste) {
  std::vector<TPoint> v;
  for (int32_t k = 1; k <= liste.nombre(); ++k) v.push_back(liste[k]);
  return v;
}

// The board as a diagram of the current size, for failure messages.
inline std::string dessin(const TPlateau& goban) {
  return "\n" + tessaro::test::diagramFromBoard(goban, taille());
}

}  // namespace moteur::essai

namespace moteur {
// Points print as (x,y) in failure messages.
inline std::ostream& operator<<(std::ostream& os, const TPoint& p) {
  return os << "(" << p.x << "," << p.y << ")";
}
}  // namespace moteur
