// Neighbour predicates and local point tests. The predicates read the board, `infochaines`,
// `pionsmorts` and the owner maps; they are called in the inner loops of every reading, so
// they copy nothing and stop at the first neighbour that settles the answer.

#include "engine/board/voisins.h"

#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"

namespace moteur {

namespace {

// Explicit form: x + 1, x - 1, y + 1, y - 1 against the board size.
template <class F>
inline bool unexplicite(int32_t x, int32_t y, F&& f) {
  // Passes the index of each on-board orthogonal neighbour to f and returns whatever
  // pas::quatrevoisins returns; the third value the walk hands the callback is ignored.
  return pas::quatrevoisins(x, y,
                            [&](int32_t nx, int32_t ny, int32_t) { return f(indice(nx, ny)); });
}

// An "all" test built from "any": true when the walk meets no neighbour for which f is false, so
// an all-empty or all-couleur test depends only on the neighbours that exist on the board.
template <class F>
inline bool tousexplicite(int32_t x, int32_t y, F&& f) {
  return !unexplicite(x, y, [&](int32_t i) { return !f(i); });
}

// Table form: the order of `tablevoisins`.
template <class F>
inline bool untable(int32_t x, int32_t y, F&& f) {
  // The neighbour lists are 1-based: entries 1 to nombre() are read, and f sees them in the order
  // stored in tablevoisins.
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (f(indice(v[k].x, v[k].y))) return true;
  return false;
}

// Unlike untable this never stops early: every listed neighbour is tested and the matches are
// counted, so three matching neighbours give 3.
template <class F>
inline int32_t comptetable(int32_t x, int32_t y, F&& f) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  int32_t n = 0;
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (f(indice(v[k].x, v[k].y))) ++n;
  return n;
}

// The four neighbours and then the four diagonals, each when on the board.
template <class F>
inline bool unhuit(int32_t x, int32_t y, F&& f) {
  // Orthogonal neighbours go first, through unexplicite; the diagonals are bounds-checked here
  // against taille(), so on (1, 1) only the diagonal (2, 2) is tested.
  if (unexplicite(x, y, f)) return true;
  const int32_t n = taille();
  const int32_t dx[] = {1, 1, -1, -1}, dy[] = {1, -1, 1, -1};
  for (int k = 0; k < 4; ++k) {
    const int32_t sx = x + dx[k], sy = y + dy[k];
    if (sx >= 1 && sx <= n && sy >= 1 && sy <= n && f(indice(sx, sy))) return true;
  }
  return false;
}

// Any value other than noir maps to noir, so an empty point or an unknown byte yields noir; only
// noir yields blanc.
inline uint8_t adversaire(uint8_t v) { return v != noir ? noir : blanc; }
// Liberties always come from the global infochaines, not from the board a predicate is given, so
// infochaines must describe that board for the answers to hold.
inline uint8_t lib(int32_t i) { return infochaines[i].libertes; }

}  // namespace

// ---------------------------------------------------------------------------
// Explicit form.

bool voisindecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur; });
}

// An empty neighbour also counts as "not of couleur".
bool voisinpasdecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] != couleur; });
}

bool voisinstousdecouleur2(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return tousexplicite(x, y, [&](int32_t i) { return goban[i] == couleur; });
}

// A neighbour is alive here only when pionsmorts is zero for it; liberties are not consulted.
bool voisinvivantdecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && pionsmorts[i] == 0; });
}

// Example: a couleur chain with 3 liberties that is marked dead does not count; one with 3
// liberties and not marked does.
bool voisinsolidedecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(
      x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) >= 3 && pionsmorts[i] == 0; });
}

// Example: a couleur chain with 2 liberties counts only when pionsmorts marks it dead; one with 1
// liberty always counts.
bool voisinprenable(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) {
    return goban[i] == couleur && (lib(i) == 1 || (lib(i) == 2 && pionsmorts[i] != 0));
  });
}

bool voisindeuxlibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) == 2; });
}

// Any couleur chain with at least one liberty in infochaines satisfies this.
bool voisinaveclibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) != 0; });
}

bool voisinenatari2(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) == 1; });
}

