#include <gtest/gtest.h>

#include <random>

#include "tests/engine/influence/outils.h"

namespace moteur {
namespace {

using essai::ajouteseulement;
using essai::dessin;
using essai::en;
using essai::position;

// Black (3, 3) touches white (3, 4); its other neighbours (2, 3) and (4, 3) are clear of
// white, (3, 2) touches white (3, 1).
const char* const contact = R"(
  .......
  .......
  O.XO...
  .......
  .......
  .......
  .......)";

TEST(Extension, GrowthRules) {
  TPlateau goban = position(contact);
  TPlateau bord = goban;
  etendpierrebord(bord, noir, 3, 3);
  EXPECT_EQ(bord, goban);

  TPlateau prudente = goban;
  etendpierre(prudente, noir, 3, 3);
  EXPECT_EQ(en(prudente, 2, 3), noir);
  EXPECT_EQ(en(prudente, 4, 3), noir);
  EXPECT_EQ(en(prudente, 3, 2), vide) << dessin(prudente);  // next to white (3, 1)
  EXPECT_EQ(ajouteseulement(goban, prudente, noir), "");

  TPlateau libre = goban;
  etendpierrelibre(libre, noir, 3, 3);
  EXPECT_EQ(en(libre, 3, 2), noir);
  EXPECT_EQ(en(libre, 3, 4), blanc);

  // In its zone: only the neighbours the owner maps give to black.
  position(contact);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  carteterritoire[indice(2, 3)] = noir;
  carteinfluence[indice(4, 3)] = noir;
  carteterritoire[indice(3, 2)] = noir;  // in the zone, but next to white
  TPlateau zone = goban;
  etendpierredanssazone(zone, noir, 3, 3);
  EXPECT_EQ(en(zone, 2, 3), noir);
  EXPECT_EQ(en(zone, 4, 3), noir);
  EXPECT_EQ(en(zone, 3, 2), vide);
}

TEST(Extension, GrownPointsTakeTheLibertiesCappedAtTwo) {
  TPlateau goban = position(R"(
    .......
    .......
    ..XX...
    .......
    .......
    .....O.
    .....XO)");
  ASSERT_EQ(infochaines[indice(3, 3)].libertes, 6);
  ASSERT_EQ(infochaines[indice(7, 6)].libertes, 1);
  etendpierrelibre(goban, noir, 3, 3);
  EXPECT_EQ(infochaines[indice(2, 3)].libertes, 2);
  EXPECT_EQ(infochaines[indice(3, 2)].libertes, 2);
  etendpierrelibre(goban, noir, 7, 6);
  EXPECT_EQ(en(goban, 7, 5), noir);
  EXPECT_EQ(infochaines[indice(7, 5)].libertes, 1);
}

TEST(Extension, FirstLineBlocking) {
  // A white stone crawling under black on the first line: the point behind it is blocked.
  TPlateau goban = position(R"(
    ....O....
    ....X....
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  bloquepremiereligne(goban, noir, blanc);
  EXPECT_EQ(en(goban, 1, 4), noir) << dessin(goban);
  EXPECT_EQ(en(goban, 1, 6), vide);
  // With white two points behind, the other side is blocked instead.
  goban = position(R"(
    ..O.O....
    ....X....
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  bloquepremiereligne(goban, noir, blanc);
  EXPECT_EQ(en(goban, 1, 4), vide) << dessin(goban);
  EXPECT_EQ(en(goban, 1, 6), noir);
}

TEST(Extension, RemovedMarkedStonesAndGroupWalls) {
  TPlateau goban = position(R"(
    .........
    ...XXX...
    .........
    .X.X.....
    .......X.
    .X.....X.
    .........
    .........
    .........)");
  // Group numbers as the group builder leaves them: (4, 2) and (6, 2) in one group, (4, 4) in
  // another; the marked stone (5, 8) is taken off.
  groupesconnexes[indice(4, 2)].numero = 3;
  groupesconnexes[indice(6, 2)].numero = 3;
  groupesconnexes[indice(4, 4)].numero = 4;
  groupesconnexes[indice(6, 8)].numero = 5;
  groupesconnexes[indice(2, 4)].numero = 1;
  groupesconnexes[indice(2, 5)].numero = 1;
  groupesconnexes[indice(2, 6)].numero = 1;
  TCarte marques = cartezero;
  marques[indice(5, 8)] = 1;
  marques[indice(2, 5)] = 1;
  const TPlateau avant = goban;
  retirepierresmarquees(marques, goban, noir);

  EXPECT_EQ(en(goban, 5, 8), vide) << dessin(goban);  // taken off for good
  EXPECT_EQ(en(goban, 5, 2), noir) << dessin(goban);  // between two stones of group 3
  EXPECT_EQ(en(goban, 4, 3), vide) << dessin(goban);  // groups 3 and 4 differ
  // (2, 5) was taken off and is filled again: (2, 4) and (2, 6) are one group.
  EXPECT_EQ(en(goban, 2, 5), noir) << dessin(goban);
  // The first line under the strong wall of the entry board is filled, the group rule never
  // reaches it.
  for (int32_t y = 4; y <= 6; ++y) EXPECT_EQ(en(goban, 1, y), noir) << y << dessin(goban);
  EXPECT_EQ(en(goban, 1, 3), vide);
  EXPECT_EQ(en(goban, 1, 7), vide);
  for (int32_t i = 0; i < 361; ++i) {
    if (avant[i] == blanc) {
      EXPECT_EQ(goban[i], blanc);
    }
  }
}

// The transforms give every opponent stone and every marked stone of the colour back, and
// the chain table as it was; only the colour is ever added to empty points.
TEST(Extension, TransformsPutEverythingBack) {
  std::mt19937 hasard(7);
  std::uniform_int_distribution<int> marque(0, 3);
  for (int32_t essaiN = 0; essaiN < 150; ++essaiN) {
    const int32_t n = 5 + essaiN % 15;
    const TPlateau avant = essai::aleatoire(hasard, n, 0.15 + 0.05 * (essaiN % 10));
    const TInfoChaines chaines = infochaines;
    TCarte marques = cartezero;
    for (int32_t i = 0; i < 361; ++i)
      if (avant[i] != vide && marque(hasard) == 0) marques[i] = 1;
    for (uint8_t couleur : {blanc, noir}) {
      const uint8_t adversaire = 1 - couleur;
      TPlateau g = avant;
      fermeturemurssansmarques(marques, g, couleur, adversaire);
      ASSERT_EQ(ajouteseulement(avant, g, couleur), "") << "sans marques" << dessin(avant);
      ASSERT_EQ(infochaines, chaines);
      for (uint8_t prudent : {0, 1}) {
        g = avant;
        fermeturemursliste(marques, prudent, g, couleur, adversaire);
        ASSERT_EQ(ajouteseulement(avant, g, couleur), "") << "liste" << dessin(avant);
        ASSERT_EQ(infochaines, chaines);
      }
      g = avant;
      listepierresmarquees(marques, g, couleur, adversaire);
      ASSERT_EQ(ajouteseulement(avant, g, couleur), "") << "liste marquees" << dessin(avant);
    }
  }
}

}  // namespace
}  // namespace moteur
