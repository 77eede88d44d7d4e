// Pass rescue and the neutral fill of area scoring.

#include "engine/territory/passe.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/comptage.h"
#include "engine/territory/ko.h"

namespace moteur {

bool comptageparzone(uint8_t regle) { return regle == 1 || regle == 2 || regle == 6; }

bool coupjouable(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  const int32_t n = taille();
  if (x < 1 || x > n || y < 1 || y > n) return false;
  if (goban[indice(x, y)] != vide || pointkointerdit(x, y)) return false;
  if (couleur != blanc && couleur != noir) return false;
  TPlateau essai = goban;
  TListeChaine captures;
  rejouecoupdelapartie(captures, essai, x, y, couleur, couleur == noir ? blanc : noir);
  if (essai[indice(x, y)] != couleur) return false;
  // Under superko a computer's move must not repeat an earlier position of the game. The search
  // marks such points as it tries them; this check covers an answer it did not try.
  if (couleur == couleurordi && configpartie.modesuperko > 1) {
    TListeCaptures prises;
    prises.vide();
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      prises[k] = TCapture{captures[k].x, captures[k].y, 0};
    prises.e[0].x = captures.nombre();
    testsuperko(x, y, prises);
    return !pointkointerdit(x, y);
  }
  return true;
}

namespace {

// A chain of `couleur` in atari, found on its head stone (the one carrying the count).
bool teteenatari(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  return goban[i] == couleur && infochaines[i].pierres != 0 && infochaines[i].libertes == 1;
}

// The rescue points: the liberties of the computer's live chains in atari, the largest chain
// first (ties keep the scan order).
void listesauvetages(const TPlateau& goban, uint8_t couleur, TListeChaine& liste,
                     std::array<int32_t, 362>& valeurs) {
  const int32_t n = taille();
  liste.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (!teteenatari(goban, couleur, x, y) || pionsmorts[indice(x, y)] != 0) continue;
      TCarte vus = cartezero;
      TPoint liberte{};
      chaineseuleliberte(goban, liberte, vus, x, y, 0);
      if (liberte.x < 1 || liberte.x > n || goban[indice(liberte.x, liberte.y)] != vide) continue;
      if (!liste.ajoute(liberte.x, liberte.y)) return;
      valeurs[static_cast<size_t>(liste.nombre())] = infotaillechaine(goban, x, y);
    }
  // The design's exchange order: it leaves the values in descending order.
  const int32_t m = liste.nombre();
  for (int32_t i = 1; i <= m; ++i)
    for (int32_t j = 1; j <= m; ++j)
      if (valeurs[static_cast<size_t>(j)] < valeurs[static_cast<size_t>(i)]) {
        std::swap(valeurs[static_cast<size_t>(i)], valeurs[static_cast<size_t>(j)]);
        std::swap(liste[i], liste[j]);
      }
}

}  // namespace

void rattrapagepasse(uint8_t couleur, uint8_t ennemi, const TPlateau& goban, TPoint& coup) {
  if (procedurefinpartie != 0) return;
  TPlateau copie = goban;
  calculeinfochaines(copie);
  pionsmorts = pionsmortscritereordi;
  TCarte enfermes{};
  int32_t blancs = 0, noirs = 0;
  comptageterritoire(enfermes, copie, blancs, noirs);
  coup = TPoint{};

  // A chain in atari first. A liberty the rules refuse (a suicide, a ko point) is passed over
  // for the next one; when none can be played the chains are lost anyway and a capture
  // elsewhere would only throw a stone after them, so the answer stays a pass.
  TListeChaine sauvetages;
  std::array<int32_t, 362> valeurs{};
  listesauvetages(copie, couleur, sauvetages, valeurs);
  for (int32_t k = 1; k <= sauvetages.nombre(); ++k)
    if (coupjouable(copie, sauvetages[k].x, sauvetages[k].y, couleur)) {
      coup = sauvetages[k];
      return;
    }
  if (sauvetages.nombre() > 0) return;

  // Then a capture that leaves a safe stone.
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (!teteenatari(copie, ennemi, x, y)) continue;
      if (pionsmorts[i] != 0 && enfermes[i] != 0) continue;
      TCarte vus = cartezero;
      TPoint liberte{};
      chaineseuleliberte(copie, liberte, vus, x, y, 0);
      if (liberte.x < 1 || liberte.x > n || pointkointerdit(liberte.x, liberte.y)) continue;
      const TPlateau avant = copie;
      TListeChaine prises;
      jouecoupsansinfochaines(prises, copie, liberte.x, liberte.y, couleur, ennemi);
      const bool pose = copie[indice(liberte.x, liberte.y)] == couleur;
      TListeChaine libertes;
      TCarte vus2 = cartezero;
      int32_t pierres = 0;
      if (pose) libertesetnombredepierres(copie, libertes, vus2, pierres, liberte.x, liberte.y, 0);
      copie = avant;
      if (pose && (libertes.nombre() > 1 || pierres == 1)) {
        coup = liberte;
        return;
      }
    }
}

void rattrapagepassechinoise(int32_t& ordipasse, uint8_t couleur, const TPlateau& goban,
                             TPoint& coup, const std::array<TCarte, 361>& mortsordi,
                             const std::array<TCarte, 361>& mortsjoueur) {
  if (!comptageparzone(configpartie.regle) || coup.x != 0) return;
  const int32_t n = taille();
  TPoint trouve{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || pointkointerdit(x, y) || mortsordi[static_cast<size_t>(i)][i] != 0)
        continue;
      if (carteterritoire[i] != vide || carteinfluence[i] != vide) continue;
      if (!voisindecouleur(goban, couleur, x, y)) continue;
      // A gap of two empty points, one of them neutral, that the player could fill as safely
      // is left: filling it gains nothing.
      TListeChaine vides;
      TCarte vus = cartezero;
      listelibertesdelachaine(goban, vides, vus, x, y, 0);
      if (vides.nombre() == 2 && mortsjoueur[static_cast<size_t>(i)][i] == 0) {
        const bool neutre = carteterritoire[indice(vides[1].x, vides[1].y)] == vide ||
                            carteterritoire[indice(vides[2].x, vides[2].y)] == vide;
        if (neutre) continue;
      }
      trouve = TPoint{x, y};
      break;  // the first of the row; the next row may replace it
    }
  coup = trouve;
  ordipasse = trouve.x != 0 ? 0 : 1;
  if (trouve.x != 0) tracedebug("COUP rattrapage Passe regle CHINOISE");
}

}  // namespace moteur
