// Builds the 9 x 9 position base that the executable carries (resources/src/base99/): for each
// colour, the sorted keys of opening positions reached by a move of that colour and, in the same
// order, the result of that move for the side that played it (10 a clear win, -1 a clear loss).
//
// Three steps, run from the repository root (resources/src/base99/README.md has the exact
// commands and what the shipped base cost):
//   enumere DIR [--profondeur D] [--largeur B]
//       Writes DIR/positions.txt: the positions of the first D moves, one per line, in the order
//       they are met. Depth 1 is every first move of black up to symmetry; from each position
//       the side to move continues with the engine's own move at level 1 and the next entries of
//       its root candidate list (B moves in all, passes left out). A position is kept once per
//       (colour that moved, symmetric key).
//   etiquette DIR --part K/N [--limit M] [--parties G]
//       Labels the positions whose index i (from 0) has i mod N = K - 1 and i < M, and appends
//       one line per position to DIR/journal-K.txt. Positions already in that journal are
//       skipped, so a stopped run resumes where it was; parts run in separate processes.
//   fusion DIR OUT
//       Reads every DIR/journal-*.txt and writes the four tables and MANIFEST.txt into OUT.
//
// Labelling. From the position, G games (4 by default) of the engine against itself to the end
// (two passes in a row, or 120 moves in all), game g with the levels (black, white) (1, 1),
// (2, 2), (1, 2), (2, 1) for g mod 4 = 0..3, the base not read (no table reader) and the clock
// replaced by a counter that starts from the position's key and g. The engine's final count
// (`comptepartiego`, territory rules) scores each game with komi 6.5 for white. The result for
// the side that made the position's last move: 10 when it won every game, -1 when it lost every
// game; positions with mixed games are dropped.
//
// Nothing reads the real clock: the same commands give the same bytes on any machine.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/moteur.h"

using namespace moteur;

namespace {

constexpr int32_t taillebase = 9;
constexpr double komi = 6.5;
constexpr int32_t coupsmaxpartie = 120;
constexpr int32_t resultatgagne = 10;
constexpr int32_t resultatperdu = -1;
constexpr std::array<std::pair<int32_t, int32_t>, 4> niveauxparties{
    {{1, 1}, {2, 2}, {1, 2}, {2, 1}}};

struct Position {
  int32_t index = 0;
  uint8_t couleur = noir;  // the colour that made the last move
  int32_t cle = 0;
  std::vector<TPoint> coups;  // black first, alternating
};

TConfig reglages(int32_t niveau) {
  TConfig r;
  r.taille = taillebase;
  r.niveau = niveau;
  r.regle = 0;
  r.komi = komi;
  r.handicap = 0;
  r.modesuperko = 0;
  return r;
}

uint8_t autre(uint8_t c) { return c == noir ? blanc : noir; }

// The board after the moves (black first), and the stones each side captured.
TPlateau plateaude(const std::vector<TPoint>& coups, int32_t& prisesnoir, int32_t& prisesblanc) {
  configpartie.taille = taillebase;
  TPlateau g;
  g.fill(vide);
  uint8_t c = noir;
  prisesnoir = prisesblanc = 0;
  for (const TPoint p : coups) {
    TListeChaine captures;
    captures.vide();
    rejouecoupdelapartie(captures, g, p.x, p.y, c, autre(c));
    (c == noir ? prisesnoir : prisesblanc) += captures.nombre();
    c = autre(c);
  }
  return g;
}

int32_t clede(const std::vector<TPoint>& coups) {
  int32_t pn = 0, pb = 0;
  const TPlateau g = plateaude(coups, pn, pb);
  configpartie.taille = taillebase;
  int32_t cle = 0;
  clepositionsymetrique(cle, g);
  return cle;
}

THistoriqueCoups historique(const std::vector<TPoint>& coups) {
  THistoriqueCoups h{};
  uint8_t c = noir;
  for (const TPoint p : coups) {
    ajoutecoupalaliste(p.x, p.y, c, h);
    c = autre(c);
  }
  return h;
}

// The engine's move for the side to move, with its root candidate list.
TPoint coupmoteur(const std::vector<TPoint>& coups, int32_t niveau, uint32_t graine,
                  std::vector<TPoint>* alternatives) {
  remplacehorloge([n = graine]() mutable { return n++; });
  const THistoriqueCoups h = historique(coups);
  const uint8_t trait = coups.size() % 2 == 0 ? noir : blanc;
  const int32_t n = h[0].x;
  TCoupJoue reponse{};
  choisitcoupgo(trait, reglages(niveau), h, n == 0 ? 0 : n == 1 ? 1 : 2, -1, 0, reponse);
  if (alternatives) {
    alternatives->clear();
    for (int32_t i = 1; i <= listecoupscandidats.nombre(); ++i)
      if (listecoupscandidats[i].x != 0) alternatives->push_back(listecoupscandidats[i]);
  }
  return TPoint{reponse.x, reponse.y};
}

std::string ecritcoups(const std::vector<TPoint>& coups) {
  std::string s;
  for (const TPoint p : coups) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  return s;
}

std::vector<Position> lispositions(const std::filesystem::path& dossier) {
  std::ifstream f(dossier / "positions.txt");
  if (!f) {
    std::cerr << "no " << (dossier / "positions.txt") << ": run enumere first\n";
    std::exit(1);
  }
  std::vector<Position> v;
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream s(ligne);
    Position p;
    int couleur = 0;
    s >> p.index >> couleur >> p.cle;
    p.couleur = static_cast<uint8_t>(couleur);
    std::string coup;
    while (s >> coup) {
      const size_t virgule = coup.find(',');
      p.coups.push_back(TPoint{std::atoi(coup.substr(0, virgule).c_str()),
                               std::atoi(coup.substr(virgule + 1).c_str())});
    }
    v.push_back(std::move(p));
  }
  return v;
}

