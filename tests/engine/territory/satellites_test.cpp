// The small routines of the per-side criteria pass, each on a position where the opposite
// answer would show: captured for escapes, own colour for enemy, before the pass for after it,
// one side's records for the other's.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/territory/outils.h"

namespace moteur::essai {
namespace {

std::vector<TPoint> pointsdelaliste(const TListeCoords<361>& liste) {
  std::vector<TPoint> v;
  for (int32_t k = 1; k <= liste.nombre(); ++k) v.push_back(liste[k]);
  return v;
}

int32_t ix(int32_t x, int32_t y) { return indice(x, y); }

// ---------------------------------------------------------------------------
// The capture re-reading of a stone that the status analysis found dead: a stone the reading
// cannot capture stands, gets verdict 1 and lists the own stones linked to it that the dead
// map L keeps alive (the pass then lifts their dead flags); a stone the reading captures gets
// verdict 2 and lists nothing.

// Black's (5, 5) in atari from white's (4, 5), (5, 4) and (6, 5).
constexpr const char* kEnAtari = R"(
.........
.........
.........
....O....
...OX....
....O....
.........
.........
.........)";

// Black's (3, 4) inside a wall with two eyes.
constexpr const char* kDeuxYeux = R"(
.........
.XXXXX...
.X.X.X...
.XXXXX...
.........
.........
.........
.........
.........)";

// Black's (7, 7) in atari; L flags white's (7, 8), through which the stone reaches black's
// (7, 9), and black's (6, 8), which it does not enter.
constexpr const char* kParLesMorts = R"(
.............
.............
.............
.............
.............
......OX.....
......XOX....
......O......
.............
.............
.............
.............
.............)";

// The same without white's (6, 7) and (8, 7): black's (7, 7) has three liberties and stands.
constexpr const char* kParLesMortsLibre = R"(
.............
.............
.............
.............
.............
.......X.....
......XOX....
.............
.............
.............
.............
.............
.............)";

// Black's (5, 5) has just taken white's stone on (5, 4) in a ko; the white chain around it is
// in atari on (5, 7), where white cannot extend.
constexpr const char* kKo = R"(
.........
.........
....XX...
...XOOX..
..X.XO.X.
...XOOX..
....XX...
.........
.........)";

struct Relecture {
  TCarte verdict = cartezero;
  TListeCoords<361> liste;
};

Relecture relit(const TPlateau& position, const TCarte& l, int32_t prises, int32_t x, int32_t y) {
  TPlateau goban = position;
  pionsmorts = cartezero;
  pionsmorts[ix(x, y)] = 1;  // the status analysis found the stone dead
  const TCarte mortsavant = pionsmorts;
  Relecture r;
  lecturecapturecoupjoue(goban, r.verdict, r.liste, l, prises, x, y, noir, blanc);
  EXPECT_EQ(goban, position);
  EXPECT_EQ(pionsmorts, mortsavant) << "the dead map comes back as it was";
  return r;
}

TEST(LectureCaptureCoupJoue, AStandingStoneGetsVerdictOneAndListsItsLiveLinkedStones) {
  // L flags white's (7, 8), through which black's (7, 7) reaches (7, 9), and black's own (6, 8).
  TCarte mortsl = cartezero;
  mortsl[ix(7, 8)] = 1;
  mortsl[ix(6, 8)] = 1;
  struct TCas {
    const char* nom;
    const char* position;
    TCarte l;  // the dead map right after the move's update
    int32_t prises, x, y;
    uint8_t verdict;
    std::vector<TPoint> liste;
  } cas[] = {
      {"a stone in atari is captured", kEnAtari, cartezero, 0, 5, 5, 2, {}},
      {"a stone of a two-eyed wall stands",
       kDeuxYeux,
       cartezero,
       0,
       3,
       4,
       1,
       {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 2}, {3, 4}, {3, 6}, {4, 2}, {4, 3}, {4, 4},
        {4, 5}, {4, 6}}},
      {"a stone in atari beside a dead enemy stone is captured", kParLesMorts, mortsl, 0, 7, 7, 2,
       {}},
      {"the stones reached through a dead enemy stone are listed, not those L flags",
       kParLesMortsLibre, mortsl, 0, 7, 7, 1, {{7, 7}, {7, 9}}},
      // The capture count is the reading's mode: after a ko capture white may not retake at
      // once, and black takes the white chain.
      {"a ko capture stands when read as one", kKo, cartezero, 1, 5, 5, 1, {{5, 5}}},
      {"the same stone read as no capture is taken", kKo, cartezero, 0, 5, 5, 2, {}},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = positionterritoire(c.position);
    comptageterritoiresansmorts(gobancourant);  // the region values the capture reading uses
    const Relecture r = relit(goban, c.l, c.prises, c.x, c.y);
    EXPECT_EQ(r.verdict[ix(c.x, c.y)], c.verdict) << c.nom;
    TCarte ailleurs = r.verdict;
    ailleurs[ix(c.x, c.y)] = 0;
    EXPECT_EQ(ailleurs, cartezero) << c.nom << ": only the stone's point gets a verdict";
    EXPECT_EQ(pointsdelaliste(r.liste), c.liste) << c.nom;
  }
}

