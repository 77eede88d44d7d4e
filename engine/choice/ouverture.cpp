// The opening dispatcher and its small steps.

#include "engine/choice/ouverture.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hasard.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/choice/base99.h"
#include "engine/choice/evaluationouverture.h"
#include "engine/choice/joseki.h"
#include "engine/choice/prisedecoins.h"
#include "engine/choice/seconddegre.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// The whole-board book's point for the zone Z: one of the book candidates outside Z, drawn at
// random, becomes the chosen move. The engine entry leaves that book's map empty, so nothing
// is drawn.
bool pointfusekidezone(TContexteRecherche& c, const TCarte& zone) {
  // An empty book means no draw.
  if (nombrecoupsfuseki == 0) return false;
  const int32_t n = taille();
  int32_t nombre = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      nombre += cartefuseki[indice(x, y)] == 1 && zone[indice(x, y)] == 0;
  if (nombre == 0) return false;
  // With one candidate no draw is made; the second loop counts candidates in the same x-then-y
  // order as the first, so the r-th one met becomes the move.
  const int32_t r = nombre == 1 ? 1 : tirage(nombre);
  int32_t vus = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (cartefuseki[indice(x, y)] == 1 && zone[indice(x, y)] == 0 && ++vus == r) {
        c.coupchoisi = {x, y};
        return true;
      }
  return false;
}

// Adds 500 to the positive joseki scores inside the zone that `garde` accepts.
template <typename Garde>
void releveinterieur(const TCarte& zone, Garde garde) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // The contested zone is the set of points marked 0, so only points inside it are raised.
      if (zone[i] == 0 && cartejosekientiers[i] > 0 && garde(i)) cartejosekientiers[i] += 500;
    }
}

// The opening steps inside the contested zone; true when the dispatch is over.
bool blocdezone(TContexteRecherche& c, const TCarte& zone, TPlateau& plateau, int32_t x, int32_t y,
                TListe candidats) {
  TCartesCriteres& m = c.cartes;
  const bool neuf = taille() == 9;
  // The steps run in a fixed order, and the later checks read the shared coupspecialtrouve flag
  // left by any of them.
  josekiencours(zone, m.bonusdebutfin, plateau, couleurordi, couleurjoueur, x, y, candidats);
  drapeauouverture = modejoseki;
  reponsejoseki(zone, plateau, couleurordi, couleurjoueur, x, y, candidats);
  prisedecoins(zone, m.bonusdebutfin, plateau, candidats, couleurordi, couleurjoueur);
  // The second-degree attack and defence step runs on boards other than 9x9 only.
  if (!neuf)
    attaquedefense2degre(zone, m.flou, cartejosekientiers, couleurordi, couleurjoueur,
                         c.pionsmortsanalyseparcoupordi, c.pionsmortsanalyseparcoupjoueur,
                         m.bonusdebutfin, plateau, candidats, x, y);
  // A special move found by the book steps raises every positive joseki score inside the zone.
  if (coupspecialtrouve != 0) {
    releveinterieur(zone, [](int32_t) { return true; });
    return true;
  }
  coupsurgentsdebut(zone, m.fortificationjoueur, m.surviejoueur, m.survieordi, m.fortificationordi,
                    m.bonusdebutfin, x, y);
  if (coupspecialtrouve != 0) {
    // After urgent moves, only inside points that already carry a bonus or touch a weak computer
    // stone are raised.
    releveinterieur(zone, [&](int32_t i) {
      return m.bonusdebutfin[i] > 0 || analysesparpointordi[i].touchefaible != 0;
    });
    return true;
  }
  // The guard runs only for inside points with a positive joseki score, because && short-circuits.
  // The dispatch therefore ends when at least one such point exists, and each of them gains 500.
  releveinterieur(zone, [](int32_t) {
    coupspecialtrouve = 1;
    return true;
  });
  return coupspecialtrouve != 0;
}

// Flips the zone so that the later steps work everywhere outside the contested quadrant; only
// points 1..n on each axis are touched.
void complement(TCarte& zone) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) zone[indice(x, y)] = zone[indice(x, y)] == 0 ? 1 : 0;
}

}  // namespace

