// Joseki play: the corner book's flags of the position turned into joseki scores.

#include "engine/choice/joseki.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hasard.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/livres.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// Random(n) of the design: uniform in 0..n - 1, 0 when n < 1.
int32_t hasard(int32_t n) { return n < 1 ? 0 : tirage(n) - 1; }

// An inclusive rectangle: columns xmin..xmax by rows ymin..ymax, both bounds included by
// `contient`.
struct TQuart {
  int32_t xmin, xmax, ymin, ymax;
  bool contient(int32_t x, int32_t y) const {
    return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
  }
};

// Corner k's quarter without the edge lines and the middle lines.
TQuart quartinterieur(int32_t coin) {
  const int32_t n = taille();
  const int32_t h = n / 2;
  switch (coin) {
    case 1: return {2, h, 2, h};
    case 2: return {h + 1, n - 1, 2, h};
    case 3: return {h + 1, n - 1, h + 1, n - 1};
    default: return {2, h, h + 1, n - 1};
  }
}

// Corner k's quarter with the middle lines.
TQuart quartlarge(int32_t coin) {
  // With m = n / 2 + 1 (10 on 19 x 19), corner 1 is 1..10 by 1..10. Neighbouring quarters share
  // line m, so a point on a middle line lies in two quarters, and the centre point lies in all
  // four.
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  switch (coin) {
    case 1: return {1, m, 1, m};
    case 2: return {m, n, 1, m};
    case 3: return {m, n, m, n};
    default: return {1, m, m, n};
  }
}

// The corner numbering used throughout: 1 at (1, 1), 2 at (n, 1), 3 at (n, n), 4 at (1, n).
TPoint pointdecoin(int32_t coin) {
  const int32_t n = taille();
  switch (coin) {
    case 1: return {1, 1};
    case 2: return {n, 1};
    case 3: return {n, n};
    default: return {1, n};
  }
}

// On 19 x 19 this gives corner 2 at (16, 4) and corner 3 at (16, 16).
TPoint point44(int32_t coin) {
  const int32_t n = taille();
  switch (coin) {
    case 1: return {4, 4};
    case 2: return {n - 3, 4};
    case 3: return {n - 3, n - 3};
    default: return {4, n - 3};
  }
}

// On 19 x 19 this gives corner 3 at (17, 17).
TPoint point33(int32_t coin) {
  const int32_t n = taille();
  switch (coin) {
    case 1: return {3, 3};
    case 2: return {n - 2, 3};
    case 3: return {n - 2, n - 2};
    default: return {3, n - 2};
  }
}

// The score factor of the board size; sizes between the listed ones take the smaller one's.
int32_t facteurtaille(int32_t n) {
  // For example, 18 x 18 takes the factor of 17 (7), 12 x 12 takes the factor of 11 (2), and 9 x 9
  // gets 1.
  if (n >= 19) return 8;
  if (n >= 17) return 7;
  if (n >= 15) return 5;
  if (n >= 13) return 3;
  if (n >= 11) return 2;
  return 1;
}

// The corner bits of a flag byte, in the order of corners 1, 2, 3, 4.
constexpr int32_t ordrecoins[4] = {1, 2, 3, 4};

bool libre(const TPlateau& plateau, int32_t x, int32_t y) { return plateau[indice(x, y)] == vide; }

// The first stone of the quarter in row order; (0, 0) when none.
TPoint premierepierre(const TPlateau& plateau, const TQuart& q) {
  // Scans column by column and, within a column, by row. The stone returned has the smallest x,
  // then the smallest y, and is of either colour.
  for (int32_t x = q.xmin; x <= q.xmax; ++x)
    for (int32_t y = q.ymin; y <= q.ymax; ++y)
      if (!libre(plateau, x, y)) return {x, y};
  return {};
}

// Counts stones of both colours.
int32_t pierresdans(const TPlateau& plateau, const TQuart& q) {
  int32_t n = 0;
  for (int32_t x = q.xmin; x <= q.xmax; ++x)
    for (int32_t y = q.ymin; y <= q.ymax; ++y) n += !libre(plateau, x, y);
  return n;
}

