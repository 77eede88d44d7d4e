// The separation-risk criterion of the low levels (clearing, damping, the move of link values
// to the points that make a link safe) and the link value of a point.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/common/diagram.h"
#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

using TCartesEssai = std::array<TCarte, 361>;

// 19 x 19: black (10, 9) and (10, 11) meet on (10, 10); white (8, 10) and (12, 10) stand two
// points off, so white's cut on (10, 10) with its two jumps splits black's stones.
std::string diagramme19(std::initializer_list<std::pair<TPoint, char>> pierres) {
  return tessaro::test::diagramWithStones(19, pierres);
}
const std::string kCoupe =
    diagramme19({{{10, 9}, 'X'}, {{10, 11}, 'X'}, {{8, 10}, 'O'}, {{12, 10}, 'O'}});

// The link value of black on (10, 10); the board, the chain table and the dead map come back.
int32_t valeur(const std::string& dessin, int32_t niveau, int32_t depart = 0,
               const TCarte& morts = cartezero) {
  const TPlateau goban = positionforce(dessin, niveau);
  pionsmorts = morts;
  const essai::Instantane avant = essai::Instantane::de(goban);
  int32_t score = depart;
  bonusliaisonlibertes(score, TListeCaptures{}, goban, noir, blanc, 10, 10);
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  pionsmorts = cartezero;
  return score;
}

TEST(BonusLiaisonLibertes, TheStonesTheCutSeparates) {
  // Two groups of one stone after the cut: 2 - 1 = one stone cut off.
  EXPECT_EQ(valeur(kCoupe, 3), 10);
  // Without the white stone below, black's grown stones go round the cut: nothing is cut off.
  EXPECT_EQ(valeur(diagramme19({{{10, 9}, 'X'}, {{10, 11}, 'X'}, {{8, 10}, 'O'}}), 3), 0);
}

TEST(BonusLiaisonLibertes, NothingAboveLevelThreeOrNextToALiveEnemyStone) {
  EXPECT_EQ(valeur(kCoupe, 4), 0);
  EXPECT_EQ(valeur(kCoupe, 4, 25), 25);
  const std::string diagonale = diagramme19(
      {{{10, 9}, 'X'}, {{10, 11}, 'X'}, {{8, 10}, 'O'}, {{12, 10}, 'O'}, {{9, 9}, 'O'}});
  EXPECT_EQ(valeur(diagonale, 3), 0);
  EXPECT_EQ(valeur(diagonale, 3, 25), 25);
  // A dead white stone there does not count.
  TCarte morts = cartezero;
  morts[indice(9, 9)] = 1;
  EXPECT_EQ(valeur(diagonale, 3, 0, morts), 10);
}

// Black all round (10, 10): white's stone there would be a suicide.
const std::string kEntoure =
    diagramme19({{{10, 9}, 'X'}, {{10, 11}, 'X'}, {{9, 10}, 'X'}, {{11, 10}, 'X'}});

TEST(BonusLiaisonLibertes, AnEnemySuicideAddsNothing) {
  EXPECT_EQ(valeur(kEntoure, 3), 0);
  EXPECT_EQ(valeur(kEntoure, 3, 30), 30);
}

TEST(BonusLiaisonLibertes, NeverNegative) {
  EXPECT_EQ(valeur(kCoupe, 3, -50), 0);
  EXPECT_EQ(valeur(kCoupe, 3, -5), 5);
  EXPECT_EQ(valeur(kEntoure, 3, -50), 0);
}

// ---------------------------------------------------------------------------
// The criterion, on an empty 9 x 9 board unless a test says otherwise.

struct Risque {
  explicit Risque(int32_t niveau = 3, const char* diagramme = R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)")
      : goban(positionforce(diagramme, niveau)) {
    lienordi = lienjoueur = separationordi = separationjoueur = invasion = cartenulleentiers;
    mortsordi = std::make_unique<TCartesEssai>();
    mortsjoueur = std::make_unique<TCartesEssai>();
    mortsordi->fill(cartezero);
    mortsjoueur->fill(cartezero);
    pointscandidatsordi = cartezero;
    maxinvasion = maxsurvie = maxfortification = 0;
  }
  void lance() {
    const essai::Instantane avant = essai::Instantane::de(goban);
    liecarrisqueseparation(lienordi, lienjoueur, separationordi, separationjoueur, invasion,
                           *mortsordi, *mortsjoueur, noir, blanc, goban, candidats);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  }
  TPlateau goban;
  TCarteEntiers lienordi{}, lienjoueur{}, separationordi{}, separationjoueur{}, invasion{};
  std::unique_ptr<TCartesEssai> mortsordi, mortsjoueur;
  TListeNoeud candidats;
};

TEST(LieCarRisqueSeparation, NothingFromLevelFour) {
  Risque r(4);
  r.lienordi[indice(5, 5)] = 30;
  r.separationordi[indice(2, 2)] = 7;
  (*r.mortsordi)[static_cast<size_t>(indice(2, 2))][indice(2, 2)] = 1;
  maxsurvie = 5;
  const TCarteEntiers lien = r.lienordi, separation = r.separationordi;
  r.lance();
  EXPECT_EQ(r.lienordi, lien);
  EXPECT_EQ(r.separationordi, separation);
  EXPECT_EQ(r.candidats.nombre(), 0);
}

