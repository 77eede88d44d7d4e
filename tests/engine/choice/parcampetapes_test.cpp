// Steps of the per-side criteria pass whose values are worked out by hand: the marks after the
// low-threshold status analysis, the rescue of a lost stone, the consolidation marks, the seki
// re-check of a one-stone kill, the player's maxima of both sides' records and the end-game
// check of the ranking.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/choice/outils.h"
#include "tests/engine/choice/parcamp.h"

namespace moteur::essai {
namespace {

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// ---------------------------------------------------------------------------
// After the threshold -1 analysis reported a change. At the start of the turn: white's (3, 3),
// (3, 7), (7, 3), black's (7, 7), (5, 2), (2, 8). After the move white's (3, 3) is dead and
// (3, 7) taken; black's (2, 8) is dead. The computer's end map had (7, 7), (2, 8) and (7, 3)
// dead.

constexpr std::string_view kSeuilBas = R"(
  .........
  .......X.
  ..O...O..
  .........
  .X.......
  .........
  ..O...X..
  .........
  .........
)";

struct CasSeuil {
  const char* nom;
  bool ordi;
  TPoint coup;
  uint8_t lie, mortcoup, territoire;
  bool bits;
};

TEST(MarquesSeuilBas, TheOpponentsStonesLostAndTheOwnStonesAliveAgainstTheEndMap) {
  const CasSeuil cas[] = {
      {"linked", true, {5, 5}, 1, 0, vide, true},
      {"neutral and off the edge", true, {5, 5}, 0, 0, vide, true},
      {"in the opponent's area", true, {5, 5}, 0, 0, blanc, false},
      {"the move's stone dead", true, {5, 5}, 1, 1, vide, false},
      {"neutral but near the edge", true, {2, 5}, 0, 0, vide, false},
      {"the player's run", false, {5, 5}, 1, 0, vide, true},
  };
  for (const CasSeuil& c : cas) {
    installe(kSeuilBas);
    TPlateau b = gobancourant;
    b[i(c.coup.x, c.coup.y)] = c.ordi ? noir : blanc;
    b[i(3, 7)] = vide;
    pionsmorts = cartezero;
    pionsmorts[i(3, 3)] = pionsmorts[i(2, 8)] = 1;
    pionsmortsfinordi = cartezero;
    pionsmortsfinordi[i(7, 7)] = pionsmortsfinordi[i(2, 8)] = pionsmortsfinordi[i(7, 3)] = 1;
    carteterritoire.fill(vide);
    carteterritoire[i(c.coup.x, c.coup.y)] = c.territoire;
    TCarte analyse = pionsmorts;
    analyse[i(c.coup.x, c.coup.y)] = c.mortcoup;
    auto& autres = c.ordi ? analysesparpointjoueur : analysesparpointordi;
    for (TAnalysePoint& a : autres) a.cartedrapeaux = cartenulleentiers;
    const int32_t vivants = marquesseuilbas(b, analyse, c.lie, c.ordi ? noir : blanc,
                                            c.ordi ? blanc : noir, c.coup.x, c.coup.y, autres);
    // Black's (7, 7) for the computer, white's (7, 3) for the player: alive now, dead at the end.
    EXPECT_EQ(vivants, 1) << c.nom;
    const auto bit = [&](int32_t x, int32_t y) {
      return (autres[i(x, y)].cartedrapeaux[i(x, y)] & 0x200) != 0;
    };
    if (c.ordi) {
      EXPECT_EQ(bit(3, 3), c.bits) << c.nom;  // dead
      EXPECT_EQ(bit(3, 7), c.bits) << c.nom;  // taken
      EXPECT_FALSE(bit(7, 3)) << c.nom;       // alive
    } else {
      EXPECT_EQ(bit(2, 8), c.bits) << c.nom;
      EXPECT_FALSE(bit(7, 7)) << c.nom;
      EXPECT_FALSE(bit(5, 2)) << c.nom;
    }
    pionsmorts = pionsmortsfinordi = cartezero;
    carteterritoire.fill(vide);
  }
}

// ---------------------------------------------------------------------------
// A lost stone in white's walled area. Black's (5, 5) alone inside white's box is dead after
// its analysis but alive right after the move; its analysis also killed white's (3, 4), (6, 7)
// and (4, 7), all of status -1. The isolated-stone test finds the stone lost (white owns the
// whole window), so the stones its analysis killed come back, except (6, 7), dead for the
// computer's criteria, and (4, 7), dead at the computer's threshold.

constexpr std::string_view kBoite = R"(
  .........
  .OOOOOOO.
  .O.O...O.
  .O....OO.
  .O..X..O.
  .O....OO.
  .O.....O.
  .OOOOOOO.
  .........
)";

struct CasPerdue {
  const char* nom;
  std::function<void(TPlateau&, TAnalysePoint&, int32_t&)> change;
  bool rendus;  // (3, 4) comes back
};