// valeursadversescoins: per corner the player's largest kill and life values over the player's
// own book moves; every flagged empty point gets its corner's two values (D1 kill, D2 life).
// The values are kept as bytes: capped at 255 rather than wrapped, so a large value never
// reads as none.
void valeursadversescoins(const TPlateau& plateau, TCarte& d1, TCarte& d2) {
  // Only the first pass filters on book flags: empty points flagged for the other colour and not
  // for catch-up. A point flagged in several corners raises the maximum of each of them. For
  // example, a kill value of 300 is stored as 255.
  const int32_t n = taille();
  int32_t tue[5] = {}, vit[5] = {};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t f = cartejoseki[i];
      if (!libre(plateau, x, y) || !(f & josekiautrecouleur) || (f & josekirattrapage)) continue;
      const TAnalysePoint& r = analysesparpointjoueur[i];
      for (const int32_t coin : ordrecoins)
        if (f & bitdecoin(coin)) {
          tue[coin] = std::max(tue[coin], std::min(r.valeurtue, 255));
          vit[coin] = std::max(vit[coin], std::min(r.valeurvit, 255));
        }
    }
  d1 = cartezero;
  d2 = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // The second pass uses only the lowest-numbered corner of a point's flag, so a point flagged
      // for corners 2 and 3 receives corner 2's values.
      const int32_t coin = coindudrapeau(cartejoseki[i]);
      if (!libre(plateau, x, y) || coin == 0) continue;
      d1[i] = static_cast<uint8_t>(tue[coin]);
      d2[i] = static_cast<uint8_t>(vit[coin]);
    }
}

// coinsmenaces: the inner-quarter book points of every corner where a computer stone is
// threatened: dead or weak by the criteria, or cut off by a player's killing move.
void coinsmenaces(const TPlateau& plateau, uint8_t ordi, TCarte& menaces) {
  // A corner is marked as soon as one computer stone in its inner quarter is threatened. Every
  // point flagged for that corner inside the quarter then gets 1, whether or not it is empty.
  const int32_t n = taille();
  menaces = cartezero;
  auto menacee = [&](int32_t s) {
    if (pionsmortscritereordi[s] != 0 || faiblesordi[s] != 0) return true;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t q = indice(x, y);
        const TAnalysePoint& r = analysesparpointjoueur[q];
        // Only a player's candidate with a positive kill value whose cut map covers the stone
        // counts. The stone is then threatened if that move's threshold dead map also marks it, or
        // if the stone's point is not the computer's territory.
        if (pointscandidatsjoueur[q] == 0 || r.valeurtue <= 0 || r.cartecoupe[s] == 0) continue;
        if (r.cartemortsseuil[s] != 0 || carteterritoire[s] != ordi) return true;
      }
    return false;
  };
  for (const int32_t coin : ordrecoins) {
    const TQuart q = quartinterieur(coin);
    bool trouve = false;
    for (int32_t x = q.xmin; x <= q.xmax && !trouve; ++x)
      for (int32_t y = q.ymin; y <= q.ymax && !trouve; ++y)
        trouve = plateau[indice(x, y)] == ordi && menacee(indice(x, y));
    if (!trouve) continue;
    for (int32_t x = q.xmin; x <= q.xmax; ++x)
      for (int32_t y = q.ymin; y <= q.ymax; ++y)
        if (cartejoseki[indice(x, y)] & bitdecoin(coin)) menaces[indice(x, y)] = 1;
  }
}

// Formats the point as "x-y" for the debug traces.
std::string point(int32_t x, int32_t y) { return std::to_string(x) + "-" + std::to_string(y); }

}  // namespace

// Returns the lowest corner whose bit is set, or 0 for a flag with no corner bit.
int32_t coindudrapeau(uint8_t drapeau) {
  for (const int32_t coin : ordrecoins)
    if (drapeau & bitdecoin(coin)) return coin;
  return 0;
}

