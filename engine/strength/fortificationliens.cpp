// The link reasons of the computer's fortification: moves that join weak stones to each other
// and to safe stones, directly, through a cut zone, after a forcing move, after killing or
// capturing an enemy chain, as the only link left, or as a last hope.

#include <algorithm>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"

namespace moteur::fortif {

using force::chaquepoint;
using force::voisinstable;

namespace {

// The counts of the link reasons over the computer stones of Z in the group zone of (x, y):
// H the weak stones (alive after the move by `morts` when given), n the stones the group pass
// made strong, p2 a living strong stone other than the move's own.
struct TComptes {
  int32_t H = 0;
  int32_t n = 0;
  bool p2 = false;
};

// Only stones of Z whose mark is 1 and that lie in the group zone are counted. p2 starts from the
// caller's flag and can only become true. n counts non-weak stones that were weak before the group
// pass. Example: 3 weak alive and 2 made strong give H = 3, n = 2.
TComptes comptezone(const TFortification& f, const TCarte& Z, int32_t x, int32_t y,
                    const TCarte* morts, bool p2) {
  TComptes c;
  c.p2 = p2;
  const int32_t p = indice(x, y);
  for (int32_t q = 0; q < 361; ++q) {
    if (Z[q] != 1 || f.goban[q] != f.O || !danszone(x, y, q)) continue;
    if (faible(q)) {
      if (morts == nullptr || (*morts)[q] == 0) ++c.H;
    } else {
      if (f.faiblessesorigine[q] != 0) ++c.n;
      if (f.mortsessaiordi[p][q] == 0 && q != p) c.p2 = true;
    }
  }
  return c;
}

// The weak stones of Z in the group zone of (x, y), alive by `morts` when given: served, with
// `code` in the record of (x, y).
void sert(TFortification& f, const TCarte& Z, int32_t x, int32_t y, const TCarte* morts,
          uint8_t code, TCarte& servis) {
  // Stones dead by morts are skipped. marque writes the code only into an empty mark.
  const int32_t p = indice(x, y);
  for (int32_t q = 0; q < 361; ++q) {
    if (Z[q] != 1 || f.goban[q] != f.O || !faible(q) || !danszone(x, y, q)) continue;
    if (morts != nullptr && (*morts)[q] != 0) continue;
    servis[q] = 1;
    marque(p, q, code);
  }
}

}  // namespace

// Saves the weak map, then walks each unseen weak computer stone of class 1 to 4 through its large
// group. All stones of the group are marked seen, so each group is handled once.
void passegroupes(TFortification& f) {
  f.faiblessesorigine = faiblesordi;
  TCarte vus = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (f.goban[p] != f.O || vus[p] != 0 || faiblesordi[p] == 0 || faiblesordi[p] > 4) return false;
    const TAppartenanceGroupe g = grandsgroupes[p];
    // Group number 0 means no large group; such a stone is left as it is.
    if (g.numero == 0) {
      vus[p] = 1;
      return false;
    }
    bool unfort = false;
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && grandsgroupes[q].numero == g.numero &&
          grandsgroupes[q].couleur == g.couleur) {
        vus[q] = 1;
        if (faiblesordi[q] == 0) unfort = true;
      }
    if (!unfort) return false;
    // A weak chain that shares its large group with a strong stone leans on it, unless it is in
    // a capture race or dead.
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && grandsgroupes[q].numero == g.numero &&
          grandsgroupes[q].couleur == g.couleur && (faiblesordi[q] == 1 || faiblesordi[q] == 4))
        faiblesordi[q] = 0;
    return false;
  });
  // Strong stones are computer stones of class 0 that were not dead at the start of the turn.
  for (int32_t q = 0; q < 361; ++q)
    f.pionsforts[q] = f.goban[q] == f.O && faiblesordi[q] == 0 && f.mortsclasse0[q] == 0 ? 1 : 0;
}

