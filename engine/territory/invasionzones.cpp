// The invasion criteria of both sides and the zones of the player's invasions.

#include "engine/territory/invasionzones.h"

#include <algorithm>
#include <string>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/libertesliees.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturezone.h"
#include "engine/territory/invasion.h"

namespace moteur {

namespace {

// Installs the board and chain table after the analysed move; callers put back their saved copies
// before the next point.
void installe(TPlateau& goban, const TAnalysePoint& a) {
  goban = a.plateauapres;
  infochaines = a.infochainesapres;
}

// The trace of the points found, under its title.
void tracepoints(const char* titre, const TListeCoords<300>& liste) {
  std::string s = titre;
  for (const TPoint& p : liste.points()) s += " " + std::to_string(p.x) + "-" + std::to_string(p.y);
  tracedebug(s);
}

// The largest zone reading of the computer's stones of the chain marked 1 in `chaine`, (x, y)
// excepted, for those that `garde` accepts; each is marked in `vus`.
template <typename F>
int32_t meilleurezonechaine(TPlateau& goban, const TCarte& chaine, TCarte& vus, uint8_t ordi,
                            uint8_t joueur, int32_t x, int32_t y, F garde) {
  // Points are indexed 0 to 360 and turned back into coordinates as x = q / 19 + 1, y = q % 19 +
  // 1, so q = 20 is (2, 2).
  int32_t meilleur = 0;
  for (int32_t q = 0; q < 361; ++q) {
    if (chaine[q] != 1 || q == indice(x, y) || !garde(q)) continue;
    vus[q] = 1;
    meilleur =
        std::max(meilleur, lecturezonecouleur(0, ordi, joueur, goban, q / 19 + 1, q % 19 + 1));
  }
  return meilleur;
}

// The revived computer stones of the move at p with room in the player's area: for each chain,
// the best zone reading of its stones.
int32_t pierresravivees(TPlateau& goban, const TCarte& analyse, uint8_t ordi, uint8_t joueur,
                        int32_t x, int32_t y) {
  int32_t k = 0;
  TCarte vus = cartezero;
  // A stone is revived when it is dead if the computer plays but not dead after the move at p.
  auto ravivee = [&](int32_t s) { return pionsmortssiordijoue[s] != 0 && analyse[s] == 0; };
  for (int32_t s = 0; s < 361; ++s) {
    const int32_t sx = s / 19 + 1, sy = s % 19 + 1;
    // Only stones with an empty neighbour in the player's zone start a chain, and vus, filled by
    // meilleurezonechaine, keeps a chain from being counted twice.
    if (goban[s] != ordi || vus[s] != 0 || !ravivee(s) ||
        !voisinvidezoneouzoneb(goban, sx, sy, joueur))
      continue;
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, sx, sy, 0);
    const int32_t v = meilleurezonechaine(goban, chaine, vus, ordi, joueur, x, y, ravivee);
    if (v > 0) k += v;
  }
  return k;
}

// The computer's dead stones that the move at p links to its strong stones, with room in the
// player's area: for each such chain, the best zone reading of its stones.
int32_t liensravives(TPlateau& goban, const TAnalysePoint& a, const TCarte& analyse, uint8_t ordi,
                     uint8_t joueur, int32_t x, int32_t y) {
  TCarte m = cartezero;
  bool relie = false;
  for (int32_t s = 0; s < 361; ++s) {
    const int32_t sx = s / 19 + 1, sy = s % 19 + 1;
    // Kept: computer stones not dead if the computer plays, not dead after this move, but flagged
    // in the criterion map. The whole chain is marked 1 when this stone reads as linked, 2 when
    // not, so its other stones are skipped.
    if (goban[s] != ordi || m[s] != 0 || pionsmortssiordijoue[s] != 0 || analyse[s] == 1 ||
        pionsmortscritereordi[s] == 0)
      continue;
    const uint8_t lie =
        lectureconnexion(goban, a.cartemortsapres, cartenulle, liesaunfortordi, 1, sx, sy, coupnul);
    const uint8_t marque = lie != 0 ? 1 : 2;
    if (marque == 1) relie = true;
    marquelachainevaleur(goban, m, marque, sx, sy, 0);
  }
  // With no linked chain there is nothing to count.
  if (!relie) return 0;
  for (int32_t s = 0; s < 361; ++s) {
    // Unlinked chains are dropped, and so is each linked stone without an empty neighbour in the
    // player's zone; the move point never counts.
    if (m[s] == 2) m[s] = 0;
    if (m[s] == 1 && !voisinvidezone(goban, s / 19 + 1, s % 19 + 1, joueur)) m[s] = 0;
  }
  m[indice(x, y)] = 0;
  int32_t k = 0;
  for (int32_t s = 0; s < 361; ++s) {
    if (m[s] != 1) continue;
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, s / 19 + 1, s % 19 + 1, 0);
    int32_t meilleur = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (chaine[q] != 1 || q == indice(x, y) || m[q] != 1) continue;
      // Zeroing m[q] makes the later stones of this chain skip, so each chain adds its best
      // reading once.
      m[q] = 0;
      meilleur =
          std::max(meilleur, lecturezonecouleur(0, ordi, joueur, goban, q / 19 + 1, q % 19 + 1));
    }
    k += meilleur;
  }
  return k;
}

}  // namespace

