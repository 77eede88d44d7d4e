// The move ameliorator and its helpers.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

// Black (the computer) chose (5, 5) on an empty stretch; black's stone (2, 2) and white's
// (8, 8) stand far away.
constexpr const char* kPosition = R"(
.........
.X.......
.........
.........
.........
.........
.........
.......O.
.........)";

const TPoint choisi{5, 5};
const int32_t ic = indice(5, 5);

struct Ameliorator : ::testing::Test {
  using Cartes = essai::CartesAmeliorator;
  void SetUp() override {
    goban = positionterritoire(kPosition, 7);
    m = std::make_unique<Cartes>();
    // The root list holds (2, 5), (5, 5) and (8, 2); the player's best reply was (6, 6).
    liste.vide();
    reponses.vide();
    profonds.vide();
    secondepasse = 0;
    maxameliorator = 0;
    ko = TPoint{};
    for (const TPoint& p : {TPoint{2, 5}, choisi, TPoint{8, 2}}) liste.ajoute(p.x, p.y);
    reponses.ajoute(6, 6);
  }
  void lance(TListe candidats) {
    TCartesAmeliorator k = m->vue();
    const Instantane avant = Instantane::de(goban);
    const TCarte territoire = carteterritoire;
    TPoint c = choisi;
    ameliorator(k, goban, maxameliorator, c, candidats, reponses, profonds, secondepasse, noir,
                blanc, ko);
    EXPECT_TRUE(Instantane::de(goban) == avant);
    EXPECT_EQ(carteterritoire, territoire);
  }
  void lance() { lance(liste); }
  // The points appended after the list's three entries.
  std::vector<TPoint> ajouts() const {
    std::vector<TPoint> v;
    for (int32_t i = 4; i <= liste.nombre(); ++i) v.push_back(liste[i]);
    return v;
  }
  void candidats(std::initializer_list<TPoint> points) {
    for (const TPoint& p : points) pointscandidatsordi[indice(p.x, p.y)] = 1;
  }
  TPlateau goban;
  std::unique_ptr<Cartes> m;
  TListeCoords<362> liste;
  TListeCoords<300> reponses, profonds;
  int32_t maxameliorator = 0;
  uint8_t secondepasse = 0;
  TPoint ko;
};

TEST_F(Ameliorator, NothingToProposeLeavesTheListAndEmptiesTheReplies) {
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  EXPECT_EQ(liste[2], choisi);
  EXPECT_EQ(secondepasse, 0);
  EXPECT_EQ(reponses.nombre(), 0);
  EXPECT_EQ(profonds.nombre(), 0);
}

TEST_F(Ameliorator, ANonGoteNeighbourOfAGoteChoiceIsProposedAfterTheChoiceItself) {
  m->classegote[ic] = 1;
  candidats({{6, 5}, {5, 4}, {4, 5}, {5, 6}});
  lance();
  EXPECT_EQ(secondepasse, 1);
  // The chosen move first, then the neighbours in neighbour-table order.
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}, {5, 4}, {4, 5}, {5, 6}}));
}

TEST_F(Ameliorator, AnAvoidedNeighbourOrTheKoPointIsNeverProposed) {
  m->classegote[ic] = 1;
  candidats({{6, 5}, {5, 4}, {4, 5}, {5, 6}});
  m->eviter[indice(5, 4)] = 1;
  ko = TPoint{4, 5};
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}, {5, 6}}));
}

TEST_F(Ameliorator, AStrongInvasionOfTheGoteChoiceSwitchesOffTheNeighbourCase) {
  // The neighbours hold less "flou" than the choice: only the gote case proposes them.
  m->classegote[ic] = 1;
  candidats({{6, 5}});
  m->flou[ic] = 10;
  m->invasionordi[indice(6, 5)] = 30;
  m->invasionordi[ic] = 40;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}}));
  liste.e[0].x = 3;
  secondepasse = 0;
  m->invasionordi[ic] = 41;
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  EXPECT_EQ(secondepasse, 0);
  // An invasion-stopping value of the choice turns the strong invasion off again.
  m->anti[ic] = 5;
  m->anti[indice(6, 5)] = 5;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}}));
  EXPECT_EQ(m->flou[indice(6, 5)], 15);  // raised by 15 for the stopping choice
}

