// The influence loss, corner taking and the opening evaluator's side extensions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {
namespace {

std::vector<std::string> traces;
void retienttrace(std::string_view t) { traces.emplace_back(t); }

TMortsParCoup mortsordi, mortsjoueur;  // no stone dies after any move

// The opening with every corner taken, no fight, every empty point a candidate of both sides,
// the computer black.
void prepareouverture(const std::vector<std::pair<TPoint, uint8_t>>& pierres) {
  TPlateau g;
  g.fill(vide);
  for (const auto& [p, c] : pierres) g[indice(p.x, p.y)] = c;
  prepare(19, &g);
  traces.clear();
  coinsoccupes = 1;
  estdebutpartie = 1;
  coupspecialtrouve = 0;
  modejoseki = 0;
  cartejoseki = cartezero;
  cartejosekientiers = cartenulleentiers;
  for (TCarte& m : mortsordi) m = cartezero;
  for (TCarte& m : mortsjoueur) m = cartezero;
  for (int32_t i = 0; i < 361; ++i) {
    pointscandidatsordi[i] = g[i] == vide ? 1 : 0;
    pointscandidatsjoueur[i] = pointscandidatsordi[i];
    analysesparpointordi[i] = TAnalysePoint{};
    analysesparpointjoueur[i] = TAnalysePoint{};
  }
}

class SecondDegreEtCoins : public ::testing::Test {
 protected:
  void SetUp() override { crochettrace = retienttrace; }
  void TearDown() override { crochettrace = nullptr; }
  TCarte zone{};
  TCarteEntiers bonus{};
  TListeNoeud candidats{};
};

// The influence loss with every condition met: the player's stones on the edge, the player's
// saved area covering the board.
void perteinfluencepossible(int32_t ecart) {
  std::vector<std::pair<TPoint, uint8_t>> bord;
  for (int32_t a = 1; a <= 19; ++a)
    for (const TPoint p : {TPoint{1, a}, {19, a}, {a, 1}, {a, 19}}) bord.push_back({p, blanc});
  prepareouverture(bord);
  nombredecoups = 10;
  strategiecourante = 2;
  ecartterritoire = ecart;
  carteterritoiresauvee.fill(vide);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) carteterritoiresauvee[indice(x, y)] = blanc;
}

TEST_F(SecondDegreEtCoins, AnInfluenceMarginOfExactlyZeroStoresZeroAndAddsNothing) {
  perteinfluencepossible(0);
  coupspecialtrouve = 0;
  perteinfluence(bonus, gobancourant, mortsordi, mortsjoueur, noir, blanc, candidats);
  EXPECT_EQ(traces, std::vector<std::string>{"je perd en INFLUENCE"});
  EXPECT_EQ(coupspecialtrouve, 0);
  EXPECT_EQ(bonus, cartenulleentiers);
  EXPECT_EQ(candidats.nombre(), 0);
}

TEST_F(SecondDegreEtCoins, AnInfluenceDeficitValuesTheDeepestPointOfThePlayersArea) {
  perteinfluencepossible(-3);
  perteinfluence(bonus, gobancourant, mortsordi, mortsjoueur, noir, blanc, candidats);
  EXPECT_EQ(coupspecialtrouve, 3);  // the deficit
  // The free area (away from the player's stones) deepens towards the centre: (10, 10) alone
  // is deepest; it gets 10 per point lost.
  EXPECT_EQ(bonus[indice(10, 10)], 30);
  EXPECT_EQ(points(candidats), (std::vector<TPoint>{{10, 10}}));
  // A margin in the computer's favour leaves everything alone.
  perteinfluencepossible(1);
  bonus = cartenulleentiers;
  perteinfluence(bonus, gobancourant, mortsordi, mortsjoueur, noir, blanc, candidats);
  EXPECT_TRUE(traces.empty());
  EXPECT_EQ(bonus, cartenulleentiers);
}

// A free area without a border: no player's stone on the board, so every point is free and
// deepens with its neighbours round after round. The depth stops at the board size (counted
// on, a byte depth wraps to 0 and nothing is valued), and the whole free area, one depth
// throughout, is valued.
TEST_F(SecondDegreEtCoins, AnInfluenceLossOverAFreeAreaWithoutBorderEnds) {
  prepareouverture({});
  nombredecoups = 10;
  strategiecourante = 2;
  ecartterritoire = -2;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) carteterritoiresauvee[indice(x, y)] = blanc;
  perteinfluence(bonus, gobancourant, mortsordi, mortsjoueur, noir, blanc, candidats);
  EXPECT_EQ(coupspecialtrouve, 2);
  EXPECT_EQ(bonus[indice(10, 10)], 20);
  EXPECT_EQ(bonus[indice(3, 17)], 20);
  EXPECT_EQ(bonus[indice(2, 10)], 0);  // the second line is never valued
}

