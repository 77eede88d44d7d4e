// Candidate-list builders of the move search.

#include "engine/territory/candidats.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/expansions.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/territory/etat.h"
#include "engine/territory/termesposition.h"

namespace moteur {

// Returns false without adding when the list is full.
bool ajoutesiplace(TListe liste, int32_t x, int32_t y) {
  if (liste.pleine()) return false;
  liste.ajoute(x, y);
  return true;
}

void ajoutepasse(TListe liste) {
  // When the list is full, its last entry is dropped, so a pass always fits.
  if (liste.pleine()) retireentree(liste, liste.nombre());
  liste.ajoute(0, 0);
}

// Entry 0's x holds the count. Example: with 5 entries and i = 2, entries 3 to 5 move down to 2 to
// 4 and the count becomes 4. An index out of range does nothing.
void retireentree(TListe liste, int32_t i) {
  const int32_t n = liste.nombre();
  if (i < 1 || i > n) return;
  for (int32_t k = i; k < n; ++k) liste[k] = liste[k + 1];
  liste[0].x = n - 1;
}

// Returns the 1-based position of (x, y), or 0 when it is absent.
int32_t positiondansliste(TListe liste, int32_t x, int32_t y) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x == x && liste[k].y == y) return k;
  return 0;
}

// Compares every pair (i, j) over the whole range and swaps a pair out of order, moving values and
// entries together. With descending set, the largest value ends at entry 1; the work is quadratic.
// valeurs is indexed from 1, like the list.
void trieparechange(TListe liste, std::span<int32_t> valeurs, bool descendant) {
  const int32_t n = liste.nombre();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t vi = valeurs[static_cast<size_t>(i)], vj = valeurs[static_cast<size_t>(j)];
      if (descendant ? vj < vi : vj > vi) {
        std::swap(valeurs[static_cast<size_t>(i)], valeurs[static_cast<size_t>(j)]);
        std::swap(liste[i], liste[j]);
      }
    }
}

namespace {

inline bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

inline uint8_t autre(uint8_t c) { return c == noir ? blanc : noir; }

// Appends (x, y) once: marked in `listes` and appended when not yet marked.
inline void ajoutenonmarque(TCarte& listes, TListe liste, int32_t x, int32_t y) {
  // The mark stays set even when the list is full, so the point is not tried again.
  const int32_t i = indice(x, y);
  if (listes[i] != 0) return;
  listes[i] = 1;
  ajoutesiplace(liste, x, y);
}

// Whether the ladder catches the chain of (cx, cy) when it extends on (x, y).
bool echelleprise(TPlateau& goban, int32_t cx, int32_t cy, int32_t x, int32_t y) {
  // The chased colour is the chain's own; only a ladder result of exactly 1000 counts as caught.
  TCarte vus = cartezero;
  marquelachaine(goban, vus, cx, cy, 0);
  uint8_t chasse = goban[indice(cx, cy)];
  uint8_t chasseur = autre(chasse);
  int32_t resultat = 0;
  lectureescalier(vus, goban, chasseur, chasse, x, y, resultat);
  return resultat == 1000;
}

enum class TGenre { racine, profond };

// The work shared by candidatsderniercoups (root) and testtue (deeper): steps 1 to 6 of the
// list around the last moves. `tue` is null at the root.
void autourdesderniercoups(TGenre genre, const TCarte& coupsaeviter, const TCarte* tue, TCarte& vus,
                           TPlateau& goban, TListe liste, uint8_t couleur, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2, const TPoint& ko, TCarte& listes) {
  const bool racine = genre == TGenre::racine;
  const int32_t n = taille();
  TCarte tues = cartezero;
  // vus and listes are cleared for the caller; listes ends up marking every point already handled.
  vus = cartezero;
  listes = cartezero;
  // At the root, every listed move counts as a capture in tues. Deeper, only those marked in tue
  // count.
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    if (!surplateau(liste[k].x, liste[k].y)) continue;
    const int32_t i = indice(liste[k].x, liste[k].y);
    listes[i] = 1;
    if (racine || (*tue)[i] != 0) tues[i] = 1;
  }
  if (ko.x != 0 && surplateau(ko.x, ko.y) && listes[indice(ko.x, ko.y)] == 0)
    listes[indice(ko.x, ko.y)] = 2;  // never added

