// Eye-shape and point predicates. Each routine keeps the neighbour order it is written with:
// the order decides which point a finder returns and, for the ring of `coupreliant`, the
// count of owner changes.

#include "engine/reading/yeux.h"

#include <cstdlib>

#include "engine/board/autoatari.h"
#include "engine/board/collecteurs.h"
#include "engine/board/libertesliees.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/fuitestatiqueinterne.h"

namespace moteur {

namespace {

// Coordinates run from 1 to taille() on both axes, so 0 is never a board coordinate and can mark
// "no point" in a TPoint.
bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// noir gives blanc; any other value, vide included, gives noir.
uint8_t autre(uint8_t c) { return c == noir ? blanc : noir; }
// Edge membership comes from the pointsdubord table, not from the coordinates.
bool bord(int32_t x, int32_t y) { return pointsdubord[indice(x, y)] != 0; }

// The orders used below.
constexpr int32_t ordrexy[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // x+1, y+1, x-1, y-1
// Diagonal offsets, in the order that the diagonal counts and walks visit them.
constexpr int32_t diagonales[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Diagonals of (x, y) on the board holding `couleur`; with `vivants`, dead-flagged ones do not
// count.
int32_t diagonalesdecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y,
                            bool vivants) {
  // Counts only on-board diagonals. With vivants set, a stone flagged in pionsmorts is skipped, so
  // two diagonal stones of which one is dead count as 1.
  int32_t n = 0;
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!surplateau(dx, dy)) continue;
    const int32_t i = indice(dx, dy);
    if (goban[i] == couleur && (!vivants || pionsmorts[i] == 0)) ++n;
  }
  return n;
}

bool orthogonaldecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (surplateau(nx, ny) && goban[indice(nx, ny)] == couleur) return true;
  }
  return false;
}

bool noncontrole(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y, bool vivants) {
  // Any orthogonal stone of the colour means control, dead or not. After that, an edge point
  // tolerates no diagonal stone and an inner point tolerates one: one diagonal stone on an inner
  // point gives true, and the same stone on an edge point gives false.
  if (orthogonaldecouleur(goban, couleur, x, y)) return false;
  const int32_t d = diagonalesdecouleur(goban, couleur, x, y, vivants);
  return bord(x, y) ? d == 0 : d <= 1;
}

}  // namespace

bool pointnoncontrole(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // An occupied point is never uncontrolled here. Dead diagonal stones still count, because
  // vivants is false.
  if (goban[indice(x, y)] != vide) return false;
  return noncontrole(goban, couleur, x, y, false);
}

bool pointnoncontroleparvivants(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Orthogonal stones count even when flagged dead; only the diagonal count skips them.
  return noncontrole(goban, couleur, x, y, true);
}

int32_t libertesintrus(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Stops at the first reason the intruder would do better: a second empty neighbour, a stone of
  // the other colour, or a colour chain in atari that it would capture. Off-board neighbours are
  // skipped, so a corner point between two colour stones with two liberties each returns 0.
  int32_t vides = 0;
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    const uint8_t v = goban[i];
    if (v == vide) {
      if (++vides > 1) return -1;
    } else if (v != couleur || infochaines[i].libertes == 1) {
      return -1;
    }
  }
  return vides;
}

int32_t oeilpossibleliberte(const TPlateau& goban, const TCarte& groupe, uint8_t couleur, int32_t x,
                            int32_t y) {
  // Example: an inner point whose four neighbours are group stones with two or more liberties
  // returns 0. Replace one of them with an empty point and it returns 1. Replace one instead with
  // a colour stone outside the group, keeping no empty or other-colour neighbour, and it returns
  // 2.
  int32_t vides = 0, autres = 0;
  bool horsgroupe = false;
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    const uint8_t v = goban[i];
    const uint8_t l = infochaines[i].libertes;
    if (v == vide) {
      if (++vides > 1) return -1;
    } else if (v != couleur) {
      // At most one other-colour neighbour is allowed, and only if its chain has at most two
      // liberties.
      if (++autres > 1 || l > 2) return -1;
    } else {
      // A neighbour of the colour in atari could be captured, so the point is not an eye.
      if (l == 1) return -1;
      if (groupe[i] == 0) horsgroupe = true;
    }
  }
  // A colour stone outside the group closes the eye only when every on-board neighbour is a stone
  // of the colour.
  if (horsgroupe) return (vides > 0 || autres > 0) ? -1 : 2;
  return (autres > 0 || vides == 1) ? 1 : 0;
}

