// The computer's answers to a player's survival point: an answer after which the player's stone
// there is captured takes the point's survival value and joins the candidates; one after which
// it escapes is only noted in the player's trial-capture cache.

#include <gtest/gtest.h>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;
using essai::remplitanalysesparessai;

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// White's survival point (5, 5) touches black's (5, 4), which has two liberties: (5, 3) and the
// point itself. The answers looked at: (5, 3), the other liberty, and the empty points around
// (5, 5). After black (5, 6) white's stone on (5, 5) keeps one liberty and is captured; after
// black (5, 3) it keeps two, and (5, 6) joins it to white's group on its right: it escapes.
// (6, 5) holds a survival value as large as (5, 5)'s and is not looked at.
constexpr const char* kReponses = R"(
.........
.........
.........
...OX....
...X.....
...O.OO..
.....OO..
.........
.........)";

struct Cas {
  const char* nom;
  uint8_t avant53, avant56;  // the cache at (5, 3) and (5, 6) before
  uint8_t apres53, apres56;
};

TEST(ReponsesSurvieJoueur, AnAnswerThatCapturesTheStoneTakesTheSurvivalValue) {
  const Cas cas[] = {
      {"nothing read yet", essainonlu, essainonlu, essaireponsevaine, essaireponsegate},
      {"both captured before", essaipris, essaipris, essaireponsevaine, essaireponsegate},
      {"both escaped before: the escapes stay", essaiechappe, essaiechappe, essaiechappe,
       essaiechappe},
  };
  for (const Cas& c : cas) {
    TPlateau goban = positionforce(kReponses);
    comptageterritoiresansmorts(goban);  // the eye space the capture reading weighs
    remplitanalysesparessai(goban, true);
    pointscandidatsordi = cartezero;
    for (const TPoint p : {TPoint{5, 3}, TPoint{5, 6}, TPoint{6, 5}})
      pointscandidatsordi[i(p.x, p.y)] = 1;
    TCarteEntiers survie = cartenulleentiers;
    survie[i(5, 5)] = 60;
    survie[i(6, 5)] = 60;
    TCarte essai = cartezero;
    essai[i(5, 3)] = c.avant53;
    essai[i(5, 6)] = c.avant56;
    TListePlateau candidats;
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    reponsessurviejoueur(cartezero, survie, essai, goban, candidats, blanc, noir, 5, 5);
    EXPECT_EQ(goban, avant) << c.nom;
    EXPECT_TRUE(infochaines == chaines) << c.nom;
    EXPECT_TRUE(pionsmorts == morts) << c.nom;

    ASSERT_EQ(candidats.nombre(), 1) << c.nom;
    EXPECT_EQ(candidats[1], (TPoint{5, 6})) << c.nom;
    EXPECT_EQ(survie[i(5, 6)], 60) << c.nom;
    EXPECT_EQ(survie[i(5, 3)], 0) << c.nom;
    EXPECT_EQ(essai[i(5, 6)], c.apres56) << c.nom;
    EXPECT_EQ(essai[i(5, 3)], c.apres53) << c.nom;
    EXPECT_EQ(essai[i(6, 5)], essainonlu) << c.nom;  // a larger value there: not looked at
    EXPECT_EQ(survie[i(6, 5)], 60) << c.nom;
    pointscandidatsordi = cartezero;
  }
}

}  // namespace
}  // namespace moteur
