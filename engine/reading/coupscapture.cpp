// Candidate moves of the capture reading: the zone around the chain, the defender's and the
// attacker's generators inside the horizon, the forcing moves beyond it, the region filter, the
// self-atari ordering and the defender's pre-test. Which moves are tried, in which order and
// under which thresholds is what makes the reading strong or weak.
//
// Every generator keeps a visited map M: a point is appended only when M holds 0 there, so no
// list holds a point twice. A mark 1 in the node's marks map reserves a candidate: the filter
// keeps it whatever its region value.

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/expansions.h"
#include "engine/board/libertesliees.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/captureinterne.h"
#include "engine/reading/fuitestatique.h"
#include "engine/reading/tactique.h"
#include "engine/reading/yeux.h"

namespace moteur::capture {

namespace {

bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// Reads the count kept in infochaines for the chain through (x, y), so it is only right while
// infochaines matches the board being read.
uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }

// Walk order of the recursive walks: x + 1, x - 1, y + 1, y - 1 with their direction codes.
constexpr int32_t pas[4][3] = {{1, 0, 1}, {-1, 0, 3}, {0, 1, 2}, {0, -1, 4}};
// Maps a direction code to the opposite one: 1 (x + 1) to 3 (x - 1), 2 (y + 1) to 4 (y - 1). Slot
// 0 is unused because depuis 0 marks a walk's start. The walks skip the step leading back to where
// they came from.
constexpr int32_t inverse[5] = {0, 3, 4, 1, 2};
constexpr int32_t quatre[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Scratch of the generators; static storage.
TCarte M{};
// Scratch of zoneautourdelachaine: vuszone is its visited map, and a point marked in K by
// chainemarquepierreslibertes1 is never recorded into the zone.
TCarte vuszone{}, K{};
// faibles is filled by libertesetvoisinsfaiblescarte at the start of each generator and read by
// libertesdesfaibles; autrespierres collects the defender stones that zoneflood meets.
TListeCoords<361> faibles{}, autrespierres{};

// Appends (x, y) when unmarked in M, and marks it.
void ajoutesinouveau(TListe liste, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  // A point already in M, or a full list, is left untouched; the point is marked only when it is
  // really appended.
  if (M[i] != 0 || liste.pleine()) return;
  M[i] = 1;
  liste.ajoute(x, y);
}

void marqueko(const TPoint& p) {
  // x == 0 means no ko. Marking the ko point in M keeps every later generator from appending it.
  if (p.x != 0) M[indice(p.x, p.y)] = 1;
}

// The liberties reached from the weak attacker stones next to the chain.
void libertesdesfaibles(const TPlateau& goban, TListe liste, int32_t u, bool defenseur) {
  for (int32_t k = 1; k <= faibles.nombre(); ++k) {
    const int32_t sx = faibles[k].x, sy = faibles[k].y;
    if (goban[indice(sx, sy)] == vide) continue;
    // Near the root (depth 2 or less), each weak stone gets chainelibertesetprenables. Deeper, a
    // two-liberty chain gives its liberties, but on the defender's side only down to depth 4, and
    // a chain in atari gives chainesenatarilibertes. Chains with other liberty counts add nothing.
    if (u <= 2) {
      chainelibertesetprenables(goban, liste, M, sx, sy, 0);
    } else if (libertes(sx, sy) == 2) {
      if (!defenseur || u <= 4) listelibertesdelachaine(goban, liste, M, sx, sy, 0);
    } else if (libertes(sx, sy) == 1) {
      chainesenatarilibertes(goban, liste, M, sx, sy, 0);
    }
  }
}

// Liberties of the chains in atari reached from the stones of the line that are still on the
// board in atari (levels 5 and up).
void coupsdelaligneenatari(const TPlateau& goban, TListe liste, int32_t u, const TContexte& c) {
  // Runs only from level 5 up and below the root. sequence[1..u-1] holds the moves that led to
  // this node.
  if (niveaureel < 5 || u <= 1) return;
  for (int32_t d = 1; d < u; ++d) {
    const TPoint p = c.sequence[d];
    if (p.x == 0) continue;
    const int32_t i = indice(p.x, p.y);
    if (goban[i] == vide || infochaines[i].libertes != 1 || M[i] != 0) continue;
    chainesenatarilibertes(goban, liste, M, p.x, p.y, 0);
  }
}

// Eye completion: a listed point with a single empty neighbour E, all its other neighbours
// defender stones, brings E in (reserved).
void completeyeux(const TPlateau& goban, TCarte& marques, TListe liste, const TContexte& c,
                  bool defense, const TPoint& ko, const TPoint& koaudessus) {
  // The count is fixed first, so the points this loop appends are not examined in turn.
  const int32_t n0 = liste.nombre();
  for (int32_t k = 1; k <= n0; ++k) {
    const int32_t px = liste[k].x, py = liste[k].y;
    TPoint e{};
    if (!uniquevidevoisin(goban, c.defenseur, px, py, e)) continue;
    if (defense && !pointnoncontroleparvivants(goban, c.attaquant, px, py)) continue;
    const int32_t i = indice(e.x, e.y);
    // A new E is appended and reserved. When E is already in M (listed, walked or a ko point), it
    // is only reserved, unless it is the ko point or, for the defender, the ko above. Ko points
    // therefore never get a reservation here.
    if (M[i] == 0) {
      // With a full list, E is neither appended nor reserved.
      if (liste.pleine()) continue;
      liste.ajoute(e.x, e.y);
      M[i] = 1;
      marques[i] = 1;
    } else if (!(e == ko) && !(defense && e == koaudessus)) {
      marques[i] = 1;
    }
  }
}

// Floods the clipped 5 by 5 box from (x, y) through empty and defender points alike; an attacker
// stone is marked visited and stops the flood. Empty points with a B value at most seuil are
// recorded into the list, and defender stones into autrespierres.
void zoneflood(const TPlateau& goban, const TCarte& B, TListe liste, int32_t seuil, int32_t x1,
               int32_t x2, int32_t y1, int32_t y2, uint8_t attaquant, uint8_t defenseur, int32_t x,
               int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vuszone[ici] = 1;
  // Corners of the clipped box, and points marked in K, are crossed but not recorded. Example: for
  // a chain at (1, 1) on 19 by 19, the box is 1..3 by 1..3, with corners (1, 1), (1, 3), (3, 1)
  // and (3, 3).
  const bool coin = (x == x1 || x == x2) && (y == y1 || y == y2);
  if (!coin && K[ici] == 0) {
    if (goban[ici] == vide && B[ici] <= seuil)
      ajoutebornee(liste, x, y);
    else if (goban[ici] == defenseur)
      ajoutebornee(autrespierres, x, y);
  }
  for (const auto& p : pas) {
    if (depuis != 0 && p[2] == inverse[depuis]) continue;
    const int32_t nx = x + p[0], ny = y + p[1];
    if (nx < x1 || nx > x2 || ny < y1 || ny > y2) continue;
    const int32_t i = indice(nx, ny);
    if (vuszone[i] != 0) continue;
    if (goban[i] == attaquant) {
      vuszone[i] = 1;
      continue;
    }
    zoneflood(goban, B, liste, seuil, x1, x2, y1, y2, attaquant, defenseur, nx, ny, p[2]);
  }
}

// Walks the whole chain of the stone at (x, y), not bounded by the box, and records each unvisited
// empty neighbour with B at most seuil that is not in K. Visiting through vuszone adds each
// liberty once.
void libertesautrechaine(const TPlateau& goban, const TCarte& B, TListe liste, int32_t seuil,
                         int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vuszone[ici] = 1;
  const uint8_t c = goban[ici];
  for (const auto& p : pas) {
    if (depuis != 0 && p[2] == inverse[depuis]) continue;
    const int32_t nx = x + p[0], ny = y + p[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (vuszone[i] != 0) continue;
    if (goban[i] == vide) {
      vuszone[i] = 1;
      if (B[i] <= seuil && K[i] == 0) ajoutebornee(liste, nx, ny);
    } else if (goban[i] == c) {
      libertesautrechaine(goban, B, liste, seuil, nx, ny, p[2]);
    }
  }
}

}  // namespace

void zoneautourdelachaine(const TCarte& B, const TPlateau& goban, TListe liste, int32_t seuil,
                          int32_t x, int32_t y) {
  const int32_t n = taille();
  // The box reaches two points on each side of (x, y) and is clipped to the board, so it spans
  // from 3 by 3 in a corner to 5 by 5.
  const int32_t x1 = std::max(x - 2, 1), x2 = std::min(x + 2, n);
  const int32_t y1 = std::max(y - 2, 1), y2 = std::min(y + 2, n);
  const uint8_t defenseur = goban[indice(x, y)];
  const uint8_t attaquant = defenseur == noir ? blanc : noir;
  K = cartezero;
  chainemarquepierreslibertes1(defenseur, goban, K, x, y, 0);
  vuszone = cartezero;
  autrespierres.vide();
  zoneflood(goban, B, liste, seuil, x1, x2, y1, y2, attaquant, defenseur, x, y, 0);
  // vuszone is reset to just the listed points, so the liberty walks do not append a zone point
  // again. A defender stone whose chain was already walked from an earlier entry is skipped,
  // because that walk marked it.
  vuszone = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k) vuszone[indice(liste[k].x, liste[k].y)] = 1;
  for (int32_t k = 1; k <= autrespierres.nombre(); ++k) {
    const int32_t sx = autrespierres[k].x, sy = autrespierres[k].y;
    if (vuszone[indice(sx, sy)] == 0) libertesautrechaine(goban, B, liste, seuil, sx, sy, 0);
  }
}

// A recursive chain walk. Each liberty and each weak stone is marked in vus and recorded once.
// Other-colour stones with more than 2 liberties stay unmarked and are tested again from any other
// chain stone. Two stones of the same weak chain are both recorded.
void libertesetvoisinsfaiblescarte(const TPlateau& goban, TListe liste, TListe weak, TCarte& vus,
                                   int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t c = goban[ici];
  for (const auto& p : pas) {
    if (depuis != 0 && p[2] == inverse[depuis]) continue;
    const int32_t nx = x + p[0], ny = y + p[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) continue;
    if (goban[i] == vide) {
      vus[i] = 1;
      ajoutebornee(liste, nx, ny);
    } else if (goban[i] == c) {
      libertesetvoisinsfaiblescarte(goban, liste, weak, vus, nx, ny, p[2]);
    } else if (infochaines[i].libertes <= 2) {
      vus[i] = 1;
      ajoutebornee(weak, nx, ny);
    }
  }
}

void generedefenses(TCarte& marques, TListe liste, int32_t precy, int32_t precx, int32_t u,
                    TPoint ko, TPoint koaudessus, TContexte& c) {
  const TPlateau& goban = *c.goban;
  const int32_t x0 = c.x0, y0 = c.y0;
  liste.vide();
  M = cartezero;
  marqueko(ko);
  marqueko(koaudessus);

  // A chain in atari gets only the coupsfuite escapes, and the first one is reserved. At depth 2
  // or less, urgents takes the whole of M. The early return skips every other generator.
  if (libertes(x0, y0) == 1) {
    coupsfuite(goban, liste, M, x0, y0, 0);
    if (liste.nombre() > 0) marques[indice(liste[1].x, liste[1].y)] = 1;
    if (u <= 2) c.urgents = M;
    return;
  }
  // Needs the capture table and either a level above 9 or at least two plies left before the
  // horizon. Example: limite 10 allows u up to 8. M is then rebuilt from only the ko points and
  // the listed escapes, so the chain walk below starts clean.
  if (tablecaptureactive != 0 && (niveaureel > 9 || u <= c.limite - 2)) {
    if (u <= 2)
      coupsfuitechaineliee2(goban, liste, M, x0, y0);
    else
      coupsfuitechaineliee(goban, liste, M, x0, y0);
    M = cartezero;
    marqueko(ko);
    marqueko(koaudessus);
    for (int32_t k = 1; k <= liste.nombre(); ++k) M[indice(liste[k].x, liste[k].y)] = 1;
  }
  faibles.vide();
  // From here, M holds the chain's stones, its liberties and the weak attacker stones next to it.
  libertesetvoisinsfaiblescarte(goban, liste, faibles, M, x0, y0, 0);

  // Points that join the chain to another defender chain are reserved.
  if (u <= 6) {
    for (int32_t k = 1; k <= liste.nombre(); ++k) {
      const int32_t px = liste[k].x, py = liste[k].y;
      bool chaine = false, autre = false;
      for (const auto& d : quatre) {
        const int32_t nx = px + d[0], ny = py + d[1];
        if (!surplateau(nx, ny) || goban[indice(nx, ny)] != c.defenseur) continue;
        if (M[indice(nx, ny)] != 0)
          chaine = true;
        else
          autre = true;
      }
      if (chaine && autre) marques[indice(px, py)] = 1;
    }
  }
  libertesdesfaibles(goban, liste, u, true);
  if (u <= 6)
    for (int32_t k = 1; k <= c.zone.nombre(); ++k)
      if (goban[indice(c.zone[k].x, c.zone[k].y)] == vide)
        ajoutesinouveau(liste, c.zone[k].x, c.zone[k].y);

  // Answers to the attacker's last move.
  if (precx != 0) {
    const int32_t i = indice(precx, precy);
    // The attacker's last stone is in atari and was not yet walked: its one liberty, the capture,
    // is added.
    if (M[i] == 0 && goban[i] != vide && infochaines[i].libertes == 1) {
      // Walked on M, so the stones of that chain count as handled for the later steps.
      TPoint derniere{};
      chainepremiereliberte(goban, derniere, M, precx, precy, 0);
      if (derniere.x != 0) ajoutesinouveau(liste, derniere.x, derniere.y);
    }
    // Up to depth 4, every empty neighbour of the attacker's last move is reserved, even when
    // ajoutesinouveau skips it because M already holds it.
    if (u <= 4) {
      for (const auto& d : quatre) {
        const int32_t nx = precx + d[0], ny = precy + d[1];
        if (!surplateau(nx, ny) || goban[indice(nx, ny)] != vide) continue;
        ajoutesinouveau(liste, nx, ny);
        marques[indice(nx, ny)] = 1;
      }
    }
  }
  if (tablecaptureactive != 0)
    ajoutecoinsproches(M, marques, goban, c.attaquant, c.defenseur, liste);

  // urgents is rebuilt at depth 2 or less: a listed point is urgent when a neighbour is a stone of
  // either colour in atari, or an attacker stone with 2 liberties.
  if (u <= 2) {
    c.urgents = cartezero;
    for (int32_t k = 1; k <= liste.nombre(); ++k) {
      const int32_t px = liste[k].x, py = liste[k].y;
      for (const auto& d : quatre) {
        const int32_t nx = px + d[0], ny = py + d[1];
        if (!surplateau(nx, ny)) continue;
        const int32_t i = indice(nx, ny);
        const uint8_t l = infochaines[i].libertes;
        if ((goban[i] != vide && l == 1) || (goban[i] == c.attaquant && l == 2)) {
          c.urgents[indice(px, py)] = 1;
          break;
        }
      }
    }
  }
  coupsdelaligneenatari(goban, liste, u, c);
  completeyeux(goban, marques, liste, c, true, ko, koaudessus);
}

void genereattaques(TCarte& marques, TListe liste, TPoint ko, int32_t precy, int32_t precx,
                    int32_t u, TContexte& c) {
  const TPlateau& goban = *c.goban;
  const int32_t x0 = c.x0, y0 = c.y0;
  liste.vide();
  M = cartezero;
  marqueko(ko);
  faibles.vide();
  // Here the weak stones are attacker stones next to the chain, so libertesdesfaibles adds the
  // points that would save them.
  libertesetvoisinsfaiblescarte(goban, liste, faibles, M, x0, y0, 0);
  const int32_t libs = libertes(x0, y0);
  // The chain's first two liberties, taken before other generators extend the list.
  const TPoint l1 = liste.nombre() >= 1 ? liste[1] : TPoint{};
  const TPoint l2 = liste.nombre() >= 2 ? liste[2] : TPoint{};
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const int32_t px = liste[k].x, py = liste[k].y;
    // With 2 liberties or fewer, every liberty is reserved. Otherwise a liberty is reserved only
    // when it touches a defender stone not in M, that is, another defender chain it could connect
    // to.
    bool reserve = libs <= 2;
    for (int32_t d = 0; d < 4 && !reserve; ++d) {
      const int32_t nx = px + quatre[d][0], ny = py + quatre[d][1];
      reserve =
          surplateau(nx, ny) && goban[indice(nx, ny)] == c.defenseur && M[indice(nx, ny)] == 0;
    }
    if (reserve) marques[indice(px, py)] = 1;
  }
  libertesdesfaibles(goban, liste, u, false);

