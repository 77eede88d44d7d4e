// The main window's files, in the player's language: a settings file refused at start-up is
// reported in the language the game then runs in and left exactly as it was; a save that
// cannot be written, and a saved game the loader refuses, say why in the current language,
// with no word of another.

#include <gtest/gtest.h>
#include <QTest>

#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ficheprincipale.h"
#include "app/langues.h"
#include "platform/sound.h"
#include "tests/app/fenetretest.h"
#include "tests/common/gui.h"
#include "widgets/unifiles.h"
#include "widgets/unisystem.h"

namespace tessaro {
namespace {

using test::WhenModalOpens;

namespace fs = std::filesystem;

class FenetreFichiers : public test::TFenetreTest {};

// Keeps the text of the next message box in `message`, and closes the box.
void LitLaProchaineBoite(std::u16string& message) {
  WhenModalOpens([&message](QWidget& boite) {
    for (auto* l : boite.findChildren<QLabel*>())
      if (!l->text().isEmpty()) message = l->text().toStdU16String();
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
}

struct Refus {
  const char* nom;
  std::function<void(const fs::path& ini)> prepare;
  int32_t raison;  // the interface text of the reader's reason
};

TEST_F(FenetreFichiers, ASettingsFileRefusedAtStartUpIsReportedInTheGamesLanguageAndLeftAsItWas) {
  const Refus cas[] = {
      {"a folder", [](const fs::path& ini) { fs::create_directories(ini); }, 88},
      {"two byte-order marks",
       [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary) << "\xEF\xBB\xBF\xEF\xBB\xBF[GENERAL]\nLanguage=0\n";
       },
       113},
      {"larger than a settings file may be",
       [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary) << "[GENERAL]\nLanguage=0\n"
                                              << std::string((size_t(1) << 20), ';');
       },
       87},
      // Read at start, every save of the settings would be refused, and say so after every
      // dialog: the file is refused at once instead.
      {"no room left for the game's settings",
       [](const fs::path& ini) {
         const std::string debut = "[GENERAL]\nLanguage=0\n;";
         std::ofstream(ini, std::ios::binary)
             << debut << std::string((size_t(1) << 20) - 8 - debut.size(), ';');
       },
       169},
      {"a UTF-16 mark before 8-bit text",
       [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary)
             << "\xFF\xFE[CONFIGURATION]\r\nSize=13\r\n[GENERAL]\r\nLanguage=0\r\n";
       },
       170},
  };
  int numero = 0;
  for (const Refus& c : cas) {
    const fs::path ini = dossier / std::to_string(++numero) / "Tessaro3D.ini";
    fs::create_directories(ini.parent_path());
    c.prepare(ini);
    const std::string avant = fs::is_regular_file(ini) ? ReadFileBytes(ini) : "";
    {
      TFichePrincipale::TOptions options;
      options.FichierIni = ini;
      options.DialogueAuDemarrage = false;
      options.Sortie = std::make_unique<platform::TSilentSoundOutput>();
      fenetre = std::make_unique<TFichePrincipale>(std::move(options));
      const TLangues& langues = fenetre->Langues();
      // The file could not say which language: the game runs in English, and says so in it.
      ASSERT_EQ(langues.Courante(), 1) << c.nom;
      const std::string attendu = WideToUTF8(
          FormatTexte(langues.Texte(112), {UTF8ToWide(ini.string()), langues.Texte(c.raison)}));
      const std::vector<std::string>& erreurs = fenetre->ErreursDemarrage();
      EXPECT_NE(std::find(erreurs.begin(), erreurs.end(), attendu), erreurs.end())
          << c.nom << ": " << testing::PrintToString(erreurs);
      // Shown, the window says it once; changing the language then writes nothing over the
      // refused file and shows no box (no bare "IniFile Error" after every dialog).
      const auto boites = test::NoteLesBoites(fenetre.get());
      fenetre->resize(1024, 768);
      fenetre->show();
      ASSERT_TRUE(test::WaitFor([&] { return !boites->empty(); })) << c.nom;
      fenetre->SelectLanguage(0);
      fenetre->SelectLanguage(2);
      EXPECT_EQ(boites->size(), 1u) << c.nom << ": " << testing::PrintToString(*boites);
      for (const std::string& b : *boites)
        EXPECT_EQ(b.find("IniFile Error"), std::string::npos) << c.nom << ": " << b;
      fenetre.reset();
    }
    if (fs::is_regular_file(ini)) {
      EXPECT_EQ(ReadFileBytes(ini), avant) << c.nom;
    } else {
      EXPECT_TRUE(fs::is_directory(ini)) << c.nom;
    }
  }
}

TEST_F(FenetreFichiers, ASaveThatCannotBeWrittenSaysWhyInTheCurrentLanguage) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(TConfig2{});
  const fs::path partie = dossier / "absent" / "partie.t3d";
  for (int32_t langue : {1, 0, 2}) {
    f.SelectLanguage(langue);
    std::u16string message;
    LitLaProchaineBoite(message);
    EXPECT_FALSE(f.SauvePartie(partie));
    const TLangues& l = f.Langues();
    const std::u16string attendu = FormatTexte(
        l.Texte(94), {FormatTexte(l.Texte(110), {UTF8ToWide(partie.string()), l.Texte(116)})});
    EXPECT_EQ(message, attendu) << "language " << langue;
  }
}

// The loader's refusals as the player reads them: the same file, refused in each language.
TEST_F(FenetreFichiers, ARefusedLoadSaysWhyInTheCurrentLanguage) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(TConfig2{});
  const struct {
    const char* fichier;
    int32_t langue;
    std::u16string attendu;
  } cas[] = {
      {"Tessaro3D Go File\r\nSize nine\r\n", 1,
       u"Line 2: the board size \"nine\" is not a number."},
      {"Tessaro3D Go File\r\nSize nine\r\n", 0,
       u"Ligne 2 : la taille du goban « nine » n'est pas un nombre."},
      {"Tessaro3D Go File\r\nSize nine\r\n", 2,
       u"2 行目：盤の大きさ「nine」が数値ではありません。"},
      {"Tessaro3D Go File\r\nSize 9\r\nB 3 3\r\nW 3 3\r\n", 1,
       u"Move 2 (W 3 3) cannot be played: the point is occupied."},
      {"Tessaro3D Go File\r\nSize 9\r\nB 3 3\r\nW 3 3\r\n", 0,
       u"Le coup 2 (W 3 3) ne peut pas être joué : le point est déjà occupé."},
      {"Tessaro3D AtariGo File\r\nSize 13\r\n", 0,
       u"Ligne 2 : on ne peut pas jouer à l'Atari Go sur un goban de taille 13."},
  };
  int numero = 0;
  for (const auto& c : cas) {
    const fs::path partie = dossier / ("refus" + std::to_string(++numero) + ".t3d");
    std::ofstream(partie, std::ios::binary) << c.fichier;
    f.SelectLanguage(c.langue);
    std::u16string message;
    LitLaProchaineBoite(message);
    EXPECT_FALSE(f.ChargePartie(partie));
    EXPECT_EQ(QString::fromStdU16String(message).toStdString(),
              QString::fromStdU16String(c.attendu).toStdString())
        << "language " << c.langue;
  }
}

}  // namespace
}  // namespace tessaro
