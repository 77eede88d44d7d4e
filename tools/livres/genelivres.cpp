// Builds the two opening books the executable carries, "JOSEKI" (the corner book) and
// "FUSEKI19" (the whole-board book), from the authored sequences in resources/src/joseki and
// resources/src/fuseki, merged with the lines drawn from recorded professional games
// (resources/src/parties: JOSEKIPARTIES and FUSEKIPARTIES, made by tools/parties). The build
// runs it (resources/CMakeLists.txt):
//
//   genelivres <joseki folder> <fuseki folder> <parties folder> <JOSEKI output> <FUSEKI19 output>
//
// Every sequence is replayed on a 19 x 19 board; a move that cannot be played, or a joseki
// move outside the corner's 10 x 10 region, stops the build with the file and line. The drawn
// lines must pass the book's own check. The books are then loaded back through the engine's
// own loader and every authored position and every drawn line is looked up, so a book that the
// game would refuse or misread is never written.
//
//   genelivres --summary <joseki folder> <fuseki folder>   sequences and lines per family
//   genelivres --show <joseki folder> <name part>          diagrams of matching sequences

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/choice/livres.h"
#include "engine/moteur.h"
#include "tools/livres/sourceslivres.h"

using namespace tessaro::livres;
using moteur::TCoupJoue;

