// The start-up loaders of the opening books: the books the executable carries load; a missing
// or damaged book is reported and leaves an empty book that marks nothing, so the game starts.

#include <gtest/gtest.h>

#include "app/outils.h"
#include "engine/moteur.h"

namespace tessaro {
namespace {

moteur::TPlateau plateauvide() {
  moteur::TPlateau p;
  p.fill(moteur::vide);
  return p;
}

// How many points a book marks on the empty 19 x 19 board.
int32_t marquessurplateauvide(moteur::TFuseki& livre) {
  moteur::TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(moteur::noir, 19, plateauvide(), carte, nombre);
  return nombre;
}

class ChargeLivres : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeJosekiBook();
    FreeFusekiBook();
  }
};

TEST_F(ChargeLivres, TheShippedBooksLoad) {
  std::string error;
  ASSERT_TRUE(LoadJosekiBook(19, &error)) << error;
  ASSERT_TRUE(moteur::LivreJoseki);
  EXPECT_EQ(moteur::LivreJoseki->Taille, 19);
  EXPECT_EQ(moteur::LivreJoseki->TailleCoin, 10);
  EXPECT_GT(marquessurplateauvide(*moteur::LivreJoseki), 0);
  ASSERT_TRUE(LoadFusekiBook(19, &error)) << error;
  ASSERT_TRUE(moteur::LivreFuseki);
  EXPECT_GT(marquessurplateauvide(*moteur::LivreFuseki), 0);
}

TEST_F(ChargeLivres, ASecondCallReplacesTheBookAndReadsTheNamedResource) {
  std::vector<std::string> demandes;
  const BookLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
    demandes.push_back(name);
    return std::string("\x80\x30\x30\r\n");  // the empty position, black on (16, 16)
  };
  ASSERT_TRUE(LoadFusekiBook(19, nullptr, lookup));
  moteur::LivreFuseki->Taille = 7;  // marks the first object
  ASSERT_TRUE(LoadFusekiBook(19, nullptr, lookup));
  ASSERT_NE(moteur::LivreFuseki.get(), nullptr);
  EXPECT_EQ(moteur::LivreFuseki->Taille, 19);
  EXPECT_EQ(marquessurplateauvide(*moteur::LivreFuseki), 4);  // the move and its mirror images
  ASSERT_TRUE(LoadJosekiBook(19, nullptr, lookup));
  EXPECT_EQ(demandes, (std::vector<std::string>{"FUSEKI19", "FUSEKI19", "JOSEKI"}));
  FreeFusekiBook();
  EXPECT_EQ(moteur::LivreFuseki, nullptr);
}

TEST_F(ChargeLivres, MissingOrDamagedBooksGiveAReasonAndAnEmptyBook) {
  const struct {
    const char* nom;
    std::optional<std::string> octets;
    const char* mot;  // what the reason must say
  } cas[] = {
      {"missing", std::nullopt, "missing"},
      {"empty", std::string(), "damaged"},
      {"not sorted", std::string("\x80\r\n33\x80\r\n22\x80\r\n"), "line 3"},
      {"not a book", std::string("hello\r\n"), "damaged"},
  };
  for (const auto& c : cas) {
    const BookLookup lookup = [&](const std::string&) { return c.octets; };
    std::string error;
    EXPECT_FALSE(LoadJosekiBook(19, &error, lookup)) << c.nom;
    EXPECT_NE(error.find("JOSEKI"), std::string::npos) << c.nom << ": " << error;
    EXPECT_NE(error.find(c.mot), std::string::npos) << c.nom << ": " << error;
    ASSERT_TRUE(moteur::LivreJoseki) << c.nom;
    EXPECT_EQ(marquessurplateauvide(*moteur::LivreJoseki), 0) << c.nom;
    error.clear();
    EXPECT_FALSE(LoadFusekiBook(19, &error, lookup)) << c.nom;
    EXPECT_NE(error.find("FUSEKI19"), std::string::npos) << c.nom << ": " << error;
    ASSERT_TRUE(moteur::LivreFuseki) << c.nom;
    EXPECT_EQ(marquessurplateauvide(*moteur::LivreFuseki), 0) << c.nom;
  }
}

}  // namespace
}  // namespace tessaro
