// Edge link shapes.
//
// Pattern A goes from a first-line stone P to a second-line partner two (T1) or three (T2)
// points along the edge; pattern B from P to a first-line partner two or three points along,
// one line out. Q(a, b) is the point at offset (a, b) from P under orientation k: a runs along
// the edge, b across it. The link tests ask for a partner in a set; the linked-chain floods
// ask for a partner not yet marked, and skip the one-stone checks (a lone three-liberty stone
// that the opponent can press along the edge), which only the link tests make.

#include "engine/board/liensbord.h"

#include "engine/board/liensoutils.h"
#include "engine/board/symetries.h"
#include "engine/board/voisins.h"

namespace moteur {
namespace {

using liens::deuxpremiereslignes;
using liens::libertes;
using liens::pierres;
using liens::premiereligne;

// One search: the board, the map and what makes a partner acceptable.
struct Recherche {
  const TPlateau& goban;
  const TCarte& carte;
  bool testeur;  // true: partners in the set, with the one-stone checks; false: unmarked
  int32_t x, y;
  uint8_t c, o;
  int32_t n;

  TPoint q(int32_t a, int32_t b, int32_t k) const {
    TPoint p;
    symetrie(x, y, a, b, k, p.x, p.y);
    return p;
  }
  bool tient(TPoint p, uint8_t couleur) const {
    return p.x != 0 && goban[indice(p.x, p.y)] == couleur;
  }
  // An enemy stone on p (false off the board).
  bool ennemi(TPoint p) const { return tient(p, o); }
  // An enemy stone on p whose chain has more than one liberty.
  bool ennemisolide(TPoint p) const { return ennemi(p) && libertes(p.x, p.y) > 1; }
  bool partenaireok(TPoint p) const {
    const bool dansmap = carte[indice(p.x, p.y)] != 0;
    return testeur ? dansmap : !dansmap;
  }
  // The one-stone check at g: an empty g the opponent can take without atari, or an occupied
  // g whose chain is not in atari, breaks the shape.
  bool pointpressant(TPoint g) const {
    if (g.x == 0) return false;
    if (goban[indice(g.x, g.y)] == vide) return jouablesansatari(goban, c, g.x, g.y);
    return libertes(g.x, g.y) > 1;
  }

  bool motifa(int32_t k, TPoint& partenaire) const {
    const TPoint t1 = q(2, 1, k);
    if (t1.x == 0 || !deuxpremiereslignes(t1.x, t1.y) || ennemi(t1)) return false;
    const bool bordcommun = (x == 1 && t1.x == 2) || (y == 1 && t1.y == 2) ||
                            (x == n && t1.x == n - 1) || (y == n && t1.y == n - 1);
    if (!bordcommun) return false;
    if (partenaireok(t1) && tient(t1, c) && libertes(t1.x, t1.y) > 2) {
      if (ennemi(q(2, 0, k)) || ennemi(q(1, 1, k)) || ennemi(q(1, 0, k)) || ennemi(q(3, 0, k)))
        return false;
      partenaire = t1;
      return true;
    }
    const TPoint t2 = q(3, 1, k);
    if (t2.x == 0 || !deuxpremiereslignes(t2.x, t2.y) || !tient(t2, c) || !partenaireok(t2))
      return false;
    const int32_t l2 = libertes(t2.x, t2.y);
    if (l2 <= 2 || (premiereligne(t2.x, t2.y) && l2 <= 3)) return false;
    if (ennemisolide(q(0, 1, k)) && ennemisolide(q(1, 2, k))) return false;
    if (ennemi(q(1, 1, k)) || ennemi(q(1, 0, k)) || ennemi(q(2, 1, k)) || ennemi(q(3, 0, k)) ||
        ennemi(q(2, 0, k)) || ennemi(q(4, 0, k)))
      return false;
    if (testeur && pierres(t2.x, t2.y) == 1 && l2 == 3) {
      TPoint g;
      symetrie(t2.x, t2.y, 1, 0, k, g.x, g.y);
      if (pointpressant(g)) return false;
    }
    partenaire = t2;
    return true;
  }

  bool motifb(int32_t k, TPoint& partenaire) const {
    const TPoint t1 = q(2, -1, k);
    if (t1.x == 0 || !premiereligne(t1.x, t1.y) || ennemi(t1)) return false;
    if (partenaireok(t1) && tient(t1, c) && libertes(t1.x, t1.y) > 2) {
      if (ennemi(q(0, -1, k)) || ennemi(q(1, 0, k)) || ennemi(q(1, -1, k)) || ennemi(q(-1, -1, k)))
        return false;
      partenaire = t1;
      return true;
    }
    const int32_t lp = libertes(x, y);
    if (premiereligne(x, y) && lp <= 3) return false;
    const TPoint t2 = q(3, -1, k);
    if (t2.x == 0 || !tient(t2, c) || !partenaireok(t2) || libertes(t2.x, t2.y) <= 2) return false;
    if (ennemisolide(q(3, 0, k)) && ennemisolide(q(2, 1, k))) return false;
    if (ennemi(q(0, -1, k)) || ennemi(q(1, 0, k)) || ennemi(q(1, -1, k)) || ennemi(q(2, 0, k)) ||
        ennemi(q(2, -1, k)) || ennemi(q(-1, -1, k)))
      return false;
    if (testeur && pierres(x, y) == 1 && lp == 3 && pointpressant(q(-1, 0, k))) return false;
    partenaire = t2;
    return true;
  }

  bool cherche(TPoint& partenaire) const {
    if (!deuxpremiereslignes(x, y) || libertes(x, y) <= 2) return false;
    // A first-line stone away from the corners' second points only reaches inwards.
    const bool seulementa = premiereligne(x, y) && x != 2 && x != n - 1 && y != 2 && y != n - 1;
    for (int32_t k = 0; k < 8; ++k) {
      if (motifa(k, partenaire)) return true;
      if (!seulementa && motifb(k, partenaire)) return true;
    }
    return false;
  }
};

uint8_t opposee(uint8_t c) { return c == 0 ? 1 : 0; }

}  // namespace

uint8_t lienbordaunemarque(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const Recherche r{goban, ensemble, true, x, y, c, opposee(c), configpartie.taille};
  TPoint partenaire;
  return r.cherche(partenaire) ? 1 : 0;
}

uint8_t chercheliendebord(const TPlateau& goban, const TCarte& marques, int32_t x, int32_t y,
                          TPoint& sortie) {
  sortie = TPoint{};
  const uint8_t c = goban[indice(x, y)];
  const Recherche r{goban, marques, false, x, y, c, opposee(c), configpartie.taille};
  TPoint partenaire;
  if (!r.cherche(partenaire)) return 0;
  sortie = partenaire;
  return 1;
}

}  // namespace moteur
