// The capture/escape reading of one chain: a proof search with cut-off at the first success
// (an owner node needs one escaping move, an attacker node one capturing move), bounded by a
// depth limit, liberty thresholds per depth and a node budget. Transpositions within one
// reading are found in per-depth sorted tables; while the per-point cache is on, the results
// of the first plies are also kept per chain for the rest of the engine move.

#include "engine/reading/tactique.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/coupdessai.h"
#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/libertesliees.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/verification.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactiqueinterne.h"

namespace moteur {

namespace lecture {
TLectureTactique etat;
}  // namespace lecture

using lecture::estpoint;
using lecture::etat;
using lecture::libertescible;

namespace {

inline uint8_t libertesde(const TPoint& p) { return infochaines[indice(p.x, p.y)].libertes; }

// Per-depth storage of the nodes: a node at depth d owns entry d. Kept out of the stack so that
// a deep line costs only the call frames.
struct TNoeud {
  TCarte candidats;
  lecture::TListeCandidats liste;
  TInfoChaines sauvegarde;
  TPlateau copieplateau;
  TInfoChaines copieinfochaines;
  TListeChaine captures;
};
std::array<TNoeud, lecture::tailleparprofondeur> noeuds;

// The state of the zone flood of zonelocalechaine.
struct TZone {
  const TPlateau* plateau = nullptr;
  TCarte vus{};
  bool arret = false;
  int32_t limite = 0;  // points beyond which the zone is too large
  int32_t maxlib = 0;
  int32_t largeur = 0;
  int32_t limite2 = 0;
  uint8_t attaquant = 0, proprietaire = 0;
};
TZone zone;

void zonelocaleetape1(int32_t x, int32_t y, int32_t depuis, bool depart) {
  const TPlateau& goban = *zone.plateau;
  const int32_t i = indice(x, y);
  zone.vus[i] = 1;
  if (goban[i] == vide) {
    if (!depart) {
      etat.zonelocale.ajoute(x, y);
      if (etat.zonelocale.nombre() > zone.limite) {
        zone.arret = true;
        return;
      }
    }
  } else {
    zone.maxlib = std::max<int32_t>(zone.maxlib, infochaines[i].libertes);
  }
  const int32_t n = taille();
  auto va = [&](int32_t nx, int32_t ny, int32_t direction) {
    if (zone.arret) return;
    const int32_t k = indice(nx, ny);
    if (zone.vus[k] != 0 || goban[k] == zone.attaquant) return;
    if (goban[k] != vide && infochaines[k].libertes >= zone.largeur) {
      zone.arret = true;
      return;
    }
    zonelocaleetape1(nx, ny, direction, false);
  };
  if (depuis != 3 && x < n) va(x + 1, y, 1);
  if (depuis != 1 && x > 1) va(x - 1, y, 3);
  if (depuis != 4 && y < n) va(x, y + 1, 2);
  if (depuis != 2 && y > 1) va(x, y - 1, 4);
}

void zonelocaleetape2(int32_t x, int32_t y, int32_t depuis, bool depart) {
  const TPlateau& goban = *zone.plateau;
  const int32_t i = indice(x, y);
  zone.vus[i] = 1;
  if (goban[i] == vide && !depart) {
    etat.zonelocale.ajoute(x, y);
    if (etat.zonelocale.nombre() > zone.limite) {
      zone.arret = true;
      return;
    }
  }
  const int32_t n = taille();
  auto va = [&](int32_t nx, int32_t ny, int32_t direction) {
    if (zone.arret) return;
    const int32_t k = indice(nx, ny);
    if (zone.vus[k] != 0 || goban[k] == zone.proprietaire) return;
    if (goban[k] != vide && infochaines[k].libertes > zone.limite2) return;
    zonelocaleetape2(nx, ny, direction, false);
  };
  if (depuis != 3 && x < n) va(x + 1, y, 1);
  if (depuis != 1 && x > 1) va(x - 1, y, 3);
  if (depuis != 4 && y < n) va(x, y + 1, 2);
  if (depuis != 2 && y > 1) va(x, y - 1, 4);
}

// The small area of empty points around the target chain that the reading may add late in a
// node; empty when the area is too large or touches strong chains.
void zonelocalechaine(const TPlateau& goban, uint8_t attaquant, int32_t largeur, int32_t profondeur,
                      int32_t x, int32_t y) {
  zone.plateau = &goban;
  zone.attaquant = attaquant;
  zone.proprietaire = goban[indice(x, y)];
  zone.largeur = largeur;
  zone.limite = profondeur > 12 ? 10 : profondeur - 2;
  zone.maxlib = infochaines[indice(x, y)].libertes;
  zone.arret = false;
  zone.vus = cartezero;
  TListeChaine libertes;
  listelibertesdelachaine(goban, libertes, zone.vus, x, y, 0);
  for (int32_t k = 1; k <= libertes.nombre() && !zone.arret; ++k)
    zonelocaleetape1(libertes[k].x, libertes[k].y, 0, true);
  if (zone.arret) {
    etat.zonelocale.vide();
    return;
  }
  zone.limite2 = zone.maxlib >= 4 ? 5 : infochaines[indice(x, y)].libertes + 1;
  for (int32_t k = 1; k <= libertes.nombre() && !zone.arret; ++k)
    zonelocaleetape2(libertes[k].x, libertes[k].y, 0, true);
  const int32_t fin2 = etat.zonelocale.nombre();
  for (int32_t k = 1; k <= fin2 && !zone.arret; ++k)
    zonelocaleetape2(etat.zonelocale[k].x, etat.zonelocale[k].y, 0, true);
  if (zone.arret) etat.zonelocale.vide();
}

// Fills outer liberties of a chain with many liberties where the attacker loses nothing, so
// that the reading works on the liberties that matter.
void reductionlibertes(TPlateau& goban, int32_t x, int32_t y, uint8_t proprietaire,
                       uint8_t attaquant, uint8_t couleur) {
  int32_t limite = couleur == proprietaire ? 5 : 4;
  if (infochaines[indice(x, y)].libertes <= limite) return;
  TListeChaine libertes;
  TCarte vus = cartezero;
  uint8_t sansfaible = 1;
  libertesettestvoisinfaible(sansfaible, goban, libertes, vus, x, y, 0);
  if (sansfaible == 0) {
    ++limite;
    if (infochaines[indice(x, y)].libertes <= limite) return;
  }
  int32_t enclos = 0;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    const TPoint l = libertes[k];
    const int32_t r = libertecomblable(goban, proprietaire, attaquant, vus, limite, l.x, l.y);
    if (r == 1) {
      goban[indice(l.x, l.y)] = attaquant;
      majinfochainesautourdupoint(goban, 0, l.x, l.y);
      if (infochaines[indice(x, y)].libertes == limite) return;
    } else if (r == 2) {
      if (++enclos == 2) return;
    }
  }
}

// Whether the privileged colour wins the ko on the node's forbidden point: always in the
// first six plies, deeper only when taking it helps (owner) or hurts (attacker) the chain.
bool succesprivilegie(int32_t mode, TPlateau& goban, uint8_t joueur, uint8_t autre, int32_t x,
                      int32_t y, int32_t kx, int32_t ky, int32_t profondeur) {
  if (profondeur <= 6) return true;
  const int32_t avant = infochaines[indice(x, y)].libertes;
  static TListeChaine captures;
  const TCoupDessai ko(captures, goban, kx, ky, joueur, autre);
  const int32_t apres = goban[indice(x, y)] == vide ? 0 : infochaines[indice(x, y)].libertes;
  return mode == 1 ? apres > avant : apres < avant;
}

// Whether an owner crawling along the first line reaches a friendly stone before an attacker
// stone blocks it. (x, y) is the new first-line move, (px, py) the previous one.
bool rampesurbord(const TPlateau& goban, int32_t px, int32_t py, int32_t x, int32_t y,
                  uint8_t joueur, uint8_t autre) {
  const int32_t n = taille();
  auto parcourt = [&](bool lelongdex) {
    // Along x (the row y = 1 or N) or along y (the column x = 1 or N).
    const int32_t pas = lelongdex ? (x > px ? 1 : -1) : (y > py ? 1 : -1);
    const int32_t deuxieme = lelongdex ? (y == 1 ? 2 : n - 1) : (x == 1 ? 2 : n - 1);
    for (int32_t k = (lelongdex ? x : y) + pas; k >= 1 && k <= n; k += pas) {
      const uint8_t premiere = lelongdex ? goban[indice(k, y)] : goban[indice(x, k)];
      const uint8_t seconde = lelongdex ? goban[indice(k, deuxieme)] : goban[indice(deuxieme, k)];
      if (premiere == joueur) return true;
      if (premiere == autre) return false;
      if (seconde == joueur) return true;
      if (seconde == autre) return false;
    }
    return false;
  };
  if (y == 1 || y == n) {
    if (x == 1 || x == n || py != y) return false;
    return parcourt(true);
  }
  if (x == 1 || x == n) {
    if (px != x) return false;
    return parcourt(false);
  }
  return false;
}

// The liberties of the enemy chains of exactly 3 liberties next to the target chain.
void libertesvoisinstroislibertes(const TPlateau& goban, TListe liste, TCarte& candidats, int32_t x,
                                  int32_t y) {
  TListeChaine libertes, ennemis;
  TCarte vus = cartezero;
  libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
  if (ennemis.nombre() == 0) return;
  TCarte vus2 = cartezero;
  for (int32_t k = 1; k <= ennemis.nombre(); ++k) {
    const TPoint e = ennemis[k];
    if (vus2[indice(e.x, e.y)] != 0 || libertesde(e) != 3) continue;
    TListeChaine siennes;
    listelibertesdelachaine(goban, siennes, vus2, e.x, e.y, 0);
    for (int32_t j = 1; j <= siennes.nombre(); ++j) {
      const int32_t i = indice(siennes[j].x, siennes[j].y);
      if (candidats[i] != 0) continue;
      candidats[i] = 1;
      liste.ajoute(siennes[j].x, siennes[j].y);
    }
  }
}

// Second liberties: with two liberties left, the points a stone on either would reach.
void ajoutelibertessecondes(const TPlateau& goban, int32_t profondeur, int32_t x, int32_t y,
                            TCarte& candidats, TListe liste) {
  TListeChaine libertes;
  TCarte vus = cartezero;
  listelibertesdelachaine(goban, libertes, vus, x, y, 0);
  if (libertes.nombre() != 2) return;
  const uint8_t proprietaire = goban[indice(x, y)];
  TListeChaine collectes;
  if (profondeur < 4) {
    for (int32_t k = 1; k <= 2; ++k) {
      TCarte vus2 = cartezero;
      listelibertesdelachainecouleur(goban, collectes, vus2, proprietaire, libertes[k].x,
                                     libertes[k].y, 0);
    }
  } else {
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, x, y, 0);
    for (int32_t k = 1; k <= 2; ++k) {
      const TListeVoisins& voisins = tablevoisins[indice(libertes[k].x, libertes[k].y)];
      for (int32_t j = 1; j <= voisins.nombre(); ++j) {
        const TPoint v = voisins[j];
        const int32_t i = indice(v.x, v.y);
        if (goban[i] != proprietaire || chaine[i] != 0) continue;
        listelibertesdelachaine(goban, collectes, chaine, v.x, v.y, 0);
      }
    }
  }
  for (int32_t k = 1; k <= collectes.nombre(); ++k) {
    const int32_t i = indice(collectes[k].x, collectes[k].y);
    if (candidats[i] != 0 || goban[i] != vide) continue;
    candidats[i] = 1;
    liste.ajoute(collectes[k].x, collectes[k].y);
  }
}