// The point itself marked dead settles the answer before its neighbours are looked at.
bool pointouvoisinmort(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  if (pionsmorts[indice(x, y)] != 0) return true;
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && pionsmorts[i] != 0; });
}

// A point not marked dead returns true at once; otherwise a living couleur neighbour is needed.
bool pointouvoisinvivant(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  if (pionsmorts[indice(x, y)] == 0) return true;
  return unexplicite(x, y, [&](int32_t i) { return goban[i] == couleur && pionsmorts[i] == 0; });
}

// Ownership comes from carteterritoire alone; carteinfluence is not read.
bool voisinvidezone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y,
                     [&](int32_t i) { return goban[i] == vide && carteterritoire[i] == couleur; });
}

bool voisinzone(int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) { return carteterritoire[i] == couleur; });
}

// The board is not read: an edge point only tests its existing neighbours, so the off-board side
// never counts as outside.
bool voisinhorszone(const TPlateau& /*inutilise*/, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) { return carteterritoire[i] != couleur; });
}

// Either map naming couleur is enough, but the neighbour must be empty.
bool voisinvidezoneouzoneb(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) {
    return goban[i] == vide && (carteterritoire[i] == couleur || carteinfluence[i] == couleur);
  });
}

bool voisinpierreenzone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(
      x, y, [&](int32_t i) { return goban[i] == couleur && carteterritoire[i] == couleur; });
}

// All three must hold on the same neighbour: a couleur stone, in couleur territory, with a nonzero
// faiblesordi entry.
bool voisinpierreenzonemarque(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return unexplicite(x, y, [&](int32_t i) {
    return goban[i] == couleur && carteterritoire[i] == couleur && faiblesordi[i] != 0;
  });
}

// The callback returns true at the second mark so the walk can stop, but the answer is read from
// n, not from the walk's return value.
bool deuxvoisinsmarques(const TCarte& marques, const TPlateau& /*inutilise*/, int32_t x,
                        int32_t y) {
  int32_t n = 0;
  unexplicite(x, y, [&](int32_t i) {
    if (marques[i] != 0) ++n;
    return n >= 2;
  });
  return n >= 2;
}

// Any nonzero mark counts.
bool voisinmarque3(const TCarte& marques, const TPlateau& /*inutilise*/, int32_t x, int32_t y) {
  return unexplicite(x, y, [&](int32_t i) { return marques[i] != 0; });
}

// ---------------------------------------------------------------------------
// Table form.

bool voisindecouleur2(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Same test as voisindecouleur, in the neighbour order of tablevoisins.
  return untable(x, y, [&](int32_t i) { return goban[i] == couleur; });
}

// The first board is not read; the answer is true when no listed neighbour of the second board
// differs from couleur.
bool voisinstousdecouleur(const TPlateau& /*inutilise*/, const TPlateau& goban, uint8_t couleur,
                          int32_t x, int32_t y) {
  return !untable(x, y, [&](int32_t i) { return goban[i] != couleur; });
}

// Compares the integer map exactly against cle.
bool voisinvaleur(const TCarteEntiers& valeurs, int32_t cle, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return valeurs[i] == cle; });
}

// Same test as voisinmarque2; only the parameter list differs.
bool voisinmarque(const TPlateau& /*inutilise*/, const TCarte& marques, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return marques[i] != 0; });
}

bool voisinmarque2(const TCarte& marques, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return marques[i] != 0; });
}

// The mark and the colour must belong to the same neighbour.
bool voisinmarqueetcouleur(const TPlateau& goban, uint8_t couleur, const TCarte& marques, int32_t x,
                           int32_t y) {
  return untable(x, y, [&](int32_t i) { return marques[i] != 0 && goban[i] == couleur; });
}

// A mark must equal 1 exactly here, where other mark tests accept any nonzero value; every
// neighbour is counted.
bool deuxvoisinsmarquesdecouleur(const TCarte& marques, const TPlateau& goban, uint8_t couleur,
                                 int32_t x, int32_t y) {
  return comptetable(x, y, [&](int32_t i) { return marques[i] == 1 && goban[i] == couleur; }) >= 2;
}

