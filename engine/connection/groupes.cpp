// Group building (see groupes.h). Six passes: connected groups of black then white, large
// groups of black then white, pair marks of the black then the white groups.

#include "engine/connection/groupes.h"

#include <array>
#include <vector>

#include "engine/board/chaineliee.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"

namespace moteur {

namespace {

constexpr uint8_t pairesconnectees = 0x20;

struct TCartesMorts {
  const TCarte& propres;
  const TCarte& adverses;
};

TCartesMorts cartesmorts(uint8_t couleur) {
  if (couleur == couleurordi) return {pionsmortssiordijoue, pionsmortssijoueurjoue};
  return {pionsmortssijoueurjoue, pionsmortssiordijoue};
}

// Writes the group marked in `groupe` into `groupes` with `numero`, and marks it assigned.
void ecritgroupe(std::array<TAppartenanceGroupe, 361>& groupes, const TCarte& groupe,
                 int32_t numero, uint8_t couleur, TCarte& attribues, const TPlateau& goban,
                 bool signaleblancs) {
  const int32_t n = taille();
  int32_t nombre = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (groupe[i] == 0) continue;
      attribues[i] = 1;
      ++nombre;
      if (signaleblancs && groupes[i].numero != 0)
        affichecartedebug(goban, "erreur ds groupe blanc");
      groupes[i].numero = numero;
      groupes[i].couleur = couleur;
    }
  for (int32_t i = 0; i < 361; ++i)
    if (groupe[i] != 0) groupes[i].nombre = nombre;
}

// The frame of passes 1 to 4: each stone of the colour not yet in a group of this pass starts
// the next one; `grandit` (group map, map of the stones already given a group, start x, y)
// grows it from there, and it is written into `groupes`. Returns the number of groups.
template <class F>
int32_t numerotegroupes(TPlateau& goban, uint8_t couleur,
                        std::array<TAppartenanceGroupe, 361>& groupes, bool signaleblancs,
                        F&& grandit) {
  const int32_t n = taille();
  static TCarte attribues, groupe;
  attribues = cartezero;
  int32_t compteur = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (goban[indice(x, y)] != couleur || attribues[indice(x, y)] != 0) continue;
      ++compteur;
      groupe = cartezero;
      grandit(groupe, attribues, x, y);
      ecritgroupe(groupes, groupe, compteur, couleur, attribues, goban, signaleblancs);
    }
  return compteur;
}

// Passes 1 and 2: the connected groups of one colour; returns how many.
int32_t groupesconnexesdecouleur(TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const TCartesMorts morts = cartesmorts(couleur);
  static TCarte essayes;
  // Growth sweeps: every chain joined starts the scan again, each chain read once a sweep.
  const auto grandit = [&](TCarte& groupe, const TCarte& attribues, int32_t x, int32_t y) {
    metlachaineliee(goban, groupe, x, y);
    bool ajoute = true;
    while (ajoute) {
      ajoute = false;
      essayes = cartezero;
      for (int32_t sx = 1; sx <= n && !ajoute; ++sx)
        for (int32_t sy = 1; sy <= n && !ajoute; ++sy) {
          const int32_t s = indice(sx, sy);
          if (goban[s] != couleur || attribues[s] != 0 || essayes[s] != 0 || groupe[s] != 0)
            continue;
          bool lie;
          if (pionsmortssiordijoue[s] != 0) {
            // A dead stone costs only the direct link test.
            lie = pionlieaunemarque2(goban, groupe, sx, sy) != 0;
          } else {
            marquelachaine(goban, essayes, sx, sy, 0);
            lie = lectureconnexion(goban, morts.propres, morts.adverses, groupe, 2, sx, sy,
                                   coupnul) != 0;
          }
          if (lie) {
            metlachaineliee(goban, groupe, sx, sy);
            ajoute = true;
          }
        }
    }
  };
  return numerotegroupes(goban, couleur, groupesconnexes, couleur == blanc, grandit);
}

