// Builds the key tables of the 19 x 19 pattern bases from the authored openings in
// resources/src/base1919 and the keys drawn from recorded professional games
// (resources/src/parties/BASE1919PARTIES.txt, made by tools/parties). The build runs it
// (resources/CMakeLists.txt):
//
//   genebase1919 <openings folder> <drawn keys file> <output folder>
//
// writes "<code>BASE1919CLE" and "<code>BASE1919CLEMOYO" for every shipped code (see
// `codesbase1919`). An opening with a move that cannot be played, or a shipped code that no
// opening reaches, stops the build: an empty table would end every consultation of its code.
// The tables are then decoded back and every authored key looked up.
//
//   genebase1919 --summary <openings folder> <drawn keys file>   openings, and keys per table

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tools/base1919/sources1919.h"

using namespace tessaro::base1919;

namespace {

bool ecrit(const std::string& chemin, const std::string& octets) {
  std::ofstream sortie(chemin, std::ios::binary);
  sortie << octets;
  return static_cast<bool>(sortie);
}

// The table decodes to the same keys.
bool relit(const std::vector<int32_t>& cles, const std::string& nom) {
  std::vector<int32_t> lues;
  std::string erreur;
  if (!moteur::decodebaseatarigo(moteur::ecritbaseatarigo(cles), lues, erreur) || lues != cles) {
    std::fprintf(stderr, "genebase1919: %s does not read back: %s\n", nom.c_str(), erreur.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool resume = argc == 4 && std::strcmp(argv[1], "--summary") == 0;
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: genebase1919 <openings folder> <drawn keys file> <output folder>\n"
                 "       genebase1919 --summary <openings folder> <drawn keys file>\n");
    return 2;
  }
  std::vector<Partie> parties;
  std::vector<ClesPosition> tirees;
  std::string erreur;
  std::map<int32_t, Tables> tables;
  if (!lisparties(argv[resume ? 2 : 1], parties, erreur) ||
      !liscles(argv[resume ? 3 : 2], tirees, erreur) ||
      !construittables(parties, tables, erreur)) {
    std::fprintf(stderr, "genebase1919: %s\n", erreur.c_str());
    return 1;
  }
  ajoutecles(tirees, tables);
  if (resume) {
    std::printf("%zu openings, %zu drawn positions\n", parties.size(), tirees.size());
    for (const auto& [code, t] : tables)
      std::printf("%5d: %5zu keys, %5zu moyo keys\n", code, t.cles.size() - 1,
                  t.clesmoyo.size() - 1);
    return 0;
  }
  const std::string dossier = argv[3];
  for (const int32_t code : codesbase1919()) {
    const auto t = tables.find(code);
    if (t == tables.end()) {
      std::fprintf(stderr, "genebase1919: no opening reaches %d black and %d white stones\n",
                   code / 100, code % 100);
      return 1;
    }
    for (const bool moyo : {false, true}) {
      const std::vector<int32_t>& cles = moyo ? t->second.clesmoyo : t->second.cles;
      const std::string nom = moteur::nombase1919(code / 100, code % 100, moyo);
      if (!relit(cles, nom)) return 1;
      if (!ecrit(dossier + "/" + nom, moteur::ecritbaseatarigo(cles))) {
        std::fprintf(stderr, "genebase1919: cannot write %s/%s\n", dossier.c_str(), nom.c_str());
        return 1;
      }
    }
  }
  return 0;
}
