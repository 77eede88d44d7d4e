// Answer adjustments.

#include "engine/territory/ajustementsreponse.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/strength/coupforce.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// Bit of a reply's entry in the root move's `zonesparpoint`: the root chain was found
// capturable.
constexpr uint8_t bitracineprenable = 0x20;

// This raises a stored malus to v and never lowers it.
void releve(int32_t& malus, int32_t v) { malus = std::max(malus, v); }

// 1 on every empty point that the player's candidates mark and whose player record carries the
// invasion mark: the points where the forced-move reading may invade.
TCarte masqueinvasionsjoueur(const TPlateau& goban) {
  TCarte n = cartenulle;
  // The loop runs over the flat indices 0 to 360.
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] == vide && pointscandidatsjoueur[q] != 0 &&
        analysesparpointjoueur[q].connecteaufort != 0)
      n[q] = 1;
  return n;
}

}  // namespace

void malusreponsecoupforce(TPlateau& goban, const TCarteEntiers& invasionfortejoueur, int32_t v,
                           int32_t x1, int32_t y1, int32_t x, int32_t y, int32_t& cache,
                           int32_t& valeur) {
  // Below level 5 the forced-move penalty is never applied.
  if (niveaureel < 5) return;
  // A pass at the root has no record to read the reply against.
  if (x1 == 0) return;
  const int32_t r = indice(x1, y1);
  // With no value v and no capturable mark, the reply must lie next to a root chain that stands
  // with at most three liberties. "Next to" means it is marked 2 in the contour map; otherwise
  // there is no penalty.
  if (v == 0 && (zonesparpoint[r][indice(x, y)] & bitracineprenable) == 0) {
    if (goban[r] == vide || infochaines[r].libertes > 3) return;
    TCarte contour = cartezero;
    marquechaineetcontour(goban, contour, x1, y1, 0);
    if (contour[indice(x, y)] != 2) return;
  }
  const TCarte masque = masqueinvasionsjoueur(goban);
  // The reading runs on the dead map after the computer's root move, limited to the invasion
  // points of the mask.
  const int32_t f = lecturecoupforce(goban, analysesparpointordi[r].cartemortsapres,
                                     invasionfortejoueur, 0, masque, profondeurcoupforce, x, y);
  if (f <= 0) return;
  int32_t malus = f;
  // A gain above v costs five times the excess. For example, f = 12 with v = 4 gives 12 + 40 = 52,
  // while with v = 20 it gives 12.
  if (f > v) malus += 5 * (f - v);
  valeur -= malus;
  cache -= malus;
}

