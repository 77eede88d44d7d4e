// The player's fortification criterion: its gate, the edge crawl, the survival subtraction,
// the link reason and the amplification.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/strength/fortification.h"
#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// The player (white) has a weak stone on (2, 4); its stone on (2, 5) would crawl along the
// edge, the computer's stone there would kill (kill value 5).
struct Joueur {
  // The default diagram holds the one white stone of the fixture's comment; a test passing its own
  // diagram still gets the weak class at (2, 4), the candidate at (2, 5) and both analysis values
  // there unless it overwrites them.
  explicit Joueur(const char* diagramme = R"(
.........
...O.....
.........
.........
.........
.........
.........
.........
.........)")
      : goban(positionforce(diagramme, 7)) {
    essai::noeudfortification(goban);
    niveaureel = 7;
    maxfortificationjoueur = 9;
    // Both candidate maps are cleared so that p, set just below, is the player's only candidate
    // unless a test adds more.
    pointscandidatsordi = pointscandidatsjoueur = cartezero;
    faiblesjoueur[indice(2, 4)] = 2;
    pointscandidatsjoueur[p] = 1;
    analysesparpointordi[p].valeurtue = 5;
    analysesparpointjoueur[p].valeurvit = 3;
    // Filling with -1 and 9 rather than zero lets the gate test see that the criterion itself
    // writes zeros over the whole value and code maps, even when it returns at once.
    valeurs.fill(-1);
    coups.fill(9);
  }

  // Snapshots the board, chain table and territory map, then checks after the run that the
  // criterion left all three exactly as they were.
  void lance() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte territoire = carteterritoire;
    fortificationjoueur(coups, *mO, *mJ, valeurs, survie, goban, noir, liste, listesurvie);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(carteterritoire == territoire);
  }

  // Declared before the other members and given a default initializer, so p is already set when
  // the constructor body indexes the maps with it.
  const int32_t p = indice(2, 5);
  TPlateau goban;
  TCarte coups{};
  std::unique_ptr<TCartesParPoint> mO = std::make_unique<TCartesParPoint>();
  std::unique_ptr<TCartesParPoint> mJ = std::make_unique<TCartesParPoint>();
  TCarteEntiers valeurs{}, survie = cartenulleentiers;
  TListeCoords<361> liste;
  // Its capacity of 300 is what the full-list test fills up.
  TListeCoords<300> listesurvie;
};

struct CasCrawl {
  int32_t survie;
  int32_t attendu;
};

class CrawlJoueur : public ::testing::TestWithParam<CasCrawl> {};