TEST_F(Ameliorator, AGoteNeighbourOfANonGoteChoiceLosesFlouAndNeedsAsMuch) {
  candidats({{6, 5}, {5, 6}});
  m->classegote[indice(6, 5)] = 1;
  m->flou[ic] = 4;
  m->flou[indice(6, 5)] = 9;  // lowered by 5, as it held more: 4, equal, kept
  m->flou[indice(5, 6)] = 6;  // not gote: raised by 5
  lance();
  EXPECT_EQ(m->flou[indice(6, 5)], 4);
  EXPECT_EQ(m->flou[indice(5, 6)], 11);
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}, {5, 6}}));
}

TEST_F(Ameliorator, AChoiceThatCapturesOffersNoNeighbour) {
  // A gote choice: every empty candidate neighbour would be proposed by the gote case.
  m->classegote[ic] = 1;
  candidats({{6, 5}, {5, 4}, {4, 5}});
  // White (5, 6), surrounded by black (4, 6), (6, 6) and (5, 7), has its last liberty on the
  // choice (5, 5): the choice captures it.
  goban[indice(5, 6)] = blanc;
  for (const TPoint& p : {TPoint{4, 6}, TPoint{6, 6}, TPoint{5, 7}}) goban[indice(p.x, p.y)] = noir;
  calculeinfochaines(goban);
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  EXPECT_EQ(secondepasse, 0);
  // With a second liberty at (5, 7) the choice no longer captures: the three neighbours come.
  goban[indice(5, 7)] = vide;
  calculeinfochaines(goban);
  lance();
  EXPECT_EQ(secondepasse, 1);
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}, {5, 4}, {4, 5}}));
}

struct ParValeur : Ameliorator {
  // A gote choice with first-pass value v; candidate points at distance 1, 2 and 3 below it
  // with the value 1000 and their own reply bit.
  void prepare(int32_t v) {
    m->classegote[ic] = 1;
    m->premierepasse[ic] = v;
    for (const TPoint& p : {TPoint{6, 3}, TPoint{7, 3}, TPoint{8, 2}}) {
      const int32_t i = indice(p.x, p.y);
      pointscandidatsordi[i] = 1;
      m->premierepasse[i] = 1000;
      zonesparpoint[i][i] = 1;
    }
    pointscandidatsordi[indice(6, 3)] = 0;
    pointscandidatsordi[indice(6, 4)] = 1;
    m->premierepasse[indice(6, 4)] = 1000;
    zonesparpoint[indice(6, 4)][indice(6, 4)] = 1;
  }
};

TEST_F(ParValeur, TheRadiusFollowsNineTenthsOfTheFirstPassValue) {
  struct Cas {
    int32_t valeur;
    std::vector<TPoint> ajouts;
  };
  // (6, 4) at distance 1, (7, 3) at 2, (8, 2) at 3: a point of the first pass is appended
  // again, so that the second pass evaluates it against the others.
  for (const Cas& cas : {Cas{56, {choisi, {6, 4}}},                   // 50: radius 1
                         Cas{57, {choisi, {6, 4}, {7, 3}}},           // 51: radius 2
                         Cas{112, {choisi, {6, 4}, {7, 3}}},          // 100: radius 2
                         Cas{113, {choisi, {6, 4}, {7, 3}, {8, 2}}},  // 101: the whole board
                         Cas{-100, {choisi, {6, 4}}}}) {
    SCOPED_TRACE(cas.valeur);
    SetUp();
    prepare(cas.valeur);
    lance();
    EXPECT_EQ(ajouts(), cas.ajouts);
  }
}

TEST_F(ParValeur, AProposalKeepsATenthOfItsValueInItsCache) {
  prepare(56);
  cartesentiersparpoint[indice(6, 4)][indice(6, 4)] = 7;
  lance();
  EXPECT_EQ(cartesentiersparpoint[indice(6, 4)][indice(6, 4)], 107);
}

TEST_F(ParValeur, AGotePointOrOneWithoutItsReplyBitIsNotProposed) {
  prepare(57);
  m->classegote[indice(6, 4)] = 3;
  zonesparpoint[indice(7, 3)][indice(7, 3)] = 0;
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  EXPECT_EQ(secondepasse, 0);
}

