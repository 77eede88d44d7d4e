// The life/capture count readings (see lecturevie.h and lecturevie2.h): one search, three
// flavours.
//
// The attacker (c) moves at odd depths and keeps the count down; the defender (b) moves at even
// depths from the target chain and the stones it adds, and raises it. The running result and
// the counter are shared by reference by every node: a node's entry value is its parent's
// result so far, which is what the ancestor cut-offs compare against. A line that has touched
// nothing of the attacker's area by depth 4 is worth nothing. Reaching the node budget does not
// stop the search; it shortens what is left of it (horizon, capture horizon and limit).

#include "engine/reading/lecturevie.h"

#include <algorithm>
#include <array>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturevie2.h"
#include "engine/reading/lecturevieinterne.h"
#include "engine/reading/lecturezone.h"
#include "engine/reading/sequences.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

constexpr int32_t profondeurs = profondeursequencemax + 2;  // depths 0..21 (g + 1 at g = 20)

// The context of one reading, shared by all its nodes. Readings are not re-entrant.
struct TContexteCompte {
  TVarianteCompte variante = TVarianteCompte::vie;
  uint8_t a = 0, b = 0, c = 0;
  TPlateau* goban = nullptr;
  int32_t x = 0, y = 0, t = 0;
  TCarte masque{};
  int32_t budget = 0, noeuds = 0;
  int32_t h = 0, d2 = 0, l = 0;  // horizon, capture horizon, limit
  // Entry 1 the target, entry k + 1 the defender's stone of depth 2k.
  TListeCoords<profondeursequencemax + 1> cibles{};
  TSequenceCoups sequence{};
  std::array<int32_t, profondeurs> essais{};    // moves tried by the node of depth g
  std::array<int32_t, profondeurs> valeurs{};   // running result when that node was entered
  std::array<int32_t, profondeurs> nombres{};   // entries of the table of depth g
  std::array<int32_t, profondeurs> drapeaux{};  // virtual captures of live attacker chains
  std::array<TPoint, profondeurs> meilleurs{};  // killer move per depth
  TListeVoisinsFaibles faibles{};
};

TContexteCompte contexte;

// Puts `paire` at `index` (1..n + 1) of the sorted entries 1..n of a depth's table, moving the
// later entries up; n grows by one. A full table keeps what it holds.
void inserepaire(TTablePaires& table, int32_t& n, int32_t index, const TPaire& paire) {
  if (n < 0 || n >= capacitetablepaires || index < 1 || index > n + 1) return;
  const auto debut = table.begin() + index;
  std::copy_backward(debut, table.begin() + n + 1, table.begin() + n + 2);
  *debut = paire;
  ++n;
}

enum class TFeuille { horizon, capture, sanscoup };

template <TVarianteCompte V>
int32_t valeurfeuille(TFeuille feuille, uint8_t drapeau, int32_t& compteur, int32_t g,
                      uint8_t joueur) {
  TContexteCompte& z = contexte;
  const TPlateau& goban = *z.goban;
  if (drapeau == 0) return 0;
  const uint8_t vides = feuille == TFeuille::horizon ? 1 : 0;
  if constexpr (V == TVarianteCompte::voisinsfaibles)
    comptegaingroupes(z.masque, goban, z.sequence, z.faibles, compteur, g, z.b, vides);
  else
    comptegainsequence(z.masque, goban, z.sequence, compteur, g, z.x, z.y, z.b, vides);
  const int32_t cible = indice(z.x, z.y);
  if (feuille == TFeuille::capture) {
    compteur = std::max(compteur - 2, 0);
  } else if (feuille == TFeuille::sanscoup && V != TVarianteCompte::voisinsfaibles &&
             infochaines[cible].libertes == 1 && joueur == z.b && goban[cible] == z.b) {
    // The defender, to move with its chain in atari and nothing to play, loses it.
    compteur = std::max(compteur - 2, 0);
  }
  return compteur;
}

// The live attacker stones a capture takes are worth more inside the attacker's territory.
int32_t bonuspierrevivante(int32_t i) { return carteterritoire[i] == contexte.c ? 4 : 2; }

