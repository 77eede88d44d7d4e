// Link tests under trial moves and the join test. Every trial saves the whole board and the
// chain table first and copies them back after, so the caller's position is the same on every
// path; a move the play routine refuses leaves its point empty and counts as no link.

#include "engine/reading/liensessai.h"

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

// The board and the chain table of the caller, saved around the trials.
struct TSauvegarde {
  TPlateau plateau;
  TInfoChaines info;
  // Call prend before any trial move; rend then copies both back, so one prend serves every
  // trial-and-rend round in the loops below.
  void prend(const TPlateau& goban) {
    plateau = goban;
    info = infochaines;
  }
  void rend(TPlateau& goban) const {
    goban = plateau;
    infochaines = info;
  }
};

}  // namespace

uint8_t pionlieendeuxcoups(TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y) {
  // A stone already linked to the set needs no trial and returns 1.
  if (pionlieaunemarque(goban, ensemble, x, y) != 0) return 1;
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = autrecouleur(c);
  static TSauvegarde sauvegarde;
  sauvegarde.prend(goban);
  TListeChaine captures;
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint n = voisins[k];
    if (goban[indice(n.x, n.y)] != vide) continue;
    jouecoupmajlibertes(captures, goban, n.x, n.y, c, o);
    // A refused move leaves the point empty, so `lie` is false and the neighbour counts as no
    // link.
    const bool lie =
        goban[indice(n.x, n.y)] == c && pionlieaunemarque(goban, ensemble, n.x, n.y) != 0;
    // The position is restored before the early return, so the caller never sees the trial stone.
    sauvegarde.rend(goban);
    if (lie) return 1;
  }
  return 0;
}

uint8_t liaisonparextensions(TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y,
                             int32_t testmaintenant, int32_t nombre, int32_t testapres) {
  auto test = [&](int32_t selecteur, int32_t px, int32_t py) -> bool {
    if (selecteur == 1) return pionlieaunemarque2(goban, ensemble, px, py) != 0;
    if (selecteur > 1) return pionlieaunemarque(goban, ensemble, px, py) != 0;
    return false;
  };
  if (test(testmaintenant, x, y)) return 1;
  const int32_t p = indice(x, y);
  // A chain in atari is never tried: it returns 0 even when it has empty neighbours.
  if (infochaines[p].libertes <= 1) return 0;
  const TListeVoisins& voisins = tablevoisins[p];
  int32_t vides = 0;
  for (int32_t k = 1; k <= voisins.nombre(); ++k)
    if (goban[indice(voisins[k].x, voisins[k].y)] == vide) ++vides;
  // Fewer empty neighbours than `nombre` cannot give `nombre` linked extensions. For example,
  // `nombre` 2 with one empty neighbour returns 0 without playing.
  if (vides < nombre) return 0;
  const uint8_t c = goban[p];
  const uint8_t o = autrecouleur(c);
  static TSauvegarde sauvegarde;
  sauvegarde.prend(goban);
  TListeChaine captures;
  int32_t lies = 0;
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint n = voisins[k];
    if (goban[indice(n.x, n.y)] != vide) continue;
    jouecoupmajlibertes(captures, goban, n.x, n.y, c, o);
    if (goban[indice(n.x, n.y)] == c && test(testapres, n.x, n.y)) ++lies;
    sauvegarde.rend(goban);
    // The count is checked after each restore. With `nombre` 2, the second linked extension
    // returns 1 at once, even if other neighbours are left untried.
    if (lies == nombre) return 1;
  }
  return 0;
}

void metlachainelieeapresblocage(TPlateau& goban, TCarte& marques, const TCarte& blocages,
                                 int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = c == blanc ? noir : blanc;
  static TSauvegarde sauvegarde;
  bool joue = false;
  TListeChaine captures;
  const int32_t n = taille();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t p = indice(i, j);
      if (blocages[p] == 0 || goban[p] != vide) continue;
      // The save is taken once, before the first blocking stone, so all the blocks stay on the
      // board together. With no empty blocking point nothing is saved or restored.
      if (!joue) sauvegarde.prend(goban);
      jouecoupmajlibertes(captures, goban, i, j, o, c);
      joue = true;
    }
  // An empty point for the chain means the blocks captured it. The position is restored first, and
  // only the solid chain is marked on the original board.
  if (joue && goban[indice(x, y)] == vide) {
    sauvegarde.rend(goban);
    marquelachaine(goban, marques, x, y, 0);
    return;
  }
  // Otherwise the linked chain is marked with every block still on the board, and the blocks are
  // then taken back.
  metlachainelieen2coupatest1(goban, marques, x, y);
  if (joue) sauvegarde.rend(goban);
}

