// The local shape mask of a trial stone, the fork criterion and the territorial reading of a
// trial stone.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

int32_t i(int x, int y) { return indice(x, y); }

// The engine on a diagram; `coup` is played by black afterwards, the chain table before it is
// returned in `avant`.
TPlateau apres(std::string_view diagramme, TPoint coup, TInfoChaines& avant) {
  TPlateau goban = position(diagramme);
  avant = infochaines;
  goban[static_cast<size_t>(i(coup.x, coup.y))] = noir;
  calculeinfochaines(goban);
  return goban;
}

int32_t masque(std::string_view diagramme, TPoint coup) {
  TInfoChaines avant;
  const TPlateau goban = apres(diagramme, coup, avant);
  analysesparpointordi[static_cast<size_t>(i(coup.x, coup.y))].masqueforme = 0;
  motifssymetriques(goban, avant, noir, blanc, coup.x, coup.y, 1);
  return analysesparpointordi[static_cast<size_t>(i(coup.x, coup.y))].masqueforme;
}

TEST(Motifs, AnEyeNextToTheMoveSetsTheEyeBits) {
  // (4, 3) closes the eye (3, 3) among three black stones of two liberties or more.
  const int32_t m = masque(R"(
    .....
    ..X..
    .X.X.
    .....
    .....
  )",
                           {4, 3});
  EXPECT_NE(m & 0x1, 0);
  EXPECT_NE(m & 0x800, 0);
  EXPECT_EQ(m & 0x400, 0);
}

TEST(Motifs, NearEyesGiveTheFirstAndTheLaterBits) {
  const int32_t m = masque(R"(
    .......
    .X.X...
    .......
    .X.X...
    .......
    .......
    .......
  )",
                           {3, 3});
  EXPECT_EQ(m & 0x7, 0x6);
}

TEST(Motifs, AnEmptyTriangleAwayFromTheEdge) {
  const int32_t m = masque(R"(
    .....
    .....
    .X...
    ..X..
    .....
  )",
                           {3, 3});
  EXPECT_NE(m & 0x400, 0);
  // The same shape on the edge line: never.
  const int32_t bord = masque(R"(
    .X...
    ..X..
    .....
    .....
    .....
  )",
                              {1, 3});
  EXPECT_EQ(bord & 0x400, 0);
}

TEST(Motifs, TheDiagonalCutNeedsALiveMoveWithThreeLiberties) {
  constexpr std::string_view d = R"(
    .......
    .......
    ...OX..
    .......
    .......
    .......
    .......
  )";
  EXPECT_NE(masque(d, {4, 4}) & 0x200, 0);
  TInfoChaines avant;
  const TPlateau goban = apres(d, {4, 4}, avant);
  pionsmorts[static_cast<size_t>(i(4, 4))] = 1;
  EXPECT_FALSE(motifdiagonalecoupe(goban, 4, 4, noir, blanc));
}

TEST(Motifs, TheMaskIsOredIntoTheRecord) {
  TInfoChaines avant;
  const TPlateau goban = apres(".....\n.....\n.....\n.....\n.....\n", {3, 3}, avant);
  analysesparpointjoueur[static_cast<size_t>(i(3, 3))].masqueforme = 0x40;
  motifssymetriques(goban, avant, noir, blanc, 3, 3, 0);
  EXPECT_NE(analysesparpointjoueur[static_cast<size_t>(i(3, 3))].masqueforme & 0x40, 0);
}

// ---------------------------------------------------------------------------
// The fork.

// Black's (3, 3) puts white's (2, 3) and (3, 2) in atari at once; no single defence saves both.
constexpr std::string_view kDoubleAtari = R"(
  ..X..
  .XO..
  XOX..
  .....
  .....
)";

void cibles(std::initializer_list<TPoint> points, TPoint coup) {
  TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i(coup.x, coup.y))];
  r.cartedrapeaux = cartenulleentiers;
  r.cartemortsapres = cartezero;
  for (const TPoint p : points) r.cartedrapeaux[static_cast<size_t>(i(p.x, p.y))] |= 0x1;
}