template <TVarianteCompte V>
void noeudcompte(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g, uint8_t joueur,
                 uint8_t autre, const TPoint& ko, int32_t cle) {
  constexpr bool large = V != TVarianteCompte::vie;
  TContexteCompte& z = contexte;
  TPlateau& goban = *z.goban;
  const int32_t cible = indice(z.x, z.y);
  const bool defenseur = joueur == z.b;

  if (abandonrecherche != 0) {
    resultat = 0;
    return;
  }
  z.essais[g] = 0;
  z.valeurs[g] = resultat;
  if (drapeau == 0 && g >= 4 && (!large || g >= z.h - 2)) {
    resultat = 0;
    return;
  }

  TListeCoords<300> coups;
  TListeCoords<300> surveilles;  // attacker chains of 3 liberties near the horizon
  TCarte vus = cartezero;        // 1 listed, 2 played, 3 refused
  z.sequence[g].x = 0;
  if (ko.x != 0) vus[indice(ko.x, ko.y)] = 1;

  // Chains of the attacker taken off for this node's whole subtree, and how to put them back.
  bool virtuelles = false;
  TPlateau gobanavant;
  TInfoChaines infoavant;
  auto restaure = [&] {
    if (!virtuelles) return;
    goban = gobanavant;
    infochaines = infoavant;
  };
  auto ajoutevide = [&](int32_t i, const TPoint& p) {
    if (goban[i] == vide && vus[i] == 0) {
      coups.ajoute(p.x, p.y);
      vus[i] = 1;
    }
  };

  // Move generation.
  if constexpr (!large) {
    if (defenseur) {
      z.cibles[0].x = g / 2;
      for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
        const TListeVoisins& voisins = tablevoisins[indice(z.cibles[k].x, z.cibles[k].y)];
        for (int32_t v = 1; v <= voisins.nombre(); ++v)
          ajoutevide(indice(voisins[v].x, voisins[v].y), voisins[v]);
      }
      if (infochaines[cible].libertes == 1 && goban[cible] == z.b)
        chainesenatarilibertes(goban, coups, vus, z.x, z.y, 0);
    } else if (!(g == 1 && z.a != 0)) {
      z.cibles[0].x = g / 2 + 1;
      for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
        const TPoint e = z.cibles[k];
        const int32_t ie = indice(e.x, e.y);
        if (vus[ie] != 0) continue;
        if (infochaines[ie].libertes == 1) {
          chainesenatarilibertes(goban, coups, vus, e.x, e.y, 0);
          continue;
        }
        const TListeVoisins& voisins = tablevoisins[ie];
        for (int32_t v = 1; v <= voisins.nombre(); ++v) {
          const int32_t n = indice(voisins[v].x, voisins[v].y);
          if (vus[n] != 0) continue;
          if (goban[n] == vide)
            ajoutevide(n, voisins[v]);
          else if (goban[n] == joueur && infochaines[n].libertes == 1)
            chainesenatarilibertes(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
        }
      }
    }
  } else {
    if (!defenseur) {
      z.drapeaux[g] = 0;
      z.drapeaux[g + 1] = 0;
    }
    if (defenseur || !(g == 1 && z.a != 0)) {
      z.cibles[0].x = defenseur ? g / 2 : g / 2 + 1;
      for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
        const TPoint e = z.cibles[k];
        const int32_t ie = indice(e.x, e.y);
        const TListeVoisins& voisins = tablevoisins[ie];
        for (int32_t v = 1; v <= voisins.nombre(); ++v) {
          const int32_t n = indice(voisins[v].x, voisins[v].y);
          if (vus[n] != 0) continue;
          if (goban[n] == vide)
            ajoutevide(n, voisins[v]);
          else if (g > z.h - 2 && goban[n] == z.c && infochaines[n].libertes == 3)
            surveilles.ajoute(voisins[v].x, voisins[v].y);
        }
        if (g >= z.h - 2) {
          if (goban[ie] == vide) continue;
          if (infochaines[ie].libertes <= 2)
            chainelibertesetvoisinsatari(goban, coups, vus, e.x, e.y, 0);
          else
            chainelibertesvoisinsatari2(goban, coups, vus, e.x, e.y, 0);
        } else if (V == TVarianteCompte::vie2 && k == 1 && g >= 4 && drapeau == 0) {
          // Nothing touched yet: go on only when the target can still attack a weak chain.
          uint8_t trouve = 0;
          if (goban[ie] != vide) {
            if (infochaines[ie].libertes <= 2)
              chainelibertesetvoisinsfaibles2(goban, coups, vus, e.x, e.y, 0, trouve);
            else
              chainelibertesvoisinsunoudeux2(goban, coups, vus, e.x, e.y, 0, trouve);
          }
          if (trouve == 0) {
            resultat = 0;
            return;
          }
        } else if (vus[ie] == 0 && goban[ie] != vide) {
          if (infochaines[ie].libertes <= 2)
            chainelibertesetvoisinsfaibles(goban, coups, vus, e.x, e.y, 0);
          else
            chainelibertesvoisinsunoudeux(goban, coups, vus, e.x, e.y, 0);
        }
      }
    }
  }

  // Attacker chains next to the target that are short of liberties: their liberties, and
  // on high levels the chains the defender can surely take are taken at once.
  const int32_t jx = g <= 2 ? 1 : 0;
  const TListeVoisins& autourcible = tablevoisins[cible];
  if (defenseur && g < z.d2) {
    for (int32_t v = 1; v <= autourcible.nombre(); ++v) {
      const TPoint p = autourcible[v];
      const int32_t n = indice(p.x, p.y);
      if (goban[n] != z.c) continue;
      const int32_t libertes = infochaines[n].libertes;
      if (libertes > jx + 2) continue;
      if (vus[n] == 0)
        listelibertesdelachaine(goban, coups, vus, p.x, p.y, 0);
      else if (!large)
        continue;
      if (niveaureel > 6 && (g <= 4 || niveaureel > 8) && libertes <= 2 &&
          lecturetactique(goban, p.x, p.y, 8, 2, z.c, ko)) {
        if (!virtuelles) {
          gobanavant = goban;
          infoavant = infochaines;
          virtuelles = true;
        }
        if (large && libertes > 1 &&
            (z.masque[n] == zonepierrevivante ||
             (nombrepierresdelachaine(goban, p.x, p.y) > 1 &&
              voisindecouleur2(z.masque, zonepierrevivante, p.x, p.y))))
          z.drapeaux[g] |= 1 << v;
        enlevechaineetrendlibertes(goban, z.c, z.b, p.x, p.y);
        cle = -1;
      }
    }
  }
  // When the attacker's first move is forced to be the pass, its root lists nothing else.
  if (!defenseur && g < z.d2 - 1 && !(g == 1 && z.a != 0)) {
    for (int32_t v = 1; v <= autourcible.nombre(); ++v) {
      const TPoint p = autourcible[v];
      const int32_t n = indice(p.x, p.y);
      if (vus[n] == 0 && goban[n] == z.c && infochaines[n].libertes <= jx + 2)
        listelibertesdelachaine(goban, coups, vus, p.x, p.y, 0);
    }
  }

  // Near the horizon: the liberties of attacker chains of three liberties that the defender
  // can squeeze from two sides.
  if constexpr (large) {
    const int32_t m = surveilles.nombre();
    for (int32_t k = 1; k <= m; ++k) {
      const TPoint p = surveilles[k];
      if (vus[indice(p.x, p.y)] == 0) listelibertesdelachaine(goban, surveilles, vus, p.x, p.y, 0);
    }
    for (int32_t k = m + 1; k <= surveilles.nombre(); ++k) {
      const TPoint q = surveilles[k];
      if (deuxvoisinspeulibres(goban, z.c, q.x, q.y))
        coups.ajoute(q.x, q.y);
      else
        vus[indice(q.x, q.y)] = 0;
    }
  }

  if (coups.nombre() == 0 && g != 1) {
    resultat = valeurfeuille<V>(TFeuille::sanscoup, drapeau, compteur, g, joueur);
    restaure();
    return;
  }
  if (!defenseur && (large || g < 6)) coups.ajoute(coupnul.x, coupnul.y);

  auto deplaceable = [&](const TPoint& p) {
    return p.x != 0 && vus[indice(p.x, p.y)] == 1 && !(p == ko);
  };
  if (deplaceable(z.meilleurs[g])) coupentete(goban, z.meilleurs[g], coups, 1);

  if (g < z.h && cle != -1 && ko.x > 0) xorclepoint(cle, ko.x, ko.y);
  const int32_t clenoeud = cle;

  if constexpr (large) {
    if (virtuelles) {
      const int32_t taillen = taille();
      for (int32_t px = 1; px <= taillen; ++px) {
        for (int32_t py = 1; py <= taillen; ++py) {
          const int32_t i = indice(px, py);
          if (goban[i] == vide && gobanavant[i] == z.c && z.masque[i] == zonepierrevivante)
            compteur += bonuspierrevivante(i);
        }
      }
    }
  }

  const int32_t compteurentree = compteur;
  const uint8_t drapeauentree = drapeau;
  z.meilleurs[g + 1] = TPoint{};
  z.meilleurs[g] = TPoint{};
  const TInfoChaines sauvegarde = infochaines;
  TListeCoords<300> captures;
  int32_t meilleur = 0;
  const int32_t n0 = coups.nombre();

  for (int32_t k = 1; k <= (large ? coups.nombre() : n0); ++k) {
    const int32_t n = large ? coups.nombre() : n0;
    const TPoint coup = coups[k];
    ++z.noeuds;
    if ((z.noeuds & z.budget) != 0) {
      z.budget = 0;
      z.h -= 2;
      z.l -= 1;
      z.d2 -= 2;
    }

    captures.vide();
    const int32_t ici = coup.x != 0 ? indice(coup.x, coup.y) : -1;
    if (coup.x != 0) {
      jouecoupmajlibertes(captures, goban, coup.x, coup.y, joueur, autre);
      vus[ici] = 2;
    } else if (V == TVarianteCompte::vie && g <= 3) {
      cle = -1;
    }
    TPoint nouveauko{};
    if (coup.x != 0 && captures.nombre() == 1 && goban[ici] == joueur &&
        infochaines[ici].libertes == 1 && infochaines[ici].pierres == 1)
      nouveauko = captures[1];
    z.sequence[g] = coup;

    const bool refuse = coup.x != 0 && goban[ici] != joueur;  // a suicide
    if (refuse) vus[ici] = 3;
    if (!refuse) {
      if (coup.x != 0 && defenseur) {
        z.cibles[0].x = g / 2 + 1;
        z.cibles[g / 2 + 1] = coup;
        const uint8_t zone = z.masque[ici];
        if constexpr (large) {
          if (drapeau == 0 && (zone == zoneterritoire || zone == zoneinfluence ||
                               (zone == zonepierrevivante && captures.nombre() > 0)))
            drapeau = 1;
          for (int32_t p = 1; p <= captures.nombre(); ++p) {
            const int32_t i = indice(captures[p].x, captures[p].y);
            if (z.masque[i] == zonepierrevivante) compteur += bonuspierrevivante(i);
          }
        } else if (drapeau == 0 && zone != 0) {
          drapeau = 1;
        }
      } else if (coup.x != 0) {
        if (drapeau == 0 && z.masque[ici] == zoneterritoire) drapeau = 1;
        // An attacker's first stone the defender can capture is a point for the defender, and
        // the line goes on as if it had not been played.
        if (g == 1 && infochaines[ici].libertes <= 2 &&
            lecturetactique(goban, coup.x, coup.y, 8, 3, z.c, coupnul)) {
          drapeau = 1;
          ++compteur;
          if (large && infochaines[ici].libertes > 1 &&
              nombrepierresdelachaine(goban, coup.x, coup.y) > 1 &&
              voisindecouleur2(z.masque, zonepierrevivante, coup.x, coup.y))
            ajoutelibertesvoisinsfaibles(goban, coups, vus, ko, coup.x, coup.y);
          goban[ici] = vide;
          infochaines = sauvegarde;
          for (int32_t p = 1; p <= captures.nombre(); ++p)
            goban[indice(captures[p].x, captures[p].y)] = autre;
          captures.vide();
        }
      }
      ++z.essais[g];

      const bool cibleprise =
          captures.nombre() > 0 && !defenseur &&
          (V == TVarianteCompte::voisinsfaibles ? aucunpiondecouleur(goban, z.faibles, z.b)
                                                : goban[cible] == vide);
      if (cibleprise) {
        resultat = valeurfeuille<V>(TFeuille::capture, drapeau, compteur, g, joueur);
      } else if (g < z.h) {
        if (g == 1) {
          cle = 0;
          std::fill(z.nombres.begin(), z.nombres.end(), 0);
        } else if (cle != -1) {
          cle = clenoeud;
          if (coup.x != 0) xorclepierre(cle, coup.x, coup.y, joueur);
          for (int32_t p = 1; p <= captures.nombre(); ++p)
            xorclepierre(cle, captures[p].x, captures[p].y, autre);
          if (nouveauko.x != 0) xorclepoint(cle, nouveauko.x, nouveauko.y);
        }
        int32_t insertion = 0;
        bool connu = false;
        if (g >= 4 && cle != -1) {
          const int32_t r = cherchepairetriee(cle, g, z.nombres[g], tabletranspositionliaison);
          if (r <= 0) {
            resultat = -r;
            connu = true;
          } else {
            insertion = r;
          }
        }
        if (!connu) {
          bool sansenfant = false;
          if (defenseur && (!large || drapeau != 0) && (g >= 4 || z.essais[g - 1] > 1)) {
            // What the defender holds already: when an ancestor would not take that much, or
            // it reaches the limit, the line needs no search.
            int32_t j = large ? compteur : 0;
            if constexpr (V == TVarianteCompte::voisinsfaibles)
              comptegaingroupesborne(z.masque, goban, z.sequence, z.faibles, j, z.h, g, z.b, 0);
            else
              comptegainsequenceborne(z.masque, goban, z.sequence, j, z.h, g, z.x, z.y, z.b, 0);
            if (j > 0) {
              for (int32_t i = g; i >= 2; i -= 2) {
                if (z.essais[i - 1] > 1 && z.valeurs[i] <= j) {
                  resultat = z.valeurs[i];
                  sansenfant = true;
                  j = 0;
                  break;
                }
              }
              if (z.l <= j) {
                resultat = z.l;
                z.meilleurs[g] = coup;
                sansenfant = true;
              }
            }
          }
          if (!sansenfant)
            noeudcompte<V>(drapeau, compteur, resultat, g + 1, autre, joueur, nouveauko, cle);
          if (insertion > 0 && z.nombres[g] < capacitetablepaires) {
            inserepaire(tabletranspositionliaison[static_cast<size_t>(g - profondeurtablemin)],
                        z.nombres[g], insertion, TPaire{resultat, cle});
          }
        }
      } else {
        resultat = valeurfeuille<V>(TFeuille::horizon, drapeau, compteur, g, joueur);
      }

      if (coup.x != 0) goban[ici] = vide;
      infochaines = sauvegarde;
      for (int32_t p = 1; p <= captures.nombre(); ++p)
        goban[indice(captures[p].x, captures[p].y)] = autre;
      compteur = compteurentree;
      drapeau = drapeauentree;

      // A reply that took a live attacker chain next to the target: the moves that save that
      // chain join this node's list.
      if (large && !defenseur && resultat > 0 && z.drapeaux[g + 1] != 0) {
        for (int32_t v = 1; v <= autourcible.nombre(); ++v) {
          const TPoint p = autourcible[v];
          const int32_t bit = 1 << v;
          if (goban[indice(p.x, p.y)] != z.c) continue;
          if ((z.drapeaux[g + 1] & bit) == 0 || (z.drapeaux[g] & bit) != 0) continue;
          z.drapeaux[g] |= bit;
          ajoutelibertesvoisinsfaibles(goban, coups, vus, ko, p.x, p.y);
        }
      }

      if (z.essais[g] == 1) {
        z.meilleurs[g] = coup;
        meilleur = resultat;
      }
      if (!defenseur) {
        if (resultat <= z.t) {
          z.meilleurs[g] = coup;
          restaure();
          return;
        }
        if (g != 1) {
          for (int32_t i = g; i >= 2; i -= 2) {
            if (z.essais[i - 1] > 1 && z.valeurs[i] >= resultat) {
              z.meilleurs[g] = coup;
              resultat = z.valeurs[i];
              restaure();
              return;
            }
          }
        }
        if (resultat < meilleur) {
          meilleur = resultat;
          z.meilleurs[g] = coup;
        }
      } else {
        for (int32_t i = g; i >= 2; i -= 2) {
          if (z.essais[i - 1] > 1 && z.valeurs[i] <= resultat) {
            z.meilleurs[g] = coup;
            resultat = z.valeurs[i];
            restaure();
            return;
          }
        }
        if (resultat >= z.l) {
          resultat = z.l;
          z.meilleurs[g] = coup;
          restaure();
          return;
        }
        if (resultat > meilleur) {
          meilleur = resultat;
          z.meilleurs[g] = coup;
        }
      }
    }

    // Reply ordering: the refutation found under this move is tried next.
    if (k <= n - 2 && deplaceable(z.meilleurs[g + 1]))
      coupentete(goban, z.meilleurs[g + 1], coups, k + 1);
  }

  if (z.essais[g] == 0)
    resultat = valeurfeuille<V>(TFeuille::sanscoup, drapeau, compteur, g, joueur);
  else
    resultat = meilleur;
  restaure();
}

