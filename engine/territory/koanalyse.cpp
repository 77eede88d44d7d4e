// Ko analysis of dead chains.

#include "engine/territory/koanalyse.h"

#include <algorithm>
#include <vector>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/prenables.h"
#include "engine/reading/tactique.h"
#include "engine/territory/ko.h"

namespace moteur {

namespace {

// The pin of a ko flag word: while a colour is privileged the reading keeps the dead flag of
// a pinned chain as it stands.
constexpr int32_t epinglette = 0x2000;
// Ko marks that make a candidate worth a status reading.
constexpr int32_t marquesko = 0x4 | 0x20 | 0x100 | 0x800;
// Points per stone; every stone count this file values is multiplied by it.
constexpr int32_t valeurpierre = 20;

// The changes found for each candidate by the status reading with the opponent privileged.
std::array<TCarte, 361> changementsparcoup;
// The candidates those readings ran for.
TCarte examines;

// Pins, for the colour c, its stones that `reference` calls alive and the other colour's that
// it calls dead; the pinned points are listed for `desepingle`.
void epingle(uint8_t c, const TCarte& reference, const TPlateau& goban,
             std::vector<int32_t>& pins) {
  // A c stone where `reference` holds 0 is pinned, and so is an other-coloured stone where
  // `reference` is non-zero; the other stones are left to the reading.
  couleurprivilegiee = c;
  pins.clear();
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t q = indice(x, y);
      if (goban[q] == vide) continue;
      if ((goban[q] == c) == (reference[q] == 0)) {
        drapeauxko[q] |= epinglette;
        pins.push_back(q);
      }
    }
}

// Pinned points get their `reference` value back in `pionsmorts`, undoing what the reading wrote
// there; unpinned points keep the reading's result.
void desepingle(const TCarte& reference, const std::vector<int32_t>& pins) {
  for (const int32_t q : pins) {
    drapeauxko[q] &= ~epinglette;
    pionsmorts[q] = reference[q];
  }
  couleurprivilegiee = 2;
}

bool candidat(int32_t p) { return pointscandidatsordi[p] != 0; }
bool interdit(int32_t p) { return (drapeauxko[p] & kointerdit) != 0; }

}  // namespace

int32_t pierresenjeuko(TCarte& enjeu, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const uint8_t c = couleurordi;
  const uint8_t o = couleurjoueur;
  // `a` and `b` start empty on each call, but `enjeu` is never cleared, so across calls it holds
  // the union of the stakes, while the result counts only this point's stones.
  TCarte a = cartezero;
  TCarte b = cartezero;
  // Used only if (x, y) is a player's candidate. A computer stone the player's move kills or cuts,
  // where the maps without it did not, goes in `a`; a player stone it saves goes in `b`.
  if (pointscandidatsjoueur[p] != 0) {
    const TAnalysePoint& rj = analysesparpointjoueur[p];
    for (int32_t q = 0; q < 361; ++q) {
      if (gobancourant[q] == c && ((rj.cartemortsapres[q] != 0 && pionsmortssijoueurjoue[q] == 0) ||
                                   (rj.cartecoupe[q] != 0 && pionsmortscriterejoueur[q] == 0)))
        a[q] = 1;
      if (gobancourant[q] == o && ((rj.cartemortsapres[q] == 0 && pionsmortssijoueurjoue[q] != 0) ||
                                   (rj.cartecoupe[q] == 0 && pionsmortscriterejoueur[q] != 0)))
        b[q] = 1;
    }
  }
  const TAnalysePoint& ro = analysesparpointordi[p];
  // The computer's move is tested the other way round: the computer stones it revives and the
  // player stones it kills or cuts.
  for (int32_t q = 0; q < 361; ++q) {
    if (gobancourant[q] == c && ((ro.cartemortsapres[q] == 0 && pionsmortssiordijoue[q] != 0) ||
                                 (ro.cartecoupe[q] == 0 && pionsmortscritereordi[q] != 0)))
      a[q] = 1;
    if (gobancourant[q] == o && ((ro.cartemortsapres[q] != 0 && pionsmortssiordijoue[q] == 0) ||
                                 (ro.cartecoupe[q] != 0 && pionsmortscritereordi[q] == 0)))
      b[q] = 1;
  }
  int32_t n = 0;
  for (int32_t q = 0; q < 361; ++q)
    if (a[q] != 0 || b[q] != 0) {
      enjeu[q] = 1;
      ++n;
    }
  // A stone in both maps counts once: three in `a` and two in `b`, one of them shared, give 4
  // stones, so 80.
  return valeurpierre * n;
}

