// Possible-eye test and eye-space exploration, for the life decision of an enclosed region.
// The test fills the neighbours of the candidate point with the owner's colour on a private
// copy and asks whether they then form one chain that the opponent cannot break or capture;
// when exactly one opponent move spoils the eye, that move is the vital point.

#include "engine/board/oeil.h"

#include <array>
#include <utility>

#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

inline uint8_t adversaire(uint8_t c) { return c == noir ? blanc : noir; }

// The diagonal steps in the order the tests take them.
constexpr std::array<std::pair<int32_t, int32_t>, 4> diagonales4{
    {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

inline bool surlebord(int32_t x, int32_t y) { return pointsdubord[indice(x, y)] != 0; }

// True when every neighbour of (x, y) is marked in `carte`.
bool voisinstousmarques(const TCarte& carte, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (carte[indice(v[k].x, v[k].y)] == 0) return false;
  return true;
}

}  // namespace

bool oeilfaux(const TPlateau& goban, uint8_t e, int32_t x, int32_t y) {
  const uint8_t o = adversaire(e);
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (goban[indice(v[k].x, v[k].y)] == o) return true;
  const int32_t n = taille();
  int32_t diagonales = 0;
  for (const auto& [dx, dy] : diagonales4) {
    const int32_t a = x + dx, b = y + dy;
    if (a < 1 || a > n || b < 1 || b > n) continue;
    if (goban[indice(a, b)] == o) ++diagonales;
  }
  return diagonales >= (surlebord(x, y) ? 1 : 2);
}

int32_t pointvitalbord(TPoint& vital, int32_t x, int32_t y, const TPlateau& goban,
                       const TCarte& codes, uint8_t e) {
  const uint8_t o = adversaire(e);
  const int32_t n = taille();
  int32_t reponse = 0;
  // A stone of the opponent on the second line two points along the edge makes the
  // first-line point between a vital point.
  auto candidat = [&](int32_t px, int32_t py, int32_t cx, int32_t cy) {
    const int32_t p = indice(px, py), c = indice(cx, cy);
    if (goban[p] != o || infochaines[p].libertes == 0) return false;
    if (goban[c] != vide && codes[c] < 5) return false;
    const TPoint point{cx, cy};
    if (point == vital) return false;
    if (vital.x != 0) {
      reponse = 2;
      return true;
    }
    vital = point;
    reponse = 1;
    return false;
  };
  if (x == 1) {
    if (y >= 3 && candidat(2, y - 2, 1, y - 1)) return reponse;
    if (y <= n - 2 && candidat(2, y + 2, 1, y + 1)) return reponse;
  } else if (x == n) {
    if (y >= 3 && candidat(n - 1, y - 2, n, y - 1)) return reponse;
    if (y <= n - 2 && candidat(n - 1, y + 2, n, y + 1)) return reponse;
  }
  if (y == 1) {
    if (x >= 3 && candidat(x - 2, 2, x - 1, 1)) return reponse;
    if (x <= n - 2 && candidat(x + 2, 2, x + 1, 1)) return reponse;
  } else if (y == n) {
    if (x >= 3 && candidat(x - 2, n - 1, x - 1, n)) return reponse;
    if (x <= n - 2 && candidat(x + 2, n - 1, x + 1, n)) return reponse;
  }
  return reponse;
}

namespace {

// The chain walk of chaineatariprenable: counts the liberties up to two, fails on an enemy
// stone that is already judged dead or in atari (the chain could escape by capturing).
struct Libertesprenables {
  const TPlateau& goban;
  const TCarte& carte;
  TCarte& vus;
  TPoint& liberte;
  int32_t nombre = 0;
  bool echec = false;

  bool fini() const { return echec || nombre > 1; }

  void marche(int32_t x, int32_t y, int32_t depuis) {
    const int32_t ici = indice(x, y);
    vus[ici] = 1;
    const uint8_t v = goban[ici];
    pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
      const int32_t i = indice(nx, ny);
      if (vus[i] != 0) return false;
      const uint8_t w = goban[i];
      if (w == vide) {
        vus[i] = 1;
        if (++nombre == 1) liberte = TPoint{nx, ny};
      } else if (w == v) {
        marche(nx, ny, d);
      } else if (carte[i] != 0 || infochaines[i].libertes == 1) {
        echec = true;
      }
      return fini();
    });
  }
};

}  // namespace

bool chaineatariprenable(const TPlateau& goban, const TCarte& carte, TPoint& liberte, int32_t x,
                         int32_t y, int32_t ex, int32_t ey) {
  static TCarte vus;
  vus = cartezero;
  vus[indice(ex, ey)] = 1;
  Libertesprenables marche{goban, carte, vus, liberte};
  marche.marche(x, y, 0);
  return marche.nombre == 1 && !marche.echec &&
         jouablesansatari(goban, goban[indice(x, y)], liberte.x, liberte.y);
}

