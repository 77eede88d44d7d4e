// The enclosed-region life reader around a trial stone.

#include "engine/reading/regionsvoisines.h"

#include <array>
#include <span>

#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/reading/etat.h"
#include "engine/reading/regionfermee.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

inline constexpr int32_t bittue = 0x80;

using TAnalyses = std::array<TAnalysePoint, 361>;

// Killed (or examined) by enclosure: bit 0x80 of the record of the point at its own point.
bool marqueetue(const TAnalyses& analyses, int32_t p) {
  return (analyses[p].cartedrapeaux[p] & bittue) != 0;
}

// The chains of `couleur` in the region map not yet handled: a dead one is only marked
// handled, any other is appended to the work list.
void ajoutechainesregion(const TPlateau& goban, uint8_t couleur, TCarte& traitees, TListe liste,
                         const TCarte& region) {
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (region[p] == 0 || goban[p] != couleur || traitees[p] != 0) continue;
      marquelachaine(goban, traitees, a, b, 0);
      if (pionsmorts[p] == 0) liste.ajoute(a, b);
    }
}

// The dead chains of `couleur` in the region map that the mover's records mark killed: each
// one the capture reading lets escape is revived and appended to the work list.
void revivechainesregion(TPlateau& goban, uint8_t couleur, TCarte& traitees, const TPoint& ko,
                         TListe liste, const TCarte& region, const TAnalyses& analyses) {
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (region[p] == 0 || goban[p] != couleur || traitees[p] != 0 || pionsmorts[p] == 0 ||
          !marqueetue(analyses, p))
        continue;
      marquelachaine(goban, traitees, a, b, 0);
      if (!lecturetactique(goban, a, b, profondeurlecture - 1, largeurlecture + 2, couleur, ko)) {
        marquechainevivante(goban, a, b);
        liste.ajoute(a, b);
      }
    }
}

}  // namespace

void marquemortetuee(const TPlateau& goban, int32_t tx, int32_t ty, int32_t depuis, int32_t x,
                     int32_t y) {
  TAnalyses& analyses = analysesdelacouleur(goban[indice(tx, ty)]);
  TCarteEntiers& tues = analyses[indice(tx, ty)].cartedrapeaux;
  auto marque = [&](auto&& soi, int32_t a, int32_t b, int32_t venu) -> void {
    const int32_t p = indice(a, b);
    pionsmorts[p] = 1;
    tues[p] |= bittue;
    const int32_t n = taille();
    auto va = [&](int32_t na, int32_t nb, int32_t direction) {
      const int32_t q = indice(na, nb);
      if (goban[q] == goban[p] && pionsmorts[q] == 0) soi(soi, na, nb, direction);
    };
    if (venu != 3 && a < n) va(a + 1, b, 1);
    if (venu != 1 && a > 1) va(a - 1, b, 3);
    if (venu != 4 && b < n) va(a, b + 1, 2);
    if (venu != 2 && b > 1) va(a, b - 1, 4);
  };
  marque(marque, x, y, depuis);
}

