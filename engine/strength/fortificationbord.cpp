// The reach reasons of the computer's fortification: a move that extends a weak group along
// the edge into room the computer does not own yet, and a move that kills or revives and so
// leaves influence around the weak group.

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"

namespace moteur::fortif {

using force::chaquepoint;
using force::surplateau;
using force::voisinstable;

namespace {

// Values two kinds of computer moves. An edge crawl is a candidate near the edge, beside a weak
// stone, that opens into an empty strip the computer does not own yet. An influence move is a
// candidate that kills enemy stones or invades, and so revives or helps nearby weak stones. Each
// reason counts the weak computer stones in its zone, marks them with its code and accepts through
// accepte. w tests a board point for a weak computer stone, directionbord picks the crawl
// direction and bande checks its strip.
bool w(int32_t a, int32_t b) { return surplateau(a, b) && faiblesordi[indice(a, b)] != 0; }

// The strip of a crawl: every point empty, one at least not yet the computer's, and the crawl
// confirmed.
bool bande(TFortification& f, int32_t x, int32_t y, int32_t x1, int32_t x2, int32_t y1, int32_t y2,
           int32_t direction) {
  // The strip fails when it is all computer territory, even if it is empty.
  bool libre = false;
  for (int32_t i = x1; i <= x2; ++i)
    for (int32_t j = y1; j <= y2; ++j) {
      if (f.goban[indice(i, j)] != vide) return false;
      if (carteterritoire[indice(i, j)] != f.O) libre = true;
    }
  // The crawl reading runs only after the cheap emptiness and territory checks pass.
  return libre && propagationbordpossible(1, f.goban, x, y, x1, x2, y1, y2, direction, f.O, f.J);
}

// The direction of an edge crawl from (x, y), 0 for none.
int32_t directionbord(TFortification& f, int32_t x, int32_t y) {
  const int32_t n = taille();
  const int32_t p = indice(x, y);
  // A weak stone diagonally behind (x, y) counts only where distanceaubord is 2 or in a corner
  // zone.
  const bool ouvert = distanceaubord[p] == 2 || zonesdecoin[p] == 1;
  auto interieurlibre = [&](int32_t i, int32_t j) {
    const int32_t q = indice(i, j);
    return surplateau(i, j) &&
           (f.goban[q] == f.J || (f.goban[q] == vide && carteterritoiresauvee[q] != f.O));
  };
  // On a 19-point board, x = 2 gives s = 1, a strip over rows 1 to 2 and an interior check at row
  // 3; x = 18 gives s = -1, rows 18 to 19 and a check at 17. The strip reaches two points past y
  // on the side away from the weak stone and is clamped to the board.
  if (x < 4 || x >= n - 2) {
    const int32_t s = x < 5 ? 1 : -1;
    const int32_t xa = s == 1 ? 1 : x, xb = s == 1 ? x : n;
    if (interieurlibre(x + s, y)) {
      if (w(x, y - 1) || (w(x - s, y - 1) && ouvert)) {
        if (bande(f, x, y, xa, xb, y, std::min(n, y + 2), 2)) return 2;
      } else if (w(x, y + 1) || (w(x - s, y + 1) && ouvert)) {
        if (bande(f, x, y, xa, xb, std::max(1, y - 2), y, 4)) return 4;
      }
    }
  }
  // The same test across the other axis, with directions 1 and 3.
  if (y < 4 || y >= n - 2) {
    const int32_t s = y < 5 ? 1 : -1;
    const int32_t ya = s == 1 ? 1 : y, yb = s == 1 ? y : n;
    if (interieurlibre(x, y + s)) {
      if (w(x - 1, y) || (w(x - 1, y - s) && ouvert)) {
        if (bande(f, x, y, x, std::min(n, x + 2), ya, yb, 1)) return 1;
      } else if (w(x + 1, y) || (w(x + 1, y - s) && ouvert)) {
        if (bande(f, x, y, std::max(1, x - 2), x, ya, yb, 3)) return 3;
      }
    }
  }
  return 0;
}

}  // namespace

void raisonpropagationbord(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    // Keeps candidates within distance 3 of the edge (distance 3 only in a corner zone), not on an
    // edge point, not dead in the second reading, and whose stone has more than two liberties
    // after the move.
    if (pointscandidatsordi[p] == 0 || distanceaubord[p] >= 4 || pointsdubord[p] != 0 ||
        (distanceaubord[p] == 3 && zonesdecoin[p] != 1) || a.infochainesapres[p].libertes <= 2 ||
        a.mortsdeuxiemelecture[p] != 0)
      return false;
    int32_t propres = 0;
    voisinstable(x, y, [&](int32_t, int32_t, int32_t t) {
      if (f.goban[t] == f.O) ++propres;
      return false;
    });
    // A point with two or more computer neighbours is not taken as a crawl.
    if (propres >= 2 || directionbord(f, x, y) == 0) return false;
    TCarte Z = cartezero;
    charge(f, x, y);
    zone(f, Z, x, y);
    remet(f);
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (Z[q] != 1 || f.goban[q] != f.O || !faible(q) || a.cartemortsapres[q] != 0 ||
          !danszone(x, y, q))
        continue;
      ++H;
      f.pionsfaibleslies[q] = 1;
      marque(p, q, 15);
    }
    // The life or kill value can carry a crawl that serves no stone: H = 0 with valeurvit 2 gives
    // v = 2, a value of 40.
    const int32_t v = std::max({H, a.valeurvit, analysesparpointjoueur[p].valeurtue});
    if (v > 0) accepte(f, x, y, v, 15);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION par propagation_bord : ");
}