void ajustementcapturereponse(uint8_t secondepasse, int32_t& cache, int32_t& valeur,
                              const std::array<uint8_t, 8>& /*drapeaux*/,
                              const TListeCaptures& /*prises*/, TPlateau& goban, uint8_t c,
                              uint8_t p, int32_t x1, int32_t y1, int32_t x, int32_t y,
                              TCarteEntiers& malusreponse1, TCarteEntiers& malusreponse2,
                              const TCarteEntiers& bonusdebutfin,
                              const TCarteEntiers& /*invasionforteordi*/,
                              const TCarteEntiers& fortificationordi,
                              const TCarte& marquesfortification) {
  const int32_t pr = indice(x, y);
  // A reply chain with fewer than two liberties is not judged here.
  if (infochaines[pr].libertes < 2) return;
  const int32_t r = x1 != 0 ? indice(x1, y1) : -1;
  // 1 a target, 2 a dead chain, 3 a target the reading captures.
  TCarte m = cartezero;
  TListeCoords<4> cibles;
  int32_t morts = 0;
  const TListeVoisins& voisins = tablevoisins[pr];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint q = voisins[k];
    const int32_t iq = indice(q.x, q.y);
    if (goban[iq] != c || m[iq] != 0) continue;
    // A neighbour that dies both if the computer plays and after the root move is left out.
    const bool permis =
        pionsmortssiordijoue[iq] == 0 || r < 0 || analysesparpointordi[r].cartemortsapres[iq] == 0;
    if (!permis) continue;
    // A dead neighbouring chain is marked 2 and counted. A living one is a target only while the
    // reply is not dead and the chain has no more liberties than the reading width.
    if (pionsmorts[iq] != 0) {
      marquelachainevaleur(goban, m, 2, q.x, q.y, 0);
      ++morts;
    } else if (pionsmorts[pr] == 0 && infochaines[iq].libertes <= largeurlecture) {
      marquelachaine(goban, m, q.x, q.y, 0);
      cibles.ajoute(q.x, q.y);
    }
  }
  TListeCoords<4> prises;
  if (cibles.nombre() >= 2)
    for (int32_t k = 1; k <= cibles.nombre(); ++k) {
      // The loop stops as soon as the remaining targets plus those already captured cannot reach
      // two. For example, with 3 targets and none captured, k = 3 gives 1.
      if (cibles.nombre() - k + 1 + prises.nombre() < 2) break;
      const TPoint q = cibles[k];
      if (lecturetactique(goban, q.x, q.y, profondeurlecture, largeurlecture, c, coupnul)) {
        marquelachainevaleur(goban, m, 3, q.x, q.y, 0);
        prises.ajoute(q.x, q.y);
      }
    }
  bool defendu = false;
  if (prises.nombre() >= 2) {
    const TPlateau gobansauve = goban;
    const TInfoChaines chainessauvees = infochaines;
    TListeChaine defenses;  // each point once: never full
    TCarte vus = cartezero;
    // Candidate defences come from the liberties and related points of each captured chain,
    // collected once each.
    for (const TPoint& q : prises.points())
      chainelibertesetvoisinsatari(goban, defenses, vus, q.x, q.y, 0);
    auto uneprise = [&](bool horsplateau) {
      for (const TPoint& q : prises.points()) {
        const int32_t iq = indice(q.x, q.y);
        if (infochaines[iq].libertes == 1 || (horsplateau && goban[iq] != c)) return true;
      }
      return false;
    };
    for (const TPoint& d : defenses.points()) {
      TListeChaine captures;
      // Each defence is tried as a move of `c`, and the board and chain info are restored after
      // every try.
      jouecoupmajlibertes(captures, goban, d.x, d.y, c, p);
      bool tient = !uneprise(false);
      // When the reply itself is left in atari, `p`'s escape moves are filled in first. A captured
      // chain that is then gone from the board also counts as a capture.
      if (tient && infochaines[pr].libertes == 1) {
        remplitcoupsfuite(goban, x, y, p, c);
        tient = !uneprise(true);
      }
      // The chains still standing are read again, one level shallower; any capture means the
      // defence fails.
      if (tient)
        for (const TPoint& q : prises.points())
          if (goban[indice(q.x, q.y)] == c &&
              lecturetactique(goban, q.x, q.y, profondeurlecture - 1, largeurlecture, c, coupnul)) {
            tient = false;
            break;
          }
      goban = gobansauve;
      infochaines = chainessauvees;
      if (tient) {
        defendu = true;
        break;
      }
    }
  }
  // There is no loss when one defence saves every captured chain, or when there are no dead chains
  // and fewer than two captures.
  if (defendu || (morts == 0 && prises.nombre() < 2)) return;
  const bool compteprises = prises.nombre() >= 2;
  const bool pertefortif =
      r >= 0 && fortificationordi[r] > 0 && secondepasse == 0 && marquesfortification[r] != 1;
  int32_t n = 0;
  int32_t l = 0;
  // n counts the stones of the dead chains, and of the captured ones when two or more fell. l
  // counts those among them that the criteria mark dead outside the root's cut map.
  for (int32_t q = 0; q < 361; ++q) {
    if (!(m[q] == 2 || (compteprises && m[q] == 3))) continue;
    ++n;
    if (pertefortif && pionsmortscritereordi[q] != 0 && analysesparpointordi[r].cartecoupe[q] == 0)
      ++l;
  }
  if (n <= 0) return;
  // For example, three stones cost 30, or 15 when the reply is itself dead.
  const int32_t perte = pionsmorts[pr] != 0 ? 5 * n : 10 * n;
  valeur -= perte;
  cache -= perte;
  // The per-root maluses are set only on the first pass and only for a real root move.
  if (secondepasse != 0 || r < 0) return;
  if (bonusdebutfin[r] > 0) releve(malusreponse2[r], std::min(bonusdebutfin[r], perte));
  if (l > 0) releve(malusreponse1[r], std::min(20 * l, fortificationordi[r]));
}

