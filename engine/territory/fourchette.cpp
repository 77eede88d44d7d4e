/*
 * Values fork moves of one side, computer for `cote` 1 and player otherwise. criterefourchette
 * first gates on level, strategy, passes and the global evaluation. It then marks each flagged,
 * still-alive opponent stone it judges lost as dead, weighting the score per stone. For a living
 * stone it calls fourchette, which numbers the opponent chains next to the stone as targets.
 * fourchette then checks that no single defence saves them all, or else looks for a second-order
 * fork, and values the cheapest target. Trial moves change the shared board and `infochaines` and
 * put them back each time; criterefourchette restores `pionsmorts` at the end.
 */
#include "engine/territory/fourchette.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/relectures.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

TAnalysePoint& record(uint8_t cote, int32_t i) {
  return (cote == 1 ? analysesparpointordi : analysesparpointjoueur)[i];
}

// Some target chain in atari, or captured (`cibles` holds one stone of each).
bool cibleenatari(const TPlateau& goban, const TListeCoords<361>& cibles, uint8_t o,
                  bool oucapturee) {
  for (int32_t k = 1; k <= cibles.nombre(); ++k) {
    const int32_t j = indice(cibles[k].x, cibles[k].y);
    if (goban[j] != o) {
      if (oucapturee) return true;
      continue;
    }
    if (infochaines[j].libertes == 1) return true;
  }
  return false;
}

}  // namespace

