// Position scores of the look-ahead: the middle-game term with its ladders, the end-of-game
// region scores, the chain-in-atari term and the local territory score.

#include <gtest/gtest.h>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// A lone white stone in atari whose extension a ladder catches (towards the upper left).
constexpr const char* kEscalier = R"(
.........
.........
.........
....X....
....OX...
...XX....
.........
.........
.........)";

// The same stone, whose extension gets three liberties.
constexpr const char* kFuite = R"(
.........
.........
.........
....X....
....OX...
....X....
.........
.........
.........)";

// Four white stones on the edge whose only liberty is a suicide point: caught, 10 per stone.
constexpr const char* kBordPris = R"(
OOOO.X...
XXXXXX...
.........
.........
.........
.........
.........
.........
.........)";

struct CasEval {
  const char* nom;
  const char* diagramme;
  uint8_t camp;
  uint8_t couleurnoeud;
  int32_t attendu;
};

// Black chains: three of 3, 3 and 5 liberties (escalier) or three of 3 (fuite); white one chain
// of 1 liberty. The averages add 11 / 3 + 3 (or 9 / 3 + 3) for black, 1 / 1 + 1 for white.
const CasEval kCasEval[] = {
    // A ladder that catches costs 10 per stone whoever moves: the chased chain is marked for
    // the ladder reader, which otherwise takes the chain's own stones for an escape.
    {"LadderCaughtBlackToMove", kEscalier, noir, noir, 10 + 3 + 3 - 1 - 1},
    {"LadderCaughtWhiteToMove", kEscalier, noir, blanc, 10 + 3 + 3 - 1 - 1},
    {"LadderCaughtForWhite", kEscalier, blanc, blanc, -(10 + 3 + 3 - 1 - 1)},
    // One that escapes costs 4 when its owner moves, 10 when the other colour does.
    {"EscapeOwnerToMove", kFuite, noir, blanc, 4 + 3 + 3 - 1 - 1},
    {"EscapeOtherToMove", kFuite, noir, noir, 10 + 3 + 3 - 1 - 1},
    // One black chain of 9 liberties against the caught 4-stone chain.
    {"EdgeChainCaught", kBordPris, noir, noir, 40 + 9 + 1 - 1 - 1},
    {"EdgeChainCaughtForWhite", kBordPris, blanc, noir, -(40 + 9 + 1 - 1 - 1)},
};

class EvalPionsEtEscaliers : public testing::TestWithParam<CasEval> {};

TEST_P(EvalPionsEtEscaliers, ScoresTheChainsInAtari) {
  const CasEval& c = GetParam();
  TPlateau goban = positionforce(c.diagramme);
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(evalpionsetescaliers(goban, c.camp, c.couleurnoeud), c.attendu);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

INSTANTIATE_TEST_SUITE_P(Cas, EvalPionsEtEscaliers, testing::ValuesIn(kCasEval),
                         [](const testing::TestParamInfo<CasEval>& i) { return i.param.nom; });

TEST(EvalPionsEtEscaliers, ABlockCountsOnceAndOneColourSkipsTheAverages) {
  TPlateau goban = positionforce(R"(
.........
.........
.........
...XX....
...XX....
.........
.........
.........
.........)");
  EXPECT_EQ(evalpionsetescaliers(goban, noir, noir), -4);
  EXPECT_EQ(evalpionsetescaliers(goban, blanc, noir), 4);
}

TEST(EvalPionsEtEscaliers, DeadStonesAndTwoLibertyChains) {
  TPlateau goban = positionforce(R"(
O.XO.....
.XXO.....
OO.......
.........
.........
.........
.........
.........
.........)");
  // White: (1,1) of 2 liberties (2 for black), (1,4)-(2,4) of 3, (3,1)-(3,2) of 4. Black: one
  // chain of 3 liberties.
  const int32_t base = evalpionsetescaliers(goban, noir, noir);
  EXPECT_EQ(base, 2 + 3 + 1 - (2 + 3 + 4) / 3 - 3);
  pionsmorts[indice(1, 1)] = 1;
  EXPECT_EQ(evalpionsetescaliers(goban, noir, noir), base + 10);
}

TEST(TermePionsEnAtari, TenPerStoneOfALiveChainInAtari) {
  TPlateau goban = positionforce(kBordPris);
  int32_t score = 5;
  termepionsenatari(score, goban, noir, blanc);
  EXPECT_EQ(score, 45);
  score = 0;
  termepionsenatari(score, goban, blanc, blanc);
  EXPECT_EQ(score, -40);
  score = 0;
  termepionsenatari(score, goban, noir, noir);  // the black chain has 9 liberties
  EXPECT_EQ(score, 0);
  pionsmorts[indice(1, 1)] = 1;  // a dead chain costs nothing more
  score = 0;
  termepionsenatari(score, goban, noir, blanc);
  EXPECT_EQ(score, 0);
}

// A black wall on line 5 of a 9 x 9 board.
constexpr const char* kMur = R"(
.........
.........
.........
.........
XXXXXXXXX
.........
.........
.........
.........)";

struct CasLignes {
  int32_t profondeur;
  uint8_t couleur;
  int32_t attendu;
};

