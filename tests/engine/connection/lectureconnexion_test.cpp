// The connection readings of one and two chains: the static answer of the low levels, the
// quick answers, the search on cuts, bamboo joints and kos, the depth by level, the node
// budget, independence of consecutive readings, and the state every reading gives back.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::cartede;

using essai::positionconnexion;

// A random position of `coups` moves on an n x n board, set up at `niveau`.
TPlateau positionauhasard(std::mt19937& hasard, int32_t n, int32_t coups, int32_t niveau) {
  essai::prepare(n, nullptr, niveau);
  TPlateau goban = gobanvide;
  calculeinfochaines(goban);
  TListePlateau captures;
  uint8_t trait = noir;
  for (int32_t c = 0; c < coups; ++c) {
    for (int32_t essai = 0; essai < 30; ++essai) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % n);
      const int32_t y = 1 + static_cast<int32_t>(hasard() % n);
      jouecoupmajlibertes(captures, goban, x, y, trait, static_cast<uint8_t>(1 - trait));
      if (goban[indice(x, y)] == trait) break;
    }
    trait = static_cast<uint8_t>(1 - trait);
  }
  essai::prepare(n, &goban, niveau);
  return gobancourant;
}

std::vector<TPoint> pierres(const TPlateau& goban) {
  std::vector<TPoint> v;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y)
      if (goban[indice(x, y)] != vide) v.push_back({x, y});
  return v;
}

TEST(LectureConnexion, UpToLevelThreeTheAnswerIsTheStaticLinkTest) {
  std::mt19937 hasard(20240611);
  int32_t lectures = 0;
  for (int32_t position = 0; position < 30; ++position) {
    const int32_t niveau = 1 + position % 3;
    TPlateau goban = positionauhasard(hasard, position % 2 == 0 ? 9 : 13, 30 + position, niveau);
    const std::vector<TPoint> v = pierres(goban);
    for (int32_t k = 0; k < 12 && v.size() >= 2; ++k, ++lectures) {
      const TPoint a = v[hasard() % v.size()];
      const TPoint b = v[hasard() % v.size()];
      TCarte morts = cartezero;
      if (hasard() % 4 == 0) morts[indice(a.x, a.y)] = 1;
      TCarte cible = essai::chaine(goban, b.x, b.y);
      const TCarte cibleavant = cible;
      const uint8_t attendu =
          morts[indice(a.x, a.y)] != 0 ? 0 : pionlieaunemarque2(goban, cible, a.x, a.y);
      EXPECT_EQ(lectureconnexion(goban, morts, cartezero, cible, 2, a.x, a.y, coupnul), attendu)
          << "level " << niveau << " " << a << " to " << b << essai::dessin(goban);
      EXPECT_EQ(cible, cibleavant);

      if (goban[indice(a.x, a.y)] != goban[indice(b.x, b.y)]) continue;
      // Two chains: A against B's stones and B's liberties, computed here by hand.
      TCarte bliberte = essai::chaine(goban, b.x, b.y);
      const TCarte bpierres = bliberte;
      bool memechaine = bpierres[indice(a.x, a.y)] != 0;
      for (int32_t x = 1; x <= taille(); ++x)
        for (int32_t y = 1; y <= taille(); ++y)
          for (const TPoint& n :
               {TPoint{x + 1, y}, TPoint{x - 1, y}, TPoint{x, y + 1}, TPoint{x, y - 1}})
            if (goban[indice(x, y)] == vide && n.x >= 1 && n.x <= taille() && n.y >= 1 &&
                n.y <= taille() && bpierres[indice(n.x, n.y)] != 0)
              bliberte[indice(x, y)] = 1;
      const uint8_t attendudeux = morts[indice(a.x, a.y)] != 0 ? 0
                                  : memechaine                 ? 1
                                               : pionlieaunemarque2(goban, bliberte, a.x, a.y);
      EXPECT_EQ(
          lectureconnexiondeuxchaines(goban, morts, cartezero, 2, a.x, a.y, b.x, b.y, coupnul),
          attendudeux)
          << "level " << niveau << " " << a << " and " << b << essai::dessin(goban);
    }
  }
  EXPECT_GT(lectures, 300);
}

