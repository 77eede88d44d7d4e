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
                 uint8_t autre, const TPoint& ko, int32_t cle);

// The state of one node, shared by its steps: its arguments (the flag and the key change as
// it goes), its move list and marks, and the attacker chains it took off for its subtree.
template <TVarianteCompte V>
struct TNoeudCompte {
  static constexpr bool large = V != TVarianteCompte::vie;
  uint8_t drapeau;
  int32_t& compteur;
  int32_t& resultat;
  int32_t g;
  uint8_t joueur, autre;
  const TPoint& ko;
  int32_t cle;
  TContexteCompte& z = contexte;
  TPlateau& goban = *contexte.goban;
  int32_t cible = indice(contexte.x, contexte.y);
  bool defenseur;
  TListeCoords<300> coups;
  TListeCoords<300> surveilles;  // attacker chains of 3 liberties near the horizon
  TCarte vus = cartezero;        // 1 listed, 2 played, 3 refused
  // Chains of the attacker taken off for this node's whole subtree, and how to put them back.
  bool virtuelles = false;
  TPlateau gobanavant;
  TInfoChaines infoavant;
  const TListeVoisins& autourcible = tablevoisins[indice(contexte.x, contexte.y)];

  TNoeudCompte(uint8_t drapeau_, int32_t& compteur_, int32_t& resultat_, int32_t g_,
               uint8_t joueur_, uint8_t autre_, const TPoint& ko_, int32_t cle_)
      : drapeau(drapeau_),
        compteur(compteur_),
        resultat(resultat_),
        g(g_),
        joueur(joueur_),
        autre(autre_),
        ko(ko_),
        cle(cle_),
        defenseur(joueur_ == contexte.b) {}

  void restaure() {
    if (!virtuelles) return;
    goban = gobanavant;
    infochaines = infoavant;
  }
  void ajoutevide(int32_t i, const TPoint& p) {
    if (goban[i] == vide && vus[i] == 0) {
      coups.ajoute(p.x, p.y);
      vus[i] = 1;
    }
  }
  // A move of the list that may be moved to the front.
  bool deplaceable(const TPoint& p) const {
    return p.x != 0 && vus[indice(p.x, p.y)] == 1 && !(p == ko);
  }
};

// What a move tried at a node took and left.
struct TEssaiCompte {
  TPoint coup;
  int32_t ici = -1;  // its point, -1 for the pass
  TPoint nouveauko{};
  TListeCoords<300>* captures = nullptr;
};

// Entry: an abandoned search, or a line that touched nothing of the attacker's area by depth 4,
// is worth nothing. Notes the node's entry value.
template <TVarianteCompte V>
bool sansvaleur(uint8_t drapeau, int32_t& resultat, int32_t g) {
  if (abandonrecherche != 0) {
    resultat = 0;
    return true;
  }
  contexte.essais[g] = 0;
  contexte.valeurs[g] = resultat;
  if (drapeau == 0 && g >= 4 && (!TNoeudCompte<V>::large || g >= contexte.h - 2)) {
    resultat = 0;
    return true;
  }
  return false;
}

// Moves of the life reading: the defender around its stones and the liberties of its chains in
// atari; the attacker around the defender's stones and the liberties of its own chains in
// atari.
template <TVarianteCompte V>
void generecoupsvie(TNoeudCompte<V>& n) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  if (n.defenseur) {
    z.cibles[0].x = g / 2;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TListeVoisins& voisins = tablevoisins[indice(z.cibles[k].x, z.cibles[k].y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v)
        n.ajoutevide(indice(voisins[v].x, voisins[v].y), voisins[v]);
    }
    if (infochaines[n.cible].libertes == 1 && n.goban[n.cible] == z.b)
      chainesenatarilibertes(n.goban, n.coups, n.vus, z.x, z.y, 0);
  } else if (!(g == 1 && z.a != 0)) {
    z.cibles[0].x = g / 2 + 1;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TPoint e = z.cibles[k];
      const int32_t ie = indice(e.x, e.y);
      if (n.vus[ie] != 0) continue;
      if (infochaines[ie].libertes == 1) {
        chainesenatarilibertes(n.goban, n.coups, n.vus, e.x, e.y, 0);
        continue;
      }
      const TListeVoisins& voisins = tablevoisins[ie];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t i = indice(voisins[v].x, voisins[v].y);
        if (n.vus[i] != 0) continue;
        if (n.goban[i] == vide)
          n.ajoutevide(i, voisins[v]);
        else if (n.goban[i] == n.joueur && infochaines[i].libertes == 1)
          chainesenatarilibertes(n.goban, n.coups, n.vus, voisins[v].x, voisins[v].y, 0);
      }
    }
  }
}

