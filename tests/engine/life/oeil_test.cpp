// The possible-eye test and its helpers on centre and edge shapes, and the eye-space
// exploration: listing, the "no eye space" count, the capped list and the eye-map flag.

#include "engine/board/oeil.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/reading/etat.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::position;

// White surrounds (5,5) on all eight points.
constexpr const char* anneau = R"(
  .........
  .........
  .........
  ...OOO...
  ...O.O...
  ...OOO...
  .........
  .........
  .........
)";

TEST(TestOeilPossible, PointSurroundedByOneOwnChainIsAnEyeWithoutVitalPoint) {
  const TPlateau goban = position(anneau);
  TCarte codes = cartezero;
  codes[indice(5, 5)] = 1;
  TPoint vital{};
  EXPECT_TRUE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, noir, 5, 5));
  EXPECT_EQ(vital, TPoint{});
}

TEST(TestOeilPossible, TwoEnemyDiagonalsAndAnOpenNeighbourSpoilTheEye) {
  // (6,5) is open; black holds the diagonals (4,4) and (6,6).
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    ...XO....
    ...O.O...
    .....X...
    .........
    .........
    .........
  )");
  TCarte codes = cartezero;
  codes[indice(5, 5)] = 1;
  TPoint vital{};
  EXPECT_FALSE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, noir, 5, 5));
  // With only one of the diagonals black it stays possible.
  TPlateau unediagonale = goban;
  unediagonale[indice(6, 6)] = vide;
  essai::prepare(9, &unediagonale);
  vital = TPoint{};
  EXPECT_TRUE(testoeilpossible(unediagonale, unediagonale, vital, coupnul, codes, unediagonale,
                               blanc, noir, 5, 5));
}

// White's first-line point (1,5) with a black stone on the second line two points along, at
// (2,3): the first-line point between, (1,4), is where black spoils the eye.
constexpr const char* bord = R"(
  .....O...
  ..X.OO...
  .........
  .........
  .........
  .........
  .........
  .........
  .........
)";

TEST(TestOeilPossible, EdgePointReportsTheVitalPointOrFailsForTheOwner) {
  const TPlateau goban = position(bord);
  TCarte codes = cartezero;
  codes[indice(1, 5)] = codes[indice(1, 4)] = 1;
  TPoint vital{};
  EXPECT_TRUE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, noir, 1, 5));
  EXPECT_EQ(vital, (TPoint{1, 4}));
  vital = TPoint{};
  EXPECT_FALSE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, blanc, 1, 5));
}

TEST(TestOeilPossible, CodeEightSkipsTheNeighbourAnalysisButNotTheConnection) {
  // (6,5) is open and coded as next to a living enemy stone; a vital point is already known.
  TPlateau goban = position(anneau);
  goban[indice(6, 5)] = vide;
  essai::prepare(9, &goban);
  TCarte codes = cartezero;
  codes[indice(6, 5)] = 5;
  TPoint vital{1, 1};
  codes[indice(5, 5)] = 1;
  EXPECT_FALSE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, noir, 5, 5));
  vital = TPoint{1, 1};
  codes[indice(5, 5)] = 8;
  EXPECT_TRUE(testoeilpossible(goban, goban, vital, coupnul, codes, goban, blanc, noir, 5, 5));

  // Four white neighbours cut apart by black on every diagonal: never one chain.
  const TPlateau coupe = position(R"(
    .........
    .........
    .........
    ...XOX...
    ...O.O...
    ...XOX...
    .........
    .........
    .........
  )");
  vital = TPoint{};
  EXPECT_FALSE(testoeilpossible(coupe, coupe, vital, coupnul, codes, coupe, blanc, noir, 5, 5));
}

TEST(TestOeilPossible, GivesTheBoardsBackUnchanged) {
  // The test plays on a private copy; the engine's own boards, chain table and dead marks,
  // passed in as the positions, must be as they were after it, whatever path it takes: the
  // edge point, a centre point, codes that fill the neighbours, for both sides.
  position(bord);
  gobanpartie = gobancourant;
  pionsmorts[indice(2, 3)] = 1;
  const TPlateau courant = gobancourant, partie = gobanpartie;
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  for (const uint8_t code : {0, 1, 5, 8, 10})
    for (const TPoint p : {TPoint{1, 5}, TPoint{1, 4}, TPoint{3, 5}, TPoint{2, 4}})
      for (const uint8_t e : {blanc, noir}) {
        TCarte codes = cartezero;
        codes[indice(p.x, p.y)] = code;
        TPoint vital{};
        testoeilpossible(gobancourant, gobanpartie, vital, coupnul, codes, gobancourant, e, noir,
                         p.x, p.y);
        ASSERT_EQ(gobancourant, courant) << p.x << "," << p.y << " code " << int{code};
        ASSERT_EQ(gobanpartie, partie);
        ASSERT_TRUE(infochaines == chaines);
        ASSERT_EQ(pionsmorts, morts);
      }
}

