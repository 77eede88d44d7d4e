// Saved games: byte-exact round trips, the exact file layout, and a table of malformed and
// damaged files that must each be refused with the current game left exactly as it was, or
// loaded whole.

#include "app/fichierpartie.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/lecturefichier.h"
#include "hote_enregistreur.h"
#include "tests/common/restes.h"
#include "widgets/unifiles.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::date;
using test::processusFini;
using moteur::blanc;
using moteur::noir;

std::string utf16(const std::vector<std::string>& lines) {
  std::string out = "\xFF\xFE";
  for (const std::string& l : lines) {
    for (char c : l + "\r\n") {
      out.push_back(c);
      out.push_back('\0');
    }
  }
  return out;
}

// The header of a 9 x 9 Go file, and such a file with these lines after it.
const std::vector<std::string> kEnteteGo = {"Tessaro3D Go File", "Size 9",        "Komi 6.5",
                                            "Handicap 0",        "Rule Japanese", "Level 1",
                                            "Tessaro3D is White"};
std::string go(const std::vector<std::string>& suite) {
  std::vector<std::string> l = kEnteteGo;
  l.insert(l.end(), suite.begin(), suite.end());
  return utf16(l);
}

// Texts that show their number and where the values go, so that a test sees which text a
// message came from and what was put into it.
class HoteTextes : public test::HoteEnregistreur {
 public:
  std::u16string Text(int32_t n) override { return HoteEnregistreur::Text(n) + u"[%s][%s]"; }
};

// The moves and passes of the game's record (set-up stones are no moves).
int32_t coups(const TPartie& p) {
  int32_t n = 0;
  for (const TArbre* node = p.ArbrePartie.get(); node; node = node->PremierFils.get())
    if (node->Donnees.Genre == genreCoupNoir || node->Donnees.Genre == genreCoupBlanc) ++n;
  return n;
}

class Fichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessaro_saves_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path ecrit(const std::string& name, const std::string& bytes) {
    const fs::path f = dir / name;
    std::ofstream(f, std::ios::binary) << bytes;
    return f;
  }

  void joue(TPartie& p, int x, int y, uint8_t c) {
    TListePrises prises;
    ASSERT_EQ(p.PlayMove(x, y, c, prises, false), coupJoue) << x << "," << y;
  }

  std::string sauve(const TPartie& p, const std::string& name) {
    std::string error;
    const fs::path f = dir / name;
    const bool ok = p.ConfigJeu.Game == jeuGo
                        ? SaveGoGame(f, *p.ArbrePartie, p.ConfigJeu, hote, error)
                        : SaveAtariGoGame(f, *p.ArbrePartie, p.ConfigJeu, hote, error);
    EXPECT_TRUE(ok) << error;
    return ReadFileBytes(f);
  }

  // On 9x9 Go, an old game (black at 3-3) and a new one that goes on from it (4-4, 5-5).
  void ancienneEtNouvelle(TPartie& ancienne, TPartie& nouvelle) {
    TConfig2 c;
    c.Game = jeuGo;
    c.Size = 9;
    ASSERT_TRUE(ancienne.StartGame(c));
    joue(ancienne, 3, 3, noir);
    ASSERT_TRUE(nouvelle.StartGame(c));
    joue(nouvelle, 3, 3, noir);
    joue(nouvelle, 4, 4, blanc);
    joue(nouvelle, 5, 5, noir);
  }

  // Save, load into a fresh game, save again: the bytes must not change.
  void allerRetour(const TPartie& p) {
    const std::string premier = sauve(p, "first.t3d");
    HoteTextes h2;
    TPartie relue(h2);
    TConfig2 edite;
    std::string error;
    ASSERT_TRUE(LoadGameInto(relue, dir / "first.t3d", edite, error)) << error;
    EXPECT_EQ(relue.PlateauJeu, p.PlateauJeu);
    EXPECT_EQ(relue.TraitPartie, p.TraitPartie);
    EXPECT_EQ(relue.HistoriqueCoupsPartie, p.HistoriqueCoupsPartie);
    EXPECT_EQ(sauve(relue, "second.t3d"), premier);
  }

  fs::path dir;
  HoteTextes hote;
};

TEST_F(Fichiers, GoWithHandicapRoundTripsByteForByte) {
  TPartie p(hote);
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 9;
  c.Komi = "0.5";
  c.Rule = regleChinoise;
  c.Handicap = 3;
  c.Level = 4;
  c.Begin = true;
  ASSERT_TRUE(p.StartGame(c));
  joue(p, 5, 5, blanc);
  joue(p, 4, 5, noir);
  joue(p, 0, 0, blanc);
  joue(p, 6, 6, noir);
  allerRetour(p);

  // The exact file: FF FE, UTF-16LE, CR LF after every line.
  EXPECT_EQ(ReadFileBytes(dir / "first.t3d"),
            utf16({"Tessaro3D Go File", "Size 9", "Komi 0.5", "Handicap 3", "Rule Chinese",
                   "Level 4", "Tessaro3D is White", "W 5 5", "B 4 5", "W 0 0", "B 6 6"}));
  EXPECT_EQ(ReadFileBytes(dir / "first.t3d").substr(0, 8), std::string("\xFF\xFET\0e\0s\0", 8));
}