bool testoeilpossible(const TPlateau& S, const TPlateau& B0, TPoint& vital, const TPoint& autre,
                      const TCarte& codes, const TPlateau& goban, uint8_t e, uint8_t c, int32_t x,
                      int32_t y) {
  static TPlateau P;
  static TCarte carte;
  P = goban;
  const int32_t ici = indice(x, y);
  const bool bord = surlebord(x, y);
  const TListeVoisins& voisins = tablevoisins[ici];
  const int32_t nvoisins = voisins.nombre();

  int32_t i = 0, j = 0, m = 0;
  TPoint R{};
  bool F = false;
  // Candidate points: the liberties of own chains in atari next to the point, then the
  // diagonal points the opponent could take. At most four of either.
  std::array<TPoint, 5> K{};
  int32_t k = 0;

  if (bord && !(infochaines[ici].libertes == 1 && codes[ici] == 10)) {
    const int32_t r = pointvitalbord(vital, x, y, B0, codes, e);
    if (r == 2 || (r == 1 && c == e)) return false;
  }

  if (codes[ici] >= 8) {
    for (int32_t t = 1; t <= nvoisins; ++t) {
      const int32_t nv = indice(voisins[t].x, voisins[t].y);
      if (P[nv] == vide) P[nv] = e;
    }
  } else {
    for (int32_t t = 1; t <= nvoisins; ++t) {
      const TPoint n = voisins[t];
      const int32_t nv = indice(n.x, n.y);
      if (autre.x != 0 && B0[nv] == vide && c == e &&
          ((n.x == autre.x && (n.y - autre.y == 1 || autre.y - n.y == 1)) ||
           (n.y == autre.y && (n.x - autre.x == 1 || autre.x - n.x == 1))))
        return false;
      if (codes[nv] == 5 || codes[nv] == 6) {
        if (i > 0) return false;
        if (!(vital == n)) {
          if (vital.x != 0) return false;
          vital = n;
        }
        F = true;
      } else if (codes[nv] == 10) {
        if (!(vital == n)) {
          if (vital.x != 0) return false;
          vital = n;
        }
      } else if (B0[nv] == vide) {
        if (F) return false;
        if (P[nv] == e && infochaines[nv].libertes == 0) {
          // Filled with the owner's colour for a first eye.
          if (vital.x != 0) return false;
          if (bord && R.x != 0) return false;
          if (codes[nv] != 2 || (autre.x != 0 && codes[indice(autre.x, autre.y)] == 10)) {
            ++j;
            R = n;
            ++i;
          }
        } else if (!(vital == n)) {
          if (P[nv] == vide && infochaines[nv].libertes == 0 &&
              voisindeuxlibertes(B0, e, n.x, n.y) && oeilfaux(P, e, n.x, n.y)) {
            if (vital.x != 0) return false;
            vital = n;
          } else {
            if (vital.x != 0) return false;
            ++i;
          }
        }
        if (j > 3) return false;
        if (i >= nvoisins) {
          if (vital.x != 0 || j > 1) return false;
          if (R.x != 0) vital = R;
        }
      } else if (statutchainecouleur != 0 && codes[nv] == 1 && S[nv] == e) {
        if (pionsmortsavantstatut[nv] != 0) return false;
        if (infochaines[nv].libertes == 2) {
          ++k;
          if (chaineatariprenable(S, pionsmortsavantstatut, K[k], n.x, n.y, x, y)) {
            if (k == 1) {
              if (i > 0 || (vital.x != 0 && !(vital == K[1]))) return false;
            } else if (k == 2) {
              if (!(K[2] == K[1])) return false;
              k = 1;
            }
          } else {
            --k;
          }
        }
      }
      if (P[nv] == vide) P[nv] = e;
    }

    if (k > 0) {
      if (k != 1) affichecartedebug(P, "erreur ds testoeilpossible");
      if (i > 0) return false;
      if (vital.x == 0)
        vital = TPoint{x, y};
      else if (!(vital == K[k]))
        return false;
    }
  }

  // Diagonals: empty ones are the owner's; a region point next to a living surrounding stone
  // is a point the opponent could take; a living opponent stone counts against the eye.
  k = 0;
  const int32_t taillejeu = taille();
  for (const auto& [dx, dy] : diagonales4) {
    const int32_t a = x + dx, b = y + dy;
    if (a < 1 || a > taillejeu || b < 1 || b > taillejeu) continue;
    const int32_t d = indice(a, b);
    if (P[d] == vide) {
      P[d] = e;
    } else if (codes[d] == 5 && !(vital == TPoint{a, b})) {
      K[++k] = TPoint{a, b};
    } else if (P[d] != e && infochaines[d].libertes != 0) {
      ++m;
    }
  }
  if (m >= 2 && (vital.x != 0 || i > 0)) return false;

  // The filled neighbours must make one chain.
  const TPoint premier = voisins[1];
  carte = cartezero;
  marquelachaine(P, carte, premier.x, premier.y, 0);
  if (!voisinstousmarques(carte, x, y)) return false;

  if (codes[ici] >= 8) return true;
  if (k > 1 && (vital.x != 0 || i > 0)) return false;
  if (k == 1 && m != 0 && (vital.x != 0 || i > 0)) return false;
  if (k == 0) return true;
  if (bord && (k > 1 || R.x != 0)) return false;

  // Which of the diagonal points does the connection need?
  for (int32_t t = 1; t <= k; ++t) {
    if (t == k && vital.x == 0 && (m == 0 || i == 0)) break;
    carte = cartezero;
    carte[indice(K[t].x, K[t].y)] = 1;
    marquelachaine(P, carte, premier.x, premier.y, 0);
    if (!voisinstousmarques(carte, x, y)) {
      if (vital.x != 0 || (m > 0 && i > 0)) return false;
      vital = K[t];
    }
  }
  if ((k > 1 || bord) && vital.x == 0) vital = K[k];
  return true;
}

