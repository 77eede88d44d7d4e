// The territory and influence estimate.

#include "engine/board/territoire.h"

#include "engine/board/chaineliee.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/influence.h"
#include "engine/board/murs.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

// The colour's closed walls on `d`: the wall closing, then every empty region that meets only
// the colour is painted with it.
TPlateau mursfermes(const TPlateau& d, uint8_t couleur, uint8_t adversaire) {
  const int32_t n = taille();
  TPlateau w = d;
  fermeturemurs(0, w, couleur, adversaire);
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (w[i] != vide || vus[i] != 0) continue;
      TPlateau essai = w;
      uint8_t peint = 1;
      zonevideremplitcouleur(peint, couleur, essai, vus, x, y, 0);
      if (peint != 0) w = essai;
    }
  return w;
}

// Points of the closed walls `w` that are surrounded by the colour and were not its stones
// in `d`. Outside the opening and the final count, the colour to play gets none in the corner
// zones: its own corner walls are not yet secure while it still has to play there.
template <class F>
void pointssurs(const TPlateau& d, const TPlateau& w, uint8_t couleur, F&& marque) {
  const int32_t n = taille();
  const bool coinsexclus = estdebutpartie == 0 && couleurajouer == couleur && modecomptage == 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (w[i] != couleur || d[i] == couleur) continue;
      if (!voisinstousdecouleur2(w, couleur, x, y)) continue;
      if (coinsexclus && zonesdecoin[i] != 0) continue;
      marque(i);
    }
}

int32_t signede(uint8_t couleur) { return couleur == noir ? 1 : -1; }

}  // namespace

void estimeterritoireinfluence(TCarteEntiers& t, TCarteEntiers& f, uint8_t couleur, uint8_t partage,
                               const TPlateau& goban, int32_t& noirs, int32_t& blancs,
                               int32_t rayon) {
  const int32_t n = taille();
  // 1. Start values.
  noirs = 0;
  blancs = 0;
  f.fill(0);
  pionsmortsestimation = pionsmorts;

  // 2. Too few stones to judge anything.
  int32_t pierres = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] != vide) ++pierres;
  if (pierres <= 2) {
    t.fill(0);
    return;
  }

  // 3. The board without its dead stones and without the colour's stones in atari.
  TCarteEntiers s{};
  TPlateau d = goban;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pionsmorts[i] != 0 || (goban[i] == couleur && infochaines[i].libertes == 1)) d[i] = vide;
    }

  // 4-7. Secure points of each colour; a point secure for both is neutral.
  const TPlateau wnoir = mursfermes(d, noir, blanc);
  pointssurs(d, wnoir, noir, [&](int32_t i) { s[i] = 1; });
  const TPlateau wblanc = mursfermes(d, blanc, noir);
  pointssurs(d, wblanc, blanc, [&](int32_t i) { s[i] = s[i] == 0 ? -1 : 0; });

  // 8. Graded influence.
  plateauencarteinfluence(d, t, rayon);
  repetediffusioninfluence(t, rayon * (rayon - 1) + 1);

  // 9. Secure points override it; the first counts.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (s[i] != 0) t[i] = s[i];
      if (d[i] != vide) continue;
      if (t[i] > 0 && goban[i] != noir) ++noirs;
      if (t[i] < 0 && goban[i] != blanc) ++blancs;
    }

  // 10. Dead stones lying in their own colour's influence come back to life.
  {
    TCarte vus = cartezero;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (vus[i] != 0 || pionsmorts[i] == 0 || pionsmortsestimation[i] == 0) continue;
        if ((t[i] > 0 && goban[i] == noir) || (t[i] < 0 && goban[i] == blanc)) {
          if (revivepierresmortes(goban, t, x, y) == 0) marquelachaine(goban, vus, x, y, 0);
        }
      }
  }

  // 11. Territory next to weak stones is withdrawn; neutral points take the sign of the
  // territory they border.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide) continue;
      if (t[i] > 0) {
        if (voisinfragiledecouleur(goban, x, y, noir) != 0) {
          t[i] = 0;
          --noirs;
        }
        continue;
      }
      if (t[i] < 0) {
        if (voisinfragiledecouleur(goban, x, y, blanc) != 0) {
          t[i] = 0;
          --blancs;
        }
        continue;
      }
      // A withdrawn point stays out of the border: only points neutral from the start take
      // the sign of the territory next to them.
      const TListeVoisins& voisins = tablevoisins[i];
      for (int32_t k = 1; k <= voisins.nombre(); ++k) {
        const int32_t j = indice(voisins[k].x, voisins[k].y);
        if (goban[j] != vide) continue;
        if (t[j] > 0)
          f[i] = f[i] < 0 ? 0 : t[j];
        else if (t[j] < 0)
          f[i] = f[i] > 0 ? 0 : t[j];
      }
    }

  // 12. A border point that touches a stone of the other colour withdraws the territory next
  // to it, which becomes border in its turn.
  s = f;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (f[i] == 0) continue;
      const int32_t signe = f[i] > 0 ? 1 : -1;
      const uint8_t autre = f[i] > 0 ? blanc : noir;
      if (!voisindecouleur(d, autre, x, y)) continue;
      s[i] = 0;
      const TListeVoisins& voisins = tablevoisins[i];
      for (int32_t k = 1; k <= voisins.nombre(); ++k) {
        const int32_t j = indice(voisins[k].x, voisins[k].y);
        if (goban[j] != vide || t[j] * signe <= 0) continue;
        t[j] = 0;
        if (signe > 0)
          --noirs;
        else
          --blancs;
        s[j] = signe;
      }
    }
  f = s;

  // 13. Border points are claimed by the colour they border, unless a neighbour is neutral or
  // of the other side, or a stone of that colour still counted dead.
  s = f;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (f[i] == 0) continue;
      const int32_t signe = f[i] > 0 ? 1 : -1;
      const uint8_t couleurbord = f[i] > 0 ? noir : blanc;
      bool reclame = true;
      const TListeVoisins& voisins = tablevoisins[i];
      for (int32_t k = 1; k <= voisins.nombre() && reclame; ++k) {
        const int32_t j = indice(voisins[k].x, voisins[k].y);
        if (goban[j] == vide && t[j] * signe <= 0 && f[j] * signe <= 0) reclame = false;
        if (goban[j] == couleurbord && pionsmortsestimation[j] != 0) reclame = false;
      }
      if (!reclame) continue;
      t[i] = signe;
      if (signe > 0)
        ++noirs;
      else
        ++blancs;
      s[i] = 0;
    }
  f = s;

  // 14. The shared owner maps.
  if (partage != 0) remplitcartesterritoire(t, f, goban);
}

