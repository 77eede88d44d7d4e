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
//       (colour that moved, symmetric key). The list follows the engine's play of the day: the
//       shipped list keeps the start of the one made so, and grows with `grandit`.
//   grandit DIR --parents I,J,... [--largeur B] [--gnugo PATH]
//       Appends to DIR/positions.txt, after its last position, the children of the positions
//       I, J, ...: GNU Go's own about equal best moves there (up to B new positions each).
//   etiquette DIR --part K/N [--debut I] [--limit M] [--parties G] [--differents D] [--gnugo PATH]
//       Plays labelling games for the positions whose index i has i mod N = K - 1 and
//       I <= i < M, depth by depth, game 0 of a depth's positions first, then game 1, ...:
//       games 0 and 1 always, a later one below game G (10 by default) while fewer than D (6 by
//       default, never fewer) different games are in. Appends one line per game to
//       DIR/gnugo-K.txt; games that any DIR/gnugo-*.txt holds are skipped, so a stopped run
//       resumes where it was; parts run in separate processes.
//   controle DIR --part K/N --echantillon S [--debut I] [--limit M] [--parties G] [--gnugo PATH]
//       The longer, independent labelling of a held-out sample: every S-th of the positions
//       I <= i < M that their games label gets G more games (12 by default), numbered from 100
//       so that their seeds and orientations are not those of the labelling games, appended to
//       DIR/controle-K.txt; they never count for a label.
//   qualite DIR
//       Prints the sample's labels and control labels, and how many labels the control games
//       confirm.
//   fusion DIR OUT
//       Reads every DIR/gnugo-*.txt and writes the four tables, MANIFEST.txt and LABELS.txt
//       (each position's games, different games, wins, losses, mean margin and label) into OUT.
//   verifie DIR
//       Checks the list and the journals against each other (keys, colours, moves).
//   rejoue DIR INDEX GAME [--gnugo PATH]
//       Plays one game of the journal again and prints its line.
//
// Labelling. A labelling game is GNU Go (Debian's package gnugo, a program of its own spoken to
// over its text protocol, never linked) against itself at its level 10 from the position to the
// end (two passes in a row, or 120 moves in all), each game on the position turned by one of
// the board's symmetries and with a random seed drawn from the position's key and the game's
// number. From the same position GNU Go plays much the same game whatever its seed, so from
// game 3 on the opponent's first reply is imposed among GNU Go's about equal best moves (worth
// 95% of the best or more, one per position up to symmetry), each in turn, then the answers to
// them: a label holds against the replies GNU Go would not have chosen. GNU Go's final score
// (territory count, komi 6.5 for white) gives the margin of the side that made the position's
// last move; the journal keeps it with every move of the game. A game played again (same
// margin, same length) counts once.
//
// The rule. A label steers the engine: a win draws its move to the top of the candidates
// during the first 20 moves, a loss pushes it down; and from an opening position GNU Go's games
// against itself are often near a coin's tosses. So a label needs at least 6 different games,
// so many of them won (lost) by the side that moved that a coin would reach it at most 2% of
// the time (6 of 6, 8 of 9, 9 of 10, 10 of 12, 11 of 14), and a mean margin of 2 points or more
// its way (each margin held within 30 points): 10 a win, -1 a loss; otherwise the position is
// left out. An undecided position gets games up to 10 different ones (more for the first move)
// while they could still decide it. A win of one of the first two moves of the game on the first or
// second line is refused whatever the games say: GNU Go wins against itself from black's 2-3
// point, which the engine, playing it, does not.
//
// Nothing reads the real clock and GNU Go plays the same game from the same seed: the same
// commands give the same bytes on any machine with the same GNU Go.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
constexpr int32_t jeuxdifferents = 6;        // the different games a label needs, at least
constexpr int32_t cibledefaut = 10;          // the different games sought while undecided
constexpr int32_t jeuxmax = 16;              // labelling games 0..15 at most per position
constexpr double risque = 0.02;              // how often a label may come from a coin's tosses
constexpr int32_t premierjeucontrole = 100;  // the control games' numbers start here
constexpr int32_t premiereimposee = 3;       // from game 3 on (and 103), the first reply is imposed
constexpr double ecartreponse = 0.95;        // an imposed reply is worth this share of the best
constexpr double margeminimale = 2.0;        // a label's mean margin, at least, its way
constexpr double margeplafond = 30.0;        // a margin counts at most this much in the mean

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
// ---------------------------------------------------------------------------
// etiquette, controle, qualite, grandit

// Our point (x selects the row) as a protocol vertex: the column letter from y (no I), the
// row number from x.
std::string vertex(const TPoint p) {
  if (p.x == 0) return "pass";
  const char lettre = static_cast<char>('A' + (p.y - 1) + (p.y >= 9 ? 1 : 0));
  return std::string(1, lettre) + std::to_string(p.x);
}

