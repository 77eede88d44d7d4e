// The twin count readings (see lecturevie2.h); their search is the one of lecturevie.cpp.

#include "engine/reading/lecturevie2.h"

#include "engine/board/collecteurs.h"
#include "engine/board/parcours.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/lecturevieinterne.h"
#include "engine/reading/lecturezone.h"

namespace moteur {

int32_t lecturevieoucapture2(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                             int32_t t, int32_t limite) {
  // The level is compared with its sign here: the unset level -1 reads the plain way.
  if (niveaureel < 5) return lecturevieoucapture(a, b, c, goban, x, y, t, limite);
  if (goban[indice(x, y)] != b) return lecturezonecouleur(a, b, c, goban, x, y);
  return lecturecompteracine(TVarianteCompte::vie2, a, b, c, goban, x, y, t, limite, nullptr);
}

int32_t lecturevoisinsfaibles(uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                              int32_t t, int32_t limite) {
  // The point and the liberties of every chain of c beside it with at most two liberties; one
  // visited map, so a liberty shared by two of them is listed once.
  TListeVoisinsFaibles faibles;
  faibles.ajoute(x, y);
  TCarte vus = cartezero;
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t v = 1; v <= voisins.nombre(); ++v) {
    const int32_t n = indice(voisins[v].x, voisins[v].y);
    if (goban[n] == c && infochaines[n].libertes <= 2)
      listelibertesdelachaine(goban, faibles, vus, voisins[v].x, voisins[v].y, 0);
  }
  if (faibles.nombre() == 1) return 0;
  return lecturecompteracine(TVarianteCompte::voisinsfaibles, 0, b, c, goban, x, y, t, limite,
                             &faibles);
}

void ajoutelibertesvoisinsfaibles(const TPlateau& goban, TListe liste, TCarte& carte,
                                  const TPoint& point, int32_t x, int32_t y) {
  TListePlateau libertes;
  TCarte vus = cartezero;
  chainelibertesetvoisinsfaibles(goban, libertes, vus, x, y, 0);
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    const TPoint q = libertes[k];
    if (q == point) continue;
    bool present = false;
    for (int32_t e = 1; e <= liste.nombre() && !present; ++e) present = liste[e] == q;
    if (present || !liste.ajoute(q.x, q.y)) continue;
    carte[indice(q.x, q.y)] = 1;
  }
}

bool aucunpiondecouleur(const TPlateau& goban, TListe liste, uint8_t couleur) {
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    if (p.x != 0 && goban[indice(p.x, p.y)] == couleur) return false;
  }
  return true;
}

}  // namespace moteur
