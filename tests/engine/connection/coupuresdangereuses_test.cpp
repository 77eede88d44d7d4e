// Existing dangerous cuts: the value of a cut and what makes it 0, what other criteria take off
// it, the criterion with its cap and the computer's defences, the consequence test, and the
// fuzzy-zone hooks that do nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/capture/outils.h"
#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::joueessai;
using essai::positioncoupures;

// White's cut on (5, 5), with its stone (4, 5): black's weak chain (3, 6)-(4, 6)-(5, 6) and its
// strong chain (6, 3)-(6, 4) stand a knight's move apart around the cut, P = (6, 5) is where
// black would connect. The shape: C + u = (5, 6) and P - u = (6, 4) black, P + u = (6, 6) empty.
// Black connecting on P (and around it) joins the three weak stones to the strong chain: the cut
// is worth at least 3 x 20.
constexpr const char* coupe = R"(
.........
.........
.....X...
....OX...
.....X...
..XX.....
.........
.........
.........)";

const TCarte& faibles() {
  static const TCarte c = essai::cartede({{3, 6}, {4, 6}, {5, 6}});
  return c;
}

// The position set up, black's weak and strong chains marked, and the player's record of
// (x, y) (the cut) whose dead map flags the weak chain and whose kill value is positive, so
// that the dead shape stone decides the cut without the separation reading.
TPlateau preparecoupe(const char* diagramme = coupe, TPoint c = {5, 5}, int32_t niveau = 7) {
  const TPlateau goban = positioncoupures(diagramme, niveau);
  faiblesordi = faibles();
  liesaunfortordi = essai::cartede({{6, 3}, {6, 4}});
  joueessai(goban, false, c.x, c.y, faibles()).comptemorts = 1;
  return goban;
}

// The value of the cut on (x, y) with the other criteria's scores, read on the player's record.
int32_t valeur(int32_t x, int32_t y, int32_t survie = 0, int32_t autre1 = 0, int32_t autre2 = 0) {
  const TAnalysePoint& r = analysesparpointjoueur[indice(x, y)];
  TPlateau goban = r.plateauapres;
  infochaines = r.infochainesapres;
  pionsmorts = r.cartemortsapres;
  const essai::Instantane avant = essai::Instantane::de(goban);
  const TCarte territoire = carteterritoire, influence = carteinfluence;
  const int32_t v = valeurcoupuredangereuse(goban, pionsmortssiordijoue, survie, autre1, autre2,
                                            faiblesordi, liesaunfortordi, faiblesjoueur,
                                            liesaunfortjoueur, noir, blanc, 1, r.comptemorts, x, y);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(carteterritoire, territoire);
  EXPECT_EQ(carteinfluence, influence);
  return v;
}

TEST(ValeurCoupureDangereuse, ACutThatTearsWeakStonesFromTheirStrongChainIsWorthThem) {
  preparecoupe();
  EXPECT_GE(valeur(5, 5), 60);
}

TEST(ValeurCoupureDangereuse, CutsWorthNothing) {
  const struct {
    const char* nom;
    const char* diagramme;
    TPoint c;
    int32_t niveau;
    bool mort;
  } cas[] = {
      {"a cutting stone on the edge",
       R"(
..OOX....
...XX....
.XX......
.........
.........
.........
.........
.........
.........)",
       {1, 5},
       7,
       false},
      {"two liberties",
       R"(
.........
.........
....XX...
...XOX...
.....X...
..XX.....
.........
.........
.........)",
       {5, 5},
       7,
       false},
      {"alone",
       R"(
.........
.........
.....X...
.....X...
.....X...
..XX.....
.........
.........
.........)",
       {5, 5},
       7,
       false},
      {"flagged dead", coupe, {5, 5}, 7, true},
      {"below level 3", coupe, {5, 5}, 2, false},
      {"the shape's connecting point held",
       R"(
.........
.........
.....X...
....OX...
.....X...
..XXX....
.........
.........
.........)",
       {5, 5},
       7,
       false},
  };
  for (const auto& c : cas) {
    preparecoupe(c.diagramme, c.c, c.niveau);
    if (c.mort)
      analysesparpointjoueur[indice(c.c.x, c.c.y)].cartemortsapres[indice(c.c.x, c.c.y)] = 1;
    EXPECT_EQ(valeur(c.c.x, c.c.y), 0) << c.nom;
  }
}

