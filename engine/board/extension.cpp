// Stone extension and marked-stone transforms.

#include "engine/board/extension.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/murs.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

// How far a stone grows: libre into every empty neighbour, prudente only where the neighbour
// touches no opponent stone, bord as prudente but not at all when the stone itself touches the
// opponent, zone as prudente and only into points the territory or influence map gives to the
// colour.
enum class Extension { libre, prudente, bord, zone };

// Two passes: the first only reads, recording which in-board neighbours are empty, so an early
// return leaves the board untouched; the second writes. Points off the board keep libre false and
// are never indexed.
void etend(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y, Extension mode) {
  const int32_t n = taille();
  const uint8_t adversaire = couleur == noir ? blanc : noir;
  const TPoint voisins[4] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
  bool libre[4] = {};
  for (int32_t k = 0; k < 4; ++k) {
    const TPoint v = voisins[k];
    if (v.x < 1 || v.x > n || v.y < 1 || v.y > n) continue;
    const uint8_t valeur = goban[indice(v.x, v.y)];
    if (mode == Extension::bord && valeur == adversaire) return;  // touches the opponent
    libre[k] = valeur == vide;
  }
  // A grown point inherits the stone's liberty count capped at 2: a stone with 5 liberties gives
  // its grown points 2, one with 1 gives 1.
  const uint8_t libertes = std::min<uint8_t>(infochaines[indice(x, y)].libertes, 2);
  for (int32_t k = 0; k < 4; ++k) {
    if (!libre[k]) continue;
    const TPoint v = voisins[k];
    const int32_t i = indice(v.x, v.y);
    // The opponent test reads the current board, but points grown earlier in this call hold the
    // colour, not the opponent, so they never change its outcome.
    if (mode != Extension::libre && voisindecouleur(goban, adversaire, v.x, v.y)) continue;
    if (mode == Extension::zone && carteterritoire[i] != couleur && carteinfluence[i] != couleur)
      continue;
    goban[i] = couleur;
    infochaines[i].libertes = libertes;
  }
}

// Lists and empties the colour's stones that the marks set.
void levemarquees(const TCarte& marques, TPlateau& goban, uint8_t couleur, TListe levees) {
  // A stone is emptied only once the list has taken it, so `reposees` can always put back every
  // lifted stone.
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != couleur || marques[i] == 0) continue;
      if (!levees.ajoute(x, y)) continue;  // cannot happen: the list holds a whole board
      goban[i] = vide;
    }
}

// The list is read from 1 to `nombre()`; putting the colour back overwrites whatever the wall
// closing wrote on those points.
void reposees(TPlateau& goban, uint8_t couleur, const TListeCoords<361>& levees) {
  for (int32_t k = 1; k <= levees.nombre(); ++k) goban[indice(levees[k].x, levees[k].y)] = couleur;
}

}  // namespace

void etendpierrelibre(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  etend(goban, couleur, x, y, Extension::libre);
}

void etendpierre(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  etend(goban, couleur, x, y, Extension::prudente);
}

void etendpierrebord(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  etend(goban, couleur, x, y, Extension::bord);
}

void etendpierredanssazone(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  etend(goban, couleur, x, y, Extension::zone);
}

// The fill prefers the t - 1 side and tries t + 1 only when t - 1 fails; fills land at once, so
// later sides and later t see them.
void bloquepremiereligne(TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  const int32_t n = taille();
  const auto p = [&](TPoint q) { return goban[indice(q.x, q.y)]; };
  // `bord(t)` is the edge point at position t of a side, `dessus(t)` the point above it.
  const auto bloque = [&](int32_t t, auto bord, auto dessus) {
    // Example on the left side with t = 2: (1, 2) holds the opponent and (2, 2) the colour; when
    // (1, 1) is empty and (2, 1) is not the opponent, the t == 2 test skips the t - 2 check and
    // (1, 1) is filled.
    if (p(bord(t)) != adversaire || p(dessus(t)) != couleur) return;
    if (p(bord(t - 1)) == vide && p(dessus(t - 1)) != adversaire &&
        (t == 2 || (p(bord(t - 2)) != adversaire && p(dessus(t - 2)) != adversaire))) {
      goban[indice(bord(t - 1).x, bord(t - 1).y)] = couleur;
    } else if (p(bord(t + 1)) == vide && p(dessus(t + 1)) != adversaire &&
               (t == n - 1 || (p(bord(t + 2)) != adversaire && p(dessus(t + 2)) != adversaire))) {
      goban[indice(bord(t + 1).x, bord(t + 1).y)] = couleur;
    }
  };
  // t runs from 2 to n - 1 so that t - 1 and t + 1 stay on the board; t - 2 and t + 2 are read
  // only away from those ends.
  for (int32_t t = 2; t <= n - 1; ++t) {
    // clang-format off
    bloque(t, [](int32_t s) { return TPoint{1, s}; }, [](int32_t s) { return TPoint{2, s}; });
    bloque(t, [n](int32_t s) { return TPoint{n, s}; }, [n](int32_t s) { return TPoint{n - 1, s}; });
    bloque(t, [](int32_t s) { return TPoint{s, 1}; }, [](int32_t s) { return TPoint{s, 2}; });
    bloque(t, [n](int32_t s) { return TPoint{s, n}; }, [n](int32_t s) { return TPoint{s, n - 1}; });
    // clang-format on
  }
}

