// Region fills, windows and the four-line owner of an empty point. The fills are recursive
// (depth at most 361); those that can stop let each pending level return once the result is
// known.

#include "engine/board/regions.h"

#include <algorithm>

#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

// Inclusive rectangle of board coordinates; `contient` is true only for points inside all four
// bounds, edges included.
struct TFenetre {
  int32_t xmin, xmax, ymin, ymax;
  bool contient(int32_t x, int32_t y) const {
    return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
  }
};

// A caller's window cut to the board, so that no bound can reach outside the maps.
TFenetre fenetresurplateau(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
  // Clamps each bound to 1..n, so for example a window 0..22 on a 19 board becomes 1..19. If the
  // clamped bounds cross, `contient` is false for every point.
  const int32_t n = taille();
  return TFenetre{std::max(xmin, 1), std::min(xmax, n), std::max(ymin, 1), std::min(ymax, n)};
}

// The square of half-side r around (x, y), cut to the board by `fenetre`. For example r = 2 at (1,
// 5) on 19 gives x 1..3 and y 3..7.
TFenetre fenetrede(int32_t r, int32_t x, int32_t y) {
  TFenetre f{};
  fenetre(f.xmin, f.xmax, f.ymin, f.ymax, r, x, y);
  return f;
}

// The walk step inside a window: x + 1 only when x < xmax, and so on; never back.
template <class F>
inline bool pasfenetre(const TFenetre& f, int32_t x, int32_t y, int32_t depuis, F&& g) {
  // Same order and came-from rule as `pas::voisins`, with the window bounds in place of the board
  // bounds. Windows are built clamped to the board, so each step stays on the board and keeps
  // `indice` in range.
  if (depuis != 3 && x < f.xmax && g(x + 1, y, 1)) return true;
  if (depuis != 1 && x > f.xmin && g(x - 1, y, 3)) return true;
  if (depuis != 4 && y < f.ymax && g(x, y + 1, 2)) return true;
  if (depuis != 2 && y > f.ymin && g(x, y - 1, 4)) return true;
  return false;
}

// Scans the window row by row, centre excluded; true at the first point f accepts.
template <class F>
inline bool fenetresanscentre(int32_t r, int32_t x, int32_t y, F&& f) {
  // The outer loop runs over x and the inner loop over y; each point of the clipped window is
  // tested once.
  const TFenetre w = fenetrede(r, x, y);
  for (int32_t px = w.xmin; px <= w.xmax; ++px)
    for (int32_t py = w.ymin; py <= w.ymax; ++py)
      if ((px != x || py != y) && f(indice(px, py))) return true;
  return false;
}

// The liberty byte of the chain record at point index i.
inline uint8_t lib(int32_t i) { return infochaines[i].libertes; }

}  // namespace

// ---------------------------------------------------------------------------
// Owner of an empty point.

uint8_t proprietairepoint(const TPlateau& goban, int32_t x, int32_t y, int32_t distance) {
  // Only empty points can have an owner. On each of the four straight lines, the first live stone
  // within `distance` sets the owner; empty points and dead stones are passed over. Lines that
  // reach the edge or find no stone add nothing. If two lines see different colours the result is
  // vide at once. For example, black 3 steps to the right and white 2 above gives vide, while
  // black on one line and nothing on the others gives black.
  if (goban[indice(x, y)] != vide) return vide;
  const int32_t n = taille();
  uint8_t proprietaire = vide;
  const int32_t dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  for (int k = 0; k < 4; ++k) {
    for (int32_t pas = 1; pas <= distance; ++pas) {
      const int32_t px = x + pas * dx[k], py = y + pas * dy[k];
      if (px < 1 || px > n || py < 1 || py > n) break;
      const int32_t i = indice(px, py);
      if (goban[i] == vide || pionsmorts[i] != 0) continue;
      if (proprietaire == vide)
        proprietaire = goban[i];
      else if (goban[i] != proprietaire)
        return vide;
      break;
    }
  }
  return proprietaire;
}

// ---------------------------------------------------------------------------
// Region fills.