bool uniquevidevoisin(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y, TPoint& point) {
  // Reset so that x = 0 means no empty neighbour has been found yet; finding a second one returns
  // false.
  point = TPoint{};
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      if (point.x != 0) return false;
      point = TPoint{nx, ny};
    } else if (v != couleur) {
      return false;
    }
  }
  return point.x != 0;
}

bool coupreliant(const TPlateau& goban, int32_t x, int32_t y) {
  // The eight points as a ring, starting at (x + 1, y) and turning through (x, y + 1).
  constexpr int32_t anneau[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  // Each on-board ring point is 1 when it holds the centre's colour and 0 otherwise. A change is a
  // step between consecutive on-board points whose states differ; off-board points are jumped
  // over. Example: an inner stone whose first four points read 1, 0, 1, 0 reaches three changes at
  // the fourth point and returns true.
  const uint8_t c = goban[indice(x, y)];
  // On an edge, the skipped off-board stretch counts as one change in advance.
  int32_t changements = bord(x, y) ? 1 : 0;
  int32_t premier = -1, dernier = -1;  // -1 before the first point on the board
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t nx = x + anneau[k][0], ny = y + anneau[k][1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    const int32_t etat = goban[i] == c ? 1 : 0;
    if (premier < 0) {
      // The first on-board point gives no change; its state is kept so the ring can be closed at
      // the end.
      premier = etat;
    } else if (etat != dernier && ++changements >= 3) {
      return true;
    }
    dernier = etat;
    const bool orthogonal = anneau[k][0] == 0 || anneau[k][1] == 0;
    // This is checked after the change count for the same point. An empty orthogonal point where
    // an opponent stone would get at most one liberty, without capturing or joining, answers true
    // at once.
    if (orthogonal && goban[i] == vide && libertesintrus(goban, c, nx, ny) >= 0) return true;
  }
  // Closing the ring from the last point back to the first adds one more change when their states
  // differ, so two changes plus this one make three.
  return changements == 2 && dernier != premier;
}

namespace {

// The flood of regionfermee; `arret` ends it at a defender stone off the group.
void floodregion(uint8_t& trouve, bool& arret, const TPlateau& goban, uint8_t defenseur,
                 uint8_t attaquant, TCarte& travail, TCarte& statut, int32_t x, int32_t y,
                 int32_t depuis) {
  // Every point entered gets 2 in travail. A point already at 2 in statut was classified before,
  // so reaching it ends with trouve = 1.
  const int32_t ici = indice(x, y);
  travail[ici] = 2;
  if (statut[ici] == 2) {
    trouve = 1;
    return;
  }
  statut[ici] = 2;
  const uint8_t v = goban[ici];
  // A living attacker stone means the region is not enclosed. Dead attacker stones are flooded
  // through like empty points.
  if (v == attaquant && pionsmorts[ici] == 0) {
    trouve = 1;
    return;
  }
  // Any other stone stops this branch without setting trouve.
  if (v != vide && v != attaquant) return;
  // x + 1, x - 1, y + 1, y - 1, never back where the flood came from.
  const int32_t n = taille();
  // The third column codes the step (1 is x+1, 2 is y+1, 3 is x-1, 4 is y-1), and inverse gives
  // the opposite code. Entered with depuis = 1, an x+1 step, inverse[1] = 3 skips the x-1 step;
  // depuis = 0 at the start allows all four.
  const int32_t pas[4][3] = {{1, 0, 1}, {-1, 0, 3}, {0, 1, 2}, {0, -1, 4}};
  const int32_t inverse[5] = {0, 3, 4, 1, 2};
  for (const auto& p : pas) {
    // Tested before each step, so one defender stone found deep in the recursion stops every
    // pending level.
    if (arret) return;
    if (depuis != 0 && p[2] == inverse[depuis]) continue;
    const int32_t nx = x + p[0], ny = y + p[1];
    if (nx < 1 || ny < 1 || nx > n || ny > n) continue;
    const int32_t i = indice(nx, ny);
    // Points already set in travail get 2 but are not entered. These are the group stones the
    // caller marked or points flooded earlier, and this also keeps the flood from looping.
    if (travail[i] != 0) {
      travail[i] = 2;
    } else if (goban[i] == defenseur) {
      trouve = 1;
      arret = true;
    } else {
      floodregion(trouve, arret, goban, defenseur, attaquant, travail, statut, nx, ny, p[2]);
    }
  }
}

}  // namespace

void regionfermee(uint8_t& trouve, const TPlateau& goban, const uint8_t& defenseur,
                  const uint8_t& attaquant, TCarte& travail, TCarte& statut, int32_t x, int32_t y,
                  int32_t depuis) {
  // Each call starts with its own stop flag. trouve is only ever set to 1, so otherwise it keeps
  // what the caller put in it.
  bool arret = false;
  floodregion(trouve, arret, goban, defenseur, attaquant, travail, statut, x, y, depuis);
}

int32_t valeurpointregion(const TPlateau& goban, const TCarte& region, uint8_t attaquant, int32_t x,
                          int32_t y) {
  // Example: an inner point with two orthogonal neighbours at R = 1, no attacker neighbour and one
  // attacker diagonal gives 2. A second attacker diagonal gives 0, and so does one attacker
  // diagonal on an edge point.
  int32_t m = 0;
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (goban[i] == attaquant) return 0;
    if (region[i] == 1) ++m;
  }
  // -1 keeps a point with no region neighbour apart from the 0 of a point the attacker touches.
  if (m == 0) m = -1;
  const int32_t d = diagonalesdecouleur(goban, attaquant, x, y, false);
  if (bord(x, y) ? d >= 1 : d >= 2) return 0;
  return m;
}