// Black (4, 4) (4, 5) and (6, 4) (6, 5): a bamboo joint.
constexpr const char* bambou = R"(
.........
.........
.........
...XX....
.........
...XX....
.........
.........
.........)";

// Black (5, 3) and (5, 5) with white (4, 4) and (6, 4) beside the gap: white cuts at (5, 4).
constexpr const char* coupe = R"(
.........
.........
.........
...O.....
..X.X....
...O.....
.........
.........
.........)";

// Black (1, 4) (1, 3) (1, 2) (2, 3) and (2, 5) (3, 5) are joined only through (1, 5), where
// white captures (1, 6) and takes a ko; the white stones around are strong.
constexpr const char* ko = R"(
.XXX.XO..
..XOXOO..
..OOX....
.........
.........
.........
.........
.........
.........)";
// The same without the ko: (1, 6) has a second liberty, white cannot play (1, 5).
constexpr const char* sansko = R"(
.XXX.XO..
..XOX.O..
..OOX....
.........
.........
.........
.........
.........
.........)";

TEST(LectureConnexion, QuickAnswersComeWithoutSearch) {
  for (int32_t niveau : {4, 7, 10}) {
    // A chain flagged dead is never connected.
    TPlateau goban = positionconnexion(bambou, niveau);
    TCarte cible = cartede({{6, 4}, {6, 5}});
    TCarte morts = cartede({{4, 4}});
    EXPECT_EQ(lectureconnexion(goban, morts, cartezero, cible, 2, 4, 4, coupnul), 0);
    EXPECT_EQ(bilanconnexion.noeuds, 0);

    // The bamboo joint: two liberties of the chain touch the target.
    EXPECT_EQ(lectureconnexion(goban, cartezero, cartezero, cible, 2, 4, 4, coupnul), 1) << niveau;
    EXPECT_EQ(bilanconnexion.noeuds, 0);
    EXPECT_EQ(lectureconnexiondeuxchaines(goban, cartezero, cartezero, 2, 4, 4, 6, 5, coupnul), 1);
    EXPECT_EQ(bilanconnexion.noeuds, 0);

    // A chain touching the target: the target holds another stone of the chain.
    cible = cartede({{6, 5}});
    EXPECT_EQ(lectureconnexion(goban, cartezero, cartezero, cible, 2, 6, 4, coupnul), 1);
    EXPECT_EQ(bilanconnexion.noeuds, 0);
  }
}

TEST(LectureConnexion, TwoChainsThatAreOneChainOrOfTwoColours) {
  TPlateau goban = positionconnexion(coupe, 7);
  EXPECT_EQ(lectureconnexiondeuxchaines(goban, cartezero, cartezero, 2, 5, 3, 5, 3, coupnul), 1);
  EXPECT_EQ(lectureconnexiondeuxchaines(goban, cartezero, cartezero, 2, 5, 3, 4, 4, coupnul), 0);
  EXPECT_EQ(lectureconnexiondeuxchaines(goban, cartezero, cartezero, 2, 5, 3, 1, 1, coupnul), 0);
  TCarte cible = cartede({{5, 5}});
  EXPECT_EQ(lectureconnexion(goban, cartezero, cartezero, cible, 2, 1, 1, coupnul), 0);
}

