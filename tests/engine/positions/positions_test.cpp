// The position files: every case of every file in this folder is one test. The engine is set up
// on the case's board at its level, the reader is asked, and its answer must be the expected
// one; a case marked as a known failure is reported (skipped) instead of failing. A file that
// cannot be read fails one test that names the file and the line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/etat.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"
#include "tests/engine/positions/fichierpositions.h"
#include "tests/engine/positions/lecteurs.h"

namespace moteur::positions {
namespace {

// A case, or the fault that kept a file from being read.
struct TEntree {
  TCasPosition cas;
  std::string erreur;
  std::string nomtest;
};

std::string identifiant(std::string_view s) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) r += c;
  return r;
}

// Every case of every file of the folder, files in name order.
std::vector<TEntree> entrees(const std::filesystem::path& dossier) {
  namespace fs = std::filesystem;
  std::vector<fs::path> fichiers;
  for (const fs::directory_entry& e : fs::directory_iterator(dossier))
    if (e.path().extension() == ".txt") fichiers.push_back(e.path());
  std::sort(fichiers.begin(), fichiers.end());
  std::vector<TEntree> v;
  for (const fs::path& f : fichiers) {
    const std::string nom = f.filename().string();
    std::ifstream flux(f);
    std::stringstream texte;
    texte << flux.rdbuf();
    try {
      for (TCasPosition& cas : litpositions(texte.str(), nom)) {
        // Named after the case, so that a test keeps its name when cases are added above it;
        // two names that differ only in punctuation get the line too.
        std::string test = identifiant(f.stem().string()) + "_" + identifiant(cas.nom);
        for (const TEntree& e : v)
          if (e.nomtest == test) test += "_" + std::to_string(cas.ligne);
        v.push_back({std::move(cas), "", test});
      }
    } catch (const std::exception& e) {
      v.push_back({{}, e.what(), identifiant(f.stem().string()) + "_unreadable"});
    }
  }
  return v;
}

// A case prints as its place in its file.
void PrintTo(const TEntree& entree, std::ostream* os) {
  *os << (entree.erreur.empty() ? entree.cas.fichier + ":" + std::to_string(entree.cas.ligne)
                                : entree.erreur);
}

class Positions : public ::testing::TestWithParam<TEntree> {};

TEST_P(Positions, ReaderGivesTheExpectedAnswer) {
  const TEntree& entree = GetParam();
  if (!entree.erreur.empty()) FAIL() << entree.erreur;
  const TCasPosition& cas = entree.cas;
  SCOPED_TRACE(cas.fichier + ":" + std::to_string(cas.ligne) + ": " + cas.nom);
  essai::prepare(cas.taille, &cas.goban, cas.niveau);
  const TInfoChaines chainesavant = infochaines;
  const TLecteur& lecteur = lecteurs().at(cas.lecteur);
  const std::string reponse = lecteur.lit(cas.point, cas.camp) ? lecteur.oui : lecteur.non;
  // Every reader gives the position back as it found it.
  EXPECT_EQ(tessaro::test::diagramFromBoard(gobancourant, cas.taille), cas.diagramme);
  EXPECT_TRUE(infochaines == chainesavant);
  if (cas.echecconnu.empty()) {
    EXPECT_EQ(reponse, cas.attendu) << "\n" << cas.diagramme;
  } else if (reponse != cas.attendu) {
    GTEST_SKIP() << "known failure (" << cas.echecconnu << "): " << cas.lecteur << " answers "
                 << reponse << ", a player says " << cas.attendu;
  } else {
    GTEST_SKIP() << "marked as a known failure but now answers " << reponse << ": drop the marker";
  }
}

INSTANTIATE_TEST_SUITE_P(Fichiers, Positions, ::testing::ValuesIn(entrees(TESSARO_POSITIONS_DIR)),
                         [](const auto& info) { return info.param.nomtest; });

// The reader of the files: a good case in full, then one fault per line kind, each reported
// with its file and line.
TEST(FichierPositions, ReadsACaseInFull) {
  const std::vector<TCasPosition> cas = litpositions(R"(# a comment
case White stone in a ladder
...
.XO
..X
query lecturetactique 2,3 white 7
expect captured
known-failure reads too shallow

case Second
X.
.O
query statutchaine 2,2 black 1
expect alive
)",
                                                     "f.txt");
  ASSERT_EQ(cas.size(), 2u);
  EXPECT_EQ(cas[0].fichier, "f.txt");
  EXPECT_EQ(cas[0].ligne, 2);
  EXPECT_EQ(cas[0].nom, "White stone in a ladder");
  EXPECT_EQ(cas[0].taille, 3);
  EXPECT_EQ(cas[0].diagramme, "...\n.XO\n..X\n");
  // Lines are x, characters y.
  EXPECT_EQ(cas[0].goban[indice(2, 3)], blanc);
  EXPECT_EQ(cas[0].goban[indice(3, 2)], vide);
  EXPECT_EQ(cas[0].lecteur, "lecturetactique");
  EXPECT_EQ(cas[0].point, (TPoint{2, 3}));
  EXPECT_EQ(cas[0].camp, blanc);
  EXPECT_EQ(cas[0].niveau, 7);
  EXPECT_EQ(cas[0].attendu, "captured");
  EXPECT_EQ(cas[0].echecconnu, "reads too shallow");
  EXPECT_EQ(cas[1].ligne, 10);
  EXPECT_EQ(cas[1].camp, noir);
  EXPECT_EQ(cas[1].niveau, 1);
  EXPECT_TRUE(cas[1].echecconnu.empty());
}