void zoneproprietaire(int32_t& nombre, int32_t& etat, uint8_t& proprietaire, const TPlateau& goban,
                      TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  // Fills the empty points and dead stones joined to (x, y), adding each visited point, start
  // included, to `nombre`. `etat` works as a small state machine the caller starts at 0: 0 means
  // no live stone seen yet, 1 means one colour seen, kept in `proprietaire`, and 2 means two
  // colours seen, owner vide, and it stays there. Live stones are never marked, so the same stone
  // can be tested many times without changing the result.
  vus[indice(x, y)] = 1;
  ++nombre;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (goban[i] != vide && pionsmorts[i] == 0) {
      if (etat == 0) {
        proprietaire = goban[i];
        etat = 1;
      } else if (etat == 1 && goban[i] != proprietaire) {
        etat = 2;
        proprietaire = vide;
      }
    } else if (vus[i] == 0) {
      zoneproprietaire(nombre, etat, proprietaire, goban, vus, nx, ny, d);
    }
    return false;
  });
}

// Walks every point that is not `couleur` (empty points and other stones) and adds to `nombre`
// only the empty points it enters. The start point is never counted. For example, a start in a
// three-point empty area adds 2.
void zonehorscouleurvides(int32_t& nombre, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                          int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] != couleur) {
      if (goban[i] == vide) ++nombre;
      zonehorscouleurvides(nombre, couleur, goban, vus, nx, ny, d);
    }
    return false;
  });
}

void zonehorscouleurtaille30(int32_t& nombre, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                             int32_t x, int32_t y, int32_t depuis) {
  // Counts every visited point, start included. Once the count passes 30, this level returns, and
  // each pending level stops through the lambda's return value. With `nombre` starting at 0, it
  // ends at the region's size, or at 31 for any region larger than 30.
  vus[indice(x, y)] = 1;
  ++nombre;
  if (nombre > 30) return;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] != couleur)
      zonehorscouleurtaille30(nombre, couleur, goban, vus, nx, ny, d);
    return nombre > 30;
  });
}

// `precedent` is passed by value, so it describes the last empty point on the current path only;
// stones on the path keep the value they received. An empty point marked 1 right after a marked
// empty point on the path is painted `couleur`, is not counted and ends that branch. Because its
// board value now equals `couleur`, later branches also refuse to enter it. For example, marked
// empty A followed by marked empty B: A is counted with precedent 1, then B is painted.
void zonehorscouleurvidesremplit(int32_t& nombre, uint8_t couleur, TPlateau& goban,
                                 const TCarte& marques, TCarte& vus, int32_t x, int32_t y,
                                 int32_t depuis, uint8_t precedent) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  if (goban[ici] == vide) {
    if (marques[ici] == 1 && precedent != 0) {
      goban[ici] = couleur;
      return;
    }
    ++nombre;
    precedent = marques[ici] == 1 ? 1 : 0;
  }
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] != couleur)
      zonehorscouleurvidesremplit(nombre, couleur, goban, marques, vus, nx, ny, d, precedent);
    return false;
  });
}

// Fills empty points only. The first neighbour holding `couleur` sets `resultat` to 1000, and
// every pending level stops. Otherwise `resultat` keeps the caller's value.
void zonevidetouchecouleur(int32_t& resultat, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                           int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (goban[i] == couleur)
      resultat = 1000;
    else if (goban[i] == vide && vus[i] == 0)
      zonevidetouchecouleur(resultat, couleur, goban, vus, nx, ny, d);
    return resultat == 1000;
  });
}

// Paints each visited empty point while `peint` is 1. A neighbour that is neither empty, visited
// nor `couleur` drops `peint` to 0. Points painted before the drop stay painted and later points
// are not painted, so the caller must read `peint` to know whether the whole area was filled.
void zonevideremplitcouleur(uint8_t& peint, uint8_t couleur, TPlateau& goban, TCarte& vus,
                            int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  if (peint == 1) goban[ici] = couleur;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == vide)
      zonevideremplitcouleur(peint, couleur, goban, vus, nx, ny, d);
    else if (goban[i] != couleur)
      peint = 0;
    return false;
  });
}

// ---------------------------------------------------------------------------
// Window-limited fills.