void fermeturemurssansmarques(const TCarte& marques, TPlateau& goban, uint8_t couleur,
                              uint8_t adversaire) {
  const int32_t n = taille();
  // The entry board and chain table are copied so that every change below can be undone at the
  // end.
  const TPlateau entree = goban;
  const TInfoChaines chaines = infochaines;
  TListeCoords<361> levees;

  for (int32_t i = 0; i < 361; ++i)
    if (entree[i] == adversaire && marques[i] != 0) goban[i] = vide;
  // Growth reads and writes only points that were empty on entry, so the liberty bytes of stones
  // still to be visited are never overwritten.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (entree[i] != couleur) continue;
      if (marques[i] != 0) {
        levees.ajoute(x, y);
        goban[i] = vide;
      } else if (infochaines[i].libertes > 2) {
        etendpierrelibre(goban, couleur, x, y);
      } else {
        etendpierre(goban, couleur, x, y);
      }
    }
  retirepierresisoleesbord(levees, levees.capacite, goban, couleur);
  fermetrousdeux(goban, couleur);
  motifsvidesentoures(1, goban, couleur, adversaire);
  fermetrousun(1, goban, couleur);
  fermequatriemeligne(1, goban, couleur, adversaire);
  fermetroisiemeligne(1, goban, couleur, adversaire);
  bloquepremiereligne(goban, couleur, adversaire);
  fermebordpremiereligne(goban, couleur);

  // Lifted stones go back only after all the wall closing, so the walls are built as though the
  // marked stones were absent.
  reposees(goban, couleur, levees);
  infochaines = chaines;
  // Marked opponent stones come back last, over any wall point written on their places.
  for (int32_t i = 0; i < 361; ++i)
    if (entree[i] == adversaire && marques[i] != 0) goban[i] = adversaire;
}

// Unlike `fermeturemurssansmarques`, growth here comes after the wall closing and also starts from
// the lifted marked stones, which are empty at that moment.
void fermeturemursliste(const TCarte& marques, uint8_t prudent, TPlateau& goban, uint8_t couleur,
                        uint8_t adversaire) {
  const int32_t n = taille();
  const TPlateau entree = goban;
  const TInfoChaines chaines = infochaines;
  TListeCoords<361> levees;

  levemarquees(marques, goban, couleur, levees);
  retirepierresisoleesbord(levees, levees.capacite, goban, couleur);
  fermetrousdeux(goban, couleur);
  motifsvidesentoures(prudent, goban, couleur, adversaire);
  fermetrousun(prudent, goban, couleur);
  fermequatriemeligne(prudent, goban, couleur, adversaire);
  fermetroisiemeligne(prudent, goban, couleur, adversaire);
  bloquepremiereligne(goban, couleur, adversaire);
  if (prudent != 0) fermebordpremiereligne(goban, couleur);

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (entree[indice(x, y)] != couleur) continue;
      // Example with n = 19: a stone on column 2 grows in bord mode and a stone on column 3 in
      // prudente mode.
      if (x >= 3 && x <= n - 2 && y >= 3 && y <= n - 2)
        etendpierre(goban, couleur, x, y);
      else
        etendpierrebord(goban, couleur, x, y);
    }

  reposees(goban, couleur, levees);
  infochaines = chaines;
}

// No growth here, so the chain table is neither saved nor restored.
void listepierresmarquees(const TCarte& marques, TPlateau& goban, uint8_t couleur,
                          uint8_t adversaire) {
  TListeCoords<361> levees;
  levemarquees(marques, goban, couleur, levees);
  retirepierresisoleesbord(levees, levees.capacite, goban, couleur);
  motifsvidesentoures(0, goban, couleur, adversaire);
  fermetrousun(0, goban, couleur);
  fermetroisiemeligne(0, goban, couleur, adversaire);
  reposees(goban, couleur, levees);
}

// Nothing is restored: the marked stones stay off the board that is returned.
void retirepierresmarquees(const TCarte& marques, TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const uint8_t adversaire = couleur == noir ? blanc : noir;
  const TPlateau entree = goban;

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == couleur && marques[i] != 0) goban[i] = vide;
    }

  // Two stones of one group on either side of a point make it part of the group's wall.
  const auto memegroupe = [&](int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
    const int32_t a = indice(xa, ya);
    const int32_t b = indice(xb, yb);
    return goban[a] == couleur && goban[b] == couleur &&
           groupesconnexes[a].numero == groupesconnexes[b].numero;
  };
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Skipping points where `distanceaubord` is 0 keeps x - 1, x + 1, y - 1 and y + 1 on the
      // board for `memegroupe`.
      if (goban[i] != vide || distanceaubord[i] == 0) continue;
      if (memegroupe(x - 1, y, x + 1, y) || memegroupe(x, y - 1, x, y + 1)) goban[i] = couleur;
    }

  TCollecteMurs collecte;
  // Read from the entry board, so stones removed above still count as strong second-line stones.
  collectepremierelignesousfort(entree, couleur, adversaire, collecte);
  collecte.ecrit(0, goban, couleur);
}

}  // namespace moteur