bool libertedelapierreisolee(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Only the first empty neighbour in tablevoisins order, which is indexed from 1, is judged. The
  // stone is lifted so it does not count as an orthogonal stone of its own colour for that
  // neighbour, then written back as couleur before returning.
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    if (goban[indice(v[k].x, v[k].y)] != vide) continue;
    goban[indice(x, y)] = vide;
    const bool r = pointnoncontroleparvivants(goban, couleur, v[k].x, v[k].y);
    goban[indice(x, y)] = couleur;
    return r;
  }
  return false;
}

bool videvoisinmenace(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // A point threatens when it holds a stone of couleur that is not flagged dead and whose chain
  // has two or more liberties. Off-board points never threaten.
  const auto menace = [&](int32_t px, int32_t py) {
    if (!surplateau(px, py)) return false;
    const int32_t i = indice(px, py);
    return goban[i] == couleur && pionsmorts[i] == 0 && infochaines[i].libertes >= 2;
  };
  for (const auto& d : ordrexy) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny) || goban[indice(nx, ny)] != vide) continue;
    // Beyond n, then on both sides of it (across the direction of the step).
    const int32_t sx = d[1], sy = d[0];
    if (menace(nx + d[0], ny + d[1]) || menace(nx + sx, ny + sy) || menace(nx - sx, ny - sy))
      return true;
  }
  return false;
}

namespace {

// The edge rule of the eye tests: no unmarked diagonal stone, and no unmarked empty diagonal
// where the attacker can play without being left in atari.
bool bordsansfauxdiagonal(const TCarte& groupe, const TPlateau& goban, int32_t x, int32_t y,
                          uint8_t couleur) {
  // Off-board and marked diagonals pass. An unmarked stone of either colour fails at once.
  // Example: an edge point with one marked diagonal and one empty diagonal where jouablesansatari2
  // is false passes.
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!surplateau(dx, dy)) continue;
    const int32_t i = indice(dx, dy);
    if (groupe[i] != 0) continue;
    if (goban[i] != vide) return false;
    if (jouablesansatari2(goban, couleur, dx, dy)) return false;
  }
  return true;
}

}  // namespace

bool oeilsansfauxdiagonal(const TCarte& groupe, const TPlateau& goban, int32_t x, int32_t y,
                          uint8_t couleur) {
  // On an inner point, at most one unmarked diagonal is allowed, whatever it holds; two unmarked
  // diagonals make the point false.
  if (bord(x, y)) return bordsansfauxdiagonal(groupe, goban, x, y, couleur);
  int32_t nonmarques = 0;
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (surplateau(dx, dy) && groupe[indice(dx, dy)] == 0) ++nonmarques;
  }
  return nonmarques < 2;
}

int32_t oeilcomplet(const TCarte& groupe, const TPlateau& goban, TPointsCles& cles,
                    int32_t /*constante*/, int32_t x, int32_t y, uint8_t couleur) {
  // Both slots are cleared first, so an edge point, or an eye without empty diagonals, leaves them
  // at x = 0.
  cles = TPointsCles{};
  if (bord(x, y)) return bordsansfauxdiagonal(groupe, goban, x, y, couleur) ? 1 : 0;
  // Unmarked diagonals are either open (empty, or a chain in atari) or solid. A lone solid one
  // gives 1, and one or two open ones give 1 or 2. A solid one beside any other unmarked diagonal
  // gives 0, as does a third open one. Only empty diagonals go into cles, so an empty diagonal
  // plus a stone in atari returns 2 with one slot filled.
  int32_t ouverts = 0, solides = 0;
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    const int32_t i = indice(dx, dy);
    if (groupe[i] != 0) continue;
    const bool ouvert = goban[i] == vide || infochaines[i].libertes == 1;
    if (ouvert) {
      if (solides > 0 || ouverts == 2) return 0;
      if (goban[i] == vide) {
        // The two slots hold the empty diagonals in the order found.
        if (cles[0].x == 0)
          cles[0] = TPoint{dx, dy};
        else
          cles[1] = TPoint{dx, dy};
      }
      ++ouverts;
    } else {
      if (solides > 0 || ouverts > 0) return 0;
      ++solides;
    }
  }
  return ouverts == 2 ? 2 : 1;
}

