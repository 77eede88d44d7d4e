// Whole-board capture-reading passes. One capture reading per group, not per stone: the
// processed map skips the other stones of a group already read.

#include "engine/reading/passescapture.h"

#include "engine/board/chaineliee.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturecapture.h"

namespace moteur {

namespace {

bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// The board on which the groups of the other colour than `couleur` are marked at levels 6 to 8:
// every empty neighbour of a living stone of `couleur` with more than one liberty gets that
// colour. `vivant(i)` says whether the stone at i counts as living.
template <class Vivant>
void remplitlibertes(const TPlateau& goban, TPlateau& copie, uint8_t couleur, Vivant&& vivant) {
  copie = goban;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != couleur || infochaines[i].libertes <= 1 || !vivant(i)) continue;
      for (const auto& d : {TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{0, -1}}) {
        const int32_t nx = x + d.x, ny = y + d.y;
        if (surplateau(nx, ny) && goban[indice(nx, ny)] == vide) copie[indice(nx, ny)] = couleur;
      }
    }
}

bool niveaulie() { return niveaureel >= 1 && niveaureel <= 5; }
bool niveaucopie() { return niveaureel >= 6 && niveaureel <= 8; }

// The group of the stone on (x, y) into `groupe`, by the level rule; `copie` is the filled board
// of levels 6 to 8.
void marquegroupe(const TPlateau& goban, const TPlateau& copie, TCarte& groupe, int32_t x,
                  int32_t y) {
  drapeaupassecapture = 0;
  if (niveaulie())
    metlachaineliee(goban, groupe, x, y);
  else if (niveaucopie())
    metlachaineliee(copie, groupe, x, y);
  else
    marquelachaine(goban, groupe, x, y, 0);
}

// Static storage of the passes.
TCarte mortsnoirscopie, mortsblancscopie, traites, compteurs, groupe, pionsmortssauves, vus;
TPlateau copienoirs, copieblancs, gobansauve;
TInfoChaines chainessauvees;

void passecouleur(TPlateau& goban, uint8_t couleur, const TPlateau& copie) {
  const uint8_t autre = couleur == noir ? blanc : noir;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != couleur || traites[i] != 0 || carteyeux[i] != 0) continue;
      const bool pris =
          compteurs[i] == 0 || (compteurs[i] <= 3 && !voisinvivantdecouleur(goban, x, y, autre));
      if (!pris) continue;
      groupe = cartezero;
      marquegroupe(goban, copie, groupe, x, y);
      drapeaupassecapture = 1;
      if (lecturecapture(goban, x, y, 0)) {
        for (int32_t p = 0; p < 361; ++p) {
          if (groupe[p] == 0) continue;
          resultatscaptureparpoint[static_cast<size_t>(p)] = TPoint{x, y};
          traites[p] = 1;
          carteyeux[p] = 1;
        }
        resultatscaptureparpoint[static_cast<size_t>(i)] = TPoint{x, y};
      } else {
        for (int32_t p = 0; p < 361; ++p)
          if (groupe[p] != 0 && compteurs[p] < 255) ++compteurs[p];
        marquelachaine(goban, traites, x, y, 0);
      }
    }
}

}  // namespace

void passelecturecapture(const TCarte& mortsnoirs, const TCarte& mortsblancs, TPlateau& goban) {
  // The maps may be `pionsmorts` itself (the final count passes it for both).
  mortsnoirscopie = mortsnoirs;
  mortsblancscopie = mortsblancs;
  traites = cartezero;
  compteurs = cartezero;
  pionsmortssauves = pionsmorts;

  if (niveaucopie()) {
    const auto vivant = [](int32_t i) {
      return mortsnoirscopie[i] == 0 && mortsblancscopie[i] == 0;
    };
    remplitlibertes(goban, copienoirs, blanc, vivant);  // black groups are marked here
    remplitlibertes(goban, copieblancs, noir, vivant);  // white groups here
  }

  pionsmorts = mortsnoirscopie;
  passecouleur(goban, noir, copienoirs);
  pionsmorts = mortsblancscopie;
  compteurs = cartezero;
  passecouleur(goban, blanc, copieblancs);
  pionsmorts = pionsmortssauves;

  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if ((goban[i] == noir && mortsnoirscopie[i] != 0) ||
          (goban[i] == blanc && mortsblancscopie[i] != 0))
        carteyeux[i] = 0;
    }
}

namespace {

void passeenregistrements(TPlateau& goban, const TCarte& points,
                          std::array<TAnalysePoint, 361>& analyses, uint8_t couleur) {
  const uint8_t autre = couleur == noir ? blanc : noir;
  const int32_t n = taille();
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t ip = indice(px, py);
      if (points[ip] != 1) continue;
      TAnalysePoint& r = analyses[static_cast<size_t>(ip)];
      goban = r.plateauapres;
      infochaines = r.infochainesapres;
      pionsmorts = r.cartemortsapres;

      static TPlateau copie;
      if (niveaucopie())
        remplitlibertes(goban, copie, autre, [](int32_t i) {
          return pionsmorts[i] == 0 && pionsmortssiordijoue[i] == 0 &&
                 pionsmortssijoueurjoue[i] == 0;
        });
      groupe = cartezero;
      if (goban[ip] == couleur) marquegroupe(goban, copie, groupe, px, py);

      vus = cartezero;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t i = indice(x, y);
          if (goban[i] != couleur || r.marquespoint[i] == 0 || groupe[i] != 0 || vus[i] != 0 ||
              carteyeux[i] != 0)
            continue;
          marquelachaine(goban, vus, x, y, 0);
          drapeaupassecapture = 1;
          if (lecturecapture(goban, x, y, 0)) marquegroupe(goban, copie, groupe, x, y);
        }
      drapeaupassecapture = 1;

      r.cartedrapeaux[ip] |= 0x10;
      for (int32_t i = 0; i < 361; ++i)
        if (goban[i] != vide && (groupe[i] != 0 || carteyeux[i] != 0) && r.cartemortsapres[i] == 0)
          r.cartedrapeaux[i] |= 0x10;
    }
}

}  // namespace

void passelecturecapturecartes(TPlateau& goban, const TCarte& pointsordi,
                               const TCarte& pointsjoueur) {
  gobansauve = goban;
  chainessauvees = infochaines;
  pionsmortssauves = pionsmorts;
  passeenregistrements(goban, pointsordi, analysesparpointordi, couleurordi);
  passeenregistrements(goban, pointsjoueur, analysesparpointjoueur, couleurjoueur);
  goban = gobansauve;
  infochaines = chainessauvees;
  pionsmorts = pionsmortssauves;
}

}  // namespace moteur
