// The end-phase switch, the test that finds nothing important left, the opening big points and
// the attack points.

#include <gtest/gtest.h>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::plateauvide;
using essai::positionforce;

struct DeclencheFin : ::testing::Test {
  void SetUp() override {
    goban = positionforce(plateauvide(19));
    estdebutpartie = 0;
    flou = cartenulleentiers;
  }
  TPlateau goban;
  TCarteEntiers flou;
};

TEST_F(DeclencheFin, AfterAQuarterOfTheBoardWhateverTheBlur) {
  // 361 / 4 = 90: from move 91 on the end phase is set even with a large blur.
  flou[indice(10, 10)] = 500;
  nombredecoups = 91;
  declenchefin(20, goban, flou);
  EXPECT_EQ(estfinpartie, 1);
}

TEST_F(DeclencheFin, AtNinetyMovesTheLargestBlurDecides) {
  struct Cas {
    int32_t flou;
    int32_t attendu;
  };
  for (const Cas& c : {Cas{19, 1}, Cas{20, 0}, Cas{250, 0}}) {
    flou = cartenulleentiers;
    flou[indice(3, 17)] = c.flou;
    nombredecoups = 90;
    estfinpartie = 1 - c.attendu;
    declenchefin(20, goban, flou);
    EXPECT_EQ(estfinpartie, c.attendu) << "largest blur " << c.flou;
  }
}

TEST_F(DeclencheFin, NeverInTheOpening) {
  estdebutpartie = 1;
  nombredecoups = 200;
  estfinpartie = 1;
  declenchefin(20, goban, flou);
  EXPECT_EQ(estfinpartie, 0);
}

// A white (player's) chain and a black one, each flagged dead by the computer's criteria.
constexpr const char* kMorts = R"(
.........
.O.......
.........
.........
.........
.........
.......X.
.........
.........)";

struct RienImportant : ::testing::Test {
  void SetUp() override {
    goban = positionforce(kMorts);
    etatfinpartie = 1;
    pointscandidatsordi = cartezero;
    for (auto* m : maxima()) *m = 0;
    fortificationurgente = 0;
    for (TAnalysePoint& a : analysesparpointordi) a.valeurtue = a.valeurvit = 0;
  }
  static std::vector<int32_t*> maxima() {
    return {&maxcriterejoueur3, &maxempechecoupure, &maxlecturelocaleordi, &maxcoupureordi,
            &maxcoupurejoueur,  &maxsurvie,         &maxfortification,     &maxfortificationjoueur,
            &maxinvasion,       &maxcritereordi2,   &maxcriterejoueur2,    &maxcritereordi3,
            &maxinvasionjoueur, &maxinvasionordi};
  }
  TPlateau goban;
  TListeNoeud liste;
};

TEST_F(RienImportant, AnyPositiveMaximumGivesStateTwoNeverFour) {
  // Nothing dead on the board: without the maxima the state would be 4.
  for (size_t k = 0; k < maxima().size(); ++k) {
    SetUp();
    *maxima()[k] = 1;
    liste.vide();
    testplusriendimportant(goban, liste);
    EXPECT_EQ(etatfinpartie, 2) << "maximum " << k;
    EXPECT_EQ(liste.nombre(), 0);
  }
  SetUp();
  fortificationurgente = 1;
  testplusriendimportant(goban, liste);
  EXPECT_EQ(etatfinpartie, 2);
}

TEST_F(RienImportant, NoDeadPlayerStoneGivesFourEvenWithAKillValue) {
  pionsmortscritereordi[indice(7, 8)] = 1;  // only the computer's own stone is dead
  pointscandidatsordi[indice(6, 8)] = 1;
  pointscandidatsordi[indice(5, 5)] = 1;
  analysesparpointordi[indice(5, 5)].valeurtue = 30;
  liste.vide();
  testplusriendimportant(goban, liste);
  EXPECT_EQ(etatfinpartie, 4);
  // The dead chain's liberties that are computer candidates are offered: only (6, 8).
  ASSERT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{6, 8}));
}