namespace {

// The start point is tested too, so a start already in the colour's `carteterritoire` area gives
// true without any step. Only empty points inside the window are entered.
void atteintzone(const TPlateau& goban, uint8_t couleur, const TFenetre& f, TCarte& vus,
                 bool& trouve, int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  if (carteterritoire[ici] == couleur) {
    trouve = true;
    return;
  }
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] == vide) atteintzone(goban, couleur, f, vus, trouve, nx, ny, d);
    return trouve;
  });
}

// The start point's own value is not tested. The first unvisited empty neighbour with a positive
// value sets `trouve` and is not entered.
void atteintpositif(const TPlateau& goban, const TCarteEntiers& valeurs, const TFenetre& f,
                    TCarte& vus, bool& trouve, int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0 || goban[i] != vide) return false;
    if (valeurs[i] > 0)
      trouve = true;
    else
      atteintpositif(goban, valeurs, f, vus, trouve, nx, ny, d);
    return trouve;
  });
}

// Passes through empty points and through dead stones not of `s`. Any other unvisited point with a
// non-zero mark ends the search with true, including dead stones of `s`. Empty points are never
// checked against `marques`.
void atteintmarque(const TPlateau& goban, const TCarte& marques, uint8_t s, const TFenetre& f,
                   TCarte& vus, bool& trouve, int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == vide || (pionsmorts[i] != 0 && goban[i] != s))
      atteintmarque(goban, marques, s, f, vus, trouve, nx, ny, d);
    else if (marques[i] != 0)
      trouve = true;
    return trouve;
  });
}

// Enters only points whose liberty byte is 0 and lists those that are empty. A neighbour with a
// non-zero byte is marked seen, so it is neither listed nor tested again.
void videliste(const TPlateau& goban, TListe liste, const TFenetre& f, TCarte& vus, int32_t x,
               int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  if (goban[ici] == vide) liste.ajoute(x, y);
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (lib(i) == 0)
      videliste(goban, liste, f, vus, nx, ny, d);
    else
      vus[i] = 1;
    return false;
  });
}

// `marques` is also the visited map, so points the caller already set act as walls. The start is
// marked even when it is not empty.
void videmarque(const TPlateau& goban, TCarte& marques, const TFenetre& f, int32_t x, int32_t y,
                int32_t depuis) {
  marques[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (marques[i] == 0 && goban[i] == vide) videmarque(goban, marques, f, nx, ny, d);
    return false;
  });
}

// Codes in q: 1 is visited, 2 is passable, 3 is a target. The walk crosses only 2s and stops on
// the first 3 it reaches.
void parinfluence(TCarte& q, const TFenetre& f, bool& trouve, int32_t x, int32_t y,
                  int32_t depuis) {
  q[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (q[i] == 3)
      trouve = true;
    else if (q[i] == 2)
      parinfluence(q, f, trouve, nx, ny, d);
    return trouve;
  });
}

}  // namespace

bool zonevideatteintzone(const TPlateau& goban, uint8_t couleur, int32_t r, int32_t x, int32_t y) {
  // The static map is cleared on each call, so results never depend on an earlier call.
  static TCarte vus;
  vus = cartezero;
  bool trouve = false;
  atteintzone(goban, couleur, fenetrede(r, x, y), vus, trouve, x, y, 0);
  return trouve;
}

bool zonevideatteintpositif(const TPlateau& goban, const TCarteEntiers& valeurs, int32_t r,
                            int32_t x, int32_t y) {
  static TCarte vus;
  vus = cartezero;
  bool trouve = false;
  atteintpositif(goban, valeurs, fenetrede(r, x, y), vus, trouve, x, y, 0);
  return trouve;
}

bool zoneatteintmarquefenetre(const TPlateau& goban, const TCarte& marques, int32_t x, int32_t y,
                              int32_t r) {
  static TCarte vus;
  vus = cartezero;
  bool trouve = false;
  // `s` is the start's own board value, so the walk passes through dead stones of the other value.
  atteintmarque(goban, marques, goban[indice(x, y)], fenetrede(r, x, y), vus, trouve, x, y, 0);
  return trouve;
}

void zonevidelistefenetre(TListe liste, const TPlateau& goban, int32_t xmin, int32_t xmax,
                          int32_t ymin, int32_t ymax, int32_t x, int32_t y) {
  // The list is emptied first, so a start outside the clamped window returns an empty list.
  liste.vide();
  const TFenetre f = fenetresurplateau(xmin, xmax, ymin, ymax);
  if (!f.contient(x, y)) return;
  static TCarte vus;
  vus = cartezero;
  videliste(goban, liste, f, vus, x, y, 0);
}

