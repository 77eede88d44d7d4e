#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::position;

TEST(Voisins, ColourAndLibertyPredicates) {
  // Black (2,2) has two liberties; white (1,2) and black (1,1) are in atari.
  const TPlateau goban = position(R"(
      XO...
      .XO..
      .....
      .....
      .....)");
  EXPECT_TRUE(voisindecouleur(goban, noir, 2, 1));
  EXPECT_TRUE(voisindecouleur(goban, vide, 2, 1));  // colour 2 finds an empty neighbour
  EXPECT_FALSE(voisindecouleur(goban, noir, 1, 1));
  EXPECT_FALSE(voisindecouleur(goban, noir, 4, 4));
  EXPECT_TRUE(voisinenatari2(goban, 1, 3, blanc));
  EXPECT_FALSE(voisinenatari2(goban, 1, 3, noir));
  EXPECT_TRUE(voisindeuxlibertes(goban, noir, 3, 2));
  EXPECT_FALSE(voisindeuxlibertes(goban, blanc, 3, 2));
  EXPECT_EQ(minlibertesvoisins(goban, noir, 4, 4), 10);
  EXPECT_EQ(minlibertesvoisins(goban, blanc, 1, 3), 1);
  EXPECT_EQ(pierresenatari(goban, blanc), 1);
  EXPECT_EQ(pierresenatari(goban, noir), 1);
  const TPlateau calme = position(R"(
      .....
      .XO..
      .....
      .....
      .....)");
  EXPECT_EQ(pierresenatari(calme, noir), 0);
}

TEST(Voisins, AChainInAtariEscapesWhenItsExtensionGetsMoreThanTwoLiberties) {
  struct Cas {
    const char* nom;
    std::string_view dessin;
    bool echappe;
  };
  // White's chain (3, 3)-(3, 5) in each case; its liberty, when it has one, is (3, 2).
  const Cas cas[] = {
      // Extending on (3, 2) reaches (3, 1), (2, 2) and (4, 2).
      {"open side", R"(
        .......
        ..XXXX.
        ..OOOX.
        ..XXXX.
        .......
        .......
        .......)",
       true},
      // Only (3, 1) is left after extending: still in atari.
      {"closed side", R"(
        .......
        .XXXXX.
        ..OOOX.
        .XXXXX.
        .......
        .......
        .......)",
       false},
      // (3, 1) and (4, 2): two liberties, a ladder may still take it.
      {"two liberties after", R"(
        .......
        .XXXXX.
        ..OOOX.
        ..XXXX.
        .......
        .......
        .......)",
       false},
      // The extension joins (3, 1), whose chain brings (2, 1) and (4, 1): two.
      {"joins a chain", R"(
        .......
        .XXXXX.
        O.OOOX.
        .XXXXX.
        .......
        .......
        .......)",
       false},
      // Two liberties now: not in atari.
      {"not in atari", R"(
        .......
        ..XX...
        ..OOOX.
        ..XXXX.
        .......
        .......
        .......)",
       false},
  };
  for (const Cas& c : cas) {
    const TPlateau goban = position(c.dessin);
    TPoint liberte{};
    int32_t pierres = 0;
    EXPECT_EQ(atariavecechappee(goban, 3, 3, &liberte, &pierres), c.echappe) << c.nom;
    EXPECT_EQ(atariavecechappee(goban, 3, 5), c.echappe) << c.nom;  // any stone of the chain
    EXPECT_EQ(chaineenatariavecechappee(goban, blanc), c.echappe) << c.nom;
    EXPECT_FALSE(chaineenatariavecechappee(goban, noir)) << c.nom;
    if (c.echappe) {
      EXPECT_EQ(liberte, (TPoint{3, 2})) << c.nom;
      EXPECT_EQ(pierres, 3) << c.nom;
    }
  }
  const TPlateau goban = position(cas[0].dessin);
  EXPECT_FALSE(atariavecechappee(goban, 1, 1));  // an empty point
}