TEST(OeilFaux, EdgeNeedsOneEnemyDiagonalCentreTwo) {
  struct Cas {
    const char* diagramme;
    int32_t x, y;
    bool faux;
  };
  const Cas cas[] = {
      // Edge point (1,5), one black diagonal (2,4).
      {".........\n...XO.O..\n.........\n.........\n.........\n.........\n.........\n........."
       "\n.........",
       1, 5, true},
      // Centre point (5,5), one black diagonal.
      {".........\n.........\n.........\n...XO....\n...O.O...\n....O....\n.........\n........."
       "\n.........",
       5, 5, false},
      // Centre point, two black diagonals.
      {".........\n.........\n.........\n...XO....\n...O.O...\n....OX...\n.........\n........."
       "\n.........",
       5, 5, true},
      // Centre point, a black orthogonal neighbour.
      {".........\n.........\n.........\n....O....\n...O.X...\n....O....\n.........\n........."
       "\n.........",
       5, 5, true},
  };
  for (const Cas& c : cas) {
    const TPlateau goban = position(c.diagramme);
    EXPECT_EQ(oeilfaux(goban, blanc, c.x, c.y), c.faux) << c.diagramme;
  }
}

TEST(ChaineAtariPrenable, ExcludedPointIsNotALiberty) {
  // White (5,5): liberties (4,5) and (6,5); black on both sides.
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    .........
    ...X.X...
    .........
    .........
    .........
    .........
  )");
  TPlateau p = goban;
  p[indice(5, 5)] = blanc;
  p[indice(5, 4)] = noir;
  p[indice(5, 6)] = noir;
  essai::prepare(9, &p);
  TPoint liberte{};
  EXPECT_TRUE(chaineatariprenable(p, cartezero, liberte, 5, 5, 4, 5));
  EXPECT_EQ(liberte, (TPoint{6, 5}));
  // Counted with both liberties it is not in atari.
  EXPECT_FALSE(chaineatariprenable(p, cartezero, liberte, 5, 5, 9, 9));
  // A neighbouring enemy stone already judged dead lets it escape.
  TCarte morts = cartezero;
  morts[indice(5, 4)] = 1;
  EXPECT_FALSE(chaineatariprenable(p, morts, liberte, 5, 5, 4, 5));
}

TEST(PointVitalBord, SecondDifferentCandidateAnswersTwo) {
  // (1,5) between black second-line stones (2,3) and (2,7): two first-line vital points.
  const TPlateau goban = position(R"(
    .........
    ..X...X..
    .........
    .........
    .........
    .........
    .........
    .........
    .........
  )");
  TPoint vital{};
  EXPECT_EQ(pointvitalbord(vital, 1, 5, goban, cartezero, blanc), 2);
  vital = TPoint{};
  TPlateau un = goban;
  un[indice(2, 7)] = vide;
  essai::prepare(9, &un);
  EXPECT_EQ(pointvitalbord(vital, 1, 5, un, cartezero, blanc), 1);
  EXPECT_EQ(vital, (TPoint{1, 4}));
  // The candidate already known changes nothing.
  EXPECT_EQ(pointvitalbord(vital, 1, 5, un, cartezero, blanc), 0);
  EXPECT_EQ(pointvitalbord(vital, 5, 5, un, cartezero, blanc), 0);
}

TEST(ZoneVideExploreOeil, OpenRegionStopsListingAfterTenPoints) {
  TPlateau goban = position(R"(
    .........
    .........
    .........
    .........
    ....O....
    .........
    .........
    .........
    .........
  )");
  TCarte codes = cartezero;
  TListeChaine liste{}, ataris{};
  int32_t nombre = 0;
  zonevideexploreoeil(nombre, liste, 0, ataris, 0, blanc, noir, goban, codes, 5, 5, 0, 80);
  EXPECT_EQ(liste.nombre(), 11);
  EXPECT_EQ(nombre, 0);
}