void fourchette(TPlateau& goban, uint8_t cote, int32_t& somme, int32_t& entree, int32_t x,
                int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t propre = goban[ici];
  const uint8_t o = autrecouleur(propre);
  const TCarte& d = cote == 1 ? pionsmortssiordijoue : pionsmortssijoueurjoue;
  const TAnalysePoint& r = record(cote, ici);
  TCarte numeros = cartezero;
  TListeCoords<361> cibles;
  const TListeVoisins& vois = tablevoisins[ici];
  // Targets are neighbouring opponent chains not dead if this side plays and carrying flag 0x1 in
  // the side's record. Each chain is numbered 1, 2, and so on in `numeros`, so a chain met twice
  // enters once.
  for (int32_t k = 1; k <= vois.nombre(); ++k) {
    const TPoint q = vois[k];
    const int32_t j = indice(q.x, q.y);
    if (goban[j] != o || numeros[j] != 0 || d[j] != 0 || (r.cartedrapeaux[j] & 0x1) == 0) continue;
    cibles.ajoute(q.x, q.y);
    marquelachainevaleur(goban, numeros, static_cast<uint8_t>(cibles.nombre()), q.x, q.y, 0);
  }
  if (cibles.nombre() == 0) return;

  // With a single target the fork counts as refuted, which sends it to the second-order search.
  bool refutee = true;
  if (cibles.nombre() >= 2) {
    const TPlateau gobansauve = goban;
    const TInfoChaines chainessauvees = infochaines;
    // Every point enters once (one visited map for all targets): a whole board fits.
    TListeCoords<361> defenses;
    TCarte vus = cartezero;
    for (int32_t k = 1; k <= cibles.nombre(); ++k)
      chainelibertesetvoisinsatari(goban, defenses, vus, cibles[k].x, cibles[k].y, 0);
    refutee = false;
    // Each empty defence point is played by the target side. It saves when no target stays in
    // atari and no target's tactical reading returns true. If the forking stone itself is then in
    // atari, its escape moves are filled and captured targets also fail. The first saving defence
    // refutes the fork.
    for (int32_t k = 1; k <= defenses.nombre() && !refutee; ++k) {
      const TPoint dp = defenses[k];
      if (goban[indice(dp.x, dp.y)] != vide) continue;
      TListeCoords<361> prises;
      jouecoupmajlibertes(prises, goban, dp.x, dp.y, o, propre);
      bool sauve = !cibleenatari(goban, cibles, o, false);
      if (sauve && goban[ici] == propre && infochaines[ici].libertes == 1) {
        remplitcoupsfuite(goban, x, y, propre, o);
        sauve = !cibleenatari(goban, cibles, o, true);
      }
      if (sauve)
        for (int32_t c = 1; c <= cibles.nombre() && sauve; ++c) {
          const TPoint t = cibles[c];
          if (goban[indice(t.x, t.y)] != o ||
              lecturetactique(goban, t.x, t.y, profondeurlecture - 1, largeurlecture + 2, o,
                              coupnul))
            sauve = false;
        }
      goban = gobansauve;
      infochaines = chainessauvees;
      refutee = sauve;
    }
  }

  if (refutee) {
    // A second-order fork: enemy chains short of liberties next to the empty neighbours.
    int32_t vides = 0;
    const int32_t avant = cibles.nombre();
    for (int32_t k = 1; k <= vois.nombre(); ++k) {
      const TPoint e = vois[k];
      if (goban[indice(e.x, e.y)] != vide) continue;
      ++vides;
      const TListeVoisins& autour = tablevoisins[indice(e.x, e.y)];
      for (int32_t l = 1; l <= autour.nombre(); ++l) {
        const TPoint q = autour[l];
        const int32_t j = indice(q.x, q.y);
        if (goban[j] != o || infochaines[j].libertes > 2 || numeros[j] != 0 || d[j] != 0) continue;
        if (cibles.pleine()) continue;
        cibles.ajoute(q.x, q.y);
        marquelachainevaleur(goban, numeros, static_cast<uint8_t>(cibles.nombre()), q.x, q.y, 0);
      }
    }
    // The second-order search needs new targets, at least two targets in all, and at least two
    // empty neighbours.
    if (cibles.nombre() == avant || cibles.nombre() < 2 || vides < 2) return;
    const TPlateau gobansauve = goban;
    const TInfoChaines chainessauvees = infochaines;
    int32_t h = 0, essayes = 0;
    for (int32_t k = 1; k <= vois.nombre(); ++k) {
      const TPoint e = vois[k];
      if (goban[indice(e.x, e.y)] != vide) continue;
      ++essayes;
      TListeCoords<361> prises;
      jouecoupmajlibertes(prises, goban, e.x, e.y, propre, o);
      // Only the first target is tested after each own move at an empty neighbour.
      const TPoint t = cibles[1];
      if (goban[indice(e.x, e.y)] == propre &&
          (goban[indice(t.x, t.y)] != o || lecturetactique(goban, t.x, t.y, profondeurlecture - 1,
                                                           largeurlecture + 2, propre, coupnul)))
        ++h;
      goban = gobansauve;
      infochaines = chainessauvees;
      // Stops once two moves work or too few tries remain. For example, 3 empty points, 2 tried
      // and none working leaves 3 - 2 + 0 = 1, below 2.
      if (h >= 2 || vides - essayes + h < 2) break;
    }
    if (h < 2) return;
  }

  if (cibles.nombre() < 2) return;
  tracedebug(std::string(cote == 1 ? "FOURCHETTE D ATTAQUE pour ordi: "
                                   : "FOURCHETTE D ATTAQUE pour joueur: ") +
             std::to_string(x) + "-" + std::to_string(y));
  const TCarte& critere = cote == 1 ? pionsmortscritereordi : pionsmortscriterejoueur;
  const int32_t n = taille();
  int32_t v = 2000;
  for (int32_t c = 1; c <= cibles.nombre(); ++c) {
    const TPoint t = cibles[c];
    int32_t pierres = 0;
    bool pres = false, ravive = false;
    for (int32_t u = 1; u <= n; ++u)
      for (int32_t w = 1; w <= n; ++w) {
        const int32_t j = indice(u, w);
        if (numeros[j] != c) continue;
        ++pierres;
        if (!pres && voisinpierreenzone(goban, u, w, propre)) pres = true;
        if (!ravive && r.cartemortsapres[indice(t.x, t.y)] == 0 &&
            voisinmarqueetcouleur(goban, propre, critere, u, w))
          ravive = true;
      }
    if (!ravive && r.cartemortsapres[indice(t.x, t.y)] == 0 &&
        voisinmarqueetcouleur(goban, propre, critere, x, y))
      ravive = true;
    // When the target lives after the move and touches own stones marked dead, the after-move dead
    // map is installed and the neighbours revived. Own criterion-dead stones that the status pass
    // then frees are added to the target's stone count. The dead and eye maps are put back
    // afterwards.
    if (ravive) {
      const TCarte morts = pionsmorts;
      const TCarte yeux = carteyeuxstatut;
      pionsmorts = r.cartemortsapres;
      marquechainemorterevivevoisins(goban, t.x, t.y);
      carteyeuxstatut = pionsmorts;
      int32_t trouve = 0;
      // Own stones inside the opponent's closed walls are judged: walls o, side propre. Full
      // mode, so that the walls are closed without the opponent's chains held dead in the map
      // just prepared (the target among them): a stone the capture frees is judged free.
      statutchainevariante(o, propre, trouve, goban, 0, 0, 0, 1);
      for (int32_t j = 0; j < 361; ++j)
        if (goban[j] == propre && critere[j] != 0 && pionsmorts[j] == 0) ++pierres;
      carteyeuxstatut = yeux;
      pionsmorts = morts;
    }
    int32_t valeur = 0;
    if (pres || ravive) {
      const int32_t lu =
          carteterritoire[ici] == o ? lecturevieoucapture(0, propre, o, goban, x, y, 0, 0) : 0;
      // A reading runs only when the stone stands in the opponent's territory. Without nearness or
      // revival, each stone is worth 20: a 3-stone target gives 60. The fork takes the lowest
      // value over its targets.
      valeur = (lu + pierres) * 40;
    } else {
      valeur = pierres * 20;
    }
    v = std::min(v, valeur);
  }
  if (v > 0) {
    entree = v;
    // Only the computer's side adds the fork value to the running sum; the player's is kept in its
    // entry alone.
    if (cote == 1) somme += v;
  }
}