// The points of the small area, late in a node; deeper only those next to a weak chain of the
// other colour.
void ajoutezonelocale(const TPlateau& goban, TCarte& candidats, uint8_t autre, TListe liste,
                      int32_t profondeur) {
  for (int32_t k = 1; k <= etat.zonelocale.nombre(); ++k) {
    const TPoint p = etat.zonelocale[k];
    const int32_t i = indice(p.x, p.y);
    if (candidats[i] != 0 || goban[i] != vide) continue;
    if (profondeur >= 5 && !voisinpeulibre(goban, autre, profondeur <= 6 ? 3 : 2, p.x, p.y))
      continue;
    candidats[i] = 1;
    liste.ajoute(p.x, p.y);
  }
}

// Appends p when it is a point, not yet a candidate and empty.
void ajoutecandidat(const TPlateau& goban, TCarte& candidats, TListe liste, const TPoint& p) {
  if (!estpoint(p)) return;
  const int32_t i = indice(p.x, p.y);
  if (candidats[i] != 0 || goban[i] != vide) return;
  candidats[i] = 1;
  liste.ajoute(p.x, p.y);
}

bool adjacents(const TPoint& a, const TPoint& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) <= 1;
}

// Inserts (valeur, cle) at `index` of a sorted pair table holding n entries.
template <class T>
void insere(T& table, int32_t& n, int32_t index, int32_t valeur, int32_t cle) {
  const int32_t taille = static_cast<int32_t>(table.size());
  VERIFIEMOTEUR(index >= 1 && index <= n + 1 && n + 1 < taille,
                "pair table full or index out of range");
  if (index < 1 || index > n + 1 || n + 1 >= taille) return;
  std::copy_backward(table.begin() + index, table.begin() + n + 1, table.begin() + n + 2);
  table[static_cast<size_t>(index)] = TPaire{valeur, cle};
  ++n;
}