uint8_t testcoupsur(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  static TPlateau prive;
  static TInfoChaines info;
  static TCarte morts;
  prive = goban;
  info = infochaines;
  morts = pionsmorts;
  TListeCaptures captures;
  // The stone goes on a private copy, but the chain update writes the global `infochaines`. That
  // is why the table and `pionsmorts` were saved and are copied back before returning.
  jouecoupdessai(captures, prive, x, y, ami, autre);
  majinfochainesautourdupoint(prive, captures.nombre(), x, y);
  const int32_t p = indice(x, y);
  uint8_t resultat = 0;
  // The check reads the global tables as updated by the trial. The stone must still be there and
  // not be flagged dead. A chain of more than one stone passes; a lone stone needs a diagonal link
  // to live stones.
  if (prive[p] == ami && pionsmorts[p] == 0) {
    if (infochaines[p].pierres > 1)
      resultat = 1;
    else
      resultat = liendiagonalversvivants(prive, x, y, ami, autre);
  }
  infochaines = info;
  pionsmorts = morts;
  return resultat;
}

uint8_t coupliesijoue(const TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x, int32_t y) {
  static TPlateau prive;
  static TInfoChaines info;
  static TCarte morts;
  prive = goban;
  morts = pionsmorts;
  info = infochaines;
  TListeChaine captures;
  jouecoupmajlibertes(captures, prive, x, y, couleur, autre);
  // The stones judged dead become the live ones for the tests below.
  const int32_t n = taille();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t p = indice(i, j);
      // The flip swaps dead and live for every stone of `couleur`, so the tests that follow look
      // for stones that were judged dead before the move.
      if (prive[p] == couleur) pionsmorts[p] = pionsmorts[p] != 0 ? 0 : 1;
    }
  uint8_t resultat = 0;
  const int32_t p = indice(x, y);
  // A refused move leaves the point empty, and the result stays 0.
  if (prive[p] != vide) {
    if ((infochaines[p].pierres != 1 && voisinnonmortmemecouleur(prive, x, y) != 0) ||
        liendiagonalversvivants(prive, x, y, couleur, autre) != 0)
      resultat = 1;
  }
  infochaines = info;
  pionsmorts = morts;
  return resultat;
}

uint8_t miaideliaison(TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  const int32_t p = indice(x, y);
  // x 0 means no point. A stone in atari gets 0.
  if (x == 0 || infochaines[p].libertes == 1) return 0;
  if (infochaines[p].pierres != 1 && pionsmorts[p] == 0) return 1;
  // The stone itself never counts as a live partner.
  const uint8_t drapeau = pionsmorts[p];
  // Flagging the stone dead for the loop keeps it from serving as its own live partner. The
  // original flag is put back after the loop.
  pionsmorts[p] = 1;
  int32_t chemins = 0;
  const TListeVoisins& voisins = tablevoisins[p];
  for (int32_t k = 1; k <= voisins.nombre() && chemins < 2; ++k) {
    const TPoint n = voisins[k];
    const int32_t i = indice(n.x, n.y);
    if (goban[i] != vide) continue;
    goban[i] = ami;
    // The trial stone gets a placeholder count of 3 liberties. The stone and the count are both
    // cleared after the tests, so the board comes back unchanged.
    infochaines[i].libertes = 3;
    if (voisinvivantdecouleur(goban, n.x, n.y, ami) ||
        liendiagonalversvivants(goban, n.x, n.y, ami, autre) != 0)
      chemins = 2;
    else if (testliensaut(goban, n.x, n.y, ami, autre) != 0 ||
             lieapionsvivants(goban, n.x, n.y, ami, autre) != 0)
      ++chemins;
    goban[i] = vide;
    infochaines[i].libertes = 0;
  }
  pionsmorts[p] = drapeau;
  return chemins == 2 ? 1 : 0;
}