int32_t criterefourchette(uint8_t cote, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                          TCarte& testtue, int32_t& entree, TPlateau& goban) {
  if (niveaureel == 1) return 0;
  int32_t m = 0;
  // The computer drops out in strategy 1 after a pass or above an evaluation of 10. m is set when
  // it plays strategy 0 below -5. The player drops out after any pass, and m is set in strategy 1
  // above 5.
  if (cote == 1) {
    if (strategiecourante == 1 && (passesconsecutives != 0 || evaluationglobale > 10)) return 0;
    m = strategiecourante == 0 && evaluationglobale < -5 ? 1 : 0;
  } else {
    if (passesconsecutives != 0) return 0;
    m = strategiecourante == 1 && evaluationglobale > 5 ? 1 : 0;
  }
  const int32_t ici = indice(x, y);
  const TAnalysePoint& r = record(cote, ici);
  const int32_t k = r.comptebord;
  const uint8_t propre = goban[ici];
  const uint8_t o = autrecouleur(propre);
  const bool morte = pionsmorts[ici] != 0;
  if (!(k > 0 && carteterritoire[ici] == vide && voisinzone(x, y, o))) {
    int32_t px = x, py = y;
    const bool zone = carteterritoire[ici] == o || carteinfluence[ici] == o;
    if (m == 0) {
      if (morte) return 0;
      if (!zone && !touchedeuxchainesfaibles(goban, px, py, o)) return 0;
    } else {
      if (!zone && !touchedeuxchainesfaibles(goban, px, py, o)) return 0;
      // touchedeuxchainesfaibles takes the point by reference, so it is reset before the second
      // test.
      px = x;
      py = y;
      if (morte && !touchedeuxchainesfaibles2(goban, px, py, o) &&
          lecturetactique(goban, x, y, profondeur, 2, propre, coupnul))
        return 0;
    }
  }
  // Each lost stone is worth 10 for the player's living stone and 6 otherwise.
  const int32_t w = cote == 0 && !morte ? 10 : 6;
  int32_t s = 0;
  const TCarte copie = pionsmorts;
  const TCarte& autre = cote == 1 ? pionsmortssijoueurjoue : pionsmortssiordijoue;
  if ((r.cartedrapeaux[ici] & 0x1) != 0) {
    const int32_t n = taille();
    for (int32_t u = 1; u <= n; ++u)
      for (int32_t v = 1; v <= n; ++v) {
        const int32_t q = indice(u, v);
        if (goban[q] != o || copie[q] != 0 || (r.cartedrapeaux[q] & 0x1) == 0 || autre[q] != 0)
          continue;
        // In atari next to the mover's chains in atari: still lost once its owner o has taken
        // them.
        if (infochaines[q].libertes > 1 || chainesansvoisinatari(goban, u, v) ||
            prisapresprises(goban, u, v, profondeur, largeur, o, propre) != 0) {
          pionsmorts[q] = 1;
          s += w;
          testtue[ici] = 1;
        }
      }
  }
  if (cote == 0 && !morte && s > 0) s += 10;
  if (m == 1 && morte && s > 0) s += 6;
  // The fork is valued only when the mover's stone was alive before this criterion's dead marks.
  if (copie[ici] == 0) {
    fourchette(goban, cote, s, entree, x, y);
    if (entree > 0 && testtue[ici] == 0) testtue[ici] = 1;
  }
  pionsmorts = copie;
  return s;
}

}  // namespace moteur