TEST(ValeurCoupureDangereuse, WhatOtherCriteriaGiveThePointIsTakenOff) {
  preparecoupe();
  const int32_t v = valeur(5, 5);
  ASSERT_GT(v, 20);
  const struct {
    int32_t survie, autre1, autre2, attendu;
  } cas[] = {
      {0, 0, 0, v},        // nothing given
      {-30, 10, 0, v},     // less than 1 in all: nothing taken off, nothing added
      {1, 0, 0, v - 1},    //
      {v - 20, 10, 9, 1},  // one short of the value
      {10, 0, v - 10, 0},  // the whole value
      {0, v + 1, 0, 0},    // more than the value
  };
  for (const auto& c : cas)
    EXPECT_EQ(valeur(5, 5, c.survie, c.autre1, c.autre2), c.attendu)
        << c.survie << " " << c.autre1 << " " << c.autre2;
}

// The criterion's maps, all zero unless a test sets them.
struct Cartes {
  TCarteEntiers coupure = cartenulleentiers;
  TCarteEntiers survieordi = cartenulleentiers, surviejoueur = cartenulleentiers;
  TCarteEntiers fortifordi = cartenulleentiers, fortifjoueur = cartenulleentiers;
  TCarteEntiers invasionordi = cartenulleentiers, invasionjoueur = cartenulleentiers;
  TListeNoeud candidats{};
};

