// Builds the Atari Go opening and crosscut databases that the executable carries
// (resources/src/atarigo/): 107 tables of sorted position keys, and MANIFEST.txt, which says
// how each table was made.
//
// Rebuild every table (about half an hour of one core; the groups are independent, so they can
// also be run in several processes, each naming its groups):
//   cmake --build build --target tessaro_genebasesatarigo
//   build/tools/tessaro_genebasesatarigo resources/src/atarigo
//   build/tools/tessaro_genebasesatarigo resources/src/atarigo 5NOIR 5BLANC   # some groups only
// The output depends on nothing but the engine: no clock, fixed seeds, fixed node budgets.
//
// What is kept. A group is one board (or crosscut start) and one colour of the computer; its
// tables are indexed by the computer's stone count. The walk goes over the positions with the
// computer to move, starting from the empty board or the crosscut start:
// - at each position the solver looks for a proven win: `calcultout` without its full mode
//   (no forward pruning that could lose an opponent defence), no depth limit, within
//   `budgetpreuve` nodes. A proven winning move puts the key of the position after it into
//   the table of the computer's stone count.
// - on 7 x 7, 8 x 8 and 9 x 9 boards and from the crosscuts, where proofs of the opening are
//   out of reach, a position without a proof falls back on the engine's own level-7 judgement:
//   the full calculation (full mode, the pruning the game uses) within `budgetcomplet` nodes.
//   A move it reports as a forced win is kept too, and counted apart in the manifest as
//   "full-mode" (not a proof). On 5 x 5 and 6 x 6 only proofs are kept.
// - the walk goes on from the kept move (or, when none, from the full calculation's least-bad
//   move, or else from the engine's own level-4 move; these are kept nowhere) over every legal
//   reply of the opponent, one per position up to symmetry, except replies that capture, that
//   leave a chain of the opponent in atari (the computer captures next) or one of the computer
//   (the forced reply answers before any table is read).
// The walk is depth first (replies in scan order), so that a group whose budget runs out has
// reached the deeper positions, where proofs succeed, along its first lines. A group stops
// when its node budget `budgetgroupe` is spent or its stone-count window is passed. Tables it
// did not reach stay empty: a lookup there misses and the search decides.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/moteur.h"

using namespace moteur;

namespace {

constexpr uint64_t budgetpreuve = 2'000'000;    // nodes per proof attempt
constexpr uint64_t budgetcomplet = 4'000'000;   // nodes per full calculation
constexpr uint64_t budgetgroupe = 150'000'000;  // nodes per group

struct Groupe {
  std::string nom;
  int32_t taille;
  int32_t motcrosscut;           // crosscut word of the names: 0, 1 or 2
  std::vector<int32_t> departs;  // start positions: 0 empty board, 1 or 2 a crosscut type
  uint8_t ordi;
  bool preuvesseules;
};

const std::vector<Groupe>& groupes() {
  static const std::vector<Groupe> g = {
      {"5NOIR", 5, 0, {0}, noir, true},
      {"5BLANC", 5, 0, {0}, blanc, true},
      {"6NOIR", 6, 0, {0}, noir, true},
      {"6BLANC", 6, 0, {0}, blanc, true},
      {"7NOIR", 7, 0, {0}, noir, false},
      {"7BLANC", 7, 0, {0}, blanc, false},
      {"8NOIR", 8, 0, {1, 2}, noir, false},
      {"8BLANC", 8, 0, {1, 2}, blanc, false},
      {"PTITCROSSCUT7NOIR", 7, 1, {1}, noir, false},
      {"PTITCROSSCUT7BLANC", 7, 1, {1}, blanc, false},
      {"GRANDCROSSCUT7NOIR", 7, 2, {2}, noir, false},
      {"GRANDCROSSCUT7BLANC", 7, 2, {2}, blanc, false},
      {"PTITCROSSCUT9NOIR", 9, 1, {1}, noir, false},
      {"PTITCROSSCUT9BLANC", 9, 1, {1}, blanc, false},
      {"GRANDCROSSCUT9NOIR", 9, 2, {2}, noir, false},
      {"GRANDCROSSCUT9BLANC", 9, 2, {2}, blanc, false},
  };
  return g;
}

// The four stones of a central crosscut; type 1 has white on the diagonal through the centre.
TPlateau depart(int32_t n, int32_t type) {
  TPlateau g;
  g.fill(vide);
  if (type == 0) return g;
  const int32_t a = n == 7 ? 3 : 4, b = a + 1;  // the block (a..b, a..b)
  const uint8_t diagonale = type == 1 ? blanc : noir;
  const uint8_t autre = static_cast<uint8_t>(1 - diagonale);
  // On 7 x 7 the centre (4, 4) is b; on 8 x 8 and 9 x 9 the block is (4..5, 4..5).
  g[indice(a, a)] = g[indice(b, b)] = diagonale;
  g[indice(a, b)] = g[indice(b, a)] = autre;
  return g;
}

int32_t pierres(const TPlateau& g, int32_t n, uint8_t c) {
  int32_t k = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) k += g[indice(x, y)] == c;
  return k;
}

