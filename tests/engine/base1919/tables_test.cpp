// The 19 x 19 pattern bases the executable carries: every shipped table loads, is found by its
// name whatever the letter case, and holds exactly the keys of the authored openings and the
// keys drawn from professional games; the engine reads them by name and plays an authored
// continuation that is the only match, and finds a professional game's moves in them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/engine/choice/outils.h"
#include "tools/base1919/sources1919.h"

namespace moteur::essai {
namespace {

using tessaro::base1919::Partie;

std::vector<Partie> parties() {
  std::vector<Partie> p;
  std::string erreur;
  EXPECT_TRUE(tessaro::base1919::lisparties(TESSARO_BASE1919_SOURCES, p, erreur)) << erreur;
  return p;
}

TEST(TablesBase1919, EveryShippedTableLoadsAndHoldsTheAuthoredAndTheDrawnKeys) {
  const std::vector<Partie> sources = parties();
  std::map<int32_t, tessaro::base1919::Tables> attendues;
  std::string erreur;
  ASSERT_TRUE(tessaro::base1919::construittables(sources, attendues, erreur)) << erreur;
  std::vector<tessaro::base1919::ClesPosition> tirees;
  ASSERT_TRUE(tessaro::base1919::liscles(TESSARO_BASE1919_TIREES, tirees, erreur)) << erreur;
  EXPECT_GT(tirees.size(), 5000u);
  tessaro::base1919::ajoutecles(tirees, attendues);
  // 1 to 6 white stones, and 0 to 8 more black ones: 6 x 9 codes.
  const std::vector<int32_t> codes = tessaro::base1919::codesbase1919();
  ASSERT_EQ(codes.size(), 54u);
  for (const int32_t code : codes) {
    const int32_t noirs = code / 100, blancs = code % 100;
    ASSERT_TRUE(fenetrebase1919(noirs, blancs)) << code;
    for (const bool moyo : {false, true}) {
      const std::string nom = nombase1919(noirs, blancs, moyo);
      const auto octets = tessaro::platform::LoadResource("RCDATA", nom);
      ASSERT_TRUE(octets.has_value()) << nom;
      std::string minuscules = nom;
      std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      EXPECT_EQ(tessaro::platform::LoadResource("RCDATA", minuscules), octets) << nom;
      std::vector<int32_t> cles;
      ASSERT_TRUE(decodebaseatarigo(*octets, cles, erreur)) << nom << ": " << erreur;
      EXPECT_GT(cles.size(), 1u) << nom << " holds no key";
      const auto& t = attendues[code];
      EXPECT_EQ(cles, moyo ? t.clesmoyo : t.cles) << nom;
    }
  }
  // The counts with white ahead arise only after captures: no table.
  for (const auto& [noirs, blancs] : {std::pair{1, 2}, {3, 5}, {5, 6}})
    EXPECT_FALSE(tessaro::platform::HasResource("RCDATA", nombase1919(noirs, blancs, false)));
}

TEST(TablesBase1919, TheOpeningsCoverEvenAndEveryHandicapGame) {
  const std::vector<Partie> sources = parties();
  std::map<int32_t, int32_t> parhandicap;
  for (const Partie& p : sources) ++parhandicap[p.handicap];
  EXPECT_GE(parhandicap[0], 10);
  for (int32_t h = 2; h <= 9; ++h) EXPECT_GE(parhandicap[h], 2) << h << " stones";
}

const Partie* trouve(const std::vector<Partie>& sources, const std::string& debut) {
  for (const Partie& p : sources)
    if (p.nom.rfind(debut, 0) == 0) return &p;
  return nullptr;
}

// Handicap 2 (Q16 and D4), White takes the lower right 3-4 point Q3: the book's answer is the
// last corner, D16. Of the positions a black stone can make here, only that one is in the
// tables of 3 black and 1 white stones, so the engine plays it without searching.
TEST(TablesBase1919, TheEnginePlaysTheOnlyAuthoredContinuation) {
  const std::vector<Partie> sources = parties();
  const Partie* p = trouve(sources, "2 stones, 3-4 point and last corner; approach, small knight");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->handicap, 2);
  ASSERT_EQ(p->coups[0].x, 16);  // Q3
  ASSERT_EQ(p->coups[0].y, 3);
  ASSERT_EQ(p->coups[1].x, 4);  // D16
  ASSERT_EQ(p->coups[1].y, 16);

  std::vector<std::string> demandes;
  fixelecteurbaseatarigo([&](const std::string& nom) {
    demandes.push_back(nom);
    return tessaro::platform::LoadResource("RCDATA", nom);
  });
  const THistoriqueCoups h = liste({{noir, 16, 16}, {noir, 4, 4}, {blanc, 16, 3}});
  const TCoupJoue coup = demandecoup(noir, reglages(19, 1, 0, 2), h);
  fixelecteurbaseatarigo({});
  EXPECT_EQ(coup.couleur, noir);
  EXPECT_EQ((TPoint{coup.x, coup.y}), (TPoint{4, 16}));
  EXPECT_EQ(coupbasetrouve, 1);
  EXPECT_EQ(demandes, std::vector<std::string>{"301BASE1919CLE"});
}

// Every position of the recorded opening inside the tables' window is found through the
// engine's own loader, by its exact key and by its moyo key.
TEST(TablesBase1919, TheTablesHoldAProfessionalOpeningsPositions) {
  configpartie = TConfig{};
  configpartie.taille = 19;
  initialisationavantcoup();
  fixelecteurbaseatarigo(
      [](const std::string& nom) { return tessaro::platform::LoadResource("RCDATA", nom); });
  TArbitre arbitre(19);
  static TCarte moyo;
  int32_t trouvees = 0;
  for (const TCoupJoue& c : partie1941()) {
    int32_t noirs = 0, blancs = 0;
    for (const uint8_t v : arbitre.plateau()) {
      noirs += v == noir;
      blancs += v == blanc;
    }
    (c.couleur == noir ? noirs : blancs) += 1;
    ASSERT_TRUE(arbitre.joue(c.x, c.y, c.couleur));
    if (!fenetrebase1919(noirs, blancs)) continue;
    const TPlateau apres = arbitre.plateau();
    int32_t cle = 0, clem = 0;
    clepositionsymetrique(cle, apres);
    calculmoyo(apres, moyo, cartezero);
    clemoyo(clem, c.couleur, apres, moyo);
    for (const auto& [moyoaussi, k] : {std::pair{false, cle}, std::pair{true, clem}}) {
      const int32_t n = chargebase1919(nombase1919(noirs, blancs, moyoaussi));
      uint8_t trouve = 0;
      int32_t index = 0;
      cherchecledanstable(trouve, index, k, n, clesbase1919);
      EXPECT_TRUE(trouve != 0 && index != 0)
          << nombase1919(noirs, blancs, moyoaussi) << " after move " << noirs + blancs;
    }
    ++trouvees;
  }
  liberebase1919();
  fixelecteurbaseatarigo({});
  // From white's first stone to black's seventh: the window holds no table without a white
  // stone, and none beyond six white stones.
  EXPECT_EQ(trouvees, 12);
}

}  // namespace
}  // namespace moteur::essai