bool dansquartinterieur(int32_t coin, int32_t x, int32_t y) {
  return quartinterieur(coin).contient(x, y);
}
bool dansquartlarge(int32_t coin, int32_t x, int32_t y) { return quartlarge(coin).contient(x, y); }

// The counts cover the inner quarters only. A stone on an edge line or outside the quarters is not
// counted.
TComptesCoins comptepierrescoins(const TPlateau& plateau, uint8_t ordi, uint8_t joueur) {
  TComptesCoins c;
  for (const int32_t coin : ordrecoins) {
    const TQuart q = quartinterieur(coin);
    for (int32_t x = q.xmin; x <= q.xmax; ++x)
      for (int32_t y = q.ymin; y <= q.ymax; ++y) {
        const uint8_t v = plateau[indice(x, y)];
        c.pierres[coin] += v != vide;
        c.ordi[coin] += v == ordi;
        c.joueur[coin] += v == joueur;
      }
  }
  return c;
}

// The player's lone 4-4 stone keeps the book's 3-3 invasion only while the outside of the
// corner, just beyond the 4-4 point, is somebody's area.
void suppressionsansan(const TPlateau& plateau, const TComptesCoins& comptes, uint8_t ordi,
                       uint8_t joueur) {
  // Boards of 13 x 13 and smaller keep every 3-3 flag.
  const int32_t n = taille();
  if (n <= 13) return;
  static const char* const traces[5] = {"", "supression san san 33", "supression san san c-23",
                                        "supression san san c-2c-2",
                                        "supression san san 3config-2"};
  for (const int32_t coin : ordrecoins) {
    const TPoint s = point33(coin);
    const TPoint e = point44(coin);
    const int32_t i33 = indice(s.x, s.y);
    if (!(cartejoseki[i33] & josekicouleurdemandee) || !libre(plateau, s.x, s.y)) continue;
    // Applies only when the corner holds no computer stone, holds at least one player's stone, and
    // the 4-4 point is the player's.
    if (comptes.ordi[coin] != 0 || comptes.joueur[coin] < 1 || plateau[indice(e.x, e.y)] != joueur)
      continue;
    // The 2 x 2 block just past the 4-4 point towards the centre. On 19 x 19, corner 1 looks at
    // 5..6 by 5..6 and corner 3 at 14..15 by 14..15. Only its empty points are examined.
    const int32_t x0 = (coin == 2 || coin == 3) ? n - 5 : 5;
    const int32_t y0 = (coin == 3 || coin == 4) ? n - 5 : 5;
    bool neutre = true;
    int32_t ordis = 0, joueurs = 0;
    for (int32_t x = x0; x <= x0 + 1; ++x)
      for (int32_t y = y0; y <= y0 + 1; ++y) {
        if (!libre(plateau, x, y)) continue;
        const int32_t i = indice(x, y);
        neutre = neutre && carteterritoire[i] == vide;
        ordis += carteterritoiresauvee[i] == ordi;
        joueurs += carteterritoiresauvee[i] == joueur;
      }
    // The whole flag byte is cleared, not just the requested-colour bit, so the point leaves every
    // corner's book.
    if (!neutre || ordis > joueurs) continue;
    cartejoseki[i33] = 0;
    tracedebug(traces[coin]);
  }
}