// Marks with 0 the quadrant of the last move and with 1 the rest of the board. With m = n / 2 + 1,
// a coordinate above m spans m..n, below m spans 1..m, and equal to m spans the whole axis. On
// 19x19, m is 10, so a move at (4, 16) gives x 1..10 and y 10..19. Returns true, leaving the zone
// filled, when both colours stand in it or a weak computer stone lies near the move; otherwise the
// zone is cleared to zero.
bool zonederniercoup(const TPlateau& plateau, int32_t x, int32_t y, TCarte& zone) {
  // A pass and the centre point give no zone.
  if (x == 0) return false;
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  if (x == m && y == m) return false;
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) zone[indice(u, v)] = 1;
  auto bornes = [&](int32_t a, int32_t& bas, int32_t& haut) {
    bas = a > m ? m : 1;
    haut = a < m ? m : n;
  };
  int32_t xmin, xmax, ymin, ymax;
  bornes(x, xmin, xmax);
  bornes(y, ymin, ymax);
  int32_t ordis = 0, joueurs = 0;
  for (int32_t u = xmin; u <= xmax; ++u)
    for (int32_t v = ymin; v <= ymax; ++v) {
      zone[indice(u, v)] = 0;
      ordis += plateau[indice(u, v)] == couleurordi;
      joueurs += plateau[indice(u, v)] == couleurjoueur;
    }
  if (ordis > 0 && joueurs > 0) return true;
  fenetre(xmin, xmax, ymin, ymax, 2, x, y);
  for (int32_t u = xmin; u <= xmax; ++u)
    for (int32_t v = ymin; v <= ymax; ++v)
      if (faiblesordi[indice(u, v)] > 0 && gobancourant[indice(u, v)] == couleurordi) return true;
  zone = cartezero;
  return false;
}

// Only acts in the opening, and only while no special move has been found.
void coupsurgentsdebut(const TCarte& zone, const TCarteEntiers& fortificationjoueur,
                       const TCarteEntiers& surviejoueur, const TCarteEntiers& survieordi,
                       const TCarteEntiers& fortificationordi, TCarteEntiers& bonus, int32_t x,
                       int32_t y) {
  if (estdebutpartie == 0 || coupspecialtrouve != 0) return;
  const int32_t n = taille();
  // Cleared on every call, since it is static.
  static TCarte marques;  // 1 a weak computer stone, 2 a survival or fortification point
  marques = cartezero;
  bool sauvetage = false;
  auto marquepointfaible = [&](int32_t i) {
    marques[i] = 1;
    // A weak stone raises the rescue flag when its own analysis has that bit set at its own point.
    if (analysesparpointordi[i].marquespoint[i] & 0x01) sauvetage = true;
  };
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t i = indice(u, v);
      if (zone[i] != 0) continue;
      if (faiblesordi[i] > 0) {
        marquepointfaible(i);
      } else if (pointscandidatsordi[i] != 0) {
        if (survieordi[i] != 0 || fortificationordi[i] != 0) {
          if (bonus[i] == 0) bonus[i] = 500;
          coupspecialtrouve = 1;
          marques[i] = 2;
          sauvetage = true;
        } else if (fortificationjoueur[i] != 0 || surviejoueur[i] != 0) {
          if (bonus[i] == 0) bonus[i] = 500;
          coupspecialtrouve = 1;
          int32_t xmin, xmax, ymin, ymax;
          fenetre(xmin, xmax, ymin, ymax, 1, u, v);
          for (int32_t a = xmin; a <= xmax; ++a)
            for (int32_t b = ymin; b <= ymax; ++b) {
              const int32_t q = indice(a, b);
              if (pointscandidatsordi[q] != 0 && bonus[q] == 0) bonus[q] = 500;
            }
        }
      }
    }
  // Weak computer stones near the last move are marked even when they lie outside the zone.
  if (x != 0) {
    int32_t xmin, xmax, ymin, ymax;
    fenetre(xmin, xmax, ymin, ymax, 2, x, y);
    for (int32_t a = xmin; a <= xmax; ++a)
      for (int32_t b = ymin; b <= ymax; ++b)
        if (faiblesordi[indice(a, b)] > 0) marquepointfaible(indice(a, b));
  }
  // The second pass runs only when a rescue was flagged.
  if (!sauvetage) return;
  // The survival and fortification points whose move touches a weak computer stone.
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t i = indice(u, v);
      // This pass covers the whole board, not just the zone, and skips points already marked.
      if (marques[i] != 0 || pointscandidatsordi[i] == 0 ||
          (survieordi[i] == 0 && fortificationordi[i] == 0))
        continue;
      marques[i] = 2;
      const TAnalysePoint& r = analysesparpointordi[i];
      bool touche = false;
      // Scans every index below 361 for a weak stone (mark 1) that this point's analysis marks.
      for (int32_t q = 0; q < 361 && !touche; ++q)
        touche = marques[q] == 1 && r.marquespoint[q] != 0;
      if (!touche) continue;
      if (bonus[i] == 0) bonus[i] = 500;
      coupspecialtrouve = 1;
    }
}

