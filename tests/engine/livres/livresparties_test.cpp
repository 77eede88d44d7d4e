// The books the executable carries against the lines drawn from professional games
// (resources/src/parties): every drawn line is in the shipped book, and the opening of a
// recorded title game is followed move by move, where the authored sequences alone lose it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/moteur.h"
#include "platform/resources.h"
#include "tests/engine/choice/outils.h"
#include "tools/livres/sourceslivres.h"

namespace moteur::essai {
namespace {

template <typename Livre>
void charge(Livre& livre, const char* nom) {
  const auto octets = tessaro::platform::LoadResource("RCDATA", nom);
  ASSERT_TRUE(octets.has_value()) << nom;
  std::string erreur;
  ASSERT_TRUE(livre.ChargeDepuisFlux(*octets, &erreur)) << nom << ": " << erreur;
}

std::vector<std::string> tirees(const char* nom) {
  std::vector<std::string> lignes;
  std::string erreur;
  EXPECT_TRUE(tessaro::livres::lislivre(std::string(TESSARO_BOOK_SOURCES) + "/parties/" + nom,
                                        lignes, erreur))
      << erreur;
  return lignes;
}

class LivresParties : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    configpartie = TConfig{};
    configpartie.taille = 19;
    initialisationavantcoup();
  }
};

TEST_F(LivresParties, EveryDrawnLineIsInTheShippedBook) {
  struct Cas {
    const char* tire;
    const char* livre;
    size_t auMoins;
  };
  for (const Cas& c : {Cas{"JOSEKIPARTIES", "JOSEKI", 15000}, Cas{"FUSEKIPARTIES", "FUSEKI19", 5000}}) {
    const std::vector<std::string> lignes = tirees(c.tire);
    EXPECT_GT(lignes.size(), c.auMoins) << c.tire;
    TFuseki livre(19);
    charge(livre, c.livre);
    EXPECT_GE(livre.Lignes.size(), lignes.size()) << c.livre;
    for (const std::string& ligne : lignes) {
      livre.ChercheSuite(TFuseki::CleDeLigne(ligne));
      const std::string_view suite = TFuseki::SuiteDeLigne(ligne);
      for (size_t i = 0; i + 1 < suite.size(); i += 2) {
        int32_t x = 0, y = 0, couleur = 0;
        ASSERT_TRUE(decodepoint(suite, i, x, y, couleur));
        bool trouve = false;
        for (const TCoups& coup : livre.Coups)
          trouve |= coup.X == x && coup.Y == y && coup.Couleur == couleur;
        ASSERT_TRUE(trouve) << c.livre << ": a drawn move is missing from line " << ligne;
      }
    }
  }
}

// Before each move, the corner book marks the move for its colour when it is what the book
// knows (0x01, not a catch-up point); the count of moves it knows.
int32_t coupsconnus(TJoseki& livre, std::vector<int32_t>* inconnus) {
  TArbitre arbitre(19);
  int32_t connus = 0;
  for (size_t i = 0; i < partie1941().size(); ++i) {
    const TCoupJoue& c = partie1941()[i];
    TCarte carte;
    int32_t nombre = 0;
    livre.MarquerCoupsDuLivre(c.couleur, 19, arbitre.plateau(), carte, nombre);
    const uint8_t v = carte[indice(c.x, c.y)];
    if ((v & josekicouleurdemandee) != 0 && (v & josekirattrapage) == 0)
      ++connus;
    else if (inconnus)
      inconnus->push_back(static_cast<int32_t>(i + 1));
    EXPECT_TRUE(arbitre.joue(c.x, c.y, c.couleur)) << "move " << i + 1;
  }
  return connus;
}

TEST_F(LivresParties, TheCornerBookFollowsAProfessionalOpening) {
  TJoseki livre(19, 10);
  charge(livre, "JOSEKI");
  // Every move but the fourth: F4 opens the empty lower-left corner from its sixth line, and a
  // corner's sequence starts only with a move in its 5 x 5 block.
  std::vector<int32_t> inconnus;
  EXPECT_EQ(coupsconnus(livre, &inconnus), 19);
  EXPECT_EQ(inconnus, std::vector<int32_t>{4});

  // The authored sequences alone know the corner stones and the approach D15, and lose the game
  // from White's attachment E15 on.
  std::vector<tessaro::livres::Sequence> sequences;
  std::vector<std::string> lignes;
  std::string erreur;
  ASSERT_TRUE(tessaro::livres::lisjoseki(std::string(TESSARO_BOOK_SOURCES) + "/joseki", sequences,
                                         erreur))
      << erreur;
  ASSERT_TRUE(tessaro::livres::construitjoseki(sequences, lignes, erreur)) << erreur;
  TJoseki auteur(19, 10);
  ASSERT_TRUE(auteur.ChargeDepuisFlux(tessaro::livres::textelivre(lignes), &erreur)) << erreur;
  std::vector<int32_t> perdus;
  EXPECT_EQ(coupsconnus(auteur, &perdus), 4);
  std::vector<int32_t> attendus{4};
  for (int32_t i = 6; i <= 20; ++i) attendus.push_back(i);
  EXPECT_EQ(perdus, attendus);
}

TEST_F(LivresParties, TheWholeBoardBookHoldsTheProfessionalOpening) {
  TFuseki livre(19);
  charge(livre, "FUSEKI19");
  TArbitre arbitre(19);
  for (size_t i = 0; i < partie1941().size(); ++i) {
    const TCoupJoue& c = partie1941()[i];
    TCarte carte;
    int32_t nombre = 0;
    livre.MarquerCoupsDuLivre(c.couleur, 19, arbitre.plateau(), carte, nombre);
    EXPECT_EQ(carte[indice(c.x, c.y)], 1) << "move " << i + 1;
    ASSERT_TRUE(arbitre.joue(c.x, c.y, c.couleur)) << "move " << i + 1;
  }
}

}  // namespace
}  // namespace moteur::essai