// Link reason: the move is placed with charge and rejected if its stone is not there.
void raisonliaison(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (pointscandidatsordi[p] == 0 ||
        !fenetrefaibleetvivant(faiblesordi, f.goban, f.mortsessaiordi[p], 2, x, y, f.O))
      return false;
    const TAnalysePoint& a = analysesparpointordi[p];
    charge(f, x, y);
    if (f.goban[p] != f.O) {
      remet(f);
      return false;
    }
    if (!testconnexionchaine(faiblesordi, x, y) &&
        pionlieaunemarque(f.goban, faiblesordi, x, y) == 0) {
      // Code 1 or 2 records whether the point passed the link tests; later reasons read it.
      f.candidatslien[p] = 2;
      remet(f);
      return false;
    }
    f.candidatslien[p] = 1;
    // The move must be linked to a strong stone, by the analysis flag or through the strong map.
    if (a.lieaufort == 0 && pionlieaunemarque(f.goban, f.pionsforts, x, y) == 0) {
      remet(f);
      return false;
    }
    TCarte Z = cartezero;
    // Z starts from the computer stones whose analysis flag has bit 0x20 set, each grown by zone.
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && Z[q] == 0 && (a.cartedrapeaux[q] & 0x20) != 0) {
        Z[q] = 1;
        zone(f, Z, px(q), py(q));
      }
    const TComptes c = comptezone(f, Z, x, y, nullptr, a.connecteaufort != 0);
    if (c.p2 && c.H > 0) {
      // sert reads the board with the move still on it; acceptance runs on the restored board.
      // Example: H = 2, base value 5, n = 1 gives max(2, 4) = 4, so the value becomes at least 80.
      sert(f, Z, x, y, nullptr, 2, f.pionsfaibleslies);
      remet(f);
      accepte(f, x, y, std::max(c.H, tv(f, p) - c.n), 2);
    }
    remet(f);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON: ");
}

// Cut-zone link: works only from the analysis flags, with no stone placed.
void raisonliaisoncoupure(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || (a.cartedrapeaux[p] & 0x100) == 0 || a.touchefaible == 0)
      return false;
    // Marked as passed before the count, even when H turns out to be 0.
    f.candidatslien[p] = 1;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && (a.cartedrapeaux[q] & 0x100) != 0 && faible(q) &&
          a.cartemortsapres[q] == 0)
        ++H;
    if (H <= 0) return false;
    // Every flagged weak stone is marked as served, including those that die after the move.
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && (a.cartedrapeaux[q] & 0x100) != 0 && faible(q)) {
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 2);
      }
    // Example: H = 1 with base value 3 gives v = 3.
    accepte(f, x, y, std::max(H, tv(f, p)), 2);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON-coupure: ");
}