// The point of a protocol vertex ("C4"); {0, 0} for a pass or anything not on the board.
TPoint pointde(const std::string& v) {
  if (v.size() < 2) return TPoint{0, 0};
  const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
  if (l < 'A' || l > 'J' || l == 'I') return TPoint{0, 0};
  const int32_t y = l - 'A' + 1 - (l > 'I' ? 1 : 0);
  const int32_t x = std::atoi(v.c_str() + 1);
  if (x < 1 || x > taillebase || y < 1 || y > taillebase) return TPoint{0, 0};
  return TPoint{x, y};
}

// One game's evidence: the margin of the side that made the position's last move (positive: it
// won) and the moves played from the position.
struct Jeu {
  int32_t index = 0;
  int32_t numero = 0;
  double marge = 0;
  int32_t coups = 0;
  std::string suite;  // the moves played, " x,y" each in the position's own orientation (0,0 a pass)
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

// The point that symmetry k takes to p.
TPoint symetriqueinverse(const TPoint p, int32_t k) {
  if (p.x == 0) return p;
  int32_t x = p.x, y = p.y;
  if (k & 2) x = taillebase + 1 - x;
  if (k & 4) y = taillebase + 1 - y;
  if (k & 1) std::swap(x, y);
  return TPoint{x, y};
}

// GNU Go's best moves for `couleur` ("black" or "white") in the position it holds, best first,
// those worth at least `ecartreponse` of the best: the moves it holds for about equal.
std::vector<std::string> meilleurscoups(tessaro::gtp::TClientGtp& gnugo, const std::string& couleur) {
  std::istringstream s(gnugo.commande("top_moves_" + couleur));
  std::vector<std::pair<std::string, double>> tous;
  std::string v;
  double valeur = 0;
  while (s >> v >> valeur) tous.push_back({v, valeur});
  double meilleure = 0;
  for (const auto& [c, val] : tous) meilleure = std::max(meilleure, val);
  std::vector<std::string> retenus;
  for (const auto& [c, val] : tous)
    if (val >= ecartreponse * meilleure && pointde(c).x != 0) retenus.push_back(c);
  return retenus;
}

// Puts the position into GNU Go turned by symmetry k, with the seed of game `numero`; returns
// true when black is to move.
bool posegnugo(tessaro::gtp::TClientGtp& gnugo, const Position& pos, int32_t numero, int32_t k) {
  gnugo.commande("clear_board");
  const uint32_t graine = static_cast<uint32_t>(pos.cle) * 2654435761u +
                          7919u * static_cast<uint32_t>(numero) + 1u;
  gnugo.commande("set_random_seed " + std::to_string(graine & 0x7fffffffu));
  bool noirjoue = true;
  for (const TPoint p : pos.coups) {
    gnugo.commande(std::string("play ") + (noirjoue ? "black " : "white ") +
                   vertex(symetrique(p, k)));
    noirjoue = !noirjoue;
  }
  return noirjoue;
}

// The rank among GNU Go's about equal best moves of game `numero`'s imposed first reply (0:
// GNU Go chooses it). Games 0 to 2 (100 to 102 for the control games) leave it free; the later
// ones impose the second, the third, ... (and then the answers to them: see `partiegnugo`), so
// that a label also holds against the replies GNU Go did not happen to choose.
int32_t rangimpose(int32_t numero) {
  const int32_t j = numero >= premierjeucontrole ? numero - premierjeucontrole : numero;
  return j < premiereimposee ? 0 : j - premiereimposee + 1;
}

// GNU Go plays much the same game again from the same position whatever its seed, and often
// again on the position's diagonal mirror: game g is played on the position turned by the
// symmetry orientations[g mod 8], where its choices among equal moves differ, so that the games
// of one position are as many looks at it. The labelling games 0 and 1 see the position and its
// half turn, the control games 100 to 103 its quarter turns and its diagonal mirrors.
constexpr std::array<int32_t, 8> orientations{0, 6, 2, 4, 3, 5, 1, 7};
Jeu partiegnugo(tessaro::gtp::TClientGtp& gnugo, const Position& pos, int32_t numero) {
  const int32_t k = orientations[static_cast<size_t>(numero % 8)];
  bool noirjoue = posegnugo(gnugo, pos, numero, k);
  Jeu jeu{pos.index, numero, 0, 0, ""};
  const auto note = [&](const std::string& v) {
    const TPoint p = symetriqueinverse(pointde(v), k);
    jeu.suite += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    ++jeu.coups;
    noirjoue = !noirjoue;
  };
  // GNU Go's about equal best moves for the side to move, those that give the same position up
  // to symmetry (the mirror images of the best one in a symmetric position) counted once.
  std::vector<TPoint> joues = pos.coups;
  const auto candidats = [&]() {
    std::vector<std::string> retenus;
    std::set<int32_t> cles;
    for (const std::string& v : meilleurscoups(gnugo, noirjoue ? "black" : "white")) {
      std::vector<TPoint> suite = joues;
      suite.push_back(symetriqueinverse(pointde(v), k));
      if (cles.insert(clede(suite)).second) retenus.push_back(v);
    }
    return retenus;
  };
  const auto impose = [&](const std::string& v) {
    gnugo.commande(std::string("play ") + (noirjoue ? "black " : "white ") + v);
    joues.push_back(symetriqueinverse(pointde(v), k));
    note(v);
  };
  // Rank r: the reply r mod n of the n candidates; once every reply has had its game, the
  // answer to it is imposed too, the (r / n) mod m-th of its m candidates.
  const int32_t rang = rangimpose(numero);
  if (rang > 0) {
    const std::vector<std::string> reponses = candidats();
    if (!reponses.empty()) {
      const int32_t n = static_cast<int32_t>(reponses.size());
      impose(reponses[static_cast<size_t>(rang % n)]);
      if (rang >= n) {
        const std::vector<std::string> suites = candidats();
        if (!suites.empty())
          impose(suites[static_cast<size_t>(rang / n) % suites.size()]);
      }
    }
  }
  int32_t passes = 0;
  std::string score;
  while (static_cast<int32_t>(pos.coups.size()) + jeu.coups < coupsmaxpartie && passes < 2) {
    const std::string v = gnugo.commande(std::string("genmove ") + (noirjoue ? "black" : "white"));
    if (v == "resign" || v == "RESIGN") {
      ++jeu.coups;
      score = noirjoue ? "W+R" : "B+R";
      break;
    }
    passes = v == "PASS" || v == "pass" ? passes + 1 : 0;
    note(v);
  }
  if (score.empty()) score = gnugo.commande("final_score");
  const double m = margenoir(score);
  jeu.marge = pos.couleur == noir ? m : -m;
  return jeu;
}

std::string lignejeu(const Position& pos, const Jeu& jeu) {
  char marge[32];
  std::snprintf(marge, sizeof marge, "%.1f", jeu.marge);
  // index colour key game margin-for-the-side-that-moved moves-played the-moves
  return std::to_string(pos.index) + " " + std::to_string(static_cast<int>(pos.couleur)) + " " +
         std::to_string(pos.cle) + " " + std::to_string(jeu.numero) + " " + marge + " " +
         std::to_string(jeu.coups) + jeu.suite;
}

// One journal line; false for a line that is not a game's. The first games of the journal
// were written without their moves.
bool lisjeu(const std::string& ligne, Jeu& jeu) {
  std::istringstream s(ligne);
  int32_t couleur = 0, cle = 0;
  if (!(s >> jeu.index >> couleur >> cle >> jeu.numero >> jeu.marge >> jeu.coups)) return false;
  std::string coup;
  jeu.suite.clear();
  while (s >> coup) jeu.suite += " " + coup;
  return true;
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
    Jeu jeu;
    while (std::getline(f, ligne))
      if (lisjeu(ligne, jeu)) jeux.push_back(jeu);
  }
  return jeux;
}