// Adds (valeur, cle) to the target chain's cache record unless the key is there already.
void ajouteaucache(int32_t valeur, int32_t cle) {
  TCacheLecture& fiche = cachelectureparpoint[static_cast<size_t>(etat.indicecouleur - 1)]
                                             [indice(etat.xcible, etat.ycible)];
  if (fiche[0].valeur >= capacitecachelecture) return;
  const int32_t r = cherchepairetrieecase(cle, cachelectureparpoint, etat.indicecouleur,
                                          etat.xcible, etat.ycible);
  if (r <= 0) return;
  int32_t n = fiche[0].valeur;
  insere(fiche, n, r, valeur, cle);
  fiche[0].valeur = n;
}

int32_t fichecache() {
  return cachelectureparpoint[static_cast<size_t>(etat.indicecouleur - 1)]
                             [indice(etat.xcible, etat.ycible)][0]
                                 .valeur;
}

void recutactique(const TCarte& parent, const TCarte& grandparent, int32_t& resultat,
                  uint8_t joueur, uint8_t autre, int32_t d, int32_t px, int32_t py,
                  const TPoint& interdit, int32_t cle);

// The state of one node of the reading, shared by its steps: the node's arguments, the
// candidate list and map of its depth, and what the steps before the moves decided.
struct TNoeudTactique {
  const TCarte& parent;
  const TCarte& grandparent;
  int32_t& resultat;
  uint8_t joueur, autre;
  int32_t d;
  TPoint precedent;
  const TPoint& interdit;
  TPlateau& goban;
  bool proprietaire;  // the owner of the target chain moves here
  int32_t xc, yc;     // the target chain
  int32_t l;          // its liberties at entry
  TNoeud& noeud;      // the storage of this depth
  TListe liste;       // the candidates, in the order they are tried
  TCarte& candidats;  // 1 candidate, 2 played, 3 refused, 5 played and captured
  lecture::TGeneration generation;
  bool lignesimple = false;
  TPoint tueur{};  // the refutation this depth found last, tried first
  bool etendre1 = false, etendre2 = false;
  int32_t base = 0;      // the position key without the move
  int32_t koentree = 0;  // the ko count the node was entered with
  int32_t joues = 0;     // the candidates that stood on the board

  TNoeudTactique(const TCarte& parent_, const TCarte& grandparent_, int32_t& resultat_,
                 uint8_t joueur_, uint8_t autre_, int32_t d_, const TPoint& precedent_,
                 const TPoint& interdit_, TNoeud& noeud_)
      : parent(parent_),
        grandparent(grandparent_),
        resultat(resultat_),
        joueur(joueur_),
        autre(autre_),
        d(d_),
        precedent(precedent_),
        interdit(interdit_),
        goban(*etat.plateau),
        proprietaire(joueur_ == etat.couleurchaine),
        xc(etat.xcible),
        yc(etat.ycible),
        l(libertescible()),
        noeud(noeud_),
        liste(noeud_.liste),
        candidats(noeud_.candidats) {
    generation.copieplateau = &noeud_.copieplateau;
    generation.copieinfochaines = &noeud_.copieinfochaines;
  }
};

// One candidate tried at a node: the move, what it took, its key and what was decided on it.
struct TEssaiTactique {
  TPoint m;
  bool aprise = false;
  TPoint ko{};
  int32_t clefils = 0;
  bool decide = false, cherche = false, trouve = false;
  int32_t index = 0;  // where the result goes in the depth table when it was not found
  int32_t lm = 0;     // the target's liberties after the move, 0 when it was taken
};

// The board and the chain table as they were before the owner's generator filled outer
// liberties.
void rendplateau(TNoeudTactique& n) {
  if (n.generation.plateaumodifie) {
    n.goban = n.noeud.copieplateau;
    infochaines = n.noeud.copieinfochaines;
  }
}

