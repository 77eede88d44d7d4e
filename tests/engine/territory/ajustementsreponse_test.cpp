// Answer adjustments: the terms that judge the player's reply to the computer's root move.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

const int32_t racine = indice(9, 9);

// ---------------------------------------------------------------------------
// The reply's forced-move threat.

// White's reply (5, 5) puts two black units in atari; black's root move is (9, 9).
constexpr const char* kDoubleAtari = R"(
.........
.........
.........
...O.OO..
...XOXX..
...O.OO..
.........
.........
........X)";

struct CoupForce : ::testing::Test {
  // The score and cache drops of the term with value v, and the reading it rests on.
  void lance(int32_t v, int32_t niveau = 7) {
    goban = positionterritoire(kDoubleAtari, niveau);
    lecture = lecturecoupforce(goban, analysesparpointordi[racine].cartemortsapres, invasion, 0,
                               cartenulle, profondeurcoupforce, 5, 5);
    const Instantane avant = Instantane::de(goban);
    valeur = 1000;
    cache = 500;
    malusreponsecoupforce(goban, invasion, v, 9, 9, 5, 5, cache, valeur);
    EXPECT_TRUE(Instantane::de(goban) == avant);
  }
  TPlateau goban;
  TCarteEntiers invasion = cartenulleentiers;
  int32_t lecture = 0, valeur = 0, cache = 0;
};

TEST_F(CoupForce, TheReadingCostsItsValueAndFiveTimesItsExcessOverTheCriterion) {
  lance(1);
  ASSERT_GT(lecture, 1);
  EXPECT_EQ(1000 - valeur, lecture + 5 * (lecture - 1));
  EXPECT_EQ(500 - cache, 1000 - valeur);
  lance(lecture);
  EXPECT_EQ(1000 - valeur, lecture);
}

TEST_F(CoupForce, NothingBelowLevelFive) {
  lance(1, 4);
  EXPECT_EQ(valeur, 1000);
  EXPECT_EQ(cache, 500);
}

TEST_F(CoupForce, WithoutCriterionOnlyAReplyOnTheRootChainsContourCounts) {
  lance(0);
  EXPECT_EQ(valeur, 1000);  // (9, 9) is far from the reply
}

// ---------------------------------------------------------------------------
// Double capture threat of the reply.

// White's reply (2, 4) leaves black's chains (2, 1)-(2, 3) and (2, 5)-(2, 6) in atari, each
// defended alone by its own liberty; black's root move is (9, 9).
constexpr const char* kDeuxAtaris = R"(
OOOOOO...
XXXOXX...
OO..OO...
.........
.........
.........
.........
.........
........X)";

struct Capture : ::testing::Test {
  void SetUp() override { cartes = std::make_unique<Cartes>(); }
  void lance(const char* diagramme, int32_t x, int32_t y, uint8_t secondepasse = 0) {
    goban = positionterritoire(diagramme);
    prepare();
    const Instantane avant = Instantane::de(goban);
    valeur = 1000;
    cache = 500;
    ajustementcapturereponse(secondepasse, cache, valeur, drapeaux, prises, goban, noir, blanc, 9,
                             9, x, y, cartes->malus1, cartes->malus2, cartes->bonus,
                             cartes->invasion, cartes->fortification, cartes->marques);
    EXPECT_TRUE(Instantane::de(goban) == avant);
  }
  struct Cartes {
    TCarteEntiers malus1 = cartenulleentiers, malus2 = cartenulleentiers;
    TCarteEntiers bonus = cartenulleentiers, invasion = cartenulleentiers;
    TCarteEntiers fortification = cartenulleentiers;
    TCarte marques = cartezero;
  };
  std::function<void()> prepare = [] {};
  std::unique_ptr<Cartes> cartes;
  std::array<uint8_t, 8> drapeaux{};
  TListeCaptures prises;
  TPlateau goban;
  int32_t valeur = 0, cache = 0;
};

TEST_F(Capture, TwoChainsWithoutDefenceCostTenPerStone) {
  lance(kDeuxAtaris, 2, 4);
  EXPECT_EQ(1000 - valeur, 50);
  EXPECT_EQ(500 - cache, 50);
  EXPECT_EQ(cartes->malus1, cartenulleentiers);
  EXPECT_EQ(cartes->malus2, cartenulleentiers);
}

