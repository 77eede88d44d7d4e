// Gote test of a root move, territory threat of a stone and its complement.

#include "engine/territory/gote.h"

#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/extension.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturezone.h"
#include "engine/reading/tactique.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// Depth and width of the readings of the gote test.
constexpr int32_t profondeurgote = 11;
constexpr int32_t largeurgote = 3;

// Chebyshev distance test: true when both coordinate gaps are at most d. With d 1 it covers the
// eight surrounding points, with d 2 a 5x5 square; (3,3) and (4,5) fail with d 1 (gap 2 in y) and
// pass with d 2.
bool proche(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d) {
  return std::abs(x2 - x1) <= d && std::abs(y2 - y1) <= d;
}

}  // namespace

// The cheap rejections come first, then the tactical readings, then trial follow-ups. Every exit
// before the saved copies leaves the board untouched, and each trial follow-up is undone before
// the next step.
bool testcoupgote(TPlateau& goban, uint8_t porte, int32_t defense, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2, int32_t /*inutilise*/, int32_t prises, int32_t invasion,
                  uint8_t couleur, uint8_t ennemi) {
  // At `niveaureel` 1 no move is ever gote.
  if (niveaureel == 1) return false;
  const int32_t p1 = indice(x1, y1);
  const int32_t p2 = indice(x2, y2);
  if (infochaines[p1].libertes > 3 && defense < 0) return false;
  if (pionsmorts[p2] != 0) return false;
  if (prises > 0) return false;
  if (porte != 0) {
    if (!proche(x1, y1, x2, y2, 1)) return false;
  } else if (analysesparpointordi[p1].cartemortsapres[p1] == 0 && zonecoupsjouessauvee[p2] == 0) {
    return false;
  }
  const TListeVoisins& voisins = tablevoisins[p1];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const int32_t n = indice(voisins[k].x, voisins[k].y);
    // An enemy neighbour that is dead now but not dead if the computer plays rejects the move.
    if (goban[n] == ennemi && pionsmorts[n] != 0 && pionsmortssiordijoue[n] == 0) return false;
  }
  // With a negative defence flag, the root stone's reading for `couleur` must succeed, or the move
  // is not gote.
  if (defense < 0 && !lecturetactique(goban, x1, y1, profondeurgote, largeurgote, couleur, coupnul))
    return false;
  // Each enemy chain next to the move is read once.
  TCarte lues = cartezero;
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    const int32_t n = indice(v.x, v.y);
    if (goban[n] != ennemi || pionsmortssiordijoue[n] != 0 || infochaines[n].libertes > 3 ||
        lues[n] != 0)
      continue;
    // An enemy neighbour chain of at most 3 liberties, not already dead if the computer plays,
    // whose reading for `ennemi` succeeds, rejects the move. `lues` then skips the rest of that
    // chain's stones.
    if (lecturetactique(goban, v.x, v.y, profondeurgote, largeurgote, ennemi, coupnul))
      return false;
    marquelachaine(goban, lues, v.x, v.y, 0);
  }
  // `pres`: the reply chain is short of liberties and lies within the 5x5 square around the root.
  // `zone`: the root still touches empty enemy area.
  const bool pres = infochaines[p2].libertes <= 3 && proche(x1, y1, x2, y2, 2);
  const bool zone = voisinvidezoneouzoneb(goban, x1, y1, ennemi);
  // The computer's safe stones around, which a follow-up stone could reach into the enemy area.
  TCarte surs = cartezero;
  if (zone) {
    for (int32_t x = 1; x <= taille(); ++x)
      for (int32_t y = 1; y <= taille(); ++y) {
        const int32_t q = indice(x, y);
        // `surs` holds the computer's stones that are not dead, not criterion-dead, and weak only
        // in state 4. The root stone is excluded, so a follow-up must link to some other stone.
        if (goban[q] == couleur && pionsmorts[q] == 0 && pionsmortscritereordi[q] == 0 &&
            (faiblesordi[q] == 0 || faiblesordi[q] == 4) && q != p1)
          surs[q] = 1;
      }
    if (invasion > 0 && analysesparpointordi[p1].lieaufort != 0 &&
        zoneatteintmarquefenetre(goban, surs, x1, y1, 2))
      return false;
  }
  // With the reply far away and no enemy area beside the root, nothing is left to threaten, so the
  // move is gote.
  if (!pres && !zone) return true;
  const TPlateau gobansauve = goban;
  const TInfoChaines chainessauvees = infochaines;
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    const int32_t n = indice(v.x, v.y);
    if (goban[n] != vide) continue;
    TListeChaine captures;
    // A trial computer stone goes on each empty neighbour of the root. When the point does not
    // hold `couleur` afterwards, that neighbour is skipped.
    jouecoupmajlibertes(captures, goban, v.x, v.y, couleur, ennemi);
    if (goban[n] != couleur) continue;
    bool menace =
        pres && lecturetactique(goban, x2, y2, profondeurgote, largeurgote, ennemi, coupnul);
    // A follow-up threatens when it links to a safe stone, the root still touches enemy area, and
    // more than one point of enemy territory is reached from the root.
    if (!menace && zone && pionlieaunemarque(goban, surs, v.x, v.y) != 0 &&
        voisinvidezoneouzoneb(goban, x1, y1, ennemi) &&
        territoiremenaceparcoup(pionsmorts, ennemi, goban, x1, y1) > 1)
      menace = true;
    // The board and chains are restored before the possible return, so a false result also leaves
    // them as they came.
    goban = gobansauve;
    infochaines = chainessauvees;
    if (menace) return false;
  }
  return true;
}

