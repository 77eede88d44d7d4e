// The opening and ending bonus map.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

// Black's (the computer's) stone (5, 5), dead for its criteria; white's stones (2, 2), (8, 8).
constexpr const char* kPosition = R"(
.........
.O.......
.........
.........
....X....
.........
.........
.......O.
.........)";

struct DebutFin : ::testing::Test {
  struct Cartes {
    TCarteEntiers surviejoueur = cartenulleentiers, fortificationjoueur = cartenulleentiers;
    TCarteEntiers bonus = cartenulleentiers, fortificationordi = cartenulleentiers;
    TCarteEntiers survieordi = cartenulleentiers, invasionforteordi = cartenulleentiers;
    std::array<TCarte, 361> mortsanalyse{}, mortsapres{};
  };
  void SetUp() override {
    goban = positionterritoire(kPosition);
    c = std::make_unique<Cartes>();
    attaqueafond = 1;
    coupspecialtrouve = 0;
    maxinvasionordi = maxinvasionjoueur = 0;
    procedurefinpartie = 0;
  }
  void lance() {
    const Instantane avant = Instantane::de(goban);
    const TCarte territoire = carteterritoire;
    const TCarteEntiers statuts = statutchainesentiers;
    const int32_t etat = etatstatutchaines;
    bonusdebutoufinpartie(goban, c->surviejoueur, c->fortificationjoueur, c->bonus,
                          c->fortificationordi, c->survieordi, c->invasionforteordi, noir, blanc,
                          c->mortsanalyse, c->mortsapres, liste, 361);
    EXPECT_TRUE(Instantane::de(goban) == avant);
    EXPECT_EQ(carteterritoire, territoire);
    EXPECT_EQ(statutchainesentiers, statuts);
    EXPECT_EQ(etatstatutchaines, etat);
  }
  // White's area on the three empty neighbours (5, 6), (4, 5) and (5, 4) of black's dead stone.
  void zoneblanche() {
    for (const int32_t q : {indice(5, 6), indice(4, 5), indice(5, 4)}) carteterritoire[q] = blanc;
  }
  TPlateau goban;
  std::unique_ptr<Cartes> c;
  TListeCoords<361> liste;
};

const int32_t p77 = indice(7, 7);

// A candidate on (7, 7) outside white's area whose move revives black's dead stone (5, 5).
void revivant(int32_t vivantsfortif, int32_t valeurvit, int32_t mortsfortif) {
  pointscandidatsordi[p77] = 1;
  pionsmortscritereordi[indice(5, 5)] = 1;
  TAnalysePoint& a = analysesparpointordi[p77];
  a.vivantsfortif = vivantsfortif;
  a.valeurvit = valeurvit;
  a.mortsfortif = mortsfortif;
}

TEST_F(DebutFin, ARevivingMoveScoresItsRevivedStonesAndTheRoomAroundThem) {
  // Pass 1 reads white's area next to (5, 5) in the saved map; the real map gives white three
  // empty points around the revived stone: n = 3 - 1 = 2, s = 2 n + 3 = 7, and one revived
  // stone: 10 x 1 + 10 x 7 = 80.
  revivant(1, 0, 0);
  c->fortificationordi[p77] = 5;
  zoneblanche();
  carteparcampsauvee2[indice(5, 6)] = blanc;
  lance();
  EXPECT_EQ(c->bonus[p77], 80);
  ASSERT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{7, 7}));
}

TEST_F(DebutFin, TheInvasionValueIsTakenFromTheRoomScoreOnly) {
  revivant(1, 0, 0);
  c->fortificationordi[p77] = 5;
  c->invasionforteordi[p77] = 100;
  zoneblanche();
  carteparcampsauvee2[indice(5, 6)] = blanc;
  lance();
  EXPECT_EQ(c->bonus[p77], 10);
}

TEST_F(DebutFin, ALargerBonusIsKeptAndThePointListedAnyway) {
  revivant(1, 0, 0);
  c->fortificationordi[p77] = 5;
  c->bonus[p77] = 500;
  zoneblanche();
  carteparcampsauvee2[indice(5, 6)] = blanc;
  lance();
  EXPECT_EQ(c->bonus[p77], 500);
  EXPECT_EQ(liste.nombre(), 1);
}