// ---------------------------------------------------------------------------
// enumere

int enumere(const std::filesystem::path& dossier, int32_t profondeur, int32_t largeur) {
  std::filesystem::create_directories(dossier);
  std::vector<Position> toutes;
  std::set<std::pair<uint8_t, int32_t>> vues;
  const auto ajoute = [&](const std::vector<TPoint>& coups) {
    const uint8_t couleur = coups.size() % 2 == 1 ? noir : blanc;
    const int32_t cle = clede(coups);
    if (!vues.insert({couleur, cle}).second) return;
    toutes.push_back(Position{static_cast<int32_t>(toutes.size()), couleur, cle, coups});
  };
  for (int32_t x = 1; x <= taillebase; ++x)
    for (int32_t y = 1; y <= taillebase; ++y) ajoute({TPoint{x, y}});
  size_t debut = 0;
  for (int32_t d = 2; d <= profondeur; ++d) {
    const size_t fin = toutes.size();
    for (size_t i = debut; i < fin; ++i) {
      const std::vector<TPoint> coups = toutes[i].coups;
      std::vector<TPoint> alternatives;
      const TPoint choisi =
          coupmoteur(coups, 1, static_cast<uint32_t>(toutes[i].cle), &alternatives);
      std::vector<TPoint> suites;
      if (choisi.x != 0) suites.push_back(choisi);
      for (const TPoint p : alternatives)
        if (std::find(suites.begin(), suites.end(), p) == suites.end()) suites.push_back(p);
      if (static_cast<int32_t>(suites.size()) > largeur)
        suites.resize(static_cast<size_t>(largeur));
      for (const TPoint p : suites) {
        std::vector<TPoint> suite = coups;
        suite.push_back(p);
        ajoute(suite);
      }
    }
    debut = fin;
    std::cerr << "depth " << d << ": " << toutes.size() << " positions\n";
  }
  std::ofstream f(dossier / "positions.txt");
  f << "# index colour-that-moved(1 black, 0 white) symmetric-key moves(x,y, black first)\n";
  for (const Position& p : toutes)
    f << p.index << " " << static_cast<int>(p.couleur) << " " << p.cle << ecritcoups(p.coups)
      << "\n";
  std::cerr << toutes.size() << " positions written\n";
  return 0;
}

// ---------------------------------------------------------------------------
// etiquette

