/*
 * Per-side criteria routines that work on the engine's shared state: `records(cote)` picks the
 * per-point analysis array of the computer (1) or the player (0), and most routines write flags
 * and counters into the record of the move's point or of the stones it touches. They read and
 * change the global maps (`pionsmorts`, `carteterritoire`, `infochaines`), and those that swap a
 * map for a reading restore it before returning. The territory margin stands apart: it builds a
 * board without dead and isolated stones, diffuses influence over it and counts both sides.
 */
#include "engine/territory/satellites.h"

#include <cmath>

#include "engine/board/chaineliee.h"
#include "engine/board/etat.h"
#include "engine/board/extension.h"
#include "engine/board/influence.h"
#include "engine/board/murs.h"
#include "engine/board/mursliens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/lecturezone.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// Any `cote` other than 1 selects the player's records.
std::array<TAnalysePoint, 361>& records(uint8_t cote) {
  return cote == 1 ? analysesparpointordi : analysesparpointjoueur;
}

}  // namespace

void coupreliedeuxgroupes(const TPlateau& goban, uint8_t cote, int32_t x, int32_t y,
                          uint8_t /*couleur*/) {
  // Marks the stones linked to the move within two moves, then unmarks the move's own point so the
  // move itself never counts as a group.
  TCarte marques = cartezero;
  metlachainelieen2coupatest1(goban, marques, x, y);
  marques[indice(x, y)] = 0;
  const int32_t n = taille();
  bool premier = true;
  int32_t groupe = 0;
  // The first marked stone found in board order fixes a group number, and every marked point of
  // that group is cleared. Any marked stone met later therefore belongs to another group. Example:
  // linked stones of groups 3 and 7 give a first hit in group 3, whose stones are cleared, and the
  // next hit in group 7 sets the flag.
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t q = indice(u, v);
      if (marques[q] == 0 || goban[q] == vide) continue;
      if (premier) {
        premier = false;
        groupe = groupesconnexes[q].numero;
        for (int32_t j = 0; j < 361; ++j)
          if (marques[j] != 0 && groupesconnexes[j].numero == groupe) marques[j] = 0;
        continue;
      }
      records(cote)[indice(x, y)].drapeauxpoint = 1;
      return;
    }
}

void lecturecapturecoupjoue(TPlateau& goban, TCarte& verdict, TListeCoords<361>& liste,
                            const TCarte& morts, int32_t prises, int32_t x, int32_t y,
                            uint8_t couleur, uint8_t adversaire) {
  const int32_t ici = indice(x, y);
  // Reads each stone at most once: it must be dead in the current map, alive in `morts`, and still
  // without a verdict.
  if (pionsmorts[ici] == 0 || morts[ici] != 0 || verdict[ici] != 0) return;
  // The capture reading consults the global `pionsmorts`, so `morts` is installed for its duration
  // and the saved map is restored at the end.
  const TCarte sauve = pionsmorts;
  pionsmorts = morts;
  TCarte marques = cartezero;
  // Collects the own stones that are linked through dead stones and that `morts` keeps alive.
  // `liste` receives them only when the stone stands.
  metlachainelieeparlesmorts(goban, marques, x, y, couleur, adversaire);
  TListeCoords<361> lies;
  const int32_t n = taille();
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t q = indice(u, v);
      if (marques[q] != 0 && goban[q] == couleur && morts[q] == 0) lies.ajoute(u, v);
    }
  // The capture reading answers true when the stone is not captured. A stone it cannot take
  // stands: verdict 1, the value the survival criterion writes into the same map for a stone
  // that stands, and its live linked stones are listed so that the pass lifts their dead flags.
  // A stone it takes gets 2 and revives nothing.
  if (lecturecapture(goban, x, y, prises)) {
    verdict[ici] = 1;
    liste = lies;
  } else {
    verdict[ici] = 2;
  }
  pionsmorts = sauve;
}