// Moves of the wide readings: around the stones of the line, the attacker's chains of three
// liberties near the horizon kept aside, and the liberties and weak neighbours of each stone's
// chain. True when the second reading finds, at depth 4 with nothing touched, no weak chain
// the target can still attack: the node is worth nothing.
template <TVarianteCompte V>
bool generecoupslarges(TNoeudCompte<V>& n) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  if (!n.defenseur) {
    z.drapeaux[g] = 0;
    z.drapeaux[g + 1] = 0;
  }
  if (!(n.defenseur || !(g == 1 && z.a != 0))) return false;
  z.cibles[0].x = n.defenseur ? g / 2 : g / 2 + 1;
  for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
    const TPoint e = z.cibles[k];
    const int32_t ie = indice(e.x, e.y);
    const TListeVoisins& voisins = tablevoisins[ie];
    for (int32_t v = 1; v <= voisins.nombre(); ++v) {
      const int32_t i = indice(voisins[v].x, voisins[v].y);
      if (n.vus[i] != 0) continue;
      if (n.goban[i] == vide)
        n.ajoutevide(i, voisins[v]);
      else if (g > z.h - 2 && n.goban[i] == z.c && infochaines[i].libertes == 3)
        n.surveilles.ajoute(voisins[v].x, voisins[v].y);
    }
    if (g >= z.h - 2) {
      if (n.goban[ie] == vide) continue;
      if (infochaines[ie].libertes <= 2)
        chainelibertesetvoisinsatari(n.goban, n.coups, n.vus, e.x, e.y, 0);
      else
        chainelibertesvoisinsatari2(n.goban, n.coups, n.vus, e.x, e.y, 0);
    } else if (V == TVarianteCompte::vie2 && k == 1 && g >= 4 && n.drapeau == 0) {
      // Nothing touched yet: go on only when the target can still attack a weak chain.
      uint8_t trouve = 0;
      if (n.goban[ie] != vide) {
        if (infochaines[ie].libertes <= 2)
          chainelibertesetvoisinsfaibles2(n.goban, n.coups, n.vus, e.x, e.y, 0, trouve);
        else
          chainelibertesvoisinsunoudeux2(n.goban, n.coups, n.vus, e.x, e.y, 0, trouve);
      }
      if (trouve == 0) {
        n.resultat = 0;
        return true;
      }
    } else if (n.vus[ie] == 0 && n.goban[ie] != vide) {
      if (infochaines[ie].libertes <= 2)
        chainelibertesetvoisinsfaibles(n.goban, n.coups, n.vus, e.x, e.y, 0);
      else
        chainelibertesvoisinsunoudeux(n.goban, n.coups, n.vus, e.x, e.y, 0);
    }
  }
  return false;
}

