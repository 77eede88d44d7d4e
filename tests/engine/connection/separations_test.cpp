// The separation maps: which moves split a large group of the other colour, the defender's
// replies around the move, the filters before the costly test, and the large groups rebuilt
// after the separating moves.

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/capture/outils.h"
#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::joueessai;
using essai::positioncoupures;

// A one-point jump of black on the second line, (2, 3) and (2, 5), with a white stone on the
// inner flank (3, 4). The jump still counts in the two-move marking (an enemy flank stone is
// allowed on the inner side of a second-line jump), so the two stones make one large group;
// white's (1, 2) spoils black's answer on the first line, so the connection reading cuts them:
// two connected groups. White's wedge on (2, 4) joins (3, 4) and keeps 4 liberties; black's
// answer on (1, 4) does not rejoin, as white's (1, 3) is no self-atari any more.
constexpr const char* sautdeuxiemeligne = R"(
.O.......
..X.X....
...O.....
.........
.........
.........
.........
.........
.........)";

// The same without white's (1, 2): the black answer on (1, 4) links both stones again through
// the two first-line diagonals.
constexpr const char* sautrejoint = R"(
.........
..X.X....
...O.....
.........
.........
.........
.........
.........
.........)";

TPlateau positionavecessai(const char* diagramme, TPoint coup, bool ordi = false) {
  const TPlateau goban = positioncoupures(diagramme);
  joueessai(goban, ordi, coup.x, coup.y);
  return goban;
}

// Whether the two stones carry one large-group number but two connected-group numbers.
bool deuxpartiesdungrandgroupe(TPoint a, TPoint b) {
  const int32_t i = indice(a.x, a.y), j = indice(b.x, b.y);
  return grandsgroupes[i].numero == grandsgroupes[j].numero &&
         groupesconnexes[i].numero != groupesconnexes[j].numero;
}

