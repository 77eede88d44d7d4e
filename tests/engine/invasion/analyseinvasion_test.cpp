// The analysis of the player's invasion: its gates, the stake, the playout budget, the bounds
// of the result and of the answer values, and the raises of the answers.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// Black (the computer) holds the board; white has just played (5, 5) inside black's area.
constexpr const char* kInvasion = R"(
.........
.XX...XX.
.X.....X.
.........
....O....
.........
.X.....X.
.XX...XX.
.........)";

struct Analyse : ::testing::Test {
  void SetUp() override {
    goban = positionforce(kInvasion);
    gobanavantderniercoup = goban;
    gobanavantderniercoup[indice(5, 5)] = vide;
    carteterritoire.fill(noir);
    carteterritoire[indice(5, 5)] = vide;
    carteinfluence.fill(noir);
    for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
      for (TAnalysePoint& r : *a) r = TAnalysePoint{};
    for (int32_t i = 0; i < 361; ++i) {
      pointscandidatsordi[i] = goban[i] == vide ? 1 : 0;
      pointscandidatsjoueur[i] = pointscandidatsordi[i];
    }
    estdebutpartie = 0;
    modejoseki = 0;
    coinsoccupes = 1;
    passesconsecutives = 0;
    nombredecoups = 20;
    maxsurvie = maxfortification = 0;
    strategiecourante = 2;
    cartes.invasionjoueur = &zeros;
    cartes.faitmortjoueur = cartes.faitmortordi = &zeros;
    cartes.survieordi = cartes.surviejoueur = &zeros;
    cartes.fortificationordi = cartes.fortificationjoueur = &zeros;
    cartes.faiblesse = &zero;
    cartes.testvitordi = &zero;
    cartes.analyseordi = cartes.analysejoueur = cartes.apresjoueur = vides.get();
    reponses = cartenulleentiers;
    liste.vide();
  }
  int32_t lance(int32_t x = 5, int32_t y = 5) {
    int32_t r = -1;
    analyseinvasion(cartes, r, goban, reponses, liste, noir, blanc, x, y);
    return r;
  }
  TPlateau goban;
  TCarteEntiers zeros = cartenulleentiers;
  TCarte zero = cartezero;
  std::unique_ptr<std::array<TCarte, 361>> vides = std::make_unique<std::array<TCarte, 361>>();
  TCartesAnalyseInvasion cartes{};
  TCarteEntiers reponses;
  TListeNoeud liste;
};

TEST_F(Analyse, APassOrAVanishedStoneGivesNothing) {
  EXPECT_EQ(lance(0, 0), 0);
  EXPECT_EQ(reponses, cartenulleentiers);
  goban[indice(5, 5)] = vide;
  EXPECT_EQ(lance(), 0);
  EXPECT_EQ(reponses, cartenulleentiers);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST_F(Analyse, ASmallStakeWritesNothing) {
  // White walls its own area around the stone: nothing of black's is at stake.
  goban = positionforce(R"(
.........
.OOOOOOO.
.O.....O.
.O.....O.
.O..O..O.
.O.....O.
.O.....O.
.OOOOOOO.
X........)");
  gobanavantderniercoup = goban;
  gobanavantderniercoup[indice(5, 5)] = vide;
  tentativeinvasion = 9;
  const essai::Etat avant = essai::Etat::de(goban);
  const TCarte influence = carteinfluence;
  EXPECT_EQ(lance(), 0);
  EXPECT_EQ(reponses, cartenulleentiers);
  EXPECT_EQ(liste.nombre(), 0);
  EXPECT_EQ(tentativeinvasion, 0);
  EXPECT_TRUE(essai::Etat::de(goban) == avant);
  EXPECT_EQ(carteinfluence, influence);
}

TEST_F(Analyse, SurvivalAtLeastTheStakeRunsNoPlayout) {
  maxsurvie = 361;
  fixegraine(7);
  const int32_t r = lance();
  const int32_t apres = tirage(1000000);
  fixegraine(7);
  EXPECT_EQ(apres, tirage(1000000));  // the generator was not drawn on
  EXPECT_EQ(r, 0);
}

TEST_F(Analyse, TheResultStaysWithinFiveTimesTheStakeAndTheStateComesBack) {
  // Before the tenth move the stake counts 4: the result is at most 20.
  nombredecoups = 9;
  fixegraine(3);
  const essai::Etat avant = essai::Etat::de(goban);
  const TCarte influence = carteinfluence;
  const int32_t r = lance();
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 5 * 4);
  EXPECT_TRUE(essai::Etat::de(goban) == avant);
  EXPECT_EQ(carteinfluence, influence);
}