// One game from the position to its end; true when `couleur` wins it.
bool partie(const Position& pos, int32_t g, int32_t& ecart) {
  const auto [niveaunoir, niveaublanc] = niveauxparties[static_cast<size_t>(g % 4)];
  std::vector<TPoint> coups = pos.coups;
  uint32_t graine = static_cast<uint32_t>(pos.cle) * 2654435761u + 7919u * static_cast<uint32_t>(g);
  int32_t passes = 0;
  while (static_cast<int32_t>(coups.size()) < coupsmaxpartie && passes < 2) {
    const bool noirjoue = coups.size() % 2 == 0;
    const TPoint p = coupmoteur(coups, noirjoue ? niveaunoir : niveaublanc, graine, nullptr);
    graine += 100003u;
    coups.push_back(p);
    passes = p.x == 0 ? passes + 1 : 0;
  }
  int32_t prisesnoir = 0, prisesblanc = 0;
  const TPlateau g9 = plateaude(coups, prisesnoir, prisesblanc);
  int32_t scorenoir = 0, scoreblanc = 0;
  TCarteEntiers territoire{};
  comptepartiego(g9, reglages(1), scorenoir, scoreblanc, territoire, prisesblanc, prisesnoir,
                 historique(coups));
  const double marge = scorenoir - scoreblanc - komi;
  ecart = static_cast<int32_t>(pos.couleur == noir ? marge : -marge);
  return pos.couleur == noir ? marge > 0 : marge < 0;
}

int etiquette(const std::filesystem::path& dossier, int32_t k, int32_t n, int32_t limite,
              int32_t parties) {
  const std::vector<Position> positions = lispositions(dossier);
  const std::filesystem::path journal = dossier / ("journal-" + std::to_string(k) + ".txt");
  std::set<int32_t> faites;
  {
    // A line cut off by a stopped run is dropped: the position is labelled again.
    std::ifstream f(journal);
    std::string ligne, complet;
    while (std::getline(f, ligne)) {
      if (f.eof()) break;
      complet += ligne + "\n";
      std::istringstream s(ligne);
      int32_t i = 0;
      if (s >> i) faites.insert(i);
    }
    f.close();
    if (std::filesystem::exists(journal)) {
      std::ofstream r(journal, std::ios::trunc);
      r << complet;
    }
  }
  std::ofstream f(journal, std::ios::app);
  int32_t nouvelles = 0;
  for (const Position& pos : positions) {
    if (pos.index % n != k - 1 || pos.index >= limite || faites.count(pos.index)) continue;
    int32_t gagnees = 0;
    std::string ecarts;
    for (int32_t g = 0; g < parties; ++g) {
      int32_t ecart = 0;
      bool gagne = false;
      lancesurfiltravail([&] { gagne = partie(pos, g, ecart); });
      gagnees += gagne ? 1 : 0;
      ecarts += " " + std::to_string(ecart);
    }
    // index colour key games won, then each game's margin for the side that moved
    f << pos.index << " " << static_cast<int>(pos.couleur) << " " << pos.cle << " " << parties
      << " " << gagnees << ecarts << "\n";
    f.flush();
    ++nouvelles;
  }
  std::cerr << "part " << k << "/" << n << ": " << nouvelles << " positions labelled\n";
  return 0;
}

// ---------------------------------------------------------------------------
// fusion

std::string ecritentiers(const std::vector<int32_t>& v) {
  std::string octets;
  for (size_t i = 1; i < v.size(); ++i) {
    const uint32_t u = static_cast<uint32_t>(v[i]);
    for (int b = 0; b < 4; ++b) octets.push_back(static_cast<char>((u >> (8 * b)) & 0xff));
  }
  return octets;
}

