// The values the reasons of the computer's fortification give on small positions worked out by
// hand: each case says which stones a move serves, what it is worth (20 a stone, or the base
// value of the point when larger) and which code it leaves, and a variant where one input is
// turned round shows the value move with it.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/strength/fortificationinterne.h"
#include "tests/engine/strength/fortificationcommun.h"

namespace moteur {
namespace {

using essai::Fortif;
using fortif::TFortification;

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// A case of a table: its name, what it changes, and the value and code expected at the move.
struct Cas {
  const char* nom;
  std::function<void(Fortif&)> avant;
  std::function<void(Fortif&, TFortification&)> apres;
  int32_t valeur;
  uint8_t code;
};

// One run of a single reason on a drawn position: `avant` sets the inputs the gate and the
// preparation read, `apres` those the reasons before it would have left.
struct Raison {
  std::unique_ptr<Fortif> f;
  std::unique_ptr<TFortification> t;

  Raison(const char* diagramme, const std::function<void(Fortif&)>& avant,
         const std::function<void(Fortif&, TFortification&)>& apres, bool groupes,
         void (*raison)(TFortification&)) {
    f = std::make_unique<Fortif>(diagramme);
    avant(*f);
    t = f->travail();
    EXPECT_TRUE(fortif::entree(*t));
    fortif::preparation(*t);
    if (groupes) fortif::passegroupes(*t);
    if (apres) apres(*f, *t);
    raison(*t);
  }
  int32_t valeur(int32_t x, int32_t y) const { return f->fortification[i(x, y)]; }
  int32_t code(int32_t x, int32_t y) const { return f->coups[i(x, y)]; }
  // The reason code the record of the move (x, y) gives the stone (a, b).
  int32_t marque(int32_t x, int32_t y, int32_t a, int32_t b) const {
    return analysesparpointordi[i(x, y)].marquespoint[i(a, b)];
  }
  bool sert(int32_t a, int32_t b) const { return t->pionsfaibleslies[i(a, b)] != 0; }
  // The case's value and code at the move, its code in the move's record on the stones it
  // serves and nothing on the others.
  void verifie(const Cas& c, TPoint coup, std::initializer_list<TPoint> servis,
               std::initializer_list<TPoint> autres = {}) const {
    EXPECT_EQ(valeur(coup.x, coup.y), c.valeur) << c.nom;
    EXPECT_EQ(code(coup.x, coup.y), c.code) << c.nom;
    for (const TPoint q : servis) EXPECT_EQ(marque(coup.x, coup.y, q.x, q.y), c.code) << c.nom << q;
    for (const TPoint q : autres) EXPECT_EQ(marque(coup.x, coup.y, q.x, q.y), 0) << c.nom << q;
  }
};

// The run of a case on the reason's position: the reason's set-up, then the case's changes.
Raison lance(const Cas& c, const char* diagramme, void (*installe)(Fortif&), bool groupes,
             void (*raison)(TFortification&)) {
  return Raison(
      diagramme,
      [&](Fortif& f) {
        installe(f);
        if (c.avant) c.avant(f);
      },
      c.apres, groupes, raison);
}

// ---------------------------------------------------------------------------
// Reason 6, link. The move (5, 5) joins the weak (4, 4) diagonally to the strong (6, 6)-(6, 7),
// whose (6, 7) the group pass made strong (class 1 in a group with a class-0 stone): one weak
// stone served, one reclassified stone in the zone, so v = max(1, tv - 1).

constexpr const char* kLiaison = R"(
.........
.........
.........
...X.....
.........
.....XX..
.........
.........
.........)";

void installeliaison(Fortif& f, uint8_t classe67, uint8_t tv) {
  f.faibles({{4, 4}}, 1);
  f.faibles({{6, 7}}, classe67);
  grandsgroupes[i(4, 4)] = TAppartenanceGroupe{1, 1, noir};
  grandsgroupes[i(6, 6)] = grandsgroupes[i(6, 7)] = TAppartenanceGroupe{2, 2, noir};
  f.candidats({{5, 5}});
  f.tv[i(5, 5)] = tv;
  analysesparpointordi[i(5, 5)].cartedrapeaux[i(5, 5)] |= 0x20;
}

TEST(RaisonLiaison, TheBaseValueLessTheStonesTheGroupPassMadeStrong) {
  struct C {
    const char* nom;
    uint8_t classe67, tv;
    int32_t valeur;
    bool sert67;
  } cas[] = {
      {"tv 4, one reclassified stone: 4 - 1", 1, 4, 60, false},
      {"tv 0: the served stone alone", 1, 0, 20, false},
      {"a class-2 stone stays weak and is served", 2, 0, 40, true},
      {"tv 4 and nothing reclassified", 2, 4, 80, true},
  };
  for (const C& c : cas) {
    Raison r(
        kLiaison, [&](Fortif& f) { installeliaison(f, c.classe67, c.tv); }, nullptr, true,
        fortif::raisonliaison);
    EXPECT_EQ(r.valeur(5, 5), c.valeur) << c.nom;
    EXPECT_EQ(r.code(5, 5), 2) << c.nom;
    EXPECT_EQ(r.t->candidatslien[i(5, 5)], 1) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 4, 4), 2) << c.nom;
    EXPECT_TRUE(r.sert(4, 4)) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 6, 7), c.sert67 ? 2 : 0) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 6, 6), 0) << c.nom;  // strong: not served
  }
}

