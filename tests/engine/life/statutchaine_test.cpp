// Chain-status analysis of a whole board: groups shut in by closed walls, the size limit of
// the judged regions, the status codes, and a finished game whose only dead group lies in the
// opponent's territory.

#include "engine/reading/statutchaine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reading/etat.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::pointschaine;
using essai::pointsmorts;
using essai::position;

struct CasEnclos {
  const char* nom;
  const char* diagramme;
  bool mort;
};

// White groups inside closed black walls, on a 9 x 9 board.
const CasEnclos casenclos[] = {
    {"OnePointEye", essai::enclosoeilunpoint, true},
    {"TwoAdjacentPoints", essai::enclosdeuxpointsvoisins, true},
    {"TwoSeparateEyes", essai::enclosdeuxyeux, false},
    {"SquareOfFour", essai::encloscarre, true},
    {"LargeOpenRegion",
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
     false},
};

class Enclos : public ::testing::TestWithParam<CasEnclos> {};

TEST_P(Enclos, PlainAndFullModesAgreeOnTheShutInGroup) {
  const CasEnclos& cas = GetParam();
  for (const uint8_t complet : {uint8_t{0}, uint8_t{1}}) {
    TPlateau goban = position(cas.diagramme);
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    int32_t nombre = 0;
    statutchaine(nombre, goban, 2, 0, 0, complet, 2);
    EXPECT_EQ(goban, avant) << int(complet);
    EXPECT_EQ(infochaines, chaines) << int(complet);
    if (cas.mort) {
      EXPECT_EQ(pointsmorts(), pointschaine(avant, 3, 3)) << int(complet);
      EXPECT_EQ(nombre, 1) << int(complet);
    } else {
      EXPECT_TRUE(pointsmorts().empty()) << int(complet);
      EXPECT_EQ(nombre, 0) << int(complet);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, Enclos, ::testing::ValuesIn(casenclos),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(StatutChaine, StatusMapsCarryDeadAndLivingRegions) {
  for (const CasEnclos& cas : casenclos) {
    TPlateau goban = position(cas.diagramme);
    statutchainesentiers = cartenulleentiers;
    statutchainesentiers.fill(-99);
    etatstatutchaines = 1;
    int32_t nombre = 0;
    statutchaine(nombre, goban, 2, 0, 0, 1, 2);
    etatstatutchaines = 0;
    int32_t premier = -1;  // the first white stone in scan order
    for (int32_t i = 0; i < 361 && premier < 0; ++i)
      if (goban[i] == blanc) premier = i;
    const int32_t statut = statutchainesentiers[premier];
    if (cas.mort)
      EXPECT_EQ(statut, -99) << cas.nom;  // flagged: no status written on dead stones
    else
      EXPECT_GT(statut, 0) << cas.nom;  // an eye score, or 1000
  }
}

// A 19 x 19 board: a black ring around a lone white stone; `interieur` rows inside.
TPlateau anneau(int32_t interieur) {
  std::string d;
  for (int32_t x = 1; x <= 19; ++x) {
    for (int32_t y = 1; y <= 19; ++y) {
      const bool bordx = x == 2 || x == 3 + interieur;
      const bool dansx = x > 2 && x < 3 + interieur;
      const bool bordy = y == 2 || y == 13;
      const bool dansy = y > 2 && y < 13;
      char c = '.';
      if ((bordx && (dansy || bordy)) || (dansx && bordy)) c = 'X';
      if (x == 4 && y == 6) c = 'O';
      d += c;
    }
    d += '\n';
  }
  return position(d);
}

TEST(StatutChaine, RegionsAboveOneHundredEmptyPointsAreNotJudged) {
  // Ten columns inside the ring: 10 rows give 99 empty points, 11 rows give 109.
  for (const auto& [lignes, jugee] : {std::pair{10, true}, {11, false}}) {
    TPlateau goban = anneau(lignes);
    noeudsdecision = 0;
    int32_t nombre = 0;
    statutchaine(nombre, goban, 2, 0, 0, 0, 2);
    // The outside black region is larger than 100 points and never judged either.
    EXPECT_EQ(noeudsdecision, jugee ? 1 : 0) << lignes;
    EXPECT_TRUE(pointsmorts().empty()) << lignes;
  }
}

// A finished game: black holds the upper left, white the rest; the white stones in black's
// corner are dead.
constexpr const char* partiefinie = R"(
  OO.X.XO..
  .OXX.XO..
  XXX..XO..
  .....XO..
  XXXXXXO..
  OOOOOOO..
  .........
  .........
  .........
)";

TEST(StatutChaine, FinishedGameFlagsOnlyTheDeadGroup) {
  for (const uint8_t complet : {uint8_t{0}, uint8_t{1}}) {
    TPlateau goban = position(partiefinie);
    int32_t nombre = 0;
    statutchaine(nombre, goban, 2, 0, 0, complet, 2);
    EXPECT_EQ(pointsmorts(), (std::vector<std::string>{"1,1", "1,2", "2,2"})) << int(complet);
    EXPECT_EQ(nombre, 1) << int(complet);
  }
}

TEST(StatutChaine, AnalysedChainInAtariIsCapturedAndCounted) {
  // The white stone (1,1) is in atari; analysed in mode 2 (no extension) it is captured.
  TPlateau goban = position(R"(
    OX.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
  )");
  const TPlateau avant = goban;
  int32_t nombre = 0;
  statutchaine(nombre, goban, 2, 1, 1, 0, 2);
  EXPECT_EQ(goban, avant);
  EXPECT_GE(nombre, 1);
  EXPECT_EQ(pionsmorts[indice(1, 1)], 1);
}

// The analysed-chain modes: mode 0 closes the analysed chain with a stone on its closing
// point, mode 1 first extends an analysed stone in atari.
TEST(StatutChaine, ClosingStoneAndExtensionModes) {
  // Mode 0: the closing point (3, 1) of the black stone (2, 1) gets white even though the
  // closing gave it black first (the liberty of a black chain in atari); with 3 liberties the
  // closing stone holds, and the shut-in black group (2, 1) (1, 2) (2, 3) (2, 4) is dead.
  {
    TPlateau goban = position(R"(
      .X....O
      X.XXO..
      .O..O.X
      OXO...O
      X....X.
      .OXO.XO
      .......
    )");
    const TPlateau avant = goban;
    pionsmortsavantstatut.fill(0);
    etatstatutchaines = 0;
    int32_t nombre = 0;
    statutchaine(nombre, goban, 0, 2, 1, 0, 2);
    EXPECT_EQ(goban, avant);
    const std::vector<std::string> morts = pointsmorts();
    for (const char* p : {"2,1", "1,2", "2,3", "2,4"})
      EXPECT_NE(std::find(morts.begin(), morts.end(), p), morts.end()) << p;
  }
  // Mode 1: the white stone (1, 1) in atari is extended to (2, 1) first, so it is not
  // captured as the analysed chain in atari is in mode 2.
  {
    TPlateau goban = position(R"(
      OX.......
      .........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
    )");
    const TPlateau avant = goban;
    int32_t nombre = 0;
    statutchaine(nombre, goban, 1, 1, 1, 0, 2);
    EXPECT_EQ(goban, avant);
    EXPECT_EQ(pionsmorts[indice(1, 1)], 0);
    EXPECT_EQ(nombre, 0);
  }
}

TEST(StatutChaine2, DeepEvaluationKeepsTheDeadRegionsForTheRaces) {
  TPlateau goban = position(partiefinie);
  const TPlateau avant = goban;
  marqueschainesstatut1[indice(9, 9)] = 1;  // stale marks are cleared first
  evaluationprofonde = 1;
  int32_t nombre = 0;
  statutchaine2(nombre, goban, 2, 0, 0, 1, 1, 2);
  evaluationprofonde = 0;
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(pointsmorts(), (std::vector<std::string>{"1,1", "1,2", "2,2"}));
  EXPECT_EQ(marqueschainesstatut1[indice(1, 1)], 1);
  EXPECT_EQ(marqueschainesstatut1[indice(2, 1)], 1);  // the region's empty points too
  EXPECT_EQ(marqueschainesstatut1[indice(9, 9)], 0);
  EXPECT_EQ(marqueschainesstatut2, cartezero);
  marqueschainesstatut1 = cartezero;
}

TEST(StatutChaineVariante, OneColourOnlyAndTheFoundFlag) {
  TPlateau goban = position(partiefinie);
  int32_t trouve = 0;
  // Black regions inside white walls: none dies.
  statutchainevariante(blanc, noir, trouve, goban, 0, 0, 0, 0);
  EXPECT_EQ(trouve, 0);
  EXPECT_TRUE(pointsmorts().empty());
  // White regions inside black walls: the corner group dies.
  statutchainevariante(noir, blanc, trouve, goban, 0, 0, 0, 0);
  EXPECT_EQ(trouve, 1);
  EXPECT_EQ(pointsmorts(), (std::vector<std::string>{"1,1", "1,2", "2,2"}));
}

TEST(TesteChaineMorte, AnswersWithoutChangingTheDeadMap) {
  TPlateau goban = position(partiefinie);
  pionsmorts[indice(9, 9)] = 1;  // a mark that must survive
  const TCarte avant = pionsmorts;
  EXPECT_TRUE(testechainemorte(goban, 1, 1));
  EXPECT_FALSE(testechainemorte(goban, 6, 1));
  EXPECT_EQ(pionsmorts, avant);
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

// The board-closing routines of the analysis, each on a small position.
TEST(RetireChainesMortes, EveryLibertyOfADeadWallChainGoesToTheOtherColour) {
  // The dead black chain (5,5)-(5,6) has the adjacent liberties (4,5), listed first, and
  // (4,6), which also touches the living black chain of row 3. Filling around (4,5) must not
  // keep (4,6) from getting white in its turn.
  TPlateau goban = position(R"(
    .........
    .........
    .....XXX.
    .........
    ...OXXO..
    ....OO...
    .........
    .........
    .........
  )");
  essai::flagchaine(goban, 5, 5);
  const TCarte avant = pionsmorts;
  TListeChaine P{};
  retirechainesmortes(avant, goban, P, noir, blanc, 1);
  EXPECT_EQ(goban[indice(4, 5)], blanc);
  EXPECT_EQ(goban[indice(4, 6)], blanc);
  EXPECT_EQ(goban[indice(3, 5)], noir);  // beside (4,5), touching the living chain
  EXPECT_EQ(goban[indice(4, 7)], noir);  // beside (4,6), likewise
  EXPECT_EQ(goban[indice(4, 4)], vide);  // beside (4,5), no black stone near
  EXPECT_EQ(goban[indice(5, 5)], vide);
  EXPECT_EQ(goban[indice(5, 6)], vide);
  ASSERT_EQ(P.nombre(), 2);
  EXPECT_EQ(P[1], (TPoint{4, 5}));
  EXPECT_EQ(P[2], (TPoint{4, 6}));
}

TEST(RetireChainesMortes, PlainModeTakesTheChainsInAtari) {
  TPlateau goban = position(R"(
    .........
    ....O....
    ...OXO...
    .........
    .........
    .........
    .........
    .........
    .........
  )");
  TListeChaine P{};
  retirechainesmortes(pionsmorts, goban, P, noir, blanc, 0);
  EXPECT_EQ(goban[indice(3, 5)], vide);
  EXPECT_EQ(goban[indice(4, 5)], blanc);
  ASSERT_EQ(P.nombre(), 1);
  EXPECT_EQ(P[1], (TPoint{4, 5}));
}

struct CasFermeture {
  const char* nom;
  const char* diagramme;
  TPoint pierre;
  TPoint attendu;
};

const CasFermeture casfermeture[] = {
    // Centre: a crossing pair of black stones beside the step to (6,5).
    {"CrossingPairInTheCentre",
     R"(
      .........
      .........
      .........
      .........
      ....OX...
      ...X.....
      .........
      .........
      .........
     )",
     {5, 5},
     {6, 5}},
    // Same-side pair only: no closing point.
    {"SameSidePairIsNoClosing",
     R"(
      .........
      .........
      .........
      .........
      ....OX...
      .....X...
      .........
      .........
      .........
     )",
     {5, 4},
     {0, 0}},
    // First line: the step along the edge to (1,6) needs one black stone on the inward pair;
    // the step inward to (2,5) has no crossing pair.
    {"EdgeNeedsOneInwardStone",
     R"(
      ....O....
      .....X...
      .........
      .........
      .........
      .........
      .........
      .........
      .........
     )",
     {1, 5},
     {1, 6}},
};