void estimeecartterritoire(const TPlateau& goban) {
  const int32_t n = taille();
  // The copy drops the stones that are dead by the computer's criterion, and the single-stone
  // chains that have no stone of their colour inside the window of `fenetrecontientcouleur`.
  TPlateau copie = goban;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t q = indice(x, y);
      if (goban[q] == vide) continue;
      if (pionsmortscritereordi[q] != 0) {
        copie[q] = vide;
        continue;
      }
      if (infochaines[q].pierres == 1 && !fenetrecontientcouleur(goban[q], goban, 4, x, y))
        copie[q] = vide;
    }
  TCarteEntiers influence{};
  diffusioninfluence(copie, influence, 6);
  // Starts from the current territory and colours only the empty points that are still unclaimed.
  // Positive influence gives black and negative gives white, each only when the copy holds no
  // adjacent stone of the other colour.
  carteterritoiresauvee = carteterritoire;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t q = indice(x, y);
      if (goban[q] != vide || carteterritoire[q] != vide) continue;
      if (influence[q] > 0 && !voisindecouleur(copie, blanc, x, y)) carteterritoiresauvee[q] = noir;
      if (influence[q] < 0 && !voisindecouleur(copie, noir, x, y)) carteterritoiresauvee[q] = blanc;
    }
  // Komi is truncated, so 6.5 counts as 6. Each criterion-dead stone adds 2 to the other side's
  // count: its point and the prisoner.
  int32_t blancs = static_cast<int32_t>(std::trunc(configpartie.komi)) + prisonniersnoir;
  int32_t noirs = prisonniersblanc;
  for (int32_t q = 0; q < 361; ++q) {
    if (goban[q] == vide) {
      if (carteterritoiresauvee[q] == noir) ++noirs;
      if (carteterritoiresauvee[q] == blanc) ++blancs;
    } else if (pionsmortscritereordi[q] != 0) {
      (goban[q] == noir ? blancs : noirs) += 2;
    }
  }
  // The margin is expressed from the computer's side.
  ecartterritoire = couleurordi == noir ? noirs - blancs : blancs - noirs;
}

void bilanmortsapres(const TPlateau& goban, int32_t& noirs, int32_t& blancs, uint8_t cote,
                     int32_t x, int32_t y) {
  // Both totals count every dead stone on the board by the current `pionsmorts`. The checks that
  // follow apply only to stones of the colour on the move's point.
  noirs = blancs = 0;
  const int32_t ici = indice(x, y);
  const uint8_t joue = goban[ici];
  TAnalysePoint& r = records(cote)[ici];
  const TCarteEntiers& s = statutchainesentiers;
  for (int32_t q = 0; q < 361; ++q) {
    if (goban[q] == vide) continue;
    if (pionsmorts[q] != 0) ++(goban[q] == noir ? noirs : blancs);
    if (goban[q] != joue) continue;
    const bool critere = pionsmortscritereordi[q] != 0;
    if (pionsmorts[q] != 0) {
      const int32_t st = r.statutsapres[q];
      // A stone dead by the criterion whose after-move status in the record was -5 or -1 counts as
      // a change when the whole-board status differs in that way.
      if (critere && ((st == -5 && s[q] != -1 && s[q] != -5) || (st == -1 && s[q] != -1)))
        ++r.changementsstatut;
      // `drapeaustatut` is set at most once per record.
      if (r.drapeaustatut == 0 &&
          ((s[q] < 0 && r.valeursstatutapres[q] > statutchainesentiers2[q]) ||
           (s[q] == 0 && critere && st != -3)))
        r.drapeaustatut = 1;
    } else if (critere) {
      if (r.statutsapres[q] == -6 && s[q] != -6) ++r.changementsstatut;
      if (cote == 1 || pionsmortscriterejoueur[q] != 0) records(cote)[q].marquespoint[q] |= 0xC0;
    }
  }
}

