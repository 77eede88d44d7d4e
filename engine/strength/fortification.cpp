// The computer's fortification criterion: its frame (gate, shared acceptance, run order, the
// end of the run) and its eye reasons. The other reasons live in fortification*.cpp.

#include "engine/strength/fortification.h"

#include <algorithm>
#include <memory>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"
#include "engine/strength/soutien.h"
#include "engine/strength/survie.h"

namespace moteur {
namespace fortif {

using force::ajoutesiplace;
using force::chaquepoint;
using force::voisinstable;

// Runs the computer's fortification criterion for one node and holds its eye reasons.
// fortificationordi builds one TFortification from the caller's maps, lets entree decide whether
// the run goes on, has preparation save the board and chain info, then calls the reasons in a
// fixed order. Each reason values points through accepte and prints them through finraison. charge
// loads a point's recorded after-move board and infochaines, and remet puts the saved ones back,
// so a reason that loads or plays on f.goban must call remet before its next point or before it
// ends.
void charge(TFortification& f, int32_t x, int32_t y) {
  const TAnalysePoint& a = analysesparpointordi[indice(x, y)];
  f.goban = a.plateauapres;
  infochaines = a.infochainesapres;
}

// Restores from the copies preparation takes, so it only undoes charge or a played move once
// preparation has run.
void remet(TFortification& f) {
  f.goban = f.plateausauve;
  infochaines = f.chainessauvees;
}

// Works on whatever f.goban holds at the call: after charge it marks the linked chain on the
// after-move board, otherwise on the current one.
void zone(TFortification& f, TCarte& Z, int32_t x, int32_t y) {
  metlachainelieeapresblocage(f.goban, Z, f.pointsblocage, x, y);
}

// Only an empty mark takes the code, so the first reason to mark q for p keeps it: q marked 1 by
// an eye reason stays 1 when influence later passes 16.
void marque(int32_t p, int32_t q, uint8_t code) {
  uint8_t& m = analysesparpointordi[p].marquespoint[q];
  if (m == 0) m = code;
}

// The value is 20 per served stone. With v = 3, maximum raises F to at least 60, fixe sets 60,
// ajoute adds 60 (a second call gives 120), and coupforce raises it to at least 70. The
// subtraction below then works on the result: F = 60 with survival 40 gives 20, and with survival
// 80 it gives 0.
void accepte(TFortification& f, int32_t x, int32_t y, int32_t v, uint8_t code, TValeur valeur,
             bool oeil, bool marqueessai) {
  const int32_t p = indice(x, y);
  ajoutesiplace(f.trace, x, y);
  int32_t& F = f.fortification[p];
  switch (valeur) {
    case TValeur::maximum: F = std::max(F, 20 * v); break;
    case TValeur::fixe: F = 20 * v; break;
    case TValeur::ajoute: F += 20 * v; break;
    case TValeur::coupforce: F = std::max(F, 20 * v + 10); break;
  }
  // A survival move the survival criterion already valued keeps only the excess.
  if (f.cartesurvieordi[p] > 0 && f.marquesentree[p] == essaiechappe)
    F = std::max(0, F - f.cartesurvieordi[p]);
  // Stores the escape in the trial cache, so echappe answers true for this point from then on
  // without reading.
  if (marqueessai) f.essaicaptureordi[p] = essaiechappe;
  // maxfortification follows v, not F: v = 2 against a survival value of 50 leaves F at max(0, 40
  // - 50) = 0, and neither the maximum nor cartenonfortifiee changes.
  if (F > 0) {
    maxfortification = std::max(maxfortification, v);
    if (oeil) f.cartenonfortifiee[p] = 0;
  }
  // The move is appended on every call, whatever F ended at.
  ajoutecoup(x, y, f.candidats);
  // Like marque, the first reason to accept the point keeps its code here.
  if (f.coupsfortification[p] == 0) f.coupsfortification[p] = code;
}

// A reason that traced nothing prints nothing; emptying the trace makes the next reason's label
// cover only its own points.
void finraison(TFortification& f, std::string_view label) {
  if (f.trace.nombre() > 0) tracelistecoups(f.trace, label);
  f.trace.vide();
}

// Clears the linked flag on computer stones that faiblesordi no longer counts as weak, so flags
// set under other classes do not outlive them.
void retirenonfaibles(TFortification& f) {
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && faiblesordi[q] == 0) f.pionsfaibleslies[q] = 0;
}

namespace {

// Counts the weak stones of Z alive after the move on p (by p's record), marks them with
// `code` in p's record and adds them to the served stones. `pierre`: only computer stones.
int32_t comptefaiblesvivants(TFortification& f, const TCarte& Z, int32_t p, uint8_t code,
                             bool pierre) {
  const TAnalysePoint& a = analysesparpointordi[p];
  int32_t n = 0;
  for (int32_t q = 0; q < 361; ++q) {
    // A stone dead on p's after-move map is not served, even when it lies inside Z.
    if (Z[q] != 1 || !faible(q) || a.cartemortsapres[q] != 0) continue;
    if (pierre && f.goban[q] != f.O) continue;
    ++n;
    // Unlike marque, this overwrites any code already in p's record for q.
    analysesparpointordi[p].marquespoint[q] = code;
    f.pionsfaibleslies[q] = 1;
  }
  return n;
}

// The trial-capture test of the computer's stone on (x, y), through the cache: true when it
// escapes; a refused or captured stone is cached as such and never read again.
bool echappe(TFortification& f, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  uint8_t& m = f.essaicaptureordi[p];
  if (m == essaiechappe) return true;
  // Any cached state other than not-read means captured or refused, answered without reading.
  if (m != essainonlu) return false;
  // A true answer is not cached here; only accepte with marqueessai stores the escape, so a point
  // that escapes but is never accepted is read again next time.
  if (pionessaicapture(f.mortsessaiordibis[p], f.goban, f.O, f.J, x, y)) return true;
  m = essaipris;
  return false;
}

}  // namespace

// Visits each liberty of the weak computer chains that preparation gathered (lists count from 1).
// A candidate whose trial stone escapes gets the largest of tv, the weak stones linked by trial,
// and the weak stones alive in its linked zone after the move. Any such point is accepted, even at
// v = 0.
void raisonyeux(TFortification& f) {
  for (int32_t k = 1; k <= f.libertesfaibles.nombre(); ++k) {
    const TPoint e = f.libertesfaibles[k];
    const int32_t p = indice(e.x, e.y);
    if (pointscandidatsordi[p] == 0 || !echappe(f, e.x, e.y)) continue;
    int32_t v = std::max(tv(f, p), comptepionsreliesparessai(f.goban, f.O, faiblesordi, e.x, e.y));
    TCarte Z = cartezero;
    // The zone has to be taken on the after-move board, so the position is loaded just for zone
    // and put back before the count.
    charge(f, e.x, e.y);
    zone(f, Z, e.x, e.y);
    remet(f);
    v = std::max(v, comptefaiblesvivants(f, Z, p, 1, false));
    // With maximum, a later acceptance of the same point never lowers its value.
    accepte(f, e.x, e.y, v, 1, TValeur::maximum, true, true);
  }
  finraison(f, "COUP DE FORTIFICATION YEUX: ");
}

// Picks up escaping candidates that no earlier reason and no survival value covered, so it has to
// run after raisonyeux. It writes 20 * v itself rather than calling accepte, and skips the
// survival subtraction, which has nothing to take because of the filter.
void raisonyeuxoublies(TFortification& f) {
  bool accepte2 = false;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (pointscandidatsordi[p] == 0 || f.essaicaptureordi[p] != essaiechappe ||
        f.fortification[p] != 0 || f.cartesurvieordi[p] != 0)
      return false;
    // There is no remet inside the loop: each point's charge replaces the previous one, and one
    // remet after the loop restores the board.
    charge(f, x, y);
    TCarte Z = cartezero;
    zone(f, Z, x, y);
    // Drops the played point, because the count below looks at stones on the loaded after-move
    // board, where the new stone itself stands.
    Z[p] = 0;
    const int32_t v = std::max(tv(f, p), comptefaiblesvivants(f, Z, p, 1, true));
    // Nothing valued this point though its stone escapes: it gets its count, without the
    // survival subtraction.
    ajoutesiplace(f.trace, x, y);
    f.fortification[p] = 20 * v;
    if (f.fortification[p] > 0) {
      maxfortification = std::max(maxfortification, v);
      f.cartenonfortifiee[p] = 0;
    }
    ajoutecoup(x, y, f.candidats);
    if (f.coupsfortification[p] == 0) f.coupsfortification[p] = 1;
    accepte2 = true;
    return false;
  });
  // accepte2 is set for every point that was loaded, so the restore runs exactly when some charge
  // happened.
  if (accepte2) remet(f);
  finraison(f, "COUP DE FORTIFICATION YEUX oublié: ");
}