// ---------------------------------------------------------------------------
// Reason 7, link through the cut zone. The stones the move's record flags as threatened by a
// cut at (5, 5): the weak (2, 2) alive and (2, 8) dead after the move, the strong (8, 8); the
// weak (8, 2) carries no flag. One living weak stone: v = max(1, tv); both weak flagged stones
// are served.

constexpr const char* kCoins = R"(
.........
.X.....X.
.........
.........
.........
.........
.........
.X.....X.
.........)";

void installecoupure(Fortif& f, uint8_t tv, uint8_t touche) {
  f.faibles({{2, 2}, {2, 8}, {8, 2}}, 1);
  f.candidats({{5, 5}});
  f.tv[i(5, 5)] = tv;
  TAnalysePoint& a = analysesparpointordi[i(5, 5)];
  a.touchefaible = touche;
  for (const TPoint p : {TPoint{5, 5}, TPoint{2, 2}, TPoint{2, 8}, TPoint{8, 8}})
    a.cartedrapeaux[i(p.x, p.y)] |= 0x100;
  a.cartemortsapres[i(2, 8)] = 1;
}

TEST(RaisonLiaisonCoupure, TheLivingWeakStonesOfTheCutZone) {
  struct C {
    const char* nom;
    uint8_t tv, touche;
    int32_t valeur;
  } cas[] = {
      {"one living weak stone", 0, 1, 20},
      {"the base value when larger", 2, 1, 40},
      {"a move that touches no weak chain", 2, 0, 0},
  };
  for (const C& c : cas) {
    Raison r(
        kCoins, [&](Fortif& f) { installecoupure(f, c.tv, c.touche); }, nullptr, true,
        fortif::raisonliaisoncoupure);
    EXPECT_EQ(r.valeur(5, 5), c.valeur) << c.nom;
    EXPECT_EQ(r.code(5, 5), c.valeur > 0 ? 2 : 0) << c.nom;
    const int32_t servi = c.valeur > 0 ? 2 : 0;
    EXPECT_EQ(r.marque(5, 5, 2, 2), servi) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 2, 8), servi) << c.nom;  // dead, served all the same
    EXPECT_EQ(r.marque(5, 5, 8, 2), 0) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 8, 8), 0) << c.nom;
    EXPECT_EQ(r.sert(2, 8), c.valeur > 0) << c.nom;
  }
}

// ---------------------------------------------------------------------------
// Reason 9, link by killing. Black (4, 5) kills white's (5, 5)-(6, 5), which touches the
// strong (5, 6): the weak (5, 4) beside the killed chain is served. The weak (7, 5) touches it
// too but dies after the move, so it neither starts the zone nor counts.

constexpr const char* kMiseAMort = R"(
.........
.........
.........
.........
...XOX...
....O....
....X....
.........
.........)";