// A peer may send a komi text the game does not know ("5,5"): the game keeps the komi it had,
// and its record must say that komi, or the saved game could never be loaded again.
TEST_F(Fichiers, AnUnknownKomiTextIsSavedAsTheKomiPlayed) {
  TPartie p(hote);
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 9;
  c.Komi = "0.5";
  ASSERT_TRUE(p.StartGame(c));
  c.Komi = "5,5";
  ASSERT_TRUE(p.StartGame(c));
  ASSERT_DOUBLE_EQ(p.ConfigMoteur.komi, 0.5);
  joue(p, 3, 3, noir);
  allerRetour(p);
  const std::string octets = ReadFileBytes(dir / "first.t3d");
  EXPECT_NE(octets.find(utf16({"Komi 0.5"}).substr(2)), std::string::npos);
}

TEST_F(Fichiers, AtariGoCrosscutTypeOneRoundTrips) {
  TPartie p(hote);
  TConfig2 c;
  c.Game = jeuAtariGo;
  c.Size = 7;
  c.Crosscut = true;
  c.CrosscutType = 1;
  c.Begin = false;
  c.Opponent = adversaireReseau;
  ASSERT_TRUE(p.StartGame(c));
  joue(p, 2, 2, noir);
  joue(p, 0, 0, blanc);
  joue(p, 5, 5, noir);
  allerRetour(p);
  EXPECT_EQ(ReadFileBytes(dir / "first.t3d"),
            utf16({"Tessaro3D AtariGo File", "Size 7", "Crosscut Yes", "CrossCutType 1", "Level 1",
                   "Tessaro3D is Black", "B 2 2", "W 0 0", "B 5 5"}));
}

TEST_F(Fichiers, CrosscutTypeIsReadOnEverySize) {
  TArbre root;
  TConfig2 s;
  std::string error;
  ASSERT_TRUE(LoadGameFile(
      ecrit("a.t3d", utf16({"Tessaro3D AtariGo File", "Size 8", "Crosscut Yes", "CrossCutType 1",
                            "Level 7", "Tessaro3D is White", "B 0 0"})),
      root, s, hote, error))
      << error;
  EXPECT_EQ(s.CrosscutType, 1);
  EXPECT_EQ(s.Size, 8);
  EXPECT_EQ(s.Level, 7);
  EXPECT_TRUE(s.Crosscut);
  // root, game information, crosscut setup, the pass
  const TArbre* pass = root.PremierFils->PremierFils->PremierFils.get();
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->Donnees.Genre, genreCoupNoir);
  EXPECT_EQ(pass->Donnees.Coup->X, 0);
}

TEST_F(Fichiers, ReplayFillsCapturedStones) {
  TArbre root;
  TConfig2 s;
  std::string error;
  ASSERT_TRUE(LoadGameFile(ecrit("c.t3d", utf16({"Tessaro3D Go File", "Size 9", "Komi 6.5",
                                                 "Handicap 0", "Rule Japanese", "Level 1",
                                                 "Tessaro3D is White", "B 1 2", "W 1 1", "B 2 1"})),
                           root, s, hote, error))
      << error;
  const TArbre* b3 = root.PremierFils->PremierFils->PremierFils->PremierFils->PremierFils.get();
  ASSERT_TRUE(b3);
  EXPECT_EQ(b3->Donnees.NumeroCoup, 5);
  ASSERT_EQ(b3->Donnees.PierresCapturees.Count(), 1);
  EXPECT_EQ(b3->Donnees.PierresCapturees.Coup(0)->X, 1);
  EXPECT_EQ(b3->Donnees.PierresCapturees.Coup(0)->Couleur, blanc);
}

enum class Genre { Octets, Tube, Dossier };

struct Mauvais {
  const char* nom;
  std::string bytes;
  int32_t charge = -1;    // -1: refused; otherwise the file loads whole, with this many moves
  std::string message{};  // when given, how the refusal's message starts
  Genre genre = Genre::Octets;
};