// Enemy heads are listed first because the forcing plays below change the board.
void raisonliaisoncoupforce(TFortification& f) {
  // The enemy chains in atari or with two liberties, each from its head stone.
  TListePlateau tetes;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.goban[p] == f.J && infochaines[p].pierres != 0 && infochaines[p].libertes <= 2)
      tetes.ajoute(x, y);
    return false;
  });
  for (int32_t k = 1; k <= tetes.nombre(); ++k) {
    const TPoint t = tetes[k];
    const int32_t libertes = infochaines[indice(t.x, t.y)].libertes;
    TCarte Z = cartezero;
    TListePlateau L;
    uint8_t drapeau = 1;
    if (libertes == 2)
      libertesettestvoisinatari(drapeau, f.goban, L, Z, t.x, t.y, 0);
    else
      listelibertesdelachaine(f.goban, L, Z, t.x, t.y, 0);
    if (drapeau == 0 || L.nombre() == 0) {
      remet(f);
      continue;
    }
    // The computer's forcing stones.
    TListePlateau captures;
    // With one liberty the computer fills it unless refused. With two it plays both, and replays
    // the first when that point is empty afterwards.
    const TPoint l1 = L[1];
    if (L.nombre() == 1) {
      if (!refuse(f, indice(l1.x, l1.y)))
        jouecoupmajlibertes(captures, f.goban, l1.x, l1.y, f.O, f.J);
    } else {
      const TPoint l2 = L[2];
      if (!refuse(f, indice(l1.x, l1.y)) || !refuse(f, indice(l2.x, l2.y))) {
        jouecoupmajlibertes(captures, f.goban, l1.x, l1.y, f.O, f.J);
        jouecoupmajlibertes(captures, f.goban, l2.x, l2.y, f.O, f.J);
        if (f.goban[indice(l1.x, l1.y)] == vide)
          jouecoupmajlibertes(captures, f.goban, l1.x, l1.y, f.O, f.J);
      }
    }
    // Each liberty is tried as a link move on the board after the forcing stones. Z grows across
    // the liberties of the same head.
    for (int32_t i = 1; i <= L.nombre(); ++i) {
      const TPoint l = L[i];
      const int32_t q = indice(l.x, l.y);
      if (pointscandidatsordi[q] == 0 || refuse(f, q) ||
          pionlieaunemarque(f.goban, faiblesordi, l.x, l.y) == 0)
        continue;
      const TAnalysePoint& a = analysesparpointordi[q];
      if (a.lieaufort == 0 && pionlieaunemarque(f.goban, f.pionsforts, l.x, l.y) == 0) continue;
      zone(f, Z, l.x, l.y);
      const TComptes c = comptezone(f, Z, l.x, l.y, &a.cartemortsapres, a.connecteaufort != 0);
      if (!c.p2 || c.H <= 0) continue;
      sert(f, Z, l.x, l.y, &a.cartemortsapres, 2, f.pionsfaibleslies);
      // Forcing-move value: the larger of the old value and 20 v + 10.
      accepte(f, l.x, l.y, std::max(c.H, tv(f, q) - c.n), 2, TValeur::coupforce);
    }
    remet(f);
  }
  finraison(f, "COUP DE FORTIFICATION LIAISON par coup forcé: ");
}

// Kill link: the move counts when it kills an enemy chain that touches a strong stone and has weak
// computer stones next to it.
void raisonliaisonmiseamort(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || a.comptemorts <= 0) return false;
    const TCarte& apres = f.mortsessaiordibis[p];
    charge(f, x, y);
    // The enemy chains the move kills, numbered in scan order.
    TCarte K = cartezero;
    // Killed chains get the numbers 1, 2, … in scan order, capped at 255 because K holds bytes.
    int32_t tues = 0;
    for (int32_t q = 0; q < 361 && tues < 255; ++q)
      if (f.goban[q] == f.J && K[q] == 0 && pionsmortssiordijoue[q] == 0 && apres[q] != 0)
        marquelachainevaleur(f.goban, K, static_cast<uint8_t>(++tues), px(q), py(q), 0);
    if (tues == 0) {
      remet(f);
      return false;
    }
    TCarte S = cartezero;
    for (int32_t k = 1; k <= tues; ++k) {
      bool toucheunfort = false;
      // A killed chain counts only if one of its stones neighbours a strong stone.
      for (int32_t q = 0; q < 361 && !toucheunfort; ++q)
        toucheunfort = K[q] == k && voisinmarque(f.goban, f.pionsforts, px(q), py(q));
      if (!toucheunfort) continue;
      // Only weak stones alive after the move, and next to chain k, grow S.
      for (int32_t q = 0; q < 361; ++q)
        if (f.goban[q] == f.O && faible(q) && S[q] == 0 && apres[q] == 0 &&
            voisindecouleur2(K, static_cast<uint8_t>(k), px(q), py(q)))
          zone(f, S, px(q), py(q));
    }
    // p2 is not needed here: touching a strong stone already stands for it.
    const TComptes c = comptezone(f, S, x, y, &apres, false);
    if (c.H > 0) {
      sert(f, S, x, y, nullptr, 2, f.pionsfaibleslies);
      remet(f);
      accepte(f, x, y, std::max(c.H, tv(f, p) - c.n), 2);
    }
    remet(f);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON par mise a mort: ");
}

