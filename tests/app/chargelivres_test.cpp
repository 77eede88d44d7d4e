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
  TTexteDiffere error;
  ASSERT_TRUE(LoadJosekiBook(19, &error)) << error.Numero;
  ASSERT_TRUE(moteur::LivreJoseki);
  EXPECT_EQ(moteur::LivreJoseki->Taille, 19);
  EXPECT_EQ(moteur::LivreJoseki->TailleCoin, 10);
  EXPECT_GT(marquessurplateauvide(*moteur::LivreJoseki), 0);
  ASSERT_TRUE(LoadFusekiBook(19, &error)) << error.Numero;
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
    int32_t texte;       // the interface text of the reason
    const char* raison;  // what the reader's own reason must say, for a damaged book
  } cas[] = {
      {"missing", std::nullopt, texteLivreAbsent, nullptr},
      {"empty", std::string(), texteLivreAbime, ""},
      {"not sorted", std::string("\x80\r\n33\x80\r\n22\x80\r\n"), texteLivreAbime, "line 3"},
      {"not a book", std::string("hello\r\n"), texteLivreAbime, ""},
  };
  for (const auto& c : cas) {
    const BookLookup lookup = [&](const std::string&) { return c.octets; };
    for (const bool joseki : {true, false}) {
      SCOPED_TRACE(std::string(c.nom) + (joseki ? ", joseki" : ", fuseki"));
      TTexteDiffere error;
      EXPECT_FALSE(joseki ? LoadJosekiBook(19, &error, lookup)
                          : LoadFusekiBook(19, &error, lookup));
      EXPECT_EQ(error.Numero, c.texte);
      ASSERT_EQ(error.Valeurs.size(), c.raison ? 2u : 1u);
      EXPECT_EQ(error.Valeurs[0], joseki ? u"JOSEKI" : u"FUSEKI19");
      if (c.raison) {
        EXPECT_NE(WideToUTF8(error.Valeurs[1]).find(c.raison), std::string::npos)
            << WideToUTF8(error.Valeurs[1]);
      }
      moteur::TFuseki* livre = joseki ? static_cast<moteur::TFuseki*>(moteur::LivreJoseki.get())
                                      : moteur::LivreFuseki.get();
      ASSERT_TRUE(livre);
      EXPECT_EQ(marquessurplateauvide(*livre), 0);
    }
  }
  // Worded in the language shown: the book's name in its place in each.
  TLangues langues;
  std::string erreur;
  ASSERT_TRUE(langues.Charge(erreur)) << erreur;
  ASSERT_TRUE(langues.Selectionne(1));
  EXPECT_EQ(langues.Texte(TTexteDiffere{texteLivreAbsent, {u"JOSEKI"}}),
            u"The opening book JOSEKI is missing; the computer plays without it.");
  ASSERT_TRUE(langues.Selectionne(0));
  EXPECT_EQ(langues.Texte(TTexteDiffere{texteLivreAbsent, {u"JOSEKI"}}),
            u"Le livre d'ouvertures JOSEKI est absent ; l'ordinateur joue sans lui.");
}

}  // namespace
}  // namespace tessaro
