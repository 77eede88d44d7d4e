// Dead flags around a trial move: the chains near the move are judged again with the escape
// detection, and their flags in `pionsmorts` set or cleared chain by chain. Cheaper than the
// capture/escape reading, which is why the principal search uses it after each trial move.

#include <algorithm>

#include "engine/board/jeu.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/reading/prenables.h"

namespace moteur {

namespace {

// Sets (mort = 1) or clears the flags of the stones marked in `pierres`; true when one changed.
bool drapeauxchaine(const TCarte& pierres, uint8_t mort) {
  bool change = false;
  for (int32_t i = 0; i < 361; ++i)
    if (pierres[i] != 0 && pionsmorts[i] != mort) {
      pionsmorts[i] = mort;
      change = true;
    }
  return change;
}

}  // namespace

void analysechaine(TPlateau& goban, int32_t& change, int32_t profondeur, int32_t mode,
                   int32_t rayon, int32_t maxlibs, int32_t py, int32_t px, int32_t y, int32_t x) {
  change = 0;
  const int32_t n = taille();
  const int32_t pm = indice(x, y);
  const uint8_t c = goban[pm];
  const uint8_t o = c == noir ? blanc : noir;
  const int32_t l = infochaines[pm].libertes;
  static TCarte regles;  // stones settled in this call
  regles = cartezero;
  TCarte chainejouee = cartezero;
  marquelachaine(goban, chainejouee, x, y, 0);

  // 1. The moved chain is too free to be dead.
  if (pionsmorts[pm] != 0 && l > maxlibs) {
    marquevivante(goban, regles, x, y, 0);
    change = 1;
  }
  // 2. Enemy chains put in atari: the friendly chains touching them come back to life.
  if (l > 1) {
    const TListeVoisins& voisins = tablevoisins[pm];
    for (int32_t k = 1; k <= voisins.nombre(); ++k) {
      const TPoint v = voisins[k];
      const int32_t i = indice(v.x, v.y);
      if (goban[i] == vide) {
        affichecartedebug(goban, "bug analis chai 1");
        continue;
      }
      if (goban[i] == c || infochaines[i].libertes != 1) continue;
      TListeChaine amies;
      TCarte vus = cartezero;
      chaineennemisadjacents(goban, amies, vus, v.x, v.y, 0);
      for (int32_t j = 1; j <= amies.nombre(); ++j) {
        const int32_t s = indice(amies[j].x, amies[j].y);
        if (pionsmorts[s] != 0 && infochaines[s].libertes > 1 && regles[s] == 0) {
          marquevivante(goban, regles, amies[j].x, amies[j].y, 0);
          change = 1;
        }
      }
    }
  }
  // 3. The moved chain in atari: the opponent takes it for the rest of the analysis.
  TPoint prise{};
  TListeChaine captures;
  if (l == 1) {
    TCarte vus = cartezero;
    chainepremiereliberte(goban, prise, vus, x, y, 0);
    if (prise.x != 0) {
      jouecoupsansinfochaines(captures, goban, prise.x, prise.y, o, c);
      if (captures.nombre() == 0) affichecartedebug(goban, "bug analis chai 1");
      if (goban[indice(prise.x, prise.y)] == o) {
        int32_t pierres = 0, libertes = 0;
        TCarte vus2 = cartezero;
        chaineatarietpierres(pierres, goban, libertes, vus2, prise.x, prise.y, 0);
        if (libertes == 1) {
          if (pierres == 1) {
            regles[indice(prise.x, prise.y)] = 1;
          } else {
            int32_t atari = 0;
            TListeChaine liste;
            TCarte vus3 = cartezero;
            chainepierresetvoisinatari(goban, atari, liste, vus3, prise.x, prise.y, 0);
            for (int32_t j = 1; j <= liste.nombre(); ++j) {
              const int32_t s = indice(liste[j].x, liste[j].y);
              const uint8_t voulu = atari != 0 ? 0 : 1;
              if (pionsmorts[s] != voulu) {
                pionsmorts[s] = voulu;
                change = 1;
              }
            }
          }
        }
      } else {
        prise = TPoint{};  // refused: nothing to take back
      }
    }
  }

  // 4. The windows: first the extra point, then the square around the move.
  auto passe = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    if (mode == 1) {
      TCarte vus = cartezero;
      for (int32_t i = x0; i <= x1; ++i)
        for (int32_t j = y0; j <= y1; ++j) {
          const int32_t p = indice(i, j);
          if (goban[p] != c || infochaines[p].libertes != 1 || vus[p] != 0) continue;
          marquemorte(goban, vus, i, j, 0);
          change = 1;
        }
    }
    for (int32_t i = x0; i <= x1; ++i)
      for (int32_t j = y0; j <= y1; ++j) {
        const int32_t s = indice(i, j);
        if (goban[s] == vide || carteyeux[s] != 0 || regles[s] != 0 ||
            infochaines[s].libertes > maxlibs)
          continue;
        uint8_t cs = goban[s];
        uint8_t os = cs == noir ? blanc : noir;
        TListeChaine libertes, ennemis;
        TCarte vus = cartezero;
        libertesetvoisinsadverses(goban, libertes, ennemis, vus, i, j, 0);
        TCarte pierres = cartezero;
        marquelachaine(goban, pierres, i, j, 0);
        bool vivante = false;
        for (int32_t k = 0; k < 361; ++k)
          if (pierres[k] != 0) {
            regles[k] = 1;
            if (carteyeux[k] != 0) vivante = true;
          }
        if (!vivante && libertes.nombre() > 1 && deuxlibertesinjouables(libertes, goban, os, cs))
          vivante = true;
        if (!vivante)
          for (int32_t k = 1; k <= ennemis.nombre() && !vivante; ++k)
            if (infochaines[indice(ennemis[k].x, ennemis[k].y)].libertes == 1) vivante = true;
        int32_t verdict = 0;
        if (!vivante) {
          if (cs == c && (chainejouee[s] != 0 || mode == 1)) {
            if (libertes.nombre() == 1)
              verdict = 1000;
            else
              detectfuiteadverse(goban, os, cs, verdict, i, j, profondeur, maxlibs);
          } else {
            TCarte chaine = pierres;
            lancedetectfuite(libertes, chaine, goban, os, cs, verdict, 1, profondeur, maxlibs);
          }
        }
        if (drapeauxchaine(pierres, verdict == 1000 ? 1 : 0)) change = 1;
      }
  };
  if (px != 0) passe(px, px, py, py);
  passe(std::max(x - rayon, 1), std::min(x + rayon, n), std::max(y - rayon, 1),
        std::min(y + rayon, n));

  // 5. The taken chain goes back, dead.
  if (prise.x != 0) {
    const int32_t p = indice(prise.x, prise.y);
    goban[p] = vide;
    pionsmorts[p] = 0;
    for (int32_t k = 1; k <= captures.nombre(); ++k) {
      const int32_t s = indice(captures[k].x, captures[k].y);
      goban[s] = c;
      if (pionsmorts[s] == 0) {
        pionsmorts[s] = 1;
        change = 1;
      }
    }
  }
}

}  // namespace moteur