TEST_F(RienImportant, ADeadPlayerStoneKeepsTheGameGoing) {
  pionsmortscritereordi[indice(2, 2)] = 1;
  for (const TPoint& p : {TPoint{1, 2}, TPoint{2, 1}, TPoint{3, 2}, TPoint{2, 3}})
    pointscandidatsordi[indice(p.x, p.y)] = 1;
  testplusriendimportant(goban, liste);
  EXPECT_EQ(etatfinpartie, 1);  // no kill or life value: the state is left alone
  EXPECT_EQ(liste.nombre(), 4);
  analysesparpointordi[indice(1, 2)].valeurvit = 5;
  liste.vide();
  testplusriendimportant(goban, liste);
  EXPECT_EQ(etatfinpartie, 2);
}

TEST(RienImportantListe, AFullListTakesNothingMore) {
  const TPlateau goban = positionforce(kMorts);
  pionsmortscritereordi = cartezero;
  pionsmortscritereordi[indice(2, 2)] = 1;
  pointscandidatsordi = carteuns;
  maxinvasion = maxsurvie = 0;
  etatfinpartie = 1;
  TListeCoords<2> liste;
  testplusriendimportant(goban, liste);
  EXPECT_EQ(liste.nombre(), 2);
}

// The opening big points on 19 x 19.
struct GrandsPoints : ::testing::Test {
  void SetUp() override {
    goban = positionforce(plateauvide(19));
    estdebutpartie = 1;
    coupbasetrouve = 0;
    coupspecialtrouve = 1;
    pointscandidatsordi = cartezero;
    pointscandidatsjoueur = cartezero;
    drapeauxko = cartenulleentiers;
    for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
      for (TAnalysePoint& r : *a) r = TAnalysePoint{};
    somme = sommejoueur = cartenulleentiers;
    liste.vide();
    for (int32_t y = 1; y <= 10; ++y) {
      liste.ajoute(10, y);
      pointscandidatsordi[indice(10, y)] = 1;
    }
  }
  void lance() {
    grandspointsdebut(goban, liste, somme, sommejoueur, zoneordi, zonejoueur, attaqueordi,
                      attaquejoueur, gpjoueur, gpordi);
  }
  TPlateau goban;
  TListeNoeud liste;
  TCarteEntiers somme, sommejoueur;
  TCarte zoneordi, zonejoueur, attaqueordi = cartezero, attaquejoueur = cartezero;
  uint8_t gpjoueur = 9, gpordi = 9;
};

TEST_F(GrandsPoints, BestValuesGiveTheirThresholds) {
  struct Cas {
    int32_t meilleur, seuil;
  };
  for (const Cas& c : {Cas{300, 150}, Cas{150, 50}}) {
    SetUp();
    somme[indice(10, 10)] = c.meilleur;
    somme[indice(10, 8)] = c.seuil;      // reaches the threshold: kept
    somme[indice(10, 9)] = c.seuil - 1;  // below it
    lance();
    EXPECT_EQ(gpordi, 1);
    EXPECT_EQ(gpjoueur, 0);
    EXPECT_EQ(zoneordi[indice(10, 8)], 1) << c.meilleur;
    EXPECT_EQ(zoneordi[indice(10, 9)], 0) << c.meilleur;
    // The first five entries stay, then only the zone points: (10, 8) and (10, 10).
    ASSERT_EQ(liste.nombre(), 7) << c.meilleur;
    EXPECT_EQ(liste[6], (TPoint{10, 8}));
    EXPECT_EQ(liste[7], (TPoint{10, 10}));
  }
}

TEST_F(GrandsPoints, LeavesTheListAloneOutsideItsCase) {
  // 9 x 9, a database move, or five candidates: nothing changes.
  for (int32_t cas = 0; cas < 3; ++cas) {
    SetUp();
    if (cas == 0) goban = positionforce(plateauvide(9)), estdebutpartie = 1, coupspecialtrouve = 1;
    if (cas == 1) coupbasetrouve = 1;
    if (cas == 2) liste[0].x = 5;
    somme[indice(10, 1)] = 300;
    const TListeNoeud avant = liste;
    lance();
    EXPECT_EQ(liste.nombre(), avant.nombre()) << cas;
    EXPECT_EQ(gpordi, 0) << cas;
    EXPECT_EQ(zoneordi, cartezero) << cas;
  }
}

TEST_F(GrandsPoints, NoBigPointBelowOneHundred) {
  somme[indice(10, 10)] = 99;
  lance();
  EXPECT_EQ(gpordi, 0);
  EXPECT_EQ(liste.nombre(), 10);
}