int32_t valeurchangementsstatut(int32_t x, int32_t y, const TCarte& avant, const TCarte& apres,
                                TCarte& marques, const TCarte& exclusordi,
                                const TCarte& exclusjoueur) {
  const TAnalysePoint& r = analysesparpointordi[indice(x, y)];
  int32_t i = 0;
  int32_t j = 0;
  int32_t compte = 0;
  for (int32_t q = 0; q < 361; ++q) {
    // `vu`: the start-of-turn map or the move's record differs from the compared maps at q.
    const bool vu = pionsmortssiordijoue[q] != avant[q] || r.cartemortsapres[q] != apres[q];
    // `i` counts revived computer stones the record does not show cut, and `j` counts killed
    // player stones the criteria map held alive. Only stones outside the exclusion maps are marked
    // or can add to `compte`.
    if (gobancourant[q] == couleurordi && avant[q] != 0 && apres[q] == 0) {
      if (r.cartecoupe[q] == 0) ++i;
      if (exclusordi[q] == 0) {
        marques[q] = 1;
        if (vu) ++compte;
      }
    } else if (gobancourant[q] == couleurjoueur && avant[q] == 0 && apres[q] != 0) {
      if (pionsmortscritereordi[q] == 0) ++j;
      if (exclusjoueur[q] == 0) {
        marques[q] = 1;
        if (vu) ++compte;
      }
    }
  }
  // Two revived stones, neither excluded, one of them with `vu`, give `i` 2 and a value of 20.
  return i > 0 || j > 0 ? valeurpierre * compte : 0;
}

bool chaineperdueaprescoup(int32_t xq, int32_t yq, int32_t xp, int32_t yp) {
  const int32_t p = indice(xp, yp);
  if (!candidat(p)) return false;
  const TAnalysePoint& r = analysesparpointordi[p];
  TPlateau b = r.plateauapres;
  if (b[indice(xq, yq)] == vide) return true;
  // The reading needs the chain table of the position after the move, so the current one is saved
  // and put back before returning.
  const TInfoChaines chainessauvees = infochaines;
  infochaines = r.infochainesapres;
  TPoint premier;
  // When comptebord is 1 and the new stone is a lone stone in atari, its first empty neighbour
  // goes to the reading as `premier`.
  if (r.comptebord == 1 && r.infochainesapres[p].libertes == 1 &&
      r.infochainesapres[p].pierres == 1) {
    const TListeVoisins& voisins = tablevoisins[p];
    for (int32_t k = 1; k <= voisins.nombre(); ++k)
      if (b[indice(voisins[k].x, voisins[k].y)] == vide) {
        premier = voisins[k];
        break;
      }
  }
  const bool perdue =
      lecturetactique(b, xq, yq, profondeurlecture - 1, largeurlecture + 2, couleurordi, premier);
  infochaines = chainessauvees;
  return perdue;
}