void installemiseamort(Fortif& f) {
  f.faibles({{5, 4}, {7, 5}}, 1);
  f.candidats({{4, 5}});
  const int32_t p = i(4, 5);
  analysesparpointordi[p].comptemorts = 1;
  (*f.mObis)[p][i(5, 5)] = (*f.mObis)[p][i(6, 5)] = 1;
  (*f.mObis)[p][i(7, 5)] = 1;
}

TEST(RaisonLiaisonMiseAMort, TheWeakNeighboursOfAKilledChainThatTouchesAStrongStone) {
  const Cas cas[] = {
      {"the served stone alone", nullptr, nullptr, 20, 2},
      {"the base value when larger", [](Fortif& f) { f.tv[i(4, 5)] = 3; }, nullptr, 60, 2},
      {"the killed chain touches no strong stone",
       [](Fortif& f) {
         f.faibles({{5, 6}}, 1);
       },
       nullptr, 0, 0},
      {"the move kills nothing",
       [](Fortif& f) { (*f.mObis)[i(4, 5)][i(5, 5)] = (*f.mObis)[i(4, 5)][i(6, 5)] = 0; }, nullptr,
       0, 0},
      {"the chain was dead before the move",
       [](Fortif&) { pionsmortssiordijoue[i(5, 5)] = pionsmortssiordijoue[i(6, 5)] = 1; }, nullptr,
       0, 0},
      {"no kill value in the record",
       [](Fortif&) { analysesparpointordi[i(4, 5)].comptemorts = 0; }, nullptr, 0, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kMiseAMort, installemiseamort, true, fortif::raisonliaisonmiseamort);
    r.verifie(c, {4, 5}, {{5, 4}}, {{7, 5}});
    EXPECT_FALSE(r.sert(7, 5)) << c.nom;
    pionsmortssiordijoue = cartezero;
  }
}

// ---------------------------------------------------------------------------
// Reason 10, escape. The weak (3, 3) has open space on its right: (3, 5) lies in the escape
// area and jumps back to it; (3, 4), next to the stone, is not an escape point and links only
// through the hypothetical stone, which class 2 or 3 allows.

constexpr const char* kEvasion = R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)";

TEST(RaisonEvasion, AnEscapePointLinkedToTheWeakChain) {
  struct C {
    const char* nom;
    uint8_t classe;
    bool avec34;  // (3, 4) a candidate too
    std::function<void(Fortif&, TFortification&)> apres;
    int32_t valeur35, valeur34;
  } cas[] = {
      {"an escape point", 1, false, nullptr, 20, 0},
      {"the base value when larger", 1, false,
       [](Fortif& f, TFortification&) { f.tv[i(3, 5)] = 3; }, 60, 0},
      {"a point the link reason refused", 1, false,
       [](Fortif&, TFortification& t) { t.candidatslien[i(3, 5)] = 2; }, 0, 0},
      {"a refused trial stone", 1, false,
       [](Fortif& f, TFortification&) { (*f.mO)[i(3, 5)][i(3, 5)] = 1; }, 0, 0},
      {"the weak stone dead after the move", 1, false,
       [](Fortif&, TFortification&) { analysesparpointordi[i(3, 5)].cartemortsapres[i(3, 3)] = 1; },
       0, 0},
      {"class 1: no hypothetical stone next to the chain", 1, true, nullptr, 20, 0},
      {"class 2: the stone next to the chain links to the escape area", 2, true, nullptr, 20, 20},
  };
  for (const C& c : cas) {
    Raison r(
        kEvasion,
        [&](Fortif& f) {
          f.faibles({{3, 3}}, c.classe);
          f.candidats({{3, 5}});
          if (c.avec34) f.candidats({{3, 4}});
        },
        c.apres, true, fortif::raisonevasion);
    EXPECT_EQ(r.valeur(3, 5), c.valeur35) << c.nom;
    EXPECT_EQ(r.code(3, 5), c.valeur35 > 0 ? 3 : 0) << c.nom;
    EXPECT_EQ(r.marque(3, 5, 3, 3), c.valeur35 > 0 ? 3 : 0) << c.nom;
    EXPECT_EQ(r.valeur(3, 4), c.valeur34) << c.nom;
    EXPECT_EQ(r.code(3, 4), c.valeur34 > 0 ? 3 : 0) << c.nom;
  }
}

