// The steps before the enclosed-region search: the region flood with its gates, corner and
// pockets, the edge friend beyond a gate, the extension of a blocking chain, the possible eye
// points, the walls the defender can take, the eye-weight order, and the eye-shape classifier.

#include <gtest/gtest.h>

#include <vector>

#include "engine/reading/regionfermee.h"
#include "tests/engine/regions/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::position;

// Gathers what one collecteregionfermee call fills: the listed region, the map of marked points,
// the two gates and the failure flag, which the tests read as 0 or 1.
struct TCollecteEssai {
  TListePlateau region;
  TCarte carte{};
  TPoint porte1, porte2;
  uint8_t echec = 0;
};

// Runs the flood from (x, y) against the colour opposite that point's stone. A white stone makes
// black the attacker, and any other point, an empty one included, makes white the attacker. The
// map starts zeroed from the struct, and cartezero goes in as the first map.
TCollecteEssai collecte(const TPlateau& goban, int32_t x, int32_t y, int32_t limite) {
  TCollecteEssai c;
  const uint8_t attaquant = goban[indice(x, y)] == blanc ? noir : blanc;
  collecteregionfermee(cartezero, goban, c.region, c.carte, c.porte1, c.porte2, x, y, limite,
                       attaquant, c.echec);
  return c;
}

// The white chain through (3,3) reaches the first line over (1,3)-(1,5). The black stones (2,2)
// and (2,6) leave (1,2) and (1,6) open beside them, which makes two gates, and two gates still
// pass with a limit of 8.
TEST(Collecte, TwoGatesUnderSecondLineWallsOpenTheRegion) {
  const TPlateau goban = position(R"(
      .......
      .XOOOX.
      .XO.OX.
      .XOOOX.
      .XXXXX.
      .......
      .......
     )");
  TCollecteEssai c = collecte(goban, 3, 3, 8);
  EXPECT_EQ(c.echec, 0);
  // In the order the flood (x + 1, x - 1, y + 1, y - 1) met them.
  EXPECT_EQ(c.porte1, (TPoint{1, 6}));
  EXPECT_EQ(c.porte2, (TPoint{1, 2}));
  EXPECT_EQ(c.carte[indice(1, 2)], 1);  // a gate belongs to the region
  EXPECT_EQ(c.carte[indice(1, 1)], 0);  // the flood stops there
  EXPECT_EQ(c.carte[indice(2, 2)], 1);  // the wall, marked whole but not listed
  // Black is the attacker here, so its stones may be marked in the map, as (2,2) is, but none may
  // appear in the list.
  for (const TPoint& p : points(c.region)) EXPECT_NE(goban[indice(p.x, p.y)], noir);
}

// From the white chain through (3,3), the region spreads along row 3 to both edges and along
// column 3 to rows 1 and 5. More than two gates open, so echec comes back 1.
TEST(Collecte, AThirdOpenGateFailsAndOneCornerJoinsTheRegion) {
  const TPlateau goban = position(R"(
      .....
      XXOXX
      .OOO.
      XXOXX
      .....
     )");
  const TCollecteEssai c = collecte(goban, 3, 3, 8);
  EXPECT_EQ(c.echec, 1);
  // Marks the flood set before it failed stay in the map.
  EXPECT_EQ(c.carte[indice(1, 1)], 1);  // beside the wall (2,1) and the gate (1,2)
  EXPECT_EQ(c.carte[indice(5, 5)], 0);  // one corner only
}

// The corner chain encloses three empty points, (1,1)-(1,3). A limit of 3 passes and a limit of 2
// fails, so the limit counts empty points, not the chain's five stones.
TEST(Collecte, MoreEmptyPointsThanTheLimitFail) {
  const TPlateau goban = position(essai::cointroisenligne);
  EXPECT_EQ(collecte(goban, 2, 2, 3).echec, 0);
  EXPECT_EQ(collecte(goban, 2, 2, 2).echec, 1);
}

// White around black stones (1,1), (2,2) and (1,3): the point (1,2) between them is not
// reached by the flood but is enclosed inside the region.
constexpr const char* poche = R"(
      X.X.OX...
      .X..OX...
      ....OX...
      OOOOOX...
      XXXXXX...
      .........
      .........
      .........
      .........
     )";