// Attacker chains next to the target that are short of liberties: their liberties, and on
// high levels the chains the defender can surely take are taken at once, for the node's whole
// subtree. When the attacker's first move is forced to be the pass, its root lists nothing
// else.
template <TVarianteCompte V>
void chainescourtesautourdelacible(TNoeudCompte<V>& n) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  const int32_t jx = g <= 2 ? 1 : 0;
  if (n.defenseur && g < z.d2) {
    for (int32_t v = 1; v <= n.autourcible.nombre(); ++v) {
      const TPoint p = n.autourcible[v];
      const int32_t i = indice(p.x, p.y);
      if (n.goban[i] != z.c) continue;
      const int32_t libertes = infochaines[i].libertes;
      if (libertes > jx + 2) continue;
      if (n.vus[i] == 0)
        listelibertesdelachaine(n.goban, n.coups, n.vus, p.x, p.y, 0);
      else if (!n.large)
        continue;
      if (niveaureel > 6 && (g <= 4 || niveaureel > 8) && libertes <= 2 &&
          lecturetactique(n.goban, p.x, p.y, 8, 2, z.c, n.ko)) {
        if (!n.virtuelles) {
          n.gobanavant = n.goban;
          n.infoavant = infochaines;
          n.virtuelles = true;
        }
        if (n.large && libertes > 1 &&
            (z.masque[i] == zonepierrevivante ||
             (nombrepierresdelachaine(n.goban, p.x, p.y) > 1 &&
              voisindecouleur2(z.masque, zonepierrevivante, p.x, p.y))))
          z.drapeaux[g] |= 1 << v;
        enlevechaineetrendlibertes(n.goban, z.c, z.b, p.x, p.y);
        n.cle = -1;
      }
    }
  }
  if (!n.defenseur && g < z.d2 - 1 && !(g == 1 && z.a != 0)) {
    for (int32_t v = 1; v <= n.autourcible.nombre(); ++v) {
      const TPoint p = n.autourcible[v];
      const int32_t i = indice(p.x, p.y);
      if (n.vus[i] == 0 && n.goban[i] == z.c && infochaines[i].libertes <= jx + 2)
        listelibertesdelachaine(n.goban, n.coups, n.vus, p.x, p.y, 0);
    }
  }
}

// Near the horizon: the liberties of attacker chains of three liberties that the defender can
// squeeze from two sides.
template <TVarianteCompte V>
void serrechainestroislibertes(TNoeudCompte<V>& n) {
  const int32_t m = n.surveilles.nombre();
  for (int32_t k = 1; k <= m; ++k) {
    const TPoint p = n.surveilles[k];
    if (n.vus[indice(p.x, p.y)] == 0)
      listelibertesdelachaine(n.goban, n.surveilles, n.vus, p.x, p.y, 0);
  }
  for (int32_t k = m + 1; k <= n.surveilles.nombre(); ++k) {
    const TPoint q = n.surveilles[k];
    if (deuxvoisinspeulibres(n.goban, n.z.c, q.x, q.y))
      n.coups.ajoute(q.x, q.y);
    else
      n.vus[indice(q.x, q.y)] = 0;
  }
}

// The live attacker stones the node took off count for the defender.
template <TVarianteCompte V>
void bonuspierresenlevees(TNoeudCompte<V>& n) {
  const int32_t taillen = taille();
  for (int32_t px = 1; px <= taillen; ++px) {
    for (int32_t py = 1; py <= taillen; ++py) {
      const int32_t i = indice(px, py);
      if (n.goban[i] == vide && n.gobanavant[i] == n.z.c && n.z.masque[i] == zonepierrevivante)
        n.compteur += bonuspierrevivante(i);
    }
  }
}

// Node budget: each time the node count reaches a multiple of it, the search that is left
// gets shorter.
inline void comptenoeud(TContexteCompte& z) {
  ++z.noeuds;
  if ((z.noeuds & z.budget) != 0) {
    z.budget = 0;
    z.h -= 2;
    z.l -= 1;
    z.d2 -= 2;
  }
}

// Plays the move (a pass changes nothing; at the top of the life reading it also gives up the
// key) and notes the ko it makes; true when it stands, false for a suicide (marked 3).
template <TVarianteCompte V>
bool joueessai(TNoeudCompte<V>& n, TEssaiCompte& e) {
  TListeCoords<300>& captures = *e.captures;
  captures.vide();
  e.ici = e.coup.x != 0 ? indice(e.coup.x, e.coup.y) : -1;
  if (e.coup.x != 0) {
    jouecoupmajlibertes(captures, n.goban, e.coup.x, e.coup.y, n.joueur, n.autre);
    n.vus[e.ici] = 2;
  } else if (V == TVarianteCompte::vie && n.g <= 3) {
    n.cle = -1;
  }
  if (e.coup.x != 0 && captures.nombre() == 1 && n.goban[e.ici] == n.joueur &&
      infochaines[e.ici].libertes == 1 && infochaines[e.ici].pierres == 1)
    e.nouveauko = captures[1];
  n.z.sequence[n.g] = e.coup;
  const bool refuse = e.coup.x != 0 && n.goban[e.ici] != n.joueur;  // a suicide
  if (refuse) n.vus[e.ici] = 3;
  return !refuse;
}