uint8_t peutselieraensemble(TPlateau& goban, const TCarte& ensemble, const TCarte& masque,
                            int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const int32_t l = infochaines[p].libertes;
  if (l == 1) return 0;
  const uint8_t c = goban[p];
  const uint8_t o = autrecouleur(c);
  TCarte vus = cartezero;
  TListeChaine libertes;
  bool atari = false, deux = false;
  const int32_t n = taille();
  const TPoint voisins[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
  for (const TPoint& v : voisins) {
    if (v.x < 1 || v.x > n || v.y < 1 || v.y > n) continue;
    const int32_t i = indice(v.x, v.y);
    if (goban[i] == vide) {
      vus[i] = 1;
      libertes.ajoute(v.x, v.y);
    } else if (l == 2) {
      if (infochaines[i].libertes == 1) atari = true;
    } else if (goban[i] == o) {
      if (infochaines[i].libertes == 1) atari = true;
      if (infochaines[i].libertes == 2) deux = true;
    }
  }
  // With no adjacent liberty, or no neighbour at one or two liberties, there is nothing to try.
  if (libertes.nombre() == 0 || (!atari && !deux)) return 0;

  static TSauvegarde sauvegarde;
  sauvegarde.prend(goban);
  // A chain of several stones adds the liberties of the whole chain. `vus` keeps the adjacent ones
  // from being listed twice.
  if (infochaines[p].pierres != 1) listelibertesdelachaine(goban, libertes, vus, x, y, 0);
  bool prolonge = false;
  TListeChaine captures;
  // Each liberty is tried as an own extension. The loop stops at the first one that links to the
  // set, and every trial is undone.
  for (int32_t k = 1; k <= libertes.nombre() && !prolonge; ++k) {
    const TPoint m = libertes[k];
    jouecoupmajlibertes(captures, goban, m.x, m.y, c, o);
    if (goban[indice(m.x, m.y)] == c && pionlieaunemarque(goban, ensemble, m.x, m.y) != 0)
      prolonge = true;
    sauvegarde.rend(goban);
  }

  // Adjacent enemy chains with `libertesvoulues` liberties that touch the set, each examined
  // once: `avant` filters a stone before its chain is marked as examined, `accepte` decides
  // for a chain that touches the set. A stone refused by `avant` leaves its chain unmarked,
  // so another stone of the same chain is still looked at.
  auto cherche = [&](int32_t libertesvoulues, auto&& avant, auto&& accepte) -> bool {
    TCarte w = cartezero;
    // Liberty points are marked in `w` so that cherche skips them as neighbours.
    for (int32_t k = 1; k <= libertes.nombre(); ++k) w[indice(libertes[k].x, libertes[k].y)] = 1;
    const TListeVoisins& autour = tablevoisins[p];
    for (int32_t k = 1; k <= autour.nombre(); ++k) {
      const TPoint v = autour[k];
      const int32_t i = indice(v.x, v.y);
      if (infochaines[i].libertes != libertesvoulues || w[i] != 0 || !avant(i)) continue;
      if (!chainetouchemarque2(goban, w, ensemble, v.x, v.y)) continue;
      if (accepte(v)) return true;
    }
    return false;
  };
  const auto tous = [](int32_t) { return true; };
  const auto marques = [&](int32_t i) { return masque[i] != 0; };
  if (prolonge) {
    // When a linking move exists, an adjacent enemy chain in atari that touches the set is enough.
    // A two-liberty one also needs a `masque` flag, or a capture reading run with o's colour that
    // succeeds.
    if (atari && cherche(1, tous, [](const TPoint&) { return true; })) return 1;
    if (deux && cherche(2, tous, [&](const TPoint& v) {
          return masque[indice(v.x, v.y)] != 0 ||
                 lecturetactique(goban, v.x, v.y, profondeurlecture, largeurlecture, o, coupnul);
        }))
      return 1;
    return 0;
  }
  // Without a linking move, only an enemy chain already judged capturable joins the chain to
  // the set.
  if (masque[p] != 0) return 0;
  const auto touche = [](const TPoint&) { return true; };
  // In this case `avant` keeps only the enemy chains flagged in `masque`.
  if (atari && cherche(1, marques, touche)) return 1;
  if (deux && cherche(2, marques, touche)) return 1;
  return 0;
}

}  // namespace moteur