TEST_F(Analyse, LaterTheResultStaysWithinFiveTimesTheWholeStake) {
  fixegraine(5);
  const int32_t r = lance();
  // The attempt carries the whole stake: the result is at most five times it.
  ASSERT_GT(tentativeinvasion, 0);
  EXPECT_LE(r, 5 * tentativeinvasion);
  EXPECT_GT(r, 0);
}

TEST_F(Analyse, AChainInAtariThatCouldExtendIsTakenFirst) {
  // A white stone at (9, 5) in atari between black's (9, 4) and (9, 6): extending on (8, 5)
  // would give it three liberties. The analysis waits for its capture.
  goban[indice(9, 4)] = goban[indice(9, 6)] = noir;
  goban[indice(9, 5)] = blanc;
  gobanavantderniercoup = goban;
  gobanavantderniercoup[indice(5, 5)] = vide;
  tentativeinvasion = 9;
  fixegraine(5);
  EXPECT_EQ(lance(), 0);
  EXPECT_EQ(reponses, cartenulleentiers);
  EXPECT_EQ(liste.nombre(), 0);
  EXPECT_EQ(tentativeinvasion, 0);
  // With (8, 4) and (8, 6) black too, the extension stays in atari: the analysis runs.
  goban[indice(8, 4)] = goban[indice(8, 6)] = noir;
  gobanavantderniercoup = goban;
  gobanavantderniercoup[indice(5, 5)] = vide;
  fixegraine(5);
  EXPECT_GT(lance(), 0);
  EXPECT_GT(tentativeinvasion, 0);
}

TEST(BudgetPlayouts, FiftyAtLevelOneTwoHundredAbove) {
  for (const auto& [niveau, budget] : {std::pair{1, 50}, std::pair{2, 200}, std::pair{10, 200}}) {
    niveaureel = niveau;
    EXPECT_EQ(budgetplayouts(), budget) << niveau;
  }
}

TEST_F(Analyse, AnAnswerNeverExceedsItsCap) {
  TCarte zone = cartezero;
  for (int32_t i = 0; i < 361; ++i) zone[i] = goban[i] == vide ? 1 : 0;
  for (const TPoint& p : {TPoint{5, 4}, TPoint{4, 5}, TPoint{3, 3}, TPoint{7, 5}})
    for (int32_t plafond : {0, 5, 1000}) {
      const essai::Etat avant = essai::Etat::de(goban);
      const int32_t v = repondinvasion(6, plafond, zone, goban, 3, p.x, p.y, 5, 5, noir, blanc);
      EXPECT_LE(v, plafond) << p.x << "," << p.y;
      EXPECT_TRUE(essai::Etat::de(goban) == avant);
    }
}

// A lone white stone at (5, 4) with a one-point jump to (5, 6): black's stone between them cuts
// the jump. With a black stone diagonal to the middle point the cut is safe.
constexpr const char* kSaut = R"(
.........
.........
.........
.........
...O.O...
.........
.........
.........
.........)";

// The bonus each point of the square around the jump gets, and the points listed.
TCarteEntiers bonuspionseul(bool sur, TListeNoeud& liste) {
  TPlateau goban = positionforce(kSaut);
  if (sur) {
    goban[indice(4, 6)] = noir;
    goban[indice(3, 6)] = noir;
    calculeinfochaines(goban);
  }
  carteterritoire.fill(noir);
  static TTravailInvasion t;
  t = TTravailInvasion{};
  TCarteEntiers reponses = cartenulleentiers;
  // Answers already valued: a raise adds its bonus alone.
  for (int32_t i = 0; i < 361; ++i) reponses[i] = 1000;
  int32_t resultat = 30;
  t.x = 5;
  t.y = 4;
  t.ordi = noir;
  t.joueur = blanc;
  t.goban = &goban;
  t.reponses = &reponses;
  t.resultat = &resultat;
  t.candidats = &liste[0];
  t.capacite = liste.capacite;
  haussepionseul(t);
  for (int32_t& r : reponses) r -= 1000;
  return reponses;
}