  // Only atari chains count at the root once the list holds 16 entries; otherwise chains up to
  // largeurtesttue liberties count.
  const int32_t limite = racine && liste.nombre() >= 16 ? 1 : largeurtesttue;

  // The chains of the two last moves.
  TCarte chaine1 = cartezero, chaine2 = cartezero;
  const bool pierre1 = surplateau(x1, y1) && goban[indice(x1, y1)] != vide;
  const bool pierre2 = surplateau(x2, y2) && goban[indice(x2, y2)] != vide;
  if (pierre1) marquelachaine(goban, chaine1, x1, y1, 0);
  if (pierre2) marquelachaine(goban, chaine2, x2, y2, 0);
  // Each last move's chain adds its liberties to extra once, at the first of its stones reached.
  bool attente1 = pierre1, attente2 = pierre2;

  TListeChaine extra;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const uint8_t c = goban[p];
      if (c == vide || vus[p] != 0) continue;
      const int32_t nl = infochaines[p].libertes;
      const bool dudernier = chaine1[p] != 0 || chaine2[p] != 0;
      // At the root, any short chain or last-move chain qualifies. Deeper, the chain must stand in
      // the zone of played moves and be in atari, be a short opponent chain, or belong to a last
      // move.
      const bool qualifie = racine ? (nl <= limite || dudernier)
                                   : (zonecoupsjoues[p] != 0 &&
                                      (nl == 1 || (nl <= limite && c != couleur) || dudernier));
      if (!qualifie) continue;

      TListeChaine libertes;
      listelibertesdelachaine(goban, libertes, vus, x, y, 0);
      // Another chain may collect the same liberties.
      for (int32_t k = 1; k <= libertes.nombre(); ++k)
        vus[indice(libertes[k].x, libertes[k].y)] = 0;
      const int32_t nombre = libertes.nombre();
      if ((attente2 && chaine2[p] != 0) || (attente1 && chaine1[p] != 0)) {
        if (attente2 && chaine2[p] != 0)
          attente2 = false;
        else
          attente1 = false;
        // A last-move chain with 1 to 4 liberties keeps them in extra, added at the end after the
        // other candidates.
        if (nombre >= 1 && nombre <= 4)
          for (int32_t k = 1; k <= nombre; ++k) ajoutesiplace(extra, libertes[k].x, libertes[k].y);
      }

      const bool mort = pionsmorts[p] != 0;
      const bool amoi = c == couleur;
      if (racine && mort && amoi) {
        // A dead own chain in atari: its liberty is no rescue.
        if (nombre == 1) {
          // The liberty is removed from the list unless it captures, and is marked so nothing adds
          // it back.
          const int32_t q = indice(libertes[1].x, libertes[1].y);
          if (tues[q] == 0) {
            const int32_t k = positiondansliste(liste, libertes[1].x, libertes[1].y);
            if (k != 0) retireentree(liste, k);
            listes[q] = 1;
          }
        }
        continue;
      }
      if (!racine && mort && amoi && nombre > 1) continue;  // kept out below
      // Chains with no liberties or with more than the limit give no candidates.
      if (nombre < 1 || nombre > limite) continue;
      for (int32_t k = 1; k <= nombre; ++k) {
        const TPoint q = libertes[k];
        const int32_t iq = indice(q.x, q.y);
        bool refute = false;
        if (nombre == 1 && amoi && (racine || mort)) {
          // The extension of a chain in atari: refuted when the ladder catches it.
          if (echelleprise(goban, x, y, q.x, q.y)) {
            refute = true;
            const int32_t j = positiondansliste(liste, q.x, q.y);
            if (j != 0 && tues[iq] == 0) retireentree(liste, j);
          }
        }
        // A capturing liberty: opponents in atari at the root, the mover's live atari chains
        // deeper. If such a point was marked but is not listed, its mark is cleared so it gets
        // added now.
        if (nombre == 1 && (racine ? !amoi : (amoi && !mort))) {
          tues[iq] = 1;
          if (listes[iq] != 0 && positiondansliste(liste, q.x, q.y) == 0) listes[iq] = 0;
        }
        // Each liberty is marked once; it is added unless a ladder refuted it or, at the root, it
        // is a move to avoid.
        if (listes[iq] == 0) {
          listes[iq] = 1;
          if (!refute && !(racine && coupsaeviter[iq] != 0)) ajoutesiplace(liste, q.x, q.y);
        }
      }
    }

  if (racine) {
    // At the root, moves to avoid are marked so the later expansions skip them too.
    for (int32_t i = 0; i < 361; ++i)
      if (coupsaeviter[i] != 0) listes[i] = 1;
  } else {
    // The liberties of the mover's dead chains are no candidates.
    TCarte vus2 = cartezero;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (goban[p] != couleur || pionsmorts[p] == 0 || infochaines[p].libertes <= 1 ||
            vus2[p] != 0)
          continue;
        TListeChaine libertes;
        listelibertesdelachaine(goban, libertes, vus2, x, y, 0);
        for (int32_t k = 1; k <= libertes.nombre(); ++k) {
          const int32_t q = indice(libertes[k].x, libertes[k].y);
          vus2[q] = 0;
          listes[q] = 1;
        }
      }
  }
  // The last moves' liberties come last; ajoutenonmarque drops those already marked.
  for (int32_t k = 1; k <= extra.nombre(); ++k)
    ajoutenonmarque(listes, liste, extra[k].x, extra[k].y);
}

