// The opening dispatcher's zone, the joseki play and the side star points.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {
namespace {

std::vector<std::string> traces;
void retienttrace(std::string_view t) { traces.emplace_back(t); }

// A 19 x 19 position with one stone per corner, the computer black; the opening phase with
// every corner taken and no fight anywhere; every empty point a candidate of both sides.
void prepareouverture(int32_t n, const std::vector<std::pair<TPoint, uint8_t>>& pierres) {
  TPlateau g;
  g.fill(vide);
  for (const auto& [p, c] : pierres) g[indice(p.x, p.y)] = c;
  prepare(n, &g);
  traces.clear();
  coinsoccupes = 1;
  estdebutpartie = 1;
  coupspecialtrouve = 0;
  cartejoseki = cartezero;
  cartejosekientiers = cartenulleentiers;
  for (int32_t i = 0; i < 361; ++i) {
    pointscandidatsordi[i] = g[i] == vide ? 1 : 0;
    pointscandidatsjoueur[i] = pointscandidatsordi[i];
    analysesparpointordi[i] = TAnalysePoint{};
    analysesparpointjoueur[i] = TAnalysePoint{};
  }
}

class JeuDOuverture : public ::testing::Test {
 protected:
  void SetUp() override {
    traces.clear();
    crochettrace = retienttrace;
  }
  void TearDown() override { crochettrace = nullptr; }
  TCarte zone{};
  TCarteEntiers bonus{};
  TListeNoeud candidats{};
};

TEST_F(JeuDOuverture, APassOrACentreMoveGivesNoZone) {
  prepareouverture(19, {{{4, 4}, noir}, {{16, 4}, blanc}, {{4, 16}, noir}, {{16, 16}, blanc}});
  EXPECT_FALSE(zonederniercoup(gobancourant, 0, 0, zone));
  EXPECT_EQ(zone, cartezero);
  EXPECT_FALSE(zonederniercoup(gobancourant, 10, 10, zone));
  EXPECT_EQ(zone, cartezero);
}

TEST_F(JeuDOuverture, AMoveOnAMiddleLineSelectsTheHalfOnItsSide) {
  // White's last move on the line x = 10, both colours in the half y <= 10.
  prepareouverture(19, {{{4, 4}, noir}, {{10, 4}, blanc}, {{16, 16}, blanc}});
  ASSERT_TRUE(zonederniercoup(gobancourant, 10, 4, zone));
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y)
      EXPECT_EQ(zone[indice(x, y)], y <= 10 ? 0 : 1) << x << "," << y;
  // A move off the middle lines selects its quarter.
  prepareouverture(19, {{{4, 4}, noir}, {{3, 6}, blanc}, {{16, 16}, blanc}});
  ASSERT_TRUE(zonederniercoup(gobancourant, 3, 6, zone));
  EXPECT_EQ(zone[indice(10, 10)], 0);
  EXPECT_EQ(zone[indice(11, 10)], 1);
  EXPECT_EQ(zone[indice(10, 11)], 1);
}

TEST_F(JeuDOuverture, AQuarterWithOnlyTheOpponentsStonesIsNoZoneUnlessAWeakStoneIsNear) {
  prepareouverture(19, {{{4, 4}, noir}, {{16, 4}, blanc}, {{14, 3}, blanc}, {{9, 4}, noir}});
  EXPECT_FALSE(zonederniercoup(gobancourant, 14, 3, zone));
  EXPECT_EQ(zone, cartezero);
  // A weak computer stone within two lines of the move, even in the next quarter, makes the
  // move's quarter contested.
  faiblesordi[indice(9, 4)] = 1;
  EXPECT_FALSE(zonederniercoup(gobancourant, 16, 4, zone));
  gobancourant[indice(11, 4)] = blanc;
  EXPECT_TRUE(zonederniercoup(gobancourant, 11, 4, zone));
  EXPECT_EQ(zone[indice(15, 5)], 0);
  EXPECT_EQ(zone[indice(4, 4)], 1);
}

// Book flags set by hand: an own book move A in corner 1, a player's book move B in corner 2.
void deuxcoupsdulivre() {
  cartejoseki[indice(3, 4)] = josekicouleurdemandee | josekicoin1;
  cartejoseki[indice(16, 3)] = josekiautrecouleur | josekicoin2;
}

