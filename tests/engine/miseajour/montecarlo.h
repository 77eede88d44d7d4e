#pragma once
// The Monte-Carlo life test run on a position with neutral area maps, checking that it gives
// back what it borrows.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/strength/montecarlo.h"
#include "tests/engine/miseajour/outils.h"

namespace moteur::essai {

// A position with neutral territory and influence everywhere.
inline TPlateau neutre(const char* diagramme) {
  TPlateau goban = position(diagramme);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  pionsmortscritereordi = cartezero;
  strategiecourante = 2;
  return goban;
}

struct TTest {
  uint8_t liees = 0, cote = 1, invasion = 0;
  int32_t rayon = 3;
};
// Runs the test on (x, y); expects board, chain table, eye map and dead map back; returns the
// result and, in `sortie` (-1 when untouched), the enclosure value.
inline int32_t teste(TPlateau& goban, int32_t x, int32_t y, TTest t, int32_t& sortie) {
  TListeFenetre liste;
  sortie = -1;
  const TEtatRendu rendu(goban);
  const TCarte morts = pionsmorts;
  const int32_t r =
      testviemontecarlo(liste, t.liees, t.cote, t.invasion, goban, sortie, x, y, t.rayon);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, morts);
  return r;
}

}  // namespace moteur::essai
