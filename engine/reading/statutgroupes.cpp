// The whole-board group life pass: every undecided chain is read in its region
// (viechaineregion.cpp), the dead flags follow the verdicts, and the stones left undecided
// beside chains found alive take status 1, or -6 where undecided groups of both colours face
// each other in one area. Chains the last move did not reach keep what the criteria pass
// saved for them, and some dead flags the pass took back are put back (see step 7).

#include "engine/reading/statutgroupes.h"

#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

bool pierreseuleenatari(const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  if (infochaines[i].libertes != 1) return false;
  return !pas::quatrevoisins(
      x, y, [&](int32_t nx, int32_t ny, int32_t) { return goban[indice(nx, ny)] == goban[i]; });
}

struct TZoneMixte {
  const TPlateau& goban;
  TCarteEntiers& statuts;
  TCarteEntiers& numeros;
  int32_t numero;
  bool noir = false, blanc = false;
  bool propre = true;  // every dead-flagged stone touched is a single stone in atari
};

void zonemixterec(TZoneMixte& z, int32_t x, int32_t y, int32_t depuis) {
  const int32_t i = indice(x, y);
  z.numeros[i] = z.numero;
  if (z.goban[i] != vide && z.statuts[i] < 0) {
    z.statuts[i] = 1;
    (z.goban[i] == noir ? z.noir : z.blanc) = true;
  }
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t j = indice(nx, ny);
    if (z.numeros[j] != 0) return false;
    if (z.goban[j] != vide && pionsmorts[j] != 0) {
      if (!pierreseuleenatari(z.goban, nx, ny)) z.propre = false;
      return false;
    }
    if (z.goban[j] == vide || z.statuts[j] < 0) zonemixterec(z, nx, ny, d);
    return false;
  });
}

}  // namespace

bool zonemixte(const TPlateau& goban, TCarteEntiers& statuts, TCarteEntiers& numeros,
               int32_t numero, int32_t x, int32_t y) {
  TZoneMixte z{goban, statuts, numeros, numero, false, false, true};
  zonemixterec(z, x, y, 0);
  return z.propre && z.noir && z.blanc;
}

void statutgroupes(TPlateau& goban, TCarteEntiers& statuts, const TCarteEntiers& statutsprecedents,
                   const TCarte& mortssauves, int32_t x, int32_t y, int32_t& drapeau,
                   uint8_t couleur) {
  // 1. M: 1 read, 2 undecided under state -1, 4 untouched by the last move.
  statutchainecouleur = 1;
  pionsmortsavantstatut = mortssauves;
  const TCarte D0 = pionsmorts;
  const TCarteEntiers S0 = statuts;
  TCarte M = cartezero;
  const int32_t n = taille();
  auto partout = [&](auto&& f) {
    for (int32_t a = 1; a <= n; ++a)
      for (int32_t b = 1; b <= n; ++b) f(a, b, indice(a, b));
  };

  // 2. Every undecided chain.
  bool vivantnoir = false, vivantblanc = false, horsregion = false, indecisgardes = false;
  partout([&](int32_t i, int32_t j, int32_t p) {
    if (goban[p] == vide || M[p] != 0 || statuts[p] >= 0) return;
    const TPoint dernier = x != 0 && statuts[p] == statutsprecedents[p] ? TPoint{x, y} : coupnul;
    switch (viechaineregion(statuts, goban, i, j, couleur, dernier)) {
      case chaineindecise:
        indecisgardes = indecisgardes || etatstatutchaines == -1;
        marquelachainevaleur(goban, M, etatstatutchaines == -1 ? 2 : 1, i, j, 0);
        break;
      case chainevit:
        marquevivante(goban, M, i, j, 0);
        drapeau = 1;
        (goban[p] == noir ? vivantnoir : vivantblanc) = true;
        break;
      case chainemeurt:
        if (pionsmorts[p] != 0) {
          marquelachaine(goban, M, i, j, 0);
        } else {
          marquemorte(goban, M, i, j, 0);
          drapeau = 1;
        }
        break;
      default:
        marquelachainevaleur(goban, M, 4, i, j, 0);
        horsregion = true;
        break;
    }
  });

  // 3, 4.
  if (horsregion)
    partout([&](int32_t, int32_t, int32_t p) {
      if (M[p] != 4) return;
      statuts[p] = statutchainesentiers[p];
      pionsmorts[p] = pionsmortscritereordi[p];
    });
  if (indecisgardes)
    partout([&](int32_t, int32_t, int32_t p) {
      if (M[p] == 2 && statuts[p] == -1) pionsmorts[p] = 0;
    });

  // 5, 6. The undecided stones beside the living chains.
  if (!vivantnoir && !vivantblanc) return;
  if (vivantnoir != vivantblanc) {
    partout([&](int32_t, int32_t, int32_t p) {
      if (goban[p] != vide && statuts[p] < 0 && pionsmorts[p] == 0) statuts[p] = 1;
    });
  } else {
    TCarteEntiers numeros = cartenulleentiers;
    int32_t numero = 0;
    partout([&](int32_t i, int32_t j, int32_t p) {
      if (goban[p] == vide || statuts[p] >= 0 || pionsmorts[p] != 0 || M[p] != 1 || numeros[p] != 0)
        return;
      ++numero;
      if (!zonemixte(goban, statuts, numeros, numero, i, j)) return;
      partout([&](int32_t, int32_t, int32_t q) {
        if (numeros[q] == numero && goban[q] != vide && statuts[q] == 1) statuts[q] = -6;
      });
    });
  }

  // 7. Dead flags this pass took back, put back where the caller's own analysis holds.
  if (etatstatutchaines == -1) return;
  auto remetmorte = [&](int32_t p) {
    pionsmorts[p] = 1;
    statuts[p] = S0[p];
  };
  auto reprise = [&](int32_t p) {
    return goban[p] != vide && statuts[p] == 1 && D0[p] != 0 && pionsmorts[p] == 0;
  };
  if (x == 0) {
    partout([&](int32_t, int32_t, int32_t p) {
      if (!reprise(p)) return;
      pionsmortsstatutgroupes[p] = 1;
      if (goban[p] == couleur) remetmorte(p);
    });
    return;
  }
  partout([&](int32_t, int32_t, int32_t p) {
    if (!reprise(p) || gobancourant[p] == vide) return;
    if (goban[p] == couleurordi) {
      if (statutchainesentiers[p] != -6 &&
          (pionsmortscritereordi[p] == 0 || pionsmortsstatutgroupes[p] != 0))
        remetmorte(p);
    } else if (pionsmortsstatutgroupes[p] == 0 && pionsmortscritereordi[p] == 0) {
      remetmorte(p);
    }
  });
  const int32_t d = indice(x, y);
  if (goban[d] == couleurordi && reprise(d) && pointouvoisinmort(goban, couleurordi, x, y))
    remetmorte(d);
}

}  // namespace moteur
