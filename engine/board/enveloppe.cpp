// Convex hull fill by gift wrapping, integer line drawing and a four-way interior fill.

#include "engine/board/enveloppe.h"

#include <cmath>
#include <cstdlib>

namespace moteur {

namespace {

// The z part of the 2D cross product; its sign tells on which side of u the vector v lies. For
// example, u = (1, 0) and v = (0, 1) give 1*1 - 0*0 = 1, swapping them gives -1, and 0 means the
// two are collinear.
inline int32_t vectoriel(const TCoups& u, const TCoups& v) { return u.X * v.Y - u.Y * v.X; }

// The bounds are fixed at 1..19, so line points outside a 19 x 19 grid are dropped whatever the
// game's size.
inline bool dansplateau(int32_t x, int32_t y) { return x >= 1 && x <= 19 && y >= 1 && y <= 19; }

}  // namespace

// Collinear vectors count as positive here, so the wrapping step does not skip a point that lies
// straight along the current direction.
uint8_t produitvectorielpositif(const TCoups& u, const TCoups& v) { return vectoriel(u, v) >= 0; }
uint8_t produitvectorielnegatif(const TCoups& u, const TCoups& v) { return vectoriel(u, v) < 0; }
uint8_t produitvectorielnul(const TCoups& u, const TCoups& v) { return vectoriel(u, v) == 0; }

void vecteurentre(const TCoups& p, const TCoups& q, TCoups& v) {
  v.X = q.X - p.X;
  v.Y = q.Y - p.Y;
  v.Couleur = 2;
}

// Example: (1, 1) to (4, 5) gives dx = 3, dy = 4 and sqrt(25) = 5.
int32_t distanceentiere(const TCoups& p, const TCoups& q) {
  const double dx = q.X - p.X, dy = q.Y - p.Y;
  return static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

int32_t indicepluspetitx(const TCoupsListe& points) {
  if (points.Count() < 2) return 0;
  int32_t meilleur = 0;
  for (int32_t i = 1; i < points.Count(); ++i) {
    const TCoups* p = points.Coup(i);
    const TCoups* m = points.Coup(meilleur);
    if (p->X < m->X || (p->X == m->X && p->Y < m->Y)) meilleur = i;
  }
  return meilleur;
}

void boiteenglobante(const TCoupsListe& points, int32_t& minx, int32_t& miny, int32_t& maxx,
                     int32_t& maxy) {
  if (points.Count() == 0) return;
  minx = maxx = points.Coup(0)->X;
  miny = maxy = points.Coup(0)->Y;
  for (int32_t i = 1; i < points.Count(); ++i) {
    const TCoups* p = points.Coup(i);
    if (p->X < minx) minx = p->X;
    if (p->X > maxx) maxx = p->X;
    if (p->Y < miny) miny = p->Y;
    if (p->Y > maxy) maxy = p->Y;
  }
}

int32_t signe(int32_t a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); }

// Steps one unit along the longer axis and moves along the shorter one when the error term turns
// positive. Example (1, 1) to (5, 3): dx = 4, dy = 2, e starts at -2, and the marks fall on (1,1),
// (2,1), (3,2), (4,2) and (5,3).
void traceligne(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TCarte& h) {
  const auto marque = [&](int32_t x, int32_t y) {
    if (dansplateau(x, y)) h[indice(x, y)] = 2;
  };
  const int32_t sx = signe(x2 - x1), sy = signe(y2 - y1);
  const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int32_t x = x1, y = y1;
  marque(x, y);
  // A diagonal (dy == dx) takes the second branch, and so does a single point (both 0), whose loop
  // never runs, so only the start is marked.
  if (dy < dx) {
    int32_t e = -(dx / 2);
    while (x != x2) {
      if (e + dy > 0) {
        y += sy;
        e += dy - dx;
      } else {
        e += dy;
      }
      x += sx;
      marque(x, y);
    }
  } else {
    int32_t e = -(dy / 2);
    while (y != y2) {
      if (e + dx > 0) {
        x += sx;
        e += dx - dy;
      } else {
        e += dx;
      }
      // Marking (x, y + sy) before the increment writes the same point as marking after it, so the
      // end point is marked on the last step.
      marque(x, y + sy);
      y += sy;
    }
  }
}

// Each ray starts on the neighbour of (x, y) and stops at the box edge. Any non-zero cell ends a
// ray, whether an outline point (2) or an already filled one (1), so a point counts as inside only
// when it is closed in on all four sides.
uint8_t pointenclos(int32_t x, int32_t y, const TBoite& boite, const TCarte& h) {
  const auto rencontre = [&](int32_t ddx, int32_t ddy) {
    for (int32_t px = x + ddx, py = y + ddy;
         px >= boite.minx && px <= boite.maxx && py >= boite.miny && py <= boite.maxy;
         px += ddx, py += ddy)
      if (h[indice(px, py)] != 0) return true;
    return false;
  };
  return rencontre(1, 0) && rencontre(-1, 0) && rencontre(0, 1) && rencontre(0, -1);
}

// depuis names the step that reached the point (1: +x, 3: -x, 2: +y, 4: -y, 0: the seed), so the
// step straight back is not tried. The h == 0 tests already stop revisits because each point is
// set to 1 before any recursion. Recursion depth can grow with the size of the region.
void remplitzonerec(TCarte& h, int32_t x, int32_t y, int32_t n, int32_t depuis) {
  h[indice(x, y)] = 1;
  if (depuis != 3 && x < n && h[indice(x + 1, y)] == 0) remplitzonerec(h, x + 1, y, n, 1);
  if (depuis != 1 && x > 1 && h[indice(x - 1, y)] == 0) remplitzonerec(h, x - 1, y, n, 3);
  if (depuis != 4 && y < n && h[indice(x, y + 1)] == 0) remplitzonerec(h, x, y + 1, n, 2);
  if (depuis != 2 && y > 1 && h[indice(x, y - 1)] == 0) remplitzonerec(h, x, y - 1, n, 4);
}

// Index 0 starts as the best. A later point whose vector u from courant lies on the non-negative
// side of direction replaces it when cross(u, w) < 0. When u and w are collinear, it replaces the
// best if it lies farther away, so the nearer collinear points are skipped.
void pointsuivantenveloppe(const TCoups& courant, const TCoups& direction, TCoups& suivant,
                           TCoupsListe& pris, TCoupsListe& restants) {
  int32_t meilleur = 0;
  TCoups u, w;
  for (int32_t i = 1; i < restants.Count(); ++i) {
    const TCoups& r = *restants.Coup(i);
    vecteurentre(courant, r, u);
    if (!produitvectorielpositif(u, direction)) continue;
    const TCoups& b = *restants.Coup(meilleur);
    vecteurentre(courant, b, w);
    if (produitvectorielnul(u, w)) {
      if (distanceentiere(courant, b) < distanceentiere(courant, r)) meilleur = i;
    } else if (produitvectorielnegatif(u, w)) {
      meilleur = i;
    }
  }
  std::unique_ptr<TCoups> choisi = restants.Retire(meilleur);
  suivant = *choisi;
  pris.Ajoute(std::move(choisi));
}

void enveloppeconvexe(int32_t /*n*/, const TCoupsListe& points, TCoupsListe& enveloppe) {
  if (points.Count() == 0) return;
  TCoupsListe restants, pris;
  points.CopieDans(restants);
  const TCoups depart = *restants.Coup(indicepluspetitx(restants));
  enveloppe.AjouteCoup(depart.X, depart.Y, depart.Couleur);
  TCoups direction(2, 0, 1);
  TCoups courant = depart;
  // Each step takes one point out of the remaining ones, so the wrap ends after at most as
  // many steps as there are points, even on a degenerate set.
  while (restants.Count() > 0) {
    TCoups suivant;
    pointsuivantenveloppe(courant, direction, suivant, pris, restants);
    // The edge just taken becomes the next reference direction, so each turn is measured against
    // the previous edge.
    vecteurentre(courant, suivant, direction);
    courant = suivant;
    // Coming back to the start's coordinates closes the outline without appending the start a
    // second time.
    if (courant.X == depart.X && courant.Y == depart.Y) break;
    enveloppe.AjouteCoup(courant.X, courant.Y, courant.Couleur);
  }
}

void remplitenveloppeconvexe(const TCarte& s, TCarte& h, int32_t n) {
  TCoupsListe points;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (s[indice(x, y)] != 0) points.AjouteCoup(x, y, 1);
  h.fill(0);
  // With 0 or 1 points there is no hull: a lone point is marked 2 as its own outline.
  if (points.Count() < 2) {
    for (int32_t i = 0; i < points.Count(); ++i)
      h[indice(points.Coup(i)->X, points.Coup(i)->Y)] = 2;
    return;
  }
  TCoupsListe sommets;
  enveloppeconvexe(n, points, sommets);
  const int32_t k = sommets.Count();
  if (k >= 2)
    for (int32_t i = 0; i < k; ++i) {
      const TCoups* a = sommets.Coup(i);
      // The modulo joins the last vertex back to the first; with k = 2 the same segment is drawn
      // twice.
      const TCoups* b = sommets.Coup((i + 1) % k);
      traceligne(a->X, a->Y, b->X, b->Y, h);
    }
  // Two vertices give a segment, which has no inside to fill.
  if (k > 2) {
    TBoite boite;
    boiteenglobante(sommets, boite.minx, boite.miny, boite.maxx, boite.maxy);
    // Within the hull's box, the first enclosed zero point seeds a fill of its whole zero region;
    // later points of that region already hold 1 and are skipped.
    for (int32_t x = boite.minx; x <= boite.maxx; ++x)
      for (int32_t y = boite.miny; y <= boite.maxy; ++y)
        if (h[indice(x, y)] == 0 && pointenclos(x, y, boite, h)) remplitzonerec(h, x, y, n, 0);
  }
}

}  // namespace moteur