// The ko point is never left in a list: it was marked 2 unless the caller had listed it.
void retireko(TListe liste, const TPoint& ko, const TCarte& listes) {
  // A ko point the caller had listed keeps its mark of 1, so it is taken out here.
  if (ko.x == 0 || !surplateau(ko.x, ko.y) || listes[indice(ko.x, ko.y)] == 2) return;
  const int32_t k = positiondansliste(liste, ko.x, ko.y);
  if (k != 0) retireentree(liste, k);
}

}  // namespace

void candidatsderniercoups(const TCarte& coupsaeviter, TCarte& travail, TPlateau& goban,
                           TListe liste, uint8_t couleur, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, const TPoint& ko) {
  TCarte listes;
  autourdesderniercoups(TGenre::racine, coupsaeviter, nullptr, travail, goban, liste, couleur, x1,
                        y1, x2, y2, ko, listes);
  // A short list, under 11 entries, is widened by a window of empty points at distance 2 around
  // both moves; a longer one gets only the empty points next to them.
  if (liste.nombre() < 11)
    expansionfenetrevides(listes, goban, liste, x1, y1, x2, y2, 2);
  else
    ajoutevidesautourde2points(listes, goban, liste, x1, y1, x2, y2);
  retireko(liste, ko, listes);
}

void testtue(uint8_t drapeau, const TCarte& tue, TCarte& travail, TPlateau& goban,
             const TPlateau& racine, TListe liste, uint8_t couleur, int32_t x1, int32_t y1,
             int32_t x2, int32_t y2, const TPoint& ko) {
  TCarte listes;
  autourdesderniercoups(TGenre::profond, cartezero, &tue, travail, goban, liste, couleur, x1, y1,
                        x2, y2, ko, listes);
  // The deeper list then grows with two-liberty chains, chains whose status changed, and the empty
  // points near the two moves, in that order.
  ajoutelibertesdeuxlibertes(drapeau, listes, goban, liste, x1, y1, x2, y2);
  ajoutelibertesstatutchange(goban, racine, listes, liste, couleur);
  ajoutevidesautourde2points(listes, goban, liste, x1, y1, x2, y2);
  retireko(liste, ko, listes);
}