  // Answers to the defender's last move, when it is not part of the chain.
  if (precx != 0 && M[indice(precx, precy)] == 0 && goban[indice(precx, precy)] != vide) {
    const uint8_t l = libertes(precx, precy);
    if (l == 1) {
      TPoint derniere{};
      chainepremiereliberte(goban, derniere, M, precx, precy, 0);
      if (derniere.x != 0) ajoutesinouveau(liste, derniere.x, derniere.y);
    } else if (l == 2 || (l == 3 && u < 5)) {
      listelibertesdelachaine(goban, liste, M, precx, precy, 0);
    }
    // Tested again after the walks above, which write into M.
    if (M[indice(precx, precy)] == 0) {
      for (const auto& d : quatre) {
        const int32_t nx = precx + d[0], ny = precy + d[1];
        if (!surplateau(nx, ny) || goban[indice(nx, ny)] != vide) continue;
        ajoutesinouveau(liste, nx, ny);
        marques[indice(nx, ny)] = 1;
      }
    }
  }
  // With the chain in atari and a ko, the empty points around its liberty and the ko point are
  // added; with no ko and two liberties, those around both liberties.
  if (libs == 1 && ko.x != 0 && l1.x != 0)
    ajoutevidesautourde2points(M, goban, liste, l1.x, l1.y, ko.x, ko.y);
  else if (libs == 2 && ko.x == 0 && l2.x != 0)
    ajoutevidesautourde2points(M, goban, liste, l1.x, l1.y, l2.x, l2.y);
  for (int32_t k = 1; k <= c.zone.nombre(); ++k)
    if (goban[indice(c.zone[k].x, c.zone[k].y)] == vide)
      ajoutesinouveau(liste, c.zone[k].x, c.zone[k].y);