TEST_F(Capture, TheLossRaisesTheRootMovesMalusesInTheFirstPassOnly) {
  // The root move's bonus 30 caps the second malus; three of the lost stones were dead for the
  // computer's criteria and saved by the root move: 3 x 20 = 60 for the first.
  cartes->bonus[racine] = 30;
  cartes->fortification[racine] = 100;
  prepare = [] {
    for (int32_t y = 1; y <= 3; ++y) pionsmortscritereordi[indice(2, y)] = 1;
  };
  lance(kDeuxAtaris, 2, 4);
  EXPECT_EQ(cartes->malus2[racine], 30);
  EXPECT_EQ(cartes->malus1[racine], 60);
  cartes->malus1 = cartes->malus2 = cartenulleentiers;
  lance(kDeuxAtaris, 2, 4, 1);
  EXPECT_EQ(1000 - valeur, 50);
  EXPECT_EQ(cartes->malus1, cartenulleentiers);
  EXPECT_EQ(cartes->malus2, cartenulleentiers);
  // A root move marked as a plain link keeps its first malus.
  cartes->marques[racine] = 1;
  lance(kDeuxAtaris, 2, 4);
  EXPECT_EQ(cartes->malus1[racine], 0);
  EXPECT_EQ(cartes->malus2[racine], 30);
}

TEST_F(Capture, OneThreatenedChainAloneCostsNothing) {
  // Only black's chain (2, 1)-(2, 3) touches the reply.
  lance(R"(
OOOOOO...
XXXO.....
OO.......
.........
.........
.........
.........
.........
........X)",
        2, 4);
  EXPECT_EQ(valeur, 1000);
}

TEST_F(Capture, ADeadReplyNextToADeadChainCostsFivePerStone) {
  prepare = [] {
    for (int32_t y = 2; y <= 5; ++y) pionsmorts[indice(5, y)] = 1;
    pionsmorts[indice(4, 3)] = 1;
  };
  lance(R"(
.........
.........
.........
..O......
.XXXX....
.........
.........
.........
........X)",
        4, 3);
  EXPECT_EQ(1000 - valeur, 20);
  EXPECT_EQ(500 - cache, 20);
}

TEST_F(Capture, AReplyInAtariIsNeverAThreat) {
  prepare = [] {
    for (int32_t y = 2; y <= 5; ++y) pionsmorts[indice(5, y)] = 1;
  };
  lance(R"(
.........
.........
.........
.XOX.....
.XXXX....
.........
.........
.........
........X)",
        4, 3);
  EXPECT_EQ(valeur, 1000);
}

// ---------------------------------------------------------------------------
// Status of the root move's purpose.

TEST(StatutReponse, NothingInTheSecondPass) {
  TPlateau goban = positionterritoire(kDoubleAtari);
  int32_t m1 = 0, m2 = 0, v = 100;
  std::array<uint8_t, 8> drapeaux{1, 1, 1, 1, 1, 1, 1, 1};
  const Instantane avant = Instantane::de(goban);
  ajustementstatutreponse(1, 1, 10, 3, 3, 1, goban, 50, 80, 40, 9, 9, 5, 5, noir, blanc, m1, m2, v,
                          drapeaux);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(m1, 0);
  EXPECT_EQ(m2, 0);
  EXPECT_TRUE(Instantane::de(goban) == avant);
}

TEST(StatutReponse, ALostKillCostsTheFortificationValue) {
  // Kind 10: the root move was to kill white's stones (5, 5) and (5, 6) ("test tue" 2); after
  // white's reply (5, 7) neither is dead: the whole fortification value 80 is lost, and it is
  // the root move's first answer malus.
  TPlateau goban = positionterritoire(R"(
.........
.........
.........
.........
....OOO..
.........
.........
.........
........X)");
  TAnalysePoint& a = analysesparpointordi[racine];
  a.cartecoupe[indice(5, 5)] = a.cartecoupe[indice(5, 6)] = 1;
  int32_t m1 = 0, m2 = 0, v = 100;
  std::array<uint8_t, 8> drapeaux{};
  const Instantane avant = Instantane::de(goban);
  ajustementstatutreponse(0, 0, 10, 2, 0, 0, goban, 0, 80, 0, 9, 9, 5, 7, noir, blanc, m1, m2, v,
                          drapeaux);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  EXPECT_EQ(100 - v, 80);
  EXPECT_EQ(m1, 80);
  EXPECT_EQ(m2, 0);
  // One of the two dead after all (the criteria had it alive): half of it.
  pionsmorts[indice(5, 5)] = 1;
  pionsmortssiordijoue = pionsmorts;
  m1 = 0;
  v = 100;
  ajustementstatutreponse(0, 0, 10, 2, 0, 0, goban, 0, 80, 0, 9, 9, 5, 7, noir, blanc, m1, m2, v,
                          drapeaux);
  EXPECT_EQ(m1, 40);
}

