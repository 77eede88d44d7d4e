// The plain-board ladder reader, the two-liberty ladder test and the map of chains caught by
// ladders. Nothing here uses the chain table during the chase: the trial stones go on the
// board with the play routines that ignore it, so the readers can run on any copy of a board.

#include "engine/reading/escaliers.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"

namespace moteur {

void lectureescalier(TCarte& vus, TPlateau& goban, uint8_t& chasseur, uint8_t& chasse, int32_t x,
                     int32_t y, int32_t& resultat) {
  if (resultat == 1000) return;
  const int32_t p = indice(x, y);
  vus[p] = 1;
  int32_t classe = 0;
  testecoupatari(classe, goban, x, y, chasse, chasseur);
  if (classe == 1) {  // the extension captures a chaser chain
    goban[p] = vide;
    resultat = 0;
    return;
  }
  if (goban[p] == vide) {  // refused: the chain has nowhere to go
    resultat = 1000;
    return;
  }
  // Only the extension's own neighbours count: the older stones had no liberty but (x, y).
  TPoint libertes[2]{};
  int32_t nouvelles = 0;
  const int32_t n = taille();
  const TPoint voisins[4] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
  for (const TPoint& v : voisins) {
    if (v.x < 1 || v.x > n || v.y < 1 || v.y > n) continue;
    const int32_t i = indice(v.x, v.y);
    if (goban[i] == vide) {
      if (nouvelles == 2) {  // a third liberty: out of the ladder
        goban[p] = vide;
        resultat = 0;
        return;
      }
      libertes[nouvelles++] = v;
    } else if (goban[i] == chasse && vus[i] == 0) {  // joins another friendly chain
      goban[p] = vide;
      resultat = 0;
      return;
    }
  }
  if (nouvelles == 1) {
    goban[p] = vide;
    resultat = 1000;
    return;
  }
  if (classe == 2) {  // the extension ataris a chaser chain away from the chase
    goban[p] = vide;
    resultat = 0;
    return;
  }
  for (int32_t essai = 0; essai < nouvelles; ++essai) {
    const TPoint a = libertes[essai];
    const TPoint b = libertes[1 - essai];
    TListeChaine captures;
    jouecoupsansinfochaines(captures, goban, a.x, a.y, chasseur, chasse);
    if (goban[indice(a.x, a.y)] != chasseur) continue;
    if (nouvelles == 2) lectureescalier(vus, goban, chasseur, chasse, b.x, b.y, resultat);
    goban[indice(a.x, a.y)] = vide;
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      goban[indice(captures[k].x, captures[k].y)] = chasse;
    if (resultat == 1000) {
      goban[p] = vide;
      return;
    }
  }
  goban[p] = vide;
}

bool detectesca(TPlateau& goban, int32_t mode, int32_t x, int32_t y) {
  TListeChaine libertes, ennemis;
  TCarte vus = cartezero;
  libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
  if (libertes.nombre() != 2) {
    // A caller's error: without exactly two liberties there is no pair of ataris to read.
    affichecartedebug(goban, "bugdetectesca");
    return false;
  }
  for (int32_t k = 1; k <= ennemis.nombre(); ++k) {
    const TPoint e = ennemis[k];
    if (infochaines[indice(e.x, e.y)].libertes > 1) continue;
    if (mode == 1) return false;  // the chased chain can capture its way out
    TPoint liberte{};
    TCarte vus2 = cartezero;
    chainepremiereliberte(goban, liberte, vus2, e.x, e.y, 0);
    if (!(liberte == libertes[1]) && !(liberte == libertes[2])) return false;
  }
  uint8_t chasseur = goban[indice(x, y)] == noir ? blanc : noir;
  const TPlateau sauvegarde = goban;
  for (int32_t essai = 1; essai <= 2; ++essai) {
    const TPoint a = libertes[essai];
    const TPoint b = libertes[3 - essai];
    TListeChaine captures;
    jouecoupsansinfochaines(captures, goban, a.x, a.y, chasseur, goban[indice(x, y)]);
    if (goban[indice(a.x, a.y)] != chasseur) continue;
    TPoint sortie{};
    int32_t nombre = 0;
    TCarte vus2 = cartezero;
    libertesjusquadeux(goban, sortie, nombre, vus2, a.x, a.y, 0);
    if (nombre > 1) {  // an atari stone left in atari itself starts no ladder
      TCarte chaine = cartezero;
      marquelachaine(goban, chaine, x, y, 0);
      uint8_t chasse = goban[indice(x, y)];
      int32_t resultat = 0;
      lectureescalier(chaine, goban, chasseur, chasse, b.x, b.y, resultat);
      if (resultat == 1000) {
        goban = sauvegarde;
        return true;
      }
    }
    goban = sauvegarde;
  }
  return false;
}

void carteescaliers(TPlateau& goban, uint8_t couleur, TCarte& sortie) {
  sortie = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (goban[p] != couleur || infochaines[p].pierres == 0 || infochaines[p].libertes != 2)
        continue;
      if (detectesca(goban, 1, x, y)) sortie[p] = infochaines[p].pierres;
    }
}

}  // namespace moteur