TEST(LectureCaptureCoupJoue, NothingIsReadForALiveStoneAStoneDeadInLOrOneAlreadyRead) {
  const TPlateau position = positionterritoire(kEnAtari);
  const int32_t p = ix(5, 5);
  struct TCas {
    const char* nom;
    uint8_t mort, mortdansl, verdict;
  } cas[] = {
      {"alive", 0, 0, 0},
      {"dead in L too", 1, 1, 0},
      {"already read as standing", 1, 0, 1},
      {"already read as taken", 1, 0, 2},
  };
  for (const TCas& c : cas) {
    TPlateau goban = position;
    pionsmorts = cartezero;
    pionsmorts[p] = c.mort;
    TCarte l = cartezero;
    l[p] = c.mortdansl;
    TCarte verdict = cartezero;
    verdict[p] = c.verdict;
    TListeCoords<361> liste;
    liste.ajoute(9, 9);  // left as it was
    lecturecapturecoupjoue(goban, verdict, liste, l, 0, 5, 5, noir, blanc);
    EXPECT_EQ(verdict[p], c.verdict) << c.nom;
    EXPECT_EQ(pointsdelaliste(liste), std::vector<TPoint>({{9, 9}})) << c.nom;
  }
}

// ---------------------------------------------------------------------------
// The link test of a move between two groups: the record's `drapeauxpoint` becomes 1 when the
// stones linked to the move belong to two groups, in the side's own records.

// Black's (5, 5) joins (5, 3)-(5, 4) and (5, 6)-(5, 7).
constexpr const char* kRangee = R"(
.........
.........
.........
.........
..XXXXX..
.........
.........
.........
.........)";

TEST(CoupRelieDeuxGroupes, TheFlagIsSetInTheSidesRecordWhenTheLinkedStonesSpanTwoGroups) {
  struct TCas {
    const char* nom;
    int32_t groupedroite;  // the group number of (5, 6)-(5, 7); the left pair is group 1
    uint8_t cote;
    uint8_t ordi, joueur;  // the flags expected in each side's record of (5, 5)
  } cas[] = {
      {"two groups, computer", 2, 1, 1, 0},
      {"two groups, player", 2, 0, 0, 1},
      {"one group", 1, 1, 0, 0},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = positionterritoire(kRangee);
    groupesconnexes.fill(TAppartenanceGroupe{});
    for (const int32_t y : {3, 4, 5}) groupesconnexes[ix(5, y)] = {1, 3, noir};
    for (const int32_t y : {6, 7}) groupesconnexes[ix(5, y)] = {c.groupedroite, 2, noir};
    coupreliedeuxgroupes(goban, c.cote, 5, 5, noir);
    EXPECT_EQ(analysesparpointordi[ix(5, 5)].drapeauxpoint, c.ordi) << c.nom;
    EXPECT_EQ(analysesparpointjoueur[ix(5, 5)].drapeauxpoint, c.joueur) << c.nom;
  }
}

