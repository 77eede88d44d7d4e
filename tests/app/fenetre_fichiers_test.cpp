// The main window's files, in the player's language: a settings file refused at start-up is
// reported in the language the game then runs in and left exactly as it was; a save that
// cannot be written, and a saved game the loader refuses, say why in the current language,
// with no word of another. A finished game loaded shows its own board before its end (the
// result box, the count) shows.

#include <gtest/gtest.h>
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ficheprincipale.h"
#include "app/langues.h"
#include "app/messages.h"
#include "app/threadpilo.h"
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

// What the player sees at each moment a game's end shows: the count starting, and each box
// opening. The count's start is noted at the first event the application delivers once the
// count's worker exists, which is as soon as anything can be drawn; each box is noted, and
// closed, while it is open.
class TTemoinDeFin : public QObject {
 public:
  struct TInstant {
    std::string quoi;  // "count", or the box's text
    int32_t taille;
    std::vector<std::string> vue;
  };

  explicit TTemoinDeFin(TFichePrincipale& f) : f_(&f) {
    qApp->installEventFilter(this);
    auto* minuterie = new QTimer(this);
    minuterie->setInterval(20);
    QObject::connect(minuterie, &QTimer::timeout, this, [this] {
      QWidget* boite = QApplication::activeModalWidget();
      if (boite == nullptr || !boite->isVisible() || !f_) return;
      std::string texte;
      for (auto* l : boite->findChildren<QLabel*>())
        if (!l->text().isEmpty()) texte = l->text().toStdString();
      Note(texte);
      QTest::keyClick(boite, Qt::Key_Escape);
    });
    minuterie->start();
  }
  ~TTemoinDeFin() override { qApp->removeEventFilter(this); }

  std::vector<TInstant> instants;
  int decomptes = 0;  // counts started
  int reponses = 0;   // counts answered

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (!f_ || QThread::currentThread() != thread()) return false;
    if (objet == f_.data() && evenement->type() == TMessageFenetre::Type() &&
        static_cast<TMessageFenetre*>(evenement)->Message == MsgDecompteFini)
      ++reponses;
    const TThreadPilo* travailleur = f_->ThreadPilo();
    if (travailleur != travailleur_) {
      travailleur_ = travailleur;
      if (travailleur && travailleur->Requete().mode == modeDecompte) {
        ++decomptes;
        Note("count");
      }
    }
    return false;
  }

 private:
  void Note(std::string quoi) {
    instants.push_back({std::move(quoi), f_->TaillePlateau(), test::Vue(*f_)});
  }
  QPointer<TFichePrincipale> f_;
  const TThreadPilo* travailleur_ = nullptr;
};

// A finished game loaded over a game of another size: its own board (size and stones) is on
// view before anything of its end shows, the box of an Atari Go capture or the count of a Go
// game ended by two passes, and a count starts once.
TEST_F(FenetreFichiers, AFinishedGameLoadedShowsItsBoardBeforeItsEnd) {
  TFichePrincipale& f = Ouvre();
  TConfig2 atari7;
  atari7.Game = jeuAtariGo;
  atari7.Size = 7;
  TConfig2 go13;
  go13.Size = 13;
  const std::string enteteAtari =
      "Tessaro3D AtariGo File\r\nSize 5\r\nCrosscut False\r\nCrossCutType 0\r\nLevel 1\r\n"
      "Tessaro3D is White\r\n";
  std::string finGo =
      "Tessaro3D Go File\r\nSize 9\r\nKomi 6.5\r\nHandicap 0\r\nRule Japanese\r\nLevel 1\r\n"
      "Tessaro3D is White\r\n";
  // Black walls off lines 1 to 4, white lines 7 to 9 with a hopeless black stone inside; then
  // white passes, and black.
  for (int y = 1; y <= 9; ++y)
    finGo += "B 5 " + std::to_string(y) + "\r\nW 6 " + std::to_string(y) + "\r\n";
  finGo += "B 8 5\r\nW 0 0\r\nB 0 0\r\n";
  const struct {
    const char* nom;
    TConfig2 avant;  // the game on view when the file is loaded
    std::string fichier;
    std::vector<std::string> plateau;  // the loaded position
    int decomptes;
    const char* boite;  // how the one box begins
  } cas[] = {
      {"black captures at Atari Go",
       TConfig2{},
       enteteAtari + "B 3 3\r\nW 1 1\r\nB 1 2\r\nW 5 5\r\nB 2 1\r\n",
       {".X...", "X....", "..X..", ".....", "....O"},
       0,
       "Black wins"},
      {"white captures at Atari Go",
       atari7,
       enteteAtari + "B 1 1\r\nW 1 2\r\nB 3 3\r\nW 2 1\r\n",
       {".O...", "O....", "..X..", ".....", "....."},
       0,
       "White wins"},
      {"two passes at Go",
       go13,
       finGo,
       {".........", ".........", ".........", ".........", "XXXXXXXXX", "OOOOOOOOO", ".........",
        "....X....", "........."},
       1,
       "Black wins by "},
  };
  int numero = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    NouvellePartie(c.avant);
    ASSERT_TRUE(AuRepos());
    ASSERT_NE(f.TaillePlateau(), int32_t(c.plateau.size()));
    const fs::path partie = dossier / ("fin" + std::to_string(++numero) + ".t3d");
    std::ofstream(partie, std::ios::binary) << c.fichier;
    TTemoinDeFin temoin(f);
    ASSERT_TRUE(f.ChargePartie(partie));
    ASSERT_TRUE(test::WaitFor(
        [&] {
          for (const auto& i : temoin.instants)
            if (i.quoi.rfind(c.boite, 0) == 0) return true;
          return false;
        },
        120000));
    ASSERT_TRUE(AuRepos(120000));
    std::vector<std::string> boites;
    for (const auto& i : temoin.instants)
      if (i.quoi != "count") boites.push_back(i.quoi);
    ASSERT_EQ(boites.size(), 1u) << ::testing::PrintToString(boites);
    EXPECT_EQ(boites.front().rfind(c.boite, 0), 0u) << boites.front();
    // The first thing of the end the player sees comes over the loaded board.
    const auto& premier = temoin.instants.front();
    EXPECT_EQ(premier.taille, int32_t(c.plateau.size())) << premier.quoi;
    EXPECT_EQ(premier.vue, c.plateau) << premier.quoi;
    for (const auto& i : temoin.instants) EXPECT_EQ(i.taille, int32_t(c.plateau.size())) << i.quoi;
    EXPECT_EQ(temoin.decomptes, c.decomptes);
    EXPECT_EQ(temoin.reponses, c.decomptes);
    EXPECT_EQ(test::Plateau(f), c.plateau);
  }
}

}  // namespace
}  // namespace tessaro