void ajoutelibertesdeuxlibertes(uint8_t drapeau, TCarte& listes, const TPlateau& goban,
                                TListe liste, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!surplateau(x1, y1) || goban[indice(x1, y1)] == vide) return;
  // c is the colour of the stone on (x1, y1).
  const uint8_t c = goban[indice(x1, y1)];
  TListeChaine libertes;
  TCarte vus = cartezero;
  // The chains of `couleur` with two liberties next to (x, y), each once.
  const auto voisinesadeuxlibertes = [&](int32_t x, int32_t y, uint8_t couleur, bool vivantes) {
    const TListeVoisins& voisins = tablevoisins[indice(x, y)];
    for (int32_t k = 1; k <= voisins.nombre(); ++k) {
      const int32_t i = indice(voisins[k].x, voisins[k].y);
      if (goban[i] != couleur || vus[i] != 0 || infochaines[i].libertes != 2) continue;
      if (vivantes && pionsmorts[i] != 0) continue;
      listelibertesdelachaine(goban, libertes, vus, voisins[k].x, voisins[k].y, 0);
    }
  };
  // When (x2, y2) is an opponent stone, c's two-liberty chains next to it give their liberties,
  // dead or alive.
  if (surplateau(x2, y2) && goban[indice(x2, y2)] == autre(c))
    voisinesadeuxlibertes(x2, y2, c, false);
  // With drapeau 0, the opponent's live two-liberty chains next to (x1, y1) give theirs too.
  if (drapeau == 0) voisinesadeuxlibertes(x1, y1, autre(c), true);
  for (int32_t k = 1; k <= libertes.nombre(); ++k)
    ajoutenonmarque(listes, liste, libertes[k].x, libertes[k].y);
}

void ajoutelibertesstatutchange(const TPlateau& goban, const TPlateau& racine, TCarte& listes,
                                TListe liste, uint8_t couleur) {
  const int32_t n = taille();
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t c = goban[i];
      // Only stones that stood on the same point at the root are considered.
      if (c == vide || c != racine[i] || vus[i] != 0) continue;
      // Skips stones whose dead mark matches the map for the computer having played.
      if (pionsmorts[i] == pionsmortssiordijoue[i]) continue;
      const bool maintenantmort = pionsmorts[i] != 0;
      // Only an own chain that is dead now, or an opponent chain that is alive now, gives its
      // liberties.
      if (!((c == couleur && maintenantmort) || (c != couleur && !maintenantmort))) continue;
      TListeChaine libertes;
      listelibertesdelachaine(goban, libertes, vus, x, y, 0);
      for (int32_t k = 1; k <= libertes.nombre(); ++k) {
        // The liberty marks are cleared so neighbouring chains can collect the same liberties.
        vus[indice(libertes[k].x, libertes[k].y)] = 0;
        ajoutenonmarque(listes, liste, libertes[k].x, libertes[k].y);
      }
    }
}

void candidatsautourdelachaine(const TPlateau& goban, int32_t limite, int32_t x, int32_t y,
                               uint8_t tue, uint8_t vit, TListe liste, uint8_t atari) {
  if (!surplateau(x, y) || goban[indice(x, y)] == vide) return;
  const int32_t n = taille();
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = autre(c);
  TCarte listes = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (surplateau(liste[k].x, liste[k].y)) listes[indice(liste[k].x, liste[k].y)] = 1;

  // One collection: the chain's own liberties first (always, or only when short), then ring
  // after ring around (x, y) the chains of `toujours`, and those of `sicourtes` when short.
  const auto collecte = [&](bool propresnonlimitees, uint8_t toujours, uint8_t sicourtes) {
    TCarte vus = cartezero;
    TListeChaine collectes;
    // The chain's own liberties come in always, or only when the chain has at most limite
    // liberties.
    if (propresnonlimitees || infochaines[indice(x, y)].libertes <= limite)
      listelibertesdelachaine(goban, collectes, vus, x, y, 0);
    // Ring r covers the square from x - r - 1 to x + r + 1, clipped to the board. Example: for
    // (10, 10), ring 0 is 9 to 11.
    for (int32_t r = 0;; ++r) {
      const int32_t xmin = std::max(1, x - r - 1), xmax = std::min(n, x + r + 1);
      const int32_t ymin = std::max(1, y - r - 1), ymax = std::min(n, y + r + 1);
      for (int32_t px = xmin; px <= xmax; ++px)
        for (int32_t py = ymin; py <= ymax; ++py) {
          // From ring 1 on, the ring's four corners are skipped.
          if (r >= 1 && (px == xmin || px == xmax) && (py == ymin || py == ymax)) continue;
          const int32_t i = indice(px, py);
          if (vus[i] != 0) continue;
          const bool prend =
              goban[i] == toujours || (goban[i] == sicourtes && infochaines[i].libertes <= limite);
          if (prend) chainelibertesetvoisinsfaibles(goban, collectes, vus, px, py, 0);
        }
      for (int32_t k = 1; k <= collectes.nombre(); ++k)
        ajoutenonmarque(listes, liste, collectes[k].x, collectes[k].y);
      // Collection stops once more than 4 points have been gathered over all rings, or when the
      // window spans the board's full width.
      if (collectes.nombre() > 4 || (xmin == 1 && xmax == n)) return;
    }
  };
  // To kill or atari the chain: opponent chains always, and the chain's colour only when short.
  if (atari != 0 || tue != 0) collecte(false, o, c);
  // To make it live: the chain's own liberties always, its colour's chains always, and opponent
  // chains when short.
  if (vit != 0) collecte(true, c, o);
}