// From the white stone (1,5), the flood lists eight empty points: (1,4), (2,1), (2,3), (2,4) and
// (3,1)-(3,4). The pocket (1,2) adds a ninth, so a limit of 9 holds them all and 8 fails.
TEST(Collecte, AnEnclosedPocketJoinsTheRegionAndCountsAgainstTheLimit) {
  const TPlateau goban = position(poche);
  TCollecteEssai c = collecte(goban, 1, 5, 9);
  EXPECT_EQ(c.echec, 0);
  EXPECT_EQ(c.carte[indice(1, 2)], 1);
  for (const TPoint& p : points(c.region)) EXPECT_NE(p, (TPoint{1, 2}));  // marked, not listed
  EXPECT_EQ(collecte(goban, 1, 5, 8).echec, 1);  // 8 listed empty points and the pocket
}

// Started on the pocket point (1,2), the enclosure test marks it in carte, returns 1 and sets
// nombre to 1 for the one empty point.
TEST(Collecte, APocketThatLeavesTheBoxIsNotEnclosed) {
  const TPlateau goban = position(poche);
  TCarte vus = cartezero, carte = cartezero;
  // nombre starts at -1, so the expectation below shows that the call writes it.
  int32_t nombre = -1;
  EXPECT_EQ(regardesicevidenestentourequedetest1rec(goban, vus, carte, 1, 2, 1, 4, 1, 5, nombre),
            1);
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(carte[indice(1, 2)], 1);
  // vus keeps its visited points across calls, so both maps are reset before the second test.
  vus = cartezero;
  carte = cartezero;
  // Around (6,6) the empty area spreads past the box given by 6, 7, 6, 7, so the test returns 0
  // and marks nothing in carte.
  EXPECT_EQ(regardesicevidenestentourequedetest1rec(goban, vus, carte, 6, 6, 6, 7, 6, 7, nombre),
            0);
  EXPECT_EQ(carte[indice(6, 6)], 0);
  EXPECT_NE(vus[indice(6, 7)], 0);  // tested once: the points stay visited
}

// ---------------------------------------------------------------------------

struct CasAmi {
  // nom names the generated test, porte is the gate, exterieur the point outside it, and attendu
  // the expected return of pierreamielelongdubord.
  const char* nom;
  const char* diagramme;
  TPoint porte, exterieur;
  uint8_t attendu;
};

class AmiLeLongDuBord : public ::testing::TestWithParam<CasAmi> {};

// Every case passes white as the first colour and black as the second. In the cases, a white stone
// counts as the friend and a black stone in the way blocks it.
TEST_P(AmiLeLongDuBord, LooksBesideAndBeyondTheOutsidePoint) {
  const CasAmi& c = GetParam();
  const TPlateau goban = position(c.diagramme);
  EXPECT_EQ(pierreamielelongdubord(goban, c.porte.x, c.porte.y, c.exterieur.x, c.exterieur.y, 4,
                                   blanc, noir),
            c.attendu);
}

// With gate (1,3) and outside point (1,4), white on (2,4) or on (1,7) gives 1. Black on (2,4), or
// black on (1,6) in front of white on (1,7), gives 0. White on (9,1) is too far from (2,1), and an
// outside point (2,3) that steps off the edge gives 0.
INSTANTIATE_TEST_SUITE_P(Bord, AmiLeLongDuBord,
                         ::testing::Values(CasAmi{"WhiteOnTheSecondLineBeside",
                                                  R"(
          ........
          ...O....
          ........
          ........
          ........
          ........
          ........
          ........
         )",
                                                  {1, 3},
                                                  {1, 4},
                                                  1},
                                           CasAmi{"BlackOnTheSecondLineBeside",
                                                  R"(
          ........
          ...X....
          ........
          ........
          ........
          ........
          ........
          ........
         )",
                                                  {1, 3},
                                                  {1, 4},
                                                  0},
                                           CasAmi{"WhiteFurtherAlongTheFirstLine",
                                                  R"(
          ......O.
          ........
          ........
          ........
          ........
          ........
          ........
          ........
         )",
                                                  {1, 3},
                                                  {1, 4},
                                                  1},
                                           CasAmi{"BlackBeforeTheFriend",
                                                  R"(
          .....XO.
          ........
          ........
          ........
          ........
          ........
          ........
          ........
         )",
                                                  {1, 3},
                                                  {1, 4},
                                                  0},
                                           CasAmi{"TooFar",
                                                  R"(
          .........
          .........
          .........
          .........
          .........
          .........
          .........
          .........
          O........
         )",
                                                  {1, 1},
                                                  {2, 1},
                                                  0},
                                           CasAmi{"NotSideBySide",
                                                  R"(
          ........
          ...O....
          ........
          ........
          ........
          ........
          ........
          ........
         )",
                                                  {1, 3},
                                                  {2, 3},
                                                  0}),
                         [](const ::testing::TestParamInfo<CasAmi>& i) {
                           // The case name becomes the test name suffix, so each nom must be
                           // unique and a valid identifier.
                           return std::string(i.param.nom);
                         });