TEST_F(Fichiers, MalformedFilesAreRefusedAndTheGameStaysAsItWas) {
  auto remplace = [&](size_t i, std::string line) {
    std::vector<std::string> l = kEnteteGo;
    l[i] = std::move(line);
    return utf16(l);
  };
  const std::string bon = go({"B 3 3"});
  const std::string nul(1, '\0');
  const std::vector<Mauvais> cas = {
      {"empty file", "", -1, "text127"},
      {"header only", utf16({"Tessaro3D Go File"}), -1, "text127"},
      {"unknown header", utf16({"Tessaro3D Chess File", "Size 9"}), -1, "text127"},
      {"header of 8-bit text", "Tessaro3D Go File\r\nSize 9\r\nB 3 3",
       1},  // no mark: read as 8-bit
      {"size not a number", remplace(1, "Size nine"), -1, "text132[2][nine]"},
      {"size not playable in Go", remplace(1, "Size 7"), -1, "text133[2][7]"},
      {"size too large", remplace(1, "Size 99999999999"), -1, "text132[2][99999999999]"},
      {"unknown komi", remplace(2, "Komi 7.5"), -1, "text135[3][7.5]"},
      {"bad handicap", remplace(3, "Handicap 12"), -1, "text139[4][12]"},
      {"unknown rule", remplace(4, "Rule Korean"), -1, "text136[5][Korean]"},
      {"bad level", remplace(5, "Level 3"), -1, "text137[6][3]"},
      {"bad side line", remplace(6, "Tessaro3D is Purple"), -1, "text138[7]"},
      {"move off the board", go({"B 10 3"}), -1, "text143[8][B 10 3]"},
      {"move with y 0", go({"B 3 0"})},
      {"negative move", go({"B -1 3"})},
      {"move with one number", go({"B 3"}), -1, "text142[8][B 3]"},
      {"pass off the board", go({"B 0 12"})},
      {"occupied point in replay", go({"B 3 3", "W 3 3"}), -1, "text147[2][W 3 3]"},
      {"wrong turn in replay", go({"B 3 3", "B 4 4"}), -1, "text147[2][B 4 4]"},
      {"move after the game ended", go({"B 0 0", "W 0 0", "B 3 3"}), -1, "text147[3][B 3 3]"},
      {"size given twice", go({"Size 13", "B 3 3"}), -1, "text130[8][Size]"},
      {"setting after the moves", utf16({"Tessaro3D Go File", "B 3 3", "Size 9"}), -1,
       "text131[3][Size]"},
      {"truncated UTF-16", bon.substr(0, bon.size() - 1), -1, "text125"},
      {"malformed UTF-8", "\xEF\xBB\xBFTessaro3D Go File\r\nSize 9\r\n\xC3", -1, "text126"},
      {"bad crosscut type",
       utf16({"Tessaro3D AtariGo File", "Size 7", "Crosscut Yes", "CrossCutType 2"}), -1,
       "text141[4][2]"},
      {"bad crosscut", utf16({"Tessaro3D AtariGo File", "Size 7", "Crosscut Maybe"}), -1,
       "text140[3]"},
      {"Atari Go size too large", utf16({"Tessaro3D AtariGo File", "Size 13"}), -1,
       "text134[2][13]"},
      // A NUL would end the text there and load the game short.
      {"NUL before a move, 8-bit", "Tessaro3D Go File\nSize 9\nB 3 3\n" + nul + "W 4 4\nB 5 5\n",
       -1, "text89"},
      {"NUL in the header, UTF-16", remplace(1, "Size" + nul + " 9"), -1, "text89"},
      {"NUL after the last line, UTF-16", bon + nul + nul, -1, "text89"},
      // A save rewritten in place and cut short leaves its first byte a NUL until the end.
      {"save cut short in place", nul + bon.substr(1), -1, "text89"},
      {"NUL in UTF-8 with a mark", "\xEF\xBB\xBFTessaro3D Go File\nSize 9\nB 3 3\n" + nul, -1,
       "text89"},
      // Blanks of any kind separate words; blank lines hold nothing.
      {"moves separated by tabs", "Tessaro3D Go File\nSize 9\nB 3 3\nW\t4\t4\nB\t5\t5\n", 3},
      {"runs of blanks and blank lines", go({"B  3 \t 3", "", "  W 4 4  ", " \t ", "B\t\t5 5"}), 3},
      {"tabs in the header",
       utf16({"Tessaro3D AtariGo File", "Size\t7", "Crosscut\tYes", "CrossCutType\t1",
              "Tessaro3D\tis\tBlack", "B 2 2"}),
       1},
      // Among the moves, a line that is not a move is refused by its number, never passed over.
      {"unknown line among the moves", go({"B 3 3", "X 4 4", "B 5 5"}), -1, "text90[9][X 4 4]"},
      {"lower-case move", go({"B 3 3", "w 4 4"}), -1, "text90[9][w 4 4]"},
      {"vertical tab is no blank", go({"B 3 3", "W\v4 4"}), -1, "text90[9][W\v4 4]"},
      {"move with a word too many", go({"B 3 3 3"}), -1, "text90[8][B 3 3 3]"},
      {"long damaged line shown cut", go({"B 3 3", std::string(60, 'x')}), -1,
       "text90[9][" + std::string(40, 'x') + "\xE2\x80\xA6]"},
      // Before the first move too: a line that starts with no word of a setting is a damaged
      // move, and the game would load short without it.
      {"damaged first move",
       go({"B\xA0"
           "1 1"}),
       -1,
       "text90[8][B\xC2\xA0"
       "1 1]"},
      {"damaged first move, then a move",
       go({"B\xA0"
           "3 3",
           "W 4 4"}),
       -1,
       "text90[8][B\xC2\xA0"
       "3 3]"},
      {"digit for a letter before the moves", go({"8 3 3", "W 4 4"}), -1, "text90[8][8 3 3]"},
      {"one letter before the moves", go({"X 3 3"}), -1, "text90[8][X 3 3]"},
      {"stray characters before the moves", go({"#!"}), -1, "text90[8][#!]"},
      // A first word of two letters or more is no setting either: the damaged move would be
      // lost, and with it the whole game when it is the only move.
      {"two-letter first word, the only move", go({"BB 3 3"}), -1, "text90[8][BB 3 3]"},
      {"two-letter first word after a handicap",
       utf16({"Tessaro3D Go File", "Size 9", "Komi 0.5", "Handicap 2", "Rule Japanese", "Level 1",
              "Tessaro3D is White", "WW 5 5"}),
       -1, "text90[8][WW 5 5]"},
      {"damaged first word, then moves", go({"Wh 3 3", "B 4 4"}), -1, "text90[8][Wh 3 3]"},
      {"a word no version writes", go({"Comment a fine game", "B 3 3"}), -1,
       "text90[8][Comment a fine game]"},
      {"an unknown word before the moves of Atari Go",
       utf16({"Tessaro3D AtariGo File", "Size 7", "Crosscut Yes", "CrossCutType 0", "Level 1",
              "Tessaro3D is White", "Size2 7", "B 2 2"}),
       -1, "text90[7][Size2 7]"},
      {"Atari Go settings in Go are passed over",
       go({"Crosscut Yes", "CrossCutType 1", "", "B 3 3"}), 1},
      {"blank lines before the moves", go({"", " \t ", "B 3 3", "W 4 4"}), 2},
      {"Go settings in Atari Go are passed over",
       utf16({"Tessaro3D AtariGo File", "Size 7", "Komi 6.5", "Rule Chinese", "B 2 2"}), 1},
      {"file too large", bon + std::string((size_t(1) << 20) + 1 - bon.size(), ' '), -1, "text87"},
      // Not a regular file: refused before reading, without waiting for a writer.
      {"named pipe", "", -1, "text88", Genre::Tube},
      {"directory", "", -1, "text88", Genre::Dossier},
  };

  // A game in progress that nothing may touch.
  TPartie p(hote);
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 13;
  c.Handicap = 2;
  auto enCours = [&] {
    ASSERT_TRUE(p.StartGame(c));
    joue(p, 7, 7, blanc);
    joue(p, 6, 6, noir);
  };
  enCours();

  int numero = 0;
  for (const Mauvais& m : cas) {
    const fs::path f = dir / ("bad" + std::to_string(++numero) + ".t3d");
    if (m.genre == Genre::Tube) {
      ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    } else if (m.genre == Genre::Dossier) {
      fs::create_directory(f);
    } else {
      ecrit(f.filename().string(), m.bytes);
    }
    const moteur::TPlateau plateau = p.PlateauJeu;
    const moteur::THistoriqueCoups historique = p.HistoriqueCoupsPartie;
    const TConfig2 config = p.ConfigJeu;
    const TArbre* noeud = p.NoeudCourant;
    const TArbre* arbre = p.ArbrePartie.get();
    const size_t appels = hote.appels.size();
    TConfig2 edite = c;
    std::string error;
    const bool ok = LoadGameInto(p, f, edite, error);
    if (m.charge >= 0) {
      // Loaded whole; then a game in progress is set up again for the next cases.
      EXPECT_TRUE(ok) << m.nom << ": " << error;
      EXPECT_EQ(coups(p), m.charge) << m.nom;
      enCours();
      continue;
    }
    EXPECT_FALSE(ok) << m.nom;
    EXPECT_FALSE(error.empty()) << m.nom;
    if (!m.message.empty()) {
      EXPECT_EQ(error.substr(0, m.message.size()), m.message) << m.nom;
    }
    EXPECT_EQ(edite, c) << m.nom;
    EXPECT_EQ(p.PlateauJeu, plateau) << m.nom;
    EXPECT_EQ(p.HistoriqueCoupsPartie, historique) << m.nom;
    EXPECT_EQ(p.ConfigJeu, config) << m.nom;
    EXPECT_EQ(p.NoeudCourant, noeud) << m.nom;
    EXPECT_EQ(p.ArbrePartie.get(), arbre) << m.nom;
    EXPECT_EQ(hote.appels.size(), appels) << m.nom;
  }
  std::string error;
  TConfig2 edite = c;
  EXPECT_FALSE(LoadGameInto(p, dir / "missing.t3d", edite, error));
  EXPECT_EQ(error, "text109[" + (dir / "missing.t3d").string() + "][text116[%s][%s]]");
}

