// The group-link table (see liaisons.h): its size, the groups a computer's trial stone reaches,
// the pairs each candidate links, and the link points another point replaces.

#include "engine/connection/liaisons.h"

#include <algorithm>
#include <array>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/connection/etat.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/connection/outils.h"
#include "engine/reading/etat.h"

namespace moteur {

using connexion::chargeposition;
using connexion::TSauvegarde;

namespace {

constexpr int32_t rayonzone = 3;  // the reach of a move's zone, in orthogonal steps

// The candidate map and the analysis records of the computer's side or the player's.
const TCarte& candidatsdu(bool ordi) { return ordi ? pointscandidatsordi : pointscandidatsjoueur; }
std::array<TAnalysePoint, 361>& analysesdu(bool ordi) {
  return ordi ? analysesparpointordi : analysesparpointjoueur;
}

}  // namespace

uint8_t liaison(int32_t p, int32_t a, int32_t b) {
  return tableliaisonsgroupes.lit(numerospoints[p], numerospoints[a], numerospoints[b]);
}

bool ajouteliaison(int32_t p, int32_t a, int32_t b, uint8_t bits) {
  return tableliaisonsgroupes.ajoute(numerospoints[p], numerospoints[a], numerospoints[b], bits);
}

bool originedechaine(int32_t i, uint8_t couleur) {
  return gobancourant[i] == couleur && infochainespartie[i].pierres != 0;
}

// The table is indexed through `numerospoints`, on the head stones that `infochainespartie`
// marks, while the numbering itself followed the chain table of its own moment; the two can
// disagree. So the chain dimension covers every number a stone carries, not only the numbers
// of the heads the current chain table marks.
void dimensionnetableliaisons() {
  int32_t dernierpoint = 0, dernierechaine = 0;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (gobancourant[i] == vide)
        dernierpoint = std::max(dernierpoint, numerospoints[i]);
      else
        dernierechaine = std::max(dernierechaine, numerospoints[i]);
    }
  tableliaisonsgroupes.libere();
  tableliaisonsgroupes.dimensionne(dernierpoint + 1, dernierechaine + 1);
}

void libereliaisonsgroupes() { tableliaisonsgroupes.libere(); }

void groupesconcernesparcoup(TPlateau& goban, const TPlateau& avant, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  TAnalysePoint& r = analysesparpointordi[ici];
  r.compteconnexion = 0;
  if (pointscandidatsordi[ici] == 0 || r.cartemortsapres[ici] != 0) return;
  const int32_t n = taille();
  const uint8_t couleur = goban[ici];

  // The zone: every point the walk reaches within three steps of the move.
  static TCarte zone;
  zone = cartezero;
  marquevoisinageadistance(zone, 0, rayonzone, x, y, 0);

  // Captures, kills and revivals widen it to the chains they touch.
  if (r.comptebord > 0 || r.comptemorts > 0 || r.compteinvasion > 0) {
    static TListeChaine adjacents;
    for (int32_t qx = 1; qx <= n; ++qx)
      for (int32_t qy = 1; qy <= n; ++qy) {
        const int32_t q = indice(qx, qy);
        if (goban[q] == vide && avant[q] != vide) {
          voisinstable(qx, qy, [&](int32_t vx, int32_t vy, int32_t v) {
            if (goban[v] == couleur && zone[v] == 0) marquelachaine(goban, zone, vx, vy, 0);
            return false;
          });
        } else if (goban[q] == couleur) {
          if (pionsmorts[q] == 0 && pionsmortssiordijoue[q] != 0) {
            zone[q] = 1;
            marquevoisinageadistance(zone, 0, rayonzone, qx, qy, 0);
          }
        } else if (goban[q] != vide && pionsmorts[q] != 0 && pionsmortssiordijoue[q] == 0) {
          adjacents.vide();
          chaineennemisadjacents2(goban, adjacents, zone, qx, qy, 0);
          for (const TPoint& s : adjacents.points()) marquelachaine(goban, zone, s.x, s.y, 0);
        }
      }
  }

  // The chains of the zone that the stone connects to, each read once.
  static TCarte relies, chaine;
  relies = cartezero;
  marquelachaine(goban, relies, x, y, 0);
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (zone[q] != 1 || goban[q] != couleurordi || relies[q] != 0 || pionsmorts[q] != 0) continue;
      chaine = cartezero;
      marquelachaine(goban, chaine, qx, qy, 0);
      const bool lie =
          lectureconnexion(goban, pionsmorts, cartenulle, chaine, 1, x, y, coupnul) != 0;
      for (int32_t i = 0; i < 361; ++i)
        if (chaine[i] != 0) {
          zone[i] = 0;
          if (lie) relies[i] = 1;
        }
    }

  // One count per connected group met; its stones marked.
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (relies[p] == 0 || groupesconnexes[p].numero <= 0) continue;
      const TAppartenanceGroupe groupe = groupesconnexes[p];
      ++r.compteconnexion;
      r.cartedrapeaux[p] |= groupeconcerne;
      for (int32_t q = 0; q < 361; ++q)
        if (relies[q] != 0 && groupesconnexes[q].numero == groupe.numero &&
            groupesconnexes[q].couleur == groupe.couleur) {
          relies[q] = 0;
          r.cartedrapeaux[q] |= groupeconcerne;
        }
    }
}