// Takes the move back: the point emptied, the chain table as the node had it, the captured
// stones put back.
template <TVarianteCompte V>
void reprendessai(TNoeudCompte<V>& n, const TEssaiCompte& e, const TInfoChaines& sauvegarde) {
  if (e.coup.x != 0) n.goban[e.ici] = vide;
  infochaines = sauvegarde;
  const TListeCoords<300>& captures = *e.captures;
  for (int32_t p = 1; p <= captures.nombre(); ++p)
    n.goban[indice(captures[p].x, captures[p].y)] = n.autre;
}

// What the move touched: the defender's stone joins the line's stones and raises the flag in
// the attacker's area (wide readings: the live stones it takes count); the attacker's stone in
// the defender's territory raises it, and a first attacker stone the defender can capture is a
// point for the defender and is taken back at once.
template <TVarianteCompte V>
void notecoupjoue(TNoeudCompte<V>& n, TEssaiCompte& e, const TInfoChaines& sauvegarde) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  const TPoint coup = e.coup;
  const int32_t ici = e.ici;
  TListeCoords<300>& captures = *e.captures;
  if (coup.x != 0 && n.defenseur) {
    z.cibles[0].x = g / 2 + 1;
    z.cibles[g / 2 + 1] = coup;
    const uint8_t zone = z.masque[ici];
    if constexpr (TNoeudCompte<V>::large) {
      if (n.drapeau == 0 && (zone == zoneterritoire || zone == zoneinfluence ||
                             (zone == zonepierrevivante && captures.nombre() > 0)))
        n.drapeau = 1;
      for (int32_t p = 1; p <= captures.nombre(); ++p) {
        const int32_t i = indice(captures[p].x, captures[p].y);
        if (z.masque[i] == zonepierrevivante) n.compteur += bonuspierrevivante(i);
      }
    } else if (n.drapeau == 0 && zone != 0) {
      n.drapeau = 1;
    }
  } else if (coup.x != 0) {
    if (n.drapeau == 0 && z.masque[ici] == zoneterritoire) n.drapeau = 1;
    // An attacker's first stone the defender can capture is a point for the defender, and
    // the line goes on as if it had not been played.
    if (g == 1 && infochaines[ici].libertes <= 2 &&
        lecturetactique(n.goban, coup.x, coup.y, 8, 3, z.c, coupnul)) {
      n.drapeau = 1;
      ++n.compteur;
      if (n.large && infochaines[ici].libertes > 1 &&
          nombrepierresdelachaine(n.goban, coup.x, coup.y) > 1 &&
          voisindecouleur2(z.masque, zonepierrevivante, coup.x, coup.y))
        ajoutelibertesvoisinsfaibles(n.goban, n.coups, n.vus, n.ko, coup.x, coup.y);
      reprendessai(n, e, sauvegarde);
      captures.vide();
    }
  }
  ++z.essais[g];
}

// The key of the position after the move: a fresh one at the root, none once given up.
template <TVarianteCompte V>
void clefils(TNoeudCompte<V>& n, const TEssaiCompte& e, int32_t clenoeud) {
  if (n.g == 1) {
    n.cle = 0;
    std::fill(n.z.nombres.begin(), n.z.nombres.end(), 0);
  } else if (n.cle != -1) {
    n.cle = clenoeud;
    if (e.coup.x != 0) xorclepierre(n.cle, e.coup.x, e.coup.y, n.joueur);
    const TListeCoords<300>& captures = *e.captures;
    for (int32_t p = 1; p <= captures.nombre(); ++p)
      xorclepierre(n.cle, captures[p].x, captures[p].y, n.autre);
    if (e.nouveauko.x != 0) xorclepoint(n.cle, e.nouveauko.x, e.nouveauko.y);
  }
}