void rafraichitzones(const TPlateau& goban, uint8_t couleur) {
  TCarteEntiers t{};
  TCarteEntiers f{};
  int32_t noirs = 0;
  int32_t blancs = 0;
  estimeterritoireinfluence(t, f, couleur, 1, goban, noirs, blancs, rayoninfluence);
}

void remplitcartesterritoire(const TCarteEntiers& t, const TCarteEntiers& f,
                             const TPlateau& goban) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      carteterritoire[indice(x, y)] = vide;
      carteinfluence[indice(x, y)] = vide;
    }

  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t v = goban[i];
      if (v == vide) {
        if (t[i] > 0) marqueterritoirerec(goban, noir, vus, x, y, 0);
        if (t[i] < 0) marqueterritoirerec(goban, blanc, vus, x, y, 0);
        if (f[i] > 0) carteinfluence[i] = noir;
        if (f[i] < 0) carteinfluence[i] = blanc;
      } else if (pionsmorts[i] != 0) {
        if (v == blanc && t[i] > 0) marqueterritoirerec(goban, noir, vus, x, y, 0);
        if (v == noir && t[i] < 0) marqueterritoirerec(goban, blanc, vus, x, y, 0);
      }
    }

  // The stones linked to a chain that owns territory share its owner.
  vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide || carteterritoire[i] != goban[i] || vus[i] != 0) continue;
      metlachainelieen2coupatest1(goban, vus, x, y);
    }
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide || vus[i] == 0) continue;
      if (carteterritoire[i] == vide && pionsmorts[i] == 0) carteterritoire[i] = goban[i];
    }
}

void marqueterritoirerec(const TPlateau& goban, uint8_t couleur, TCarte& vus, int32_t x, int32_t y,
                         int32_t depuis) {
  const int32_t i = indice(x, y);
  vus[i] = 1;
  if (pionsmorts[i] == 0) carteterritoire[i] = couleur;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t j = indice(nx, ny);
    if (vus[j] == 0 && goban[j] == couleur) marqueterritoirerec(goban, couleur, vus, nx, ny, d);
    return false;
  });
}

namespace {

// The flood of revivepierresmortes; false when it met the other colour.
struct Revie {
  const TPlateau& goban;
  const TCarteEntiers& t;
  uint8_t couleur;
  int32_t signe;
  TCarte vus = cartezero;

  bool entre(int32_t x, int32_t y, int32_t depuis) {
    vus[indice(x, y)] = 1;
    return !pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
      const int32_t j = indice(nx, ny);
      if (vus[j] != 0) return false;
      const uint8_t v = goban[j];
      if (v == vide) {
        if (t[j] == 0) return !entre(nx, ny, d);  // neutral: walk on
        vus[j] = 1;
        return t[j] * signe < 0;  // own influence stops the branch, the other's fails
      }
      if (pionsmorts[j] != 0) return !entre(nx, ny, d);  // dead stones are crossed
      vus[j] = 1;
      return v != couleur;  // an own living stone stops the branch, another fails
    });
  }
};

}  // namespace

uint8_t revivepierresmortes(const TPlateau& goban, const TCarteEntiers& t, int32_t x, int32_t y) {
  const uint8_t couleur = goban[indice(x, y)];
  Revie revie{goban, t, couleur, signede(couleur)};
  if (!revie.entre(x, y, 0)) return 0;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (revie.vus[i] != 0 && goban[i] == couleur && pionsmorts[i] != 0)
        pionsmortsestimation[i] = 0;
    }
  return 1;
}

uint8_t voisinfragiledecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return pas::quatrevoisins(x, y,
                            [&](int32_t nx, int32_t ny, int32_t) {
                              const int32_t j = indice(nx, ny);
                              if (goban[j] != couleur) return false;
                              return (infochaines[j].libertes == 1 && pionsmorts[j] == 0) ||
                                     pionsmortsestimation[j] != 0;
                            })
             ? 1
             : 0;
}

}  // namespace moteur