TEST(SauvePierrePerdue, TheStonesItsAnalysisKilledComeBackWhenTheStoneIsLostAnyway) {
  const CasPerdue cas[] = {
      {"lost anyway", nullptr, true},
      {"a friend next to it: not isolated",
       [](TPlateau& b, TAnalysePoint&, int32_t&) {
         b[i(4, 4)] = noir;
         calculeinfochaines(b);
       },
       false},
      {"status -1, not -2",
       [](TPlateau&, TAnalysePoint& r, int32_t&) { r.statutsapres[i(5, 5)] = -1; }, false},
      {"no change reported", [](TPlateau&, TAnalysePoint&, int32_t& change) { change = 0; }, false},
  };
  for (const CasPerdue& c : cas) {
    TPlateau b = installe(kBoite);
    carteterritoire.fill(vide);
    carteterritoire[i(5, 5)] = blanc;
    TAnalysePoint& r = analysesparpointordi[i(5, 5)];
    r = TAnalysePoint{};
    r.statutsapres[i(5, 5)] = -2;
    for (const TPoint q : {TPoint{3, 4}, TPoint{6, 7}, TPoint{4, 7}})
      r.statutsapres[i(q.x, q.y)] = -1;
    statutchainesentiers = cartenulleentiers;
    statutchainesentiers[i(3, 4)] = 7;
    r.cartemortsseuil[i(4, 7)] = 1;
    pionsmortscritereordi = cartezero;
    pionsmortscritereordi[i(6, 7)] = 1;
    TCarte analyse = cartezero;
    for (const TPoint q : {TPoint{5, 5}, TPoint{3, 4}, TPoint{6, 7}, TPoint{4, 7}})
      analyse[i(q.x, q.y)] = 1;
    const TCarte l = cartezero;
    int32_t change = 1;
    if (c.change) c.change(b, r, change);
    pionsmorts = analyse;
    const TCarte avant = analyse;
    sauvepierreperdue(b, r, analyse, l, pionsmortscritereordi, true, noir, blanc, 0, change, 0, 5,
                      5);
    TCarte attendu = avant;
    if (c.rendus) attendu[i(3, 4)] = 0;
    EXPECT_EQ(analyse, attendu) << c.nom;
    EXPECT_EQ(pionsmorts, analyse) << c.nom;
    EXPECT_EQ(r.statutsapres[i(3, 4)], c.rendus ? 7 : -1) << c.nom;
    EXPECT_EQ(r.statutsapres[i(6, 7)], -1) << c.nom;
    pionsmorts = pionsmortscritereordi = cartezero;
    statutchainesentiers = cartenulleentiers;
    carteterritoire.fill(vide);
  }
}

// ---------------------------------------------------------------------------
// The consolidation marks of the computer's move (5, 5), linked diagonally to black's (4, 4) in
// black's area.

struct CasConsolidation {
  const char* nom;
  uint8_t territoire, morte;
  const char* diagramme;
  int32_t attendu;
};

constexpr const char* kDiagonale = R"(
.........
.........
.........
...X.....
....X....
.........
.........
.........
.........)";

TEST(MarqueConsolidation, TenAndOneToFourForALoneStoneByItsAreaAndFate) {
  const CasConsolidation cas[] = {
      {"neutral, alive", vide, 0, kDiagonale, 11},
      {"neutral, dead", vide, 1, kDiagonale, 12},
      {"the opponent's, alive", blanc, 0, kDiagonale, 13},
      {"the opponent's, dead", blanc, 1, kDiagonale, 14},
      {"its own area", noir, 0, kDiagonale, 0},
      {"linked to a stone outside black's area", vide, 0,
       ".........\n.........\n.........\n.........\n....X....\n.....X...\n"
       ".........\n.........\n.........\n",
       0},
      {"a chain of two", vide, 0,
       ".........\n.........\n.........\n...X.....\n....XX...\n"
       ".........\n.........\n.........\n.........\n",
       10},
      {"not linked", vide, 0,
       ".........\n.........\n.........\n.........\n....X....\n"
       ".........\n.........\n.........\n.........\n",
       0},
      {"two liberties", vide, 0,
       ".........\n.........\n.........\n...XO....\n....X....\n"
       "....O....\n.........\n.........\n.........\n",
       0},
  };
  for (const CasConsolidation& c : cas) {
    const TPlateau b = installe(c.diagramme);
    carteterritoire.fill(vide);
    carteterritoire[i(4, 4)] = noir;
    carteterritoire[i(5, 5)] = c.territoire;
    pionsmorts = cartezero;
    pionsmorts[i(5, 5)] = c.morte;
    TCarteEntiers consolidation = cartenulleentiers;
    marqueconsolidation(consolidation, b, noir, blanc, 5, 5);
    EXPECT_EQ(consolidation[i(5, 5)], c.attendu) << c.nom;
    pionsmorts = cartezero;
    carteterritoire.fill(vide);
  }
}