// The bound is inclusive and a chain with 0 liberties also passes: limite 2 accepts 0, 1 or 2.
bool voisinpeulibre(const TPlateau& goban, uint8_t couleur, int32_t limite, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) <= limite; });
}

// The stone must be couleur, lie in couleur territory, and have no more than limite liberties.
bool voisinzonepeulibre(const TPlateau& goban, uint8_t couleur, int32_t limite, int32_t x,
                        int32_t y) {
  return untable(x, y, [&](int32_t i) {
    return goban[i] == couleur && carteterritoire[i] == couleur && lib(i) <= limite;
  });
}

// The colour to compare against is that of (x, y) itself, so any dead-marked neighbour whose value
// differs from it counts.
bool voisinennemimort(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t v = goban[indice(x, y)];
  return untable(x, y, [&](int32_t i) { return pionsmorts[i] != 0 && goban[i] != v; });
}

// Same test as voisinenatari2, in table order.
bool voisinenatari(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return untable(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) == 1; });
}

// No colour is checked: any neighbour whose infochaines entry shows exactly one liberty counts.
bool voisinquelconqueenatari(int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return lib(i) == 1; });
}

// Either colour counts; the empty-point check keeps the liberty entries of empty points out.
bool voisinfaible(const TPlateau& goban, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return goban[i] != vide && lib(i) <= 2; });
}

bool voisinfaibledecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return untable(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) <= 2; });
}

// Same test with couleur moved to the end of the parameter list.
bool voisinfaibledecouleur2(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return voisinfaibledecouleur(goban, couleur, x, y);
}

// Points are counted, not chains: one 2-liberty couleur chain touching (x, y) on two sides counts
// twice and reaches the threshold alone.
bool deuxvoisinspeulibres(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return comptetable(x, y, [&](int32_t i) {
           return goban[i] == couleur && lib(i) >= 1 && lib(i) <= 3;
         }) >= 2;
}

// True only when no listed neighbour is in couleur territory or couleur influence.
bool voisinsaucunezone(const TPlateau& /*inutilise*/, uint8_t couleur, int32_t x, int32_t y) {
  return !untable(x, y, [&](int32_t i) {
    return carteterritoire[i] == couleur || carteinfluence[i] == couleur;
  });
}

// When (x, y) itself is in couleur territory, one neighbour outside both couleur maps is needed.
bool horszonecouleur(uint8_t couleur, const TPlateau& /*inutilise*/, int32_t x, int32_t y) {
  if (carteterritoire[indice(x, y)] != couleur) return true;
  return untable(x, y, [&](int32_t i) {
    return carteterritoire[i] != couleur && carteinfluence[i] != couleur;
  });
}

// For noir, a neighbour with a negative value fails, and any other must be positive or hold a noir
// stone; any other couleur uses the mirrored signs. Example for noir: an empty neighbour with
// value 0 fails, so the answer is false.
bool voisinsinfluencecouleur(const TPlateau& goban, const TCarteEntiers& valeurs, uint8_t couleur,
                             int32_t x, int32_t y) {
  const bool noirs = couleur == noir;
  return !untable(x, y, [&](int32_t i) {
    const int32_t v = valeurs[i];
    if (noirs ? v < 0 : v > 0) return true;
    return !((noirs ? v > 0 : v < 0) || goban[i] == couleur);
  });
}

// ---------------------------------------------------------------------------
// Eight points.

bool voisin8decouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // The four orthogonal neighbours are tested first, then the on-board diagonals.
  return unhuit(x, y, [&](int32_t i) { return goban[i] == couleur; });
}

// With couleur vide, adversaire gives noir, so noir stones are sought.
bool voisin8ennemi(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const uint8_t o = adversaire(couleur);
  return unhuit(x, y, [&](int32_t i) { return goban[i] == o; });
}

bool voisin8vivantdecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unhuit(x, y, [&](int32_t i) { return goban[i] == couleur && pionsmorts[i] == 0; });
}

