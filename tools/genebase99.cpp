// Builds the 9 x 9 position base that the executable carries (resources/src/base99/): for each
// colour, the sorted keys of opening positions reached by a move of that colour and, in the same
// order, the result of that move for the side that played it (10 a clear win, -1 a clear loss).
//
// Steps, run from the repository root (resources/src/base99/README.md has the exact commands and
// what the shipped base cost):
//   enumere DIR [--profondeur D] [--largeur B]
//       Writes DIR/positions.txt: the positions of the first D moves, one per line, in the order
//       they are met. Depth 1 is every first move of black up to symmetry; from each position
//       the side to move continues with the engine's own move at level 1 and the next entries of
//       its root candidate list (B moves in all, passes left out). A position is kept once per
//       (colour that moved, symmetric key).
//   etiquette DIR --part K/N [--limit M] [--parties G] [--gnugo PATH]
//       Plays labelling games for the positions whose index i (from 0) has i mod N = K - 1 and
//       i < M: game 0 of every such position first, then game 1, then, up to game G - 1 (3 by
//       default), game g only where games 0 to g - 1 were all the same game. Appends one line
//       per game to DIR/gnugo-K.txt; games already there are skipped, so a stopped run resumes
//       where it was; parts run in separate processes.
//   controle DIR --part K/N --echantillon S [--limit M] [--parties G] [--gnugo PATH]
//       The longer, independent labelling of a held-out sample: the positions with i mod S = 0
//       (and i < M) get G more games (4 by default), numbered from 100 so that their seeds and
//       orientations are not those of the labelling games, appended to DIR/controle-K.txt.
//   qualite DIR
//       Prints how many labels of the sample the control games confirm.
//   fusion DIR OUT
//       Reads every DIR/gnugo-*.txt and writes the four tables and MANIFEST.txt into OUT.
//
// Labelling. A labelling game is GNU Go (Debian's package gnugo, a program of its own spoken to
// over its text protocol, never linked) against itself at its level 10 from the position to the
// end (two passes in a row, or 120 moves in all), each game on the position turned by one of
// the board's symmetries and with a random seed drawn from the position's key and the game's
// number (from the same position GNU Go plays much the same game whatever its seed); GNU Go's
// final score (territory count, komi 6.5 for white) gives
// the margin of the side that made the position's last move. A game played again (same margin,
// same length) counts once. A position is labelled when two different games or more agree:
// 10 when the side that moved won them, -1 when it lost them; positions whose games part ways
// are left out.
//
// Nothing reads the real clock and GNU Go plays the same game from the same seed: the same
// commands give the same bytes on any machine with the same GNU Go.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/moteur.h"
#include "tools/gtp/clientgtp.h"

using namespace moteur;