// ---------------------------------------------------------------------------
// The seki re-check of black's lone (5, 5) in white's area that kills white's (7, 7) by the
// update. Black's (2, 2), dead right after the move, is alive after the analysis; black's
// (8, 2) is on the revived list.

constexpr std::string_view kSeki = R"(
  .........
  .X.......
  .........
  .........
  ....X....
  .........
  ......O..
  .X.......
  .........
)";

struct CasSeki {
  const char* nom;
  std::function<void(TAnalysePoint&)> change;
  bool ordi;
  uint8_t strategie, territoire;
  int32_t prises;
  bool lance;
};

TEST(RecontroleSekiUnePierre, OnlyForALoneKillingStoneWithoutValueOrCapture) {
  const CasSeki cas[] = {
      {"in white's area", nullptr, true, 2, blanc, 0, true},
      {"neutral, connecting nothing", nullptr, true, 2, vide, 0, true},
      {"neutral, connecting groups", [](TAnalysePoint& r) { r.compteconnexion = 1; }, true, 2, vide,
       0, false},
      {"in its own area", nullptr, true, 2, noir, 0, false},
      {"a capture", nullptr, true, 2, blanc, 1, false},
      {"status -4", [](TAnalysePoint& r) { r.statutsapres[i(5, 5)] = -4; }, true, 2, blanc, 0,
       false},
      {"an enemy stone dead by the move", [](TAnalysePoint& r) { r.mortsfortif = 1; }, true, 2,
       blanc, 0, false},
      {"the computer attacking", nullptr, true, 0, blanc, 0, false},
      {"the player, the computer attacking", nullptr, false, 0, blanc, 0, true},
      {"the player, the computer defending", nullptr, false, 1, blanc, 0, false},
  };
  for (const CasSeki& c : cas) {
    TPlateau b = installe(kSeki);
    carteterritoire.fill(vide);
    carteterritoire[i(5, 5)] = c.territoire;
    strategiecourante = c.strategie;
    TAnalysePoint r{};
    if (c.change) c.change(r);
    TCarte l = cartezero;
    l[i(7, 7)] = l[i(2, 2)] = l[i(8, 2)] = 1;
    TCarte analyse = l;
    analyse[i(5, 5)] = 1;
    analyse[i(2, 2)] = 0;
    const TCarte avant = analyse;
    TListeCoords<361> ravives;
    ravives.ajoute(8, 2);
    pionsmorts = analyse;
    const bool lance = recontrolesekiunepierre(b, r, analyse, l, ravives, 1, 0, c.prises, 0, c.ordi,
                                               noir, blanc, 5, 5);
    EXPECT_EQ(lance, c.lance) << c.nom;
    if (c.lance) {
      EXPECT_EQ(analyse[i(5, 5)], 0) << c.nom;  // the stone is not dead by the re-check
      EXPECT_EQ(analyse[i(2, 2)], 0) << c.nom;  // alive after the analysis
      EXPECT_EQ(analyse[i(8, 2)], 0) << c.nom;  // revived
      EXPECT_EQ(r.cartecoupe, analyse) << c.nom;
      EXPECT_EQ(pionsmorts, analyse) << c.nom;
    } else {
      EXPECT_EQ(analyse, avant) << c.nom;
      EXPECT_EQ(pionsmorts, avant) << c.nom;
    }
    pionsmorts = cartezero;
    carteterritoire.fill(vide);
    strategiecourante = 2;
  }
}

// Black's lone (4, 5) in white's area, in atari on (5, 5), the one liberty it shares with
// black's (5, 4); (5, 4) has one more, the eye (5, 3) inside white's wall. The re-check judges
// the position the move left: the lone stone in atari is taken on (5, 5), which shuts (5, 4) in
// with one empty point: dead, and the move analysis held it dead. Were the stone first extended
// to (5, 5), black's three stones would reach the open board through (6, 5) and (5, 6), a
// region too large to judge: alive, and the map would keep no stone.
constexpr std::string_view kSekiAtari = R"(
  ...................
  ...................
  ....O..............
  ..OOXO.............
  .O.X...............
  ..OO...............
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
  ...................
)";