void vieregionfermeevoisines(const TCarte& mortsavant, const TCarte& reference, TPlateau& goban,
                             uint8_t couleur, int32_t& resultat, int32_t x, int32_t y,
                             int32_t prises) {
  // The colour is the trial stone's: a point without such a stone is no trial move.
  if (x == 0 || goban[indice(x, y)] != couleur) return;
  const int32_t p = indice(x, y);
  const uint8_t autre = autrecouleur(couleur);
  const bool ordi = couleur == couleurordi;
  TAnalyses& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
  const TCarte& referencetue = ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue;

  // 1. The chains the reader must take as dead.
  TCarte chainesmortes = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] != vide && carteyeux[q] == 0 &&
        (pionsmorts[q] != 0 || (reference[q] != 0 && goban[q] != couleur)))
      chainesmortes[q] = 1;
  // A lone stone in atari that took one stone leaves a ko on the captured point.
  TPoint ko;
  const std::span<const TPoint> voisins = tablevoisins[p].points();
  if (prises == 1 && infochaines[p].pierres == 1 && infochaines[p].libertes == 1)
    for (const TPoint& v : voisins)
      if (goban[indice(v.x, v.y)] == vide) ko = v;

  // 2. The enemy stones next to the new chain and next to its liberties.
  TListeChaine libertes;
  TListePlateau ennemis;
  TCarte vus = cartezero;
  libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
  for (int32_t i = 1; i <= libertes.nombre(); ++i) {
    const int32_t l = indice(libertes[i].x, libertes[i].y);
    for (const TPoint& v : tablevoisins[l].points()) {
      const int32_t q = indice(v.x, v.y);
      if (goban[q] == autre && pionsmorts[q] == 0) ajoutecoup(v.x, v.y, ennemis);
    }
  }

  // 3. The work list.
  TListePlateau liste;
  TCarte traitees = cartezero;
  if ((infochaines[p].libertes != 1 || ko.x != 0) && pionsmorts[p] == 0) {
    marquelachaine(goban, traitees, x, y, 0);
    liste.ajoute(x, y);
  }
  for (int32_t i = 1; i <= ennemis.nombre(); ++i) {
    const TPoint e = ennemis[i];
    const int32_t q = indice(e.x, e.y);
    if (pionsmorts[q] != 0 || carteyeux[q] != 0 || traitees[q] != 0) continue;
    marquelachaine(goban, traitees, e.x, e.y, 0);
    liste.ajoute(e.x, e.y);
  }

  std::array<TPlateau, 2> mursfermes{};
  std::array<uint8_t, 2> mursfermesfaits{0, 0};
  TCarte region{};
  auto lit = [&](const TCarte& connus, int32_t a, int32_t b, const TPoint& interet,
                 uint8_t testseul) {
    const uint8_t c = goban[indice(a, b)];
    return vieregionfermee(goban, mursfermes[c], mursfermesfaits[c], connus, region, chainesmortes,
                           a, b, couleur, ko, interet, testseul);
  };

  // 4. Chains the mover's records mark killed by enclosure: an enemy one that died with this
  // move brings the other chains of its region in; an own one that came back is read again.
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t q = indice(a, b);
      if (goban[q] == vide || traitees[q] != 0 || !marqueetue(analyses, q)) continue;
      if (goban[q] == autre && pionsmorts[q] != 0 && mortsavant[q] == 0) {
        if (lit(pionsmorts, a, b, coupnul, 1) == regionvit)
          ajoutechainesregion(goban, autre, traitees, liste, region);
        else
          marquelachaine(goban, traitees, a, b, 0);
      } else if (pionsmorts[q] == 0 && mortsavant[q] != 0) {
        marquelachaine(goban, traitees, a, b, 0);
        liste.ajoute(a, b);
      }
    }

  // 5. The work list, which grows while it is read.
  const TCarte connusmorts = pionsmorts;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint e = liste[i];
    const int32_t q = indice(e.x, e.y);
    if (pionsmorts[q] != 0) continue;
    const int32_t r = lit(connusmorts, e.x, e.y, TPoint{x, y}, 0);
    const bool tueeavant = mortsavant[q] != 0 && marqueetue(analyses, q);
    if (r == regionmeurt || (r == regionhorsinteret && tueeavant)) {
      if (goban[q] == autre && referencetue[q] == 0) {
        analyses[p].cartedrapeaux[p] |= bittue;
        marquemortetuee(goban, x, y, 0, e.x, e.y);
      } else {
        marquemortedirecte(goban, e.x, e.y, 0);
      }
      resultat = 1;
    }
    if (r == regionmeurt) {
      ajoutechainesregion(goban, goban[q], traitees, liste, region);
    } else if ((r == regionnonanalysee || r == regionvit) && tueeavant &&
               gobancourant[q] == couleur) {
      revivechainesregion(goban, couleur, traitees, ko, liste, region, analyses);
    }
  }
}

}  // namespace moteur