// ---------------------------------------------------------------------------
// The territory margin: komi and prisoners, the empty points of each owner, neutral points
// next to one colour only given by the influence of the board without dead and far lone
// stones, and 2 for every dead stone to the other colour; from the computer's side.

// Black's wall on column 4, white's on column 6. White's lone (5, 1) lies more than four points
// from any white stone; black's (5, 8) is dead in white's area.
constexpr const char* kMurs = R"(
...X.O...
...X.O...
...X.O...
...X.O...
O..X.O.X.
...X.O...
...X.O...
...X.O...
...X.O...)";

TEST(EstimeEcartTerritoire, TheMarginCountsDeadStonesTwiceForTheOtherSideAndDropsFarLoneStones) {
  for (const uint8_t ordi : {noir, blanc}) {
    const TPlateau goban = positionterritoire(kMurs);
    couleurordi = ordi;
    couleurjoueur = autrecouleur(ordi);
    configpartie.komi = 6.5;
    prisonniersblanc = 2;  // taken by black
    prisonniersnoir = 1;   // taken by white
    // Columns 1 to 3 black, 7 to 9 white, 5 neutral; the lone white stone's neighbours
    // neutral too.
    carteterritoire = proprietaires(R"(
      XXX...OOO
      XXX...OOO
      XXX...OOO
      .XX...OOO
      ..X...OOO
      .XX...OOO
      XXX...OOO
      XXX...OOO
      XXX...OOO)");
    pionsmortscritereordi = cartezero;
    pionsmortscritereordi[ix(5, 8)] = 1;
    estimeecartterritoire(goban);
    // Without the lone stone, its three neighbours only touch black and lean to black.
    for (const TPoint p : {TPoint{4, 1}, TPoint{6, 1}, TPoint{5, 2}})
      EXPECT_EQ(carteterritoiresauvee[ix(p.x, p.y)], noir) << p;
    // The neutral column touches both walls.
    for (int32_t x = 1; x <= 9; ++x) EXPECT_EQ(carteterritoiresauvee[ix(x, 5)], vide) << x;
    // Black: 2 prisoners + 26 empty points (columns 1 to 3 less the white stone's point).
    // White: 6 (komi) + 1 prisoner + 26 empty points (less the dead stone's point) + 2.
    const int32_t noirs = 2 + 26, blancs = 6 + 1 + 26 + 2;
    EXPECT_EQ(ecartterritoire, ordi == noir ? noirs - blancs : blancs - noirs) << int(ordi);
  }
  couleurordi = noir;
  couleurjoueur = blanc;
  prisonniersblanc = prisonniersnoir = 0;
}

// ---------------------------------------------------------------------------
// The status balance after a move: dead stones counted by colour; the record of the move
// counts status changes of the played colour's stones and marks its revived stones.

constexpr const char* kBilan = R"(
.........
.X.X.X...
.........
.O.O.....
.........
....X....
.........
.........
.........)";

