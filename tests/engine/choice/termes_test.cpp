// The move terms of the search: what the depth-2 reply leaves in the path flags that the
// deeper levels read; the root move's answer to the player's invasions; the player's invasion
// weighed at the last full level.

#include <gtest/gtest.h>

#include <functional>

#include "engine/choice/noeud.h"
#include "engine/choice/recherche.h"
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
TContexteRecherche& termesdelareponse(
    const TPoint& racine, const TPoint& reponse, uint8_t classe, int32_t defenseavant,
    const std::function<void(TContexteRecherche&)>& reglage = nullptr) {
  const TPlateau goban = position(kRacineEtReponse);
  configpartie.regle = 0;
  procedurefinpartie = 0;
  niveaureel = 4;
  pionsmorts = cartezero;
  TContexteRecherche& c = contexteneuf(goban);
  c.profondeurmaxrecherche = profondeursrecherche;
  c.cheminrecherche[1] = racine;
  c.cheminrecherche[2] = reponse;
  c.classegote[indice(racine.x, racine.y)] = classe;
  c.drapeaudefense = defenseavant;
  c.drapeauxboucle[6] = 0;
  if (reglage) reglage(c);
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

TEST(TermesReponse, AnInvasionReplyThatTheRootDoesNotAnswerIsFlagged) {
  // White's reply (5, 6) is an invasion worth 40 whose zone holds the root (3, 3). The root
  // answers it only with a positive anti-invasion value: not yet read (0) and read without
  // value (-1) both leave the flag set.
  struct TCas {
    int32_t antiinvasion;
    uint8_t drapeau;
  } cas[] = {{0, 1}, {-1, 1}, {25, 0}};
  const TReponse r;
  const size_t ireponse = static_cast<size_t>(indice(r.reponse.x, r.reponse.y));
  for (const TCas& e : cas) {
    const uint8_t drapeau =
        termesdelareponse(r.racine, r.reponse, 0, 0, [&](TContexteRecherche& c) {
          zonesinvasion[ireponse] = cartezero;
          zonesinvasion[ireponse][indice(r.racine.x, r.racine.y)] = 1;
          c.cartes.invasionfortejoueur[ireponse] = 40;
          c.valeurantiinvasion[indice(r.racine.x, r.racine.y)] = e.antiinvasion;
        }).drapeauxboucle[7];
    EXPECT_EQ(drapeau, e.drapeau) << "anti-invasion value " << e.antiinvasion;
    zonesinvasion[ireponse] = cartezero;
  }
}

// A fresh search context on kRacineEtReponse for the terms of one candidate at depth d.
TContexteRecherche& contextefrais(int32_t d) {
  const TPlateau goban = position(kRacineEtReponse);
  configpartie.regle = 0;
  procedurefinpartie = 0;
  niveaureel = 4;
  pionsmorts = pionsmortscritereordi = cartezero;
  maxinvasionjoueur = 0;
  zonesparpoint.fill(cartezero);
  TContexteRecherche& c = contexteneuf(goban);
  c.profondeurmaxrecherche = d + 1;  // d is the last full level
  return c;
}

// The depth-1 value of black's root candidate (7, 3), its stone on the board.
struct TRacineInvasion {
  int32_t valeur = 0;
  TCandidat k;
};
TRacineInvasion racineinvasion(const std::function<void(TContexteRecherche&)>& reglage) {
  TContexteRecherche& c = contextefrais(4);
  const TPoint m{7, 3};
  c.plateaurecherche[indice(m.x, m.y)] = noir;
  calculeinfochaines(c.plateaurecherche);
  c.cheminrecherche[1] = m;
  // The move was scored before: the cached terms stand in for the first-scoring ones.
  zonesparpoint[static_cast<size_t>(indice(m.x, m.y))][indice(m.x, m.y)] = 1;
  reglage(c);
  TNoeud nd;
  nd.profondeur = 1;
  nd.joueur = noir;
  nd.adversaire = blanc;
  nd.chaines = infochaines;
  TRacineInvasion r;
  r.k.coup = m;
  r.k.index = 1;
  termesducoup(c, nd, r.k, r.valeur);
  return r;
}

TEST(TermesRacine, ARootMoveOnThePlayersInvasionPointEarnsItsValue) {
  const int32_t im = indice(7, 3);
  auto invasion = [im](int32_t cache) {
    return [im, cache](TContexteRecherche& c) {
      maxinvasionjoueur = 60;
      c.cartes.invasionfortejoueur[im] = 60;
      c.valeurantiinvasion[im] = cache;
    };
  };
  // Not yet valued (0): read now; valued without gain (-1): nothing is read or added.
  const TRacineInvasion lu = racineinvasion(invasion(0));
  const TContexteRecherche& c = contexterecherche;
  EXPECT_EQ(c.valeurantiinvasion[im], 60);
  EXPECT_EQ(enregistrementsinvasion[static_cast<size_t>(im)].grades[im], 1);
  EXPECT_EQ(c.menaceattente, 0);
  const TRacineInvasion sans = racineinvasion(invasion(-1));
  EXPECT_EQ(c.valeurantiinvasion[im], -1);
  EXPECT_EQ(lu.valeur - sans.valeur, 60);
}

TEST(TermesRacine, TheSecondPassAddsTheCachedAnswerAndKeepsItForTheLastLevel) {
  const int32_t im = indice(7, 3);
  auto passe = [im](int32_t cache) {
    return [im, cache](TContexteRecherche& c) {
      maxinvasionjoueur = 60;
      c.secondepasse = 1;
      c.maxameliorator = 17;
      c.valeurantiinvasion[im] = cache;
    };
  };
  const TRacineInvasion avec = racineinvasion(passe(35));
  // The answer value is the ameliorator's best net value, kept for the last full level.
  EXPECT_EQ(contexterecherche.menaceattente, 17);
  const TRacineInvasion sans = racineinvasion(passe(-1));
  EXPECT_EQ(contexterecherche.menaceattente, 0);
  EXPECT_EQ(avec.valeur - sans.valeur, 35);
}

// The value of a pass at the last full level d for `joueur`, black's root stone on (3, 3),
// after the invasion analysis gave `resultat`.
int32_t invasionjoueur(int32_t d, uint8_t joueur, int32_t resultat,
                       const std::function<void(TContexteRecherche&)>& reglage) {
  TContexteRecherche& c = contextefrais(d);
  c.cheminrecherche[1] = TPoint{3, 3};
  for (int32_t k = 2; k <= d; ++k) c.cheminrecherche[static_cast<size_t>(k)] = TPoint{};
  c.resultatinvasion = resultat;
  reglage(c);
  TNoeud nd;
  nd.profondeur = d;
  nd.joueur = joueur;
  nd.adversaire = joueur == noir ? blanc : noir;
  nd.chaines = infochaines;
  TCandidat k;
  k.index = 1;
  int32_t valeur = 0;
  termesducoup(c, nd, k, valeur);
  return valeur;
}

TEST(TermesDernierNiveau, ThePlayersInvasionIsWeighedAgainstTheRootMove) {
  struct TCas {
    const char* nom;
    int32_t profondeur;
    uint8_t joueur;
    int32_t ia;         // the player's invasion value at the root move
    TCoupJoue dernier;  // the player's last move
    bool mortcritere;   // that stone dead after the computer's criteria pass
    int32_t attendu;    // the change the analysis's result 25 makes
  } cas[] = {
      // The player to move, no answer value, the root stone alive: the invasion stone the
      // player played is gone, so the analysis's result counts for the computer.
      {"player, invader gone", 4, blanc, 0, {blanc, 7, 7}, false, 25},
      // The same invader still standing: nothing.
      {"player, invader standing", 4, blanc, 0, {blanc, 5, 6}, false, 0},
      // The computer to move: an invader of answer value 30 that the criteria pass found dead
      // and that is not dead now costs half the value.
      {"computer, invader revived", 3, noir, 30, {blanc, 5, 6}, true, -15},
      {"computer, invader not dead before", 3, noir, 30, {blanc, 5, 6}, false, 0},
  };
  for (const TCas& e : cas) {
    auto reglage = [&e](TContexteRecherche& c) {
      c.cartes.iajoueur[indice(3, 3)] = e.ia;
      derniercoup = e.dernier;
      if (e.mortcritere) pionsmortscritereordi[indice(e.dernier.x, e.dernier.y)] = 1;
    };
    const int32_t avec = invasionjoueur(e.profondeur, e.joueur, 25, reglage);
    const int32_t sans = invasionjoueur(e.profondeur, e.joueur, 0, reglage);
    EXPECT_EQ(avec - sans, e.attendu) << e.nom;
  }
  derniercoup = TCoupJoue{};
  pionsmortscritereordi = cartezero;
}

// The deepest level, the player to move below black's root stone (3, 3): the analysis's result
// is added to every reply when the player's last stone no longer stands (here the point holds
// the root stone), so the node's value moves by exactly that much.
TEST(TermesProfonds, ThePlayersInvasionResultCountsAtTheDeepestLevel) {
  auto profond = [](int32_t resultat) {
    TContexteRecherche& c = contextefrais(3);
    c.cheminrecherche[1] = TPoint{3, 3};
    c.cheminrecherche[2] = TPoint{5, 6};
    c.cheminrecherche[3] = TPoint{};
    c.resultatinvasion = resultat;
    derniercoup = TCoupJoue{blanc, 3, 3};
    TPoint ko{};
    int32_t valeur = 0;
    evaluationnoeudsprofonds(valeur, 0, 4, blanc, noir, 0, 0, 5, 6, ko);
    return valeur;
  };
  EXPECT_EQ(profond(25) - profond(0), 25);
  derniercoup = TCoupJoue{};
}

}  // namespace
}  // namespace moteur::essai