TEST_F(Ameliorator, DeepCandidatesFromLevelSevenOnly) {
  m->classegote[ic] = 1;
  candidats({{6, 5}});
  // (6, 5)'s refutation (7, 6) lies next to it; (3, 3) is far from every proposal.
  m->refutations[indice(6, 5)][indice(7, 6)] = 1;
  m->refutations[indice(6, 5)][indice(3, 3)] = 1;
  lance();
  EXPECT_EQ(essai::points(profonds), (std::vector<TPoint>{{7, 6}, {6, 6}}));
  EXPECT_EQ(reponses.nombre(), 0);
  goban = positionterritoire(kPosition, 6);
  liste.e[0].x = 3;
  reponses.ajoute(6, 6);
  candidats({{6, 5}});
  lance();
  EXPECT_EQ(secondepasse, 1);
  EXPECT_EQ(profonds.nombre(), 0);
}

TEST_F(Ameliorator, BelowLevelFourItNeverRuns) {
  goban = positionterritoire(kPosition, 3);
  m->classegote[ic] = 1;
  candidats({{6, 5}});
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  EXPECT_EQ(secondepasse, 0);
  EXPECT_EQ(reponses.nombre(), 1);
}

TEST_F(Ameliorator, AFullListTakesNothingMore) {
  TListeCoords<3> pleine;
  for (const TPoint& p : {TPoint{2, 5}, choisi, TPoint{8, 2}}) pleine.ajoute(p.x, p.y);
  m->classegote[ic] = 1;
  candidats({{6, 5}});
  lance(pleine);
  EXPECT_EQ(pleine.nombre(), 3);
  EXPECT_EQ(secondepasse, 0);
}

TEST_F(Ameliorator, APointThatStopsAnInvasionTheChoiceOnlyHindersIsProposed) {
  // The choice hinders white's invasion on (8, 5) (grade 2); (7, 5) would stop it (grade 1):
  // s = -40 / 2, and (7, 5)'s stopping value rises by 20.
  const int32_t iq = indice(8, 5);
  const int32_t ip = indice(7, 5);
  m->anti[ic] = 30;
  m->anti[ip] = 30;
  candidats({{7, 5}});
  m->invasionjoueur[iq] = 40;
  zonesinvasion[iq][ic] = zonesinvasion[iq][ip] = 1;
  zonesinvasion[ip][ic] = 1;
  enregistrementsinvasion[ic].grades[iq] = 2;
  enregistrementsinvasion[ic].arretees = 1;
  enregistrementsinvasion[ip].grades[iq] = 2;
  lance();
  EXPECT_EQ(liste.nombre(), 3);  // same grades: s = 0
  enregistrementsinvasion[ip].grades[iq] = 1;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {7, 5}}));
  EXPECT_EQ(m->anti[ip], 50);
}

TEST_F(Ameliorator, AGroupMoveGetsPointsOfTheSameNetValueThatReviveAsMuch) {
  // The choice saves a group (survival 50) with answer maluses 20: net 30. (2, 8) revives as
  // much with net 30 - 10 = 20 at least; (8, 4) nets only 15; (3, 8) would let black's
  // (2, 2), dead for the criteria, die where the choice saves it.
  m->survieordi[ic] = 50;
  m->malus2[ic] = 20;
  analysesparpointordi[ic].valeurvit = 2;
  for (const TPoint& p : {TPoint{2, 8}, TPoint{8, 4}, TPoint{3, 8}}) {
    const int32_t i = indice(p.x, p.y);
    pointscandidatsordi[i] = 1;
    analysesparpointordi[i].valeurvit = 2;
    m->survieordi[i] = 20;
  }
  m->survieordi[indice(8, 4)] = 15;
  pionsmortscritereordi[indice(2, 2)] = 1;
  analysesparpointordi[indice(3, 8)].cartecoupe[indice(2, 2)] = 1;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {2, 8}}));
  EXPECT_EQ(maxameliorator, 0);
}

