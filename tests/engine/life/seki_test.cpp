// Seki detection and mutually dead neighbours: the dead flags of chains that share their last
// two liberties, of both colours, are cleared; anything that lets one side fill in safely (a
// third liberty, a capturable neighbour, a single colour) is no seki.

#include "engine/reading/seki.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/board/trace.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::flagchaine;
using essai::pointsmorts;
using essai::position;

// Black (1,2)...(4,4) and white (1,4),(2,4),(3,4) share their only liberties (1,3) and (3,3);
// white outside (living) holds the black chain in, black (1,5),(2,5),(3,5) the white one.
constexpr const char* sekiclassique = R"(
  OX.OX....
  OXXOX....
  OX.OX....
  OXXXO....
  OOOOO....
  .........
  .........
  .........
  .........
)";

// The same, with (1,5) empty: the white chain gets a third liberty.
constexpr const char* troislibertes = R"(
  OX.O.....
  OXXOX....
  OX.OX....
  OXXXO....
  OOOOO....
  .........
  .........
  .........
  .........
)";

// Two black chains of two liberties around (5,5): one colour only.
constexpr const char* unecouleur = R"(
  .........
  .........
  .........
  ...OXO...
  ...X.X...
  ...OXO...
  .........
  .........
  .........
)";

std::vector<std::string> tracesvues;
void regarde(std::string_view texte) { tracesvues.emplace_back(texte); }

// Flags the two inner chains and one outer chain dead, as a status analysis might.
TPlateau sekiflagge(const char* diagramme) {
  const TPlateau goban = position(diagramme);
  flagchaine(goban, 1, 2);  // black inner chain
  flagchaine(goban, 1, 4);  // white inner chain
  return goban;
}

TEST(Seki, ClassicTwoSharedLibertiesIsFoundAndBothChainsRevived) {
  const TPlateau goban = sekiflagge(sekiclassique);
  flagchaine(goban, 1, 5);  // the black stones holding the white chain in are not in the seki
  tracesvues.clear();
  crochettrace = regarde;
  int32_t trouve = 0;
  detectseki(trouve, cartezero, goban, 1);
  crochettrace = nullptr;
  EXPECT_EQ(trouve, 1);
  EXPECT_EQ(pointsmorts(), (std::vector<std::string>{"1,5", "2,5", "3,5"}));
  // Found from the first shared point in scan order, and again from the second.
  EXPECT_EQ(tracesvues, (std::vector<std::string>{"SEKI en :1-3", "SEKI en :3-3"}));
}

TEST(Seki, TestFromTheFirstSharedPointHoldsTheWholeShape) {
  const TPlateau goban = position(sekiclassique);
  TCarte vus{};
  ASSERT_TRUE(testseki(cartezero, goban, 1, 3, vus, 1));
  int32_t marques = 0;
  for (uint8_t v : vus) marques += v != 0;
  EXPECT_EQ(marques, 2 + 7 + 3);  // both liberties, the black chain, the white chain
  EXPECT_NE(vus[indice(3, 3)], 0);
  EXPECT_EQ(vus[indice(1, 5)], 0);
}

struct CasSansSeki {
  const char* nom;
  const char* diagramme;
  bool exclut;  // the white stone (1,1) next to the black chain set in the exclusion map
};

class SansSeki : public ::testing::TestWithParam<CasSansSeki> {};

TEST_P(SansSeki, FlagsStayAndNothingIsFound) {
  const CasSansSeki& cas = GetParam();
  const TPlateau goban = position(cas.diagramme);
  std::vector<std::string> avant;
  if (cas.diagramme == unecouleur) {
    flagchaine(goban, 4, 5);
    flagchaine(goban, 6, 5);
  } else {
    flagchaine(goban, 1, 2);
    flagchaine(goban, 1, 4);
  }
  avant = pointsmorts();
  TCarte exclusion = cartezero;
  if (cas.exclut) exclusion[indice(1, 1)] = 1;
  int32_t trouve = 0;
  detectseki(trouve, exclusion, goban, 0);
  EXPECT_EQ(trouve, 0);
  EXPECT_EQ(pointsmorts(), avant);
}

