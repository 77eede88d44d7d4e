// The group-link table: the groups a computer's trial stone reaches, the size of the table, the
// pairs each candidate links (and those group building already read), the link points that a
// neighbouring link point replaces, and the indices the table refuses.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/capture/outils.h"
#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::comptegroupes;
using essai::joueessai;
using essai::positioncoupures;

// Black's second-line jump (2, 3) - (2, 5) that white's (1, 2) and (3, 4) make two connected
// groups of one large group (see separations_test.cpp), and the same without (1, 2): one
// connected group, whose two chains group building pair-marks.
constexpr const char* deuxgroupes = R"(
.O.......
..X.X....
...O.....
.........
.........
.........
.........
.........
.........)";
constexpr const char* ungroupe = R"(
.........
..X.X....
...O.....
.........
.........
.........
.........
.........
.........)";

// The points whose flag words in the record carry bit 0x20.
std::vector<TPoint> marques(const TAnalysePoint& a) {
  std::vector<TPoint> v;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y)
      if ((a.cartedrapeaux[indice(x, y)] & 0x20) != 0) v.push_back({x, y});
  return v;
}

// The computer's trial stone on (x, y), counted.
const TAnalysePoint& essaiordi(const TPlateau& goban, int32_t x, int32_t y,
                               const TCarte& morts = cartezero) {
  const TAnalysePoint& a = joueessai(goban, true, x, y, morts);
  comptegroupes(goban, true, x, y);
  return a;
}

TEST(GroupesConcernesParCoup, CountsTheConnectedGroupsTheStoneReaches) {
  const struct {
    const char* diagramme;
    TPoint coup;
    int32_t groupes;
    std::vector<TPoint> marques;
  } cas[] = {
      // Between the two connected groups: both, each marked.
      {deuxgroupes, {2, 4}, 2, {{2, 3}, {2, 5}}},
      // Next to one chain of one group.
      {deuxgroupes, {2, 2}, 1, {{2, 3}}},
      // Next to two chains of one connected group: one group.
      {ungroupe, {2, 4}, 1, {{2, 3}, {2, 5}}},
      // Far from every stone.
      {deuxgroupes, {8, 8}, 0, {}},
  };
  for (const auto& c : cas) {
    const TPlateau goban = positioncoupures(c.diagramme);
    const essai::Instantane avant = essai::Instantane::de(goban);
    const TAnalysePoint& a = essaiordi(goban, c.coup.x, c.coup.y);
    EXPECT_EQ(a.compteconnexion, c.groupes) << c.coup;
    EXPECT_EQ(marques(a), c.marques) << c.coup;
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  }
}

TEST(GroupesConcernesParCoup, AStoneDeadAfterTheMoveOrNoCandidateCountsNothing) {
  const TPlateau goban = positioncoupures(deuxgroupes);
  // The stone's own point flagged in the record's dead map.
  TAnalysePoint& a = joueessai(goban, true, 2, 4, essai::cartede({{2, 4}}));
  a.compteconnexion = 5;
  comptegroupes(goban, true, 2, 4);
  EXPECT_EQ(a.compteconnexion, 0);
  EXPECT_TRUE(marques(a).empty());
  // Another stone flagged changes nothing.
  joueessai(goban, true, 2, 4, essai::cartede({{3, 4}}));
  comptegroupes(goban, true, 2, 4);
  EXPECT_EQ(a.compteconnexion, 2);
  // Not a candidate of the computer.
  a.compteconnexion = 5;
  a.cartedrapeaux = cartenulleentiers;
  pointscandidatsordi[indice(2, 4)] = 0;
  comptegroupes(goban, true, 2, 4);
  EXPECT_EQ(a.compteconnexion, 0);
  EXPECT_TRUE(marques(a).empty());
}

