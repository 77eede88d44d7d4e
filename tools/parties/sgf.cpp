// The SGF reader: a recursive walk of the game trees that keeps the main line.

#include "tools/parties/sgf.h"

#include <algorithm>
#include <cctype>

namespace tessaro::parties {

namespace {

class Lecteur {
 public:
  explicit Lecteur(std::string_view texte) : t_(texte) {}

  bool collection(std::vector<PartieSgf>& parties, std::string& erreur) {
    blancs();
    while (i_ < t_.size()) {
      if (t_[i_] != '(') return faute("'(' expected", erreur);
      PartieSgf partie;
      if (!arbre(partie, true, erreur)) return false;
      parties.push_back(std::move(partie));
      blancs();
    }
    if (parties.empty()) return faute("no game", erreur);
    return true;
  }

 private:
  bool faute(const std::string& quoi, std::string& erreur) const {
    erreur = "offset " + std::to_string(i_) + ": " + quoi;
    return false;
  }

  void blancs() {
    while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
  }

  // A game tree at t_[i_] == '('. `principal`: its nodes belong to the main line. Variations
  // nested deeper than any record needs are refused: each level costs the reader stack.
  bool arbre(PartieSgf& partie, bool principal, std::string& erreur, int profondeur = 0) {
    constexpr int kProfondeurMax = 1000;
    if (profondeur >= kProfondeurMax) return faute("variations nested too deep", erreur);
    ++i_;
    bool premierefille = true;
    for (;;) {
      blancs();
      if (i_ >= t_.size()) return faute("unclosed game tree", erreur);
      const char c = t_[i_];
      if (c == ')') {
        ++i_;
        return true;
      }
      if (c == ';') {
        ++i_;
        if (!noeud(partie, principal, erreur)) return false;
      } else if (c == '(') {
        // The first variation continues the main line, the others are skipped.
        if (!arbre(partie, principal && premierefille, erreur, profondeur + 1)) return false;
        premierefille = false;
      } else {
        return faute(std::string("unexpected '") + c + "'", erreur);
      }
    }
  }

  bool noeud(PartieSgf& partie, bool principal, std::string& erreur) {
    for (;;) {
      blancs();
      if (i_ >= t_.size()) return faute("unclosed game tree", erreur);
      if (!std::isalpha(static_cast<unsigned char>(t_[i_]))) return true;
      std::string nom;
      while (i_ < t_.size() && std::isalpha(static_cast<unsigned char>(t_[i_]))) {
        if (std::isupper(static_cast<unsigned char>(t_[i_]))) nom += t_[i_];
        ++i_;
      }
      blancs();
      if (i_ >= t_.size() || t_[i_] != '[') return faute("a property without a value", erreur);
      while (i_ < t_.size() && t_[i_] == '[') {
        std::string valeur;
        if (!lisvaleur(valeur, erreur)) return false;
        if (principal && !propriete(partie, nom, valeur, erreur)) return false;
        blancs();
      }
    }
  }

  bool lisvaleur(std::string& valeur, std::string& erreur) {
    ++i_;
    while (i_ < t_.size() && t_[i_] != ']') {
      if (t_[i_] == '\\' && i_ + 1 < t_.size()) ++i_;
      valeur += t_[i_++];
    }
    if (i_ >= t_.size()) return faute("unclosed value", erreur);
    ++i_;
    return true;
  }

  // A number of a property: digits up to the first other character. An absurd value (more
  // digits than any board size or handicap needs) is held at a bound the callers refuse anyway.
  static int32_t entier(const std::string& v) {
    constexpr int32_t kBorne = 1000000;
    int32_t n = 0;
    for (const char c : v) {
      if (c < '0' || c > '9') break;
      n = std::min(kBorne, n * 10 + (c - '0'));
    }
    return n;
  }

  bool propriete(PartieSgf& partie, const std::string& nom, const std::string& valeur,
                 std::string& erreur) {
    if (nom == "SZ") {
      partie.taille = entier(valeur);
    } else if (nom == "HA") {
      partie.handicap = entier(valeur);
    } else if (nom == "AB" || nom == "AW" || nom == "AE") {
      ++partie.pierresposees;
    } else if (nom == "B" || nom == "W") {
      // Some records break a line inside a move's value: white space there means nothing.
      std::string v;
      for (const char c : valeur)
        if (!std::isspace(static_cast<unsigned char>(c))) v += c;
      const std::string& valeur = v;
      CoupSgf coup;
      coup.couleur = nom[0];
      if (!(valeur.empty() || (valeur == "tt" && partie.taille <= 19))) {
        if (valeur.size() != 2 || valeur[0] < 'a' || valeur[0] > 'z' || valeur[1] < 'a' ||
            valeur[1] > 'z')
          return faute("'" + valeur + "' is not a point", erreur);
        coup.colonne = valeur[0] - 'a' + 1;
        coup.rangee = valeur[1] - 'a' + 1;
        if (coup.colonne > partie.taille || coup.rangee > partie.taille)
          return faute("'" + valeur + "' is off the board", erreur);
      }
      partie.coups.push_back(coup);
    }
    return true;
  }

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace

bool lissgf(std::string_view texte, std::vector<PartieSgf>& parties, std::string& erreur) {
  return Lecteur(texte).collection(parties, erreur);
}

}  // namespace tessaro::parties