TEST(BilanMortsApres, DeadStonesAreCountedByColourAndTheMovesStatusChangesRecorded) {
  for (const uint8_t cote : {uint8_t{1}, uint8_t{0}}) {
    const TPlateau goban = positionterritoire(kBilan);
    auto& records = cote == 1 ? analysesparpointordi : analysesparpointjoueur;
    auto& autres = cote == 1 ? analysesparpointjoueur : analysesparpointordi;
    TAnalysePoint& r = records[ix(6, 5)];  // black's move (6, 5)
    statutchainesentiers = cartenulleentiers;
    statutchainesentiers2 = cartenulleentiers;
    pionsmorts = cartezero;
    pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
    // (2, 2): dead, -5 after the move, -3 in the analysis, flagged by the computer's criteria:
    // a status change. (2, 4): dead, status 0, flagged: raises the status flag.
    // (2, 6): alive, flagged by both criteria maps, -6 after the move: a change, marked 0xC0.
    // (4, 2), (4, 4): dead white stones.
    for (const TPoint p : {TPoint{2, 2}, TPoint{2, 4}, TPoint{4, 2}, TPoint{4, 4}})
      pionsmorts[ix(p.x, p.y)] = 1;
    for (const TPoint p : {TPoint{2, 2}, TPoint{2, 4}, TPoint{2, 6}})
      pionsmortscritereordi[ix(p.x, p.y)] = 1;
    pionsmortscriterejoueur[ix(2, 6)] = 1;
    r.statutsapres[ix(2, 2)] = -5;
    statutchainesentiers[ix(2, 2)] = -3;
    r.statutsapres[ix(2, 4)] = -2;
    r.statutsapres[ix(2, 6)] = -6;
    statutchainesentiers[ix(2, 6)] = -1;
    int32_t noirs = 0, blancs = 0;
    bilanmortsapres(goban, noirs, blancs, cote, 6, 5);
    EXPECT_EQ(noirs, 2) << int(cote);
    EXPECT_EQ(blancs, 2) << int(cote);
    EXPECT_EQ(r.changementsstatut, 2) << int(cote);
    EXPECT_EQ(r.drapeaustatut, 1) << int(cote);
    EXPECT_EQ(records[ix(2, 6)].marquespoint[ix(2, 6)], 0xC0) << int(cote);
    EXPECT_EQ(autres[ix(2, 6)].marquespoint[ix(2, 6)], 0) << int(cote);
    EXPECT_EQ(autres[ix(6, 5)].changementsstatut, 0) << int(cote);
  }
}

TEST(BilanMortsApres, ThePlayersRecordMarksOnlyStonesItsOwnCriteriaFoundDead) {
  for (const uint8_t cote : {uint8_t{1}, uint8_t{0}}) {
    const TPlateau goban = positionterritoire(kBilan);
    auto& records = cote == 1 ? analysesparpointordi : analysesparpointjoueur;
    pionsmorts = cartezero;
    pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
    statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
    pionsmortscritereordi[ix(2, 6)] = 1;  // the player's map leaves it alive
    int32_t noirs = 0, blancs = 0;
    bilanmortsapres(goban, noirs, blancs, cote, 6, 5);
    EXPECT_EQ(records[ix(2, 6)].marquespoint[ix(2, 6)], cote == 1 ? 0xC0 : 0) << int(cote);
    EXPECT_EQ(records[ix(6, 5)].changementsstatut, 0) << int(cote);
  }
}

// ---------------------------------------------------------------------------
// The kill-and-revive value of a move.

// Black's move (5, 5) among white stones a (2, 2), f (2, 4), b (2, 6), c (2, 8) and black
// stones d (8, 2), e (8, 4).
constexpr const char* kFaitMort = R"(
.........
.O.O.O.O.
.........
.........
....X....
.........
.........
.X.X.....
.........)";

struct FaitMort {
  TCarte d0 = cartezero, d1 = cartezero;
  uint8_t testtue = 0, testvit = 0;
  int32_t valeur = 0;
};