int32_t valeurfaitmort(const TListeCaptures& captures, uint8_t cote, int32_t x, int32_t y,
                       const TCarte& d1, const TCarte& d0, uint8_t& testtue, uint8_t& testvit,
                       uint8_t couleur, uint8_t adversaire, const TPlateau& goban) {
  const int32_t ici = indice(x, y);
  std::array<TAnalysePoint, 361>& cotes = records(cote);
  std::array<TAnalysePoint, 361>& autres = records(cote == 1 ? 0 : 1);
  TAnalysePoint& r = cotes[ici];
  r.comptemorts = 0;
  r.compteinvasion = 0;
  const bool vivante = pionsmorts[ici] == 0;
  const bool enzone = carteterritoire[ici] == adversaire;
  const int32_t prises = captures.nombre();
  // The weight is 10 when the move's stone lives and stands in the opponent's area, or when it
  // captures next to a favourable zone. Otherwise it is 6.
  const int32_t w =
      vivante && (enzone || (prises > 0 && voisinsfavorableszone(goban, x, y, couleur, adversaire)))
          ? 10
          : 6;
  // After a pass, a move into the opponent's area is worth 0 for the player, and for the computer
  // under strategy 1. The record's counts have already been reset by this point.
  if (passesconsecutives != 0 && enzone && (cote == 0 || strategiecourante == 1)) return 0;
  int32_t somme = 0, tues = 0, ravives = 0;
  for (int32_t q = 0; q < 361; ++q) {
    // Enemy stones that are dead now but alive in `d1` are kills worth `w`. Those dead in `d1` but
    // alive in `d0` are counted with no value. A live enemy stone that `d0` held dead costs 3.
    if (goban[q] == adversaire) {
      if (pionsmorts[q] != 0) {
        bool compte = false;
        if (d1[q] == 0) {
          somme += w;
          testtue = 1;
          ++tues;
          autres[q].marquespoint[q] |= 0x2;
          compte = true;
          // The killed stone's point leaves the player's territory for the computer's, the same
          // whichever colour the computer plays.
          if (cote == 1 && sansfortification == 0 && carteterritoire[q] == couleurjoueur)
            carteterritoire[q] = couleurordi;
        } else if (d0[q] == 0) {
          ++tues;
          compte = true;
        }
        if (compte && (cotes[q].cartedrapeaux[q] & 0x80) != 0) {
          r.cartedrapeaux[ici] |= 0x80;
          r.cartedrapeaux[q] |= 0x80;
        }
      } else if (d0[q] != 0) {
        somme -= 3;
      }
    } else if (goban[q] == couleur) {
      if (pionsmorts[q] == 0 && d0[q] != 0) {
        somme += 3;
        testvit = 1;
        ++ravives;
        cotes[q].marquespoint[q] |= 0x20;
      } else if (pionsmorts[q] != 0 && d1[q] == 0) {
        somme -= 6;
      }
    }
  }
  // For the computer under a non-zero strategy, a positive sum with no kill behind it is dropped
  // entirely.
  if (cote == 1 && somme > 0 && testtue == 0 && strategiecourante != 0) {
    testvit = 0;
    somme = 0;
  }
  // Example: `w` 10 with two kills gives 20, then +10 gives 30. Three captures whose first stone
  // is alive in `d1` add another 30, for 60.
  if (w == 10 && somme > 0) somme += 10;
  if (prises > 0 && d1[indice(captures[1].x, captures[1].y)] == 0) somme += w * prises;
  r.comptemorts = tues;
  r.compteinvasion = ravives;
  return somme;
}

void filtrefaiblesse(TCarte& carte, uint8_t couleur) {
  // The filter acts only under strategy 1. After a pass it clears the whole map. Otherwise it
  // clears values from 1 to 29 outside the given colour's territory and influence.
  if (strategiecourante != 1) return;
  if (passesconsecutives != 0) {
    carte = cartezero;
    return;
  }
  for (int32_t q = 0; q < 361; ++q)
    if (carte[q] >= 1 && carte[q] <= 29 && carteterritoire[q] != couleur &&
        carteinfluence[q] != couleur)
      carte[q] = 0;
}

