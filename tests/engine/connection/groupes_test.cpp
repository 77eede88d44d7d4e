// Group building: the connected and large groups of both colours, their numbering, the stones
// flagged dead, and the pair marks of chains that the two-chain reading connects.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::positionconnexion;

const TAppartenanceGroupe aucun{};  // (0, 0, vide)

// Whether the record of p carries the pair mark at q (the records of p's colour).
bool paire(const TPlateau& goban, TPoint p, TPoint q) {
  const auto& analyses =
      goban[indice(p.x, p.y)] == couleurordi ? analysesparpointordi : analysesparpointjoueur;
  return (analyses[indice(p.x, p.y)].cartedrapeaux[indice(q.x, q.y)] & 0x20) != 0;
}

int32_t nombremarques() {
  int32_t n = 0;
  for (const auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (const TAnalysePoint& a : *analyses)
      for (int32_t v : a.cartedrapeaux) n += (v & 0x20) != 0;
  return n;
}

// Builds the groups of the diagram at level 7 and checks that the position comes back.
TPlateau construit(const char* diagramme) {
  TPlateau goban = positionconnexion(diagramme);
  const essai::Instantane avant = essai::Instantane::de(goban);
  construitgroupes(goban);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  return goban;
}

TEST(ConstruitGroupes, AnEmptyBoardLeavesEveryEntryEmpty) {
  construit(R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)");
  for (int32_t i = 0; i < 361; ++i) {
    EXPECT_EQ(groupesconnexes[i], aucun);
    EXPECT_EQ(grandsgroupes[i], aucun);
  }
  EXPECT_EQ(nombremarques(), 0);
}

TEST(ConstruitGroupes, ALoneChainIsGroupOneWithItsCountAndNoPairMark) {
  const TPlateau goban = construit(R"(
.........
.........
.........
.........
...XXX...
.........
.........
.........
.........)");
  for (int32_t i = 0; i < 361; ++i) {
    const TAppartenanceGroupe attendu = goban[i] == noir ? TAppartenanceGroupe{1, 3, noir} : aucun;
    EXPECT_EQ(groupesconnexes[i], attendu) << i;
    EXPECT_EQ(grandsgroupes[i], attendu) << i;
  }
  EXPECT_EQ(nombremarques(), 0);
}

TEST(ConstruitGroupes, EachColourNumbersFromOneInScanOrder) {
  construit(R"(
.........
.X.....O.
.........
.........
.........
.........
.........
.O.....X.
.........)");
  const struct {
    TPoint p;
    TAppartenanceGroupe attendu;
  } cas[] = {
      {{2, 2}, {1, 1, noir}},
      {{2, 8}, {1, 1, blanc}},
      {{8, 2}, {2, 1, blanc}},
      {{8, 8}, {2, 1, noir}},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(groupesconnexes[indice(c.p.x, c.p.y)], c.attendu) << c.p;
    EXPECT_EQ(grandsgroupes[indice(c.p.x, c.p.y)], c.attendu) << c.p;
  }
}

TEST(ConstruitGroupes, TwoMoveLinksJoinLargeGroupsOnly) {
  // A one-point jump in the open: white can wedge, so two connected groups, but the two-move
  // linked-chain marking joins them into one large group.
  TPlateau goban = construit(R"(
.........
.........
.........
.........
..X.X....
.........
.........
.........
.........)");
  ASSERT_EQ(lectureconnexiondeuxchaines(goban, pionsmortssiordijoue, pionsmortssijoueurjoue, 2, 5,
                                        3, 5, 5, coupnul),
            0);
  EXPECT_EQ(groupesconnexes[indice(5, 3)], (TAppartenanceGroupe{1, 1, noir}));
  EXPECT_EQ(groupesconnexes[indice(5, 5)], (TAppartenanceGroupe{2, 1, noir}));
  EXPECT_EQ(grandsgroupes[indice(5, 3)], (TAppartenanceGroupe{1, 2, noir}));
  EXPECT_EQ(grandsgroupes[indice(5, 5)], (TAppartenanceGroupe{1, 2, noir}));
}

TEST(ConstruitGroupes, AStoneFlaggedDeadJoinsOnlyThroughTheDirectLinkTest) {
  // White, the player's colour, in a knight's move (joined by the reading only) and in a
  // diagonal (joined by the direct link test).
  const char* const cavalier = R"(
.........
.........
.........
.........
..O......
....O....
.........
.........
.........)";
  const char* const diagonale = R"(
.........
.........
.........
.........
..O......
...O.....
.........
.........
.........)";
  const struct {
    const char* nom;
    const char* diagramme;
    TPoint second;
    bool mort;       // the second stone flagged in pionsmortssiordijoue
    int32_t groupe;  // the second stone's group number
    int32_t nombre;  // stones in the first stone's group
  } cas[] = {
      {"knight's move", cavalier, {6, 5}, false, 1, 2},
      {"knight's move, flagged", cavalier, {6, 5}, true, 2, 1},
      {"diagonal, flagged", diagonale, {6, 4}, true, 1, 2},
  };
  for (const auto& c : cas) {
    TPlateau goban = positionconnexion(c.diagramme);
    if (c.mort) pionsmortssiordijoue[indice(c.second.x, c.second.y)] = 1;
    construitgroupes(goban);
    EXPECT_EQ(groupesconnexes[indice(5, 3)].numero, 1) << c.nom;
    EXPECT_EQ(groupesconnexes[indice(c.second.x, c.second.y)].numero, c.groupe) << c.nom;
    EXPECT_EQ(groupesconnexes[indice(5, 3)].nombre, c.nombre) << c.nom;
  }
}