void ajustementrelance(uint8_t secondepasse, TPlateau& goban, int32_t b, int32_t s,
                       int32_t /*inutilise*/, int32_t x1, int32_t y1, int32_t x, int32_t y,
                       uint8_t g, uint8_t f, int32_t k, uint8_t /*c*/, uint8_t p,
                       int32_t& malusreponse2, int32_t& cache, int32_t& valeur,
                       int32_t& drapeaucarteyeux) {
  if (x1 == 0) return;
  // A reply right next to a root move of these kinds only sets the eye-map flag.
  if (g == 3 && f == 1 && std::abs(x - x1) <= 1 && std::abs(y - y1) <= 1) {
    drapeaucarteyeux = -1;
    return;
  }
  const int32_t r = indice(x1, y1);
  const int32_t pr = indice(x, y);
  const TPlateau gobansauve = goban;
  const TInfoChaines chainessauvees = infochaines;
  // S2: the player's stones linked to the reply without the root stone; S1: those linked to a
  // player's stone on R without the reply (around R too when the root chain was captured).
  TCarte s2 = cartezero;
  // S2 is marked with the root point empty, and S1 with the root as a stone of `p` and the reply
  // point empty. Each is given a liberty count that fits its state.
  goban[r] = vide;
  infochaines[r].libertes = 0;
  metlachainelieen2coupatest1(goban, s2, x, y);
  goban[r] = p;
  infochaines[r].libertes = 4;
  goban[pr] = vide;
  infochaines[pr].libertes = 0;
  if (g == 3) {
    int32_t xa = 0, xb = 0, ya = 0, yb = 0;
    fenetre(xa, xb, ya, yb, 1, x1, y1);
    // When g is 3, every empty point of the window around the root is filled with `p` as well.
    for (int32_t i = xa; i <= xb; ++i)
      for (int32_t j = ya; j <= yb; ++j)
        if (goban[indice(i, j)] == vide) {
          goban[indice(i, j)] = p;
          infochaines[indice(i, j)].libertes = 4;
        }
  }
  TCarte s1 = cartezero;
  metlachainelieen2coupatest1(goban, s1, x1, y1);
  goban = gobansauve;
  infochaines = chainessauvees;
  int32_t j = 0;
  int32_t i = 0;
  // j counts the weak player stones linked to the root, and i those of them also linked to the
  // reply.
  for (int32_t q = 0; q < 361; ++q)
    if (faiblesjoueur[q] > 0 && s1[q] != 0) {
      ++j;
      if (s2[q] != 0) ++i;
    }
  if (i == 0) return;
  // A reply that the capture reading says does not escape only sets the flag.
  if (!lecturecapture(goban, x, y, k)) {
    drapeaucarteyeux = -1;
    return;
  }
  if (secondepasse == 0) {
    valeur -= b;
    malusreponse2 = b;
  }
  // j is at least i, and i is positive here. For example, i = 1, j = 3 and s = 60 cost 20.
  const int32_t t = i * s / j;
  valeur -= t;
  cache -= t;
}

