// The moves our engines choose on fixed positions, recorded once and compared after every
// change meant to make them faster: a faster engine must choose the very same moves.
//
// Each position is a Go game's move list (9 x 9, 13 x 13, 19 x 19) or an Atari Go board
// (9 x 9), at levels 1, 4 and 7, with a seed: the engine's generator is seeded with it and its
// clock replaced by a counter starting at it (the Go engine reseeds from the clock), and no
// time budget is given, so a move depends on the position alone, in any order. The positions
// are random legal games of several lengths (a fixed generator, no capture in Atari Go) and the
// slow positions saved from games against the reference opponent (bench/positions/lent-*.txt,
// played as those games were, with or without the position bases).
//
// Record the moves of the current engine (only when the engine is meant to choose new moves):
//   build/test/bench/tessaro_coupsfixes --genere bench/positions/coupsfixes.txt --lents bench/positions
// Compare every position (a few minutes on one core), and print the CPU seconds per move,
// per game, size and level, over all positions and over the saved slow ones alone:
//   build/test/bench/tessaro_coupsfixes --verifie bench/positions/coupsfixes.txt --temps
// --parposition prints each position's CPU seconds and move as it goes.
// --figures FILE writes those figures; --avant FILE prints the figures of an earlier run
// beside the new ones (bench/positions/temps-avant.txt holds the run before the speed work).
// --parclasse P keeps the first P positions of each game, size and level, --niveaumax L the
// levels up to L, --nom TEXT the positions whose name holds TEXT: CTest replays such a subset.
// With --genere, --parclasse P makes P random positions a class (20 when not given).
// The status is 1 when a move differs from the record.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/common/partie.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

// ---------------------------------------------------------------------------
// A position of the record.

struct TPosition {
  std::string jeu;  // "go" or "atari"
  int taille = 9;
  int niveau = 1;
  int bases = 1;  // 0: the position bases switched off, as the harness's --bases 0
  uint32_t graine = 0;
  std::string nom;
  uint8_t trait = noir;
  THistoriqueCoups coups{};  // Go
  TPlateauAtariGo plateau{};  // Atari Go
  std::string attendu;        // the recorded move, as a vertex
};

char lettre(uint8_t c) { return c == noir ? 'b' : 'w'; }

// One line: jeu taille niveau bases graine nom trait : position = coup. A Go position is its moves
// ("bG7 wC4 bpass"), an Atari Go position its rows from x = 1, '/' between rows (X black,
// O white, . empty).
std::string ecrisligne(const TPosition& p) {
  std::ostringstream l;
  l << p.jeu << ' ' << p.taille << ' ' << p.niveau << ' ' << p.bases << ' ' << p.graine << ' ' << p.nom << ' '
    << lettre(p.trait) << " :";
  if (p.jeu == "go") {
    for (int k = 1; k <= p.coups[0].x; ++k) {
      const TCoupJoue& c = p.coups[static_cast<size_t>(k)];
      l << ' ' << lettre(c.couleur) << bench::vertex(c.x, c.y);
    }
  } else {
    l << ' ';
    for (int x = 1; x <= p.taille; ++x) {
      if (x > 1) l << '/';
      for (int y = 1; y <= p.taille; ++y) {
        const uint8_t v = p.plateau[static_cast<size_t>((x - 1) * 9 + (y - 1))];
        l << (v == noir ? 'X' : v == blanc ? 'O' : '.');
      }
    }
  }
  l << " = " << p.attendu;
  return l.str();
}