void mortanalyseko(TPlateau& goban, const TCarteEntiers& surviejoueur,
                   const TCarteEntiers& fortificationordi, const TCarteEntiers& survieordi,
                   TCarteEntiers& cartemortanalyseko, TListe candidats) {
  const uint8_t c = couleurordi;
  const uint8_t o = couleurjoueur;
  const int32_t n = taille();
  const TCarte& ref = pionsmortssiordijoue;
  // The value is cut by the sum of the three maps at the point, floored at 0: v 60 with s 25
  // writes 35, and v 20 with s 25 writes 0.
  auto ecrit = [&](int32_t x, int32_t y, int32_t v) {
    const int32_t p = indice(x, y);
    const int32_t s = surviejoueur[p] + fortificationordi[p] + survieordi[p];
    cartemortanalyseko[p] = s > 0 ? (v >= s ? v - s : 0) : v;
    ajoutecoup(x, y, candidats);
  };

  // A stale pin would keep a dead flag fixed in the passes below, so every flag word is cleared
  // first.
  for (int32_t& d : drapeauxko) d &= ~epinglette;
  const TInfoChaines c0 = infochaines;
  const TCarte p0 = pionsmorts;
  TCarte sauves = cartezero;
  TCarte tues = cartezero;
  std::vector<int32_t> pins;

  // Two whole-board passes: `da` with the opponent privileged, then `db` with the computer
  // privileged. The second pass starts from the map the first left, with its pinned points reset
  // to `ref`.
  epingle(o, ref, goban, pins);
  marquechainesprenables(goban, profondeurlecture - 1, largeurlecture + 2, c);
  desepingle(ref, pins);
  const TCarte da = pionsmorts;
  epingle(c, ref, goban, pins);
  marquechainesprenables(goban, profondeurlecture - 1, largeurlecture + 2, c);
  desepingle(ref, pins);
  const TCarte db = pionsmorts;
  pionsmorts = p0;

  // Chains whose status depends on who moves first, with their contour.
  TCarte dependants = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t q = indice(x, y);
      // A point where either pass disagrees with `ref` marks its chain and contour; points already
      // marked are skipped.
      if (dependants[q] == 0 && !(da[q] == ref[q] && ref[q] == db[q]))
        marquechaineetcontour(goban, dependants, x, y, 0);
    }

  // Ko threats: the stones at stake in the kos the computer may not retake.
  if ((drapeauxko[indice(1, 1)] & koresumeinterdit) != 0) {
    TCarte enjeu = cartezero;
    int32_t meilleur = 0;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (candidat(p) && interdit(p)) meilleur = std::max(meilleur, pierresenjeuko(enjeu, x, y));
      }
    if (meilleur > 0)
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t p = indice(x, y);
          const TAnalysePoint& r = analysesparpointordi[p];
          // A threat must be an allowed candidate with bit 0x40 in its record's flag map at its
          // own point.
          if (!candidat(p) || interdit(p) || (r.cartedrapeaux[p] & 0x40) == 0) continue;
          int32_t perdus = 0;
          // If the move leaves its own chain with one liberty, the position after it is installed
          // and the opponent plays on that liberty.
          if (r.infochainesapres[p].libertes == 1) {
            goban = r.plateauapres;
            infochaines = r.infochainesapres;
            int32_t lx = 0;
            int32_t ly = 0;
            premierelibertedelachaine(goban, lx, ly, x, y);
            if (lx != 0) {
              TListeChaine captures;
              jouecoupmajlibertes(captures, goban, lx, ly, o, c);
            }
            // A computer chain that is gone or that the reading captures is counted in `perdus`,
            // and so is a player chain that stays and that the reading cannot capture.
            if (lx != 0 && goban[indice(lx, ly)] == o)
              for (int32_t qx = 1; qx <= n; ++qx)
                for (int32_t qy = 1; qy <= n; ++qy) {
                  const int32_t q = indice(qx, qy);
                  if (enjeu[q] != 1) continue;
                  int32_t pierres = 0;
                  compteetdemarquelachaine(pierres, goban, enjeu, qx, qy, 0);
                  if (gobancourant[q] == c) {
                    if (goban[q] != c || lecturetactique(goban, qx, qy, profondeurlecture - 1,
                                                         largeurlecture + 2, o, coupnul))
                      perdus += pierres;
                  } else if (gobancourant[q] == o && goban[q] == o &&
                             !lecturetactique(goban, qx, qy, profondeurlecture - 1,
                                              largeurlecture + 2, o, coupnul)) {
                    perdus += pierres;
                  }
                }
            goban = gobancourant;
            infochaines = c0;
            pionsmorts = p0;
          }
          // With `meilleur` 100 and 2 stones lost, 60 is written. When no reply is tried, the full
          // 100 is written.
          if (meilleur - valeurpierre * perdus > 0) ecrit(x, y, meilleur - valeurpierre * perdus);
        }
  }

  const int32_t f = niveaureel <= 6 ? 0 : -1;
  auto qualifie = [&](int32_t p) {
    // An allowed candidate qualifies if it has a ko mark, lies on a chain or contour whose status
    // depends on who moves first, or has shape bit 0x1 or 0x2 (eye, near eye).
    return candidat(p) && !interdit(p) &&
           ((drapeauxko[p] & marquesko) != 0 || dependants[p] != 0 ||
            (analysesparpointordi[p].masqueforme & 0x3) != 0);
  };
  // The status reading of the position after the candidate from the dead map `depart`, the
  // colour `privilegiee` keeping the stones the record settles.
  auto relit = [&](int32_t x, int32_t y, const TCarte& depart, uint8_t privilegiee) {
    const TAnalysePoint& r = analysesparpointordi[indice(x, y)];
    pionsmorts = depart;
    goban = r.plateauapres;
    infochaines = r.infochainesapres;
    epingle(privilegiee, r.cartemortsapres, goban, pins);
    int32_t change = 0;
    misajourmortsaprescoup(c0, goban, change, profondeurlecture - 1, profondeurlecture - 1, x, y, 0,
                           0, 0, 0, largeurlecture + 2, r.comptebord, f);
    desepingle(r.cartemortsapres, pins);
    goban = gobancourant;
    infochaines = c0;
    return change != 0;
  };

  // Status changes with the opponent privileged.
  TCarte tous = cartezero;
  examines = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (!qualifie(p)) continue;
      TCarte& changes = changementsparcoup[p];
      changes = cartezero;
      changes[p] = 1;
      examines[p] = 1;
      // A candidate the reading leaves unchanged stays in `examines`, with only its own point in
      // `changes`.
      if (!relit(x, y, da, o)) continue;
      const int32_t v =
          valeurchangementsstatut(x, y, da, pionsmorts, changes, cartezero, cartezero);
      for (int32_t q = 0; q < 361; ++q)
        if (changes[q] == 1) tous[q] = 1;
      if (cartemortanalyseko[p] < v) {
        // The stones this reading leaves saved or killed are stored, so the second pass does not
        // count them again.
        for (int32_t q = 0; q < 361; ++q) {
          if (gobancourant[q] == c && pionsmorts[q] == 0) sauves[q] = 1;
          if (gobancourant[q] == o && pionsmorts[q] != 0) tues[q] = 1;
        }
        ecrit(x, y, v);
      }
    }

  // Claims that the reading refutes.
  TCarteEntiers penalites = cartenulleentiers;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const TAnalysePoint& r = analysesparpointordi[p];
      if (!candidat(p) || (r.comptemorts <= 0 && r.compteinvasion <= 0) || examines[p] == 0)
        continue;
      const TCarte& changes = changementsparcoup[p];
      int32_t perdus = 0;
      TCarte vus = cartezero;
      for (int32_t qx = 1; qx <= n; ++qx)
        for (int32_t qy = 1; qy <= n; ++qy) {
          const int32_t q = indice(qx, qy);
          // Each chain is visited once, and only stones another candidate changed and this one did
          // not.
          if (vus[q] != 0 || tous[q] == 0 || changes[q] != 0) continue;
          bool compte;
          // A computer stone the record revives is charged if its chain is still lost; a player
          // stone the record kills is charged if its chain is not.
          if (gobancourant[q] == c && ref[q] != 0 && r.cartemortsapres[q] == 0) {
            couleurprivilegiee = o;
            compte = chaineperdueaprescoup(qx, qy, x, y);
          } else if (gobancourant[q] == o && ref[q] == 0 && r.cartemortsapres[q] != 0) {
            couleurprivilegiee = o;
            compte = !chaineperdueaprescoup(qx, qy, x, y);
          } else {
            continue;
          }
          if (compte)
            comptepierreschaine(perdus, goban, vus, qx, qy, 0);
          else
            marquelachaine(goban, vus, qx, qy, 0);
          couleurprivilegiee = 2;
        }
      if (perdus > 0) penalites[p] -= valeurpierre * perdus;
    }

  for (int32_t q = 0; q < 361; ++q) {
    // Stones that the per-point records mark (0x20 for the computer, 0x2 for the player) are
    // excluded too.
    if (gobancourant[q] == c && (analysesparpointordi[q].marquespoint[q] & 0x20) != 0)
      sauves[q] = 1;
    if (gobancourant[q] == o && (analysesparpointjoueur[q].marquespoint[q] & 0x2) != 0) tues[q] = 1;
  }

  // Status changes with the computer privileged, past what the first reading already found.
  TCarte marques = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // A value from this reading is written only where it beats the value already there.
      if (!qualifie(p) || !relit(x, y, db, c)) continue;
      const int32_t v = valeurchangementsstatut(x, y, db, pionsmorts, marques, sauves, tues);
      if (cartemortanalyseko[p] < v) ecrit(x, y, v);
    }

  pionsmorts = p0;
  goban = gobancourant;
  infochaines = c0;
  // Penalties are added after every `ecrit`, so a charged candidate can end below 0: a written 0
  // with a 3-stone penalty gives -60.
  for (int32_t q = 0; q < 361; ++q)
    if (candidat(q)) cartemortanalyseko[q] += penalites[q];
}

}  // namespace moteur