int32_t territoiremenaceparcoup(const TCarte& morts, const uint8_t& couleur, const TPlateau& goban,
                                int32_t x, int32_t y) {
  const uint8_t autre = couleur == blanc ? noir : blanc;
  TPlateau b = goban;
  // Work is done on the copy `b`, prepared from `morts`; the caller's `goban` is never changed.
  listepierresmarquees(morts, b, couleur, autre);
  const bool remplace = estdebutpartie == 0 && peudevidesennemi != 0;
  const TCarte territoiresauve = carteterritoire;
  if (remplace) carteterritoire = carteterritoireavantcoup;
  // 0 free, 1 reached from the point, 2 held by the colour.
  TCarte s = cartezero;
  s[indice(x, y)] = 1;
  // The loop runs over the whole 361-cell array, whatever the board size.
  for (int32_t q = 0; q < 361; ++q)
    if (b[q] == couleur) s[q] = 2;
  const int32_t n = taille();
  // A point is free when it is empty, lies in `couleur`'s territory and is still unmarked in the
  // given map.
  auto libre = [&](const TCarte& avant, int32_t q) {
    return b[q] == vide && carteterritoire[q] == couleur && avant[q] == 0;
  };
  int32_t i = 0;
  TCarte s2 = s;
  bool avance = false;
  // Seed wave: free points next to the start are counted only when they do not touch `couleur`'s
  // stones. Points that do touch them still set `avance`, so the first round of the loop takes
  // them.
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (!libre(s2, q) || !voisindecouleur2(s2, 1, qx, qy)) continue;
      avance = true;
      if (!voisindecouleur2(s2, 2, qx, qy)) {
        ++i;
        s[q] = 1;
      }
    }
  // Each round first adds every free point next to the reached region, then lets `couleur`'s side
  // grow onto free points next to its previous extent that do not touch the new reached region.
  // The rounds end once no point is reached.
  while (avance) {
    s2 = s;
    avance = false;
    for (int32_t qx = 1; qx <= n; ++qx)
      for (int32_t qy = 1; qy <= n; ++qy) {
        const int32_t q = indice(qx, qy);
        if (!libre(s2, q) || !voisindecouleur2(s2, 1, qx, qy)) continue;
        s[q] = 1;
        ++i;
        avance = true;
      }
    if (!avance) break;
    for (int32_t qx = 1; qx <= n; ++qx)
      for (int32_t qy = 1; qy <= n; ++qy) {
        const int32_t q = indice(qx, qy);
        if (libre(s, q) && voisindecouleur2(s2, 2, qx, qy) && !voisindecouleur2(s, 1, qx, qy))
          s[q] = 2;
      }
  }
  const int32_t p = indice(x, y);
  // The start point adds one only when something was reached. For example, 3 reached points with
  // (x, y) in `couleur`'s influence return 4.
  if (i > 0 && (carteterritoire[p] == couleur || carteinfluence[p] == couleur)) ++i;
  // The territory map is put back before returning, so the substitution never leaks out.
  if (remplace) carteterritoire = territoiresauve;
  return i;
}

void complementmenaceterritoire(int32_t& valeur, const TCarte& /*inutilise*/, uint8_t couleur,
                                TPlateau& goban, int32_t x, int32_t y) {
  const TAnalysePoint& a = analysesparpointordi[indice(x, y)];
  int32_t n = 0;
  TListeChaine libertes;
  TCarte vus = cartezero;
  for (int32_t qx = 1; qx <= taille(); ++qx)
    for (int32_t qy = 1; qy <= taille(); ++qy) {
      const int32_t q = indice(qx, qy);
      if (goban[q] != couleur || (a.cartedrapeaux[q] & 0x2) == 0) continue;
      // Each flagged stone adds 2. `vus` makes each chain's liberties be gathered only once,
      // however many of its stones are flagged.
      n += 2;
      if (vus[q] == 0) listelibertesdelachaine(goban, libertes, vus, qx, qy, 0);
    }
  if (libertes.nombre() == 0) return;
  const TPlateau gobansauve = goban;
  const TInfoChaines chainessauvees = infochaines;
  // The liberties are filled one after another without undoing, so each later fill sees the
  // earlier ones. Each liberty lying in the player's territory adds 1. For example, 2 flagged
  // stones in one chain with 3 liberties, 2 of them in the player's territory, give n = 6.
  for (const TPoint& l : libertes.points()) {
    TListeChaine captures;
    jouecoupmajlibertes(captures, goban, l.x, l.y, couleurordi, couleur);
    if (carteterritoire[indice(l.x, l.y)] == couleurjoueur) ++n;
  }
  valeur += n;
  // Only the liberties where the computer's stone stayed are read. `valeur` ends as the larger of
  // its raised value and the best reading plus n.
  for (const TPoint& l : libertes.points()) {
    if (goban[indice(l.x, l.y)] != couleurordi) continue;
    const int32_t m = lecturezonecouleur(0, couleurordi, couleurjoueur, goban, l.x, l.y);
    if (m + n > valeur) valeur = m + n;
  }
  // The board and chain table are restored only after all readings, which run on the filled board.
  goban = gobansauve;
  infochaines = chainessauvees;
}

}  // namespace moteur