TEST(ValeurFaitMort, KillsRevivalsAndLossesAreWeighedAgainstTheMapsBeforeThePass) {
  const TPlateau goban = positionterritoire(kFaitMort);
  strategiecourante = 2;
  passesconsecutives = 0;
  FaitMort f;
  // a, f: dead now, alive before the preparation (D1): kills worth 6 each (p is neutral).
  // b: dead now and in D1, alive in D0: a kill that the preparation already had, no value.
  // c: alive now, dead in D0: -3. d: alive now, dead in D0: a revival, +3. e: dead now,
  // alive in D1: -6.
  pionsmorts = cartezero;
  for (const TPoint p : {TPoint{2, 2}, TPoint{2, 4}, TPoint{2, 6}, TPoint{8, 4}})
    pionsmorts[ix(p.x, p.y)] = 1;
  f.d1[ix(2, 6)] = 1;
  f.d0[ix(2, 8)] = 1;
  f.d0[ix(8, 2)] = 1;
  analysesparpointordi[ix(2, 2)].cartedrapeaux[ix(2, 2)] = 0x80;
  TListeCaptures captures;
  captures.vide();
  f.valeur = valeurfaitmort(captures, 1, 5, 5, f.d1, f.d0, f.testtue, f.testvit, noir, blanc,
                            goban);
  EXPECT_EQ(f.valeur, 6 + 6 - 3 + 3 - 6);
  EXPECT_EQ(f.testtue, 1);
  EXPECT_EQ(f.testvit, 1);
  const TAnalysePoint& r = analysesparpointordi[ix(5, 5)];
  EXPECT_EQ(r.comptemorts, 3);
  EXPECT_EQ(r.compteinvasion, 1);
  // The kills are marked in the other side's records, the revival in the side's own.
  EXPECT_EQ(analysesparpointjoueur[ix(2, 2)].marquespoint[ix(2, 2)], 0x2);
  EXPECT_EQ(analysesparpointjoueur[ix(2, 4)].marquespoint[ix(2, 4)], 0x2);
  EXPECT_EQ(analysesparpointjoueur[ix(2, 6)].marquespoint[ix(2, 6)], 0);
  EXPECT_EQ(analysesparpointordi[ix(8, 2)].marquespoint[ix(8, 2)], 0x20);
  // The killed stone flagged 0x80 in its own record passes the flag to the move's record.
  EXPECT_EQ(r.cartedrapeaux[ix(5, 5)] & 0x80, 0x80);
  EXPECT_EQ(r.cartedrapeaux[ix(2, 2)] & 0x80, 0x80);
  EXPECT_EQ(r.cartedrapeaux[ix(2, 4)] & 0x80, 0);
}

TEST(ValeurFaitMort, AComputersRevivalWithoutAKillCountsOnlyForTheAttacker) {
  for (const uint8_t strategie : {uint8_t{0}, uint8_t{1}}) {
    const TPlateau goban = positionterritoire(kFaitMort);
    strategiecourante = strategie;
    passesconsecutives = 0;
    FaitMort f;
    pionsmorts = cartezero;
    f.d0[ix(8, 2)] = 1;  // black's d comes back to life
    TListeCaptures captures;
    captures.vide();
    f.valeur = valeurfaitmort(captures, 1, 5, 5, f.d1, f.d0, f.testtue, f.testvit, noir, blanc,
                              goban);
    EXPECT_EQ(f.valeur, strategie == 0 ? 3 : 0) << int(strategie);
    EXPECT_EQ(f.testvit, strategie == 0 ? 1 : 0) << int(strategie);
  }
  strategiecourante = 2;
}

TEST(ValeurFaitMort, AMoveInTheOpponentsAreaWeighsTenAndAddsItsCaptures) {
  const TPlateau position = positionterritoire(kFaitMort);
  strategiecourante = 2;
  sansfortification = 0;
  struct TCas {
    const char* nom;
    uint8_t cote, propre, adverse;
    int32_t passes;
    int32_t valeur;
  } cas[] = {
      // One kill (10), the +10 of a heavy move, two captured stones not dead before (2 x 10).
      {"computer", 1, noir, blanc, 0, 10 + 10 + 20},
      {"computer after a pass, neutral strategy", 1, noir, blanc, 1, 10 + 10 + 20},
      {"player after a pass", 0, noir, blanc, 1, 0},
  };
  for (const TCas& c : cas) {
    TPlateau goban = position;
    calculeinfochaines(goban);
    carteterritoire.fill(vide);
    carteterritoire[ix(5, 5)] = c.adverse;
    carteterritoire[ix(2, 2)] = blanc;
    passesconsecutives = c.passes;
    couleurordi = noir;
    couleurjoueur = blanc;
    FaitMort f;
    pionsmorts = cartezero;
    pionsmorts[ix(2, 2)] = 1;
    TListeCaptures captures;
    captures.vide();
    captures[1] = TCapture{9, 8, 0};
    captures[2] = TCapture{9, 9, 0};
    captures.e[0].x = 2;
    f.valeur = valeurfaitmort(captures, c.cote, 5, 5, f.d1, f.d0, f.testtue, f.testvit, c.propre,
                              c.adverse, goban);
    EXPECT_EQ(f.valeur, c.valeur) << c.nom;
    if (c.cote == 1 && c.valeur != 0) {
      EXPECT_EQ(carteterritoire[ix(2, 2)], 1) << c.nom << ": the killed stone's point";
    }
  }
  passesconsecutives = 0;
  carteterritoire.fill(vide);
}

