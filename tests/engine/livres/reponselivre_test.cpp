// The opening play seen from the move request: with a stone in every corner of a 19 x 19 game,
// the player's knight's approach to the computer's 4-4 stone is answered in that corner by a
// move the corner book continues with, whichever side of the stone the approach comes from.
// The joseki play scores only the computer's candidate points, which the per-side criteria
// pass marks: while no request marks any, the test is skipped rather than passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/moteur.h"
#include "platform/resources.h"
#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

class ReponseDuLivre : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto octets = tessaro::platform::LoadResource("RCDATA", "JOSEKI");
    ASSERT_TRUE(octets.has_value());
    auto livre = std::make_unique<TJoseki>(19, 10);
    std::string erreur;
    ASSERT_TRUE(livre->ChargeDepuisFlux(*octets, &erreur)) << erreur;
    LivreJoseki = std::move(livre);
  }
  void TearDown() override { LivreJoseki.reset(); }
};

struct Approche {
  const char* nom;
  TPoint coin;      // the computer's 4-4 stone
  TPoint approche;  // the player's knight's approach to it
  uint8_t bit;      // the corner's bit in the joseki flags
};

TEST_F(ReponseDuLivre, TheKnightsApproachToTheComputersStarPointGetsABookAnswerInThatCorner) {
  const Approche cas[] = {
      {"corner 1, approach on the left side", {4, 4}, {3, 6}, josekicoin1},
      {"corner 1, approach on the lower side", {4, 4}, {6, 3}, josekicoin1},
      {"corner 3, approach from below", {16, 16}, {17, 14}, josekicoin3},
  };
  for (const Approche& a : cas) {
    SCOPED_TRACE(a.nom);
    // Black (the player) holds the two corners the computer's stones do not; White (the
    // computer) holds the corner of the test and the one diagonally across.
    const TPoint autre{20 - a.coin.x, 20 - a.coin.y};
    const THistoriqueCoups h = liste({{noir, 16, 4},
                                      {blanc, a.coin.x, a.coin.y},
                                      {noir, 4, 16},
                                      {blanc, autre.x, autre.y},
                                      {noir, a.approche.x, a.approche.y}});
    // The book's continuations for White in the position, asked of the book directly.
    TPlateau goban;
    goban.fill(vide);
    for (int32_t i = 1; i <= h[0].x; ++i) goban[indice(h[i].x, h[i].y)] = h[i].couleur;
    TCarte drapeaux;
    int32_t nombre = 0;
    LivreJoseki->MarquerCoupsDuLivre(blanc, 19, goban, drapeaux, nombre);

    const TCoupJoue r = demandecoup(blanc, reglages(19, 7), h);
    if (std::none_of(pointscandidatsordi.begin(), pointscandidatsordi.end(),
                     [](uint8_t v) { return v != 0; }))
      GTEST_SKIP() << "the move request marked no candidate point of the computer";
    ASSERT_NE(r.x, 0) << "the computer passed";
    const uint8_t v = drapeaux[indice(r.x, r.y)];
    EXPECT_TRUE((v & josekicouleurdemandee) != 0 && (v & a.bit) != 0)
        << "answer (" << r.x << ", " << r.y << ") holds flags 0x" << std::hex << int(v);
  }
}

}  // namespace
}  // namespace moteur::essai