// What the defender holds already after its move: when an ancestor would not take that much,
// or it reaches the limit, the line needs no search (the result is set). False otherwise.
template <TVarianteCompte V>
bool acquisdudefenseur(TNoeudCompte<V>& n, const TEssaiCompte& e) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  if (!(n.defenseur && (!n.large || n.drapeau != 0) && (g >= 4 || z.essais[g - 1] > 1)))
    return false;
  bool sansenfant = false;
  int32_t j = n.large ? n.compteur : 0;
  if constexpr (V == TVarianteCompte::voisinsfaibles)
    comptegaingroupesborne(z.masque, n.goban, z.sequence, z.faibles, j, z.h, g, z.b, 0);
  else
    comptegainsequenceborne(z.masque, n.goban, z.sequence, j, z.h, g, z.x, z.y, z.b, 0);
  if (j > 0) {
    for (int32_t i = g; i >= 2; i -= 2) {
      if (z.essais[i - 1] > 1 && z.valeurs[i] <= j) {
        n.resultat = z.valeurs[i];
        sansenfant = true;
        j = 0;
        break;
      }
    }
    if (z.l <= j) {
      n.resultat = z.l;
      z.meilleurs[g] = e.coup;
      sansenfant = true;
    }
  }
  return sansenfant;
}

// The value of the move: a leaf when it took the target (or every weak chain) or at the
// horizon; otherwise the depth table, what the defender holds already, or the next node, whose
// result goes into the table.
template <TVarianteCompte V>
void evalue(TNoeudCompte<V>& n, const TEssaiCompte& e, int32_t clenoeud) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  const bool cibleprise =
      e.captures->nombre() > 0 && !n.defenseur &&
      (V == TVarianteCompte::voisinsfaibles ? aucunpiondecouleur(n.goban, z.faibles, z.b)
                                            : n.goban[n.cible] == vide);
  if (cibleprise) {
    n.resultat = valeurfeuille<V>(TFeuille::capture, n.drapeau, n.compteur, g, n.joueur);
    return;
  }
  if (g >= z.h) {
    n.resultat = valeurfeuille<V>(TFeuille::horizon, n.drapeau, n.compteur, g, n.joueur);
    return;
  }
  clefils(n, e, clenoeud);
  int32_t insertion = 0;
  if (g >= 4 && n.cle != -1) {
    const int32_t r = cherchepairetriee(n.cle, g, z.nombres[g], tabletranspositionliaison);
    if (r <= 0) {
      n.resultat = -r;
      return;
    }
    insertion = r;
  }
  if (!acquisdudefenseur(n, e))
    noeudcompte<V>(n.drapeau, n.compteur, n.resultat, g + 1, n.autre, n.joueur, e.nouveauko, n.cle);
  if (insertion > 0 && z.nombres[g] < capacitetablepaires) {
    inserepaire(tabletranspositionliaison[static_cast<size_t>(g - profondeurtablemin)],
                z.nombres[g], insertion, TPaire{n.resultat, n.cle});
  }
}

// A reply that took a live attacker chain next to the target: the moves that save that chain
// join this node's list.
template <TVarianteCompte V>
void sauvechainesprises(TNoeudCompte<V>& n) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  for (int32_t v = 1; v <= n.autourcible.nombre(); ++v) {
    const TPoint p = n.autourcible[v];
    const int32_t bit = 1 << v;
    if (n.goban[indice(p.x, p.y)] != z.c) continue;
    if ((z.drapeaux[g + 1] & bit) == 0 || (z.drapeaux[g] & bit) != 0) continue;
    z.drapeaux[g] |= bit;
    ajoutelibertesvoisinsfaibles(n.goban, n.coups, n.vus, n.ko, p.x, p.y);
  }
}