// Sets the star point's bonus to 500. Only the first neighbour whose distance to the edge is 2
// gets 1000, and then the scan stops.
void prendetoilecote(const TPoint& etoile, TCarteEntiers& bonus, TListe candidats) {
  coupspecialtrouve = 1;
  bonus[indice(etoile.x, etoile.y)] = 500;
  ajoutecoup(etoile.x, etoile.y, candidats);
  const TListeVoisins& voisins = tablevoisins[indice(etoile.x, etoile.y)];
  for (int32_t j = 1; j <= voisins.nombre(); ++j)
    if (distanceaubord[indice(voisins[j].x, voisins[j].y)] == 2) {
      bonus[indice(voisins[j].x, voisins[j].y)] = 1000;
      ajoutecoup(voisins[j].x, voisins[j].y, candidats);
      return;
    }
}

void prisehochicote(const TPlateau& plateau, TCarteEntiers& bonus, TListe candidats,
                    TListeCoords<4>& etoiles) {
  etoiles.vide();
  // Only on 19x19. Outside the opening, any one of the three maxima above its threshold cancels
  // the step.
  if (taille() != 19) return;
  if (estdebutpartie == 0 && (maxcoupurejoueur > 60 || maxsurvie > 3 || maxcritereordi2 > 3))
    return;
  // Each side star point as (a along the side, d from its edge).
  struct TCote {
    int32_t x, y;
    TPoint point(int32_t a, int32_t d) const {
      // Maps (a, d) onto each side. For (16, 10), a = 10 and d = 4 give (20 - 4, 10) = (16, 10),
      // the star itself.
      if (x == 10 && y == 4) return {a, d};
      if (x == 10) return {a, 20 - d};
      if (x == 4) return {d, a};
      return {20 - d, a};
    }
  };
  const TCote cotes[4] = {{10, 4}, {10, 16}, {4, 10}, {16, 10}};
  TListeCoords<4> opposes, amis;
  opposes.vide();
  amis.vide();
  auto occupe = [&](const TCote& s, int32_t a, int32_t d) {
    const TPoint p = s.point(a, d);
    return plateau[indice(p.x, p.y)];
  };
  for (const TCote& s : cotes) {
    if (occupe(s, 10, 4) != vide) continue;
    bool libre = true;
    for (int32_t d = 2; d <= 6 && libre; ++d)
      for (int32_t a = 6; a <= 14 && libre; ++a) libre = occupe(s, a, d) == vide;
    if (!libre) continue;
    // Walking along the side from the star point towards a corner: the first column of
    // lines 3 to 5 that holds stones must hold one colour only.
    auto marche = [&](int32_t depart, int32_t pas, uint8_t& trouvee) {
      // Looks at four columns: from 15 up to 18, or from 5 down to 2. Finding no stone at all
      // fails just as a mixed column does.
      for (int32_t a = depart; a != depart + 4 * pas; a += pas) {
        bool noirs = false, blancs = false;
        for (int32_t d = 3; d <= 5; ++d) {
          noirs = noirs || occupe(s, a, d) == noir;
          blancs = blancs || occupe(s, a, d) == blanc;
        }
        if (noirs && blancs) return false;
        if (noirs || blancs) {
          trouvee = noirs ? noir : blanc;
          return true;
        }
      }
      return false;
    };
    uint8_t un = vide, deux = vide;
    // Both corners of that side must yield a single colour.
    if (!marche(15, 1, un) || !marche(5, -1, deux)) continue;
    const TPoint etoile = s.point(10, 4);
    // Differing colours go to opposes and two computer corners go to amis. Two corners of the
    // other colour go to etoiles, which evaluationouverture reads later.
    if (un != deux)
      opposes.ajoute(etoile.x, etoile.y);
    else if (un == couleurordi)
      amis.ajoute(etoile.x, etoile.y);
    else
      etoiles.ajoute(etoile.x, etoile.y);
  }
  // Opposite-corner stars take priority, and friendly ones are taken only when there are none.
  const TListeCoords<4>& prises = opposes.nombre() > 0 ? opposes : amis;
  for (int32_t k = 1; k <= prises.nombre(); ++k) prendetoilecote(prises[k], bonus, candidats);
  if (opposes.nombre() > 0)
    tracedebug("prise hochi 2 coins opposés");
  else if (amis.nombre() > 0)
    tracedebug("prise hochi 2 coins amis");
}

