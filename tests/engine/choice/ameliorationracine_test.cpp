// The end of the root's first pass: the ameliorator reads the search context's own maps, its
// proposals join the root list, and a second pass starts from -1000 with the self-atari counts
// cleared and a shallow depth bound raised.

#include <gtest/gtest.h>

#include <vector>

#include "engine/choice/noeud.h"
#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// Black (the computer) chose (5, 5) on an open board; a stone of each side far away.
constexpr std::string_view kOuvert = R"(
  .........
  .X.......
  .........
  .........
  .........
  .........
  .........
  .......O.
  .........
)";

const TPoint choisi{5, 5};
const int32_t ic = indice(5, 5);

struct AmeliorationRacine : ::testing::Test {
  void SetUp() override {
    const TPlateau goban = position(kOuvert);
    niveaureel = 4;
    profondeurlimite = 4;
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    pointscandidatsordi = pointscandidatsjoueur = cartezero;
    zonesparpoint.fill(cartezero);  // no root move was scored: none has its reply bit
    TContexteRecherche& c = contexteneuf(goban);
    c.coupchoisi = choisi;
    c.compteurprolongement[indice(7, 7)] = 1;
    c.meilleuresreponses.ajoute(6, 6);
    nd.profondeur = 1;
    nd.joueur = noir;
    nd.adversaire = blanc;
    nd.chaines = infochaines;
    nd.liste.vide();
    for (const TPoint& p : {TPoint{2, 5}, choisi, TPoint{8, 2}}) nd.liste.ajoute(p.x, p.y);
    // A gote choice with "flou" 2 and the computer's "invasionforte" 30; its four neighbours
    // are candidates.
    c.classegote[ic] = 1;
    c.cartes.flou[ic] = 2;
    c.cartes.invasionforteordi[ic] = 30;
    for (const TPoint& p : {TPoint{6, 5}, TPoint{5, 4}, TPoint{4, 5}, TPoint{5, 6}})
      pointscandidatsordi[indice(p.x, p.y)] = 1;
  }
  void lance() {
    infochaines = TInfoChaines{};  // the root's table comes back from the node's copy
    ameliorationracine(contexterecherche, nd, meilleur, resultat);
  }
  std::vector<TPoint> ajouts() const {
    std::vector<TPoint> v;
    for (int32_t i = 4; i <= nd.liste.nombre(); ++i) v.push_back(nd.liste[i]);
    return v;
  }
  TNoeud nd;
  int32_t meilleur = 120, resultat = 120;
};

TEST_F(AmeliorationRacine, TheProposalsFollowTheContextsMapsAndASecondPassStarts) {
  TContexteRecherche& c = contexterecherche;
  // (6, 5): not gote, as strong an invasion as the choice less 20, more "flou": proposed by
  // the gote case, its "flou" raised by 5. (5, 4): an avoided point. (4, 5): the root's ko
  // point. (5, 6): its "invasionforte" 5 is below 30 - 20, so only the "flou" case could take
  // it, and its "flou" 0 is below the choice's 2.
  c.cartes.flou[indice(6, 5)] = 3;
  c.cartes.invasionforteordi[indice(6, 5)] = 10;
  c.cartes.invasionforteordi[indice(5, 6)] = 5;
  c.coupsaeviter[indice(5, 4)] = 1;
  c.pointko = TPoint{4, 5};
  lance();
  EXPECT_EQ(c.secondepasse, 1);
  // The choice itself is evaluated again after the proposals' turn comes.
  EXPECT_EQ(ajouts(), (std::vector<TPoint>{choisi, {6, 5}}));
  EXPECT_EQ(c.cartes.flou[indice(6, 5)], 8);
  EXPECT_EQ(c.coupavantajusteur, choisi);
  EXPECT_EQ(meilleur, -1000);
  EXPECT_EQ(resultat, -1000);
  EXPECT_EQ(c.compteurprolongement, cartezero);
  // On 9 x 9 with no deep candidates the shallow bound becomes 5.
  EXPECT_EQ(profondeurlimite, 5);
  EXPECT_EQ(c.meilleuresreponses.nombre(), 0);
  EXPECT_EQ(infochaines[indice(2, 2)].libertes, 4);
}

TEST_F(AmeliorationRacine, FromLevelSevenTheRefutationsNearAProposalGoDeeperAndTheBoundStays) {
  TContexteRecherche& c = contexterecherche;
  niveaureel = 7;
  c.cartes.flou[indice(6, 5)] = 3;
  c.cartes.invasionforteordi[indice(6, 5)] = 10;
  c.cartes.invasionforteordi[indice(5, 6)] = 5;
  c.coupsaeviter[indice(5, 4)] = c.coupsaeviter[indice(4, 5)] = 1;
  // (7, 5) refuted (6, 5) and lies next to it; (2, 8) refuted it too but far away. The
  // player's best reply (6, 6) is next to both the choice and the proposal.
  c.refutationsparcoup[static_cast<size_t>(indice(6, 5))][indice(7, 5)] = 1;
  c.refutationsparcoup[static_cast<size_t>(indice(6, 5))][indice(2, 8)] = 1;
  lance();
  EXPECT_EQ(points(c.candidatsprofonds), (std::vector<TPoint>{{7, 5}, {6, 6}}));
  EXPECT_EQ(profondeurlimite, 4);
}

TEST_F(AmeliorationRacine, WithNothingToProposeTheFirstPassStands) {
  TContexteRecherche& c = contexterecherche;
  // Not gote, and every neighbour holds less "flou" than the choice.
  c.classegote[ic] = 0;
  lance();
  EXPECT_EQ(c.secondepasse, 0);
  EXPECT_EQ(nd.liste.nombre(), 3);
  EXPECT_EQ(meilleur, 120);
  EXPECT_EQ(resultat, 120);
  EXPECT_EQ(profondeurlimite, 4);
  EXPECT_EQ(c.compteurprolongement[indice(7, 7)], 1);
  EXPECT_EQ(c.meilleuresreponses.nombre(), 0);
}

}  // namespace
}  // namespace moteur::essai