TEST(ZoneVideExploreOeil, OnlyPointsNextToTheEnemyMeanNoEyeSpace) {
  const TPlateau depart = position(R"(
    .........
    .........
    .........
    ....XX...
    ...XO.X..
    ....XX...
    .........
    .........
    .........
  )");
  for (const auto& [taille, compte, code] : {std::tuple{1, -1, 1}, {2, 0, 5}}) {
    TPlateau goban = depart;
    TCarte codes = cartezero;
    TListeChaine liste{}, ataris{};
    int32_t nombre = 0;
    zonevideexploreoeil(nombre, liste, 0, ataris, 0, blanc, noir, goban, codes, 5, 5, 0, taille);
    EXPECT_EQ(nombre, 1) << taille;
    EXPECT_EQ(liste.nombre(), compte) << taille;
    EXPECT_EQ(codes[indice(5, 6)], code) << taille;
    // Below the size white is tried on (5,6), but that would leave it without liberties.
    EXPECT_EQ(goban[indice(5, 6)], vide) << taille;
  }
}

// Black (5,5),(5,6) inside white's space, five liberties, all reached by white's tries; the
// white group is shut in by a black wall.
constexpr const char* paireinterieure = R"(
  .........
  .XXXXXXX.
  .XOOOOOX.
  .XO...OX.
  .XO.XXOX.
  .XO...OX.
  .XOOOOOX.
  .XXXXXXX.
  .........
)";

TEST(ZoneVideExploreOeil, CapturesStandOnlyForChainsExpectedDead) {
  struct Cas {
    const char* nom;
    bool pierreseule;  // only (5,6) is black
    uint8_t complet;   // statutchainecouleur
    bool flaggee;      // black flagged in pionsmortsavantstatut
    bool prise;
    size_t listes;  // points listed: those touching no black stone, then what was taken
  };
  const Cas cas[] = {
      {"plain mode, two stones with five liberties", false, 0, false, false, 2},
      {"plain mode, a single stone", true, 0, false, true, 5},
      {"full mode, flagged before the analysis", false, 1, true, true, 4},
      {"full mode, not flagged", false, 1, false, false, 2},
  };
  for (const Cas& c : cas) {
    TPlateau depart = position(paireinterieure);
    if (c.pierreseule) {
      depart[indice(5, 6)] = vide;
      essai::prepare(9, &depart);
    }
    statutchainecouleur = c.complet;
    pionsmortsavantstatut = cartezero;
    if (c.flaggee) pionsmortsavantstatut[indice(5, 5)] = pionsmortsavantstatut[indice(5, 6)] = 1;
    TPlateau goban = depart;
    TCarte codes = cartezero;
    TListeChaine liste{}, ataris{};
    int32_t nombre = 0;
    zonevideexploreoeil(nombre, liste, 0, ataris, 0, blanc, noir, goban, codes, 3, 3, 0, 20);
    statutchainecouleur = 0;
    pionsmortsavantstatut = cartezero;
    EXPECT_EQ(goban[indice(5, 5)], c.prise ? vide : noir) << c.nom;
    EXPECT_EQ(essai::points(liste).size(), c.listes) << c.nom;
    for (int32_t i = 0; i < 361; ++i) {
      if (depart[i] == blanc) {
        EXPECT_EQ(goban[i], blanc) << c.nom;
      }
    }
  }
}

TEST(ZoneVideExploreOeil, LivingOwnStoneOnTheEyeMapIsReported) {
  TPlateau goban = position(paireinterieure);
  TCarte codes = cartezero;
  TListeChaine liste{}, ataris{};
  int32_t nombre = 0;
  carteyeux[indice(3, 3)] = 1;
  oeiltrouve = 0;
  zonevideexploreoeil(nombre, liste, 0, ataris, 0, blanc, noir, goban, codes, 4, 4, 0, 20);
  EXPECT_EQ(oeiltrouve, 1);
  // A stone judged dead does not count.
  goban = position(paireinterieure);
  carteyeux[indice(3, 3)] = 1;
  essai::flagchaine(goban, 3, 3);
  codes = cartezero;
  liste.vide();
  oeiltrouve = 0;
  zonevideexploreoeil(nombre, liste, 0, ataris, 0, blanc, noir, goban, codes, 4, 4, 0, 20);
  carteyeux = cartezero;
  EXPECT_EQ(oeiltrouve, 0);
}

}  // namespace
}  // namespace moteur