// Each stage runs only while coupspecialtrouve is still clear, so the first stage that finds a
// special move ends the dispatch.
void criteresdebutpartie(TContexteRecherche& c, TPlateau& plateau, int32_t x, int32_t y,
                         TListe candidats) {
  TCartesCriteres& m = c.cartes;
  drapeauouverture = 0;
  modejoseki = 0;
  // Static, so it is reset on every call.
  static TCarte zone;
  zone = cartezero;
  if (taille() == 9) {
    consultebase99(c.cartemarquesbase, plateau, candidats, m.flou, m.bonusdebutfin, 20);
    liberebase99();
    // On 9x9 the base lookup comes first, and nothing else runs while no corner is occupied.
    if (coupspecialtrouve != 0 || coinsoccupes == 0) return;
    if (zonederniercoup(plateau, x, y, zone)) {
      if (blocdezone(c, zone, plateau, x, y, candidats)) return;
      complement(zone);
    }
    josekiencours(zone, m.bonusdebutfin, plateau, couleurordi, couleurjoueur, x, y, candidats);
    if (coupspecialtrouve != 0) return;
    // Picks up whatever joseki mode was left after josekiencours, since modejoseki was reset to 0
    // at entry.
    drapeauouverture = modejoseki;
    reponsejoseki(zone, plateau, couleurordi, couleurjoueur, x, y, candidats);
    prisedecoins(zone, m.bonusdebutfin, plateau, candidats, couleurordi, couleurjoueur);
    return;
  }
  if (coinsoccupes == 0) return;
  if (zonederniercoup(plateau, x, y, zone)) {
    // On larger boards the book draw outside the contested zone is tried before the zone steps and
    // again after the complement.
    if (pointfusekidezone(c, zone)) return;
    if (blocdezone(c, zone, plateau, x, y, candidats)) return;
    complement(zone);
  }
  if (pointfusekidezone(c, zone)) return;
  josekiencours(zone, m.bonusdebutfin, plateau, couleurordi, couleurjoueur, x, y, candidats);
  if (coupspecialtrouve != 0) return;
  drapeauouverture = modejoseki;
  reponsejoseki(zone, plateau, couleurordi, couleurjoueur, x, y, candidats);
  prisedecoins(zone, m.bonusdebutfin, plateau, candidats, couleurordi, couleurjoueur);
  attaquedefense2degre(zone, m.flou, cartejosekientiers, couleurordi, couleurjoueur,
                       c.pionsmortsanalyseparcoupordi, c.pionsmortsanalyseparcoupjoueur,
                       m.bonusdebutfin, plateau, candidats, x, y);
  if (coupspecialtrouve != 0) return;
  TListeCoords<4> etoiles;
  // etoiles comes back filled only with stars flanked by the opponent's corners, for the final
  // evaluation.
  prisehochicote(plateau, m.bonusdebutfin, candidats, etoiles);
  if (coupspecialtrouve != 0) return;
  perteinfluence(m.bonusdebutfin, plateau, c.pionsmortsanalyseparcoupordi,
                 c.pionsmortsanalyseparcoupjoueur, couleurordi, couleurjoueur, candidats);
  evaluationouverture(plateau, m.invasionfortejoueur, m.bonusdebutfin, candidats, etoiles);
}

}  // namespace moteur