// A player's stone that the computer's move kills in the player's territory hands its point to
// the computer, whichever colour the computer plays: (2, 2) dies to the move (5, 5).
TEST(ValeurFaitMort, TheKilledStonesPointGoesToTheComputerOfEitherColour) {
  struct TCas {
    const char* nom;
    const char* diagramme;
    uint8_t ordi, joueur;
  } cas[] = {
      {"black computer", R"(
.........
.O.......
.........
.........
....X....
.........
.........
.........
.........)",
       noir, blanc},
      {"white computer", R"(
.........
.X.......
.........
.........
....O....
.........
.........
.........
.........)",
       blanc, noir},
  };
  strategiecourante = 2;
  passesconsecutives = 0;
  sansfortification = 0;
  for (const TCas& c : cas) {
    TPlateau goban = positionterritoire(c.diagramme);
    couleurordi = c.ordi;
    couleurjoueur = c.joueur;
    carteterritoire.fill(vide);
    carteterritoire[ix(2, 2)] = c.joueur;
    carteterritoire[ix(2, 3)] = c.joueur;
    FaitMort f;
    pionsmorts = cartezero;
    pionsmorts[ix(2, 2)] = 1;
    TListeCaptures captures;
    captures.vide();
    valeurfaitmort(captures, 1, 5, 5, f.d1, f.d0, f.testtue, f.testvit, c.ordi, c.joueur, goban);
    EXPECT_EQ(carteterritoire[ix(2, 2)], c.ordi) << c.nom;
    EXPECT_EQ(carteterritoire[ix(2, 3)], c.joueur) << c.nom << ": an empty point keeps its owner";
  }
  couleurordi = noir;
  couleurjoueur = blanc;
  carteterritoire.fill(vide);
}

// ---------------------------------------------------------------------------
// The filter of the local-reading map: under the defender strategy only, the small values off
// the own area go, and after a pass all of them.

TEST(FiltreFaiblesse, TheDefenderKeepsOnlyItsOwnAreasSmallValues) {
  struct TCas {
    const char* nom;
    uint8_t strategie;
    int32_t passes;
    uint8_t valeur;
    uint8_t territoire, influence;
    uint8_t reste;
  } cas[] = {
      {"defender, neutral point", 1, 0, 29, vide, vide, 0},
      {"defender, value 30 stays", 1, 0, 30, vide, vide, 30},
      {"defender, own territory", 1, 0, 29, noir, vide, 29},
      {"defender, own influence", 1, 0, 29, vide, noir, 29},
      {"defender, opponent's territory", 1, 0, 29, blanc, blanc, 0},
      {"defender after a pass, own territory", 1, 1, 40, noir, noir, 0},
      {"attacker", 0, 0, 29, blanc, blanc, 29},
      {"neutral strategy after a pass", 2, 1, 29, vide, vide, 29},
  };
  for (const TCas& c : cas) {
    positionterritoire(kRangee);
    strategiecourante = c.strategie;
    passesconsecutives = c.passes;
    carteterritoire[ix(1, 1)] = c.territoire;
    carteinfluence[ix(1, 1)] = c.influence;
    TCarte carte = cartezero;
    carte[ix(1, 1)] = c.valeur;
    filtrefaiblesse(carte, noir);
    EXPECT_EQ(carte[ix(1, 1)], c.reste) << c.nom;
  }
  strategiecourante = 2;
  passesconsecutives = 0;
}

// ---------------------------------------------------------------------------
// The joseki-mode trigger.