TEST_F(Ameliorator, AnInvasionStopperInTheGroupAreaBlocksTheChoice) {
  // (5, 7) lies next to an empty neighbour of the choice and stops invasions: proposed, and the
  // choice keeps no first answer malus; `maxameliorator` takes the best net survival value
  // within three lines of the proposals, (7, 7)'s 80.
  m->survieordi[ic] = 50;
  m->malus1[ic] = 30;
  m->anti[indice(5, 7)] = 10;
  m->survieordi[indice(7, 7)] = 80;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {5, 7}}));
  EXPECT_EQ(m->malus1[ic], 0);
  EXPECT_EQ(maxameliorator, 80);
  // A stopper far from the group is not proposed.
  SetUp();
  m->survieordi[ic] = 50;
  m->anti[indice(5, 8)] = 10;
  lance();
  EXPECT_EQ(liste.nombre(), 3);
  // Nor when the player's capture reading catches the choice.
  SetUp();
  m->survieordi[ic] = 50;
  m->anti[indice(5, 7)] = 10;
  m->verdict[ic] = 1;
  lance();
  EXPECT_EQ(liste.nombre(), 3);
}

TEST_F(Ameliorator, AFortificationThatCoversTheSameWeakStonesForMoreIsProposed) {
  // The choice fortifies black's weak (2, 2) for 60 less a first answer malus 40; (8, 4) covers
  // the same stone for 50 without malus; (2, 8) covers nothing.
  const int32_t s = indice(2, 2);
  faiblesordi[s] = 1;
  m->fortification[ic] = 60;
  m->malus1[ic] = 40;
  analysesparpointordi[ic].marquespoint[s] = 1;
  for (const TPoint& p : {TPoint{8, 4}, TPoint{2, 8}}) {
    pointscandidatsordi[indice(p.x, p.y)] = 1;
    m->fortification[indice(p.x, p.y)] = 50;
  }
  analysesparpointordi[indice(8, 4)].marquespoint[s] = 1;
  lance();
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {8, 4}}));
}

// ---------------------------------------------------------------------------
// Helpers.

TEST(ZoneAutourDuCoup, TheSquareAndTheLibertiesOfTheChainsBesideIt) {
  const TPlateau goban = positionterritoire(R"(
.........
.........
.........
.........
....XX...
.........
.........
.........
.........)");
  TCarte zone;
  zoneautourducoup(zone, goban, 4, 4, 1);
  // The 3 x 3 square around (4, 4), and the liberties of the chain (5, 5)-(5, 6) outside it:
  // (6, 5), (6, 6), (4, 6), (5, 7).
  int32_t n = 0;
  for (int32_t q = 0; q < 361; ++q) n += zone[q];
  EXPECT_EQ(n, 9 + 4);
  for (const int32_t q : {indice(6, 5), indice(6, 6), indice(4, 6), indice(5, 7)})
    EXPECT_EQ(zone[q], 1);
  EXPECT_EQ(zone[indice(6, 7)], 0);
  zoneautourducoup(zone, goban, 0, 0, 1);
  EXPECT_EQ(zone[indice(9, 9)], 1);
  // A wider square.
  zoneautourducoup(zone, goban, 2, 2, 2);
  EXPECT_EQ(zone[indice(4, 4)], 1);
  EXPECT_EQ(zone[indice(5, 5)], 0);
}

TEST(FaiblesPreserves, AnAlternativeThatLetsAMarkedWeakStoneDieFails) {
  const TPlateau goban = positionterritoire(kPosition);
  const int32_t s = indice(2, 2);
  faiblesordi[s] = 1;
  analysesparpointordi[ic].marquespoint[s] = 1;
  EXPECT_TRUE(testfaiblespreserves(goban, 5, 5, 6, 6));
  analysesparpointordi[indice(6, 6)].cartemortsseuil[s] = 1;
  EXPECT_FALSE(testfaiblespreserves(goban, 5, 5, 6, 6));
  // Already dead at the threshold after the choice: nothing to preserve.
  analysesparpointordi[ic].cartemortsseuil[s] = 1;
  EXPECT_TRUE(testfaiblespreserves(goban, 5, 5, 6, 6));
}

TEST(TerritoireOrdi, EdgePointsCountOneAndInnerPointsMore) {
  // One black stone in the corner of a 5 x 5 board, one spreading step: its two neighbours
  // (1, 2) on the edge and (2, 1) on the edge favour black: (1 + 1) / 2.
  const TPlateau goban = positionterritoire(R"(
X....
.....
.....
.....
.....)");
  EXPECT_EQ(territoireordiapresmorts(goban, 1), 1);
  // Taken off as dead, it leaves nothing.
  pionsmorts[indice(1, 1)] = 1;
  EXPECT_EQ(territoireordiapresmorts(goban, 1), 0);
}

}  // namespace
}  // namespace moteur