// The opponent is taken from the stone on (x, y); on an empty point adversaire yields noir.
bool voisin8ennemivivant(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t o = adversaire(goban[indice(x, y)]);
  return unhuit(x, y, [&](int32_t i) { return goban[i] == o && pionsmorts[i] == 0; });
}

// The neighbour must be an opponent of the stone on (x, y), marked dead, and not yet marked in
// marques.
bool voisin8ennemimortnonmarque(const TPlateau& goban, int32_t x, int32_t y,
                                const TCarte& marques) {
  const uint8_t o = adversaire(goban[indice(x, y)]);
  return unhuit(x, y,
                [&](int32_t i) { return goban[i] == o && marques[i] == 0 && pionsmorts[i] != 0; });
}

// Finds a couleur stone whose infochaines entry shows no liberties.
bool voisin8sanslibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return unhuit(x, y, [&](int32_t i) { return goban[i] == couleur && lib(i) == 0; });
}

// The point itself occupied already settles the answer.
bool pointouvoisin8occupe(const TPlateau& goban, int32_t x, int32_t y) {
  if (goban[indice(x, y)] != vide) return true;
  return unhuit(x, y, [&](int32_t i) { return goban[i] != vide; });
}

// ---------------------------------------------------------------------------
// Exits and captures.

namespace {

// Counts the ways out of a stone of the opponent of c on (x, y); true as soon as `voulues`
// are found or an own chain of 3 or more liberties is next to it.
bool issues(const TInfoChaines& chaines, const TPlateau& goban, uint8_t c, int32_t x, int32_t y,
            int32_t voulues) {
  // A neighbour of any colour other than c ends the walk with true when it has 3 or more liberties
  // and counts nothing otherwise; an empty neighbour, or a c chain with one liberty, adds an exit.
  // Example with voulues 2: one empty neighbour and one c stone in atari give true.
  int32_t n = 0;
  return untable(x, y, [&](int32_t i) {
    const uint8_t v = goban[i];
    const uint8_t l = chaines[i].libertes;
    if (v != vide && v != c) {
      if (l >= 3) return true;
    } else if (v == vide || l == 1) {
      if (++n >= voulues) return true;
    }
    return false;
  });
}

}  // namespace

// Uses the table passed in for liberties, unlike the predicates that read the global infochaines.
bool deuxissuestable(const TInfoChaines& chaines, const TPlateau& goban, uint8_t c, int32_t x,
                     int32_t y) {
  return issues(chaines, goban, c, x, y, 2);
}

bool troisissuestable(const TInfoChaines& chaines, const TPlateau& goban, uint8_t c, int32_t x,
                      int32_t y) {
  return issues(chaines, goban, c, x, y, 3);
}

// Same count as troisissuestable, using the global infochaines.
bool troisissues(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  return issues(infochaines, goban, c, x, y, 3);
}

// A pass point (x == 0) prints a debug board and is refused. Checks stop as soon as a neighbour
// settles; the result depends on tablevoisins order. Example: an own 2-liberty chain, then a c
// stone in atari, gives true at the second; in the reverse order the walk finishes with k 1 and f
// set, and pointplusduneliberte decides.
bool jouablesansatari(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  if (x == 0) {
    affichecartedebug(goban, "hh");
    return false;
  }
  bool f = false;  // one way out already seen
  int32_t k = 0;   // own chains (of the player) with two liberties
  const bool oui = untable(x, y, [&](int32_t i) {
    const uint8_t v = goban[i];
    const uint8_t l = lib(i);
    if (v == vide) {
      if (f) return true;
      f = true;
    } else if (v != c) {
      if (l == 2)
        ++k;
      else if (l != 1)
        return true;
    } else if (l == 1) {
      // A capturable c stone is an exit; it settles the answer only when an exit or a 2-liberty
      // own chain was seen before it.
      if (f || k > 0) return true;
      f = true;
    }
    return false;
  });
  if (oui) return true;
  // No 2-liberty own chain, or one with no exit, is refused without testing the point itself.
  if (k == 0 || (k == 1 && !f)) return false;
  return pointplusduneliberte(goban, adversaire(c), x, y);
}

