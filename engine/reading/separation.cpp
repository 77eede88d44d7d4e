// The separation reading (see separation.h).
//
// b moves at odd depths and a at even ones. a's node looks at the empty points next to the
// chain's outward steps (its start point and the outward liberties it played): a second
// outward liberty, a friendly chain with room, or a capturable b chain around lets it out.
// b's node answers around the same points and around a's earlier moves, and may pass. Two
// turns of a in a row without an outward liberty and little pressure on b's chains end the
// line shut in.

#include "engine/reading/separation.h"

#include <algorithm>
#include <array>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/parcours.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

constexpr int32_t reussi = 1000;  // a's chain gets out
constexpr int32_t profondeurmax = 80;

bool surleplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

struct TContexteSeparation {
  const TCarte* exclus = nullptr;
  uint8_t a = 0, b = 0;
  TPlateau* goban = nullptr;
  int32_t mode = 0;
  int32_t x1 = 0, y1 = 0;
  int32_t h = 0;
  TCarte zone{};  // 1 the chain and its surroundings, 2 the other stones of a
  // Entry 1 (x1, y1), entry k + 1 a's move of depth 2k when it was an outward liberty.
  TListeCoords<profondeurmax / 2 + 2> cibles{};
  std::array<TPoint, profondeurmax + 2> sequence{};
  std::array<uint8_t, profondeurmax + 2> sansliberte{};  // a's node found no outward liberty
  int32_t pression = 0;
  TListeCoords<4> prenables{};  // b's chains next to (x1, y1) capturable after a's first move
  TCarte marquesprenables{};
};

TContexteSeparation contexte;

// Captured with its own colour's opponent moving first, at the reading's depth and width.
bool prenable(int32_t x, int32_t y, uint8_t couleur) {
  return lecturetactique(*contexte.goban, x, y, profondeurlecture - 1, largeurlecture + 2, couleur,
                         coupnul);
}