void raisoninfluence(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 ||
        !(a.comptemorts > 0 || (a.compteinvasion > 0 && a.cartemortsapres[p] == 0)))
      return false;
    charge(f, x, y);
    TCarte S = cartezero;
    zone(f, S, x, y);
    // The stones the move revives join, and the weak neighbours of the enemy stones it kills.
    const TCarte avant = S;
    for (int32_t q = 0; q < 361; ++q) {
      if (avant[q] != 0) continue;
      // A revived stone is one that is dead for the criteria and dead if the computer plays, yet
      // alive after this move on both its readings.
      if (f.goban[q] == f.O && pionsmortscritereordi[q] != 0 && pionsmortssiordijoue[q] != 0 &&
          a.mortspremierelecture[q] == 0 && a.cartemortsapres[q] == 0)
        S[q] = 1;
      else if (f.goban[q] == f.J && pionsmortssiordijoue[q] == 0 && a.cartemortsapres[q] != 0)
        voisinstable(px(q), py(q), [&](int32_t, int32_t, int32_t t) {
          if (f.goban[t] == f.O && faible(t)) S[t] = 1;
          return false;
        });
    }
    // Leaves the played stone out of the count, which reads the loaded after-move board.
    S[p] = 0;
    TCarte marques = cartezero;
    int32_t H = 0;
    bool vivantavant = false;
    for (int32_t q = 0; q < 361; ++q) {
      if (S[q] == 0 || f.goban[q] != f.O || !faible(q) || !danszone(x, y, q) ||
          a.mortspremierelecture[q] != 0)
        continue;
      // Counts stones that are dead for the criteria, whose after-move status is 1000, or whose
      // after-move status is above the current one.
      if (pionsmortscritereordi[q] != 0 || a.statutsapres[q] == 1000 ||
          statutchainesentiers[q] < a.statutsapres[q]) {
        ++H;
        marques[q] = 1;
        if (pionsmortscritereordi[q] == 0) vivantavant = true;
      }
    }
    // Restores before any early return. vivantavant requires at least one counted stone that was
    // not already dead for the criteria.
    remet(f);
    if (!vivantavant || H <= 0) return false;
    for (int32_t q = 0; q < 361; ++q)
      if (marques[q] != 0) {
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 16);
      }
    accepte(f, x, y, H, 16);
    return false;
  });
  finraison(f, "16FORTIFICATION coup interessant influence reste: ");
}

}  // namespace moteur::fortif