// Follows the same walk as jouablesansatari, but also notes whether any non-c stone touches the
// point and the size byte of the capturable c chain.
bool jouablesansatari2(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  if (x == 0) {
    affichecartedebug(goban, "hh");
    return false;
  }
  bool e = false;  // one way out seen
  bool m = false;  // a stone of the player is next to the point
  int32_t k = 0;
  uint8_t d = 0;  // size byte of the capturable stone of c
  const bool oui = untable(x, y, [&](int32_t i) {
    const uint8_t v = goban[i];
    const uint8_t l = lib(i);
    if (v == vide) {
      if (e) return true;
      e = true;
    } else if (v != c) {
      // Any non-c stone sets m, even one in atari, which is otherwise ignored.
      m = true;
      if (l != 1) {
        if (l != 2) return true;
        ++k;
      }
    } else if (l == 1) {
      if (e || k > 0) return true;
      e = true;
      // Only the first capturable c chain reaches here; a second one, or one after an own
      // 2-liberty chain, ends the walk with true.
      d = infochaines[i].pierres;
    }
    return false;
  });
  if (oui) return true;
  // Taking a single c stone with no stone of the other colour beside the point is accepted without
  // more tests.
  if (d == 1 && !m) return true;
  // Needs at least one 2-liberty own chain, an exit as well when there is only one, and then more
  // than one liberty for the point as pointplusduneliberte sees it.
  return k > 0 && (k != 1 || e) && pointplusduneliberte(goban, adversaire(c), x, y);
}

// Sums the stones of each couleur chain next to (x, y) that has exactly one liberty in the given
// table; a point with no such chain returns 0 without clearing carte.
int32_t pierrescapturees(const TInfoChaines& chaines, const TPlateau& goban, int32_t x, int32_t y,
                         uint8_t couleur) {
  int32_t resultat = 0;
  TCarte carte;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const TPoint n = v[k];
    const int32_t i = indice(n.x, n.y);
    if (goban[i] != couleur || chaines[i].libertes != 1) continue;
    if (resultat == 0) {
      // The map is cleared and (x, y) marked only when the first capturable chain appears.
      carte = cartezero;
      carte[indice(x, y)] = 1;
    }
    // A chain touching (x, y) twice is counted once: its stones are marked by the first count.
    if (resultat == 0 || carte[i] == 0) comptepierreschaine(resultat, goban, carte, n.x, n.y, 0);
  }
  return resultat;
}

// Adds each point's own pierres value wherever that point shows a couleur stone with one liberty;
// no chain is skipped as already counted.
int32_t pierresenatari(const TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  int32_t total = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (infochaines[i].pierres != 0 && lib(i) == 1 && goban[i] == couleur)
        total += infochaines[i].pierres;
    }
  return total;
}

// Flood-fills the chain on (x, y) and refuses when it has two distinct liberties; with exactly
// one, it extends into that liberty on a copy and accepts only if the result has 3 or more
// liberties.
bool atariavecechappee(const TPlateau& goban, int32_t x, int32_t y, TPoint* liberteechappee,
                       int32_t* pierres) {
  const uint8_t c = goban[indice(x, y)];
  if (c != noir && c != blanc) return false;
  // The chain's liberties, stopping at the second.
  TCarte vus = cartezero;
  // 361 entries hold a chain covering the whole 19 x 19 grid.
  TListeCoords<361> pile;
  pile.ajoute(x, y);
  vus[indice(x, y)] = 1;
  // x == 0 stands for "no liberty yet", which is sound because board coordinates start at 1.
  TPoint liberte{};
  for (int32_t k = 1; k <= pile.nombre(); ++k) {
    const TPoint q = pile[k];
    const bool deux = pas::quatrevoisins(q.x, q.y, [&](int32_t nx, int32_t ny, int32_t) {
      const int32_t j = indice(nx, ny);
      if (vus[j] != 0) return false;
      if (goban[j] == vide) {
        // Empty points are never marked in vus, so the same liberty can be reached from several
        // stones; only a different point is a second liberty.
        if (liberte.x != 0 && !(liberte == TPoint{nx, ny})) return true;
        liberte = TPoint{nx, ny};
        return false;
      }
      if (goban[j] == c) {
        vus[j] = 1;
        pile.ajoute(nx, ny);
      }
      return false;
    });
    if (deux) return false;
  }
  // A chain with no liberty at all is refused.
  if (liberte.x == 0) return false;
  TPlateau prolonge = goban;
  prolonge[indice(liberte.x, liberte.y)] = c;
  // Example: if the extended chain has only 2 liberties, it can still be put back in atari, so the
  // answer is false.
  if (comptelibertesrapide(prolonge, liberte.x, liberte.y) <= 2) return false;
  // Both outputs are optional and written only on success.
  if (liberteechappee != nullptr) *liberteechappee = liberte;
  if (pierres != nullptr) *pierres = pile.nombre();
  return true;
}

