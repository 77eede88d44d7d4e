// New dangerous cuts: the groups a player's trial stone reaches, the gates of both criteria, the
// weak stones a cut joins, the urgency of the computer's cuts, the equal values of equivalent
// cut points, and the role and counter maps of the player's adjustment passes.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/capture/outils.h"
#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::joueessai;
using essai::positioncoupures;

int32_t ind(TPoint p) { return indice(p.x, p.y); }

// The criteria's maps, all zero unless a test sets them.
struct Cartes {
  TCarteEntiers coupure = cartenulleentiers;
  TCarteEntiers invasionordi = cartenulleentiers, invasionjoueur = cartenulleentiers;
  TCarteEntiers survie = cartenulleentiers, fortif = cartenulleentiers;
  TListeNoeud candidats{};
};

void critereJoueur(TPlateau& goban, Cartes& m) {
  const essai::Instantane avant = essai::Instantane::de(goban);
  const TCarte yeux = carteyeux;
  nouvellescoupuresjoueur(goban, m.coupure, m.survie, m.survie, m.fortif, m.fortif, m.invasionordi,
                          m.invasionjoueur, m.candidats);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(carteyeux, yeux);
}

void critereOrdi(TPlateau& goban, Cartes& m) {
  const essai::Instantane avant = essai::Instantane::de(goban);
  const TCarte yeux = carteyeux;
  nouvellescoupuresordi(goban, m.coupure, m.invasionordi, m.invasionjoueur, m.survie, m.fortif,
                        m.candidats);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  EXPECT_EQ(carteyeux, yeux);
}

// The chain through p marked 1 in `carte`.
void marquechaine(const TPlateau& goban, TCarte& carte, TPoint p) {
  const TCarte c = essai::chaine(goban, p.x, p.y);
  for (int32_t i = 0; i < 361; ++i)
    if (c[i] != 0) carte[i] = 1;
}

// A candidate point p of both sides whose cut side's record says the move reaches a group and
// holds a critical link, and whose cutter's record says the move links to a strong stone.
void candidatcoupure(const TPlateau& goban, bool joueurcoupe, TPoint p) {
  TAnalysePoint& coupeur = joueessai(goban, !joueurcoupe, p.x, p.y);
  coupeur.lieaufort = 1;
  TAnalysePoint& coupe = joueessai(goban, joueurcoupe, p.x, p.y);
  coupe.compteconnexion = 1;
  coupe.drapeauxpoint = lienspaires | liencritique;
}

// The cut side's chains a (threatened, weak, dead in its criteria map) and b, both gaining a
// link by a move on p, which the cutter's stone on p separates: a critical pair in the table.
void separation(const TPlateau& goban, bool joueurcoupe, TPoint p, TPoint a, TPoint b) {
  const uint8_t gain = joueurcoupe ? gainordi : gainjoueur;
  const uint8_t critique = joueurcoupe ? critiqueordi : critiquejoueur;
  ajouteliaison(ind(p), ind(a), ind(a), gain);
  ajouteliaison(ind(p), ind(b), ind(b), gain);
  ajouteliaison(ind(p), ind(a), ind(b), critique);
  ajouteliaison(ind(p), ind(b), ind(a), critique);
  marquechaine(goban, joueurcoupe ? faiblesordi : faiblesjoueur, a);
  marquechaine(goban, joueurcoupe ? pionsmortscritereordi : pionsmortscriterejoueur, a);
}

// Black's chains (5, 2)-(5, 3) and (5, 6)-(5, 7) with two empty points between: a white stone
// on either cuts them, and white's wall below then takes the space around the cut-off chain.
constexpr const char* deuxchaines = R"(
.........
.........
.........
.........
.XX..XX..
.........
.OOOOOOO.
.........
.........)";

TPlateau preparejoueur(const char* diagramme = deuxchaines, int32_t niveau = 7) {
  const TPlateau goban = positioncoupures(diagramme, niveau);
  dimensionnetableliaisons();
  maxcoupurejoueur = 0;
  return goban;
}

