// The end-game form of the computer's per-side criteria pass.

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/comptage.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/strength/comptage.h"
#include "engine/territory/parcamp.h"
#include "engine/territory/termesparcamp.h"

namespace moteur {

namespace {

// Gives the count of `couleur` minus the other side's, so a positive value favours `couleur`.
int32_t difference(uint8_t couleur, int32_t noirs, int32_t blancs) {
  return couleur == noir ? noirs - blancs : blancs - noirs;
}

// The point-by-point margin (with the move's point, x = 0 for none) and the region margin.
int32_t margefin(const TPlateau& goban, uint8_t couleur, int32_t declenchementfin, int32_t x,
                 int32_t y, int32_t prises) {
  int32_t noirs = 0, blancs = 0;
  comptageterritoiredeuxcamps(noirs, blancs, 50, declenchementfin + 5, x, y, goban);
  int32_t v = difference(couleur, noirs, blancs) + prises;
  TCarte mortes = cartezero;
  int32_t nr = 0, br = 0;
  comptageterritoire(mortes, goban, br, nr);
  return v + difference(couleur, nr, br);
}

// Gives a map whose only mark is the trial point, used as both dead maps of a move the trial could
// not place.
TCarte carteseule(int32_t i) {
  TCarte c = cartezero;
  c[i] = 1;
  return c;
}

}  // namespace

// Plays each empty point for the computer on the copied board, measures the dead stones killed and
// saved against the baseline, builds one scored entry per placed move, and hands the list to the
// ranking.
void criteresfinpartie(std::array<TCarte, 361>& mortsanalyse, std::array<TCarte, 361>& mortsapres,
                       int32_t& declenchementfin, const TCarteEntiers& faitmort,
                       const TCarte& faiblesse, TCarte& testtue, TCarte& testvit,
                       TCarte& coupsaeviter, int32_t parscore, int32_t extras, uint8_t couleur,
                       uint8_t adversaire, TPlateau goban, TListe candidats,
                       TScoresParcamp* scores) {
  const int32_t n = taille();
  TPlateau& b = goban;
  finpartieencours = 1;
  const TCarte mortssauves = pionsmorts;
  const TInfoChaines chainessauvees = infochaines;
  // Puts back `pionsmorts` and `infochaines` on every exit, including the early one when no entry
  // was made.
  struct TRetour {
    const TCarte& m;
    const TInfoChaines& c;
    ~TRetour() {
      pionsmorts = m;
      infochaines = c;
    }
  } retour{mortssauves, chainessauvees};
  pionsmorts = pionsmortscritereordi;
  int32_t nb = 0, nw = 0;
  comptepionsmorts(b, nb, nw);
  TScoresParcamp s;
  // Entry 0 holds the margin with no move, against which the entries from 1 upward are ranked.
  s.score[0] = margefin(b, couleur, declenchementfin, 0, 0, 0);
  int32_t tuesvies = 0;
  const TPlateau b0 = b;

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (b[i] != vide) continue;
      pionsmorts = pionsmortssiordijoue;
      infochaines = chainessauvees;
      int32_t bonusbase = 0;
      const bool enatari = voisinenatari(b, x, y, couleur);
      TListeCaptures captures;
      jouecoupdessai(captures, b, x, y, couleur, adversaire);
      // The trial left the point empty, so no stone was placed: the move is marked to avoid and
      // given its own point as its dead maps.
      if (b[i] == vide) {
        coupsaeviter[i] = 1;
        mortsanalyse[i] = carteseule(i);
        mortsapres[i] = carteseule(i);
        b = b0;
        continue;
      }
      int32_t prises = captures.nombre();
      pointscandidatsordi[i] = 1;
      majinfochainesautourdupoint(b, prises, x, y);
      pionsmorts = mortsanalyse[i];
      const uint8_t v = estdebutpartie == 1 ? 0 : pionlieousaut(b, x, y, couleur, adversaire);
      if (v != 0 && pionsmorts[i] != 0 && mortsapres[i][i] == 0) marquechainevivante(b, x, y);
      int32_t ab = 0, aw = 0;
      comptepionsmorts(b, ab, aw);
      int32_t k = 0;
      // Kills count the opponent's dead stones, and deaths count own. For example, with black to
      // play and white dead going from 2 to 5, testtue is 3 and k is 9.
      const int32_t tuesapres = couleur == noir ? aw : ab, tuesavant = couleur == noir ? nw : nb;
      const int32_t mortsap = couleur == noir ? ab : aw, mortsav = couleur == noir ? nb : nw;
      if (tuesapres > tuesavant) {
        testtue[i] = static_cast<uint8_t>(std::min(255, tuesapres - tuesavant));
        k = 3 * (tuesapres - tuesavant);
        ++tuesvies;
      }
      if (mortsap < mortsav) {
        testvit[i] = static_cast<uint8_t>(std::min(255, mortsav - mortsap));
        ++tuesvies;
      }
      maxcritereordi3 = std::max<int32_t>(maxcritereordi3, testtue[i]);
      maxcritereordi2 = std::max<int32_t>(maxcritereordi2, testvit[i]);
      const bool vivante = pionsmorts[i] == 0;
      if (vivante && infochaines[i].libertes > 1) {
        const int32_t avant = k;
        bonusprisecertainevoisine(b, k, couleur, enatari ? 1 : 0, 1, x, y);
        // When nothing was killed, the certain-capture bonus is multiplied by 5.
        if (avant == 0) k *= 5;
      }
      // A lone living stone that kills and saves nothing, isolated in enemy zone, is treated as
      // dead from here on.
      if (vivante && k == 0 && testvit[i] == 0 && infochaines[i].pierres == 1 &&
          pierreisoleeenzoneennemie(b, 3, x, y))
        pionsmorts[i] = 1;
      bonuspierreenzoneadverse(b, k, couleur, 0, x, y, faiblesse[i]);
      // The self-atari penalty only where the computer's pass found the move useless.
      if (coupsaeviter[i] != 0 && prises == 0 && faitmort[i] <= 0) {
        const uint8_t libs = infochaines[i].libertes;
        // A one-liberty stone with no unmarked dead enemy among its eight neighbours, or a
        // two-liberty stone caught in a ladder, makes both the base bonus and k equal to -1000.
        if ((libs == 1 && !voisin8ennemimortnonmarque(b, x, y, pionsmortscritereordi)) ||
            (libs == 2 && detectesca(b, 1, x, y))) {
          testtue[i] = 0;
          bonusbase = -1000;
          k = -1000;
        }
      }
      if (pionsmorts[i] != 0 && prises == 0 && testtue[i] == 0 && k == 0 && testvit[i] == 0 &&
          faiblesse[i] == 0)
        coupsaeviter[i] = 1;

      // On a self-atari without capture, the opponent's capture at the last liberty is played on
      // the trial board. prises becomes minus the stones taken, minus 10 per taken stone marked
      // dead, minus 1. For example, 3 taken with 1 marked dead gives -14.
      if (prises == 0 && infochaines[i].libertes == 1) {
        TListeCoords<361> libertes;
        TCarte vus = cartezero;
        listelibertesdelachaine(b, libertes, vus, x, y, 0);
        if (libertes.nombre() == 1) {
          const TPoint lib = libertes[1];
          TListeCaptures reponse;
          jouecoupdessai(reponse, b, lib.x, lib.y, adversaire, couleur);
          if (b[indice(lib.x, lib.y)] == adversaire) {
            int32_t mortes = 0;
            for (int32_t c = 1; c <= reponse.nombre(); ++c)
              if (reponse[c].mort != 0) ++mortes;
            prises = -reponse.nombre() - 10 * mortes - 1;
            majinfochainesautourdupoint(b, reponse.nombre(), lib.x, lib.y);
          }
        }
      }

      // Entries start at 1 and stop at 361, so later moves beyond that get no entry.
      if (s.n < 361) {
        const int32_t e = ++s.n;
        s.point[e] = TPoint{x, y};
        s.bonus[e] = bonusbase;
        if (b[i] == couleur && pionsmorts[i] == 0 && infochaines[i].libertes > 1) {
          bonusregionvide(b, s.bonus[e], couleur, couleur, x, y, 3);
          bonuspierrebasse(b, s.bonus[e], couleur, x, y);
        }
        // prises enters twice: here, and in the margin through margefin.
        s.score[e] =
            faitmort[i] + k + prises + margefin(b, couleur, declenchementfin, x, y, prises);
        if (faitmort[i] > 0 && pionsmorts[i] != 0) s.score[e] += 50;
      }
      b = b0;
    }
  // The scores are copied out even when no entry was made.
  if (scores != nullptr) *scores = s;
  if (s.n == 0) return;
  TListeCoords<300> inutilisee;
  classementparcamp(s, 1, parscore, extras, tuesvies, declenchementfin, candidats, inutilisee);
}

}  // namespace moteur