  if (tablecaptureactive != 0 && (niveaureel > 9 || u <= c.limite - 2)) {
    demarquelachainesiun(goban, M, x0, y0, 0);
    if (u <= 2)
      coupsfuitechaineliee2(goban, liste, M, x0, y0);
    else
      coupsfuitechaineliee(goban, liste, M, x0, y0);
    // Before depth 6, the whole board is scanned for empty points not in M that
    // pointdiagonalchaine accepts against M.
    if (u < 6) {
      const int32_t n = taille();
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (goban[indice(x, y)] == vide && M[indice(x, y)] == 0 &&
              pointdiagonalchaine(goban, c.defenseur, M, x, y))
            ajoutesinouveau(liste, x, y);
    }
  }
  coupsdelaligneenatari(goban, liste, u, c);
  // The ko above is passed as no point, so only the current ko is kept from reservation.
  completeyeux(goban, marques, liste, c, false, ko, TPoint{});
}

void ajoutecoinsproches(TCarte& vus, TCarte& marques, const TPlateau& goban, uint8_t attaquant,
                        uint8_t defenseur, TListe liste) {
  const int32_t n = taille();
  if (n < 3) return;
  // Each corner with its unit steps along x and y towards the board.
  const int32_t coins[4][4] = {{1, 1, 1, 1}, {1, n, 1, -1}, {n, n, -1, -1}, {n, 1, -1, 1}};
  for (const auto& k : coins) {
    const int32_t cx = k[0], cy = k[1], sx = k[2], sy = k[3];
    const int32_t e1 = indice(cx + sx, cy), e2 = indice(cx, cy + sy);
    const int32_t f1 = indice(cx + 2 * sx, cy), f2 = indice(cx, cy + 2 * sy);
    const int32_t d = indice(cx + sx, cy + sy);
    // A corner is considered only when a point two away along an edge, or the diagonal, holds
    // exactly 1 in vus; other values do not count.
    if (vus[f1] != 1 && vus[f2] != 1 && vus[d] != 1) continue;
    if (goban[e1] == attaquant || goban[e2] == attaquant) continue;
    if (goban[indice(cx, cy)] == defenseur) continue;
    // The edge neighbours of the corner are appended and reserved when empty, not yet in vus, and
    // the list has room.
    for (const TPoint e : {TPoint{cx + sx, cy}, TPoint{cx, cy + sy}}) {
      const int32_t i = indice(e.x, e.y);
      if (goban[i] != vide || vus[i] != 0 || liste.pleine()) continue;
      liste.ajoute(e.x, e.y);
      vus[i] = 1;
      marques[i] = 1;
    }
  }
}