// Each chain is marked whole before it is tested, so it is examined once, from its first stone in
// x-then-y order.
bool chaineenatariavecechappee(const TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != couleur || vus[i] != 0) continue;
      marquelachaine(goban, vus, x, y, 0);
      if (atariavecechappee(goban, x, y)) return true;
    }
  return false;
}

// Starts at 10 so any real count is lower; with no couleur neighbour the result stays 10.
uint8_t minlibertesvoisins(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  uint8_t m = 10;
  // The callback never returns true, so all four neighbours are visited.
  unexplicite(x, y, [&](int32_t i) {
    if (goban[i] == couleur && lib(i) < m) m = lib(i);
    return false;
  });
  return m;
}

namespace {

// Needs two distinct couleur chains with at most 2 liberties among the four neighbours; the first
// is marked whole so another stone of the same chain is skipped, and the second ends the walk.
bool deuxchainesfaibles(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur, bool enzone) {
  TCarte carte = cartezero;
  bool trouve = false;
  return pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    if (goban[i] != couleur || lib(i) > 2 || carte[i] != 0) return false;
    // With enzone set, the weak neighbour must also lie in couleur territory.
    if (enzone && carteterritoire[i] != couleur) return false;
    if (trouve) return true;
    marquelachaine(goban, carte, nx, ny, 0);
    trouve = true;
    return false;
  });
}

}  // namespace

// Refuses when infochaines shows one liberty for (px, py) or the point is marked dead; px and py
// are not changed here.
bool touchedeuxchainesfaibles(const TPlateau& goban, int32_t& px, int32_t& py, uint8_t couleur) {
  const int32_t ici = indice(px, py);
  if (lib(ici) == 1 || pionsmorts[ici] != 0) return false;
  return deuxchainesfaibles(goban, px, py, couleur, true);
}

// Same test without the dead-mark check and without the territory condition.
bool touchedeuxchainesfaibles2(const TPlateau& goban, int32_t& px, int32_t& py, uint8_t couleur) {
  if (lib(indice(px, py)) == 1) return false;
  return deuxchainesfaibles(goban, px, py, couleur, false);
}

// ---------------------------------------------------------------------------
// Other local tests.

int32_t mini(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t maxi(int32_t a, int32_t b) { return a > b ? a : b; }

// True only when exactly one neighbour is empty and every other neighbour holds couleur. Example:
// empty, couleur, couleur, enemy fails at the enemy and sortie becomes (0, 0).
bool seulvoisinvide(TPoint& sortie, const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  TPoint trouve;
  const bool echec = pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      if (trouve.x != 0) return true;
      trouve = TPoint{nx, ny};
      return false;
    }
    return v != couleur;
  });
  // A caller that reads the point without the answer must never see a stale one.
  sortie = (echec || trouve.x == 0) ? TPoint{} : trouve;
  return sortie.x != 0;
}

// The first board is not read. Each neighbour that is neither a couleur stone nor in couleur
// influence must be empty, and at most one may be. Example: two such empty neighbours give false.
bool pierreentoureezoneb(const TPlateau& /*inutilise*/, const TPlateau& goban, int32_t x, int32_t y,
                         uint8_t couleur) {
  if (goban[indice(x, y)] != couleur) return false;
  int32_t autres = 0;
  const bool echec = pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    if (goban[i] == couleur || carteinfluence[i] == couleur) return false;
    return goban[i] != vide || ++autres > 1;
  });
  return !echec;
}

