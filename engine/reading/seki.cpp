// Seki detection and mutually dead neighbours.
//
// A seki grows from an empty point that touches only two-liberty chains of both colours: each
// of those chains' other liberties must in turn touch only chains of at most two liberties, and
// so on until every chain and every shared liberty of the shape has been checked. Any open
// point or any chain with a third liberty means one side can fill in safely: no seki.

#include "engine/reading/seki.h"

#include <string>

#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/trace.h"
#include "engine/reading/cartesstatut.h"

namespace moteur {

namespace {

// A chain of a seki has at most two liberties, and with a chain table that matches the board
// one walk adds at most one new point; a list of this room that fills up means the chain has
// too many liberties for a seki.
using TListeSeki = TListeCoords<4>;

inline bool pierreseuleenatari(int32_t i) {
  return infochaines[i].libertes == 1 && infochaines[i].pierres == 1;
}

}  // namespace

bool pointsekidepart(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y) {
  bool noirvu = false, blancvu = false;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (goban[i] == vide || infochaines[i].libertes != 2 || exclusion[i] != 0) return false;
    (goban[i] == noir ? noirvu : blancvu) = true;
  }
  return noirvu && blancvu;
}

bool pointsekisuite(const TCarte& exclusion, const TPlateau& /*goban*/, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    const uint8_t libertes = infochaines[i].libertes;
    if (libertes == 0 || libertes > 2) return false;
    if (exclusion[i] != 0 && !pierreseuleenatari(i)) return false;
  }
  return true;
}

void listelibertessekirec(const TPlateau& goban, TListe liste, int32_t inutilise, TCarte& vus,
                          const TCarte& exclusion, int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t couleur = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (liste.nombre() < 0) return true;
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    const uint8_t w = goban[i];
    if (w == vide) {
      vus[i] = 1;
      if (liste.pleine()) {
        liste[0].x = -1;
        return true;
      }
      liste.ajoute(nx, ny);
    } else if (w == couleur) {
      listelibertessekirec(goban, liste, inutilise, vus, exclusion, nx, ny, d);
    } else if (exclusion[i] != 0 && !pierreseuleenatari(i)) {
      liste[0].x = -1;
      return true;
    }
    return liste.nombre() < 0;
  });
}

bool testseki(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y, TCarte& vus,
              int32_t profondeur) {
  if (profondeur == 1) {
    if (!pointsekidepart(exclusion, goban, x, y)) return false;
    vus = cartezero;
    vus[indice(x, y)] = 1;
  } else if (!pointsekisuite(exclusion, goban, x, y)) {
    return false;
  }
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    TListeSeki liste{};
    listelibertessekirec(goban, liste, 2, vus, exclusion, v[k].x, v[k].y, 0);
    if (liste.nombre() < 0) return false;
    for (int32_t t = 1; t <= liste.nombre(); ++t)
      if (!testseki(exclusion, goban, liste[t].x, liste[t].y, vus, profondeur + 1)) return false;
  }
  return true;
}

namespace {

// The common pass of detectseki and detectseki2; `cartes` set: only stones are cleared and they
// receive the seki status.
void passeseki(int32_t& trouve, const TCarte& exclusion, const TPlateau& goban, uint8_t trace,
               TCartesStatut cartes) {
  static TCarte vus;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (goban[indice(x, y)] != vide) continue;
      if (!testseki(exclusion, goban, x, y, vus, 1)) continue;
      trouve = 1;
      for (int32_t i = 0; i < 361; ++i) {
        if (vus[i] == 0 || infochaines[i].libertes == 1) continue;
        if (cartes && goban[i] == vide) continue;
        pionsmorts[i] = 0;
        if (cartes) {
          (*cartes.statut)[i] = -6;
          (*cartes.second)[i] = 0;
        }
      }
      if (trace != 0) {
        textedebugx = std::to_string(x);
        textedebugy = std::to_string(y);
        tracedebug("SEKI en :" + textedebugx + "-" + textedebugy);
      }
    }
}

}  // namespace

void detectseki(int32_t& trouve, const TCarte& exclusion, const TPlateau& goban, uint8_t trace) {
  passeseki(trouve, exclusion, goban, trace, {});
}

void detectseki2(int32_t& trouve, const TCarte& exclusion, const TPlateau& goban, uint8_t trace,
                 int32_t rx, int32_t ry) {
  if (etatstatutchaines <= 0) {
    detectseki(trouve, exclusion, goban, trace);
    return;
  }
  const TCartesStatut cartes = cartesstatut(etatstatutchaines, rx, ry);
  if (cartes) {
    passeseki(trouve, exclusion, goban, trace, cartes);
    return;
  }
  // A selector without maps still clears the stones of the seki.
  static TCarteEntiers statut, second;
  passeseki(trouve, exclusion, goban, trace, {&statut, &second});
}

void detectesemaimorts(const TCarte& exclusion, uint8_t& trouve, TCarte& marques,
                       const TCarteEntiers& statut, const TPlateau& goban) {
  trouve = 0;
  marques = cartezero;
  const int32_t n = taille();
  auto candidat = [&](int32_t i) {
    return pionsmorts[i] != 0 && exclusion[i] == 0 && infochaines[i].libertes > 1 &&
           statut[i] != -3;
  };
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (!candidat(i)) continue;
      for (const TPoint q : {TPoint{x + 1, y}, TPoint{x, y + 1}}) {
        if (q.x > n || q.y > n) continue;
        const int32_t j = indice(q.x, q.y);
        if (!candidat(j) || goban[j] == vide || goban[j] == goban[i]) continue;
        trouve = 1;
        if (marques[i] == 0) marquelachaine(goban, marques, x, y, 0);
        if (marques[j] == 0) marquelachaine(goban, marques, q.x, q.y, 0);
      }
    }
  if (trouve != 0)
    for (int32_t i = 0; i < 361; ++i)
      if (marques[i] != 0) pionsmorts[i] = 0;
}

}  // namespace moteur