void zonevidemarquefenetre(const TPlateau& goban, TCarte& marques, int32_t xmin, int32_t xmax,
                           int32_t ymin, int32_t ymax, int32_t x, int32_t y) {
  // `marques` is not cleared, so points the caller has set stay marked and bound the fill.
  const TFenetre f = fenetresurplateau(xmin, xmax, ymin, ymax);
  if (!f.contient(x, y)) return;
  videmarque(goban, marques, f, x, y, 0);
}

bool rejointamiparinfluence(const TCarteEntiers& valeurs, uint8_t couleur, const TPlateau& goban,
                            int32_t r, int32_t x, int32_t y) {
  static TCarte q;
  q = cartezero;
  q[indice(x, y)] = 1;
  const TFenetre f = fenetrede(r, x, y);
  bool ami = false;
  for (int32_t px = f.xmin; px <= f.xmax; ++px)
    for (int32_t py = f.ymin; py <= f.ymax; ++py) {
      const int32_t i = indice(px, py);
      // Influence counts for black when positive and for the other colour when negative. A live
      // friendly stone overrides this with 3. The walk rewrites the start to 1 on entry, so a
      // start that is itself a friendly stone does not count as reached.
      if (couleur == noir ? valeurs[i] > 0 : valeurs[i] < 0) q[i] = 2;
      if (goban[i] == couleur && pionsmorts[i] == 0) {
        q[i] = 3;
        ami = true;
      }
    }
  // With no live friendly stone in the window no target exists, so the walk is skipped.
  if (!ami) return false;
  bool trouve = false;
  parinfluence(q, f, trouve, x, y, 0);
  return trouve;
}

namespace {

void isolee(const TPlateau& goban, uint8_t b, const TFenetre& f, TCarte& carte, bool& drapeau,
            int32_t x, int32_t y, int32_t depuis) {
  // The chain is already 1 in `carte`, so the walk leaves only from the start's empty neighbours.
  // Any other stone of colour `b`, with a liberty byte of at most 2 or judged dead, sets `drapeau`
  // and stops the walk.
  carte[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] != 0) return false;
    if (goban[i] == vide)
      isolee(goban, b, f, carte, drapeau, nx, ny, d);
    else if (goban[i] == b || lib(i) <= 2 || pionsmorts[i] != 0)
      drapeau = true;
    return drapeau;
  });
}

void versami(const TPlateau& goban, uint8_t s, const TFenetre& f, TCarte& vus, bool& trouve,
             int32_t x, int32_t y, int32_t depuis) {
  // Steps through empty points only; the first stone of `s`, or any dead stone, counts as a
  // friend.
  vus[indice(x, y)] = 1;
  pasfenetre(f, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == s || pionsmorts[i] != 0)
      trouve = true;
    else if (goban[i] == vide)
      versami(goban, s, f, vus, trouve, nx, ny, d);
    return trouve;
  });
}

}  // namespace

bool chaineisoleefenetre(const TPlateau& goban, uint8_t b, uint8_t a, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  // Only a chain on a point whose `carteterritoire` is `a` and whose liberty byte is at most 4 can
  // qualify. The walk then stays in a radius-2 window.
  if (carteterritoire[ici] != a || lib(ici) > 4) return false;
  static TCarte carte;
  carte = cartezero;
  marquelachaine(goban, carte, x, y, 0);
  bool drapeau = false;
  isolee(goban, b, fenetrede(2, x, y), carte, drapeau, x, y, 0);
  return !drapeau;
}

