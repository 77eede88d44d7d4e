// The state a failed engine check prints. It reads the globals only, never the chain table
// or anything a broken reading may have left half-updated beyond the boards.

#include "engine/board/verification.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/board/etat.h"

namespace moteur {

namespace {

const char* nomcouleur(uint8_t c) { return c == noir ? "black" : c == blanc ? "white" : "none"; }

// One line per x, one character per y: X black, O white, . empty, as the tests draw boards.
std::string diagramme(const TPlateau& goban, int32_t n) {
  std::string s;
  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t c = goban[indice(x, y)];
      s += c == noir ? 'X' : c == blanc ? 'O' : c == vide ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

}  // namespace

std::string etatpourdiagnostic(int derniers) {
  // A size out of range is itself worth seeing; the diagrams stay on the 19 x 19 grid.
  const int32_t n = std::clamp(configpartie.taille, 1, 19);
  std::string s = "board size " + std::to_string(configpartie.taille) + ", " +
                  nomcouleur(couleurajouer) + " to play, level " + std::to_string(niveaureel) +
                  "\ngame position:\n" + diagramme(gobanpartie, n);
  if (gobancourant != gobanpartie) s += "working board:\n" + diagramme(gobancourant, n);
  const int32_t joues = std::clamp(coupsdelapartie[0].x, 0, maxcoupshistorique);
  s += "last moves (" + std::to_string(joues) + " in the game):";
  for (int32_t k = std::max(1, joues - derniers + 1); k <= joues; ++k) {
    const TCoupJoue& c = coupsdelapartie[k];
    s += " " + std::to_string(k) + "." + (c.couleur == noir ? "X" : "O");
    s += c.x == 0 ? "pass" : std::to_string(c.x) + "," + std::to_string(c.y);
  }
  return s + "\n";
}

void echecverification(const char* message, const char* condition, const char* fichier, int ligne) {
  std::fprintf(stderr, "engine check failed: %s (%s) at %s:%d\n%s", message, condition, fichier,
               ligne, etatpourdiagnostic().c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace moteur