// The value the player's criterion gives the cut on p when p alone is examined.
int32_t valeurseule(TPoint p) {
  TPlateau goban = preparejoueur();
  candidatcoupure(goban, true, p);
  separation(goban, true, p, {5, 2}, {5, 6});
  Cartes m;
  critereJoueur(goban, m);
  return m.coupure[ind(p)];
}

TEST(TestConnexionCache2, CountsThePlayersGroupsTheStoneConnectsTo) {
  const struct {
    const char* diagramme;
    TPoint coup;
    int32_t groupes;
  } cas[] = {
      {R"(
.X.......
..O.O....
...X.....
.........
.........
.........
.........
.........
.........)",
       {2, 4},
       2},
      {R"(
.........
..O.O....
...X.....
.........
.........
.........
.........
.........
.........)",
       {2, 4},
       1},
      {R"(
.........
.O.......
.........
.........
.........
.........
.........
.........
.........)",
       {2, 4},
       0},
  };
  for (const auto& c : cas) {
    const TPlateau goban = positioncoupures(c.diagramme);
    const essai::Instantane avant = essai::Instantane::de(goban);
    TAnalysePoint& a = joueessai(goban, false, c.coup.x, c.coup.y);
    essai::comptegroupes(goban, false, c.coup.x, c.coup.y);
    EXPECT_EQ(a.compteconnexion, c.groupes) << c.diagramme;
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
    if (c.groupes > 0) {
      EXPECT_NE(a.cartedrapeaux[indice(2, 3)] & 0x20, 0);
    }
  }
  // A stone dead after the move counts nothing.
  const TPlateau goban = positioncoupures(cas[0].diagramme);
  TAnalysePoint& a = joueessai(goban, false, 2, 4, essai::cartede({{2, 4}}));
  a.compteconnexion = 3;
  essai::comptegroupes(goban, false, 2, 4);
  EXPECT_EQ(a.compteconnexion, 0);
}

TEST(NouvellesCoupuresJoueur, ASeparationOfAWeakChainIsADangerousCut) {
  TPlateau goban = preparejoueur();
  candidatcoupure(goban, true, {5, 4});
  separation(goban, true, {5, 4}, {5, 2}, {5, 6});
  Cartes m;
  critereJoueur(goban, m);
  const int32_t v = m.coupure[indice(5, 4)];
  EXPECT_GT(v, 0);
  EXPECT_EQ(maxcoupurejoueur, v);
  ASSERT_EQ(m.candidats.nombre(), 1);
  EXPECT_EQ(m.candidats[1], (TPoint{5, 4}));
  // The threatened stones and the point carry the threat mark in the computer's record.
  const TAnalysePoint& r = analysesparpointordi[indice(5, 4)];
  for (const TPoint q : {TPoint{5, 2}, TPoint{5, 3}, TPoint{5, 4}})
    EXPECT_NE(r.cartedrapeaux[ind(q)] & 0x100, 0) << q;
  EXPECT_EQ(r.cartedrapeaux[indice(5, 6)] & 0x100, 0);
}

TEST(NouvellesCoupures, NothingAtTheLevelsOneToThree) {
  for (int32_t niveau : {1, 2, 3}) {
    TPlateau goban = preparejoueur(deuxchaines, niveau);
    candidatcoupure(goban, true, {5, 4});
    separation(goban, true, {5, 4}, {5, 2}, {5, 6});
    candidatcoupure(goban, false, {5, 5});
    separation(goban, false, {5, 5}, {5, 6}, {5, 2});
    coinsoccupes = 1;
    Cartes m;
    critereJoueur(goban, m);
    critereOrdi(goban, m);
    EXPECT_EQ(m.coupure, cartenulleentiers) << niveau;
    EXPECT_EQ(m.candidats.nombre(), 0) << niveau;
    EXPECT_EQ(maxcoupurejoueur + maxcoupureordi, 0) << niveau;
  }
}

// The computer's cut on (5, 4) between white's chains (5, 2)-(5, 3) and (5, 6)-(5, 7).
constexpr const char* deuxchainesblanches = R"(
.........
.........
.........
.........
.OO..OO..
.........
.........
.........
.........)";