// ---------------------------------------------------------------------------
// Reason 12, kill against the player's survival. Black (6, 5) kills white's (5, 5) after the
// first reading; the weak (5, 4) beside it leads the zone to the weak (5, 2) (a jump). (5, 2)
// dies after the move, so one stone counts. White's (8, 8), dead for the computer's criteria
// already, brings nothing for the weak (8, 7) beside it.

constexpr const char* kSurvieJoueur = R"(
.........
.......X.
.........
.........
.X.XO....
.........
.........
......XO.
.........)";

void installetuesurvie(Fortif& f) {
  f.faibles({{5, 4}, {5, 2}, {2, 8}, {8, 7}}, 1);
  f.candidats({{6, 5}});
  f.surviejoueur[i(6, 5)] = 40;
  TAnalysePoint& a = analysesparpointordi[i(6, 5)];
  a.valeurtue = 2;
  a.mortspremierelecture[i(5, 5)] = a.mortspremierelecture[i(8, 8)] = 1;
  a.cartemortsapres[i(5, 2)] = 1;
  pionsmortscritereordi[i(8, 8)] = 1;
}

TEST(RaisonTueSurvieJoueur, TheLivingWeakStonesBesideTheKilledStones) {
  const Cas cas[] = {
      {"one living stone", nullptr, nullptr, 20, 20},
      {"both stones of the zone alive",
       [](Fortif&) { analysesparpointordi[i(6, 5)].cartemortsapres[i(5, 2)] = 0; }, nullptr, 40,
       20},
      {"no survival point of the player there", [](Fortif& f) { f.surviejoueur[i(6, 5)] = 0; },
       nullptr, 0, 0},
      {"the move kills nothing", [](Fortif&) { analysesparpointordi[i(6, 5)].valeurtue = 0; },
       nullptr, 0, 0},
      {"the killed stone was dead for the criteria",
       [](Fortif&) { pionsmortscritereordi[i(5, 5)] = 1; }, nullptr, 0, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kSurvieJoueur, installetuesurvie, false, fortif::raisontuesurviejoueur);
    r.verifie(c, {6, 5}, {{5, 4}}, {{8, 7}, {2, 8}});
    EXPECT_FALSE(r.sert(8, 7)) << c.nom;
    pionsmortscritereordi = cartezero;
  }
}

// ---------------------------------------------------------------------------
// Reason 14, forcing move. Black (4, 5) is dead after the first reading yet alive right after
// the move; it puts white's (5, 5) in atari, the reading kills it, and the answer on the first
// liberty of (4, 5) leaves the class-2 stone (7, 7), dead for the criteria, alive: one stone.

constexpr const char* kCoupForce = R"(
.........
.........
.........
.........
...XOX...
.........
......X..
.........
.........)";

void installecoupforce(Fortif& f) {
  f.faibles({{7, 7}}, 2);
  f.candidats({{4, 5}});
  TAnalysePoint& a = analysesparpointordi[i(4, 5)];
  a.mortspremierelecture[i(4, 5)] = 1;
  a.touchefaible = 1;
  pionsmortscritereordi[i(7, 7)] = 1;
}

TEST(RaisonCoupForce, TheStonesDeadForTheCriteriaThatTheAnswerRevives) {
  const Cas cas[] = {
      {"one revived stone", nullptr, nullptr, 20, 19},
      {"the stone dead after the move too",
       [](Fortif&) { analysesparpointordi[i(4, 5)].cartemortsapres[i(7, 7)] = 1; }, nullptr, 0, 0},
      {"the enemy chain already dead for the player's side",
       [](Fortif&) { pionsmortssijoueurjoue[i(5, 5)] = 1; }, nullptr, 0, 0},
      {"a move that touches no weak chain",
       [](Fortif&) { analysesparpointordi[i(4, 5)].touchefaible = 0; }, nullptr, 0, 0},
      {"a move the first reading keeps alive",
       [](Fortif&) { analysesparpointordi[i(4, 5)].mortspremierelecture[i(4, 5)] = 0; }, nullptr, 0,
       0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kCoupForce, installecoupforce, false, fortif::raisoncoupforce);
    r.verifie(c, {4, 5}, {{7, 7}});
    pionsmortscritereordi = cartezero;
    pionsmortssijoueurjoue = cartezero;
  }
  // A point another reason valued already is left as it is.
  Raison r(
      kCoupForce, installecoupforce,
      [](Fortif& f, TFortification&) { f.fortification[i(4, 5)] = 40; }, false,
      fortif::raisoncoupforce);
  EXPECT_EQ(r.valeur(4, 5), 40);
  EXPECT_EQ(r.code(4, 5), 0);
  pionsmortscritereordi = cartezero;
}