// Passes 5 and 6: the pair marks of connected group `numero` of one colour. Each unordered
// pair of its chains is read once: a chain handled as the first is never a second afterwards.
void marquepairesdugroupe(TPlateau& goban, uint8_t couleur, int32_t numero) {
  const int32_t n = taille();
  const TCartesMorts morts = cartesmorts(couleur);
  static TCarte faites, essayes, chainep, chaineq;
  const auto dugroupe = [&](int32_t i) {
    return goban[i] == couleur && groupesconnexes[i].numero == numero;
  };
  faites = cartezero;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (!dugroupe(p) || faites[p] != 0) continue;
      marquelachaine(goban, faites, px, py, 0);
      chainep = cartezero;
      marquelachaine(goban, chainep, px, py, 0);
      essayes = cartezero;
      for (int32_t qx = 1; qx <= n; ++qx)
        for (int32_t qy = 1; qy <= n; ++qy) {
          const int32_t q = indice(qx, qy);
          if (!dugroupe(q) || faites[q] != 0 || essayes[q] != 0) continue;
          marquelachaine(goban, essayes, qx, qy, 0);
          chaineq = cartezero;
          marquelachaine(goban, chaineq, qx, qy, 0);
          if (lectureconnexiondeuxchaines(goban, morts.propres, morts.adverses, 2, px, py, qx, qy,
                                          coupnul) != 0)
            marquepairesconnectees(chainep, chaineq, couleur);
        }
    }
}

}  // namespace

// Passes 3 and 4.
void grandsgroupesdecouleur(TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  // Cleared once per colour: a connected group merged into one large group is never chosen
  // again to grow a later one.
  static TCarte absorbes;
  absorbes = cartezero;
  // Merge sweeps: the connected group of the start stone, then each connected group that the
  // two-move marking reached and no large group has absorbed yet.
  const auto grandit = [&](TCarte& groupe, const TCarte&, int32_t x, int32_t y) {
    metlachainelieen2coupatest1(goban, groupe, x, y);
    int32_t courant = groupesconnexes[indice(x, y)].numero;
    while (courant != 0) {
      int32_t suivant = 0;
      for (int32_t tx = 1; tx <= n; ++tx)
        for (int32_t ty = 1; ty <= n; ++ty) {
          const int32_t t = indice(tx, ty);
          if (goban[t] != couleur) continue;
          if (groupesconnexes[t].numero == courant) {
            absorbes[t] = 1;
            if (groupe[t] == 0) metlachainelieen2coupatest1(goban, groupe, tx, ty);
          } else if (suivant == 0 && groupe[t] != 0 && absorbes[t] == 0) {
            suivant = groupesconnexes[t].numero;
          }
        }
      courant = suivant;
    }
  };
  numerotegroupes(goban, couleur, grandsgroupes, false, grandit);
}

void construitgroupes(TPlateau& goban) {
  std::array<int32_t, 2> nombres{};  // groups per colour
  for (uint8_t couleur : {noir, blanc}) nombres[couleur] = groupesconnexesdecouleur(goban, couleur);
  for (uint8_t couleur : {noir, blanc}) grandsgroupesdecouleur(goban, couleur);
  for (uint8_t couleur : {noir, blanc})
    for (int32_t numero = 1; numero <= nombres[couleur]; ++numero)
      marquepairesdugroupe(goban, couleur, numero);
}

void marquepairesconnectees(const TCarte& a, const TCarte& b, uint8_t couleur) {
  auto& analyses = couleur == couleurordi ? analysesparpointordi : analysesparpointjoueur;
  std::vector<int32_t> pointsb;
  for (int32_t q = 0; q < 361; ++q)
    if (b[q] == 1) pointsb.push_back(q);
  for (int32_t p = 0; p < 361; ++p) {
    if (a[p] != 1) continue;
    for (int32_t q : pointsb) {
      analyses[p].cartedrapeaux[q] |= pairesconnectees;
      analyses[q].cartedrapeaux[p] |= pairesconnectees;
    }
  }
}

}  // namespace moteur