void invasionspossibles(const TCarte& testvitordi, TPlateau& goban, TCarteEntiers& invasionordi,
                        TCarteEntiers& invasionjoueur, uint8_t ordi, uint8_t joueur,
                        const std::array<TCarte, 361>& analyseordi,
                        const std::array<TCarte, 361>& analysejoueur,
                        const std::array<TCarte, 361>& apresordi,
                        const std::array<TCarte, 361>& apresjoueur) {
  // The dead map, chain table and board are shared with testinvasion; board and chain table are
  // restored after every point, the dead map on every return.
  drapeauinvasion = 0;
  const TCarte morts = pionsmorts;
  const TInfoChaines chaines = infochaines;
  const TPlateau plateau = goban;
  invasionordi = cartenulleentiers;
  invasionjoueur = cartenulleentiers;
  const int32_t n = taille();
  TListeCoords<300> trace;

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (pointscandidatsjoueur[p] == 0) continue;
      const TAnalysePoint& a = analysesparpointjoueur[p];
      // A player point is tested when its stone is not dead after its move, or when it survives in
      // the after map, is connected to the strong stones and lies in the computer's territory.
      if (!(analysejoueur[p][p] == 0 ||
            (a.cartemortsapres[p] == 0 && a.connecteaufort != 0 && carteterritoire[p] == ordi)))
        continue;
      installe(goban, a);
      // The flag is set only for this point's test and cleared right after, so it never carries to
      // the next point.
      drapeauinvasion =
          strategiecourante != 0 && estdebutpartie == 0 && voisinzonepeulibre(goban, ordi, 3, x, y)
              ? 1
              : 0;
      pionsmorts = analysejoueur[p];
      // Player side: cote 0, the player's after-map as mask, the computer's as exclusion, mode 2,
      // and no bound or threshold.
      testinvasion(0, 0, 1, goban, invasionjoueur[p], joueur, ordi, apresjoueur[p], apresordi[p],
                   pionsmortssijoueurjoue, a.comptebord, x, y, 2, 0, 0);
      drapeauinvasion = 0;
      if (invasionjoueur[p] > 0 && !trace.pleine()) trace.ajoute(x, y);
      goban = plateau;
      infochaines = chaines;
    }
  // testinvasion raises maxinvasion, so its value here is the player's best.
  maxinvasionjoueur = maxinvasion;
  tracepoints(" invasion possible pour joueur ", trace);
  trace.vide();

  // In the opening with more than 4 edge points left to either side, the computer's invasions are
  // not computed and invasionordi stays zero.
  if (estdebutpartie == 1 && (resteterritoire[0] > 4 || resteterritoire[1] > 4)) {
    pionsmorts = morts;
    return;
  }
  // Strategy 0 gives mode 3 when no player invasion was found and 2 otherwise; another strategy
  // gives 2 or 1.
  const int32_t mode =
      strategiecourante == 0 ? (maxinvasion == 0 ? 3 : 2) : (maxinvasion == 0 ? 2 : 1);
  if (strategiecourante == 1 && evaluationglobale > 1.0 &&
      (maxinvasion > 2 || maxlecturelocaleordi > 2)) {
    pionsmorts = morts;
    return;
  }

  TCarteEntiers comptes = cartenulleentiers;
  // Reset so that maxinvasion now gathers the computer's best.
  maxinvasion = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const TAnalysePoint& a = analysesparpointordi[p];
      if (pointscandidatsordi[p] == 0 || !(apresordi[p][p] != 1 || a.compteinvasion > 0)) continue;
      if (apresordi[p][p] != 1) {
        drapeauinvasion = attaqueafond != 0 && voisinzonepeulibre(goban, joueur, 3, x, y) ? 1 : 0;
        if (drapeauinvasion == 0 && testvitordi[p] == 0 && analyseordi[p][p] != 0 &&
            a.connecteaufort == 0) {
          drapeauinvasion = 0;
          continue;
        }
        installe(goban, a);
        pionsmorts = analyseordi[p];
        // The test is skipped when the stone is dead, unflagged and unconnected; the revival
        // counts below are still taken.
        if (!(pionsmorts[p] != 0 && drapeauinvasion == 0 && a.connecteaufort == 0))
          testinvasion(1, 0, 1, goban, invasionordi[p], ordi, joueur, apresordi[p], apresjoueur[p],
                       pionsmortssiordijoue, a.comptebord, x, y, mode, 0, 0);
      }
      drapeauinvasion = 0;
      // Revival counts need the life test: revived stones when the move has an invasion count,
      // linked dead stones when it has none but a positive comptemorts.
      if (testvitordi[p] != 0 && a.compteinvasion > 0) {
        installe(goban, a);
        const int32_t k = pierresravivees(goban, analyseordi[p], ordi, joueur, x, y);
        if (k > 0) comptes[p] = k;
      }
      if (testvitordi[p] != 0 && a.compteinvasion == 0 && a.comptemorts > 0) {
        installe(goban, a);
        const int32_t k = liensravives(goban, a, analyseordi[p], ordi, joueur, x, y);
        if (k > 0) comptes[p] += k;
      }
      if (invasionordi[p] > 0 && !trace.pleine()) trace.ajoute(x, y);
      goban = plateau;
      infochaines = chaines;
    }

  // Under full attack with a best below 4, each found invasion is read again with lu 1 and its
  // score as bound, keeping the larger. The flag is judged on the board before the move, since
  // goban was restored.
  if (attaqueafond != 0 && maxinvasion < 4)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (invasionordi[p] <= 0) continue;
        const TAnalysePoint& a = analysesparpointordi[p];
        drapeauinvasion = voisinzonepeulibre(goban, joueur, 3, x, y) ? 1 : 0;
        installe(goban, a);
        pionsmorts = analyseordi[p];
        int32_t r = 0;
        testinvasion(1, 1, 1, goban, r, ordi, joueur, apresordi[p], apresjoueur[p],
                     pionsmortssiordijoue, a.comptebord, x, y, mode, invasionordi[p], 0);
        invasionordi[p] = std::max(invasionordi[p], r);
        drapeauinvasion = 0;
        goban = plateau;
        infochaines = chaines;
      }

  // m is the best before the revival bonuses, so raising maxinvasion with them does not change the
  // factor. With c = 3, factor 20 adds 60 and factor 5 adds 15.
  const int32_t m = maxinvasion;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const int32_t c = comptes[p];
      if (c <= 0) continue;
      maxinvasion = std::max(maxinvasion, c);
      if (attaqueafond != 0 && m <= 3)
        invasionordi[p] += c * 20;
      else if ((estdebutpartie == 1 && resteterritoire[0] > 2) ||
               (invasionordi[p] == 0 && !invasionrelieemorts(goban, ordi, x, y)))
        invasionordi[p] += c * 5;
      else
        invasionordi[p] += c * 20;
    }
  // maxinvasionordi keeps the computer's best with bonuses; maxinvasion ends as the larger of both
  // sides.
  maxinvasionordi = maxinvasion;
  tracepoints(" invasion possible pour pilo ", trace);
  maxinvasion = std::max(maxinvasionjoueur, maxinvasionordi);
  pionsmorts = morts;
}

