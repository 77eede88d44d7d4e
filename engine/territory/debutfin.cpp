// Opening and ending bonus map.

#include "engine/territory/debutfin.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/fortificationsoutien.h"

namespace moteur {

namespace {

// A life reading that found nothing: the point is read and barred from the reading pass.
constexpr int32_t lecturesansresultat = 100;
// Points that the plain pass values at most.
constexpr int32_t maxpointssimples = 51;

// The opponent's area, in the territory or the influence map.
bool zoneadverse(int32_t p, uint8_t ennemi) {
  return carteterritoire[p] == ennemi || carteinfluence[p] == ennemi;
}

// Keeps the larger of the old and new value at p, so a later, smaller pass value never lowers an
// earlier one; the point is appended to the candidates on every call.
void releve(TCarteEntiers& bonus, TListe candidats, int32_t x, int32_t y, int32_t valeur) {
  const int32_t p = indice(x, y);
  bonus[p] = std::max(bonus[p], valeur);
  ajoutecoup(x, y, candidats);
}

// The capped score of a revival: 19 at the cap, else 2 v + 3.
int32_t echelle(int32_t v) { return v >= 8 ? 19 : 2 * v + 3; }

}  // namespace

// Both points must lie within three lines of the edge, off the edge points, at most one line apart
// in depth, and at least two steps apart on some axis. The rectangle between them is checked and
// marked first. For depths 2 and 3, d runs 2 then 1: each sweep takes every unmarked point nearer
// the edge than d that touches the marked set. Sweeps run in board order on a growing map, so the
// band can spread more than one step per sweep. Any stone, or any point not `couleur`'s, fails the
// test.
bool zonevideverslebord(const TPlateau& goban, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint8_t couleur) {
  const int32_t p1 = indice(x1, y1);
  const int32_t p2 = indice(x2, y2);
  if (distanceaubord[p1] > 3 || distanceaubord[p2] > 3) return false;
  if (pointsdubord[p1] != 0 || pointsdubord[p2] != 0) return false;
  if (std::abs(distanceaubord[p1] - distanceaubord[p2]) > 1) return false;
  if (std::abs(x2 - x1) <= 1 && std::abs(y2 - y1) <= 1) return false;
  TCarte m = cartezero;
  for (int32_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
    for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
      const int32_t q = indice(x, y);
      if (goban[q] != vide || carteterritoire[q] != couleur) return false;
      m[q] = 1;
    }
  for (int32_t d = std::min(distanceaubord[p1], distanceaubord[p2]); d > 0; --d)
    for (int32_t x = 1; x <= taille(); ++x)
      for (int32_t y = 1; y <= taille(); ++y) {
        const int32_t q = indice(x, y);
        if (m[q] != 0 || distanceaubord[q] >= d || !voisinmarque(goban, m, x, y)) continue;
        if (goban[q] != vide || carteterritoire[q] != couleur) return false;
        m[q] = 1;
      }
  return true;
}

void bonusdebutoufinpartie(TPlateau& goban, const TCarteEntiers& surviejoueur,
                           const TCarteEntiers& fortificationjoueur, TCarteEntiers& bonus,
                           const TCarteEntiers& fortificationordi, const TCarteEntiers& survieordi,
                           const TCarteEntiers& invasionforteordi, uint8_t couleur, uint8_t ennemi,
                           const std::array<TCarte, 361>& mortsanalyse,
                           const std::array<TCarte, 361>& mortsapres, TListe candidats,
                           int32_t /*capacite*/) {
  // `pionsmorts`, `infochaines` and the board are saved next because every pass installs the
  // after-move board of trials and reads life on it; `restaure` puts all three back before each
  // return.
  if (coupspecialtrouve > 0 || attaqueafond == 0) return;
  const TCarte mortssauves = pionsmorts;
  const TInfoChaines chainessauvees = infochaines;
  const TPlateau gobansauve = goban;
  // `t` keeps the live territory map while `carteterritoire` is swapped for `carteparcampsauvee2`;
  // `t` is written back after each pass.
  TCarte t = carteterritoire;
  const int32_t n = taille();
  auto restaure = [&] {
    goban = gobansauve;
    infochaines = chainessauvees;
    pionsmorts = mortssauves;
  };
  auto installe = [&](const TAnalysePoint& a) {
    goban = a.plateauapres;
    infochaines = a.infochainesapres;
  };
  // Result of the life reading of the computer's move per point, shared by passes 1 to 4.
  TCarteEntiers v = cartenulleentiers;
  // A point valued or rejected by one pass is marked here, so passes 2 and 3 never look at it
  // again.
  TCarte examine = cartezero;

  carteterritoire = carteparcampsauvee2;
  // Pass 1 takes trials with living fortified stones, pass 2 those with a positive life value and
  // dead fortified stones, and pass 3 those with no living fortified stone but a positive life
  // value.
  for (int32_t passe = 1; passe <= 3; ++passe) {
    bool trouve = false;
    for (int32_t px = 1; px <= n; ++px)
      for (int32_t py = 1; py <= n; ++py) {
        const int32_t p = indice(px, py);
        if (pointscandidatsordi[p] == 0 || examine[p] != 0) continue;
        const TAnalysePoint& a = analysesparpointordi[p];
        const bool participe = passe == 1   ? a.vivantsfortif > 0
                               : passe == 2 ? a.valeurvit > 0 && a.mortsfortif > 0
                                            : a.vivantsfortif == 0 && a.valeurvit > 0;
        if (!participe) continue;
        if (fortificationordi[p] <= 0 && survieordi[p] <= 0 && surviejoueur[p] <= 0 &&
            fortificationjoueur[p] <= 0)
          continue;
        examine[p] = 1;
        TCarte z = cartezero;
        int32_t cnt = 0;
        bool ravive = false;
        // Own stones dead in the computer's criterion map, outside the move's cut map and next to
        // empty zone, are chains the move revives; they are marked in z. Enemy stones cut off but
        // still alive in enemy territory add 1 each, or 2 when the threshold dead map holds them.
        for (int32_t qx = 1; qx <= n; ++qx)
          for (int32_t qy = 1; qy <= n; ++qy) {
            const int32_t q = indice(qx, qy);
            if (goban[q] == couleur && z[q] == 0 && a.cartecoupe[q] == 0 &&
                pionsmortscritereordi[q] != 0 && voisinvidezoneouzoneb(goban, qx, qy, ennemi)) {
              ravive = true;
              marquelachaine(goban, z, qx, qy, 0);
            } else if (goban[q] == ennemi && a.cartecoupe[q] != 0 &&
                       pionsmortscritereordi[q] == 0 && carteterritoire[q] == ennemi) {
              cnt += a.cartemortsseuil[q] != 0 ? 2 : 1;
            }
          }
        // With no chain revived, cut-off enemy stones still qualify when the player's survival or
        // fortification at p is positive.
        if (!ravive && cnt > 0 && (surviejoueur[p] > 0 || fortificationjoueur[p] > 0))
          ravive = true;
        if (!ravive) continue;
        int32_t vides = 0;
        // Counts the empty points of enemy territory (live map) that touch the revived chains,
        // less one; with no revived chain the count stays 0.
        for (int32_t qx = 1; qx <= n; ++qx)
          for (int32_t qy = 1; qy <= n; ++qy) {
            const int32_t q = indice(qx, qy);
            if (goban[q] == vide && t[q] == ennemi && voisinmarque(goban, z, qx, qy)) ++vides;
          }
        if (vides > 0) --vides;
        // The life reading runs only inside the enemy area and with fewer than 8 such points. It
        // runs on the trial's after-board, and the saved board and chains are put back at once.
        if ((t[p] == ennemi || carteinfluence[p] == ennemi) && vides < 8) {
          installe(a);
          v[p] = lecturevieoucapture(0, couleur, ennemi, goban, px, py, 0, 0);
          goban = gobansauve;
          infochaines = chainessauvees;
          if (v[p] > 8) v[p] = 8;
          // A reading of 0 becomes the sentinel, so pass 4 does not read this point again.
          if (v[p] == 0) v[p] = lecturesansresultat;
        }
        for (int32_t q = 0; q < 361; ++q)
          if (z[q] == 1) ++cnt;
        int32_t s = 0;
        if (vides > 0 || v[p] != 0) {
          // For example, a reading of 3 with 2 empty points gives echelle(5) = 13, so s = 130
          // minus the strong invasion value, floored at 0. With the sentinel only the empty points
          // count: echelle(2) = 7, so s = 70.
          s = v[p] == lecturesansresultat ? echelle(vides) : echelle(v[p] + vides);
          s = std::max(0, 10 * s - invasionforteordi[p]);
        }
        // Each counted enemy stone and each revived own stone adds 10. For example, one
        // threshold-dead enemy stone (2) plus a 3-stone revived chain gives 50, on top of s.
        const int32_t total = 10 * cnt + s;
        if (total > 0) {
          releve(bonus, candidats, px, py, total);
          trouve = true;
        }
      }
    carteterritoire = t;
    // The first pass that values any point ends the routine, so later passes only see positions
    // where earlier ones found nothing.
    if (trouve) {
      restaure();
      return;
    }
  }

  // Pass 4: the life reading of the move alone.
  t = carteterritoire;
  carteterritoire = carteparcampsauvee2;
  bool trouve = false;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (pointscandidatsordi[p] == 0) continue;
      if (t[p] != ennemi && carteinfluence[p] != ennemi) continue;
      if (fortificationordi[p] <= 0 && survieordi[p] <= 0) continue;
      // A reading from an earlier pass is reused; points whose reading already gave nothing are
      // skipped without reading again.
      if (v[p] == lecturesansresultat) continue;
      installe(analysesparpointordi[p]);
      if (v[p] == 0) v[p] = lecturevieoucapture(0, couleur, ennemi, goban, px, py, 0, 0);
      if (v[p] == 0) {
        v[p] = lecturesansresultat;
        continue;
      }
      if (v[p] > 8) v[p] = 8;
      // For example, a reading of 4 gives (2 x 4 + 3) x 10 = 110, less the strong invasion value.
      const int32_t s = (2 * v[p] + 3) * 10 - invasionforteordi[p];
      if (s > 0) {
        releve(bonus, candidats, px, py, s);
        trouve = true;
      }
    }
  carteterritoire = t;
  restaure();
  if (trouve) return;
  // The flat pass and the pair pass run only while neither side has a strong invasion: the
  // computer's at most 1 and the player's at most 3.
  if (maxinvasionordi > 1 || maxinvasionjoueur > 3) return;