TEST(LectureConnexion, SearchedVerdicts) {
  const struct {
    const char* nom;
    const char* diagramme;
    TPoint a, b;
    uint8_t attendu;
    std::vector<int32_t> niveaux;  // where the search is deep enough to find it
  } cas[] = {
      {"a gap white can cut", coupe, {5, 3}, {5, 5}, 0, {4, 7, 10}},
      {"a connection through a ko", ko, {1, 4}, {2, 5}, 0, {4, 7, 10}},
      // White's cut on (5, 4) joins (6, 4); the cutting stones white can add capture nothing
      // and end short of liberties, and black takes them: the cut fails.
      {"cutting stones that end in atari",
       R"(
.........
.........
.........
...X.....
..X.X....
...O.....
.........
.........
.........)",
       {5, 3},
       {5, 5},
       1,
       {7, 10}},
      // A knight's move: no static link, but white's cuts fail.
      {"a knight's move",
       R"(
.........
.........
.........
.........
..X......
....X....
.........
.........
.........)",
       {5, 3},
       {6, 5},
       1,
       {7, 10}},
  };
  for (const auto& c : cas)
    for (int32_t niveau : c.niveaux) {
      TPlateau goban = positionconnexion(c.diagramme, niveau);
      TCarte cible = essai::chaine(goban, c.b.x, c.b.y);
      ASSERT_EQ(pionlieaunemarque2(goban, cible, c.a.x, c.a.y), 0) << c.nom;
      EXPECT_EQ(lectureconnexion(goban, cartezero, cartezero, cible, 2, c.a.x, c.a.y, coupnul),
                c.attendu)
          << c.nom << " at level " << niveau;
      EXPECT_GT(bilanconnexion.noeuds, 0) << c.nom;
      EXPECT_EQ(lectureconnexiondeuxchaines(goban, cartezero, cartezero, 2, c.a.x, c.a.y, c.b.x,
                                            c.b.y, coupnul),
                c.attendu)
          << c.nom << " (two chains) at level " << niveau;
    }

  // Without the ko the same chains are joined.
  TPlateau goban = positionconnexion(sansko, 7);
  TCarte cible = essai::chaine(goban, 2, 5);
  EXPECT_EQ(lectureconnexion(goban, cartezero, cartezero, cible, 2, 1, 4, coupnul), 1);
}

TEST(LectureConnexion, DepthByLevelIsEvenAndAtLeastFour) {
  const int32_t sauve = profondeurrecherche;
  const std::pair<int32_t, int32_t> cas[] = {{4, 4},   {6, 4}, {8, 6}, {10, 8},
                                             {12, 10}, {2, 4}, {9, 6}};
  for (const auto& [reglage, attendu] : cas) {
    profondeurrecherche = reglage;
    EXPECT_EQ(profondeurmaxconnexion(), attendu) << reglage;
  }
  profondeurrecherche = sauve;
  // The levels' own settings.
  for (const auto& [niveau, attendu] : std::vector<std::pair<int32_t, int32_t>>{
           {4, 6}, {5, 6}, {6, 8}, {8, 8}, {9, 10}, {10, 10}}) {
    positionconnexion(bambou, niveau);
    EXPECT_EQ(profondeurmaxconnexion(), attendu) << "level " << niveau;
  }
}

// A 13 x 13 position from random play in which the two-chain reading of (3, 9) and (4, 12)
// at level 10 passes the node budget.
constexpr const char* budget = R"(
XXO.O....X.X.
..XX..O....O.
XXX.X.XXO...O
..X..OOOOXXO.
..XOOO..OXXO.
..X.OX.O...OO
..X...X..O..X
.X..O.XO..XO.
..OOX.O.X....
.O....X...XXO
XOOX..X.OXOOO
X...X.O.XO.XX
O..XOO....O..)";

TEST(LectureConnexion, PastTheNodeBudgetTheReadingNarrowsAndStillAnswers) {
  for (uint8_t table : {uint8_t{1}, uint8_t{0}}) {
    TPlateau goban = positionconnexion(budget, 10);
    tablelectureactive = table;
    ASSERT_EQ(lectureconnexionfaite, 0);
    const essai::Instantane avant = essai::Instantane::de(goban);
    const uint8_t r =
        lectureconnexiondeuxchaines(goban, cartezero, cartezero, 1, 3, 9, 4, 12, coupnul);
    EXPECT_LE(r, 1);
    EXPECT_GT(bilanconnexion.noeuds, budgetconnexion);
    EXPECT_EQ(lectureconnexionfaite, 1);
    EXPECT_EQ(tablelectureactive, table);
    EXPECT_GE(bilanconnexion.largeurapresbudget, 1);
    EXPECT_LE(bilanconnexion.largeurapresbudget, 5);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  }
  // A small reading leaves the flag alone.
  TPlateau goban = positionconnexion(coupe, 10);
  TCarte cible = cartede({{5, 5}});
  lectureconnexion(goban, cartezero, cartezero, cible, 2, 5, 3, coupnul);
  EXPECT_EQ(lectureconnexionfaite, 0);
  EXPECT_EQ(bilanconnexion.largeurapresbudget, 0);
}