std::map<int32_t, std::vector<Jeu>> parposition(const std::vector<Jeu>& jeux) {
  std::map<int32_t, std::vector<Jeu>> m;
  for (const Jeu& j : jeux) m[j.index].push_back(j);
  return m;
}

// Whether two games of a position are the same game played again (GNU Go often plays it again
// on another orientation): same margin, same number of moves.
bool memejeu(const Jeu& a, const Jeu& b) { return a.marge == b.marge && a.coups == b.coups; }

// The different games among those numbered from `debut` to `fin` - 1, in their numbers' order,
// a game played again counted once.
std::vector<Jeu> differents(std::vector<Jeu> jeux, int32_t debut, int32_t fin) {
  std::sort(jeux.begin(), jeux.end(), [](const Jeu& a, const Jeu& b) { return a.numero < b.numero; });
  std::vector<Jeu> d;
  for (const Jeu& j : jeux) {
    if (j.numero < debut || j.numero >= fin) continue;
    bool nouveau = true;
    for (const Jeu& e : d) nouveau = nouveau && !memejeu(e, j);
    if (nouveau) d.push_back(j);
  }
  return d;
}

// A position's label and its evidence, from its games numbered `debut` to `fin` - 1.
struct Etiquette {
  int32_t jeux = 0;        // games played
  int32_t differents = 0;  // different games
  int32_t gagnes = 0, perdus = 0;  // different games the side that moved won, lost
  double moyenne = 0;      // their mean margin for the side that moved, each held within 30
  bool bord = false;       // a win refused: a first or second move on the first two lines
  int32_t resultat = 0;    // 10, -1, or 0 when the games do not decide
};

