// The final count.

#include "engine/choice/comptage.h"

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/territoire.h"
#include "engine/reading/etat.h"
#include "engine/reading/passescapture.h"
#include "engine/reading/prenables.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/statutgroupes.h"
#include "engine/strength/comptage.h"
#include "engine/territory/passe.h"

namespace moteur {

namespace {

// Territory map codes.
inline constexpr int32_t neutre = 0, territoireblanc = 1, territoirenoir = 2, sekiblanc = 3,
                         sekinoir = 4, vivantblanc = 5, vivantnoir = 6, mortblanc = 7, mortnoir = 8;

// The dead stones of the count: the capturable chains, the capture pass; then the chain-status
// analysis and the group life pass.
void mortsducomptage(TPlateau& goban, TCarte& avantstatut) {
  marquechainesprenables(goban, profondeurlecture - 1, largeurlecture + 2, couleurajouer);
  comptageterritoiresansmorts(goban);
  cachelectureactif = 0;
  passelecturecapture(pionsmorts, pionsmorts, goban);
  pionsmortssiordijoue = pionsmorts;
  pionsmortssijoueurjoue = pionsmorts;
  // The enclosed-region pass is left out of the count: it reads the groups of a seki as
  // dead (Comptage.SekiStonesAndTheTerritoryBesideThemUnderTerritoryScoring), and a count
  // that takes a seki away is worse than one that leaves an enclosed dead group to the
  // chain-status analysis and the group life pass below.
  avantstatut = pionsmorts;
  etatstatutchaines = -1;
  int32_t nombre = 0;
  statutchaine(nombre, goban, 0, 0, 0, 1, couleurajouer);
  int32_t drapeau = 0;
  statutgroupes(goban, statutchainesentiers, statutchainesentiers, avantstatut, 0, 0, drapeau,
                couleurajouer);
  etatstatutchaines = 0;
}

}  // namespace

void comptagefinal(TPlateau& goban, int32_t& scorenoir, int32_t& scoreblanc,
                   TCarteEntiers& territoire, const THistoriqueCoups& coups) {
  territoire = cartenulleentiers;
  TCarte avantstatut;
  mortsducomptage(goban, avantstatut);
  scorenoir = scoreblanc = 0;

  // Pairs of opposed chains that are both flagged dead: neither side owns them.
  uint8_t semai = 0;
  TCarte semaimorts = cartezero;
  detectesemaimorts(avantstatut, semai, semaimorts, statutchainesentiers, goban);

  TCarteEntiers influence{}, frontiere{};
  estimeterritoireinfluence(influence, frontiere, vide, 1, goban, scorenoir, scoreblanc,
                            rayoninfluence);
  pionsmorts = pionsmortsestimation;
  if (semai != 0)
    for (int32_t i = 0; i < 361; ++i)
      if (semaimorts[i] != 0) {
        pionsmorts[i] = 1;
        influence[i] = 0;
        carteterritoire[i] = vide;
      }

  const bool zone = comptageparzone(configpartie.regle);
  const int32_t n = taille();
  bool seki = false;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t v = goban[i];
      if (v == vide) {
        territoire[i] = carteterritoire[i] == blanc  ? territoireblanc
                        : carteterritoire[i] == noir ? territoirenoir
                                                     : neutre;
      } else if (pionsmorts[i] != 0) {
        territoire[i] = v == blanc ? mortblanc : mortnoir;
        if (!zone && v == blanc && influence[i] > 0) ++scorenoir;
        if (!zone && v == noir && influence[i] < 0) ++scoreblanc;
      } else {
        if (statutchainesentiers[i] == -6) {
          territoire[i] = v == blanc ? sekiblanc : sekinoir;
          seki = true;
        } else {
          territoire[i] = v == blanc ? vivantblanc : vivantnoir;
        }
        if (zone) ++(v == blanc ? scoreblanc : scorenoir);
      }
    }

  // Japanese rules: territory next to a seki stone of its own colour does not count.
  if (configpartie.regle == 0 && seki)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (goban[i] != vide ||
            (territoire[i] != territoireblanc && territoire[i] != territoirenoir))
          continue;
        const int32_t sekivoisin = territoire[i] == territoireblanc ? sekiblanc : sekinoir;
        bool touche = false;
        const TListeVoisins& voisins = tablevoisins[i];
        for (int32_t k = 1; k <= voisins.nombre(); ++k)
          if (territoire[indice(voisins[k].x, voisins[k].y)] == sekivoisin) touche = true;
        if (!touche) continue;
        --(territoire[i] == territoireblanc ? scoreblanc : scorenoir);
        territoire[i] = neutre;
        carteterritoire[i] = vide;
      }

  if (!zone) {
    scorenoir += prisonniersnoir;
    scoreblanc += prisonniersblanc;
  }
  if (configpartie.regle == 6) {
    const int32_t nombre = coups[0].x;
    for (int32_t k = 1; k <= nombre && k <= maxcoupshistorique; ++k) {
      const TCoupJoue& e = coups[static_cast<size_t>(k)];
      if (e.x != 0 || e.y != 0) continue;
      if (e.couleur == blanc) ++scorenoir;
      if (e.couleur == noir) ++scoreblanc;
    }
  }
}

}  // namespace moteur