// The stone is lifted from the board while the points are judged, so it is not counted as an owner
// on `proprietairepoint`'s lines. Its own point, visited by the walk, is then judged like any
// other empty point. It is put back at both exits.
bool pierreisoleeenzoneennemie(TPlateau& goban, int32_t r, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t s = goban[ici];
  const TFenetre f = fenetrede(r, x, y);
  static TCarte vus;
  vus = cartezero;
  bool ami = false;
  versami(goban, s, f, vus, ami, x, y, 0);
  if (ami) return false;

  goban[ici] = vide;
  int32_t ennemis = 0, neutres = 0;
  for (int32_t px = f.xmin; px <= f.xmax; ++px)
    for (int32_t py = f.ymin; py <= f.ymax; ++py) {
      const int32_t i = indice(px, py);
      // Only the empty points the walk reached are judged, each along lines of up to 6 points. Any
      // point owned by `s` ends the test with false. Otherwise enemy-owned points must outnumber
      // neutral ones: 4 against 3 gives true, 3 against 3 gives false.
      if (vus[i] == 0 || goban[i] != vide) continue;
      const uint8_t p = proprietairepoint(goban, px, py, 6);
      if (p == vide) {
        ++neutres;
      } else if (p == s) {
        goban[ici] = s;
        return false;
      } else {
        ++ennemis;
      }
    }
  goban[ici] = s;
  return ennemis > neutres;
}

namespace {

// `carte` holds 1 on visited points and 2 on counted eye points; `retenu` is the last counted
// point.
struct Yeux {
  const TPlateau& goban;
  uint8_t couleur, o;
  const TCarteEntiers& regions;
  TCarte carte;
  int32_t nombre = 0;
  TPoint retenu;

  void marche(int32_t x, int32_t y, int32_t depuis) {
    const int32_t ici = indice(x, y);
    carte[ici] = 1;
    const uint8_t v = goban[ici];
    if (v != couleur) {
      // Only the low byte of the region value is read. Counting stops the walk once more than two
      // points are found; an `o` stone, entered only when dead, is not walked beyond.
      if ((regions[ici] & 0xff) != 0) {
        ++nombre;
        carte[ici] = 2;
        retenu = TPoint{x, y};
      }
      if (nombre > 2 || v == o) return;
    }
    // An empty point for which `voisinvivantdecouleur` holds for `o` is counted if eligible but
    // not walked beyond.
    if (v == vide && voisinvivantdecouleur(goban, x, y, o)) return;
    pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
      const int32_t i = indice(nx, ny);
      if (carte[i] == 0 && (goban[i] != o || pionsmorts[i] != 0)) marche(nx, ny, d);
      return nombre > 2;
    });
  }
};

}  // namespace

bool deuxyeuxaccessibles(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // A colour's own region count is 0 next to its stones, so its eye space is read, as the
  // capture reading reads it, from the count made for the other colour.
  Yeux yeux{goban,
            couleur,
            static_cast<uint8_t>(1 - couleur),
            couleur == noir ? regionsterritoirea : regionsterritoireb,
            cartezero,
            0,
            TPoint{}};
  // The field order of `Yeux` fixes the initialiser order above, and `o` is 1 - couleur.
  yeux.marche(x, y, 0);
  // More than two counted points means two eyes; zero or one means none.
  if (yeux.nombre > 2) return true;
  if (yeux.nombre <= 1) return false;
  // Two points: separate eyes unless they touch.
  const TListeVoisins& v = tablevoisins[indice(yeux.retenu.x, yeux.retenu.y)];
  // With exactly two counted points, `retenu` is the second one. If the first one is among its
  // neighbours, they form one eye. For example, two adjacent counted points give false.
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (yeux.carte[indice(v[k].x, v[k].y)] == 2) return false;
  return true;
}

namespace {

void amiadistance(const TPlateau& goban, uint8_t s, uint8_t o, int32_t n, TCarte& vus, bool& trouve,
                  int32_t pas, int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  // `pas` is the number of steps from the start, so a point at step n is marked but its neighbours
  // are not entered.
  if (pas >= n) return;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0 || goban[i] == o) return false;
    // A friend must be a stone of `s` that is not dead by either criterion and not weak for its
    // side. The map for the side to play is used when `s` is `couleurajouer`, the other map
    // otherwise. Any other point except `o` stones is walked through.
    if (goban[i] == s && pionsmortscritereordi[i] == 0 && pionsmortscriterejoueur[i] == 0 &&
        (s == couleurajouer ? faiblesordi[i] : faiblesjoueur[i]) == 0) {
      trouve = true;
      return true;
    }
    amiadistance(goban, s, o, n, vus, trouve, pas + 1, nx, ny, d);
    return trouve;
  });
}

}  // namespace