namespace {

bool ecrit(const std::string& chemin, const std::string& texte) {
  std::ofstream sortie(chemin, std::ios::binary);
  sortie << texte;
  return static_cast<bool>(sortie);
}

// Every authored move is found again by looking its position up in the loaded book.
bool relit(moteur::TFuseki& livre, bool coin, const std::vector<Sequence>& sequences,
           const std::string& texte, std::string& erreur) {
  if (!livre.ChargeDepuisFlux(texte, &erreur)) return false;
  for (const Sequence& s : sequences) {
    for (size_t i = 0; i < s.coups.size(); ++i) {
      const TCoupJoue& coup = s.coups[i];
      if (coup.x == 0) continue;
      const moteur::TPlateau plateau = positionavant(s, i);
      int32_t k = 0;
      std::string cle;
      if (coin) {
        static_cast<moteur::TJoseki&>(livre).CodeDeCoin(plateau, k, cle);
      } else {
        k = livre.SymetrieCanonique(plateau);
        cle = livre.CodeSymetrique(k);
      }
      livre.ChercheSuite(cle);
      bool trouve = false;
      for (const moteur::TCoups& c : livre.Coups) {
        int32_t x, y;
        livre.TransformeInverse(k, c.X, c.Y, x, y);
        trouve |= x == coup.x && y == coup.y && c.Couleur == coup.couleur;
      }
      if (!trouve) {
        erreur = s.origine + " (" + s.nom + "): move " + std::to_string(i + 1) +
                 " is not found again in the book";
        return false;
      }
    }
  }
  return true;
}

// Every move of every drawn line is in the loaded book's line of the same key.
bool relitlignes(moteur::TFuseki& livre, const std::vector<std::string>& lignes,
                 std::string& erreur) {
  for (const std::string& ligne : lignes) {
    livre.ChercheSuite(moteur::TFuseki::CleDeLigne(ligne));
    const std::string_view suite = moteur::TFuseki::SuiteDeLigne(ligne);
    for (size_t i = 0; i + 1 < suite.size(); i += 2) {
      int32_t x, y, c;
      moteur::decodepoint(suite, i, x, y, c);
      bool trouve = false;
      for (const moteur::TCoups& coup : livre.Coups)
        trouve |= coup.X == x && coup.Y == y && coup.Couleur == c;
      if (!trouve) {
        erreur = "a drawn line's move is not found again in the book";
        return false;
      }
    }
  }
  return true;
}

// The final position of a sequence as a diagram of the lower-left corner, each stone shown
// with its move number (black odd numbers first), row 10 at the top.
void montre(const Sequence& s) {
  std::printf("%s / %s (%s)\n", s.famille.c_str(), s.nom.c_str(), s.origine.c_str());
  const moteur::TPlateau fin = positionavant(s, s.coups.size());
  std::map<std::pair<int, int>, int> numeros;
  for (size_t i = 0; i < s.coups.size(); ++i)
    if (s.coups[i].x != 0) numeros[{s.coups[i].x, s.coups[i].y}] = static_cast<int>(i + 1);
  for (int row = 10; row >= 1; --row) {
    std::printf("%3d ", row);
    for (int col = 1; col <= 10; ++col) {
      const int x = 20 - col, y = 20 - row;
      const uint8_t p = fin[moteur::indice(x, y)];
      const auto n = numeros.find({x, y});
      if (p == moteur::vide)
        std::printf("  .");
      else if (n != numeros.end())
        std::printf("%2d%c", n->second, p == moteur::noir ? 'x' : 'o');
      else
        std::printf("  %c", p == moteur::noir ? 'X' : 'O');
    }
    std::printf("\n");
  }
  std::printf("     A  B  C  D  E  F  G  H  J  K\n\n");
}

int resume(const std::string& dossierjoseki, const std::string& dossierfuseki) {
  std::vector<Sequence> joseki, fuseki;
  std::string erreur;
  if (!lisjoseki(dossierjoseki, joseki, erreur) || !lisfuseki(dossierfuseki, fuseki, erreur)) {
    std::fprintf(stderr, "genelivres: %s\n", erreur.c_str());
    return 1;
  }
  std::map<std::string, std::vector<Sequence>> familles;
  for (const Sequence& s : joseki) familles[s.famille].push_back(s);
  // Each family's own book lines: the positions its sequences reach, the empty one included.
  std::map<std::string, size_t> lignesfamille;
  for (const auto& [famille, sequences] : familles) {
    std::vector<std::string> lignes;
    if (!construitjoseki(sequences, lignes, erreur)) {
      std::fprintf(stderr, "genelivres: %s\n", erreur.c_str());
      return 1;
    }
    lignesfamille[famille] = lignes.size();
  }
  std::vector<std::string> lignesjoseki, lignesfuseki;
  if (!construitjoseki(joseki, lignesjoseki, erreur) ||
      !construitfuseki(fuseki, lignesfuseki, erreur)) {
    std::fprintf(stderr, "genelivres: %s\n", erreur.c_str());
    return 1;
  }
  std::printf("sequences  lines  family\n");
  for (const auto& [famille, sequences] : familles)
    std::printf("%9zu  %5zu  %s\n", sequences.size(), lignesfamille[famille], famille.c_str());
  std::printf("joseki: %zu families, %zu sequences, %zu book lines\n", familles.size(),
              joseki.size(), lignesjoseki.size());
  std::printf("fuseki: %zu openings, %zu book lines\n", fuseki.size(), lignesfuseki.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--summary") return resume(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--show") {
    std::vector<Sequence> joseki;
    std::string erreur;
    if (!lisjoseki(argv[2], joseki, erreur)) {
      std::fprintf(stderr, "genelivres: %s\n", erreur.c_str());
      return 1;
    }
    std::vector<std::string> lignes;
    construitjoseki({}, lignes, erreur);  // sets the engine up for 19 x 19
    for (const Sequence& s : joseki)
      if ((s.famille + " / " + s.nom + " " + s.origine).find(argv[3]) != std::string::npos)
        montre(s);
    return 0;
  }
  if (argc != 6) {
    std::fprintf(
        stderr,
        "usage: genelivres <joseki folder> <fuseki folder> <parties folder> <JOSEKI output> "
        "<FUSEKI19 output>\n"
        "       genelivres --summary <joseki folder> <fuseki folder>\n"
        "       genelivres --show <joseki folder> <name part>\n");
    return 2;
  }
  std::vector<Sequence> joseki, fuseki;
  std::vector<std::string> coinsparties, ouverturesparties, lignesjoseki, lignesfuseki;
  std::string erreur;
  moteur::TJoseki livrejoseki(19, 10);
  moteur::TFuseki livrefuseki(19);
  const std::string parties = argv[3];
  if (!lisjoseki(argv[1], joseki, erreur) || !lisfuseki(argv[2], fuseki, erreur) ||
      !lislivre(parties + "/JOSEKIPARTIES", coinsparties, erreur) ||
      !lislivre(parties + "/FUSEKIPARTIES", ouverturesparties, erreur) ||
      !construitjoseki(joseki, coinsparties, lignesjoseki, erreur) ||
      !construitfuseki(fuseki, ouverturesparties, lignesfuseki, erreur) ||
      !relit(livrejoseki, true, joseki, textelivre(lignesjoseki), erreur) ||
      !relitlignes(livrejoseki, coinsparties, erreur) ||
      !relit(livrefuseki, false, fuseki, textelivre(lignesfuseki), erreur) ||
      !relitlignes(livrefuseki, ouverturesparties, erreur)) {
    std::fprintf(stderr, "genelivres: %s\n", erreur.c_str());
    return 1;
  }
  if (!ecrit(argv[4], textelivre(lignesjoseki)) || !ecrit(argv[5], textelivre(lignesfuseki))) {
    std::fprintf(stderr, "genelivres: cannot write the books\n");
    return 1;
  }
  return 0;
}
