// The shared tests of the fortification criteria: windows, the diagonal eye shape, the escape
// area, the eye value of a point, a group's liberties, the edge crawl, the class-2 status, the
// eye a move closes, the group zone, and the two rebalancing passes.

#include <gtest/gtest.h>

#include <memory>

#include "engine/board/chaines.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/fortificationsoutien.h"
#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;
using essai::remplitanalyse;

void videanalyses() {
  for (TAnalysePoint& a : analysesparpointordi) a = TAnalysePoint{};
  for (TAnalysePoint& a : analysesparpointjoueur) a = TAnalysePoint{};
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  faiblesordi = faiblesjoueur = cartezero;
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  grandsgroupes.fill(TAppartenanceGroupe{});
  regionsterritoirea = regionsterritoireb = cartenulleentiers;
}

// ---------------------------------------------------------------------------
// Windows of weak and living stones.

TEST(FenetreFaibleEtVivant, NeedsAWeakStoneAndALivingOne) {
  const TPlateau goban = positionforce(R"(
.........
.X.......
.........
...X.....
.........
.........
.........
.........
.........)");
  TCarte faibles = cartezero, morts = cartezero;
  faibles[indice(2, 2)] = 1;
  EXPECT_TRUE(fenetrefaibleetvivant(faibles, goban, morts, 2, 3, 3, noir));
  // The living stone is dead in the map: only the weak one is left.
  morts[indice(4, 4)] = 1;
  EXPECT_FALSE(fenetrefaibleetvivant(faibles, goban, morts, 2, 3, 3, noir));
  morts = cartezero;
  // Out of the window of half-width 1 around (2, 2) the living stone is not seen.
  EXPECT_FALSE(fenetrefaibleetvivant(faibles, goban, morts, 1, 2, 2, noir));
  // The other colour has neither.
  EXPECT_FALSE(fenetrefaibleetvivant(faibles, goban, morts, 2, 3, 3, blanc));
}

// ---------------------------------------------------------------------------
// The diagonal eye shape.

struct CasDiagonale {
  const char* nom;
  const char* diagramme;
  TPoint point;
  std::vector<TPoint> faibles;
  bool attendu;
  int32_t partenaires;
};

class FormeDiagonaleYeux : public ::testing::TestWithParam<CasDiagonale> {};

