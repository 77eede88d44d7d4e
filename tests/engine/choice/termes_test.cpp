// The reply terms of the search: what the depth-2 reply leaves in the path flags that the
// deeper levels read.

#include <gtest/gtest.h>

#include "engine/choice/noeud.h"
#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// A black root stone and a white reply, far apart.
constexpr std::string_view kRacineEtReponse = R"(
  .........
  .........
  ..X......
  .........
  .....O...
  .........
  .........
  .........
  .........
)";

struct TReponse {
  TPoint racine{3, 3};
  TPoint reponse{5, 6};
};

// The depth-2 terms of `reponse` below the root `racine`, in a fresh search context.
TContexteRecherche& termesdelareponse(const TPoint& racine, const TPoint& reponse, uint8_t classe,
                                      int32_t defenseavant) {
  const TPlateau goban = position(kRacineEtReponse);
  configpartie.regle = 0;
  couleurordi = noir;
  couleurjoueur = blanc;
  procedurefinpartie = 0;
  niveaureel = 4;
  pionsmorts = cartezero;
  videcontexterecherche();
  TContexteRecherche& c = contexterecherche;
  c.plateaurecherche = goban;
  calculeinfochaines(c.plateaurecherche);
  c.ordi = noir;
  c.joueur = blanc;
  c.profondeurmaxrecherche = profondeursrecherche;
  c.cheminrecherche[1] = racine;
  c.cheminrecherche[2] = reponse;
  c.classegote[indice(racine.x, racine.y)] = classe;
  c.drapeaudefense = defenseavant;
  c.drapeauxboucle[6] = 0;
  TNoeud nd;
  nd.profondeur = 2;
  nd.joueur = blanc;
  nd.adversaire = noir;
  TCandidat k;
  k.coup = reponse;
  k.index = 1;
  int32_t valeur = 0;
  termesducoup(c, nd, k, valeur);
  return c;
}

TEST(TermesReponse, AGoteRootIsFlaggedForTheDeeperLevels) {
  struct TCas {
    const char* nom;
    uint8_t classe;
    uint8_t drapeau;
  } cas[] = {
      {"gote root", 1, 1},
      {"delicate gote root", 3, 0},
      {"no class", 0, 0},
  };
  const TReponse r;
  for (const TCas& e : cas)
    EXPECT_EQ(termesdelareponse(r.racine, r.reponse, e.classe, 0).drapeauxboucle[6], e.drapeau)
        << e.nom;
}

TEST(TermesReponse, APassReplyLeavesNoDefenceFlagOfAnEarlierReply) {
  const TReponse r;
  EXPECT_LE(termesdelareponse(r.racine, TPoint{0, 0}, 0, 4).drapeaudefense, 0);
  EXPECT_LE(termesdelareponse(TPoint{0, 0}, r.reponse, 0, 2).drapeaudefense, 0);
}

}  // namespace
}  // namespace moteur::essai