// For an empty candidate that forms a diagonal eye shape with partner stones, plays the computer's
// stone on the working board. It then values the point once for each partner that lecturecapture
// confirms and that is not already in M. Because of ajoute these values add up: two partners at v
// = 2 give 80.
void raisonyeuxdiagonale(TFortification& f) {
  // The global dead map is swapped for p's trial map during the reading and put back per point.
  const TCarte mortssauves = pionsmorts;
  TListeVoisins partenaires;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.goban[p] != vide || pointscandidatsordi[p] == 0 || f.fortification[p] != 0 ||
        !formediagonaleyeux(f.goban, f.O, partenaires, 0, x, y))
      return false;
    TCarte M = cartezero;
    // M keeps every chain already reached, and each partner adds its diagonal-linked chain, so a
    // partner reached through an earlier one is skipped.
    marquelachaine(f.goban, M, x, y, 0);
    TListeChaine captures;
    jouecoupmajlibertes(captures, f.goban, x, y, f.O, f.J);
    pionsmorts = f.mortsessaiordibis[p];
    for (int32_t k = 1; k <= partenaires.nombre(); ++k) {
      const TPoint q = partenaires[k];
      if (M[indice(q.x, q.y)] != 0) continue;
      metlachainelieediagonale(f.goban, M, q.x, q.y);
      // Counted after the stone is played.
      const int32_t c1 = comptepionsreliesparessai(f.goban, f.O, faiblesordi, x, y);
      if (!lecturecapture(f.goban, q.x, q.y, captures.nombre())) continue;
      int32_t v =
          std::max({tv(f, p), c1, comptepionsreliesparessai(f.goban, f.O, faiblesordi, q.x, q.y)});
      TCarte Z = cartezero;
      zone(f, Z, q.x, q.y);
      v = std::max(v, comptefaiblesvivants(f, Z, p, 1, false));
      accepte(f, x, y, v, 1, TValeur::ajoute, true, true);
    }
    // The move went straight onto f.goban, so every point has to restore it before the next.
    remet(f);
    pionsmorts = mortssauves;
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION YEUX en DIAGONALE: ");
}