void ajoutecandidatsvoisinsfaibles(const TPlateau& goban, TListe liste) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Computer candidates that are empty and have a weak neighbour.
      if (pointscandidatsordi[i] == 0 || goban[i] != vide || !voisinfaible(goban, x, y)) continue;
      if (!liste.pleine()) ajoutecoup(x, y, liste);
    }
}

void ajoutecandidatsinvasion(const TCarteEntiers& invasionjoueur, const TCarteEntiers& invasionordi,
                             uint8_t /*ordi*/, uint8_t /*joueur*/, TListe liste,
                             const TPlateau& /*goban*/) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Computer candidates with a positive invasion value for either side, each added once.
      if (pointscandidatsordi[i] == 0 || (invasionjoueur[i] <= 0 && invasionordi[i] <= 0)) continue;
      if (positiondansliste(liste, x, y) == 0) ajoutesiplace(liste, x, y);
    }
}

void marquevoisinagecoupsjoues(const TPlateau& goban,
                               const std::array<TPoint, profondeursrecherche>& chemin,
                               int32_t profondeur, int32_t distance) {
  const int32_t n = taille();
  zonecoupsjoues = cartezero;
  TCarte vus = cartezero;
  // Path moves from depth 1 to profondeur - 1, kept inside the path array.
  const int32_t fin = std::min(profondeur - 1, profondeursrecherche - 1);
  for (int32_t d = 1; d <= fin; ++d) {
    const TPoint m = chemin[static_cast<size_t>(d)];
    if (!surplateau(m.x, m.y)) continue;
    // A square of side 2 * distance + 1 around each move. Example: distance 2 gives 5 x 5, clipped
    // to the board.
    for (int32_t px = std::max(1, m.x - distance); px <= std::min(n, m.x + distance); ++px)
      for (int32_t py = std::max(1, m.y - distance); py <= std::min(n, m.y + distance); ++py)
        zonecoupsjoues[indice(px, py)] = 1;
    // The liberties of the chains that touch the move or stand diagonally next to it.
    for (int32_t px = std::max(1, m.x - 1); px <= std::min(n, m.x + 1); ++px)
      for (int32_t py = std::max(1, m.y - 1); py <= std::min(n, m.y + 1); ++py) {
        const int32_t i = indice(px, py);
        if (goban[i] == vide || vus[i] != 0) continue;
        TListeChaine libertes;
        listelibertesdelachaine(goban, libertes, vus, px, py, 0);
        for (int32_t k = 1; k <= libertes.nombre(); ++k) {
          const int32_t q = indice(libertes[k].x, libertes[k].y);
          vus[q] = 0;
          zonecoupsjoues[q] = 1;
        }
      }
  }
}