// For each side x + 1 and x - 1 that is on the board and not held by couleur, the two diagonals on
// that side are checked. A marked stone of couleur counts, and one is enough on an edge point, two
// elsewhere. Example: at (5, 5) with (6, 5) empty, marked stones at (6, 6) and (6, 4) give true.
bool pointdiagonalchaine(const TPlateau& goban, uint8_t couleur, const TCarte& carte, int32_t x,
                         int32_t y) {
  const bool bord = pointsdubord[indice(x, y)] != 0;
  int32_t trouves = 0;
  for (const int32_t sx : {1, -1}) {
    if (!surplateau(x + sx, y) || goban[indice(x + sx, y)] == couleur) continue;
    for (const int32_t sy : {1, -1}) {
      if (!surplateau(x + sx, y + sy)) continue;
      const int32_t i = indice(x + sx, y + sy);
      if (goban[i] != couleur || carte[i] == 0) continue;
      if (bord || ++trouves >= 2) return true;
    }
  }
  return false;
}

void coupsforcesauhorizon(const TPlateau& goban, TCarte& marques, int32_t u, TListe liste,
                          const std::array<TPoint, tailleparprofondeur>& sequence,
                          int32_t /*inutilise*/, TPoint koaudessus, TPoint ko, uint8_t joueur,
                          uint8_t defenseur, int32_t x0, int32_t y0, int32_t limite) {
  liste.vide();
  M = cartezero;
  marqueko(ko);
  // Only moves from depth limite - 3 to u - 1 are examined. Example: limite 10 and u 12 give
  // depths 7 to 11.
  const int32_t debut = std::max(limite - 3, 1);
  if (joueur == defenseur) {
    if (koaudessus.x != 0) marques[indice(koaudessus.x, koaudessus.y)] = 1;
    if (niveaureel > 7) chainelibertesvoisinsatari(goban, liste, M, x0, y0, 0);
    // The moves at even depths from 2 to u - 2 are marked in M, so the scan below skips them.
    for (int32_t d = 2; d <= u - 2; d += 2)
      if (sequence[d].x != 0) M[indice(sequence[d].x, sequence[d].y)] = 1;
    for (int32_t d = debut; d < u; ++d) {
      const TPoint p = sequence[d];
      if (p.x == 0) continue;
      const int32_t i = indice(p.x, p.y);
      // Attacker stones in atari give their one liberty. vus keeps these walks apart from M, so
      // only the chosen liberty goes into M.
      if (goban[i] == vide || goban[i] == defenseur || infochaines[i].libertes != 1 || M[i] != 0)
        continue;
      static TCarte vus;
      vus = cartezero;
      TPoint derniere{};
      chainepremiereliberte(goban, derniere, vus, p.x, p.y, 0);
      if (derniere.x != 0) ajoutesinouveau(liste, derniere.x, derniere.y);
    }
  } else {
    if (niveaureel > 7) chainecapturesvoisines(goban, liste, M, x0, y0, 0);
    for (int32_t d = debut; d < u; ++d) {
      const TPoint p = sequence[d];
      if (p.x == 0) continue;
      const int32_t i = indice(p.x, p.y);
      if (goban[i] == vide || infochaines[i].libertes != 1 || M[i] != 0) continue;
      chainesenatarilibertes(goban, liste, M, p.x, p.y, 0);
    }
  }
  // Every forcing candidate is reserved, so the region filter keeps it.
  for (int32_t k = 1; k <= liste.nombre(); ++k) marques[indice(liste[k].x, liste[k].y)] = 1;
}

