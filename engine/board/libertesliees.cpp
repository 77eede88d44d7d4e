// Liberties and move lists of a linked chain.
//
// One walk serves every list: it marks the stone, lists each unvisited empty neighbour once,
// recurses into own neighbours and into diagonal own stones whose link holds, and hands each
// unvisited enemy neighbour to the list's own enemy rule. The liberty byte of `infochaines`
// tells an enemy chain's state without walking it.

#include "engine/board/libertesliees.h"

#include "engine/board/collecteurs.h"
#include "engine/board/liensoutils.h"
#include "engine/board/parcours.h"

namespace moteur {
namespace {

using namespace liens;

uint8_t opposee(uint8_t c) { return c == 0 ? 1 : 0; }

// The walk. `ennemi`(nx, ny) handles an unvisited enemy neighbour; `solide` and `diagonale`
// recurse into an own neighbour and into a diagonal own stone whose link holds.
template <class Ennemi, class Solide, class Diagonale>
void marche(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y, Ennemi&& ennemi,
            Solide&& solide, Diagonale&& diagonale, bool diagonales_permises) {
  const uint8_t c = goban[indice(x, y)];
  vus[indice(x, y)] = 1;
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny) || vus[indice(nx, ny)] != 0) continue;
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      vus[indice(nx, ny)] = 1;
      liste.ajoute(nx, ny);
    } else if (v == c) {
      solide(nx, ny);
    } else {
      ennemi(nx, ny);
    }
  }
  if (!diagonales_permises) return;
  const uint8_t o = opposee(c);
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (tient(goban, dx, dy, c) && vus[indice(dx, dy)] == 0 &&
        diagonaletient(goban, x, y, d[0], d[1], o))
      diagonale(dx, dy);
  }
}

// The enemy rule of the defence lists: both liberties of a chain with two, the last liberty
// of a chain in atari.
void ennemidefense(const TPlateau& goban, TListe liste, TCarte& vus, int32_t nx, int32_t ny) {
  const uint8_t l = libertes(nx, ny);
  if (l == 2) {
    listelibertesdelachaine(goban, liste, vus, nx, ny, 0);
  } else if (l == 1) {
    chainesenatarilibertes(goban, liste, vus, nx, ny, 0);
  }
}

}  // namespace

void libertesdelachaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                            int32_t y) {
  const auto suite = [&](int32_t px, int32_t py) {
    libertesdelachaineliee(goban, liste, vus, px, py);
  };
  marche(
      goban, liste, vus, x, y, [](int32_t, int32_t) {}, suite, suite, true);
}

void coupsfuitechaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y) {
  const auto suite = [&](int32_t px, int32_t py) {
    coupsfuitechaineliee(goban, liste, vus, px, py);
  };
  const auto ennemi = [&](int32_t nx, int32_t ny) {
    if (libertes(nx, ny) == 1) chainesenatarilibertes(goban, liste, vus, nx, ny, 0);
  };
  marche(goban, liste, vus, x, y, ennemi, suite, suite, true);
}

void coupsfuitechaineliee2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y) {
  const auto suite = [&](int32_t px, int32_t py) {
    coupsfuitechaineliee2(goban, liste, vus, px, py);
  };
  const auto ennemi = [&](int32_t nx, int32_t ny) {
    const uint8_t l = libertes(nx, ny);
    if (l == 1 || (l == 2 && pionsmorts[indice(nx, ny)] != 0))
      chainelibertesetprenables(goban, liste, vus, nx, ny, 0);
  };
  marche(goban, liste, vus, x, y, ennemi, suite, suite, true);
}

void libertesetatarisvoisins(const TPlateau& goban, TListe liste, TListe ataris, TCarte& vus,
                             int32_t x, int32_t y) {
  const auto suite = [&](int32_t px, int32_t py) {
    libertesetatarisvoisins(goban, liste, ataris, vus, px, py);
  };
  // The enemy stone is not marked: every own stone next to it appends it again.
  const auto ennemi = [&](int32_t nx, int32_t ny) {
    if (libertes(nx, ny) == 1) ataris.ajoute(nx, ny);
  };
  marche(goban, liste, vus, x, y, ennemi, suite, suite, true);
}

void coupsdefensechaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                            int32_t y) {
  const auto suite = [&](int32_t px, int32_t py) {
    coupsdefensechaineliee(goban, liste, vus, px, py);
  };
  const auto ennemi = [&](int32_t nx, int32_t ny) { ennemidefense(goban, liste, vus, nx, ny); };
  marche(goban, liste, vus, x, y, ennemi, suite, suite, true);
}

void coupsdefensechaineliee2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t sauts, int32_t maxsauts) {
  const auto solide = [&](int32_t px, int32_t py) {
    coupsdefensechaineliee2(goban, liste, vus, px, py, sauts, maxsauts);
  };
  const auto diagonale = [&](int32_t px, int32_t py) {
    coupsdefensechaineliee2(goban, liste, vus, px, py, sauts + 1, maxsauts);
  };
  const auto ennemi = [&](int32_t nx, int32_t ny) { ennemidefense(goban, liste, vus, nx, ny); };
  marche(goban, liste, vus, x, y, ennemi, solide, diagonale, sauts != maxsauts);
}

void comptelibertesjusqua(const TPlateau& goban, TCarte& vus, int32_t& compteur, int32_t saut,
                          int32_t limite, int32_t x, int32_t y) {
  if (saut != 0 && libertes(x, y) >= limite) {
    compteur = limite;
    return;
  }
  const uint8_t c = goban[indice(x, y)];
  vus[indice(x, y)] = 1;
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (surplateau(nx, ny) && vus[indice(nx, ny)] == 0) {
      const uint8_t v = goban[indice(nx, ny)];
      if (v == vide) {
        vus[indice(nx, ny)] = 1;
        ++compteur;
      } else if (v == c) {
        comptelibertesjusqua(goban, vus, compteur, saut, limite, nx, ny);
      }
    }
    if (compteur >= limite) return;
  }
  if (saut != 0 || compteur >= limite) return;
  const uint8_t o = opposee(c);
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!tient(goban, dx, dy, c) || vus[indice(dx, dy)] != 0 ||
        !diagonaletient(goban, x, y, d[0], d[1], o))
      continue;
    comptelibertesjusqua(goban, vus, compteur, 1, limite, dx, dy);
    if (compteur >= limite) return;
  }
}

}  // namespace moteur
