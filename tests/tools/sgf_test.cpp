// The SGF reader of the recorded games (tools/parties/sgf.h): what it keeps of well-formed
// records, and a table of malformed ones, each refused with the place of the fault.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tools/parties/sgf.h"

namespace tessaro::parties {
namespace {

std::vector<PartieSgf> lis(const std::string& texte) {
  std::vector<PartieSgf> parties;
  std::string erreur;
  EXPECT_TRUE(lissgf(texte, parties, erreur)) << erreur;
  return parties;
}

TEST(LecteurSgf, TheMainLineIsReadAndTheVariationsSkipped) {
  // The first branch of each fork continues the main line; the second is a variation.
  const auto parties = lis("(;GM[1]SZ[19]PB[A]C[a (comment) with \\] inside]"
                           ";B[pd];W[dc](;B[pp];W[]\n(;B[tt])(;B[aa]))(;B[dp];W[qq]))");
  ASSERT_EQ(parties.size(), 1u);
  const PartieSgf& p = parties[0];
  EXPECT_EQ(p.taille, 19);
  ASSERT_EQ(p.coups.size(), 5u);
  const std::vector<std::array<int, 3>> attendus = {
      {'B', 16, 4}, {'W', 4, 3}, {'B', 16, 16}, {'W', 0, 0}, {'B', 0, 0}};
  for (size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(p.coups[i].couleur, attendus[i][0]) << i;
    EXPECT_EQ(p.coups[i].colonne, attendus[i][1]) << i;
    EXPECT_EQ(p.coups[i].rangee, attendus[i][2]) << i;
  }
}

TEST(LecteurSgf, OldRecordsAndCollectionsAreRead) {
  // Lower-case letters inside property names, a line break inside a move, two games, a
  // handicap and set-up stones, another size.
  const auto parties = lis("(;GaMe[1]SiZe[19];B[q\r\nd];W[dd])\n"
                           "(;SZ[9]HA[2]AB[cc][gg];W[ee])");
  ASSERT_EQ(parties.size(), 2u);
  ASSERT_EQ(parties[0].coups.size(), 2u);
  EXPECT_EQ(parties[0].coups[0].colonne, 17);
  EXPECT_EQ(parties[0].coups[0].rangee, 4);
  EXPECT_EQ(parties[1].taille, 9);
  EXPECT_EQ(parties[1].handicap, 2);
  EXPECT_EQ(parties[1].pierresposees, 2);  // AB[cc][gg]: two stones
  ASSERT_EQ(parties[1].coups.size(), 1u);
  EXPECT_EQ(parties[1].coups[0].couleur, 'W');
}

TEST(LecteurSgf, AbsurdNumbersAreHeldAtABoundTheCallersRefuse) {
  // Twenty digits of handicap and size once overflowed the reader's arithmetic.
  const auto parties = lis("(;SZ[99999999999999999999]HA[99999999999999999999];B[aa])");
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_GT(parties[0].taille, 19);
  EXPECT_GT(parties[0].handicap, 9);
}

TEST(LecteurSgf, MalformedRecordsAreRefusedWithThePlace) {
  struct Cas {
    const char* nom;
    const char* texte;
    const char* raison;
  };
  const Cas cas[] = {
      {"empty", "", "no game"},
      {"not a game", "hello", "'(' expected"},
      {"unclosed game", "(;B[aa]", "unclosed game tree"},
      {"unclosed value", "(;C[never closed", "unclosed value"},
      {"property without a value", "(;B;W[aa])", "a property without a value"},
      {"stray character", "(;B[aa]#)", "unexpected '#'"},
      {"move not a point", "(;B[a1])", "is not a point"},
      {"move of three letters", "(;B[abc])", "is not a point"},
      {"move off the board", "(;SZ[9];B[kk])", "is off the board"},
  };
  for (const Cas& c : cas) {
    std::vector<PartieSgf> parties;
    std::string erreur;
    EXPECT_FALSE(lissgf(c.texte, parties, erreur)) << c.nom;
    EXPECT_NE(erreur.find(c.raison), std::string::npos) << c.nom << ": " << erreur;
    EXPECT_EQ(erreur.rfind("offset ", 0), 0u) << c.nom << ": " << erreur;
  }
  // Variations nested deeper than the reader's stack would hold are refused, not followed.
  const std::string profond =
      "(;B[aa]" + std::string(100000, '(') + std::string(100000, ')') + ")";
  std::vector<PartieSgf> parties;
  std::string erreur;
  EXPECT_FALSE(lissgf(profond, parties, erreur));
  EXPECT_NE(erreur.find("nested too deep"), std::string::npos) << erreur;
}

}  // namespace
}  // namespace tessaro::parties