TEST(ConstruitGroupes, PairMarksAreSymmetricAndOnlyWhereTheTwoChainReadingConnects) {
  // A line of knight's moves: one connected group; each stone is connected to its neighbours
  // in the line by the two-chain reading, not to the stones further on.
  const TPlateau goban = construit(R"(
.........
.........
.........
.........
.X.......
...X.....
.....X...
.......X.
.........)");
  const std::vector<TPoint> ligne = {{5, 2}, {6, 4}, {7, 6}, {8, 8}};
  for (const TPoint& p : ligne)
    EXPECT_EQ(groupesconnexes[indice(p.x, p.y)], (TAppartenanceGroupe{1, 4, noir})) << p;
  for (size_t i = 0; i < ligne.size(); ++i)
    for (size_t j = 0; j < ligne.size(); ++j) {
      if (i == j) continue;
      const bool voisins = i + 1 == j || j + 1 == i;
      EXPECT_EQ(paire(goban, ligne[i], ligne[j]), voisins) << ligne[i] << " " << ligne[j];
    }
  EXPECT_EQ(nombremarques(), 6);  // three pairs, both ways
  TPlateau travail = goban;
  EXPECT_EQ(lectureconnexiondeuxchaines(travail, pionsmortssiordijoue, pionsmortssijoueurjoue, 2, 5,
                                        2, 7, 6, coupnul),
            0);
}

TEST(MarquePairesConnectees, MarksEveryStoneOfEachChainInTheOthersRecords) {
  positionconnexion(R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)");
  const TCarte a = essai::cartede({{1, 1}, {1, 2}});
  const TCarte b = essai::cartede({{3, 3}});
  marquepairesconnectees(a, b, couleurjoueur);
  for (const TPoint& p : {TPoint{1, 1}, TPoint{1, 2}}) {
    EXPECT_EQ(analysesparpointjoueur[indice(p.x, p.y)].cartedrapeaux[indice(3, 3)], 0x20);
    EXPECT_EQ(analysesparpointjoueur[indice(3, 3)].cartedrapeaux[indice(p.x, p.y)], 0x20);
  }
  EXPECT_EQ(analysesparpointjoueur[indice(1, 1)].cartedrapeaux[indice(1, 2)], 0);
  int32_t ordi = 0;
  for (const TAnalysePoint& r : analysesparpointordi)
    for (int32_t v : r.cartedrapeaux) ordi += v != 0;
  EXPECT_EQ(ordi, 0);
}

}  // namespace
}  // namespace moteur