void eliminationjoseki(const TPlateau& plateau, uint8_t ordi, uint8_t joueur) {
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  // 1. A serious life-and-death matter elsewhere: only the book points that take part in it stay.
  if (maxcritereordi1 > 2) {
    bool supprime = false;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const TAnalysePoint& r = analysesparpointordi[i];
        if (cartejoseki[i] == 0 || !libre(plateau, x, y)) continue;
        if (r.comptemorts < maxcritereordi1 - 1 && r.compteinvasion < maxcritereordi1 - 1) {
          cartejoseki[i] = 0;
          supprime = true;
        }
      }
    if (supprime) tracedebug("suppression joseki car pb vie et mort important!");
  }
  // 2. Book points by a middle line lose their corner when stones stand beyond that line.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (cartejoseki[i] == 0 || !libre(plateau, x, y) ||
          (std::abs(x - m) > 1 && std::abs(y - m) > 1))
        continue;
      // Near the edge, only stones no farther from the edge than the point count. From the fourth
      // line inward, the cap of 10 lets every stone in the window count.
      const int32_t r = distanceaubord[i] > 3 ? 10 : distanceaubord[i];
      int32_t xmin, xmax, ymin, ymax;
      fenetre(xmin, xmax, ymin, ymax, 2, x, y);
      for (const int32_t coin : ordrecoins) {
        if (!(cartejoseki[i] & bitdecoin(coin))) continue;
        bool audela = false;
        for (int32_t u = xmin; u <= xmax && !audela; ++u)
          for (int32_t v = ymin; v <= ymax && !audela; ++v) {
            if (libre(plateau, u, v) || distanceaubord[indice(u, v)] > r) continue;
            switch (coin) {
              // For corner 1, a stone with either coordinate past the middle line m is beyond it.
              // The first flagged corner found beyond clears the whole flag.
              case 1: audela = u > m || v > m; break;
              case 2: audela = u < m || v > m; break;
              case 3: audela = u < m || v < m; break;
              default: audela = u > m || v < m; break;
            }
          }
        if (audela) {
          cartejoseki[i] = 0;
          break;
        }
      }
    }
  // 3. Catch-up points: dropped beside ordinary book points of their corner; alone, kept as
  // ordinary book points unless a stone outside the corner's pattern is near, or the point is
  // already the computer's while no player's stone is near.
  for (const int32_t coin : {4, 3, 2, 1}) {
    const uint8_t bit = bitdecoin(coin);
    bool avec = false, sans = false;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const uint8_t f = cartejoseki[indice(x, y)];
        if (!(f & bit) || !libre(plateau, x, y)) continue;
        ((f & josekirattrapage) ? avec : sans) = true;
      }
    if (avec && sans) {
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          uint8_t& f = cartejoseki[indice(x, y)];
          if ((f & bit) && (f & josekirattrapage) && libre(plateau, x, y)) f = 0;
        }
      tracedebug("elimination joseki rattrapage");
      continue;
    }
    if (!avec) continue;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        uint8_t& f = cartejoseki[indice(x, y)];
        if (!(f & bit) || !(f & josekirattrapage) || !libre(plateau, x, y)) continue;
        int32_t xmin, xmax, ymin, ymax;
        fenetre(xmin, xmax, ymin, ymax, 2, x, y);
        bool etrangere = false, joueurproche = false;
        for (int32_t u = xmin; u <= xmax; ++u)
          for (int32_t v = ymin; v <= ymax; ++v) {
            if (libre(plateau, u, v)) continue;
            // A stone counts as foreign when its point lacks this corner's bit. Flags on occupied
            // points therefore decide this test.
            etrangere = etrangere || !(cartejoseki[indice(u, v)] & bit);
            joueurproche = joueurproche || plateau[indice(u, v)] == joueur;
          }
        const int32_t i = indice(x, y);
        if (etrangere) {
          f = 0;
          tracedebug("elimination du joseki rattrapage" + point(x, y));
        } else if (!joueurproche && (carteterritoire[i] == ordi || carteinfluence[i] == ordi)) {
          f = 0;
          tracedebug("elimination du joseki rattrapagecar chez lui");
          break;  // the rest of this row is not looked at
        } else {
          // The catch-up bit is cleared, so from here on the point is treated as an ordinary book
          // move of its corner.
          f = static_cast<uint8_t>(f & ~josekirattrapage);
          tracedebug("rattrapge du joseki de rattrapage");
        }
      }
  }
}