void raisonyeuxentuant(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.testtueordi[p] == 0 || pointscandidatsordi[p] == 0 || refuse(f, p)) return false;
    // The computer stones next to the enemy chains the move kills.
    TListePlateau A;
    TCarte vus = cartezero;
    voisinstable(x, y, [&](int32_t qx, int32_t qy, int32_t q) {
      // An enemy neighbour counts when it stays alive if the computer plays but is dead on p's
      // trial map, which makes the kill this move's own. vus keeps a chain touching twice from
      // being walked twice.
      if (f.goban[q] == f.J && pionsmortssiordijoue[q] == 0 && f.mortsessaiordibis[p][q] != 0)
        chaineennemisadjacents(f.goban, A, vus, qx, qy, 0);
      return false;
    });
    bool faibletrouve = false;
    for (int32_t k = 1; k <= A.nombre(); ++k)
      if (faible(indice(A[k].x, A[k].y))) faibletrouve = true;
    // The cache or capture reading runs only once a weak stone is found.
    if (!faibletrouve || !echappe(f, x, y)) return false;
    TCarte Z = cartezero;
    // The zones of all the weak stones are joined on the current board, which charge has not
    // changed here.
    for (int32_t k = 1; k <= A.nombre(); ++k)
      if (faible(indice(A[k].x, A[k].y))) zone(f, Z, A[k].x, A[k].y);
    const int32_t v = comptefaiblesvivants(f, Z, p, 1, true);
    // Unlike raisonyeux, a zero count is not accepted.
    if (v > 0) accepte(f, x, y, v, 1, TValeur::maximum, true, true);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION YEUX EN TUANT: ");
}