// On an empty board, the chain starts from (1,4) with only (1,3) in the region.
TEST(Extension, TheBlockingChainLengthensOutsideTheRegion) {
  TPlateau goban = position(R"(
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
     )");
  TCarte region = cartezero;
  region[indice(1, 3)] = 1;
  const TPlateau avant = goban;
  const TInfoChaines chaines = infochaines;
  // {9,9} is not a liberty of (1,4), so the expectation shows the call wrote the extension.
  TPoint extension{9, 9};
  extensionhorsregion(goban, region, TPoint{1, 4}, extension, noir, blanc);
  // The liberties of a stone on (1,4) are (2,4), (1,3) and (1,5); (1,3) lies in the region and
  // (1,5) is the last one that adds liberties.
  EXPECT_EQ(extension, (TPoint{1, 5}));
  // Whatever stones the call tries, it must leave the board and the chain table as they were.
  EXPECT_EQ(goban, avant);
  EXPECT_TRUE(infochaines == chaines);
}

TEST(PointOeilPossible, NoWallBesideItAndAtMostOneOnTheDiagonals) {
  essai::prepare(9);
  TCarte carte = cartezero;
  // The value 8 marks a wall. (4,6) is a diagonal neighbour of (5,5) and a side neighbour of
  // (4,5).
  carte[indice(4, 6)] = 8;
  EXPECT_TRUE(pointoeilpossibleregion(carte, 5, 5));   // one diagonal inside the board
  EXPECT_FALSE(pointoeilpossibleregion(carte, 4, 5));  // orthogonal
  carte[indice(6, 4)] = 8;
  EXPECT_FALSE(pointoeilpossibleregion(carte, 5, 5));  // two diagonals
  carte = cartezero;
  carte[indice(2, 5)] = 8;
  // On the first line, a single diagonal wall is enough: (2,5) is diagonal to (1,4), while (1,3)'s
  // diagonals (2,2) and (2,4) hold no wall.
  EXPECT_FALSE(pointoeilpossibleregion(carte, 1, 4));  // one diagonal on the first line
  EXPECT_TRUE(pointoeilpossibleregion(carte, 1, 3));
}

// ---------------------------------------------------------------------------
// The preparation and the classifier, on the maps the reader builds.

struct TRegionPreparee {
  // The position, the region map as vieregionfermee leaves it, the listed region, the possible
  // eyes and both colours.
  TPlateau goban{};
  TCarte carte{};
  TListePlateau region;
  TCarte yeux{};
  uint8_t defenseur = 0, attaquant = 0;
};

// The region map, list and eye points of the chain through (x, y), as the reader builds them
// before its search.
TRegionPreparee prepareregion(const char* diagramme, int32_t x, int32_t y) {
  TRegionPreparee r;
  r.goban = position(diagramme);
  // The reading level is fixed at 7, as in the other region tests.
  niveaureel = 7;
  TPlateau fermes{};
  uint8_t fait = 0;
  // The stone at (x, y) gives the defender. The attacker is the other colour and moves first in
  // the reading below.
  r.defenseur = r.goban[indice(x, y)];
  r.attaquant = r.defenseur == blanc ? noir : blanc;
  // The reading must find the region alive with the attacker first and the last argument at 1. The
  // map it fills is the one the later steps use.
  EXPECT_EQ(vieregionfermee(r.goban, fermes, fait, cartezero, r.carte, cartezero, x, y, r.attaquant,
                            coupnul, coupnul, 1),
            regionvit);
  for (int32_t a = 1; a <= taille(); ++a)
    for (int32_t b = 1; b <= taille(); ++b) {
      const uint8_t m = r.carte[indice(a, b)];
      // Only points the reading marked 1 or 4 join the list; any other mark is left out.
      if (m != 1 && m != 4) continue;
      r.region.ajoute(a, b);
      // A listed point becomes a possible eye only when the map puts no wall beside it and at most
      // one on its diagonals.
      if (pointoeilpossibleregion(r.carte, a, b)) r.yeux[indice(a, b)] = 1;
    }
  return r;
}

