// The fuzzy-territory map and the all-out attack.

#include "engine/strength/flou.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/trace.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::chaquepoint;
using force::voisinstable;

namespace {

// A point counts as `couleur`'s area when either the territory map or the influence map gives it
// that colour.
bool zonedecouleur(int32_t i, uint8_t couleur) {
  return carteterritoire[i] == couleur || carteinfluence[i] == couleur;
}

// The value that cartefaiblesse gives a point of the area with no positive neighbour.
constexpr int32_t valeurisolee = 5;

}  // namespace

void cartefaiblesse(TCarteEntiers& flou, const TPlateau& goban, uint8_t couleur) {
  // New values go into `t`, so every point reads its neighbours from the map as it was; writing
  // straight into `flou` would let a raised value spread again within the same pass.
  TCarteEntiers t = cartenulleentiers;
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] != vide || carteinfluence[i] != couleur) return false;
    int32_t m = 0;
    voisinstable(x, y, [&](int32_t, int32_t, int32_t j) {
      m = std::max(m, flou[j]);
      return false;
    });
    // Example: own value 2 with a best neighbour of 7 gives max(2, 6) = 6; with no neighbour above
    // 0 the point gets 5 whatever its own value.
    t[i] = m > 0 ? std::max(flou[i], m - 1) : valeurisolee;
    return false;
  });
  // A point whose new value is 0 keeps its old value, for example own value 0 with a best
  // neighbour of 1.
  for (int32_t i = 0; i < 361; ++i)
    if (t[i] != 0) flou[i] = t[i];
}

void multiplieterritoireflou(const TPlateau&, TCarteEntiers& flou,
                             const TCarteEntiers& faitmortordi, const TCarteEntiers&,
                             const TCarte& faiblesse, const TCarte& testtueordi, const TCarte&,
                             const TCarte& testtuejoueur, const TCarte& testvitjoueur,
                             uint8_t couleur) {
  // One point meeting any one of these conditions is enough to count as danger.
  const bool danger = chaquepoint([&](int32_t, int32_t, int32_t i) {
    return (faiblesse[i] != 0 && zonedecouleur(i, couleur)) || testtuejoueur[i] > 2 ||
           testvitjoueur[i] > 2;
  });
  // On danger `flou` is left unscaled and `etatterritoireflou` is not touched.
  if (danger) {
    tracedebug("Y A DU DANGER");
    yadudanger = 1;
    return;
  }
  // Any one of these conditions leaves `flou` unscaled and sets neither flag.
  if (resteterritoire[1] <= maxinvasionjoueur || coinsoccupes == 0 || modejoseki != 0 ||
      maxfortification > 2 || maxinvasion > resteterritoire[1] + 2 || maxsurvie > 2 ||
      procedurefinpartie != 0 || strategiecourante == 1 || tentativeinvasion > 2 ||
      maxfortificationjoueur > 2 || maxcriterejoueur3 > 0)
    return;
  const bool partiel =
      chaquepoint([&](int32_t, int32_t, int32_t i) { return faitmortordi[i] > 6; });
  etatterritoireflou = partiel ? 2 : 1;
  tracedebug(partiel ? "multiplie territoireflou partiel" : "multiplie territoireflou");
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    // Isolated points keep 5 in both the full and the partial mode.
    if (carteinfluence[i] == couleur && flou[i] == valeurisolee) return false;
    if (partiel && testtueordi[i] == 0) return false;
    flou[i] *= 5;
    return false;
  });
}

void testattaqueafond(const TPlateau&, const TCarteEntiers&, const TCarteEntiers& faitmortordi,
                      const TCarte& faiblesse, const TCarte& testtueordi, const TCarte& testvitordi,
                      uint8_t, uint8_t couleur) {
  if (strategiecourante != 0 || coinsoccupes == 0 || modejoseki != 0 || gagneafond == 0) {
    attaqueafond = 0;
    return;
  }
  // When `attaqueafond` is already 1, `enjeu` is false, so the flag stays on while the guard above
  // passes, whatever the evaluation or the maps show.
  const bool enjeu = attaqueafond == 0 && evaluationglobale > -10.0 &&
                     chaquepoint([&](int32_t, int32_t, int32_t i) {
                       return (faiblesse[i] != 0 && zonedecouleur(i, couleur)) ||
                              faitmortordi[i] > 6 || testtueordi[i] > 2 || testvitordi[i] > 1;
                     });
  if (enjeu) {
    attaqueafond = 0;
    return;
  }
  attaqueafond = 1;
  tracedebug("je perd a fond il faut que j attaque");
}

}  // namespace moteur
