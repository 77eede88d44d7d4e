// The capturable-chain pass and the chain collectors of the dead-stone passes. The pass reads
// only chains that could be in danger: a liberty that two strong opposing chains share does
// not help either of them, so it is left out of the count that decides whether to read.

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "engine/reading/tactique.h"

namespace moteur {

// Works on a private copy of the board and fills, with white, every empty point that meets four
// conditions: it has no empty neighbour, every neighbouring chain has more than three liberties,
// its black neighbours form a single chain, and its white neighbours form a single chain. Because
// the point has no empty neighbour, filling it costs both chains that liberty without giving the
// white chain a new one. The recomputed table goes to `infochainessauvees`, and `infochaines` gets
// back its pre-fill copy.
void libertesreelles(const TPlateau& goban) {
  static TPlateau prive;
  static TInfoChaines sauvegarde;
  prive = goban;
  TCarte vus = cartezero;
  bool rempli = false;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (prive[p] != vide || vus[p] != 0) continue;
      bool rejete = false;
      TPoint noirs[4], blancs[4];
      int32_t nnoirs = 0, nblancs = 0;
      const TListeVoisins& voisins = tablevoisins[p];
      for (int32_t k = 1; k <= voisins.nombre() && !rejete; ++k) {
        const TPoint v = voisins[k];
        const int32_t i = indice(v.x, v.y);
        // Adjacency is symmetric, so this empty neighbour also has an empty neighbour and would be
        // rejected; marking it seen skips that later test.
        if (prive[i] == vide) {
          vus[i] = 1;
          rejete = true;
        } else if (infochaines[i].libertes <= 3) {
          rejete = true;
        } else if (prive[i] == noir) {
          noirs[nnoirs++] = v;
        } else {
          blancs[nblancs++] = v;
        }
      }
      if (rejete || nnoirs == 0 || nblancs == 0) continue;
      // The listed stones form one chain only if all of them lie in the chain marked from the
      // first. Two separate black chains touching the point keep the liberty.
      auto unechaine = [&](const TPoint* pierres, int32_t nombre) {
        TCarte chaine = cartezero;
        marquelachaine(prive, chaine, pierres[0].x, pierres[0].y, 0);
        for (int32_t k = 1; k < nombre; ++k)
          if (chaine[indice(pierres[k].x, pierres[k].y)] == 0) return false;
        return true;
      };
      if (!unechaine(noirs, nnoirs) || !unechaine(blancs, nblancs)) continue;
      // The copy is taken only before the first fill. If nothing is filled, `infochaines` is
      // untouched and the saved table equals it.
      if (!rempli) {
        sauvegarde = infochaines;
        rempli = true;
      }
      prive[p] = blanc;
      majinfochainesautourdupoint(prive, 0, x, y);
    }
  infochainessauvees = infochaines;
  if (rempli) infochaines = sauvegarde;
}

// `libertesreelles` runs before `pionsmorts` is cleared.
void marquechainesprenables(TPlateau& goban, int32_t profondeur, int32_t largeur, uint8_t couleur) {
  TCarte vus = cartezero;
  libertesreelles(goban);
  pionsmorts = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // Only points whose `pierres` entry is nonzero start a reading, as in the listing of
      // `chainesfaiblesconnexes`.
      if (goban[p] == vide || infochaines[p].pierres == 0) continue;
      if (carteyeux[p] != 0 && couleurprivilegiee == 2) continue;
      // The width test uses the reduced count. For example, a chain with four liberties, two of
      // them shared with one strong enemy chain, counts two and is read at `largeur` 3.
      if (infochainessauvees[p].libertes > largeur) continue;
      // An own chain in atari is dead without a reading, because `||` short-circuits.
      const bool morte = (goban[p] == couleur && infochaines[p].libertes == 1) ||
                         lecturetactique(goban, x, y, profondeur, largeur, couleur, coupnul);
      if (morte) marquemorte(goban, vus, x, y, 0);
    }
}

void reportemarquesparcouleur(const TPlateau& goban, const TCarte& carte) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (carte[p] == 0) continue;
      if (goban[p] == noir)
        cartenullelecture[p] = 1;
      else
        marquesvoisinsfaibles[p] = 1;
    }
}