  // Pass 5: every candidate in the opponent's area that does not die at once.
  int32_t simples = 0;
  for (int32_t px = 1; px <= n && simples < maxpointssimples; ++px)
    for (int32_t py = 1; py <= n && simples < maxpointssimples; ++py) {
      const int32_t p = indice(px, py);
      // mortsanalyse[p][p] == 0 means the trial stone is not dead in its own analysis. Each such
      // point gets a flat 30, up to 51 points.
      if (pointscandidatsordi[p] == 0 || !zoneadverse(p, ennemi) || mortsanalyse[p][p] != 0)
        continue;
      releve(bonus, candidats, px, py, 30);
      ++simples;
    }
  if (simples > 0) return;
  if (procedurefinpartie != 0) return;

  // Pass 6: pairs of moves that live together.
  // The computer's space: a colour's own region count is 0 next to its stones, so its room is
  // held in the count made for the other colour.
  const TCarteEntiers& regions = couleur == noir ? regionsterritoirea : regionsterritoireb;
  const TCarteEntiers statutssauves = statutchainesentiers;
  // The status flag and the chain-status map are changed by the pair readings, so both are saved
  // here and restored after the pass.
  etatstatutchaines = 1;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      if (pointscandidatsordi[p] == 0 || !zoneadverse(p, ennemi) || mortsapres[p][p] != 0) continue;
      const TAnalysePoint& a = analysesparpointordi[p];
      // Edge points need a link to a strong group, or a positive life or kill value.
      if (pointsdubord[p] != 0 && a.lieaufort == 0 && a.valeurvit <= 0 && a.valeurtue <= 0)
        continue;
      int32_t meilleur = 0;
      installe(a);
      const TPlateau gobanapres = goban;
      TCarte z = cartezero;
      z[p] = 1;
      // The second move q is searched in the 5 x 5 square around p. A q whose own trial dies is
      // kept only when its stone links to p's marked stone.
      for (int32_t qx = std::max(1, px - 2); qx <= std::min(n, px + 2); ++qx)
        for (int32_t qy = std::max(1, py - 2); qy <= std::min(n, py + 2); ++qy) {
          const int32_t q = indice(qx, qy);
          if (q == p || pointscandidatsordi[q] == 0 || !zoneadverse(q, ennemi)) continue;
          if (mortsapres[q][q] != 0 && !pionposelieaunemarque(goban, z, couleur, 2, qx, qy))
            continue;
          // q is played on the board after p, with p's after-move dead map, and both stones must
          // come out alive with a chain status above 1.
          pionsmorts = mortsapres[p];
          TListeChaine captures;
          jouecoupmajlibertes(captures, goban, qx, qy, couleur, ennemi);
          marquechainevivante(goban, qx, qy);
          statutchainesentiers = cartenulleentiers;
          int32_t compte = 0;
          statutchaine(compte, goban, 0, 0, 0, 1, couleur);
          const bool vit = pionsmorts[p] == 0 && pionsmorts[q] == 0 &&
                           statutchainesentiers[p] > 1 && statutchainesentiers[q] > 1;
          goban = gobanapres;
          infochaines = a.infochainesapres;
          if (!vit) continue;
          // Empty candidate points of the enemy area around p add 10 for own region, 40 if the
          // computer's trial connects to strength, and 20 if the player's does not. Points around
          // q only, not p, add half. For example, one such neighbour of p with all three adds 70;
          // p in own region first costs 10.
          int32_t s = 0;
          if (regions[p] != 0) s -= 10;
          if (regions[q] != 0) s -= 5;
          for (int32_t rx = 1; rx <= n; ++rx)
            for (int32_t ry = 1; ry <= n; ++ry) {
              const int32_t r = indice(rx, ry);
              if (gobanapres[r] != vide || pointscandidatsordi[r] == 0 || !zoneadverse(r, ennemi))
                continue;
              const bool marqueordi = analysesparpointordi[r].connecteaufort != 0;
              const bool marquejoueur = analysesparpointjoueur[r].connecteaufort != 0;
              if (std::abs(rx - px) <= 1 && std::abs(ry - py) <= 1) {
                if (regions[r] != 0) s += 10;
                if (marqueordi) s += 40;
                if (!marquejoueur) s += 20;
              } else if (std::abs(rx - qx) <= 1 && std::abs(ry - qy) <= 1) {
                if (regions[r] != 0) s += 5;
                if (marqueordi) s += 20;
                if (!marquejoueur) s += 10;
              }
            }
          // The score is doubled when the band from p and q to the edge is empty and is the
          // enemy's territory on the position before p.
          if (s > 0 && zonevideverslebord(gobansauve, px, py, qx, qy, ennemi)) s *= 2;
          meilleur = std::max(meilleur, s);
        }
      // Isolation is judged on p's after-board, before the saved board is restored.
      const bool isolee = meilleur > 0 && a.infochainesapres[p].pierres == 1 &&
                          pierreisoleeenzoneennemie(goban, 2, px, py);
      goban = gobansauve;
      infochaines = chainessauvees;
      if (meilleur <= 0) continue;
      releve(bonus, candidats, px, py, meilleur + 30);
      if (isolee) {
        const int32_t d = distanceaubord[p];
        // A lone stone isolated in enemy zone keeps a quarter of the bonus on the edge line, a
        // third one line in, and two thirds deeper. For example, 90 one line in becomes 30.
        bonus[p] = d == 0 ? bonus[p] / 4 : d == 1 ? bonus[p] / 3 : 2 * bonus[p] / 3;
      }
    }
  etatstatutchaines = 0;
  statutchainesentiers = statutssauves;
  restaure();
}

}  // namespace moteur