TEST_F(JeuDOuverture, BelowNineteenOnlyOwnBookMovesAreScored) {
  prepareouverture(19, {});
  deuxcoupsdulivre();
  josekiencours(zone, bonus, gobancourant, noir, blanc, 0, 0, candidats);
  EXPECT_GT(cartejosekientiers[indice(3, 4)], 0);
  EXPECT_GT(cartejosekientiers[indice(16, 3)], 0);
  EXPECT_EQ(candidats.nombre(), 2);

  prepareouverture(13, {});
  cartejoseki[indice(3, 4)] = josekicouleurdemandee | josekicoin1;
  cartejoseki[indice(10, 3)] = josekiautrecouleur | josekicoin2;
  candidats.vide();
  josekiencours(zone, bonus, gobancourant, noir, blanc, 0, 0, candidats);
  EXPECT_GT(cartejosekientiers[indice(3, 4)], 0);
  EXPECT_EQ(cartejosekientiers[indice(10, 3)], 0);
  EXPECT_EQ(candidats.nombre(), 1);
}

TEST_F(JeuDOuverture, TheScoreFactorOfTheBoardSize) {
  // A lone own book move in an empty corner, quiet board: 30 per factor unit (8 on 19 x 19,
  // 3 on 13 x 13); nothing else adds to it.
  for (const auto& [n, facteur] : {std::pair{19, 8}, std::pair{13, 3}, std::pair{9, 1}}) {
    prepareouverture(n, {});
    cartejoseki[indice(3, 4)] = josekicouleurdemandee | josekicoin1;
    josekiencours(zone, bonus, gobancourant, noir, blanc, 0, 0, candidats);
    // An empty corner locks nothing (verroucoin 1): 50 per unit.
    EXPECT_EQ(cartejosekientiers[indice(3, 4)], 50 * facteur) << n;
  }
}

TEST_F(JeuDOuverture, ThePlayersLoneStarPointWithANeutralOutsideLosesTheThreeThreeInvasion) {
  prepareouverture(19, {{{4, 4}, blanc}, {{16, 4}, noir}});
  cartejoseki[indice(3, 3)] = josekicouleurdemandee | josekicoin1;
  carteterritoire.fill(vide);
  carteterritoiresauvee.fill(vide);
  const TComptesCoins comptes = comptepierrescoins(gobancourant, noir, blanc);
  suppressionsansan(gobancourant, comptes, noir, blanc);
  EXPECT_EQ(cartejoseki[indice(3, 3)], 0);
  EXPECT_EQ(traces, std::vector<std::string>{"supression san san 33"});
  // With the outside already the player's area, the invasion stays.
  cartejoseki[indice(3, 3)] = josekicouleurdemandee | josekicoin1;
  carteterritoire[indice(5, 5)] = blanc;
  suppressionsansan(gobancourant, comptes, noir, blanc);
  EXPECT_NE(cartejoseki[indice(3, 3)], 0);
  // And on 13 x 13 it is never removed.
  prepareouverture(13, {{{4, 4}, blanc}});
  cartejoseki[indice(3, 3)] = josekicouleurdemandee | josekicoin1;
  carteterritoire.fill(vide);
  suppressionsansan(gobancourant, comptepierrescoins(gobancourant, noir, blanc), noir, blanc);
  EXPECT_NE(cartejoseki[indice(3, 3)], 0);
}

TEST_F(JeuDOuverture, ACornerWhoseOnlyStoneIsTheComputersThreeFourLocksItsBookMoves) {
  prepareouverture(19, {{{4, 3}, noir}, {{16, 16}, blanc}});
  cartejoseki[indice(6, 3)] = josekicouleurdemandee | josekicoin1;
  cartejoseki[indice(3, 5)] = josekicouleurdemandee | josekicoin1;
  cartejoseki[indice(4, 3)] = josekicoin1;  // the stone of the recognised position
  josekiencours(zone, bonus, gobancourant, noir, blanc, 0, 0, candidats);
  EXPECT_EQ(bonus[indice(6, 3)], 500);
  EXPECT_EQ(bonus[indice(3, 5)], 500);
  EXPECT_EQ(coupspecialtrouve, 1);
  EXPECT_EQ(modejoseki, 1);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "verrou pilo pas symetrique"), traces.end());
  // A stone on the corner's diagonal locks nothing.
  prepareouverture(19, {{{4, 4}, noir}, {{16, 16}, blanc}});
  cartejoseki[indice(6, 3)] = josekicouleurdemandee | josekicoin1;
  bonus = cartenulleentiers;
  josekiencours(zone, bonus, gobancourant, noir, blanc, 0, 0, candidats);
  EXPECT_GT(cartejosekientiers[indice(6, 3)], 0);
  EXPECT_EQ(bonus, cartenulleentiers);
  EXPECT_EQ(coupspecialtrouve, 0);
}

