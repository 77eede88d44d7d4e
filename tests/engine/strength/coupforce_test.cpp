// The forced-move criterion: the reading of one point (threats, search, units and their cost),
// the numbering of the captured units, the two open-area tests, and the criterion over both
// sides' candidates with the state it gives back.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;
using essai::remplitanalyse;

// Black's stone on (5, 5) puts two white units in atari: the stone (5, 4) and the pair (5, 6),
// (5, 7). White can save either by running out, not both.
constexpr const char* kDoubleAtari = R"(
.........
.........
.........
...X.XX..
...OXOO..
...X.XX..
.........
.........
.........)";
// The same with the black stone (6, 4) missing: (5, 4) keeps two liberties.
constexpr const char* kUnSeulAtari = R"(
.........
.........
.........
...X.XX..
...OXOO..
.....XX..
.........
.........
.........)";
// Black's stone (5, 5) far from any white chain.
constexpr const char* kLoin = R"(
.........
.........
.........
.........
....X....
.........
.........
.......OO
.......O.)";

const int32_t i55 = indice(5, 5);

// The position after black's trial stone on (5, 5) at level 7, with neutral area maps, no weak
// or strong stones and a clean computer's record of the point.
struct Lecture {
  explicit Lecture(const char* diagramme) : goban(positionforce(diagramme, 7)) {
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    faiblesordi = faiblesjoueur = cartezero;
    liesaunfortordi = liesaunfortjoueur = cartezero;
    tablelectureactive = 0;
    analysesparpointordi[i55] = TAnalysePoint{};
  }
  int32_t lance() {
    const essai::Instantane avant = essai::Instantane::de(goban);
    const int32_t v =
        lecturecoupforce(goban, morts, cartenulleentiers, 1, liens, profondeurcoupforce, 5, 5);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
    return v;
  }
  TPlateau goban;
  TCarte morts = cartezero;
  TCarte liens = cartezero;
};

TEST(LectureCoupForce, ADoubleAtariScoresTheCheaperUnit) {
  // Each unit's stones cost 5 outside white's territory: 5 for the single stone, 10 for the
  // pair.
  Lecture l(kDoubleAtari);
  EXPECT_EQ(l.lance(), 5);
}

TEST(LectureCoupForce, AUnitAlreadyDeadInTheFirstReadingCostsOne) {
  Lecture l(kDoubleAtari);
  analysesparpointordi[i55].mortspremierelecture[indice(5, 4)] = 1;
  EXPECT_EQ(l.lance(), 1);
}

TEST(LectureCoupForce, WithOnlyOneUnitInAtariThePointScoresNothing) {
  Lecture l(kUnSeulAtari);
  EXPECT_EQ(l.lance(), 0);
}

TEST(LectureCoupForce, AStoneTouchingNoWeakChainScoresNothingWithoutASearch) {
  Lecture l(kLoin);
  bilancoupforce = TBilanCoupForce{-1, -1};
  EXPECT_EQ(l.lance(), 0);
  EXPECT_EQ(bilancoupforce.noeuds, -1);
  // The double atari is searched.
  Lecture d(kDoubleAtari);
  d.lance();
  EXPECT_GE(bilancoupforce.noeuds, 1);
}

TEST(LectureCoupForce, AStoneInAtariScoresNothing) {
  // Black's stone (5, 5) has one liberty, (5, 4); the white stones beside it have two or three.
  Lecture l(R"(
.........
.........
.........
....O....
....XO...
....O....
.........
.........
.........)");
  ASSERT_EQ(infochaines[i55].libertes, 1);
  bilancoupforce = TBilanCoupForce{-1, -1};
  EXPECT_EQ(l.lance(), 0);
  EXPECT_EQ(bilancoupforce.noeuds, -1);
}

TEST(LectureCoupForce, ThePointsStrongStoneMarkIsGivenBack) {
  // The reading marks the trial stone strong while it values the units (its record connects
  // it to strong stones), then gives the cell the value it held.
  for (const uint8_t avant : {uint8_t{0}, uint8_t{1}}) {
    for (const uint8_t connecte : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(testing::Message()
                   << "before " << int{avant} << ", connected " << int{connecte});
      Lecture l(kDoubleAtari);
      analysesparpointordi[i55].connecteaufort = connecte;
      liesaunfortordi[i55] = avant;
      EXPECT_GT(l.lance(), 0);
      EXPECT_EQ(liesaunfortordi[i55], avant);
    }
  }
}

// ---------------------------------------------------------------------------
// The units of a successful search.

