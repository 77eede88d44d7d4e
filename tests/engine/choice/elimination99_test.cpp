// The score a marked 9 x 9 candidate keeps for its urgent criteria: the product of the sum and
// the factor is divided by 10, not the sum first.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

TEST(CandidatElimine99, TheReductionDividesTheWeightedSum) {
  struct TCas {
    const char* nom;
    int32_t semai, fortordi, survieordi, surviejoueur, coupure, force, fortjoueur, fourchette;
    int32_t retire;
  } cas[] = {
      // 2 x 65 / 10 = 13 (2 x (65 / 10) would be 12).
      {"survival 40 + 25", 0, 0, 40, 25, 0, 0, 0, 0, 13},
      {"survival 79 on the player's side", 0, 0, 0, 79, 0, 0, 0, 0, 15},
      // 8 x 109 / 10 = 87 (8 x (109 / 10) would be 80).
      {"the other six sum to 109", 20, 20, 0, 0, 20, 20, 20, 9, 87},
      {"the other six sum to 199", 100, 0, 10, 10, 0, 99, 0, 0, 159},
  };
  for (const TCas& c : cas) {
    int32_t score = 500;
    EXPECT_FALSE(candidatelimine99(score, 3, 3, c.semai, c.fortordi, c.survieordi,
                                   c.surviejoueur, c.coupure, c.force, c.fortjoueur, c.fourchette))
        << c.nom;
    EXPECT_EQ(score, 500 - c.retire) << c.nom;
  }
}

}  // namespace
}  // namespace moteur::essai