void ajustementstatutreponse(uint8_t secondepasse, uint8_t gote, uint8_t k, int32_t testtue,
                             int32_t testvit, uint8_t verdict, TPlateau& goban, int32_t bonus,
                             int32_t fortification, int32_t survie, int32_t x1, int32_t y1,
                             int32_t x, int32_t y, uint8_t c, uint8_t p, int32_t& malusreponse1,
                             int32_t& malusreponse2, int32_t& valeur,
                             const std::array<uint8_t, 8>& drapeaux) {
  if (secondepasse != 0 || x1 == 0) return;
  const int32_t r = indice(x1, y1);
  const int32_t pr = indice(x, y);
  const TAnalysePoint& ar = analysesparpointordi[r];
  // For k of 0 or 1, the rest runs only when the reply links to the player's strong stones. A
  // computer stone of the game flagged 0x20 must also be marked 1 by the root.
  if (k <= 1) {
    const TAnalysePoint& ao = analysesparpointordi[pr];
    const TAnalysePoint& aj = analysesparpointjoueur[pr];
    bool lie = pointscandidatsordi[pr] != 0 && (ao.drapeauxpoint & 0x2) != 0 &&
               aj.cartemortsapres[pr] == 0 && aj.cartecoupe[pr] == 0 && aj.lieaufort != 0;
    if (lie) {
      lie = false;
      for (int32_t q = 0; q < 361 && !lie; ++q)
        lie = goban[q] == couleurordi && infochainespartie[q].pierres != 0 &&
              (ao.cartedrapeaux[q] & 0x20) != 0 && ar.marquespoint[q] == 1;
    }
    if (!lie) return;
  }
  // The dead map is saved, since the status readings below rewrite it, and it is restored before
  // every later return.
  const TCarte p0 = pionsmorts;
  int32_t compte = 0;
  // For k 13, the chain status runs with a threshold of 16, which is set back to 0 at once.
  if (k == 13) {
    seuilstatutchaine = 16;
    statutchaine2(compte, goban, 0, x, y, 1, drapeaux[5], p);
    seuilstatutchaine = 0;
  } else if (drapeaux[5] != 0 || verdict == 1) {
    statutchaine(compte, goban, 0, 0, 0, 1, p);
  } else {
    statutchaine2(compte, goban, 0, x, y, 1, drapeaux[5], p);
  }
  int32_t seki = 0;
  detectseki(seki, p0, goban, 0);
  // When the root carries flag 0x100, the computer stones flagged 0x100 in its record are counted
  // alive again.
  if ((ar.cartedrapeaux[r] & 0x100) != 0)
    for (int32_t q = 0; q < 361; ++q)
      if (gobancourant[q] == couleurordi && (ar.cartedrapeaux[q] & 0x100) != 0) pionsmorts[q] = 0;

  if (k <= 1) {
    TCarte liees = cartezero;
    metlachaineliee(goban, liees, x1, y1);
    int32_t j = 0;
    int32_t i = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (gobancourant[q] == couleurordi && ar.marquespoint[q] == 1) {
        ++j;
        if (pionsmorts[q] != 0 && liees[q] == 0) ++i;
      }
    if (i > 0) {
      // For example, survie 40, fortification 20, one dead stone out of two gives 30.
      const int32_t v = (survie + fortification) * i / j;
      releve(malusreponse1, v);
      valeur -= v;
    }
    pionsmorts = p0;
    return;
  }

  int32_t j = 0;
  int32_t i = 0;
  bool reanalyse = false;
  for (int32_t q = 0; q < 361; ++q) {
    if (ar.marquespoint[q] == 0 || faiblesordi[q] == 0) continue;
    ++j;
    if (pionsmortscritereordi[q] != 0) continue;
    if (pionsmorts[q] != 0) {
      ++i;
    } else if (!reanalyse && (analysesparpointordi[q].marquespoint[q] & 0x10) != 0) {
      reanalyse = true;
      const TCarte p1 = pionsmorts;
      statutchainescouleur(p, goban);
      for (int32_t s = 0; s < 361; ++s)
        if (pionsmorts[s] != 0 && p1[s] == 0 &&
            (analysesparpointordi[s].marquespoint[s] & 0x10) == 0)
          pionsmorts[s] = 0;
      if (pionsmorts[q] != 0) ++i;
    }
  }
  if (i > 0) releve(malusreponse1, fortification * i / j);

  // Only the kinds listed here go on to the losses below.
  if (k != 8 && k != 10 && k != 12 && k != 13 && k != 14 && k != 25) {
    pionsmorts = p0;
    return;
  }
  int32_t perte = 0;
  auto retire = [&](int32_t v) {
    valeur -= v;
    perte += v;
  };
  if (k == 25) {
    int32_t n = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (faiblesordi[q] > 0 && ar.marquespoint[q] == 25 && (pionsmorts[q] != 0 || goban[q] != p))
        ++n;
    // Each weak stone marked 25 that is dead or gone costs 20, up to the fortification.
    if (n > 0) retire(std::min(20 * n, fortification));
  } else if (k == 10 && testtue > 0) {
    int32_t n = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (gobancourant[q] == p && pionsmortscritereordi[q] == 0 && ar.cartecoupe[q] != 0 &&
          (pionsmorts[q] != 0 || goban[q] != p))
        ++n;
    // The loss is in proportion to the shortfall. For example, testtue 3, one stone and
    // fortification 30 give 20.
    if (n < testtue) retire(n == 0 ? fortification : (testtue - n) * fortification / testtue);
  } else if (k != 10 && k != 25 && testvit > 0) {
    int32_t n = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (gobancourant[q] == c && pionsmortscritereordi[q] != 0 && ar.cartecoupe[q] == 0 &&
          pionsmorts[q] == 0)
        ++n;
    if (n < testvit) retire(n == 0 ? fortification : (testvit - n) * fortification / testvit);
  }
  if (bonus > 0 && ar.valeurvit > 0 && ar.cartecoupe[r] == 0 &&
      (perte > 0 || pionsmorts[r] != 0 || gote == 1 || gote == 3 || infochaines[r].libertes == 1)) {
    // The start/end bonus is cut back by 10 for each unit of the root's life value.
    const int32_t u = bonus - 10 * ar.valeurvit;
    if (u > 0) {
      valeur -= u;
      releve(malusreponse2, u);
    }
  }
  releve(malusreponse1, perte);
  pionsmorts = p0;
}

