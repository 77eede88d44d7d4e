// Every criterion of this folder gives back the board, the chain table, the dead map and the
// territory map as it found them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::Etat;

// Black's walled areas, white stones inside and outside them, a black chain short of liberties.
constexpr const char* kPosition = R"(
.........
.XXX..XX.
.X.....X.
.X..O..X.
.....O...
.XX....X.
..OXXO.X.
.XOOX.XX.
.........)";

// The routines run one after another on the same board, list and criterion maps, so each one sees
// the maps the ones before it wrote; only the state captured by Etat is compared.
TEST(EtatRendu, EveryRoutineGivesTheStateBack) {
  TPlateau goban = essai::positionforce(kPosition);
  gobanavantderniercoup = goban;
  gobanavantderniercoup[indice(5, 6)] = vide;
  for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& r : *a) r = TAnalysePoint{};
  // Both sides' records are filled by trial on this board before the hand-set values below are
  // written over them.
  essai::remplitanalysesparessai(goban, true);
  essai::remplitanalysesparessai(goban, false);
  // On each empty point the counts vary with the index: comptemorts is 1 on every third index,
  // valeurvit and connecteaufort follow its parity, and the computer's attack count is 3.
  for (int32_t i = 0; i < 361; ++i) {
    if (goban[i] != vide) continue;
    analysesparpointordi[i].comptemorts = i % 3 == 0 ? 1 : 0;
    analysesparpointordi[i].valeurvit = i % 2;
    analysesparpointjoueur[i].pionvivant = 1;
    analysesparpointjoueur[i].connecteaufort = i % 2;
    analysesparpointordi[i].compteattaque = 3;
  }
  pionsmorts[indice(7, 3)] = 1;
  pionsmortscritereordi[indice(7, 3)] = 1;
  pionsmortssiordijoue[indice(8, 5)] = 1;
  estdebutpartie = 0;
  nombredecoups = 30;
  coinsoccupes = 1;
  modejoseki = 0;
  passesconsecutives = 0;
  strategiecourante = 2;
  attaqueafond = 1;
  etatfinpartie = 1;
  maxsurvie = 0;
  carteparcampsauvee1 = carteparcampsauvee2 = carteterritoire;

  // Every per-point map starts as a copy of the dead map, and the same array serves all three
  // analysis slots of ca below.
  auto analyses = std::make_unique<std::array<TCarte, 361>>();
  for (int32_t i = 0; i < 361; ++i) (*analyses)[i] = pionsmorts;
  auto cartes = std::make_unique<TCartesCriteres>();
  TCartesCriteres& m = *cartes;
  // The criterion maps start from distinct non-zero values.
  m.testvitordi.fill(1);
  m.testtueordi.fill(1);
  m.faitmortordi.fill(3);
  m.faitmortjoueur.fill(2);
  m.fourchetteordi.fill(5);
  m.coupforceordi.fill(4);
  auto zones = std::make_unique<std::array<TCarte, 361>>();
  TListeNoeud liste;
  TCarte pao, paj, zo, zj;
  uint8_t gpj = 0, gpo = 0;
  std::array<TPoint, profondeursrecherche> chemin{};
  chemin[1] = TPoint{4, 4};
  // Aggregate initialization fills the fields in declaration order, so these pointers must follow
  // the field order of TCartesAnalyseInvasion.
  const TCartesAnalyseInvasion ca{&m.invasionfortejoueur, &m.faitmortjoueur, &m.faitmortordi,
                                  &m.survieordi,          &m.surviejoueur,   &m.fortificationordi,
                                  &m.fortificationjoueur, &m.faiblesse,      &m.testvitordi,
                                  analyses.get(),         analyses.get(),    analyses.get()};

  const std::vector<std::pair<std::string, std::function<void()>>> routines = {
      {"testinvasion",
       [&] {
         int32_t r = 0;
         // The four modes cover both sides (mode % 2) and both uses of the dead map (mode / 2).
         for (int32_t mode = 0; mode < 4; ++mode)
           testinvasion(mode % 2, 0, mode / 2, goban, r, blanc, noir, cartezero, cartezero,
                        pionsmorts, 1, 5, 5, mode, 0, 0);
       }},
      {"invasionspossibles",
       [&] {
         invasionspossibles(m.testvitordi, goban, m.invasionforteordi, m.invasionfortejoueur, noir,
                            blanc, *analyses, *analyses, *analyses, *analyses);
       }},
      {"zonesinvasionparpoint",
       [&] { zonesinvasionparpoint(goban, m.invasionfortejoueur, noir, blanc, *zones); }},
      {"analyseinvasion",
       [&] {
         int32_t r = 0;
         // (5, 6) is the last move, the one point emptied on the board before it.
         analyseinvasion(ca, r, goban, m.iajoueur, liste, noir, blanc, 5, 6);
       }},
      {"repondinvasion",
       [&] { repondinvasion(4, 100, carteterritoire, goban, 3, 4, 6, 5, 6, noir, blanc); }},
      {"bloqueevasions",
       [&] {
         // The answers all start at 10 before the raise.
         m.iajoueur.fill(10);
         bloqueevasions(m.iajoueur, goban, blanc, 5, 6, noir);
       }},
      {"coupdattaque",
       [&] {
         coupdattaque(m.faitmortjoueur, m.faitmortordi, m.fourchettejoueur, m.fourchetteordi, noir,
                      blanc, liste, goban, m.testtueordi, m.testtuejoueur, pao, paj);
       }},
      {"testplusriendimportant", [&] { testplusriendimportant(goban, liste); }},
      {"grandspointsdebut",
       [&] {
         grandspointsdebut(goban, liste, m.somme, m.sommejoueur, zo, zj, pao, paj, gpj, gpo);
       }},
      {"coupsdefensechainefaible",
       [&] {
         // Both passes, for the black chain at (7, 4).
         for (uint8_t passe : {uint8_t{0}, uint8_t{1}})
           coupsdefensechainefaible(goban, passe, liste, coupnul, 7, 4);
       }},
      {"ajoutelibertessurvie",
       [&] {
         // Depth 2, with (4, 4) as the root move of the path.
         ajoutelibertessurvie(m.survieordi, m.surviejoueur, goban, 2, liste, coupnul, chemin);
       }},
      {"attaqueterritoireordi", [&] { attaqueterritoireordi(m.fourchetteordi, m.faitmortordi); }},
      {"temporisationcriteres", [&] { temporisationcriteres(goban, cartenulleentiers, m); }},
  };
  for (const auto& [nom, routine] : routines) {
    // The list is emptied before each routine so none inherits the candidates of the previous one.
    liste.vide();
    const Etat avant = Etat::de(goban);
    routine();
    EXPECT_TRUE(Etat::de(goban) == avant) << nom;
  }
}

}  // namespace
}  // namespace moteur
