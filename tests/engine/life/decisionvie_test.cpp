// Life decision of an enclosed region: the eye spaces that are dead at once, two separate eyes,
// squares, large regions, eye scores, the capture of surrounding chains that enlarges the eye
// space, the eye map that spares a living group, and the boolean twin.

#include "engine/reading/decisionvie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reading/etat.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::pointschaine;
using essai::pointsmorts;
using essai::position;

struct CasRegion {
  const char* nom;
  const char* diagramme;
  int32_t vides;    // the region's empty points, as the caller measures them
  int32_t attendu;  // 1000 alive, 0 dead
};

const CasRegion casregions[] = {
    {"OnePointEye", essai::enclosoeilunpoint, 1, 0},
    {"TwoAdjacentPoints", essai::enclosdeuxpointsvoisins, 2, 0},
    {"TwoSeparateEyes", essai::enclosdeuxyeux, 2, 1000},
    {"SquareOfFour", essai::encloscarre, 4, 0},
    {"BulkyFiveAroundASquare",
     R"(
      .........
      .XXXXXXX.
      .XOOOOOX.
      .XO...OX.
      .XO..OOX.
      .XOOOOOX.
      .XXXXXXX.
      .........
      .........
     )",
     5, 0},
    {"ElevenOpenPoints",
     R"(
      XXXXXXXXX
      XOOOOOOOX
      XO.....OX
      XO.....OX
      XO.O...OX
      XOOOOOOOX
      XXXXXXXXX
      .........
      .........
     )",
     14, 1000},
};

class Region : public ::testing::TestWithParam<CasRegion> {};