// Only the first corner bit that has stones in its inner quarter decides. More than one stone
// gives 0. A lone stone on the corner's diagonal gives 1 (on 19 x 19, corner 2's diagonal is x + y
// = 20, such as (16, 4)). Off the diagonal, a lone stone gives 2 if it is the computer's and 4 if
// it is the player's. A flag whose quarters are all empty gives 1.
int32_t verroucoin(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y) {
  const int32_t n = taille();
  const uint8_t f = cartejoseki[indice(x, y)];
  for (const int32_t coin : ordrecoins) {
    if (!(f & bitdecoin(coin))) continue;
    const TQuart q = quartinterieur(coin);
    const int32_t nombre = pierresdans(plateau, q);
    if (nombre > 1) return 0;
    if (nombre == 0) continue;
    const TPoint s = premierepierre(plateau, q);
    const bool diagonale = (coin == 1 || coin == 3) ? s.x == s.y : s.x + s.y == n + 1;
    if (diagonale) return 1;
    return plateau[indice(s.x, s.y)] == ordi ? 2 : 4;
  }
  return 1;
}

// Returns 1 when, in some flagged corner's wide quarter containing (x, y), no other point carries
// that corner's bit. When `strict` is set, only other points that also carry the requested-colour
// bit count. Flags are checked whether or not the point is empty. Once such a corner is found,
// later corners still update `proche`: the last move lies in a wide quarter of a flagged corner
// that also holds (x, y).
int32_t dernierpointjoseki(int32_t x, int32_t y, bool strict, int32_t xdernier, int32_t ydernier,
                           bool& proche) {
  const uint8_t f = cartejoseki[indice(x, y)];
  proche = false;
  bool seul = false;
  for (const int32_t coin : ordrecoins) {
    const uint8_t bit = bitdecoin(coin);
    const TQuart q = quartlarge(coin);
    if (!(f & bit) || !q.contient(x, y)) continue;
    if (xdernier != 0 && q.contient(xdernier, ydernier)) proche = true;
    if (seul) continue;
    bool autre = false;
    for (int32_t u = q.xmin; u <= q.xmax && !autre; ++u)
      for (int32_t v = q.ymin; v <= q.ymax && !autre; ++v) {
        if (u == x && v == y) continue;
        const uint8_t g = cartejoseki[indice(u, v)];
        autre = (g & bit) && (!strict || (g & josekicouleurdemandee));
      }
    seul = !autre;
  }
  return seul ? 1 : 2;
}

bool coinadverse(const TPlateau& plateau, uint8_t couleur, uint8_t autre, int32_t x, int32_t y) {
  const uint8_t f = cartejoseki[indice(x, y)];
  for (const int32_t coin : ordrecoins) {
    if (!(f & bitdecoin(coin))) continue;
    const TPoint c = pointdecoin(coin);
    // Each flagged corner is tested through its corner point. The answer is true if that point is
    // `autre`'s territory, or if zonevideatteintzone answers yes for `autre` at range 3 and no for
    // `couleur`.
    if (carteterritoire[indice(c.x, c.y)] == autre) return true;
    if (zonevideatteintzone(plateau, autre, 3, c.x, c.y) &&
        !zonevideatteintzone(plateau, couleur, 3, c.x, c.y))
      return true;
  }
  return false;
}

// The veto holds only if every flagged corner has one or two stones in its inner quarter, none of
// them the computer's, and none within 2 of (x, y) in both coordinates. A flag with no corner bit
// never vetoes.
bool vetoloindespierres(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y) {
  const uint8_t f = cartejoseki[indice(x, y)];
  bool unbit = false;
  for (const int32_t coin : ordrecoins) {
    if (!(f & bitdecoin(coin))) continue;
    unbit = true;
    const TQuart q = quartinterieur(coin);
    const int32_t nombre = pierresdans(plateau, q);
    if (nombre < 1 || nombre > 2) return false;
    for (int32_t u = q.xmin; u <= q.xmax; ++u)
      for (int32_t v = q.ymin; v <= q.ymax; ++v) {
        if (libre(plateau, u, v)) continue;
        if (plateau[indice(u, v)] == ordi) return false;
        if (std::abs(u - x) <= 2 && std::abs(v - y) <= 2) return false;
      }
  }
  return unbit;
}