// ---------------------------------------------------------------------------
// Reason 18, influence kept. Black (5, 5) kills white's (5, 6): the weak (4, 6) and (6, 6)
// beside it join the zone, and the weak (8, 2), dead at the start of the turn and alive after
// the move, joins it too. (4, 6) becomes a living chain (status 1000) and counts with (8, 2);
// (6, 6), whose status does not rise, does not. A move that only revives stones dead for the
// criteria is not enough.

constexpr const char* kInfluence = R"(
.........
.........
.........
.....X...
.....O...
.....X...
.........
.X.......
.........)";

void installeinfluence(Fortif& f) {
  f.faibles({{4, 6}, {6, 6}, {8, 2}}, 1);
  f.candidats({{5, 5}});
  TAnalysePoint& a = analysesparpointordi[i(5, 5)];
  a.comptemorts = 1;
  a.cartemortsapres[i(5, 6)] = 1;
  a.statutsapres[i(4, 6)] = 1000;
  pionsmortscritereordi[i(8, 2)] = pionsmortssiordijoue[i(8, 2)] = 1;
}

TEST(RaisonInfluence, AStoneThatComesToLifeBesideTheKilledChain) {
  const Cas cas[] = {
      {"a living chain and a revived stone", nullptr, nullptr, 40, 16},
      {"the status rises from -3 to -1",
       [](Fortif&) {
         analysesparpointordi[i(5, 5)].statutsapres[i(4, 6)] = -1;
         statutchainesentiers[i(4, 6)] = -3;
       },
       nullptr, 40, 16},
      {"the status falls from -1 to -3: only the revived stone",
       [](Fortif&) {
         analysesparpointordi[i(5, 5)].statutsapres[i(4, 6)] = -3;
         statutchainesentiers[i(4, 6)] = -1;
       },
       nullptr, 0, 0},
      {"the white chain was dead at the start of the turn",
       [](Fortif&) { pionsmortssiordijoue[i(5, 6)] = 1; }, nullptr, 0, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kInfluence, installeinfluence, false, fortif::raisoninfluence);
    r.verifie(c, {5, 5}, {{4, 6}, {8, 2}}, {{6, 6}});
    pionsmortscritereordi = pionsmortssiordijoue = cartezero;
    statutchainesentiers = cartenulleentiers;
  }
}

// ---------------------------------------------------------------------------
// Reason 19, link as the only solution. (5, 5) joins the weak (4, 4) and the strong (6, 6)
// diagonally: v = max(1, tv), code 5.

constexpr const char* kDiagonales = R"(
.........
.........
.........
...X.....
.........
.....X...
.........
.........
.........)";

void installeseule(Fortif& f) {
  f.faibles({{4, 4}}, 1);
  f.candidats({{5, 5}});
  liesaunfortordi[i(6, 6)] = 1;
}

TEST(RaisonLiaisonSeule, AWeakStoneNotServedYetLinkedToAStrongOne) {
  const Cas cas[] = {
      {"one stone", nullptr, nullptr, 20, 5},
      {"the base value when larger", [](Fortif& f) { f.tv[i(5, 5)] = 3; }, nullptr, 60, 5},
      {"the weak stone is served already", nullptr,
       [](Fortif&, TFortification& t) { t.pionsfaibleslies[i(4, 4)] = 1; }, 0, 0},
      {"no stone linked to a strong group", [](Fortif&) { liesaunfortordi = cartezero; }, nullptr,
       0, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kDiagonales, installeseule, false, fortif::raisonliaisonseule);
    r.verifie(c, {5, 5}, {{4, 4}});
    liesaunfortordi = cartezero;
  }
  // The stone the reason serves is served for the reasons after it.
  Raison r(kDiagonales, installeseule, nullptr, false, fortif::raisonliaisonseule);
  EXPECT_TRUE(r.sert(4, 4));
  liesaunfortordi = cartezero;
}

