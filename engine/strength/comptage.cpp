// Territory counts with the dead stones taken off.

#include "engine/strength/comptage.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/influence.h"
#include "engine/board/parcours.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace {

// Coordinates run from 1 to taille() on both axes.
bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

constexpr int32_t orthogonaux[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int32_t diagonaux[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Returns byte k of v, with 0 the lowest byte, read as unsigned. For 0x01020304, byte 1 is 3.
int32_t octet(int32_t v, int32_t k) {
  return static_cast<int32_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFFu);
}

// Replaces byte k and leaves the other three. Only the low 8 bits of b are kept, so 300 is stored
// as 44.
void fixeoctet(int32_t& v, int32_t k, int32_t b) {
  uint32_t u = static_cast<uint32_t>(v);
  u = (u & ~(0xFFu << (8 * k))) | (static_cast<uint32_t>(b & 0xFF) << (8 * k));
  v = static_cast<int32_t>(u);
}

// The copy of the board without the dead stones of `couleur`, and 1 in `libertes` on the
// liberties those dead chains had.
void retiremorts(const TPlateau& goban, uint8_t couleur, TPlateau& copie, TCarte& libertes) {
  // These are reused between calls and cleared on entry. Every dead stone of couleur is emptied in
  // copie, while the liberties are read from the original board. A chain whose stone is already
  // set in vus is not walked again.
  static TCarte vus;
  static TListeChaine liste;
  vus = cartezero;
  libertes = cartezero;
  copie = goban;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != couleur || pionsmorts[i] == 0) continue;
      copie[i] = vide;
      if (vus[i] != 0) continue;
      liste.vide();
      listelibertesdelachaine(goban, liste, vus, x, y, 0);
      for (int32_t k = 1; k <= liste.nombre(); ++k) libertes[indice(liste[k].x, liste[k].y)] = 1;
    }
}

void remplitvaleurs(const TPlateau& copie, const TCarte& libertes, uint8_t couleur,
                    TCarteEntiers& carte) {
  // Only byte 0 is written, and only on empty points that were not liberties of a removed dead
  // chain; other points keep what carte held.
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (copie[i] != vide || libertes[i] != 0) continue;
      fixeoctet(carte[i], 0, valeuroeilpotentiel(copie, couleur, x, y));
    }
}

}  // namespace

void comptepionsmorts(const TPlateau& goban, int32_t& noirs, int32_t& blancs) {
  // Stones flagged in pionsmorts are counted by the colour still on the board.
  noirs = 0;
  blancs = 0;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pionsmorts[i] == 0) continue;
      if (goban[i] == noir) ++noirs;
      if (goban[i] == blanc) ++blancs;
    }
}

void comptageinfluence(int32_t& noirs, int32_t& blancs, int32_t rayon, int32_t valeurmort,
                       const TPlateau& goban) {
  // Each dead stone adds valeurmort to the opponent's count. It is then removed before influence
  // spreads, so its point is counted as empty afterwards.
  static TPlateau copie;
  static TCarteEntiers influence;
  noirs = 0;
  blancs = 0;
  copie = goban;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pionsmorts[i] == 0 || copie[i] == vide) continue;
      if (copie[i] == blanc) noirs += valeurmort;
      if (copie[i] == noir) blancs += valeurmort;
      copie[i] = vide;
    }
  influence = cartenulleentiers;
  diffusioninfluence(copie, influence, rayon);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Each empty point of the cleaned copy counts one for the side whose sign its influence has;
      // an influence of zero counts for nobody.
      if (copie[i] != vide) continue;
      if (influence[i] > 0) ++noirs;
      if (influence[i] < 0) ++blancs;
    }
}