// Whether the position's last move is one of the first two moves of the game, on the first or
// second line: such an opening move is never a good one on 9 x 9, whatever GNU Go's games make
// of it (GNU Go wins as black from the 2-3 point against itself, the engine does not).
bool coupdebord(const Position& pos) {
  if (pos.coups.empty() || pos.coups.size() > 2) return false;
  const TPoint p = pos.coups.back();
  const auto ligne = [](int32_t c) { return std::min(c, taillebase + 1 - c); };
  return p.x != 0 && std::min(ligne(p.x), ligne(p.y)) <= 2;
}

// The fewest wins out of n different games that a fair coin's tosses reach at most `risque` of
// the time (6 of 6, 8 of 9, 9 of 10, 10 of 12, ...).
int32_t gagnesrequis(int32_t n) {
  std::vector<double> combinaisons(static_cast<size_t>(n) + 1, 1.0);
  for (int32_t k = 1; k <= n; ++k)
    combinaisons[static_cast<size_t>(k)] = combinaisons[static_cast<size_t>(k - 1)] * (n - k + 1) / k;
  double queue = 0;
  for (int32_t w = n; w >= 0; --w) {
    queue += combinaisons[static_cast<size_t>(w)] / std::pow(2.0, n);
    if (queue > risque) return w + 1;
  }
  return 0;
}

// The label: 10 when at least `jeuxdifferents` different games are in, the side that moved won
// so many of them that a coin would not (`gagnesrequis`) and its mean margin is `margeminimale`
// points or more; -1 the same way for a loss; 0 otherwise. A win of `coupdebord` is refused.
Etiquette etiquettede(const Position& pos, const std::vector<Jeu>& jeux, int32_t debut,
                      int32_t fin) {
  Etiquette e;
  for (const Jeu& j : jeux) e.jeux += j.numero >= debut && j.numero < fin;
  const std::vector<Jeu> d = differents(jeux, debut, fin);
  e.differents = static_cast<int32_t>(d.size());
  double somme = 0;
  for (const Jeu& j : d) {
    (j.marge > 0 ? e.gagnes : e.perdus) += 1;
    somme += std::clamp(j.marge, -margeplafond, margeplafond);
  }
  if (e.differents == 0) return e;
  e.moyenne = somme / e.differents;
  if (e.differents < jeuxdifferents) return e;
  const int32_t requis = gagnesrequis(e.differents);
  if (e.gagnes >= requis && e.moyenne >= margeminimale) {
    e.bord = coupdebord(pos);
    e.resultat = e.bord ? 0 : resultatgagne;
  } else if (e.perdus >= requis && e.moyenne <= -margeminimale) {
    e.resultat = resultatperdu;
  }
  return e;
}

// Whether the labelling game `numero` of a position is to be played: games 0 and 1 always; a
// later one, below game `jeuxmaximum`, once the earlier ones are all in the journal, while
// fewer than `jeuxdifferents` different games are in, or while the position is undecided,
// fewer than `cible` different games are in (10 by default, more for the positions that steer
// most) and `cible` games could still decide it.
bool ajouer(const Position& pos, const std::vector<Jeu>& jeux, int32_t numero,
            int32_t jeuxmaximum, int32_t cible) {
  if (numero >= jeuxmaximum) return false;
  if (numero < jeuxetiquette) return true;
  int32_t presents = 0;
  for (const Jeu& j : jeux) presents += j.numero < numero;
  if (presents != numero) return false;
  const Etiquette e = etiquettede(pos, jeux, 0, numero);
  if (e.differents < jeuxdifferents) return true;
  if (e.resultat != 0 || e.bord || e.differents >= cible) return false;
  return std::max(e.gagnes, e.perdus) + cible - e.differents >= gagnesrequis(cible);
}