// On 19 x 19, corner 1, with a lone own stone at (4, 4): the point (7, 4) is vetoed. A lone stone
// of either colour at (4, 4) also vetoes (4, 7).
bool vetotroislignes(const TPlateau& plateau, uint8_t ordi, int32_t x, int32_t y) {
  const int32_t coin = coindudrapeau(cartejoseki[indice(x, y)]);
  if (coin == 0) return false;
  const TQuart q = quartinterieur(coin);
  if (pierresdans(plateau, q) != 1) return false;
  const TPoint s = premierepierre(plateau, q);
  const TPoint e = point44(coin);
  const bool presdu44 = std::abs(s.x - e.x) <= 1 && std::abs(s.y - e.y) <= 1;
  if (plateau[indice(s.x, s.y)] == ordi && presdu44 && s.y == y && std::abs(s.x - x) == 3)
    return true;
  return s.x == x && std::abs(s.y - y) == 3;
}

void josekiencours(const TCarte& zone, TCarteEntiers& bonus, const TPlateau& plateau, uint8_t ordi,
                   uint8_t joueur, int32_t xdernier, int32_t ydernier, TListe candidats) {
  // The integer map is cleared first, so a turn with no occupied corner leaves every joseki score
  // at 0.
  cartejosekientiers = cartenulleentiers;
  if (coinsoccupes == 0) return;
  const int32_t n = taille();
  const int32_t k = facteurtaille(n);
  const bool calme =
      (estdebutpartie == 1 && maxcriterejoueur3 == 0) ||
      (maxfortificationjoueur <= 2 && maxcriterejoueur3 <= 0 && maxinvasionjoueur <= 0);

  const TComptesCoins comptes = comptepierrescoins(plateau, ordi, joueur);
  // The two pruning passes must run before the scoring loop: they rewrite `cartejoseki`, which the
  // loop and the helpers read.
  suppressionsansan(plateau, comptes, ordi, joueur);
  eliminationjoseki(plateau, ordi, joueur);
  // Static maps keep four boards off the stack. `menaces` is filled at most once per call, the
  // first time an own book point needs it.
  static TCarte d1, d2, verrous, menaces;
  valeursadversescoins(plateau, d1, d2);
  verrous = cartezero;
  bool menacescalculees = false;
  bool verrou = false, attaque = false;

  int32_t meilleur = 0, precedent = 0, egaux = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t f = cartejoseki[i];
      // Skipped points: points that are not computer candidates, unflagged points, occupied
      // points, points inside `zone`, catch-up points once the opening is over, and points already
      // in own territory after a pass. Below 19 x 19, points not flagged for the requested colour
      // are skipped too.
      if (pointscandidatsordi[i] == 0 || f == 0 || !libre(plateau, x, y) || zone[i] != 0) continue;
      if ((f & josekirattrapage) && estdebutpartie == 0) continue;
      if (passesconsecutives != 0 && carteterritoire[i] == ordi) continue;
      if (n < 19 && !(f & josekicouleurdemandee)) continue;

      const int32_t coin = coindudrapeau(f);
      // `e`: both colours have stones in the inner quarter of the point's first corner. `q`
      // requires a calm position and a move whose own cut map does not mark its point.
      const bool e = comptes.ordi[coin] > 0 && comptes.joueur[coin] > 0;
      const TAnalysePoint& r = analysesparpointordi[i];
      const bool mort = r.cartecoupe[i] != 0;
      const bool q = calme && !mort;
      const int32_t t = verroucoin(plateau, ordi, x, y);

      // A catch-up point must be worth the trouble: a stone left in atari with no own stone
      // around, or a player's stone next to it.
      if (f & josekirattrapage) {
        // The catch-up point must leave a stone in atari after the move with no own stone among
        // its eight neighbours, or it must touch a player's stone.
        const bool atari = r.infochainesapres[i].libertes == 1;
        const bool passe = (atari && !voisin8decouleur(plateau, ordi, x, y)) ||
                           voisin8decouleur(plateau, joueur, x, y);
        if (!passe) continue;
      }

      int32_t s = 0, b = 0, v = 2;
      bool proche = false;
      bool propre = false;  // an own book move, not a catch-up one
      if (!(f & josekicouleurdemandee)) {
        v = dernierpointjoseki(x, y, false, xdernier, ydernier, proche);
        if (v > 1 || mort) continue;
        s = ((f & josekirattrapage) || !q) ? 2 : 10;
      } else {
        if (f & josekirattrapage) {
          v = dernierpointjoseki(x, y, false, xdernier, ydernier, proche);
          s = 1;
          if (r.cartemortsapres[i] != 0) continue;
          if (!coinadverse(plateau, ordi, joueur, x, y)) {
            if (carteterritoire[i] == ordi || carteinfluence[i] == ordi) continue;
            if (v == 1) v = 2;
          }
          if (!mort) {
            if (q) {
              // Base scores for a catch-up point: 25 with a lone-stone corner, 10 when v is 1, 3
              // otherwise. When both colours are in the corner these become 40, 30 and 25.
              s = t != 0 ? 25 : v == 1 ? 10 : 3;
              if (e) s = s == 3 ? 25 : s == 10 ? 30 : 40;
            } else {
              s = 3;
            }
          }
        } else {
          v = dernierpointjoseki(x, y, true, xdernier, ydernier, proche);
          propre = true;
          modejoseki = 1;
          if (q) {
            // Base scores for an own book point: 50, 30 or 5 by the same rule, and 80, 60 or 50
            // when both colours are in the corner.
            s = t != 0 ? 50 : v == 1 ? 30 : 5;
            if (e) s = s == 5 ? 50 : s == 30 ? 60 : 80;
          } else {
            s = 5;
          }
          // Only t = 0 (more than one stone in the quarter) leaves no mark. A lock (2) or an
          // attack (4) mark decides the final bonus pass.
          if (t > 0) {
            verrous[i] = static_cast<uint8_t>(t);
            verrou = verrou || t == 2;
            attaque = attaque || t == 4;
          }
        }
        // The stakes of the corner: the player's threats there, the move's own life and kill
        // values, a threatened own stone.
        if (q) {
          // Example: an own lone-point move with s = 30 and the player threatening to kill there
          // goes to 60, then to 120 because v is 1. The floor of 50 leaves it at 120. b then gains
          // 50 if the move or the player also has a life stake, 10 if not.
          if (d1[i] > 0 || r.valeurvit > 0) {
            s *= 2;
            if (propre) {
              if (v == 1) s *= 2;
              s = std::max(s, 50);
            }
            b += (d2[i] > 0 || r.valeurtue > 0) ? 50 : 10;
          } else if (d2[i] > 0 || r.valeurtue > 0) {
            s *= 2;
            if (propre) {
              if (v == 1) s *= 2;
              s = std::max(s, 40);
            }
            b += 10;
          } else if (propre) {
            if (!menacescalculees) {
              coinsmenaces(plateau, ordi, menaces);
              menacescalculees = true;
            }
            if (menaces[i] != 0) {
              s *= 2;
              if (v == 1) s *= 2;
              s = std::max(s, 30);
              b += 10;
            }
          }
        }
      }
      // The opponent's last move in the corner, and the balance of stones there.
      if (q && proche && !(f & josekirattrapage)) {
        if (s <= 5)
          s *= 2;
        else
          b += 10;
      }
      if (q && !(f & josekirattrapage) && e) {
        if (comptes.joueur[coin] > comptes.ordi[coin]) {
          if (s <= 10)
            s *= 2;
          else
            b += 50;
        } else if (comptes.joueur[coin] == comptes.ordi[coin]) {
          if (s <= 5)
            s *= 2;
          else
            b += 20;
        } else {
          // When the computer has more stones in the corner, b drops by 30 but not below 0, and s
          // above 2 keeps four fifths, truncated: 25 becomes 20.
          b = b > 30 ? b - 30 : 0;
          if (s > 2) s = s * 8 / 10;
        }
      }
      // Example on 19 x 19 (k = 8): s = 30 and b = 10 give 250.
      int32_t score = k * s + b;
      if (score > 0 &&
          (vetoloindespierres(plateau, ordi, x, y) || vetotroislignes(plateau, ordi, x, y)))
        score = 0;
      cartejosekientiers[i] = score;
      if (score <= 0) continue;
      // `precedent` takes the old best only when a new best replaces it. A later score between the
      // two leaves it unchanged. `egaux` counts every point at the best score, own or not.
      if (score > meilleur) {
        precedent = meilleur;
        meilleur = score;
        egaux = 1;
      } else if (score == meilleur) {
        ++egaux;
      }
      ajoutecoup(x, y, candidats);
    }

  // Equal best own moves of a joseki in progress: drawn again, above the runner-up.
  if (modejoseki != 0 && egaux > 1)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const uint8_t f = cartejoseki[i];
        if (cartejosekientiers[i] != meilleur || !(f & josekicouleurdemandee) ||
            (f & josekirattrapage))
          continue;
        const int32_t s = cartejosekientiers[i];
        // Example: a best of 120 is redrawn in 90..149; a best of 50 in 45..54.
        int32_t v =
            meilleur > 100 ? hasard(s / 2) + (3 * s) / 4 : hasard((20 * s) / 100) + (9 * s) / 10;
        // Example: with a best of 42 and a runner-up of 40, a draw of 37..40 is replaced by 50 or
        // 51, so the redrawn point stays above the runner-up.
        if (v <= precedent) v = hasard(meilleur - precedent) + precedent + 10;
        cartejosekientiers[i] = v;
      }

  // A lone corner stone off the diagonal: the book moves that lock it (own stone) or attack it
  // (the player's) are played now.
  const int32_t marque = verrou ? 2 : attaque ? 4 : 0;
  if (marque == 0) return;
  tracedebug(verrou ? "verrou pilo pas symetrique" : "attaque verrou joueur pas symetrique");
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (verrous[i] != marque || cartejosekientiers[i] <= 0) continue;
      bonus[i] = 500;
      coupspecialtrouve = 1;
    }
}