TEST(TestSeparation, AWedgeThatKeepsThePartsApartSeparates) {
  TPlateau goban = positionavecessai(sautdeuxiemeligne, {2, 4});
  ASSERT_TRUE(deuxpartiesdungrandgroupe({2, 3}, {2, 5}));
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(testseparation(goban, noir, blanc, 2, 4), 1);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(TestSeparation, ADefenderReplyThatRejoinsThePartsUndoesIt) {
  // Group building joins the two stones here; the arrays are set to what a reading that cut
  // them would leave, so that only the replies decide.
  TPlateau goban = positionavecessai(sautrejoint, {2, 4});
  groupesconnexes[indice(2, 5)].numero = 7;
  ASSERT_TRUE(deuxpartiesdungrandgroupe({2, 3}, {2, 5}));
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(testseparation(goban, noir, blanc, 2, 4), 0);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(TestSeparation, StonesOfOneConnectedGroupOrOfTwoLargeGroupsAreNeverSeparated) {
  // The record holds the separating position of the jump, whatever the board says.
  struct Cas {
    const char* nom;
    void (*groupes)();
  } cas[] = {
      {"one connected group",
       [] { groupesconnexes[indice(2, 5)] = groupesconnexes[indice(2, 3)]; }},
      {"two large groups", [] { grandsgroupes[indice(2, 5)].numero = 9; }},
  };
  for (const Cas& c : cas) {
    TPlateau goban = positionavecessai(sautdeuxiemeligne, {2, 4});
    c.groupes();
    EXPECT_EQ(testseparation(goban, noir, blanc, 2, 4), 0) << c.nom;
  }
  // And as group building leaves them: without (1, 2) the stones are one connected group.
  TPlateau goban = positionavecessai(sautrejoint, {2, 4});
  ASSERT_EQ(groupesconnexes[indice(2, 3)], groupesconnexes[indice(2, 5)]);
  EXPECT_EQ(testseparation(goban, noir, blanc, 2, 4), 0);
}

TEST(TestSeparation, AReplyThatCapturesMoreThanThreeHundredStonesIsPlayed) {
  // A 19 x 19 board of white but for two black groups with an eye each, (10, 8) and (10, 12),
  // either side of (10, 10), and the empty (9, 10). White's wedge on (10, 10) leaves white's
  // one chain of 342 stones a single liberty; black's reply on (9, 10) takes it all and joins
  // both groups. A capture list of 300 would refuse that reply, and the wedge would separate.
  TPlateau goban;
  goban.fill(blanc);
  for (const TPoint p :
       {TPoint{9, 7}, TPoint{10, 7}, TPoint{11, 7}, TPoint{9, 8}, TPoint{11, 8}, TPoint{9, 9},
        TPoint{10, 9}, TPoint{11, 9}, TPoint{9, 13}, TPoint{10, 13}, TPoint{11, 13}, TPoint{9, 12},
        TPoint{11, 12}, TPoint{9, 11}, TPoint{10, 11}, TPoint{11, 11}})
    goban[indice(p.x, p.y)] = noir;
  for (const TPoint p : {TPoint{10, 8}, TPoint{10, 12}, TPoint{10, 10}, TPoint{9, 10}})
    goban[indice(p.x, p.y)] = vide;
  goban = positioncoupures(goban, 19);
  // The two groups as parts of one large group.
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == noir) {
      grandsgroupes[i] = {1, 16, noir};
      groupesconnexes[i] = {i % 19 + 1 < 10 ? 1 : 2, 8, noir};
    }
  TAnalysePoint& a = joueessai(goban, false, 10, 10);
  ASSERT_EQ(a.plateauapres[indice(10, 10)], blanc);
  ASSERT_EQ(a.infochainesapres[indice(10, 10)].libertes, 1);
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(testseparation(goban, noir, blanc, 10, 10), 0);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

// The separation maps of a position in which only (2, 4) is tried by the player.
struct Cartes {
  TCarte joueur, ordi;
};
Cartes cartes(TPlateau& goban, const std::array<TCarte, 361>& mortsjoueur) {
  static std::array<TCarte, 361> mortsordi;
  mortsordi.fill(cartezero);
  Cartes c;
  c.joueur.fill(9);  // both maps are cleared first
  c.ordi.fill(9);
  cartesseparation(goban, mortsordi, mortsjoueur, c.joueur, c.ordi, noir, blanc);
  return c;
}

TEST(CartesSeparation, TheWedgeIsTheOnlySeparatingMove) {
  TPlateau goban = positionavecessai(sautdeuxiemeligne, {2, 4});
  static std::array<TCarte, 361> morts;
  morts.fill(cartezero);
  const essai::Instantane avant = essai::Instantane::de(goban);
  const Cartes c = cartes(goban, morts);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  for (int32_t i = 0; i < 361; ++i) {
    EXPECT_EQ(c.joueur[i], i == indice(2, 4) ? 1 : 0) << i;
    EXPECT_EQ(c.ordi[i], 0) << i;
  }
}

TEST(CartesSeparation, AFlaggedOrShortOfLibertiesStoneIsNotExamined) {
  static std::array<TCarte, 361> morts;
  {
    // The player's trial stone on (2, 4) was refused or died at once.
    TPlateau goban = positionavecessai(sautdeuxiemeligne, {2, 4});
    morts.fill(cartezero);
    morts[indice(2, 4)][indice(2, 4)] = 1;
    EXPECT_EQ(cartes(goban, morts).joueur[indice(2, 4)], 0);
    // Another point's flag changes nothing.
    morts[indice(2, 4)][indice(2, 4)] = 0;
    morts[indice(2, 4)][indice(1, 4)] = 1;
    EXPECT_EQ(cartes(goban, morts).joueur[indice(2, 4)], 1);
  }
  {
    // A wedge into an open jump separates, but keeps two liberties: not examined.
    TPlateau goban = positionavecessai(R"(
.........
.........
.........
.........
..X.X....
.........
.........
.........
.........)",
                                       {5, 4});
    morts.fill(cartezero);
    ASSERT_EQ(testseparation(goban, noir, blanc, 5, 4), 1);
    ASSERT_EQ(analysesparpointjoueur[indice(5, 4)].infochainesapres[indice(5, 4)].libertes, 2);
    EXPECT_EQ(cartes(goban, morts).joueur[indice(5, 4)], 0);
  }
}

TEST(CartesSeparation, TheComputersSeparatingMovesGoIntoTheSecondMap) {
  // The jump position with the colours swapped: the computer (black) wedges into white's jump.
  TPlateau goban = positionavecessai(R"(
.X.......
..O.O....
...X.....
.........
.........
.........
.........
.........
.........)",
                                     {2, 4}, true);
  static std::array<TCarte, 361> mortsordi, mortsjoueur;
  mortsordi.fill(cartezero);
  mortsjoueur.fill(cartezero);
  TCarte joueur, ordi;
  cartesseparation(goban, mortsordi, mortsjoueur, joueur, ordi, noir, blanc);
  EXPECT_EQ(ordi[indice(2, 4)], 1);
  EXPECT_EQ(joueur, cartezero);
  mortsordi[indice(2, 4)][indice(2, 4)] = 1;
  cartesseparation(goban, mortsordi, mortsjoueur, joueur, ordi, noir, blanc);
  EXPECT_EQ(ordi, cartezero);
}

