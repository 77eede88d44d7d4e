// The capture-race reasons of the computer's fortification: moves that keep a class-2 weak
// chain's status in a semeai or seki, that raise its semeai degree, that give it the best chain
// force, and the capture-race bonus of the moves that take or kill the player's stones.

#include <algorithm>
#include <cstdlib>

#include "engine/board/etat.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"
#include "engine/strength/survie.h"

namespace moteur::fortif {

using force::ajoutesiplace;
using force::chaquepoint;

namespace {

// A computer stone (f.O) with weakness class 2, the class these reasons serve.
bool classe2(const TFortification& f, int32_t q) {
  return f.goban[q] == f.O && faiblesordi[q] == 2;
}

}  // namespace

// Accepts under code 17 each candidate with a status change whose after-status matches the stored
// class-2 value of weak stones in its zone. The number of matching stones is the weight, and each
// of them is set in pionsfaibleslies.
void raisonsemaiseki(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || a.changementsstatut <= 0) return false;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (!classe2(f, q) || !danszone(x, y, q) || f.valeursclasse2[q] == -10 ||
          f.valeursclasse2[q] != a.statutsapres[q])
        continue;
      ++H;
      f.pionsfaibleslies[q] = 1;
      marque(p, q, 17);
    }
    if (H > 0) accepte(f, x, y, H, 17);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION par semai ou seki : ");
}

// Four passes run from strict to loose, and each judges only points that no earlier pass took.
// Only moves with the status flag but no status change come in, which are the ones raisonsemaiseki
// leaves out.
void raisondegresemai(TFortification& f) {
  TCarte faits = cartezero;
  for (int32_t passe = 1; passe <= 4; ++passe) {
    // Stones linked by earlier passes or earlier reasons are skipped, while those linked by
    // another point in this same pass still count.
    const TCarte U = f.pionsfaibleslies;
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      const TAnalysePoint& a = analysesparpointordi[p];
      if (pointscandidatsordi[p] == 0 || a.drapeaustatut == 0 || a.changementsstatut != 0 ||
          faits[p] != 0)
        return false;
      const int32_t propre = a.statutsapres[p];
      // The move's stone is living when it is not dead after the move and its status is negative
      // but neither -3 nor -6.
      const bool vivant = a.cartemortsapres[p] == 0 && propre < 0 && propre != -3 && propre != -6;
      bool passe_ok = false;
      switch (passe) {
        case 1: passe_ok = vivant && oeilcreeparcoup(x, y); break;
        case 2: passe_ok = vivant; break;
        case 3: passe_ok = a.mortspremierelecture[p] == 0 || statutchainesentiers[p] != 0; break;
        default: passe_ok = true;
      }
      if (!passe_ok) return false;
      // Examined once: later passes leave the point whether or not it serves a stone.
      faits[p] = 1;
      int32_t H = 0;
      for (int32_t q = 0; q < 361; ++q) {
        if (!classe2(f, q) || U[q] != 0 || !danszone(x, y, q)) continue;
        const int32_t s = statutchainesentiers[q], s2 = statutchainesentiers2[q];
        const int32_t c = a.statutsapres[q], c2 = a.valeursstatutapres[q];
        // The degree rises when the negative status (not -6 or -3) does not become -3 and its
        // value grows from below 7 in size or from -100. Pass 1 also needs the value to equal that
        // of the move's own stone.
        const bool monte = s < 0 && s != -6 && s != -3 && c != -3 && s2 < c2 &&
                           (std::abs(s2) < 7 || s2 == -100) &&
                           (passe != 1 || c2 == a.valeursstatutapres[p]);
        const bool nouveau = s == 0 && c < 0 && c != -3;
        if (!monte && !nouveau) continue;
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 18);
      }
      if (H > 0) accepte(f, x, y, H, 18);
      return false;
    });
  }
  finraison(f, "COUP DE FORTIFICATION augmente degresemai : ");
}

// The first sweep keeps in M each class-2 stone's best after-status above 2. The second accepts
// under code 14 the moves that give stones in their zone more than 4 or that best. Example: values
// 3, 4 and 4 make M 4, and both 4s count; with a 5, only the 5 does.
void raisonforcechaines(TFortification& f) {
  TCarteEntiers M = cartenulleentiers;
  bool monte = false;
  auto examine = [&](int32_t p) {
    return f.fortification[p] == 0 && f.testvitordi[p] > 1 && pointscandidatsordi[p] != 0;
  };
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (!examine(p)) return false;
    const TCarteEntiers& forces = analysesparpointordi[p].statutsapres;
    for (int32_t q = 0; q < 361; ++q)
      if (classe2(f, q) && forces[q] > 2) {
        M[q] = std::max(M[q], forces[q]);
        monte = true;
      }
    return false;
  });
  if (monte)
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      if (!examine(p)) return false;
      const TCarteEntiers& forces = analysesparpointordi[p].statutsapres;
      int32_t H = 0;
      for (int32_t q = 0; q < 361; ++q) {
        if (!classe2(f, q) || !danszone(x, y, q) || forces[q] <= 0 ||
            !(forces[q] > 4 || forces[q] == M[q]))
          continue;
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 14);
      }
      if (H > 0) accepte(f, x, y, H, 14);
      return false;
    });
  finraison(f, "COUP DE FORTIFICATION_vit max des force chaine: ");
}

namespace {

// Whether the player's stone on q counts as taken or killed by the computer's move in `a`.
bool prisoutue(const TAnalysePoint& a, int32_t q) {
  // A stone gone from the board after the move is taken.
  if (a.plateauapres[q] == vide) return true;
  if (a.mortsdeuxiemelecture[q] == 0) return false;
  if (pionsmortscritereordi[q] == 0 || carteparcampfortif[q] == 0) return true;
  const int32_t s = statutchainesentiers[q], t = statutchainesentiers2[q];
  const int32_t c = a.statutsapres[q], g = a.valeursstatutapres[q];
  if (s >= 0) return false;
  // Each prior status lists the after-statuses that count as a kill. At -1 any lower one does, so
  // c = -2 gives true.
  switch (s) {
    case -5:
      if (c == 0 || c == -2 || c == -3 || c == -4) return true;
      break;
    case -4:
      if (c == 0 || c == -3) return true;
      break;
    case -2:
      if (c == 0 || c == -3 || c == -4) return true;
      break;
    case -1:
      if (c == 0 || c < -1) return true;
      break;
    default: break;
  }
  // Otherwise a kill is a negative after-status whose value falls below the position's.
  return c < 0 && g < t;
}

}  // namespace

// For fortification moves, or survival moves with an escape attempt, that also gain life or
// status: adds 20 per player stone the move takes or kills, less the player's survival value at
// the point. Example: 2 stones against a survival of 15 add 25; against 45, nothing is added.
void raisonbonuscombatsemai(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0) return false;
    if (!(f.fortification[p] > 0 ||
          (f.cartesurvieordi[p] > 0 && f.essaicaptureordi[p] == essaiechappe)))
      return false;
    if (!(a.valeurvit > 0 || a.vivantsfortif > 0 || a.changementsstatut > 0 ||
          a.drapeaustatut != 0))
      return false;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (gobancourant[q] == f.J && prisoutue(a, q)) ++H;
    if (H <= 0) return false;
    ajoutesiplace(f.trace, x, y);
    // The player's own survival value at the point is what the race is worth to the player.
    const int32_t b = 20 * H - f.cartesurviejoueur[p];
    if (b > 0) f.bonuscombatsemai[p] += b;
    return false;
  });
  finraison(f, "BONUS COMBAT DE SEMAI");
}

}  // namespace moteur::fortif
