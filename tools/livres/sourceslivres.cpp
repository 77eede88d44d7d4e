// Reading the authored book sources and turning them into book lines.

#include "tools/livres/sourceslivres.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/moteur.h"

namespace tessaro::livres {

using namespace moteur;

namespace {

// Trims spaces, tabs and carriage returns at both ends; an all-blank line becomes empty.
std::string nettoie(std::string s) {
  const auto debut = s.find_first_not_of(" \t\r");
  if (debut == std::string::npos) return {};
  const auto fin = s.find_last_not_of(" \t\r");
  return s.substr(debut, fin - debut + 1);
}

// A column letter A..T without I: 1..19; 0 for anything else.
int32_t colonne(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'T' || c == 'I') return 0;
  // The letters skip I, so letters after it shift down by one: 'J' gives 9 and 'T' gives 19.
  return c < 'I' ? c - 'A' + 1 : c - 'A';
}

// "D4" -> column 4, row 4, within 1..limite; false for anything else.
bool lispoint(const std::string& mot, int32_t limite, int32_t& c, int32_t& r) {
  // Only a letter followed by one or two digits is accepted.
  if (mot.size() < 2 || mot.size() > 3) return false;
  c = colonne(mot[0]);
  r = 0;
  for (size_t i = 1; i < mot.size(); ++i) {
    if (mot[i] < '0' || mot[i] > '9') return false;
    r = r * 10 + (mot[i] - '0');
  }
  // A leading zero is refused, so "D0" and "D05" fail.
  if (mot[1] == '0') return false;
  // A bad letter leaves c at 0 and fails here.
  return c >= 1 && c <= limite && r >= 1 && r <= limite;
}

// Reads the sequences of one folder: `coin` for joseki (corner points, "family:" lines and
// tenuki), otherwise whole-board openings.
bool lis(const std::filesystem::path& dossier, bool coin, std::vector<Sequence>& sequences,
         std::string& erreur) {
  // The files come back sorted by path, so sequences are read in a fixed order.
  const auto fichiers = fichierstexte(dossier);
  if (fichiers.empty()) {
    erreur = dossier.string() + ": no source file";
    return false;
  }
  for (const auto& fichier : fichiers) {
    std::ifstream entree(fichier);
    if (!entree) {
      erreur = fichier.string() + ": cannot be read";
      return false;
    }
    // Joseki files each need their own "family:" line, because the family is reset for every file.
    // All openings share the family "fuseki".
    std::string famille = coin ? std::string{} : std::string("fuseki");
    std::string ligne;
    // The "file:line" origin built here is carried into every error message and into each
    // sequence.
    for (int numero = 1; std::getline(entree, ligne); ++numero) {
      const std::string origine = fichier.filename().string() + ":" + std::to_string(numero);
      ligne = nettoie(ligne);
      if (ligne.empty() || ligne[0] == '#') continue;
      const size_t deuxpoints = ligne.find(':');
      if (deuxpoints == std::string::npos) {
        erreur = origine + ": expected 'name: moves'";
        return false;
      }
      const std::string nom = nettoie(ligne.substr(0, deuxpoints));
      const std::string reste = nettoie(ligne.substr(deuxpoints + 1));
      if (coin && nom == "family") {
        famille = reste;
        continue;
      }
      if (coin && famille.empty()) {
        erreur = origine + ": a sequence before the file's 'family:' line";
        return false;
      }
      if (nom.empty()) {
        erreur = origine + ": a sequence without a name";
        return false;
      }
      Sequence sequence{famille, nom, origine, {}};
      std::istringstream mots(reste);
      std::string mot;
      // Colours alternate from black, and a tenuki takes a turn too: in "D4 tenuki C3", C3 is
      // black's move.
      uint8_t couleur = noir;
      while (mots >> mot) {
        int32_t c = 0, r = 0;
        if (coin && mot == "tenuki") {
          sequence.coups.push_back({couleur, 0, 0});
        } else if (lispoint(mot, coin ? 10 : 19, c, r)) {
          if (coin)
            sequence.coups.push_back({couleur, 20 - c, 20 - r});
          else
            sequence.coups.push_back({couleur, c, r});
        } else {
          erreur = origine + ": '" + mot + "' is not a point" +
                   (coin ? " of the corner (A1..K10)" : " (A1..T19)");
          return false;
        }
        couleur = couleur == noir ? blanc : noir;
      }
      // An empty sequence, or one that ends with a tenuki, is refused.
      if (sequence.coups.empty() || sequence.coups.back().x == 0) {
        erreur = origine + ": a sequence must end with a move on the board";
        return false;
      }
      sequences.push_back(std::move(sequence));
    }
  }
  return true;
}

// The point as the source writes it.
std::string point(const TCoupJoue& c, bool coin) {
  // Reverses colonne and, for the corner, the mirror made by lis, so that error messages quote the
  // point as the source wrote it.
  const char* lettres = "ABCDEFGHJKLMNOPQRST";
  const int32_t col = coin ? 20 - c.x : c.x;
  const int32_t row = coin ? 20 - c.y : c.y;
  return std::string(1, lettres[col - 1]) + std::to_string(row);
}

// Replays every sequence on an empty board. Before each move, it computes the key of the position
// (the corner code or the canonical symmetry), moves the point into the same frame and records it
// under that key. The drawn lines are merged afterwards, and the book lines are built and checked.
bool construit(const std::vector<Sequence>& sequences, bool coin,
               const std::vector<std::string>& autres, std::vector<std::string>& lignes,
               std::string& erreur) {
  prepare19();
  TJoseki joseki(19, 10);
  TFuseki fuseki(19);
  Suites suites;
  for (const Sequence& s : sequences) {
    TPlateau plateau;
    plateau.fill(vide);
    for (const TCoupJoue& coup : s.coups) {
      // A tenuki neither adds a book entry nor changes the board.
      if (coup.x == 0) continue;
      // A move that falls below 10 on either axis lies outside the 10 x 10 corner region.
      if (coin && (coup.x < 10 || coup.y < 10)) {
        erreur = s.origine + " (" + s.nom + "): " + point(coup, coin) + " leaves the corner region";
        return false;
      }
      int32_t k = 0;
      std::string cle;
      if (coin) {
        joseki.CodeDeCoin(plateau, k, cle);
      } else {
        k = fuseki.SymetrieCanonique(plateau);
        cle = fuseki.CodeSymetrique(k);
      }
      int32_t u, v;
      (coin ? static_cast<TFuseki&>(joseki) : fuseki).Transforme(k, coup.x, coup.y, u, v);
      ajoutesuite(suites, cle, codepoint(u, v, coup.couleur));
      // The move is recorded before it is played, because the key describes the position the move
      // answers.
      if (!joue(plateau, coup)) {
        erreur = s.origine + " (" + s.nom + "): " + point(coup, coin) + " cannot be played there";
        return false;
      }
    }
  }
  // Drawn lines are added after the authored moves, so authored moves come first in each list and
  // duplicates are dropped.
  ajoutelignes(suites, autres);
  lignes = lignesdesuites(suites);
  std::string raison;
  if (!TFuseki::VerifieLignes(lignes, raison)) {
    erreur = "the book fails its check: " + raison;
    return false;
  }
  // Every move of the corner book stays in the high corner's region once decoded.
  if (coin)
    for (const std::string& ligne : lignes) {
      const std::string_view suite = TFuseki::SuiteDeLigne(ligne);
      // Each stored move is two characters.
      for (size_t i = 0; i < suite.size(); i += 2) {
        int32_t x, y, c;
        if (!decodepoint(suite, i, x, y, c) || x < 10 || y < 10) {
          erreur = "a stored move decodes outside the corner region";
          return false;
        }
      }
    }
  return true;
}

}  // namespace