bool lisligne(const std::string& ligne, TPosition& p) {
  std::istringstream l(ligne);
  std::string trait, deuxpoints, mot;
  if (!(l >> p.jeu >> p.taille >> p.niveau >> p.bases >> p.graine >> p.nom >> trait >> deuxpoints) ||
      deuxpoints != ":" || (p.jeu != "go" && p.jeu != "atari") || p.taille < 3 || p.taille > 19)
    return false;
  p.trait = trait == "w" ? blanc : noir;
  p.coups[0].x = 0;
  p.plateau.fill(vide);
  while (l >> mot && mot != "=") {
    if (p.jeu == "go") {
      const TPoint q = bench::point(mot.substr(1));
      if (!ajoutecoupalaliste(q.x, q.y, mot[0] == 'b' ? noir : blanc, p.coups)) return false;
    } else {
      int x = 1, y = 1;
      for (const char c : mot) {
        if (c == '/') {
          ++x;
          y = 1;
          continue;
        }
        if (x > 9 || y > 9) return false;
        p.plateau[static_cast<size_t>((x - 1) * 9 + (y - 1))] =
            c == 'X' ? noir : c == 'O' ? blanc : vide;
        ++y;
      }
    }
  }
  return mot == "=" && static_cast<bool>(l >> p.attendu);
}

// The engine's move on the position, as the game asks for it, and the CPU seconds it took.
std::string joue(const TPosition& p, double& secondes) {
  // The Go engine seeds its generator from the clock, but the Atari Go engine draws from it
  // as it stands, whatever the requests before left: both start from the position's seed.
  fixegraine(p.graine);
  remplacehorloge([n = p.graine]() mutable { return n++; });
  if (p.bases != 0)
    bench::branchebases();
  else
    fixelecteurbaseatarigo({});
  const std::clock_t debut = std::clock();
  std::string coup;
  if (p.jeu == "go") {
    TConfig reglages;
    reglages.taille = p.taille;
    reglages.niveau = p.niveau;
    reglages.regle = 0;
    reglages.komi = 6.5;
    reglages.handicap = 0;
    reglages.modesuperko = 0;
    const int32_t n = p.coups[0].x;
    const int32_t modecontexte = n == 0 ? 0 : n == 1 ? 1 : 2;
    TCoupJoue reponse{};
    lancesurfiltravail(
        [&] { choisitcoupgo(p.trait, reglages, p.coups, modecontexte, -1, 0, reponse); });
    coup = bench::vertex(reponse.x, reponse.y);
  } else {
    TCoupAtariGo reponse{};
    lancesurfiltravail([&] {
      choisitcoupatarigo(p.trait, TConfigAtariGo{p.taille, 0, p.niveau}, p.plateau, reponse);
    });
    coup = bench::vertex(reponse.x, reponse.y);
  }
  secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
  remplacehorloge({});
  return coup;
}

// ---------------------------------------------------------------------------
// The random positions: legal games of a fixed generator, played by rules of our own here so
// that the positions do not depend on the engine being measured.

class TPartieHasard {
 public:
  explicit TPartieHasard(int n) : n_(n), cases_(static_cast<size_t>(n * n), '.') {}

  // Plays a random legal move of `c` (not filling its own eye; in Atari Go capturing nothing),
  // or passes; false for a pass.
  bool jouehasard(std::mt19937& hasard, char c, bool atari, int& x, int& y) {
    for (int essai = 0; essai < 200; ++essai) {
      x = 1 + static_cast<int>(hasard() % static_cast<unsigned>(n_));
      y = 1 + static_cast<int>(hasard() % static_cast<unsigned>(n_));
      if (joue(x, y, c, atari)) return true;
    }
    return false;
  }
  char en(int x, int y) const { return cases_[static_cast<size_t>((x - 1) * n_ + (y - 1))]; }

 private:
  int n_;
  std::string cases_;
  std::set<std::string> vues_;  // every position so far: no repetition (superko)

