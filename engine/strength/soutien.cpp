// Support routines of the group-strength criteria.

#include "engine/strength/soutien.h"

#include "engine/board/autoatari.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/influence.h"
#include "engine/board/jeu.h"
#include "engine/board/voisins.h"
#include "engine/reading/tactique.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::autrecouleur;
using force::chaquepoint;
using force::surplateau;
using force::voisinsmarche;

// ---------------------------------------------------------------------------
// Area extension.

void etendzonecouleur(const TPlateau& goban, uint8_t couleur, uint8_t adversaire, int32_t pas) {
  // Seeds the marks from the territory and influence maps: a point counts when either of them
  // holds `couleur`.
  TCarte marques = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    marques[i] = carteterritoire[i] == couleur || carteinfluence[i] == couleur ? 1 : 0;
    return false;
  });
  TCarte copie = marques;
  // This pass reads only `copie`, so a point marked here cannot help mark its neighbour in the
  // same pass.
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] == vide && deuxvoisinsmarques(copie, goban, x, y)) marques[i] = 1;
    return false;
  });
  // Each step grows only from the marks of the step before.
  for (int32_t k = 0; k < pas; ++k) {
    copie = marques;
    chaquepoint([&](int32_t x, int32_t y, int32_t i) {
      if (distanceaubord[i] <= 2 && goban[i] == vide && marques[i] == 0 &&
          voisinmarque3(copie, goban, x, y) && !voisindecouleur(goban, adversaire, x, y))
        marques[i] = 1;
      return false;
    });
  }
  // Marks are only ever added to `carteterritoire`; points already holding another value are
  // overwritten, and no point is cleared.
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (marques[i] != 0) carteterritoire[i] = couleur;
    return false;
  });
}

// ---------------------------------------------------------------------------
// Trial-stone link count.

namespace {

// Floods the stones of `couleur` that can be reached from the trial point on a copied board. `vus`
// keeps any stone from being counted twice, and `compteur` includes the starting stone.
struct Reliees {
  const TPlateau& copie;
  const TCarte& masque;
  uint8_t couleur;
  uint8_t autre;
  TCarte vus = cartezero;
  int32_t compteur = 0;

  // A stone joins the flood only when it is on the board, not yet visited, of the flooding colour
  // and set in `masque`.
  bool entre(int32_t x, int32_t y) const {
    if (!surplateau(x, y)) return false;
    const int32_t i = indice(x, y);
    return vus[i] == 0 && copie[i] == couleur && masque[i] != 0;
  }
  // A cutting point the enemy can fill safely breaks a diagonal.
  bool coupuresure(int32_t x, int32_t y) const {
    return copie[indice(x, y)] == vide && testautoatari(copie, autre, x, y) != 0;
  }
  // A diagonal step is followed when both shared points are empty, or when either shared point
  // passes `coupuresure`.
  bool diagonalesure(int32_t x, int32_t y, int32_t dx, int32_t dy) const {
    const bool a = copie[indice(x + dx, y)] == vide, b = copie[indice(x, y + dy)] == vide;
    return (a && b) || coupuresure(x + dx, y) || coupuresure(x, y + dy);
  }

  // Depth-first: orthogonal neighbours are tried before diagonals, and each stone is marked before
  // recursing, so the recursion ends.
  void comptepionsreliesparessairec(int32_t x, int32_t y) {
    vus[indice(x, y)] = 1;
    ++compteur;
    constexpr int32_t orthogonaux[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : orthogonaux)
      if (entre(x + d[0], y + d[1])) comptepionsreliesparessairec(x + d[0], y + d[1]);
    constexpr int32_t diagonaux[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : diagonaux)
      if (entre(x + d[0], y + d[1]) && diagonalesure(x, y, d[0], d[1]))
        comptepionsreliesparessairec(x + d[0], y + d[1]);
  }
};

}  // namespace