// Plays the games (position, game number) in order, skipping those the journals `prefixe`-*.txt
// hold (every part's: the parts may have been cut otherwise before), and appends each to the
// journal of part k as soon as it ends. `jeuxmaximum` > 0: labelling games, whose later numbers
// are played only where `ajouer` says.
int joue(const std::filesystem::path& dossier, const std::string& prefixe, int32_t k,
         const std::vector<std::pair<Position, int32_t>>& taches, const std::string& programme,
         int32_t jeuxmaximum, int32_t cible = cibledefaut) {
  const std::filesystem::path journal = dossier / (prefixe + "-" + std::to_string(k) + ".txt");
  {
    // A line cut off by a stopped run is dropped: that game is played again.
    std::ifstream f(journal);
    std::string ligne, complet;
    while (std::getline(f, ligne)) {
      if (f.eof()) break;
      complet += ligne + "\n";
    }
    f.close();
    if (std::filesystem::exists(journal)) {
      std::ofstream r(journal, std::ios::trunc);
      r << complet;
    }
  }
  std::map<int32_t, std::vector<Jeu>> faits = parposition(lisjeux(dossier, prefixe + "-"));
  const auto fait = [&](int32_t index, int32_t numero) {
    for (const Jeu& j : faits[index])
      if (j.numero == numero) return true;
    return false;
  };
  std::unique_ptr<tessaro::gtp::TClientGtp> gnugo;
  std::ofstream f(journal, std::ios::app);
  int32_t nouveaux = 0;
  for (const auto& [pos, numero] : taches) {
    if (fait(pos.index, numero) || (jeuxmaximum > 0 && !ajouer(pos, faits[pos.index], numero, jeuxmaximum, cible)))
      continue;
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

// The positions a step works on: index from `debut` to `limite` - 1, in the part K of N.
struct Selection {
  int32_t k = 1, n = 1, debut = 0, limite = 1 << 30;
  bool prend(const Position& p) const {
    return p.index % n == k - 1 && p.index >= debut && p.index < limite;
  }
};

// Labelling games depth by depth (the first moves' positions first), and within a depth game 0
// of every position before game 1, and so on.
int etiquette(const std::filesystem::path& dossier, const Selection& choix, int32_t parties,
              int32_t cible, const std::string& programme) {
  std::vector<Position> positions = lispositions(dossier);
  std::stable_sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
    return a.coups.size() < b.coups.size();
  });
  std::vector<std::pair<Position, int32_t>> taches;
  for (size_t debut = 0; debut < positions.size();) {
    size_t fin = debut;
    while (fin < positions.size() && positions[fin].coups.size() == positions[debut].coups.size())
      ++fin;
    for (int32_t g = 0; g < parties; ++g)
      for (size_t i = debut; i < fin; ++i)
        if (choix.prend(positions[i])) taches.push_back({positions[i], g});
    debut = fin;
  }
  return joue(dossier, "gnugo", choix.k, taches, programme, parties, cible);
}

// The control games of the held-out sample: every `echantillon`-th position, in the list's
// order, of those in the selection that their labelling games label (a label known without
// games aside). Their games, numbered from 100, never count for a label.
int controle(const std::filesystem::path& dossier, Selection choix, int32_t echantillon,
             int32_t parties, const std::string& programme) {
  const std::vector<Position> positions = lispositions(dossier);
  const auto jeux = parposition(lisjeux(dossier, "gnugo-"));
  std::vector<std::pair<Position, int32_t>> taches;
  int32_t rang = 0, choisies = 0;
  const int32_t k = choix.k, n = choix.n;
  choix.k = choix.n = 1;
  for (const Position& pos : positions) {
    const auto e = jeux.find(pos.index);
    if (!choix.prend(pos) || e == jeux.end() ||
        etiquettede(pos, e->second, 0, premierjeucontrole).resultat == 0)
      continue;
    if (rang++ % echantillon != 0) continue;
    if (choisies++ % n == k - 1)
      for (int32_t g = 0; g < parties; ++g) taches.push_back({pos, premierjeucontrole + g});
  }
  return joue(dossier, "controle", k, taches, programme, 0);
}

int qualite(const std::filesystem::path& dossier) {
  const std::vector<Position> positions = lispositions(dossier);
  const auto etiquettes = parposition(lisjeux(dossier, "gnugo-"));
  const auto controles = parposition(lisjeux(dossier, "controle-"));
  int32_t echantillon = 0, etiquetees = 0, confirmees = 0, majorite = 0, contredites = 0;
  for (const Position& pos : positions) {
    const auto c = controles.find(pos.index);
    const auto e = etiquettes.find(pos.index);
    if (c == controles.end() || e == etiquettes.end()) continue;
    ++echantillon;
    const Etiquette label = etiquettede(pos, e->second, 0, premierjeucontrole);
    const Etiquette temoin = etiquettede(pos, c->second, premierjeucontrole, 1 << 30);
    std::printf("position %d (%zu moves): label %d (%d different games, %d won, mean %.1f); "
                "control %d (%d different games, %d won, mean %.1f)\n",
                pos.index, pos.coups.size(), label.resultat, label.differents, label.gagnes,
                label.moyenne, temoin.resultat, temoin.differents, temoin.gagnes, temoin.moyenne);
    if (label.resultat == 0) continue;
    ++etiquetees;
    confirmees += temoin.resultat == label.resultat;
    const int32_t pour = label.resultat > 0 ? temoin.gagnes : temoin.perdus;
    const int32_t contre = label.resultat > 0 ? temoin.perdus : temoin.gagnes;
    majorite += pour > contre;
    contredites += contre > pour;
  }
  std::printf("sample positions with control games: %d; labelled: %d\n", echantillon, etiquetees);
  std::printf("labels the control games give again by the same rule: %d; that their majority "
              "confirms: %d; that their majority contradicts: %d\n",
              confirmees, majorite, contredites);
  if (etiquetees > 0)
    std::printf("confirmed share %.1f%% (same rule), %.1f%% (majority)\n",
                100.0 * confirmees / etiquetees, 100.0 * majorite / etiquetees);
  return 0;
}

