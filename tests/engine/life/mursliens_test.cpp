// Wall closing with link points: the liberty-aware steps, the full transform's promises about
// stones (opponent stones of the entry board kept, none of its own left, marked stones back),
// and collections large enough for a whole edge.

#include "engine/board/mursliens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/board/etat.h"
#include "engine/board/symetries.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::position;

// Black on the third lines of a 19 x 19 board from the second line to the second line, and on
// the eight first-line points two from a corner: every side and corner pattern matches, 152
// collections (repeats included).
TPlateau troisiemeligne() {
  std::string d;
  for (int32_t x = 1; x <= 19; ++x) {
    for (int32_t y = 1; y <= 19; ++y) {
      const bool ligne3 =
          ((x == 3 || x == 17) && y >= 2 && y <= 18) || ((y == 3 || y == 17) && x >= 2 && x <= 18);
      const bool coin = ((x == 1 || x == 19) && (y == 3 || y == 17)) ||
                        ((y == 1 || y == 19) && (x == 3 || x == 17));
      d += ligne3 || coin ? 'X' : '.';
    }
    d += '\n';
  }
  return position(d);
}

TEST(FermeTroisiemeLigneSolide, EveryEdgePointCollectedIsWritten) {
  // More than 150 collections along the four sides and the corners: none may be lost, so the
  // two outer lines end up black everywhere.
  TPlateau goban = troisiemeligne();
  fermetroisiemelignesolide(0, goban, noir, blanc);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const bool bord = x <= 2 || x >= 18 || y <= 2 || y >= 18;
      if (bord) {
        EXPECT_EQ(goban[indice(x, y)], noir) << x << "," << y;
      }
    }
}

TEST(FermeTroisiemeLigneSolide, WeakChainDoesNotClose) {
  TPlateau goban = position(R"(
    .........
    .........
    .........
    .OXO.....
    ..O......
    .........
    .........
    .........
    .........
  )");
  // Black (4,3) has one liberty: the third-line closure needs more than two.
  ASSERT_EQ(infochaines[indice(4, 3)].libertes, 1);
  const TPlateau avant = goban;
  fermetroisiemelignesolide(0, goban, noir, blanc);
  EXPECT_EQ(goban, avant);
}

TEST(LigneFermee, ClosedByTheColourOrTheEdgeBlockedByTheOpponent) {
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    ..X.X....
    .........
    ...O.....
    .........
    .........
    .........
  )");
  // (4,4): black on both sides along its row.
  EXPECT_EQ(lignefermee(goban, 4, 4, 1, noir, blanc), 1);
  // (5,4): along its column, (6,4) is white.
  EXPECT_EQ(lignefermee(goban, 5, 4, 0, noir, blanc), 0);
  // (1,1): the edge on one side, open on the other.
  EXPECT_EQ(lignefermee(goban, 1, 1, 1, noir, blanc), 0);
}

// A position drawn on the board, and its images under the eight symmetries of the board:
// each test below must give the same answer, moved with the board.
struct Symetrie {
  int32_t t;
  TPoint image(TPoint p) const {
    TPoint q;
    symetrieplateau(p.x, p.y, t, q.x, q.y);
    return q;
  }
  // Whether the symmetry turns rows (lines of fixed x) into columns.
  bool echangeaxes() const { return image({1, 1}).x != image({1, 2}).x; }
  // The position set up on the board turned by the symmetry.
  TPlateau place(const char* diagramme) const {
    const TPlateau d = position(diagramme);
    TPlateau goban;
    goban.fill(vide);
    for (int32_t x = 1; x <= taille(); ++x)
      for (int32_t y = 1; y <= taille(); ++y) {
        const TPoint q = image({x, y});
        goban[indice(q.x, q.y)] = d[indice(x, y)];
      }
    essai::prepare(taille(), &goban);
    return gobancourant;
  }
};

