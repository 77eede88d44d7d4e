// The search of the enclosed-region life reader: the attacker tries to take the defender's
// chain inside its region, the defender tries to live, to escape through a gate or to capture
// a wall chain. Each node lists its moves from the chain's liberties, the weak walls, the gates,
// the vital points of the eye space and the region, then stops at the first move that reaches
// its mover's goal. The liberty allowance T stops the attacker when the chain has more
// liberties than it can still take; the eye-shape classifier (formesyeux.cpp) decides the
// known shapes at once. Results of depths 3 and more are kept by position key in the reading
// tables, so a position reached twice is read once.

#include <optional>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/hachage.h"
#include "engine/board/parcours.h"
#include "engine/board/verification.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/fuitestatique.h"
#include "engine/reading/regionfermeeinterne.h"

namespace moteur::regionfermee {

namespace {

inline bool estpoint(const TPoint& p) { return p.x != 0; }
inline int32_t ind(const TPoint& p) { return indice(p.x, p.y); }
inline uint8_t libertes(const TPoint& p) { return infochaines[ind(p)].libertes; }

bool pierreseule(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (goban[ind(v[k])] == c) return false;
  return true;
}

bool estporte(const TRechercheRegion& r, const TPoint& p) {
  for (const TPorte& g : r.portes)
    if (estpoint(g.porte) && g.porte == p) return true;
  return false;
}

// What a node lists and how it may end before its move loop.
struct TNoeud {
  TListePlateau coups;
  TCarte essais{};        // 1 listed, 2 played, 3 refused; the visited map of the walks
  bool atari = false;     // only the listed moves of a chain in atari count
  bool reduit = false;    // the attacker can only still win by the eye verdict
  bool murenjeu = false;  // the defender listed the liberties of a weak wall
  bool decide = false;
  int32_t resultat = 0;
  void termine(int32_t valeur) {
    decide = true;
    resultat = valeur;
  }
};

void marqueinterdit(TNoeud& noeud, const TPoint& interdit) {
  if (estpoint(interdit)) noeud.essais[ind(interdit)] = 1;
}

// Step 2.6: each usable gate is tried by the defender, with the attacker's block behind it.
void essaieportes(TRechercheRegion& r, TNoeud& noeud, const TPoint& interdit) {
  TPlateau& goban = *r.goban;
  for (const TPorte& g : r.portes) {
    if (g.classe == porteaucune || goban[ind(g.porte)] != vide || g.porte == interdit) continue;
    const int32_t ie = ind(g.exterieur);
    if (goban[ie] == r.attaquant && infochaines[ie].libertes != 1) continue;
    if (g.classe == portemorte) {
      noeud.essais[ind(g.porte)] = 1;  // the defender never plays it
      continue;
    }
    TListeChaine prises, prisesblocage, prisesextension;
    TCoupDessai sortie(prises, goban, g.porte.x, g.porte.y, r.defenseur, r.attaquant);
    if (!sortie.pose()) continue;
    const uint8_t l = libertes(g.porte);
    if ((g.classe == porteamie && l > 2) || (g.classe == porteouverte && l > 1)) {
      noeud.termine(0);
      return;
    }
    if (goban[ie] != vide) continue;
    TCoupDessai blocage(prisesblocage, goban, g.exterieur.x, g.exterieur.y, r.attaquant,
                        r.defenseur);
    if (!blocage.pose()) {
      noeud.termine(0);
      return;
    }
    std::optional<TCoupDessai> prolongement;
    if (g.classe == portebloquable && estpoint(g.extension) && goban[ind(g.extension)] == vide)
      prolongement.emplace(prisesextension, goban, g.extension.x, g.extension.y, r.attaquant,
                           r.defenseur);
    if (infochaines[ie].libertes == 1) {
      noeud.termine(0);
      return;
    }
  }
}

// Step 2: the defender's moves.
void coupsdefenseur(TRechercheRegion& r, TNoeud& noeud, int32_t d, const TPoint& interdit) {
  TPlateau& goban = *r.goban;
  const int32_t lib = infochaines[indice(r.x, r.y)].libertes;
  const int32_t L = r.limite;
  if (lib == 1) {
    coupsfuite(goban, noeud.coups, noeud.essais, r.x, r.y, 0);
    if (noeud.coups.nombre() == 0) return noeud.termine(1);
    noeud.atari = true;
    return;
  }
  if (d >= L - 2) return noeud.termine(0);
  const int32_t permises = d < L - 2 ? r.libertespermises[static_cast<size_t>(L - 2 - d)] : 2;
  if (lib > permises) return noeud.termine(0);
  if (lib <= 2) chainelibertesetvoisinsatari(goban, noeud.coups, noeud.essais, r.x, r.y, 0);
  for (int32_t k = 1; k <= r.murs.nombre(); ++k) {
    const TPoint m = r.murs[k];
    if (goban[ind(m)] != r.attaquant) continue;
    const uint8_t l = libertes(m);
    if (l == 1) return noeud.termine(0);  // the defender takes it
    if (l == 2 && (r.cartepointsyeux[ind(m)] == 1 || estpoint(interdit))) {
      noeud.murenjeu = true;
      chainelibertesetvoisinsatari(goban, noeud.coups, noeud.essais, m.x, m.y, 0);
    }
  }
  essaieportes(r, noeud, interdit);
}

// Step 3: the attacker's moves.
void coupsattaquant(TRechercheRegion& r, TNoeud& noeud, int32_t d, const TPoint& interdit) {
  TPlateau& goban = *r.goban;
  const int32_t lib = infochaines[indice(r.x, r.y)].libertes;
  const int32_t L = r.limite;
  if (lib == 1) {
    // Taken, unless the only way is to retake a ko at once.
    const bool ko = estpoint(interdit) && pierreseule(goban, r.x, r.y) &&
                    pointsadjacents(interdit.x, interdit.y, r.x, r.y);
    if (!ko) return noeud.termine(1);
  }
  const int32_t permises = d <= L - 2 ? r.libertespermises[static_cast<size_t>(L - 2 - d)] + 1 : 2;
  if (lib > permises) {
    if (d == 1 || r.vitaux[static_cast<size_t>(d - 1)].nombre != 0 || estpoint(interdit))
      return noeud.termine(0);
    noeud.reduit = true;
  }
  if (lib <= 2 && !noeud.reduit)
    chainelibertesetvoisinsatari(goban, noeud.coups, noeud.essais, r.x, r.y, 0);
  for (int32_t k = 1; k <= r.murs.nombre(); ++k) {
    const TPoint m = r.murs[k];
    if (goban[ind(m)] != r.attaquant) continue;
    const uint8_t l = libertes(m);
    if (!(l == 1 || (l == 2 && r.cartepointsyeux[ind(m)] == 1))) continue;
    if (noeud.reduit) return noeud.termine(0);
    if (l == 1) {
      // A wall in atari must be saved first: nothing else is listed.
      noeud.coups.vide();
      noeud.essais = cartezero;
      marqueinterdit(noeud, interdit);
      chainelibertesetvoisinsatari(goban, noeud.coups, noeud.essais, m.x, m.y, 0);
      noeud.atari = true;
      break;
    }
    chainelibertesetvoisinsatari(goban, noeud.coups, noeud.essais, m.x, m.y, 0);
  }
  if (noeud.atari || noeud.reduit) return;
  for (const TPorte& g : r.portes) {
    if (g.classe == porteaucune || !estpoint(g.exterieur)) continue;
    const int32_t ie = ind(g.exterieur);
    if (goban[ie] == vide && noeud.essais[ie] == 0) {
      noeud.essais[ie] = 1;
      noeud.coups.ajoute(g.exterieur.x, g.exterieur.y);
    }
  }
}

// Step 4: the eye verdict, the vital points and the region.
void coupsregion(TRechercheRegion& r, TNoeud& noeud, int32_t d, uint8_t joueur,
                 const TPoint& interdit) {
  TPlateau& goban = *r.goban;
  const int32_t L = r.limite;
  TVitaux& ici = r.vitaux[static_cast<size_t>(d)];
  if (joueur == r.attaquant && d > 1) {
    const TVitaux& avant = r.vitaux[static_cast<size_t>(d - 1)];
    if (avant.nombre == 0) {
      if (estpoint(interdit)) {
        if (d <= L - 2)
          formeyeuxregion(goban, r.defenseur, r.attaquant, *r.carteregion, r.cartepointsyeux,
                          r.region, ici.points, ici.nombre, 1, 1);
      } else {
        const int32_t forme =
            formeyeuxregion(goban, r.defenseur, r.attaquant, *r.carteregion, r.cartepointsyeux,
                            r.region, ici.points, ici.nombre, 0, 1);
        if (forme == 1) return noeud.termine(1);
        if (forme == 2 || noeud.reduit) return noeud.termine(0);
      }
    } else if (d <= L - 2) {
      ici = avant;
    }
  }
  if (d <= L - 2 && ici.nombre >= 1 && ici.nombre <= 3) {
    for (int32_t k = 0; k < ici.nombre; ++k) {
      const TPoint p = ici.points[static_cast<size_t>(k)];
      if (goban[ind(p)] == vide)
        ajoutevidesvoisins(goban, noeud.essais, noeud.coups, p.x, p.y);
      else
        listelibertesdelachaine(goban, noeud.coups, noeud.essais, p.x, p.y, 0);
    }
  }
  for (int32_t k = 1; k <= r.region.nombre(); ++k) {
    const TPoint p = r.region[k];
    const int32_t i = ind(p);
    if (goban[i] != vide || noeud.essais[i] != 0) continue;
    if ((*r.carteregion)[i] == 4 && !voisinfaible(goban, p.x, p.y)) continue;
    noeud.essais[i] = 1;
    noeud.coups.ajoute(p.x, p.y);
  }
  if (joueur == r.defenseur && d != L) noeud.coups.ajoute(0, 0);  // the pass
}

}  // namespace

void rechercheregionfermee(TRechercheRegion& r, int32_t& resultat, int32_t d, uint8_t joueur,
                           int32_t hash, TPoint interdit, uint8_t autre) {
  VERIFIEMOTEUR(d >= 1 && d < tailleprofondeurs, "reading depth out of range");
  TPlateau& goban = *r.goban;
  TCarte& carteregion = *r.carteregion;
  const int32_t ici = indice(r.x, r.y);
  const bool defenseur = joueur == r.defenseur;

  // 1.
  r.vitaux[static_cast<size_t>(d)].nombre = 0;
  const TInfoChaines chaines = infochaines;
  TNoeud noeud;
  marqueinterdit(noeud, interdit);
  if (estpoint(interdit)) xorclepoint(hash, interdit.x, interdit.y);

  // 2 - 4.
  if (defenseur)
    coupsdefenseur(r, noeud, d, interdit);
  else
    coupsattaquant(r, noeud, d, interdit);
  if (!noeud.decide && !noeud.atari) coupsregion(r, noeud, d, joueur, interdit);
  if (noeud.decide) {
    resultat = noeud.resultat;
    return;
  }

  // 5. The moves.
  TListePlateau& coups = noeud.coups;
  if (coups.nombre() == 0) {
    resultat = 0;
    return;
  }
  const size_t du = static_cast<size_t>(d);
  if (estpoint(r.tueurs[du]) && noeud.essais[ind(r.tueurs[du])] == 1)
    coupentete(goban, r.tueurs[du], coups, 1);
  r.tueurs[du] = TPoint{};
  r.coups[du] = TPoint{};

  int32_t joues = 0;
  int32_t dernier = 0;
  for (int32_t k = 1; k <= coups.nombre(); ++k) {
    const TPoint m = coups[k];
    const bool passe = !estpoint(m);
    ++r.noeuds;
    const int32_t limiteavant = r.limite;
    TListeChaine prises;
    if (passe) {
      if (r.limite + 2 <= r.plafond) r.limite += 2;
    } else {
      jouecoupmajlibertes(prises, goban, m.x, m.y, joueur, autre);
      if (goban[ind(m)] != joueur) {
        noeud.essais[ind(m)] = 3;
        continue;
      }
      noeud.essais[ind(m)] = 2;
    }
    ++joues;
    bool regionsauvee = false;
    auto annule = [&] {
      if (!passe) {
        goban[ind(m)] = vide;
        for (int32_t c = 1; c <= prises.nombre(); ++c) goban[ind(prises[c])] = autre;
      }
      infochaines = chaines;
      r.limite = limiteavant;
      if (regionsauvee) carteregion = r.regionssauvees[du];
    };

    // 3. A defender move that leaves the chain in atari, or a lone stone in atari outside the
    // region or on a gate, fails; an attacker stone next to a wall joins the wall.
    if (defenseur) {
      r.vitaux[du].nombre = 0;
      const bool echoue =
          infochaines[ici].libertes == 1 || (!passe && libertes(m) == 1 && prises.nombre() == 0 &&
                                             (carteregion[ind(m)] == 0 || estporte(r, m)));
      if (echoue) {
        dernier = 1;
        annule();
        continue;
      }
    } else if (!passe) {
      const TListeVoisins& v = tablevoisins[ind(m)];
      for (int32_t t = 1; t <= v.nombre(); ++t) {
        const int32_t j = ind(v[t]);
        if (goban[j] == r.attaquant && carteregion[j] == 8 && carteregion[ind(m)] != 8) {
          r.regionssauvees[du] = carteregion;
          regionsauvee = true;
          marquelachainevaleur(goban, carteregion, 8, m.x, m.y, 0);
          break;
        }
      }
    }

    // 4. Captures.
    TPoint ko{};
    if (prises.nombre() > 0) {
      bool fin = false;
      int32_t verdict = 0;
      if (goban[ici] == vide) {
        fin = true;
        verdict = 1;  // the chain was taken
      } else if (noeud.atari && defenseur) {
        for (int32_t w = 1; w <= r.murs.nombre() && !fin; ++w)
          if (goban[ind(r.murs[w])] != r.attaquant) fin = true;  // escaped by a capture
      }
      if (fin) {
        annule();
        resultat = verdict;
        if (verdict == (defenseur ? 0 : 1)) r.tueurs[du] = m;
        return;
      }
      if (prises.nombre() == 1 && libertes(m) == 1 && pierreseule(goban, m.x, m.y)) ko = prises[1];
      if (!defenseur && d > 1) {
        const TPoint precedent = r.coups[du - 1];
        if (estpoint(precedent) && goban[ind(precedent)] == vide && !estpoint(ko) &&
            r.limite + 2 <= r.plafond)
          r.limite += 2;
      }
      if (defenseur && !noeud.murenjeu && !estpoint(ko)) {
        TVitaux& vitaux = r.vitaux[du];
        const int32_t forme =
            formeyeuxregion(goban, r.defenseur, r.attaquant, carteregion, r.cartepointsyeux,
                            r.region, vitaux.points, vitaux.nombre, 0, 0);
        if (forme == 1) {
          dernier = 1;
          annule();
          continue;
        }
        int32_t x = r.x, y = r.y;
        if (forme == 2 || deuxyeuxstatiques(goban, x, y) != 0) {
          annule();
          resultat = 0;
          r.tueurs[du] = m;
          return;
        }
      }
    }

    // 5, 6. The key, the table, the next depth.
    r.coups[du] = m;
    int32_t cle = hash;
    if (!passe) {
      xorclepierre(cle, m.x, m.y, joueur);
      for (int32_t c = 1; c <= prises.nombre(); ++c)
        xorclepierre(cle, prises[c].x, prises[c].y, autre);
    }
    if (estpoint(ko)) xorclepoint(cle, ko.x, ko.y);
    const bool table = d >= profondeurtablemin && d <= r.limite - 1 && d <= profondeurtablemax;
    int32_t index = 0;
    int32_t valeur = 0;
    const bool trouve =
        table && trouvepairetriee(cle, d, r.entrees[du], tabletranspositiontactique, valeur, index);
    if (!trouve) {
      if (d < r.limite)
        rechercheregionfermee(r, valeur, d + 1, autre, cle, ko, joueur);
      else
        valeur = 0;
      if (table && r.entrees[du] < capacitetablepaires)
        inserepairetriee(valeur, cle, d, index, r.entrees[du], tabletranspositiontactique);
    }
    dernier = valeur;

    // 7, 8.
    annule();
    if (defenseur ? valeur == 0 : valeur > 0) {
      r.tueurs[du] = m;
      resultat = valeur;
      return;
    }
    if (!defenseur && joues >= r.largeurs[du]) break;
  }

  // 6.
  if (joues == 0)
    resultat = noeud.atari && defenseur ? 1 : 0;
  else
    resultat = dernier;
}

}  // namespace moteur::regionfermee
