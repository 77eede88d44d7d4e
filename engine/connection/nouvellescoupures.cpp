// New dangerous cuts (see nouvellescoupures.h). Both criteria share one procedure over the
// candidates; the player's adds the involvement, counter and role maps that its adjustment
// passes read.

#include "engine/connection/nouvellescoupures.h"

#include <algorithm>
#include <string>

#include "engine/board/chaineliee.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/connection/coupuresdangereuses.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/connection/liaisons.h"
#include "engine/connection/outils.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"

namespace moteur {

using connexion::chargeposition;
using connexion::TSauvegarde;

namespace {

constexpr int32_t seuilinvasion = 4;   // the value from which the consequence test counts influence
constexpr uint8_t mortapres = 4;       // A4 and Z4: a cut-side stone that dies
constexpr uint8_t rolemenacee = 1;     // role map: a threatened chain
constexpr uint8_t rolepartenaire = 2;  // role map: its partner chain
constexpr uint8_t roledefense = 1;     // role map, on an empty point: a defence point

int32_t ind(const TPoint& p) { return indice(p.x, p.y); }

// The maps of the player's criterion that its adjustment passes read after the board: the role
// maps, the involvement map and the counter map (per candidate).
TCartesRoles rolesjoueur;
// Per stone, how many accepted separations of this run, over all candidates, had its chain as the
// threatened one; cleared only at the start of the player's run and raised by eleveimplication.
TCarte implicationjoueur;
// Reset for each candidate of the player's criterion: per empty point, how many of that cut's
// accepted separations a move there would link again; a point whose count equals the cut's
// separation count becomes a defence point.
TCarte compteursdefense;

// One criterion: the cutter and the cut side with their maps and records.
struct TCritere {
  // The fields are references to the engine's global maps and records, so writes through
  // analysescoupe land in the shared per-point records that later passes read.
  bool joueur;  // the player cuts
  uint8_t coupeur, coupe;
  const TCarte& candidatscoupeur;
  const TCarte& candidatscoupe;
  std::array<TAnalysePoint, 361>& analysescoupeur;
  std::array<TAnalysePoint, 361>& analysescoupe;
  const TCarte& faiblescoupeur;
  const TCarte& faiblescoupe;
  uint8_t gain;                   // the table's diagonal bit of the cut side's chains
  uint8_t critique;               // the table's critical bit of the cut side's pairs
  uint8_t liaison;                // the table's pair bit of the cut side
  const TCarteEntiers& invasion;  // the cutter's strong-invasion map
};

// The player cuts the computer: cutter colour is the player's, the cut side and the table bits are
// the computer's.
TCritere criterejoueur(const TCarteEntiers& invasionfortejoueur) {
  return {true,
          couleurjoueur,
          couleurordi,
          pointscandidatsjoueur,
          pointscandidatsordi,
          analysesparpointjoueur,
          analysesparpointordi,
          faiblesjoueur,
          faiblesordi,
          gainordi,
          critiqueordi,
          liaisonordi,
          invasionfortejoueur};
}

// Mirror of criterejoueur: the computer cuts the player, with the player's table bits.
TCritere critereordi(const TCarteEntiers& invasionforteordi) {
  return {false,
          couleurordi,
          couleurjoueur,
          pointscandidatsordi,
          pointscandidatsjoueur,
          analysesparpointordi,
          analysesparpointjoueur,
          faiblesordi,
          faiblesjoueur,
          gainjoueur,
          critiquejoueur,
          liaisonjoueur,
          invasionforteordi};
}

// The pair approval shared by both criteria; `criteres` is the cut side's criteria dead map.
bool separationvalide(bool joueur, const TCarte& a4, int32_t x, int32_t y, int32_t a, int32_t b,
                      const TCarte& z4) {
  // The tests run in order and the first that decides wins, so an early acceptance skips the
  // rejection at the cut side's own first reading.
  const int32_t p = indice(x, y);
  const TAnalysePoint& coupeur = (joueur ? analysesparpointjoueur : analysesparpointordi)[p];
  const auto& analysescoupe = joueur ? analysesparpointordi : analysesparpointjoueur;
  const TCarte& criteres = joueur ? pionsmortscritereordi : pionsmortscriterejoueur;
  // Accept when the threatened chain a is dead by the cut side's criteria map and its partner b is
  // not.
  if (criteres[a] != 0 && criteres[b] == 0) return true;
  if (coupeur.mortspremierelecture[a] != 0 && criteres[b] == 0 &&
      (analysescoupe[b].marquespoint[b] & 0x08) == 0)
    return true;
  // Accept when a dies after the cut and b does not.
  if (a4[a] == mortapres && a4[b] == 0) return true;
  const TAnalysePoint& coupe = analysescoupe[p];
  // Reject if either chain dies even after the cut side plays the point itself: then the cut does
  // not decide anything.
  if (coupe.mortspremierelecture[a] != 0 || coupe.mortspremierelecture[b] != 0) return false;
  if (coupeur.mortspremierelecture[a] != 0) return true;
  // Last case: both die after the cut, a is already dead as things stand, b is not; for example a4
  // = 4 on both, z4[a] = 4, z4[b] = 0 gives true.
  return a4[a] == mortapres && a4[b] == mortapres && z4[a] == mortapres && z4[b] == 0;
}

// Raises the involvement of the chain through (x, y) of `goban` to `valeur`.
void eleveimplication(const TPlateau& goban, int32_t x, int32_t y, uint8_t valeur) {
  // A static buffer reused across calls and cleared here each time.
  static TCarte chaine;
  chaine = cartezero;
  marquelachaine(goban, chaine, x, y, 0);
  for (int32_t i = 0; i < 361; ++i)
    if (chaine[i] != 0) implicationjoueur[i] = std::max(implicationjoueur[i], valeur);
}

// The urgency of the computer's criterion: the largest of the maxima of the criteria before it
// that exceed 3 (the first one taken as it is).
int32_t urgence() {
  // The first maximum is taken even when it is 3 or less. Example: maxcritereordi1 = 2, maxsurvie
  // = 5, maxfortification = 3, maxcoupurejoueur = 47 gives 2, then 5; 3 is not above 3, 47 / 10 =
  // 4 is not above 5, so 5.
  int32_t u = maxcritereordi1;
  for (int32_t v : {maxsurvie, maxfortification, maxcritereordi2, coupforcemin})
    if (v > 3 && v > u) u = v;
  if (maxcoupurejoueur / 10 > 3 && maxcoupurejoueur / 10 > u) u = maxcoupurejoueur / 10;
  return u;
}

// The procedure of both criteria. `surviejoueur` and `fortificationjoueur` are read by the
// computer's criterion only.
void nouvellescoupures(const TCritere& k, TPlateau& goban, TCarteEntiers& coupuredangereuse,
                       const TCarteEntiers& surviejoueur, const TCarteEntiers& fortificationjoueur,
                       TListe candidats) {
  const int32_t n = taille();
  // The player's criterion gets 0, so it is never urgent and never divided at the end.
  const int32_t u = k.joueur ? 0 : urgence();
  const bool urgent = u > 3;
  // Mode 2 lets the computer's criterion examine points whose stone neither links to a strong
  // group nor touches a weak one.
  const int32_t mode = attaqueafond != 0 ? 2 : 1;
  // The eye map is cleared for the readings below and given back at the end.
  const TCarte yeux = carteyeux;
  carteyeux = cartenulle;
  // `plateau` keeps the board on entry for marking chains while `goban` holds a loaded record
  // position; restore() is called after each candidate's readings and once more at the end.
  TSauvegarde sauvegarde(goban);
  const TPlateau& plateau = sauvegarde.plateau();
  if (k.joueur) {
    implicationjoueur = cartezero;
    // Every role map starts clear, so the passes after the board read no map of an earlier run.
    for (TCarte& r : rolesjoueur) r = cartezero;
  }
  // Static work maps shared by all candidates, each cleared where it is filled; z4 is filled only
  // once per run.
  static TCarte a4, b, w, d, z4;
  static TListeChaine menacees;
  bool z4fait = false;

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      TAnalysePoint& rcoupe = k.analysescoupe[p];
      const TAnalysePoint& rcoupeur = k.analysescoupeur[p];
      // A point qualifies only when both sides have it as a candidate, the cut side's stone there
      // links at least one group and carries the critical-link flag, and the cutter's stone
      // survives on it.
      if (k.candidatscoupe[p] == 0 || rcoupe.compteconnexion < 1 ||
          (rcoupe.drapeauxpoint & liencritique) == 0 || k.candidatscoupeur[p] == 0 ||
          rcoupeur.cartemortsapres[p] != 0)
        continue;
      const bool relie = rcoupeur.lieaufort != 0 || rcoupeur.touchefaible != 0;
      if (k.joueur && (rcoupeur.mortsdeuxiemelecture[p] != 0 || !relie)) continue;
      if (!k.joueur && (rcoupeur.mortspremierelecture[p] != 0 || (mode != 2 && !relie))) continue;

      // Strong-invasion value in units of 20: 45 gives 2, 19 gives 0.
      const int32_t r = k.invasion[p] / 20;
      // The player's role map for this point; it is written only on the player's side.
      TCarte& role = rolesjoueur[p];
      if (k.joueur) {
        role = cartezero;
        compteursdefense = cartezero;
      }

      // The cut side's chains that a move of theirs on the point would link.
      menacees.vide();
      // Each chain of the cut side whose table diagonal at p carries the cut side's gain bit,
      // listed by its head stone.
      for (int32_t cx = 1; cx <= n; ++cx)
        for (int32_t cy = 1; cy <= n; ++cy) {
          const int32_t c = indice(cx, cy);
          if (goban[c] == k.coupe && infochainespartie[c].pierres != 0 &&
              (liaison(p, c, c) & k.gain) != 0)
            menacees.ajoute(cx, cy);
        }
      // The player's criterion goes on without threatened chains, since weak stones or invasion
      // alone can still give value.
      if (!k.joueur && menacees.nombre() == 0) continue;

      // The cutter's weak stones that the move joins.
      w = cartezero;
      int32_t faibles = 0;
      if (rcoupeur.touchefaible != 0) {
        // A cutter's stone counts as joined weak stone when it is weak, survives the cutter's
        // second reading, and its own record lacks bit 0x10.
        const auto faiblejoint = [&](int32_t s) {
          return gobancourant[s] == k.coupeur && k.faiblescoupeur[s] != 0 &&
                 rcoupeur.mortsdeuxiemelecture[s] == 0 &&
                 (k.analysescoupeur[s].marquespoint[s] & 0x10) == 0;
        };
        for (int32_t sx = 1; sx <= n; ++sx)
          for (int32_t sy = 1; sy <= n; ++sy) {
            const int32_t s = indice(sx, sy);
            // Marking from the seeds can take in stones that fail the test; the next loop drops
            // them, so `faibles` counts stones, not groups.
            if (w[s] == 0 && faiblejoint(s) && (rcoupeur.cartedrapeaux[s] & groupeconcerne) != 0)
              metlachainelieen2coupatest1(gobancourant, w, sx, sy);
          }
        for (int32_t s = 0; s < 361; ++s) {
          if (w[s] == 0) continue;
          if (!faiblejoint(s)) {
            w[s] = 0;
            continue;
          }
          ++faibles;
          if (k.joueur) analysesparpointordi[p].cartedrapeaux[s] |= menacecoupure;
        }
      }

      // The cut side's stones dead as the position stands, once per run.
      if (!z4fait) {
        // The cut side's stones dead if the computer plays, read on the entry board; the dead map
        // is given back straight after.
        z4fait = true;
        z4 = cartezero;
        pionsmorts = pionsmortssiordijoue;
        statutchainescouleur(k.coupeur, goban);
        for (int32_t i = 0; i < 361; ++i)
          if (goban[i] == k.coupe && pionsmorts[i] != 0 && carteyeux[i] == 0) z4[i] = mortapres;
        pionsmorts = sauvegarde.morts();
      }

      // Those that die after the cut.
      a4 = cartezero;
      b = cartezero;
      // The cutter's position after its stone on p, with its dead map, then the status of its
      // chains.
      chargeposition(goban, rcoupeur, rcoupeur.cartemortsapres);
      statutchainescouleur(k.coupeur, goban);
      for (int32_t i = 0; i < 361; ++i) {
        if (goban[i] == k.coupe && pionsmorts[i] != 0 && carteyeux[i] == 0) a4[i] = mortapres;
        // With a positive edge count, cut-side stones present on entry that the cutter's move took
        // off the board also count as dying.
        if (rcoupeur.comptebord > 0 && plateau[i] == k.coupe && goban[i] == vide) a4[i] = mortapres;
      }
      // Threatened chains still standing get one tactical reading, one ply shallower and two moves
      // wider; when it succeeds the whole chain is marked dying.
      for (const TPoint& c : menacees.points()) {
        const int32_t ic = ind(c);
        if (goban[ic] != k.coupe || pionsmorts[ic] != 0 || carteyeux[ic] != 0) continue;
        if (lecturetactique(goban, c.x, c.y, profondeurlecture - 1, largeurlecture + 2, k.coupe,
                            coupnul))
          marquelachainevaleur(goban, a4, mortapres, c.x, c.y, 0);
      }

      // The separations: critical pairs whose threatened chain is weak or dies.
      chargeposition(goban, rcoupe, rcoupe.cartemortsapres);
      int32_t separations = 0;
      for (const TPoint& ca : menacees.points())
        for (const TPoint& cb : menacees.points()) {
          const int32_t a = ind(ca), bb = ind(cb);
          // Every ordered pair is tried, so each pair is judged once with each chain as the
          // threatened one; the table entry (p, bb, a) must carry the critical bit.
          if (a == bb || (liaison(p, bb, a) & k.critique) == 0) continue;
          if (k.faiblescoupe[a] == 0 && rcoupeur.mortspremierelecture[a] == 0 && a4[a] != mortapres)
            continue;
          const bool confirmee = k.joueur ? separationconfirmee(a4, x, y, a, bb, z4)
                                          : separationconfirmeeordi(a4, x, y, a, bb, z4);
          if (!confirmee) continue;
          ++separations;
          // The separated chain is marked on the entry board, as `goban` holds the loaded
          // position.
          marquelachaine(plateau, b, ca.x, ca.y, 0);
          if (!k.joueur) continue;
          // Every other candidate of the cut side that links a and bb in the table gains one
          // defence count.
          for (int32_t s = 0; s < 361; ++s)
            if (s != p && k.candidatscoupe[s] != 0 &&
                (k.analysescoupe[s].drapeauxpoint & lienspaires) != 0 &&
                (liaison(s, a, bb) & k.liaison) != 0)
              ++compteursdefense[s];
          // The whole chain gets one more than its current involvement, so a chain threatened in
          // two accepted separations of the run ends at 2.
          eleveimplication(plateau, ca.x, ca.y, static_cast<uint8_t>(implicationjoueur[a] + 1));
          // Bits are OR'd, so a chain that is partner in one pair and threatened in another
          // carries both and is skipped by reduitcoupurespartagees.
          marquelachainebit(plateau, role, rolepartenaire, cb.x, cb.y, 0);
          marquelachainebit(plateau, role, rolemenacee, ca.x, ca.y, 0);
        }
      sauvegarde.restaure();
      // Nothing separated, no weak stone joined, no invasion: the point gives no value.
      if (separations == 0 && faibles == 0 && r == 0) continue;

      // The cut-off stones: those linked to the separated chains, and those that die.
      d = cartezero;
      int32_t coupees = 0;
      // d takes every stone linked to a separated chain; linked stones that also die after the cut
      // join b.
      if (separations > 0) {
        for (int32_t sx = 1; sx <= n; ++sx)
          for (int32_t sy = 1; sy <= n; ++sy) {
            const int32_t s = indice(sx, sy);
            if (b[s] != 0 && goban[s] == k.coupe && d[s] == 0) metlachaineliee(goban, d, sx, sy);
          }
        for (int32_t s = 0; s < 361; ++s)
          if (d[s] != 0 && a4[s] == mortapres) b[s] = 1;
        for (int32_t s = 0; s < 361; ++s) {
          // Stones that die even when the cut side plays the point are not counted as cut off.
          if (b[s] == 0 || goban[s] != k.coupe || rcoupe.mortspremierelecture[s] != 0) continue;
          ++coupees;
          rcoupe.cartedrapeaux[s] |= menacecoupure;
          k.analysescoupe[s].cartedrapeaux[s] |= menacecoupure;
        }
      }
      // At least two units are needed unless stones are cut off or there is invasion: coupees 0, r
      // 0 and faibles 1 is skipped, faibles 2 goes on.
      if (coupees + faibles + r <= 0 || (coupees == 0 && r == 0 && faibles <= 1)) continue;

      int32_t v = 10 * consequencesducoup(goban, b, w, coupees, faibles, r, seuilinvasion, x, y,
                                          k.joueur ? 1 : 0);
      if (k.joueur) {
        // The player's cut gains 20 per joined weak stone and, with separations, 20 per computer
        // stone on the entry eye map that is marked threatened.
        v += 20 * faibles;
        if (separations > 0)
          for (int32_t s = 0; s < 361; ++s)
            if (gobancourant[s] == couleurordi && yeux[s] != 0 &&
                (analysesparpointordi[p].cartedrapeaux[s] & menacecoupure) != 0)
              v += 20;
      } else {
        if (coupees + faibles + r < 2) continue;
        // What the player's survival or fortification already gives the point.
        const int32_t dejacomptees =
            surviejoueur[p] > 0 || fortificationjoueur[p] > 0
                ? std::max(surviejoueur[p] / 20, fortificationjoueur[p] / 20)
                : 0;
        if (coupees > dejacomptees) v += 20 * (coupees - dejacomptees);
        if (v < 1) continue;
        // Example: u = 5 and coupees + faibles = 3, below 4, so v is divided by 10.
        if (urgent && coupees + faibles < u - 1) v /= 10;
      }
      if (coupees + faibles + r <= 1) continue;

      // The map keeps the largest value any criterion gave the point.
      coupuredangereuse[p] = std::max(coupuredangereuse[p], v);
      if (separations > 0) {
        egalisecoupuresequivalentes(coupuredangereuse, x, y, k.joueur ? 1 : 0);
        // The computer's points that defend every separation of the cut. Only a cut that
        // separates has any: without one every counter (0) would match and the cut's value
        // would spread to every candidate of the computer.
        if (k.joueur)
          for (int32_t s = 0; s < 361; ++s)
            if (s != p && pointscandidatsordi[s] != 0 && compteursdefense[s] == separations &&
                analysesparpointordi[s].cartemortsapres[s] == 0)
              role[s] = roledefense;
      }
      ajoutecoup(x, y, candidats);
      int32_t& maximum = k.joueur ? maxcoupurejoueur : maxcoupureordi;
      maximum = std::max(maximum, v);
      tracedebug(std::string(k.joueur ? "nvlle coupure dangereuse de joueur sur ordi:"
                                      : "nvlle coupure dangereuse de ordi sur joueur:") +
                 std::to_string(x) + "-" + std::to_string(y));
      // The point itself is flagged in the cut side's record for the adjustment passes.
      rcoupe.cartedrapeaux[p] |= menacecoupure;
      if (!k.joueur && faibles > 0)
        for (int32_t s = 0; s < 361; ++s)
          if (w[s] != 0) analysesparpointjoueur[p].cartedrapeaux[s] |= menacecoupure;
    }

