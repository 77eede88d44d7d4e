// A player's dangerous cut that separates nothing (its worth is the weak white stones it joins)
// has no separations for the computer to defend: its value stays on its own point. A cut that
// separates spreads to the computer's points that defend every one of its separations.

#include <gtest/gtest.h>

#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::joueessai;
using essai::positioncoupures;

int32_t ind(TPoint p) { return indice(p.x, p.y); }

// White's weak stones (4, 5) and (6, 5) on either side of (5, 5); black's chains (5, 2)-(5, 3)
// and (5, 7)-(5, 8) in the same row.
constexpr const char* kPosition = R"(
.........
.........
.........
....O....
.XX...XX.
....O....
.........
.........
.........)";

struct CasDefense {
  const char* nom;
  bool separe;      // the white stone on (5, 5) also separates black's two chains
  int32_t attendu;  // the cut's value at the computer's candidate (3, 3): 0, or the cut's
};

class CoupureSansSeparation : public ::testing::TestWithParam<CasDefense> {};

TEST_P(CoupureSansSeparation, SpreadsOnlyToThePointsThatDefendItsSeparations) {
  const CasDefense& c = GetParam();
  const TPlateau goban = positioncoupures(kPosition);
  dimensionnetableliaisons();
  maxcoupurejoueur = 0;
  const TPoint p{5, 5}, a{5, 2}, b{5, 7}, s{3, 3};

  // The cut point, a candidate of both sides: the player's stone there links to a strong stone
  // and touches the two weak white stones, both in the group it reaches; the computer's
  // record says a black stone there reaches a group and holds a critical link.
  TAnalysePoint& coupeur = joueessai(goban, false, p.x, p.y);
  coupeur.lieaufort = 1;
  coupeur.touchefaible = 1;
  for (const TPoint w : {TPoint{4, 5}, TPoint{6, 5}}) {
    faiblesjoueur[ind(w)] = 1;
    coupeur.cartedrapeaux[ind(w)] |= 0x20;
  }
  TAnalysePoint& coupe = joueessai(goban, true, p.x, p.y);
  coupe.compteconnexion = 1;
  coupe.drapeauxpoint = lienspaires | liencritique;

  // (3, 3): a candidate of the computer that links nothing of black's, far from the cut.
  joueessai(goban, true, s.x, s.y);

  if (c.separe) {
    // Black's two chains gain a link by a black stone on (5, 5), a critical one: white there
    // cuts (5, 2)-(5, 3) (weak, dead in the computer's criteria map) from (5, 7)-(5, 8). And
    // (3, 3) links the pair too, so it defends the separation.
    ajouteliaison(ind(p), ind(a), ind(a), gainordi);
    ajouteliaison(ind(p), ind(b), ind(b), gainordi);
    ajouteliaison(ind(p), ind(a), ind(b), critiqueordi);
    ajouteliaison(ind(p), ind(b), ind(a), critiqueordi);
    for (const TPoint q : {TPoint{5, 2}, TPoint{5, 3}}) {
      faiblesordi[ind(q)] = 1;
      pionsmortscritereordi[ind(q)] = 1;
    }
    analysesparpointordi[ind(s)].drapeauxpoint = lienspaires;
    ajouteliaison(ind(s), ind(a), ind(b), liaisonordi);
    ajouteliaison(ind(s), ind(b), ind(a), liaisonordi);
  }

  TPlateau travail = goban;
  TCarteEntiers coupure = cartenulleentiers, zeros = cartenulleentiers;
  TListeNoeud candidats{};
  nouvellescoupuresjoueur(travail, coupure, zeros, zeros, zeros, zeros, zeros, zeros, candidats);

  const int32_t v = coupure[ind(p)];
  ASSERT_GE(v, 40) << c.nom;  // 20 per weak white stone joined at least
  EXPECT_EQ(coupure[ind(s)], c.attendu == 0 ? 0 : v) << c.nom;
  EXPECT_EQ(candidats.nombre(), c.attendu == 0 ? 1 : 2) << c.nom;
  // No other point of the board takes the cut's value.
  for (int32_t i = 0; i < 361; ++i) {
    if (i != ind(p) && i != ind(s)) {
      EXPECT_EQ(coupure[i], 0) << c.nom << " at " << i;
    }
  }

  faiblesordi = faiblesjoueur = pionsmortscritereordi = cartezero;
}

INSTANTIATE_TEST_SUITE_P(Cas, CoupureSansSeparation,
                         ::testing::Values(CasDefense{"JoinsWeakStonesOnly", false, 0},
                                           CasDefense{"AlsoSeparates", true, 1}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace moteur
