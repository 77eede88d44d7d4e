// The final count: territory codes and both scores under territory and area scoring, dead
// stones inside the opponent's area, seki under territory scoring, and the pass points of
// rule 6.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

struct TCompte {
  int32_t noir = 0, blanc = 0;
  TCarteEntiers carte{};
};

TCompte compte(std::string_view dessin, uint8_t regle, int32_t prisesblanc = 0,
               int32_t prisesnoir = 0, const THistoriqueCoups& coups = THistoriqueCoups{}) {
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(dessin, &n);
  TCompte r;
  lancesurfiltravail([&] {
    comptepartiego(p, reglages(n, 7, regle), r.noir, r.blanc, r.carte, prisesblanc, prisesnoir,
                   coups);
  });
  return r;
}

int32_t code(const TCompte& r, int x, int y) { return r.carte[static_cast<size_t>(indice(x, y))]; }

// Black's wall on line x = 4, white's on x = 5.
constexpr std::string_view kDeuxMurs = R"(
  .........
  .........
  .........
  XXXXXXXXX
  OOOOOOOOO
  .........
  .........
  .........
  .........
)";
// The same with a white stone inside black's area.
constexpr std::string_view kPierreMorte = R"(
  .........
  ....O....
  .........
  XXXXXXXXX
  OOOOOOOOO
  .........
  .........
  .........
  .........
)";

TEST(Comptage, TwoWallsUnderBothScorings) {
  struct TCas {
    std::string_view dessin;
    uint8_t regle;
    int32_t noir, blanc;
  } cas[] = {
      {kDeuxMurs, 0, 27, 36},
      {kDeuxMurs, 2, 36, 45},
      {kPierreMorte, 0, 28, 36},  // the dead stone is one more point for black
      {kPierreMorte, 2, 36, 45},
  };
  for (const TCas& c : cas) {
    const TCompte r = compte(c.dessin, c.regle);
    EXPECT_EQ(r.noir, c.noir) << "rule " << int(c.regle)
                              << tessaro::test::diagramFromBoard(
                                     tessaro::test::boardFromDiagram(c.dessin), 9);
    EXPECT_EQ(r.blanc, c.blanc) << "rule " << int(c.regle);
    EXPECT_EQ(code(r, 1, 1), 2);  // black's territory
    EXPECT_EQ(code(r, 9, 9), 1);  // white's territory
    EXPECT_EQ(code(r, 4, 3), 6);  // live black stone
    EXPECT_EQ(code(r, 5, 3), 5);  // live white stone
  }
  EXPECT_EQ(code(compte(kPierreMorte, 0), 2, 5), 7);  // dead white stone
}

// A seki in the upper left corner: black's inner chain (1,2)...(4,4) and white's (1,4)...(3,4)
// share their only liberties (1,3) and (3,3). White's wall on the left and on row 5 lives with
// the lower left; black's stones on column 5 and 6 live with the right side.
constexpr std::string_view kSeki = R"(
  OX.OX....
  OXXOX....
  OX.OXX...
  OXXXOX...
  OOOOOX...
  ....OX...
  ....OX...
  ....OX...
  ....OX...
)";

TEST(Comptage, SekiStonesAndTheTerritoryBesideThemUnderTerritoryScoring) {
  const TCompte r = compte(kSeki, 0);
  const std::string dessin =
      tessaro::test::diagramFromBoard(tessaro::test::boardFromDiagram(kSeki), 9);
  for (const TPoint p : {TPoint{1, 2}, TPoint{2, 3}, TPoint{4, 4}})
    EXPECT_EQ(code(r, p.x, p.y), 4) << p.x << "," << p.y << dessin;
  for (const TPoint p : {TPoint{1, 4}, TPoint{3, 4}}) EXPECT_EQ(code(r, p.x, p.y), 3) << dessin;
  // The shared liberties are nobody's, and no territory of a colour touches its seki stones.
  EXPECT_EQ(code(r, 1, 3), 0);
  EXPECT_EQ(code(r, 3, 3), 0);
  int32_t noir = 0, blanc = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const int32_t c = code(r, x, y);
      noir += c == 2;
      blanc += c == 1;
      const TListeVoisins& voisins = tablevoisins[indice(x, y)];
      for (int32_t k = 1; k <= voisins.nombre(); ++k) {
        const int32_t v = code(r, voisins[k].x, voisins[k].y);
        EXPECT_FALSE((c == 2 && v == 4) || (c == 1 && v == 3)) << x << "," << y;
      }
    }
  // No stone is dead and nothing was captured: each side scores its territory points.
  EXPECT_EQ(r.noir, noir);
  EXPECT_EQ(r.blanc, blanc);
  EXPECT_EQ(code(r, 9, 9), 2);
  EXPECT_EQ(code(r, 9, 1), 1);
}

TEST(Comptage, PrisonersCountUnderTerritoryScoringOnly) {
  EXPECT_EQ(compte(kDeuxMurs, 0, 4, 3).noir, 27 + 3);
  EXPECT_EQ(compte(kDeuxMurs, 0, 4, 3).blanc, 36 + 4);
  EXPECT_EQ(compte(kDeuxMurs, 2, 4, 3).noir, 36);
  EXPECT_EQ(compte(kDeuxMurs, 2, 4, 3).blanc, 45);
}

TEST(Comptage, Rule6GivesAPointForEveryPassOfTheOpponent) {
  const THistoriqueCoups passes =
      liste({{blanc, 0, 0}, {noir, 0, 0}, {blanc, 0, 0}, {noir, 0, 0}, {blanc, 0, 0}});
  const TCompte sans = compte(kDeuxMurs, 6);
  const TCompte avec = compte(kDeuxMurs, 6, 0, 0, passes);
  EXPECT_EQ(avec.noir - sans.noir, 3);
  EXPECT_EQ(avec.blanc - sans.blanc, 2);
  // Other rules count no passes.
  EXPECT_EQ(compte(kDeuxMurs, 2, 0, 0, passes).noir, 36);
}

}  // namespace
}  // namespace moteur::essai