// ---------------------------------------------------------------------------
// Reason 20, last hope. Black (5, 5) beside the weak (4, 4): its empty neighbours that white
// does not touch take black stones. (5, 6) touches white's (4, 6); only when the player's trial
// stone there is dead does it take one, which joins the strong (5, 7). (5, 5) lies four lines
// from the edge, so without the strong stone nothing is valued.

constexpr const char* kDernierEspoir = R"(
.........
.........
.........
...X.O...
......X..
.........
.........
.........
.........)";

TEST(RaisonDernierEspoir, TheFilledNeighboursReachAStrongStone) {
  struct C {
    const char* nom;
    bool joueurmort;  // the player's trial stone on (5, 6) is dead
    bool servi;       // (4, 4) served already
    int32_t valeur;
  } cas[] = {
      {"the strong stone reached", true, false, 20},
      {"(5, 6) stays empty", false, false, 0},
      {"the weak stone served already", true, true, 0},
  };
  for (const C& c : cas) {
    Raison r(
        kDernierEspoir,
        [&](Fortif& f) {
          f.faibles({{4, 4}}, 1);
          f.candidats({{5, 5}});
          liesaunfortordi[i(5, 7)] = 1;
          if (c.joueurmort) (*f.mJ)[i(5, 6)][i(5, 6)] = 1;
        },
        [&](Fortif&, TFortification& t) {
          if (c.servi) t.pionsfaibleslies[i(4, 4)] = 1;
        },
        false, fortif::raisondernierespoir);
    EXPECT_EQ(r.valeur(5, 5), c.valeur) << c.nom;
    EXPECT_EQ(r.code(5, 5), c.valeur > 0 ? 6 : 0) << c.nom;
    EXPECT_EQ(r.marque(5, 5, 4, 4), c.valeur > 0 ? 6 : 0) << c.nom;
    liesaunfortordi = cartezero;
  }
}

// ---------------------------------------------------------------------------
// Reason 21, new eye growth. The class-1 stones (3, 3) and (3, 7) share a group, (7, 3) has
// its own; each carries the eye flag 8 in its own record. The player's stone on (6, 6) would
// kill all three; the computer's stone there raises their status. (3, 3) carries the group bit
// of the move and brings (3, 7) with it.

constexpr const char* kYeux = R"(
.........
.........
..X...X..
.........
.........
.........
..X......
.........
.........)";

void installenouveauxyeux(Fortif& f) {
  f.faibles({{3, 3}, {3, 7}, {7, 3}}, 1);
  grandsgroupes[i(3, 3)] = grandsgroupes[i(3, 7)] = TAppartenanceGroupe{1, 2, noir};
  grandsgroupes[i(7, 3)] = TAppartenanceGroupe{2, 1, noir};
  const int32_t p = i(6, 6);
  f.candidats({{6, 6}});
  pointscandidatsjoueur[p] = 1;
  TAnalysePoint& a = analysesparpointordi[p];
  TAnalysePoint& j = analysesparpointjoueur[p];
  a.touchefaible = 1;
  a.cartedrapeaux[i(3, 3)] |= 0x20;
  j.valeurtue = 2;
  for (const TPoint q : {TPoint{3, 3}, TPoint{3, 7}, TPoint{7, 3}}) {
    analysesparpointordi[i(q.x, q.y)].marquespoint[i(q.x, q.y)] = 8;
    a.statutsapres[i(q.x, q.y)] = 5;
    j.mortspremierelecture[i(q.x, q.y)] = 1;
  }
}

