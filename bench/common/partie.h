#pragma once
// What the programs that play whole moves of our engine share: protocol vertices, the game's
// move lists as the harness saves them, and the books and position bases loaded as the game
// loads them at start-up.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/moteur.h"
#include "platform/resources.h"

namespace bench {

// Our point (x selects the row) as a protocol vertex: the column letter from y (no I), the
// row number from x; "pass" for (0, 0).
inline std::string vertex(int x, int y) {
  if (x == 0) return "pass";
  const char lettre = static_cast<char>('A' + (y - 1) + (y >= 9 ? 1 : 0));
  return std::string(1, lettre) + std::to_string(x);
}

// A protocol vertex as our point; (0, 0) for a pass or an empty text.
inline moteur::TPoint point(const std::string& v) {
  if (v.empty() || v == "PASS" || v == "pass") return {};
  int colonne = std::toupper(static_cast<unsigned char>(v[0])) - 'A' + 1;
  if (colonne > 9) --colonne;  // no I
  return {std::atoi(v.c_str() + 1), colonne};
}

inline const char* couleurgtp(uint8_t c) { return c == moteur::noir ? "black" : "white"; }

// A move list as the harness saves it ("size N", "bases 0" when the game was played without
// the position bases, then one "colour vertex" line a move, then a closing line that is not a
// move): the size, the moves, and the colour to move next (the one named on the closing
// "next: colour vertex" line, else the other colour than the last move's).
struct TPartieSauvee {
  int taille = 0;
  bool bases = true;
  moteur::THistoriqueCoups coups{};
  uint8_t trait = moteur::noir;
};

inline std::optional<TPartieSauvee> lispartie(const std::string& nom) {
  std::ifstream f(nom);
  std::string mot;
  TPartieSauvee p;
  if (!(f >> mot >> p.taille) || mot != "size" || p.taille < 2 || p.taille > 19) return {};
  std::string ligne;
  std::getline(f, ligne);
  while (std::getline(f, ligne)) {
    std::istringstream l(ligne);
    std::string couleur, v;
    l >> couleur >> v;
    if (couleur == "bases") {
      p.bases = v != "0";
      continue;
    }
    if (couleur == "next:") {
      p.trait = v == "white" ? moteur::blanc : moteur::noir;
      break;
    }
    if (couleur != "black" && couleur != "white") break;
    const uint8_t c = couleur == "black" ? moteur::noir : moteur::blanc;
    const moteur::TPoint q = point(v);
    if (!moteur::ajoutecoupalaliste(q.x, q.y, c, p.coups)) return {};
    p.trait = c == moteur::noir ? moteur::blanc : moteur::noir;
  }
  return p;
}

// The two books as the game loads them; false, with the reason, when one is missing or damaged.
inline bool chargelivres() {
  using namespace moteur;
  auto joseki = std::make_unique<TJoseki>(19, 10);
  auto fuseki = std::make_unique<TFuseki>(19);
  const auto textejoseki = tessaro::platform::LoadResource("RCDATA", "JOSEKI");
  const auto textefuseki = tessaro::platform::LoadResource("RCDATA", "FUSEKI19");
  std::string erreur;
  if (!textejoseki || !textefuseki || !joseki->ChargeDepuisFlux(*textejoseki, &erreur) ||
      !fuseki->ChargeDepuisFlux(*textefuseki, &erreur)) {
    std::fprintf(stderr, "opening books not loaded %s\n", erreur.c_str());
    return false;
  }
  LivreJoseki = std::move(joseki);
  LivreFuseki = std::move(fuseki);
  return true;
}

// The position bases read by name from the executable's resources, as the game reads them;
// with a folder, a file of the table's name in it comes first (a base just made is measured
// before it is compiled in).
inline void branchebases(const std::string& dossier = {}) {
  moteur::fixelecteurbaseatarigo([dossier](const std::string& nom) -> std::optional<std::string> {
    std::ifstream f(dossier + "/" + nom, std::ios::binary);
    if (!dossier.empty() && f)
      return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return tessaro::platform::LoadResource("RCDATA", nom);
  });
}

}  // namespace bench