// The recursive nodes of the three readings.
void lecturevieoucapturerec(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g,
                            uint8_t joueur, uint8_t autre, const TPoint& ko, int32_t cle) {
  noeudcompte<TVarianteCompte::vie>(drapeau, compteur, resultat, g, joueur, autre, ko, cle);
}
void lecturevieoucapture2rec(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g,
                             uint8_t joueur, uint8_t autre, const TPoint& ko, int32_t cle) {
  noeudcompte<TVarianteCompte::vie2>(drapeau, compteur, resultat, g, joueur, autre, ko, cle);
}
void lecturevoisinsfaiblesrec(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g,
                              uint8_t joueur, uint8_t autre, const TPoint& ko, int32_t cle) {
  noeudcompte<TVarianteCompte::voisinsfaibles>(drapeau, compteur, resultat, g, joueur, autre, ko,
                                               cle);
}

}  // namespace

int32_t budgetlecturecompte(int32_t niveau) {
  // Compared without sign, so that the unset level -1 gets the largest budget.
  const uint32_t n = static_cast<uint32_t>(niveau);
  if (n < 4) return 8192;
  if (n <= 6) return 16384;
  if (n <= 9) return 32768;
  return 65536;
}

int32_t lecturecompteracine(TVarianteCompte variante, uint8_t a, uint8_t b, uint8_t c,
                            TPlateau& goban, int32_t x, int32_t y, int32_t t, int32_t limite,
                            const TListeVoisinsFaibles* faibles) {
  TContexteCompte& z = contexte;
  z.variante = variante;
  z.a = a;
  z.b = b;
  z.c = c;
  z.goban = &goban;
  z.x = x;
  z.y = y;
  z.t = t;
  z.budget = budgetlecturecompte(niveaureel);
  // The line's sequence holds 20 moves: a deeper look-ahead setting reads as 20.
  z.h = std::min(profondeurrecherche, profondeursequencemax);
  z.d2 = z.h - 2;
  z.l = z.h / 2 + 3;
  if (limite > 0 && limite < z.l) z.l = limite;
  z.noeuds = 0;

  construitmasquezone(z.masque, goban, c);
  if (variante != TVarianteCompte::vie) {
    const TCarte& morts = c == couleurordi ? pionsmortscritereordi : pionsmortscriterejoueur;
    const int32_t n = taille();
    for (int32_t px = 1; px <= n; ++px) {
      for (int32_t py = 1; py <= n; ++py) {
        const int32_t i = indice(px, py);
        if (goban[i] == c && gobancourant[i] == c && morts[i] == 0) z.masque[i] = zonepierrevivante;
      }
    }
  }
  z.faibles.vide();
  if (faibles != nullptr) {
    z.faibles = *faibles;
    // The weak chains' liberties and the empty area points next to them all count as territory.
    for (int32_t k = 1; k <= z.faibles.nombre(); ++k) {
      const TPoint p = z.faibles[k];
      const TListeVoisins& voisins = tablevoisins[indice(p.x, p.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (goban[n] == vide && z.masque[n] != 0) {
          z.masque[n] = zoneterritoire;
          z.masque[indice(p.x, p.y)] = zoneterritoire;
        }
      }
    }
  }

  std::fill(z.nombres.begin(), z.nombres.end(), 0);
  std::fill(z.drapeaux.begin(), z.drapeaux.end(), 0);
  z.meilleurs[1] = TPoint{};
  z.meilleurs[2] = TPoint{};
  z.sequence.fill(TPoint{});
  z.cibles.vide();
  z.cibles.ajoute(x, y);
  int32_t resultat = 0;
  int32_t compteur = 0;
  switch (variante) {
    case TVarianteCompte::vie:
      lecturevieoucapturerec(0, compteur, resultat, 1, c, b, coupnul, 0);
      break;
    case TVarianteCompte::vie2:
      lecturevieoucapture2rec(0, compteur, resultat, 1, c, b, coupnul, 0);
      break;
    case TVarianteCompte::voisinsfaibles:
      lecturevoisinsfaiblesrec(0, compteur, resultat, 1, c, b, coupnul, 0);
      break;
  }
  noeudsdecision += z.noeuds;
  if (z.noeuds > z.budget) lectureincomplete = 1;
  return resultat;
}

int32_t lecturevieoucapture(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                            int32_t t, int32_t limite) {
  if (goban[indice(x, y)] != b) return lecturezonecouleur(a, b, c, goban, x, y);
  return lecturecompteracine(TVarianteCompte::vie, a, b, c, goban, x, y, t, limite, nullptr);
}

}  // namespace moteur
