#pragma once
// The convex hull of a set of points: its outline drawn as grid lines (2) and its inside
// filled (1). The moyo computation turns each colour's stones into the area they frame with it.
// Points and vectors are `TCoups` items (X, Y) in `TCoupsListe` lists.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

struct TBoite {
  int32_t minx = 0, miny = 0, maxx = 0, maxy = 0;
};

// H := 2 on the hull's outline, 1 inside, 0 elsewhere, for the points set in S (N x N part).
void remplitenveloppeconvexe(const TCarte& s, TCarte& h, int32_t n);
// Appends to `enveloppe` the hull vertices in wrapping order, from the lowest point.
void enveloppeconvexe(int32_t n, const TCoupsListe& points, TCoupsListe& enveloppe);
// One wrapping step from `courant` along `direction`: the chosen point is moved from `restants`
// to `pris` and copied into `suivant`.
void pointsuivantenveloppe(const TCoups& courant, const TCoups& direction, TCoups& suivant,
                           TCoupsListe& pris, TCoupsListe& restants);
// Index of the point with the smallest X, ties to the smallest Y; 0 under two points.
int32_t indicepluspetitx(const TCoupsListe& points);
uint8_t produitvectorielpositif(const TCoups& u, const TCoups& v);
uint8_t produitvectorielnegatif(const TCoups& u, const TCoups& v);
uint8_t produitvectorielnul(const TCoups& u, const TCoups& v);
void vecteurentre(const TCoups& p, const TCoups& q, TCoups& v);
// The Euclidean distance rounded to the nearest integer, halves to the even one.
int32_t distanceentiere(const TCoups& p, const TCoups& q);
// Bounds of a non-empty list; nothing written for an empty one.
void boiteenglobante(const TCoupsListe& points, int32_t& minx, int32_t& miny, int32_t& maxx,
                     int32_t& maxy);
// 2 on every point of the grid line from (x1, y1) to (x2, y2), both ends included.
void traceligne(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TCarte& h);
int32_t signe(int32_t a);
// 1 when, within the box, a non-zero point of H lies in each of the four directions.
uint8_t pointenclos(int32_t x, int32_t y, const TBoite& boite, const TCarte& h);
// Writes 1 into every 0 point of H connected to (x, y) within 1..N.
void remplitzonerec(TCarte& h, int32_t x, int32_t y, int32_t n, int32_t depuis);

}  // namespace moteur
