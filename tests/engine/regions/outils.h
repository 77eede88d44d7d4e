#pragma once
// Helpers of the enclosed-region tests: shut-in groups on 9 x 9 boards whose surrounding
// walls reach the edge, and a reader call that checks that nothing else changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/life/outils.h"

namespace moteur::essai {

// Black chain (1,4), (2,1)-(2,4) in the corner, walled by white; its eye space is the straight
// three (1,1)-(1,3).
inline constexpr const char* cointroisenligne = R"(
      ...XO....
      XXXXO....
      OOOOO....
      .........
      .........
      .........
      .........
      .........
      .........
     )";

// What one reading of vieregionfermee gave.
struct TLectureRegion {
  int32_t resultat = 0;
  int32_t noeuds = 0;  // growth of noeudslecturelocale
  TCarte region{};
};

// Reads the chain through (x, y) of the diagram at the level, with `premier` first; expects
// board, chain table and dead marks to come back byte for byte.
inline TLectureRegion litregion(const char* diagramme, int32_t niveau, int32_t x, int32_t y,
                                uint8_t premier, const TPoint& interet = TPoint{},
                                uint8_t testseul = 0, const TCarte* mortsavant = nullptr) {
  TPlateau goban = position(diagramme);
  niveaureel = niveau;
  if (mortsavant != nullptr) pionsmorts = *mortsavant;
  const TPlateau avant = goban;
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  TPlateau fermes{};
  uint8_t fait = 0;
  TLectureRegion l;
  const int32_t noeuds = noeudslecturelocale;
  l.resultat = vieregionfermee(goban, fermes, fait, cartezero, l.region, cartezero, x, y, premier,
                               coupnul, interet, testseul);
  l.noeuds = noeudslecturelocale - noeuds;
  EXPECT_EQ(goban, avant) << dessin(goban);
  EXPECT_TRUE(infochaines == chaines);
  EXPECT_TRUE(pionsmorts == morts);
  return l;
}

// Marks every entry of the reading tables unused, so that a test can tell the entries one
// reading stored (results are 0 or 1).
inline constexpr int32_t valeurlibre = 7;
inline void videtables() {
  for (TTablePaires& t : tabletranspositiontactique)
    for (TPaire& e : t) e = TPaire{valeurlibre, std::numeric_limits<int32_t>::max()};
}
// The entries stored at depth d since videtables (entries 1..n).
inline int32_t entreesstockees(int32_t d) {
  const TTablePaires& t = tabletranspositiontactique[static_cast<size_t>(d - profondeurtablemin)];
  int32_t n = 0;
  while (n + 1 < static_cast<int32_t>(t.size()) &&
         t[static_cast<size_t>(n + 1)].valeur != valeurlibre)
    ++n;
  return n;
}
// Whether the entries stored at depth d have strictly ascending keys: no position stored twice.
inline bool clesstrictementcroissantes(int32_t d) {
  const TTablePaires& t = tabletranspositiontactique[static_cast<size_t>(d - profondeurtablemin)];
  for (int32_t k = 2; k <= entreesstockees(d); ++k)
    if (t[static_cast<size_t>(k)].cle <= t[static_cast<size_t>(k - 1)].cle) return false;
  return true;
}

// A settled status: every stone of `statutsde` but the undecided chains.
inline constexpr int32_t statutregle = 5;

// The statuses of a position: every stone settled, the chains through `indecises` undecided
// (-1).
inline TCarteEntiers statutsde(const TPlateau& goban, const std::vector<TPoint>& indecises) {
  TCarteEntiers statuts = cartenulleentiers;
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] != vide) statuts[i] = statutregle;
  for (const TPoint& p : indecises) {
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, p.x, p.y, 0);
    for (int32_t i = 0; i < 361; ++i)
      if (chaine[i] != 0) statuts[i] = -1;
  }
  return statuts;
}

}  // namespace moteur::essai