TPlateau prepareordi() {
  const TPlateau goban = positioncoupures(deuxchainesblanches);
  dimensionnetableliaisons();
  candidatcoupure(goban, false, {5, 4});
  separation(goban, false, {5, 4}, {5, 2}, {5, 6});
  coinsoccupes = 1;
  modejoseki = 0;
  maxcoupureordi = 0;
  return goban;
}

TEST(NouvellesCoupuresOrdi, IdlesWhileACornerIsEmptyOrInJosekiMode) {
  const struct {
    const char* nom;
    uint8_t coins, joseki;
    bool ecrit;
  } cas[] = {
      {"corners taken", 1, 0, true},
      {"a corner empty", 0, 0, false},
      {"joseki mode", 1, 1, false},
  };
  for (const auto& c : cas) {
    TPlateau goban = prepareordi();
    coinsoccupes = c.coins;
    modejoseki = c.joseki;
    Cartes m;
    critereOrdi(goban, m);
    EXPECT_EQ(m.coupure[indice(5, 4)] > 0, c.ecrit) << c.nom;
    EXPECT_EQ(maxcoupureordi > 0, c.ecrit) << c.nom;
    EXPECT_EQ(m.candidats.nombre(), c.ecrit ? 1 : 0) << c.nom;
  }
}

TEST(NouvellesCoupuresOrdi, InUrgentPositionsASmallCutKeepsATenth) {
  TPlateau goban = prepareordi();
  Cartes m;
  critereOrdi(goban, m);
  const int32_t v = m.coupure[indice(5, 4)];
  ASSERT_GE(v, 40);  // two white stones cut off, 20 each at least
  // Another criterion's maximum above 3 makes the position urgent (the first one counts as it
  // is): two cut stones are fewer than U - 1 for any such U.
  const struct {
    int32_t* maximum;
    int32_t valeur, attendu;
  } cas[] = {
      {&maxcritereordi1, 10, v / 10},
      {&maxsurvie, 10, v / 10},
      {&maxfortification, 10, v / 10},
      {&coupforcemin, 10, v / 10},
      {&maxsurvie, 3, v},
      {&maxcritereordi2, 3, v},
      {&maxcritereordi2, 4, v / 10},
      {&maxcoupurejoueur, 100, v / 10},
      {&maxcoupurejoueur, 39, v},
      {&maxcritereordi1, 3, v},
  };
  for (const auto& c : cas) {
    goban = prepareordi();
    *c.maximum = c.valeur;
    Cartes u;
    critereOrdi(goban, u);
    EXPECT_EQ(u.coupure[indice(5, 4)], c.attendu) << c.valeur;
    *c.maximum = 0;
  }
}

TEST(NouvellesCoupuresOrdi, ThePlayersSurvivalOrFortificationCountsAgainstTheCutStones) {
  TPlateau goban = prepareordi();
  Cartes m;
  critereOrdi(goban, m);
  const int32_t v = m.coupure[indice(5, 4)];
  ASSERT_GE(v, 40);
  // 20 of survival stands for one of the two cut stones.
  goban = prepareordi();
  Cartes s;
  s.survie[indice(5, 4)] = 20;
  critereOrdi(goban, s);
  EXPECT_EQ(s.coupure[indice(5, 4)], v - 20);
  goban = prepareordi();
  Cartes f;
  f.fortif[indice(5, 4)] = 45;
  critereOrdi(goban, f);
  EXPECT_EQ(f.coupure[indice(5, 4)], v - 40);
}

// White's weak stones beside (5, 5) that the player's stone there joins: (4, 5), and (6, 5)
// when `deux`. Nothing else makes the cut.
TPlateau faiblesjoints(bool deux, int32_t niveau = 7) {
  const TPlateau goban = preparejoueur(deux ? R"(
.........
.........
.........
....O....
.........
....O....
.........
.........
.........)"
                                            : R"(
.........
.........
.........
....O....
.........
.........
.........
.........
.........)",
                                       niveau);
  candidatcoupure(goban, true, {5, 5});
  TAnalysePoint& r = analysesparpointjoueur[indice(5, 5)];
  r.touchefaible = 1;
  for (const TPoint s : {TPoint{4, 5}, TPoint{6, 5}}) {
    if (goban[ind(s)] != blanc) continue;
    faiblesjoueur[ind(s)] = 1;
    r.cartedrapeaux[ind(s)] |= 0x20;
  }
  return goban;
}

