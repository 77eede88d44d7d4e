// The separation maps (see separations.h): the cheap pair test on the position, the test on
// the position after the move and after each reply of the defender around it, and the
// pessimistic large groups.

#include "engine/connection/separations.h"

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/regions.h"
#include "engine/connection/groupes.h"
#include "engine/connection/outils.h"

namespace moteur {

using connexion::chargeposition;
using connexion::TSauvegarde;
using connexion::voisinstable;

namespace {

// The stones on a and b belong to one large group (a real one, numbered) but to two connected
// groups, as the group arrays stand.
bool deuxpartiesdugrandgroupe(int32_t a, int32_t b) {
  const TAppartenanceGroupe& ga = grandsgroupes[a];
  const TAppartenanceGroupe& gb = grandsgroupes[b];
  return ga.numero != 0 && ga.numero == gb.numero && ga.couleur == gb.couleur &&
         groupesconnexes[a].numero != groupesconnexes[b].numero;
}

// The neighbours of (x, y) in table order, as indices.
struct TVoisins {
  int32_t nombre = 0;
  int32_t i[4]{};
};
TVoisins voisinsde(int32_t x, int32_t y) {
  TVoisins v;
  voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
    v.i[v.nombre++] = i;
    return false;
  });
  return v;
}

// The pair test on the position as it stands: two neighbours of the point, both stones of `d`,
// two parts of one large group.
bool paireavant(const TPlateau& goban, uint8_t d, int32_t x, int32_t y) {
  const TVoisins v = voisinsde(x, y);
  for (int32_t k = 0; k < v.nombre; ++k)
    for (int32_t l = k + 1; l < v.nombre; ++l)
      if (goban[v.i[k]] == d && goban[v.i[l]] == d && deuxpartiesdugrandgroupe(v.i[k], v.i[l]))
        return true;
  return false;
}

// The separation test S on the current position: the two parts stay apart when some later
// neighbour is not reached by the two-move marking of the earlier ones.
bool paireseparee(const TPlateau& goban, uint8_t d, int32_t x, int32_t y) {
  static TCarte marques;
  marques = cartezero;
  const TVoisins v = voisinsde(x, y);
  for (int32_t k = 0; k < v.nombre; ++k) {
    const int32_t a = v.i[k];
    if (goban[a] != d) continue;
    metlachainelieen2coupatest1(goban, marques, a / 19 + 1, a % 19 + 1);
    for (int32_t l = k + 1; l < v.nombre; ++l) {
      const int32_t b = v.i[l];
      if (goban[b] == d && marques[b] == 0 && deuxpartiesdugrandgroupe(a, b)) return true;
    }
  }
  return false;
}

// Sets the map on the candidates of one side whose move separates the other side's groups.
void cartedunside(TPlateau& goban, bool ordi, const std::array<TCarte, 361>& morts, TCarte& carte,
                  uint8_t defenseur, uint8_t attaquant) {
  const TCarte& candidats = ordi ? pointscandidatsordi : pointscandidatsjoueur;
  const auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (candidats[p] == 0 || morts[p][p] != 0 || analyses[p].infochainesapres[p].libertes <= 2)
        continue;
      if (testseparation(goban, defenseur, attaquant, x, y) == 1) carte[p] = 1;
    }
}

// Puts the attacker's stones on the points of the map, with 3 liberties in the chain table
// (all the two-move marking reads of them), and rebuilds the defender's large groups.
void groupesapresseparations(TPlateau& goban, const TCarte& carte, uint8_t attaquant,
                             uint8_t defenseur) {
  bool vide = true;
  for (int32_t i = 0; i < 361; ++i)
    if (carte[i] != 0) {
      goban[i] = attaquant;
      infochaines[i].libertes = 3;
      vide = false;
    }
  if (vide) return;
  for (TAppartenanceGroupe& g : grandsgroupes)
    if (g.couleur == defenseur) g = TAppartenanceGroupe{};
  grandsgroupesdecouleur(goban, defenseur);
}

}  // namespace

void cartesseparation(TPlateau& goban, const std::array<TCarte, 361>& mortsordi,
                      const std::array<TCarte, 361>& mortsjoueur, TCarte& separationsjoueur,
                      TCarte& separationsordi, uint8_t ordi, uint8_t joueur) {
  separationsjoueur = cartezero;
  separationsordi = cartezero;
  cartedunside(goban, false, mortsjoueur, separationsjoueur, ordi, joueur);
  cartedunside(goban, true, mortsordi, separationsordi, joueur, ordi);
}

uint8_t testseparation(TPlateau& goban, uint8_t defenseur, uint8_t attaquant, int32_t x,
                       int32_t y) {
  if (!paireavant(goban, defenseur, x, y)) return 0;
  TSauvegarde sauvegarde(goban);
  const auto& analyses = attaquant == couleurordi ? analysesparpointordi : analysesparpointjoueur;
  chargeposition(goban, analyses[indice(x, y)]);
  if (!paireseparee(goban, defenseur, x, y)) return 0;

  // Every reply of the defender in the 3 x 3 window must leave the parts apart.
  const TPlateau apres = goban;
  const TInfoChaines chainesapres = infochaines;
  static TListeChaine captures;
  int32_t xmin, xmax, ymin, ymax;
  fenetre(xmin, xmax, ymin, ymax, 1, x, y);
  for (int32_t rx = xmin; rx <= xmax; ++rx)
    for (int32_t ry = ymin; ry <= ymax; ++ry) {
      if (goban[indice(rx, ry)] != vide) continue;
      jouecoupmajlibertes(captures, goban, rx, ry, defenseur, attaquant);
      if (goban[indice(rx, ry)] == vide) continue;
      if (!paireseparee(goban, defenseur, x, y)) return 0;
      goban = apres;
      infochaines = chainesapres;
    }
  return 1;
}

void recalculegrandsgroupes(TPlateau& goban, const TCarte& separationsjoueur,
                            const TCarte& separationsordi, uint8_t ordi, uint8_t joueur) {
  TSauvegarde sauvegarde(goban);
  groupesapresseparations(goban, separationsjoueur, joueur, ordi);
  sauvegarde.restaure();
  groupesapresseparations(goban, separationsordi, ordi, joueur);
}

}  // namespace moteur