TEST(GroupesConcernesParCoup, AKillOrARevivalWidensTheZone) {
  // Black's (6, 1) extends the long chain of row 5, whose far end holds (4, 7) by a diagonal.
  // (4, 7) lies beyond the zone's three steps from the move, so it is read only when the move
  // kills white's (3, 7) beside it, or revives (4, 7) itself.
  const char* diagramme = R"(
.........
.........
......O..
......X..
XXXXXX...
.........
.........
.........
.........)";
  const int32_t k = indice(4, 7);
  const struct {
    const char* nom;
    TCarte mortsavant;  // the start-of-turn dead map when the computer moves
    TCarte mortsapres;  // the record's
    int32_t tues, ravives;
    bool lu;
  } cas[] = {
      {"nothing changes", cartezero, cartezero, 0, 0, false},
      {"white's stone killed", cartezero, essai::cartede({{3, 7}}), 1, 0, true},
      {"killed, but no kill counted", cartezero, essai::cartede({{3, 7}}), 0, 0, false},
      {"black's stone revived", essai::cartede({{4, 7}}), cartezero, 0, 1, true},
  };
  for (const auto& c : cas) {
    const TPlateau goban = positioncoupures(diagramme);
    pionsmortssiordijoue = c.mortsavant;
    TAnalysePoint& a = joueessai(goban, true, 6, 1, c.mortsapres);
    a.comptemorts = c.tues;
    a.compteinvasion = c.ravives;
    comptegroupes(goban, true, 6, 1);
    EXPECT_EQ((a.cartedrapeaux[k] & 0x20) != 0, c.lu) << c.nom;
    EXPECT_NE(a.cartedrapeaux[indice(5, 6)] & 0x20, 0) << c.nom;  // the move's own chain
    EXPECT_EQ(a.compteconnexion, 1) << c.nom;                     // one connected group
  }
}

TEST(DimensionneTableLiaisons, ABoardWithoutChainsHasOneSquareOfOneBytePerPoint) {
  positioncoupures(R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)");
  tableliaisonsgroupes.dimensionne(3, 3);
  dimensionnetableliaisons();
  EXPECT_EQ(tableliaisonsgroupes.points(), 81);
  EXPECT_EQ(tableliaisonsgroupes.chaines(), 1);
  EXPECT_EQ(tableliaisonsgroupes.lit(80, 0, 0), 0);
}

TEST(DimensionneTableLiaisons, OneRowPerEmptyPointAndOneColumnPerChainNumber) {
  positioncoupures(deuxgroupes);
  dimensionnetableliaisons();
  // 81 points, 4 stones; black and white chains are numbered 0 and 1 each.
  EXPECT_EQ(tableliaisonsgroupes.points(), 77);
  EXPECT_EQ(tableliaisonsgroupes.chaines(), 2);
}

TEST(TableLiaisons, IndicesOutsideTheTableReadZeroAndAreNotWritten) {
  TTableLiaisons table;
  table.dimensionne(2, 3);
  for (const auto& [e, a, b] : std::vector<std::array<int32_t, 3>>{
           {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 3}}) {
    EXPECT_FALSE(table.ajoute(e, a, b, 0xFF));
    EXPECT_EQ(table.lit(e, a, b), 0);
  }
  for (int32_t e = 0; e < 2; ++e)
    for (int32_t a = 0; a < 3; ++a)
      for (int32_t b = 0; b < 3; ++b) EXPECT_EQ(table.lit(e, a, b), 0);
  EXPECT_TRUE(table.ajoute(1, 2, 2, 0x04));
  EXPECT_TRUE(table.ajoute(1, 2, 2, 0x40));
  EXPECT_EQ(table.lit(1, 2, 2), 0x44);
  table.libere();
  EXPECT_EQ(table.lit(1, 2, 2), 0);
}

// The table filled for the computer's trial stones on the given points.
void remplit(const TPlateau& goban, std::initializer_list<TPoint> coups) {
  for (const TPoint& c : coups) essaiordi(goban, c.x, c.y);
  cartelectureliaisonsgroupes();
}