void reponsejoseki(const TCarte& /*zone*/, const TPlateau& plateau, uint8_t ordi, uint8_t joueur,
                   int32_t /*x*/, int32_t /*y*/, TListe candidats) {
  if (coinsoccupes == 0) return;
  const int32_t n = taille();
  // While a joseki is in progress, a single positive own book point (not catch-up) gains 300 and
  // is added. With two or more such points, or none, nothing changes.
  if (modejoseki != 0) {
    int32_t nombre = 0;
    TPoint seul;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const uint8_t f = cartejoseki[i];
        if (cartejosekientiers[i] > 0 && (f & josekicouleurdemandee) && !(f & josekirattrapage)) {
          ++nombre;
          seul = {x, y};
        }
      }
    if (nombre == 1) {
      cartejosekientiers[indice(seul.x, seul.y)] += 300;
      ajoutecoup(seul.x, seul.y, candidats);
    }
    return;
  }
  // Any pending fight, survival issue, end-game procedure, strategy 1 or player threat leaves the
  // scores as they are.
  if (maxfortification > 2 || maxsurvie > 2 || procedurefinpartie != 0 || strategiecourante == 1 ||
      maxfortificationjoueur > 2 || maxcriterejoueur3 > 0)
    return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (cartejosekientiers[i] <= 0 || !coinadverse(plateau, ordi, joueur, x, y)) continue;
      // Scores are multiplied, so only points already scored positive above can gain. Range 3
      // multiplies by five and enters joseki mode; range 4 only doubles.
      if (zonevideatteintzone(plateau, joueur, 3, x, y)) {
        cartejosekientiers[i] *= 5;
        ajoutecoup(x, y, candidats);
        modejoseki = 1;
      } else if (zonevideatteintzone(plateau, joueur, 4, x, y)) {
        cartejosekientiers[i] *= 2;
        ajoutecoup(x, y, candidats);
      }
    }
}

}  // namespace moteur