TEST(Voisins, PlayableWithoutAtari) {
  const TPlateau vide5 = position(R"(
      .....
      .....
      .....
      .....
      .....)");
  // Two empty neighbours.
  EXPECT_TRUE(jouablesansatari(vide5, noir, 3, 3));
  // x = 0 is no move.
  EXPECT_FALSE(jouablesansatari(vide5, noir, 0, 3));
  // One empty neighbour and a black stone in atari next to it: white captures.
  const TPlateau g = position(R"(
      .XO..
      .O...
      .....
      .....
      .....)");
  EXPECT_TRUE(jouablesansatari(g, noir, 1, 1));
  const TPlateau h = position(R"(
      .X...
      OX...
      .....
      .....
      .....)");
  // White on (1,1): neighbours white (2,1) with two liberties and black (1,2): one own chain
  // of two liberties and no empty point: atari.
  EXPECT_FALSE(jouablesansatari(h, noir, 1, 1));
}

TEST(Voisins, ExitsOfAPoint) {
  const TPlateau goban = position(R"(
      .....
      .XO..
      .O...
      .....
      .....)");
  // White on (2,1): (3,1) and (1,1) empty, black (2,2) not capturable: two exits, not three.
  EXPECT_TRUE(deuxissuestable(infochaines, goban, noir, 2, 1));
  EXPECT_FALSE(troisissues(goban, noir, 2, 1));
  // White on (1,3): a white chain with 3 or more liberties next to it settles it.
  EXPECT_TRUE(troisissues(goban, noir, 1, 3));
  EXPECT_TRUE(deuxissuestable(infochaines, goban, noir, 1, 3));
}

TEST(Voisins, CapturedStonesCountEachChainOnce) {
  // White (2,1)-(2,2)-(1,2) is in atari on (1,1) and touches it twice.
  const TPlateau goban = position(R"(
      .OX..
      OOX..
      XX...
      .....
      .....)");
  EXPECT_EQ(pierrescapturees(infochaines, goban, 1, 1, blanc), 3);
  EXPECT_EQ(pierrescapturees(infochaines, goban, 1, 1, noir), 0);
}

TEST(Voisins, SingleEmptyNeighbourAlwaysSetsThePoint) {
  const TPlateau goban = position(R"(
      .X...
      .X...
      .....
      .....
      .....)");
  TPoint p{7, 7};
  EXPECT_TRUE(seulvoisinvide(p, goban, noir, 1, 1));
  EXPECT_EQ(p, (TPoint{2, 1}));
  // (1,3): a second empty neighbour after the first; the point is cleared, not left on the
  // first one.
  EXPECT_FALSE(seulvoisinvide(p, goban, noir, 1, 3));
  EXPECT_EQ(p, (TPoint{0, 0}));
  p = TPoint{7, 7};
  EXPECT_FALSE(seulvoisinvide(p, goban, blanc, 1, 1));
  EXPECT_EQ(p, (TPoint{0, 0}));
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

using essai::position;

// The eye analysis takes a lone white stone enclosed by the region around (1,1).
TEST(Voisins, EnclosedEnemyStonesAreTakenIntoAWholeBoardList) {
  const char* d = R"(
      .OX..
      XX...
      .....
      .....
      .....)";
  TPlateau goban = position(d);
  TCarte codes = cartezero;
  codes[indice(1, 2)] = codes[indice(2, 2)] = codes[indice(1, 3)] = 3;
  TListeChaine captures;
  voisinenemia1(captures, goban, goban, codes, 1, 1, noir, blanc);
  EXPECT_EQ(goban[indice(1, 1)], noir);
  EXPECT_EQ(goban[indice(1, 2)], vide);
  EXPECT_EQ(codes[indice(1, 1)], 5);
  ASSERT_EQ(captures.nombre(), 1);
  EXPECT_EQ(captures[1], (TPoint{1, 2}));

  // A chain that reaches outside the region (a code 0 point) is left alone.
  goban = position(d);
  codes = cartezero;
  codes[indice(1, 2)] = codes[indice(2, 2)] = 3;
  captures.vide();
  voisinenemia1(captures, goban, goban, codes, 1, 1, noir, blanc);
  EXPECT_EQ(goban[indice(1, 2)], blanc);
  EXPECT_EQ(goban[indice(1, 1)], vide);
  EXPECT_EQ(codes[indice(1, 1)], 1);

  // A list without room for every stone takes nothing.
  goban = position(d);
  const TPlateau avant = goban;
  codes = cartezero;
  codes[indice(1, 2)] = codes[indice(2, 2)] = codes[indice(1, 3)] = 3;
  captures.vide();
  for (int32_t k = 0; k < TListeChaine::capacite; ++k) captures.ajoute(5, 5);
  voisinenemia1(captures, goban, goban, codes, 1, 1, noir, blanc);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(captures.nombre(), TListeChaine::capacite);

  // No chain of colour a around the point: b is put all the same, code 5.
  goban = position(R"(
      .....
      .....
      .....
      .....
      .....)");
  codes = cartezero;
  captures.vide();
  voisinenemia1(captures, goban, goban, codes, 3, 3, noir, blanc);
  EXPECT_EQ(goban[indice(3, 3)], noir);
  EXPECT_EQ(codes[indice(3, 3)], 5);
  EXPECT_EQ(captures.nombre(), 0);
}

