// The interface languages as the executable carries them: the list, the three text tables,
// numbering from 1, and a lookup that never fails on a number it does not have.

#include "app/langues.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"

namespace tessaro {
namespace {

constexpr int kDernierTexte = 173;  // the last text number in use

size_t marques(const std::u16string& texte) {
  size_t n = 0;
  for (size_t at = texte.find(u"%s"); at != std::u16string::npos; at = texte.find(u"%s", at + 2))
    ++n;
  return n;
}

TEST(Langues, TheExecutableCarriesThreeLanguages) {
  TLangues langues;
  std::string error;
  ASSERT_TRUE(langues.Charge(error)) << error;
  ASSERT_EQ(langues.Count(), 3);
  EXPECT_EQ(langues.Langue(0).Nom, u"Fran\u00E7ais");
  EXPECT_EQ(langues.Langue(1).Nom, u"English");
  EXPECT_EQ(langues.Langue(2).Nom, u"\u65E5\u672C\u8A9E");
  EXPECT_EQ(langues.Langue(0).Ressource, "TESSARO3DFR");
  EXPECT_EQ(langues.Langue(2).GlypheMenu, "glyphJapon");
  EXPECT_EQ(langues.Langue(1).GlypheBarre, "glyphengland2");

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(langues.Selectionne(i));
    // Text 1 is the language's own name; every text the program uses exists.
    EXPECT_EQ(langues.Texte(1), langues.Langue(i).Nom);
    EXPECT_EQ(langues.Texte(2), u"Tessaro3D");
    for (int n = 1; n <= kDernierTexte; ++n) {
      if (n == 2) continue;
      EXPECT_FALSE(langues.Texte(n).empty()) << "language " << i << " text " << n;
    }
  }
  ASSERT_TRUE(langues.Selectionne(1));
  EXPECT_EQ(langues.Texte(43), u"Illegal Move");
  EXPECT_EQ(langues.Texte(45), u"White wins by ");  // the number follows
  EXPECT_EQ(langues.Texte(6), u"Pass ");
  EXPECT_EQ(langues.Texte(86), u"All stones are white");
  ASSERT_TRUE(langues.Selectionne(0));
  EXPECT_EQ(langues.Texte(10), u"\u00C0 propos de Tessaro3D");  // 8-bit table, accents kept
  EXPECT_EQ(langues.Texte(0), u"");
  EXPECT_EQ(langues.Texte(kDernierTexte + 1), u"");
  EXPECT_FALSE(langues.Selectionne(3));
  EXPECT_EQ(langues.Courante(), 0);
}

// A value the program puts into a text must have its place in every language, or a message
// would lose the line number or show a stray "%s".
TEST(Langues, EveryLanguageHasTheSamePlacesForValues) {
  TLangues langues;
  std::string error;
  ASSERT_TRUE(langues.Charge(error)) << error;
  ASSERT_TRUE(langues.Selectionne(1));
  std::vector<size_t> anglais;
  for (int n = 0; n <= kDernierTexte; ++n) anglais.push_back(marques(langues.Texte(n)));
  EXPECT_EQ(anglais[90], 2u);
  EXPECT_EQ(anglais[92], 1u);
  EXPECT_EQ(anglais[93], 1u);
  EXPECT_EQ(anglais[94], 1u);
  // The network frame's memo texts: the line or the value they are about, once.
  for (int n : {95, 96, 97, 98, 99, 101, 102, 103, 105, 106, 107})
    EXPECT_EQ(anglais[size_t(n)], 1u) << n;
  EXPECT_EQ(anglais[100], 0u);
  EXPECT_EQ(anglais[104], 0u);
  EXPECT_EQ(anglais[108], 0u);
  // Files: the file and the reason; the file alone; the reasons themselves.
  for (int n : {109, 110, 112, 115}) EXPECT_EQ(anglais[size_t(n)], 2u) << n;
  // A refusal, then the copy of the new content that a save cut short left beside the file.
  EXPECT_EQ(anglais[171], 2u);
  // A refusal, then where a copy may be when the file has other names.
  EXPECT_EQ(anglais[172], 1u);
  EXPECT_EQ(anglais[111], 1u);
  for (int n : {113, 114, 116, 117, 118, 119, 173}) EXPECT_EQ(anglais[size_t(n)], 0u) << n;
  // The saved games' refusals: a line's number and what it holds; the replay's move, its line
  // and why; the rest stand alone.
  for (int n : {130, 131, 132, 133, 134, 135, 136, 137, 139, 141, 142, 143})
    EXPECT_EQ(anglais[size_t(n)], 2u) << n;
  for (int n : {138, 140}) EXPECT_EQ(anglais[size_t(n)], 1u) << n;
  EXPECT_EQ(anglais[147], 3u);
  for (int n :
       {124, 125, 126, 127, 128, 129, 144, 145, 146, 148, 149, 150, 151, 152, 153, 154, 155})
    EXPECT_EQ(anglais[size_t(n)], 0u) << n;
  // Start-up and pages: what is missing, and the reader's or the system's reason.
  for (int n : {156, 158, 160, 161, 163, 164, 165, 166, 167, 168})
    EXPECT_EQ(anglais[size_t(n)], 1u) << n;
  for (int n : {157, 159, 162}) EXPECT_EQ(anglais[size_t(n)], 2u) << n;
  for (int i : {0, 2}) {
    ASSERT_TRUE(langues.Selectionne(i));
    for (int n = 1; n <= kDernierTexte; ++n)
      EXPECT_EQ(marques(langues.Texte(n)), anglais[static_cast<size_t>(n)])
          << "language " << i << " text " << n;
  }
  ASSERT_TRUE(langues.Selectionne(0));
  EXPECT_EQ(langues.Texte(87),
            u"Ce fichier est trop volumineux pour \u00EAtre lu.");  // code page 1252
}

TEST(Langues, FormatFillsEachPlaceInOrder) {
  EXPECT_EQ(FormatTexte(u"line %s: \"%s\"", {u"9", u"X 4 4"}), u"line 9: \"X 4 4\"");
  // A value holding "%s" is not filled again; a place with no value stays.
  EXPECT_EQ(FormatTexte(u"%s and %s", {u"%s"}), u"%s and %s");
  EXPECT_EQ(FormatTexte(u"%s-%s", {u"a", u"b"}), u"a-b");
  EXPECT_EQ(FormatTexte(u"none", {u"a"}), u"none");
  EXPECT_EQ(FormatTexte(u"%s", {}), u"%s");
}

TEST(Langues, ResourcesAreFoundByTypeAndUpperCaseName) {
  const auto fr = platform::LoadResource("RCDATA", "Tessaro3Dfr");
  ASSERT_TRUE(fr);
  EXPECT_EQ(fr->substr(0, 10),
            "Fran\xE7"
            "ais\r\n");  // code page 1252, no mark
  const auto jap = platform::LoadResource("rcdata", "TESSARO3DJAP");
  ASSERT_TRUE(jap);
  EXPECT_EQ(jap->substr(0, 2), "\xFF\xFE");
  EXPECT_FALSE(platform::LoadResource("RCDATA", "NO-SUCH-TABLE"));
  EXPECT_FALSE(platform::HasResource("BITMAP", "TESSARO3DFR"));
}

TEST(Langues, MissingOrMalformedTablesAreReported) {
  TLangues langues;
  std::string error;
  EXPECT_FALSE(langues.Charge([](const std::string&) { return std::nullopt; }, error));
  EXPECT_NE(error.find("LANGUERES"), std::string::npos);
  EXPECT_FALSE(langues.Charge(
      [](const std::string& name) -> std::optional<std::string> {
        if (name == "LANGUERES") return std::string("A\r\nAres\r\nx.bmp\r\ny.bmp\r\n");
        return std::nullopt;
      },
      error));
  EXPECT_NE(error.find("ARES"), std::string::npos);
  EXPECT_FALSE(
      langues.Charge([](const std::string&) { return std::string("A\r\nB\r\nC\r\n"); }, error));
  EXPECT_EQ(langues.Count(), 0);
  EXPECT_EQ(langues.Texte(1), u"");
}

}  // namespace
}  // namespace tessaro
