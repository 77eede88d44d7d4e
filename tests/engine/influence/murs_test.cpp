#include <gtest/gtest.h>

#include <random>

#include "tests/engine/influence/outils.h"

namespace moteur {
namespace {

using essai::ajouteseulement;
using essai::dessin;
using essai::en;
using essai::position;

TEST(Murs, TwoPointGapBetweenStonesThreeApart) {
  for (uint8_t prudent : {0, 1}) {
    TPlateau goban = position(R"(
      .............
      .............
      .............
      .............
      ....X..X.....
      .............
      .............
      .............
      .............
      .............
      .............
      .............
      .............)");
    fermeturemurs(prudent, goban, noir, blanc);
    EXPECT_EQ(en(goban, 5, 6), noir) << dessin(goban);
    EXPECT_EQ(en(goban, 5, 7), noir) << dessin(goban);
    // White's transform of the same board writes nothing black and leaves the gap alone.
    TPlateau pourblanc = gobancourant;
    fermeturemurs(prudent, pourblanc, blanc, noir);
    EXPECT_EQ(en(pourblanc, 5, 6), vide);
  }
}

const char* const quatriemeligne = R"(
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...X...............
  ...X...............
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................)";

TEST(Murs, FourthLineWallClosedToTheEdge) {
  for (uint8_t prudent : {0, 1}) {
    TPlateau goban = position(quatriemeligne);
    fermeturemurs(prudent, goban, noir, blanc);
    for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(en(goban, 10, y), noir) << y << dessin(goban);
  }
  // One white stone in rows 9 to 11 of columns 1 to 3 prevents it.
  TPlateau avecblanc = tessaro::test::boardFromDiagram(quatriemeligne);
  avecblanc[indice(9, 2)] = blanc;
  essai::prepare(19, &avecblanc);
  TPlateau goban = gobancourant;
  fermequatriemeligne(0, goban, noir, blanc);
  for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(en(goban, 10, y), vide) << y << dessin(goban);
  EXPECT_EQ(en(goban, 11, 1), noir);  // (11, 4)'s block, rows 10 to 12, is still free
}

TEST(Murs, LoneStoneNearTheEdgeIsLiftedAndPutBack) {
  TPlateau goban = position(R"(
    ...................
    .........O.........
    ..........X........
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................)");
  TListeCoords<361> levees;
  TPlateau pendant = goban;
  retirepierresisoleesbord(levees, 300, pendant, blanc);
  ASSERT_EQ(levees.nombre(), 1);
  EXPECT_EQ(levees[1], (TPoint{2, 10}));
  EXPECT_EQ(en(pendant, 2, 10), vide);

  TPlateau apres = goban;
  fermeturemurs(1, apres, blanc, noir);
  EXPECT_EQ(en(apres, 2, 10), blanc);
  EXPECT_EQ(ajouteseulement(goban, apres, blanc), "");

  // With a white diagonal neighbour it is never lifted; nor without any black around it.
  goban[indice(3, 11)] = blanc;
  essai::prepare(19, &goban);
  levees.vide();
  retirepierresisoleesbord(levees, 300, goban, blanc);
  EXPECT_EQ(levees.nombre(), 0);
  // A list without room leaves the stone on the board rather than losing it.
  goban[indice(3, 11)] = noir;
  essai::prepare(19, &goban);
  levees.vide();
  retirepierresisoleesbord(levees, 0, goban, blanc);
  EXPECT_EQ(levees.nombre(), 0);
  EXPECT_EQ(en(goban, 2, 10), blanc);
}

TEST(Murs, CarefulFlagSkipsPointsAlreadyEnclosed) {
  // (1, 3) and (1, 4) lie under the strong chain (2, 3)-(2, 4): both are collected; once (1, 3)
  // is written, (1, 4) is surrounded by black.
  const char* const diagramme = R"(
    .X..X....
    ..XX.....
    .........
    .........
    .........
    .........
    .........
    .........
    .........)";
  TPlateau prudent = position(diagramme);
  motifsvidesentoures(1, prudent, noir, blanc);
  EXPECT_EQ(en(prudent, 1, 3), noir) << dessin(prudent);
  EXPECT_EQ(en(prudent, 1, 4), vide) << dessin(prudent);

  TPlateau direct = position(diagramme);
  motifsvidesentoures(0, direct, noir, blanc);
  EXPECT_EQ(en(direct, 1, 3), noir) << dessin(direct);
  EXPECT_EQ(en(direct, 1, 4), noir) << dessin(direct);
}

TEST(Murs, FirstLineClosureOnlyWhenCareful) {
  TPlateau goban = position(R"(
    .....X...
    ....X....
    .....X...
    .........
    .........
    .........
    .........
    .........
    .........)");
  TPlateau etape = goban;
  fermebordpremiereligne(etape, noir);
  EXPECT_EQ(en(etape, 2, 6), noir) << dessin(etape);
  EXPECT_EQ(ajouteseulement(goban, etape, noir), "");

  // With (3, 5) black and white on (1, 5) and (1, 7) there is no diagonal step and no
  // third-line wall to close: the step alone decides (2, 6).
  goban[indice(3, 5)] = noir;
  goban[indice(1, 5)] = blanc;
  goban[indice(1, 7)] = blanc;
  essai::prepare(9, &goban);
  TPlateau sans = goban;
  fermeturemurs(0, sans, noir, blanc);
  EXPECT_EQ(en(sans, 2, 6), vide) << dessin(sans);
  TPlateau avec = goban;
  fermeturemurs(1, avec, noir, blanc);
  EXPECT_EQ(en(avec, 2, 6), noir) << dessin(avec);
}

