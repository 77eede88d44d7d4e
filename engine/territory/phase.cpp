/*
 * Judges the game state from the board and the shared territory, influence, dead and candidate
 * maps, writing global flags and, for consolidation, `valeur`. phasedebut decides the opening from
 * the move count, open points near the edge, joseki marks and free runs along the edges.
 * consolidation counts the points each colour holds securely, then derives the strategy, the
 * global evaluation and the consolidation gap. testvidesenemi measures the room left to the
 * player. None of the three reads another's result.
 */
#include "engine/territory/phase.h"

#include <cmath>

#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// The move-count threshold of the opening by board size: 19 gives 50, 17 and 18 give 35, 13 to 16
// give 30, 11 and 12 give 25, 5 to 10 give 20, smaller boards 3.
int32_t seuilphase(int32_t n) {
  if (n >= 19) return 50;
  if (n >= 17) return 35;
  if (n >= 13) return 30;
  if (n >= 11) return 25;
  if (n >= 5) return 20;
  return 3;
}

bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

// An edge point neither map gives to anyone, with empty unowned neighbours along the edge and
// nothing on the lines inward. `possede` counts the empty points owned in either map.
bool pointbordlibre(const TPlateau& goban, int32_t x, int32_t y, int32_t dx, int32_t dy,
                    int32_t& possede) {
  const int32_t i = indice(x, y);
  if (goban[i] != vide) return false;
  if (carteterritoire[i] != vide || carteinfluence[i] != vide) {
    ++possede;
    return false;
  }
  // The neighbours along the edge are tested against the influence map alone, unlike the point
  // itself.
  for (int32_t s : {-1, 1}) {
    const int32_t u = x + s * dx, v = y + s * dy;
    if (!surplateau(u, v)) return false;
    const int32_t j = indice(u, v);
    if (goban[j] != vide || carteinfluence[j] != vide) return false;
  }
  return !bordoccupejusqua3(goban, goban, x, y);
}

}  // namespace

void phasedebut(const TPlateau& goban) {
  const int32_t n = taille();
  // On 13x13 and larger boards the first 14 moves are always the opening, whatever the board
  // shows.
  if (n >= 13 && nombredecoups < 15) {
    estdebutpartie = 1;
    return;
  }
  const int32_t t = seuilphase(n);
  estdebutpartie = nombredecoups <= t ? 1 : 0;
  // Past twice the threshold the flag stays 0, as set just above, and nothing else is tried; on
  // 19x19 that is after move 100.
  if (nombredecoups > 2 * t) return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide && (distanceaubord[i] == 3 || distanceaubord[i] == 4) &&
          !fenetrecontientpierre(goban, 4, x, y)) {
        estdebutpartie = 1;
        return;
      }
    }
  // Past the threshold the flag is already 0; only the open point found above could have raised
  // it.
  if (nombredecoups > t) return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t j = cartejoseki[indice(x, y)];
      // A joseki mark with bit 0x1 set and bit 0x4 clear keeps the opening.
      if ((j & 0x1) != 0 && (j & 0x4) == 0) {
        estdebutpartie = 1;
        return;
      }
    }
  // The four edges: low y, low x, high y, high x, each with its run of free points.
  int32_t libres = 0, possede = 0;
  int32_t suites[4] = {0, 0, 0, 0};
  // Edge points 3 to n-2 of all four sides are walked together. A miss resets suites[k] only while
  // it is at most 2, so once three free points run in a row the count latches and keeps growing;
  // suites[k] > 2 means edge k had such a run.
  for (int32_t pos = 3; pos <= n - 2; ++pos) {
    const int32_t xs[4] = {pos, 1, pos, n}, ys[4] = {1, pos, n, pos};
    const int32_t dxs[4] = {1, 0, 1, 0}, dys[4] = {0, 1, 0, 1};
    for (int32_t k = 0; k < 4; ++k) {
      if (pointbordlibre(goban, xs[k], ys[k], dxs[k], dys[k], possede)) {
        ++libres;
        ++suites[k];
      } else if (suites[k] <= 2) {
        suites[k] = 0;
      }
    }
  }
  bool courtes = true;
  for (int32_t s : suites) courtes = courtes && s <= 2;
  // Ten free points or fewer and no run of three end the opening. Otherwise it lasts while the
  // free points exceed a tenth of the owned ones (integer division) and number at least 3: with a
  // run found and possede 34, the bound is 3, so libres 4 keeps the opening and libres 3 ends it.
  if (libres <= 10 && courtes)
    estdebutpartie = 0;
  else
    estdebutpartie = (possede * 10) / 100 < libres && libres > 2 ? 1 : 0;
}

bool aucunvoisinzonesauvee(int32_t x, int32_t y, uint8_t couleur) {
  const int32_t i = indice(x, y);
  if (carteterritoiresauvee[i] == couleur || carteinfluence[i] == couleur) return false;
  const int32_t dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t u = x + dx[k], v = y + dy[k];
    if (!surplateau(u, v)) continue;
    const int32_t j = indice(u, v);
    if (carteterritoiresauvee[j] == couleur || carteterritoire[j] == couleur ||
        carteinfluence[j] == couleur)
      return false;
  }
  return true;
}

