// Local tests of the connection readings (see testslocaux.h).

#include "engine/connection/testslocaux.h"

#include "engine/board/coupdessai.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/connection/outils.h"
#include "engine/reading/tactique.h"

namespace moteur {

using connexion::libertes;
using connexion::voisinstable;

// The walk stops at the first neighbour that passes any of the three tests.
bool voisinciblechaineouatari(const TCarte& cible, const TCarte& chaine, int32_t x, int32_t y) {
  return voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
    return cible[i] == 1 || libertes(i) == 1 || chaine[i] == 1;
  });
}

bool presdechaineetcible(const TPlateau& goban, const TCarte& cible, const TCarte& chaine,
                         int32_t x, int32_t y) {
  bool verscible = false, verschaine = false;
  // A point set in both maps counts only as a target. Returning true once both kinds are seen ends
  // the outer walk at once.
  const auto regarde = [&](int32_t i) {
    if (cible[i] == 1)
      verscible = true;
    else if (chaine[i] == 1)
      verschaine = true;
    return verscible && verschaine;
  };
  return voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
    // A stone neighbour is examined itself. An empty one is looked through to its own neighbours,
    // and (x, y) is among them.
    if (goban[i] != vide) return regarde(i);
    return voisinstable(nx, ny, [&](int32_t, int32_t, int32_t j) { return regarde(j); });
  });
}

bool pierrecoupanteisolee(const TPlateau& goban, const TCarte& chaine, const TCarte& cible,
                          const TCarte& morts, const TCarte& captures, int32_t x, int32_t y) {
  const uint8_t couleur = goban[indice(x, y)];
  // A same-coloured neighbour that neither `morts` nor `captures` marks backs the stone up, so it
  // is not isolated.
  const bool soutenue = voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
    return goban[i] == couleur && morts[i] == 0 && captures[i] == 0;
  });
  if (soutenue) return false;
  TCarte contour = cartezero;
  // The loop below takes the cells left at 2 by this marking as the points bordering the chain.
  marquechaineetcontour(goban, contour, x, y, 0);
  bool verschaine = false, verscible = false;
  const int32_t n = taille();
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (contour[p] != 2) continue;
      if (chaine[p] != 0) verschaine = true;
      if (cible[p] != 0) verscible = true;
      if (verschaine && verscible) return true;
    }
  return false;
}

void contactschaineennemie(const TPlateau& goban, TCarte& parcourus, const TCarte& cible,
                           const TCarte& chaine, int32_t x, int32_t y, int32_t depuis,
                           int32_t& contact) {
  const uint8_t couleur = goban[indice(x, y)];
  // Marking each stone before visiting its neighbours keeps the recursion from walking the same
  // chain stone twice. Stones of the other colour are never marked, so they are met again from
  // each stone next to them.
  parcourus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (parcourus[i] != 0) return false;
    if (goban[i] == couleur) {
      contactschaineennemie(goban, parcourus, cible, chaine, nx, ny, d, contact);
    } else if (goban[i] != vide && contact != 3) {
      if (cible[i] == 1)
        contact |= 1;
      else if (chaine[i] == 1)
        contact |= 2;
    }
    return false;
  });
}