// Example: a trial stone that links to three masked stones of its colour gives a count of 4 and a
// result of 3. When the move is refused, the copy's point is not `couleur` and the result is 0.
int32_t comptepionsreliesparessai(const TPlateau& goban, uint8_t couleur, const TCarte& masque,
                                  int32_t x, int32_t y) {
  TPlateau copie = goban;
  const uint8_t autre = autrecouleur(couleur);
  const int32_t ici = indice(x, y);
  // The self-atari test of a cutting point reads the chain table: it must be the copy's.
  const TInfoChaines sauvees = infochaines;
  if (copie[ici] == vide) {
    TListeChaine captures;
    jouecoupsansinfochaines(captures, copie, x, y, couleur, autre);
    if (copie[ici] == couleur) calculeinfochaines(copie);
  }
  int32_t resultat = 0;
  if (copie[ici] == couleur) {
    Reliees r{copie, masque, couleur, autre};
    r.comptepionsreliesparessairec(x, y);
    resultat = r.compteur - 1;
  }
  // `calculeinfochaines` rebuilt the global chain table from the copy, so the caller's table is
  // put back on every path.
  infochaines = sauvees;
  return resultat;
}

// ---------------------------------------------------------------------------
// Crawl along a wall.

void detectevolutionlongemur(const TPlateau& goban, TPlateau& travail, TPoint& sortie,
                             int32_t& code, int32_t x2, int32_t y2, int32_t x1, int32_t y1) {
  const int32_t n = taille();
  const uint8_t c1 = goban[indice(x1, y1)], c2 = goban[indice(x2, y2)];
  const auto a = [&](int32_t x, int32_t y) { return goban[indice(x, y)]; };
  // The two stones stand on the same column. The crawl goes toward the side where both points next
  // to them are empty, while the opposite side holds c1 beside (x1, y1) and c2 beside (x2, y2).
  if (x1 == x2) {
    if (x1 == 1 || x1 == n) return;
    if (a(x1 + 1, y1) == vide && a(x1 + 1, y2) == vide && a(x1 - 1, y1) == c1 &&
        a(x1 - 1, y2) == c2)
      code = longemurxplus;
    else if (a(x1 + 1, y1) == c1 && a(x1 + 1, y2) == c2 && a(x1 - 1, y1) == vide &&
             a(x1 - 1, y2) == vide)
      code = longemurxmoins;
  } else {
    if (y1 == 1 || y1 == n) return;
    if (a(x1, y1 + 1) == vide && a(x2, y1 + 1) == vide && a(x1, y1 - 1) == c1 &&
        a(x2, y1 - 1) == c2)
      code = longemuryplus;
    else if (a(x1, y1 - 1) == vide && a(x2, y1 - 1) == vide && a(x1, y1 + 1) == c1 &&
             a(x2, y1 + 1) == c2)
      code = longemurymoins;
  }
  if (code == longemuraucun) return;

  // The two lines advance by (dx, dy) per step: the candidate's from (x1, y1), the previous
  // move's from its own stone.
  const int32_t dx = code == longemurxplus ? 1 : code == longemurxmoins ? -1 : 0;
  const int32_t dy = code == longemuryplus ? 1 : code == longemurymoins ? -1 : 0;
  // In the column case this is (x2, y2) itself; in the row case, (x2, y1) is the same point. So
  // both lines start from the two given stones.
  const TPoint autreligne = dx != 0 ? TPoint{x1, y2} : TPoint{x2, y1};
  travail = goban;
  // Example: stones on (5, 3) and (5, 4), crawling in +x, give dx = 1 and an exit point of (6, 4).
  // The crawl is dropped when 6 equals the board size.
  sortie = TPoint{autreligne.x + dx, autreligne.y + dy};
  const int32_t bord = dx + dy > 0 ? n : 1;
  if ((dx != 0 ? sortie.x : sortie.y) == bord) {  // the crawl would run onto the edge line
    code = longemuraucun;
    return;
  }
  TListeChaine captures;
  // The sides alternate, c1 on its line and then c2 on the other. Any capture drops the pattern,
  // and the loop ends once the next point of either line is off the board or occupied.
  for (int32_t i = 1;; ++i) {
    jouecoupsansinfochaines(captures, travail, x1 + i * dx, y1 + i * dy, c1, c2);
    if (captures.nombre() > 0) {
      code = longemuraucun;
      return;
    }
    jouecoupsansinfochaines(captures, travail, autreligne.x + i * dx, autreligne.y + i * dy, c2,
                            c1);
    if (captures.nombre() > 0) {
      code = longemuraucun;
      return;
    }
    const TPoint p{x1 + (i + 1) * dx, y1 + (i + 1) * dy};
    const TPoint q{autreligne.x + (i + 1) * dx, autreligne.y + (i + 1) * dy};
    if (!surplateau(p.x, p.y) || travail[indice(p.x, p.y)] != vide ||
        travail[indice(q.x, q.y)] != vide)
      break;
  }
  // With c2 to move the candidate's chain moves first: is it still caught at the end?
  const TInfoChaines sauvees = infochaines;
  calculeinfochaines(travail);
  if (lecturetactique(travail, x1, y1, 11, largeurlecture + 2, c2, coupnul) == 1)
    code = longemuraucun;
  infochaines = sauvees;
}

