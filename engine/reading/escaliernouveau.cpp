// The ladder reader of the capture/escape reading. The owner extends, the chaser tries both
// ataris on the two liberties of the chased chain, the owner extends on the other one, and so
// on until the chain gets one liberty (caught) or three, or can capture a chaser chain
// (escaped). The chain table is kept current through the play primitives and restored from
// snapshots at every step, so a step costs two copies of the table and no allocation.

#include "engine/board/chaines.h"
#include "engine/board/jeu.h"
#include "engine/board/trace.h"
#include "engine/reading/escaliers.h"

namespace moteur {

namespace {

// The state of one reading, shared by every step.
struct TEscalier {
  TPlateau* plateau = nullptr;
  uint8_t resultat = 0;
  uint8_t proprietaire = 0;
  uint8_t chasseur = 0;
  TListeChaine captures;
};
TEscalier escalier;

// The state of one liberty walk.
struct TMarcheLibertes {
  const TPlateau* plateau = nullptr;
  TCarte vus{};
  TPoint* premiere = nullptr;
  TPoint* seconde = nullptr;
  int32_t nombre = 0;
};
TMarcheLibertes marche;

void deuxlibertesescalierrec(int32_t x, int32_t y, int32_t depuis) {
  const TPlateau& goban = *marche.plateau;
  const uint8_t couleur = goban[indice(x, y)];
  marche.vus[indice(x, y)] = 1;
  const int32_t n = taille();
  auto regarde = [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t i = indice(nx, ny);
    if (marche.vus[i] != 0) return;
    const uint8_t v = goban[i];
    if (v == vide) {
      marche.vus[i] = 1;
      ++marche.nombre;
      if (marche.nombre == 1)
        *marche.premiere = TPoint{nx, ny};
      else
        *marche.seconde = TPoint{nx, ny};
    } else if (v == couleur) {
      deuxlibertesescalierrec(nx, ny, direction);
    } else if (infochaines[i].libertes == 1) {
      marche.nombre = 4;  // a chaser chain in atari: the chased side captures its way out
    }
  };
  // Order x + 1, x - 1, y + 1, y - 1; the walk ends as soon as it knows more than two.
  if (depuis != 3 && x < n) regarde(x + 1, y, 1);
  if (marche.nombre > 2) return;
  if (depuis != 1 && x > 1) regarde(x - 1, y, 3);
  if (marche.nombre > 2) return;
  if (depuis != 4 && y < n) regarde(x, y + 1, 2);
  if (marche.nombre > 2) return;
  if (depuis != 2 && y > 1) regarde(x, y - 1, 4);
}

// Takes the owner's extension off (x, y) and gives the chain table back as before it.
void retireextension(int32_t x, int32_t y, const TInfoChaines& avant) {
  (*escalier.plateau)[indice(x, y)] = vide;
  infochaines = avant;
}

// One step: the owner extends on (x, y), then the chaser tries its two ataris.
void escaliernouveau(int32_t x, int32_t y) {
  TPlateau& goban = *escalier.plateau;
  const uint8_t c = escalier.proprietaire;
  const uint8_t e = escalier.chasseur;
  const TInfoChaines instantane1 = infochaines;

  uint8_t prise = 0;
  jouecoupatarigosansprise(prise, goban, x, y, c, e);
  if (prise != 0) {  // the extension would capture: the chain gets out
    escalier.resultat = 0;
    return;
  }
  const int32_t libertes = infochaines[indice(x, y)].libertes;
  if (libertes == 0) {  // refused as a suicide: nowhere to run
    escalier.resultat = 1;
    return;
  }
  if (libertes != 2) {
    escalier.resultat = libertes == 1 ? 1 : 0;
    retireextension(x, y, instantane1);
    return;
  }

  TPoint premiere{}, seconde{};
  int32_t trouvees = 0;
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    const int32_t i = indice(v.x, v.y);
    if (goban[i] == vide) {
      ++trouvees;
      if (trouvees == 1)
        premiere = v;
      else
        seconde = v;
    } else if (goban[i] == e && infochaines[i].libertes == 1) {
      escalier.resultat = 0;
      retireextension(x, y, instantane1);
      return;
    }
  }
  // The whole chased chain is walked even when the extension touches both liberties itself:
  // a chaser chain in atari next to one of the older stones lets the chain capture its way
  // out, whichever stone of the chain it touches.
  TPoint marchepremiere{}, marcheseconde{};
  int32_t nombre = 0;
  deuxlibertesescalier(goban, marchepremiere, marcheseconde, nombre, x, y);
  if (nombre != 2) {
    if (nombre != 4) {
      affichecartedebug(goban, "bug ds nvlle procedure escalier");
      ++compteurdebug;
    }
    escalier.resultat = 0;
    retireextension(x, y, instantane1);
    return;
  }
  if (trouvees < 2) {
    premiere = marchepremiere;
    seconde = marcheseconde;
  }

  const TInfoChaines instantane2 = infochaines;
  const int32_t n = taille();
  for (int32_t essai = 0; essai < 2; ++essai) {
    const TPoint a = essai == 0 ? premiere : seconde;
    const TPoint b = essai == 0 ? seconde : premiere;
    jouecoupmajlibertes(escalier.captures, goban, a.x, a.y, e, c);
    const bool aprise = escalier.captures.nombre() != 0;
    if (goban[indice(a.x, a.y)] == vide) {  // a suicide for the chaser: no atari there
      if (essai == 0) continue;
      escalier.resultat = 0;
      retireextension(x, y, instantane1);
      return;
    }
    // An atari stone that is itself in atari would be captured by the extension: not read.
    if (infochaines[indice(a.x, a.y)].libertes != 1) escaliernouveau(b.x, b.y);
    if (aprise) {
      // The capture list is shared with the inner steps: the stones taken are found again
      // as the points that held a chain in the snapshot and are empty now.
      for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
          const int32_t p = indice(i, j);
          if (goban[p] == vide && instantane2[p].libertes != 0) goban[p] = c;
        }
    }
    goban[indice(a.x, a.y)] = vide;
    if (essai == 0 && escalier.resultat != 1) {
      infochaines = instantane2;
      continue;
    }
    retireextension(x, y, instantane1);
    return;
  }
  escalier.resultat = 0;
  retireextension(x, y, instantane1);
}

}  // namespace

void deuxlibertesescalier(const TPlateau& goban, TPoint& premiere, TPoint& seconde, int32_t& nombre,
                          int32_t x, int32_t y) {
  marche.plateau = &goban;
  marche.premiere = &premiere;
  marche.seconde = &seconde;
  marche.nombre = 0;
  marche.vus = cartezero;
  deuxlibertesescalierrec(x, y, 0);
  nombre = marche.nombre;
}

uint8_t lectureescaliernouveau(TPlateau& goban, int32_t x, int32_t y, uint8_t proprietaire,
                               uint8_t chasseur) {
  escalier.plateau = &goban;
  escalier.proprietaire = proprietaire;
  escalier.chasseur = chasseur;
  escalier.resultat = 0;
  escaliernouveau(x, y);
  return escalier.resultat;
}

}  // namespace moteur