TEST(Fourchette, TwoTargetsNoDefenceSavesHoldTheFork) {
  TPlateau goban = position(kDoubleAtari);
  cibles({{2, 3}, {3, 2}}, {3, 3});
  const TPlateau avant = goban;
  const TInfoChaines chaines = infochaines;
  int32_t somme = 0, entree = 0;
  fourchette(goban, 1, somme, entree, 3, 3);
  EXPECT_EQ(entree, 20);  // two one-stone targets: the smaller value, 1 x 20
  EXPECT_EQ(somme, 20);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(infochaines, chaines);
  // The player's fork is written but not summed.
  somme = entree = 0;
  analysesparpointjoueur[static_cast<size_t>(i(3, 3))] = analysesparpointordi[i(3, 3)];
  fourchette(goban, 0, somme, entree, 3, 3);
  EXPECT_EQ(entree, 20);
  EXPECT_EQ(somme, 0);
}

// The double atari of black's (3, 3) on a wide board, with three black stones that the
// computer's criteria hold dead and that the move's record leaves alive: (3, 4), which joins
// the fork stone, so that both targets are read for revived stones; (19, 19), in atari inside
// a living white wall; and (19, 1), in atari inside white's (18, 1)-(19, 3), a chain the
// record holds dead. With a target taken as dead, the re-check judges black's regions inside
// white's closed walls, after white's dead chains are taken off: (3, 4) and (19, 1) then lie in
// the open board (a region too large to judge: alive), and (19, 19) has one empty point left:
// dead. Each target is one stone with two of the three stones alive: (1 + 2) x 40.
constexpr std::string_view kFourchetteRavives = R"(
..X................
.XO................
XOXX...............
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
...................
OOO.............OOO
X.O.............O.X
)";

TEST(Fourchette, RevivedStonesCountOnlyWhereTheyLiveInsideTheOpponentsWalls) {
  TPlateau goban = position(kFourchetteRavives);
  carteterritoire.fill(vide);
  carteyeux = cartezero;
  cibles({{2, 3}, {3, 2}}, {3, 3});
  TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i(3, 3))];
  for (const TPoint p : {TPoint{18, 1}, {18, 2}, {18, 3}, {19, 3}})
    r.cartemortsapres[static_cast<size_t>(i(p.x, p.y))] = 1;
  pionsmortscritereordi = cartezero;
  for (const TPoint p : {TPoint{3, 4}, {19, 19}, {19, 1}})
    pionsmortscritereordi[static_cast<size_t>(i(p.x, p.y))] = 1;
  const TPlateau avant = goban;
  const TCarte morts = pionsmorts;
  int32_t somme = 0, entree = 0;
  fourchette(goban, 1, somme, entree, 3, 3);
  EXPECT_EQ(entree, 120);
  EXPECT_EQ(somme, 120);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(pionsmorts, morts);
  pionsmortscritereordi = cartezero;
}

TEST(Fourchette, AFirstDefenceThatSavesBothLeavesNoFork) {
  // White's (4, 4) joins both targets to its stone (3, 4): three liberties in the open.
  TPlateau goban = position(R"(
    .........
    .........
    ...OX....
    ....OX...
    ..XOX....
    ...X.....
    .........
    .........
    .........
  )");
  cibles({{4, 5}, {5, 4}}, {5, 5});
  int32_t somme = 0, entree = 0;
  fourchette(goban, 1, somme, entree, 5, 5);
  EXPECT_EQ(entree, 0);
  EXPECT_EQ(somme, 0);
}

TEST(Fourchette, OneTargetWithFewerThanTwoEmptyNeighboursIsNoFork) {
  TPlateau goban = position(R"(
    ..X..
    .XO..
    XXX..
    ..X..
    .....
  )");
  cibles({{2, 3}}, {3, 3});
  int32_t somme = 0, entree = 0;
  fourchette(goban, 1, somme, entree, 3, 3);
  EXPECT_EQ(entree, 0);
}

// A second-order fork. Black's (5, 5) leaves white's (4, 6)-(6, 6) two liberties, (4, 5) and
// (6, 5), with no way out: whichever of black's empty neighbours of (5, 5) black plays next,
// (6, 5), (5, 4) or (4, 5), white cannot save the chain (an extension into (4, 5) or (6, 5)
// gains no liberty). So two follow-ups capture it, and white's (5, 3), two liberties next to
// (5, 4), is the further target. One direct target only: the fork rests on the second-order
// test. Value: the smaller target, one stone, 1 x 20.
constexpr std::string_view kSecondOrdre = R"(
  .........
  .........
  ....XX...
  ..XX.OX..
  ..O.XOX..
  ..XX.OX..
  ....XX...
  .........
  .........
)";

