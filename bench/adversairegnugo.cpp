// Our Go engine against a reference opponent: GNU Go, a separate program we only talk to over
// its text protocol (GTP). Whole games, our engine called in process as the game calls it (one
// request at a time, on a thread with the worker's 16 MB stack), territory scoring, komi 6.5,
// GNU Go at its level 10, colours alternating from game to game, fixed seeds and a move cap.
//
// For each board size and each of our levels it prints: the games, our win rate with its 95%
// (Wilson) interval, our seconds per move (mean and max), the moves the opponent refused
// (each one a lost game, saved as a move list beside the program's working directory), and
// how often our own count (`comptepartiego`) names the same winner as GNU Go's final score.
//
// The status is 1 when the opponent refused one of our moves. A full series (about an hour on
// one core):
//   build/test/bench/tessaro_adversairegnugo --tailles 9,19 --niveaux 1,4,7 --parties 20
// The smoke test that CTest runs plays a few moves of one 9 x 9 game at level 1:
//   build/test/bench/tessaro_adversairegnugo --tailles 9 --niveaux 1 --parties 1 --coupsmax 6
// GNU Go is looked for as /usr/games/gnugo (Debian's package `gnugo`), or as --gnugo PATH.
// Our engine reads the opening books the game loads at start-up; --livres 0 plays without
// them, to measure what they change. Likewise it reads the position bases the executable
// carries (the 19 x 19 pattern bases, the 9 x 9 position base); --bases 0 plays without them.
// --tables DIR reads each position-base table from the file of its name in DIR when there is
// one, before the executable's resources: a base just made is measured before it is compiled in.
// --journal DIR saves every game's move list and both scores in DIR.
// --premiere K starts the numbering of the games (their seeds and colours) at K, so that a
// long series can be split over several processes.
// --lent S names each of our moves that took more than S seconds and saves the game up to it
// (lent-SIZE-LEVEL-GAME-MOVE.txt, in DIR with --journal), so that the position can be replayed
// (a saved game played with --bases 0 says so on its second line); bench/coupsfixes.cpp keeps
// such positions as benchmark positions.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/partie.h"
#include "engine/moteur.h"
#include "tools/gtp/clientgtp.h"