// ---------------------------------------------------------------------------
// A reply that relinks the player's weak stone the root move cut.

// White's group with two eyes in the corner; black's root move (2, 6) touches white's weak
// (2, 5), and white's reply (2, 4) belongs to the living group that holds it.
constexpr const char* kRelance = R"(
.OO.OX...
OOOOOX...
XXXXXX...
.........
.........
.........
.........
.........
.........)";
// Black's root move (5, 5) cut white's weak (5, 6); white's reply (4, 6) joins it again, but
// the pair has one liberty: the reply is captured.
constexpr const char* kRelancePrise = R"(
.........
.........
.....X...
....XOX..
....XO...
.....XX..
.........
.........
.........)";

struct Relance : ::testing::Test {
  void lance(const char* diagramme, TPoint racine, TPoint reponse, TPoint faible, uint8_t g,
             uint8_t f, uint8_t secondepasse = 0) {
    goban = positionterritoire(diagramme);
    comptageterritoiresansmorts(gobancourant);  // the regions the capture reading weighs
    faiblesjoueur[indice(faible.x, faible.y)] = 1;
    const Instantane avant = Instantane::de(goban);
    valeur = 1000;
    cache = 500;
    malus2 = 7;
    yeux = 0;
    ajustementrelance(secondepasse, goban, 30, 50, 0, racine.x, racine.y, reponse.x, reponse.y, g,
                      f, 0, noir, blanc, malus2, cache, valeur, yeux);
    EXPECT_TRUE(Instantane::de(goban) == avant);
  }
  TPlateau goban;
  int32_t valeur = 0, cache = 0, malus2 = 0, yeux = 0;
};

TEST_F(Relance, ARelinkThatEscapesCostsTheBonusAndTheSurvivalShare) {
  // One weak stone, linked to both: the whole survival value 50, and the bonus 30 in the first
  // pass, which becomes the root move's second malus.
  lance(kRelance, {2, 6}, {2, 4}, {2, 5}, 1, 1);
  EXPECT_EQ(1000 - valeur, 30 + 50);
  EXPECT_EQ(500 - cache, 50);
  EXPECT_EQ(malus2, 30);
  EXPECT_EQ(yeux, 0);
  lance(kRelance, {2, 6}, {2, 4}, {2, 5}, 1, 1, 1);
  EXPECT_EQ(1000 - valeur, 50);
  EXPECT_EQ(malus2, 7);
}

TEST_F(Relance, ACapturedRelinkOnlyKeepsTheEyeMap) {
  lance(kRelancePrise, {5, 5}, {4, 6}, {5, 6}, 1, 1);
  EXPECT_EQ(valeur, 1000);
  EXPECT_EQ(cache, 500);
  EXPECT_EQ(yeux, -1);
}

TEST_F(Relance, ACapturedRootChainAnsweredBesideItOnlyKeepsTheEyeMap) {
  lance(kRelance, {2, 6}, {2, 5}, {2, 5}, 3, 1);
  EXPECT_EQ(valeur, 1000);
  EXPECT_EQ(yeux, -1);
}

TEST_F(Relance, NoWeakStoneLinkedNothing) {
  goban = positionterritoire(kRelance);
  valeur = 1000;
  ajustementrelance(0, goban, 30, 50, 0, 2, 6, 2, 4, 1, 1, 0, noir, blanc, malus2, cache, valeur,
                    yeux);
  EXPECT_EQ(valeur, 1000);
}

// ---------------------------------------------------------------------------
// Linking the player's weak stones.

// White's reply (5, 5) joins white's weak stones (5, 6), (5, 7).
constexpr const char* kLiaison = R"(
.........
.........
.........
.........
....OOO..
.........
.........
.........
........X)";

