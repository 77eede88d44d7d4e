// The escape, kill and revival reasons of the computer's fortification: moves that let weak
// chains run into open space, that kill what the player needs for survival, that bring dead
// looking stones back to life, and forcing sequences against the enemy chains around them.

#include <algorithm>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/libertesliees.h"
#include "engine/board/liens.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"
#include "engine/strength/soutien.h"

namespace moteur::fortif {

using force::ajoutesiplace;
using force::chaquepoint;
using force::voisinstable;

// Holds four reasons. Escape moves head for an escape zone computed with the player's area
// widened. Kill moves take player stones the player's survival move relies on. Revival moves bring
// back stones the criteria count dead. Forcing moves kill enemy chains around a weak group so that
// a computer answer revives its stones. Each counts the weak computer stones it serves, marks them
// in p's record under its code and accepts through accepte. The reasons switch f.goban,
// infochaines and pionsmorts to after-move states and back, and raisonevasion writes escape
// liberties into infochaines until it puts the saved chain info back at its end.
void raisonevasion(TFortification& f) {
  TCarte E = cartezero;
  {
    // The widening changes carteterritoire, so it is restored at once and only E leaves the block.
    const TCarte territoire = carteterritoire;
    etendzonecouleur(f.goban, f.J, f.O, 1);
    cartezoneevasion(f.goban, faiblesordi, E, f.O, f.J);
    carteterritoire = territoire;
  }
  // The escape board: a computer stone on every escape point it may play.
  TPlateau evasion = f.goban;
  TCarte classe23 = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && (faiblesordi[q] == 2 || faiblesordi[q] == 3)) classe23[q] = 1;
  for (int32_t q = 0; q < 361; ++q)
    if (E[q] != 0 && pointscandidatsordi[q] != 0 && !refuse(f, q)) {
      evasion[q] = f.O;
      // The edited liberties stay in infochaines while the reason runs and are replaced by the
      // saved chain info after its loop.
      infochaines[q].libertes = 3;
    }

  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    // candidatslien 2 excludes a point, and 1 counts it as linked to the escape stones.
    if (pointscandidatsordi[p] == 0 || refuse(f, p) || f.candidatslien[p] == 2) return false;
    const bool versevasion =
        evasion[p] == f.O &&
        (f.candidatslien[p] == 1 || pionlieaunemarque(evasion, faiblesordi, x, y) != 0);
    const bool poseevasion = !versevasion && evasion[p] != f.J &&
                             pionposelieaunemarque(f.goban, classe23, f.O, 1, x, y) &&
                             pionposelieaunemarque(evasion, E, f.O, 1, x, y);
    if (!versevasion && !poseevasion) return false;
    const TAnalysePoint& a = analysesparpointordi[p];
    TCarte Z = cartezero;
    // The stone goes on p only long enough to mark the linked chain.
    const uint8_t avant = f.goban[p];
    f.goban[p] = f.O;
    metlachainelieen2coupatest1(f.goban, Z, x, y);
    f.goban[p] = avant;
    int32_t H = 0, n = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (Z[q] != 1 || f.goban[q] != f.O || !danszone(x, y, q)) continue;
      if (faible(q)) {
        if (a.cartemortsapres[q] == 0) ++H;
      } else if (f.faiblessesorigine[q] != 0) {
        ++n;
      }
    }
    if (H <= 0) return false;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] == 1 && f.goban[q] == f.O && faible(q) && danszone(x, y, q) &&
          a.cartemortsapres[q] == 0) {
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 3);
      }
    accepte(f, x, y, std::max(H, tv(f, p) - n), 3);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION par EVASION: ");
  infochaines = f.chainessauvees;
}

void raisontuesurviejoueur(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || a.valeurtue <= 0 || f.cartesurviejoueur[p] <= 0)
      return false;
    TCarte S = cartezero;
    int32_t compte = 0;
    for (int32_t q = 0; q < 361; ++q) {
      // Player stones that p kills in its first reading and that the criteria do not already count
      // dead; the zones of their weak computer neighbours are joined, and S[t] keeps a zone from
      // being added twice.
      if (f.goban[q] != f.J || a.mortspremierelecture[q] == 0 || pionsmortscritereordi[q] != 0)
        continue;
      voisinstable(px(q), py(q), [&](int32_t tx, int32_t ty, int32_t t) {
        if (f.goban[t] == f.O && faible(t) && S[t] == 0) {
          ++compte;
          zone(f, S, tx, ty);
        }
        return false;
      });
    }
    if (compte <= 0) return false;
    int32_t H = 0;
    // H counts every computer stone in the joined zones that lives after p, weak or not, but only
    // the weak ones get code 20.
    for (int32_t q = 0; q < 361; ++q) {
      if (S[q] != 1 || f.goban[q] != f.O || a.cartemortsapres[q] != 0 || !danszone(x, y, q))
        continue;
      ++H;
      f.pionsfaibleslies[q] = 1;
      if (faible(q)) marque(p, q, 20);
    }
    if (H > 0) accepte(f, x, y, H, 20);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION_testordituecoupdesurviejoueur: ");
}