TEST_P(Region, DeadRegionsHaveTheirStonesFlagged) {
  const CasRegion& cas = GetParam();
  TPlateau goban = position(cas.diagramme);
  const TPlateau S = goban;
  TListeChaine P{};
  int32_t resultat = -7;
  const int32_t noeuds = noeudsdecision;
  decisionvie(P, goban, S, blanc, noir, noir, resultat, cas.vides, 3, 3);
  EXPECT_EQ(resultat, cas.attendu);
  EXPECT_EQ(noeudsdecision, noeuds + 1);
  EXPECT_EQ(goban, S);  // the board comes back unchanged
  if (cas.attendu == 0)
    EXPECT_EQ(pointsmorts(), pointschaine(S, 3, 3));
  else
    EXPECT_TRUE(pointsmorts().empty());

  // The boolean twin agrees (it needs the list of removed liberties not to be empty).
  P.ajoute(9, 9);
  pionsmorts = cartezero;
  EXPECT_EQ(decisionviesansmarque(cartenulleentiers, P, 0, goban, blanc, noir, noir, 3, 3),
            cas.attendu == 1000);
  EXPECT_EQ(goban, S);
  EXPECT_TRUE(pointsmorts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, Region, ::testing::ValuesIn(casregions),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(DecisionVie, LivingRegionGivesAnEyeScoreWhenStatusesAreWanted) {
  TPlateau goban = position(casregions[2].diagramme);
  const TPlateau S = goban;
  TListeChaine P{};
  int32_t resultat = 0;
  etatstatutchaines = 1;
  decisionvie(P, goban, S, blanc, noir, noir, resultat, 2, 3, 3);
  etatstatutchaines = 0;
  EXPECT_GT(resultat, 0);
  EXPECT_LT(resultat, 1000);
  EXPECT_TRUE(pointsmorts().empty());
}

// White's group holds a black group of eight stones with one eye; the white stones played
// during the exploration leave it in atari on its eye. In full mode, with the black group
// already judged dead, it is taken: its eight points join white's eye space, which then holds
// more than ten points.
constexpr const char* groupeinterieur = R"(
  .............
  .XXXXXXXXX...
  .XOOOOOOOX...
  .XO.....OX...
  .XO.XXX.OX...
  .XO.X.X.OX...
  .XO.XXX.OX...
  .XO.....OX...
  .XOOOOOOOX...
  .XXXXXXXXX...
  .............
  .............
  .............
)";

TEST(DecisionVie, TakenSurroundingChainsEnlargeTheEyeSpaceBeyondTenPoints) {
  TPlateau goban = position(groupeinterieur);
  const TPlateau S = goban;
  statutchainecouleur = 1;
  pionsmortsavantstatut = cartezero;
  TCarte noirinterieur = cartezero;
  essai::marquechaine(S, noirinterieur, 5, 5);
  for (int32_t i = 0; i < 361; ++i)
    if (noirinterieur[i] != 0) pionsmortsavantstatut[i] = 1;
  TListeChaine P{};
  int32_t resultat = 0;
  decisionvie(P, goban, S, blanc, noir, noir, resultat, 16, 3, 3);
  statutchainecouleur = 0;
  pionsmortsavantstatut = cartezero;
  EXPECT_EQ(resultat, 1000);
  EXPECT_EQ(goban, S);
  EXPECT_TRUE(pointsmorts().empty());
}

TEST(DecisionVie, SurroundingChainNotExpectedDeadIsNotTaken) {
  // Plain mode: the black group has eight stones and many liberties in the chain table, so it
  // is not taken, and white's four corner points are all it has: no two eyes there. Only the
  // white stones are flagged.
  TPlateau goban = position(groupeinterieur);
  const TPlateau S = goban;
  TListeChaine P{};
  int32_t resultat = 0;
  decisionvie(P, goban, S, blanc, noir, noir, resultat, 16, 3, 3);
  EXPECT_EQ(goban, S);
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(pointsmorts(), pointschaine(S, 3, 3));
  for (int32_t x = 5; x <= 7; ++x)
    for (int32_t y = 5; y <= 7; ++y) EXPECT_EQ(pionsmorts[indice(x, y)], 0);
}

TEST(DecisionVie, EyeMapSparesTheLivingGroupItMeets) {
  // The one-point-eye group, but its stones escape the capture reading (eye map): the chains
  // on the eye map are spared and nothing else is in the region, so the region lives.
  TPlateau goban = position(casregions[0].diagramme);
  const TPlateau S = goban;
  TCarte groupe = cartezero;
  essai::marquechaine(S, groupe, 3, 3);
  carteyeux = groupe;
  TListeChaine P{};
  int32_t resultat = 0;
  decisionvie(P, goban, S, blanc, noir, noir, resultat, 1, 3, 3);
  carteyeux = cartezero;
  EXPECT_EQ(oeiltrouve, 1);
  EXPECT_EQ(resultat, 1000);
  EXPECT_TRUE(pointsmorts().empty());
}

TEST(DecisionVieSansMarque, EmptyLibertyListOrMarkedStone) {
  TPlateau goban = position(casregions[2].diagramme);
  TListeChaine P{};
  EXPECT_FALSE(decisionviesansmarque(cartenulleentiers, P, 0, goban, blanc, noir, noir, 3, 3));
  TPlateau mort = position(casregions[0].diagramme);
  P.ajoute(9, 9);
  TCarteEntiers marques = cartenulleentiers;
  marques[indice(4, 3)] = 1;
  EXPECT_TRUE(decisionviesansmarque(marques, P, 0, mort, blanc, noir, noir, 3, 3));
}

TEST(TestCarreVide, SquareAloneOrInsideALargerSpace) {
  TPlateau goban = position(casregions[4].diagramme);
  TCarte codes = cartezero;
  TListeChaine L{};
  for (const TPoint p : {TPoint{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}}) {
    codes[indice(p.x, p.y)] = 1;
    L.ajoute(p.x, p.y);
  }
  int32_t resultat = 0;
  etatstatutchaines = 1;
  testcarrevide(goban, codes, L, resultat);
  etatstatutchaines = 0;
  EXPECT_EQ(resultat, 500);
  ASSERT_EQ(L.nombre(), 1);
  EXPECT_EQ(L[1], (TPoint{4, 6}));
  EXPECT_EQ(codes[indice(5, 5)], 2);
  EXPECT_EQ(L[0].y, 3);  // nothing next to the square is the enemy's

  L.vide();
  codes = cartezero;
  for (const TPoint p : {TPoint{4, 4}, {4, 5}, {5, 4}, {5, 5}}) {
    codes[indice(p.x, p.y)] = 1;
    L.ajoute(p.x, p.y);
  }
  testcarrevide(goban, codes, L, resultat);
  EXPECT_EQ(resultat, 0);
}

}  // namespace
}  // namespace moteur