// 1. Plain line: neither of the last two moves captured anything.
bool estlignesimple(const TNoeudTactique& n) {
  if (n.d < 6) return false;
  const TPoint a = etat.coupsjoues[n.d - 2], b = etat.coupsjoues[n.d - 1];
  const bool amarque = estpoint(a) && n.grandparent[indice(a.x, a.y)] == 2;
  const bool bmarque = estpoint(b) && n.parent[indice(b.x, b.y)] == 2;
  if (n.proprietaire) return (n.l >= 2 || n.d >= etat.profondeurmax - 2) && amarque && bmarque;
  return amarque && (!estpoint(b) || bmarque);
}

// 2. The privileged colour wins its kos: the node is decided for it.
bool kogagneparleprivilegie(TNoeudTactique& n) {
  if (!(estpoint(n.interdit) && n.d > 1 && n.joueur == couleurprivilegiee &&
        succesprivilegie(n.proprietaire ? 1 : 0, n.goban, n.joueur, n.autre, n.xc, n.yc,
                         n.interdit.x, n.interdit.y, n.d)))
    return false;
  etat.refutations[n.d] = etat.refutations[n.d + 1] = TPoint{};
  n.resultat = n.proprietaire ? 0 : 1;
  return true;
}

// 3 to 5. The candidates of the mover's generator; true when the generator, an abort or an
// empty list decided the node.
bool candidatsdecident(TNoeudTactique& n) {
  if (n.proprietaire)
    lecture::generecoupsdefense(n.liste, n.interdit, n.precedent, n.d, n.generation);
  else
    lecture::generecoupsattaque(n.liste, n.interdit, n.precedent, n.d, n.generation);
  if (n.generation.code == 1 || n.generation.code == 3 || abandonrecherche != 0) {
    etat.refutations[n.d] = etat.refutations[n.d + 1] = TPoint{};
    n.resultat = n.generation.code == 3 && abandonrecherche == 0 ? 1 : 0;
    rendplateau(n);
    return true;
  }
  if (n.liste.nombre() == 0) {
    n.resultat = n.proprietaire ? 1 : 0;
    rendplateau(n);
    return true;
  }
  return false;
}

// 6, 7. Candidate map; the killer of this depth first.
void marquecandidats(TNoeudTactique& n) {
  n.candidats = cartezero;
  for (int32_t k = 1; k <= n.liste.nombre(); ++k)
    if (estpoint(n.liste[k])) n.candidats[indice(n.liste[k].x, n.liste[k].y)] = 1;
  if (estpoint(n.interdit)) n.candidats[indice(n.interdit.x, n.interdit.y)] = 1;
  n.tueur = etat.refutations[n.d];
  if (n.liste.nombre() > 1 && (n.d >= etat.profondeurmax - 2 || n.l >= 2) && estpoint(n.tueur) &&
      n.candidats[indice(n.tueur.x, n.tueur.y)] == 1)
    coupentete(n.goban, n.tueur, n.liste, 1);
}

// 8. Widening flags.
void drapeauxelargissement(TNoeudTactique& n) {
  n.etendre2 = n.d < 6 && n.l == 2 && n.generation.elargissement != 0 &&
               n.d <= etat.profondeurmax && (n.proprietaire || etat.defenseepuisee != 0) &&
               tablelectureactive != 0;
  n.etendre1 = (n.d <= 2 || (n.d <= 6 && n.l == 2)) && n.generation.elargissement != 0;
}

// 9, 10. Base key, saved chain table.
void preparecoups(TNoeudTactique& n, int32_t cle) {
  n.base = cle;
  if (estpoint(n.interdit)) xorclepoint(n.base, n.interdit.x, n.interdit.y);
  n.noeud.sauvegarde = infochaines;
  etat.refutations[n.d] = etat.refutations[n.d + 1] = etat.refutations[n.d + 3] = TPoint{};
  n.koentree = n.d == 1 ? 0 : etat.compteurko;
}

// 12. Node budget: past it, no more widening and at most five attacker moves.
void comptenoeud(TNoeudTactique& n, int32_t i) {
  if (n.d == 1) etat.refutationsprofondeur3.vide();
  etat.compteurko = n.koentree;
  ++etat.noeuds;
  if (!n.proprietaire && etat.noeuds > budgetlecturetactique) {
    tablelectureactive = 0;
    if (n.liste.nombre() > 5 && i < n.liste.nombre()) {
      const int32_t garde = std::max(5, i);
      for (int32_t k = garde + 1; k <= n.liste.nombre(); ++k)
        if (estpoint(n.liste[k])) n.candidats[indice(n.liste[k].x, n.liste[k].y)] = 0;
      n.liste[0].x = garde;
    }
  }
}

// 13, 14. Plays the candidate; false when the move is refused (marked 3, nothing played).
bool joueessai(TNoeudTactique& n, TEssaiTactique& e) {
  const TPoint m = e.m;
  TListeChaine& captures = n.noeud.captures;
  captures.vide();
  if (estpoint(m)) {
    jouecoupmajlibertes(captures, n.goban, m.x, m.y, n.joueur, n.autre);
    if (n.d > 80)
      affichecartedebug(n.goban, std::to_string(m.x) + "_bug recu infini_" + std::to_string(m.y));
  }
  if (estpoint(m) && n.goban[indice(m.x, m.y)] != n.joueur) {
    n.candidats[indice(m.x, m.y)] = 3;
    etat.coupsjoues[n.d] = TPoint{};
    return false;
  }
  return true;
}

// 15. The move stands: recorded, marked, and its ko noted.
void notecoup(TNoeudTactique& n, TEssaiTactique& e) {
  const TPoint m = e.m;
  const TListeChaine& captures = n.noeud.captures;
  etat.coupsjoues[n.d] = m;
  ++n.joues;
  e.aprise = captures.nombre() > 0;
  if (estpoint(m)) n.candidats[indice(m.x, m.y)] = e.aprise ? 5 : 2;
  if (captures.nombre() == 1 && estpoint(m) && infochaines[indice(m.x, m.y)].libertes == 1 &&
      infotaillechaine(n.goban, m.x, m.y) == 1) {
    ++etat.compteurko;
    e.ko = captures[1];
  } else {
    etat.compteurko = 0;
  }
  if (n.d == etat.profondeurmax && !n.proprietaire) affichecartedebug(n.goban, "bug fin de recu");
}