TEST_P(FormeDiagonaleYeux, Decides) {
  const CasDiagonale& c = GetParam();
  const TPlateau goban = positionforce(c.diagramme);
  faiblesordi = cartezero;
  for (const TPoint& p : c.faibles) faiblesordi[indice(p.x, p.y)] = 1;
  TListeVoisins liste;
  EXPECT_EQ(formediagonaleyeux(goban, noir, liste, 0, c.point.x, c.point.y), c.attendu);
  EXPECT_EQ(liste.nombre(), c.partenaires);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FormeDiagonaleYeux,
    ::testing::Values(CasDiagonale{"NoOwnStone",
                                   ".......\n.......\n.......\n.......\n.......\n.......\n.......",
                                   {4, 4},
                                   {},
                                   false,
                                   0},
                      CasDiagonale{"TwoWeakDiagonals",
                                   ".......\n.......\n..X....\n.......\n....X..\n.......\n.......",
                                   {4, 4},
                                   {{3, 3}, {5, 5}},
                                   true,
                                   2},
                      CasDiagonale{"OneWeakDiagonalAloneIsNotEnough",
                                   ".......\n.......\n.......\n.......\n....X..\n.......\n.......",
                                   {4, 4},
                                   {{5, 5}},
                                   false,
                                   1},
                      // A strong own stone beside the point backs the single weak partner.
                      CasDiagonale{"OneWeakDiagonalWithAStrongNeighbour",
                                   ".......\n.......\n.......\n..X....\n....X..\n.......\n.......",
                                   {4, 4},
                                   {{5, 5}},
                                   true,
                                   1},
                      CasDiagonale{"OnTheFirstLineOneWeakDiagonalIsEnough",
                                   ".......\n.X.....\n.......\n.......\n.......\n.......\n.......",
                                   {1, 3},
                                   {{2, 2}},
                                   true,
                                   1},
                      // A strong diagonal stone is no partner.
                      CasDiagonale{"OnTheFirstLineAStrongDiagonalIsNot",
                                   ".......\n.X.....\n.......\n.......\n.......\n.......\n.......",
                                   {1, 3},
                                   {},
                                   false,
                                   0}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------
// The escape area.

TEST(CarteZoneEvasion, FreeWindowsAwayFromTheWeakStones) {
  const TPlateau goban = positionforce(R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)");
  videanalyses();
  TCarte faibles = cartezero;
  faibles[indice(5, 5)] = 1;
  TCarte sortie;
  sortie.fill(7);
  cartezoneevasion(goban, faibles, sortie, noir, blanc);
  // The weak stone and its empty neighbours are in no free window.
  for (const TPoint p : {TPoint{5, 5}, TPoint{4, 5}, TPoint{6, 5}, TPoint{5, 4}, TPoint{5, 6}})
    EXPECT_EQ(sortie[indice(p.x, p.y)], 0) << p.x << "," << p.y;
  // (1, 1) is in the window of (1, 1) itself, (1, 2), (2, 1) and (2, 2) (half-width 3 near the
  // edge, none reaching the stone on (5, 5)) and of the centres (3, 3), (3, 2), (2, 3)...: it
  // counts at least the four edge-row windows.
  EXPECT_GE(sortie[indice(1, 1)], 4);
  // Black's area closes every window that touches it.
  carteterritoire.fill(vide);
  for (int32_t y = 1; y <= 9; ++y) carteterritoire[indice(1, y)] = noir;
  cartezoneevasion(goban, faibles, sortie, noir, blanc);
  EXPECT_EQ(sortie[indice(1, 1)], 0);
  carteterritoire.fill(vide);
}

// ---------------------------------------------------------------------------
// The link test of a hypothetical stone.

TEST(PionPoseLieAUneMarque, PutsThePointBack) {
  TPlateau goban = positionforce(R"(
.......
.......
..X....
.......
.......
.......
.......)");
  const TInfoChaines avant = infochaines;
  const TPlateau plateau = goban;
  const TCarte cible = carte(".......\n.......\n..X....");
  EXPECT_TRUE(pionposelieaunemarque(goban, cible, noir, 1, 3, 4));
  EXPECT_TRUE(pionposelieaunemarque(goban, cible, noir, 0, 4, 4));  // a diagonal
  EXPECT_FALSE(pionposelieaunemarque(goban, cible, noir, 0, 7, 7));
  EXPECT_EQ(goban, plateau);
  EXPECT_TRUE(infochaines == avant);
}

// ---------------------------------------------------------------------------
// The eye value of a point.

int32_t region(int32_t octet0, int32_t octet1, int32_t octet3) {
  return octet0 | (octet1 << 8) | (octet3 << 24);
}

TEST(ValeurYeuxPoint, CountsFromTheOtherColoursMap) {
  const TPlateau goban =
      positionforce(".......\n.......\n.......\n.......\n.......\n.......\n.......");
  videanalyses();
  // Black's space is white's region map.
  TCarteEntiers& R = regionsterritoirea;
  // Outside every region, no counted neighbour.
  EXPECT_EQ(valeuryeuxpoint(goban, 4, 4, noir), 0);
  // A counted point with one counted empty neighbour: -1 + 1.
  R[indice(4, 4)] = region(3, 2, 4);
  R[indice(4, 5)] = region(2, 0, 0);
  EXPECT_EQ(valeuryeuxpoint(goban, 4, 4, noir), 0);
  // Not counted itself, two counted empty neighbours, smallest value around 3, 2 neighbours:
  // (7 - 3) x 2 x 2.
  R[indice(4, 4)] = region(0, 3, 2);
  R[indice(4, 3)] = region(1, 0, 0);
  EXPECT_EQ(valeuryeuxpoint(goban, 4, 4, noir), 16);
  // White reads black's map, where nothing is counted.
  EXPECT_EQ(valeuryeuxpoint(goban, 4, 4, blanc), 0);
  regionsterritoirea = cartenulleentiers;
}

// ---------------------------------------------------------------------------
// A group's liberties in its own space.

TEST(CarteLibertesGroupes, TwoStepsInTheOwnSpaceEdgePointsCountTwo) {
  const TPlateau goban = positionforce(R"(
..X....
.......
.X.....
.......
.......
.......
.......)");
  videanalyses();
  // Black's space: three points around (1, 3), one of them on the edge.
  for (const TPoint p : {TPoint{1, 2}, TPoint{2, 3}, TPoint{2, 2}})
    regionsterritoirea[indice(p.x, p.y)] = 5;
  const TCarte groupe = carte("..X");
  TCarte sortie = cartezero;
  cartelibertesgroupes(groupe, goban, 1, 3, sortie);
  // Step 1: (1, 2) on the edge 2, (2, 3) 1; step 2: (2, 2) 1.
  EXPECT_EQ(sortie[indice(1, 3)], 4);
  // Only the group's own stones get the count.
  EXPECT_EQ(sortie[indice(3, 2)], 0);
  EXPECT_EQ(sortie[indice(1, 2)], 0);
  regionsterritoirea = cartenulleentiers;
}

// ---------------------------------------------------------------------------
// Which region count a colour's eye values and group liberties read, on counts the territory
// pass made from a position: each colour's own count is 0 next to its stones, so a colour's
// room is in the count made for the other colour.

// Black's corner group has the straight three (1, 1)-(1, 3) inside white's wall; white's corner
// group has the five points (9, 5)-(9, 9) inside black's wall.
constexpr const char* kDeuxCoins = R"(
...XO....
XXXXO....
OOOOO....
.........
.........
.........
..XXXXXXX
..XOOOOOO
..XO.....)";

TEST(RegionsDeLaCouleur, EachColourReadsItsOwnRoomAndNotTheOthers) {
  const TPlateau goban = positionforce(kDeuxCoins);
  videanalyses();
  comptageterritoiresansmorts(goban);
  // valeuryeuxpoint: -1 on a counted point, +1 for each counted empty neighbour; a positive
  // sum is multiplied by 7 less the smallest count around and by the point's neighbour count.
  struct TCas {
    const char* nom;
    int32_t x, y;
    uint8_t couleur;
    int32_t valeur;
  } cas[] = {
      // Black's straight three counts 2 in its middle, 1 at its ends (edge points).
      {"black, middle of its three: (7 - 1) x 1 x 2", 1, 2, noir, 12},
      {"black, end of its three: one counted neighbour, -1 + 1", 1, 1, noir, 0},
      {"black, other end", 1, 3, noir, 0},
      {"white, inside black's eye space: nothing counted", 1, 2, blanc, 0},
      // White's five points count 1 at the ends, 2 inside.
      {"white, middle of its five: (7 - 2) x 1 x 2", 9, 7, blanc, 10},
      {"white, next to the end: (7 - 1) x 1 x 2", 9, 6, blanc, 12},
      {"white, end of its five: -1 + 1", 9, 5, blanc, 0},
      {"black, inside white's eye space: nothing counted", 9, 7, noir, 0},
      {"black, next to white's end", 9, 6, noir, 0},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(valeuryeuxpoint(goban, c.x, c.y, c.couleur), c.valeur) << c.nom;

  // cartelibertesgroupes: each group's count is its own eye space, every point on the edge (2
  // each); the colour is that of the stone given.
  const TCarte groupenoir = carte(R"(
    ...X
    XXXX)");
  TCarte sortie = cartezero;
  cartelibertesgroupes(groupenoir, goban, 2, 2, sortie);
  EXPECT_EQ(sortie, carte(R"(
    ...6
    6666)"))
      << "black: three edge points";
  const TCarte groupeblanc = carte(R"(
    .
    .
    .
    .
    .
    .
    .
    ...OOOOOO
    ...O)");
  sortie = cartezero;
  cartelibertesgroupes(groupeblanc, goban, 8, 6, sortie);
  TCarte attendu = cartezero;
  for (int32_t y = 4; y <= 9; ++y) attendu[indice(8, y)] = 10;
  attendu[indice(9, 4)] = 10;
  EXPECT_EQ(sortie, attendu) << "white: five edge points";
  regionsterritoirea = regionsterritoireb = cartenulleentiers;
}

// ---------------------------------------------------------------------------
// The crawl along the edge.

struct Propagation {
  // Black crawls from (2, 3) towards larger y along the strip [1..2] x [3..5] of a 9 x 9 board.
  explicit Propagation(const char* diagramme) : goban(positionforce(diagramme)) {
    videanalyses();
    for (int32_t y = 3; y <= 9; ++y)
      for (int32_t x = 1; x <= 9; ++x) {
        // Every black trial stone stands alone; no white one does.
        analysesparpointordi[indice(x, y)].infochainesapres[indice(x, y)].pierres = 1;
      }
    TAnalysePoint& a = analysesparpointordi[indice(2, 3)];
    a.plateauapres = goban;
    a.plateauapres[indice(2, 3)] = noir;
    a.cartemortsapres = cartezero;
    const TInfoChaines sauvees = infochaines;
    calculeinfochaines(a.plateauapres);
    a.infochainesapres = infochaines;
    infochaines = sauvees;
  }
  bool lance() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    const bool r = propagationbordpossible(1, goban, 2, 3, 1, 2, 3, 5, 2, noir, blanc);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
    return r;
  }
  TPlateau goban;
};

constexpr const char* kBordVide = R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)";

TEST(PropagationBordPossible, AnOpenEdgeLetsTheCrawlLive) {
  Propagation p(kBordVide);
  EXPECT_TRUE(p.lance());
}

TEST(PropagationBordPossible, FailsWhenACrawlStoneJoinsAnotherChain) {
  Propagation p(kBordVide);
  analysesparpointordi[indice(2, 5)].infochainesapres[indice(2, 5)].pierres = 2;
  EXPECT_FALSE(p.lance());
}

TEST(PropagationBordPossible, AnOwnStoneOnTheFirstParallelLineFails) {
  Propagation p(R"(
.........
.........
...X.....
.........
.........
.........
.........
.........
.........)");
  // Where the player's stone would stand alone too, the scan goes on to the black stone.
  analysesparpointjoueur[indice(3, 3)].infochainesapres[indice(3, 3)].pierres = 1;
  EXPECT_FALSE(p.lance());
}

TEST(PropagationBordPossible, AnEmptyPointWhereOnlyTheOpponentStandsAloneFails) {
  Propagation p(kBordVide);
  analysesparpointjoueur[indice(3, 3)].infochainesapres[indice(3, 3)].pierres = 1;
  analysesparpointordi[indice(3, 3)].infochainesapres[indice(3, 3)].pierres = 0;
  EXPECT_FALSE(p.lance());
}

// The status analysis's verdict on the crawling stone (2, 5) of `position`.
bool vitapresrampe(const char* position) {
  TPlateau goban = tessaro::test::boardFromDiagram(position);
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  pionsmorts = cartezero;
  calculeinfochaines(goban);
  int32_t nombre = 0;
  statutchaine(nombre, goban, 0, 0, 0, 1, noir);
  const bool vit = pionsmorts[indice(2, 5)] == 0;
  infochaines = chaines;
  pionsmorts = morts;
  return vit;
}

TEST(PropagationBordPossible, TheCrawlsLastStoneGoesOnTheEdgeLine) {
  // White stands far enough from the crawl line that black runs from (2, 5) to the edge line
  // y = 9: (2, 6) at the first step, (2, 7), (2, 8), then (2, 9) at the fourth. White grows from
  // (4, 8) by (3, 8), (2, 8) and (1, 8) to (1, 7) at the fourth step, the only point of the
  // strip [1..2] x [5..7] it reaches, so the board gets that stone. The verdict is then that of
  // the position with black on (2, 5) to (2, 9); without the last stone on the edge line it
  // would be the other one.
  Propagation p(R"(
.........
.........
.........
O...O..O.
.........
.........
...O.....
.........
.........)");
  TAnalysePoint& a = analysesparpointordi[indice(2, 5)];
  a.plateauapres = p.goban;
  a.plateauapres[indice(2, 5)] = noir;
  const TInfoChaines sauvees = infochaines;
  calculeinfochaines(a.plateauapres);
  a.infochainesapres = infochaines;
  infochaines = sauvees;
  const bool jusquaubord = vitapresrampe(R"(
......O..
....XXXXX
.........
O...O..O.
.........
.........
...O.....
.........
.........)");
  const bool avantlebord = vitapresrampe(R"(
......O..
....XXXX.
.........
O...O..O.
.........
.........
...O.....
.........
.........)");
  ASSERT_NE(jusquaubord, avantlebord);  // the position tells the two apart
  EXPECT_EQ(propagationbordpossible(1, p.goban, 2, 5, 1, 2, 5, 7, 2, noir, blanc), jusquaubord);
}

// ---------------------------------------------------------------------------
// The status of a class-2 weak chain.

struct CasClasse2 {
  int32_t entree;
  std::vector<int32_t> candidats;
  int32_t attendu;
};

class StatutFaibleClasse2 : public ::testing::TestWithParam<CasClasse2> {};

TEST_P(StatutFaibleClasse2, PrefersOneThenMinusOneSixFiveTen) {
  positionforce(kBordVide);
  videanalyses();
  const CasClasse2& c = GetParam();
  const int32_t p = indice(5, 5);
  statutchainesentiers[p] = c.entree;
  int32_t y = 1;
  for (int32_t v : c.candidats) {
    const int32_t q = indice(1, y++);
    pointscandidatsordi[q] = 1;
    analysesparpointordi[q].statutsapres[p] = v;
  }
  // A point that is not a candidate does not count.
  analysesparpointordi[indice(9, 9)].statutsapres[p] = 7;
  EXPECT_EQ(statutfaibleclasse2(1, 5, 5), c.attendu);
  // The player's candidates are other points.
  EXPECT_EQ(statutfaibleclasse2(0, 5, 5), c.entree > 0 ? 1
                                          : (c.entree == -1 || c.entree == -5 || c.entree == -6)
                                              ? c.entree
                                              : -10);
  statutchainesentiers = cartenulleentiers;
}

INSTANTIATE_TEST_SUITE_P(Cas, StatutFaibleClasse2,
                         ::testing::Values(CasClasse2{5, {}, 1}, CasClasse2{-3, {}, -10},
                                           CasClasse2{0, {-5}, -5}, CasClasse2{0, {-5, -6}, -6},
                                           CasClasse2{-6, {-5}, -6},
                                           CasClasse2{-5, {-6, -1, -5}, -1},
                                           CasClasse2{-1, {-6}, -1}, CasClasse2{-10, {-2, 3}, 1},
                                           CasClasse2{-1, {-5, 2}, 1}));

// ---------------------------------------------------------------------------
// The eye a move closes and the group zone.

TEST(OeilCreeParCoup, AnEmptyPointAllRoundByStonesNotInAtari) {
  positionforce(kBordVide);
  videanalyses();
  remplitanalyse(true, 1, 2, R"(
.X.......
X........
.........
.........
.........
.........
.........
.........
.........)");
  // (1, 1) is surrounded by black stones, but each is a lone stone; both have liberties, so
  // the eye holds.
  EXPECT_TRUE(oeilcreeparcoup(1, 2));
  remplitanalyse(true, 1, 2, R"(
.XO......
XO.......
O........
.........
.........
.........
.........
.........
.........)");
  // The two black stones are in atari: no eye.
  EXPECT_FALSE(oeilcreeparcoup(1, 2));
}

TEST(TestZoneGroupe, TheCutZoneOfTheMove) {
  positionforce(kBordVide);
  videanalyses();
  const int32_t q = indice(5, 5);
  EXPECT_TRUE(testzonegroupe(2, 2, 5, 5));  // no cut threat on the stone
  analysesparpointordi[q].cartedrapeaux[q] = 0x100;
  EXPECT_FALSE(testzonegroupe(2, 2, 5, 5));
  analysesparpointordi[indice(2, 2)].cartedrapeaux[q] = 0x100;
  EXPECT_TRUE(testzonegroupe(2, 2, 5, 5));
}

// ---------------------------------------------------------------------------
// Saved-stone counts.

struct Sauves {
  // One weak black stone on (5, 5); the computer's candidates are (1, 1), whose move saves it
  // as a survival move, and (9, 9) and (9, 7), which the fortification valued.
  Sauves()
      : goban(positionforce(R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)")) {
    videanalyses();
    gobancourant = goban;
    infochainespartie = infochaines;
    faiblesordi[indice(5, 5)] = 1;
    for (const TPoint p : {TPoint{1, 1}, TPoint{9, 9}, TPoint{9, 7}}) {
      pointscandidatsordi[indice(p.x, p.y)] = 1;
      TAnalysePoint& a = analysesparpointordi[indice(p.x, p.y)];
      a.plateauapres = goban;
      a.plateauapres[indice(p.x, p.y)] = noir;
      a.infochainesapres = infochaines;
    }
    survieordi[indice(1, 1)] = 60;
    analysesparpointordi[indice(1, 1)].marquespoint[indice(5, 5)] = 1;
    fortification[indice(9, 9)] = 40;
    coups[indice(9, 9)] = 2;
    analysesparpointordi[indice(9, 9)].marquespoint[indice(5, 5)] = 2;
  }
  TPlateau goban;
  TCarteEntiers survieordi = cartenulleentiers, surviejoueur = cartenulleentiers;
  TCarteEntiers fortification = cartenulleentiers;
  TCarte coups = cartezero;
};

TEST(ComptePionsSauves, AMoveWhoseStonesOnlyOtherMovesSaveLosesValueAndCode) {
  Sauves s;
  comptepionssauves(s.surviejoueur, s.survieordi, s.fortification, cartezero, s.coups);
  EXPECT_EQ(s.fortification[indice(9, 9)], 0);
  EXPECT_EQ(s.coups[indice(9, 9)], 0);
  EXPECT_EQ(analysesparpointordi[indice(9, 9)].marquespoint[indice(5, 5)], 0);
  EXPECT_TRUE(infochaines == infochainespartie);
}

TEST(ComptePionsSauves, AMoveThatSavesTheStoneItselfKeepsItsShare) {
  Sauves s;
  // Its record has the stone in the group it concerns, and it served a second weak stone that
  // no other move saves: 20 per stone it alone or also saves.
  analysesparpointordi[indice(9, 9)].cartedrapeaux[indice(5, 5)] = 0x20;
  s.fortification[indice(9, 9)] = 80;
  comptepionssauves(s.surviejoueur, s.survieordi, s.fortification, cartezero, s.coups);
  EXPECT_EQ(s.fortification[indice(9, 9)], 80);  // nothing saved by another move alone
  EXPECT_EQ(s.coups[indice(9, 9)], 2);
}

TEST(ComptePionsSauves, OnlyTheStonesOtherMovesSaveAreTakenOff) {
  Sauves s;
  // A second weak stone on (5, 7) that the move on (9, 9) saves by its group zone.
  s.goban[indice(5, 7)] = noir;
  faiblesordi[indice(5, 7)] = 1;
  analysesparpointordi[indice(9, 9)].marquespoint[indice(5, 7)] = 2;
  analysesparpointordi[indice(9, 9)].cartedrapeaux[indice(5, 7)] = 0x20;
  s.fortification[indice(9, 9)] = 80;
  comptepionssauves(s.surviejoueur, s.survieordi, s.fortification, cartezero, s.coups);
  EXPECT_EQ(s.fortification[indice(9, 9)], 20);
  EXPECT_EQ(s.coups[indice(9, 9)], 2);
  EXPECT_EQ(analysesparpointordi[indice(9, 9)].marquespoint[indice(5, 5)], 0);
  EXPECT_EQ(analysesparpointordi[indice(9, 9)].marquespoint[indice(5, 7)], 2);
}

// ---------------------------------------------------------------------------
// Harmonisation of survival values.

TEST(HarmonisationBonusSurvie, ACoveringMoveRisesToTheBetterMove) {
  Sauves s;
  // (9, 7) covers the stone of (1, 1) (its record marks it 1 too) with a survival value of 20;
  // (1, 1) is worth 60 + 0: (9, 7) rises to 60 less its own fortification 10.
  s.survieordi[indice(9, 7)] = 20;
  s.fortification[indice(9, 7)] = 10;
  analysesparpointordi[indice(9, 7)].marquespoint[indice(5, 5)] = 1;
  gobancourant = s.goban;
  harmonisationbonussurvie(s.survieordi, s.fortification, s.coups);
  EXPECT_EQ(s.survieordi[indice(9, 7)], 50);
  EXPECT_EQ(s.survieordi[indice(1, 1)], 60);
}

TEST(HarmonisationBonusSurvie, AMoveThatDoesNotCoverKeepsItsValue) {
  Sauves s;
  s.survieordi[indice(9, 7)] = 20;
  gobancourant = s.goban;
  harmonisationbonussurvie(s.survieordi, s.fortification, s.coups);
  EXPECT_EQ(s.survieordi[indice(9, 7)], 20);
}

TEST(Etat, TheSetUpClearsTheFortificationSnapshots) {
  positionforce(kBordVide);
  pionsmortsfinordi[5] = 1;
  carteparcampfortif[7] = 1;
  amplifiefortifsjoueur = 1;
  initialisationavantcoup();
  EXPECT_TRUE(pionsmortsfinordi == cartezero);
  EXPECT_TRUE(carteparcampfortif == cartezero);
  EXPECT_EQ(amplifiefortifsjoueur, 0);
}

}  // namespace
}  // namespace moteur