  char& a(int x, int y) { return cases_[static_cast<size_t>((x - 1) * n_ + (y - 1))]; }
  std::vector<std::pair<int, int>> voisins(int x, int y) const {
    std::vector<std::pair<int, int>> v;
    if (x > 1) v.emplace_back(x - 1, y);
    if (x < n_) v.emplace_back(x + 1, y);
    if (y > 1) v.emplace_back(x, y - 1);
    if (y < n_) v.emplace_back(x, y + 1);
    return v;
  }
  // The stones of the chain at (x, y) and whether it has a liberty.
  bool libre(int x, int y, std::vector<std::pair<int, int>>& chaine) const {
    const char c = en(x, y);
    std::set<std::pair<int, int>> vus{{x, y}};
    chaine = {{x, y}};
    bool liberte = false;
    for (size_t k = 0; k < chaine.size(); ++k)
      for (const auto& [u, w] : voisins(chaine[k].first, chaine[k].second)) {
        if (en(u, w) == '.') liberte = true;
        if (en(u, w) == c && vus.insert({u, w}).second) chaine.emplace_back(u, w);
      }
    return liberte;
  }
  bool joue(int x, int y, char c, bool atari) {
    if (en(x, y) != '.') return false;
    const char e = c == 'X' ? 'O' : 'X';
    bool oeil = true;
    for (const auto& [u, w] : voisins(x, y)) oeil = oeil && en(u, w) == c;
    if (oeil) return false;
    const std::string avant = cases_;
    a(x, y) = c;
    std::vector<std::pair<int, int>> chaine;
    bool prise = false;
    for (const auto& [u, w] : voisins(x, y))
      if (en(u, w) == e && !libre(u, w, chaine)) {
        prise = true;
        for (const auto& [s, t] : chaine) a(s, t) = '.';
      }
    if ((atari && prise) || !libre(x, y, chaine) || !vues_.insert(cases_).second) {
      cases_ = avant;
      return false;
    }
    return true;
  }
};

// `parclasse` positions of each game, size and level; position k of a class is the game of its
// seed after a number of moves growing with k.
std::vector<TPosition> positionshasard(int parclasse) {
  std::vector<TPosition> positions;
  const std::vector<std::pair<std::string, int>> jeux{{"go", 9}, {"go", 13}, {"go", 19},
                                                      {"atari", 9}};
  for (const auto& [jeu, n] : jeux)
    for (const int niveau : {1, 4, 7})
      for (int k = 0; k < parclasse; ++k) {
        TPosition p;
        p.jeu = jeu;
        p.taille = n;
        p.niveau = niveau;
        p.graine = static_cast<uint32_t>(1000 * n + 10 * niveau + k) + (jeu == "atari" ? 500u : 0u);
        p.nom = jeu + "-" + std::to_string(n) + "-" + std::to_string(niveau) + "-" + std::to_string(k);
        // Go: from the empty board to 55% of the points; Atari Go: up to 28 stones.
        const int longueur = jeu == "go" ? k * n * n * 55 / 100 / std::max(parclasse - 1, 1)
                                         : k * 28 / std::max(parclasse - 1, 1);
        std::mt19937 hasard(p.graine);
        TPartieHasard partie(n);
        char c = 'X';
        for (int coup = 0; coup < longueur; ++coup, c = c == 'X' ? 'O' : 'X') {
          int x = 0, y = 0;
          if (!partie.jouehasard(hasard, c, jeu == "atari", x, y)) x = y = 0;
          if (jeu == "go") ajoutecoupalaliste(x, y, c == 'X' ? noir : blanc, p.coups);
          if (jeu == "atari" && x == 0) break;
        }
        p.trait = c == 'X' ? noir : blanc;
        p.plateau.fill(vide);
        if (jeu == "atari")
          for (int x = 1; x <= n; ++x)
            for (int y = 1; y <= n; ++y) {
              const char v = partie.en(x, y);
              p.plateau[static_cast<size_t>((x - 1) * 9 + (y - 1))] =
                  v == 'X' ? noir : v == 'O' ? blanc : vide;
            }
        positions.push_back(p);
      }
  return positions;
}

