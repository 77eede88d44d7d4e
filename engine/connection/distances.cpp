// Distance maps and path candidates of the connection readings (see distances.h).

#include "engine/connection/distances.h"

#include "engine/board/chaineliee.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/connection/outils.h"

namespace moteur {

using connexion::libertes;
using connexion::voisinstable;

void cartedistancesconnexion(const TPlateau& goban, const TCarte& morts, const TCarte& source,
                             TCarte& distances, uint8_t ennemi) {
  const int32_t n = taille();
  distances = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (source[indice(x, y)] != 0) distances[indice(x, y)] = 1;

  // The points next to a point at the step's distance: no other point can take a value at
  // that step, so the scan passes over the rest without walking their neighbours.
  static TCarte voisinsdupas;
  for (int32_t pas = 1; pas <= 4; ++pas) {
    const TCarte avant = distances;
    const uint8_t valeur = static_cast<uint8_t>(pas + 1);
    voisinsdupas = cartezero;
    for (int32_t i = 0; i < 361; ++i)
      if (avant[i] == pas)
        for (const TPoint& v : tablevoisins[i].points()) voisinsdupas[indice(v.x, v.y)] = 1;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (distances[p] != 0 || voisinsdupas[p] == 0) continue;
        // Past the first step an enemy stone is only ever reached with its whole chain.
        if (pas >= 2 && goban[p] == ennemi) continue;
        voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
          if (avant[i] != pas) return false;
          // The second step crosses an enemy chain next to the source only when that chain
          // is dead or weak: a solid cutting chain has to be walked around.
          if (pas == 2 && goban[i] == ennemi && morts[i] == 0 && libertes(i) > 2) return false;
          if (goban[p] == vide)
            distances[p] = valeur;
          else if (pas == 2)
            chainemarquepierreslibertes(goban[p], goban, distances, 3, x, y, 0);
          else
            marquelachainevaleur(goban, distances, valeur, x, y, 0);
          return true;
        });
      }
  }
}

void candidatschemin(const TPlateau& goban, const TCarte& cible, TListe liste, uint8_t ami,
                     uint8_t ennemi, int32_t x, int32_t y) {
  const int32_t n = taille();
  TCarte groupe = cartezero;
  metlachaineliee(goban, groupe, x, y);
  TCarte distances = cartezero;
  bool cibletrouvee = false;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (groupe[p] == 0 || cible[p] == 0) continue;
      distances[p] = 1;
      cibletrouvee = true;
    }
  if (!cibletrouvee) return;
  distancesversgroupelie(goban, distances, ennemi, x, y);
  TCarte vus = cartezero;
  listepointschemin(goban, liste, distances, vus, ami, x, y);
}

void distancesversgroupelie(const TPlateau& goban, TCarte& distances, uint8_t ennemi, int32_t x,
                            int32_t y) {
  const int32_t n = taille();
  const int32_t chaine = indice(x, y);
  // A path distance must stay below 256; beyond that (or once nothing grows) the chain is out
  // of reach and the caller gets what the passes found.
  for (int32_t passe = 1; passe < 255 && distances[chaine] == 0; ++passe) {
    const TCarte avant = distances;
    const uint8_t valeur = static_cast<uint8_t>(passe + 1);
    bool change = false;
    for (int32_t px = 1; px <= n; ++px)
      for (int32_t py = 1; py <= n; ++py) {
        const int32_t p = indice(px, py);
        if (distances[p] != 0 || goban[p] == ennemi) continue;
        const bool atteint =
            voisinstable(px, py, [&](int32_t, int32_t, int32_t i) { return avant[i] == passe; });
        if (!atteint) continue;
        change = true;
        if (goban[p] == vide) {
          distances[p] = valeur;
          continue;
        }
        marquelachainevaleur(goban, distances, valeur, px, py, 0);
        if (distances[chaine] != 0) return;
      }
    if (!change) return;
  }
}

void listepointschemin(const TPlateau& goban, TListe liste, const TCarte& distances, TCarte& vus,
                       uint8_t ami, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t d = distances[ici];
  vus[ici] = 1;
  if (goban[ici] == vide) {
    liste.ajoute(x, y);
    if (d <= 2) return;
    // An own stone closer to the targets carries the path on; the point's other empty
    // neighbours are then side roads and are closed.
    bool pierreplusproche = false;
    voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (goban[i] != ami || distances[i] >= d) return false;
      pierreplusproche = true;
      if (vus[i] == 0) listepointschemin(goban, liste, distances, vus, ami, nx, ny);
      return false;
    });
    if (pierreplusproche) {
      voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
        if (goban[i] == vide) vus[i] = 1;
        return false;
      });
      return;
    }
  } else {
    voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (goban[i] == ami && vus[i] == 0)
        listepointschemin(goban, liste, distances, vus, ami, nx, ny);
      return false;
    });
  }
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] == vide && vus[i] == 0 && distances[i] < distances[ici])
      listepointschemin(goban, liste, distances, vus, ami, nx, ny);
    return false;
  });
}

}  // namespace moteur