// Capture link: plays straight on the live board, without charge, and is undone by remet.
void raisonliaisonprise(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (pointscandidatsordi[p] == 0 || f.testtueordi[p] == 0 || !voisinenatari(f.goban, x, y, f.J))
      return false;
    TListePlateau captures;
    jouecoupmajlibertes(captures, f.goban, x, y, f.O, f.J);
    // When exactly one stone was captured and the new chain is a single stone, neighbours of any
    // class count.
    const bool priseunique = captures.nombre() == 1 && infochaines[p].pierres == 1;
    const TCarte& apres = f.mortsessaiordi[p];
    TCarte Z = cartezero;
    bool p2 = false;
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      voisinstable(captures[k].x, captures[k].y, [&](int32_t tx, int32_t ty, int32_t t) {
        if (f.goban[t] == f.O && Z[t] == 0 && (faible(t) || priseunique)) {
          // The first p2 only records that some neighbouring stone survives. It is recomputed
          // below over the whole zone.
          if (apres[t] == 0) p2 = true;
          zone(f, Z, tx, ty);
        }
        return false;
      });
    if (p2) {
      zone(f, Z, x, y);
      int32_t H = 0;
      p2 = false;
      // Counts weak stones alive after the move. p2 needs a living non-weak stone other than the
      // move.
      for (int32_t q = 0; q < 361; ++q) {
        if (Z[q] != 1 || f.goban[q] != f.O || apres[q] != 0) continue;
        if (faible(q))
          ++H;
        else if (q != p)
          p2 = true;
      }
      remet(f);
      // The capture serves no stone for good: a later reason may serve the same ones.
      if (p2 && H > 0) accepte(f, x, y, std::max(H, tv(f, p)), 4);
    }
    remet(f);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON PAR PRISE: ");
}

void raisonliaisonseule(TFortification& f) {
  // Stones this reason serves go into the copy U. The window test still reads the served map from
  // before this reason, so serving one point does not block later points.
  TCarte U = f.pionsfaibleslies;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    // Skips points whose 1-window already holds a weak stone served by an earlier reason.
    if (pointscandidatsordi[p] == 0 ||
        !fenetrefaibleetvivant(faiblesordi, f.goban, f.mortsessaiordi[p], 2, x, y, f.O) ||
        fenetrecontientun(f.goban, f.pionsfaibleslies, 1, x, y))
      return false;
    const TAnalysePoint& a = analysesparpointordi[p];
    charge(f, x, y);
    // The move must link both to a weak stone and to a stone linked to a strong one.
    if (f.goban[p] != f.O || pionlieaunemarque2(f.goban, faiblesordi, x, y) == 0 ||
        pionlieaunemarque2(f.goban, liesaunfortordi, x, y) == 0) {
      remet(f);
      return false;
    }
    TCarte Z = cartezero;
    zone(f, Z, x, y);
    int32_t H = 0;
    bool p2 = false;
    for (int32_t q = 0; q < 361; ++q) {
      if (Z[q] != 1 || f.goban[q] != f.O || !danszone(x, y, q)) continue;
      if (faible(q)) {
        if (a.cartemortsapres[q] == 0) ++H;
      } else if (f.mortsessaiordi[p][q] == 0 && q != p) {
        p2 = true;
      }
    }
    if (p2 && H > 0) {
      sert(f, Z, x, y, &a.cartemortsapres, 5, U);
      remet(f);
      accepte(f, x, y, std::max(H, tv(f, p)), 5);
    }
    remet(f);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON1 car pas d autres solutions: ");
  // Computer stones that are not weak are taken out of U before it becomes the served map.
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && !faible(q)) U[q] = 0;
  f.pionsfaibleslies = U;
}