int32_t malusliaisonsurvie(const std::array<TCarte, 361>& mortsapres,
                           const TCarteEntiers& surviejoueur, TPlateau& goban, uint8_t m,
                           const TListeCaptures& prises, int32_t x, int32_t y, uint8_t k) {
  const int32_t pr = indice(x, y);
  const TAnalysePoint& aj = analysesparpointjoueur[pr];
  // The connection reading of the reply to the player's strong stones: -1 not run, else its
  // verdict.
  int32_t jointe = -1;
  // The connection reading runs at most once per call, and only when a test needs it.
  auto lecture = [&] {
    if (jointe < 0)
      jointe = lectureconnexion(goban, pionsmorts, cartenulle, liesaunfortjoueur, 1, x, y, coupnul);
    return jointe != 0;
  };
  if (k == 4) {
    // For k 4 with nothing captured, the reply must link to weak player stones and to strong ones,
    // either directly or through the reading.
    if (prises.nombre() == 0) {
      if (pionlieaunemarque(goban, faiblesjoueur, x, y) == 0) return 0;
      if (pionlieaunemarque(goban, liesaunfortjoueur, x, y) == 0 &&
          !(aj.connecteaufort != 0 && lecture()))
        return 0;
    }
  } else if (k == 5) {
    if (pionlieaunemarque(goban, faiblesjoueur, x, y) == 0) return 0;
  } else if (k == 6) {
    if (pionsmorts[pr] != 0 || infochaines[pr].libertes <= 2) return 0;
  } else {
    return 0;
  }
  TCarte liees = cartezero;
  // A lone captured stone next to a one-stone reply lets any neighbour of `m` start a chain, weak
  // or not.
  const bool seule = prises.nombre() == 1 && nombrepierresdelachaine(goban, x, y) == 1;
  for (int32_t e = 1; e <= prises.nombre(); ++e) {
    const int32_t ip = indice(prises[e].x, prises[e].y);
    const TListeVoisins& voisins = tablevoisins[ip];
    for (int32_t n = 1; n <= voisins.nombre(); ++n) {
      const TPoint q = voisins[n];
      const int32_t iq = indice(q.x, q.y);
      if (goban[iq] == m && liees[iq] == 0 && (faiblesjoueur[iq] > 0 || seule))
        metlachainelieen2coupatest1(goban, liees, q.x, q.y);
    }
  }
  metlachainelieen2coupatest1(goban, liees, x, y);
  int32_t i = 0;
  bool liensur = false;
  for (int32_t q = 0; q < 361; ++q) {
    if (liees[q] == 0 || goban[q] != m) continue;
    if (faiblesjoueur[q] > 0) {
      if (pionsmorts[q] == 0) ++i;
    } else if (k == 4 && mortsapres[pr][q] == 0 && pionsmorts[q] == 0 && q != pr) {
      liensur = true;
    }
  }
  if (i == 0) return 0;
  if (k == 4 && !liensur && aj.connecteaufort != 0) liensur = lecture();
  int32_t malus = 0;
  if (liensur || k == 5 || k == 6) {
    malus = 20 * i;
    const int32_t s = surviejoueur[pr];
    // The player's survival value at the reply cancels the malus, down to 0. For example, i = 2
    // gives 40, then 10 with survival 30, and 0 with survival 50.
    if (s > 0) malus = s > 20 * i ? 0 : 20 * i - s;
  }
  if (malus == 0) return 0;
  if (aj.valeurvit == 0 || amplifiefortifsjoueur == 0) return malus;
  // z is the other colour than the reply's stone.
  const uint8_t z = goban[pr] == noir ? blanc : noir;
  listecoupslocaux.vide();
  TCarte vus = cartezero;
  int32_t gain = 0;
  for (int32_t qx = 1; qx <= taille(); ++qx)
    for (int32_t qy = 1; qy <= taille(); ++qy) {
      const int32_t q = indice(qx, qy);
      // Each stone of `m` that the criteria mark dead and the reply does not cut adds 1, and its
      // liberties are collected. Each cut stone of z in z's territory adds 2.
      if (goban[q] == m && pionsmortscritereordi[q] != 0 && aj.cartecoupe[q] == 0) {
        ++gain;
        listelibertesdelachaine(goban, listecoupslocaux, vus, qx, qy, 0);
      } else if (goban[q] == z && aj.cartecoupe[q] != 0 && carteterritoire[q] == z) {
        gain += 2;
      }
    }
  // Each collected liberty in z's territory adds 1, and every point of gain costs 5.
  for (const TPoint& l : listecoupslocaux.points())
    if (carteterritoire[indice(l.x, l.y)] == z) ++gain;
  return malus + 5 * gain;
}