namespace {

constexpr int32_t taillebase = 9;
constexpr double komi = 6.5;
constexpr int32_t coupsmaxpartie = 120;
constexpr int32_t resultatgagne = 10;
constexpr int32_t resultatperdu = -1;
constexpr int32_t jeuxetiquette = 2;         // the games every position gets: 0 and 1
constexpr int32_t premierjeucontrole = 100;  // the control games' numbers start here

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
// etiquette, controle, qualite

// Our point (x selects the row) as a protocol vertex: the column letter from y (no I), the
// row number from x.
std::string vertex(const TPoint p) {
  if (p.x == 0) return "pass";
  const char lettre = static_cast<char>('A' + (p.y - 1) + (p.y >= 9 ? 1 : 0));
  return std::string(1, lettre) + std::to_string(p.x);
}

// One game's evidence: the margin of the side that made the position's last move (positive: it
// won) and the moves played from the position.
struct Jeu {
  int32_t index = 0;
  int32_t numero = 0;
  double marge = 0;
  int32_t coups = 0;
};

// The margin for black of a final score ("B+3.5", "W+0.5", "0"; a resignation counts 100).
double margenoir(const std::string& score) {
  if (score.size() < 2 || (score[0] != 'B' && score[0] != 'W')) return 0;
  const double m = score.find("R") != std::string::npos ? 100.0 : std::atof(score.c_str() + 2);
  return score[0] == 'B' ? m : -m;
}

// Symmetry k (0..7) of the 9 x 9 board: the same position turned or mirrored. 0 is the
// identity, 6 the half turn, 3 and 5 the quarter turns, 1 and 7 the diagonal mirrors.
TPoint symetrique(const TPoint p, int32_t k) {
  if (p.x == 0) return p;
  int32_t x = p.x, y = p.y;
  if (k & 1) std::swap(x, y);
  if (k & 2) x = taillebase + 1 - x;
  if (k & 4) y = taillebase + 1 - y;
  return TPoint{x, y};
}

// GNU Go plays much the same game again from the same position whatever its seed, and often
// again on the position's diagonal mirror: game g is played on the position turned by the
// symmetry orientations[g mod 8], where its choices among equal moves differ, so that the games
// of one position are as many looks at it. The labelling games 0 and 1 see the position and its
// half turn, the control games 100 to 103 its quarter turns and its diagonal mirrors.
constexpr std::array<int32_t, 8> orientations{0, 6, 2, 4, 3, 5, 1, 7};
Jeu partiegnugo(tessaro::gtp::TClientGtp& gnugo, const Position& pos, int32_t numero) {
  gnugo.commande("clear_board");
  const uint32_t graine = static_cast<uint32_t>(pos.cle) * 2654435761u +
                          7919u * static_cast<uint32_t>(numero) + 1u;
  gnugo.commande("set_random_seed " + std::to_string(graine & 0x7fffffffu));
  bool noirjoue = true;
  for (const TPoint p : pos.coups) {
    gnugo.commande(std::string("play ") + (noirjoue ? "black " : "white ") +
                   vertex(symetrique(p, orientations[static_cast<size_t>(numero % 8)])));
    noirjoue = !noirjoue;
  }
  Jeu jeu{pos.index, numero, 0, 0};
  int32_t passes = 0;
  std::string score;
  while (static_cast<int32_t>(pos.coups.size()) + jeu.coups < coupsmaxpartie && passes < 2) {
    const std::string v = gnugo.commande(std::string("genmove ") + (noirjoue ? "black" : "white"));
    ++jeu.coups;
    if (v == "resign" || v == "RESIGN") {
      score = noirjoue ? "W+R" : "B+R";
      break;
    }
    passes = v == "PASS" || v == "pass" ? passes + 1 : 0;
    noirjoue = !noirjoue;
  }
  if (score.empty()) score = gnugo.commande("final_score");
  const double m = margenoir(score);
  jeu.marge = pos.couleur == noir ? m : -m;
  return jeu;
}

std::string lignejeu(const Position& pos, const Jeu& jeu) {
  char marge[32];
  std::snprintf(marge, sizeof marge, "%.1f", jeu.marge);
  // index colour key game margin-for-the-side-that-moved moves-played
  return std::to_string(pos.index) + " " + std::to_string(static_cast<int>(pos.couleur)) + " " +
         std::to_string(pos.cle) + " " + std::to_string(jeu.numero) + " " + marge + " " +
         std::to_string(jeu.coups);
}

// The games of the journals whose names start with `prefixe`.
std::vector<Jeu> lisjeux(const std::filesystem::path& dossier, const std::string& prefixe) {
  std::vector<std::filesystem::path> journaux;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    const std::string nom = e.path().filename().string();
    if (nom.rfind(prefixe, 0) == 0) journaux.push_back(e.path());
  }
  std::sort(journaux.begin(), journaux.end());
  std::vector<Jeu> jeux;
  for (const auto& j : journaux) {
    std::ifstream f(j);
    std::string ligne;
    while (std::getline(f, ligne)) {
      std::istringstream s(ligne);
      Jeu jeu;
      int32_t couleur = 0, cle = 0;
      if (s >> jeu.index >> couleur >> cle >> jeu.numero >> jeu.marge >> jeu.coups)
        jeux.push_back(jeu);
    }
  }
  return jeux;
}

// Whether two games of a position are the same game played again (GNU Go often plays it again
// on another orientation): same margin, same number of moves.
bool memejeu(const Jeu& a, const Jeu& b) { return a.marge == b.marge && a.coups == b.coups; }

// Whether the labelling game `numero` of a position is to be played: games 0 and 1 always; a
// later one only while the earlier ones are all in the journal and all the same game, so that
// every label rests on two different games.
bool ajouer(const std::vector<Jeu>& jeux, int32_t numero) {
  if (numero < jeuxetiquette) return true;
  int32_t presents = 0;
  for (const Jeu& j : jeux)
    if (j.numero < numero) {
      ++presents;
      if (!memejeu(j, jeux.front())) return false;
    }
  return presents == numero;
}