// Black's chain through (2,2) is walled by the white chain (1,5), (2,5), (3,1)-(3,5). That chain's
// only liberties are (1,6) and (2,6).
TEST(Preparation, AShortWallBecomesEyeSpace) {
  TRegionPreparee r = prepareregion(R"(
      ...XO.X..
      XXXXO.X..
      OOOOOX...
      XXXXX....
      .........
      .........
      .........
      .........
      .........
     )",
                                    2, 2);
  TListePlateau murs;
  murs.ajoute(1, 5);
  const TPlateau avant = r.goban;
  const TInfoChaines chaines = infochaines;
  preparerechercheregion(cartezero, r.goban, r.defenseur, r.attaquant, murs, r.carte, r.yeux);
  EXPECT_EQ(r.goban, avant);
  EXPECT_TRUE(infochaines == chaines);
  EXPECT_EQ(r.yeux[indice(1, 5)], 1);  // the white wall with two liberties is taken
  // Each stone of the taken chain becomes a possible eye, (3,1) among them, while black's (4,1)
  // stays out.
  EXPECT_EQ(r.yeux[indice(3, 1)], 1);
  EXPECT_EQ(r.yeux[indice(4, 1)], 0);
}

TEST(Preparation, TheRegionIsSortedByPossibleEyesAround) {
  TRegionPreparee r = prepareregion(essai::cointroisenligne, 2, 2);
  trieregionparyeux(r.goban, r.region, r.yeux, r.defenseur);
  // (1,2) has two empty possible eyes beside it, (1,1) and (1,3) one each.
  ASSERT_EQ(r.region.nombre(), 3);
  EXPECT_EQ(r.region[1], (TPoint{1, 2}));
  EXPECT_EQ(r.region[2], (TPoint{1, 1}));
  EXPECT_EQ(r.region[3], (TPoint{1, 3}));
}

// One shape per case: the diagram, a stone of the defending chain, the classifier's verdict and
// the count of vital points.
struct CasForme {
  const char* nom;
  const char* diagramme;
  int32_t x, y;
  int32_t attendu;  // attacker to move
  int32_t vitaux;   // the points the attacker does not control
};

class Classificateur : public ::testing::TestWithParam<CasForme> {};

TEST_P(Classificateur, ShapesWithTheAttackerToMove) {
  const CasForme& c = GetParam();
  TRegionPreparee r = prepareregion(c.diagramme, c.x, c.y);
  const TPlateau avant = r.goban;
  const TCarte carte = r.carte;
  TPointsVitaux vitaux{};
  uint8_t nombre = 0;
  // With the second-to-last argument at 0, the classifier gives a verdict. The call below sets it
  // to 1 to ask only for the vital points, and then returns 0.
  EXPECT_EQ(formeyeuxregion(r.goban, r.defenseur, r.attaquant, r.carte, r.yeux, r.region, vitaux,
                            nombre, 0, 1),
            c.attendu);
  EXPECT_EQ(nombre, c.vitaux);
  EXPECT_EQ(r.goban, avant);
  // The classifier must hand back the board and the map unchanged.
  EXPECT_EQ(r.carte, carte);
  // Only the vital points: the same points, no verdict.
  TPointsVitaux seuls{};
  uint8_t nombreseuls = 0;
  EXPECT_EQ(formeyeuxregion(r.goban, r.defenseur, r.attaquant, r.carte, r.yeux, r.region, seuls,
                            nombreseuls, 1, 1),
            0);
  EXPECT_EQ(nombreseuls, nombre);
  // Only the first min(nombre, 6) entries are compared, so in SevenFreePoints the seventh point
  // goes unchecked.
  for (int32_t k = 0; k < std::min<int32_t>(nombre, 6); ++k) EXPECT_EQ(seuls[k], vitaux[k]);
}