TEST(UnitesCapturees, CombinationsOfStartingChainsBecomeOneUnitEach) {
  // White chains: (3, 3) and (3, 5), taken in the search as one chain joined on (3, 4), marked
  // 2; (7, 3) and (7, 5), likewise or as two single captures; the single captures (5, 8) and
  // (8, 8), marked 1.
  const TPlateau goban = positionforce(R"(
.........
.........
..O.O....
.........
.......O.
.........
..O.O....
.......O.
.........)",
                                       7);
  struct Cas {
    const char* nom;
    bool secondecombinaison;
    int32_t k;
  };
  for (const Cas& cas : {Cas{"one combination and four single captures", false, 5},
                         Cas{"two combinations and two single captures", true, 4}}) {
    SCOPED_TRACE(cas.nom);
    TPlateau g = goban;
    auto z = std::make_unique<TContexteCoupForce>();
    const TCarte morts = cartezero;
    pionsmorts = cartezero;
    preparecoupforce(*z, g, morts, 4, 1, 1);
    z->c = noir;
    z->e = blanc;
    for (int32_t y : {3, 4, 5}) z->captures[indice(3, y)] = 2;
    if (cas.secondecombinaison)
      for (int32_t y : {3, 4, 5}) z->captures[indice(7, y)] = 2;
    else
      z->captures[indice(7, 3)] = z->captures[indice(7, 5)] = 1;
    z->captures[indice(5, 8)] = z->captures[indice(8, 8)] = 1;
    EXPECT_EQ(unitescapturees(*z, g, morts), cas.k);
    EXPECT_EQ(g, goban);
    // The combinations first, then the single captures in scan order.
    EXPECT_EQ(z->captures[indice(3, 3)], 1);
    EXPECT_EQ(z->captures[indice(3, 5)], 1);
    EXPECT_EQ(z->captures[indice(3, 4)], 0);  // not a stone of the board
    if (cas.secondecombinaison) {
      EXPECT_EQ(z->captures[indice(7, 3)], 2);
      EXPECT_EQ(z->captures[indice(7, 5)], 2);
      EXPECT_EQ(z->captures[indice(5, 8)], 3);
      EXPECT_EQ(z->captures[indice(8, 8)], 4);
    } else {
      EXPECT_EQ(z->captures[indice(5, 8)], 2);
      EXPECT_EQ(z->captures[indice(7, 3)], 3);
      EXPECT_EQ(z->captures[indice(7, 5)], 4);
      EXPECT_EQ(z->captures[indice(8, 8)], 5);
    }
  }
}

TEST(UnitesCapturees, WithTwoUnitsOrOneCombinationEachChainIsAUnit) {
  const TPlateau goban = positionforce(R"(
.........
.........
..O.O....
.........
.......O.
.........
.........
.........
.........)",
                                       7);
  struct Cas {
    const char* nom;
    bool unique;       // the single capture (5, 8) is marked too
    bool secondemort;  // (3, 5) is flagged dead
    int32_t k;
    uint8_t a33, a35, a58;
  };
  for (const Cas& cas :
       {Cas{"the two chains of one combination", false, false, 2, 1, 2, 0},
        Cas{"a combination with a dead part and a single capture", true, true, 2, 1, 0, 2}}) {
    SCOPED_TRACE(cas.nom);
    TPlateau g = goban;
    auto z = std::make_unique<TContexteCoupForce>();
    const TCarte morts = cartezero;
    pionsmorts = cartezero;
    preparecoupforce(*z, g, morts, 4, 1, 1);
    z->c = noir;
    z->e = blanc;
    for (int32_t y : {3, 4, 5}) z->captures[indice(3, y)] = 2;
    if (cas.unique) z->captures[indice(5, 8)] = 1;
    if (cas.secondemort) pionsmorts[indice(3, 5)] = 1;
    EXPECT_EQ(unitescapturees(*z, g, morts), cas.k);
    EXPECT_EQ(z->captures[indice(3, 3)], cas.a33);
    EXPECT_EQ(z->captures[indice(3, 5)], cas.a35);
    EXPECT_EQ(z->captures[indice(3, 4)], 0);
    EXPECT_EQ(z->captures[indice(5, 8)], cas.a58);
    EXPECT_EQ(g, goban);
  }
  pionsmorts = cartezero;
}

// ---------------------------------------------------------------------------
// The open-area tests.