// The key of the position after the move.
void calculecle(const TNoeudTactique& n, TEssaiTactique& e) {
  e.clefils = n.base;
  if (estpoint(e.m)) {
    xorclepierre(e.clefils, e.m.x, e.m.y, n.joueur);
    const TListeChaine& captures = n.noeud.captures;
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      xorclepierre(e.clefils, captures[k].x, captures[k].y, n.autre);
    if (estpoint(e.ko)) xorclepoint(e.clefils, e.ko.x, e.ko.y);
  }
}

// The depth table: a position read before gives its result.
void cherchetable(TNoeudTactique& n, TEssaiTactique& e) {
  e.cherche = true;
  const int32_t r = cherchepairetriee(e.clefils, n.d, etat.entreestables[static_cast<size_t>(n.d)],
                                      tabletranspositiontactique);
  if (r <= 0) {
    e.trouve = true;
    n.resultat = -r;
  } else {
    e.index = r;
  }
}

// 16, 17. Key and early lookup in the first plies; the target's liberties after the move.
void cleetrecherchetot(TNoeudTactique& n, TEssaiTactique& e) {
  etat.prolongation = 1;
  e.clefils = n.base;
  if (n.d < 6) {
    calculecle(n, e);
    if (n.d >= 3) cherchetable(n, e);
  }
  e.lm = n.goban[indice(n.xc, n.yc)] == vide ? 0 : libertescible();
}

// 18, owner. The chain is caught after the owner's move: it escaped at the root before and is
// read again too deep.
bool dejaechappeealaracine(const TNoeudTactique& n, const TEssaiTactique& e) {
  const int32_t d = n.d;
  if (!(d > 4 && etat.fuitesracine[indice(e.m.x, e.m.y)] != 0 &&
        (d > etat.profondeurmax ||
         (etat.seuilslibertes[static_cast<size_t>(d)] == 2 && d >= etat.profondeurmax - 2))))
    return false;
  for (int32_t k = 1; k < d; ++k)
    if (etat.coupsjoues[k] == e.m) return false;
  return true;
}

// 18, owner. A crawl along the first line that reaches no friend.
bool rampeperdue(const TNoeudTactique& n, const TEssaiTactique& e) {
  if (!(n.d > 2 && e.lm > 2 && !e.aprise)) return false;
  const TPoint m = e.m;
  const TPoint a = etat.coupsjoues[n.d - 2], b = etat.coupsjoues[n.d - 1];
  return estpoint(a) && estpoint(b) && pointsdubord[indice(m.x, m.y)] != 0 &&
         pointsdubord[indice(a.x, a.y)] != 0 && distanceaubord[indice(b.x, b.y)] == 1 &&
         n.grandparent[indice(a.x, a.y)] == 2 && n.parent[indice(b.x, b.y)] == 2 &&
         adjacents(m, a) && adjacents(m, b) &&
         !rampesurbord(n.goban, a.x, a.y, m.x, m.y, n.joueur, n.autre);
}

// 18. A move of a plain line, away from the last move and from every weak chain, on a point
// already played two plies up: the line repeats itself.
bool lignequiserepete(const TNoeudTactique& n, const TEssaiTactique& e) {
  const TPoint m = e.m;
  const TPoint b = etat.coupsjoues[n.d - 1];
  return !(estpoint(b) && std::abs(b.x - m.x) <= 1 && std::abs(b.y - m.y) <= 1) &&
         !voisinaunoudeuxlibertes(n.goban, n.noeud.sauvegarde, m.x, m.y);
}

// 18, owner: captured when left in atari, escaped through a long ko fight, or caught by one of
// the three shapes above.
void decisionproprietaire(TNoeudTactique& n, TEssaiTactique& e) {
  if (e.lm == 1) {
    n.resultat = 1;
    e.decide = true;
  } else if (etat.compteurko >= 3) {
    --etat.compteurko;
    n.resultat = 0;
    e.decide = true;
  } else if (estpoint(e.m)) {
    if (dejaechappeealaracine(n, e) || rampeperdue(n, e) ||
        (n.lignesimple && n.grandparent[indice(e.m.x, e.m.y)] == 2 && !e.aprise &&
         lignequiserepete(n, e))) {
      n.resultat = 1;
      e.decide = true;
    }
  }
}

// 18, attacker: captured when the target is off the board; the extension switch; escaped
// when a plain line repeats itself.
void decisionattaquant(TNoeudTactique& n, TEssaiTactique& e) {
  if (n.goban[indice(n.xc, n.yc)] == vide) {
    n.resultat = 1;
    e.decide = true;
    return;
  }
  if (n.d <= 4)
    etat.prolongation = 1;
  else if (n.d > 20 || e.lm > 2)
    etat.prolongation = 0;
  if (n.lignesimple && estpoint(e.m) && n.grandparent[indice(e.m.x, e.m.y)] == 2 && !e.aprise &&
      e.lm >= 2 && lignequiserepete(n, e)) {
    n.resultat = 0;
    e.decide = true;
  }
}

// 18. Decisions without reading deeper: escaped past the depth's liberty threshold, then the
// mover's own rules.
void decidesansrelire(TNoeudTactique& n, TEssaiTactique& e) {
  if (e.trouve) return;
  if (n.d <= etat.profondeurmax && e.lm > etat.seuilslibertes[static_cast<size_t>(n.d)]) {
    n.resultat = 0;
    e.decide = true;
  } else if (n.proprietaire) {
    decisionproprietaire(n, e);
  } else {
    decisionattaquant(n, e);
  }
}

