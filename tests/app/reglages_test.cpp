// The settings file: creation with the defaults in order, a full round trip, values out of
// range falling back to their defaults, lines that are not ours kept, write failures.

#include "app/reglages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "widgets/unifiles.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class Reglages : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessaro_ini_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Reglages, AMissingFileIsCreatedWithTheDefaultsInOrder) {
  std::string error;
  auto ini = OpenSettingsFile(dir / nomFichierIni, error);
  ASSERT_TRUE(ini) << error;
  EXPECT_EQ(ReadFileBytes(dir / nomFichierIni),
            "[CONFIGURATION]\nGame=0\nSize=9\nBegin=1\nOpponnent=0\nLevel=1\nKomi=5.5\nRule=0\nHandicap=0\n"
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
  auto ini = OpenSettingsFile(dir / nomFichierIni, error);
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
  ASSERT_TRUE(WriteIni(*ini, c, 2, error)) << error;

  TFichierIni relu(dir / nomFichierIni);
  ASSERT_TRUE(relu.Charge(error)) << error;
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
  const Repli cas[] = {{"Size", "12"},  {"Size", "abc"},     {"Level", "5"},   {"Komi", "7.5"},
                       {"Handicap", "15"}, {"Handicap", "-1"}, {"CrosscutType", "3"}, {"Level", ""}};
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
  auto ini = OpenSettingsFile(f, error);
  ASSERT_TRUE(ini) << error;
  TConfig2 c;
  ASSERT_TRUE(WriteIni(*ini, c, 0, error)) << error;
  const std::string text = ReadFileBytes(f);
  EXPECT_EQ(text.rfind("; my notes\n[CONFIGURATION]\nSize=9\nExtra=keep me\nGame=0\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n\n[OTHER]\nA=b\n[GENERAL]\nLanguage=0\n"), std::string::npos) << text;

  TFichierIni ailleurs(dir / "missing-folder" / nomFichierIni);
  error.clear();
  EXPECT_FALSE(WriteIni(ailleurs, c, 0, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(OpenSettingsFile(dir / "missing-folder" / nomFichierIni, error));
}

}  // namespace
}  // namespace tessaro
