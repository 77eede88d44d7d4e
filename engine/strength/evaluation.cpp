// Position scores of the look-ahead.

#include "engine/strength/evaluation.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/influence.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::autrecouleur;
using force::chaquepoint;
using force::surplateau;

namespace {

// The common divisor of the territory scores: deeper nodes weigh their territory less.
int32_t diviseurprofondeur(int32_t profondeur) {
  if (profondeur <= 0) return 1;
  if (profondeur == 1) return 2;
  if (profondeur == 2) return 3;
  if (profondeur <= 4) return 4;
  if (profondeur <= 6) return 5;
  return 6;
}

// What one chain in atari costs its owner: 10 per live stone when a ladder catches it, else 4,
// or 10 when its owner is not the colour to move.
int32_t termechaineenatari(TPlateau& goban, uint8_t couleurnoeud, int32_t x, int32_t y) {
  const uint8_t chasse = goban[indice(x, y)];
  TPoint liberte{};
  int32_t vivantes = 0;
  uint8_t atari = 0;
  TCarte vus = cartezero;
  chaineseulelibertevivantes(goban, liberte, vivantes, vus, x, y, 0, atari);
  if (vivantes == 0) return 0;
  const int32_t fuite = 4 + (couleurnoeud != chasse ? 6 : 0);
  if (atari != 0 || liberte.x == 0) return fuite;
  // The ladder reader takes a stone that touches an unmarked friendly stone for a connection
  // out of the ladder: the chased chain itself must be marked, or every ladder escapes.
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, x, y, 0);
  uint8_t chasseur = autrecouleur(chasse);
  uint8_t chassee = chasse;
  int32_t resultat = 0;
  lectureescalier(chaine, goban, chasseur, chassee, liberte.x, liberte.y, resultat);
  return resultat == 1000 ? 10 * vivantes : fuite;
}

// Region fills over empty and dead points from every empty point not yet in `regions`: the
// size of each region that living stones of one colour alone border, with that colour.
template <class F>
void regionsproprietaires(const TPlateau& goban, TCarte& regions, F&& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] != vide || regions[i] != 0) return false;
    int32_t nombre = 0, etat = 0;
    uint8_t proprietaire = vide;
    zoneproprietaire(nombre, etat, proprietaire, goban, regions, x, y, 0);
    if (etat == 1) f(proprietaire, nombre);
    return false;
  });
}

// The shape score shared by evalpositionformes and evalpositioncalcul.
int32_t scoreformes(int32_t nombre, TListe liste, const TPlateau& goban, uint8_t couleurnoeud,
                    uint8_t camp) {
  const uint8_t c = autrecouleur(camp);
  TCarte formes = cartezero;
  marquepetitsgroupes(nombre, liste, goban, formes, c);
  int32_t bords = 0;
  comptebordsfaibles(bords, formes, goban, c, camp);
  int32_t score = -5 * bords;
  regionsproprietaires(goban, formes, [&](uint8_t proprietaire, int32_t points) {
    if (proprietaire == camp) score += 5 * points;
  });
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (goban[i] == c && pionsmorts[i] != 0) score += 10;
    return false;
  });
  return camp == couleurnoeud ? score : -score;
}

}  // namespace

int32_t evalpionsetescaliers(TPlateau& goban, uint8_t camp, uint8_t couleurnoeud) {
  int32_t score = 0;
  int32_t chaines[2] = {0, 0};
  int32_t libertes[2] = {0, 0};
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    const uint8_t v = goban[i];
    if (v == vide) return false;
    int32_t terme = 0;
    if (pionsmorts[i] != 0) terme += 10;
    // A 2 x 2 block counts once, at its stone of largest x and y.
    if (x > 1 && y > 1 && goban[indice(x, y - 1)] == v && goban[indice(x - 1, y)] == v &&
        goban[indice(x - 1, y - 1)] == v)
      terme += 4;
    if (infochaines[i].pierres != 0) {  // the chain's head: each chain counted once
      ++chaines[v];
      libertes[v] += infochaines[i].libertes;
      if (infochaines[i].libertes == 1)
        terme += termechaineenatari(goban, couleurnoeud, x, y);
      else if (infochaines[i].libertes == 2)
        terme += 2;
    }
    score += v == camp ? -terme : terme;
    return false;
  });
  const uint8_t o = autrecouleur(camp);
  if (chaines[camp] == 0 || chaines[o] == 0) return score;
  return score + libertes[camp] / chaines[camp] + chaines[camp] - libertes[o] / chaines[o] -
         chaines[o];
}