// The record readers give the same refusals as the Load action, from the texts they are given.
TEST_F(Fichiers, RecordReadersRefuseDamagedFilesWhole) {
  TArbre root;
  TConfig2 s;
  s.Size = 13;
  const TConfig2 avant = s;
  std::string error;
  EXPECT_FALSE(
      LoadGoGame(ecrit("n.t3d", std::string("Tessaro3D Go File\nSize 9\nB 3 3\n\0W 4 4\n", 38)),
                 root, s, hote, error));
  EXPECT_EQ(error.substr(0, 6), "text89");
  EXPECT_FALSE(LoadGameFile(ecrit("t.t3d", "Tessaro3D Go File\nSize 9\nB 3 3\nW 4 4 ;\n"), root, s,
                            hote, error));
  EXPECT_EQ(error, "text90[4][W 4 4 ;]");
  fs::create_directory(dir / "d.t3d");
  EXPECT_FALSE(LoadAtariGoGame(dir / "d.t3d", root, s, hote, error));
  EXPECT_EQ(error.substr(0, 6), "text88");
  // A game of the other kind.
  const fs::path go = ecrit("go.t3d", "Tessaro3D Go File\nSize 9\nB 3 3\n");
  EXPECT_FALSE(LoadAtariGoGame(go, root, s, hote, error));
  EXPECT_EQ(error, "text129[%s][%s]");
  EXPECT_FALSE(
      LoadGoGame(ecrit("ag.t3d", "Tessaro3D AtariGo File\nSize 7\n"), root, s, hote, error));
  EXPECT_EQ(error, "text128[%s][%s]");
  EXPECT_EQ(s, avant);
  EXPECT_FALSE(root.PremierFils);
}