// Corner 1 is the computer's area; the player may reply at (2, 2) with a killing move; a book
// move of the corner stands at (3, 3).
void coinaveclivre() {
  prepareouverture({{{16, 4}, blanc}, {{4, 16}, blanc}, {{16, 16}, noir}, {{10, 10}, noir}});
  carteterritoire.fill(vide);
  for (int32_t x = 1; x <= 3; ++x)
    for (int32_t y = 1; y <= 3; ++y) carteterritoire[indice(x, y)] = noir;
  analysesparpointjoueur[indice(2, 2)].comptemorts = 1;
  cartejoseki[indice(3, 3)] = josekicouleurdemandee | josekicoin1;
  cartejosekientiers[indice(3, 3)] = 7;
}

TEST_F(SecondDegreEtCoins, CornerTakingAcceptsABookMoveWithoutTheReplyTestAndAddsExactly1000) {
  coinaveclivre();
  bonus[indice(3, 3)] = 25;
  const TPlateau avant = gobancourant;
  TPlateau plateau = gobancourant;
  prisedecoins(zone, bonus, plateau, candidats, noir, blanc);
  EXPECT_EQ(bonus[indice(3, 3)], 1025);
  int32_t autres = 0;
  for (int32_t i = 0; i < 361; ++i) autres += bonus[i] != 0;
  EXPECT_EQ(autres, 1);
  EXPECT_EQ(points(candidats), (std::vector<TPoint>{{3, 3}}));
  EXPECT_EQ(coupspecialtrouve, 1);
  EXPECT_EQ(plateau, avant);
  EXPECT_EQ(traces, std::vector<std::string>{"assure son coin dangereux: 3-3;"});
}

TEST_F(SecondDegreEtCoins, CornerTakingDoesNothingOutsideTheOpeningOrWithAnEmptyCorner) {
  coinaveclivre();
  estdebutpartie = 0;
  TPlateau plateau = gobancourant;
  prisedecoins(zone, bonus, plateau, candidats, noir, blanc);
  EXPECT_EQ(bonus, cartenulleentiers);
  coinaveclivre();
  coinsoccupes = 0;
  prisedecoins(zone, bonus, plateau, candidats, noir, blanc);
  EXPECT_EQ(bonus, cartenulleentiers);
  EXPECT_EQ(candidats.nombre(), 0);
  EXPECT_EQ(coupspecialtrouve, 0);
  // A corner outside the dispatcher's open zone is never examined.
  coinaveclivre();
  zone[indice(1, 1)] = 1;
  prisedecoins(zone, bonus, plateau, candidats, noir, blanc);
  EXPECT_EQ(bonus, cartenulleentiers);
}

// Every corner is judged on the position at entry: the reply test of corner 1 leaves the trial
// position of its candidate on the board, where a computer stone stands by corner 2 whose own
// record marks it as settled. Read there, corner 2 would be given up; read on the position at
// entry, where that stone is not, its book move is taken.
TEST_F(SecondDegreEtCoins, CornerTakingReadsEachCornerOnThePositionAtEntry) {
  coinaveclivre();
  cartejoseki = cartezero;
  cartejosekientiers = cartenulleentiers;
  for (int32_t x = 17; x <= 19; ++x)
    for (int32_t y = 1; y <= 3; ++y) carteterritoire[indice(x, y)] = noir;
  // Corner 1: the candidate (3, 3) goes through the reply test against (2, 2).
  TAnalysePoint& essai = analysesparpointordi[indice(3, 3)];
  essai.comptemorts = 1;
  essai.plateauapres = gobancourant;
  essai.plateauapres[indice(3, 3)] = noir;
  essai.plateauapres[indice(18, 2)] = noir;
  calculeinfochaines(essai.plateauapres);
  essai.infochainesapres = infochaines;
  calculeinfochaines(gobancourant);
  analysesparpointordi[indice(18, 2)].cartedrapeaux[indice(18, 2)] = 0x800;
  // Corner 2: a player's reply and a book move of the corner.
  analysesparpointjoueur[indice(18, 2)].comptemorts = 1;
  cartejoseki[indice(17, 3)] = josekicouleurdemandee | josekicoin2;
  cartejosekientiers[indice(17, 3)] = 7;

  const TPlateau avant = gobancourant;
  TPlateau plateau = gobancourant;
  prisedecoins(zone, bonus, plateau, candidats, noir, blanc);
  EXPECT_EQ(bonus[indice(17, 3)], 1000);
  EXPECT_EQ(plateau, avant);
}

