// Draws the opening knowledge of recorded professional games into resources/src/parties, where
// the build merges it with the authored books and openings (resources/CMakeLists.txt). The
// records are read from a folder at generation time only (Debian's package
// goban-original-games installs some 600 title games under /usr/share/goban); nothing of them is
// read at run time. From the repository root:
//
//   geneparties <records folder> <output folder>
//       writes JOSEKIPARTIES (corner book lines), FUSEKIPARTIES (whole-board book lines),
//       BASE1919PARTIES.txt (pattern base keys) and BILAN.txt (what was read and made).
//   geneparties --mesure <records folder> <joseki folder> <fuseki folder> <openings folder>
//               [--tenues N]
//       The share of the games' first 20 moves that the books and bases, made from the authored
//       sources and the games, propose: every game measured; with --tenues N, only every N-th
//       game, the books and bases being made without it (held out).
//
// Rules of what is drawn (resources/src/parties/README.md says why):
//   - games: 19 x 19, no handicap or set-up stones, main line, replayed with captures and the
//     ko rule up to the first pass or the first move that cannot be played; duplicates once;
//   - corner book: the moves of the game's first 50 moves in each corner's 10 x 10 region,
//     from the first move in the corner's 5 x 5 block on, each keyed by the region before it;
//   - whole-board book: the first 20 moves, each keyed by the board before it;
//   - pattern bases: every position after a move whose stone counts lie in the tables' window.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tools/base1919/sources1919.h"
#include "tools/livres/sourceslivres.h"
#include "tools/parties/parties.h"

using namespace tessaro;
using namespace moteur;

