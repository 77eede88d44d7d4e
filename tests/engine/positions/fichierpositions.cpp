// Reader of the position files: one pass over the lines, a case closed when the next one opens
// or the file ends, every fault reported with the line it is on.

#include "tests/engine/positions/fichierpositions.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "tests/common/diagram.h"
#include "tests/engine/positions/lecteurs.h"

namespace moteur::positions {

namespace {

// Strips spaces and tabs from the front and spaces, tabs and '\r' from the back, so a file with
// CRLF line ends reads like one with LF; the result is a view into the same text.
std::string_view sansblancs(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits on whitespace through a string stream; text with no word gives an empty vector.
std::vector<std::string> mots(std::string_view s) {
  std::istringstream flux{std::string(s)};
  std::vector<std::string> v;
  for (std::string m; flux >> m;) v.push_back(m);
  return v;
}

// True only when the whole view is one int32_t: "12" passes, "12a" and "" fail, and "-3" passes,
// leaving range checks to the caller.
bool entier(std::string_view s, int32_t& valeur) {
  const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
  return erreur == std::errc{} && fin == s.data() + s.size();
}

// Only the first character decides, so a line such as "Xq" still goes to plateau and is reported
// there as a bad board character, not as an unknown line.
bool lignedeplateau(std::string_view s) {
  return !s.empty() && (s.front() == 'X' || s.front() == 'O' || s.front() == '.');
}

// The case being read, with the lines of its parts for the checks made when it closes.
struct TEnCours {
  TCasPosition cas;
  // A line number of 0 means that part has not been seen yet; real lines are numbered from 1.
  // largeur is set by the case's first board line.
  int32_t lignequestion = 0, ligneattendu = 0, premiereligneplateau = 0, largeur = 0;
  std::vector<std::string> plateau;
};

// Fed every line in order by litpositions, then fin once; at most one case is open in cas_, and
// ferme moves it into cases_ when the next "case" line or the end arrives.
class TLecture {
 public:
  TLecture(const std::string& fichier) : fichier_(fichier) {}

  // Reading stops at the first fault, reported as "file:line: message".
  [[noreturn]] void erreur(int32_t ligne, const std::string& message) const {
    throw TErreurPositions(fichier_ + ":" + std::to_string(ligne) + ": " + message);
  }

  void ligne(int32_t numero, std::string_view texte) {
    texte = sansblancs(texte);
    if (texte.empty() || texte.front() == '#') return;
    const std::vector<std::string> m = mots(texte);
    if (m[0] == "case") {
      // The open case is closed before the duplicate check, so a name clash with the case just
      // before it is found too.
      ferme();
      if (m.size() < 2) erreur(numero, "a case needs a name");
      // The name is the rest of the line after the four letters of "case", trimmed, so it may hold
      // spaces: "case two eyes" gives "two eyes".
      const std::string nom(sansblancs(texte.substr(4)));
      for (const TCasPosition& autre : cases_)
        if (autre.nom == nom)
          erreur(numero,
                 "a second case named '" + nom + "' (line " + std::to_string(autre.ligne) + ")");
      cas_.emplace();
      cas_->cas.fichier = fichier_;
      cas_->cas.ligne = numero;
      cas_->cas.nom = nom;
      return;
    }
    if (!cas_) erreur(numero, "'" + m[0] + "' before the first case");
    TEnCours& c = *cas_;
    // Board lines are tested before the keywords, since they have no keyword.
    if (lignedeplateau(texte)) {
      plateau(numero, texte);
    } else if (m[0] == "query") {
      if (c.lignequestion != 0) erreur(numero, "a second query in one case");
      question(numero, m);
    } else if (m[0] == "expect") {
      if (c.ligneattendu != 0) erreur(numero, "a second expect in one case");
      if (m.size() != 2) erreur(numero, "expect takes one answer");
      c.ligneattendu = numero;
      c.cas.attendu = m[1];
    } else if (m[0] == "known-failure") {
      if (!c.cas.echecconnu.empty()) erreur(numero, "a second known-failure in one case");
      if (m.size() < 2) erreur(numero, "known-failure needs the reason");
      // Skips the 13 characters of "known-failure"; the reason may hold spaces.
      c.cas.echecconnu = std::string(sansblancs(texte.substr(13)));
    } else {
      erreur(numero, "unknown line '" + std::string(texte) + "'");
    }
  }

  std::vector<TCasPosition> fin() {
    ferme();
    if (cases_.empty()) erreur(1, "no case in the file");
    return std::move(cases_);
  }

 private:
  // A board is square and at most 19 wide: with a first line of 9 points, every later line must
  // have 9 and a tenth line fails at once; too few lines are caught in ferme.
  void plateau(int32_t numero, std::string_view texte) {
    TEnCours& c = *cas_;
    if (c.lignequestion != 0 || c.ligneattendu != 0)
      erreur(numero, "a board line after the query or the answer");
    for (char p : texte)
      if (p != 'X' && p != 'O' && p != '.')
        erreur(numero, std::string("a board holds only X, O and '.', not '") + p + "'");
    if (c.plateau.empty()) {
      c.premiereligneplateau = numero;
      c.largeur = static_cast<int32_t>(texte.size());
      if (c.largeur > 19) erreur(numero, "a board has at most 19 points a line");
    } else if (static_cast<int32_t>(texte.size()) != c.largeur) {
      erreur(numero, "this board line has " + std::to_string(texte.size()) +
                         " points, the first one " + std::to_string(c.largeur));
    }
    c.plateau.emplace_back(texte);
    if (static_cast<int32_t>(c.plateau.size()) > c.largeur)
      erreur(numero, "more board lines than points a line: a board is square");
  }

  // Expects exactly "query <reader> x,y black|white level", the reader being a name in lecteurs():
  // "query r 3,4 black 5" gives point (3,4), noir and level 5.
  void question(int32_t numero, const std::vector<std::string>& m) {
    TCasPosition& cas = cas_->cas;
    cas_->lignequestion = numero;
    if (m.size() != 5) erreur(numero, "query takes: reader x,y black|white level");
    cas.lecteur = m[1];
    if (!lecteurs().contains(cas.lecteur)) {
      std::string connus;
      for (const auto& [nom, l] : lecteurs()) connus += (connus.empty() ? "" : ", ") + nom;
      erreur(numero, "unknown reader '" + cas.lecteur + "' (known: " + connus + ")");
    }
    // Splits at the first comma, so "3,4,5" fails because "4,5" is not a whole number.
    const size_t virgule = m[2].find(',');
    if (virgule == std::string::npos ||
        !entier(std::string_view(m[2]).substr(0, virgule), cas.point.x) ||
        !entier(std::string_view(m[2]).substr(virgule + 1), cas.point.y))
      erreur(numero, "the point '" + m[2] + "' is not x,y");
    if (m[3] != "black" && m[3] != "white")
      erreur(numero, "the side is black or white, not '" + m[3] + "'");
    cas.camp = m[3] == "black" ? noir : blanc;
    if (!entier(m[4], cas.niveau) || cas.niveau < 1 || cas.niveau > 10)
      erreur(numero, "the level is 1 to 10, not '" + m[4] + "'");
  }

  // Checks what needs the whole case, and keeps it.
  void ferme() {
    if (!cas_) return;
    TEnCours& c = *cas_;
    TCasPosition& cas = c.cas;
    const std::string nom = "case '" + cas.nom + "'";
    // Faults found here point at the case, its first board line, its query or its expect line,
    // whichever holds the wrong part.
    if (c.plateau.empty()) erreur(cas.ligne, nom + " has no board");
    if (static_cast<int32_t>(c.plateau.size()) != c.largeur)
      erreur(c.premiereligneplateau, nom + ": the board has " + std::to_string(c.plateau.size()) +
                                         " lines of " + std::to_string(c.largeur) +
                                         " points; a board is square");
    if (c.lignequestion == 0) erreur(cas.ligne, nom + " has no query");
    if (c.ligneattendu == 0) erreur(cas.ligne, nom + " has no expect");
    // The lines are joined back into a diagram; boardFromDiagram gives the board and its size,
    // which the point check needs.
    for (const std::string& l : c.plateau) cas.diagramme += l + "\n";
    cas.goban = tessaro::test::boardFromDiagram(cas.diagramme, &cas.taille);
    const TLecteur& lecteur = lecteurs().at(cas.lecteur);
    const TPoint p = cas.point;
    if (p.x < 1 || p.y < 1 || p.x > cas.taille || p.y > cas.taille)
      erreur(c.lignequestion, "the point " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                  " is off the " + std::to_string(cas.taille) + " x " +
                                  std::to_string(cas.taille) + " board");
    // Readers marked pierre need a stone on the queried point.
    if (lecteur.pierre && cas.goban[indice(p.x, p.y)] == vide)
      erreur(c.lignequestion, "the point " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                  " is empty; " + cas.lecteur + " reads a stone");
    if (cas.attendu != lecteur.oui && cas.attendu != lecteur.non)
      erreur(c.ligneattendu, "'" + cas.attendu + "' is not an answer of " + cas.lecteur + " (" +
                                 lecteur.oui + " or " + lecteur.non + ")");
    // Reset after the move so the next "case" line or fin finds nothing open.
    cases_.push_back(std::move(cas));
    cas_.reset();
  }

  std::string fichier_;
  std::optional<TEnCours> cas_;
  std::vector<TCasPosition> cases_;
};

}  // namespace

// Lines are numbered from 1; a last line with no '\n' is still read, and a text ending in '\n'
// gives no extra empty line.
std::vector<TCasPosition> litpositions(std::string_view texte, const std::string& fichier) {
  TLecture lecture(fichier);
  int32_t numero = 0;
  while (!texte.empty()) {
    const size_t fin = texte.find('\n');
    lecture.ligne(++numero, texte.substr(0, fin));
    if (fin == std::string_view::npos) break;
    texte.remove_prefix(fin + 1);
  }
  // fin closes the last case and fails if the file held none.
  return lecture.fin();
}

}  // namespace moteur::positions
