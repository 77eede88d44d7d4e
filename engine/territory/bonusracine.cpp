// Root fortification, forced-move and invasion-answer terms.

#include "engine/territory/bonusracine.h"

#include <algorithm>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/libertesliees.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/tactique.h"
#include "engine/strength/coupforce.h"
#include "engine/territory/etat.h"

namespace moteur {

void bonusfortificationzone(const TCarteEntiers& f, TPlateau& goban, int32_t& valeur, uint8_t c,
                            uint8_t p, int32_t x, int32_t y) {
  const int32_t pc = indice(x, y);
  // Nothing is added when the player's fortification did not amplify, or when the candidate's
  // stone is dead now.
  if (amplifiefortifsjoueur == 0 || pionsmorts[pc] != 0) return;
  // v starts at the value of the candidate's point and only rises to a larger value found below.
  int32_t v = f[pc];
  TCarte zone = cartezero;
  // Every visited point and every listed liberty joins the zone to be tried.
  auto ajoutelibertes = [&](const TListeChaine& libertes, const TCarte& vus) {
    for (int32_t q = 0; q < 361; ++q)
      if (vus[q] != 0) zone[q] = 1;
    for (const TPoint& l : libertes.points()) zone[indice(l.x, l.y)] = 1;
  };
  {
    TListeChaine libertes;
    TCarte vus = cartezero;
    // First comes the candidate's linked chain with its liberties.
    libertesdelachaineliee(goban, libertes, vus, x, y);
    ajoutelibertes(libertes, vus);
  }
  int32_t xa = 0, xb = 0, ya = 0, yb = 0;
  // Window of distance 1 around (x, y), clipped by fenetre.
  fenetre(xa, xb, ya, yb, 1, x, y);
  for (int32_t i = xa; i <= xb; ++i)
    for (int32_t j = ya; j <= yb; ++j) {
      const int32_t w = indice(i, j);
      // c's chains with at most three liberties add their points and liberties. Any other point
      // with a positive f value adds its positive area.
      if (goban[w] == c && infochaines[w].libertes <= 3) {
        TListeChaine libertes;
        TCarte vus = cartezero;
        listelibertesdelachaine(goban, libertes, vus, i, j, 0);
        ajoutelibertes(libertes, vus);
      } else if (f[w] > 0) {
        marquezonepositive(goban, f, zone, i, j, 0);
      }
    }
  // The candidate's own point is never tried as a fortification point.
  zone[pc] = 0;
  const TAnalysePoint& a = analysesparpointordi[pc];
  for (int32_t i = 1; i <= taille(); ++i)
    for (int32_t j = 1; j <= taille(); ++j) {
      const int32_t q = indice(i, j);
      // Only empty zone points with a positive value are tried.
      if (zone[q] == 0 || goban[q] != vide || f[q] <= 0) continue;
      TListeChaine captures;
      jouecoupmajlibertes(captures, goban, i, j, p, c);
      // If p's stone did not stay on the point, the point is skipped.
      if (goban[q] != p) continue;
      // The point's value counts only when the new stone has three liberties or fewer and the
      // tactical read, two plies shallower than usual, succeeds.
      if (infochaines[q].libertes <= 3 &&
          lecturetactique(goban, i, j, profondeurlecture - 2, 3, p, coupnul))
        v = std::max(v, f[q]);
      // The board and chain info come back from the candidate's record of the position after its
      // move, which still holds the candidate's stone.
      goban = a.plateauapres;
      infochaines = a.infochainesapres;
    }
  if (v > 0) valeur += v;
}

void bonuscoupforce(TPlateau& goban, const TCarteEntiers& invasionfortejoueur,
                    const TCarteEntiers& cf, int32_t x, int32_t y, int32_t& valeur) {
  // A pass or a level below 5 adds nothing.
  if (x == 0 || niveaureel < 5) return;
  const uint8_t c = couleurordi;
  const uint8_t p = couleurjoueur;
  TCarte masque = cartenulle;
  // The mask holds the empty player candidates that connect to strong stones; it goes to the
  // forced-move reading.
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] == vide && pointscandidatsjoueur[q] != 0 &&
        analysesparpointjoueur[q].connecteaufort != 0)
      masque[q] = 1;
  // Snapshots that undo each trial move.
  const TPlateau gobansauve = goban;
  const TInfoChaines chainessauvees = infochaines;
  const TCarte& morts = analysesparpointordi[indice(x, y)].cartemortsapres;
  int32_t meilleur = 0;
  for (int32_t i = 1; i <= taille(); ++i)
    for (int32_t j = 1; j <= taille(); ++j) {
      const int32_t q = indice(i, j);
      if (pointscandidatsjoueur[q] == 0 || cf[q] <= 0) continue;
      // On an empty candidate point, the player's stone is played first.
      if (goban[q] == vide) {
        TListeChaine captures;
        jouecoupmajlibertes(captures, goban, i, j, p, c);
      }
      if (goban[q] == p) {
        const int32_t f = lecturecoupforce(goban, morts, invasionfortejoueur, 0, masque,
                                           profondeurcoupforce, i, j);
        // The loss is the map value minus the new reading. Example: cf 40 read now as 15 gives 25.
        if (f < cf[q]) meilleur = std::max(meilleur, cf[q] - f);
        goban = gobansauve;
        infochaines = chainessauvees;
      } else if (!(goban[q] == c && pionsmorts[q] != 0)) {
        meilleur = std::max(meilleur, cf[q]);
      }
    }
  if (meilleur > 0) valeur += meilleur;
}