namespace {

// Whether the player's move recorded in `a` hurts the computer stone on q: dead after it, or
// taken off.
bool blesse(const TAnalysePoint& a, int32_t q) {
  return a.mortspremierelecture[q] != 0 || a.plateauapres[q] == vide;
}

}  // namespace

// Takes points where the player's move kills (valeurtue > 0) and the point is a candidate for both
// sides. S collects the computer stones that the player's move there hurts, that are not dead for
// the criteria, and that the computer's own move there does not leave dead in its first reading.
// The point needs computer territory, computer influence or a connection to S. E then drops every
// stone of S that some other killing reply of the player still takes. What remains, weak and
// inside the group zone, is counted under code 21.
void raisontuagestrategique(TFortification& f) {
  const TCarte mortssauves = pionsmorts;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& aj = analysesparpointjoueur[p];
    if (pointscandidatsjoueur[p] == 0 || aj.valeurtue <= 0 || pointscandidatsordi[p] == 0)
      return false;
    const TAnalysePoint& ao = analysesparpointordi[p];
    TCarte S = cartezero;
    bool unS = false;
    for (int32_t q = 0; q < 361; ++q)
      if (f.plateausauve[q] == f.O && blesse(aj, q) && pionsmortscritereordi[q] == 0 &&
          ao.mortspremierelecture[q] == 0) {
        S[q] = 1;
        unS = true;
      }
    if (!unS ||
        !(carteterritoire[p] == f.O || carteinfluence[p] == f.O || testconnexionchaine(S, x, y)))
      return false;

    // The player's other killing moves that hurt the same stones: what stays hurt after the
    // computer's move and such a reply.
    TCarte E = S;
    // Here a and b are the reply's coordinates and r its index.
    chaquepoint([&](int32_t a, int32_t b, int32_t r) {
      const TAnalysePoint& ar = analysesparpointjoueur[r];
      if (r == p || pointscandidatsjoueur[r] == 0 || ar.valeurtue <= 0) return false;
      bool touche = false;
      // The test uses the current E, so stones already dropped no longer bring a reply in.
      for (int32_t q = 0; q < 361 && !touche; ++q) touche = E[q] == 1 && blesse(ar, q);
      if (!touche) return false;
      // Each reply starts again from the computer's after-move position, because the previous
      // reply changed the board and the dead map.
      f.goban = ao.plateauapres;
      infochaines = ao.infochainesapres;
      pionsmorts = ao.cartemortsapres;
      TListePlateau captures;
      jouecoupmajlibertes(captures, f.goban, a, b, f.J, f.O);
      // Captured stones leave the board, so they are cleared from the dead map.
      for (int32_t k = 1; k <= captures.nombre(); ++k)
        pionsmorts[indice(captures[k].x, captures[k].y)] = 0;
      // A reply whose stone is not on r after being played leaves E as it is.
      if (f.goban[r] != f.J) return false;
      int32_t resultat = 0;
      misajourmortsaprescoup(ao.infochainesapres, f.goban, resultat, profondeurlecture - 1,
                             profondeurlecture - 1, a, b, 0, 0, 0, 0, 5, 0, 0);
      carteyeuxstatut = pionsmorts;
      int32_t nombre = 0;
      statutchainevariante(f.J, f.J, nombre, f.goban, 0, a, b, 1);
      // A stone stays in E only if no reply kills or removes it: for S = {a, b} where one reply
      // kills a, E = {b}.
      for (int32_t q = 0; q < 361; ++q)
        if (S[q] == 1 && (pionsmorts[q] != 0 || f.goban[q] == vide)) E[q] = 0;
      return false;
    });
    // The reply loop overwrote the board, infochaines and the dead map, so they are restored
    // before the count, which reads only E.
    remet(f);
    pionsmorts = mortssauves;

    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q) {
      // q / 19 + 1 and q % 19 + 1 pass the index to testzonegroupe as one-based coordinates: q =
      // 41 gives (3, 4).
      if (E[q] != 1 || !faible(q) || !testzonegroupe(x, y, q / 19 + 1, q % 19 + 1)) continue;
      ++H;
      f.pionsfaibleslies[q] = 1;
      marque(p, q, 21);
    }
    // The arguments left out take their declared defaults.
    if (H > 0) accepte(f, x, y, H, 21);
    return false;
  });
  remet(f);
  pionsmorts = mortssauves;
  finraison(f, "COUP DE FORTIFICATION coup tuage strategique: ");
}