void ecrit(const std::filesystem::path& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

int fusion(const std::filesystem::path& dossier, const std::filesystem::path& sortie) {
  const std::vector<Position> positions = lispositions(dossier);
  std::map<int32_t, std::pair<int32_t, int32_t>> etiquettes;  // index -> (games, won)
  std::vector<std::filesystem::path> journaux;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    const std::string nom = e.path().filename().string();
    if (nom.rfind("journal-", 0) == 0) journaux.push_back(e.path());
  }
  std::sort(journaux.begin(), journaux.end());
  for (const auto& j : journaux) {
    std::ifstream f(j);
    std::string ligne;
    while (std::getline(f, ligne)) {
      std::istringstream s(ligne);
      int32_t i = 0, couleur = 0, cle = 0, parties = 0, gagnees = 0;
      if (s >> i >> couleur >> cle >> parties >> gagnees) etiquettes[i] = {parties, gagnees};
    }
  }
  // Per colour (0 white, 1 black): key -> result; and counts per depth for the manifest.
  std::array<std::map<int32_t, int32_t>, 2> tables;
  std::map<size_t, std::array<int32_t, 4>> parprofondeur;  // enumerated, labelled, won, lost
  for (const Position& p : positions) {
    auto& c = parprofondeur[p.coups.size()];
    ++c[0];
    const auto e = etiquettes.find(p.index);
    if (e == etiquettes.end()) continue;
    ++c[1];
    const auto [parties, gagnees] = e->second;
    int32_t r = 0;
    if (gagnees == parties) r = resultatgagne;
    if (gagnees == 0) r = resultatperdu;
    if (r == 0) continue;
    ++c[r > 0 ? 2 : 3];
    tables[p.couleur == noir ? 1 : 0][p.cle] = r;
  }
  std::filesystem::create_directories(sortie);
  for (const uint8_t couleur : {noir, blanc}) {
    const auto& t = tables[couleur == noir ? 1 : 0];
    std::vector<int32_t> cles{0}, resultats{0};
    for (const auto& [cle, r] : t) {
      cles.push_back(cle);
      resultats.push_back(r);
    }
    const std::string nom = couleur == noir ? "BASE99NOIR" : "BASE99BLANC";
    ecrit(sortie / (nom + "CLE"), ecritbaseatarigo(cles));
    ecrit(sortie / (nom + "RESULT"), ecritentiers(resultats));
  }
  std::ofstream m(sortie / "MANIFEST.txt");
  m << "9x9 position base, made by tools/genebase99.cpp (see its header for the rule).\n"
    << "Komi " << komi << " (territory count), " << niveauxparties.size()
    << " level pairings (black, white) 1-1, 2-2, 1-2, 2-1; games end after two passes or "
    << coupsmaxpartie << " moves.\n"
    << "Result " << resultatgagne << " when the side that moved won every game, " << resultatperdu
    << " when it lost every game; mixed positions dropped.\n"
    << "Per depth (moves played): positions enumerated, labelled, kept as wins, kept as losses.\n";
  std::array<int32_t, 4> total{};
  for (const auto& [d, c] : parprofondeur) {
    m << "depth " << d << " enumerated " << c[0] << " labelled " << c[1] << " wins " << c[2]
      << " losses " << c[3] << "\n";
    for (size_t i = 0; i < 4; ++i) total[i] += c[i];
  }
  m << "total enumerated " << total[0] << " labelled " << total[1] << " wins " << total[2]
    << " losses " << total[3] << "\n";
  m << "BASE99NOIRCLE keys " << tables[1].size() << "\nBASE99BLANCCLE keys " << tables[0].size()
    << "\n";
  std::cerr << "black " << tables[1].size() << " keys, white " << tables[0].size() << " keys\n";
  return 0;
}

int usage() {
  std::cerr << "usage: tessaro_genebase99 enumere DIR [--profondeur D] [--largeur B]\n"
               "       tessaro_genebase99 etiquette DIR --part K/N [--limit M] [--parties G]\n"
               "       tessaro_genebase99 fusion DIR OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string etape = argv[1];
  const std::filesystem::path dossier = argv[2];
  int32_t profondeur = 4, largeur = 3, k = 1, n = 1, limite = 1 << 30, parties = 4;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string o = argv[i], v = argv[i + 1];
    if (o == "--profondeur") {
      profondeur = std::atoi(v.c_str());
    } else if (o == "--largeur") {
      largeur = std::atoi(v.c_str());
    } else if (o == "--part") {
      if (std::sscanf(v.c_str(), "%d/%d", &k, &n) != 2 || n < 1 || k < 1 || k > n) return usage();
    } else if (o == "--limit") {
      limite = std::atoi(v.c_str());
    } else if (o == "--parties") {
      parties = std::atoi(v.c_str());
    } else if (etape != "fusion") {
      return usage();
    }
  }
  // No table reader: the games are the engine's own play, not the base's.
  fixelecteurbaseatarigo({});
  configpartie.taille = taillebase;
  if (etape == "enumere") {
    int r = 0;
    lancesurfiltravail([&] { r = enumere(dossier, profondeur, largeur); });
    return r;
  }
  if (etape == "etiquette") return etiquette(dossier, k, n, limite, parties);
  if (etape == "fusion" && argc >= 4) return fusion(dossier, argv[3]);
  return usage();
}