TEST(RecalculeGrandsGroupes, ASeparatingStoneSplitsTheComputersLargeGroupOnly) {
  TPlateau goban = positioncoupures(R"(
.O.......
..X.X....
...O.....
.........
.........
......O..
.....O.O.
.........
.........)");
  ASSERT_TRUE(deuxpartiesdungrandgroupe({2, 3}, {2, 5}));
  std::array<TAppartenanceGroupe, 361> blancsavant{};
  for (int32_t i = 0; i < 361; ++i)
    if (grandsgroupes[i].couleur == blanc) blancsavant[i] = grandsgroupes[i];
  const auto connexesavant = groupesconnexes;
  const essai::Instantane avant = essai::Instantane::de(goban);

  recalculegrandsgroupes(goban, essai::cartede({{2, 4}}), cartezero, noir, blanc);

  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(groupesconnexes, connexesavant);
  const TAppartenanceGroupe a = grandsgroupes[indice(2, 3)], b = grandsgroupes[indice(2, 5)];
  EXPECT_NE(a.numero, b.numero);
  EXPECT_EQ(a, (TAppartenanceGroupe{1, 1, noir}));  // numbered again from 1 in scan order
  EXPECT_EQ(b, (TAppartenanceGroupe{2, 1, noir}));
  EXPECT_EQ(grandsgroupes[indice(2, 4)], TAppartenanceGroupe{});  // the stone put is not kept
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == blanc) {
      EXPECT_EQ(grandsgroupes[i], blancsavant[i]) << i;
    }
}

TEST(RecalculeGrandsGroupes, NoSeparatingMoveLeavesBothColoursAsTheyAre) {
  TPlateau goban = positioncoupures(sautdeuxiemeligne);
  const auto grandsavant = grandsgroupes;
  recalculegrandsgroupes(goban, cartezero, cartezero, noir, blanc);
  EXPECT_EQ(grandsgroupes, grandsavant);
}

TEST(RecalculeGrandsGroupes, TheComputersSeparatingStoneSplitsThePlayersLargeGroup) {
  TPlateau goban = positioncoupures(R"(
.X.......
..O.O....
...X.....
.........
.........
.........
.........
.........
.........)");
  ASSERT_TRUE(deuxpartiesdungrandgroupe({2, 3}, {2, 5}));
  const auto noirs = grandsgroupes;
  recalculegrandsgroupes(goban, cartezero, essai::cartede({{2, 4}}), noir, blanc);
  EXPECT_EQ(grandsgroupes[indice(2, 3)], (TAppartenanceGroupe{1, 1, blanc}));
  EXPECT_EQ(grandsgroupes[indice(2, 5)], (TAppartenanceGroupe{2, 1, blanc}));
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == noir) {
      EXPECT_EQ(grandsgroupes[i], noirs[i]) << i;
    }
}

}  // namespace
}  // namespace moteur