// Adds to the list, after its last position, the children of the parent positions: the moves
// GNU Go holds for about equal best in each (its own choices, on the position as it stands,
// with the seed of game 0), up to `largeur` new positions per parent.
int grandit(const std::filesystem::path& dossier, const std::vector<int32_t>& parents,
            int32_t largeur, const std::string& programme) {
  std::vector<Position> positions = lispositions(dossier);
  std::set<std::pair<uint8_t, int32_t>> vues;
  for (const Position& p : positions) vues.insert({p.couleur, p.cle});
  tessaro::gtp::TClientGtp gnugo({programme, "--mode", "gtp", "--level", "10", "--boardsize",
                                  std::to_string(taillebase), "--komi", "6.5"});
  gnugo.commande("boardsize " + std::to_string(taillebase));
  gnugo.commande("komi 6.5");
  std::ofstream f(dossier / "positions.txt", std::ios::app);
  for (const int32_t i : parents) {
    if (i < 0 || i >= static_cast<int32_t>(positions.size())) {
      std::cerr << "no position " << i << "\n";
      return 1;
    }
    const Position parent = positions[static_cast<size_t>(i)];
    const bool noirjoue = posegnugo(gnugo, parent, 0, 0);
    int32_t ajoutes = 0;
    for (const std::string& v : meilleurscoups(gnugo, noirjoue ? "black" : "white")) {
      if (ajoutes >= largeur) break;
      Position p{static_cast<int32_t>(positions.size()), noirjoue ? noir : blanc, 0, parent.coups};
      p.coups.push_back(pointde(v));
      p.cle = clede(p.coups);
      if (!vues.insert({p.couleur, p.cle}).second) continue;
      f << p.index << " " << static_cast<int>(p.couleur) << " " << p.cle << ecritcoups(p.coups)
        << "\n";
      positions.push_back(p);
      ++ajoutes;
    }
    std::cerr << "position " << i << ": " << ajoutes << " children\n";
  }
  return 0;
}

int usage() {
  std::cerr << "usage: tessaro_genebase99 enumere DIR [--profondeur D] [--largeur B]\n"
               "       tessaro_genebase99 grandit DIR --parents I,J,... [--largeur B] "
               "[--gnugo PATH]\n"
               "       tessaro_genebase99 etiquette DIR --part K/N [--debut I] [--limit M] "
               "[--parties G] [--differents D] [--gnugo PATH]\n"
               "       tessaro_genebase99 controle DIR --part K/N --echantillon S [--debut I] "
               "[--limit M] [--parties G] [--gnugo PATH]\n"
               "       tessaro_genebase99 qualite DIR\n"
               "       tessaro_genebase99 verifie DIR\n"
               "       tessaro_genebase99 rejoue DIR INDEX GAME [--gnugo PATH]\n"
               "       tessaro_genebase99 fusion DIR OUT\n";
  return 2;
}

// ---------------------------------------------------------------------------
// verifie, rejoue