TEST(NouvellesCoupuresJoueur, OneWeakStoneJoinedIsNoDangerousCutTwoAre) {
  TPlateau goban = faiblesjoints(false);
  Cartes un;
  critereJoueur(goban, un);
  EXPECT_EQ(un.coupure, cartenulleentiers);
  EXPECT_EQ(un.candidats.nombre(), 0);
  EXPECT_EQ(maxcoupurejoueur, 0);

  goban = faiblesjoints(true);
  Cartes deux;
  critereJoueur(goban, deux);
  EXPECT_GE(deux.coupure[indice(5, 5)], 40);  // 20 per weak stone joined
  EXPECT_EQ(deux.candidats.nombre(), 1);
  // Both weak stones carry the threat mark in the computer's record of the point.
  for (const TPoint s : {TPoint{4, 5}, TPoint{6, 5}})
    EXPECT_NE(analysesparpointordi[indice(5, 5)].cartedrapeaux[ind(s)] & 0x100, 0) << s;
  // A weak stone the record marks as linked elsewhere (bit 0x10) does not count.
  goban = faiblesjoints(true);
  analysesparpointjoueur[indice(6, 5)].marquespoint[indice(6, 5)] = 0x10;
  Cartes marque;
  critereJoueur(goban, marque);
  EXPECT_EQ(marque.coupure, cartenulleentiers);
}

TEST(NouvellesCoupuresJoueur, TwoCutPointsThreateningTheSameChainsEndEqualAndLarger) {
  const int32_t v1 = valeurseule({5, 4}), v2 = valeurseule({5, 5});
  ASSERT_GT(v1, 0);
  ASSERT_GT(v2, 0);
  ASSERT_NE(v1, v2);
  TPlateau goban = preparejoueur();
  for (const TPoint p : {TPoint{5, 4}, TPoint{5, 5}}) {
    candidatcoupure(goban, true, p);
    separation(goban, true, p, {5, 2}, {5, 6});
  }
  Cartes m;
  critereJoueur(goban, m);
  EXPECT_EQ(m.coupure[indice(5, 4)], std::max(v1, v2));
  EXPECT_EQ(m.coupure[indice(5, 5)], std::max(v1, v2));
}

// A computer's candidate s that would answer the separation of (5, 2) from (5, 6): its move
// links the pair.
void defense(const TPlateau& goban, TPoint s, TPoint a, TPoint b) {
  joueessai(goban, true, s.x, s.y).drapeauxpoint = lienspaires;
  ajouteliaison(ind(s), ind(a), ind(b), liaisonordi);
  ajouteliaison(ind(s), ind(b), ind(a), liaisonordi);
}

TEST(NouvellesCoupuresJoueur, TheCutsValueSpreadsToThePointsThatDefendItsSeparations) {
  TPlateau goban = preparejoueur();
  candidatcoupure(goban, true, {5, 4});
  separation(goban, true, {5, 4}, {5, 2}, {5, 6});
  defense(goban, {4, 4}, {5, 2}, {5, 6});
  Cartes m;
  critereJoueur(goban, m);
  const int32_t v = m.coupure[indice(5, 4)];
  ASSERT_GT(v, 0);
  EXPECT_EQ(m.coupure[indice(4, 4)], v);
  EXPECT_EQ(m.candidats.nombre(), 2);
  // The defence point shares the cut's threat marks, and its own point is marked.
  const TAnalysePoint& d = analysesparpointordi[indice(4, 4)];
  for (const TPoint q : {TPoint{5, 2}, TPoint{5, 3}, TPoint{4, 4}})
    EXPECT_NE(d.cartedrapeaux[ind(q)] & 0x100, 0) << q;
}