TEST(Murs, DiagonalStepIsClosedOnTheSideWithoutOpponent) {
  TPlateau goban = position(R"(
    .........
    .........
    ....O....
    ...X.O...
    ....X....
    .........
    .........
    .........
    .........)");
  // (4, 4)-(5, 5): (4, 5) is tried first but touches two white stones, so (5, 4) is filled.
  motifsvidesentoures(0, goban, noir, blanc);
  EXPECT_EQ(en(goban, 5, 4), noir) << dessin(goban);
  EXPECT_EQ(en(goban, 4, 5), vide) << dessin(goban);

  TPlateau g = position(R"(
    .....
    .O.X.
    O.X..
    .X...
    .....)");
  EXPECT_EQ(bouchecoupure(g, 2, 1, noir, blanc), 0);  // white on (3, 1) and (2, 2)
  EXPECT_EQ(en(g, 2, 1), vide);
  EXPECT_EQ(bouchecoupure(g, 2, 3, noir, blanc), 1);  // white on (2, 2) only
  EXPECT_EQ(en(g, 2, 3), noir);
  EXPECT_EQ(bouchecoupure(g, 3, 2, noir, noir), 0);  // (3, 3) and (4, 2) are black
}

// Boards on which the collections outgrow the room the design gave them (200 and 150 entries):
// every collected point must still be written.
TEST(Murs, LargeCollectionsAreWrittenWhole) {
  essai::prepare(19);
  // Step 5: a fourth-line ring on all four sides collects 156 points.
  TPlateau anneau;
  anneau.fill(vide);
  for (int32_t t = 4; t <= 16; ++t) {
    anneau[indice(t, 4)] = noir;
    anneau[indice(t, 16)] = noir;
    anneau[indice(4, t)] = noir;
    anneau[indice(16, t)] = noir;
  }
  essai::prepare(19, &anneau);
  TPlateau goban = anneau;
  fermequatriemeligne(0, goban, noir, blanc);
  int32_t remplis = 0;
  for (int32_t i = 0; i < 361; ++i) remplis += goban[i] != anneau[i];
  EXPECT_EQ(remplis, 156) << dessin(goban);

  // Step 6: a third-line ring and the eight first-line stones two points from the corners
  // collect 152 entries; the two outer lines end all black, the far corner included.
  TPlateau troisieme;
  troisieme.fill(vide);
  for (int32_t t = 2; t <= 18; ++t) {
    troisieme[indice(t, 3)] = noir;
    troisieme[indice(t, 17)] = noir;
    troisieme[indice(3, t)] = noir;
    troisieme[indice(17, t)] = noir;
  }
  for (TPoint p : {TPoint{1, 3}, {1, 17}, {3, 1}, {17, 1}, {19, 3}, {19, 17}, {3, 19}, {17, 19}})
    troisieme[indice(p.x, p.y)] = noir;
  essai::prepare(19, &troisieme);
  goban = troisieme;
  fermetroisiemeligne(0, goban, noir, blanc);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y)
      if (distanceaubord[indice(x, y)] <= 1) {
        EXPECT_EQ(en(goban, x, y), noir) << x << "," << y;
      }

  // Step 3: black rows on every even line collect 216 entries.
  TPlateau rangees;
  rangees.fill(vide);
  for (int32_t x = 2; x <= 18; x += 2)
    for (int32_t y = 1; y <= 19; ++y) rangees[indice(x, y)] = noir;
  essai::prepare(19, &rangees);
  goban = rangees;
  motifsvidesentoures(0, goban, noir, blanc);
  for (int32_t y = 1; y <= 19; ++y) {
    EXPECT_EQ(en(goban, 1, y), noir) << y;
    EXPECT_EQ(en(goban, 19, y), noir) << y;
  }
  for (int32_t x = 3; x <= 17; x += 2)
    for (int32_t y = 1; y <= 18; ++y) EXPECT_EQ(en(goban, x, y), noir) << x << "," << y;
}

// The transform only ever adds the colour to empty points, whatever the position.
TEST(Murs, NeverWritesTheOpponentNorEmptiesAPoint) {
  std::mt19937 hasard(20240521);
  for (int32_t essaiN = 0; essaiN < 400; ++essaiN) {
    const int32_t n = 3 + essaiN % 17;
    const double densite = 0.1 + 0.8 * (essaiN % 9) / 8.0;
    const TPlateau avant = essai::aleatoire(hasard, n, densite);
    const TInfoChaines chaines = infochaines;
    for (uint8_t couleur : {blanc, noir})
      for (uint8_t prudent : {0, 1}) {
        TPlateau apres = avant;
        fermeturemurs(prudent, apres, couleur, 1 - couleur);
        ASSERT_EQ(ajouteseulement(avant, apres, couleur), "")
            << "size " << n << " colour " << int(couleur) << " careful " << int(prudent)
            << dessin(avant) << dessin(apres);
      }
    EXPECT_EQ(infochaines, chaines);
  }
}

}  // namespace
}  // namespace moteur