void ajoutecoupsvoisinsduchemin(const TPlateau& goban,
                                const std::array<TPoint, profondeursrecherche>& chemin,
                                const TPoint& ko, TListe liste, uint8_t /*ordi*/,
                                uint8_t /*joueur*/, uint8_t /*couleur*/, int32_t profondeur) {
  TCarte listes = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (surplateau(liste[k].x, liste[k].y)) listes[indice(liste[k].x, liste[k].y)] = 1;
  // The ko point is marked so it is never added.
  if (surplateau(ko.x, ko.y)) listes[indice(ko.x, ko.y)] = 1;
  const int32_t fin = std::min(profondeur - 1, profondeursrecherche - 1);
  for (int32_t d = 1; d <= fin; ++d) {
    const TPoint m = chemin[static_cast<size_t>(d)];
    if (!surplateau(m.x, m.y) || goban[indice(m.x, m.y)] == vide) continue;
    const uint8_t c = goban[indice(m.x, m.y)];
    const TListeVoisins& voisins = tablevoisins[indice(m.x, m.y)];
    for (int32_t k = 1; k <= voisins.nombre(); ++k) {
      const TPoint v = voisins[k];
      if (goban[indice(v.x, v.y)] != vide) continue;
      TPoint e{};
      // The point e is added only when the call returns true with a nonzero e.
      if (seulvoisinvide(e, goban, c, v.x, v.y) && e.x != 0)
        ajoutenonmarque(listes, liste, e.x, e.y);
    }
  }
}

void completecandidats(const TCarte& coupsaeviter, int32_t maximum, uint8_t couleur,
                       uint8_t adversaire, TPlateau& goban, TListe liste,
                       const TCarteEntiers& separation, const TCarteEntiers& flou,
                       const TCarte& invasiondefenseordi, const TCarte& invasiondefensejoueur,
                       const TCarte& faiblesse) {
  const int32_t n = taille();
  TCarte listes = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (surplateau(liste[k].x, liste[k].y)) listes[indice(liste[k].x, liste[k].y)] = 1;
  TListePlateau points;
  // Scores are indexed from 1, like the points list.
  std::array<int32_t, 362> scores{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || listes[i] != 0 || coupsaeviter[i] != 0) continue;
      // A point the mover cannot play (a suicide, the filling of an own eye) is dropped.
      const TPlateau avant = goban;
      TListeChaine prises;
      // The stone is tried without chain info, and the board is put back from the copy afterwards.
      jouecoupsansinfochaines(prises, goban, x, y, couleur, adversaire);
      const bool pose = goban[i] == couleur;
      // Example: flou 3 and faiblesse 1 with the other maps at 0 give 3 - 1 + 2 = 4.
      int32_t score = flou[i] - 1 + 2 * faiblesse[i] + invasiondefenseordi[i] +
                      invasiondefensejoueur[i] + separation[i];
      // The position terms judge the stone standing on its point.
      if (pose && estdebutpartie == 1) {
        bonusespaceouvert(goban, score, couleur, x, y);
        bonusdistancebord(goban, score, couleur, x, y);
      }
      goban = avant;
      if (!pose) continue;
      const bool defense = strategiecourante == 1 && carteinfluence[i] == couleur;
      const bool attaque = strategiecourante == 0 && carteinfluence[i] == adversaire;
      // +50 for a defending strategy on own influence, or an attacking strategy on enemy
      // influence.
      if (defense || attaque) score += 50;
      points.ajoute(x, y);
      scores[static_cast<size_t>(points.nombre())] = score;
    }
  // Fewer than two playable points add nothing.
  if (points.nombre() < 2) return;
  trieparechange(points, scores, true);
  for (int32_t k = 1; k <= points.nombre() && k <= maximum; ++k) {
    // Up to maximum of the best points are added, stopping at the first score of 0 or less.
    if (scores[static_cast<size_t>(k)] <= 0) break;
    ajoutesiplace(liste, points[k].x, points[k].y);
  }
}