TEST(LieCarRisqueSeparation, ARefusedOrDeadTrialStoneClearsAllFourMaps) {
  Risque r;
  for (TCarteEntiers* m : {&r.lienordi, &r.lienjoueur, &r.separationordi, &r.separationjoueur})
    m->fill(3);
  const int32_t q1 = indice(2, 3), q2 = indice(7, 8);
  (*r.mortsordi)[static_cast<size_t>(q1)][q1] = 1;    // the computer's stone on q1
  (*r.mortsjoueur)[static_cast<size_t>(q2)][q2] = 1;  // the player's on q2
  (*r.mortsordi)[static_cast<size_t>(q2)][q1] = 1;    // another point's map: not read here
  r.lance();
  for (const TCarteEntiers* m :
       {&r.lienordi, &r.lienjoueur, &r.separationordi, &r.separationjoueur}) {
    TCarteEntiers attendu;
    attendu.fill(3);
    attendu[q1] = attendu[q2] = 0;
    EXPECT_EQ(*m, attendu);
  }
}

TEST(LieCarRisqueSeparation, DampingWhenAnotherProblemWeighsMore) {
  struct Cas {
    const char* nom;
    int32_t maxsurvie, maxfortification, maxinvasion, invasionjoueur;
    bool amortit;
  };
  for (const Cas& cas : {Cas{"survival", 2, 0, 0, 0, true}, Cas{"fortification", 0, 2, 0, 0, true},
                         Cas{"both at one", 1, 1, 0, 50, false},
                         Cas{"invasion, player's value 10", 0, 0, 1, 10, false},
                         Cas{"invasion, player's value 11", 0, 0, 1, 11, true},
                         Cas{"no invasion problem", 0, 0, 0, 50, false}}) {
    SCOPED_TRACE(cas.nom);
    Risque r;
    r.lienordi[indice(2, 2)] = 19;
    r.lienordi[indice(2, 3)] = 9;
    r.lienordi[indice(2, 4)] = -15;
    r.lienjoueur[indice(8, 8)] = 40;
    r.invasion[indice(6, 6)] = cas.invasionjoueur;
    maxsurvie = cas.maxsurvie;
    maxfortification = cas.maxfortification;
    maxinvasion = cas.maxinvasion;
    r.lance();
    EXPECT_EQ(r.lienordi[indice(2, 2)], cas.amortit ? 1 : 19);
    EXPECT_EQ(r.lienordi[indice(2, 3)], cas.amortit ? 0 : 9);
    EXPECT_EQ(r.lienordi[indice(2, 4)], -15);
    EXPECT_EQ(r.lienjoueur[indice(8, 8)], cas.amortit ? 4 : 40);
  }
}

TEST(LieCarRisqueSeparation, ALinkValueMovesToTheCandidatesThatMakeTheLinkSafe) {
  // On the empty board a computer stone next to a risky point leaves that point nothing to
  // gain: each candidate beside it takes its value, later risky points overwriting earlier ones.
  Risque r;
  const int32_t i55 = indice(5, 5), i56 = indice(5, 6), i45 = indice(4, 5), i65 = indice(6, 5);
  r.lienordi[i55] = 30;
  r.lienordi[i56] = 40;
  pointscandidatsordi[i55] = pointscandidatsordi[i56] = pointscandidatsordi[i45] = 1;
  pointscandidatsordi[i65] = 1;
  (*r.mortsordi)[static_cast<size_t>(i65)][i55] = 1;  // another point's cell: not read
  r.lance();
  TCarteEntiers attendu = cartenulleentiers;
  attendu[i45] = 30;  // from (5, 5)
  attendu[i65] = 30;
  attendu[i56] = 30;  // from (5, 5), the later (5, 6) not its own neighbour
  attendu[i55] = 40;  // from (5, 6)
  EXPECT_EQ(r.lienordi, attendu);
  // Every point with a value is a candidate, in scan order.
  ASSERT_EQ(r.candidats.nombre(), 4);
  EXPECT_EQ(r.candidats[1], (TPoint{4, 5}));
  EXPECT_EQ(r.candidats[2], (TPoint{5, 5}));
  EXPECT_EQ(r.candidats[3], (TPoint{5, 6}));
  EXPECT_EQ(r.candidats[4], (TPoint{6, 5}));
}

TEST(LieCarRisqueSeparation, ACandidateWhoseStoneIsDeadTakesNothing) {
  Risque r;
  const int32_t i55 = indice(5, 5), i45 = indice(4, 5);
  r.lienordi[i55] = 30;
  pointscandidatsordi[i45] = 1;
  (*r.mortsordi)[static_cast<size_t>(i45)][i45] = 1;
  r.lance();
  EXPECT_EQ(r.lienordi[i45], 0);
  EXPECT_EQ(r.lienordi[i55], 30);
}

}  // namespace
}  // namespace moteur