// The saved slow positions (lent-SIZE-LEVEL-GAME-MOVE.txt) of a folder, in name order.
std::vector<TPosition> positionslentes(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& f : std::filesystem::directory_iterator(dossier)) {
    const std::string nom = f.path().filename().string();
    if (nom.rfind("lent-", 0) == 0 && f.path().extension() == ".txt") noms.push_back(nom);
  }
  std::sort(noms.begin(), noms.end());
  std::vector<TPosition> positions;
  for (const std::string& nom : noms) {
    const auto partie = bench::lispartie(dossier + "/" + nom);
    int taille = 0, niveau = 0, numero = 0, coup = 0;
    if (!partie || std::sscanf(nom.c_str(), "lent-%d-%d-%d-%d", &taille, &niveau, &numero, &coup) != 4) {
      std::fprintf(stderr, "%s: not a saved position, left out\n", nom.c_str());
      continue;
    }
    TPosition p;
    p.jeu = "go";
    p.bases = partie->bases ? 1 : 0;  // as the game that found it was played
    p.taille = partie->taille;
    p.niveau = niveau;
    p.graine = static_cast<uint32_t>(1000 * taille + 10 * niveau + numero);
    p.nom = nom.substr(0, nom.size() - 4);
    p.trait = partie->trait;
    p.coups = partie->coups;
    positions.push_back(p);
  }
  return positions;
}

// ---------------------------------------------------------------------------
// CPU seconds per move, per game, size and level, over all positions and the slow ones.

using TCle = std::tuple<std::string, int, int, std::string>;  // jeu, taille, niveau, ensemble
struct TTemps {
  int coups = 0;
  double total = 0, maximum = 0;
};

void ecrisfigures(const std::map<TCle, TTemps>& temps, const std::string& nom) {
  std::ofstream f(nom);
  f << "# game size level set moves mean-cpu-s max-cpu-s\n";
  for (const auto& [cle, t] : temps)
    f << std::get<0>(cle) << ' ' << std::get<1>(cle) << ' ' << std::get<2>(cle) << ' '
      << std::get<3>(cle) << ' ' << t.coups << ' ' << t.total / t.coups << ' ' << t.maximum << '\n';
}

std::map<TCle, std::pair<double, double>> lisfigures(const std::string& nom) {
  std::map<TCle, std::pair<double, double>> figures;
  std::ifstream f(nom);
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream l(ligne);
    TCle cle;
    int coups = 0;
    double moyenne = 0, maximum = 0;
    if (l >> std::get<0>(cle) >> std::get<1>(cle) >> std::get<2>(cle) >> std::get<3>(cle) >> coups >>
        moyenne >> maximum)
      figures[cle] = {moyenne, maximum};
  }
  return figures;
}