void criterepossibles(TPlateau& goban, Cartes& m) {
  const essai::Instantane avant = essai::Instantane::de(goban);
  coupuresdangereusespossibles(goban, m.coupure, m.survieordi, m.surviejoueur, m.fortifordi,
                               m.fortifjoueur, m.invasionordi, m.invasionjoueur, noir, blanc,
                               m.candidats);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

bool dansliste(const TListeNoeud& liste, TPoint p) {
  for (const TPoint& q : liste.points())
    if (q == p) return true;
  return false;
}

TEST(CoupuresDangereusesPossibles, ThePlayersCutIsWrittenWhereTheComputerCanPlay) {
  TPlateau goban = preparecoupe();
  joueessai(goban, true, 5, 5, faibles());
  const int32_t v = valeur(5, 5);
  Cartes m;
  maxcoupurejoueur = 0;
  criterepossibles(goban, m);
  EXPECT_EQ(m.coupure[indice(5, 5)], v);
  EXPECT_TRUE(dansliste(m.candidats, {5, 5}));
  EXPECT_EQ(maxcoupurejoueur, v);
  // The computer's own stone there would die: nothing written on the point.
  analysesparpointordi[indice(5, 5)].cartemortsapres[indice(5, 5)] = 1;
  Cartes m2;
  maxcoupurejoueur = 0;
  criterepossibles(goban, m2);
  EXPECT_EQ(m2.coupure[indice(5, 5)], 0);
  EXPECT_EQ(maxcoupurejoueur, 0);
}

TEST(CoupuresDangereusesPossibles, NothingAtTheLevelsOneToThree) {
  for (int32_t niveau : {1, 2, 3}) {
    TPlateau goban = preparecoupe(coupe, {5, 5}, niveau);
    joueessai(goban, true, 5, 5, faibles());
    Cartes m;
    maxcoupurejoueur = maxcoupureordi = 0;
    criterepossibles(goban, m);
    EXPECT_EQ(m.coupure, cartenulleentiers) << niveau;
    EXPECT_EQ(m.candidats.nombre(), 0) << niveau;
    EXPECT_EQ(maxcoupurejoueur + maxcoupureordi, 0) << niveau;
  }
}

TEST(CoupuresDangereusesPossibles, ALargerSurvivalElsewhereCapsTheCutAtHalfOfIt) {
  const struct {
    int32_t survie;
    bool plafonne;
  } cas[] = {{81, true}, {80, false}, {200, true}};
  for (const auto& c : cas) {
    TPlateau goban = preparecoupe();
    joueessai(goban, true, 5, 5, faibles());
    const int32_t v = valeur(5, 5);
    ASSERT_GT(v, 100);
    Cartes m;
    m.surviejoueur[indice(1, 1)] = c.survie;
    criterepossibles(goban, m);
    EXPECT_EQ(m.coupure[indice(5, 5)], c.plafonne ? c.survie / 2 : v) << c.survie;
  }
  // The point that holds the largest survival itself is not capped (the computer's survival
  // there is also taken off the cut).
  TPlateau goban = preparecoupe();
  joueessai(goban, true, 5, 5, faibles());
  const int32_t v = valeur(5, 5);
  Cartes m;
  m.surviejoueur[indice(5, 5)] = 90;
  criterepossibles(goban, m);
  EXPECT_EQ(m.coupure[indice(5, 5)], v);
}

// The computer's record at n after its stone there on `goban`, with black stones added at the
// given points of the position after it (the chain table counted again, its head kept on n as
// the play primitive leaves it).
void defense(const TPlateau& goban, TPoint n, std::initializer_list<TPoint> ajouts = {}) {
  TAnalysePoint& d = joueessai(goban, true, n.x, n.y, faibles());
  if (ajouts.size() == 0) return;
  for (const TPoint& p : ajouts) d.plateauapres[indice(p.x, p.y)] = noir;
  const TInfoChaines chaines = infochaines;
  calculeinfochaines(d.plateauapres);
  recalculeinfodelachaine(d.plateauapres, noir, n.x, n.y);
  d.infochainesapres = infochaines;
  infochaines = chaines;
}

TEST(CoupuresDangereusesPossibles, TheComputersMovesThatDefuseTheCutAreCredited) {
  TPlateau goban = preparecoupe();
  const int32_t v = valeur(5, 5);
  // (6, 5) connects: after it the cut has no shape left. (5, 4) leaves the shape and the dead
  // weak chain: the cut is still worth something.
  defense(goban, {6, 5});
  defense(goban, {5, 4});
  Cartes m;
  criterepossibles(goban, m);
  EXPECT_EQ(m.coupure[indice(6, 5)], v);
  EXPECT_TRUE(dansliste(m.candidats, {6, 5}));
  EXPECT_EQ(m.coupure[indice(5, 4)], 0);
  EXPECT_FALSE(dansliste(m.candidats, {5, 4}));
}

TEST(CoupuresDangereusesPossibles, NoDefenceIsCreditedWhenTheCutKeepsOneLiberty) {
  // The computer's record at (6, 5) holds black stones on (4, 4) and, in the first case, (5, 4):
  // white's cut there keeps one liberty, (3, 5), and is worth nothing, yet a cut in atari is no
  // defended cut. With two liberties it is.
  const struct {
    std::initializer_list<TPoint> ajouts;
    bool defendue;
  } cas[] = {{{{4, 4}, {5, 4}}, false}, {{{4, 4}}, true}};
  for (const auto& c : cas) {
    TPlateau goban = preparecoupe();
    defense(goban, {6, 5}, c.ajouts);
    Cartes m;
    criterepossibles(goban, m);
    EXPECT_EQ(m.coupure[indice(6, 5)] > 0, c.defendue) << c.ajouts.size();
    EXPECT_EQ(dansliste(m.candidats, {6, 5}), c.defendue) << c.ajouts.size();
  }
}

TEST(CoupuresDangereusesPossibles, TheComputersCutsWithTheRolesSwapped) {
  // The position with the colours swapped: black cuts white's shape on (5, 5).
  const char* inverse = R"(
.........
.........
.....O...
....XO...
.....O...
..OO.....
.........
.........
.........)";
  const struct {
    const char* nom;
    void (*cartes)(Cartes&, int32_t);
    bool nul;
  } cas[] = {
      {"nothing given", [](Cartes&, int32_t) {}, false},
      {"the computer's survival", [](Cartes& m, int32_t v) { m.survieordi[indice(5, 5)] = v; },
       true},
      {"the player's fortification", [](Cartes& m, int32_t v) { m.fortifjoueur[indice(5, 5)] = v; },
       true},
      {"the computer's invasion", [](Cartes& m, int32_t v) { m.invasionordi[indice(5, 5)] = v; },
       true},
      {"the player's survival is no score of the cut",
       [](Cartes& m, int32_t v) { m.surviejoueur[indice(5, 5)] = v; }, false},
  };
  for (const auto& c : cas) {
    TPlateau goban = positioncoupures(inverse);
    faiblesjoueur = faibles();
    liesaunfortjoueur = essai::cartede({{6, 3}, {6, 4}});
    joueessai(goban, true, 5, 5, faibles()).comptemorts = 1;
    Cartes m;
    maxcoupureordi = 0;
    criterepossibles(goban, m);
    const int32_t v = m.coupure[indice(5, 5)];
    ASSERT_GE(v, 60) << c.nom;
    EXPECT_EQ(maxcoupureordi, v);
    EXPECT_TRUE(dansliste(m.candidats, {5, 5}));
    Cartes m2;
    c.cartes(m2, v);
    criterepossibles(goban, m2);
    EXPECT_EQ(m2.coupure[indice(5, 5)], c.nul ? 0 : v) << c.nom;
  }
}