void bonuscoupureseparation(const TCarte& morts, const TCarte& d1, TListeCoords<361>& liste,
                            const TPlateau& goban, const TPlateau& avant, int32_t x, int32_t y,
                            int32_t& separation, uint8_t /*cote*/) {
  const int32_t ici = indice(x, y);
  // A move whose own stone is dead earns no cutting value. When the list is full, the routine
  // returns without appending the point.
  if (pionsmorts[ici] != 0) return;
  const uint8_t propre = goban[ici];
  const uint8_t o = autrecouleur(propre);
  if (liste.pleine()) return;
  liste.ajoute(x, y);
  // The enemy stones around the listed points, by the owner of their point: the cut matters
  // only when one class holds stones of two different dead states.
  int32_t vus[3] = {-1, -1, -1};
  bool deux = false;
  for (int32_t k = 1; k <= liste.nombre() && !deux; ++k) {
    const TListeVoisins& vois = tablevoisins[indice(liste[k].x, liste[k].y)];
    for (int32_t l = 1; l <= vois.nombre() && !deux; ++l) {
      const int32_t q = indice(vois[l].x, vois[l].y);
      if (goban[q] != o) continue;
      const int32_t classe = carteterritoire[q] == o ? 0 : carteterritoire[q] == propre ? 1 : 2;
      // The state combines the `d1` value with the current dead flag, so stones that differ in
      // either one count as two states within a class.
      const int32_t etat = d1[q] * 2 + (pionsmorts[q] != 0 ? 1 : 0);
      if (vus[classe] < 0)
        vus[classe] = etat;
      else if (vus[classe] != etat)
        deux = true;
    }
  }
  if (!deux) return;
  TPlateau murs = goban;
  TCarte liens = cartezero;
  int32_t nombre = 0;
  // The wall closing can change the chain table, so the table is restored right after it.
  const TInfoChaines chaines = infochaines;
  fermeturemursavecliaisons(liens, morts, 0, murs, propre, o, propre, nombre);
  infochaines = chaines;
  TCarte regions = cartezero;
  uint8_t numero = 0;
  // Counts the separate non-own regions touching the move on the walled board. Fewer than two
  // means the move separates nothing.
  const TListeVoisins& vois = tablevoisins[ici];
  for (int32_t l = 1; l <= vois.nombre(); ++l) {
    const TPoint q = vois[l];
    const int32_t j = indice(q.x, q.y);
    if (murs[j] == propre || regions[j] != 0) continue;
    marquezonenoncouleurvaleur(murs, regions, propre, ++numero, q.x, q.y, 0);
  }
  if (numero < 2) return;
  // Replays an enemy stone on the point, using the board from before the move. The separation is
  // read only when that stone stays on the board.
  TPlateau copie = avant;
  TListeCoords<361> prises;
  jouecoupmajlibertes(prises, copie, x, y, o, propre);
  if (copie[ici] == o) {
    fermeturemurssansmarques(d1, copie, o, propre);
    TCarte lies = cartezero;
    metlachaineliee(copie, lies, x, y);
    TPlateau lecture = goban;
    for (int32_t q = 0; q < 361; ++q) {
      if (lies[q] == 0 || q == ici || goban[q] != o || pionsmorts[q] == 0) continue;
      const int32_t qx = q / 19 + 1, qy = q % 19 + 1;
      const int32_t r = lecturezonecouleur(0, o, propre, lecture, qx, qy);
      // Each dead enemy stone linked to the replayed stone adds 10 for every zone reading above 1,
      // plus 10 when it lies in the mover's territory. Example: r = 3 inside the mover's territory
      // gives 20 + 10 = 30.
      if (r > 1) {
        separation += (r - 1) * 10;
        if (carteterritoire[q] == propre) separation += 10;
      }
    }
  }
  // Restored again because the zone readings may have changed the chain table.
  infochaines = chaines;
}

void testmodejoseki(int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  // The mode switches on only once. It needs occupied corners, book bit 0x1 set and bit 0x4 clear.
  // After a pass, the point must also lie outside the territory of the side to move.
  if (modejoseki == 0 && coinsoccupes != 0 &&
      (passesconsecutives == 0 || carteterritoire[i] != couleurajouer) &&
      (cartejoseki[i] & 0x1) != 0 && (cartejoseki[i] & 0x4) == 0)
    modejoseki = 1;
}

}  // namespace moteur