// Plays the games (position, game number) in order, skipping those the journal holds, and
// appends each to the journal as soon as it ends. `etiquetage`: labelling games, whose later
// numbers are played only where `ajouer` says.
int joue(const std::filesystem::path& journal, const std::vector<std::pair<Position, int32_t>>& taches,
         const std::string& programme, bool etiquetage) {
  std::map<int32_t, std::vector<Jeu>> faits;
  {
    // A line cut off by a stopped run is dropped: that game is played again.
    std::ifstream f(journal);
    std::string ligne, complet;
    while (std::getline(f, ligne)) {
      if (f.eof()) break;
      complet += ligne + "\n";
      std::istringstream s(ligne);
      Jeu jeu;
      int32_t couleur = 0, cle = 0;
      if (s >> jeu.index >> couleur >> cle >> jeu.numero >> jeu.marge >> jeu.coups)
        faits[jeu.index].push_back(jeu);
    }
    f.close();
    if (std::filesystem::exists(journal)) {
      std::ofstream r(journal, std::ios::trunc);
      r << complet;
    }
  }
  const auto fait = [&](int32_t index, int32_t numero) {
    for (const Jeu& j : faits[index])
      if (j.numero == numero) return true;
    return false;
  };
  std::unique_ptr<tessaro::gtp::TClientGtp> gnugo;
  std::ofstream f(journal, std::ios::app);
  int32_t nouveaux = 0;
  for (const auto& [pos, numero] : taches) {
    if (fait(pos.index, numero) || (etiquetage && !ajouer(faits[pos.index], numero))) continue;
    if (!gnugo) {
      gnugo = std::make_unique<tessaro::gtp::TClientGtp>(std::vector<std::string>{
          programme, "--mode", "gtp", "--level", "10", "--boardsize", std::to_string(taillebase),
          "--komi", "6.5"});
      gnugo->commande("boardsize " + std::to_string(taillebase));
      gnugo->commande("komi 6.5");
    }
    const Jeu jeu = partiegnugo(*gnugo, pos, numero);
    f << lignejeu(pos, jeu) << "\n";
    f.flush();
    faits[pos.index].push_back(jeu);
    ++nouveaux;
  }
  std::cerr << journal.filename().string() << ": " << nouveaux << " games played\n";
  return 0;
}

int etiquette(const std::filesystem::path& dossier, int32_t k, int32_t n, int32_t limite,
              int32_t parties, const std::string& programme) {
  const std::vector<Position> positions = lispositions(dossier);
  std::vector<std::pair<Position, int32_t>> taches;
  for (int32_t g = 0; g < parties; ++g)
    for (const Position& pos : positions)
      if (pos.index % n == k - 1 && pos.index < limite) taches.push_back({pos, g});
  return joue(dossier / ("gnugo-" + std::to_string(k) + ".txt"), taches, programme, true);
}

int controle(const std::filesystem::path& dossier, int32_t k, int32_t n, int32_t echantillon,
             int32_t limite, int32_t parties, const std::string& programme) {
  const std::vector<Position> positions = lispositions(dossier);
  std::vector<std::pair<Position, int32_t>> taches;
  int32_t rang = 0;
  for (const Position& pos : positions) {
    if (pos.index % echantillon != 0 || pos.index >= limite) continue;
    if (rang++ % n == k - 1)
      for (int32_t g = 0; g < parties; ++g) taches.push_back({pos, premierjeucontrole + g});
  }
  return joue(dossier / ("controle-" + std::to_string(k) + ".txt"), taches, programme, false);
}

// The label of a position from its labelling games, each game played again counted once: 10
// when two different games or more were all won by the side that moved, -1 when all lost, 0
// when they part ways or fewer than two different games are in.
int32_t etiquettede(std::vector<Jeu> jeux) {
  std::sort(jeux.begin(), jeux.end(), [](const Jeu& a, const Jeu& b) { return a.numero < b.numero; });
  std::vector<Jeu> differents;
  for (const Jeu& j : jeux) {
    if (j.numero >= premierjeucontrole) continue;
    bool nouveau = true;
    for (const Jeu& d : differents) nouveau = nouveau && !memejeu(d, j);
    if (nouveau) differents.push_back(j);
  }
  int32_t gagnes = 0, perdus = 0;
  for (const Jeu& j : differents) (j.marge > 0 ? gagnes : perdus) += 1;
  if (differents.size() < 2 || (gagnes > 0 && perdus > 0)) return 0;
  return gagnes > 0 ? resultatgagne : resultatperdu;
}

std::map<int32_t, std::vector<Jeu>> parposition(const std::vector<Jeu>& jeux) {
  std::map<int32_t, std::vector<Jeu>> m;
  for (const Jeu& j : jeux) m[j.index].push_back(j);
  return m;
}