TEST(RaisonNouveauxYeux, TheStoneWithTheGroupBitAndTheRestOfItsGroup) {
  const Cas cas[] = {
      {"two stones of one group", nullptr, nullptr, 40, 7},
      {"a stone whose record already counts two eyes",
       [](Fortif&) { analysesparpointordi[i(3, 7)].marquespoint[i(3, 7)] = 8 | 2; }, nullptr, 20,
       7},
      {"all three in one group",
       [](Fortif&) {
         grandsgroupes[i(7, 3)] = TAppartenanceGroupe{1, 3, noir};
       },
       nullptr, 60, 7},
      {"a stone whose status does not rise",
       [](Fortif&) { analysesparpointordi[i(6, 6)].statutsapres[i(3, 7)] = 0; }, nullptr, 20, 7},
      {"the player's stone kills nothing",
       [](Fortif&) { analysesparpointjoueur[i(6, 6)].valeurtue = 0; }, nullptr, 0, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kYeux, installenouveauxyeux, false, fortif::raisonnouveauxyeux);
    r.verifie(c, {6, 6}, {{3, 3}});
    pointscandidatsjoueur = cartezero;
  }
}

// ---------------------------------------------------------------------------
// Reason 22, eye growth. The eye value of (5, 5) after the computer's stone there is
// (7 - 1) x 2 x 2 = 24 (two empty neighbours with room, smallest room around 1, two valued
// neighbours), above 20: the class-1 (4, 4) linked diagonally is served.

void installeaugmentationyeux(Fortif& f) {
  f.faibles({{4, 4}}, 1);
  f.candidats({{5, 5}});
  // The same values in both region maps: the value reads the one that holds the computer's room.
  for (TCarteEntiers* R : {&regionsterritoirea, &regionsterritoireb}) {
    (*R)[i(5, 5)] = (2 << 24) | (1 << 8);
    (*R)[i(6, 5)] = (*R)[i(5, 6)] = 1;
    (*R)[i(4, 5)] = (*R)[i(5, 4)] = 0;
  }
}

TEST(RaisonAugmentationYeux, AnEyeValueAboveTwentyServesTheLinkedStones) {
  const Cas cas[] = {
      {"one stone", nullptr, nullptr, 20, 7},
      {"the base value when larger", [](Fortif& f) { f.tv[i(5, 5)] = 2; }, nullptr, 40, 7},
      {"the stone served already", nullptr,
       [](Fortif&, TFortification& t) { t.pionsfaibleslies[i(4, 4)] = 1; }, 0, 0},
  };
  for (const Cas& c : cas) {
    Raison r =
        lance(c, kDiagonales, installeaugmentationyeux, false, fortif::raisonaugmentationyeux);
    r.verifie(c, {5, 5}, {{4, 4}});
  }
}

// ---------------------------------------------------------------------------
// Reason 24, corrected by the life test. The served stones dead for the criteria that the move
// keeps alive: the weak (3, 3) and the strong (7, 3) count, (3, 7) dies after the move and
// (7, 7) is not served; only the weak stone is marked.

TEST(RaisonRectifieVit, TheServedStonesTheMoveBringsBack) {
  for (const uint8_t tv : {2, 1}) {
    Raison r(
        R"(
.........
.........
..X...X..
.........
.........
.........
..X...X..
.........
.........)",
        [&](Fortif& f) {
          f.faibles({{3, 3}, {3, 7}, {7, 7}}, 2);
          f.candidats({{5, 5}});
          f.tv[i(5, 5)] = tv;
          for (const TPoint q : {TPoint{3, 3}, TPoint{3, 7}, TPoint{7, 3}, TPoint{7, 7}})
            pionsmortscritereordi[i(q.x, q.y)] = 1;
          (*f.mO)[i(5, 5)][i(3, 7)] = 1;
        },
        [](Fortif&, TFortification& t) {
          for (const TPoint q : {TPoint{3, 3}, TPoint{3, 7}, TPoint{7, 3}})
            t.pionsfaibleslies[i(q.x, q.y)] = 1;
        },
        false, fortif::raisonrectifievit);
    const bool examine = tv > 1;
    EXPECT_EQ(r.valeur(5, 5), examine ? 40 : 0) << int(tv);
    EXPECT_EQ(r.code(5, 5), examine ? 8 : 0) << int(tv);
    EXPECT_EQ(r.marque(5, 5, 3, 3), examine ? 8 : 0) << int(tv);
    EXPECT_EQ(r.marque(5, 5, 7, 3), 0) << int(tv);
    EXPECT_EQ(r.marque(5, 5, 3, 7), 0) << int(tv);
    pionsmortscritereordi = cartezero;
  }
}

