// The settings file: creation with the defaults in order, a full round trip, values out of
// range falling back to their defaults, files in every encoding an editor writes read and
// written back in it with the lines that are not ours byte for byte, files that are not
// settings files refused, write failures.

#include "app/reglages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "hote_enregistreur.h"
#include "tests/common/restes.h"
#include "widgets/unifiles.h"
#include "widgets/unistrings.h"
#include "widgets/unisystem.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::date;
using test::processusFini;

class Reglages : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessaro_ini_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  test::HoteEnregistreur textes;  // text n is "text<n>"
};

// The text as a UTF-16 file writes it, little- or big-endian, behind its mark.
std::string utf16(std::u16string_view text, bool le = true) {
  std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t u : text) {
    const char lo = static_cast<char>(u & 0xFF);
    const char hi = static_cast<char>(u >> 8);
    out += le ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

size_t occurrences(std::u16string_view text, std::u16string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST_F(Reglages, AMissingFileIsCreatedWithTheDefaultsInOrder) {
  std::string error;
  auto ini = OpenSettingsFile(dir / nomFichierIni, textes, error);
  ASSERT_TRUE(ini) << error;
  EXPECT_EQ(
      ReadFileBytes(dir / nomFichierIni),
      "[CONFIGURATION]\nGame=0\nSize=9\nBegin=1\nOpponnent=0\nLevel=1\nKomi=5.5\nRule=0\nHandicap="
      "0\n"
      "NetWorkCreate=1\nHostCreate=127.0.0.1\nHostJoin=127.0.0.1\nCrosscut=1\nCrosscutType=0\n"
      "OneColor=0\n[GENERAL]\nLanguage=1\n");
  TConfig2 edited;
  edited.OneColor = true;
  edited.Game = jeuAtariGo;
  int32_t language = -1;
  ReadIni(*ini, edited, language);
  EXPECT_FALSE(edited.OneColor);  // written false at creation, though true when missing
  EXPECT_EQ(edited.Game, jeuGo);
  EXPECT_EQ(edited.Size, 9);
  EXPECT_EQ(edited.Komi, "5.5");
  EXPECT_EQ(edited.HostJoin, u"127.0.0.1");
  EXPECT_EQ(language, 1);
}

TEST_F(Reglages, RoundTripKeepsEveryValue) {
  std::string error;
  auto ini = OpenSettingsFile(dir / nomFichierIni, textes, error);
  ASSERT_TRUE(ini) << error;
  TConfig2 c;
  c.Game = jeuAtariGo;
  c.Size = 6;
  c.Begin = false;
  c.Opponent = adversaireReseau;
  c.Level = 7;
  c.Komi = "0.5";
  c.Rule = regleChinoise;
  c.Handicap = 4;
  c.NetWorkCreate = false;
  c.HostCreate = u"192.168.1.7";
  c.HostJoin = u"h\u00F4te.example";
  c.Crosscut = false;
  c.CrosscutType = 1;
  c.OneColor = true;
  ASSERT_TRUE(WriteIni(*ini, c, 2, textes, error)) << error;

  TFichierIni relu(dir / nomFichierIni);
  ASSERT_TRUE(relu.Charge(textes, error)) << error;
  TConfig2 lu;
  int32_t language = 0;
  ReadIni(relu, lu, language);
  EXPECT_EQ(lu, c);
  EXPECT_EQ(language, 2);
}

struct Repli {
  const char* cle;
  const char* valeur;
};

TEST_F(Reglages, OutOfRangeValuesFallBackToTheirDefaults) {
  const Repli cas[] = {{"Size", "12"},        {"Size", "abc"},    {"Level", "5"},
                       {"Komi", "7.5"},       {"Handicap", "15"}, {"Handicap", "-1"},
                       {"CrosscutType", "3"}, {"Level", ""}};
  for (const Repli& r : cas) {
    TFichierIni ini(dir / "x.ini");
    ini.ChargeTexte(std::string("[CONFIGURATION]\n") + r.cle + "=" + r.valeur + "\n");
    TConfig2 edited;
    edited.Size = 19;
    edited.Level = 4;
    edited.Komi = "6.5";
    edited.Handicap = 3;
    edited.CrosscutType = 1;
    int32_t language = 0;
    ReadIni(ini, edited, language);
    const TConfig2 defaut;
    EXPECT_EQ(edited.Size, defaut.Size) << r.cle << "=" << r.valeur;
    EXPECT_EQ(edited.Level, 1) << r.cle << "=" << r.valeur;
    EXPECT_EQ(edited.Komi, "5.5") << r.cle << "=" << r.valeur;
    EXPECT_EQ(edited.Handicap, 0) << r.cle << "=" << r.valeur;
    EXPECT_EQ(edited.CrosscutType, 0) << r.cle << "=" << r.valeur;
  }
  for (const char* lang : {"-1", "3", "99", "x"}) {
    TFichierIni ini(dir / "x.ini");
    ini.ChargeTexte(std::string("[GENERAL]\nLanguage=") + lang + "\n");
    TConfig2 edited;
    int32_t language = 0;
    ReadIni(ini, edited, language);
    EXPECT_EQ(language, langueDefaut) << lang;
  }
  // Codes that are not ours leave the field as it was; Rule 1 means Chinese.
  TFichierIni ini(dir / "x.ini");
  ini.ChargeTexte("[configuration]\n Game = 5 \nOpponnent=3\nRule=1\nSize=13\n");
  TConfig2 edited;
  edited.Opponent = adversaireReseau;
  int32_t language = 0;
  ReadIni(ini, edited, language);
  EXPECT_EQ(edited.Game, jeuGo);
  EXPECT_EQ(edited.Size, 13);
  EXPECT_EQ(edited.Opponent, adversaireReseau);
  EXPECT_EQ(edited.Rule, regleChinoise);
  ini.ChargeTexte("[CONFIGURATION]\nRule=5\n");
  ReadIni(ini, edited, language);
  EXPECT_EQ(edited.Rule, regleChinoise);
}

TEST_F(Reglages, KeepsForeignLinesAndReportsWriteFailures) {
  const fs::path f = dir / nomFichierIni;
  std::ofstream(f) << "; my notes\n[CONFIGURATION]\nSize=13\nExtra=keep me\n\n[OTHER]\nA=b\n";
  std::string error;
  auto ini = OpenSettingsFile(f, textes, error);
  ASSERT_TRUE(ini) << error;
  TConfig2 c;
  ASSERT_TRUE(WriteIni(*ini, c, 0, textes, error)) << error;
  const std::string text = ReadFileBytes(f);
  EXPECT_EQ(text.rfind("; my notes\n[CONFIGURATION]\nSize=9\nExtra=keep me\nGame=0\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("\n\n[OTHER]\nA=b\n[GENERAL]\nLanguage=0\n"), std::string::npos) << text;

  TFichierIni ailleurs(dir / "missing-folder" / nomFichierIni);
  error.clear();
  EXPECT_FALSE(WriteIni(ailleurs, c, 0, textes, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(OpenSettingsFile(dir / "missing-folder" / nomFichierIni, textes, error));
}

struct Encodage {
  const char* nom;
  std::string octets;
  std::vector<std::string> etrangeres;  // lines that are not ours, as bytes, line end included
  int32_t taille;                       // Size as read
  std::u16string hote;                  // HostJoin as read
  int32_t langue;
  TTextEncoding encodage;
};

// What an editor may have made of the file: read through the mark, written back in the same
// encoding with every line that is not ours as it was and no second section.
TEST_F(Reglages, FilesInEveryEncodingRoundTripWithTheirForeignLinesByteForByte) {
  using enum TTextEncoding;
  const std::u16string texte16 =
      u"; notes\r\n[CONFIGURATION]\r\nSize=13\r\nHostJoin=h\u00F4te\r\nOther = x "
      u"\r\n[GENERAL]\r\nLanguage=2\r\n";
  const Encodage cas[] = {
      {"UTF-8 with a mark",
       "\xEF\xBB\xBF; "
       "r\xC3\xA9glages\n[CONFIGURATION]\nSize=13\nHostJoin=h\xC3\xB4te\n[GENERAL]\nLanguage=2\n",
       {"; r\xC3\xA9glages\n"},
       13,
       u"h\u00F4te",
       2,
       teUtf8},
      {"UTF-16LE",
       utf16(texte16),
       {utf16(u"; notes\r\n").substr(2), utf16(u"Other = x \r\n").substr(2)},
       13,
       u"h\u00F4te",
       2,
       teUtf16LE},
      {"UTF-16BE",
       utf16(texte16, false),
       {utf16(u"; notes\r\n", false).substr(2), utf16(u"Other = x \r\n", false).substr(2)},
       13,
       u"h\u00F4te",
       2,
       teUtf16BE},
      {"8-bit, CR LF, foreign lines",
       "; my notes  \r\n[CONFIGURATION]\r\n  Extra = keep me  "
       "\r\nSize=13\r\n\tIndented=1\r\n\r\n[OTHER]\r\nA=b\r\n"
       "caf\xE9\r\nlast line",
       {"; my notes  \r\n", "  Extra = keep me  \r\n", "\tIndented=1\r\n",
        "\r\n[OTHER]\r\nA=b\r\ncaf\xE9\r\nlast line"},
       13,
       u"127.0.0.1",
       1,
       teAnsi},
      // Lines end at CR LF, LF or a lone CR, whatever made the file.
      {"8-bit, CR only",
       "; notes\r[CONFIGURATION]\rSize=13\rHostJoin=far\rOther = x \r[GENERAL]\rLanguage=2\r",
       {"; notes\r", "Other = x \r"},
       13,
       u"far",
       2,
       teAnsi},
      {"UTF-16LE, CR only",
       utf16(u"; notes\r[CONFIGURATION]\rSize=13\rHostJoin=h\u00F4te\r[GENERAL]\rLanguage=2\r"),
       {utf16(u"; notes\r").substr(2)},
       13,
       u"h\u00F4te",
       2,
       teUtf16LE},
      {"8-bit, every line end",
       "[CONFIGURATION]\rSize=13\n; n\r\nHostJoin=far\r[GENERAL]\nLanguage=2",
       {"; n\r\n"},
       13,
       u"far",
       2,
       teAnsi},
      // An unclosed header is one damaged line: the keys after it are still read.
      {"unclosed section header",
       "[CONFIGURATION]\nSize=13\n[GENERAL\nHostJoin=far\n",
       {"[GENERAL\n"},
       13,
       u"far",
       1,
       teAnsi},
  };
  for (const Encodage& c : cas) {
    const fs::path f = dir / nomFichierIni;
    std::ofstream(f, std::ios::binary | std::ios::trunc) << c.octets;
    std::string error;
    auto ini = OpenSettingsFile(f, textes, error);
    ASSERT_TRUE(ini) << c.nom << ": " << error;
    EXPECT_EQ(ini->Encodage(), c.encodage) << c.nom;
    TConfig2 lu;
    int32_t langue = -1;
    ReadIni(*ini, lu, langue);
    EXPECT_EQ(lu.Size, c.taille) << c.nom;
    EXPECT_EQ(lu.HostJoin, c.hote) << c.nom;
    EXPECT_EQ(langue, c.langue) << c.nom;

    TConfig2 nouveau;
    nouveau.Size = 19;
    nouveau.Level = 7;
    nouveau.HostJoin = u"\u65E5\u672C.example";
    ASSERT_TRUE(WriteIni(*ini, nouveau, 0, textes, error)) << c.nom << ": " << error;
    const std::string ecrit = ReadFileBytes(f);
    const size_t marque = c.encodage == teAnsi ? 0 : (c.encodage == teUtf8 ? 3 : 2);
    EXPECT_EQ(ecrit.substr(0, marque), c.octets.substr(0, marque)) << c.nom;
    for (const std::string& ligne : c.etrangeres)
      EXPECT_NE(ecrit.find(ligne), std::string::npos)
          << c.nom << ": " << testing::PrintToString(ligne);
    TTextEncoding encodage = teAnsi;
    const std::u16string texte = DecodeStreamText(ecrit, encodage);
    EXPECT_EQ(encodage, c.encodage) << c.nom;
    EXPECT_EQ(occurrences(texte, u"[CONFIGURATION]"), 1u) << c.nom;
    EXPECT_EQ(occurrences(texte, u"Size="), 1u) << c.nom;

    // Read back: what was written; written again: not a byte changes.
    TFichierIni relu(f);
    ASSERT_TRUE(relu.Charge(textes, error)) << c.nom << ": " << error;
    TConfig2 deux;
    ReadIni(relu, deux, langue);
    EXPECT_EQ(deux, nouveau) << c.nom;
    EXPECT_EQ(langue, 0) << c.nom;
    ASSERT_TRUE(WriteIni(relu, nouveau, 0, textes, error)) << c.nom << ": " << error;
    EXPECT_EQ(ReadFileBytes(f), ecrit) << c.nom;
  }
}

TEST_F(Reglages, ForeignLinesKeepTheirPlaceAndNewKeysTakeTheFilesLineEnds) {
  const std::string lu =
      "; my notes  \r\n[CONFIGURATION]\r\n  Extra = keep me  \r\nSize=13\r\n"
      "\tIndented=1\r\n\r\n[OTHER]\r\nA=b\r\nlast line";
  const std::string ecrit =
      "; my notes  \r\n[CONFIGURATION]\r\n  Extra = keep me  "
      "\r\nSize=9\r\n\tIndented=1\r\nGame=0\r\nBegin=1\r\n"
      "Opponnent=0\r\nLevel=4\r\nKomi=5.5\r\nRule=0\r\nHandicap=0\r\nNetWorkCreate=1\r\n"
      "HostCreate=127.0.0.1\r\nHostJoin=127.0.0.1\r\nCrosscut=1\r\nCrosscutType="
      "0\r\nOneColor=0\r\n\r\n"
      "[OTHER]\r\nA=b\r\nlast line\r\n[GENERAL]\r\nLanguage=0\r\n";
  // The same file with each line end made CR LF, LF or a lone CR.
  auto fins = [](std::string texte, const std::string& fin) {
    std::string out;
    for (size_t at; (at = texte.find("\r\n")) != std::string::npos; texte.erase(0, at + 2))
      out += texte.substr(0, at) + fin;
    return out + texte;
  };
  for (const std::string fin : {"\r\n", "\n", "\r"}) {
    const fs::path f = dir / nomFichierIni;
    std::ofstream(f, std::ios::binary | std::ios::trunc) << fins(lu, fin);
    std::string error;
    auto ini = OpenSettingsFile(f, textes, error);
    ASSERT_TRUE(ini) << error;
    TConfig2 c;
    c.Level = 4;
    ASSERT_TRUE(WriteIni(*ini, c, 0, textes, error)) << error;
    EXPECT_EQ(ReadFileBytes(f), fins(ecrit, fin)) << testing::PrintToString(fin);
  }
}

// Whatever the bytes, a profile nobody wrote to gives them back unchanged.
TEST_F(Reglages, AProfileReadAndNotChangedIsWrittenAsItWasRead) {
  const std::string cas[] = {
      "",
      "\xEF\xBB\xBF",
      "a\rb\r\n\n",
      std::string("\xFF\xFE[\0A\0]\0\n\0x\0=\0", 14) + "1",  // odd last byte
      std::string("\xFE\xFF\0[\0A\0]\0\r\0\n", 12),
      "[A\nk=v\n[B]x\n=\n;c=d",
      std::string("k=\0v\n", 5),
  };
  for (const std::string& octets : cas) {
    TFichierIni ini(dir / "x.ini");
    ini.ChargeTexte(octets);
    EXPECT_EQ(ini.Texte(), octets) << testing::PrintToString(octets);
  }
}

// Octets: bytes the reader refuses; Pleine: bytes it reads, but with no room left for the
// game's keys, refused when the game opens them.
enum class Sorte { Octets, Pleine, Tube, Dossier };

struct Refus {
  const char* nom;
  std::string octets;
  std::u16string raison;  // the reader's reason, as the texts below word it
  Sorte sorte = Sorte::Octets;
};

// Texts that show their number and where the values go.
class TextesAPlaces : public test::HoteEnregistreur {
 public:
  std::u16string Text(int32_t n) override { return HoteEnregistreur::Text(n) + u"[%s][%s]"; }
};

// What is no settings file, or a damaged one, is refused with a message naming it, and left
// exactly as it was.
TEST_F(Reglages, WhatIsNoSettingsFileIsRefusedAndLeftAsItWas) {
  const std::u16string utf16Ini =
      u"[CONFIGURATION]\r\nGame=0\r\nSize=13\r\n[GENERAL]\r\nLanguage=0\r\n";
  const std::string sansMarque = utf16(utf16Ini).substr(2);
  const Refus cas[] = {
      {"named pipe", "", u"text88[%s][%s]", Sorte::Tube},
      {"directory", "", u"text88[%s][%s]", Sorte::Dossier},
      {"over 1 MiB", "[GENERAL]\n" + std::string(size_t(1) << 20, ';'), u"text87[%s][%s]"},
      // Saved twice over with a mark: the keys would not read, and every setting would take its
      // default, written back in a second section.
      {"UTF-8 mark, then a UTF-16 one", "\xEF\xBB\xBF" + utf16(utf16Ini), u"text113[%s][%s]"},
      {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBF[GENERAL]\nLanguage=0\n", u"text113[%s][%s]"},
      {"two UTF-16 marks", "\xFF\xFE" + utf16(utf16Ini), u"text113[%s][%s]"},
      {"UTF-16 mark, then a swapped one", "\xFF\xFE\xFE\xFF" + sansMarque, u"text113[%s][%s]"},
      {"UTF-16 that lost its mark", sansMarque, u"text114[%s][%s]"},
      {"NUL in an 8-bit file",
       std::string("[GENERAL]\nLanguage=\0"
                   "2\n",
                   22),
       u"text114[%s][%s]"},
      // A save rewritten in place and cut short leaves its first byte a NUL until the end.
      {"save cut short in place", std::string(1, '\0') + utf16(utf16Ini).substr(1),
       u"text114[%s][%s]"},
      {"NUL in UTF-16", utf16(u"[GENERAL]\r\nLanguage=2\r\n") + std::string(2, '\0'),
       u"text114[%s][%s]"},
      // A second mark further on: the line it starts would read as neither header nor key.
      {"UTF-16 mark, a blank, then a second mark", std::string("\xFF\xFE\x20\x00\xFF\xFE", 6) + sansMarque,
       u"text113[%s][%s]"},
      {"UTF-8 mark, a line, then a second mark",
       "\xEF\xBB\xBF; notes\n\xEF\xBB\xBF[GENERAL]\nLanguage=0\n", u"text113[%s][%s]"},
      {"UTF-8 mark, a line, blanks, then a second mark",
       "\xEF\xBB\xBF; notes\r\n \t\xEF\xBB\xBF[GENERAL]\nLanguage=0\n", u"text113[%s][%s]"},
      // The same characters inside a line are no mark: a host name pasted with one.
      {"UTF-8 mark, U+FEFF in a host name",
       "\xEF\xBB\xBF[CONFIGURATION]\nHostJoin=go\xEF\xBB\xBF.example\n", u"text173[%s][%s]"},
      {"UTF-8 mark, U+FFFE right after the key",
       "\xEF\xBB\xBF[CONFIGURATION]\nHostCreate=\xEF\xBF\xBEgo.example\n", u"text173[%s][%s]"},
      {"UTF-8 mark, U+FFFE in a host name, then a second mark",
       "\xEF\xBB\xBF[CONFIGURATION]\nHostJoin=a\xEF\xBF\xBE\n\xEF\xBB\xBF[GENERAL]\n",
       u"text173[%s][%s]"},
      {"UTF-16 mark, U+FEFF in a host name",
       utf16(u"[CONFIGURATION]\r\nHostJoin= go\uFEFF.example\r\n"), u"text173[%s][%s]"},
      {"big-endian mark, U+FFFE in a host name",
       utf16(u"[CONFIGURATION]\r\nHostJoin=go\uFFFE\r\n", false), u"text173[%s][%s]"},
      // Text not in the encoding its mark names, as an editor that adds a mark may leave it.
      {"UTF-16 mark, then 8-bit text",
       "\xFF\xFE[CONFIGURATION]\r\nGame=1\r\nSize=7\r\nLevel=4\r\n[GENERAL]\r\nLanguage=0\r\n",
       u"text170[%s][%s]"},
      {"big-endian mark, then 8-bit text", "\xFE\xFF[GENERAL]\nLanguage=0\n", u"text170[%s][%s]"},
      {"little-endian mark, then big-endian text", "\xFF\xFE" + utf16(utf16Ini, false).substr(2),
       u"text170[%s][%s]"},
      {"UTF-8 mark, then 8-bit text", "\xEF\xBB\xBF[CONFIGURATION]\nHostJoin=caf\xE9\n",
       u"text170[%s][%s]"},
      {"UTF-16 with a lone surrogate",
       utf16(u"[GENERAL]\r\nLanguage=0\r\n") + std::string("\x00\xD8\x0D\x00\x0A\x00", 6),
       u"text170[%s][%s]"},
      // Read at start, it would refuse every save of the settings: left as it was instead.
      {"no room for the game's keys",
       "[GENERAL]\nLanguage=1\n;" + std::string((size_t(1) << 20) - 8 - 22, ';'),
       u"text169[%s][%s]", Sorte::Pleine},
      {"no room for the game's keys, UTF-16",
       utf16(u"[GENERAL]\r\nLanguage=1\r\n;" + std::u16string(((size_t(1) << 20) - 1000) / 2, u';')),
       u"text169[%s][%s]", Sorte::Pleine},
  };
  TextesAPlaces places;
  int numero = 0;
  for (const Refus& c : cas) {
    const fs::path f = dir / ("bad" + std::to_string(++numero) + ".ini");
    if (c.sorte == Sorte::Tube)
      ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    else if (c.sorte == Sorte::Dossier)
      fs::create_directory(f);
    else
      std::ofstream(f, std::ios::binary) << c.octets;
    std::string error;
    EXPECT_FALSE(OpenSettingsFile(f, places, error)) << c.nom;
    EXPECT_EQ(error, WideToUTF8(u"text112[" + UTF8ToWide(f.string()) + u"][" + c.raison + u"]"))
        << c.nom;
    if (c.sorte == Sorte::Pleine) {
      EXPECT_EQ(ReadFileBytes(f), c.octets) << c.nom;
    }
    if (c.sorte == Sorte::Octets) {
      EXPECT_EQ(ReadFileBytes(f), c.octets) << c.nom;
      // The bytes alone are refused for the same reason, and the profile keeps what it had.
      TFichierIni ini(dir / "x.ini");
      ini.ChargeTexte("[GENERAL]\nLanguage=2\n");
      EXPECT_FALSE(ini.ChargeOctets(c.octets, places, error)) << c.nom;
      EXPECT_EQ(UTF8ToWide(error), c.raison) << c.nom;
      EXPECT_EQ(ini.Texte(), "[GENERAL]\nLanguage=2\n") << c.nom;
    }
  }
  EXPECT_TRUE(fs::is_fifo(dir / "bad1.ini"));
  EXPECT_TRUE(fs::is_directory(dir / "bad2.ini"));
}

struct CopieIni {
  const char* nom;
  std::string fichier;
  std::string copie;  // beside it, from a save cut short; empty: none
  std::string raison;
  bool nommee;
};

// A host name holding U+FEFF or U+FFFE (pasted from somewhere with it) is kept in a file
// without a byte-order mark. In a file with one, the next start would refuse the file, so that
// save is refused with that reason, and the file is left as it was.
TEST_F(Reglages, AHostNameHoldingAMarkCharacterIsSavedWhereTheFileCanHoldIt) {
  TextesAPlaces places;
  const fs::path f = dir / nomFichierIni;
  struct Cas {
    const char* nom;
    std::string fichier;
    std::u16string hote;
    bool ecrit;
  };
  const Cas cas[] = {
      {"8-bit, U+FEFF", "[GENERAL]\nLanguage=1\n", u"go\uFEFF.example", true},
      {"8-bit, U+FFFE", "[GENERAL]\nLanguage=1\n", u"\uFFFEgo.example", true},
      {"UTF-8 mark, U+FEFF", "\xEF\xBB\xBF[GENERAL]\nLanguage=1\n", u"go\uFEFF.example", false},
      {"UTF-8 mark, U+FFFE", "\xEF\xBB\xBF[GENERAL]\nLanguage=1\n", u"\uFFFEgo.example", false},
      {"UTF-16 mark, U+FEFF", utf16(u"[GENERAL]\r\nLanguage=1\r\n"), u"go\uFEFF.example", false},
      {"UTF-8 mark, no such character", "\xEF\xBB\xBF[GENERAL]\nLanguage=1\n", u"go.example",
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << c.fichier;
    std::string error;
    auto ini = OpenSettingsFile(f, places, error);
    ASSERT_TRUE(ini) << error;
    TConfig2 config;
    config.HostJoin = c.hote;
    if (!c.ecrit) {
      EXPECT_FALSE(WriteIni(*ini, config, 1, places, error));
      EXPECT_EQ(error, "text115[" + f.string() + "][text173[%s][%s]]");
      EXPECT_EQ(ReadFileBytes(f), c.fichier);
      continue;
    }
    ASSERT_TRUE(WriteIni(*ini, config, 1, places, error)) << error;
    auto relu = OpenSettingsFile(f, places, error);
    ASSERT_TRUE(relu) << error;
    TConfig2 lu;
    int32_t langue = -1;
    ReadIni(*relu, lu, langue);
    EXPECT_EQ(lu.HostJoin, c.hote);
  }
}

// A settings file that a save cut short in place left refused names the copy of its new
// content beside it, when the game would open that copy; otherwise the message is as it was.
TEST_F(Reglages, ARefusalNamesTheCopyASaveCutShortLeftBesideTheFile) {
  TextesAPlaces places;
  const std::string bon = "[CONFIGURATION]\nSize=13\n[GENERAL]\nLanguage=0\n";
  const std::string coupe = std::string(1, '\0') + "CONFIGURATION]\nSize=9\n";
  const std::string plein = "[GENERAL]\nLanguage=1\n;" + std::string((size_t(1) << 20) - 30, ';');
  const std::string nul = "text114[%s][%s]";
  const std::string sansPlace = "text169[%s][%s]";
  const std::vector<CopieIni> cas = {
      {"a whole copy", coupe, bon, nul, true},
      {"no copy", coupe, "", nul, false},
      {"a copy cut short too", coupe, coupe, nul, false},
      {"a copy with no room for the game's keys", coupe, plein, nul, false},
      {"a file with no room for the keys, a whole copy", plein, bon, sansPlace, true},
  };
  const std::string fini = std::to_string(processusFini());
  int numero = 0;
  for (const CopieIni& c : cas) {
    const fs::path d = dir / std::to_string(++numero);
    fs::create_directory(d);
    const fs::path f = d / nomFichierIni;
    std::ofstream(f, std::ios::binary) << c.fichier;
    const fs::path copie = d / ("." + std::string(nomFichierIni) + "." + fini + ".0.tmp");
    if (!c.copie.empty()) std::ofstream(copie, std::ios::binary) << c.copie;
    std::string error;
    EXPECT_FALSE(OpenSettingsFile(f, places, error)) << c.nom;
    const std::string refus = "text112[" + f.string() + "][" + c.raison + "]";
    EXPECT_EQ(error, c.nommee ? "text171[" + refus + "][" + copie.string() + "]" : refus)
        << c.nom;
    EXPECT_EQ(ReadFileBytes(f), c.fichier) << c.nom;
  }

  // A copy that a running process may still be writing is not named.
  const fs::path d = dir / "running";
  fs::create_directory(d);
  const fs::path f = d / nomFichierIni;
  std::ofstream(f, std::ios::binary) << coupe;
  std::ofstream(d / ("." + std::string(nomFichierIni) + "." + std::to_string(::getppid()) +
                     ".0.tmp"),
                std::ios::binary)
      << bon;
  std::string error;
  EXPECT_FALSE(OpenSettingsFile(f, places, error));
  EXPECT_EQ(error, "text112[" + f.string() + "][" + nul + "]");

  // A file with a second name, its save killed halfway through the rewrite.
  const fs::path g = dir / "linked" / nomFichierIni;
  fs::create_directory(g.parent_path());
  std::ofstream(g, std::ios::binary) << "[GENERAL]\nLanguage=2\n";
  fs::create_hard_link(g, dir / "linked" / "other.ini");
  test::sauveEtTueALEtape(3, [&] { WriteFileAtomically(g, bon); });
  const std::vector<fs::path> copies = KeptCopies(g);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFileBytes(copies[0]), bon);
  EXPECT_FALSE(OpenSettingsFile(g, places, error));
  EXPECT_EQ(error, "text171[text112[" + g.string() + "][" + nul + "]][" + copies[0].string() + "]");
}

// A file the game opens has room for its keys: near the size limit, in 8-bit text and in
// UTF-16, either it is refused at once with a message and left as it was, or every save of
// the widest settings the dialog gives (host names of the longest kept) is written and read
// back at the next start. The writer still never writes what the reader would refuse.
TEST_F(Reglages, AFileTheGameOpensCanAlwaysBeSavedAgain) {
  constexpr size_t kLimite = size_t(1) << 20;
  const fs::path f = dir / nomFichierIni;
  TextesAPlaces places;
  TConfig2 c;
  c.Game = jeuAtariGo;
  c.Size = 7;
  c.Level = 7;
  c.Komi = "0.5";
  c.Handicap = 9;
  c.HostCreate = std::u16string(longueurHoteReservee, u'\u65E5');
  c.HostJoin = std::u16string(longueurHoteReservee, u'\u672C');
  c.CrosscutType = 1;
  const std::string refus = "text112[" + f.string() + "][text169[%s][%s]]";
  for (const bool large : {false, true}) {
    const std::string debut =
        large ? utf16(u"[CONFIGURATION]\r\nSize  =  9  \r\n[GENERAL]\r\nLanguage=1\r\n;")
              : "[CONFIGURATION]\nSize  =  9  \n[GENERAL]\nLanguage=1\n;";
    int ouverts = 0;
    int refuses = 0;
    for (size_t taille = kLimite - 6000; taille <= kLimite; taille += 250) {
      std::string octets = debut;
      while (octets.size() + 2 <= taille) octets += large ? std::string(";\0", 2) : ";;";
      SCOPED_TRACE(std::to_string(taille) + (large ? " UTF-16" : " 8-bit"));
      std::ofstream(f, std::ios::binary | std::ios::trunc) << octets;
      std::string error;
      auto ini = OpenSettingsFile(f, places, error);
      if (!ini) {
        ++refuses;
        EXPECT_EQ(error, refus);
        EXPECT_EQ(ReadFileBytes(f), octets);
        continue;
      }
      ++ouverts;
      const size_t auPlus = TailleAvecLesCles(*ini);
      EXPECT_LE(auPlus, kLimite);
      ASSERT_TRUE(WriteIni(*ini, c, 2, places, error)) << error;
      EXPECT_LE(ReadFileBytes(f).size(), auPlus);
      // The next start opens what was written, with room for the keys again.
      auto relu = OpenSettingsFile(f, places, error);
      ASSERT_TRUE(relu) << error;
      TConfig2 lu;
      int32_t langue = -1;
      ReadIni(*relu, lu, langue);
      EXPECT_EQ(lu, c);
      EXPECT_EQ(langue, 2);
    }
    // Both sides of the bound were met.
    EXPECT_GT(ouverts, 0);
    EXPECT_GT(refuses, 0);
  }

  // A file 8 bytes under the limit: refused at once, no longer opened then never saved.
  const std::string presque = "[GENERAL]\nLanguage=1\n;" + std::string(kLimite - 8 - 22, ';');
  std::ofstream(f, std::ios::binary | std::ios::trunc) << presque;
  std::string error;
  EXPECT_FALSE(OpenSettingsFile(f, places, error));
  EXPECT_EQ(error, refus);
  EXPECT_EQ(ReadFileBytes(f), presque);

  // A host name far past what the file keeps room for: that save is refused with its reason,
  // and the file left as it was.
  const std::string petit = "[CONFIGURATION]\nSize=9\n[GENERAL]\nLanguage=1\n";
  std::ofstream(f, std::ios::binary | std::ios::trunc) << petit;
  auto ini = OpenSettingsFile(f, places, error);
  ASSERT_TRUE(ini) << error;
  TConfig2 hote = c;
  hote.HostJoin = std::u16string(kLimite / 2, u'h');
  hote.HostCreate = std::u16string(kLimite / 2, u'h');
  EXPECT_FALSE(WriteIni(*ini, hote, 0, places, error));
  EXPECT_EQ(error, WideToUTF8(u"text115[" + UTF8ToWide(f.string()) + u"][text87[%s][%s]]"));
  EXPECT_EQ(ReadFileBytes(f), petit);
}

// Whatever the writer accepts, the next start accepts: a save that would leave a file the
// game then refuses is itself refused with its reason, and the file left as it was. Each row
// walks across the bound: a file near the size limit given host names of 255 characters
// outside the Basic Multilingual Plane (six bytes each as the game writes UTF-8, two units in
// UTF-16), and a small file given one host name that alone nearly fills it, which leaves no
// room for the other host name at its widest: that save itself is refused.
TEST_F(Reglages, WhateverTheWriterAcceptsTheNextStartAccepts) {
  constexpr size_t kLimite = size_t(1) << 20;
  const fs::path f = dir / nomFichierIni;
  TextesAPlaces places;
  struct Route {
    const char* nom;
    bool utf16;
    size_t tailleFichier;  // the file before the save, padded with a comment
    size_t pasFichier;     // steps of that size, ...
    size_t hote;           // ... or, when the file stays small, of the host name's length
    size_t pasHote;
    std::u16string caractere;  // the host name's character
    bool deuxHotes;            // both host names, or HostCreate alone
    bool ecritureRefusee;      // some save is refused (the file itself always opens)
  };
  const std::u16string horsPlan = u"\U00020BB7";  // a CJK character beyond U+FFFF
  const Route routes[] = {
      {"near the limit, hosts beyond U+FFFF, UTF-8 as the game writes it", false,
       kLimite - 4000, 200, longueurHoteReservee, 0, horsPlan, true, false},
      {"near the limit, hosts beyond U+FFFF, UTF-16", true, kLimite - 4000, 200,
       longueurHoteReservee, 0, horsPlan, true, false},
      {"small file, one huge CJK host, UTF-8 as the game writes it", false, 200, 0,
       (kLimite - 2500) / 3, 32, u"\u65E5", false, true},
      {"small file, one huge CJK host, UTF-16", true, 200, 0, (kLimite - 2500) / 2, 44,
       u"\u65E5", false, true},
  };
  const std::string refusEcriture = "text115[" + f.string() + "][text169[%s][%s]]";
  const std::string refusOuverture = "text112[" + f.string() + "][text169[%s][%s]]";
  for (const Route& r : routes) {
    SCOPED_TRACE(r.nom);
    const std::u16string debut = u"[CONFIGURATION]\nSize=9\n[GENERAL]\nLanguage=1\n;";
    int ecrits = 0;
    int refuses = 0;
    int ecrituresRefusees = 0;
    for (size_t pas = 0; pas < 20; ++pas) {
      const size_t taille = r.tailleFichier + pas * r.pasFichier;
      const size_t longueur = r.hote + pas * r.pasHote;
      SCOPED_TRACE("file of " + std::to_string(taille) + " bytes, host of " +
                   std::to_string(longueur) + " characters");
      std::string octets = r.utf16 ? utf16(debut) : WideToUTF8(debut);
      if (const size_t paires = taille > octets.size() ? (taille - octets.size()) / 2 : 0)
        octets += r.utf16 ? utf16(std::u16string(paires, u';')).substr(2)
                          : std::string(2 * paires, ';');
      std::ofstream(f, std::ios::binary | std::ios::trunc) << octets;
      std::string error;
      auto ini = OpenSettingsFile(f, places, error);
      if (!ini) {
        // Refused at once: no room for the keys at their widest.
        ++refuses;
        EXPECT_EQ(error, refusOuverture);
        EXPECT_EQ(ReadFileBytes(f), octets);
        continue;
      }
      TConfig2 c;
      std::u16string hote;
      hote.reserve(longueur * r.caractere.size());
      for (size_t i = 0; i < longueur; ++i) hote += r.caractere;
      c.HostCreate = hote;
      c.HostJoin = r.deuxHotes ? hote : u"127.0.0.1";
      if (!WriteIni(*ini, c, 2, places, error)) {
        ++refuses;
        ++ecrituresRefusees;
        EXPECT_EQ(error, refusEcriture);
        EXPECT_EQ(ReadFileBytes(f), octets);
        continue;
      }
      ++ecrits;
      auto relu = OpenSettingsFile(f, places, error);
      if (!relu) {
        ADD_FAILURE() << "written, then refused at the next start: " << error;
        continue;
      }
      TConfig2 lu;
      int32_t langue = -1;
      ReadIni(*relu, lu, langue);
      EXPECT_EQ(lu, c);
      EXPECT_EQ(langue, 2);
    }
    // Both sides of the bound were met, and where the file opens, by the writer itself.
    EXPECT_GT(ecrits, 0);
    EXPECT_GT(refuses, 0);
    EXPECT_EQ(ecrituresRefusees > 0, r.ecritureRefusee);
  }
}

// Settings written with odd values stay readable.
TEST_F(Reglages, AHostNameIsWrittenOnOneLine) {
  const fs::path f = dir / nomFichierIni;
  TextesAPlaces places;
  TConfig2 c;
  // A host name holding a NUL or a line break is written on one line, free of the NUL.
  std::ofstream(f, std::ios::binary | std::ios::trunc) << "";
  std::string error;
  auto ini = OpenSettingsFile(f, places, error);
  ASSERT_TRUE(ini) << error;
  c.HostJoin = std::u16string(u"a\0b\nc", 5);
  ASSERT_TRUE(WriteIni(*ini, c, 0, places, error)) << error;
  auto relu = OpenSettingsFile(f, places, error);
  ASSERT_TRUE(relu) << error;
  TConfig2 lu;
  int32_t langue = -1;
  ReadIni(*relu, lu, langue);
  EXPECT_EQ(lu.HostJoin, u"a b c");
}

// A file the game may not replace is left as it was, and the message says why in the
// player's language.
TEST_F(Reglages, AReadOnlySettingsFileIsLeftAsItWas) {
  const fs::path f = dir / nomFichierIni;
  std::ofstream(f) << "[CONFIGURATION]\nSize=13\n";
  fs::permissions(f, fs::perms(0444));
  TextesAPlaces places;
  std::string error;
  auto ini = OpenSettingsFile(f, places, error);
  ASSERT_TRUE(ini) << error;
  TConfig2 c;
  EXPECT_FALSE(WriteIni(*ini, c, 0, places, error));
  EXPECT_EQ(error, "text111[" + f.string() + "][%s]");
  EXPECT_EQ(ReadFileBytes(f), "[CONFIGURATION]\nSize=13\n");
  EXPECT_EQ(fs::status(f).permissions(), fs::perms(0444));

  TFichierIni ailleurs(dir / "missing-folder" / nomFichierIni);
  EXPECT_FALSE(WriteIni(ailleurs, c, 0, places, error));
  EXPECT_EQ(error,
            "text110[" + (dir / "missing-folder" / nomFichierIni).string() + "][text116[%s][%s]]");
}

}  // namespace
}  // namespace tessaro