bool coupantesanscontreattaque(const TCarte& chaine, const TCarte& cible, TPlateau& goban,
                               uint8_t ami, int32_t x, int32_t y) {
  TListePlateau adjacents;
  TCarte vus = cartezero;
  // No chain of the other colour touches the cutting stone's chain, so there is nothing it could
  // be attacked through.
  chaineennemisadjacents(goban, adjacents, vus, x, y, 0);
  if (adjacents.nombre() == 0) return true;

  // One stone per weak own chain around the cutting stone.
  TListePlateau faibles;
  TCarte retenues = cartezero;
  for (int32_t k = 1; k <= adjacents.nombre(); ++k) {
    const TPoint p = adjacents[k];
    const int32_t i = indice(p.x, p.y);
    // Marking the whole chain in `retenues` makes each weak chain add one stone only, however many
    // of its stones touch the cutter. Chains above two liberties are skipped.
    if (retenues[i] != 0 || libertes(i) > 2) continue;
    marquelachaine(goban, retenues, p.x, p.y, 0);
    faibles.ajoute(p.x, p.y);
  }
  // Zero or one weak chain cannot make a double threat, so the cut counts as safe.
  if (faibles.nombre() <= 1) return true;

  // Weak chains on both sides, or on neither: the cut is left to the search. Weak chains on
  // one side only: the cutting stone is safe when one of them can be taken first.
  bool verschaine = false, verscible = false;
  for (int32_t k = 1; k <= faibles.nombre(); ++k) {
    const int32_t i = indice(faibles[k].x, faibles[k].y);
    if (chaine[i] != 0)
      verschaine = true;
    else if (cible[i] != 0)
      verscible = true;
    if (verschaine && verscible) return true;
  }
  // Reached only when the mapped weak chains all sit on one side.
  if (!verschaine && !verscible) return true;

  for (int32_t k = 1; k <= faibles.nombre(); ++k) {
    const TPoint p = faibles[k];
    const int32_t i = indice(p.x, p.y);
    if (chaine[i] == 0 && cible[i] == 0) continue;
    // For each mapped weak chain in turn, it is enough that one is already in atari or that the
    // reading catches it.
    if (libertes(i) == 1 || lecturetactique(goban, p.x, p.y, 4, 2, ami, coupnul)) return false;
  }
  return true;
}

void etendciblecaptures(const TPlateau& goban, TCarte& cible, TListe captures, uint8_t ami) {
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    voisinstable(captures[k].x, captures[k].y, [&](int32_t nx, int32_t ny, int32_t i) {
      // Each own chain next to a captured point joins only when it has spare liberties and is
      // linked to the current target. Chains added earlier in the loop can link later ones.
      if (goban[i] == ami && cible[i] == 0 && libertes(i) > 1 &&
          pionlieaunemarque2(goban, cible, nx, ny) != 0)
        marquelachaine(goban, cible, nx, ny, 0);
      return false;
    });
}

namespace {

// Plays the own stone on (mx, my) and tells whether it connects; everything is put back.
bool essaiunion(TPlateau& goban, uint8_t ami, uint8_t ennemi, const TCarte& cible, int32_t mx,
                int32_t my, int32_t x, int32_t y) {
  static TListePlateau captures;
  // `pose` is false when the stone is refused, and the liberty and link tests then are not read.
  // The trial stone is taken off when `coup` goes out of scope.
  const TCoupDessai coup(captures, goban, mx, my, ami, ennemi);
  return coup.pose() && libertes(indice(x, y)) > 1 && pionlieaunemarque2(goban, cible, mx, my) != 0;
}

}  // namespace

bool connexionenuncoup(TPlateau& goban, const uint8_t& ami, const uint8_t& ennemi,
                       const TCarte& cible, const TCarte& chaine, TListe candidats,
                       TListe candidatsdistance, int32_t x, int32_t y, int32_t profondeur) {
  // Only the distance candidates read which node candidates were tried, and only at depth 4
  // or less.
  static TCarte essayes;
  // `essayes` is static, so it is cleared on every call.
  essayes = cartezero;
  const auto touchelachaine = [&](const TPoint& m) {
    return voisindecouleur2(chaine, 1, m.x, m.y);
  };
  for (int32_t k = 1; k <= candidats.nombre(); ++k) {
    const TPoint m = candidats[k];
    // Passes are skipped and are not marked as tried.
    if (m.x == 0) continue;
    essayes[indice(m.x, m.y)] = 1;
    if (goban[indice(m.x, m.y)] == vide && touchelachaine(m) &&
        essaiunion(goban, ami, ennemi, cible, m.x, m.y, x, y))
      return true;
  }
  // Beyond depth 4 only the node's own candidates are tried.
  if (profondeur > 4) return false;
  for (int32_t k = 1; k <= candidatsdistance.nombre(); ++k) {
    const TPoint m = candidatsdistance[k];
    const int32_t i = indice(m.x, m.y);
    if (goban[i] == vide && essayes[i] == 0 && touchelachaine(m) &&
        essaiunion(goban, ami, ennemi, cible, m.x, m.y, x, y))
      return true;
  }
  return false;
}

}  // namespace moteur