// 19. Deeper: past the depth limit only an extension continues; from depth 6 to 20 the depth
// table may answer; a capture that reopens the last move's point extends the limit by two.
void approfondit(TNoeudTactique& n, TEssaiTactique& e) {
  if (e.trouve || e.decide) return;
  const int32_t d = n.d;
  const TPoint m = e.m;
  if (d >= etat.profondeurmax) {
    const bool continue_ =
        etat.prolongation != 0 && ((n.proprietaire && e.lm == 2) || (!n.proprietaire && e.lm == 1));
    if (!continue_) {
      n.resultat = 0;
      return;
    }
  }
  if (d >= 6 && d <= 20) {
    calculecle(n, e);
    cherchetable(n, e);
    if (e.trouve) return;
  }
  bool prolonge = false;
  const TPoint dernier = etat.coupsjoues[d - 1];
  if (!n.proprietaire && e.aprise && d > 1 && estpoint(dernier) &&
      n.goban[indice(dernier.x, dernier.y)] == vide && estpoint(m) &&
      infochaines[indice(m.x, m.y)].libertes != 1 && n.parent[indice(dernier.x, dernier.y)] != 5) {
    if (etat.profondeurmax == etat.profondeurplafond) {
      n.resultat = 1;
      return;
    }
    prolonge = true;
  }
  if (prolonge) etat.profondeurmax += 2;
  recutactique(n.candidats, n.parent, n.resultat, n.autre, n.joueur, d + 1, m.x, m.y, e.ko,
               e.clefils);
  if (prolonge) etat.profondeurmax -= 2;
}

// 20. Depth table.
void notetable(TNoeudTactique& n, const TEssaiTactique& e) {
  const size_t d = static_cast<size_t>(n.d);
  if (e.cherche && !e.trouve && etat.entreestables[d] < capacitetablepaires) {
    auto& table = tabletranspositiontactique[static_cast<size_t>(n.d - profondeurtablemin)];
    insere(table, etat.entreestables[d], e.index, n.resultat, e.clefils);
  }
}

// 21. Per-point cache: the move in the chain's zone map, and in the first plies the result
// under the position's keys (after a success also for the other side to move and for each
// remaining candidate answered).
void notecache(TNoeudTactique& n, const TEssaiTactique& e, bool succes) {
  if (cachelectureactif == 0) return;
  const TPoint m = e.m;
  const size_t moitie = static_cast<size_t>(etat.indicecouleur - 1);
  if (estpoint(m)) tablelecturetactique[moitie][indice(n.xc, n.yc)][indice(m.x, m.y)] = 1;
  if (n.d <= 4 && !e.trouve && fichecache() < capacitecachelecture) {
    int32_t k = e.clefils;
    if (n.joueur == noir) k ^= clezobristtrait;
    ajouteaucache(n.resultat, k);
    if (fichecache() < capacitecachelecture && succes) {
      int32_t cleb = k;
      if (n.autre == noir) cleb ^= clezobristtrait;
      if (estpoint(e.ko)) xorclepoint(cleb, e.ko.x, e.ko.y);
      if (!n.proprietaire) ajouteaucache(n.resultat, cleb);
      for (int32_t j = 1; j <= n.liste.nombre() && fichecache() < capacitecachelecture; ++j) {
        const TPoint p = n.liste[j];
        if (!estpoint(p) || n.goban[indice(p.x, p.y)] != vide) continue;
        int32_t c2 = cleb;
        xorclepierre(c2, p.x, p.y, n.autre);
        ajouteaucache(n.resultat, c2);
      }
    }
  }
}

// 22. Undo: the point emptied, the chain table back, the captured stones put back.
void reprendcoup(TNoeudTactique& n, const TEssaiTactique& e) {
  if (estpoint(e.m)) n.goban[indice(e.m.x, e.m.y)] = vide;
  infochaines = n.noeud.sauvegarde;
  const TListeChaine& captures = n.noeud.captures;
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    n.goban[indice(captures[k].x, captures[k].y)] = n.autre;
}

// 24. Widening while the tables are on: the refutations found deeper, the liberties of
// neighbours with three, the defences of linked chains, the points around the last move.
void elargit(TNoeudTactique& n) {
  if (tablelectureactive == 0) return;
  const int32_t d = n.d;
  const bool ouvert = n.proprietaire || etat.defenseepuisee != 0;
  const bool elargissement = n.generation.elargissement != 0;
  if (d == 3) {
    const TPoint r = etat.refutations[4];
    if (estpoint(r) && n.candidats[indice(r.x, r.y)] == 0 && n.goban[indice(r.x, r.y)] == vide)
      ajoutecoup(r.x, r.y, etat.refutationsprofondeur3);
  }
  if (d == 1 && ouvert) {
    if (elargissement) ajoutecandidat(n.goban, n.candidats, n.liste, etat.refutations[2]);
    for (int32_t k = 1; k <= etat.refutationsprofondeur3.nombre(); ++k)
      ajoutecandidat(n.goban, n.candidats, n.liste, etat.refutationsprofondeur3[k]);
  }
  if (d == 2 && elargissement && ouvert)
    ajoutecandidat(n.goban, n.candidats, n.liste, etat.refutations[3]);
  if (n.etendre1 && ouvert) {
    if (d <= 2 && n.l >= 2) libertesvoisinstroislibertes(n.goban, n.liste, n.candidats, n.xc, n.yc);
    if (d <= 6 && n.l == 2) {
      const int32_t avant = n.liste.nombre();
      TCarte vus = n.candidats;
      if (d <= 2)
        coupsdefensechaineliee(n.goban, n.liste, vus, n.xc, n.yc);
      else
        coupsdefensechaineliee2(n.goban, n.liste, vus, n.xc, n.yc, 1, 2);
      for (int32_t k = avant + 1; k <= n.liste.nombre(); ++k)
        if (estpoint(n.liste[k])) n.candidats[indice(n.liste[k].x, n.liste[k].y)] = 1;
    }
    n.etendre1 = false;
  }
  if (d < 6 && elargissement)
    ajoutecandidat(n.goban, n.candidats, n.liste, etat.refutations[d + 1]);
  if (d <= 3 && elargissement && (n.proprietaire || (d == 2 && etat.defenseepuisee != 0)) &&
      d > 1 && estpoint(n.precedent)) {
    const TListeVoisins& voisins = tablevoisins[indice(n.precedent.x, n.precedent.y)];
    for (int32_t k = 1; k <= voisins.nombre(); ++k) {
      const TPoint v = voisins[k];
      if (n.lignesimple && n.grandparent[indice(v.x, v.y)] == 2) continue;
      ajoutecandidat(n.goban, n.candidats, n.liste, v);
    }
  }
}