// The mover keeps its best result; true on a cut-off: the attacker at or below the target
// value, the defender at the limit, or either past what an ancestor already holds.
template <TVarianteCompte V>
bool coupure(TNoeudCompte<V>& n, const TPoint& coup, int32_t& meilleur) {
  TContexteCompte& z = n.z;
  const int32_t g = n.g;
  int32_t& resultat = n.resultat;
  if (z.essais[g] == 1) {
    z.meilleurs[g] = coup;
    meilleur = resultat;
  }
  if (!n.defenseur) {
    if (resultat <= z.t) {
      z.meilleurs[g] = coup;
      return true;
    }
    if (g != 1) {
      for (int32_t i = g; i >= 2; i -= 2) {
        if (z.essais[i - 1] > 1 && z.valeurs[i] >= resultat) {
          z.meilleurs[g] = coup;
          resultat = z.valeurs[i];
          return true;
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
        return true;
      }
    }
    if (resultat >= z.l) {
      resultat = z.l;
      z.meilleurs[g] = coup;
      return true;
    }
    if (resultat > meilleur) {
      meilleur = resultat;
      z.meilleurs[g] = coup;
    }
  }
  return false;
}

template <TVarianteCompte V>
void noeudcompte(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g, uint8_t joueur,
                 uint8_t autre, const TPoint& ko, int32_t cle) {
  constexpr bool large = TNoeudCompte<V>::large;
  if (sansvaleur<V>(drapeau, resultat, g)) return;
  TNoeudCompte<V> n(drapeau, compteur, resultat, g, joueur, autre, ko, cle);
  TContexteCompte& z = n.z;
  z.sequence[g].x = 0;
  if (ko.x != 0) n.vus[indice(ko.x, ko.y)] = 1;

  // The moves.
  if constexpr (!large)
    generecoupsvie(n);
  else if (generecoupslarges(n))
    return;
  chainescourtesautourdelacible(n);
  if constexpr (large) serrechainestroislibertes(n);
  if (n.coups.nombre() == 0 && g != 1) {
    resultat = valeurfeuille<V>(TFeuille::sanscoup, n.drapeau, compteur, g, joueur);
    n.restaure();
    return;
  }
  if (!n.defenseur && (large || g < 6)) n.coups.ajoute(coupnul.x, coupnul.y);
  if (n.deplaceable(z.meilleurs[g])) coupentete(n.goban, z.meilleurs[g], n.coups, 1);

  // The node's key; the stones taken off count.
  if (g < z.h && n.cle != -1 && ko.x > 0) xorclepoint(n.cle, ko.x, ko.y);
  const int32_t clenoeud = n.cle;
  if constexpr (large)
    if (n.virtuelles) bonuspierresenlevees(n);

  // Every move in turn, the best result kept, until a cut-off.
  const int32_t compteurentree = compteur;
  const uint8_t drapeauentree = n.drapeau;
  z.meilleurs[g + 1] = TPoint{};
  z.meilleurs[g] = TPoint{};
  const TInfoChaines sauvegarde = infochaines;
  TListeCoords<300> captures;
  int32_t meilleur = 0;
  const int32_t n0 = n.coups.nombre();
  for (int32_t k = 1; k <= (large ? n.coups.nombre() : n0); ++k) {
    const int32_t nombre = large ? n.coups.nombre() : n0;
    TEssaiCompte e;
    e.coup = n.coups[k];
    e.captures = &captures;
    comptenoeud(z);
    if (joueessai(n, e)) {
      notecoupjoue(n, e, sauvegarde);
      evalue(n, e, clenoeud);
      reprendessai(n, e, sauvegarde);
      compteur = compteurentree;
      n.drapeau = drapeauentree;
      if (large && !n.defenseur && resultat > 0 && z.drapeaux[g + 1] != 0) sauvechainesprises(n);
      if (coupure(n, e.coup, meilleur)) {
        n.restaure();
        return;
      }
    }
    // Reply ordering: the refutation found under this move is tried next.
    if (k <= nombre - 2 && n.deplaceable(z.meilleurs[g + 1]))
      coupentete(n.goban, z.meilleurs[g + 1], n.coups, k + 1);
  }

  if (z.essais[g] == 0)
    resultat = valeurfeuille<V>(TFeuille::sanscoup, n.drapeau, compteur, g, joueur);
  else
    resultat = meilleur;
  n.restaure();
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