struct Table {
  std::vector<int32_t> cles{0};
  int64_t prouvees = 0;
  int64_t complet = 0;
  int64_t positions = 0;
  bool pleine = false;
};

// Plays c on (x, y) of g (chain table current); the result: 0 refused, 1 put, 2 captures.
int32_t essaie(TPlateau& g, int32_t x, int32_t y, uint8_t c) {
  uint8_t prise = 0;
  jouecoupatarigo(prise, g, x, y, c, static_cast<uint8_t>(1 - c));
  if (prise) return 2;
  return g[indice(x, y)] == c ? 1 : 0;
}

// One solver call within a node budget.
void calculborne(TPlateau& g, uint8_t ordi, bool complet, uint64_t budget, int32_t& genre,
                 TPoint& coup, uint64_t& noeuds) {
  calculeinfochaines(g);
  noeudsatarigo = 0;
  abandonrecherche = 0;
  limitenoeudsatarigo = budget;
  configpartie.niveau = 7;
  calcultout(carteuns, genre, 0, complet, complet, true, ordi, static_cast<uint8_t>(1 - ordi), g,
             coup);
  if (abandonrecherche) genre = calculrien;  // cut short: no verdict
  noeuds += noeudsatarigo;
  abandonrecherche = 0;
  limitenoeudsatarigo = 0;
}