namespace {

// Plays e on (x, y) for the exploration and keeps the captures only when every captured chain
// was expected dead; the others get their stones back. Not recursive, so its lists can be
// static.
void essaiecoupexploration(TListe ataris, int32_t inutilise5, uint8_t e, uint8_t f, TPlateau& goban,
                           int32_t x, int32_t y) {
  static TListeChaine captures;
  static TCarte groupe;
  static TListeChaine pile;
  captures.vide();
  jouecoupetlisteatari(captures, ataris, inutilise5, goban, x, y, e, f);
  const int32_t n = captures.nombre();
  if (n == 0) return;

  // The captured stones, split into their chains; each chain is judged on its first stone.
  groupe = cartezero;
  for (int32_t k = 1; k <= n; ++k) groupe[indice(captures[k].x, captures[k].y)] = 1;
  bool toutesattendues = true;
  for (int32_t k = 1; k <= n && toutesattendues; ++k) {
    const int32_t premier = indice(captures[k].x, captures[k].y);
    if (groupe[premier] != 1) continue;
    groupe[premier] = 2;
    int32_t pierres = 0;
    pile.vide();
    pile.ajoute(captures[k].x, captures[k].y);
    while (pile.nombre() > 0) {
      const TPoint p = pile[pile.nombre()];
      pile[0].x -= 1;
      ++pierres;
      pas::quatrevoisins(p.x, p.y, [&](int32_t a, int32_t b, int32_t) {
        const int32_t i = indice(a, b);
        if (groupe[i] == 1) {
          groupe[i] = 2;
          pile.ajoute(a, b);
        }
        return false;
      });
    }
    if (statutchainecouleur == 0)
      toutesattendues = pierres == 1 || infochaines[premier].libertes <= 2;
    else
      toutesattendues = pionsmortsavantstatut[premier] != 0;
  }
  if (!toutesattendues)
    for (int32_t k = 1; k <= n; ++k) goban[indice(captures[k].x, captures[k].y)] = f;
}

}  // namespace

void zonevideexploreoeil(int32_t& nombre, TListe liste, int32_t inutilise3, TListe ataris,
                         int32_t inutilise5, uint8_t e, uint8_t f, TPlateau& goban, TCarte& codes,
                         int32_t x, int32_t y, int32_t depuis, int32_t taille) {
  const int32_t ici = indice(x, y);
  codes[ici] = 1;
  if (liste.nombre() > 10) return;

  if (carteyeux[ici] != 0 && goban[ici] == e && pionsmorts[ici] == 0) {
    oeiltrouve = 1;
  } else if (liste.nombre() >= 0 && goban[ici] == vide) {
    if (infochaines[ici].libertes == 0 && voisindecouleur(goban, f, x, y)) {
      ++nombre;
      if (liste.nombre() == 0 && nombre >= taille) {
        liste[0].x = -1;
      } else {
        if (voisinaveclibertes(goban, f, x, y)) codes[ici] = 5;
        essaiecoupexploration(ataris, inutilise5, e, f, goban, x, y);
      }
    } else {
      // The list holds at most 10 points; a count of 11 says "more".
      if (liste.nombre() + 1 > 10) {
        liste[0].x = liste.nombre() + 1;
        return;
      }
      liste.ajoute(x, y);
    }
  }

  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (liste.nombre() > 10) return true;
    const int32_t i = indice(nx, ny);
    if (codes[i] == 0 && goban[i] != f)
      zonevideexploreoeil(nombre, liste, inutilise3, ataris, inutilise5, e, f, goban, codes, nx, ny,
                          d, taille);
    return false;
  });
}

}  // namespace moteur