// Refused when an empty neighbour is in the zone of b but not of e, or a b stone sits in b
// territory. Accepted when an empty neighbour is in the zone of e; otherwise it needs a stone in e
// territory, a neutral empty point and no living b stone.
bool voisinsfavorableszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t e, uint8_t b) {
  bool a = false, neutre = false, vivanteb = false, pierree = false;
  const bool non = pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    const uint8_t v = goban[i];
    if (v == vide) {
      // The zone of e is checked first, so a point in both zones counts for e.
      if (carteterritoire[i] == e || carteinfluence[i] == e)
        a = true;
      else if (carteterritoire[i] == b || carteinfluence[i] == b)
        return true;
      else
        neutre = true;
    } else if (v == b) {
      if (carteterritoire[i] == b) return true;
      if (pionsmorts[i] == 0) vivanteb = true;
    } else if (carteterritoire[i] == e) {
      pierree = true;
    }
    return false;
  });
  if (non) return false;
  return a || (pierree && neutre && !vivanteb);
}

// Only edge points are handled; both outputs are reset first so other points return (0, 0).
void voisinsdebord(TPoint& interieur, TPoint& long_, const TPlateau& goban, int32_t x, int32_t y,
                   uint8_t couleur) {
  interieur = TPoint{};
  long_ = TPoint{};
  if (pointsdubord[indice(x, y)] == 0) return;
  untable(x, y, [&](int32_t i) {
    // Turns the index back into coordinates with a stride of 19.
    const int32_t nx = i / 19 + 1, ny = i % 19 + 1;
    if (pointsdubord[i] == 0) {
      interieur = TPoint{nx, ny};
    } else if (goban[i] == vide) {
      // The first empty edge neighbour is kept, a second clears it, a third would set it again.
      long_ = long_.x != 0 ? TPoint{} : TPoint{nx, ny};
    } else if (goban[i] == couleur && lib(i) != 0 && long_.x == 0) {
      // Leaves x at 0, so a caller testing long_.x sees no point, only y set to 1.
      long_.y = 1;
    }
    return false;
  });
}

// Entry 0 holds the count in x; entries 1 to that count are read, bounded also by the span size.
// Example: a count of 3 in a span of 3 reads only entries 1 and 2.
bool listedanszone(const TPlateau& /*inutilise*/, uint8_t couleur,
                   std::span<const TPointValeur> liste) {
  if (liste.empty()) return false;
  const int32_t n = liste[0].x;
  for (int32_t k = 1; k <= n && k < static_cast<int32_t>(liste.size()); ++k)
    if (carteterritoire[indice(liste[k].x, liste[k].y)] == couleur) return true;
  return false;
}

// Looks for a couleur stone in couleur territory that is marked in seconde but not in premiere.
bool pierremarqueeenzone(const TPlateau& goban, const TCarte& premiere, const TCarte& seconde,
                         uint8_t couleur, const TPlateau& /*inutilise*/) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == couleur && carteterritoire[i] == couleur && premiere[i] == 0 &&
          seconde[i] != 0)
        return true;
    }
  return false;
}

// ---------------------------------------------------------------------------
// Changes around a point.

namespace {

// Code 1 becomes 2; every other code, including 5 or more, is left as it is.
inline void remplit(TCarte& codes, TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  goban[i] = couleur;
  if (codes[i] == 1) codes[i] = 2;
}

}  // namespace

// Fills the on-board empty neighbours in the order x + 1, y + 1, x - 1, y - 1.
void remplitvoisinsvides(TCarte& codes, TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const int32_t n = taille();
  const auto essai = [&](int32_t nx, int32_t ny) {
    if (nx >= 1 && nx <= n && ny >= 1 && ny <= n && goban[indice(nx, ny)] == vide)
      remplit(codes, goban, couleur, nx, ny);
  };
  essai(x + 1, y);
  essai(x, y + 1);
  essai(x - 1, y);
  essai(x, y - 1);
}