TEST(NouvellesCoupuresJoueur, TheRoleMapsOfAnEarlierRunAreNotRead) {
  // A first run leaves (4, 4) as the defence point of the cut on (5, 4). In the second run the
  // point is no candidate of the player any more, yet the map handed in still holds its value
  // and the computer's record still carries its threat mark.
  TPlateau goban = preparejoueur();
  candidatcoupure(goban, true, {5, 4});
  separation(goban, true, {5, 4}, {5, 2}, {5, 6});
  defense(goban, {4, 4}, {5, 2}, {5, 6});
  Cartes m;
  critereJoueur(goban, m);
  const int32_t v = m.coupure[indice(5, 4)];
  ASSERT_GT(v, 0);
  ASSERT_EQ(m.coupure[indice(4, 4)], v);

  pointscandidatsjoueur[indice(5, 4)] = 0;
  Cartes suite;
  suite.coupure[indice(5, 4)] = v;
  ASSERT_GT(maxcoupurejoueur, 0);
  critereJoueur(goban, suite);
  EXPECT_EQ(suite.coupure[indice(4, 4)], 0);
  EXPECT_EQ(suite.coupure[indice(5, 4)], v);
  EXPECT_EQ(suite.candidats.nombre(), 0);
}

TEST(NouvellesCoupuresJoueur, TheDefenceCountersAreEachCutPointsOwn) {
  // Two cuts of different pairs, in scan order: (3, 5) separates (2, 5) from (3, 7) and is
  // defended by (2, 6); (5, 4) separates (5, 2) from (5, 6), which (2, 6) does not defend.
  // (2, 6) gets the first cut's value only, however large the second.
  const char* quatrechaines = R"(
.........
....X....
...O..X..
....O....
.XX..XX..
.........
.OOOOOOO.
.........
.........)";
  const auto prepare = [&](bool premiere, bool seconde) {
    TPlateau goban = preparejoueur(quatrechaines);
    if (premiere) {
      candidatcoupure(goban, true, {3, 5});
      separation(goban, true, {3, 5}, {2, 5}, {3, 7});
      // Its worth: two weak white stones it joins.
      TAnalysePoint& r = analysesparpointjoueur[indice(3, 5)];
      r.touchefaible = 1;
      for (const TPoint s : {TPoint{3, 4}, TPoint{4, 5}}) {
        faiblesjoueur[ind(s)] = 1;
        r.cartedrapeaux[ind(s)] |= 0x20;
      }
    }
    if (seconde) {
      candidatcoupure(goban, true, {5, 4});
      separation(goban, true, {5, 4}, {5, 2}, {5, 6});
    }
    defense(goban, {2, 6}, {2, 5}, {3, 7});
    return goban;
  };
  TPlateau goban = prepare(true, false);
  Cartes premiere;
  critereJoueur(goban, premiere);
  goban = prepare(false, true);
  Cartes seconde;
  critereJoueur(goban, seconde);
  const int32_t v1 = premiere.coupure[indice(3, 5)], v2 = seconde.coupure[indice(5, 4)];
  ASSERT_GT(v1, 0);
  ASSERT_GT(v2, v1);
  EXPECT_EQ(premiere.coupure[indice(2, 6)], v1);
  EXPECT_EQ(seconde.coupure[indice(2, 6)], 0);

  goban = prepare(true, true);
  Cartes deux;
  critereJoueur(goban, deux);
  EXPECT_EQ(deux.coupure[indice(3, 5)], v1);
  EXPECT_EQ(deux.coupure[indice(5, 4)], v2);
  EXPECT_EQ(deux.coupure[indice(2, 6)], v1);
}