// The goban argument is not read; the test uses the analysed board after the move and swaps in its
// chain table for the two link tests.
bool invasionrelieemorts(const TPlateau& /*goban*/, uint8_t ordi, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const TAnalysePoint& a = analysesparpointordi[p];
  if (pointscandidatsordi[p] == 0 || a.pionvivant == 0 || a.compteinvasion == 0) return false;
  const TInfoChaines chaines = infochaines;
  infochaines = a.infochainesapres;
  const TPlateau& apres = a.plateauapres;
  TCarte vivants = cartezero;
  TCarte ravives = cartezero;
  for (int32_t s = 0; s < 361; ++s) {
    if (apres[s] != ordi) continue;
    // Living: not dead if the computer plays, not p and not cut; revived: dead if the computer
    // plays but not after this move. The move must link to both kinds.
    if (pionsmortssiordijoue[s] == 0 && s != p && a.cartecoupe[s] == 0) vivants[s] = 1;
    if (pionsmortssiordijoue[s] != 0 && a.cartemortsapres[s] == 0) ravives[s] = 1;
  }
  const bool relie =
      pionlieaunemarque(apres, vivants, x, y) != 0 && pionlieaunemarque(apres, ravives, x, y) != 0;
  infochaines = chaines;
  return relie;
}

void zonesinvasionparpoint(const TPlateau& goban, const TCarteEntiers& invasionjoueur, uint8_t ordi,
                           uint8_t joueur, std::array<TCarte, 361>& zones) {
  // Only the candidate points' maps are cleared; with no player invasion they stay empty.
  for (int32_t i = 0; i < 361; ++i)
    if (pointscandidatsjoueur[i] != 0) zones[i] = cartezero;
  if (maxinvasionjoueur == 0) return;
  const int32_t n = taille();
  int32_t k = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (invasionjoueur[p] <= 0) continue;
      TCarte w = cartezero;
      TCarte z = cartezero;
      int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
      // Within 2 of the edge the window has radius 2 and the empty area around the point is marked
      // first; elsewhere the radius is 1, a 3 by 3 window.
      if (distanceaubord[p] < 2) {
        fenetre(xmin, xmax, ymin, ymax, 2, x, y);
        zonevidemarquefenetre(goban, z, xmin, xmax, ymin, ymax, x, y);
      } else {
        fenetre(xmin, xmax, ymin, ymax, 1, x, y);
      }
      // The computer's chains next to the invasion: the linked chain of a weak one, else the
      // chain itself with its liberties.
      const TListeVoisins& v = tablevoisins[p];
      for (int32_t l = 1; l <= v.nombre(); ++l) {
        const int32_t j = indice(v[l].x, v[l].y);
        if (goban[j] != ordi || z[j] != 0) continue;
        TListeChaine libertes;
        if (infochaines[j].libertes < 4)
          libertesdelachaineliee(goban, libertes, z, v[l].x, v[l].y);
        else
          listelibertesdelachaine(goban, libertes, z, v[l].x, v[l].y, 0);
      }
      for (int32_t i = xmin; i <= xmax; ++i)
        for (int32_t j = ymin; j <= ymax; ++j) {
          const int32_t q = indice(i, j);
          w[q] = 1;
          // Weak computer chains join whole; a point with no invasion joins if empty or with its
          // weak player chain; an invasion point brings its positive zone.
          if (goban[q] == ordi && infochaines[q].libertes < 4) {
            if (z[q] == 0) marquelachaine(goban, z, i, j, 0);
          } else if (invasionjoueur[q] < 1) {
            if (goban[q] == vide)
              z[q] = 1;
            else if (goban[q] == joueur && infochaines[q].libertes < 4 && z[q] == 0)
              marquelachaine(goban, z, i, j, 0);
          } else {
            marquezonepositive(goban, invasionjoueur, z, i, j, 0);
          }
        }
      for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
          const int32_t q = indice(i, j);
          if (pointscandidatsjoueur[q] == 0) continue;
          // Over the whole board, an unmarked candidate point accepted by
          // deuxvoisinsmarquesdecouleur joins, and each zone point without an invasion score marks
          // itself in its own map.
          if (z[q] == 0 && deuxvoisinsmarquesdecouleur(z, goban, vide, i, j)) z[q] = 1;
          if (z[q] != 0 && invasionjoueur[q] == 0 && zones[q][q] == 0) zones[q][q] = 1;
        }
      ++k;
      // k numbers the zones from 1, so each invasion point's map carries its own number.
      transfereregionmarquee(goban, z, zones[p], static_cast<uint8_t>(k), x, y, 0);
      // Away from the window, a zone point keeps its number only beside a window point of the
      // zone or a weak chain of the zone.
      TCarte& zone = zones[p];
      const TCarte avant = zone;
      // The pruning reads the snapshot, so a point dropped here does not make its neighbours drop
      // in the same pass.
      for (int32_t q = 0; q < 361; ++q) {
        if (goban[q] != vide || w[q] != 0 || avant[q] == 0 || invasionjoueur[q] != 0) continue;
        bool garde = false;
        const TListeVoisins& vq = tablevoisins[q];
        for (int32_t l = 1; l <= vq.nombre() && !garde; ++l) {
          const int32_t j = indice(vq[l].x, vq[l].y);
          if (avant[j] != avant[q]) continue;
          garde =
              (goban[j] == vide && w[j] != 0) || (goban[j] != vide && infochaines[j].libertes < 4);
        }
        if (!garde) zone[q] = 0;
      }
    }
}

}  // namespace moteur