TEST(OuvertureSurZone, TwoEmptyNeighboursInTheAreaWithFiveEmptyPointsBeyond) {
  positionforce(R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)",
                7);
  TPlateau goban = gobancourant;
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  // White's area: (4, 5) and (6, 5) beside (5, 5), with their three empty neighbours each.
  for (int32_t x : {3, 4, 6, 7})
    for (int32_t y : {4, 5, 6}) carteinfluence[indice(x, y)] = blanc;
  goban[i55] = vide;
  EXPECT_TRUE(ouverturesurzone(goban, 5, 5, blanc));
  EXPECT_FALSE(ouverturesurzone(goban, 5, 5, noir));
  // One neighbour in the area is not enough.
  for (int32_t y : {4, 5, 6}) carteinfluence[indice(6, y)] = carteinfluence[indice(7, y)] = vide;
  EXPECT_FALSE(ouverturesurzone(goban, 5, 5, blanc));
  // Two neighbours with four empty points beyond them are not enough either.
  for (int32_t y : {4, 5, 6}) carteinfluence[indice(6, y)] = blanc;
  carteinfluence[indice(3, 4)] = carteinfluence[indice(3, 6)] = vide;
  carteinfluence[indice(4, 4)] = carteinfluence[indice(4, 6)] = vide;
  EXPECT_FALSE(ouverturesurzone(goban, 5, 5, blanc));
}

TEST(DiffusionVides, CountsTheWalksOfOneToThreeSteps) {
  positionforce(R"(
.....
.....
.....
.....
.....)",
                7);
  TPlateau goban = gobancourant;
  TCarte carte = cartezero;
  diffusionvidesrec(goban, carte, 1, 3, 3, 1);
  // One step: each neighbour once.
  EXPECT_EQ(carte[indice(2, 3)], 1);
  EXPECT_EQ(carte[indice(3, 3)], 0);
  carte = cartezero;
  diffusionvidesrec(goban, carte, 2, 3, 3, 1);
  // Two steps: the centre is reached back from each of its four neighbours; a diagonal point
  // by two walks; a point two steps straight by one.
  EXPECT_EQ(carte[indice(3, 3)], 4);
  EXPECT_EQ(carte[indice(2, 2)], 2);
  EXPECT_EQ(carte[indice(1, 3)], 1);
  EXPECT_EQ(carte[indice(2, 3)], 1);
  // A stone stops the walks.
  goban[indice(2, 3)] = noir;
  carte = cartezero;
  diffusionvidesrec(goban, carte, 2, 3, 3, 1);
  EXPECT_EQ(carte[indice(2, 3)], 0);
  EXPECT_EQ(carte[indice(1, 3)], 0);
  EXPECT_EQ(carte[indice(3, 3)], 3);
}

// ---------------------------------------------------------------------------
// The criterion.

// The colours swapped: white's stone on (5, 5) ataris black's units.
constexpr const char* kDoubleAtariBlanc = R"(
.........
.........
.........
...O.OO..
...XOXX..
...O.OO..
.........
.........
.........)";
constexpr const char* kAvant = R"(
.........
.........
.........
...X.XX..
...O.OO..
...X.XX..
.........
.........
.........)";
constexpr const char* kAvantBlanc = R"(
.........
.........
.........
...O.OO..
...X.XX..
...O.OO..
.........
.........
.........)";

TEST(CoupForce, EachSidesCandidatesGetTheirReadingsValue) {
  struct Cas {
    const char* nom;
    bool ordi;
  };
  for (const Cas& cas : {Cas{"computer", true}, Cas{"player", false}}) {
    SCOPED_TRACE(cas.nom);
    TPlateau goban = positionforce(cas.ordi ? kAvant : kAvantBlanc, 7);
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    faiblesordi = faiblesjoueur = liesaunfortordi = liesaunfortjoueur = cartezero;
    pointscandidatsordi = pointscandidatsjoueur = cartezero;
    tablelectureactive = 0;
    coupforcemin = 0;
    for (TAnalysePoint& a : analysesparpointordi) a = TAnalysePoint{};
    for (TAnalysePoint& a : analysesparpointjoueur) a = TAnalysePoint{};
    remplitanalyse(cas.ordi, 5, 5, cas.ordi ? kDoubleAtari : kDoubleAtariBlanc);
    (cas.ordi ? pointscandidatsordi : pointscandidatsjoueur)[i55] = 1;
    // A candidate of the other side whose record holds no stone on its point.
    (cas.ordi ? pointscandidatsjoueur : pointscandidatsordi)[indice(1, 1)] = 1;

    TCarteEntiers ordi, joueur;
    ordi.fill(7);
    joueur.fill(7);
    TListeNoeud candidats;
    const essai::Instantane avant = essai::Instantane::de(goban);
    coupforce(candidats, goban, ordi, joueur, cartenulleentiers, cartenulleentiers);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);

    TCarteEntiers attendu = cartenulleentiers;
    attendu[i55] = 5;
    EXPECT_EQ(cas.ordi ? ordi : joueur, attendu);
    EXPECT_EQ(cas.ordi ? joueur : ordi, cartenulleentiers);
    ASSERT_EQ(candidats.nombre(), 1);
    EXPECT_EQ(candidats[1], (TPoint{5, 5}));
    // The urgency the cut criteria read stays at its per-move value.
    EXPECT_EQ(coupforcemin, 0);
  }
}

}  // namespace
}  // namespace moteur