// ---------------------------------------------------------------------------
// Influence regions.

namespace {

// One flood per sign: the region of 4-connected unvisited points whose influence has the sign,
// its empty points into `vides` and its stones into `pierres`.
template <int32_t Signe>
void zoneinfluencerec(int32_t& vides, int32_t& pierres, const TPlateau& goban, TCarte& vus,
                      const TCarteEntiers& influence, int32_t x, int32_t y, int32_t depuis) {
  // Stones are counted along with empty points. Any point whose influence has the sign joins the
  // region, whatever lies on it.
  const int32_t i = indice(x, y);
  vus[i] = 1;
  if (goban[i] == vide)
    ++vides;
  else
    ++pierres;
  voisinsmarche(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t j = indice(nx, ny);
    if (vus[j] == 0 && influence[j] * Signe > 0)
      zoneinfluencerec<Signe>(vides, pierres, goban, vus, influence, nx, ny, d);
    return false;
  });
}

}  // namespace

void zoneinfluencepositiverec(int32_t& vides, int32_t& pierres, const TPlateau& goban, TCarte& vus,
                              const TCarteEntiers& influence, int32_t x, int32_t y,
                              int32_t depuis) {
  zoneinfluencerec<1>(vides, pierres, goban, vus, influence, x, y, depuis);
}

void zoneinfluencenegativerec(int32_t& vides, int32_t& pierres, const TPlateau& goban, TCarte& vus,
                              const TCarteEntiers& influence, int32_t x, int32_t y,
                              int32_t depuis) {
  zoneinfluencerec<-1>(vides, pierres, goban, vus, influence, x, y, depuis);
}

// A region is only opened from an empty, unvisited point with nonzero influence. Its empty points
// count toward the area only when it holds at least 2 stones, but every region adds to the zone
// count.
int32_t scoreinfluencezones(const TPlateau& goban, uint8_t couleur) {
  TCarte vus = cartezero;
  TCarteEntiers influence;
  diffusioninfluence(goban, influence, 3);
  int32_t airepos = 0, aireneg = 0, zonespos = 0, zonesneg = 0;
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] != vide || vus[i] != 0 || influence[i] == 0) return false;
    int32_t vides = 0, pierres = 0;
    if (influence[i] > 0) {
      ++zonespos;
      zoneinfluencepositiverec(vides, pierres, goban, vus, influence, x, y, 0);
      if (pierres > 1) airepos += vides;
    } else {
      ++zonesneg;
      zoneinfluencenegativerec(vides, pierres, goban, vus, influence, x, y, 0);
      if (pierres > 1) aireneg += vides;
    }
    return false;
  });
  // Example for `noir`: one positive zone with 12 empty points and 2 stones, plus one negative
  // zone with no stones, scores 12 − 0 − 10 + 5 = 7. The other colour gets the mirrored formula.
  if (couleur == noir) return airepos - aireneg - 10 * zonespos + 5 * zonesneg;
  return aireneg - airepos - 10 * zonesneg + 5 * zonespos;
}

}  // namespace moteur