void affichetemps(const std::map<TCle, TTemps>& temps, const std::string& avant) {
  const auto figures = avant.empty() ? std::map<TCle, std::pair<double, double>>{} : lisfigures(avant);
  std::printf("%-6s %-5s %-5s %-7s %6s %12s %12s %12s %12s\n", "game", "size", "level", "set",
              "moves", "mean before", "max before", "mean cpu s", "max cpu s");
  for (const auto& [cle, t] : temps) {
    const auto a = figures.find(cle);
    char moyenneavant[32] = "-", maxavant[32] = "-";
    if (a != figures.end()) {
      std::snprintf(moyenneavant, sizeof moyenneavant, "%.3f", a->second.first);
      std::snprintf(maxavant, sizeof maxavant, "%.3f", a->second.second);
    }
    std::printf("%-6s %-5d %-5d %-7s %6d %12s %12s %12.3f %12.3f\n", std::get<0>(cle).c_str(),
                std::get<1>(cle), std::get<2>(cle), std::get<3>(cle).c_str(), t.coups, moyenneavant,
                maxavant, t.total / t.coups, t.maximum);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string genere, verifie, lents, figures, avant, filtrenom;
  int parclasse = -1, niveaumax = 10;  // -1: every position of the record, 20 a class made
  bool temps = false, parposition = false;
  for (int i = 1; i < argc; ++i) {
    const std::string o = argv[i];
    if (o == "--temps") {
      temps = true;
      continue;
    }
    if (o == "--parposition") {
      parposition = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", o.c_str());
      return 2;
    }
    const std::string v = argv[++i];
    if (o == "--genere")
      genere = v;
    else if (o == "--verifie")
      verifie = v;
    else if (o == "--lents")
      lents = v;
    else if (o == "--figures")
      figures = v;
    else if (o == "--avant")
      avant = v;
    else if (o == "--nom")
      filtrenom = v;
    else if (o == "--parclasse")
      parclasse = std::atoi(v.c_str());
    else if (o == "--niveaumax")
      niveaumax = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", o.c_str());
      return 2;
    }
  }
  if (genere.empty() == verifie.empty()) {
    std::fprintf(stderr, "give either --genere FILE or --verifie FILE\n");
    return 2;
  }
  // The books, as the game loads them at start-up; the bases are set per position.
  if (!bench::chargelivres()) return 2;

  std::vector<TPosition> positions;
  if (!genere.empty()) {
    positions = positionshasard(parclasse < 0 ? 20 : parclasse);
    if (!lents.empty())
      for (const TPosition& p : positionslentes(lents)) positions.push_back(p);
  } else {
    std::ifstream f(verifie);
    if (!f) {
      std::fprintf(stderr, "cannot read %s\n", verifie.c_str());
      return 2;
    }
    std::string ligne;
    std::map<std::tuple<std::string, int, int>, int> parcle;
    for (int numero = 1; std::getline(f, ligne); ++numero) {
      if (ligne.empty() || ligne[0] == '#') continue;
      TPosition p;
      if (!lisligne(ligne, p)) {
        std::fprintf(stderr, "%s:%d: not a position\n", verifie.c_str(), numero);
        return 2;
      }
      if (p.niveau > niveaumax || p.nom.find(filtrenom) == std::string::npos) continue;
      if (parclasse >= 0 && parcle[{p.jeu, p.taille, p.niveau}]++ >= parclasse) continue;
      positions.push_back(p);
    }
  }

  std::vector<std::string> lignes;
  std::map<TCle, TTemps> tempsparclasse;
  int differents = 0;
  for (TPosition& p : positions) {
    double secondes = 0;
    const std::string coup = joue(p, secondes);
    for (const char* ensemble : {"all", "slow"}) {
      if (std::string(ensemble) == "slow" && p.nom.rfind("lent-", 0) != 0) continue;
      TTemps& t = tempsparclasse[{p.jeu, p.taille, p.niveau, ensemble}];
      ++t.coups;
      t.total += secondes;
      t.maximum = std::max(t.maximum, secondes);
    }
    if (parposition) std::printf("%-22s %8.3f s %s\n", p.nom.c_str(), secondes, coup.c_str());
    if (!genere.empty()) {
      p.attendu = coup;
      lignes.push_back(ecrisligne(p));
    } else if (coup != p.attendu) {
      ++differents;
      std::printf("DIFFERENT %s: recorded %s, now %s\n", p.nom.c_str(), p.attendu.c_str(),
                  coup.c_str());
    }
    std::fflush(stdout);
  }
  if (!genere.empty()) {
    std::ofstream f(genere);
    f << "# Positions and the moves our engines chose on them; see bench/coupsfixes.cpp.\n"
         "# game size level bases seed name to-move : moves (Go) or rows (Atari Go) = move\n";
    for (const std::string& l : lignes) f << l << '\n';
  }
  std::printf("%zu positions, %d different\n", positions.size(), differents);
  if (temps) affichetemps(tempsparclasse, avant);
  if (!figures.empty()) ecrisfigures(tempsparclasse, figures);
  return differents == 0 ? 0 : 1;
}
