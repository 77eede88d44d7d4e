// The plan test and the jump-gap fill (see projet.h).

#include "engine/connection/projet.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/extension.h"
#include "engine/board/murs.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/connection/etat.h"
#include "engine/connection/outils.h"

namespace moteur {

using connexion::libertes;
using connexion::voisinstable;

namespace {

int32_t ind(const TPoint& p) { return indice(p.x, p.y); }

bool surleplateau(int32_t x, int32_t y) {
  return x >= 1 && x <= taille() && y >= 1 && y <= taille();
}

// The candidates of depth d: the defender's answers beside the last plan stone (odd), the
// mover's jumps from its previous plan stone (even).
void candidatsprojet(TListeCoords<4>& coups, int32_t d) {
  const TContexteProjet& z = contexteprojet;
  coups.vide();
  if (d % 2 == 1) {
    const TPoint m = z.ligne[static_cast<size_t>(d - 1)];
    if (m.x == 0) return;
    voisinstable(m.x, m.y, [&](int32_t nx, int32_t ny, int32_t i) {
      if ((*z.goban)[i] == vide) coups.ajoute(nx, ny);
      return false;
    });
  } else {
    const TPoint m = z.ligne[static_cast<size_t>(d - 2)];
    if (m.x != 0) sautsprojet(coups, *z.classes, *z.goban, m.x, m.y, z.d);
  }
}

// One node at depth d: the defender moves at odd depths, the mover at even ones. `resultat`:
// 1 the mover's plan works from here, 0 it does not.
void rechercheprojet(uint8_t& resultat, int32_t d) {
  TContexteProjet& z = contexteprojet;
  TPlateau& goban = *z.goban;
  TNoeudProjet& f = pileprojet[static_cast<size_t>(d)];
  const bool defenseur = d % 2 == 1;
  const uint8_t joue = defenseur ? z.d : z.a;
  const uint8_t autre = defenseur ? z.a : z.d;
  z.ligne[static_cast<size_t>(d)] = TPoint{};
  candidatsprojet(f.coups, d);

  // The leaf, or the next ply.
  const auto suite = [&]() {
    if (d < z.profondeurmax)
      rechercheprojet(resultat, d + 1);
    else
      resultat = evaluationprojet(z.ligne, d, z.v, goban, z.a, z.d) ? 1 : 0;
  };

  f.copieinfo = infochaines;
  int32_t essais = 0;
  for (int32_t k = 1; k <= f.coups.nombre(); ++k) {
    if (noeudslecturelocale > budgetprojet) {
      resultat = 0;
      return;
    }
    const TPoint m = f.coups[k];
    jouecoupmajlibertes(f.captures, goban, m.x, m.y, joue, autre);
    ++noeudslecturelocale;
    if (goban[ind(m)] == vide) continue;  // refused
    z.ligne[static_cast<size_t>(d)] = m;
    ++essais;
    suite();
    goban[ind(m)] = vide;
    infochaines = f.copieinfo;
    for (int32_t c = 1; c <= f.captures.nombre(); ++c) goban[ind(f.captures[c])] = autre;
    if (!defenseur && resultat == 1) return;  // the mover has a working plan
    if (defenseur && resultat == 0) return;   // the defender refutes it
  }
  if (essais > 0) return;  // the value of the last move read

  ++noeudslecturelocale;
  z.ligne[static_cast<size_t>(d)] = TPoint{};
  if (defenseur)
    suite();  // no answer: the defender passes
  else if (d < z.profondeurmax)
    resultat = 0;  // no jump left to the mover
  else
    resultat = evaluationprojet(z.ligne, d, z.v, goban, z.a, z.d) ? 1 : 0;
}

// The gates of the plan tests: the computer ahead, the position calm, the opening over.
bool testsautorises(int32_t v) {
  return testprojetactif != 0 && yadudanger == 0 && strategiecourante != 1 && v != 0 &&
         maxsurvie <= 2 && procedurefinpartie == 0 && tentativeinvasion <= 2 && coinsoccupes != 0 &&
         modejoseki == 0 && maxinvasionjoueur <= 3;
}

// The empty points A would close on Q once its walls are drawn.
void fermezones(TPlateau& q, uint8_t a) {
  TCarte atteints = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (q[p] != vide || atteints[p] != 0) continue;
      TPlateau copie = q;
      uint8_t peint = 1;
      zonevideremplitcouleur(peint, a, copie, atteints, x, y, 0);
      if (peint == 1) q = copie;
    }
}

}  // namespace