void raisondernierespoir(TFortification& f) {
  // The liberties of each weak group in its own space.
  TCarte C = cartezero;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.goban[p] != f.O || !faible(p) || C[p] != 0) return false;
    TCarte groupe = cartezero;
    zone(f, groupe, x, y);
    cartelibertesgroupes(groupe, f.goban, x, y, C);
    return false;
  });
  // Weak stones of class 1 or 2 that no earlier reason has served.
  TCarte R = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && (faiblesordi[q] == 1 || faiblesordi[q] == 2) &&
        f.pionsfaibleslies[q] == 0)
      R[q] = 1;

  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    // Needs more than two liberties after the move, a clean own cell and an unserved weak stone
    // within two points.
    if (pointscandidatsordi[p] == 0 || a.infochainesapres[p].libertes <= 2 || refuse(f, p) ||
        !fenetrecontientun(f.goban, R, 2, x, y))
      return false;
    charge(f, x, y);
    if (!fenetrecontientun(f.goban, R, 1, x, y) && pionlieaunemarque(f.goban, R, x, y) == 0) {
      remet(f);
      return false;
    }
    // Own stones on the empty neighbours the player cannot hold.
    voisinstable(x, y, [&](int32_t tx, int32_t ty, int32_t t) {
      if (f.goban[t] != vide) return false;
      if (f.mortsessaijoueur[t][t] != 0 || !voisindecouleur(f.goban, f.J, tx, ty)) {
        TListePlateau captures;
        jouecoupmajlibertes(captures, f.goban, tx, ty, f.O, f.J);
      }
      return false;
    });
    // S is the move's linked chain, with each computer stone in it grown by zone.
    TCarte S = cartezero;
    metlachaineliee(f.goban, S, x, y);
    for (int32_t q = 0; q < 361; ++q)
      if (S[q] != 0 && f.goban[q] == f.O) zone(f, S, px(q), py(q));
    int32_t H = 0;
    bool p2 = false;
    for (int32_t q = 0; q < 361; ++q) {
      if (S[q] != 1 || f.goban[q] != f.O || !danszone(x, y, q)) continue;
      // H counts unserved weak stones alive after the move. p2 holds when a stone is linked to a
      // strong one.
      if (R[q] != 0 && a.cartemortsapres[q] == 0)
        ++H;
      else if (liesaunfortordi[q] == 1)
        p2 = true;
    }
    if (H > 0 && p2) {
      // Only stones that were computer stones on the saved board are marked, so the move and the
      // extra neighbours are left out.
      for (int32_t q = 0; q < 361; ++q)
        if (S[q] == 1 && f.plateausauve[q] == f.O && faible(q) && danszone(x, y, q) &&
            a.cartemortsapres[q] == 0) {
          f.pionsfaibleslies[q] = 1;
          marque(p, q, 6);
        }
    } else if (H > 0 && distanceaubord[p] <= 3) {
      // No strong stone reached: the move still counts when it widens the groups' room.
      TCarte C2 = cartezero;
      cartelibertesgroupes(S, f.goban, x, y, C2);
      H = 0;
      for (int32_t q = 0; q < 361; ++q) {
        // A stone counts when its group's liberties grow by at least 5. Example: C = 4 needs C2 of
        // at least 9. Stones with no value in C are skipped.
        if (S[q] != 1 || R[q] == 0 || !danszone(x, y, q) || a.cartemortsapres[q] != 0 ||
            C[q] == 0 || C2[q] < C[q] + 5)
          continue;
        ++H;
        p2 = true;
        f.pionsfaibleslies[q] = 1;
        if (faible(q)) marque(p, q, 6);
      }
    }
    remet(f);
    // Accepted on the restored board with code 6.
    if (p2 && H > 0) accepte(f, x, y, std::max(H, tv(f, p)), 6);
    return false;
  });
  finraison(f, "COUP DE liaisoin DERNIER ESPOIR: ");
}

}  // namespace moteur::fortif