// Checks what the list and the journals say of themselves: each position's colour and key are
// those of its moves, each game names its position's colour and key, and a game's moves, where
// the journal has them, are as many as it says and lie on the board. Prints each fault; 1 when
// there is one.
int verifie(const std::filesystem::path& dossier) {
  const std::vector<Position> positions = lispositions(dossier);
  int32_t fautes = 0;
  const auto faute = [&](const std::string& texte) {
    if (++fautes <= 20) std::cerr << texte << "\n";
  };
  for (size_t i = 0; i < positions.size(); ++i) {
    const Position& p = positions[i];
    if (p.index != static_cast<int32_t>(i)) faute("position " + std::to_string(i) + " numbered " + std::to_string(p.index));
    if (p.couleur != (p.coups.size() % 2 == 1 ? noir : blanc))
      faute("position " + std::to_string(p.index) + ": colour not that of its last move");
    if (clede(p.coups) != p.cle) faute("position " + std::to_string(p.index) + ": key not that of its moves");
  }
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    const std::string nom = e.path().filename().string();
    if (nom.rfind("gnugo-", 0) != 0 && nom.rfind("controle-", 0) != 0) continue;
    std::ifstream f(e.path());
    std::string ligne;
    while (std::getline(f, ligne)) {
      std::istringstream s(ligne);
      int32_t index = 0, couleur = 0, cle = 0;
      Jeu jeu;
      if (!(s >> index >> couleur >> cle) || !lisjeu(ligne, jeu) || index < 0 ||
          index >= static_cast<int32_t>(positions.size())) {
        faute(nom + ": line not a game of a listed position: " + ligne);
        continue;
      }
      const Position& p = positions[static_cast<size_t>(index)];
      if (couleur != p.couleur || cle != p.cle) faute(nom + ": game of another position: " + ligne);
      if (jeu.suite.empty()) continue;
      std::istringstream coups(jeu.suite);
      std::string c;
      int32_t n = 0;
      while (coups >> c) {
        ++n;
        int32_t x = -1, y = -1;
        if (std::sscanf(c.c_str(), "%d,%d", &x, &y) != 2 || x < 0 || x > taillebase || y < 0 ||
            y > taillebase || (x == 0) != (y == 0))
          faute(nom + ": move " + c + " off the board: " + ligne);
      }
      if (n != jeu.coups) faute(nom + ": " + std::to_string(n) + " moves for " + std::to_string(jeu.coups) + ": " + ligne);
    }
  }
  std::cerr << positions.size() << " positions, " << fautes << " faults\n";
  return fautes == 0 ? 0 : 1;
}