// From (3, 5) with walk 3: (4,5) and its row's points (3,6)..(3,8) and (3,4)..(3,2) see the wall
// within 3 points; (2,5) sees it at 3; (1,5) does not: 8 points, divided by the depth's factor.
const CasLignes kCasLignes[] = {{3, noir, 2}, {4, noir, 2}, {5, noir, 1},
                                {6, noir, 1}, {7, noir, 1}, {3, blanc, -2}};

class ScoreLignesTerritoire : public testing::TestWithParam<CasLignes> {};

TEST_P(ScoreLignesTerritoire, WalksTheFourLinesDeeperThanTwo) {
  const CasLignes& c = GetParam();
  TPlateau goban = positionforce(kMur);
  EXPECT_EQ(scorelignesterritoire(goban, 3, 5, 3, c.profondeur, c.couleur), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, ScoreLignesTerritoire, testing::ValuesIn(kCasLignes));

TEST(ScoreLignesTerritoire, ShallowNodesCountInfluenceWithRadiusThreeOrFour) {
  TPlateau goban = positionforce(R"(
.........
.........
..X......
.........
.........
......O..
......O..
.........
.........)");
  for (int32_t k = 0; k <= 2; ++k) {
    EXPECT_EQ(scorelignesterritoire(goban, 5, 5, 3, k, noir),
              scoreinfluenceterritoire(goban, 3, k, noir));
    EXPECT_EQ(scorelignesterritoire(goban, 5, 5, 5, k, noir),
              scoreinfluenceterritoire(goban, 4, k, noir));
  }
}

TEST(ScoreInfluenceTerritoire, CountsEmptyPointsOfEachSignWithoutTheDeadStones) {
  TPlateau goban = positionforce(R"(
.....
.....
..X..
.....
.....)");
  // One black stone: after one pass its four neighbours are positive.
  EXPECT_EQ(scoreinfluenceterritoire(goban, 1, 0, noir), 4);
  EXPECT_EQ(scoreinfluenceterritoire(goban, 1, 0, blanc), -4);
  EXPECT_EQ(scoreinfluenceterritoire(goban, 1, 1, noir), 2);
  pionsmorts[indice(3, 3)] = 1;
  EXPECT_EQ(scoreinfluenceterritoire(goban, 1, 0, noir), 0);
}

TEST(ComptebordsFaibles, AnEdgePointUnderOneColourBesideTheOther) {
  TPlateau goban = positionforce(R"(
...X.....
....O....
.........
.........
.........
.........
.........
.........
.........)");
  int32_t nombre = 0;
  TCarte formes = cartezero;
  comptebordsfaibles(nombre, formes, goban, blanc, noir);
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(formes[indice(1, 5)], 1);
  nombre = 0;
  pionsmorts[indice(1, 4)] = 1;  // a dead stone beside it does not count
  comptebordsfaibles(nombre, formes, goban, blanc, noir);
  EXPECT_EQ(nombre, 0);
}

// Black owns the upper three lines, white the lower five, a wall of each between.
constexpr const char* kDeuxMurs = R"(
.........
.........
XXXXXXXXX
OOOOOOOOO
.........
.........
.........
.........
.........)";

TEST(EvalPosition, CountsTheRegionsOfOneOwner) {
  TPlateau goban = positionforce(kDeuxMurs);
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(evalposition(goban, noir, noir, 0, 0), 18 - 45);
  EXPECT_EQ(evalposition(goban, blanc, noir, 0, 0), 45 - 18);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(EvalPositionFormes, GivesNothingForTheOtherColoursRegions) {
  TPlateau goban = positionforce(kDeuxMurs);
  TListeCoords<15> chemin;
  const essai::Instantane avant = essai::Instantane::de(goban);
  // Only black's 18 points count, 5 each, for black.
  EXPECT_EQ(evalpositionformes(0, chemin, goban, noir, noir), 90);
  EXPECT_EQ(evalpositioncalcul(0, chemin, goban, noir, noir), 90);
  // The score is the node colour's: the opposite when the other colour moves.
  EXPECT_EQ(evalpositioncalcul(0, chemin, goban, blanc, noir), -90);
  // For white only white's 45 points count.
  EXPECT_EQ(evalpositioncalcul(0, chemin, goban, blanc, blanc), 225);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(EvalPositionCalcul, DeadStonesOfTheOtherColourCountWithTheirRegion) {
  TPlateau goban = positionforce(R"(
.....
.O...
XXXXX
OOOOO
.....)");
  TListeCoords<15> chemin;
  // Both colours border the upper region; the edge point (2,1) under the white stone and beside
  // the black (3,1) is weak.
  EXPECT_EQ(evalpositioncalcul(0, chemin, goban, noir, noir), -5);
  pionsmorts[indice(2, 2)] = 1;
  // Black's region of 10 points (the dead stone's among them), and 10 for the dead stone; under
  // a dead stone the edge point is not weak.
  EXPECT_EQ(evalpositioncalcul(0, chemin, goban, noir, noir), 5 * 10 + 10);
}

}  // namespace
}  // namespace moteur