// Straight three, square four, pyramid four and cross five give 1; two separate eyes and seven
// free points give 0. In each case the vital count equals the region's empty points, for example 5
// for the cross (2,3), (3,2)-(3,4), (4,3).
INSTANTIATE_TEST_SUITE_P(
    Formes, Classificateur,
    ::testing::Values(CasForme{"StraightThree", essai::cointroisenligne, 2, 2, 1, 3},
                      CasForme{"SquareFour", R"(
          ..OX.....
          ..OX.....
          OOOX.....
          XXXX.....
          .........
          .........
          .........
          .........
          .........
         )",
                               1, 3, 1, 4},
                      CasForme{"PyramidFour", R"(
          ...OX....
          O.OOX....
          OOOXX....
          XXXX.....
          .........
          .........
          .........
          .........
          .........
         )",
                               1, 4, 1, 4},
                      CasForme{"CrossFive", R"(
          OOOOOX...
          OO.OOX...
          O...OX...
          OO.OOX...
          OOOOOX...
          XXXXXX...
          .........
          .........
          .........
         )",
                               1, 1, 1, 5},
                      CasForme{"TwoSeparateEyes", R"(
          .O.OX....
          OOOOX....
          XXXXX....
          .........
          .........
          .........
          .........
          .........
          .........
         )",
                               2, 1, 0, 2},
                      CasForme{"SevenFreePoints", R"(
          .......OX
          OOOOOOOOX
          XXXXXXXXX
          .........
          .........
          .........
          .........
          .........
          .........
         )",
                               2, 1, 0, 7}),
    [](const ::testing::TestParamInfo<CasForme>& i) { return std::string(i.param.nom); });

// The six empty points (1,1)-(1,6) give 2 with the defender to move and 0 with the attacker to
// move. The second call reuses vitaux and nombre without resetting them.
TEST(Classificateur, SixOrMoreFreePointsLiveWithTheDefenderToMove) {
  TRegionPreparee r = prepareregion(R"(
      ......OX.
      OOOOOOOX.
      XXXXXXXX.
      .........
      .........
      .........
      .........
      .........
      .........
     )",
                                    2, 1);
  TPointsVitaux vitaux{};
  uint8_t nombre = 0;
  EXPECT_EQ(formeyeuxregion(r.goban, r.defenseur, r.attaquant, r.carte, r.yeux, r.region, vitaux,
                            nombre, 0, 0),
            2);
  // All six free points come back as vital with the defender to move.
  EXPECT_EQ(nombre, 6);
  EXPECT_EQ(formeyeuxregion(r.goban, r.defenseur, r.attaquant, r.carte, r.yeux, r.region, vitaux,
                            nombre, 0, 1),
            0);
}

TEST(Classificateur, SupportTests) {
  const TPlateau goban = position(R"(
      .X.......
      X.X......
      ....O....
      ...O.O...
      .........
      .........
      .........
      .........
      .........
     )");
  EXPECT_TRUE(pointsadjacents(1, 1, 1, 2));
  EXPECT_FALSE(pointsadjacents(1, 1, 2, 2));
  // (2,2) touches black on three sides.
  EXPECT_FALSE(pointnoncontrolefort(goban, noir, 2, 2));
  // (4,5) has white on three sides and no black stone beside it.
  EXPECT_TRUE(pointnoncontrolefort(goban, noir, 4, 5));
  TCarte carte = cartezero;
  carte[indice(5, 5)] = 8;
  EXPECT_TRUE(videvoisindebreche(carte, goban, 4, 4));  // (5,4) is empty and touches (5,5)
  // None of the empty neighbours of (7,7) touches a point marked in carte.
  EXPECT_FALSE(videvoisindebreche(carte, goban, 7, 7));
  TCarte vus = cartezero;
  TListePlateau liste;
  vus[indice(4, 5)] = 1;
  // (4,5) is marked visited first, so only three of the four empty neighbours of (5,5) are added,
  // in the order (6,5), (5,4), (5,6). The repeated call below adds none of them again.
  ajoutevidesvoisins(goban, vus, liste, 5, 5);
  ajoutevidesvoisins(goban, vus, liste, 5, 5);  // each point once
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{6, 5}, {5, 4}, {5, 6}}));
}

}  // namespace
}  // namespace moteur
