// The Atari Go tables the executable carries: every name the lookup can compose is there,
// decodes, is sorted and within the key limit, and the engine finds a table by its name; so do
// the four tables of the 9 x 9 position base.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/resources.h"
#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

std::vector<std::string> noms() {
  std::set<std::string> s;
  for (int32_t n = 3; n <= 9; ++n)
    for (int32_t type = 0; type <= 2; ++type)
      for (const uint8_t c : {noir, blanc})
        for (int32_t k = 0; k <= 20; ++k)
          if (fenetrebaseatarigo(n, type, c, k)) s.insert(nombaseatarigo(type, n, c, k));
  return {s.begin(), s.end()};
}

TEST(TablesAtariGo, EveryTableLoadsAndIsSorted) {
  const std::vector<std::string> tous = noms();
  ASSERT_EQ(tous.size(), 107u);
  size_t pleines = 0;
  for (const std::string& nom : tous) {
    const auto octets = tessaro::platform::LoadResource("RCDATA", nom);
    ASSERT_TRUE(octets.has_value()) << nom;
    std::vector<int32_t> cles;
    std::string erreur;
    ASSERT_TRUE(decodebaseatarigo(*octets, cles, erreur)) << nom << ": " << erreur;
    EXPECT_TRUE(std::is_sorted(cles.begin() + 1, cles.end())) << nom;
    EXPECT_LE(cles.size() - 1, static_cast<size_t>(maxclesbaseatarigo)) << nom;
    pleines += cles.size() > 1;
  }
  EXPECT_GT(pleines, 0u);
}

// The engine, reading the executable's tables, composes the name of the position and plays a
// move of the table: on the empty 5 x 5 board black's opening comes from "5NOIR0".
TEST(TablesAtariGo, TheEngineFindsTheTableByItsName) {
  std::vector<std::string> demandes;
  fixelecteurbaseatarigo([&](const std::string& nom) {
    demandes.push_back(nom);
    return tessaro::platform::LoadResource("RCDATA", nom);
  });
  TPlateau g;
  g.fill(vide);
  const TCoupAtariGo r = demandeatarigo(g, 5, noir, 7);
  fixelecteurbaseatarigo({});
  ASSERT_EQ(demandes, std::vector<std::string>{"5NOIR0"});
  std::vector<int32_t> cles;
  std::string erreur;
  ASSERT_TRUE(
      decodebaseatarigo(*tessaro::platform::LoadResource("RCDATA", "5NOIR0"), cles, erreur));
  ASSERT_GT(cles.size(), 1u);
  g[indice(r.x, r.y)] = noir;
  configpartie.taille = 5;
  int32_t cle = 0;
  clepositionsymetrique(cle, g);
  EXPECT_TRUE(std::binary_search(cles.begin() + 1, cles.end(), cle)) << r.x << "," << r.y;
}

// The 9 x 9 position base the executable carries: four tables, keys sorted, one result per key,
// and the engine loads all of them through the same reader by their names.
TEST(TablesAtariGo, TheNineByNineBaseLoadsByItsNames) {
  std::map<std::string, size_t> cles;
  for (const std::string couleur : {"NOIR", "BLANC"}) {
    const auto octets = tessaro::platform::LoadResource("RCDATA", "BASE99" + couleur + "CLE");
    const auto resultats = tessaro::platform::LoadResource("RCDATA", "BASE99" + couleur + "RESULT");
    ASSERT_TRUE(octets.has_value()) << couleur;
    ASSERT_TRUE(resultats.has_value()) << couleur;
    std::vector<int32_t> k;
    std::string erreur;
    ASSERT_TRUE(decodebaseatarigo(*octets, k, erreur)) << couleur << ": " << erreur;
    EXPECT_GT(k.size(), 1u) << couleur;
    EXPECT_EQ(resultats->size(), octets->size()) << couleur;
    cles[couleur] = k.size() - 1;
  }
  std::vector<std::string> demandes;
  fixelecteurbaseatarigo([&](const std::string& nom) {
    demandes.push_back(nom);
    return tessaro::platform::LoadResource("RCDATA", nom);
  });
  int32_t nn = 0, nb = 0;
  chargebase99(nn, nb);
  fixelecteurbaseatarigo({});
  EXPECT_EQ(static_cast<size_t>(nn), cles["NOIR"]);
  EXPECT_EQ(static_cast<size_t>(nb), cles["BLANC"]);
  std::sort(demandes.begin(), demandes.end());
  EXPECT_EQ(demandes, (std::vector<std::string>{"BASE99BLANCCLE", "BASE99BLANCRESULT",
                                                "BASE99NOIRCLE", "BASE99NOIRRESULT"}));
  // Every key has a result of the kinds the generator writes (a win or a loss).
  for (const std::vector<int32_t>* r : {&resultatsbase99noir, &resultatsbase99blanc})
    for (size_t i = 1; i < r->size(); ++i) EXPECT_TRUE((*r)[i] == 10 || (*r)[i] == -1) << i;
  liberebase99();
}

}  // namespace
}  // namespace moteur::essai