void construitgroupe(const Groupe& gr, const std::filesystem::path& dossier) {
  const int32_t n = gr.taille;
  const uint8_t ordi = gr.ordi, adverse = static_cast<uint8_t>(1 - ordi);
  configpartie = TConfig{};
  configpartie.taille = n;
  configpartie.niveau = 7;
  couleurajouer = ordi;
  niveaureel = 7;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  initialisationavantcoup();

  int32_t maxpierres = -1;
  for (int32_t k = 0; k <= 12; ++k)
    if (fenetrebaseatarigo(n, gr.motcrosscut, ordi, k)) maxpierres = k;
  std::vector<Table> tables(static_cast<size_t>(maxpierres + 1));

  std::set<int32_t> vus;
  std::vector<TPlateau> pile;
  // Adds the positions after every reply of the opponent on g, one per position up to
  // symmetry, when the game goes on and no forced reply is due; the first reply in scan order
  // is walked first.
  const auto ajoutereponses = [&](const TPlateau& g) {
    std::vector<TPlateau> suivantes;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        TPlateau h = g;
        calculeinfochaines(h);
        if (essaie(h, x, y, adverse) != 1) continue;
        if (chaineenatari(h, adverse) || chaineenatari(h, ordi)) continue;
        int32_t cle = 0;
        clepositionsymetrique(cle, h);
        if (vus.insert(cle).second) suivantes.push_back(h);
      }
    pile.insert(pile.end(), suivantes.rbegin(), suivantes.rend());
  };
  for (const int32_t type : gr.departs) {
    const TPlateau g = depart(n, type);
    if (ordi == noir) {
      int32_t cle = 0;
      clepositionsymetrique(cle, g);
      if (vus.insert(cle).second) pile.push_back(g);
    } else {
      ajoutereponses(g);
    }
  }

  uint64_t noeuds = 0;
  int64_t traitees = 0;
  bool epuise = false;
  while (!pile.empty()) {
    if (noeuds >= budgetgroupe) {
      epuise = true;
      break;
    }
    TPlateau g = pile.back();
    pile.pop_back();
    const int32_t k = pierres(g, n, ordi);
    if (k > maxpierres) continue;
    ++traitees;
    Table& t = tables[static_cast<size_t>(k)];
    ++t.positions;

    int32_t genre = calculrien;
    TPoint coup{};
    calculborne(g, ordi, false, budgetpreuve, genre, coup, noeuds);
    TPoint garde{}, suite{};
    bool prouve = false;
    if (genre == calculgagne && coup.x != 0) {
      garde = suite = coup;
      prouve = true;
    } else {
      calculborne(g, ordi, true, budgetcomplet, genre, coup, noeuds);
      if (genre == calculgagne && coup.x != 0 && !gr.preuvesseules) garde = coup;
      if (genre != calculrien) suite = coup;
    }
    if (suite.x == 0) {
      // No verdict within the budgets: go on from the engine's own level-4 move.
      TPlateauAtariGo p;
      p.fill(vide);
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          p[static_cast<size_t>((x - 1) * 9 + y - 1)] = g[indice(x, y)];
      fixegraine(1);
      TCoupAtariGo r;
      choisitcoupatarigo(ordi, TConfigAtariGo{n, 0, 4}, p, r);
      noeuds += noeudsatarigo;
      suite = TPoint{r.x, r.y};
    }
    if (suite.x == 0) continue;
    TPlateau h = g;
    calculeinfochaines(h);
    if (essaie(h, suite.x, suite.y, ordi) == 0) continue;
    if (garde.x != 0 && fenetrebaseatarigo(n, gr.motcrosscut, ordi, k) && !t.pleine) {
      int32_t cle = 0;
      clepositionsymetrique(cle, h);
      const size_t avant = t.cles.size();
      if (!ajoutecleabase(t.cles, cle)) t.pleine = true;
      if (t.cles.size() > avant) ++(prouve ? t.prouvees : t.complet);
    }
    if (k + 1 <= maxpierres) ajoutereponses(h);
  }

  std::filesystem::create_directories(dossier / "manifest");
  std::ofstream m(dossier / "manifest" / (gr.nom + ".txt"));
  m << "# " << gr.nom << ": " << (gr.preuvesseules ? "proofs only" : "proofs, then full-mode wins")
    << "; " << traitees << " positions searched, " << noeuds << " nodes"
    << (epuise ? ", node budget spent" : ", walk complete") << "\n";
  for (int32_t k = 0; k <= maxpierres; ++k) {
    if (!fenetrebaseatarigo(n, gr.motcrosscut, ordi, k)) continue;
    const Table& t = tables[static_cast<size_t>(k)];
    const std::string nom = nombaseatarigo(gr.motcrosscut, n, ordi, k);
    std::ofstream f(dossier / nom, std::ios::binary);
    const std::string octets = ecritbaseatarigo(t.cles);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    m << nom << " keys " << t.cles.size() - 1 << " proved " << t.prouvees << " full-mode "
      << t.complet << " positions " << t.positions << (t.pleine ? " (cap reached)" : "") << "\n";
    std::cout << nom << ": " << t.cles.size() - 1 << " keys\n";
  }
}

// MANIFEST.txt: the budgets and rule, then the groups' reports in a fixed order.
void ecritmanifeste(const std::filesystem::path& dossier) {
  std::ofstream m(dossier / "MANIFEST.txt");
  m << "Atari Go databases, made by tools/genebasesatarigo.cpp (see its header for the rule).\n"
    << "Budgets: " << budgetpreuve << " nodes per proof, " << budgetcomplet
    << " per full calculation, " << budgetgroupe << " per group.\n"
    << "Per table: keys kept; of them proved (solver without pruning, no depth limit) and\n"
    << "full-mode (the engine's level-7 full calculation reported a forced win; not a proof);\n"
    << "positions searched with that stone count. A table with 0 keys is shipped empty.\n\n";
  for (const Groupe& g : groupes()) {
    std::ifstream f(dossier / "manifest" / (g.nom + ".txt"));
    if (!f) {
      m << "# " << g.nom << ": not built\n";
      continue;
    }
    m << f.rdbuf();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " <output folder> [group ...]\n";
    return 2;
  }
  const std::filesystem::path dossier = argv[1];
  std::filesystem::create_directories(dossier);
  std::vector<std::string> choisis(argv + 2, argv + argc);
  for (const std::string& nom : choisis)
    if (std::none_of(groupes().begin(), groupes().end(),
                     [&](const Groupe& g) { return g.nom == nom; })) {
      std::cerr << "unknown group " << nom << "\n";
      return 2;
    }
  for (const Groupe& g : groupes()) {
    if (!choisis.empty() && std::find(choisis.begin(), choisis.end(), g.nom) == choisis.end())
      continue;
    std::cout << "== " << g.nom << std::endl;
    construitgroupe(g, dossier);
  }
  ecritmanifeste(dossier);
  return 0;
}