// The same with black's (7, 5) and (7, 6) gone: the chain has a third liberty, (7, 6), and
// after any one black follow-up white runs out through it: no follow-up captures.
constexpr std::string_view kSecondOrdreOuvert = R"(
  .........
  .........
  ....XX...
  ..XX.OX..
  ..O.XOX..
  ..XX.OX..
  .........
  .........
  .........
)";

// The first position without white's (5, 3): no enemy chain short of liberties next to the
// empty neighbours, so there is no second target.
constexpr std::string_view kSecondOrdreSeul = R"(
  .........
  .........
  ....XX...
  ..XX.OX..
  ....XOX..
  ..XX.OX..
  ....XX...
  .........
  .........
)";

TEST(Fourchette, ASecondOrderForkHoldsWhenTwoFollowUpsCaptureTheFirstTarget) {
  struct TCas {
    const char* nom;
    std::string_view position;
    int32_t valeur;
  } cas[] = {
      {"two follow-ups capture, a further target", kSecondOrdre, 20},
      {"the chain runs out after any follow-up", kSecondOrdreOuvert, 0},
      {"no further target", kSecondOrdreSeul, 0},
  };
  for (const TCas& c : cas) {
    TPlateau goban = position(c.position);
    carteterritoire.fill(vide);
    pionsmortscritereordi = cartezero;
    cibles({{5, 6}}, {5, 5});
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    int32_t somme = 0, entree = 0;
    fourchette(goban, 1, somme, entree, 5, 5);
    EXPECT_EQ(entree, c.valeur) << c.nom;
    EXPECT_EQ(somme, c.valeur) << c.nom;
    EXPECT_EQ(goban, avant) << c.nom;
    EXPECT_EQ(infochaines, chaines) << c.nom;
  }
  // The readings the test counts, as a Go player sees them: in the first position white's
  // chain dies after black's (6, 5) and after black's (5, 4) (white moving first each time);
  // in the open one it escapes after each.
  for (const bool ouvert : {false, true}) {
    TPlateau goban = position(ouvert ? kSecondOrdreOuvert : kSecondOrdre);
    for (const TPoint e : {TPoint{6, 5}, TPoint{5, 4}, TPoint{4, 5}}) {
      const TPlateau sauve = goban;
      const TInfoChaines chaines = infochaines;
      TListeCoords<361> prises;
      jouecoupmajlibertes(prises, goban, e.x, e.y, noir, blanc);
      EXPECT_EQ(
          lecturetactique(goban, 5, 6, profondeurlecture - 1, largeurlecture + 2, noir, coupnul),
          !ouvert)
          << (ouvert ? "open" : "closed") << ", black on " << e;
      goban = sauve;
      infochaines = chaines;
    }
  }
}

TEST(Fourchette, NothingAtLevelOne) {
  TPlateau goban = position(kDoubleAtari);
  niveaureel = 1;
  cibles({{2, 3}, {3, 2}}, {3, 3});
  TCarte tue = cartezero;
  int32_t entree = 0;
  EXPECT_EQ(criterefourchette(1, 3, 3, 8, largeurlecture + 2, tue, entree, goban), 0);
  EXPECT_EQ(entree, 0);
  EXPECT_EQ(tue, cartezero);
}

// ---------------------------------------------------------------------------
// The territorial reading of a trial stone.

TEST(AnalysePoint, ALoneCentreMoveUnderTheNeutralStrategyFloatsAtZero) {
  prepare(19);
  strategiecourante = 2;
  gobancourant[static_cast<size_t>(i(10, 10))] = noir;
  calculeinfochaines(gobancourant);
  TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i(10, 10))];
  r.territoireavant.fill(7);
  int32_t gain = 0, flou = 33;
  TCarteEntiers influence{};
  analysecriterespoint(cartezero, 0, 0, noir, blanc, gobancourant, gain, flou, influence, 10, 10, 0,
                       0, 0, 0);
  EXPECT_EQ(flou, 0);
  EXPECT_EQ(r.territoireavant[0], 7);
}