namespace {

using namespace moteur;

// ---------------------------------------------------------------------------
// The opponent's process and its protocol.

// GNU Go at its level 10 on a board of that size, with its own random seed.
class TGnuGo : public tessaro::gtp::TClientGtp {
 public:
  TGnuGo(const std::string& programme, int taille, unsigned graine)
      : TClientGtp({programme, "--mode", "gtp", "--level", "10", "--seed", std::to_string(graine),
                    "--komi", "6.5", "--boardsize", std::to_string(taille)}) {}
};

using bench::couleurgtp;
using bench::point;
using bench::vertex;

// ---------------------------------------------------------------------------
// One game.

struct TResultatPartie {
  bool gagnee = false;
  bool refus = false;
  bool accord = false;  // our count names GNU Go's winner
  bool compte = false;  // a count was made (the game was not lost by a refusal or a resignation)
  std::vector<double> secondes;
};

// GNU Go's winner from its final score ("B+3.5", "W+0.5", "0"): 1 black, 0 white, 2 none.
uint8_t vainqueur(const std::string& score) {
  if (score.empty() || score[0] == '0') return vide;
  return score[0] == 'B' ? noir : blanc;
}

// Whether our engine reads its position bases (--bases); the saved games say when it does not.
bool avecbases = true;

// A game's move list, one "colour vertex" line a move (GTP's play arguments), then `fin`.
void sauvepartie(const std::string& nom, int taille, const THistoriqueCoups& coups,
                 const std::string& fin) {
  std::ofstream f(nom);
  f << "size " << taille << "\n";
  if (!avecbases) f << "bases 0\n";
  for (int k = 1; k <= coups[0].x; ++k)
    f << couleurgtp(coups[static_cast<size_t>(k)].couleur) << " "
      << vertex(coups[static_cast<size_t>(k)].x, coups[static_cast<size_t>(k)].y) << "\n";
  f << fin << "\n";
}

// Where every game is saved (--journal DIR); empty: only refused games are saved.
std::string journal;
// Our moves slower than this many seconds are named and their games saved (--lent S); 0: none.
double seuillent = 0;

std::string nompartie(const char* genre, int taille, int niveau, int numero) {
  return std::string(genre) + "-" + std::to_string(taille) + "-" + std::to_string(niveau) + "-" +
         std::to_string(numero) + ".txt";
}

TResultatPartie joue(const std::string& programme, int taille, int niveau, int numero,
                     int coupsmax) {
  const unsigned graine = 1000u * static_cast<unsigned>(taille) +
                          10u * static_cast<unsigned>(niveau) + static_cast<unsigned>(numero);
  // Our engine's random draws come from its clock: a counter makes them repeatable.
  remplacehorloge([n = graine]() mutable { return n++; });
  TGnuGo gnugo(programme, taille, graine);
  gnugo.commande("boardsize " + std::to_string(taille));
  gnugo.commande("clear_board");
  gnugo.commande("komi 6.5");

  const uint8_t nous = numero % 2 == 0 ? noir : blanc;
  TConfig reglages;
  reglages.taille = taille;
  reglages.niveau = niveau;
  reglages.regle = 0;
  reglages.komi = 6.5;
  reglages.handicap = 0;
  reglages.modesuperko = 0;

  TResultatPartie r;
  THistoriqueCoups coups{};
  uint8_t trait = noir;
  int passes = 0;
  for (int k = 0; k < coupsmax && passes < 2; ++k, trait = trait == noir ? blanc : noir) {
    if (trait == nous) {
      const int32_t n = coups[0].x;
      const int32_t modecontexte = n == 0 ? 0 : n == 1 ? 1 : 2;
      TCoupJoue reponse{};
      const auto debut = std::chrono::steady_clock::now();
      lancesurfiltravail(
          [&] { choisitcoupgo(nous, reglages, coups, modecontexte, -1, 0, reponse); });
      const double secondes =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
      r.secondes.push_back(secondes);
      if (seuillent > 0 && secondes > seuillent) {
        const std::string nom = (journal.empty() ? "" : journal + "/") + "lent-" +
                                std::to_string(taille) + "-" + std::to_string(niveau) + "-" +
                                std::to_string(numero) + "-" + std::to_string(coups[0].x + 1) +
                                ".txt";
        std::fprintf(stderr, "slow move: size %d level %d game %d move %d: %.1f s (%s)\n", taille,
                     niveau, numero, coups[0].x + 1, secondes, nom.c_str());
        sauvepartie(nom, taille, coups,
                    "next: " + std::string(couleurgtp(nous)) + " " + vertex(reponse.x, reponse.y));
      }
      std::string texte;
      if (!gnugo.commande(
              "play " + std::string(couleurgtp(nous)) + " " + vertex(reponse.x, reponse.y),
              texte)) {
        r.refus = true;
        ajoutecoupalaliste(reponse.x, reponse.y, nous, coups);
        sauvepartie(nompartie("refus", taille, niveau, numero), taille, coups, "refused: " + texte);
        return r;
      }
      ajoutecoupalaliste(reponse.x, reponse.y, nous, coups);
      passes = reponse.x == 0 ? passes + 1 : 0;
    } else {
      const std::string v = gnugo.commande("genmove " + std::string(couleurgtp(trait)));
      if (v == "resign" || v == "RESIGN") {
        r.gagnee = true;
        if (!journal.empty())
          sauvepartie(journal + "/" + nompartie("partie", taille, niveau, numero), taille, coups,
                      std::string("resigned: ") + couleurgtp(trait));
        return r;
      }
      const TPoint p = point(v);
      ajoutecoupalaliste(p.x, p.y, trait, coups);
      passes = p.x == 0 ? passes + 1 : 0;
    }
  }

  // The count: GNU Go's, the reference, and ours on the same position.
  const std::string score = gnugo.commande("final_score");
  const uint8_t reference = vainqueur(score);
  r.gagnee = reference == nous;
  TPlateau goban;
  goban.fill(vide);
  for (const uint8_t c : {noir, blanc}) {
    std::istringstream pierres(gnugo.commande(std::string("list_stones ") + couleurgtp(c)));
    std::string v;
    while (pierres >> v) {
      const TPoint p = point(v);
      goban[static_cast<size_t>(indice(p.x, p.y))] = c;
    }
  }
  const int32_t prisesnoir = std::atoi(gnugo.commande("captures black").c_str());
  const int32_t prisesblanc = std::atoi(gnugo.commande("captures white").c_str());
  int32_t scorenoir = 0, scoreblanc = 0;
  TCarteEntiers territoire{};
  lancesurfiltravail([&] {
    comptepartiego(goban, reglages, scorenoir, scoreblanc, territoire, prisesblanc, prisesnoir,
                   coups);
  });
  const double ecart = scorenoir - scoreblanc - 6.5;
  const uint8_t notre = ecart > 0 ? noir : blanc;
  r.compte = true;
  r.accord = notre == reference;
  if (!journal.empty())
    sauvepartie(journal + "/" + nompartie("partie", taille, niveau, numero), taille, coups,
                "score: " + score + " (ours: black " + std::to_string(scorenoir) + ", white " +
                    std::to_string(scoreblanc) + "; we are " + couleurgtp(nous) + ")");
  return r;
}

// ---------------------------------------------------------------------------
// The series.

std::vector<int> entiers(const std::string& liste) {
  std::vector<int> v;
  std::stringstream s(liste);
  std::string e;
  while (std::getline(s, e, ',')) v.push_back(std::atoi(e.c_str()));
  return v;
}

// The 95% Wilson interval of a proportion of k in n.
void wilson(int k, int n, double& bas, double& haut) {
  if (n == 0) {
    bas = 0;
    haut = 1;
    return;
  }
  const double z = 1.96, p = static_cast<double>(k) / n;
  const double d = 1 + z * z / n;
  const double c = p + z * z / (2 * n);
  const double e = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n));
  bas = std::max(0.0, (c - e) / d);
  haut = std::min(1.0, (c + e) / d);
}

}  // namespace