void ajoutemeilleursvides(int32_t premiers, int32_t seconds, const TPlateau& goban, TListe liste,
                          const TCarteEntiers& separationjoueur, const TCarteEntiers& flou,
                          const TCarte& invasiondefensejoueur, const TCarte& faiblesse) {
  const int32_t n = taille();
  TListePlateau points1, points2;
  std::array<int32_t, 362> scores1{}, scores2{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Both rankings use the same empty points not yet listed.
      if (goban[i] != vide || positiondansliste(liste, x, y) != 0) continue;
      points1.ajoute(x, y);
      points2.ajoute(x, y);
      scores1[static_cast<size_t>(points1.nombre())] = flou[i] - 1 + 2 * faiblesse[i];
      scores2[static_cast<size_t>(points2.nombre())] =
          invasiondefensejoueur[i] + separationjoueur[i];
    }
  if (points1.nombre() < 2) return;
  trieparechange(points1, scores1, true);
  int32_t ajoutes = 0;
  // Only points actually added count toward premiers and seconds.
  for (int32_t k = 1; k <= points1.nombre() && ajoutes < premiers; ++k) {
    if (scores1[static_cast<size_t>(k)] <= 0) break;
    if (ajoutesiplace(liste, points1[k].x, points1[k].y)) ++ajoutes;
  }
  trieparechange(points2, scores2, true);
  ajoutes = 0;
  for (int32_t k = 1; k <= points2.nombre() && ajoutes < seconds; ++k) {
    if (scores2[static_cast<size_t>(k)] <= 0) break;
    // Points already added by the first ranking are skipped.
    if (positiondansliste(liste, points2[k].x, points2[k].y) != 0) continue;
    if (ajoutesiplace(liste, points2[k].x, points2[k].y)) ++ajoutes;
  }
}

void retirecoupsdanslazone(uint8_t couleur, int32_t garde, const TCarte& vieoumortordi,
                           const TCarte& vieoumortjoueur, const TCarte& coupsaeviter, TListe liste,
                           const TPlateau& /*goban*/) {
  // The first garde entries are always kept; the rest are compacted in place.
  int32_t ecrit = std::max(0, std::min(garde, liste.nombre()));
  for (int32_t k = ecrit + 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    bool retire = false;
    if (surplateau(p.x, p.y)) {
      const int32_t i = indice(p.x, p.y);
      const bool marque = vieoumortordi[i] != 0 || vieoumortjoueur[i] != 0;
      // An entry goes only when neither life-or-death map marks it and it is a move to avoid or
      // lies in couleur's territory. Example: garde 3 with 8 entries and 2 removed leaves 6.
      retire = !marque && (coupsaeviter[i] != 0 || carteterritoire[i] == couleur);
    }
    if (!retire) liste[++ecrit] = p;
  }
  liste[0].x = ecrit;
}

void remontecoupdunautreniveau(const TCarte& listes, const TPlateau& /*goban*/,
                               const std::array<TPoint, profondeursrecherche>& meilleurs,
                               TListe liste, int32_t profondeur, int32_t position) {
  if (profondeur <= 1 || liste.nombre() < 2) return;
  const int32_t d = profondeur;
  // The depths in the order of the search: the same parity first, then the deeper ones, then
  // the shallower ones.
  std::array<int32_t, 40> ordre{};
  int32_t nombre = 0;
  // Example: depth 2 gives the order 2, 4, then 3, 4, 5, then 1.
  for (int32_t k = d; k <= 4; k += 2) ordre[static_cast<size_t>(nombre++)] = k;
  for (int32_t k = d + 1; k <= 5; ++k) ordre[static_cast<size_t>(nombre++)] = k;
  for (int32_t k = d - 2; k >= 1; k -= 2) ordre[static_cast<size_t>(nombre++)] = k;
  for (int32_t k = d - 1; k >= 1; --k) ordre[static_cast<size_t>(nombre++)] = k;
  for (int32_t j = 0; j < nombre; ++j) {
    const int32_t k = ordre[static_cast<size_t>(j)];
    if (k < 0 || k >= profondeursrecherche) continue;
    const TPoint m = meilleurs[static_cast<size_t>(k)];
    // Only a best move whose mark in listes is exactly 1 is taken.
    if (!surplateau(m.x, m.y) || listes[indice(m.x, m.y)] != 1) continue;
    const int32_t i = positiondansliste(liste, m.x, m.y);
    if (i == 0) continue;  // not in this list: look further
    // The first best move found in the list moves up to position, if it stands after it; only one
    // move is moved.
    if (i > position) std::swap(liste[i], liste[position]);
    return;
  }
}

}  // namespace moteur