enum class Lecteur { Charger, Fichier, AtariGo };  // the Load action, LoadGameFile, LoadAtariGoGame

struct Copies {
  const char* nom;
  std::string fichier;  // the refused file's bytes; empty: there is no file
  std::vector<std::pair<std::string, std::string>> aCote;  // name and bytes, oldest first
  Lecteur lecteur;
  std::string refus;   // the refusal as it is
  std::string nommee;  // the copy the message names; empty: none
  bool autreNom = false;  // the file has a second name (a hard link) beside it
  bool ailleurs = false;  // the message says its copy may sit beside another of its names
};

// A file refused as a save cut short in place leaves it (its first byte a NUL), beside the
// copy of its new content: the refusal names the newest copy that the same reader takes, so
// that the player can find the game. A copy cut short, refused, another file's or one a
// running process may still be writing is not named, and the message stays as it was.
TEST_F(Fichiers, ARefusalNamesTheCopyASaveCutShortLeftBesideTheFile) {
  const std::string coupe = std::string(1, '\0') + go({"B 7 7"}).substr(1);
  const std::string neuf = go({"B 3 3", "W 4 4", "B 5 5"});
  const std::string autre = go({"B 3 3"});
  const std::string tronque = neuf.substr(0, neuf.size() - 1);
  const std::string rejouee = go({"B 3 3", "W 3 3"});  // read, then refused by the replay
  const std::string atari = utf16({"Tessaro3D AtariGo File", "Size 7", "Crosscut Yes",
                                   "CrossCutType 0", "Level 1", "Tessaro3D is White", "B 2 2"});
  const std::string fini = std::to_string(processusFini());
  auto copie = [&](const std::string& pid, int n) {
    return ".g.t3d." + pid + "." + std::to_string(n) + ".tmp";
  };
  const std::string nul89 = "text89[%s][%s]";
  const std::vector<Copies> cas = {
      {"no copy beside", coupe, {}, Lecteur::Charger, nul89, ""},
      {"a whole copy", coupe, {{copie(fini, 0), neuf}}, Lecteur::Charger, nul89, copie(fini, 0)},
      {"a copy cut short", coupe, {{copie(fini, 0), tronque}}, Lecteur::Charger, nul89, ""},
      {"a damaged copy", coupe, {{copie(fini, 0), coupe}}, Lecteur::Charger, nul89, ""},
      {"two whole copies: the newer", coupe, {{copie(fini, 1), autre}, {copie(fini, 2), neuf}},
       Lecteur::Charger, nul89, copie(fini, 2)},
      {"the newer copy cut short: the older", coupe,
       {{copie(fini, 1), autre}, {copie(fini, 2), tronque}}, Lecteur::Charger, nul89,
       copie(fini, 1)},
      {"a copy whose replay is refused", coupe, {{copie(fini, 0), rejouee}}, Lecteur::Charger,
       nul89, ""},
      {"the same copy, for the record reader", coupe, {{copie(fini, 0), rejouee}},
       Lecteur::Fichier, nul89, copie(fini, 0)},
      {"the Atari Go reader passes over the newer Go copy", coupe,
       {{copie(fini, 1), atari}, {copie(fini, 2), neuf}}, Lecteur::AtariGo, nul89,
       copie(fini, 1)},
      {"a copy a running process may be writing", coupe,
       {{copie(std::to_string(::getppid()), 0), neuf}}, Lecteur::Charger, nul89, ""},
      {"another file's copy", coupe, {{".h.t3d." + fini + ".0.tmp", neuf}}, Lecteur::Charger,
       nul89, ""},
      {"a name of another form", coupe, {{copie(fini, 0) + ".bak", neuf}}, Lecteur::Charger, nul89,
       ""},
      // The first save of a new file, cut short before the copy took its name.
      {"no file, a whole copy", "", {{copie(fini, 0), neuf}}, Lecteur::Charger, "", copie(fini, 0)},
      // A file with other names: its save may have gone through one of them.
      {"another name, no copy beside this one", coupe, {}, Lecteur::Charger, nul89, "", true,
       true},
      {"another name, a whole copy beside this one", coupe, {{copie(fini, 0), neuf}},
       Lecteur::Charger, nul89, copie(fini, 0), true},
      {"another name, refused for another reason", "Size 9\r\n", {}, Lecteur::Charger,
       "text127[%s][%s]", "", true},
  };
  TPartie p(hote);
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 13;
  ASSERT_TRUE(p.StartGame(c));
  joue(p, 7, 7, noir);
  int numero = 0;
  for (const Copies& k : cas) {
    const fs::path d = dir / "copies" / std::to_string(++numero);
    fs::create_directories(d);
    const fs::path f = d / "g.t3d";
    if (!k.fichier.empty()) std::ofstream(f, std::ios::binary) << k.fichier;
    if (k.autreNom) fs::create_hard_link(f, d / "other.t3d");
    int age = 100 * static_cast<int>(k.aCote.size());
    for (const auto& [nom, octets] : k.aCote) {
      std::ofstream(d / nom, std::ios::binary) << octets;
      date(d / nom, age);
      age -= 100;
    }
    const std::string refus =
        k.fichier.empty() ? "text109[" + f.string() + "][text116[%s][%s]]" : k.refus;
    std::string attendu =
        k.nommee.empty() ? refus : "text171[" + refus + "][" + (d / k.nommee).string() + "]";
    if (k.ailleurs) attendu = "text172[" + refus + "][%s]";
    std::string error;
    TConfig2 edite = c;
    TArbre root;
    bool ok = true;
    if (k.lecteur == Lecteur::Charger) {
      ok = LoadGameInto(p, f, edite, error);
      EXPECT_EQ(coups(p), 1) << k.nom;
    } else if (k.lecteur == Lecteur::Fichier) {
      ok = LoadGameFile(f, root, edite, hote, error);
    } else {
      ok = LoadAtariGoGame(f, root, edite, hote, error);
    }
    EXPECT_FALSE(ok) << k.nom;
    EXPECT_EQ(error, attendu) << k.nom;
    EXPECT_EQ(edite, c) << k.nom;
  }
}