void testprojet(TListe candidats, const std::array<TCarte, 361>& mortsparpoint,
                TCarteEntiers& plancarte, TCarteEntiers& classes, TPlateau& goban,
                int32_t profondeurmax, uint8_t a, uint8_t d) {
  const int32_t v = classes[indice(1, 1)];
  classes[indice(1, 1)] = 0;
  if (!testsautorises(v)) {
    plancarte = cartenulleentiers;
    classes = cartenulleentiers;
    return;
  }
  static TCarteEntiers retenus;
  retenus = cartenulleentiers;
  static TListePlateau gardes;  // the points whose plan works, in scan order
  gardes.vide();

  const TCarte mortsavant = pionsmorts;
  const TInfoChaines chainesavant = infochaines;
  const TPlateau plateauavant = goban;
  static TListePlateau captures;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (plancarte[p] != 0) {
        retenus[p] = 1;
        testprojetretenu = 1;
        continue;
      }
      if (classes[p] != 1 && classes[p] != 11) continue;
      pionsmorts = mortsparpoint[static_cast<size_t>(p)];
      jouecoupmajlibertes(captures, goban, x, y, a, d);
      if (lectureprojet(classes, goban, x, y, v, profondeurmax, a, d) == 1) {
        testprojetretenu = 1;
        plancarte[p] = v * 10;
        gardes.ajoute(x, y);
      }
      pionsmorts = mortsavant;
      infochaines = chainesavant;
      goban = plateauavant;
    }
  classes = retenus;

  if (gardes.nombre() > 4) {
    // Only the four farthest from the mover's own territory join the candidates.
    static TCarteEntiers distances;
    distancezonepropre(goban, distances, a);
    static std::array<int32_t, TListePlateau::capacite + 1> scores;
    for (int32_t k = 1; k <= gardes.nombre(); ++k)
      scores[static_cast<size_t>(k)] = distances[ind(gardes[k])];
    trielistecoups(gardes, scores);
    gardes[0].x = 4;
  }
  for (int32_t k = 1; k <= gardes.nombre(); ++k) ajoutecoup(gardes[k].x, gardes[k].y, candidats);
}

uint8_t lectureprojet(const TCarteEntiers& classes, TPlateau& goban, int32_t x, int32_t y,
                      int32_t v, int32_t profondeurmax, uint8_t a, uint8_t d) {
  TContexteProjet& z = contexteprojet;
  z.goban = &goban;
  z.classes = &classes;
  z.a = a;
  z.d = d;
  z.v = v;
  z.profondeurmax = std::clamp(profondeurmax, 1, profondeurplanmax);
  z.ligne.fill(TPoint{});
  z.ligne[0] = TPoint{x, y};
  uint8_t resultat = 0;
  rechercheprojet(resultat, 1);
  return resultat;
}

void sautsprojet(TListeCoords<4>& liste, const TCarteEntiers& classes, const TPlateau& goban,
                 int32_t x, int32_t y, uint8_t d) {
  liste.vide();
  const int32_t n = taille();
  if (!surleplateau(x, y) || libertes(indice(x, y)) <= 2) return;
  const auto pierred = [&](int32_t px, int32_t py) { return goban[indice(px, py)] == d; };
  // The jump along (dx, dy); (ux, uy) is the perpendicular towards which the coordinate c
  // across the jump grows; the flank on +u is excused when c = 2, the one on -u when c = N - 1.
  const auto saut = [&](int32_t dx, int32_t dy, int32_t ux, int32_t uy) {
    const int32_t travers = ux != 0 ? x : y;   // the coordinate across the jump
    const int32_t long_ = dx != 0 ? x : y;     // the coordinate along it
    const int32_t sens = dx + dy;              // +1 or -1
    if (travers == 1 || travers == n) return;  // no jump along the edge
    if (sens > 0 ? long_ > n - 2 : long_ <= 2) return;
    const int32_t gx = x + dx, gy = y + dy;
    const int32_t cx = x + 2 * dx, cy = y + 2 * dy;
    if (goban[indice(gx, gy)] != vide || goban[indice(cx, cy)] != vide) return;
    if (classes[indice(cx, cy)] <= 0) return;
    if (pierred(gx + ux, gy + uy) && travers != 2) return;
    if (pierred(gx - ux, gy - uy) && travers != n - 1) return;
    if (pierred(cx + ux, cy + uy) || pierred(cx - ux, cy - uy)) return;
    liste.ajoute(cx, cy);
  };
  saut(1, 0, 0, 1);
  saut(-1, 0, 0, 1);
  saut(0, 1, 1, 0);
  saut(0, -1, 1, 0);
}