TEST(Voisins, FillingAroundAPoint) {
  const char* d = R"(
      .....
      .....
      ..X..
      .....
      ..O..)";
  TPlateau goban = position(d);
  TCarte codes = cartezero;
  codes[indice(2, 3)] = 1;
  remplitvoisinsvides(codes, goban, blanc, 3, 3);
  EXPECT_EQ(goban[indice(2, 3)], blanc);
  EXPECT_EQ(goban[indice(4, 3)], blanc);
  EXPECT_EQ(goban[indice(3, 2)], blanc);
  EXPECT_EQ(codes[indice(2, 3)], 2);
  EXPECT_EQ(goban[indice(2, 2)], vide);

  // Widened: code 5 on (4,3) also fills (5,3), although a white stone stands there, and the
  // diagonals (4,4), (4,2) on that side; the other side has no code of 5 and stays narrow.
  goban = position(d);
  codes = cartezero;
  codes[indice(4, 3)] = 5;
  remplitvoisinsvideselargi(codes, goban, noir, 3, 3);
  EXPECT_EQ(goban[indice(5, 3)], noir);
  EXPECT_EQ(goban[indice(4, 4)], noir);
  EXPECT_EQ(goban[indice(4, 2)], noir);
  EXPECT_EQ(goban[indice(2, 2)], vide);
  EXPECT_EQ(goban[indice(2, 3)], noir);
}

TEST(Voisins, EdgeNeighbours) {
  const TPlateau goban = position(R"(
      .....
      .....
      .....
      .....
      .....)");
  TPoint dedans{9, 9}, long_{9, 9};
  voisinsdebord(dedans, long_, goban, 3, 3, noir);
  EXPECT_EQ(dedans, (TPoint{0, 0}));
  EXPECT_EQ(long_, (TPoint{0, 0}));
  voisinsdebord(dedans, long_, goban, 1, 1, noir);  // a corner: two edge neighbours
  EXPECT_EQ(dedans, (TPoint{0, 0}));
  EXPECT_EQ(long_, (TPoint{0, 0}));
  const TPlateau g = position(R"(
      .X...
      .....
      .....
      .....
      .....)");
  voisinsdebord(dedans, long_, g, 1, 3, noir);
  EXPECT_EQ(dedans, (TPoint{2, 3}));
  EXPECT_EQ(long_, (TPoint{1, 4}));  // the only empty edge neighbour; (1,2) is black
}

}  // namespace
}  // namespace moteur