void cartelectureliaisonsgroupes() {
  dimensionnetableliaisons();
  const TCarte mortssauves = pionsmorts;
  const int32_t n = taille();
  for (bool ordi : {true, false}) {
    const uint8_t couleur = ordi ? couleurordi : couleurjoueur;
    const uint8_t paire = ordi ? liaisonordi : liaisonjoueur;
    const uint8_t gain = ordi ? gainordi : gainjoueur;
    auto& analyses = analysesdu(ordi);
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        TAnalysePoint& r = analyses[p];
        if (candidatsdu(ordi)[p] == 0 || r.compteconnexion <= 0) continue;
        // The heads of the side's chains that the move reaches, in scan order.
        static TListeChaine chaines;
        chaines.vide();
        for (int32_t cx = 1; cx <= n; ++cx)
          for (int32_t cy = 1; cy <= n; ++cy) {
            const int32_t c = indice(cx, cy);
            if (originedechaine(c, couleur) && (r.cartedrapeaux[c] & groupeconcerne) != 0)
              chaines.ajoute(cx, cy);
          }
        int32_t liens = 0;
        for (int32_t i = 1; i <= chaines.nombre(); ++i)
          for (int32_t j = i + 1; j <= chaines.nombre(); ++j) {
            const TPoint a = chaines[i], b = chaines[j];
            const int32_t ia = indice(a.x, a.y), ib = indice(b.x, b.y);
            // Group building already read this pair.
            if ((analyses[ia].cartedrapeaux[ib] & groupeconcerne) != 0) continue;
            infochaines = r.infochainesapres;
            pionsmorts = r.cartemortsapres;
            if (lectureconnexiondeuxchaines(r.plateauapres, pionsmorts, pionsmorts, 0, a.x, a.y,
                                            b.x, b.y, coupnul) == 0)
              continue;
            ajouteliaison(p, ia, ib, paire);
            ajouteliaison(p, ib, ia, paire);
            ajouteliaison(p, ia, ia, gain);
            ajouteliaison(p, ib, ib, gain);
            ++liens;
          }
        infochaines = infochainespartie;
        pionsmorts = mortssauves;
        if (liens > 0) r.drapeauxpoint |= lienspaires;
      }
  }
}

void retireliaisonsremplacables(TPlateau& goban, uint8_t ordi, uint8_t joueur) {
  const int32_t n = taille();
  TSauvegarde sauvegarde(goban);
  static TCarte drapeaux, g, h;
  static TListeChaine captures;
  for (bool cote : {true, false}) {
    auto& analyses = analysesdu(cote);
    auto& adverses = analysesdu(!cote);
    const TCarte& candidatsadverses = candidatsdu(!cote);
    const uint8_t couleur = cote ? ordi : joueur;
    const uint8_t ennemi = cote ? joueur : ordi;
    for (int32_t i = 0; i < 361; ++i) drapeaux[i] = analyses[i].drapeauxpoint;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (drapeaux[p] == 0 || candidatsadverses[p] == 0) continue;
        // The opponent's stone on the point would die: the point is no cutting point.
        if (adverses[p].cartemortsapres[p] != 0) {
          analyses[p].drapeauxpoint = 0;
          continue;
        }
        int32_t xmin, xmax, ymin, ymax;
        fenetre(xmin, xmax, ymin, ymax, 1, x, y);
        bool voisin = false;
        for (int32_t qx = xmin; qx <= xmax; ++qx)
          for (int32_t qy = ymin; qy <= ymax; ++qy)
            if (indice(qx, qy) != p && drapeaux[indice(qx, qy)] != 0) voisin = true;
        if (!voisin) continue;
        // What the move links...
        chargeposition(goban, analyses[p]);
        g = cartezero;
        metlachainelieen2coupatest1(goban, g, x, y);
        g[p] = 0;
        // ... and whether another flagged point of the window links it all once the opponent
        // has taken the point.
        bool remplacable = false;
        for (int32_t qx = xmin; qx <= xmax && !remplacable; ++qx)
          for (int32_t qy = ymin; qy <= ymax && !remplacable; ++qy) {
            const int32_t q = indice(qx, qy);
            if (q == p || drapeaux[q] == 0) continue;
            chargeposition(goban, adverses[p]);
            if (goban[q] != vide) continue;
            jouecoupmajlibertes(captures, goban, qx, qy, couleur, ennemi);
            if (goban[q] != couleur) continue;
            h = cartezero;
            metlachainelieen2coupatest1(goban, h, qx, qy);
            h[q] = 0;
            remplacable = true;
            for (int32_t i = 0; i < 361 && remplacable; ++i)
              if (g[i] != 0 && h[i] == 0) remplacable = false;
          }
        if (remplacable) analyses[p].drapeauxpoint = 0;
      }
    sauvegarde.restaure();
  }
}

}  // namespace moteur