int32_t evalposition(TPlateau& goban, uint8_t camp, uint8_t couleurnoeud, int32_t x, int32_t y) {
  const TCarte sauves = pionsmorts;
  const uint8_t complet = niveauaumoins3 != 0 ? 1 : 0;
  int32_t morts = 0;
  if (x != 0 && goban[indice(x, y)] != couleurnoeud)
    statutchaine(morts, goban, 0, x, y, complet, vide);
  else
    statutchaine(morts, goban, 0, 0, 0, complet, vide);
  int32_t score = 0;
  TCarte regions = cartezero;
  regionsproprietaires(goban, regions, [&](uint8_t proprietaire, int32_t points) {
    score += proprietaire == camp ? points : -points;
  });
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (goban[i] != vide && pionsmorts[i] != 0) score += goban[i] == camp ? -10 : 10;
    return false;
  });
  // The analysis only flags stones; putting the map back in every case leaves nothing behind.
  pionsmorts = sauves;
  return score;
}

int32_t evalpositionformes(int32_t nombre, TListe liste, TPlateau& goban, uint8_t couleurnoeud,
                           uint8_t camp) {
  const TCarte sauves = pionsmorts;
  // The analysis reads the dead map before it from `carteyeuxstatut`, which the search keeps
  // for its own use: lend it and put it back.
  const TCarte yeuxstatut = carteyeuxstatut;
  carteyeuxstatut = pionsmorts;
  int32_t trouve = 0;
  statutchainevariante(autrecouleur(camp), camp, trouve, goban, 0, 0, 0,
                       niveauaumoins3 != 0 ? 1 : 0);
  const int32_t score = scoreformes(nombre, liste, goban, couleurnoeud, camp);
  carteyeuxstatut = yeuxstatut;
  pionsmorts = sauves;
  return score;
}

int32_t evalpositioncalcul(int32_t nombre, TListe liste, const TPlateau& goban,
                           uint8_t couleurnoeud, uint8_t camp) {
  return scoreformes(nombre, liste, goban, couleurnoeud, camp);
}

void termepionsenatari(int32_t& score, const TPlateau& goban, uint8_t camp, uint8_t couleur) {
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] != couleur || infochaines[i].pierres == 0 || infochaines[i].libertes != 1 ||
        pionsmorts[i] != 0)
      return false;
    const int32_t valeur = 10 * infotaillechaine(goban, x, y);
    score += couleur == camp ? -valeur : valeur;
    return false;
  });
}

int32_t scorelignesterritoire(const TPlateau& goban, int32_t x, int32_t y, int32_t distance,
                              int32_t profondeur, uint8_t couleur) {
  if (profondeur <= 2)
    return scoreinfluenceterritoire(goban, distance > 4 ? 4 : 3, profondeur, couleur);
  constexpr int32_t dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  int32_t somme = 0;
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t pas = 1; pas <= distance; ++pas) {
      const int32_t px = x + pas * dx[k], py = y + pas * dy[k];
      if (!surplateau(px, py)) break;
      const int32_t i = indice(px, py);
      if (goban[i] != vide && pionsmorts[i] == 0) break;
      const uint8_t proprietaire = proprietairepoint(goban, px, py, distance);
      if (proprietaire == couleur)
        ++somme;
      else if (proprietaire != vide)
        --somme;
    }
  return somme / diviseurprofondeur(profondeur);
}

int32_t scoreinfluenceterritoire(const TPlateau& goban, int32_t rayon, int32_t profondeur,
                                 uint8_t couleur) {
  TPlateau copie = goban;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (copie[i] != vide && pionsmorts[i] != 0) copie[i] = vide;
    return false;
  });
  TCarteEntiers influence;
  diffusioninfluence(copie, influence, rayon);
  int32_t positifs = 0, negatifs = 0;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (copie[i] != vide) return false;
    if (influence[i] > 0) ++positifs;
    if (influence[i] < 0) ++negatifs;
    return false;
  });
  const int32_t valeur = couleur == noir ? positifs - negatifs : negatifs - positifs;
  return valeur / diviseurprofondeur(profondeur);
}

void comptebordsfaibles(int32_t& nombre, TCarte& formes, const TPlateau& goban, uint8_t c1,
                        uint8_t c2) {
  const int32_t n = taille();
  const auto vivante = [&](int32_t x, int32_t y, uint8_t couleur) {
    if (!surplateau(x, y)) return false;
    const int32_t i = indice(x, y);
    return goban[i] == couleur && pionsmorts[i] == 0;
  };
  // Each edge as (edge point, one step inside) for position k along it.
  const auto teste = [&](int32_t x, int32_t y, int32_t ix, int32_t iy) {
    if (goban[indice(x, y)] != vide || !vivante(x + ix, y + iy, c1)) return;
    const int32_t ax = iy != 0 ? 1 : 0, ay = ix != 0 ? 1 : 0;  // along the edge
    if (vivante(x + ax, y + ay, c2) || vivante(x - ax, y - ay, c2) ||
        vivante(x + ax + ix, y + ay + iy, c2) || vivante(x - ax + ix, y - ay + iy, c2)) {
      formes[indice(x, y)] = 1;
      ++nombre;
    }
  };
  for (int32_t k = 2; k <= n - 1; ++k) {
    teste(1, k, 1, 0);
    teste(n, k, -1, 0);
    teste(k, 1, 0, 1);
    teste(k, n, 0, -1);
  }
}

}  // namespace moteur