bool dernierscoupsenatari(const TPlateau& goban, uint8_t couleur, int32_t limite,
                          int32_t /*inutilise*/,
                          const std::array<TPoint, tailleparprofondeur>& sequence) {
  // Only depths limite - 1 and limite - 3 are checked, and those outside the table are skipped.
  // Example: limite 2 checks depth 1 only.
  for (const int32_t d : {limite - 1, limite - 3}) {
    if (d < 1 || d >= tailleparprofondeur) continue;
    const TPoint p = sequence[d];
    if (p.x == 0) continue;
    const int32_t i = indice(p.x, p.y);
    if (goban[i] == couleur && infochaines[i].libertes == 1) return true;
  }
  return false;
}

bool voisinfaibleniveau(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Below level 6, voisinfaible decides. From level 6, the test is true for a neighbour chain with
  // 1 or 2 liberties of either colour, or 3 liberties when it is of couleur.
  if (niveaureel < 6) return voisinfaible(goban, x, y);
  for (const auto& d : quatre) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (goban[i] == vide) continue;
    const uint8_t l = infochaines[i].libertes;
    if (l == 1 || l == 2 || (l == 3 && goban[i] == couleur)) return true;
  }
  return false;
}

void filtrecoupsparregion(const TPlateau& goban, const TCarte& region, TCarte& marques,
                          int32_t seuil, TListe liste, uint8_t couleur) {
  // The list is compacted in place, keeping its order, and the new count goes into liste[0].x. A
  // region value of 0 never keeps a move on its own. Example: with seuil 3, value 2 is kept; value
  // 5 is kept only if marked or next to a weak chain. Kept moves are marked, so later filters keep
  // them too.
  int32_t garde = 0;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    const int32_t i = indice(p.x, p.y);
    if ((region[i] >= 1 && region[i] <= seuil) || marques[i] != 0 ||
        voisinfaibleniveau(goban, couleur, p.x, p.y)) {
      liste[++garde] = p;
      marques[i] = 1;
    }
  }
  liste[0].x = garde;
}

