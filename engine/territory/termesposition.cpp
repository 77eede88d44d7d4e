// Move terms of a stone's position and shape. Each is a single scan of a small window or of
// the board; the visited maps are copies of the all-zero map.

#include "engine/territory/termesposition.h"

#include <algorithm>

#include "engine/board/chaineliee.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/murs.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/reading/escaliers.h"

namespace moteur {

namespace {

// Coordinates run from 1 to n, so 0 and n + 1 count as off the board.
inline bool sur(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

// The signed amount for the stone of colour `pierre`: +v when it has the reference colour.
inline int32_t signe(uint8_t pierre, uint8_t reference, int32_t v) {
  return pierre == reference ? v : -v;
}

// Whether the points (x + k dx, y + k dy) for k = 1 .. n are all empty.
bool ligneslibres(const TPlateau& goban, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t n) {
  // The caller keeps the walk on the board. In bonusdistancebord, n is the number of points
  // between the stone and the edge, so the last point checked lies on the first line; for x = 3
  // and dx = -1, the points checked are (2, y) and (1, y).
  for (int32_t k = 1; k <= n; ++k)
    if (goban[indice(x + k * dx, y + k * dy)] != vide) return false;
  return true;
}

// Whether a square of half-size h around (x, y), without its centre and its four corner
// points, holds a stone.
bool carrecontientpierre(const TPlateau& goban, int32_t h, int32_t x, int32_t y) {
  // Off-board points are skipped. With h = 2, the scan looks at the 5 x 5 square less its centre
  // and four corners, 20 points in all.
  for (int32_t a = x - h; a <= x + h; ++a)
    for (int32_t b = y - h; b <= y + h; ++b) {
      if (!sur(a, b) || (a == x && b == y)) continue;
      if ((a == x - h || a == x + h) && (b == y - h || b == y + h)) continue;
      if (goban[indice(a, b)] != vide) return true;
    }
  return false;
}

}  // namespace

// Both corner points count towards the limit. In bonusdistancebord they hold the candidate and the
// own 4-4 stone, so any third stone in the rectangle makes the result false.
bool rectanglepeuoccupe(const TPlateau& goban, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t pierres = 0;
  for (int32_t a = std::min(x1, x2); a <= std::max(x1, x2); ++a)
    for (int32_t b = std::min(y1, y2); b <= std::max(y1, y2); ++b)
      if (goban[indice(a, b)] != vide && ++pierres > 2) return false;
  return true;
}

void bonusdistancebord(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                       int32_t y) {
  const int32_t n = taille();
  // Only stones within four lines of some edge are judged; on 19 x 19, a point with x and y both
  // in 5 .. 15 returns at once.
  if (x > 4 && x < n - 3 && y > 4 && y < n - 3) return;
  const uint8_t s = goban[indice(x, y)];
  if (x == 1 || x == n || y == 1 || y == n) {
    score += signe(s, reference, -1);
    return;
  }
  int32_t c = 0, e = 0;
  // Low x, low y, high x, high y: the neighbour away from the edge, the step towards it and
  // the number of points in between.
  struct TBord {
    bool proche;
    int32_t vx, vy, dx, dy, points;
  };
  // A side counts only when the stone is within four lines of that edge, its neighbour on the far
  // side does not hold its own colour, and every point between it and the edge is empty. `points`
  // is at most 3, so c reaches 4 or 5 only with two sides.
  const TBord bords[4] = {{x <= 4, x + 1, y, -1, 0, x - 1},
                          {y <= 4, x, y + 1, 0, -1, y - 1},
                          {x >= n - 3, x - 1, y, 1, 0, n - x},
                          {y >= n - 3, x, y - 1, 0, 1, n - y}};
  for (const TBord& b : bords) {
    if (!b.proche || goban[indice(b.vx, b.vy)] == s) continue;
    if (!ligneslibres(goban, x, y, b.dx, b.dy, b.points)) continue;
    ++e;
    c += b.points;
  }
  if (c == 0) return;
  // Raw sums are mapped to the bonus. (2, 2) gives 1 + 1 and becomes 1; (2, 3) gives 3 and becomes
  // 2; (3, 3) gives 4 and becomes 2; (3, 4) gives 5 and becomes 4. A single side keeps its raw
  // value, and (4, 4) keeps 6.
  if (e == 2 && c == 2)
    c = 1;
  else if (e == 2 && c == 3)
    c = 2;
  else if (c == 4)
    c = 2;
  else if (c == 5)
    c = 4;
  // A sixth-line extension from an own 4-4 stone with the rectangle between them nearly empty.
  struct TExtension {
    int32_t x, y, cx, cy;
  };
  const TExtension extensions[8] = {{6, 3, 4, 4},
                                    {3, 6, 4, 4},
                                    {6, n - 2, 4, n - 3},
                                    {3, n - 5, 4, n - 3},
                                    {n - 5, n - 2, n - 3, n - 3},
                                    {n - 2, n - 5, n - 3, n - 3},
                                    {n - 2, 6, n - 3, 4},
                                    {n - 5, 3, n - 3, 4}};
  // The loop stops at the first entry matching (x, y), whether or not the 3 is added.
  for (const TExtension& t : extensions) {
    if (t.x != x || t.y != y) continue;
    if (goban[indice(t.cx, t.cy)] == s && rectanglepeuoccupe(goban, x, y, t.cx, t.cy)) c += 3;
    break;
  }
  score += signe(s, reference, c);
}

void bonusespaceouvert(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                       int32_t y) {
  const int32_t n = taille();
  // On boards below 13 x 13, s = 1 moves every distance one line closer to the edge.
  const int32_t s = n < 13 ? 1 : 0;
  // For n = 19 both coordinates must lie in 4 .. 16, and for n = 9 in 3 .. 7. This also keeps the
  // 3 x 3 scan and the first-line lookups below on the board.
  if (!(x > 3 - s && x < n - 2 + s && y > 3 - s && y < n - 2 + s)) return;
  for (int32_t a = x - 1; a <= x + 1; ++a)
    for (int32_t b = y - 1; b <= y + 1; ++b)
      if ((a != x || b != y) && goban[indice(a, b)] != vide) return;
  const uint8_t pierre = goban[indice(x, y)];
  // v is 3 (2 on small boards) when the 5 x 5 ring is empty. It drops to 1 when the ring holds a
  // stone, and on 13 x 13 or larger it drops to 2 when only the 7 x 7 ring does.
  int32_t v = 3 - s;
  if (carrecontientpierre(goban, 2, x, y))
    v = 1;
  else if (s == 0 && carrecontientpierre(goban, 3, x, y))
    v = 2;
  score += signe(pierre, reference, v);
  // With estdebutpartie at 1 and v = 3, each matching direction adds 17 for the stone's side; with
  // estdebutpartie at 0, it adds 2.
  const int32_t bord = signe(pierre, reference, 5 * v * estdebutpartie + 2);
  // The vertical and horizontal directions are tested apart, so a stone facing edges both ways
  // gets `bord` twice.
  if (pointsdubord[indice(x, y - 3 + s)] != 0 || pointsdubord[indice(x, y + 3 - s)] != 0)
    score += bord;
  if (pointsdubord[indice(x - 3 + s, y)] != 0 || pointsdubord[indice(x + 3 - s, y)] != 0)
    score += bord;
  if (pierre == reference && v == 3 - s && estdebutpartie == 1 &&
      (x == 4 - s || x == n - 3 + s || y == 4 - s || y == n - 3 + s))
    score += 20;
}

void bonusformepierre(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                      int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  // The eight neighbours from (x, y + 1) round, the orthogonal ones at even places.
  const TPoint tour[8] = {{x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x + 1, y - 1},
                          {x, y - 1}, {x - 1, y - 1}, {x - 1, y}, {x - 1, y + 1}};
  const bool bord = pointsdubord[indice(x, y)] != 0;
  TPoint memes[8], ouverts[4];
  int32_t nmemes = 0, nouverts = 0, transitions = 0;
  // Transitions are counted along the sequence of own stones and orthogonal non-own points.
  // Off-board points are left out, and the walk does not wrap from the last point back to the
  // first.
  int32_t precedent = -1;  // 1 after an own stone, 0 after an orthogonal point without one
  for (int32_t k = 0; k < 8; ++k) {
    const TPoint p = tour[k];
    if (!sur(p.x, p.y)) continue;
    const bool meme = goban[indice(p.x, p.y)] == c;
    const bool orthogonal = k % 2 == 0;
    if (meme) memes[nmemes++] = p;
    if (orthogonal && !meme) ouverts[nouverts++] = p;
    if (!meme && !orthogonal) continue;
    const int32_t etat = meme ? 1 : 0;
    // Own stones north and south with open points east and west give 1, 0, 1, 0: three
    // transitions.
    if (precedent != -1 && etat != precedent) ++transitions;
    precedent = etat;
  }
  if (nmemes == 0) {
    // The walk starts on the stone's point, which it must not take for another own stone.
    TPlateau sans = goban;
    sans[indice(x, y)] = vide;
    TCarte vus = cartezero;
    int32_t touche = 0;
    zonevidetouchecouleur(touche, c, sans, vus, x, y, 0);
    // A lone stone costs 5 for its side unless the fill of its area reports 1000.
    if (touche != 1000) score += signe(c, reference, -5);
    return;
  }
  bool arme = false;
  if (bord) {
    const auto premiereligne = [](const TPoint& p) { return pointsdubord[indice(p.x, p.y)] != 0; };
    if (nouverts >= 2) {
      // On the first line, one own neighbour counts only if it is off the first line. Two count if
      // they share neither row nor column, or if both are off the first line. Three or more always
      // count.
      if (nmemes == 1)
        arme = !premiereligne(memes[0]);
      else if (nmemes == 2)
        arme = (memes[0].x != memes[1].x && memes[0].y != memes[1].y) ||
               (!premiereligne(memes[0]) && !premiereligne(memes[1]));
      else
        arme = true;
    }
  } else {
    arme = nmemes >= 2 && nouverts >= 2 && transitions > 2;
  }
  if (!arme) return;
  TCarte zone = cartezero;
  // The region is grown from the first open orthogonal point. Any other open point left unreached
  // means the stone separates the area, and it earns 2 once.
  marquezonenoncouleur(c, goban, zone, ouverts[0].x, ouverts[0].y, 0);
  for (int32_t k = 1; k < nouverts; ++k)
    if (zone[indice(ouverts[k].x, ouverts[k].y)] == 0) {
      score += signe(c, reference, 2);
      return;
    }
}

void bonuscoinsterritoire(const TPlateau& goban, int32_t& score, uint8_t reference,
                          uint8_t couleur) {
  const int32_t n = taille();
  const uint8_t adverse = autrecouleur(couleur);
  TPlateau copie = goban;
  // The copy drops dead stones and chains with one liberty, so a corner is judged without them.
  // The scan covers 361 points, the size of the board arrays.
  for (int32_t i = 0; i < 361; ++i)
    if (copie[i] != vide && (pionsmorts[i] != 0 || infochaines[i].libertes == 1)) copie[i] = vide;
  motifsvidesentoures(1, copie, couleur, adverse);
  const TPoint coins[4][2] = {{{3, 3}, {4, 4}},
                              {{n - 2, n - 2}, {n - 3, n - 3}},
                              {{3, n - 2}, {4, n - 3}},
                              {{n - 2, 3}, {n - 3, 4}}};
  for (const auto& coin : coins) {
    const uint8_t trois = copie[indice(coin[0].x, coin[0].y)];
    const uint8_t quatre = copie[indice(coin[1].x, coin[1].y)];
    // A corner is checked when the opponent holds the 3-3 point, or the 3-3 point is empty and the
    // opponent holds the 4-4 point.
    if (!(trois == adverse || (trois == vide && quatre == adverse))) continue;
    TCarte vus = cartezero;
    int32_t nombre = 0;
    zonehorscouleurtaille30(nombre, couleur, copie, vus, coin[0].x, coin[0].y, 0);
    // The sign follows `couleur`, not a stone. Each corner whose count from the 3-3 point stays
    // below 30 is worth 5.
    if (nombre < 30) score += couleur == reference ? 5 : -5;
  }
}

void bonusregionmarquee(const TPlateau& goban, int32_t& score, uint8_t joueur, uint8_t reference) {
  if (tentativeinvasion > 2 || maxsurvie > 2) return;
  for (int32_t i = 0; i < 361; ++i) {
    if (faiblesordi[i] == 0) continue;
    const bool vivante = goban[i] == reference && pionsmorts[i] == 0;
    // For the mover of the reference colour, a weak point that is dead or not a reference stone
    // adds nothing; for the other mover, a living one adds nothing.
    if (joueur == reference && vivante)
      score += 5;
    else if (joueur != reference && !vivante)
      score -= 5;
  }
}

void bonuspierresrelieesautour(const TPlateau& goban, const int32_t& avant, int32_t& score,
                               uint8_t reference, uint8_t genre, int32_t reduction1,
                               int32_t reduction2, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t nombre = 0;
  for (int32_t a = x - 1; a <= x + 1; ++a)
    for (int32_t b = y - 1; b <= y + 1; ++b) {
      if (!sur(a, b)) continue;
      const int32_t i = indice(a, b);
      // The shared `vus` map counts each linked group once, even when several of its stones lie in
      // the 3 x 3 window.
      if (faiblesordi[i] == 0 || goban[i] != reference || vus[i] != 0 || pionsmorts[i] != 0)
        continue;
      comptepionsdelachaineliee(nombre, goban, vus, a, b);
    }
  // The candidate is not counted among the linked stones.
  if (vus[indice(x, y)] != 0) --nombre;
  if (nombre <= 0) return;
  int32_t v = 20 * nombre;
  int32_t bonus = 0;
  // For example, with 2 linked stones, avant = 30 and reduction1 = 10: v becomes 30, v2 becomes
  // 20, and the bonus is 30. When both reduced values are 0 or less, nothing is added. This term
  // adds for every colour.
  if (reduction1 != 0 || reduction2 != 0) {
    const int32_t v2 = avant - reduction1 - reduction2;
    v = v - reduction1 - reduction2;
    if (v > 0 || v2 > 0) bonus = std::max(v, v2);
  } else {
    bonus = std::max(avant, v);
  }
  if (bonus == 0) return;
  // Halving uses integer division, so a bonus of 25 adds 12.
  score += genre == 1 || genre == 3 ? bonus / 2 : bonus;
}

void bonuschainesmarqueesfenetre(TPlateau& goban, const TCarte& marques, int32_t& score,
                                 uint8_t /*inutilise*/, int32_t x, int32_t y, int32_t demitaille) {
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  fenetre(xmin, xmax, ymin, ymax, demitaille, x, y);
  TCarte vus = cartezero;
  for (int32_t a = xmin; a <= xmax; ++a)
    for (int32_t b = ymin; b <= ymax; ++b) {
      const int32_t i = indice(a, b);
      // Chains with fewer than two liberties are skipped; so is any point already visited,
      // unmarked or empty.
      if (vus[i] != 0 || marques[i] == 0 || goban[i] == vide || infochaines[i].libertes < 2)
        continue;
      // The whole chain is marked before the ladder test, so a chain caught in a ladder is not
      // tried again from its other stones.
      marquelachaine(goban, vus, a, b, 0);
      if (infochaines[i].libertes == 2 && detectesca(goban, 0, a, b)) continue;
      // The mark, the dead test and the first-line test all read the first point of the chain met
      // in scan order, columns first.
      const int32_t m = marques[i];
      score += 5 * m;
      if (pionsmorts[i] == 0) score += 5 * m;
      if (m == 1 && pointsdubord[i] != 0) score += 5;
    }
}

void criteretitebite(TCarteEntiers& carte) {
  // The criterion reads the computer's dead map of the criteria pass; it marks nothing, so the
  // map stays zero and the two tables it swaps come back.
  carte = cartenulleentiers;
  const TCarte morts = pionsmorts;
  const TInfoChaines chaines = infochaines;
  pionsmorts = pionsmortscritereordi;
  pionsmorts = morts;
  infochaines = chaines;
}

}  // namespace moteur