TEST(RestreintCandidats, KeepsThePassAndTheZonesInOrder) {
  positionforce(plateauvide(19));
  estdebutpartie = 1;
  coupspecialtrouve = 1;
  zonecoupsjouessauvee = cartezero;
  TCarte zonejoueur = cartezero;
  TListe300 meilleures;
  TListeNoeud liste;
  for (int32_t y = 1; y <= 6; ++y) liste.ajoute(4, y);
  liste.ajoute(0, 0);
  zonecoupsjouessauvee[indice(4, 2)] = 1;
  zonejoueur[indice(4, 5)] = 1;
  meilleures.ajoute(4, 6);
  restreintcandidatsdebut(meilleures, gobancourant, liste, cartenulleentiers, cartenulleentiers,
                          cartezero, zonejoueur, 1, 0, 4, 4);
  ASSERT_EQ(liste.nombre(), 4);
  EXPECT_EQ(liste[1], (TPoint{4, 2}));
  EXPECT_EQ(liste[2], (TPoint{4, 5}));
  EXPECT_EQ(liste[3], (TPoint{4, 6}));
  EXPECT_EQ(liste[4], (TPoint{0, 0}));
}

// The attack points: the computer's need the player's territory or a fork, the player's the
// computer's territory or a fork; the player's bring their empty neighbours.
TEST(CoupDAttaque, MarksBothSidesAndAppendsWithinCapacity) {
  const TPlateau goban = positionforce(plateauvide(9));
  carteterritoire.fill(vide);
  TCarteEntiers fmj = cartenulleentiers, fmo = cartenulleentiers, foj = cartenulleentiers,
                foo = cartenulleentiers;
  TCarte tto = cartezero, ttj = cartezero, pao, paj;
  // Computer: (2, 2) in the player's territory, (2, 5) with a fork, (2, 8) neither.
  for (int32_t y : {2, 5, 8}) {
    fmo[indice(2, y)] = 10;
    tto[indice(2, y)] = 1;
  }
  carteterritoire[indice(2, 2)] = blanc;
  foo[indice(2, 5)] = 3;
  // Player: (7, 7) in the computer's territory; (7, 2) without "test tue".
  fmj[indice(7, 7)] = 10;
  ttj[indice(7, 7)] = 1;
  carteterritoire[indice(7, 7)] = noir;
  fmj[indice(7, 2)] = 10;
  carteterritoire[indice(7, 2)] = noir;
  TListeNoeud liste;
  coupdattaque(fmj, fmo, foj, foo, noir, blanc, liste, goban, tto, ttj, pao, paj);
  EXPECT_EQ(pao[indice(2, 2)], 1);
  EXPECT_EQ(pao[indice(2, 5)], 1);
  EXPECT_EQ(pao[indice(2, 8)], 0);
  EXPECT_EQ(paj[indice(7, 7)], 1);
  EXPECT_EQ(paj[indice(7, 2)], 0);
  EXPECT_EQ(liste.nombre(), 2 + 9);
  TListeCoords<4> courte;
  coupdattaque(fmj, fmo, foj, foo, noir, blanc, courte, goban, tto, ttj, pao, paj);
  EXPECT_EQ(courte.nombre(), 4);
}

// A fork of the player is an attack point whatever its kill values and owner; the computer's
// fork still needs a kill value and a "test tue" mark.
TEST(CoupDAttaque, APlayerForkIsAnAttackPointByItself) {
  const TPlateau goban = positionforce(plateauvide(9));
  carteterritoire.fill(vide);
  TCarteEntiers fmj = cartenulleentiers, fmo = cartenulleentiers, foj = cartenulleentiers,
                foo = cartenulleentiers;
  TCarte tto = cartezero, ttj = cartezero, pao, paj;
  foj[indice(7, 4)] = 3;  // no kill value, no "test tue", neutral
  foo[indice(2, 4)] = 3;  // the same for the computer
  TListeNoeud liste;
  coupdattaque(fmj, fmo, foj, foo, noir, blanc, liste, goban, tto, ttj, pao, paj);
  EXPECT_EQ(paj[indice(7, 4)], 1);
  EXPECT_EQ(pao[indice(2, 4)], 0);
  // (7, 4) and its eight empty neighbours.
  ASSERT_EQ(liste.nombre(), 9);
  for (int32_t x = 6; x <= 8; ++x)
    for (int32_t y = 3; y <= 5; ++y) EXPECT_NE(positiondansliste(liste, x, y), 0) << x << "," << y;
}

}  // namespace
}  // namespace moteur