// In the contested zone the joseki scores that the joseki play gives are raised by 500, the
// scores outside it stay 0, and the dispatch ends there.
TEST_F(JeuDOuverture, InsideTheZoneOnlyPositiveJosekiScoresAreRaisedBy500) {
  const std::vector<std::pair<TPoint, uint8_t>> pierres = {
      {{4, 4}, noir}, {{3, 6}, blanc}, {{16, 4}, blanc}, {{4, 16}, blanc}, {{16, 16}, noir}};
  prepareouverture(19, pierres);
  const auto drapeaux = [] {
    cartejoseki = cartezero;
    cartejoseki[indice(6, 3)] = josekicouleurdemandee | josekicoin1;  // in the zone
    cartejoseki[indice(3, 9)] = josekicouleurdemandee | josekicoin1;
    cartejoseki[indice(17, 6)] = josekicouleurdemandee | josekicoin2;  // outside it
  };
  drapeaux();
  TCarte z;
  ASSERT_TRUE(zonederniercoup(gobancourant, 3, 6, z));
  fixegraine(7);
  josekiencours(z, bonus, gobancourant, noir, blanc, 3, 6, candidats);
  const TCarteEntiers seul = cartejosekientiers;
  ASSERT_GT(seul[indice(6, 3)], 0);

  prepareouverture(19, pierres);
  drapeaux();
  fixegraine(7);
  videcontexterecherche();
  TListeNoeud liste{};
  TPlateau plateau = gobancourant;
  criteresdebutpartie(contexterecherche, plateau, 3, 6, liste);
  for (int32_t i = 0; i < 361; ++i)
    EXPECT_EQ(cartejosekientiers[i], seul[i] > 0 ? seul[i] + 500 : 0)
        << i / 19 + 1 << "," << i % 19 + 1;
  EXPECT_EQ(cartejosekientiers[indice(17, 6)], 0);
  EXPECT_EQ(coupspecialtrouve, 1);
  EXPECT_EQ(plateau, gobancourant);
}

TEST_F(JeuDOuverture, ASideStarPointBetweenCornersOfDifferentColours) {
  prepareouverture(19, {{{16, 4}, noir}, {{4, 4}, blanc}, {{4, 16}, blanc}, {{16, 16}, blanc}});
  TListeCoords<4> etoiles;
  prisehochicote(gobancourant, bonus, candidats, etoiles);
  // (10, 4) and (16, 10) lie between the computer's corner and the player's: 500, and 1000 on
  // their first neighbour on the third line.
  EXPECT_EQ(bonus[indice(10, 4)], 500);
  EXPECT_EQ(bonus[indice(10, 3)], 1000);
  EXPECT_EQ(bonus[indice(16, 10)], 500);
  EXPECT_EQ(bonus[indice(17, 10)], 1000);
  EXPECT_EQ(coupspecialtrouve, 1);
  EXPECT_EQ(points(candidats), (std::vector<TPoint>{{10, 4}, {10, 3}, {16, 10}, {17, 10}}));
  // (10, 16) and (4, 10) lie between two of the player's corners: listed for the evaluator.
  ASSERT_EQ(etoiles.nombre(), 2);
  EXPECT_EQ(etoiles[1], (TPoint{10, 16}));
  EXPECT_EQ(etoiles[2], (TPoint{4, 10}));
  int32_t autres = 0;
  for (int32_t i = 0; i < 361; ++i) autres += bonus[i] != 0;
  EXPECT_EQ(autres, 4);
  EXPECT_EQ(traces, std::vector<std::string>{"prise hochi 2 coins opposés"});
}

TEST_F(JeuDOuverture, SideStarPointsOnlyOnNineteen) {
  prepareouverture(13, {{{10, 4}, noir}, {{4, 4}, blanc}});
  TListeCoords<4> etoiles;
  prisehochicote(gobancourant, bonus, candidats, etoiles);
  EXPECT_EQ(bonus, cartenulleentiers);
  EXPECT_EQ(candidats.nombre(), 0);
  EXPECT_EQ(coupspecialtrouve, 0);
}

}  // namespace
}  // namespace moteur::essai