// A save of a game with two names, rewritten in place and killed at each step: the file
// holds the old game or is refused, and then the refusal names the copy beside it, which
// loads as the new game; the next save leaves the file and its other name alone beside it.
TEST_F(Fichiers, ASaveCutShortLeavesTheNewGameBesideItUntilTheNextSave) {
  TPartie ancienne(hote);
  TPartie nouvelle(hote);
  ancienneEtNouvelle(ancienne, nouvelle);
  const TConfig2 c = ancienne.ConfigJeu;
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    const fs::path d = dir / ("cut" + std::to_string(step));
    fs::create_directory(d);
    const fs::path f = d / "g.t3d";
    std::string error;
    ASSERT_TRUE(SaveGoGame(f, *ancienne.ArbrePartie, ancienne.ConfigJeu, hote, error)) << error;
    fs::create_hard_link(f, d / "other.t3d");
    test::sauveEtTueALEtape(
        step, [&] { SaveGoGame(f, *nouvelle.ArbrePartie, nouvelle.ConfigJeu, hote, error); });
    fs::path copie;
    for (const auto& e : fs::directory_iterator(d))
      if (e.path().filename().string().rfind(".g.t3d.", 0) == 0) copie = e.path();
    ASSERT_FALSE(copie.empty());

    HoteTextes h;
    TPartie chargee(h);
    TConfig2 edite = c;
    const bool ok = LoadGameInto(chargee, f, edite, error);
    if (step == 1) {
      // Killed before the file was touched: the old game, whole.
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(coups(chargee), 1);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, "text171[text89[%s][%s]][" + copie.string() + "]");
      // Through the other name, the copy is not beside it: the message says where to look.
      EXPECT_FALSE(LoadGameInto(chargee, d / "other.t3d", edite, error));
      EXPECT_EQ(error, "text172[text89[%s][%s]][%s]");
    }
    TPartie gardee(h);
    ASSERT_TRUE(LoadGameInto(gardee, copie, edite, error)) << error;
    EXPECT_EQ(gardee.PlateauJeu, nouvelle.PlateauJeu);
    EXPECT_EQ(coups(gardee), 3);

    ASSERT_TRUE(SaveGoGame(f, *gardee.ArbrePartie, gardee.ConfigJeu, hote, error)) << error;
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(d)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"g.t3d", "other.t3d"}));
    TPartie relue(h);
    ASSERT_TRUE(LoadGameInto(relue, d / "other.t3d", edite, error)) << error;
    EXPECT_EQ(relue.PlateauJeu, nouvelle.PlateauJeu);
  }
}