void malusreponsemortouinvasion(int32_t a, int32_t b, int32_t profondeur, int32_t x1, int32_t y1,
                                int32_t x2, int32_t y2, TPlateau& goban, int32_t& valeur, uint8_t c,
                                uint8_t p) {
  if (passesconsecutives != 0 && strategiecourante == 1) return;
  if (x2 == 0) return;
  // A reply within two lines of the root, on an isolated chain, is never penalised.
  if (x1 != 0 && std::abs(x2 - x1) <= 2 && std::abs(y2 - y1) <= 2 &&
      chaineisoleefenetre(goban, p, c, x2, y2))
    return;
  const int32_t q = indice(x2, y2);
  if (profondeur == 2 && pionsmorts[q] != 0 && passesconsecutives == 0 && strategiecourante == 1 &&
      evaluationglobale > 5.0 && a > 0) {
    // Only a dead reply that the short tactical reading cannot capture costs a here.
    if (!lecturetactique(goban, x2, y2, 8, 2, goban[q], coupnul)) {
      valeur -= a;
      return;
    }
  }
  if (pionsmorts[q] != 0 || goban[q] == vide) return;
  // The cost depends on strategy and depth. For example, a = 10 and b = 5 cost 10, 45 or 25 in
  // these three cases, and nothing otherwise.
  if (strategiecourante == 0 && profondeur == 3)
    valeur -= a;
  else if (strategiecourante == 1 && profondeur == 2)
    valeur -= a + b + 30;
  else if (strategiecourante == 2 && profondeur == 3)
    valeur -= a + b + 10;
}