INSTANTIATE_TEST_SUITE_P(Cas, SansSeki,
                         ::testing::Values(CasSansSeki{"ThirdLiberty", troislibertes, false},
                                           CasSansSeki{"OneColourOnly", unecouleur, false},
                                           CasSansSeki{"ExcludedNeighbour", sekiclassique, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Seki, ChainWalkAcceptsOnlyASingleExcludedStoneInAtari) {
  // The black chain (5,4),(5,5) touches the lone white stone (4,5) in atari and the white pair
  // (6,4),(6,5).
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    ...XOX...
    ...XX....
    ...OO....
    .........
    .........
    .........
  )");
  ASSERT_EQ(infochaines[indice(4, 5)].libertes, 1);
  for (const auto& [x, y, echec] : {std::tuple{4, 5, false}, {6, 4, true}}) {
    TCarte exclusion = cartezero;
    exclusion[indice(x, y)] = 1;
    TCarte vus = cartezero;
    TListeChaine liste{};
    listelibertessekirec(goban, liste, 2, vus, exclusion, 5, 4, 0);
    EXPECT_EQ(liste.nombre() < 0, echec) << x << "," << y;
  }
}

TEST(Seki, SecondFormWritesTheSekiStatusIntoTheSelectedMaps) {
  const TPlateau goban = sekiflagge(sekiclassique);
  int32_t trouve = 0;

  // 2: the record of the analysed point on the computer's side, not the global maps.
  statutchainesentiers = cartenulleentiers;
  TAnalysePoint& record = analysesparpointordi[indice(7, 7)];
  record.statutsapres = cartenulleentiers;
  record.valeursstatutapres = cartenulleentiers;
  record.valeursstatutapres[indice(1, 2)] = 9;
  etatstatutchaines = 2;
  detectseki2(trouve, cartezero, goban, 0, 7, 7);
  etatstatutchaines = 0;
  EXPECT_EQ(trouve, 1);
  EXPECT_EQ(record.statutsapres[indice(1, 2)], -6);
  EXPECT_EQ(record.statutsapres[indice(4, 4)], -6);
  EXPECT_EQ(record.statutsapres[indice(2, 4)], -6);
  EXPECT_EQ(record.valeursstatutapres[indice(1, 2)], 0);
  EXPECT_EQ(record.statutsapres[indice(1, 3)], 0);  // the shared liberties are not stones
  EXPECT_EQ(statutchainesentiers[indice(1, 2)], 0);
  EXPECT_TRUE(pointsmorts().empty());

  // 1: the global maps.
  flagchaine(goban, 1, 2);
  etatstatutchaines = 1;
  detectseki2(trouve, cartezero, goban, 0, 0, 0);
  etatstatutchaines = 0;
  EXPECT_EQ(statutchainesentiers[indice(3, 2)], -6);
  EXPECT_EQ(statutchainesentiers[indice(3, 4)], -6);
  EXPECT_EQ(statutchainesentiers[indice(5, 5)], 0);
  EXPECT_TRUE(pointsmorts().empty());
}

// A black and a white chain side by side, both with three liberties.
constexpr const char* voisinsmorts = R"(
  .........
  .........
  ...XO....
  ...XO....
  .........
  .........
  .........
  .........
  .........
)";

TEST(MutuallyDead, AdjacentFlaggedChainsWithLibertiesAreBothRevived) {
  const TPlateau goban = position(voisinsmorts);
  flagchaine(goban, 3, 4);
  flagchaine(goban, 3, 5);
  uint8_t trouve = 0;
  TCarte marques{};
  detectesemaimorts(cartezero, trouve, marques, cartenulleentiers, goban);
  EXPECT_EQ(trouve, 1);
  EXPECT_TRUE(pointsmorts().empty());
  EXPECT_EQ(marques[indice(4, 4)], 1);
  EXPECT_EQ(marques[indice(4, 5)], 1);
}

TEST(MutuallyDead, PairLeftAloneWhenOneSideIsExcludedOrRacedOnAWiderView) {
  const TPlateau goban = position(voisinsmorts);
  for (int cas = 0; cas < 2; ++cas) {
    pionsmorts = cartezero;
    flagchaine(goban, 3, 4);
    flagchaine(goban, 3, 5);
    TCarte exclusion = cartezero;
    TCarteEntiers statut = cartenulleentiers;
    if (cas == 0) exclusion[indice(3, 5)] = exclusion[indice(4, 5)] = 1;
    if (cas == 1) statut[indice(3, 4)] = statut[indice(4, 4)] = -3;
    uint8_t trouve = 1;
    TCarte marques{};
    detectesemaimorts(exclusion, trouve, marques, statut, goban);
    EXPECT_EQ(trouve, 0) << cas;
    EXPECT_EQ(pointsmorts().size(), 4u) << cas;
  }
}

TEST(MutuallyDead, ChainInAtariIsNotRevived) {
  const TPlateau goban = position(R"(
    .........
    ...O.....
    ..OXO....
    ...XO....
    ...O.....
    .........
    .........
    .........
    .........
  )");
  ASSERT_EQ(infochaines[indice(3, 4)].libertes, 1);
  flagchaine(goban, 3, 4);
  flagchaine(goban, 3, 5);
  uint8_t trouve = 1;
  TCarte marques{};
  detectesemaimorts(cartezero, trouve, marques, cartenulleentiers, goban);
  EXPECT_EQ(trouve, 0);
  EXPECT_EQ(pointsmorts().size(), 4u);
}

}  // namespace
}  // namespace moteur