// Two saved games whose names agree over more than a temporary name keeps of them (82 times
// U+68CB, then _1.t3d and _2.t3d: 252 bytes each) keep their copies apart: A's save cut short
// leaves A's new game beside it; B, refused, is refused without a word of it, and B's saves,
// replaced and in place, leave it where it is; A's refusal still names it.
TEST_F(Fichiers, TwoLongNamesWithTheSameBeginningKeepTheirCopiesApart) {
  std::string debut;
  for (int i = 0; i < 82; ++i) debut += "\xE6\xA3\x8B";
  const fs::path a = dir / (debut + "_1.t3d");
  const fs::path b = dir / (debut + "_2.t3d");
  ASSERT_EQ(a.filename().string().size(), 252u);
  TPartie ancienne(hote);
  TPartie nouvelle(hote);
  ancienneEtNouvelle(ancienne, nouvelle);
  const TConfig2 c = ancienne.ConfigJeu;
  std::string error;
  ASSERT_TRUE(SaveGoGame(a, *ancienne.ArbrePartie, ancienne.ConfigJeu, hote, error)) << error;
  fs::create_hard_link(a, dir / "a-other.t3d");
  test::sauveEtTueALEtape(
      2, [&] { SaveGoGame(a, *nouvelle.ArbrePartie, nouvelle.ConfigJeu, hote, error); });
  const std::vector<fs::path> copies = KeptCopies(a);
  ASSERT_EQ(copies.size(), 1u);

  // B refused as a save cut short leaves a file: not a word of A's copy.
  std::ofstream(b, std::ios::binary) << std::string(1, '\0') + go({"B 7 7"}).substr(1);
  HoteTextes h;
  TPartie chargee(h);
  TConfig2 edite = c;
  EXPECT_FALSE(LoadGameInto(chargee, b, edite, error));
  EXPECT_EQ(error, "text89[%s][%s]");
  ASSERT_TRUE(SaveGoGame(b, *nouvelle.ArbrePartie, nouvelle.ConfigJeu, hote, error)) << error;
  fs::create_hard_link(b, dir / "b-other.t3d");
  ASSERT_TRUE(SaveGoGame(b, *ancienne.ArbrePartie, ancienne.ConfigJeu, hote, error)) << error;
  EXPECT_EQ(KeptCopies(b), std::vector<fs::path>{});

  EXPECT_EQ(KeptCopies(a), copies);
  EXPECT_FALSE(LoadGameInto(chargee, a, edite, error));
  EXPECT_EQ(error, "text171[text89[%s][%s]][" + copies[0].string() + "]");
  TPartie gardee(h);
  ASSERT_TRUE(LoadGameInto(gardee, copies[0], edite, error)) << error;
  EXPECT_EQ(gardee.PlateauJeu, nouvelle.PlateauJeu);
}

// The bytes this process has read from files so far (the system's count), or -1.
long long octetsLus() {
  std::ifstream io("/proc/self/io");
  std::string cle;
  long long valeur = -1;
  while (io >> cle >> valeur)
    if (cle == "rchar:") return valeur;
  return -1;
}