  // Both adjustments read the role and involvement maps of the whole run, so they run after the
  // scan.
  if (k.joueur && maxcoupurejoueur > 0) {
    reduitcoupurespartagees(coupuredangereuse, rolesjoueur, implicationjoueur);
    etendcoupuresauxdefenses(rolesjoueur, coupuredangereuse, candidats);
  }
  sauvegarde.restaure();
  carteyeux = yeux;
}

}  // namespace

void testconnexioncache2(TPlateau& goban, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  TAnalysePoint& r = analysesparpointjoueur[p];
  // Cleared first, so every early return leaves a count of 0.
  r.compteconnexion = 0;
  if (pointscandidatsjoueur[p] == 0 || r.cartemortsapres[p] != 0) return;
  int32_t xmin, xmax, ymin, ymax;
  // Radius 1: the 3 × 3 window around the stone.
  fenetre(xmin, xmax, ymin, ymax, 1, x, y);
  static TCarte liens, faits, cible;
  liens = cartezero;
  faits = cartezero;
  // The trial stone's own chain starts as linked.
  marquelachaine(goban, liens, x, y, 0);
  for (int32_t qx = xmin; qx <= xmax; ++qx)
    for (int32_t qy = ymin; qy <= ymax; ++qy) {
      const int32_t q = indice(qx, qy);
      // Each player chain in the window that is alive and not yet tried is read once; `faits`
      // keeps a chain from being read again from another of its stones.
      if (goban[q] != couleurjoueur || liens[q] != 0 || faits[q] != 0 || pionsmorts[q] != 0)
        continue;
      cible = cartezero;
      marquelachaine(goban, cible, qx, qy, 0);
      for (int32_t i = 0; i < 361; ++i) faits[i] |= cible[i];
      // A nonzero connection reading from (x, y) adds the whole chain to the linked stones.
      if (lectureconnexion(goban, pionsmorts, cartenulle, cible, 1, x, y, coupnul) != 0)
        for (int32_t i = 0; i < 361; ++i) liens[i] |= cible[i];
    }
  for (int32_t qx = xmin; qx <= xmax; ++qx)
    for (int32_t qy = ymin; qy <= ymax; ++qy) {
      const int32_t q = indice(qx, qy);
      // Each connected group is counted once: at its first linked stone in the window all its
      // linked stones are cleared, so later stones of the group are skipped; stones with group
      // number 0 or less are never counted.
      if (liens[q] == 0 || groupesconnexes[q].numero <= 0) continue;
      const TAppartenanceGroupe groupe = groupesconnexes[q];
      ++r.compteconnexion;
      r.cartedrapeaux[q] |= groupeconcerne;
      for (int32_t s = 0; s < 361; ++s)
        if (liens[s] != 0 && groupesconnexes[s].numero == groupe.numero &&
            groupesconnexes[s].couleur == groupe.couleur) {
          liens[s] = 0;
          r.cartedrapeaux[s] |= groupeconcerne;
        }
    }
}