TEST(ConsequencesDuCoup, TheOtherSidesStonesThatDieJoinTheExcludedOnes) {
  // The player's record at (5, 5) flags black's weak chain dead; the computer's record at
  // (5, 5) does not. The weak stones are counted and marked once.
  TPlateau goban = preparecoupe();
  joueessai(goban, true, 5, 5);
  TCarte exclus = cartezero;
  int32_t morts = 0;
  const essai::Instantane avant = essai::Instantane::de(goban);
  const TCarte yeux = carteyeux;
  consequencesducoup(goban, exclus, cartezero, morts, 0, 0, 4, 5, 5, 1);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(carteyeux, yeux);
  EXPECT_EQ(morts, 3);
  for (const TPoint p : {TPoint{3, 6}, TPoint{4, 6}, TPoint{5, 6}}) {
    EXPECT_EQ(exclus[indice(p.x, p.y)], 1) << p;
    EXPECT_NE(analysesparpointordi[indice(5, 5)].cartedrapeaux[indice(p.x, p.y)] & 0x100, 0) << p;
    EXPECT_NE(analysesparpointordi[indice(p.x, p.y)].cartedrapeaux[indice(p.x, p.y)] & 0x100, 0)
        << p;
  }
  // Already excluded: not counted again.
  morts = 0;
  consequencesducoup(goban, exclus, cartezero, morts, 0, 0, 4, 5, 5, 1);
  EXPECT_EQ(morts, 0);
}

TEST(CoupuresFlou, TheHooksChangeNothing) {
  TPlateau goban = preparecoupe();
  TCarteEntiers a = cartenulleentiers, b = cartenulleentiers;
  a[7] = 3;
  b[9] = 4;
  TListeNoeud liste;
  liste.ajoute(2, 2);
  maxcoupurejoueur = 11;
  maxcoupureordi = 12;
  const essai::Instantane avant = essai::Instantane::de(goban);
  const TCarte yeux = carteyeux, territoire = carteterritoire;
  std::vector<std::string> traces;
  crochettrace = [](std::string_view) { ADD_FAILURE() << "a trace line"; };
  empechecoupureflou(goban, a, b, a, b, faiblesordi, noir, blanc, liste, 5);
  coupureflouordi(goban, a, a, b, a, b, liste);
  crochettrace = nullptr;
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(a[7], 3);
  EXPECT_EQ(b[9], 4);
  EXPECT_EQ(liste.nombre(), 1);
  EXPECT_EQ(maxcoupurejoueur, 11);
  EXPECT_EQ(maxcoupureordi, 12);
  EXPECT_EQ(carteyeux, yeux);
  EXPECT_EQ(carteterritoire, territoire);
}

}  // namespace
}  // namespace moteur