TEST(RecontroleSekiUnePierre, TheStoneInAtariIsJudgedWhereItStandsNotExtended) {
  TPlateau b = installe(kSekiAtari);
  carteterritoire.fill(vide);
  carteterritoire[i(4, 5)] = blanc;
  carteyeux = cartezero;
  etatstatutchaines = 0;
  strategiecourante = 2;
  TAnalysePoint r{};
  const TCarte l = cartezero;
  TCarte analyse = cartezero;
  analyse[i(5, 4)] = 1;
  TListeCoords<361> ravives;
  pionsmorts = analyse;
  const TPlateau avant = b;
  ASSERT_TRUE(recontrolesekiunepierre(b, r, analyse, l, ravives, 1, 0, 0, 0, true, noir, blanc, 4,
                                      5));
  EXPECT_EQ(analyse[i(5, 4)], 1);  // shut in by the capture
  TCarte attendu = cartezero;
  attendu[i(5, 4)] = 1;
  EXPECT_EQ(analyse, attendu);
  EXPECT_EQ(r.cartecoupe, attendu);
  EXPECT_EQ(pionsmorts, attendu);
  EXPECT_EQ(b, avant);
  pionsmorts = cartezero;
  carteterritoire.fill(vide);
}

// ---------------------------------------------------------------------------
// The player's run raises four maxima from the records of both sides: the computer's record of
// (3, 3) kills 30, revives 20, with kill value 10, life value 50, 40 enemy stones dead for the
// snapshot and 60 own stones alive against it (values no quiet 5 x 5 move reaches).

TEST(ParcampJoueur, TheMaximaOfBothSidesRecordsOnTheEmptyPoints) {
  const TPlateau goban = installe(R"(
    .....
    .X...
    .....
    ...O.
    .....
  )");
  TAnalysePoint& a = analysesparpointordi[i(3, 3)];
  a.comptemorts = 30;
  a.compteinvasion = 20;
  a.valeurtue = 10;
  a.valeurvit = 50;
  a.mortsfortif = 40;
  a.vivantsfortif = 60;
  pointscandidatsordi[i(3, 3)] = 1;
  maxcritereordi1 = maxcritereordi4 = maxcriterejoueur1 = maxcriterejoueur4 = 0;
  auto b = std::make_unique<TBanc>();
  b->lance(0, goban, blanc);
  EXPECT_EQ(maxcritereordi1, 30);    // the larger of the kill and revival counts
  EXPECT_EQ(maxcritereordi4, 20);    // min(revivals 20, life 50) beats min(kills 30, kill 10)
  EXPECT_EQ(maxcriterejoueur4, 50);  // kill and life values
  EXPECT_EQ(maxcriterejoueur1, 60);  // dead and alive against the snapshot
  pointscandidatsordi = cartezero;
  a = TAnalysePoint{};
}

// ---------------------------------------------------------------------------
// The end-game check of the ranking: ten entries, the margin 100 kept by the first four; the
// first of the root's candidates is the second entry.

struct CasFin {
  const char* nom;
  uint8_t cote;
  int32_t tuesvies, procedureavant, cinquieme;
  bool dixieme;  // ten entries rather than nine
  int32_t procedure;
  std::vector<TPoint> liste;
};

TEST(ClassementParcamp, TheEndGameCheckCountsTheLeadingMovesNotYetListed) {
  // Entry k stands on (1, k); entry 7 has the best bonus.
  const CasFin cas[] = {
      {"computer, fifth below the margin", 1, 0, 0, 90, true, 3, {{1, 2}, {1, 1}, {1, 3}}},
      {"computer with four kills and lives: no check",
       1,
       4,
       0,
       90,
       true,
       0,
       {{1, 2}, {1, 1}, {1, 7}}},
      {"nine entries: no check", 1, 0, 0, 90, false, 0, {{1, 2}, {1, 1}, {1, 7}}},
      {"player in the end procedure, fifth below",
       0,
       0,
       2,
       90,
       true,
       5,
       {{1, 2}, {1, 1}, {1, 3}, {1, 4}}},
      {"player in the end procedure, fifth at the margin",
       0,
       0,
       2,
       100,
       true,
       0,
       {{1, 2}, {1, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 7}}},
      {"player out of the end procedure",
       0,
       0,
       0,
       90,
       true,
       0,
       {{1, 2}, {1, 1}, {1, 3}, {1, 4}, {1, 7}}},
  };
  for (const CasFin& c : cas) {
    prepare(9);
    procedurefinpartie = c.procedureavant;
    TClassement k({150, 120, 110, 105, c.cinquieme, 80, 70, 60, 50, 40}, 100);
    if (!c.dixieme) k.s.n = 9;
    k.s.bonus[7] = 5;
    k.s.bonus[8] = 1;
    k.liste.ajoute(1, 2);
    const int32_t parscore = c.cote == 1 ? 1 : 6;
    const int32_t extras = c.cote == 1 ? 1 : 2;
    classementparcamp(k.s, c.cote, parscore, extras, c.tuesvies, k.declenchement, k.liste,
                      k.meilleurs);
    EXPECT_EQ(procedurefinpartie, c.procedure) << c.nom;
    EXPECT_EQ(points(k.liste), c.liste) << c.nom;
  }
  procedurefinpartie = 0;
}

}  // namespace
}  // namespace moteur::essai