bool chaineatteintamiadistance(const TPlateau& goban, int32_t n, int32_t x, int32_t y) {
  const uint8_t s = goban[indice(x, y)];
  if (s == vide) return false;
  static TCarte vus;
  vus = cartezero;
  // The chain is marked first, so the walk reaches outward only from the start point and never
  // counts the chain's own stones as friends.
  marquelachaine(goban, vus, x, y, 0);
  bool trouve = false;
  amiadistance(goban, s, static_cast<uint8_t>(1 - s), n, vus, trouve, 0, x, y, 0);
  return trouve;
}

// ---------------------------------------------------------------------------
// Windows.

void fenetre(int32_t& xmin, int32_t& xmax, int32_t& ymin, int32_t& ymax, int32_t r, int32_t x,
             int32_t y) {
  const int32_t n = taille();
  // Example: r = 3 at x = 2 on a 9 board gives xmin 1, xmax 5.
  xmin = std::max(x - r, 1);
  xmax = std::min(x + r, n);
  ymin = std::max(y - r, 1);
  ymax = std::min(y + r, n);
}

bool fenetrecontientcouleur(uint8_t couleur, const TPlateau& goban, int32_t r, int32_t x,
                            int32_t y) {
  // The centre point is skipped, so a stone on (x, y) itself does not count.
  return fenetresanscentre(r, x, y, [&](int32_t i) { return goban[i] == couleur; });
}

bool fenetrecontientcouleur2(const TPlateau& goban, int32_t r, int32_t x, int32_t y,
                             uint8_t couleur) {
  // Same test with the arguments in another order.
  return fenetrecontientcouleur(couleur, goban, r, x, y);
}

bool fenetrecontientpierre(const TPlateau& goban, int32_t r, int32_t x, int32_t y) {
  return fenetresanscentre(r, x, y, [&](int32_t i) { return goban[i] != vide; });
}

bool fenetrecontientun(const TPlateau& /*inutilise*/, const TCarte& marques, int32_t r, int32_t x,
                       int32_t y) {
  // Only marks equal to 1 count; other non-zero values do not.
  return fenetresanscentre(r, x, y, [&](int32_t i) { return marques[i] == 1; });
}

bool bordoccupejusqua3(const TPlateau& goban, const TPlateau& /*inutilise*/, int32_t x, int32_t y) {
  const int32_t n = taille();
  const auto occupe = [&](int32_t px, int32_t py) {
    // The bound test is needed because three steps inward can leave a small board. A point counts
    // as occupied when it holds a stone or when `carteterritoire` or `carteinfluence` is not vide.
    if (px < 1 || px > n || py < 1 || py > n) return false;
    const int32_t i = indice(px, py);
    return goban[i] != vide || carteterritoire[i] != vide || carteinfluence[i] != vide;
  };
  const auto trois = [&](int32_t dx, int32_t dy) {
    for (int32_t k = 1; k <= 3; ++k)
      if (occupe(x + k * dx, y + k * dy)) return true;
    return false;
  };
  // Only edge points are tested, each along the line going inward from every edge it lies on. A
  // corner point tests two lines, and an interior point gives false.
  if (x == 1 && trois(1, 0)) return true;
  if (x == n && trois(-1, 0)) return true;
  if (y == 1 && trois(0, 1)) return true;
  if (y == n && trois(0, -1)) return true;
  return false;
}

bool coinsjoues(const TPlateau& goban) {
  const int32_t n = taille();
  // The corner point sits farther from the edge on larger boards. On 19, b = 0 gives c = 4 and f =
  // 16; on 13, b = 1 gives 3 and 11; on 9, b = 2 gives 2 and 8.
  const int32_t b = n == 19 ? 0 : (n >= 13 ? 1 : 2);
  const int32_t c = 4 - b, f = n + b - 3;
  const TPoint coins[] = {{c, c}, {c, f}, {f, f}, {f, c}};
  // A corner counts as played when `pointouvoisin8occupe` holds or a stone lies within a radius-2
  // window around it. The result is true only when all four corners count.
  for (const TPoint p : coins)
    if (!pointouvoisin8occupe(goban, p.x, p.y) && !fenetrecontientpierre(goban, 2, p.x, p.y))
      return false;
  return true;
}

}  // namespace moteur
