// The game record tree and the shared helpers.

#include <gtest/gtest.h>

#include <regex>

#include "app/arbre.h"
#include "app/outils.h"

namespace tessaro {
namespace {

// Siblings are chained through FrereSuivant in the order they were added. The first child has
// Variante 0 and each later sibling one more. Each child's Profondeur is its parent's plus one,
// and Parent points back.
TEST(Arbre, ChildrenAndVariations) {
  TArbre racine;
  TArbre* premier = AjouterFils(racine);
  TArbre* second = AjouterFils(racine);
  TArbre* troisieme = AjouterFils(racine);
  EXPECT_EQ(racine.PremierFils.get(), premier);
  EXPECT_EQ(premier->FrereSuivant.get(), second);
  EXPECT_EQ(second->FrereSuivant.get(), troisieme);
  EXPECT_EQ(premier->Variante, 0);
  EXPECT_EQ(second->Variante, 1);
  EXPECT_EQ(troisieme->Variante, second->Variante + 1);
  EXPECT_EQ(troisieme->Profondeur, 1);
  EXPECT_EQ(troisieme->Parent, &racine);
  EXPECT_EQ(racine.DernierFils(), troisieme);

  // A child added under the second branch takes that branch's variation number, not a new one.
  TArbre* petit = AjouterFils(*second);
  EXPECT_EQ(petit->Profondeur, 2);
  EXPECT_EQ(petit->Variante, second->Variante);

  // Removing the first child makes its next sibling the new PremierFils.
  racine.SupprimePremierFils();
  EXPECT_EQ(racine.PremierFils.get(), second);
}

// A fresh node already holds Coup and Info objects, so readers can dereference them without
// checking for null.
TEST(Arbre, NewNodesHoldEmptyData) {
  TArbre n;
  EXPECT_EQ(n.Donnees.Genre, genreRacine);
  EXPECT_EQ(n.Donnees.NumeroCoup, 0);
  ASSERT_TRUE(n.Donnees.Coup);
  EXPECT_EQ(n.Donnees.Coup->X, 0);
  ASSERT_TRUE(n.Donnees.Info);
  EXPECT_EQ(n.Donnees.PierresCapturees.Count(), 0);
}

TEST(Arbre, FreesALongLineWithoutDeepRecursion) {
  // A line far longer than any game, with captured stones on every node; freeing it must
  // neither overflow the stack nor leak (the sanitizer builds check the latter).
  auto racine = std::make_unique<TArbre>();
  TArbre* courant = racine.get();
  // 200000 levels, each child held by its parent. A destructor that recursed once per node would
  // need 200000 stack frames.
  for (int i = 0; i < 200000; ++i) {
    courant = AjouterFils(*courant);
    courant->Donnees.PierresCapturees.AjouteCoup(1, 1, 0);
  }
  EXPECT_EQ(courant->Profondeur, 200000);
  racine.reset();
}

TEST(Outils, NthWord) {
  // Words count from 1 and are separated by spaces; leading spaces are skipped. The third argument
  // is how many characters are looked at. Word 0, or a word past the last, gives an empty result.
  EXPECT_EQ(NthWord("  Size 19", 2, 9), "19");
  EXPECT_EQ(NthWord("  Size 19", 3, 9), "");
  EXPECT_EQ(NthWord("  Size 19", 1, 9), "Size");
  EXPECT_EQ(NthWord("  Size 19", 2, 8), "1");  // only the first 8 characters count
  EXPECT_EQ(NthWord("B 3   4", 3, 7), "4");
  EXPECT_EQ(NthWord("", 1, 0), "");
  EXPECT_EQ(NthWord("a b", 0, 3), "");
  EXPECT_EQ(NthWord(u"  Size 19", 2, 9), u"19");
}

TEST(Outils, NumberChecks) {
  // EstNombreEntier accepts digits only, leading zeros included, with no sign and no spaces.
  // EstNombreDecimal accepts a minus sign and either dot or comma, even more than one separator.
  EXPECT_FALSE(EstNombreEntier(""));
  EXPECT_TRUE(EstNombreEntier("07"));
  EXPECT_FALSE(EstNombreEntier("7 "));
  EXPECT_FALSE(EstNombreEntier("-1"));
  EXPECT_TRUE(EstNombreDecimal("5.5"));
  EXPECT_TRUE(EstNombreDecimal("5,5"));
  EXPECT_TRUE(EstNombreDecimal("-1"));
  EXPECT_TRUE(EstNombreDecimal("1.2.3"));
  EXPECT_FALSE(EstNombreDecimal(""));
  EXPECT_FALSE(EstNombreDecimal("5.5a"));
}

TEST(Outils, FolderAndDate) {
  // The executable's folder ends with a slash, and TodayText is year-month-day with fixed widths.
  const std::string folder = ExecutableFolder().string();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::regex_match(TodayText(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
}

}  // namespace
}  // namespace tessaro