// 25. Answer to a contact: after the first move failed, the points around the contact of the
// two moves before.
void repondaucontact(TNoeudTactique& n) {
  const int32_t d = n.d;
  if (!(n.joues == 1 && d > 2 && n.generation.elargissement != 0 && (d < 6 || niveaureel > 7)))
    return;
  const TPoint a = etat.coupsjoues[d - 2], b = etat.coupsjoues[d - 1];
  if (!(estpoint(a) && estpoint(b) && adjacents(a, b))) return;
  const TListeVoisins& voisins = tablevoisins[indice(a.x, a.y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    if (n.lignesimple && n.grandparent[indice(v.x, v.y)] == 2) continue;
    ajoutecandidat(n.goban, n.candidats, n.liste, v);
  }
}

// 26. The answer that refuted the move, or the killer, is tried next.
void avancerefutation(TNoeudTactique& n, int32_t i) {
  if (n.liste.nombre() - i < 2) return;
  const TPoint choix[3] = {etat.refutations[n.d + 1], etat.refutations[n.d + 3], n.tueur};
  for (int32_t c = 0; c < 3; ++c) {
    const TPoint p = choix[c];
    if (!estpoint(p) || n.candidats[indice(p.x, p.y)] != 1) continue;
    if (c < 2 && p == n.interdit) continue;
    coupentete(n.goban, p, n.liste, i + 1);
    break;
  }
}

// 27. Late additions after the last candidate: the second liberties, then the small area.
void ajoutstardifs(TNoeudTactique& n, int32_t i) {
  if (i != n.liste.nombre()) return;
  if (n.etendre2) {
    n.etendre2 = false;
    ajoutelibertessecondes(n.goban, n.d, n.xc, n.yc, n.candidats, n.liste);
  }
  if (i == n.liste.nombre() && n.d <= etat.profondeurmax && etat.zonelocale.nombre() > 0 &&
      (n.l >= 2 || !n.proprietaire))
    ajoutezonelocale(n.goban, n.candidats, n.autre, n.liste, n.d);
}

// One node of the reading at depth d; its verdict goes to `resultat` (1 captured, 0 escaped).
void recutactique(const TCarte& parent, const TCarte& grandparent, int32_t& resultat,
                  uint8_t joueur, uint8_t autre, int32_t d, int32_t px, int32_t py,
                  const TPoint& interdit, int32_t cle) {
  VERIFIEMOTEUR(d >= 1 && d < lecture::profondeurnoeudmax, "reading depth out of range");
  if (d >= lecture::profondeurnoeudmax) {  // cannot happen with the depth bounds; escape
    resultat = 0;
    return;
  }
  TNoeud& noeud = noeuds[static_cast<size_t>(d)];
  TNoeudTactique n(parent, grandparent, resultat, joueur, autre, d, TPoint{px, py}, interdit,
                   noeud);

  n.lignesimple = estlignesimple(n);      // 1
  if (kogagneparleprivilegie(n)) return;  // 2
  if (candidatsdecident(n)) return;       // 3 to 5
  marquecandidats(n);                     // 6, 7
  drapeauxelargissement(n);               // 8
  preparecoups(n, cle);                   // 9, 10
  for (int32_t i = 1; i <= n.liste.nombre(); ++i) {
    TEssaiTactique e;
    e.m = n.liste[i];
    comptenoeud(n, i);          // 12
    if (joueessai(n, e)) {      // 13, 14
      notecoup(n, e);           // 15
      cleetrecherchetot(n, e);  // 16, 17
      decidesansrelire(n, e);   // 18
      approfondit(n, e);        // 19
      notetable(n, e);          // 20
      const bool succes = n.proprietaire ? resultat == 0 : resultat == 1;
      notecache(n, e, succes);  // 21
      reprendcoup(n, e);        // 22
      if (succes) {             // 23. Cut-off.
        etat.refutations[d] = e.m;
        rendplateau(n);
        return;
      }
      elargit(n);              // 24
      repondaucontact(n);      // 25
      avancerefutation(n, i);  // 26
      if (n.proprietaire && i == n.liste.nombre()) etat.defenseepuisee = 1;
    }
    ajoutstardifs(n, i);  // 27
  }

  // 28. No cut-off.
  if (n.joues == 0) {
    ++etat.noeuds;
    etat.compteurko = 0;
    resultat = n.proprietaire && n.l == 1 ? 1 : 0;
  }
  rendplateau(n);
  if (n.proprietaire && resultat == 1) etat.defenseepuisee = 1;
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t libertecomblable(const TPlateau& goban, uint8_t proprietaire, uint8_t attaquant,
                         const TCarte& vus, int32_t limite, int32_t x, int32_t y) {
  int32_t vides = 0, attaquants = 0;
  TPoint e{};
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    const int32_t i = indice(v.x, v.y);
    const uint8_t c = goban[i];
    if (c == vide) {
      if (vus[i] == 0 || ++vides > 1) return 0;
      e = v;
    } else if (c == attaquant) {
      if (infochaines[i].libertes <= limite) return 0;
      ++attaquants;
    } else if (c == proprietaire && vus[i] == 0) {
      return 0;
    }
  }
  if (attaquants == 0) return vides == 0 ? 2 : 0;
  if (vides == 0) return 1;
  const TListeVoisins& autour = tablevoisins[indice(e.x, e.y)];
  for (int32_t k = 1; k <= autour.nombre(); ++k) {
    const int32_t i = indice(autour[k].x, autour[k].y);
    if (goban[i] == attaquant && infochaines[i].libertes > limite) return 1;
  }
  return 0;
}

bool voisinaunoudeuxlibertes(const TPlateau& /*inutilise*/, const TInfoChaines& chaines, int32_t x,
                             int32_t y) {
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const uint8_t l = chaines[indice(voisins[k].x, voisins[k].y)].libertes;
    if (l == 1 || l == 2) return true;
  }
  return false;
}