// The opening evaluator with nothing urgent on the board and the computer's groups numbered
// by hand.
void evaluateurpret(const std::vector<std::pair<TPoint, uint8_t>>& pierres,
                    const std::vector<std::vector<TPoint>>& groupes) {
  prepareouverture(pierres);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  ecartterritoire = 0;
  groupesconnexes.fill(TAppartenanceGroupe{});
  std::array<int32_t, 2> numeros{};
  for (const auto& groupe : groupes) {
    const uint8_t c = gobancourant[indice(groupe[0].x, groupe[0].y)];
    const int32_t numero = ++numeros[c];
    for (const TPoint& p : groupe)
      groupesconnexes[indice(p.x, p.y)] = {numero, static_cast<int32_t>(groupe.size()), c};
  }
}

int32_t pointsvalues(const TCarteEntiers& carte) {
  int32_t n = 0;
  for (int32_t v : carte) n += v != 0;
  return n;
}

TEST_F(SecondDegreEtCoins, AGroupBoxTenWideGetsNoSideExtension) {
  // Two computer stones of one group on the third line, ten lines apart (y 4 and 14).
  evaluateurpret({{{3, 4}, noir}, {{3, 14}, noir}}, {{{3, 4}, {3, 14}}});
  TListeCoords<4> etoiles;
  etoiles.vide();
  evaluationouverture(gobancourant, cartenulleentiers, bonus, candidats, etoiles);
  EXPECT_EQ(pointsvalues(bonus), 0);
  EXPECT_EQ(candidats.nombre(), 0);
  // Nine lines apart, the box is narrower than half the board: the group extends.
  evaluateurpret({{{3, 4}, noir}, {{3, 13}, noir}}, {{{3, 4}, {3, 13}}});
  bonus = cartenulleentiers;
  evaluationouverture(gobancourant, cartenulleentiers, bonus, candidats, etoiles);
  EXPECT_GT(pointsvalues(bonus), 0);
  EXPECT_GT(candidats.nombre(), 0);
}

// A lone computer stone on the third line at (3, 10): three columns on either side along the
// left edge, the third one gets the gap 3 on the third and fourth lines, 100 per gap unit.
// A white stone at (3, 16) extends towards the same points on one side: 500 more there.
TEST_F(SecondDegreEtCoins,
       AFirstPassExtensionPointGets100PerGapUnitAnd500WhereThePlayerWouldExtend) {
  evaluateurpret({{{3, 10}, noir}}, {{{3, 10}}});
  TListeCoords<4> etoiles;
  etoiles.vide();
  evaluationouverture(gobancourant, cartenulleentiers, bonus, candidats, etoiles);
  for (const TPoint p : {TPoint{3, 13}, {4, 13}, {3, 7}, {4, 7}})
    EXPECT_EQ(bonus[indice(p.x, p.y)], 300) << p;
  EXPECT_EQ(pointsvalues(bonus), 4);
  EXPECT_EQ(coupspecialtrouve, 1);

  evaluateurpret({{{3, 10}, noir}, {{3, 16}, blanc}}, {{{3, 10}}, {{3, 16}}});
  bonus = cartenulleentiers;
  evaluationouverture(gobancourant, cartenulleentiers, bonus, candidats, etoiles);
  EXPECT_EQ(bonus[indice(3, 13)], 800);
  EXPECT_EQ(bonus[indice(4, 13)], 800);
  EXPECT_EQ(bonus[indice(3, 7)], 300);
  EXPECT_EQ(bonus[indice(4, 7)], 300);
}

TEST_F(SecondDegreEtCoins, GardePlusProcheKeepsTheSmallerGapAndNeverANegativeValue) {
  const struct {
    int32_t avant, ecart, apres;
  } cas[] = {{0, 3, 3}, {5, 3, 3}, {2, 3, 2}, {-1, 3, -1}, {-4, 1, -4}};
  for (const auto& c : cas) {
    int32_t v = c.avant;
    gardeplusproche(v, 1, 1, c.ecart);
    EXPECT_EQ(v, c.apres) << c.avant << " " << c.ecart;
  }
}

}  // namespace
}  // namespace moteur::essai