TEST(ReduitCoupuresPartagees, ACutWhosePartnersAreAllThreatenedElsewhereIsWorthLess) {
  // The cut on (5, 4): its partner chains (5, 6) and (5, 7) (role bit 2) are threatened by two
  // and one other separations; (5, 2) is threatened by this one (bits 1 and 2) and not read.
  preparejoueur();
  static TCartesRoles roles;
  for (TCarte& r : roles) r = cartezero;
  TCarte& r = roles[indice(5, 4)];
  r[indice(5, 6)] = 2;
  r[indice(5, 7)] = 2;
  r[indice(5, 2)] = 3;
  analysesparpointordi[indice(5, 4)].cartedrapeaux[indice(5, 4)] = 0x100;
  const struct {
    uint8_t e56, e57, e52;
    int32_t attendu;
  } cas[] = {
      {2, 1, 0, 30},  // divided by the largest involvement plus one
      {2, 0, 9, 90},  // a partner threatened nowhere else: the cut keeps its value
      {0, 0, 9, 90},
  };
  for (const auto& c : cas) {
    TCarte implication = cartezero;
    implication[indice(5, 6)] = c.e56;
    implication[indice(5, 7)] = c.e57;
    implication[indice(5, 2)] = c.e52;
    TCarteEntiers coupure = cartenulleentiers;
    coupure[indice(5, 4)] = 90;
    reduitcoupurespartagees(coupure, roles, implication);
    EXPECT_EQ(coupure[indice(5, 4)], c.attendu) << int(c.e56) << int(c.e57);
  }
  // Without its own threat mark the point is not a cut of the run.
  analysesparpointordi[indice(5, 4)].cartedrapeaux[indice(5, 4)] = 0;
  TCarte implication = cartezero;
  implication[indice(5, 6)] = 2;
  implication[indice(5, 7)] = 2;
  TCarteEntiers coupure = cartenulleentiers;
  coupure[indice(5, 4)] = 90;
  reduitcoupurespartagees(coupure, roles, implication);
  EXPECT_EQ(coupure[indice(5, 4)], 90);
}

TEST(SeparationConfirmee, TheTestsInTheirOrder) {
  // a = (5, 2), b = (5, 6), the cut on (5, 4); each case sets what it needs.
  const struct {
    const char* nom;
    void (*prepare)(TCarte& a4, TCarte& z4);
    bool attendu;
  } cas[] = {
      {"a dead in the cut side's criteria map, b not",
       [](TCarte&, TCarte&) { pionsmortscritereordi[indice(5, 2)] = 1; }, true},
      {"both dead in the criteria map, nothing else",
       [](TCarte&, TCarte&) {
         pionsmortscritereordi[indice(5, 2)] = 1;
         pionsmortscritereordi[indice(5, 6)] = 1;
       },
       false},
      {"a dead after the cutter's move, b unlinked",
       [](TCarte&, TCarte&) {
         analysesparpointjoueur[indice(5, 4)].mortspremierelecture[indice(5, 2)] = 1;
       },
       true},
      {"a dead after the cutter's move, b linked elsewhere",
       [](TCarte&, TCarte&) {
         analysesparpointjoueur[indice(5, 4)].mortspremierelecture[indice(5, 2)] = 1;
         analysesparpointordi[indice(5, 6)].marquespoint[indice(5, 6)] = 0x08;
       },
       true},  // the fifth test still holds it
      {"a dies after the cut, b does not", [](TCarte& a4, TCarte&) { a4[indice(5, 2)] = 4; }, true},
      {"a dead after the cut side's own move",
       [](TCarte& a4, TCarte&) {
         a4[indice(5, 2)] = 4;
         a4[indice(5, 6)] = 4;
         analysesparpointordi[indice(5, 4)].mortspremierelecture[indice(5, 2)] = 1;
       },
       false},
      {"both die, a dead already, b not",
       [](TCarte& a4, TCarte& z4) {
         a4[indice(5, 2)] = a4[indice(5, 6)] = 4;
         z4[indice(5, 2)] = 4;
       },
       true},
      {"both die, both dead already",
       [](TCarte& a4, TCarte& z4) {
         a4[indice(5, 2)] = a4[indice(5, 6)] = 4;
         z4[indice(5, 2)] = z4[indice(5, 6)] = 4;
       },
       false},
      {"nothing", [](TCarte&, TCarte&) {}, false},
  };
  for (const auto& c : cas) {
    const TPlateau goban = preparejoueur();
    joueessai(goban, false, 5, 4);
    joueessai(goban, true, 5, 4);
    TCarte a4 = cartezero, z4 = cartezero;
    c.prepare(a4, z4);
    EXPECT_EQ(separationconfirmee(a4, 5, 4, indice(5, 2), indice(5, 6), z4), c.attendu) << c.nom;
  }
}

}  // namespace
}  // namespace moteur