TEST(FichierPositions, MalformedFilesNameFileAndLine) {
  const std::string bon = "case c\nX.\n.O\nquery statutchaine 1,1 black 5\nexpect dead\n";
  struct Cas {
    std::string texte;
    std::string message;  // expected start of the error
  };
  const Cas cas[] = {
      {"", "f.txt:1: no case in the file"},
      {"# only a comment\n", "f.txt:1: no case in the file"},
      {"X.\n.O\n", "f.txt:1: 'X.' before the first case"},
      {"case\nX.\n", "f.txt:1: a case needs a name"},
      {"case c\nX.\n.Z\n", "f.txt:3: a board holds only X, O and '.', not 'Z'"},
      {"case c\nX..\n.O\n", "f.txt:3: this board line has 2 points, the first one 3"},
      {"case c\nX.\n.O\n..\n", "f.txt:4: more board lines than points a line"},
      {"case c\nX..\n.O.\nquery statutchaine 1,1 black 5\nexpect dead\n",
       "f.txt:2: case 'c': the board has 2 lines of 3 points"},
      {"case c\nquery statutchaine 1,1 black 5\nexpect dead\n", "f.txt:1: case 'c' has no board"},
      {"case c\nX.\n.O\nexpect dead\n", "f.txt:1: case 'c' has no query"},
      {"case c\nX.\n.O\nquery statutchaine 1,1 black 5\n", "f.txt:1: case 'c' has no expect"},
      {"case c\nX.\n.O\nquery lecturemagique 1,1 black 5\n",
       "f.txt:4: unknown reader 'lecturemagique' (known: "},
      {"case c\nX.\n.O\nquery statutchaine 1;1 black 5\n", "f.txt:4: the point '1;1' is not x,y"},
      {"case c\nX.\n.O\nquery statutchaine 1,1 red 5\n",
       "f.txt:4: the side is black or white, not 'red'"},
      {"case c\nX.\n.O\nquery statutchaine 1,1 black 11\n",
       "f.txt:4: the level is 1 to 10, not '11'"},
      {"case c\nX.\n.O\nquery statutchaine 1,1 black\n",
       "f.txt:4: query takes: reader x,y black|white level"},
      {"case c\nX.\n.O\nquery statutchaine 3,1 black 5\nexpect dead\n",
       "f.txt:4: the point 3,1 is off the 2 x 2 board"},
      {"case c\nX.\n.O\nquery statutchaine 1,2 black 5\nexpect dead\n",
       "f.txt:4: the point 1,2 is empty; statutchaine reads a stone"},
      {"case c\nX.\n.O\nquery statutchaine 1,1 black 5\nexpect captured\n",
       "f.txt:5: 'captured' is not an answer of statutchaine (dead or alive)"},
      {bon + "query statutchaine 1,1 black 5\n", "f.txt:6: a second query in one case"},
      {bon + "expect alive\n", "f.txt:6: a second expect in one case"},
      {bon + "XO\n", "f.txt:6: a board line after the query or the answer"},
      {bon + "known-failure\n", "f.txt:6: known-failure needs the reason"},
      {bon + "expected dead\n", "f.txt:6: unknown line 'expected dead'"},
      {bon + "case d\n", "f.txt:6: case 'd' has no board"},
      {bon + "case c\n", "f.txt:6: a second case named 'c' (line 1)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    try {
      litpositions(c.texte, "f.txt");
      ADD_FAILURE() << "read without error";
    } catch (const TErreurPositions& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
}

// A malformed file among good ones becomes one entry that carries its fault; the good file's
// cases are all there.
TEST(FichierPositions, AMalformedFileInTheFolderIsOneFailingEntry) {
  namespace fs = std::filesystem;
  const fs::path dossier =
      fs::temp_directory_path() / ("tessaro_positions_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  std::ofstream(dossier / "a.txt")
      << "case c\nX.\n.O\nquery statutchaine 1,1 black 5\nexpect dead\n"
         "case d\nX.\n.O\nquery statutchaine 2,2 black 5\nexpect dead\n";
  std::ofstream(dossier / "b.txt") << "# bad\ncase e\nX.\n.Q\n";
  std::ofstream(dossier / "notes.md") << "not a case file\n";
  const std::vector<TEntree> v = entrees(dossier);
  fs::remove_all(dossier);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].nomtest, "a_c");
  EXPECT_EQ(v[1].nomtest, "a_d");
  EXPECT_EQ(v[2].nomtest, "b_unreadable");
  EXPECT_EQ(v[2].erreur, "b.txt:4: a board holds only X, O and '.', not 'Q'");
}

}  // namespace
}  // namespace moteur::positions