namespace {

// The diagonal step shared by the group walks: the diagonal stone is entered when both
// cutting points are empty, or when the one empty cutting point is a self-atari for the
// attacker.
bool diagonalesure(const TPlateau& goban, uint8_t attaquant, int32_t x, int32_t y, int32_t dx,
                   int32_t dy) {
  // The cutting points are (x+dx, y) and (x, y+dy). When both hold stones, the diagonal is not
  // entered.
  const int32_t ax = x + dx, ay = y, bx = x, by = y + dy;
  const bool avide = goban[indice(ax, ay)] == vide;
  const bool bvide = goban[indice(bx, by)] == vide;
  if (avide && bvide) return true;
  if (avide) return testautoatari(goban, attaquant, ax, ay) == 1;
  if (bvide) return testautoatari(goban, attaquant, bx, by) == 1;
  return false;
}

// The orthogonal order of the group walks, which differs from ordrexy.
constexpr int32_t quatre[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // x+1, x-1, y+1, y-1

}  // namespace

bool connexiondeuxyeuxrec(const TPlateau& goban, TCarte& vus, uint8_t defenseur, uint8_t attaquant,
                          int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y) {
  // vus is shared by the whole walk, so each stone is entered once and each empty neighbour is
  // marked once. Attacker stones are neither marked nor entered.
  vus[indice(x, y)] = 1;
  const auto deuxyeux = [&] { return vus[indice(x1, y1)] != 0 && vus[indice(x2, y2)] != 0; };
  for (const auto& d : quatre) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) continue;
    if (goban[i] == vide) {
      vus[i] = 1;
      // The eye points are checked only when an empty point is marked, so the answer comes as soon
      // as the second of them is reached.
      if (deuxyeux()) return true;
    } else if (goban[i] == defenseur) {
      if (connexiondeuxyeuxrec(goban, vus, defenseur, attaquant, x1, y1, x2, y2, nx, ny))
        return true;
    }
  }
  // Diagonal steps are tried after all the orthogonal ones, and only onto unmarked defender
  // stones.
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!surplateau(dx, dy)) continue;
    const int32_t i = indice(dx, dy);
    if (vus[i] != 0 || goban[i] != defenseur) continue;
    if (diagonalesure(goban, attaquant, x, y, d[0], d[1]) &&
        connexiondeuxyeuxrec(goban, vus, defenseur, attaquant, x1, y1, x2, y2, dx, dy))
      return true;
  }
  return false;
}

bool connexiondeuxyeux(const TPlateau& goban, uint8_t defenseur, uint8_t attaquant, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2, int32_t x0, int32_t y0) {
  // Cleared on every call, so marks left by an earlier walk do not block this one.
  static TCarte vus;
  vus = cartezero;
  return connexiondeuxyeuxrec(goban, vus, defenseur, attaquant, x1, y1, x2, y2, x0, y0);
}

namespace {

void groupelie(const TPlateau& goban, TListe libertes, TListe ataris, TCarte& groupe,
               uint8_t couleur, uint8_t attaquant, int32_t x, int32_t y, int32_t& pierres,
               int32_t& chaines) {
  const int32_t ici = indice(x, y);
  // The stone is marked before its neighbours are visited, so the recursion never re-enters it.
  // Liberties are marked too, so each one is listed once.
  groupe[ici] = 1;
  // Only stones with a nonzero count byte add to pierres and chaines.
  if (infochaines[ici].pierres != 0) {
    pierres += infochaines[ici].pierres;
    ++chaines;
  }
  for (const auto& d : quatre) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    const uint8_t v = goban[i];
    if (v == vide) {
      if (groupe[i] == 0) {
        groupe[i] = 1;
        libertes.ajoute(nx, ny);
      }
    } else if (v == couleur) {
      if (groupe[i] == 0)
        groupelie(goban, libertes, ataris, groupe, couleur, attaquant, nx, ny, pierres, chaines);
    } else if (infochaines[i].libertes == 1 && !ataris.pleine()) {
      // A stone is listed once per group stone next to it; the list keeps what fits.
      ataris.ajoute(nx, ny);
    }
  }
  // Diagonals come after all orthogonal steps. A diagonal stone of the colour is joined only when
  // diagonalesure accepts the cut.
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!surplateau(dx, dy)) continue;
    const int32_t i = indice(dx, dy);
    if (groupe[i] != 0 || goban[i] != couleur) continue;
    if (diagonalesure(goban, attaquant, x, y, d[0], d[1]))
      groupelie(goban, libertes, ataris, groupe, couleur, attaquant, dx, dy, pierres, chaines);
  }
}

}  // namespace

