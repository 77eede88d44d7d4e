// Dominated-move malus.

#include "engine/territory/coupdomine.h"

#include "engine/board/etat.h"
#include "engine/territory/ko.h"

namespace moteur {

namespace {

// Bit of the shape mask: the re-check of the move's own chain in atari did not confirm it.
constexpr int32_t bitreverifie = 0x40;

// Whether the candidate q dominates p: counts at least as high, no unconfirmed re-check, no
// computer stone that p saves and q loses, no opponent stone that p kills and q spares.
bool domine(const TAnalysePoint& p, const TAnalysePoint& q) {
  if (q.comptemorts < p.comptemorts || q.compteinvasion < p.compteinvasion) return false;
  if ((q.masqueforme & bitreverifie) != 0) return false;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t r = indice(x, y);
      if (gobancourant[r] == couleurordi && p.cartemortsapres[r] == 0 && q.cartemortsapres[r] != 0)
        return false;
      if (gobancourant[r] == couleurjoueur && p.cartemortsapres[r] != 0 &&
          q.cartemortsapres[r] == 0)
        return false;
    }
  return true;
}

}  // namespace

void maluscoupdomine(int32_t& valeur, const TPlateau& /*goban*/, int32_t /*inutilise*/, int32_t x,
                     int32_t y, int32_t mortanalyseko, int32_t /*fortificationordi*/,
                     int32_t survieordi, int32_t surviejoueur, int32_t /*invasionforteordi*/,
                     int32_t /*iajoueur*/, int32_t /*faitmortordi*/, int32_t /*valeurantiinvasion*/,
                     int32_t /*joseki*/, int32_t /*bonuscombatsemai*/,
                     const TCarteEntiers& /*invasionfortejoueur*/, uint8_t /*secondepasse*/) {
  const int32_t p = indice(x, y);
  const TAnalysePoint& a = analysesparpointordi[p];
  if ((a.masqueforme & bitreverifie) == 0) return;
  if ((drapeauxko[indice(1, 1)] & koresumeinterdit) != 0) return;
  if (mortanalyseko > 0 || survieordi != 0 || surviejoueur != 0) return;
  if (a.comptemorts == 0 && a.compteinvasion == 0) {
    valeur -= maluscoupdominevaleur;
    return;
  }
  for (int32_t qx = 1; qx <= taille(); ++qx)
    for (int32_t qy = 1; qy <= taille(); ++qy) {
      const int32_t q = indice(qx, qy);
      if (q == p || pointscandidatsordi[q] == 0) continue;
      if (domine(a, analysesparpointordi[q])) {
        valeur -= maluscoupdominevaleur;
        return;
      }
    }
}

}  // namespace moteur