TEST(LigneFermee, AWalkEndingOnTheEdgePointIsAcceptable) {
  // From (5, 6) along its row: (5, 5) is black; the other way (5, 7), (5, 8) and the edge
  // point (5, 9) are free: the walk reached the edge. From (2, 2) along its row the walk
  // toward (2, 5) ends short of the edge: not acceptable.
  constexpr const char* d = R"(
    .........
    .........
    .........
    .........
    ....X....
    .........
    .........
    .........
    .........
  )";
  for (int32_t t = 0; t < 8; ++t) {
    const Symetrie s{t};
    const TPlateau goban = s.place(d);
    const uint8_t rangees = s.echangeaxes() ? 0 : 1;
    const TPoint p = s.image({5, 6});
    EXPECT_EQ(lignefermee(goban, p.x, p.y, rangees, noir, blanc), 1) << t;
    const TPoint q = s.image({2, 2});
    EXPECT_EQ(lignefermee(goban, q.x, q.y, rangees, noir, blanc), 0) << t;
  }
}

TEST(FermeTrousUnIssues, EitherEmptySideMayBeTheOpenOne) {
  // Black pairs (4, 4)-(4, 5) and (6, 4)-(6, 5) with (5, 5) between them; white presses from
  // (4, 6), (6, 6) and (5, 7). Both points beside (5, 5) on the other axis are empty: the
  // gap is filled in every orientation.
  constexpr const char* d = R"(
    .........
    .........
    .........
    ...XXO...
    ......O..
    ...XXO...
    .........
    .........
    .........
  )";
  for (int32_t t = 0; t < 8; ++t) {
    const Symetrie s{t};
    TPlateau goban = s.place(d);
    const TPlateau E = goban;
    fermetrousunissues(0, E, goban, noir, blanc);
    const TPoint p = s.image({5, 5});
    EXPECT_EQ(goban[indice(p.x, p.y)], noir) << t;
  }
}

TEST(FermetureMursAvecLiaisons, SolidDiagonalWalksGrownStonesToo) {
  // After the growth of the strong black stones, the empty pair (4, 6)-(4, 7) is closed by a
  // solid diagonal: the walk of its stone's liberties also looks at the grown stones listed
  // with them. (4, 7) becomes black, in every orientation.
  constexpr const char* d = R"(
    .........
    .........
    OX...X...
    ....O..O.
    .....OX..
    .........
    ..X....X.
    X.......O
    .........
  )";
  for (int32_t t = 0; t < 8; ++t) {
    const Symetrie s{t};
    TPlateau goban = s.place(d);
    TCarte sortie = cartezero;
    int32_t nombre = 0;
    seuilstatutchaine = 0;
    fermeturemursavecliaisons(sortie, cartezero, 0, goban, noir, blanc, noir, nombre);
    const TPoint p = s.image({4, 7});
    EXPECT_EQ(goban[indice(p.x, p.y)], noir) << t;
  }
}

constexpr const char* milieu = R"(
  .............
  .............
  ..XXX........
  ..X.X..OO....
  ..XXX..O.O...
  .......OOO...
  .............
  ....X...X....
  .............
  ...O.........
  .............
  .............
  .............
)";

TEST(FermetureMursAvecLiaisons, StonesComeBackAsTheyWere) {
  for (const int32_t seuil : {0, 4, -1}) {
    TPlateau goban = position(milieu);
    const TPlateau E = goban;
    const TInfoChaines chaines = infochaines;
    TCarte marques = cartezero;
    marques[indice(8, 5)] = 1;   // a black stone to take off during the transform
    marques[indice(10, 4)] = 1;  // a white one
    TCarte sortie = cartezero;
    int32_t nombre = 0;
    seuilstatutchaine = seuil;
    fermeturemursavecliaisons(sortie, marques, 1, goban, noir, blanc, noir, nombre);
    seuilstatutchaine = 0;
    EXPECT_EQ(infochaines, chaines) << seuil;
    for (int32_t i = 0; i < 361; ++i) {
      if (E[i] != vide) {
        EXPECT_EQ(goban[i], E[i]) << seuil << " at " << i;  // every entry stone in place
      } else {
        EXPECT_NE(goban[i], blanc) << seuil << " at " << i;  // no white stone of its own
      }
    }
    EXPECT_GE(nombre, 0);
  }
}

TEST(FermetureMursAvecLiaisons, NoLinkPointOnAnEmptyNeighbourhood) {
  TPlateau goban = position(R"(
    .........
    .........
    .........
    ...X.....
    .........
    .....X...
    .........
    .........
    .........
  )");
  TCarte sortie = cartezero;
  int32_t nombre = 0;
  fermeturemursavecliaisons(sortie, cartezero, 1, goban, noir, blanc, noir, nombre);
  EXPECT_EQ(nombre, 0);
  EXPECT_EQ(sortie, cartezero);
}