namespace {

constexpr int32_t coupsouverture = 20;  // the whole-board book's depth, and the measured moves

bool ecrit(const std::string& chemin, const std::string& texte) {
  std::ofstream sortie(chemin, std::ios::binary);
  sortie << texte;
  return static_cast<bool>(sortie);
}

int echec(const std::string& erreur) {
  std::fprintf(stderr, "geneparties: %s\n", erreur.c_str());
  return 1;
}

int genere(const std::string& dossierparties, const std::string& sortie) {
  std::vector<parties::Partie> jeux;
  parties::Bilan bilan;
  std::string erreur;
  if (!parties::lisparties(dossierparties, jeux, bilan, erreur)) return echec(erreur);
  livres::Suites coins, ouvertures;
  parties::lignescoins(jeux, parties::RegleCoins{}, coins);
  parties::lignesouvertures(jeux, coupsouverture, ouvertures);
  const std::vector<std::string> lignescoins = livres::lignesdesuites(coins);
  const std::vector<std::string> lignesouvertures = livres::lignesdesuites(ouvertures);
  const std::vector<base1919::ClesPosition> cles = parties::clesbase1919(jeux);
  for (const auto* lignes : {&lignescoins, &lignesouvertures})
    if (!TFuseki::VerifieLignes(*lignes, erreur)) return echec("lines fail the book check: " + erreur);
  std::map<int32_t, base1919::Tables> tables;
  base1919::ajoutecles(cles, tables);
  size_t nbcles = 0, nbmoyo = 0;
  for (const auto& [code, t] : tables) {
    nbcles += t.cles.size() - 1;
    nbmoyo += t.clesmoyo.size() - 1;
  }
  size_t coupscoins = 0;
  for (const auto& [cle, suite] : coins) coupscoins += suite.size();

  if (!ecrit(sortie + "/JOSEKIPARTIES", livres::textelivre(lignescoins)) ||
      !ecrit(sortie + "/FUSEKIPARTIES", livres::textelivre(lignesouvertures)) ||
      !ecrit(sortie + "/BASE1919PARTIES.txt", base1919::ecritcles(cles)))
    return echec("cannot write into " + sortie);
  std::string texte = "Drawn from the records of " + dossierparties + " by tools/parties/geneparties.\n";
  texte += "record files " + std::to_string(bilan.fichiers) + ", games " +
           std::to_string(bilan.lues) + ", kept " + std::to_string(bilan.gardees) +
           " (left out: other size " + std::to_string(bilan.autretaille) + ", handicap or set-up " +
           std::to_string(bilan.handicap) + ", duplicates or empty " + std::to_string(bilan.doubles) +
           "; cut short " + std::to_string(bilan.coupees) + ")\n";
  size_t coups = 0;
  for (const auto& p : jeux) coups += p.coups.size();
  texte += "moves replayed " + std::to_string(coups) + "\n";
  texte += "JOSEKIPARTIES lines " + std::to_string(lignescoins.size()) + ", moves " +
           std::to_string(coupscoins) + "\n";
  texte += "FUSEKIPARTIES lines " + std::to_string(lignesouvertures.size()) + "\n";
  texte += "BASE1919PARTIES.txt positions " + std::to_string(cles.size()) + ", distinct keys " +
           std::to_string(nbcles) + " exact, " + std::to_string(nbmoyo) + " moyo, in " +
           std::to_string(tables.size()) + " codes\n";
  for (const auto& [code, t] : tables)
    texte += "  " + std::to_string(code) + ": " + std::to_string(t.cles.size() - 1) + " + " +
             std::to_string(t.clesmoyo.size() - 1) + "\n";
  for (const std::string& note : bilan.notes) texte += "note: " + note + "\n";
  if (!ecrit(sortie + "/BILAN.txt", texte)) return echec("cannot write into " + sortie);
  std::fputs(texte.c_str(), stdout);
  return 0;
}

// ---------------------------------------------------------------------------
// The measurement.

struct Compte {
  int32_t coups = 0;
  int32_t joseki = 0;        // own-colour corner book move (0x01), not a catch-up point
  int32_t rattrapage = 0;    // own-colour move found only in a shrunk region (0x01 with 0x04)
  int32_t fuseki = 0;        // whole-board book move
  int32_t base = 0;          // the position after the move is in a pattern base, exact key
  int32_t basemoyo = 0;      // ... or only by its moyo key
  int32_t consultes = 0;     // any of what the engine consults: corner book or pattern bases
  int32_t fenetre = 0;       // moves whose position lies in the pattern bases' window
};

int mesure(int argc, char** argv) {
  std::vector<parties::Partie> jeux;
  parties::Bilan bilan;
  std::string erreur;
  int32_t tenues = 0;
  for (int i = 6; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--tenues") == 0) tenues = std::atoi(argv[i + 1]);
  if (!parties::lisparties(argv[2], jeux, bilan, erreur)) return echec(erreur);
  std::vector<parties::Partie> apprises, mesurees;
  for (size_t i = 0; i < jeux.size(); ++i) {
    const bool tenue = tenues > 0 && i % static_cast<size_t>(tenues) == 0;
    if (tenue || tenues == 0) mesurees.push_back(jeux[i]);
    if (!tenue) apprises.push_back(jeux[i]);
  }
  std::vector<livres::Sequence> joseki, fuseki;
  std::vector<base1919::Partie> ouvertures;
  if (!livres::lisjoseki(argv[3], joseki, erreur) || !livres::lisfuseki(argv[4], fuseki, erreur) ||
      !base1919::lisparties(argv[5], ouvertures, erreur))
    return echec(erreur);
  livres::Suites coins, debuts;
  parties::lignescoins(apprises, parties::RegleCoins{}, coins);
  parties::lignesouvertures(apprises, coupsouverture, debuts);
  std::vector<std::string> lignesjoseki, lignesfuseki;
  if (!livres::construitjoseki(joseki, livres::lignesdesuites(coins), lignesjoseki, erreur) ||
      !livres::construitfuseki(fuseki, livres::lignesdesuites(debuts), lignesfuseki, erreur))
    return echec(erreur);
  std::map<int32_t, base1919::Tables> tables;
  if (!base1919::construittables(ouvertures, tables, erreur)) return echec(erreur);
  base1919::ajoutecles(parties::clesbase1919(apprises), tables);
  TJoseki livrejoseki(19, 10);
  TFuseki livrefuseki(19);
  if (!livrejoseki.ChargeDepuisFlux(livres::textelivre(lignesjoseki), &erreur) ||
      !livrefuseki.ChargeDepuisFlux(livres::textelivre(lignesfuseki), &erreur))
    return echec(erreur);

  livres::prepare19();
  static TCarte moyo;
  std::map<int32_t, Compte> parcoup;  // by move number 1..20
  for (const parties::Partie& p : mesurees) {
    const size_t fin = std::min(p.coups.size(), static_cast<size_t>(coupsouverture));
    for (size_t i = 0; i < fin; ++i) {
      const TCoupJoue& coup = p.coups[i];
      const TPlateau avant = parties::positionpartie(p, i);
      const TPlateau apres = parties::positionpartie(p, i + 1);
      Compte& c = parcoup[static_cast<int32_t>(i + 1)];
      ++c.coups;
      TCarte carte;
      int32_t nombre = 0;
      livrejoseki.MarquerCoupsDuLivre(coup.couleur, 19, avant, carte, nombre);
      const uint8_t v = carte[indice(coup.x, coup.y)];
      const bool j = (v & josekicouleurdemandee) != 0 && (v & josekirattrapage) == 0;
      const bool r = (v & josekicouleurdemandee) != 0 && (v & josekirattrapage) != 0;
      livrefuseki.MarquerCoupsDuLivre(coup.couleur, 19, avant, carte, nombre);
      const bool f = carte[indice(coup.x, coup.y)] == 1;
      int32_t noirs = 0, blancs = 0;
      for (const uint8_t s : avant) {
        noirs += s == noir;
        blancs += s == blanc;
      }
      (coup.couleur == noir ? noirs : blancs) += 1;
      bool b = false, bm = false;
      if (fenetrebase1919(noirs, blancs)) {
        ++c.fenetre;
        const auto t = tables.find(100 * noirs + blancs);
        if (t != tables.end()) {
          int32_t cle = 0;
          clepositionsymetrique(cle, apres);
          b = std::binary_search(t->second.cles.begin() + 1, t->second.cles.end(), cle);
          calculmoyo(apres, moyo, cartezero);
          clemoyo(cle, coup.couleur, apres, moyo);
          bm = !b && std::binary_search(t->second.clesmoyo.begin() + 1, t->second.clesmoyo.end(),
                                        cle);
        }
      }
      c.joseki += j;
      c.rattrapage += r;
      c.fuseki += f;
      c.base += b;
      c.basemoyo += bm;
      c.consultes += j || r || b || bm;
    }
  }
  std::printf("%s: %zu games measured (%s), books and bases made from %zu games\n", argv[2],
              mesurees.size(),
              tenues > 0 ? ("every " + std::to_string(tenues) + "th, held out").c_str() : "all",
              apprises.size());
  std::printf("move  moves  corner  catch-up  whole-board  base-exact  base-moyo  engine-consults\n");
  Compte total;
  const auto ligne = [](const char* nom, const Compte& c) {
    const auto pc = [&](int32_t n) { return c.coups ? 100.0 * n / c.coups : 0.0; };
    std::printf("%-5s %5d  %5.1f%%  %7.1f%%  %10.1f%%  %9.1f%%  %8.1f%%  %14.1f%%\n", nom, c.coups,
                pc(c.joseki), pc(c.rattrapage), pc(c.fuseki), pc(c.base), pc(c.basemoyo),
                pc(c.consultes));
  };
  for (const auto& [n, c] : parcoup) {
    ligne(std::to_string(n).c_str(), c);
    total.coups += c.coups;
    total.joseki += c.joseki;
    total.rattrapage += c.rattrapage;
    total.fuseki += c.fuseki;
    total.base += c.base;
    total.basemoyo += c.basemoyo;
    total.consultes += c.consultes;
    total.fenetre += c.fenetre;
  }
  ligne("all", total);
  std::printf("moves in the pattern bases' window: %d\n", total.fenetre);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--mesure") == 0) return mesure(argc, argv);
  if (argc == 3 && argv[1][0] != '-') return genere(argv[1], argv[2]);
  std::fprintf(stderr,
               "usage: geneparties <records folder> <output folder>\n"
               "       geneparties --mesure <records folder> <joseki folder> <fuseki folder> "
               "<openings folder> [--tenues N]\n");
  return 2;
}