void chainesfaiblesconnexes(const TPlateau& goban, TListe liste, int32_t inutilise, TCarte& vus,
                            int32_t x, int32_t y, int32_t depuis, int32_t limite) {
  const int32_t p = indice(x, y);
  vus[p] = 1;
  if (infochaines[p].pierres != 0) liste.ajoute(x, y);
  const int32_t n = taille();
  auto va = [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t i = indice(nx, ny);
    // The walk stops at empty points, at seen points and at chains with more than `limite`
    // liberties.
    if (vus[i] != 0 || goban[i] == vide || infochaines[i].libertes > limite) return;
    chainesfaiblesconnexes(goban, liste, inutilise, vus, nx, ny, direction, limite);
  };
  // `depuis` is the direction of arrival (1 and 3, 2 and 4 are opposites), so the walk never steps
  // straight back.
  if (depuis != 3 && x < n) va(x + 1, y, 1);
  if (depuis != 1 && x > 1) va(x - 1, y, 3);
  if (depuis != 4 && y < n) va(x, y + 1, 2);
  if (depuis != 2 && y > 1) va(x, y - 1, 4);
}

namespace {

// One call's parameters are kept in static storage, so the recursion passes only the point and the
// direction.
struct TFenetre {
  const TPlateau* plateau = nullptr;
  TCarte* sortie = nullptr;
  TPoint* entrees = nullptr;
  int32_t capacite = 0;
  TCarte vus{};
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  uint8_t couleur = 0;
  int32_t mode = 0, limite = 0;
};
TFenetre fenetre;

void chaineszonefenetrerec(int32_t x, int32_t y, int32_t depuis, bool depart) {
  const TPlateau& goban = *fenetre.plateau;
  TCarte& sortie = *fenetre.sortie;
  TListe liste(fenetre.entrees, fenetre.capacite);
  const int32_t p = indice(x, y);
  fenetre.vus[p] = 1;
  const uint8_t c = goban[p];
  // The start point is never collected. The `sortie` test lists each chain once, because the whole
  // chain is marked when it is first met.
  if (!depart && c != vide && sortie[p] == 0) {
    const bool amie = c == fenetre.couleur;
    if ((amie && pionsmorts[p] != 0) || (fenetre.mode < 1 && !amie && pionsmorts[p] == 0)) {
      marquelachaine(goban, sortie, x, y, 0);
      liste.ajoute(x, y);
    }
  }
  auto va = [&](int32_t nx, int32_t ny, int32_t direction) {
    if (nx < fenetre.xmin || nx > fenetre.xmax || ny < fenetre.ymin || ny > fenetre.ymax) return;
    const int32_t i = indice(nx, ny);
    if (fenetre.vus[i] != 0) return;
    // Strong chains are marked seen but not entered, so they block the walk.
    if (goban[i] == vide || infochaines[i].libertes <= fenetre.limite)
      chaineszonefenetrerec(nx, ny, direction, false);
    else
      fenetre.vus[i] = 1;
  };
  // No board-edge test is needed here, because `va` checks against the window and the window is
  // clipped to 1..n.
  if (depuis != 3) va(x + 1, y, 1);
  if (depuis != 1) va(x - 1, y, 3);
  if (depuis != 4) va(x, y + 1, 2);
  if (depuis != 2) va(x, y - 1, 4);
}

}  // namespace

void chaineszonefenetre(TCarte& sortie, TListe liste, int32_t /*inutilise*/, const TPlateau& goban,
                        int32_t mode, int32_t rayon, int32_t limite, int32_t x, int32_t y) {
  const int32_t n = taille();
  fenetre.plateau = &goban;
  fenetre.sortie = &sortie;
  fenetre.entrees = &liste[0];
  fenetre.capacite = liste.capacite();
  fenetre.vus = cartezero;
  fenetre.couleur = goban[indice(x, y)];
  fenetre.mode = mode;
  fenetre.limite = limite;
  // With x = 2, rayon 3 and n 19, xmin is max(-1, 1) = 1 and xmax is 5.
  fenetre.xmin = std::max(x - rayon, 1);
  fenetre.xmax = std::min(x + rayon, n);
  fenetre.ymin = std::max(y - rayon, 1);
  fenetre.ymax = std::min(y + rayon, n);
  chaineszonefenetrerec(x, y, 0, true);
}

}  // namespace moteur