// droit does no bounds check on the neighbour itself; the guards on x and y below keep it on the
// board.
void remplitvoisinsvideselargi(TCarte& codes, TPlateau& goban, uint8_t couleur, int32_t x,
                               int32_t y) {
  const int32_t n = taille();
  const auto dedans = [&](int32_t px, int32_t py) {
    return px >= 1 && px <= n && py >= 1 && py <= n;
  };
  // The neighbour at (x + dx, y + dy); when it was empty with a code of 5 or more, the point
  // beyond it is filled too, whatever it holds.
  const auto droit = [&](int32_t dx, int32_t dy) {
    const int32_t px = x + dx, py = y + dy;
    const int32_t i = indice(px, py);
    if (goban[i] != vide) return;
    remplit(codes, goban, couleur, px, py);
    if (codes[i] >= 5 && dedans(px + dx, py + dy)) remplit(codes, goban, couleur, px + dx, py + dy);
  };
  // The diagonals on the side of row x + dx, decided by the codes of (x, y ± 1) and (x + dx, y).
  const auto diagonales = [&](int32_t dx) {
    const int32_t px = x + dx;
    // codes of (x + dx, y) are read after droit, which only changes a code of 1, so a code of 5 or
    // more is still seen.
    const bool large = codes[indice(px, y)] >= 5;
    for (const int32_t dy : {1, -1}) {
      const int32_t py = y + dy;
      if (!dedans(px, py) || goban[indice(px, py)] != vide) continue;
      if (large || codes[indice(x, py)] >= 5) remplit(codes, goban, couleur, px, py);
    }
  };
  // Each side is visited only when its neighbour row or column exists.
  if (x < n) {
    droit(1, 0);
    diagonales(1);
  }
  if (y < n) droit(0, 1);
  if (x > 1) {
    droit(-1, 0);
    diagonales(-1);
  }
  if (y > 1) droit(0, -1);
}

// Marks (x, y) with code 1, gathers the adjacent chains of a, and removes them while playing b on
// (x, y) only if every stone passes the status test and all fit into captures.
void voisinenemia1(TListeChaine& captures, const TPlateau& /*inutilise*/, TPlateau& goban,
                   TCarte& codes, int32_t x, int32_t y, uint8_t b, uint8_t a) {
  const int32_t ici = indice(x, y);
  codes[ici] = 1;
  // Static maps are reused across calls, so the function must not be re-entered while they are in
  // use.
  static TCarte vus;
  static TListeChaine pierres;
  vus = cartezero;
  pierres.vide();
  const TListeVoisins& v = tablevoisins[ici];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (goban[i] != a || vus[i] != 0) continue;
    // When chainesortdelacarte reports true the call gives up, leaving (x, y) at code 1 and the
    // board untouched.
    if (chainesortdelacarte(goban, pierres, vus, codes, v[k].x, v[k].y, 0)) return;
  }
  // With no stones gathered the call only prints a debug board and goes on: (x, y) still gets b
  // and code 5.
  if (pierres.nombre() == 0) affichecartedebug(goban, "bugvoisinenemia1");
  for (int32_t k = 1; k <= pierres.nombre(); ++k) {
    const int32_t i = indice(pierres[k].x, pierres[k].y);
    const TInfoChaine info = infochaines[i];
    if (info.pierres == 0) continue;
    // With statutchainecouleur 0, a chain of 2 or more stones with 3 or more liberties aborts;
    // otherwise every stone must have been marked dead in pionsmortsavantstatut.
    if (statutchainecouleur == 0) {
      if (info.pierres > 1 && info.libertes > 2) return;
    } else if (pionsmortsavantstatut[i] == 0) {
      return;
    }
  }
  // Taking part of the stones would leave the eye analysis with a board it cannot undo.
  if (captures.nombre() + pierres.nombre() > captures.capacite) return;
  // Code 5 is the value from which remplitvoisinsvideselargi widens its fill.
  codes[ici] = 5;
  goban[ici] = b;
  for (int32_t k = 1; k <= pierres.nombre(); ++k) {
    goban[indice(pierres[k].x, pierres[k].y)] = vide;
    captures.ajoute(pierres[k].x, pierres[k].y);
  }
}

}  // namespace moteur