void libertesgroupelie(const TPlateau& goban, TListe libertes, TListe ataris, TCarte& groupe,
                       int32_t x, int32_t y, int32_t& pierres, int32_t& chaines) {
  // A negative pierres selects the plain walk, which is given neither pierres nor chaines.
  if (pierres < 0) {
    libertesetatarisvoisins(goban, libertes, ataris, groupe, x, y);
    return;
  }
  const uint8_t c = goban[indice(x, y)];
  // The colour comes from the stone at (x, y), and the attacker is the other colour.
  groupelie(goban, libertes, ataris, groupe, c, autre(c), x, y, pierres, chaines);
}

namespace {

// The false-eye test on one position: `goban` and `chaines` are either the current ones or the
// start position the static test saved.
bool fauxparatari(TPlateau& goban, const TInfoChaines& chaines, bool sauvee, int32_t x, int32_t y,
                  uint8_t defenseur) {
  // The list and the maps belong to the shared state of the static escape test. They are cleared
  // here, so anything left in them before the call is lost.
  fuitestatique::TEtat& e = fuitestatique::etat;
  TListeChaine& liste = e.liste;
  liste.vide();
  e.vus = cartezero;
  // The attacker can play there and is not left in atari.
  const auto jouable = [&](int32_t px, int32_t py) {
    // sauvee picks the tests that read the saved chain table instead of the current position.
    return sauvee ? deuxissuestable(chaines, goban, defenseur, px, py)
                  : jouablesansatari(goban, defenseur, px, py);
  };
  int32_t trouvees = 0;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    // Only defender chains next to (x, y) with exactly two liberties are listed, skipping points
    // already set in e.vus. Their liberties pile up in one list.
    if (goban[i] != defenseur || chaines[i].libertes != 2 || e.vus[i] != 0) continue;
    listelibertesdelachaine(goban, liste, e.vus, v[k].x, v[k].y, 0);
    ++trouvees;
  }
  // If the attacker can play on any such liberty without being left in atari, a wall chain is put
  // in atari and the eye is false.
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (jouable(liste[k].x, liste[k].y)) return true;
  // With fewer than two such chains, the diagonal case below is not tried.
  if (trouvees < 2) return false;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const int32_t px = liste[k].x, py = liste[k].y;
    // Only liberties diagonal to (x, y) are tried: both offsets must be exactly 1.
    if (std::abs(px - x) != 1 || std::abs(py - y) != 1) continue;
    const bool troisissuesici = sauvee ? troisissuestable(chaines, goban, defenseur, px, py)
                                       : troisissues(goban, defenseur, px, py);
    if (troisissuesici) continue;
    // The defender fills the diagonal; its chain's single liberty is the attacker's atari.
    goban[indice(px, py)] = defenseur;
    TCarte& vus = e.vusdiagonale;
    vus = cartezero;
    TPoint seule{};
    chaineseuleliberte(goban, seule, vus, px, py, 0);
    // The diagonal is emptied again before the attacker's move is judged, so jouable sees the
    // unchanged position.
    goban[indice(px, py)] = vide;
    if (seule.x != 0 && seule.x != 1000 && jouable(seule.x, seule.y)) return true;
  }
  return false;
}

}  // namespace

bool oeilfauxparatari(const TCarte& /*groupe*/, TPlateau& goban, int32_t x, int32_t y,
                      int32_t chainesperdues, uint8_t defenseur, uint8_t /*attaquant*/) {
  // With no lost chains, the current board and infochaines are used.
  if (chainesperdues <= 0) return fauxparatari(goban, infochaines, false, x, y, defenseur);
  fuitestatique::TEtat& e = fuitestatique::etat;
  // The saved position must be empty on the eye point; otherwise the point is not judged false.
  if (e.goban[indice(x, y)] != vide) return false;
  return fauxparatari(e.goban, e.chaines, true, x, y, defenseur);
}

}  // namespace moteur