class Fermeture : public testing::TestWithParam<CasFermeture> {};

TEST_P(Fermeture, FirstClosablePointInNeighbourOrder) {
  const CasFermeture& c = GetParam();
  const TPlateau goban = position(c.diagramme);
  TPoint q{9, 9};
  pointdefermeture(goban, c.pierre.x, c.pierre.y, q);
  EXPECT_EQ(q, c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, Fermeture, testing::ValuesIn(casfermeture),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

TEST(RetireChainesDeuxLibertes, TwoChainsSharingRoomAreTakenOff) {
  // Black (4,5) and (5,4) have two liberties each and share (5,5), which has room 2.
  const char* diagramme = R"(
    .........
    .........
    ....O....
    ...OX....
    ..OX.....
    .........
    .........
    .........
    .........
  )";
  TPlateau goban = position(diagramme);
  TListeChaine P{};
  retirechainesdeuxlibertes(goban, noir, blanc, 0, 0, P);
  EXPECT_EQ(goban[indice(4, 5)], vide);
  EXPECT_EQ(goban[indice(5, 4)], vide);
  std::vector<TPoint> v = essai::points(P);
  for (const TPoint q : {TPoint{5, 5}, TPoint{4, 6}, TPoint{6, 4}})
    EXPECT_NE(std::find(v.begin(), v.end(), q), v.end()) << q;
  // The shared point is the analysed point: nothing comes off.
  goban = position(diagramme);
  P.vide();
  retirechainesdeuxlibertes(goban, noir, blanc, 5, 5, P);
  EXPECT_EQ(goban[indice(4, 5)], noir);
  EXPECT_EQ(P.nombre(), 0);
}

TEST(RetireChaineAnalysee, ChainInAtariGoesOtherChainsLoseTheirStone) {
  // White (5,5)-(5,7) in atari on (4,7): taken off, its liberty filled with black and listed
  // (two lines from (5,5)).
  TPlateau goban = position(R"(
    .........
    .........
    .........
    ....XX...
    ...XOOOX.
    ....XXX..
    .........
    .........
    .........
  )");
  TListeChaine P{};
  uint8_t drapeau = 0;
  retirechaineanalysee(drapeau, pionsmorts, P, 5, 5, noir, blanc, goban);
  EXPECT_EQ(drapeau, 0);
  for (int32_t y = 5; y <= 7; ++y) EXPECT_EQ(goban[indice(5, y)], vide) << y;
  EXPECT_EQ(goban[indice(4, 7)], noir);
  ASSERT_EQ(P.nombre(), 1);
  EXPECT_EQ(P[1], (TPoint{4, 7}));

  // A chain with three liberties only loses its stone on the analysed point; it comes back
  // with its empty neighbours given the other colour.
  goban = position(R"(
    .........
    .........
    .........
    .........
    ....OO...
    .........
    .........
    .........
    .........
  )");
  P.vide();
  drapeau = 0;
  retirechaineanalysee(drapeau, pionsmorts, P, 5, 5, noir, blanc, goban);
  EXPECT_EQ(drapeau, 1);
  EXPECT_EQ(goban[indice(5, 5)], vide);
  EXPECT_EQ(goban[indice(5, 6)], blanc);
  remetpierreanalysee(goban, blanc, noir, 5, 5);
  EXPECT_EQ(goban[indice(5, 5)], blanc);
  for (const TPoint q : {TPoint{4, 5}, TPoint{6, 5}, TPoint{5, 4}})
    EXPECT_EQ(goban[indice(q.x, q.y)], noir) << q;
}

}  // namespace
}  // namespace moteur