void raisonrevit(TFortification& f) {
  // U keeps the flags from before this reason, so code 13 means the move flagged at least one
  // stone not flagged before, and 12 means all were.
  const TCarte U = f.pionsfaibleslies;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || a.compteinvasion <= 0 || a.valeurvit <= 0) return false;
    int32_t H = 0;
    bool nouveau = false;
    for (int32_t q = 0; q < 361; ++q) {
      // Counts computer stones the criteria call dead that are alive on p's trial map and inside
      // p's zone.
      if (pionsmortscritereordi[q] == 0 || f.goban[q] != f.O || f.mortsessaiordi[p][q] != 0 ||
          !danszone(x, y, q))
        continue;
      ++H;
      if (U[q] == 0) {
        f.pionsfaibleslies[q] = 1;
        nouveau = true;
      }
      if (faible(q)) marque(p, q, 13);
    }
    if (H > 0) accepte(f, x, y, H, nouveau ? 13 : 12);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION_revit par analyse seulsol(13) ou non(12) : ");
}

namespace {

// The forcing-move reason's answer on l: plays the computer's stone there on the record's
// position (`recharge`: put the position back first), and marks in U the stones of the group
// zone of (x, y) that were dead for the criteria and live after it. Returns how many.
int32_t reponse(TFortification& f, const TAnalysePoint& a, int32_t x, int32_t y, const TPoint& l,
                bool recharge, TCarte& U) {
  pionsmorts = a.cartemortsapres;
  if (recharge) {
    f.goban = a.plateauapres;
    infochaines = a.infochainesapres;
  }
  TListePlateau captures;
  jouecoupmajlibertes(captures, f.goban, l.x, l.y, f.O, f.J);
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    pionsmorts[indice(captures[k].x, captures[k].y)] = 0;
  const int32_t il = indice(l.x, l.y);
  // Gives nothing when the answer's stone is not on l afterwards or has a single liberty.
  if (f.goban[il] != f.O || infochaines[il].libertes <= 1) return 0;
  carteyeuxstatut = pionsmorts;
  int32_t nombre = 0;
  statutchainevariante(f.J, f.O, nombre, f.goban, 0, 0, 0, 1);
  // The answer counts nothing when the original move's stone on (x, y) dies in the status reading.
  if (pionsmorts[indice(x, y)] != 0) return 0;
  int32_t H = 0;
  for (int32_t q = 0; q < 361; ++q)
    if (f.plateausauve[q] == f.O && danszone(x, y, q) && pionsmortscritereordi[q] != 0 &&
        pionsmorts[q] == 0) {
      U[q] = 1;
      ++H;
    }
  return H;
}

}  // namespace