TEST(PionSeul, CutsNextToBothStonesEarnFiftyWhenSafeTenOtherwise) {
  // The points that cut the jump (the middle point and its flanks) lie next to both stones: 5,
  // times 10 for a safe stone (the flank (4, 5) joins black's (4, 6)), times 2 otherwise.
  for (bool sur : {true, false}) {
    TListeNoeud liste;
    const TCarteEntiers b = bonuspionseul(sur, liste);
    int32_t total = 0;
    for (int32_t v : b) total += v;
    EXPECT_EQ(b[indice(4, 5)], sur ? 50 : 10);
    EXPECT_EQ(b[indice(5, 5)], 10);
    EXPECT_EQ(b[indice(6, 5)], 10);
    EXPECT_EQ(total, b[indice(4, 5)] + 20);
    EXPECT_EQ(liste.nombre(), 3);
  }
}

// The white stone (5, 5) can escape by (5, 6) towards its stones on the right edge.
TEST(BloqueEvasions, BlockingEveryEscapeAddsAtMostFifty) {
  TPlateau goban = positionforce(R"(
.........
.........
.........
........O
....O...O
........O
.........
.........
.........)");
  pointscandidatsjoueur = cartezero;
  pointscandidatsjoueur[indice(5, 6)] = 1;
  TCarteEntiers reponses = cartenulleentiers;
  reponses[indice(5, 6)] = 100;  // blocks the only escape: + min(50, 30 + 100 + 10)
  reponses[indice(1, 1)] = 100;  // blocks nothing
  const essai::Etat avant = essai::Etat::de(goban);
  bloqueevasions(reponses, goban, blanc, 5, 5, noir);
  EXPECT_TRUE(essai::Etat::de(goban) == avant);
  EXPECT_EQ(reponses[indice(1, 1)], 100);
  EXPECT_EQ(reponses[indice(5, 6)], 150);
  reponses[indice(5, 6)] = 10;  // + min(50, 3 + 10 + 10)
  bloqueevasions(reponses, goban, blanc, 5, 5, noir);
  EXPECT_EQ(reponses[indice(5, 6)], 33);
}

// The cap of the later answer values is the best value the playouts gave, even a negative one;
// 0 while they gave none.
TEST(PlafondReponses, TheBestPlayoutValueEvenNegative) {
  static TTravailInvasion t;
  t = TTravailInvasion{};
  EXPECT_EQ(t.plafond, 0);
  noteplafond(t, -7);
  EXPECT_EQ(t.plafond, -7);
  noteplafond(t, -10);
  EXPECT_EQ(t.plafond, -7);
  noteplafond(t, -3);
  EXPECT_EQ(t.plafond, -3);
  noteplafond(t, 12);
  EXPECT_EQ(t.plafond, 12);
}

// Two free points left: black takes (2, 2) first, and the diagonal link to its stone (3, 3)
// makes it close the cut at (3, 2) as well. White has nothing left to take: (3, 2) stays black.
TEST(PartieAleatoire, TheLastPointTakenByACutIsNotOverwritten) {
  TPlateau goban = positionforce(R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)");
  pionsmorts = cartezero;
  TListeCoords<300> candidats;
  candidats.ajoute(2, 2);
  candidats.ajoute(3, 2);
  TCarte w2 = cartezero;
  w2[indice(2, 2)] = 1;  // played with its captures and cuts; (3, 2) simply filled
  partiealeatoireinvasion(0, w2, goban, candidats, noir, blanc, 0, 5, 5);
  EXPECT_EQ(goban[indice(2, 2)], noir);
  EXPECT_EQ(goban[indice(3, 2)], noir);
  EXPECT_EQ(goban[indice(3, 3)], noir);
  int32_t pierres = 0;
  for (int32_t i = 0; i < 361; ++i) pierres += goban[i] != vide ? 1 : 0;
  EXPECT_EQ(pierres, 3);
}

}  // namespace
}  // namespace moteur