TEST(CarteLectureLiaisonsGroupes, EntersThePairsAMoveConnects) {
  const TPlateau goban = positioncoupures(deuxgroupes);
  remplit(goban, {{2, 4}, {2, 2}});
  const int32_t a = indice(2, 3), b = indice(2, 5), p = indice(2, 4);
  EXPECT_EQ(liaison(p, a, b), liaisonordi);
  EXPECT_EQ(liaison(p, b, a), liaisonordi);
  EXPECT_EQ(liaison(p, a, a), gainordi);
  EXPECT_EQ(liaison(p, b, b), gainordi);
  EXPECT_EQ(analysesparpointordi[p].drapeauxpoint, lienspaires);
  // (2, 2) reaches one chain only: no pair, no flag.
  EXPECT_EQ(analysesparpointordi[indice(2, 2)].drapeauxpoint, 0);
  for (int32_t i : {a, b}) EXPECT_EQ(liaison(indice(2, 2), i, i), 0);
  // On return the chain table is the game position's.
  EXPECT_TRUE(infochaines == infochainespartie);
}

TEST(CarteLectureLiaisonsGroupes, APairGroupBuildingAlreadyConnectedIsNotReadAgain) {
  const TPlateau goban = positioncoupures(ungroupe);
  const int32_t a = indice(2, 3), b = indice(2, 5), p = indice(2, 4);
  ASSERT_NE(analysesparpointordi[a].cartedrapeaux[b] & 0x20, 0);  // the pair mark
  remplit(goban, {{2, 4}});
  EXPECT_EQ(liaison(p, a, b), 0);
  EXPECT_EQ(analysesparpointordi[p].drapeauxpoint, 0);
  // Without the pair mark, the same move links the pair.
  analysesparpointordi[a].cartedrapeaux[b] = 0;
  remplit(goban, {{2, 4}});
  EXPECT_EQ(liaison(p, a, b), liaisonordi);
  EXPECT_EQ(analysesparpointordi[p].drapeauxpoint, lienspaires);
}

TEST(CarteLectureLiaisonsGroupes, ThePlayersPairsGetThePlayersBits) {
  // The jump with the colours swapped; the player's trial stone between.
  const TPlateau goban = positioncoupures(R"(
.X.......
..O.O....
...X.....
.........
.........
.........
.........
.........
.........)");
  joueessai(goban, false, 2, 4);
  comptegroupes(goban, false, 2, 4);
  ASSERT_EQ(analysesparpointjoueur[indice(2, 4)].compteconnexion, 2);
  const essai::Instantane avant = essai::Instantane::de(goban);
  cartelectureliaisonsgroupes();
  EXPECT_EQ(pionsmorts, avant.morts);
  const int32_t a = indice(2, 3), b = indice(2, 5), p = indice(2, 4);
  EXPECT_EQ(liaison(p, a, b), liaisonjoueur);
  EXPECT_EQ(liaison(p, a, a), gainjoueur);
  EXPECT_EQ(analysesparpointjoueur[p].drapeauxpoint, lienspaires);
}

TEST(CarteLectureLiaisonsGroupes, ChainTablesWithOtherHeadsIndexNothingOutOfRange) {
  // The table is sized while `infochaines` marks no head at all; the passes index through the
  // heads of `infochainespartie`. Sized from the marked heads, the chain dimension would be one
  // number only, and black's second chain (number 1) could not be entered.
  const TPlateau goban = positioncoupures(deuxgroupes);
  essaiordi(goban, 2, 4);
  infochaines = infochainesvides;
  cartelectureliaisonsgroupes();
  EXPECT_EQ(tableliaisonsgroupes.chaines(), 2);
  EXPECT_EQ(liaison(indice(2, 4), indice(2, 3), indice(2, 5)), liaisonordi);

  // A head of the game position's table that the numbering gave -1 (it numbered another stone
  // of the chain): the entries of that chain are refused, the other chain's gain is entered,
  // and nothing else is touched.
  positioncoupures(deuxgroupes);
  essaiordi(goban, 2, 4);
  ASSERT_EQ(numerospoints[indice(2, 5)], 1);
  numerospoints[indice(2, 5)] = -1;
  cartelectureliaisonsgroupes();
  const int32_t e = numerospoints[indice(2, 4)];
  for (int32_t i = 0; i < tableliaisonsgroupes.points(); ++i)
    for (int32_t a = 0; a < tableliaisonsgroupes.chaines(); ++a)
      for (int32_t b = 0; b < tableliaisonsgroupes.chaines(); ++b)
        EXPECT_EQ(tableliaisonsgroupes.lit(i, a, b), i == e && a == 0 && b == 0 ? gainordi : 0)
            << i << " " << a << " " << b;
}