void bonusinvasionreponse(const TCarte& morts, const TCarteEntiers& invasionforte,
                          TCarteEntiers& valeurantiinvasion, const TCarteEntiers& /*survieordi*/,
                          const TCarteEntiers& /*fortificationordi*/, TPlateau& goban,
                          int32_t& reponse, const int32_t& maxameliorator, int32_t& valeur,
                          uint8_t m, uint8_t o, int32_t t, int32_t x, int32_t y,
                          const TLectureInvasion& lecture) {
  const int32_t pc = indice(x, y);
  // The cache holds -1 for a candidate already read with no gain. Any other nonzero value is added
  // without reading.
  if (valeurantiinvasion[pc] != 0) {
    if (valeurantiinvasion[pc] == -1) return;
    valeur += valeurantiinvasion[pc];
    reponse = maxameliorator;
    return;
  }
  reponse = 0;
  // Nothing is read when the player has no invasion or the candidate's stone is dead.
  if (maxinvasionjoueur == 0 || pionsmorts[pc] != 0) return;
  // The candidate point must itself be an invasion point or lie in its own invasion zone.
  if (invasionforte[pc] == 0 && zonesinvasion[pc][pc] == 0) return;
  const TCarte criteresauve = pionsmortscriterejoueur;
  if (t > 0) pionsmortscriterejoueur = morts;
  TEnregistrementInvasion& e = enregistrementsinvasion[pc];
  e = TEnregistrementInvasion{};
  int32_t meilleur = 0;
  int32_t n = 0;
  bool ecrit = false;
  // A candidate on an invasion point stops that invasion outright (grade 1), and its value is the
  // starting best.
  if (invasionforte[pc] > 0) {
    e.grades[pc] = 1;
    n = 1;
    meilleur = invasionforte[pc];
    ecrit = true;
    textedebug1 = std::to_string(x);
    textedebug2 = std::to_string(y);
  }
  for (int32_t i = 1; i <= taille(); ++i)
    for (int32_t j = 1; j <= taille(); ++j) {
      const int32_t q = indice(i, j);
      const int32_t vq = invasionforte[q];
      // The other empty invasion points whose zone contains the candidate are read one by one.
      if (vq <= 0 || q == pc || goban[q] != vide || zonesinvasion[q][pc] == 0) continue;
      const TInfoChaines chainessauvees = infochaines;
      const TCarte mortssauves = pionsmorts;
      const TPlateau gobansauve = goban;
      auto restaure = [&] {
        goban = gobansauve;
        pionsmorts = mortssauves;
        infochaines = chainessauvees;
      };
      TListeChaine captures;
      // The player's stone goes on q; if it did not stay, the board comes back and q is skipped.
      jouecoupmajlibertes(captures, goban, i, j, o, m);
      if (goban[q] != o) {
        restaure();
        continue;
      }
      int32_t change = 0;
      // Dead marks are brought up to date after the invasion stone, four plies shallower than the
      // usual reading.
      misajourmortsaprescoup(chainessauvees, goban, change, profondeurlecture - 4,
                             profondeurlecture - 4, i, j, 0, 0, 0, 0, 5, captures.nombre(), 0);
      bool mortapres = false;
      // mortapres remembers that the invader was judged dead. If the 8-deep tactical read on its
      // chain returns false, the chain is marked alive again.
      if (pionsmorts[q] != 0) {
        mortapres = true;
        if (!lecturetactique(goban, i, j, 8, 2, goban[q], coupnul))
          marquechainevivante(goban, i, j);
      }
      // The invasion flag is set only for the reading below and cleared right after it.
      drapeauinvasion =
          strategiecourante != 0 && estdebutpartie == 0 && voisinzonepeulibre(goban, m, 3, i, j)
              ? 1
              : 0;
      // The reading deepens by two plies from a depth that grows with the invasion's value
      // until it reaches half of that value or the level's depth.
      const int32_t k = profondeurrecherche;
      // Example: vq = 90 gives 90 / 20 = 4. vq = 110 gives 5, which is raised to 6. Small values
      // start at depth 4, and the start is capped at k.
      int32_t d = vq / 20;
      if (d < 4)
        d = 4;
      else if (d % 2 != 0)
        ++d;
      if (d > k) d = k;
      int32_t r = 0;
      int32_t meilleurq = 0;
      for (;;) {
        profondeurrecherche = d;
        r = lecture(goban, i, j, mortssauves, captures.nombre(), meilleurq, vq / 2);
        meilleurq = std::max(meilleurq, r);
        if (r >= vq / 2 || d >= k) break;
        d += 2;
      }
      profondeurrecherche = k;
      drapeauinvasion = 0;
      // A nonzero reading of at least half the value means the invasion still works (grade 4).
      // Otherwise it is stopped when r is 0 (grade 1) and hindered when it is not (grade 2).
      if (r != 0 && r >= vq / 2) {
        e.grades[q] = 4;
        ++e.reussies;
      } else {
        e.grades[q] = r == 0 ? 1 : 2;
        ++e.arretees;
        ++n;
        ecrit = true;
        // reste is what the reading failed to get. Example: vq 80 and r 10 give 60. A dead or
        // missing candidate stone keeps a quarter of it. An invader judged dead, a neighbour in
        // atari or a near-cut chain keeps all of it. Otherwise half is kept when the tactical read
        // on the candidate succeeds.
        const int32_t reste = vq - 2 * r;
        int32_t g;
        if (pionsmorts[pc] != 0 || goban[pc] == vide)
          g = reste / 4;
        else if (mortapres || voisinenatari2(goban, x, y, o) ||
                 (r == 0 && chaineatteintamiadistance(goban, 2, x, y) &&
                  !chaineatteintamiadistance(goban, 3, i, j)))
          g = reste;
        else
          g = lecturetactique(goban, x, y, 8, 4, goban[pc], coupnul) ? reste / 2 : reste;
        if (g > 0 && g > meilleur) {
          // A gain above 10 loses 10 when (i, j) has a weak neighbour of colour m.
          if (g > 10 && voisinfaibledecouleur2(goban, i, j, m)) g -= 10;
          meilleur = std::max(meilleur, g);
        }
      }
      restaure();
    }
  if (meilleur > 0) {
    // Example: best 60 with n = 3 stopped or hindered gives 60 + 60 * 10 * 2 / 100 = 72.
    if (n > 1) meilleur += meilleur * 10 * (n - 1) / 100;
    valeur += meilleur;
  }
  // The cache is written only when an invasion was stopped or hindered; a zero result is stored as
  // -1.
  if (ecrit) valeurantiinvasion[pc] = meilleur;
  if (valeurantiinvasion[pc] == 0) valeurantiinvasion[pc] = -1;
  if (t > 0) pionsmortscriterejoueur = criteresauve;
}

}  // namespace moteur
