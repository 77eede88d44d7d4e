// The ameliorator's territory pass over the points equivalent to the chosen fortification move,
// on a 7 x 7 position whose territory counts are worked out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// White's (4, 4) is shut in by four black stones; every move below kills it. With no white
// stone to push back, five spreading passes make every empty point black's: 24 edge points at
// 1, 16 + 4 inner points at 3, so the root counts 84 / 2 = 42. After a move on the edge with
// (4, 4) emptied: 84 - 1 + 4 (the centre point) = 87, 43; after a move on the second line:
// 84 - 3 + 4 = 85, 42, no gain. The gain of 1 is worth 10, halved on the edge: 5.
constexpr const char* kCentre = R"(
.......
.......
...X...
..XOX..
...X...
.......
.......)";

const TPoint choisi{1, 4};    // on the edge, "fortification" 40
const TPoint bord{7, 4};      // on the edge, "survie" 30
const TPoint deuxieme{2, 2};  // second line, "fortification" 20

using Cartes = essai::CartesAmeliorator;

// The computer's record of a candidate: its stone on the root position, white's (4, 4) dead
// at the end of its analysis, the weak (3, 4) among the stones it serves and, unless `lie` is
// false, in its group.
TAnalysePoint& candidat(const TPlateau& goban, const TPoint& p, bool lie = true) {
  pointscandidatsordi[i(p.x, p.y)] = 1;
  TAnalysePoint& a = essai::recordparcoup(true, goban, p.x, p.y);
  a.cartecoupe[i(4, 4)] = 1;
  a.marquespoint[i(3, 4)] = 2;
  if (lie) a.cartedrapeaux[i(3, 4)] |= 0x20;
  return a;
}

struct Resultat {
  int32_t fortificationchoisi, survieextreme, fortificationdeuxieme;
  std::vector<TPoint> liste;
  uint8_t secondepasse;
};

Resultat lance(const std::function<void(const TPlateau&, Cartes&)>& change) {
  TPlateau goban = positionterritoire(kCentre, 6);
  faiblesordi[i(3, 4)] = 1;
  auto m = std::make_unique<Cartes>();
  candidat(goban, choisi);
  candidat(goban, bord);
  candidat(goban, deuxieme);
  m->fortification[i(choisi.x, choisi.y)] = 40;
  m->survieordi[i(bord.x, bord.y)] = 30;
  m->fortification[i(deuxieme.x, deuxieme.y)] = 20;
  if (change) change(goban, *m);
  TCartesAmeliorator k = m->vue();
  TListeCoords<362> liste;
  TListeCoords<300> reponses, profonds;
  liste.vide();
  reponses.vide();
  profonds.vide();
  liste.ajoute(6, 6);
  int32_t maxameliorator = 0;
  uint8_t secondepasse = 0;
  TPoint c = choisi;
  const Instantane avant = Instantane::de(goban);
  ameliorator(k, goban, maxameliorator, c, liste, reponses, profonds, secondepasse, noir, blanc,
              TPoint{});
  EXPECT_TRUE(Instantane::de(goban) == avant);
  Resultat r{m->fortification[i(choisi.x, choisi.y)], m->survieordi[i(bord.x, bord.y)],
             m->fortification[i(deuxieme.x, deuxieme.y)], essai::points(liste), secondepasse};
  EXPECT_EQ(m->survieordi[i(deuxieme.x, deuxieme.y)], 0);
  faiblesordi = cartezero;
  pointscandidatsordi = cartezero;
  return r;
}

TEST(AmeliorationFortification, AnEquivalentEdgeMoveGainsTerritoryAndThenTheChoiceItself) {
  const Resultat r = lance(nullptr);
  EXPECT_EQ(r.survieextreme, 35);        // its survival value raised, halved on the edge
  EXPECT_EQ(r.fortificationchoisi, 45);  // examined last, once a raise happened
  EXPECT_EQ(r.fortificationdeuxieme, 20);
  EXPECT_EQ(r.liste, (std::vector<TPoint>{{6, 6}, choisi, bord}));
  EXPECT_EQ(r.secondepasse, 1);
}

TEST(AmeliorationFortification, WithoutARaiseBeforeItTheChoiceIsNotExamined) {
  struct C {
    const char* nom;
    std::function<void(const TPlateau&, Cartes&)> change;
  } cas[] = {
      {"the edge point is no candidate",
       [](const TPlateau&, Cartes&) { pointscandidatsordi[i(bord.x, bord.y)] = 0; }},
      {"it does not serve the weak stone",
       [](const TPlateau&, Cartes&) {
         analysesparpointordi[i(bord.x, bord.y)].marquespoint = cartezero;
       }},
      {"its analysis leaves white's stone alive",
       [](const TPlateau&, Cartes&) {
         analysesparpointordi[i(bord.x, bord.y)].cartecoupe = cartezero;
       }},
      {"it is not in the weak stone's group and does not link to it",
       [](const TPlateau& g, Cartes&) { candidat(g, bord, false); }},
      {"the player has a survival move at the choice",
       [](const TPlateau&, Cartes& m) { m.surviejoueur[i(choisi.x, choisi.y)] = 10; }},
  };
  for (const C& c : cas) {
    const Resultat r = lance(c.change);
    EXPECT_EQ(r.survieextreme, 30) << c.nom;
    EXPECT_EQ(r.fortificationchoisi, 40) << c.nom;
    EXPECT_EQ(r.fortificationdeuxieme, 20) << c.nom;
    EXPECT_EQ(r.liste, (std::vector<TPoint>{{6, 6}})) << c.nom;
    EXPECT_EQ(r.secondepasse, 0) << c.nom;
  }
}

}  // namespace
}  // namespace moteur