TEST(FermetureMursAvecLiaisons, LinkPointsCountOnceUnlessCloseTogether) {
  struct Cas {
    const char* diagramme;
    TPoint second;
    int32_t nombre;
  };
  // Black joins its stones on (4,4) while cutting white apart; a second such point far away
  // adds nothing to the count, one within distance 2 adds one.
  const Cas cas[] = {
      {R"(
        .........
        .........
        ...O...O.
        ..X.X.X.X
        ...O...O.
        .........
        .........
        .........
        .........
       )",
       {4, 8},
       1},
      {R"(
        .........
        .........
        ...O.O...
        ..X.X.X..
        ...O.O...
        .........
        .........
        .........
        .........
       )",
       {4, 6},
       2},
  };
  for (const Cas& c : cas) {
    TPlateau goban = position(c.diagramme);
    TCarte sortie = cartezero;
    int32_t nombre = 0;
    fermeturemursavecliaisons(sortie, cartezero, 1, goban, noir, blanc, noir, nombre);
    EXPECT_EQ(sortie[indice(4, 4)], 1) << c.nombre;
    EXPECT_EQ(sortie[indice(c.second.x, c.second.y)], 1) << c.nombre;
    EXPECT_EQ(nombre, c.nombre);
  }
}

TEST(CoupeEntreGroupes, StoneBetweenTwoOpponentRunsNextToALiberty) {
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    ...O.....
    ..X.X....
    ...O.....
    .........
    .........
    .........
  )");
  TCarte L = cartezero;
  L[indice(5, 3)] = L[indice(5, 5)] = 3;
  // (5,4) sits between white (4,4) and white (6,4), with black stones of L beside it.
  EXPECT_EQ(coupeentregroupes(goban, L, 5, 4, blanc), 1);
  EXPECT_EQ(coupeentregroupes(goban, cartezero, 5, 4, blanc), 0);
}

// The cut test walks the surrounding points in table order: a run of opponent stones that
// starts after a marked point of another kind, with a run before it, or a marked point found
// after two runs, is a cut. The routine answers from counts; on random positions (each size,
// edges and corners included) it must say what the walk says.
TEST(CoupeEntreGroupes, AnswersAsTheWalkAroundThePointOnRandomPositions) {
  const auto parlamarche = [](const TPlateau& E, const TCarte& L, int32_t x, int32_t y,
                              uint8_t adversaire) {
    const TListeVoisins8& h = tablehuitvoisins[indice(x, y)];
    int32_t series = 0;
    bool dansserie = false, pointlibre = false;
    for (int32_t k = 1; k <= h.nombre(); ++k) {
      const int32_t i = indice(h[k].x, h[k].y);
      if (E[i] == adversaire) {
        if (!dansserie) {
          dansserie = true;
          if (series >= 1 && pointlibre) return 1;
          ++series;
        }
      } else {
        dansserie = false;
        if (!pointlibre && L[i] != 0) {
          pointlibre = true;
          if (series >= 2) return 1;
        }
      }
    }
    return 0;
  };
  std::mt19937 hasard(20261213);
  int32_t coupes = 0;
  for (const int32_t taillegoban : {9, 13, 19}) {
    essai::prepare(taillegoban);
    for (int32_t essai = 0; essai < 200; ++essai) {
      TPlateau E{};
      TCarte L = cartezero;
      for (int32_t x = 1; x <= taillegoban; ++x)
        for (int32_t y = 1; y <= taillegoban; ++y) {
          const uint32_t tirage = hasard() % 8;
          E[indice(x, y)] = tirage < 3 ? vide : tirage < 6 ? blanc : noir;
          if (E[indice(x, y)] == noir && hasard() % 2 == 0) L[indice(x, y)] = 2;
        }
      for (int32_t x = 1; x <= taillegoban; ++x)
        for (int32_t y = 1; y <= taillegoban; ++y) {
          const int32_t attendu = parlamarche(E, L, x, y, blanc);
          ASSERT_EQ(coupeentregroupes(E, L, x, y, blanc), attendu)
              << taillegoban << " x " << taillegoban << ", try " << essai << " at " << x << ","
              << y;
          coupes += attendu;
        }
    }
  }
  EXPECT_GT(coupes, 1000);  // the positions do hold cuts, so both answers are seen
}

}  // namespace
}  // namespace moteur