void nouvellescoupuresjoueur(TPlateau& goban, TCarteEntiers& coupuredangereuse,
                             const TCarteEntiers&, const TCarteEntiers&, const TCarteEntiers&,
                             const TCarteEntiers&, const TCarteEntiers&,
                             const TCarteEntiers& invasionfortejoueur, TListe candidats) {
  if (niveaureel <= 3) return;
  // The zero maps stand for survival and fortification, which only the computer's criterion reads.
  nouvellescoupures(criterejoueur(invasionfortejoueur), goban, coupuredangereuse, cartenulleentiers,
                    cartenulleentiers, candidats);
}

void nouvellescoupuresordi(TPlateau& goban, TCarteEntiers& coupuredangereuse,
                           const TCarteEntiers& invasionforteordi, const TCarteEntiers&,
                           const TCarteEntiers& surviejoueur,
                           const TCarteEntiers& fortificationjoueur, TListe candidats) {
  // Also skipped while no corner is occupied.
  if (coinsoccupes == 0 || modejoseki != 0 || niveaureel <= 3) return;
  nouvellescoupures(critereordi(invasionforteordi), goban, coupuredangereuse, surviejoueur,
                    fortificationjoueur, candidats);
}

void egalisecoupuresequivalentes(TCarteEntiers& coupuredangereuse, int32_t x, int32_t y,
                                 uint8_t cote) {
  const auto& analyses = cote == 1 ? analysesparpointordi : analysesparpointjoueur;
  const uint8_t couleur = cote == 1 ? couleurordi : couleurjoueur;
  const int32_t p = indice(x, y);
  const int32_t n = taille();
  static TCarte equivalents;
  equivalents = cartezero;
  equivalents[p] = 1;
  int32_t meilleur = coupuredangereuse[p];
  // A stone that heads its chain in the game table and whose index has quotient and remainder by
  // 19 both below the board size.
  const auto origine = [&](int32_t i) {
    return gobancourant[i] != vide && infochainespartie[i].pierres != 0 && i / 19 < n && i % 19 < n;
  };
  for (int32_t q = 0; q < 361; ++q) {
    if (q == p || q / 19 >= n || q % 19 >= n) continue;
    // Only points already valued and flagged as cuts in their own record can be equivalent.
    if (coupuredangereuse[q] <= 0 || (analyses[q].cartedrapeaux[q] & menacecoupure) == 0) continue;
    bool distinct = false;
    for (int32_t c = 0; c < 361 && !distinct; ++c) {
      if (c == p || c == q || !origine(c)) continue;
      // A chain whose threatened mark differs makes q distinct only if some stone of the colour
      // then has a different table entry with it; a differing mark with identical entries still
      // leaves q equivalent.
      if (((analyses[p].cartedrapeaux[c] ^ analyses[q].cartedrapeaux[c]) & menacecoupure) == 0)
        continue;
      for (int32_t dd = 0; dd < 361 && !distinct; ++dd)
        if (dd != c && origine(dd) && gobancourant[dd] == couleur &&
            liaison(q, c, dd) != liaison(p, c, dd))
          distinct = true;
    }
    if (distinct) continue;
    equivalents[q] = 1;
    meilleur = std::max(meilleur, coupuredangereuse[q]);
  }
  // Every equivalent point, p included, takes the largest value: p at 30 and an equivalent q at 50
  // both end at 50.
  for (int32_t i = 0; i < 361; ++i)
    if (equivalents[i] != 0) coupuredangereuse[i] = meilleur;
}