TEST(LectureConnexion, EachReadingCountsItsOwnTableEntries) {
  TPlateau goban = positionconnexion(budget, 10);
  const auto lit = [&] {
    TCarte cible = essai::chaine(goban, 4, 12);
    const uint8_t r = lectureconnexion(goban, cartezero, cartezero, cible, 1, 3, 9, coupnul);
    return std::pair{r, bilanconnexion.noeuds};
  };
  const auto premiere = lit();
  ASSERT_GT(premiere.second, 100);
  // Another reading in between, then the same reading again: the same nodes, the same
  // verdict.
  lectureconnexiondeuxchaines(goban, cartezero, cartezero, 1, 7, 7, 8, 7, coupnul);
  EXPECT_EQ(lit(), premiere);
  // Whatever an earlier reading left in the table (here: every key, sorted, answered 1000)
  // is never read.
  for (TTablePaires& table : tabletranspositionliaison)
    for (int32_t k = 1; k <= capacitetablepaires; ++k)
      table[static_cast<size_t>(k)] = TPaire{1000, -capacitetablepaires / 2 * 1000 + k * 1000};
  EXPECT_EQ(lit(), premiere);
}

TEST(LectureConnexion, BoardChainTableDeadMarksAndTargetComeBack) {
  const struct {
    const char* nom;
    const char* diagramme;
    TPoint a, b;
  } cas[] = {
      {"cut", coupe, {5, 3}, {5, 5}},
      {"ko, with captures on the line", ko, {1, 4}, {2, 5}},
      {"stones in atari around",
       R"(
.........
.........
..OXO....
..XOX....
..X.OX...
...XOX...
....X....
.........
.........)",
       {4, 3},
       {6, 4}},
      {"budget", budget, {3, 9}, {4, 12}},
  };
  for (const auto& c : cas)
    for (int32_t niveau : {4, 7, 10})
      for (int32_t mode : {1, 2}) {
        TPlateau goban = positionconnexion(c.diagramme, niveau);
        pionsmorts[indice(1, 1)] = 1;  // something to keep
        TCarte cible = essai::chaine(goban, c.b.x, c.b.y);
        const TCarte cibleavant = cible;
        const essai::Instantane avant = essai::Instantane::de(goban);
        const TCarte captures = cartede({c.a});
        lectureconnexion(goban, cartezero, captures, cible, mode, c.a.x, c.a.y, coupnul);
        EXPECT_TRUE(essai::Instantane::de(goban) == avant) << c.nom << " " << niveau;
        EXPECT_EQ(cible, cibleavant) << c.nom << " " << niveau;
        lectureconnexiondeuxchaines(goban, cartezero, captures, mode, c.a.x, c.a.y, c.b.x, c.b.y,
                                    coupnul);
        EXPECT_TRUE(essai::Instantane::de(goban) == avant) << c.nom << " " << niveau;
      }
}

TEST(TestConnexionChaine, ReadsThePairMarksOfTheComputersRecord) {
  positionconnexion(coupe, 7);
  EXPECT_FALSE(testconnexionchaine(cartezero, 5, 3));
  analysesparpointordi[indice(5, 3)].cartedrapeaux[indice(5, 5)] = 0x20;
  EXPECT_TRUE(testconnexionchaine(cartede({{5, 5}}), 5, 3));
  EXPECT_FALSE(testconnexionchaine(cartede({{4, 4}}), 5, 3));
  analysesparpointordi[indice(5, 3)].cartedrapeaux[indice(4, 4)] = 0x10;  // another bit
  EXPECT_FALSE(testconnexionchaine(cartede({{4, 4}}), 5, 3));
}

}  // namespace
}  // namespace moteur