struct Liaison : ::testing::Test {
  void SetUp() override {
    goban = positionterritoire(kLiaison);
    for (int32_t y = 5; y <= 7; ++y) faiblesjoueur[indice(5, y)] = 1;
    mortsapres = std::make_unique<std::array<TCarte, 361>>();
  }
  int32_t lance(uint8_t k, int32_t survie) {
    survies[indice(5, 5)] = survie;
    return malusliaisonsurvie(*mortsapres, survies, goban, blanc, prises, 5, 5, k);
  }
  TPlateau goban;
  TCarteEntiers survies = cartenulleentiers;
  std::unique_ptr<std::array<TCarte, 361>> mortsapres;
  TListeCaptures prises;
};

TEST_F(Liaison, TwentyPerLinkedWeakStoneLessThePlayersSurvivalValue) {
  EXPECT_EQ(lance(5, 0), 60);
  EXPECT_EQ(lance(5, 40), 20);
  EXPECT_EQ(lance(5, 70), 0);
  EXPECT_EQ(lance(6, 0), 60);
}

TEST_F(Liaison, OtherKindsGiveNothing) {
  EXPECT_EQ(lance(7, 0), 0);
  EXPECT_EQ(lance(0, 0), 0);
}

TEST_F(Liaison, DeadWeakStonesAreNotCounted) {
  pionsmorts[indice(5, 7)] = 1;
  EXPECT_EQ(lance(5, 0), 40);
}

// ---------------------------------------------------------------------------
// Depth-2 kills and invasions; the player's invasion at the last level.

TEST(MortOuInvasion, ByStrategyAndDepth) {
  TPlateau goban = positionterritoire(kDoubleAtari);
  struct Cas {
    uint8_t strategie;
    int32_t profondeur;
    int32_t malus;
  };
  for (const Cas& cas : {Cas{1, 2, 10 + 5 + 30}, Cas{1, 3, 0}, Cas{0, 2, 0}, Cas{0, 3, 10},
                         Cas{2, 3, 10 + 5 + 10}, Cas{2, 2, 0}}) {
    strategiecourante = cas.strategie;
    int32_t v = 100;
    malusreponsemortouinvasion(10, 5, cas.profondeur, 9, 9, 5, 5, goban, v, noir, blanc);
    EXPECT_EQ(100 - v, cas.malus) << int{cas.strategie} << " " << cas.profondeur;
  }
  // A dead depth-2 stone, or the defender after a pass, gets nothing.
  strategiecourante = 1;
  pionsmorts[indice(5, 5)] = 1;
  int32_t v = 100;
  malusreponsemortouinvasion(10, 5, 2, 9, 9, 5, 5, goban, v, noir, blanc);
  EXPECT_EQ(v, 100);
  pionsmorts[indice(5, 5)] = 0;
  passesconsecutives = 1;
  malusreponsemortouinvasion(10, 5, 2, 9, 9, 5, 5, goban, v, noir, blanc);
  EXPECT_EQ(v, 100);
  passesconsecutives = 0;
}

TEST(InvasionJoueur, ThePlayersMoveAfterTheRootStoneIsGone) {
  // Black's root stone (9, 9) is no longer on the board: 2 x 30 / 3.
  TPlateau goban = positionterritoire(kDoubleAtari);
  goban[racine] = vide;
  TCarte gote = cartezero;
  const int32_t ia = 30;
  int32_t v = 100;
  ajustereponseinvasionjoueur(goban, gote, v, ia, blanc, noir, noir, blanc, 0, 5, 5, 9, 9, 7);
  EXPECT_EQ(100 - v, 20);
  // With the root stone standing and dead: half.
  goban[racine] = noir;
  pionsmorts[racine] = 1;
  v = 100;
  ajustereponseinvasionjoueur(goban, gote, v, ia, blanc, noir, noir, blanc, 0, 5, 5, 9, 9, 7);
  EXPECT_EQ(100 - v, 15);
  // A root capture takes the malus away.
  v = 100;
  ajustereponseinvasionjoueur(goban, gote, v, ia, blanc, noir, noir, blanc, 1, 5, 5, 9, 9, 7);
  EXPECT_EQ(v, 100);
}

}  // namespace
}  // namespace moteur