// Plays game `numero` of position `index` again and prints its journal line.
int rejoue(const std::filesystem::path& dossier, int32_t index, int32_t numero,
           const std::string& programme) {
  const std::vector<Position> positions = lispositions(dossier);
  if (index < 0 || index >= static_cast<int32_t>(positions.size())) return usage();
  tessaro::gtp::TClientGtp gnugo({programme, "--mode", "gtp", "--level", "10", "--boardsize",
                                  std::to_string(taillebase), "--komi", "6.5"});
  gnugo.commande("boardsize " + std::to_string(taillebase));
  gnugo.commande("komi 6.5");
  const Position& pos = positions[static_cast<size_t>(index)];
  std::cout << lignejeu(pos, partiegnugo(gnugo, pos, numero)) << "\n";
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

// The labels known without games, DIR/known.txt: "INDEX RESULT why" a line ('#' a comment),
// the list's position INDEX labelled RESULT (10 or -1). False, with a message, on a bad line.
bool lisconnues(const std::filesystem::path& dossier, const std::vector<Position>& positions,
                std::map<int32_t, int32_t>& connues) {
  std::ifstream f(dossier / "known.txt");
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream s(ligne);
    int32_t index = -1, resultat = 0;
    if (!(s >> index >> resultat) || index < 0 ||
        index >= static_cast<int32_t>(positions.size()) ||
        (resultat != resultatgagne && resultat != resultatperdu)) {
      std::cerr << "known.txt: bad line: " << ligne << "\n";
      return false;
    }
    connues[index] = resultat;
  }
  return true;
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
  std::filesystem::create_directories(sortie);
  // Per colour (0 white, 1 black): key -> result; and counts per depth for the manifest.
  std::array<std::map<int32_t, int32_t>, 2> tables;
  std::map<size_t, std::array<int32_t, 4>> parprofondeur;  // enumerated, with games, won, lost
  std::ofstream preuves(sortie / "LABELS.txt");
  preuves << "# Each position with labelling games: index colour-that-moved key | games played, "
             "different games, won, lost, mean margin of the side that moved | result (10 win, "
             "-1 loss, 0 undecided; 'edge' a win refused to a first or second move on the first "
             "two lines; 'known' a label of journal/known.txt) | moves. The games themselves are "
             "the journal's lines.\n";
  std::map<int32_t, int32_t> connues;
  if (!lisconnues(dossier, positions, connues)) return 1;
  const std::vector<Jeu> aucun;
  for (const Position& p : positions) {
    auto& c = parprofondeur[p.coups.size()];
    ++c[0];
    const auto e = jeux.find(p.index);
    const auto connue = connues.find(p.index);
    if (e == jeux.end() && connue == connues.end()) continue;
    if (e != jeux.end()) ++c[1];
    Etiquette r = etiquettede(p, e == jeux.end() ? aucun : e->second, 0, premierjeucontrole);
    std::string note = r.bord ? " edge" : "";
    if (connue != connues.end()) {
      // The games may leave a known label undecided, never decide it the other way.
      if (r.resultat != 0 && (r.resultat > 0) != (connue->second > 0)) {
        std::cerr << "position " << p.index << ": its games give " << r.resultat
                  << ", known.txt gives " << connue->second << "\n";
        return 1;
      }
      r.resultat = connue->second;
      note = " known";
    }
    char ligne[200];
    std::snprintf(ligne, sizeof ligne, "%d %d %d | %d %d %d %d %.1f | %d%s |", p.index,
                  static_cast<int>(p.couleur), p.cle, r.jeux, r.differents, r.gagnes, r.perdus,
                  r.moyenne, r.resultat, note.c_str());
    preuves << ligne << ecritcoups(p.coups) << "\n";
    if (r.resultat == 0) continue;
    ++c[r.resultat > 0 ? 2 : 3];
    tables[p.couleur == noir ? 1 : 0][p.cle] = r.resultat;
  }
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
    << " moves; from game " << premiereimposee
    << " on, the first reply is imposed among GNU Go's about equal best moves.\n"
    << "Result " << resultatgagne << " when at least " << jeuxdifferents
    << " different games are in (a game played again counts once), the side that moved won so "
       "many that a coin's tosses would reach it at most "
    << risque * 100 << "% of the time, and its mean margin is " << margeminimale
    << " points or more (each margin held within " << margeplafond << "); " << resultatperdu
    << " the same way for a loss; other positions dropped, and a win of one of the first two "
       "moves on the first two lines refused.\n"
    << "Labels known without games (known.txt): " << connues.size() << ".\n"
    << "Games played " << nombrejeux << ", moves played in them " << coupsjoues << ".\n"
    << "Per depth (moves played): positions listed, with games, kept as wins, kept as losses.\n";
  std::array<int32_t, 4> total{};
  for (const auto& [d, c] : parprofondeur) {
    m << "depth " << d << " listed " << c[0] << " with-games " << c[1] << " wins " << c[2]
      << " losses " << c[3] << "\n";
    for (size_t i = 0; i < 4; ++i) total[i] += c[i];
  }
  m << "total listed " << total[0] << " with-games " << total[1] << " wins " << total[2]
    << " losses " << total[3] << "\n";
  m << "BASE99NOIRCLE keys " << tables[1].size() << "\nBASE99BLANCCLE keys " << tables[0].size()
    << "\n";
  std::cerr << "black " << tables[1].size() << " keys, white " << tables[0].size() << " keys\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string etape = argv[1];
  const std::filesystem::path dossier = argv[2];
  int32_t profondeur = 4, largeur = 3, parties = -1, echantillon = 0, cible = cibledefaut;
  Selection choix;
  std::vector<int32_t> parents;
  std::string programme = "/usr/games/gnugo";
  for (int i = etape == "rejoue" ? 5 : 3; i + 1 < argc; i += 2) {
    const std::string o = argv[i], v = argv[i + 1];
    if (o == "--profondeur") {
      profondeur = std::atoi(v.c_str());
    } else if (o == "--largeur") {
      largeur = std::atoi(v.c_str());
    } else if (o == "--part") {
      if (std::sscanf(v.c_str(), "%d/%d", &choix.k, &choix.n) != 2 || choix.n < 1 || choix.k < 1 ||
          choix.k > choix.n)
        return usage();
    } else if (o == "--debut") {
      choix.debut = std::atoi(v.c_str());
    } else if (o == "--limit") {
      choix.limite = std::atoi(v.c_str());
    } else if (o == "--parties") {
      parties = std::atoi(v.c_str());
    } else if (o == "--differents") {
      cible = std::max(jeuxdifferents, std::atoi(v.c_str()));
    } else if (o == "--echantillon") {
      echantillon = std::atoi(v.c_str());
    } else if (o == "--parents") {
      std::istringstream s(v);
      std::string i;
      while (std::getline(s, i, ',')) parents.push_back(std::atoi(i.c_str()));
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
  if (etape == "grandit" && !parents.empty()) return grandit(dossier, parents, largeur, programme);
  if (etape == "etiquette")
    return etiquette(dossier, choix, parties < 0 ? jeuxmax : parties, cible, programme);
  if (etape == "controle" && echantillon > 0)
    return controle(dossier, choix, echantillon, parties < 0 ? 12 : parties, programme);
  if (etape == "qualite") return qualite(dossier);
  if (etape == "verifie") return verifie(dossier);
  if (etape == "rejoue" && argc >= 5) return rejoue(dossier, std::atoi(argv[3]), std::atoi(argv[4]), programme);
  if (etape == "fusion" && argc >= 4) return fusion(dossier, argv[3]);
  return usage();
}
