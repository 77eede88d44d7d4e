// Random playouts for the Atari Go decision. Stones go down with the Atari Go play, which
// removes nothing: a playout ends at the first chain in atari of the side that just moved,
// since the other side captures it next.

#include "engine/atarigo/parties.h"

#include <algorithm>
#include <array>

#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/hasard.h"
#include "engine/board/jeu.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

using TListeVides = TListeCoords<361>;

struct TStatistiques {
  TCarteEntiers nbredeordiensebonnes{};
  TCarteEntiers partiesordi{};
  TCarteEntiers pourcentageordienseur{};
  TCarteEntiers nbredjoueurbonnes{};
  TCarteEntiers partiesjoueur{};
  TCarteEntiers pourcentageattaquant{};
  int32_t w1 = 0;  // playouts the computer won
  int32_t w2 = 0;  // the others
};

TStatistiques S;

inline int32_t idx(const TPoint& p) { return indice(p.x, p.y); }

// The index of (x, y) in the playout list, appending it when absent.
int32_t indicedanslaliste(TListeVides& liste, TPoint p) {
  for (int32_t i = 1; i <= liste.nombre(); ++i)
    if (liste[i] == p) return i;
  return liste.ajoute(p.x, p.y) ? liste.nombre() : 0;
}

// A random escape of the chain on (x, y): its liberties and the capture points next to it.
bool fuitealeatoire(const TPlateau& goban, TListeVides& liste, int32_t x, int32_t y,
                    int32_t& index) {
  TListeCoords<300> fuites;
  TCarte vus = cartezero;
  coupsfuite(goban, fuites, vus, x, y, 0);
  index = 0;
  if (fuites.nombre() == 0) return false;
  index = indicedanslaliste(liste, fuites[tirage(fuites.nombre())]);
  return index != 0;
}

// A random allowed escape of the computer's chains in atari; false when there is none.
bool fuiteautorisee(const TPlateau& goban, const TCarte& autorises, TListeVides& liste,
                    int32_t& index) {
  const int32_t n = taille();
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] == vide && !autorises[indice(x, y)]) vus[indice(x, y)] = 1;
  TListeCoords<300> fuites;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == couleurordi && infochaines[i].libertes == 1 && !vus[i])
        coupsfuite(goban, fuites, vus, x, y, 0);
    }
  index = 0;
  if (fuites.nombre() == 0) return false;
  index = indicedanslaliste(liste, fuites[tirage(fuites.nombre())]);
  return index != 0;
}

// The candidate selection of one half-exchange (see the header of this file).
int32_t choisitcandidat(const TPlateau& goban, const TListeVides& liste, uint8_t /*joueur*/,
                        uint8_t autre, bool restreint, const TCarte& autorises,
                        const TCarteEntiers& propre, const TCarteEntiers& adverse, bool enretard) {
  std::array<uint8_t, 362> marques{};
  int32_t maxpropre = -1000, maxadverse = -1000;
  const int32_t n = liste.nombre();
  for (int32_t i = 1; i <= n; ++i) {
    const TPoint p = liste[i];
    if (restreint && !autorises[idx(p)]) continue;
    if (!jouablesansatari(goban, autre, p.x, p.y)) continue;
    marques[static_cast<size_t>(i)] = 1;
    maxpropre = std::max(maxpropre, propre[idx(p)]);
    if (enretard && adverse[idx(p)] >= maxadverse) {
      maxadverse = adverse[idx(p)];
      marques[static_cast<size_t>(i)] = 2;
    }
    if (voisinfaible(goban, 3, p.x, p.y)) marques[static_cast<size_t>(i)] = 4;
  }
  std::array<int32_t, 362> choisis{};
  int32_t k = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const uint8_t m = marques[static_cast<size_t>(i)];
    const int32_t ip = idx(liste[i]);
    if (m == 4 || (m != 0 && propre[ip] == maxpropre) || (m == 2 && adverse[ip] == maxadverse))
      choisis[static_cast<size_t>(k++)] = i;
  }
  if (k > 0) return choisis[static_cast<size_t>(tirage(k) - 1)];
  // Nothing passes the policy: try any point of the list (an allowed one for the computer's
  // first move); a refused stone counts as a failure.
  if (restreint) {
    for (int32_t i = 1; i <= n; ++i)
      if (autorises[idx(liste[i])]) choisis[static_cast<size_t>(k++)] = i;
    return k > 0 ? choisis[static_cast<size_t>(tirage(k) - 1)] : 0;
  }
  return n > 0 ? tirage(n) : 0;
}

// Scans for chains in atari: true when one of `perdant` is found; `dernier` gets the last
// chain in atari of the other colour.
bool scanatari(const TPlateau& goban, uint8_t perdant, TPoint& dernier) {
  const int32_t n = taille();
  dernier = TPoint{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide || infochaines[i].libertes != 1) continue;
      if (goban[i] == perdant) return true;
      dernier = TPoint{x, y};
    }
  return false;
}