TEST(TestModeJoseki, ABookPointOfAnOccupiedCornersGameSetsTheMode) {
  struct TCas {
    const char* nom;
    uint8_t mode, coins;
    int32_t passes;
    uint8_t territoire;
    uint8_t marque;
    uint8_t attendu;
  } cas[] = {
      {"book point", 0, 1, 0, vide, 0x1, 1},
      {"book point marked 0x4 too", 0, 1, 0, vide, 0x5, 0},
      {"no book mark", 0, 1, 0, vide, 0x2, 0},
      {"corners not occupied", 0, 0, 0, vide, 0x1, 0},
      {"after a pass, in the own territory", 0, 1, 1, noir, 0x1, 0},
      {"after a pass, elsewhere", 0, 1, 1, blanc, 0x1, 1},
      {"already set", 2, 1, 0, vide, 0x1, 2},
  };
  for (const TCas& c : cas) {
    positionterritoire(kRangee);
    couleurajouer = noir;
    modejoseki = c.mode;
    coinsoccupes = c.coins;
    passesconsecutives = c.passes;
    carteterritoire[ix(3, 3)] = c.territoire;
    cartejoseki = cartezero;
    cartejoseki[ix(3, 3)] = c.marque;
    testmodejoseki(3, 3);
    EXPECT_EQ(modejoseki, c.attendu) << c.nom;
  }
  modejoseki = 0;
  passesconsecutives = 0;
  cartejoseki = cartezero;
}

// ---------------------------------------------------------------------------
// The cutting value added to "separation": the move's point goes into the list; a cut that
// separates enemy stones in two different states into two regions scores each dead stone the
// opponent's stone at the point would have joined, by its reading count.

// Black's wall on column 5 is closed by the move (5, 5); white's (5, 4) and (5, 6) stand on
// either side of it.
constexpr const char* kCoupure = R"(
....X....
....X....
....X....
....X....
...OXO...
....X....
....X....
....X....
....X....)";

TEST(BonusCoupureSeparation, TheMovesPointIsListedAndACutBetweenTwoStatesScoresItsDeadStones) {
  const TPlateau goban = positionterritoire(kCoupure);
  TPlateau avant = goban;
  avant[ix(5, 5)] = vide;
  const TCarte d1 = cartezero;
  const TCarte l = cartezero;

  // The move's stone dead: nothing at all.
  {
    pionsmorts = cartezero;
    pionsmorts[ix(5, 5)] = 1;
    TListeCoords<361> liste;
    int32_t separation = 0;
    bonuscoupureseparation(l, d1, liste, goban, avant, 5, 5, separation, 1);
    EXPECT_EQ(liste.nombre(), 0);
    EXPECT_EQ(separation, 0);
  }
  // Both white stones alive: one state only, the point is listed and nothing is scored.
  {
    pionsmorts = cartezero;
    TListeCoords<361> liste;
    int32_t separation = 0;
    bonuscoupureseparation(l, d1, liste, goban, avant, 5, 5, separation, 1);
    EXPECT_EQ(pointsdelaliste(liste), std::vector<TPoint>({{5, 5}}));
    EXPECT_EQ(separation, 0);
  }
  // (5, 4) dead, (5, 6) alive, both on points of one owner: white's stone on (5, 5) would have
  // joined the dead one, worth (r - 1) x 10 for its reading count r in black's area on the
  // left, and 10 more when the stone lies in black's territory.
  for (const uint8_t proprietaire : {vide, noir}) {
    carteterritoire.fill(vide);
    for (int32_t x = 1; x <= 9; ++x)
      for (int32_t y = 1; y <= 4; ++y) carteterritoire[ix(x, y)] = noir;
    carteterritoire[ix(5, 4)] = carteterritoire[ix(5, 6)] = proprietaire;
    pionsmorts = cartezero;
    pionsmorts[ix(5, 4)] = 1;
    TPlateau lecture = goban;
    const int32_t r = lecturezonecouleur(0, blanc, noir, lecture, 5, 4);
    ASSERT_GT(r, 1) << "the dead stone still holds points";
    TListeCoords<361> liste;
    int32_t separation = 0;
    bonuscoupureseparation(l, d1, liste, goban, avant, 5, 5, separation, 1);
    EXPECT_EQ(pointsdelaliste(liste), std::vector<TPoint>({{5, 5}}));
    EXPECT_EQ(separation, (r - 1) * 10 + (proprietaire == noir ? 10 : 0)) << int(proprietaire);
  }
  carteterritoire.fill(vide);
  pionsmorts = cartezero;
}

}  // namespace
}  // namespace moteur::essai