void lectureseparationrec(int32_t& resultat, int32_t g, uint8_t joueur, uint8_t autre) {
  TContexteSeparation& z = contexte;
  TPlateau& goban = *z.goban;
  const TCarte& exclus = *z.exclus;
  TListeCoords<300> coups;
  TCarte vus = cartezero;  // 1 listed, 10 listed as an outward liberty
  const bool noeuda = joueur == z.a;
  const int32_t largeur = largeurlecture + 2;

  if (noeuda) {
    z.cibles[0].x = g / 2;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TPoint e = z.cibles[k];
      if (e.x == 0) continue;
      const TListeVoisins& voisins = tablevoisins[indice(e.x, e.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] != 0) continue;
        if (goban[n] == vide && z.zone[n] != 1) {
          if (coups.nombre() >= 1) {
            resultat = reussi;
            return;
          }
          coups.ajoute(voisins[v].x, voisins[v].y);
          vus[n] = 10;
        } else if (z.zone[n] == 2 && goban[n] == z.a && infochaines[n].libertes > 1) {
          resultat = reussi;
          return;
        }
      }
    }
    if (coups.nombre() == 0) {
      z.sansliberte[g] = 1;
      z.pression = 0;
    } else {
      z.sansliberte[g] = 0;
    }

    if (z.mode >= 1 && g > 2 && z.prenables.nombre() > 0) {
      for (int32_t k = 1; k <= z.prenables.nombre(); ++k) {
        const TPoint p = z.prenables[k];
        const TListeVoisins& voisins = tablevoisins[indice(p.x, p.y)];
        for (int32_t v = 1; v <= voisins.nombre(); ++v) {
          const int32_t n = indice(voisins[v].x, voisins[v].y);
          if (vus[n] != 0 || goban[n] != z.b) continue;
          const int32_t libertes = infochaines[n].libertes;
          if (libertes == 1) {
            resultat = reussi;
            return;
          }
          if (libertes > largeur) continue;
          if (prenable(voisins[v].x, voisins[v].y, z.b)) {
            resultat = reussi;
            return;
          }
          if (z.sansliberte[g] != 0) z.pression += libertes <= 2 ? 3 : 1;
          listelibertesdelachaine(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
        }
      }
      // The liberties of a's first move, when it still stands.
      const TPoint premier = z.sequence[2];
      if (premier.x != 0 && goban[indice(premier.x, premier.y)] == z.a)
        listelibertesdelachaine(goban, coups, vus, premier.x, premier.y, 0);
    }

    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TPoint e = z.cibles[k];
      if (e.x == 0) continue;
      const TListeVoisins& voisins = tablevoisins[indice(e.x, e.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] != 0 || goban[n] != z.b) continue;
        const int32_t libertes = infochaines[n].libertes;
        if (libertes == 1 && exclus[n] == 0) {
          resultat = reussi;
          return;
        }
        if (libertes > 3) continue;
        if (exclus[n] == 0 && prenable(voisins[v].x, voisins[v].y, z.b)) {
          resultat = reussi;
          return;
        }
        if (z.sansliberte[g] != 0) z.pression += libertes <= 2 ? 3 : 1;
        listelibertesdelachaine(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
      }
    }

    if (g == z.h) {
      resultat = 0;
      return;
    }
    if (z.sansliberte[g] != 0 && g > 2 && z.sansliberte[g - 2] != 0 && z.pression < 3) {
      resultat = 0;
      return;
    }
  } else {
    if (infochaines[indice(z.x1, z.y1)].libertes <= 1) {
      resultat = 0;
      return;
    }
    z.cibles[0].x = g / 2 + 1;
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TPoint e = z.cibles[k];
      if (e.x == 0) continue;
      const TListeVoisins& voisins = tablevoisins[indice(e.x, e.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] == 0 && goban[n] == vide) {
          coups.ajoute(voisins[v].x, voisins[v].y);
          vus[n] = 1;
        }
      }
    }
    for (int32_t k = 1; k <= z.cibles.nombre(); ++k) {
      const TPoint e = z.cibles[k];
      if (e.x == 0) continue;
      const TListeVoisins& voisins = tablevoisins[indice(e.x, e.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] != 0 || goban[n] == vide) continue;
        if (infochaines[n].libertes == 1)
          chainesenatarilibertes(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
        else if (goban[n] == z.b && infochaines[n].libertes <= 3)
          listelibertesdelachaine(goban, coups, vus, voisins[v].x, voisins[v].y, 0);
      }
    }
    for (int32_t k = 2; k <= g - 1; k += 2) {
      const TPoint m = z.sequence[static_cast<size_t>(k)];
      if (m.x == 0) continue;
      const TListeVoisins& voisins = tablevoisins[indice(m.x, m.y)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const int32_t n = indice(voisins[v].x, voisins[v].y);
        if (vus[n] == 0 && goban[n] == vide) {
          coups.ajoute(voisins[v].x, voisins[v].y);
          vus[n] = 1;
        }
      }
    }
  }

  if (coups.nombre() == 0) {
    resultat = 0;
    return;
  }
  if (!noeuda) coups.ajoute(coupnul.x, coupnul.y);

  const TInfoChaines sauvegarde = infochaines;
  TListeCoords<300> captures;
  const int32_t n = coups.nombre();
  int32_t essais = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint coup = coups[k];
    TCoupDessai essai(captures, goban, coup.x, coup.y, joueur, autre, &sauvegarde);
    const int32_t ici = coup.x != 0 ? indice(coup.x, coup.y) : -1;
    if (coup.x != 0 && !essai.pose()) continue;  // a suicide
    z.sequence[static_cast<size_t>(g)] = coup;
    ++essais;
    bool arrete = false;

    if (noeuda && coup.x != 0) {
      z.cibles[0].x = g / 2 + 1;
      if (vus[ici] == 10) {
        z.cibles[g / 2 + 1] = coup;
        if (z.mode >= 3 && g == 6) {
          bool continu = true;
          for (int32_t e = 2; e <= g / 2; ++e) continu = continu && z.cibles[e].x != 0;
          if (continu) {
            resultat = reussi;  // three outward steps in a row
            arrete = true;
          }
        }
      } else {
        z.cibles[g / 2 + 1] = TPoint{};
      }
    }

    if (!arrete && z.mode >= 1 && g == 2) {
      // b's chains next to the start that a could capture right after its first move.
      z.prenables.vide();
      z.marquesprenables = cartezero;
      const TListeVoisins& voisins = tablevoisins[indice(z.x1, z.y1)];
      for (int32_t v = 1; v <= voisins.nombre(); ++v) {
        const TPoint q = voisins[v];
        const int32_t i = indice(q.x, q.y);
        if (goban[i] != z.b || z.marquesprenables[i] != 0 || infochaines[i].libertes > largeur ||
            exclus[i] != 0)
          continue;
        marquelachaine(goban, z.marquesprenables, q.x, q.y, 0);
        if (prenable(q.x, q.y, z.b)) z.prenables.ajoute(q.x, q.y);
      }
    }

    const TPoint premier = z.sequence[2];
    if (!arrete && z.mode >= 2 && g == 4 && z.prenables.nombre() > 0 && premier.x != 0 &&
        goban[indice(premier.x, premier.y)] == z.a) {
      TCarte marques = cartezero;
      int32_t testes = 0;
      for (int32_t e = 1; e <= z.prenables.nombre(); ++e) {
        const TPoint p = z.prenables[e];
        const int32_t i = indice(p.x, p.y);
        if (goban[i] != z.b || marques[i] != 0 || infochaines[i].libertes > largeur) continue;
        ++testes;
        if (testes == 1 && prenable(premier.x, premier.y, z.a)) break;
        if (prenable(p.x, p.y, z.b)) {
          resultat = reussi;
          arrete = true;
          break;
        }
        marquelachaine(goban, marques, p.x, p.y, 0);
      }
    }

    if (!arrete) {
      if (g < z.h)
        lectureseparationrec(resultat, g + 1, autre, joueur);
      else
        resultat = 0;
    }

    essai.reprend();

    if (!noeuda && resultat == 0) return;
    if (noeuda && resultat == reussi) return;
  }
  if (essais == 0) resultat = 0;
}

}  // namespace