void reduitcoupurespartagees(TCarteEntiers& coupuredangereuse, const TCartesRoles& roles,
                             const TCarte& implication) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (coupuredangereuse[p] <= 0 ||
          (analysesparpointordi[p].cartedrapeaux[p] & menacecoupure) == 0)
        continue;
      bool libre = false;
      int32_t plusgrande = 0;
      for (int32_t s = 0; s < 361; ++s) {
        // Only the computer's stones that are partners and not threatened themselves in this cut's
        // separations are looked at.
        const uint8_t role = roles[p][s];
        if (gobancourant[s] != couleurordi || (role & rolepartenaire) == 0 ||
            (role & rolemenacee) != 0)
          continue;
        if (implication[s] == 0) libre = true;
        plusgrande = std::max<int32_t>(plusgrande, implication[s]);
      }
      // A free partner keeps the full value; with no partner at all nothing changes. Partners at
      // involvement 1 and 2 divide by 3: 60 becomes 20.
      if (!libre && plusgrande > 0) coupuredangereuse[p] /= plusgrande + 1;
    }
}

void etendcoupuresauxdefenses(const TCartesRoles& roles, TCarteEntiers& coupuredangereuse,
                              TListe candidats) {
  const int32_t n = taille();
  static TCarte retenus;
  retenus = cartezero;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t p = indice(px, py);
      const TAnalysePoint& rp = analysesparpointordi[p];
      if (coupuredangereuse[p] <= 0 || pointscandidatsordi[p] == 0 ||
          (rp.cartedrapeaux[p] & menacecoupure) == 0)
        continue;
      for (int32_t sx = 1; sx <= n; ++sx)
        for (int32_t sy = 1; sy <= n; ++sy) {
          const int32_t s = indice(sx, sy);
          // The value 1 on an empty point is a defence point; on stones the same value is the
          // threatened-chain bit, which the empty test excludes.
          if (gobancourant[s] != vide || roles[p][s] != roledefense) continue;
          coupuredangereuse[s] = std::max(coupuredangereuse[s], coupuredangereuse[p]);
          TAnalysePoint& rs = analysesparpointordi[s];
          // Points whose own mark was clear get it only after the scan.
          if ((rs.cartedrapeaux[s] & menacecoupure) == 0) retenus[s] = 1;
          // The defence point shares all the cut's threatened-stone marks.
          for (int32_t q = 0; q < 361; ++q)
            rs.cartedrapeaux[q] |= rp.cartedrapeaux[q] & menacecoupure;
          ajoutecoup(sx, sy, candidats);
        }
    }
  for (int32_t s = 0; s < 361; ++s)
    if (retenus[s] != 0) analysesparpointordi[s].cartedrapeaux[s] |= menacecoupure;
}

// The player's cuts: the computer's records and criteria dead map are read.
bool separationconfirmee(const TCarte& a4, int32_t x, int32_t y, int32_t a, int32_t b,
                         const TCarte& z4) {
  return separationvalide(true, a4, x, y, a, b, z4);
}

// The computer's cuts: the player's records and criteria dead map are read.
bool separationconfirmeeordi(const TCarte& a4, int32_t x, int32_t y, int32_t a, int32_t b,
                             const TCarte& z4) {
  return separationvalide(false, a4, x, y, a, b, z4);
}

}  // namespace moteur