bool evaluationprojet(const std::array<TPoint, 21>& ligne, int32_t c, int32_t v,
                      const TPlateau& goban, uint8_t a, uint8_t d) {
  static TPlateau q;
  q = goban;
  const TInfoChaines chainesavant = infochaines;
  const int32_t n = taille();
  c = std::min(c, profondeurplanmax);

  // The dead stones off, then A's live stones grown into A's area.
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmorts[static_cast<size_t>(p)] != 0) q[static_cast<size_t>(p)] = vide;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (goban[p] == a && pionsmorts[p] == 0) etendpierredanssazone(q, a, x, y);
    }

  // The defender's answers off; one of A's follow-up stones must count.
  bool compte = false;
  for (int32_t k = 1; k <= c; ++k) {
    const TPoint m = ligne[static_cast<size_t>(k)];
    if (m.x == 0) continue;
    const int32_t i = ind(m);
    if (k % 2 == 1) {
      q[i] = vide;
    } else if (!compte) {
      compte = (q[i] == a && (carteterritoire[i] == a || carteinfluence[i] == a)) ||
               pionlie(q, m.x, m.y, a, d) != 0;
    }
  }
  if (!compte) {
    infochaines = chainesavant;
    return false;
  }
  fermeturemurs(0, q, a, d);
  infochaines = chainesavant;

  // What the plan stones are worth by themselves.
  int32_t s = 0;
  for (int32_t k = 0; k <= c; k += 2) {
    const TPoint m = ligne[static_cast<size_t>(k)];
    if (m.x == 0) continue;
    s += carteterritoire[ind(m)] == d ? 2 : 1;
    voisinstable(m.x, m.y, [&](int32_t, int32_t, int32_t i) {
      if (q[i] != vide) return false;
      if (carteterritoire[i] == vide) s += 1;
      if (carteterritoire[i] == d) s += 2;
      return false;
    });
  }

  // The points A closes that were not A's territory.
  fermezones(q, a);
  int32_t fermes = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (carteterritoire[p] != a && q[p] == a && goban[p] == vide &&
          voisinstousdecouleur2(q, a, x, y))
        fermes += 2;
      if (fermes + s >= v) return true;
    }
  cartedebugaffichage = cartenulleentiers;
  return false;
}

void distancezonepropre(const TPlateau& goban, TCarteEntiers& carte, uint8_t couleur) {
  carte = cartenulleentiers;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (goban[p] == couleur && carteterritoire[p] == couleur) carte[p] = 1;
    }
  static TCarteEntiers avant;
  for (int32_t k = 1;; ++k) {
    avant = carte;
    bool change = false;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (goban[p] != vide || carte[p] != 0 || !voisinmarqueprojet(avant, x, y)) continue;
        carte[p] = k;
        change = true;
      }
    if (!change) return;
  }
}

bool voisinmarqueprojet(const TCarteEntiers& carte, int32_t x, int32_t y) {
  return voisinstable(x, y, [&](int32_t, int32_t, int32_t i) { return carte[i] != 0; });
}

void remplitsautsdunpion(TPlateau& goban, int32_t x, int32_t y, uint8_t propre, uint8_t ennemi) {
  const int32_t n = taille();
  if (!surleplateau(x, y)) return;
  const auto pas_ennemi = [&](int32_t px, int32_t py) {
    return !surleplateau(px, py) || goban[indice(px, py)] != ennemi;
  };
  // The direction (dx, dy), with (ux, uy) perpendicular to it; `travers` is the coordinate
  // across the direction, `long_` the one along it.
  const auto direction = [&](int32_t dx, int32_t dy, int32_t ux, int32_t uy) {
    const int32_t travers = ux != 0 ? x : y;
    const int32_t long_ = dx != 0 ? x : y;
    const int32_t sens = dx + dy;
    const int32_t gx = x + dx, gy = y + dy;
    const bool saut = sens > 0 ? long_ <= n - 2 : long_ >= 3;
    const bool bord = sens > 0 ? long_ == n - 1 : long_ == 2;
    if (saut) {
      const int32_t cx = x + 2 * dx, cy = y + 2 * dy;
      const int32_t c = indice(cx, cy);
      if (goban[indice(gx, gy)] != vide || goban[c] != propre || libertes(c) <= 2) return;
      if (!(travers == n || travers == 2 || pas_ennemi(gx + ux, gy + uy))) return;
      if (!(travers == 1 || travers == n - 1 || pas_ennemi(gx - ux, gy - uy))) return;
      goban[indice(gx, gy)] = propre;
    } else if (bord) {
      if (goban[indice(gx, gy)] != vide || travers == 1 || travers == n) return;
      const bool plus = pas_ennemi(gx + ux, gy + uy) && pas_ennemi(x + ux, y + uy);
      const bool moins = pas_ennemi(gx - ux, gy - uy) && pas_ennemi(x - ux, y - uy);
      if (plus || moins) goban[indice(gx, gy)] = propre;
    }
  };
  direction(1, 0, 0, 1);
  direction(-1, 0, 0, 1);
  direction(0, 1, 1, 0);
  direction(0, -1, 1, 0);
}

}  // namespace moteur