// Plays the list entry `index` for `joueur`; marks the play map and takes the point out of
// the list when the stone is put. False once five stones in a row were refused.
bool joue(TPlateau& goban, TListeVides& liste, int32_t index, uint8_t joueur, uint8_t autre,
          TCarte& jeu, uint8_t bit, bool conditionbord, int32_t j, int32_t& echecs) {
  if (index < 1 || index > liste.nombre()) {
    if (echecs == 4) return false;
    ++echecs;
    return true;
  }
  const TPoint p = liste[index];
  const int32_t i = idx(p);
  uint8_t prise = 0;
  jouecoupatarigo(prise, goban, p.x, p.y, joueur, autre);
  if (goban[i] == joueur) {
    if (j < 10 && (!conditionbord || !pointsdubord[i] || infochaines[i].libertes > 4))
      jeu[i] |= bit;
    liste[index] = liste[liste.nombre()];
    liste[0].x = liste.nombre() - 1;
    echecs = 0;
    return true;
  }
  if (echecs == 4) return false;
  ++echecs;
  return true;
}

int32_t partiealeatoire(const TCarte& autorises, TPlateau& goban, TListeVides& liste, uint8_t ordi,
                        uint8_t joueur, TCarte& jeu) {
  jeu = cartezero;
  int32_t echecs = 0;
  for (int32_t j = 1; liste.nombre() > 0 && j < 128; ++j) {
    TPoint enatari{};
    if (scanatari(goban, joueur, enatari)) return 1;
    int32_t index = 0;
    if (enatari.x != 0) {
      if (j == 1) {
        if (!fuiteautorisee(goban, autorises, liste, index)) return 2;
      } else {
        fuitealeatoire(goban, liste, enatari.x, enatari.y, index);
      }
    } else {
      index = choisitcandidat(goban, liste, ordi, joueur, j == 1, autorises, S.nbredeordiensebonnes,
                              S.nbredjoueurbonnes, S.w1 < S.w2);
    }
    if (!joue(goban, liste, index, ordi, joueur, jeu, 1, true, j, echecs)) return 0;

    if (scanatari(goban, ordi, enatari)) return 2;
    if (liste.nombre() == 0) return 0;
    index = 0;
    if (enatari.x != 0)
      fuitealeatoire(goban, liste, enatari.x, enatari.y, index);
    else
      index = choisitcandidat(goban, liste, joueur, ordi, false, autorises, S.nbredjoueurbonnes,
                              S.nbredeordiensebonnes, S.w2 < S.w1);
    if (!joue(goban, liste, index, joueur, ordi, jeu, 2, false, j, echecs)) return 0;
  }
  return 0;
}

void statistiquesparties(const TCarte& jeu, int32_t resultat) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (jeu[i] & 2) {
        if (resultat == 2) ++S.nbredjoueurbonnes[i];
        ++S.partiesjoueur[i];
        S.pourcentageattaquant[i] = S.nbredjoueurbonnes[i] * 100 / S.partiesjoueur[i];
      }
      if (jeu[i] & 1) {
        if (resultat == 1) ++S.nbredeordiensebonnes[i];
        ++S.partiesordi[i];
        S.pourcentageordienseur[i] = S.nbredeordiensebonnes[i] * 100 / S.partiesordi[i];
      }
    }
}

}  // namespace

bool voisinfaible(const TPlateau& goban, int32_t limite, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = idx(v[k]);
    if (goban[i] != vide && infochaines[i].libertes <= limite) return true;
  }
  return false;
}

void choixparpartiesaleatoires(TPlateau& goban, TPoint& coup, const TCarte& autorises,
                               int32_t parties) {
  coup = TPoint{};
  const int32_t n = taille();
  const TPlateau gobansauve = goban;
  const TInfoChaines infosauvees = infochaines;
  TListeVides vides;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] == vide) vides.ajoute(x, y);
  const TListeVides videssauves = vides;

  S = TStatistiques{};
  TCarte jeu{};
  for (int32_t k = 0; k < parties; ++k) {
    const int32_t resultat =
        partiealeatoire(autorises, goban, vides, couleurordi, couleurjoueur, jeu);
    if (resultat == 1)
      ++S.w1;
    else
      ++S.w2;
    statistiquesparties(jeu, resultat);
    goban = gobansauve;
    infochaines = infosauvees;
    vides = videssauves;
  }

  int32_t meilleur = 0, nombre = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || !autorises[i]) continue;
      if (S.nbredeordiensebonnes[i] > meilleur) {
        meilleur = S.nbredeordiensebonnes[i];
        nombre = 1;
      } else if (S.nbredeordiensebonnes[i] == meilleur && meilleur > 0) {
        ++nombre;
      }
    }
  if (meilleur == 0) return;
  int32_t r = tirage(nombre);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide && autorises[i] && S.nbredeordiensebonnes[i] == meilleur && --r == 0) {
        coup = TPoint{x, y};
        return;
      }
    }
}

}  // namespace moteur