int main(int argc, char** argv) {
  std::string programme = "/usr/games/gnugo";
  std::vector<int> tailles{9, 19}, niveaux{1, 4, 7};
  int parties = 10, coupsmax = 0, livres = 1, bases = 1, premiere = 0;
  std::string tables;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string o = argv[i], v = argv[i + 1];
    if (o == "--gnugo")
      programme = v;
    else if (o == "--tailles")
      tailles = entiers(v);
    else if (o == "--niveaux")
      niveaux = entiers(v);
    else if (o == "--parties")
      parties = std::atoi(v.c_str());
    else if (o == "--coupsmax")
      coupsmax = std::atoi(v.c_str());
    else if (o == "--livres")
      livres = std::atoi(v.c_str());
    else if (o == "--bases")
      bases = std::atoi(v.c_str());
    else if (o == "--journal")
      journal = v;
    else if (o == "--tables")
      tables = v;
    else if (o == "--premiere")
      premiere = std::atoi(v.c_str());
    else if (o == "--lent")
      seuillent = std::atof(v.c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", o.c_str());
      return 2;
    }
  }
  if (access(programme.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "GNU Go not found at %s (Debian package gnugo)\n", programme.c_str());
    return 2;
  }
  if (livres != 0 && !bench::chargelivres()) return 2;
  // The tables are read by name from the executable's resources, as the game reads them.
  avecbases = bases != 0;
  if (avecbases) bench::branchebases(tables);
  std::signal(SIGPIPE, SIG_IGN);
  int refustotal = 0;
  std::printf("%-5s %-5s %6s %6s %17s %10s %10s %7s %14s\n", "size", "level", "games", "wins",
              "win rate (95%)", "s/move", "max s", "refused", "count agrees");
  for (const int taille : tailles)
    for (const int niveau : niveaux) {
      int gagnees = 0, refus = 0, comptes = 0, accords = 0;
      double total = 0, maximum = 0;
      int coups = 0;
      const int cap = coupsmax > 0 ? coupsmax : taille * taille * 3;
      for (int numero = premiere; numero < premiere + parties; ++numero) {
        const TResultatPartie r = joue(programme, taille, niveau, numero, cap);
        gagnees += r.gagnee;
        refus += r.refus;
        comptes += r.compte;
        accords += r.accord;
        for (const double s : r.secondes) {
          total += s;
          maximum = std::max(maximum, s);
          ++coups;
        }
      }
      refustotal += refus;
      double bas = 0, haut = 0;
      wilson(gagnees, parties, bas, haut);
      std::printf("%-5d %-5d %6d %6d %5.1f%% [%4.1f,%5.1f] %10.3f %10.3f %7d %8d / %-4d\n", taille,
                  niveau, parties, gagnees, 100.0 * gagnees / std::max(parties, 1), 100 * bas,
                  100 * haut, coups ? total / coups : 0.0, maximum, refus, accords, comptes);
      std::fflush(stdout);
    }
  // A refused move is a fault of our engine: the run says so in its status.
  return refustotal == 0 ? 0 : 1;
}