void trisansautoatari(const TPlateau& goban, TPoint /*tueur*/, TListe liste, uint8_t /*joueur*/,
                      uint8_t autre, int32_t /*u*/) {
  const int32_t n = liste.nombre();
  if (n < 2) return;
  // The copy, count included, is needed because writing into the list would overwrite entries not
  // yet read. Playable moves keep their order at the front; the others fill from the back, so
  // their order is reversed. Lists under two entries are left as they are.
  static TCandidats copie;
  for (int32_t k = 0; k <= n; ++k) copie[k] = liste[k];
  int32_t devant = 1, derriere = n;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint p = copie[k];
    if (jouablesansatari(goban, autre, p.x, p.y))
      liste[devant++] = p;
    else
      liste[derriere--] = p;
  }
}

void pointsclesapresprise(const TPlateau& gobancopie, const TInfoChaines& chainescopie,
                          TListe listec, int32_t x, int32_t y) {
  static TInfoChaines sauvees;
  static TCarte vus;
  static TListeCoords<361> points, faiblesprise;
  // infochaines is swapped for the start position's copy during the walks, so the liberty counts
  // match gobancopie, and it is restored at the end.
  sauvees = infochaines;
  infochaines = chainescopie;
  vus = cartezero;
  points.vide();
  faiblesprise.vide();
  libertesetvoisinsfaibles(gobancopie, points, faiblesprise, vus, x, y, 0);
  // Weak neighbours with 2 liberties give their liberties, and those in atari give
  // chainesenatarilibertes. Everything collected goes into listec until it is full.
  for (int32_t k = 1; k <= faiblesprise.nombre(); ++k) {
    const int32_t sx = faiblesprise[k].x, sy = faiblesprise[k].y;
    if (infochaines[indice(sx, sy)].libertes == 2)
      listelibertesdelachaine(gobancopie, points, vus, sx, sy, 0);
    else if (infochaines[indice(sx, sy)].libertes == 1)
      chainesenatarilibertes(gobancopie, points, vus, sx, sy, 0);
  }
  for (int32_t k = 1; k <= points.nombre(); ++k) {
    if (listec.pleine()) break;
    ajoutecoup(points[k].x, points[k].y, listec);
  }
  infochaines = sauvees;
}

