// The dead stones after a search move that takes a ko: the readings that follow start with the
// opponent, who may not retake at once, so the capturing stone is not lost to the retake.

#include <gtest/gtest.h>

#include "engine/choice/noeud.h"
#include "engine/choice/recherche.h"
#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// Black (the computer) is about to take white's (5, 4) with (5, 5); its stone then has the
// single liberty (5, 4), the ko point. Once black connects there its stones have plenty of
// liberties.
constexpr const char* kAvantKo = R"(
.........
.........
.........
...XO....
..XO.O...
...XO....
.........
.........
.........)";

// The search context of a node at depth d on the position, black to move; the path above it
// is made of passes.
TContexteRecherche& contexteko(int32_t d) {
  const TPlateau goban = position(kAvantKo);
  procedurefinpartie = 0;
  pionsmorts = cartezero;
  pionsmortssiordijoue = pionsmortssijoueurjoue = cartezero;
  relieenattente = 0;
  lecturevoisinesfaite = 0;
  TContexteRecherche& c = contexteneuf(goban);
  c.largeurboucle = largeurlecture + 2;
  c.profondeurmaxrecherche = d;
  return c;
}

// Plays black's (5, 5) as the candidate of depth d; returns the chain table before it.
TInfoChaines joueko(TContexteRecherche& c, int32_t d) {
  const TInfoChaines avant = infochaines;
  const size_t sd = static_cast<size_t>(d);
  c.capturesparniveau[sd].vide();
  jouecoupdessai(c.capturesparniveau[sd], c.plateaurecherche, 5, 5, noir, blanc);
  EXPECT_EQ(c.capturesparniveau[sd].nombre(), 1);
  EXPECT_EQ(c.plateaurecherche[indice(5, 4)], vide);
  majinfochainesautourdupoint(c.plateaurecherche, 1, 5, 5);
  EXPECT_EQ(infochaines[indice(5, 5)], (TInfoChaine{1, 1})) << "a lone stone in atari";
  c.cheminrecherche[sd] = TPoint{5, 5};
  c.prisesparniveau[sd] = 1;
  return avant;
}

TEST(KoLecture, AtTheDeepestLevelTheStoneThatTookTheKoIsNotLostToTheRetake) {
  for (const int32_t d : {3, 4}) {
    lancesurfiltravail([&] {
      TContexteRecherche& c = contexteko(d);
      const TInfoChaines avant = joueko(c, d);
      const int32_t restaure = mortsapresprofond(c, avant, d, noir, 0, 0);
      EXPECT_EQ(pionsmorts[indice(5, 5)], 0) << "depth " << d;
      // The update flagged the stone in atari, then read it alive: the map changed on the way.
      EXPECT_NE(restaure, 0) << "depth " << d;
    });
  }
}

TEST(KoLecture, InsideTheSearchTheStoneThatTookTheKoIsNotLostToTheRetake) {
  for (const int32_t d : {2, 3, 4, 5}) {
    lancesurfiltravail([&] {
      TContexteRecherche& c = contexteko(d + 1);
      niveauaumoins3 = 1;
      TNoeud nd;
      nd.profondeur = d;
      nd.joueur = noir;
      nd.adversaire = blanc;
      nd.chaines = joueko(c, d);
      int32_t valeur = 0;
      mortsapreslecoup(c, nd, TPoint{5, 5}, valeur);
      EXPECT_EQ(pionsmorts[indice(5, 5)], 0) << "depth " << d;
      EXPECT_EQ(valeur, 0) << "depth " << d;
    });
  }
}

}  // namespace
}  // namespace moteur::essai
