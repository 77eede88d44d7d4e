// The local Monte-Carlo life test and its enclosure bonus.

#include "engine/strength/montecarlo.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "engine/board/chaines.h"
#include "engine/board/hasard.h"
#include "engine/board/murs.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"

namespace moteur {

namespace {

std::span<const TPoint> voisinsde(int32_t p) { return tablevoisins[p].points(); }

// Calls f(nx, ny, direction) for the neighbours in the floods' order, (x+1, y), (x-1, y),
// (x, y+1), (x, y-1), never back the way the flood came, never off the board; stops when f
// returns true.
template <class F>
void voisinsflood(int32_t x, int32_t y, int32_t depuis, F&& f) {
  const int32_t n = taille();
  if (depuis != 3 && x < n && f(x + 1, y, 1)) return;
  if (depuis != 1 && x > 1 && f(x - 1, y, 3)) return;
  if (depuis != 4 && y < n && f(x, y + 1, 2)) return;
  if (depuis != 2 && y > 1) f(x, y - 1, 4);
}

bool chaine(int32_t p) { return infochaines[p].libertes != 0; }

// Marks the stones connected to (x, y) that hold a chain and the same content.
void marquechaineexistanterec(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                              int32_t depuis) {
  const int32_t p = indice(x, y);
  vus[p] = 1;
  voisinsflood(x, y, depuis, [&](int32_t a, int32_t b, int32_t d) {
    const int32_t q = indice(a, b);
    if (vus[q] == 0 && chaine(q) && goban[q] == goban[p])
      marquechaineexistanterec(goban, vus, a, b, d);
    return false;
  });
}

void comptegroupemontecarlorec(int32_t& liens, int32_t& aire, const TPlateau& goban, TCarte& vus,
                               int32_t x, int32_t y, int32_t depuis) {
  const int32_t p = indice(x, y);
  vus[p] = 1;
  const uint8_t e = autrecouleur(goban[p]);
  if (carteterritoire[p] == e || carteinfluence[p] == e)
    aire += 5;
  else if (depuis != 0 && carteterritoire[p] == vide && carteinfluence[p] == vide)
    aire += 1;
  voisinsflood(x, y, depuis, [&](int32_t a, int32_t b, int32_t d) {
    const int32_t q = indice(a, b);
    if (vus[q] != 0) return false;
    if (goban[q] != goban[p]) {
      vus[q] = 1;
    } else if (!chaine(q)) {
      comptegroupemontecarlorec(liens, aire, goban, vus, a, b, d);
    } else {
      // A friendly chain of the position, counted once and not walked for ground.
      if (pionsmorts[q] == 0)
        ++liens;
      else
        aire += 5;
      marquechaineexistanterec(goban, vus, a, b, d);
    }
    return false;
  });
}

// Whether the enemy chain through (x, y) reaches the enemy's territory through anything but
// the own colour's living walls (own stones in atari let it through) and own territory.
void chaineatteintterritoirerec(int32_t& resultat, uint8_t ennemi, uint8_t propre,
                                const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                                int32_t depuis) {
  const int32_t p = indice(x, y);
  vus[p] = 1;
  if (carteterritoire[p] == ennemi) {
    resultat = 1000;
    return;
  }
  voisinsflood(x, y, depuis, [&](int32_t a, int32_t b, int32_t d) {
    const int32_t q = indice(a, b);
    if (vus[q] == 0 && (goban[q] != propre || infochaines[q].libertes == 1) &&
        carteterritoire[q] != propre)
      chaineatteintterritoirerec(resultat, ennemi, propre, goban, vus, a, b, d);
    return resultat == 1000;
  });
}

// The entries of the caller's list followed by (x, y), without writing into the list.
template <class F>
void pourchaqueentree(TListe liste, int32_t x, int32_t y, F&& f) {
  for (int32_t i = 1; i <= liste.nombre(); ++i)
    if (f(liste[i])) return;
  f(TPoint{x, y});
}

}  // namespace

void comptegroupemontecarlo(int32_t& liens, int32_t& aire, const TPlateau& goban, int32_t x,
                            int32_t y) {
  liens = 0;
  aire = 0;
  TCarte vus = cartezero;
  comptegroupemontecarlorec(liens, aire, goban, vus, x, y, 0);
}

void remplissagealeatoire(TPlateau& goban, TListeFenetre liste, uint8_t propre, uint8_t ennemi) {
  int32_t n = liste.nombre();
  auto tire = [&](uint8_t couleur) {
    const int32_t i = tirage(n);  // 1..n
    goban[indice(liste[i].x, liste[i].y)] = couleur;
    liste[i] = liste[n];
    --n;
  };
  while (n > 2) {
    tire(ennemi);
    tire(propre);
  }
  for (int32_t i = 1; i <= n; ++i) goban[indice(liste[i].x, liste[i].y)] = ennemi;
}

bool voisinsdansethorszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  bool dedans = false;
  bool dehors = false;
  for (const TPoint& v : voisinsde(indice(x, y))) {
    const int32_t q = indice(v.x, v.y);
    if (goban[q] != couleur) continue;
    (carteterritoire[q] == couleur ? dedans : dehors) = true;
  }
  return dedans && dehors;
}