void malusvoisinmort(int32_t v, int32_t x2, int32_t y2, int32_t x, int32_t y, TPlateau& goban,
                     int32_t& valeur, uint8_t c, uint8_t /*p*/) {
  if (passesconsecutives != 0 && strategiecourante == 1) return;
  if (x2 == 0) return;
  const TListeVoisins& voisins = tablevoisins[indice(x2, y2)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const int32_t q = indice(voisins[k].x, voisins[k].y);
    // A neighbour of `c` that is dead but not dead if the computer plays, or that stood on the
    // game board and is gone, costs v at once.
    if ((pionsmorts[q] != 0 && pionsmortssiordijoue[q] == 0 && goban[q] == c) ||
        (gobancourant[q] == c && goban[q] != c)) {
      valeur -= v;
      return;
    }
  }
  // The double-capture test runs only when (x, y) touches (x2, y2), diagonals included.
  if (std::abs(x - x2) > 1 || std::abs(y - y2) > 1) return;
  int32_t h = 0;
  TCarte m = cartezero;
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    // On the last neighbour, with no capture found yet, the search stops, since one more chain
    // cannot make two.
    if (k == voisins.nombre() && h == 0) break;
    const TPoint q = voisins[k];
    const int32_t iq = indice(q.x, q.y);
    if (m[iq] != 0 || gobancourant[iq] != c || goban[iq] != c || pionsmorts[iq] != 0 ||
        pionsmortssiordijoue[iq] != 0)
      continue;
    if (lecturetactique(goban, q.x, q.y, profondeurlecture - 1, largeurlecture + 2, c, coupnul)) {
      if (h == 1) {
        valeur -= v;
        return;
      }
      h = 1;
    }
    // The whole chain is marked, so its other stones among the neighbours are not read again.
    marquelachaine(goban, m, q.x, q.y, 0);
  }
}

void ajustereponseinvasionjoueur(const TPlateau& goban, const TCarte& classegote, int32_t& valeur,
                                 const int32_t& iaracine, uint8_t joueurcoup, uint8_t /*autre*/,
                                 uint8_t c, uint8_t p, int32_t k1, int32_t xd, int32_t yd,
                                 int32_t x1, int32_t y1, int32_t r) {
  if (x1 == 0 || xd == 0) return;
  const int32_t v = iaracine;
  const int32_t d = indice(xd, yd);
  const int32_t ir = indice(x1, y1);
  // The last move's point holds a stone that the criteria marked dead but that is not dead now.
  const bool dernierpris = pionsmortscritereordi[d] != 0 && pionsmorts[d] == 0;
  if (joueurcoup == c) {
    if (v > 0 && k1 == 0 && goban[d] == p && dernierpris) valeur -= v / 2;
    return;
  }
  if (joueurcoup != p) return;
  if (v > 0 && k1 == 0) {
    // The cut depends on the root stone's fate. For example, v = 30 loses 20 when the root stone
    // is gone, 15 when it is dead, and 10 in the last case.
    if (goban[ir] != c)
      valeur -= 2 * v / 3;
    else if (pionsmorts[ir] != 0)
      valeur -= v / 2;
    else if (goban[d] == p && (dernierpris || classegote[ir] == 1))
      valeur -= v / 3;
  } else if (v == 0 && (k1 > 0 || (goban[ir] == c && pionsmorts[ir] == 0))) {
    // With no root value, r is added back when the last move's stone is not a living stone of `p`
    // and the criteria did not mark it dead.
    if ((goban[d] != p || pionsmorts[d] != 0) && pionsmortscritereordi[d] == 0) valeur += r;
  }
}

}  // namespace moteur