// A missing or unreadable folder yields an empty list instead of throwing; lis then reports "no
// source file".
std::vector<std::filesystem::path> fichierstexte(const std::filesystem::path& dossier) {
  std::vector<std::filesystem::path> fichiers;
  std::error_code ec;
  for (const auto& entree : std::filesystem::directory_iterator(dossier, ec))
    if (entree.is_regular_file() && entree.path().extension() == ".txt")
      fichiers.push_back(entree.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

// Resets the engine's shared game settings to a 19 x 19 board with black to move. construit calls
// it before computing any key.
void prepare19() {
  configpartie = TConfig{};
  configpartie.taille = 19;
  couleurajouer = noir;
  initialisationavantcoup();
}

// Plays the move on the board (a pass changes nothing); false when the point is taken or the stone
// would not stand.
bool joue(TPlateau& plateau, const TCoupJoue& coup) {
  // Tenuki and passes, with x 0, always succeed.
  if (coup.x == 0) return true;
  if (plateau[indice(coup.x, coup.y)] != vide) return false;
  TListeChaine captures;
  captures.vide();
  rejouecoupdelapartie(captures, plateau, coup.x, coup.y, coup.couleur,
                       coup.couleur == noir ? blanc : noir);
  return plateau[indice(coup.x, coup.y)] == coup.couleur;
}

bool lisjoseki(const std::filesystem::path& dossier, std::vector<Sequence>& sequences,
               std::string& erreur) {
  return lis(dossier, true, sequences, erreur);
}

bool lisfuseki(const std::filesystem::path& dossier, std::vector<Sequence>& sequences,
               std::string& erreur) {
  return lis(dossier, false, sequences, erreur);
}

bool construitjoseki(const std::vector<Sequence>& sequences, std::vector<std::string>& lignes,
                     std::string& erreur) {
  return construit(sequences, true, {}, lignes, erreur);
}

bool construitfuseki(const std::vector<Sequence>& sequences, std::vector<std::string>& lignes,
                     std::string& erreur) {
  return construit(sequences, false, {}, lignes, erreur);
}

bool construitjoseki(const std::vector<Sequence>& sequences, const std::vector<std::string>& autres,
                     std::vector<std::string>& lignes, std::string& erreur) {
  return construit(sequences, true, autres, lignes, erreur);
}

bool construitfuseki(const std::vector<Sequence>& sequences, const std::vector<std::string>& autres,
                     std::vector<std::string>& lignes, std::string& erreur) {
  return construit(sequences, false, autres, lignes, erreur);
}

// Creates the key if it is absent, and keeps codes in first-seen order, ignoring a code already
// listed.
void ajoutesuite(Suites& suites, const std::string& cle, const std::string& code) {
  auto& suite = suites[cle];
  if (std::find(suite.begin(), suite.end(), code) == suite.end()) suite.push_back(code);
}

std::vector<std::string> lignesdesuites(const Suites& suites) {
  std::vector<std::string> lignes;
  lignes.reserve(suites.size());
  for (const auto& [cle, suite] : suites) {
    // A line is the key, the book separator, then every move code of that key in a row.
    std::string ligne = cle;
    ligne += separateurlivre;
    for (const std::string& code : suite) ligne += code;
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

void ajoutelignes(Suites& suites, const std::vector<std::string>& lignes) {
  for (const std::string& ligne : lignes) {
    const std::string cle(TFuseki::CleDeLigne(ligne));
    const std::string_view suite = TFuseki::SuiteDeLigne(ligne);
    // operator[] creates the key even when the line carries no move.
    suites[cle];  // a line without moves is kept as it stands
    // The loop steps by pairs, and a trailing odd character is not read.
    for (size_t i = 0; i + 1 < suite.size(); i += 2)
      ajoutesuite(suites, cle, std::string(suite.substr(i, 2)));
  }
}

// Loads the file through the engine's own book loader, so a drawn file the game would refuse stops
// the build here. The loader's lines are returned.
bool lislivre(const std::filesystem::path& fichier, std::vector<std::string>& lignes,
              std::string& erreur) {
  std::ifstream f(fichier, std::ios::binary);
  if (!f) {
    erreur = fichier.string() + ": cannot be read";
    return false;
  }
  const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  TFuseki livre(19);
  if (!livre.ChargeDepuisFlux(texte, &erreur)) {
    erreur = fichier.string() + ": " + erreur;
    return false;
  }
  lignes = livre.Lignes;
  return true;
}

std::string textelivre(const std::vector<std::string>& lignes) {
  std::string texte;
  // Each line ends with "\r\n".
  for (const std::string& ligne : lignes) texte += ligne + "\r\n";
  return texte;
}

// Replays the first n moves; an n past the end means the whole sequence, and an n of 0 gives the
// empty board.
TPlateau positionavant(const Sequence& sequence, size_t n) {
  TPlateau plateau;
  plateau.fill(vide);
  for (size_t i = 0; i < n && i < sequence.coups.size(); ++i) joue(plateau, sequence.coups[i]);
  return plateau;
}

}  // namespace tessaro::livres