int32_t bonusencerclement(TListe liste, const TPlateau& goban, int32_t x, int32_t y,
                          int32_t& sortie) {
  const uint8_t propre = goban[indice(x, y)];
  const uint8_t e = autrecouleur(propre);
  bool dedans = false;
  bool dehors = false;
  pourchaqueentree(liste, x, y, [&](const TPoint& pt) {
    for (const TPoint& v : voisinsde(indice(pt.x, pt.y))) {
      const int32_t q = indice(v.x, v.y);
      if (goban[q] == e) (carteterritoire[q] == e ? dedans : dehors) = true;
    }
    return dedans && dehors;
  });
  if (!dedans || !dehors) return 0;

  TPlateau ferme = goban;
  fermeturemurs(1, ferme, propre, e);
  TCarte comptees = cartezero;
  pourchaqueentree(liste, x, y, [&](const TPoint& pt) {
    const uint8_t couleurp = goban[indice(pt.x, pt.y)];
    for (const TPoint& v : voisinsde(indice(pt.x, pt.y))) {
      const int32_t q = indice(v.x, v.y);
      if (comptees[q] != 0 || goban[q] != e || carteterritoire[q] != vide) continue;
      int32_t atteint = 0;
      TCarte vus = cartezero;
      chaineatteintterritoirerec(atteint, e, couleurp, ferme, vus, v.x, v.y, 0);
      if (atteint == 1000) continue;
      int32_t pierres = 0;
      comptepierreschaine(pierres, goban, comptees, v.x, v.y, 0);
      sortie += 15 * pierres;
    }
    return false;
  });
  return 15;
}

int32_t testviemontecarlo(TListe liste, uint8_t liees, uint8_t cote, uint8_t invasion,
                          TPlateau& goban, int32_t& sortie, int32_t x, int32_t y, int32_t rayon) {
  // The window list holds a window of half-size 4 at most.
  assert(rayon <= rayonmontecarlomax);
  rayon = std::clamp(rayon, 0, rayonmontecarlomax);
  const int32_t p = indice(x, y);
  const int32_t remplissages = niveaureel == 1 ? 100 : 500;
  const uint8_t c = goban[p];
  if (c == vide) return 0;  // no stone: no colour to fill for
  const uint8_t e = autrecouleur(c);
  const bool attaque = invasion != 0 && ((strategiecourante == 0 && cote == 1) ||
                                         (strategiecourante == 1 && cote == 0));
  if (carteterritoire[p] == c) return 0;
  if (pionsmorts[p] != 0 && !attaque) return 0;

  const TPlateau gobanentree = goban;
  const TInfoChaines chainesentree = infochaines;
  const bool liee = liees != 0 && cote != 0 && pionsmorts[p] == 0;
  // A dead enemy chain in atari next to the stone is off the board and its point the stone's;
  // a live one makes the stone's empty neighbours its own (the stone takes it first).
  bool capture = false;
  for (const TPoint& v : voisinsde(p)) {
    const int32_t q = indice(v.x, v.y);
    if (goban[q] != e || infochaines[q].libertes != 1) continue;
    capture = true;
    if (pionsmorts[q] != 0) {
      enlevechaine(goban, v.x, v.y);
      goban[q] = c;
      capture = false;
    }
  }
  if (capture)
    for (const TPoint& v : voisinsde(p))
      if (goban[indice(v.x, v.y)] == vide) goban[indice(v.x, v.y)] = c;

  // From here on dead stones are judged by the computer's criteria pass.
  const TCarte mortsentree = pionsmorts;
  pionsmorts = pionsmortscritereordi;
  const TPlateau ajuste = goban;
  auto restaure = [&] {
    pionsmorts = mortsentree;
    infochaines = chainesentree;
    goban = gobanentree;
  };

  const int32_t n = taille();
  const int32_t xmin = std::max(x - rayon, 1);
  const int32_t xmax = std::min(x + rayon, n);
  const int32_t ymin = std::max(y - rayon, 1);
  const int32_t ymax = std::min(y + rayon, n);
  if (!capture && !attaque && !liee) {
    bool ami = false;
    for (int32_t a = xmin; a <= xmax && !ami; ++a)
      for (int32_t b = ymin; b <= ymax && !ami; ++b) {
        const int32_t q = indice(a, b);
        ami = q != p && goban[q] == c && pionsmorts[q] == 0;
      }
    if (!ami) {
      restaure();
      return 0;
    }
  }

  TListeFenetre fenetre;
  zonevidelistefenetre(fenetre, goban, xmin, xmax, ymin, ymax, x, y);
  int32_t sommeliens = 0;
  int32_t sommeaire = 0;
  for (int32_t k = 0; k < remplissages; ++k) {
    remplissagealeatoire(goban, fenetre, c, e);
    int32_t liens = 0;
    int32_t aire = 0;
    comptegroupemontecarlo(liens, aire, goban, x, y);
    if (liens > 0 || attaque || liee) {
      sommeliens += liens;
      sommeaire += aire;
    }
    goban = ajuste;
  }
  restaure();

  if (sommeliens < remplissages && !attaque && !liee) return 0;
  sortie = 0;
  return bonusencerclement(liste, goban, x, y, sortie) + sommeliens / remplissages +
         sommeaire / remplissages;
}

}  // namespace moteur