// Copies the trial cache into marquesentree, so accepte and preparation can see what was escaping
// before this run. It zeroes the value and code maps even when the run is then refused, and notes
// which weak classes 1 to 4 are present. Example: after a pass with strategiecourante 2 and only
// class 1 weak, it refuses; the same position with a class 3 stone goes on.
bool entree(TFortification& f) {
  f.marquesentree = f.essaicaptureordi;
  f.fortification = cartenulleentiers;
  f.coupsfortification = cartezero;
  maxfortification = 0;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.goban[p] != f.O) return false;
    const uint8_t c = faiblesordi[p];
    if (c == 0) {
      if (pionsmortssiordijoue[p] != 0) f.mortsclasse0[p] = 1;
    } else if (c <= 4) {
      f.classes[c] = true;
      if (c == 2) f.valeursclasse2[p] = statutfaibleclasse2(1, x, y);
    }
    return false;
  });
  const bool unfaible = f.classes[1] || f.classes[2] || f.classes[3] || f.classes[4];
  if (!unfaible || coinsoccupes == 0 || nombredecoups < 5) return false;
  if (passesconsecutives != 0 && (strategiecourante == 1 || !(f.classes[2] || f.classes[3])))
    return false;
  return true;
}

// Must run before any reason, since its copies are what remet restores. It gathers the liberties
// of each weak computer chain once, with vus shared across chains. For survival moves that were
// escaping at entry, it marks their linked zone straight into the record's marks and flags the
// weak stones marked 1 there.
void preparation(TFortification& f) {
  f.plateausauve = f.goban;
  f.chainessauvees = infochaines;
  TCarte vus = cartezero;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.goban[p] == f.O && faible(p) && vus[p] == 0)
      listelibertesdelachaine(f.goban, f.libertesfaibles, vus, x, y, 0);
    return false;
  });
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.cartesurvieordi[p] <= 0 || f.marquesentree[p] != essaiechappe) return false;
    TAnalysePoint& a = analysesparpointordi[p];
    charge(f, x, y);
    zone(f, a.marquespoint, x, y);
    for (int32_t q = 0; q < 361; ++q)
      if (faible(q) && a.marquespoint[q] == 1) f.pionsfaibleslies[q] = 1;
    remet(f);
    return false;
  });
}

// Runs after all reasons, on their final maps. Each flagged weak stone gets bit 1 on its own
// record. Each point that escapes or carries eye code 1 passes the bits 0x10 and 0x80 to the
// stones its record marks 1. The first valued point (fortification or survival) in the player's
// saved territory sets fortificationurgente, and returning true there ends the scan.
void finderun(TFortification& f) {
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && faible(q) && f.pionsfaibleslies[q] != 0)
      analysesparpointordi[q].marquespoint[q] |= 1;
  for (int32_t r = 0; r < 361; ++r) {
    if (f.essaicaptureordi[r] != essaiechappe && f.coupsfortification[r] != 1) continue;
    const TCarte& m = analysesparpointordi[r].marquespoint;
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && m[q] == 1) analysesparpointordi[q].marquespoint[q] |= 0x10 | 0x80;
  }
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (carteterritoiresauvee[p] == f.J && (f.fortification[p] > 0 || f.cartesurvieordi[p] > 0)) {
      fortificationurgente = 1;
      return true;
    }
    return false;
  });
}

}  // namespace fortif