bool lectureseparation(const TCarte& exclus, uint8_t a, uint8_t b, TPlateau& goban, int32_t mode,
                       int32_t profondeur, int32_t x2, int32_t y2, int32_t x1, int32_t y1) {
  TContexteSeparation& z = contexte;
  z.exclus = &exclus;
  z.a = a;
  z.b = b;
  z.goban = &goban;
  z.mode = mode;
  z.x1 = x1;
  z.y1 = y1;
  z.h = std::min(profondeur + (profondeur % 2 != 0 ? 1 : 0), profondeurmax);

  z.zone = cartezero;
  marquelachaine(goban, z.zone, x1, y1, 0);
  const TListeVoisins& voisins = tablevoisins[indice(x1, y1)];
  for (int32_t v = 1; v <= voisins.nombre(); ++v) z.zone[indice(voisins[v].x, voisins[v].y)] = 1;
  // Callers name the outward side by a neighbour that may lie off the board (next to the
  // edge); such a point has nothing to clear.
  if (surleplateau(x2, y2)) z.zone[indice(x2, y2)] = 0;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (z.zone[i] == 0 && goban[i] == a) z.zone[i] = 2;
    }

  z.cibles.vide();
  z.cibles.ajoute(x1, y1);
  z.sequence.fill(TPoint{});
  z.sansliberte.fill(0);
  z.pression = 0;
  z.prenables.vide();
  int32_t resultat = 0;
  lectureseparationrec(resultat, 1, b, a);
  return resultat == reussi;
}

}  // namespace moteur