TEST(AnalysePoint, TheOpeningCornerBonus) {
  struct TCas {
    int taille;
    TPoint coup;
    std::initializer_list<TPoint> noirs, blancs;
    int moins, alea;
  } cas[] = {
      {19, {3, 4}, {}, {}, 0, 50},
      {19, {3, 4}, {{10, 4}}, {}, 100, 50},           // own stone first on its column
      {19, {3, 4}, {{10, 4}, {3, 12}}, {}, 200, 50},  // and on its row
      {19, {3, 4}, {{12, 4}}, {{8, 4}}, 0, 50},       // an enemy stone comes first
      {9, {3, 3}, {}, {}, 0, 10},
  };
  for (const TCas& c : cas) {
    prepare(c.taille);
    gobancourant[static_cast<size_t>(i(c.coup.x, c.coup.y))] = noir;
    for (const TPoint p : c.noirs) gobancourant[static_cast<size_t>(i(p.x, p.y))] = noir;
    for (const TPoint p : c.blancs) gobancourant[static_cast<size_t>(i(p.x, p.y))] = blanc;
    for (int essai = 0; essai < 20; ++essai) {
      int32_t flou = 0;
      bonuscoinouverture(gobancourant, flou, c.coup.x, c.coup.y);
      EXPECT_GE(flou, 600 - c.moins) << c.taille;
      EXPECT_LT(flou, 600 + c.alea - c.moins) << c.taille;
    }
  }
  // A stone within the window: nothing.
  prepare(19);
  gobancourant[static_cast<size_t>(i(3, 4))] = noir;
  gobancourant[static_cast<size_t>(i(5, 5))] = blanc;
  int32_t flou = 0;
  bonuscoinouverture(gobancourant, flou, 3, 4);
  EXPECT_EQ(flou, 0);
}

TEST(AnalysePoint, OpeningEdgeStonesBlockUnderTheMoveAndTheBoardComesBack) {
  prepare(19);
  gobancourant[static_cast<size_t>(i(3, 5))] = noir;
  gobancourant[static_cast<size_t>(i(2, 8))] = blanc;
  TPlateau essai = gobancourant;
  pierresbordouverture(essai, noir, 3, 5);
  EXPECT_EQ(essai[static_cast<size_t>(i(2, 5))], blanc);
  essai[static_cast<size_t>(i(2, 5))] = vide;
  EXPECT_EQ(essai, gobancourant);

  calculeinfochaines(gobancourant);
  estdebutpartie = 1;
  strategiecourante = 2;
  const TPlateau avant = gobancourant;
  int32_t gain = 0, flou = 0;
  TCarteEntiers influence{};
  analysecriterespoint(cartezero, 0, 0, noir, blanc, gobancourant, gain, flou, influence, 3, 5, 0,
                       0, 0, 0);
  EXPECT_EQ(gobancourant, avant);
}

// On the first line a probe still looks up to three points along it: a white stone two
// points aside on the first line blocks under the move, on each of the four edges.
TEST(AnalysePoint, OpeningEdgeProbesRunAlongTheFirstLine) {
  struct TCas {
    TPoint coup, adverse, bloque;
  } cas[] = {
      {{10, 3}, {8, 1}, {10, 2}},
      {{3, 10}, {1, 12}, {2, 10}},
      {{10, 17}, {12, 19}, {10, 18}},
      {{17, 10}, {19, 8}, {18, 10}},
  };
  for (const TCas& c : cas) {
    prepare(19);
    gobancourant[static_cast<size_t>(i(c.coup.x, c.coup.y))] = noir;
    gobancourant[static_cast<size_t>(i(c.adverse.x, c.adverse.y))] = blanc;
    TPlateau essai = gobancourant;
    pierresbordouverture(essai, noir, c.coup.x, c.coup.y);
    EXPECT_EQ(essai[static_cast<size_t>(i(c.bloque.x, c.bloque.y))], blanc) << c.coup;
    essai[static_cast<size_t>(i(c.bloque.x, c.bloque.y))] = vide;
    EXPECT_EQ(essai, gobancourant) << c.coup;
  }
}

}  // namespace
}  // namespace moteur::essai