TEST_F(DebutFin, OnlyTheFirstPassReadsTheSavedArea) {
  // The same move in the second pass: the real map gives (5, 5) no white neighbour, so nothing
  // is revived, and the point is not examined again.
  revivant(0, 10, 1);
  c->fortificationordi[p77] = 5;
  carteparcampsauvee2[indice(5, 6)] = blanc;
  lance();
  EXPECT_EQ(c->bonus[p77], 0);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST_F(DebutFin, NothingWithoutAllOutAttackOrAfterASpecialMove) {
  revivant(1, 0, 0);
  c->fortificationordi[p77] = 5;
  zoneblanche();
  carteparcampsauvee2[indice(5, 6)] = blanc;
  attaqueafond = 0;
  lance();
  EXPECT_EQ(c->bonus, cartenulleentiers);
  attaqueafond = 1;
  coupspecialtrouve = 1;
  lance();
  EXPECT_EQ(c->bonus, cartenulleentiers);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST_F(DebutFin, ThePlainPassValuesCandidatesInTheOpponentsAreaThatDoNotDie) {
  for (int32_t y = 1; y <= 3; ++y) {
    pointscandidatsordi[indice(9, y)] = 1;
    carteterritoire[indice(9, y)] = blanc;
  }
  c->mortsanalyse[indice(9, 2)][indice(9, 2)] = 1;  // black's stone dies there
  c->bonus[indice(9, 3)] = 45;
  lance();
  EXPECT_EQ(c->bonus[indice(9, 1)], 30);
  EXPECT_EQ(c->bonus[indice(9, 2)], 0);
  EXPECT_EQ(c->bonus[indice(9, 3)], 45);
  EXPECT_EQ(liste.nombre(), 2);
}

TEST_F(DebutFin, ThePlainPassStopsAfterFiftyOnePoints) {
  goban = positionterritoire(
      ".................\n"
      ".................\n.................\n.................\n"
      ".................\n.................\n.................\n"
      ".................\n.................\n.................\n"
      ".................\n.................\n.................\n"
      ".................\n.................\n.................\n"
      ".................");
  attaqueafond = 1;
  for (int32_t x = 1; x <= 4; ++x)
    for (int32_t y = 1; y <= 17; ++y) {
      pointscandidatsordi[indice(x, y)] = 1;
      carteinfluence[indice(x, y)] = blanc;
    }
  lance();
  EXPECT_EQ(liste.nombre(), 51);
  EXPECT_EQ(c->bonus[indice(3, 17)], 30);
  EXPECT_EQ(c->bonus[indice(4, 1)], 0);
}

TEST_F(DebutFin, ThePlainPassWaitsWhileInvasionsAreFound) {
  pointscandidatsordi[indice(9, 1)] = 1;
  carteterritoire[indice(9, 1)] = blanc;
  c->mortsapres[indice(9, 1)][indice(9, 1)] = 1;  // keeps the pair pass off the point
  maxinvasionordi = 2;
  lance();
  EXPECT_EQ(c->bonus[indice(9, 1)], 0);
  maxinvasionordi = 1;
  maxinvasionjoueur = 4;
  lance();
  EXPECT_EQ(c->bonus[indice(9, 1)], 0);
  maxinvasionjoueur = 3;
  lance();
  EXPECT_EQ(c->bonus[indice(9, 1)], 30);
}

// The pair pass on an empty board that is white's area everywhere: black's candidates (5, 5),
// (5, 7), (4, 5) and (6, 5), each dying alone (so the plain pass finds nothing) but not in the
// position right after it, each recorded as the position with its stone; every candidate is
// marked as an invasion point of the player, so that only the computer's space counts.
struct Paires : DebutFin {
  void SetUp() override {
    DebutFin::SetUp();
    goban = positionterritoire(R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)");
    attaqueafond = 1;
    carteterritoire.fill(blanc);
    for (const TPoint& p : {TPoint{5, 5}, TPoint{5, 7}, TPoint{4, 5}, TPoint{6, 5}}) {
      const int32_t i = indice(p.x, p.y);
      pointscandidatsordi[i] = 1;
      c->mortsanalyse[i][i] = 1;
      analysesparpointjoueur[i].connecteaufort = 1;
      TAnalysePoint& a = analysesparpointordi[i];
      a.plateauapres = goban;
      a.plateauapres[i] = noir;
      const TInfoChaines sauvees = infochaines;
      calculeinfochaines(a.plateauapres);
      a.infochainesapres = infochaines;
      infochaines = sauvees;
    }
    regionsterritoirea = cartenulleentiers;
    regionsterritoireb = cartenulleentiers;
  }
};

TEST_F(Paires, APairThatLivesScoresTheComputersSpaceAroundTheFirstStone) {
  // Around (5, 5): (4, 5) and (6, 5) in black's counted space (a colour's room is held in the
  // count made for the other colour), 10 each, for every partner, and 30 more. No white stone
  // stands near, so the stone is not isolated and keeps it all.
  regionsterritoirea[indice(4, 5)] = regionsterritoirea[indice(6, 5)] = 1;
  lance();
  EXPECT_EQ(c->bonus[indice(5, 5)], 20 + 30);
  ASSERT_GE(liste.nombre(), 1);
  // One point of black's space: 10.
  SetUp();
  regionsterritoirea[indice(4, 5)] = 1;
  lance();
  EXPECT_EQ(c->bonus[indice(5, 5)], 10 + 30);
}

TEST_F(Paires, NoSpaceNoBonusAndTheFirstStoneInBlacksSpaceCostsTen) {
  lance();
  EXPECT_EQ(c->bonus[indice(5, 5)], 0);
  regionsterritoirea[indice(4, 5)] = regionsterritoirea[indice(6, 5)] = 1;
  regionsterritoirea[indice(5, 5)] = 1;
  lance();
  EXPECT_EQ(c->bonus[indice(5, 5)], 20 - 10 + 30);
}

TEST_F(Paires, BlacksOwnRegionCountIsNotItsSpace) {
  // Black's own count is 0 next to its stones: room there is white's, so nothing is scored.
  regionsterritoireb[indice(4, 5)] = regionsterritoireb[indice(6, 5)] = 1;
  regionsterritoireb[indice(5, 5)] = 1;
  lance();
  EXPECT_EQ(c->bonus[indice(5, 5)], 0);
}

TEST_F(Paires, NothingDuringTheEndGameProcedure) {
  regionsterritoirea[indice(4, 5)] = 1;
  procedurefinpartie = 1;
  lance();
  EXPECT_EQ(c->bonus, cartenulleentiers);
  procedurefinpartie = 0;
}

// ---------------------------------------------------------------------------
// The edge shape of the pair pass.

struct VersLeBord : ::testing::Test {
  // Every point white's: the sweeps toward the edge follow the edge lines as far as they are
  // connected to the strip, so the whole ring must be white's empty area.
  void SetUp() override {
    goban = positionterritoire(R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)");
    carteterritoire.fill(blanc);
  }
  TPlateau goban;
};

TEST_F(VersLeBord, AnEmptyStripToTheEdgeInTheColoursAreaHolds) {
  EXPECT_TRUE(zonevideverslebord(goban, 3, 3, 3, 6, blanc));
  EXPECT_TRUE(zonevideverslebord(goban, 3, 3, 2, 6, blanc));
  // Stones beyond the two outer rings are not reached.
  goban[indice(5, 5)] = noir;
  EXPECT_TRUE(zonevideverslebord(goban, 3, 3, 3, 6, blanc));
}

TEST_F(VersLeBord, NeighboursEdgePointsAndDistantLinesFail) {
  EXPECT_FALSE(zonevideverslebord(goban, 3, 3, 3, 4, blanc));  // adjacent
  EXPECT_FALSE(zonevideverslebord(goban, 3, 3, 2, 4, blanc));  // diagonal
  EXPECT_FALSE(zonevideverslebord(goban, 1, 3, 2, 6, blanc));  // on the edge line
  EXPECT_FALSE(zonevideverslebord(goban, 4, 4, 2, 7, blanc));  // edge distances 3 and 1
}

TEST_F(VersLeBord, AStoneOrANeutralPointOnTheWayToTheEdgeFails) {
  goban[indice(1, 5)] = noir;
  EXPECT_FALSE(zonevideverslebord(goban, 3, 3, 3, 6, blanc));
  goban[indice(1, 5)] = vide;
  carteterritoire[indice(2, 4)] = vide;
  EXPECT_FALSE(zonevideverslebord(goban, 3, 3, 3, 6, blanc));
  carteterritoire[indice(2, 4)] = blanc;
  goban[indice(3, 4)] = blanc;  // inside the rectangle
  EXPECT_FALSE(zonevideverslebord(goban, 3, 3, 3, 6, blanc));
}

}  // namespace
}  // namespace moteur