void fortificationordi(TCarte& coupsfortification, const TCarte& pointsblocage,
                       TCarte& essaicaptureordi, const TCarte& testtueordi,
                       const TCarte& testvitordi, const TCartesParPoint& mortsessaiordi,
                       const TCartesParPoint& mortsessaijoueur,
                       const TCartesParPoint& mortsessaiordibis, TCarteEntiers& bonuscombatsemai,
                       TCarteEntiers& fortification, TCarteEntiers& cartesurvieordi,
                       const TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t couleur,
                       TListe candidats, TCarte& cartenonfortifiee) {
  using namespace fortif;
  // The working maps are large: one run's worth, in static storage.
  static std::unique_ptr<TFortification> tampon;
  // Each call replaces the previous object, so one run's state lives on until the next call.
  tampon = std::make_unique<TFortification>(TFortification{
      coupsfortification, pointsblocage, essaicaptureordi, testtueordi, testvitordi, mortsessaiordi,
      mortsessaijoueur, mortsessaiordibis, bonuscombatsemai, fortification, cartesurvieordi,
      cartesurviejoueur, goban, couleur, autrecouleur(couleur), candidats, cartenonfortifiee});
  TFortification& f = *tampon;
  // A refused run returns before preparation, so nothing is saved or restored and only entree's
  // resets remain.
  if (!entree(f)) return;
  preparation(f);

  // The eye reasons run first: raisonyeuxoublies and raisonyeuxdiagonale pass over any point that
  // already has a value, so they only take what raisonyeux left.
  raisonyeux(f);
  raisonyeuxoublies(f);
  raisonyeuxdiagonale(f);
  raisonyeuxentuant(f);
  if (f.classes[1]) raisontuagestrategique(f);
  // The link reasons and the escape see a weak chain that shares its large group with a strong
  // stone as strong; the classes come back after the escape.
  passegroupes(f);
  raisonliaison(f);
  raisonliaisoncoupure(f);
  raisonliaisoncoupforce(f);
  raisonliaisonmiseamort(f);
  raisonevasion(f);
  faiblesordi = f.faiblessesorigine;
  raisonliaisonprise(f);
  raisontuesurviejoueur(f);
  if (f.classes[3]) raisonrevit(f);
  if (f.classes[2] || f.classes[3]) raisoncoupforce(f);
  raisonpropagationbord(f);
  if (f.classes[2]) {
    raisonsemaiseki(f);
    raisondegresemai(f);
  }
  if (f.classes[1] || f.classes[4]) raisoninfluence(f);
  // Run again after reasons that can flag stones, so only stones weak in the restored faiblesordi
  // keep their flags.
  retirenonfaibles(f);
  raisonliaisonseule(f);
  retirenonfaibles(f);
  raisondernierespoir(f);
  if (f.classes[1]) raisonnouveauxyeux(f);
  // Eye growth is tried only while both the best survival and the best fortification so far stay
  // under 3 stones.
  if (f.classes[1] && strategiecourante != 0 && maxsurvie < 3 && maxfortification < 3)
    raisonaugmentationyeux(f);
  retirenonfaibles(f);
  raisoniteration(f);
  if ((f.classes[2] || f.classes[3]) && maxfortification > 0) raisonrectifievit(f);
  if (maxfortification > 0) raisonrectifietue(f);
  if (f.classes[1]) raisonjoueurpeutplustuer(f);
  if (f.classes[2]) raisonforcechaines(f);
  raisoncouper(f);
  if (f.classes[2]) raisoncouper2(f);

  // The survival and fortification maps are reconciled after all the reasons, then the combat
  // bonus follows, then finderun reads the final maps, and the last remet brings back the board
  // and infochaines.
  harmonisationbonussurvie(f.cartesurvieordi, f.fortification, f.coupsfortification);
  comptepionssauves(f.cartesurviejoueur, f.cartesurvieordi, f.fortification, f.pointsblocage,
                    f.coupsfortification);
  raisonbonuscombatsemai(f);
  finderun(f);
  remet(f);
}

}  // namespace moteur