// An open one-point jump of black: the solid link (5, 4) and the two hanging links (4, 4) and
// (6, 4) each connect it.
constexpr const char* sautouvert = R"(
.........
.........
.........
.........
..X.X....
.........
.........
.........
.........)";

// Every point of the list flagged as a computer's link point, each tried by both sides.
TPlateau pointsdeliaison(const char* diagramme, std::initializer_list<TPoint> points) {
  const TPlateau goban = positioncoupures(diagramme);
  for (const TPoint& p : points) {
    joueessai(goban, true, p.x, p.y).drapeauxpoint = lienspaires;
    joueessai(goban, false, p.x, p.y);
  }
  return goban;
}

uint8_t drapeaux(int32_t x, int32_t y) { return analysesparpointordi[indice(x, y)].drapeauxpoint; }

TEST(RetireLiaisonsRemplacables, ALinkPointItsNeighbourReplacesLosesItsFlags) {
  TPlateau goban = pointsdeliaison(sautouvert, {{4, 4}, {5, 4}, {6, 4}});
  const essai::Instantane avant = essai::Instantane::de(goban);
  retireliaisonsremplacables(goban, noir, blanc);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  // Once white has taken a hanging link, the solid link joins both stones; once white has
  // taken the solid link, a hanging link no longer holds either stone.
  EXPECT_EQ(drapeaux(4, 4), 0);
  EXPECT_EQ(drapeaux(6, 4), 0);
  EXPECT_EQ(drapeaux(5, 4), lienspaires);
}

TEST(RetireLiaisonsRemplacables, ALoneLinkPointKeepsItsFlagsUnlessTheOpponentCannotTakeIt) {
  TPlateau goban = pointsdeliaison(sautouvert, {{4, 4}});
  retireliaisonsremplacables(goban, noir, blanc);
  EXPECT_EQ(drapeaux(4, 4), lienspaires);
  // The player's stone there would die at once.
  analysesparpointjoueur[indice(4, 4)].cartemortsapres[indice(4, 4)] = 1;
  retireliaisonsremplacables(goban, noir, blanc);
  EXPECT_EQ(drapeaux(4, 4), 0);
  // Not a candidate of the player: nothing to take, nothing cleared.
  goban = pointsdeliaison(sautouvert, {{4, 4}, {5, 4}});
  pointscandidatsjoueur[indice(4, 4)] = 0;
  retireliaisonsremplacables(goban, noir, blanc);
  EXPECT_EQ(drapeaux(4, 4), lienspaires);
}

TEST(RetireLiaisonsRemplacables, ThePlayersLinkPointsToo) {
  // The open jump in white; the computer takes the hanging link.
  TPlateau goban = positioncoupures(R"(
.........
.........
.........
.........
..O.O....
.........
.........
.........
.........)");
  for (const TPoint& p : {TPoint{4, 4}, TPoint{5, 4}}) {
    joueessai(goban, false, p.x, p.y).drapeauxpoint = lienspaires;
    joueessai(goban, true, p.x, p.y);
  }
  retireliaisonsremplacables(goban, noir, blanc);
  EXPECT_EQ(analysesparpointjoueur[indice(4, 4)].drapeauxpoint, 0);
  EXPECT_EQ(analysesparpointjoueur[indice(5, 4)].drapeauxpoint, lienspaires);
}

}  // namespace
}  // namespace moteur