// However many copies lie beside a refused file, its refusal reads the newest few only: 300
// copies the reader refuses cost at most a few times the reading of one, in bytes read and in
// copies checked; the newest copy the reader takes is still named, and one behind newer copies
// is not read.
TEST_F(Fichiers, ARefusalReadsOnlyTheNewestFewCopies) {
  const fs::path d = dir / "many";
  fs::create_directory(d);
  const fs::path f = d / "g.t3d";
  std::ofstream(f, std::ios::binary) << std::string(1, '\0') + go({"B 7 7"}).substr(1);
  const std::string fini = std::to_string(processusFini());
  const std::string abimee(64 << 10, 'x');
  auto plante = [&](int n, const std::string& octets, int age) {
    const fs::path p = d / (".g.t3d." + fini + "." + std::to_string(n) + ".tmp");
    std::ofstream(p, std::ios::binary) << octets;
    date(p, age);
    return p;
  };
  int lectures = 0;
  long long octets = 0;
  auto lit = [&](const fs::path& fichier) {
    lectures = 0;
    const long long avant = octetsLus();
    const std::string refus = RefusAvecCopieGardee(hote, fichier, "refused", size_t(1) << 20,
                                                   [&](std::string_view copie) {
                                                     ++lectures;
                                                     return copie == "whole";
                                                   });
    octets = octetsLus() - avant;
    return refus;
  };
  plante(0, abimee, 5000);
  EXPECT_EQ(lit(f), "refused");
  const int lecturesPourUne = lectures;
  const long long octetsPourUne = octets;
  EXPECT_EQ(lecturesPourUne, 1);
  for (int n = 1; n < 300; ++n) plante(n, abimee, 4000 - n);
  EXPECT_EQ(lit(f), "refused");
  EXPECT_GE(lectures, 1);
  EXPECT_LE(lectures, 3 * lecturesPourUne);
  if (octetsPourUne >= 0) {
    EXPECT_GE(octetsPourUne, static_cast<long long>(abimee.size()));
    EXPECT_LE(octets, 3 * octetsPourUne);
  }

  // The newest, whole: named at the first reading.
  const fs::path neuve = plante(300, "whole", 0);
  EXPECT_EQ(lit(f), "text171[refused][" + neuve.string() + "]");
  EXPECT_EQ(lectures, 1);
  // Whole but older than the newest damaged ones: not read, not named.
  fs::remove(neuve);
  plante(301, "whole", 3800);
  EXPECT_EQ(lit(f), "refused");
  EXPECT_LE(lectures, 3);
}

TEST_F(Fichiers, SavingReportsErrorsAndNeverHalfWrites) {
  TPartie p(hote);
  TConfig2 c;
  ASSERT_TRUE(p.StartGame(c));
  std::string error;
  // The message comes from the game's texts, with the file and the reason.
  EXPECT_FALSE(SaveGoGame(dir / "no-such-folder" / "g.t3d", *p.ArbrePartie, c, hote, error));
  EXPECT_EQ(error, "text110[" + (dir / "no-such-folder" / "g.t3d").string() + "][text116[%s][%s]]");

  // A target that cannot be replaced stays as it was, and no temporary file is left.
  fs::create_directories(dir / "taken.t3d");
  error.clear();
  EXPECT_FALSE(SaveGoGame(dir / "taken.t3d", *p.ArbrePartie, c, hote, error));
  EXPECT_TRUE(fs::is_directory(dir / "taken.t3d"));
  size_t fichiers = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++fichiers;
  EXPECT_EQ(fichiers, 1u);

  TArbre vide;
  EXPECT_FALSE(SaveGoGame(dir / "empty.t3d", vide, c, hote, error));
  EXPECT_EQ(error, "text124[%s][%s]");

  // A read-only game is not replaced.
  std::ofstream(dir / "kept.t3d") << "kept";
  fs::permissions(dir / "kept.t3d", fs::perms(0444));
  EXPECT_FALSE(SaveGoGame(dir / "kept.t3d", *p.ArbrePartie, c, hote, error));
  EXPECT_EQ(error, "text111[" + (dir / "kept.t3d").string() + "][%s]");
  EXPECT_EQ(ReadFileBytes(dir / "kept.t3d"), "kept");
}

TEST_F(Fichiers, ChangingTheExtensionNeverReplacesAnotherFileSilently) {
  EXPECT_EQ(SavedGameName("/x/game.txt"), fs::path("/x/game.t3d"));
  EXPECT_EQ(SavedGameName("/x/game"), fs::path("/x/game.t3d"));
  ecrit("game.t3d", "precious");
  EXPECT_TRUE(SaveWouldReplaceOtherFile(dir / "game.txt"));
  EXPECT_FALSE(SaveWouldReplaceOtherFile(dir / "game.t3d"));  // the user chose that name
  EXPECT_FALSE(SaveWouldReplaceOtherFile(dir / "other.txt"));
}

}  // namespace
}  // namespace tessaro