void consolidation(int32_t& valeur, const TCarteEntiers& influence, const TPlateau& goban,
                   uint8_t couleur, uint8_t /*adversaire*/, int32_t noirs, int32_t blancs) {
  // With fewer than four moves played, strategy 2 and value 0 stay.
  strategiecourante = 2;
  valeur = 0;
  if (nombredecoups < 4) return;
  const int32_t n = taille();
  const double komi = configpartie.komi;
  const int32_t komient = static_cast<int32_t>(std::trunc(komi));

  // Stones diagonally linked to their own area do not count as secure.
  TCarte marques = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t v = goban[i];
      if (v == vide || carteterritoire[i] != vide || pionsmorts[i] != 0 || marques[i] != 0)
        continue;
      if (liendiagonalverszone(goban, x, y, v, autrecouleur(v)) != 0)
        marquelachaine(goban, marques, x, y, 0);
    }

  auto teste = [&](uint8_t k, int32_t x, int32_t y) {
    if (k == couleur) return voisinsaucunezone(goban, k, x, y);
    if (carteterritoiresauvee[indice(x, y)] == couleur) return voisinsaucunezone(goban, k, x, y);
    return aucunvoisinzonesauvee(x, y, k);
  };
  int32_t tn = 0, tb = 0, sn = 0, sb = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carteterritoire[i] != vide || marques[i] != 0) continue;
      const uint8_t v = goban[i];
      if (v == vide) {
        if (teste(noir, x, y)) ++tn;
        if (teste(blanc, x, y)) ++tb;
      } else if (voisinsaucunezone(goban, v, x, y)) {
        if (pionsmorts[i] == 0)
          (v == noir ? sn : sb) += 2;
        else if (influence[i] == 0)
          ++(v == noir ? tn : tb);
      }
    }
  const int32_t total = sb + sn + tn + tb;
  if (couleur == noir)
    sb = 0;
  else
    sn = 0;

  int32_t dn = 0, db = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pionsmorts[i] == 0) continue;
      if (goban[i] == noir && influence[i] <= 0) ++dn;
      if (goban[i] == blanc && influence[i] >= 0) ++db;
    }
  const int32_t b = noirs + prisonniersnoir + db;
  const int32_t w = blancs + prisonniersblanc + dn;

  // Example for black, komi 6.5: b 60, w 40, tn 5, sn 4 gives 60 > 55.5, so strategy 1, gap 60 -
  // 40 - 7 = 13 and evaluation 4.5, too low to set consolidationfaite.
  if (couleur == noir) {
    ecartconsolidation = b - w - static_cast<int32_t>(std::trunc(komi + 1));
    if (b > w + tn + sn + komi)
      strategiecourante = 1;
    else if (b + tb + sb < w + komi)
      strategiecourante = 0;
  } else {
    ecartconsolidation = komient + w - b;
    if (b + tb + sb < w + komi)
      strategiecourante = 1;
    else if (b > w + tn + sn + komi)
      strategiecourante = 0;
  }
  if (strategiecourante != 1)
    valeur = couleur == noir ? komient + 2 * sn - b + w + tn + 1 : 2 * sb + b + tb - w - komient;
  evaluationglobale = couleur == noir ? b - (w + tn + sn + komi) : (w + komi) - (b + tb + sb);
  if (strategiecourante == 0) {
    gagneafond = 1;
    // attaqueafond needs the deficit to exceed every counted point, e.g. evaluation -12 with total
    // 10. These flags are only ever set to 1 here.
    if (evaluationglobale < 0 && total < std::fabs(evaluationglobale)) attaqueafond = 1;
  }
  if (strategiecourante == 1 && evaluationglobale > 5) {
    consolidationfaite = 1;
    tracedebug("je GAGNE a fond il faut que je me consolide");
  }
}

void testvidesenemi(const TPlateau& goban, const std::array<TCarte, 361>& mortsjoueur, uint8_t c,
                    uint8_t v) {
  const int32_t n = taille();
  // Starts from the saved side map; each counted point is given to `v` in
  // carteterritoireavantcoup, which keeps those marks on return.
  carteterritoireavantcoup = carteparcampsauvee2;
  int32_t compte = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carteterritoireavantcoup[i] != vide || goban[i] != vide ||
          !voisinsaucunezone(goban, c, x, y) || pointscandidatsjoueur[i] == 0 ||
          mortsjoueur[i][i] != 0)
        continue;
      ++compte;
      carteterritoireavantcoup[i] = v;
    }
  // The limit is a fifth of the board: on 19x19 it is 72.2, so 72 counted points or fewer raise
  // the flag.
  if (compte < std::fabs(n * n * 20.0 / 100.0)) {
    peudevidesennemi = 1;
    tracedebug("il reste moins de 20% de vides pour enemi");
  } else {
    peudevidesennemi = 0;
  }
}

}  // namespace moteur
