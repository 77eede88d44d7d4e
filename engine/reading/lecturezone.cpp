// The zone count reading (see lecturezone.h). An alpha-beta search over the moves next to the
// target point and the defender's stones: the attacker (c) keeps the count down, the defender
// (b) raises it; a line that has touched nothing of c's area by depth 4 is worth nothing.
// The line's sequence holds 20 moves, so a deeper look-ahead setting reads as 20.

#include "engine/reading/lecturezone.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/parcours.h"
#include "engine/reading/sequences.h"
#include "engine/reading/tactique.h"

namespace moteur {

void construitmasquezone(TCarte& masque, const TPlateau& goban, uint8_t c) {
  masque = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || infochainespartie[i].libertes == 1) continue;
      if (carteterritoire[i] == c)
        masque[i] = zoneterritoire;
      else if (carteinfluence[i] == c)
        masque[i] = zoneinfluence;
    }
  }
}

namespace {

// The context of one reading, shared by all its nodes. Readings are not re-entrant.
struct TContexteZone {
  uint8_t a = 0, b = 0, c = 0;
  TPlateau* goban = nullptr;
  int32_t x = 0, y = 0;
  TCarte masque{};
  // Entry 1 the target point, entry k + 1 the defender's stone of depth 2k.
  TListeCoords<profondeursequencemax + 1> cibles{};
  TSequenceCoups sequence{};
  std::array<int32_t, profondeursequencemax + 2> essais{};   // moves tried by the node of depth g
  std::array<int32_t, profondeursequencemax + 2> valeurs{};  // running result on entry at depth g
};

TContexteZone zone;

void lecturezonecouleurrec(uint8_t drapeau, int32_t& compteur, int32_t& resultat, int32_t g,
                           uint8_t joueur, uint8_t autre) {
  TContexteZone& z = zone;
  TPlateau& goban = *z.goban;
  if (drapeau == 0 && g >= 4) {
    resultat = 0;
    return;
  }
  z.essais[g] = 0;
  z.valeurs[g] = resultat;
  TListeCoords<300> coups;
  TCarte vus = cartezero;
  const TInfoChaines sauvegarde = infochaines;
  const uint8_t drapeauentree = drapeau;
  const bool defenseur = joueur == z.b;

  if (defenseur) {
    z.cibles[0].x = g / 2;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TListeVoisins& voisins = tablevoisins[indice(z.cibles[k].x, z.cibles[k].y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (goban[n] == vide && vus[n] == 0) {
          coups.ajoute(voisins[v].x, voisins[v].y);
          vus[n] = 1;
        }
      }
    }
    // The defender's first reply may capture an attacker chain in atari next to the target.
    if (g == 2) {
      for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
        const TListeVoisins& voisins = tablevoisins[indice(z.cibles[k].x, z.cibles[k].y)];
        for (int32_t v = 1; v <= voisins.nombre(); ++v) {
          const int32_t n = indice(voisins[v].x, voisins[v].y);
          if (vus[n] == 0 && goban[n] == autre && infochaines[n].libertes == 1)
            listelibertesdelachaine(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
        }
      }
    }
  } else if (!(g == 1 && z.a != 0)) {
    z.cibles[0].x = g / 2 + 1;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TListeVoisins& voisins = tablevoisins[indice(z.cibles[k].x, z.cibles[k].y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] != 0) continue;
        if (goban[n] == vide) {
          coups.ajoute(voisins[v].x, voisins[v].y);
          vus[n] = 1;
        } else if (goban[n] == joueur && infochaines[n].libertes == 1) {
          chainesenatarilibertes(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
        }
      }
    }
  }

  if (coups.nombre() == 0 && g != 1) {
    resultat = drapeau != 0 ? compteur : 0;
    return;
  }
  if (!defenseur) coups.ajoute(coupnul.x, coupnul.y);

  const int32_t compteurentree = compteur;
  int32_t meilleur = 0;
  TListeCoords<300> captures;
  const int32_t n = coups.nombre();
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint coup = coups[k];
    captures.vide();
    if (coup.x != 0) jouecoupmajlibertes(captures, goban, coup.x, coup.y, joueur, autre);
    z.sequence[g] = coup;
    const int32_t ici = coup.x != 0 ? indice(coup.x, coup.y) : -1;
    if (coup.x != 0 && goban[ici] != joueur) continue;  // a suicide
    if (coup.x != 0 && z.masque[ici] != 0 && g != 1) ++compteur;

    if (coup.x != 0 && defenseur) {
      z.cibles[0].x = g / 2 + 1;
      z.cibles[g / 2 + 1] = coup;
      if (drapeau == 0 && z.masque[ici] != 0) drapeau = 1;
    } else if (coup.x != 0) {
      if (drapeau == 0 && z.masque[ici] == zoneterritoire) drapeau = 1;
      // An attacker's first stone that can itself be captured is worth a point to the
      // defender, and the line goes on without it.
      if (g == 1 && infochaines[ici].libertes <= 2 &&
          lecturetactique(goban, coup.x, coup.y, 8, 3, joueur, coupnul)) {
        drapeau = 1;
        ++compteur;
        goban[ici] = vide;
        infochaines = sauvegarde;
        for (int32_t p = 1; p <= captures.nombre(); ++p)
          goban[indice(captures[p].x, captures[p].y)] = autre;
        captures.vide();
      }
    }
    ++z.essais[g];

    if (captures.nombre() > 0 && goban[indice(z.x, z.y)] == vide && !defenseur) {
      resultat = drapeau != 0 ? std::max(compteur - 2, 0) : 0;
    } else if (std::min(profondeurrecherche, profondeursequencemax) > g) {
      lecturezonecouleurrec(drapeau, compteur, resultat, g + 1, autre, joueur);
    } else {
      resultat = drapeau != 0 ? compteur + n : 0;
    }

    if (coup.x != 0) goban[ici] = vide;
    infochaines = sauvegarde;
    for (int32_t p = 1; p <= captures.nombre(); ++p)
      goban[indice(captures[p].x, captures[p].y)] = autre;
    compteur = compteurentree;
    drapeau = drapeauentree;

    if (z.essais[g] == 1) meilleur = resultat;
    if (!defenseur) {
      if (resultat <= 0) return;
      if (g != 1) {
        for (int32_t i = g; i >= 2; i -= 2) {
          if (z.essais[i - 1] > 1 && z.valeurs[i] >= resultat) {
            resultat = z.valeurs[i];
            return;
          }
        }
      }
      if (resultat < meilleur) meilleur = resultat;
    } else {
      for (int32_t i = g; i >= 2; i -= 2) {
        if (z.essais[i - 1] > 1 && z.valeurs[i] <= resultat) {
          resultat = z.valeurs[i];
          return;
        }
      }
      if (resultat > meilleur) meilleur = resultat;
    }
  }
  if (z.essais[g] == 0)
    resultat = drapeau != 0 ? compteur : 0;
  else
    resultat = meilleur;
}

}  // namespace

int32_t lecturezonecouleur(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y) {
  TContexteZone& z = zone;
  z.a = a;
  z.b = b;
  z.c = c;
  z.goban = &goban;
  z.x = x;
  z.y = y;
  construitmasquezone(z.masque, goban, c);
  z.cibles.vide();
  z.cibles.ajoute(x, y);
  z.sequence.fill(TPoint{});
  int32_t resultat = 0;
  int32_t compteur = 0;
  lecturezonecouleurrec(0, compteur, resultat, 1, c, b);
  return resultat;
}

}  // namespace moteur
