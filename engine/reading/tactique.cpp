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
  const TPlateau sauvegarde = goban;
  const TInfoChaines sauvegardeinfo = infochaines;
  static TListeChaine captures;
  jouecoupmajlibertes(captures, goban, kx, ky, joueur, autre);
  const int32_t apres = goban[indice(x, y)] == vide ? 0 : infochaines[indice(x, y)].libertes;
  goban = sauvegarde;
  infochaines = sauvegardeinfo;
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

// One node of the reading at depth d; its verdict goes to `resultat` (1 captured, 0 escaped).
void recutactique(const TCarte& parent, const TCarte& grandparent, int32_t& resultat,
                  uint8_t joueur, uint8_t autre, int32_t d, int32_t px, int32_t py,
                  const TPoint& interdit, int32_t cle) {
  VERIFIEMOTEUR(d >= 1 && d < lecture::profondeurnoeudmax, "reading depth out of range");
  if (d >= lecture::profondeurnoeudmax) {  // cannot happen with the depth bounds; escape
    resultat = 0;
    return;
  }
  TPlateau& goban = *etat.plateau;
  const bool proprietaire = joueur == etat.couleurchaine;
  const int32_t xc = etat.xcible, yc = etat.ycible;
  const TPoint precedent{px, py};
  const int32_t l = libertescible();

  // 1. Plain line: neither of the last two moves captured anything.
  bool lignesimple = false;
  if (d >= 6) {
    const TPoint a = etat.coupsjoues[d - 2], b = etat.coupsjoues[d - 1];
    const bool amarque = estpoint(a) && grandparent[indice(a.x, a.y)] == 2;
    const bool bmarque = estpoint(b) && parent[indice(b.x, b.y)] == 2;
    if (proprietaire)
      lignesimple = (l >= 2 || d >= etat.profondeurmax - 2) && amarque && bmarque;
    else
      lignesimple = amarque && (!estpoint(b) || bmarque);
  }

  // 2. The privileged colour wins its kos.
  if (estpoint(interdit) && d > 1 && joueur == couleurprivilegiee &&
      succesprivilegie(proprietaire ? 1 : 0, goban, joueur, autre, xc, yc, interdit.x, interdit.y,
                       d)) {
    etat.refutations[d] = etat.refutations[d + 1] = TPoint{};
    resultat = proprietaire ? 0 : 1;
    return;
  }

  // 3 to 5. Candidates.
  TNoeud& noeud = noeuds[static_cast<size_t>(d)];
  TListe liste(noeud.liste);
  lecture::TGeneration generation;
  generation.copieplateau = &noeud.copieplateau;
  generation.copieinfochaines = &noeud.copieinfochaines;
  if (proprietaire)
    lecture::generecoupsdefense(liste, interdit, precedent, d, generation);
  else
    lecture::generecoupsattaque(liste, interdit, precedent, d, generation);
  auto rendplateau = [&] {
    if (generation.plateaumodifie) {
      goban = noeud.copieplateau;
      infochaines = noeud.copieinfochaines;
    }
  };
  if (generation.code == 1 || generation.code == 3 || abandonrecherche != 0) {
    etat.refutations[d] = etat.refutations[d + 1] = TPoint{};
    resultat = generation.code == 3 && abandonrecherche == 0 ? 1 : 0;
    rendplateau();
    return;
  }
  if (liste.nombre() == 0) {
    resultat = proprietaire ? 1 : 0;
    rendplateau();
    return;
  }

  // 6, 7. Candidate map; the killer of this depth first.
  TCarte& candidats = noeud.candidats;
  candidats = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (estpoint(liste[k])) candidats[indice(liste[k].x, liste[k].y)] = 1;
  if (estpoint(interdit)) candidats[indice(interdit.x, interdit.y)] = 1;
  const TPoint tueur = etat.refutations[d];
  if (liste.nombre() > 1 && (d >= etat.profondeurmax - 2 || l >= 2) && estpoint(tueur) &&
      candidats[indice(tueur.x, tueur.y)] == 1)
    coupentete(goban, tueur, liste, 1);

  // 8. Widening flags.
  bool etendre2 = d < 6 && l == 2 && generation.elargissement != 0 && d <= etat.profondeurmax &&
                  (proprietaire || etat.defenseepuisee != 0) && tablelectureactive != 0;
  bool etendre1 = (d <= 2 || (d <= 6 && l == 2)) && generation.elargissement != 0;

  // 9, 10. Base key, saved chain table.
  int32_t base = cle;
  if (estpoint(interdit)) xorclepoint(base, interdit.x, interdit.y);
  noeud.sauvegarde = infochaines;
  etat.refutations[d] = etat.refutations[d + 1] = etat.refutations[d + 3] = TPoint{};
  const int32_t koentree = d == 1 ? 0 : etat.compteurko;
  int32_t joues = 0;
  TListeChaine& captures = noeud.captures;

  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint m = liste[i];
    // 12. Node budget.
    if (d == 1) etat.refutationsprofondeur3.vide();
    etat.compteurko = koentree;
    ++etat.noeuds;
    if (!proprietaire && etat.noeuds > budgetlecturetactique) {
      tablelectureactive = 0;
      if (liste.nombre() > 5 && i < liste.nombre()) {
        const int32_t garde = std::max(5, i);
        for (int32_t k = garde + 1; k <= liste.nombre(); ++k)
          if (estpoint(liste[k])) candidats[indice(liste[k].x, liste[k].y)] = 0;
        liste[0].x = garde;
      }
    }
    // 13, 14. Play.
    captures.vide();
    if (estpoint(m)) {
      jouecoupmajlibertes(captures, goban, m.x, m.y, joueur, autre);
      if (d > 80)
        affichecartedebug(goban, std::to_string(m.x) + "_bug recu infini_" + std::to_string(m.y));
    }
    bool joue = true;
    if (estpoint(m) && goban[indice(m.x, m.y)] != joueur) {
      candidats[indice(m.x, m.y)] = 3;
      etat.coupsjoues[d] = TPoint{};
      joue = false;
    }
    if (joue) {
      // 15. The move stands.
      etat.coupsjoues[d] = m;
      ++joues;
      const bool aprise = captures.nombre() > 0;
      if (estpoint(m)) candidats[indice(m.x, m.y)] = aprise ? 5 : 2;
      TPoint ko{};
      if (captures.nombre() == 1 && estpoint(m) && infochaines[indice(m.x, m.y)].libertes == 1 &&
          infotaillechaine(goban, m.x, m.y) == 1) {
        ++etat.compteurko;
        ko = captures[1];
      } else {
        etat.compteurko = 0;
      }
      if (d == etat.profondeurmax && !proprietaire) affichecartedebug(goban, "bug fin de recu");

      // 16, 17. Key, early lookup.
      etat.prolongation = 1;
      bool decide = false, cherche = false, trouve = false;
      int32_t index = 0;
      int32_t clefils = base;
      auto calculecle = [&] {
        clefils = base;
        if (estpoint(m)) {
          xorclepierre(clefils, m.x, m.y, joueur);
          for (int32_t k = 1; k <= captures.nombre(); ++k)
            xorclepierre(clefils, captures[k].x, captures[k].y, autre);
          if (estpoint(ko)) xorclepoint(clefils, ko.x, ko.y);
        }
      };
      auto cherchetable = [&] {
        cherche = true;
        const int32_t r = cherchepairetriee(clefils, d, etat.entreestables[static_cast<size_t>(d)],
                                            tabletranspositiontactique);
        if (r <= 0) {
          trouve = true;
          resultat = -r;
        } else {
          index = r;
        }
      };
      if (d < 6) {
        calculecle();
        if (d >= 3) cherchetable();
      }
      const int32_t lm = goban[indice(xc, yc)] == vide ? 0 : libertescible();

      // 18. Decisions.
      if (!trouve) {
        if (d <= etat.profondeurmax && lm > etat.seuilslibertes[static_cast<size_t>(d)]) {
          resultat = 0;
          decide = true;
        } else if (proprietaire) {
          if (lm == 1) {
            resultat = 1;
            decide = true;
          } else if (etat.compteurko >= 3) {
            --etat.compteurko;
            resultat = 0;
            decide = true;
          } else if (estpoint(m)) {
            const int32_t im = indice(m.x, m.y);
            if (d > 4 && etat.fuitesracine[im] != 0 &&
                (d > etat.profondeurmax || (etat.seuilslibertes[static_cast<size_t>(d)] == 2 &&
                                            d >= etat.profondeurmax - 2))) {
              bool dejajoue = false;
              for (int32_t e = 1; e < d; ++e)
                if (etat.coupsjoues[e] == m) dejajoue = true;
              if (!dejajoue) {
                resultat = 1;
                decide = true;
              }
            }
            if (!decide && d > 2 && lm > 2 && !aprise) {
              const TPoint a = etat.coupsjoues[d - 2], b = etat.coupsjoues[d - 1];
              if (estpoint(a) && estpoint(b) && pointsdubord[im] != 0 &&
                  pointsdubord[indice(a.x, a.y)] != 0 && distanceaubord[indice(b.x, b.y)] == 1 &&
                  grandparent[indice(a.x, a.y)] == 2 && parent[indice(b.x, b.y)] == 2 &&
                  adjacents(m, a) && adjacents(m, b) &&
                  !rampesurbord(goban, a.x, a.y, m.x, m.y, joueur, autre)) {
                resultat = 1;
                decide = true;
              }
            }
            if (!decide && lignesimple && grandparent[im] == 2 && !aprise) {
              const TPoint b = etat.coupsjoues[d - 1];
              if (!(estpoint(b) && std::abs(b.x - m.x) <= 1 && std::abs(b.y - m.y) <= 1) &&
                  !voisinaunoudeuxlibertes(goban, noeud.sauvegarde, m.x, m.y)) {
                resultat = 1;
                decide = true;
              }
            }
          }
        } else {
          if (goban[indice(xc, yc)] == vide) {
            resultat = 1;
            decide = true;
          } else {
            if (d <= 4)
              etat.prolongation = 1;
            else if (d > 20 || lm > 2)
              etat.prolongation = 0;
            if (lignesimple && estpoint(m) && grandparent[indice(m.x, m.y)] == 2 && !aprise &&
                lm >= 2) {
              const TPoint b = etat.coupsjoues[d - 1];
              if (!(estpoint(b) && std::abs(b.x - m.x) <= 1 && std::abs(b.y - m.y) <= 1) &&
                  !voisinaunoudeuxlibertes(goban, noeud.sauvegarde, m.x, m.y)) {
                resultat = 0;
                decide = true;
              }
            }
          }
        }
      }

      // 19. Deeper.
      if (!trouve && !decide) {
        bool continue_ = true;
        if (d >= etat.profondeurmax) {
          continue_ =
              etat.prolongation != 0 && ((proprietaire && lm == 2) || (!proprietaire && lm == 1));
          if (!continue_) resultat = 0;
        }
        if (continue_ && d >= 6 && d <= 20) {
          calculecle();
          cherchetable();
          if (trouve) continue_ = false;
        }
        if (continue_) {
          bool prolonge = false;
          const TPoint dernier = etat.coupsjoues[d - 1];
          if (!proprietaire && aprise && d > 1 && estpoint(dernier) &&
              goban[indice(dernier.x, dernier.y)] == vide && estpoint(m) &&
              infochaines[indice(m.x, m.y)].libertes != 1 &&
              parent[indice(dernier.x, dernier.y)] != 5) {
            if (etat.profondeurmax == etat.profondeurplafond) {
              resultat = 1;
              continue_ = false;
            } else {
              prolonge = true;
            }
          }
          if (continue_) {
            if (prolonge) etat.profondeurmax += 2;
            recutactique(candidats, parent, resultat, autre, joueur, d + 1, m.x, m.y, ko, clefils);
            if (prolonge) etat.profondeurmax -= 2;
          }
        }
      }

      // 20. Depth table.
      if (cherche && !trouve && etat.entreestables[static_cast<size_t>(d)] < capacitetablepaires) {
        auto& table = tabletranspositiontactique[static_cast<size_t>(d - profondeurtablemin)];
        insere(table, etat.entreestables[static_cast<size_t>(d)], index, resultat, clefils);
      }

      // 21. Per-point cache.
      const bool succes = proprietaire ? resultat == 0 : resultat == 1;
      if (cachelectureactif != 0) {
        const size_t moitie = static_cast<size_t>(etat.indicecouleur - 1);
        if (estpoint(m)) tablelecturetactique[moitie][indice(xc, yc)][indice(m.x, m.y)] = 1;
        if (d <= 4 && !trouve && fichecache() < capacitecachelecture) {
          int32_t k = clefils;
          if (joueur == noir) k ^= clezobristtrait;
          ajouteaucache(resultat, k);
          if (fichecache() < capacitecachelecture && succes) {
            int32_t cleb = k;
            if (autre == noir) cleb ^= clezobristtrait;
            if (estpoint(ko)) xorclepoint(cleb, ko.x, ko.y);
            if (!proprietaire) ajouteaucache(resultat, cleb);
            for (int32_t e = 1; e <= liste.nombre() && fichecache() < capacitecachelecture; ++e) {
              const TPoint p = liste[e];
              if (!estpoint(p) || goban[indice(p.x, p.y)] != vide) continue;
              int32_t c2 = cleb;
              xorclepierre(c2, p.x, p.y, autre);
              ajouteaucache(resultat, c2);
            }
          }
        }
      }

      // 22. Undo.
      if (estpoint(m)) goban[indice(m.x, m.y)] = vide;
      infochaines = noeud.sauvegarde;
      for (int32_t k = 1; k <= captures.nombre(); ++k)
        goban[indice(captures[k].x, captures[k].y)] = autre;

      // 23. Cut-off.
      if (succes) {
        etat.refutations[d] = m;
        rendplateau();
        return;
      }

      // 24. Widening.
      const bool ouvert = proprietaire || etat.defenseepuisee != 0;
      const bool elargissement = generation.elargissement != 0;
      if (tablelectureactive != 0) {
        if (d == 3) {
          const TPoint r = etat.refutations[4];
          if (estpoint(r) && candidats[indice(r.x, r.y)] == 0 && goban[indice(r.x, r.y)] == vide)
            ajoutecoup(r.x, r.y, etat.refutationsprofondeur3);
        }
        if (d == 1 && ouvert) {
          if (elargissement) ajoutecandidat(goban, candidats, liste, etat.refutations[2]);
          for (int32_t k = 1; k <= etat.refutationsprofondeur3.nombre(); ++k)
            ajoutecandidat(goban, candidats, liste, etat.refutationsprofondeur3[k]);
        }
        if (d == 2 && elargissement && ouvert)
          ajoutecandidat(goban, candidats, liste, etat.refutations[3]);
        if (etendre1 && ouvert) {
          if (d <= 2 && l >= 2) libertesvoisinstroislibertes(goban, liste, candidats, xc, yc);
          if (d <= 6 && l == 2) {
            const int32_t avant = liste.nombre();
            TCarte vus = candidats;
            if (d <= 2)
              coupsdefensechaineliee(goban, liste, vus, xc, yc);
            else
              coupsdefensechaineliee2(goban, liste, vus, xc, yc, 1, 2);
            for (int32_t k = avant + 1; k <= liste.nombre(); ++k)
              if (estpoint(liste[k])) candidats[indice(liste[k].x, liste[k].y)] = 1;
          }
          etendre1 = false;
        }
        if (d < 6 && elargissement)
          ajoutecandidat(goban, candidats, liste, etat.refutations[d + 1]);
        if (d <= 3 && elargissement && (proprietaire || (d == 2 && etat.defenseepuisee != 0)) &&
            d > 1 && estpoint(precedent)) {
          const TListeVoisins& voisins = tablevoisins[indice(px, py)];
          for (int32_t k = 1; k <= voisins.nombre(); ++k) {
            const TPoint v = voisins[k];
            if (lignesimple && grandparent[indice(v.x, v.y)] == 2) continue;
            ajoutecandidat(goban, candidats, liste, v);
          }
        }
      }
      // 25. Answer to a contact.
      if (joues == 1 && d > 2 && elargissement && (d < 6 || niveaureel > 7)) {
        const TPoint a = etat.coupsjoues[d - 2], b = etat.coupsjoues[d - 1];
        if (estpoint(a) && estpoint(b) && adjacents(a, b)) {
          const TListeVoisins& voisins = tablevoisins[indice(a.x, a.y)];
          for (int32_t k = 1; k <= voisins.nombre(); ++k) {
            const TPoint v = voisins[k];
            if (lignesimple && grandparent[indice(v.x, v.y)] == 2) continue;
            ajoutecandidat(goban, candidats, liste, v);
          }
        }
      }
      // 26. The answer that refuted m next.
      if (liste.nombre() - i >= 2) {
        const TPoint choix[3] = {etat.refutations[d + 1], etat.refutations[d + 3], tueur};
        for (int32_t c = 0; c < 3; ++c) {
          const TPoint p = choix[c];
          if (!estpoint(p) || candidats[indice(p.x, p.y)] != 1) continue;
          if (c < 2 && p == interdit) continue;
          coupentete(goban, p, liste, i + 1);
          break;
        }
      }
      if (proprietaire && i == liste.nombre()) etat.defenseepuisee = 1;
    }

    // 27. Late additions.
    if (i == liste.nombre()) {
      if (etendre2) {
        etendre2 = false;
        ajoutelibertessecondes(goban, d, xc, yc, candidats, liste);
      }
      if (i == liste.nombre() && d <= etat.profondeurmax && etat.zonelocale.nombre() > 0 &&
          (l >= 2 || !proprietaire))
        ajoutezonelocale(goban, candidats, autre, liste, d);
    }
  }

  // 28. No cut-off.
  if (joues == 0) {
    ++etat.noeuds;
    etat.compteurko = 0;
    resultat = proprietaire && l == 1 ? 1 : 0;
  }
  rendplateau();
  if (proprietaire && resultat == 1) etat.defenseepuisee = 1;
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