// The expected value is 100 minus the survival value, floored at zero: 0 gives 100, 30 gives 70,
// 100 and 150 both give 0.
TEST_P(CrawlJoueur, TheKillValueRaisesTheCountLessTheSurvivalValue) {
  Joueur j;
  j.survie[j.p] = GetParam().survie;
  j.lance();
  // One weak stone served, raised to the computer's kill value 5 there: 100.
  EXPECT_EQ(j.valeurs[j.p], GetParam().attendu);
  // The code and both list entries stay even when nothing is left of the value.
  EXPECT_EQ(j.coups[j.p], 6);
  ASSERT_EQ(j.liste.nombre(), 1);
  EXPECT_EQ(j.liste[1], (TPoint{2, 5}));
  ASSERT_EQ(j.listesurvie.nombre(), 1);
  EXPECT_EQ(j.listesurvie[1], (TPoint{2, 5}));
  // The player's maximum takes the kill value 5 only when something of the value remains;
  // otherwise it stays 0.
  EXPECT_EQ(maxfortificationjoueur, GetParam().attendu > 0 ? 5 : 0);
  // The crawl point's record marks the weak stone with code 6, and the weak stone's own record
  // gets its low bit set.
  EXPECT_EQ(analysesparpointjoueur[j.p].marquespoint[indice(2, 4)], 6);
  EXPECT_EQ(analysesparpointjoueur[indice(2, 4)].marquespoint[indice(2, 4)] & 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, CrawlJoueur,
                         ::testing::Values(CasCrawl{0, 100}, CasCrawl{30, 70}, CasCrawl{100, 0},
                                           CasCrawl{150, 0}));

// With the class lowered to 1 and no kill value at the point, the crawl serves nothing, so both
// value and code stay at the zeros the run writes.
TEST(FortificationJoueur, WithoutTheKillValueAClassOneStoneIsNotServedByTheCrawl) {
  Joueur j;
  faiblesjoueur[indice(2, 4)] = 1;
  analysesparpointordi[j.p].valeurtue = 0;
  j.lance();
  EXPECT_EQ(j.valeurs[j.p], 0);
  EXPECT_EQ(j.coups[j.p], 0);
}

// Here the weak stone sits on (1, 4) and the candidate on (1, 5); even with kill value 5 there,
// every value stays zero.
TEST(FortificationJoueur, AFirstLinePointIsNoCrawl) {
  Joueur j(R"(
...O.....
.........
.........
.........
.........
.........
.........
.........
.........)");
  faiblesjoueur = cartezero;
  faiblesjoueur[indice(1, 4)] = 2;
  pointscandidatsjoueur = cartezero;
  pointscandidatsjoueur[indice(1, 5)] = 1;
  analysesparpointordi[indice(1, 5)].valeurtue = 5;
  j.lance();
  EXPECT_TRUE(j.valeurs == cartenulleentiers);
}

// ---------------------------------------------------------------------------
// The gate and the amplification.

struct CasPorte {
  const char* nom;
  std::function<void()> regle;
};

class PorteJoueur : public ::testing::TestWithParam<CasPorte> {};

// Each case breaks one condition of the gate; the run must leave the amplification at 1, the
// maximum at 0, both maps zeroed and both lists empty.
TEST_P(PorteJoueur, ReturnsAtOnceWithAmplificationSet) {
  Joueur j;
  GetParam().regle();
  j.lance();
  EXPECT_EQ(amplifiefortifsjoueur, 1);
  EXPECT_EQ(maxfortificationjoueur, 0);
  EXPECT_TRUE(j.valeurs == cartenulleentiers);
  EXPECT_TRUE(j.coups == cartezero);
  EXPECT_EQ(j.liste.nombre(), 0);
  EXPECT_EQ(j.listesurvie.nombre(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, PorteJoueur,
                         ::testing::Values(CasPorte{"NoCornerOccupied", [] { coinsoccupes = 0; }},
                                           CasPorte{"BeforeMoveFive", [] { nombredecoups = 4; }},
                                           CasPorte{"AfterAPass", [] { passesconsecutives = 1; }}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasAmplifie {
  const char* nom;
  std::function<void()> regle;
  uint8_t attendu;
};

class AmplifieJoueur : public ::testing::TestWithParam<CasAmplifie> {};

// From the cases: raising any one of the four maxima to 3 clears the amplification while all four
// at 2 keep it, level 3 clears it against the fixture's 7, and no weak stone to serve clears it
// too.
TEST_P(AmplifieJoueur, OnlyWhenTheGameIsQuietAtAHighLevel) {
  Joueur j;
  GetParam().regle();
  j.lance();
  EXPECT_EQ(amplifiefortifsjoueur, GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AmplifieJoueur,
    ::testing::Values(CasAmplifie{"Quiet", [] {}, 1},
                      CasAmplifie{"ComputersLocalReading", [] { maxlecturelocaleordi = 3; }, 0},
                      CasAmplifie{"PlayersLocalReading", [] { maxlecturelocalejoueur = 3; }, 0},
                      CasAmplifie{"ComputersFortification", [] { maxfortification = 3; }, 0},
                      CasAmplifie{"Survival", [] { maxsurvie = 3; }, 0},
                      CasAmplifie{"AllAtTwo",
                                  [] {
                                    maxlecturelocaleordi = maxlecturelocalejoueur = 2;
                                    maxfortification = maxsurvie = 2;
                                  },
                                  1},
                      CasAmplifie{"LevelThree", [] { niveaureel = 3; }, 0},
                      CasAmplifie{"NothingAccepted", [] { faiblesjoueur = cartezero; }, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------
// The link reason.

TEST(FortificationJoueur, ALinkToALivingStoneServesTheWeakOnes) {
  // White's weak stone (3, 3) and its living stone (3, 5): white on (3, 4) joins them.
  Joueur j(R"(
.........
.........
..O.O....
.........
.........
.........
.........
.........
.........)");
  faiblesjoueur = cartezero;
  faiblesjoueur[indice(3, 3)] = 2;
  pointscandidatsjoueur = cartezero;
  const int32_t q = indice(3, 4);
  pointscandidatsjoueur[q] = 1;
  pointscandidatsordi[indice(2, 4)] = 1;  // an answer of the computer next to it
  // Marking the point as a link to a strong stone is what opens this reason for it.
  analysesparpointjoueur[q].lieaufort = 1;
  j.lance();
  // The link is worth 20 with code 4, and the player's maximum becomes 1.
  EXPECT_EQ(j.valeurs[q], 20);
  EXPECT_EQ(j.coups[q], 4);
  EXPECT_EQ(maxfortificationjoueur, 1);
  // The move, then the computer's candidate beside it.
  ASSERT_EQ(j.liste.nombre(), 2);
  EXPECT_EQ(j.liste[1], (TPoint{3, 4}));
  EXPECT_EQ(j.liste[2], (TPoint{2, 4}));
  EXPECT_EQ(analysesparpointjoueur[q].marquespoint[indice(3, 3)], 4);
}

// The same join with (3, 5) also weak links no living stone, so value and code stay zero.
TEST(FortificationJoueur, ALinkBetweenWeakStonesOnlyIsNotAccepted) {
  Joueur j(R"(
.........
.........
..O.O....
.........
.........
.........
.........
.........
.........)");
  faiblesjoueur = cartezero;
  faiblesjoueur[indice(3, 3)] = faiblesjoueur[indice(3, 5)] = 2;
  pointscandidatsjoueur = cartezero;
  const int32_t q = indice(3, 4);
  pointscandidatsjoueur[q] = 1;
  analysesparpointjoueur[q].lieaufort = 1;
  j.lance();
  EXPECT_EQ(j.valeurs[q], 0);
  EXPECT_EQ(j.coups[q], 0);
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

TEST(FortificationJoueur, AFullSurvivalListRefusesThePointButTheValueStands) {
  Joueur j;
  // 300 points already listed (the list's capacity), none of them the crawl point.
  for (int32_t k = 0; k < 300; ++k) j.listesurvie.ajoute(19, 1 + k % 19);
  ASSERT_TRUE(j.listesurvie.pleine());
  j.lance();
  EXPECT_EQ(j.listesurvie.nombre(), 300);
  // The last entry is k = 299, and 299 mod 19 is 14, so y is 15; the run appended nothing after
  // it.
  EXPECT_EQ(j.listesurvie[300], (TPoint{19, 299 % 19 + 1}));
  // The refused entry leaves the crawl's value of 100 and its code 6 unchanged.
  EXPECT_EQ(j.valeurs[j.p], 100);
  EXPECT_EQ(j.coups[j.p], 6);
}

}  // namespace
}  // namespace moteur