// Takes candidates that no reason has valued yet, that are alive after the move, that touch a weak
// stone and that have dead stones in their first reading. Next it looks for enemy chains around
// the move that tactical reading kills. Then it needs a status reading that revives some stone the
// criteria call dead, and finally an answer that revives stones. The revived weak stones in the
// zone are accepted under code 19.
void raisoncoupforce(TFortification& f) {
  const TCarte mortssauves = pionsmorts;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || f.fortification[p] != 0 || a.cartemortsapres[p] != 0 ||
        a.mortspremierelecture[p] == 0 || a.touchefaible == 0)
      return false;
    f.goban = a.plateauapres;
    infochaines = a.infochainesapres;
    pionsmorts = a.cartemortsapres;
    TListePlateau L, A;
    {
      TCarte vus = cartezero;
      libertesetvoisinsadverses(f.goban, L, A, vus, x, y, 0);
    }
    // The enemy chains around that the computer kills.
    TCarte K = cartezero;
    bool tue = false;
    for (int32_t k = 1; k <= A.nombre(); ++k) {
      const TPoint e = A[k];
      const int32_t ie = indice(e.x, e.y);
      // Only enemy chains with at most three liberties that stay alive if the player plays, not
      // yet in K, and not touching a stone dead after the move are read.
      if (infochaines[ie].libertes > 3 || pionsmortssijoueurjoue[ie] != 0 || K[ie] != 0) continue;
      TCarte vus = cartezero;
      if (chainetouchemarque(f.goban, vus, a.cartemortsapres, e.x, e.y) != 0) continue;
      if (lecturetactique(f.goban, e.x, e.y, profondeurlecture - 1, 3, f.J, coupnul)) {
        marquelachaine(f.goban, K, e.x, e.y, 0);
        marquemortesurcarte2(f.goban, K, e.x, e.y, 0);
        tue = true;
      }
    }
    if (!tue) {
      remet(f);
      pionsmorts = mortssauves;
      return false;
    }
    carteyeuxstatut = pionsmorts;
    int32_t nombre = 0;
    statutchainevariante(f.J, f.O, nombre, f.goban, 0, 0, 0, 1);
    bool revit = false;
    for (int32_t q = 0; q < 361 && !revit; ++q)
      revit = f.plateausauve[q] == f.O && danszone(x, y, q) && pionsmortscritereordi[q] != 0 &&
              pionsmorts[q] == 0;
    if (!revit) {
      remet(f);
      pionsmorts = mortssauves;
      return false;
    }

    // The answers on the liberties, then on the liberties of the linked chain and the points
    // next to them that link, until one revives a stone.
    TCarte U = cartezero;
    int32_t H = 0;
    // The first answer plays on the after-move board that is already loaded; each later one
    // reloads, because the previous answer changed it.
    bool premiere = true;
    auto essaie = [&](const TPoint& l) {
      const int32_t il = indice(l.x, l.y);
      if (K[il] != 0 || voisinmarqueetcouleur(gobancourant, f.O, a.cartemortsapres, l.x, l.y))
        return;
      // K = 3 keeps a point from being answered twice and keeps it out of the killed-chain list,
      // which reads K = 1.
      K[il] = 3;
      H += reponse(f, a, x, y, l, !premiere, U);
      premiere = false;
    };
    // Stops at the first answer that revives anything.
    for (int32_t k = 1; k <= L.nombre() && H == 0; ++k) essaie(L[k]);
    if (H == 0) {
      // The second pass reloads the board, appends the linked chain's liberties not in T, and then
      // the empty candidate neighbours that would link to them; only the entries past avant are
      // tried.
      f.goban = a.plateauapres;
      infochaines = a.infochainesapres;
      TCarte T = cartezero;
      for (int32_t k = 1; k <= L.nombre(); ++k) T[indice(L[k].x, L[k].y)] = 1;
      const int32_t avant = L.nombre();
      libertesdelachaineliee(f.goban, L, T, x, y);
      for (int32_t k = 1; k <= L.nombre(); ++k) {
        const TPoint l = L[k];
        voisinstable(l.x, l.y, [&](int32_t tx, int32_t ty, int32_t t) {
          if (f.goban[t] != vide || pointscandidatsordi[t] == 0 || T[t] != 0) return false;
          T[t] = 1;
          const TAnalysePoint& at = analysesparpointordi[t];
          if (K[t] == 0 && at.infochainesapres[t].libertes > 1) {
            // The stone and its chain info are put down only for the link test and removed right
            // after.
            f.goban[t] = f.O;
            infochaines[t] = at.infochainesapres[t];
            if (pionlieaunemarque2(f.goban, T, tx, ty) != 0) ajoutesiplace(L, tx, ty);
            f.goban[t] = vide;
            infochaines[t] = infochainevide;
          }
          return false;
        });
      }
      for (int32_t k = avant + 1; k <= L.nombre() && H == 0; ++k) essaie(L[k]);
    }
    if (H == 0) {
      // Around the killed chains: the first answer that revives opens the way; the stones the
      // next reviving answer brings back count.
      TListePlateau autour;
      for (int32_t q = 0; q < 361; ++q)
        if (K[q] == 1) ajoutesiplace(autour, px(q), py(q));
      // With points p1, p2, p3, if p2 is the first that revives, it is scored into the throwaway V
      // and p3 then counts into U. If only the last point revives, k moves past the end and
      // nothing counts.
      if (autour.nombre() >= 2) {
        int32_t k = 1;
        for (; k < autour.nombre(); ++k) {
          TCarte V = cartezero;
          if (reponse(f, a, x, y, autour[k], true, V) > 0) break;
        }
        for (++k; k <= autour.nombre() && H == 0; ++k) H = reponse(f, a, x, y, autour[k], true, U);
      }
    }
    remet(f);
    pionsmorts = mortssauves;
    // H counts every revived stone in the zone, but only the weak ones get flags and code 19.
    if (H <= 0) return false;
    for (int32_t q = 0; q < 361; ++q)
      if (U[q] != 0 && faible(q) && danszone(x, y, q)) {
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 19);
      }
    accepte(f, x, y, H, 19);
    return false;
  });
  // Each point restores itself before returning, and this repeats the restore once more after the
  // loop.
  remet(f);
  pionsmorts = mortssauves;
  finraison(f, "COUP DE FORTIFICATION par coup force : ");
}

}  // namespace moteur::fortif