int32_t valeuroeilpotentiel(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  // Starts from the liberty count stored for the empty point and adds each empty orthogonal and
  // diagonal neighbour. It gives 0 as soon as an orthogonal neighbour holds couleur.
  if (goban[ici] != vide) return 0;
  int32_t v = infochaines[ici].libertes;
  for (const auto& d : orthogonaux) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const uint8_t c = goban[indice(nx, ny)];
    if (c == couleur) return 0;
    if (c == vide) ++v;
  }
  int32_t diagonalesdecouleur = 0, diagonalesvides = 0;
  for (const auto& d : diagonaux) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const uint8_t c = goban[indice(nx, ny)];
    if (c == couleur) ++diagonalesdecouleur;
    if (c == vide) ++diagonalesvides;
  }
  v += diagonalesvides;
  const bool bord = pointsdubord[ici] != 0;
  // Example: an inner point with a stored count of 0 and all eight neighbours empty gives 0 + 4 +
  // 4 - 1 = 7. Two diagonal stones of couleur give 0, and so does one on an edge point.
  if (diagonalesdecouleur >= 2 || (bord && diagonalesdecouleur >= 1)) return 0;
  if (diagonalesdecouleur == 0 && !bord && diagonalesvides > 0) --v;
  // The value is stored in one byte: a chain of more than 246 liberties saturates it.
  return std::min(v, 255);
}

int32_t comptevoisinsvaleur(TPlateau& goban, const TCarteEntiers& carte, uint8_t couleur, int32_t x,
                            int32_t y) {
  const int32_t ici = indice(x, y);
  // A stone of couleur is put on (x, y) for the count, so the diagonal control test sees it. It is
  // removed again before returning.
  if (goban[ici] != vide) return 0;
  goban[ici] = couleur;
  int32_t compte = 0;
  for (const auto& d : orthogonaux) {
    const int32_t nx = x + d[0], ny = y + d[1];
    // Orthogonal neighbours count when their byte 0 is nonzero. Diagonal ones must also be empty
    // and, with the stone placed, controlled by couleur.
    if (surplateau(nx, ny) && octet(carte[indice(nx, ny)], 0) != 0) ++compte;
  }
  for (const auto& d : diagonaux) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (goban[i] == vide && octet(carte[i], 0) != 0 && !pointnoncontrole(goban, couleur, nx, ny))
      ++compte;
  }
  goban[ici] = vide;
  return compte;
}

void minimumvoisin(TCarteEntiers& carte, int32_t k, int32_t valeur, int32_t i) {
  // Byte k = 0 means unset and simply takes valeur; otherwise the byte can only go down. A byte of
  // 5 with valeur 3 becomes 3, while a byte of 2 stays 2.
  const int32_t b = octet(carte[i], k);
  if (b == 0 || b >= valeur) fixeoctet(carte[i], k, valeur);
}

void diffuseminimumvoisins(TCarteEntiers& carte, int32_t valeur, int32_t x, int32_t y) {
  // The eight neighbours take the minimum in bytes 1 and 2; the point itself takes it only in byte
  // 2.
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || !surplateau(x + dx, y + dy)) continue;
      const int32_t i = indice(x + dx, y + dy);
      minimumvoisin(carte, 1, valeur, i);
      minimumvoisin(carte, 2, valeur, i);
    }
  minimumvoisin(carte, 2, valeur, indice(x, y));
}

void comptageterritoiresansmorts(const TPlateau& goban) {
  static TPlateau copie;
  static TCarte libertes;
  // Map a holds white's values with white's dead stones removed, and map b holds black's values
  // with black's dead stones removed.
  regionsterritoirea = cartenulleentiers2;
  regionsterritoireb = cartenulleentiers2;
  retiremorts(goban, blanc, copie, libertes);
  remplitvaleurs(copie, libertes, blanc, regionsterritoirea);
  retiremorts(goban, noir, copie, libertes);
  remplitvaleurs(copie, libertes, noir, regionsterritoireb);

  const int32_t n = taille();
  // During this scan byte 0 is only read, and diffusion writes only bytes 1 and 2, so byte 3 does
  // not depend on the scan order. Here copie is the board from the second retiremorts call.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      fixeoctet(regionsterritoirea[i], 3,
                comptevoisinsvaleur(copie, regionsterritoirea, blanc, x, y));
      fixeoctet(regionsterritoireb[i], 3,
                comptevoisinsvaleur(copie, regionsterritoireb, noir, x, y));
      for (TCarteEntiers* carte : {&regionsterritoirea, &regionsterritoireb}) {
        const int32_t v = octet((*carte)[i], 0);
        if (v != 0) diffuseminimumvoisins(*carte, v, x, y);
      }
    }
}

}  // namespace moteur