void largeursparniveau(std::span<int32_t> seuils, int32_t limite, int32_t largeur) {
  const int32_t taillemax = static_cast<int32_t>(seuils.size());
  // At and past the limit (and through every extension) a line goes on only at 2 liberties.
  for (int32_t d = std::max(limite, 1); d < taillemax; ++d) seuils[static_cast<size_t>(d)] = 2;
  for (int32_t d = std::min(limite - 1, taillemax - 1); d >= 1; --d) {
    const int32_t a = std::min(limite - d + 2, largeur);
    int32_t t = 2;
    if (d <= 3)
      t = a;
    else if (d == 4)
      t = std::min(a, 5);
    else if (d == 5)
      t = std::min(a, 4);
    else if (d <= 8)
      t = std::min(a, 3);
    seuils[static_cast<size_t>(d)] = t;
  }
}

bool lecturetactique(TPlateau& goban, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                     uint8_t couleur, const TPoint& interdit) {
  const int32_t p = indice(x, y);
  // 1. A ko fight already settled by the ko analysis.
  if (couleurprivilegiee != 2 && (drapeauxko[p] & 0x2000) != 0) return pionsmorts[p] == 1;
  if (goban[p] == vide) return false;
  const uint8_t proprietaire = goban[p];
  // 2. In atari with the attacker to move and no ko: captured.
  if (infochaines[p].libertes == 1 && couleur == proprietaire && !estpoint(interdit)) return true;

  VERIFIEMOTEUR(profondeur <= profondeurlecturemax, "reading depth past the limit");
  profondeur = std::min(profondeur, profondeurlecturemax);

  // 3. Set-up.
  const uint8_t tablegardee = tablelectureactive;
  etat.entreestables.fill(0);
  etat.plateau = &goban;
  etat.xcible = x;
  etat.ycible = y;
  etat.couleurchaine = proprietaire;
  etat.couleurattaquant = proprietaire == noir ? blanc : noir;
  etat.pointinterdit = interdit;
  etat.coupsjoues.fill(TPoint{});
  etat.refutations.fill(TPoint{});
  etat.noeuds = 0;
  etat.compteurko = 0;
  etat.escalierpermis = 0;
  etat.prolongation = 0;
  etat.fuitesracine = cartezero;
  etat.refutationsprofondeur3.vide();
  if (cachelectureactif != 0) {
    etat.indicecouleur = proprietaire == noir ? 1 : 2;
    tablelecturetactique[static_cast<size_t>(etat.indicecouleur - 1)][p][p] = 1;
  }
  static TPlateau plateausauve;
  static TInfoChaines infochainessauve;
  plateausauve = goban;
  infochainessauve = infochaines;

  // 4, 5. Outer liberties filled, small area.
  reductionlibertes(goban, x, y, proprietaire, etat.couleurattaquant, couleur);
  etat.zonelocale.vide();
  if (niveaureel > 3) zonelocalechaine(goban, etat.couleurattaquant, largeur, profondeur, x, y);

  // 6, 7. Depth limit (the owner always makes the move at the limit), thresholds.
  etat.profondeurbonus = 0;
  etat.motiftrouve = 0;
  etat.defenseepuisee = 0;
  etat.resultat = 0;
  const bool attaquantdabord = couleur == proprietaire;
  if (attaquantdabord)
    etat.profondeurmax = profondeur % 2 == 0 ? profondeur : profondeur - 1;
  else
    etat.profondeurmax = profondeur % 2 != 0 ? profondeur : profondeur - 1;
  etat.profondeurplafond = etat.profondeurmax + 4;
  largeursparniveau(etat.seuilslibertes, etat.profondeurmax, largeur);

  // 8. The search.
  const uint8_t premier = attaquantdabord ? etat.couleurattaquant : proprietaire;
  const uint8_t second = attaquantdabord ? proprietaire : etat.couleurattaquant;
  recutactique(etat.cartetravail, etat.cartetravail, etat.resultat, premier, second, 1, 0, 0,
               interdit, hashzonelecture);

  // 9, 10. Counts, budget, position given back.
  noeudslecturelocale += etat.noeuds;
  noeudsdecision += etat.noeuds;
  tablelectureactive = tablegardee;
  if (etat.noeuds > budgetlecturetactique) lecturebudgetdepasse = 1;
  goban = plateausauve;
  infochaines = infochainessauve;

  // 11. The chain's other stones share the zone map and the cache record of (x, y).
  if (cachelectureactif != 0 && hashzonelecture == 0 && infochaines[p].pierres != 1) {
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, x, y, 0);
    const size_t moitie = static_cast<size_t>(etat.indicecouleur - 1);
    const int32_t n = taille();
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) {
        const int32_t q = indice(i, j);
        if (chaine[q] == 0 || q == p) continue;
        tablelecturetactique[moitie][q] = tablelecturetactique[moitie][p];
        cachelectureparpoint[moitie][q] = cachelectureparpoint[moitie][p];
      }
  }
  return etat.resultat == 1;
}

}  // namespace moteur