bool defenseparcapturevoisin(TPlateau& goban, const TCarte& chaine, int32_t u, uint8_t attaquant,
                             uint8_t defenseur, const TCarte& A, int32_t& score, TPoint defense) {
  // Reading depth and width shrink with u: depth 8 up to u 2, then 6, 5, and 2 beyond u 6; width 3
  // up to u 6, else 2.
  const int32_t profondeur = u <= 2 ? 8 : u <= 4 ? 6 : u <= 6 ? 5 : 2;
  const int32_t largeur = u <= 6 ? 3 : 2;
  static TCarte vus;
  static TListeCoords<361> points;
  vus = cartezero;
  points.vide();
  const int32_t ip = indice(defense.x, defense.y);
  for (const auto& d : quatre) {
    const int32_t qx = defense.x + d[0], qy = defense.y + d[1];
    if (!surplateau(qx, qy)) continue;
    const int32_t iq = indice(qx, qy);
    if (goban[iq] != attaquant || infochaines[iq].libertes > 2 || pionsmorts[iq] != 0) continue;
    // From depth 5 on, both the defence point and the attacker stone must lie in the map; before
    // that, either is enough.
    const bool porte =
        u >= 5 ? (chaine[ip] != 0 && chaine[iq] != 0) : (chaine[ip] != 0 || chaine[iq] != 0);
    if (!porte || vus[iq] != 0) continue;
    if (lecturetactique(goban, qx, qy, profondeur, largeur, defenseur, coupnul))
      listelibertesdelachaine(goban, points, vus, qx, qy, 0);
  }
  if (points.nombre() == 0) return false;
  static TPlateau gobansauve;
  static TInfoChaines chainessauvees;
  static TListeChaine captures;
  gobansauve = goban;
  chainessauvees = infochaines;
  // The defender fills every collected liberty at once. generecoupscapture then judges the chain,
  // and the board and infochaines are put back from their saved copies.
  for (int32_t k = 1; k <= points.nombre(); ++k)
    jouecoupmajlibertes(captures, goban, points[k].x, points[k].y, defenseur, attaquant);
  // The read chain is taken from the global contexte, not from a parameter.
  int32_t categorie = 0, x0 = contexte.x0, y0 = contexte.y0, px = defense.x, py = defense.y;
  const bool sauf = generecoupscapture(goban, x0, y0, px, py, score, categorie, A);
  goban = gobansauve;
  infochaines = chainessauvees;
  return sauf;
}