// ---------------------------------------------------------------------------
// Reason 27, best chain force. The class-2 stones (3, 3), (3, 7), (7, 3) and their status after
// each examined move: (5, 5) gives 3, 4, 5 and (5, 7) gives 4, 3, 1, so the best are 4, 4, 5.
// (5, 5) serves (3, 7) (the best) and (7, 3) (above 4); (5, 7) serves (3, 3). (8, 8), whose base
// value is only 1, is not examined: its 9 for (3, 3) raises no best.

TEST(RaisonForceChaines, TheBestStatusOfEachChainOrAboveFour) {
  Raison r(
      kYeux,
      [](Fortif& f) {
        f.faibles({{3, 3}, {3, 7}, {7, 3}}, 2);
        f.candidats({{5, 5}, {5, 7}, {8, 8}});
        f.tv[i(5, 5)] = f.tv[i(5, 7)] = 2;
        f.tv[i(8, 8)] = 1;
        const auto statuts = [](int32_t x, int32_t y, int32_t a, int32_t b, int32_t c) {
          TCarteEntiers& s = analysesparpointordi[i(x, y)].statutsapres;
          s[i(3, 3)] = a;
          s[i(3, 7)] = b;
          s[i(7, 3)] = c;
        };
        statuts(5, 5, 3, 4, 5);
        statuts(5, 7, 4, 3, 1);
        statuts(8, 8, 9, 0, 0);
      },
      nullptr, false, fortif::raisonforcechaines);
  EXPECT_EQ(r.valeur(5, 5), 40);
  EXPECT_EQ(r.code(5, 5), 14);
  EXPECT_EQ(r.marque(5, 5, 3, 7), 14);
  EXPECT_EQ(r.marque(5, 5, 7, 3), 14);
  EXPECT_EQ(r.marque(5, 5, 3, 3), 0);
  EXPECT_EQ(r.valeur(5, 7), 20);
  EXPECT_EQ(r.code(5, 7), 14);
  EXPECT_EQ(r.marque(5, 7, 3, 3), 14);
  EXPECT_EQ(r.marque(5, 7, 3, 7), 0);
  EXPECT_EQ(r.valeur(8, 8), 0);
}

// ---------------------------------------------------------------------------
// Reason 28, cut to rule. The weak (3, 3), (3, 5) and (3, 7) stand a jump apart; the move's
// record gives (3, 3) the group bit, so the zone marked from it holds all three. (3, 7) has
// had its eyes flagged (0x10) and is left out: two stones.

constexpr const char* kCouper = R"(
.........
.........
..X.X.X..
.........
.........
.........
......X..
.........
.........)";

void installecouper(Fortif& f) {
  f.faibles({{3, 3}, {3, 5}, {3, 7}, {7, 7}}, 1);
  const int32_t p = i(6, 3);
  f.candidats({{6, 3}});
  pointscandidatsjoueur[p] = 1;
  analysesparpointjoueur[p].drapeauxpoint = 4;
  analysesparpointordi[p].touchefaible = 1;
  analysesparpointordi[p].cartedrapeaux[i(3, 3)] |= 0x20;
  analysesparpointordi[i(3, 7)].marquespoint[i(3, 7)] = 0x10;
}

TEST(RaisonCouper, TheWeakStonesOfTheZoneWhoseEyesAreNotSettled) {
  const Cas cas[] = {
      {"two stones", nullptr, nullptr, 40, 22},
      {"one of them dead after the first reading",
       [](Fortif&) { analysesparpointordi[i(6, 3)].mortspremierelecture[i(3, 5)] = 1; }, nullptr,
       20, 22},
      {"the player's stone there holds no critical link",
       [](Fortif&) { analysesparpointjoueur[i(6, 3)].drapeauxpoint = 0; }, nullptr, 0, 0},
      {"a point valued already", nullptr,
       [](Fortif& f, TFortification&) { f.fortification[i(6, 3)] = 60; }, 60, 0},
  };
  for (const Cas& c : cas) {
    Raison r = lance(c, kCouper, installecouper, false, fortif::raisoncouper);
    r.verifie(c, {6, 3}, {{3, 3}}, {{3, 7}, {7, 7}});
    pointscandidatsjoueur = cartezero;
  }
}

}  // namespace
}  // namespace moteur
