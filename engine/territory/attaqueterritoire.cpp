// Territory attack and the tempo corrections of the root maps.

#include "engine/territory/attaqueterritoire.h"

#include <algorithm>
#include <string>

#include "engine/board/etat.h"
#include "engine/board/trace.h"

namespace moteur {

namespace {

// Trace text: the label followed by x-y.
std::string point(const std::string& texte, int32_t x, int32_t y) {
  return texte + std::to_string(x) + "-" + std::to_string(y);
}

}  // namespace

int32_t scoreattaqueterritoire(int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const TAnalysePoint& a = analysesparpointordi[p];
  const uint8_t ordi = couleurordi;
  const uint8_t joueur = couleurjoueur;
  // Only computer candidates with a positive life value and some kills or edge count are scored.
  if (pointscandidatsordi[p] == 0 || a.valeurvit <= 0 || (a.comptemorts <= 0 && a.comptebord <= 0))
    return 0;

  // tues counts the player's stones in his own territory that the move leaves dead or takes off
  // the board.
  int32_t tues = 0;
  for (int32_t s = 0; s < 361; ++s)
    if (gobancourant[s] == joueur && carteterritoire[s] == joueur &&
        (a.cartemortsapres[s] != 0 || a.plateauapres[s] == vide))
      ++tues;
  if (tues == 0) return 0;

  int32_t sauves = 0;
  bool lie = false;
  // sauves counts computer stones dead by the criterion map that stand after the move outside its
  // cut map; at least one must pass the tie test on this move's marks and flags or on its own
  // point's record, else the score is 0.
  for (int32_t s = 0; s < 361; ++s) {
    if (a.plateauapres[s] != ordi || pionsmortscritereordi[s] == 0 || a.cartecoupe[s] != 0)
      continue;
    ++sauves;
    const TAnalysePoint& propre = analysesparpointordi[s];
    if (a.marquespoint[s] == 1 || (a.cartedrapeaux[s] & 0x100) != 0 ||
        ((propre.marquespoint[s] & 0x10) == 0 && (propre.cartedrapeaux[s] & 0x100) == 0))
      lie = true;
  }
  if (!lie) return 0;

  int32_t gagne = 0;
  for (int32_t s = 0; s < 361; ++s) {
    if (gobancourant[s] != vide || a.territoireavant[s] != ordi) continue;
    if (carteterritoire[s] == joueur)
      gagne += 2;
    else if (carteterritoire[s] == vide)
      gagne += 1;
  }
  if (gagne == 0) return 0;
  // 2 killed, 1 rescued and gagne 3 (a neutral point and a player point) give 3 * 20 + 3 * 10 =
  // 90.
  return (tues + sauves) * 20 + gagne * 10;
}

void attaqueterritoireordi(const TCarteEntiers& fourchetteordi, TCarteEntiers& faitmortordi) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const int32_t score = scoreattaqueterritoire(x, y);
      // With fourchette 40 and score 90, faitmort gains 50.
      if (score == 0 || fourchetteordi[p] >= score) continue;
      faitmortordi[p] += score - fourchetteordi[p];
      tracedebug(point("ATTAQUE territoire pour ordi: ", x, y));
    }
}

void temporisationcriteres(const TPlateau& /*goban*/, const TCarteEntiers& /*valeurantiinvasion*/,
                           TCartesCriteres& cartes) {
  TCarteEntiers& fourchette = cartes.fourchetteordi;
  TCarteEntiers& coupforce = cartes.coupforceordi;
  TCarteEntiers& coupure = cartes.coupuredangereuse;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // Where both values are positive the larger is split so the two sum to it once: 70 and 30
      // become 35 and 35, and 71 becomes 36 and 35.
      if (pointscandidatsordi[p] == 0 || fourchette[p] <= 0 || coupforce[p] <= 0) continue;
      const int32_t m = std::max(fourchette[p], coupforce[p]);
      const int32_t h = m / 2;
      fourchette[p] = m - h;
      coupforce[p] = h;
      tracedebug(point("temporisation fourchette-coupforce:", x, y));
    }
  // The damping needs a player cut and a fourth criterion above 2; integer division turns 15 into
  // 1.
  if (maxcoupurejoueur <= 0 || maxcritereordi4 <= 2) return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const TAnalysePoint& a = analysesparpointordi[p];
      if (pointscandidatsordi[p] == 0 || coupure[p] <= 0 || (a.cartedrapeaux[p] & 0x100) == 0 ||
          a.valeurvit >= maxcritereordi4 - 1)
        continue;
      coupure[p] /= 10;
      tracedebug(point("temporisation coupure par joueur-survie:", x, y));
    }
}

}  // namespace moteur