void pretestdefenses(TCarte& marques, TCarte& verdicts, const TCarte& A, TPlateau& goban,
                     const TPlateau& gobancopie, const TInfoChaines& chainescopie, uint8_t& pretest,
                     int32_t /*notation*/, TListe liste, uint8_t defenseur, uint8_t attaquant,
                     const std::array<TPoint, tailleparprofondeur>& sequence, int32_t /*inutilise*/,
                     TListe listec, TPoint& tueur, int32_t u, int32_t x0, int32_t y0) {
  pretest = 0;
  const int32_t n = liste.nombre();
  if (n < 2) return;
  // Static storage: the pre-test does not recurse into the reading.
  static TInfoChaines sauvees;
  static TCarte W, anciens;
  static TListeChaine captures;
  static std::array<int32_t, TCandidats::capacite + 1> scores;
  sauvees = infochaines;
  // The map W, and with it the capture-neighbour test, is built only at depth 6 or less and when
  // the chain has at least 3 liberties.
  const bool carte = u <= 6 && libertes(x0, y0) >= 3;
  if (carte) {
    W = cartezero;
    marquechaineetvoisinsfaibles(goban, W, x0, y0);
  }
  bool notee = false;
  int32_t legaux = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint P = liste[k];
    const int32_t ip = indice(P.x, P.y);
    // Defender stones in atari next to P before the move: what the move saves.
    const int32_t ensauvees =
        goban[ip] == vide ? pierrescapturees(infochaines, goban, P.x, P.y, defenseur) : 0;
    jouecoupmajlibertes(captures, goban, P.x, P.y, defenseur, attaquant);
    if (goban[ip] != defenseur) {
      // A move that leaves no defender stone on P scores -100 and is not counted in legaux.
      scores[static_cast<size_t>(k)] = -100;
      continue;
    }
    ++legaux;
    const int32_t prises = captures.nombre();
    // pionsmorts is saved because the attacker stones of the line from depth 1 to u - 1 are
    // flagged dead for the static judgement, then restored.
    anciens = pionsmorts;
    for (int32_t d = 1; d < u; ++d) {
      const TPoint p = sequence[d];
      if (p.x != 0 && goban[indice(p.x, p.y)] == attaquant) pionsmorts[indice(p.x, p.y)] = 1;
    }
    int32_t score = 0, categorie = 0, cx = x0, cy = y0, px = P.x, py = P.y;
    if (generecoupscapture(goban, cx, cy, px, py, score, categorie, A)) pretest = 1;
    // Category 0 is stored as 5, so a 0 in verdicts means the move was not tested. Category 4
    // reserves the move.
    verdicts[ip] = static_cast<uint8_t>(categorie == 0 ? 5 : categorie);
    if (categorie == 4 && marques[ip] == 0) marques[ip] = 1;
    // Tried only while no defence has been found safe, the verdict is not 3, and W was built. Only
    // the first qualifying attacker neighbour is tested, because of the break.
    if (pretest == 0 && verdicts[ip] != 3 && carte) {
      for (const auto& d : quatre) {
        const int32_t qx = P.x + d[0], qy = P.y + d[1];
        if (!surplateau(qx, qy)) continue;
        const int32_t iq = indice(qx, qy);
        if (goban[iq] != attaquant || infochaines[iq].libertes > 2 || pionsmorts[iq] != 0) continue;
        const bool porte = u >= 5 ? (W[ip] != 0 && W[iq] != 0) : (W[ip] != 0 || W[iq] != 0);
        if (!porte) continue;
        int32_t s = 0;
        if (defenseparcapturevoisin(goban, W, u, attaquant, defenseur, A, s, P)) pretest = 1;
        break;
      }
    }
    pionsmorts = anciens;
    int32_t& s = scores[static_cast<size_t>(k)];
    if (pretest == 0) {
      s = score;
      // Example: static score 10, with 2 attacker stones captured and 1 defender stone saved,
      // gives 13. With no capture, a self-atari on a chain of 4 stones gives 10 - 4 = 6.
      if (prises > 0)
        s += ensauvees + prises;
      else if (infochaines[ip].libertes == 1)
        s -= infotaillechaine(goban, P.x, P.y);
      else
        s += ensauvees;
      if (s != 0) notee = true;
    }
    // The move is undone by restoring infochaines, emptying P and putting the captured attacker
    // stones back. This needs the capture list from jouecoupmajlibertes.
    infochaines = sauvees;
    goban[ip] = vide;
    for (int32_t j = 1; j <= prises; ++j) goban[indice(captures[j].x, captures[j].y)] = attaquant;
    if (pretest != 0) {
      for (int32_t j = 1; j <= prises; ++j) {
        // Key points come only from the first captured stone that also stood on the start board.
        if (gobancopie[indice(captures[j].x, captures[j].y)] != attaquant) continue;
        pointsclesapresprise(gobancopie, chainescopie, listec, captures[j].x, captures[j].y);
        break;
      }
      // A safe defence becomes the killer, and the loop stops with the list unsorted.
      tueur = P;
      return;
    }
  }
  // Sorting happens only when some score is nonzero and at least two moves were legal.
  if (!notee || legaux <= 1) return;
  trielistecoups(liste, std::span<int32_t>(scores.data(), static_cast<size_t>(n) + 1));
  // At level 7 or below, deeper than 4, the list is cut after the last position whose slot in
  // scores, read after trielistecoups, is above 0.
  if (niveaureel <= 7 && u > 4) {
    int32_t m = liste.nombre();
    while (m > 0 && scores[static_cast<size_t>(m)] <= 0) --m;
    liste[0].x = m;
  }
}

}  // namespace moteur::capture