int qualite(const std::filesystem::path& dossier) {
  const auto etiquettes = parposition(lisjeux(dossier, "gnugo-"));
  const auto controles = parposition(lisjeux(dossier, "controle-"));
  int32_t echantillon = 0, etiquetees = 0, confirmees = 0, contredites = 0, partagees = 0;
  int32_t accordpremier = 0;  // the first control game alone names the same winner
  for (const auto& [index, jeux] : controles) {
    const auto e = etiquettes.find(index);
    if (e == etiquettes.end()) continue;
    ++echantillon;
    const int32_t r = etiquettede(e->second);
    if (r == 0) continue;
    ++etiquetees;
    // The control games' majority, each game played again counted once.
    int32_t pour = 0, contre = 0;
    for (size_t i = 0; i < jeux.size(); ++i) {
      bool nouveau = true;
      for (size_t d = 0; d < i; ++d) nouveau = nouveau && !memejeu(jeux[d], jeux[i]);
      if (nouveau) ((jeux[i].marge > 0) == (r > 0) ? pour : contre) += 1;
    }
    if (pour > contre)
      ++confirmees;
    else if (contre > pour)
      ++contredites;
    else
      ++partagees;
    accordpremier += (jeux.front().marge > 0) == (r > 0);
  }
  std::printf("sample positions with control games: %d; labelled (two different games agree): %d\n",
              echantillon, etiquetees);
  std::printf("labels the control games' majority confirms: %d, contradicts: %d, split: %d\n",
              confirmees, contredites, partagees);
  if (etiquetees > 0)
    std::printf("confirmed share %.1f%%; the first control game alone agrees %.1f%%\n",
                100.0 * confirmees / etiquetees, 100.0 * accordpremier / etiquetees);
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
  const auto jeux = parposition(lisjeux(dossier, "gnugo-"));
  int32_t nombrejeux = 0, coupsjoues = 0;
  for (const auto& [index, v] : jeux)
    for (const Jeu& j : v) {
      ++nombrejeux;
      coupsjoues += j.coups;
    }
  // Per colour (0 white, 1 black): key -> result; and counts per depth for the manifest.
  std::array<std::map<int32_t, int32_t>, 2> tables;
  std::map<size_t, std::array<int32_t, 4>> parprofondeur;  // enumerated, labelled, won, lost
  for (const Position& p : positions) {
    auto& c = parprofondeur[p.coups.size()];
    ++c[0];
    const auto e = jeux.find(p.index);
    if (e == jeux.end() || e->second.size() < static_cast<size_t>(jeuxetiquette)) continue;
    // Positions with two games in; those whose two are one game played again wait for a third.
    ++c[1];
    const int32_t r = etiquettede(e->second);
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
    << "Labelling games: GNU Go against itself at level 10, komi " << komi
    << " (GNU Go's final score); games end after two passes or " << coupsmaxpartie
    << " moves.\n"
    << "Result " << resultatgagne << " when the side that moved won two different games (a game "
    << "played again counts once), " << resultatperdu
    << " when it lost them; positions whose games part ways dropped.\n"
    << "Games played " << nombrejeux << ", moves played in them " << coupsjoues << ".\n"
    << "Per depth (moves played): positions enumerated, with two games, kept as wins, kept as "
       "losses.\n";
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
               "       tessaro_genebase99 etiquette DIR --part K/N [--limit M] [--parties G] "
               "[--gnugo PATH]\n"
               "       tessaro_genebase99 controle DIR --part K/N --echantillon S [--limit M] "
               "[--parties G] [--gnugo PATH]\n"
               "       tessaro_genebase99 qualite DIR\n"
               "       tessaro_genebase99 fusion DIR OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string etape = argv[1];
  const std::filesystem::path dossier = argv[2];
  int32_t profondeur = 4, largeur = 3, k = 1, n = 1, limite = 1 << 30, parties = -1, echantillon = 0;
  std::string programme = "/usr/games/gnugo";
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
    } else if (o == "--echantillon") {
      echantillon = std::atoi(v.c_str());
    } else if (o == "--gnugo") {
      programme = v;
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
  if (etape == "etiquette")
    return etiquette(dossier, k, n, limite, parties < 0 ? jeuxetiquette + 1 : parties, programme);
  if (etape == "controle" && echantillon > 0)
    return controle(dossier, k, n, echantillon, limite, parties < 0 ? 4 : parties, programme);
  if (etape == "qualite") return qualite(dossier);
  if (etape == "fusion" && argc >= 4) return fusion(dossier, argv[3]);
  return usage();
}
