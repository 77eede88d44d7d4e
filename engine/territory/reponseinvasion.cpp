// The computer's answers to the player's invasion.

#include "engine/territory/reponseinvasion.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/lecturelocale.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/tactique.h"
#include "engine/strength/montecarlo.h"
#include "engine/territory/etat.h"
#include "engine/territory/outilsinvasion.h"

namespace moteur {

using invasions::ajouteunique;
using invasions::surleplateau;

namespace {

// The computer's local reading value over `zone` (sum mode, from 1).
int32_t valeurlocale(TCarte& zone, uint8_t ordi, const TPlateau& goban) {
  // Callers hand in a copy of their reading area, because `zone` is passed by reference to the
  // local reading and the original must stay as it was for later answers.
  int32_t f = 1;
  cartelecturelocale(zone, ordi, goban, f);
  return f;
}

// Gap between the value before the answer (`reference`) and after it (`f`). A drop is positive and
// doubled: reference 10, f 4 gives 12. A rise is negative: reference 4, f 10 gives 4 - 20 = -16,
// or only 4 - 10 = -6 when the answer kills.
int32_t ecart(int32_t reference, int32_t f, bool tue) {
  if (reference == f) return 0;
  if (reference < f) return tue ? reference - f : reference - 2 * f;
  return (reference - f) * 2;
}

// The value of an answer at p for the passes: repondinvasion under the playouts' cap.
int32_t valeurreponse(const TTravailInvasion& t, int32_t p) {
  // The index p is turned back into coordinates as x = p / 19 + 1 and y = p % 19 + 1, so p = 20
  // gives (2, 2).
  return repondinvasion(t.h, t.plafond, t.lecture, *t.goban, t.f0, p / 19 + 1, p % 19 + 1, t.x, t.y,
                        t.ordi, t.joueur);
}

// A raise of b: a point not valued yet gets its answer value, the result and b; a valued point
// gets b. A bad answer (negative) is left alone unless `toujours`.
void hausse(TTravailInvasion& t, int32_t p, int32_t b, bool toujours = false) {
  int32_t& r = (*t.reponses)[p];
  // With `toujours`, a negative value is not 0, so it only receives b and is never valued afresh.
  if (!toujours && r < 0) return;
  if (r == 0)
    r = valeurreponse(t, p) + *t.resultat + b;
  else
    r += b;
}

// Valued: a free point's answer value and the result.
void evalue(TTravailInvasion& t, int32_t p) {
  (*t.reponses)[p] = valeurreponse(t, p) + *t.resultat;
}

// A point counts as free only while its answer is still 0. Because of this, a point already given
// a nonzero value by one pass is not valued again by a later pass.
bool libre(const TTravailInvasion& t, int32_t p) {
  return (*t.goban)[p] == vide && t.k[p] == 0 && (*t.reponses)[p] == 0;
}

}  // namespace

int32_t repondinvasion(int32_t h, int32_t plafond, const TCarte& zone, const TPlateau& goban,
                       int32_t reference, int32_t px, int32_t py, int32_t x, int32_t y,
                       uint8_t ordi, uint8_t joueur) {
  TPlateau copie = goban;
  const TInfoChaines chaines = infochaines;
  const int32_t pinv = indice(x, y);
  // The invading chain's liberties before the answer, kept so that an answer that merely extends
  // an existing atari does not trigger the follow-up capture.
  const int32_t libertesavant = infochaines[pinv].libertes;
  TListeCoords<300> captures;
  jouecoupmajlibertes(captures, copie, px, py, ordi, joueur);

  int32_t part = 0;
  bool tue = false;
  // The life reading is made only when the invasion had a life value and the answer lies within 2
  // lines of the invading stone. For example, h 5 and v 2 give part 15 with no kill; v 0 gives
  // part 25 and marks a kill.
  if (h > 0 && std::abs(px - x) < 3 && std::abs(py - y) < 3) {
    const int32_t v = lecturevieoucapture(1, joueur, ordi, copie, x, y, 0, 0);
    if (v < h) {
      part = (h - v) * 5;
      tue = v == 0;
    }
  }
  TCarte z = zone;
  int32_t f = valeurlocale(z, ordi, copie);
  int32_t d = ecart(reference, f, tue);

  // The invading chain survived the answer but is left with one liberty.
  if (copie[pinv] == joueur && infochaines[pinv].libertes == 1) {
    const int32_t pr = indice(px, py);
    const int32_t libertesreponse = copie[pr] == ordi ? infochaines[pr].libertes : 0;
    // When the answer looked worse locally but weakened the invasion, and the answer's own chain
    // has 2 or 3 liberties, the capture at the last liberty is played too and the local value is
    // read again, this time without the kill rule.
    if (d < 0 && part > 0 && libertesavant != 1 && (libertesreponse == 2 || libertesreponse == 3)) {
      int32_t lx = 0, ly = 0;
      premierelibertedelachaine(copie, lx, ly, x, y);
      // An x of 0 means no liberty was found, so the capture is skipped.
      if (lx != 0) {
        jouecoupmajlibertes(captures, copie, lx, ly, ordi, joueur);
        z = zone;
        f = valeurlocale(z, ordi, copie);
        d = ecart(reference, f, false);
      }
    }
    // An atari on the invading chain always earns 20, whether or not the capture was replayed.
    d += 20;
  }
  infochaines = chaines;
  // The playouts' cap bounds the value: d 12 and part 15 under a cap of 20 give 20.
  return std::min(d + part, plafond);
}

void bloqueevasions(TCarteEntiers& reponses, TPlateau& goban, uint8_t joueur, int32_t x, int32_t y,
                    uint8_t ordi) {
  // Stones linked to the invader within two moves are marked so that only the player's other
  // stones count as targets for an escape.
  TCarte lies = cartezero;
  metlachainelieen2coupatest1(goban, lies, x, y);
  TCarte autres = cartezero;
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == joueur && lies[i] == 0) autres[i] = 1;

  // A player stone on the escape links to his other stones, now or after one more extension.
  auto echappe = [&](const TPoint& e) {
    const int32_t i = indice(e.x, e.y);
    if (goban[i] != vide) return false;
    const TPlateau plateau = goban;
    const TInfoChaines chaines = infochaines;
    TListeCoords<300> captures;
    jouecoupmajlibertes(captures, goban, e.x, e.y, joueur, ordi);
    const bool lie = goban[i] == joueur && pionlieendeuxcoups(goban, autres, e.x, e.y) != 0;
    goban = plateau;
    infochaines = chaines;
    return lie;
  };
  TListeVoisins evasions;
  // Escapes are looked for only among the invading stone's direct neighbours that are also player
  // candidates.
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (pointscandidatsjoueur[indice(v[k].x, v[k].y)] != 0 && echappe(v[k]))
      evasions.ajoute(v[k].x, v[k].y);
  // With no escape there is nothing to block, and the answers are left unchanged.
  if (evasions.nombre() == 0) return;

  for (int32_t p = 0; p < 361; ++p) {
    if (reponses[p] <= 0 || goban[p] != vide) continue;
    const TPlateau plateau = goban;
    const TInfoChaines chaines = infochaines;
    TListeCoords<300> captures;
    const TPoint pp{p / 19 + 1, p % 19 + 1};
    jouecoupmajlibertes(captures, goban, pp.x, pp.y, ordi, joueur);
    // An answer the computer cannot play blocks nothing, not even an escape on its own point.
    bool toutes = goban[p] == ordi;
    for (int32_t k = 1; k <= evasions.nombre() && toutes; ++k)
      if (evasions[k] != pp && echappe(evasions[k])) toutes = false;
    goban = plateau;
    infochaines = chaines;
    // An answer that stops every escape (its own point aside) gets a bonus of 30% + 10 of its
    // value, capped at 50. For example, 20 becomes 56, while 40 becomes 90 because the bonus is
    // capped.
    if (toutes) {
      const int32_t a = reponses[p];
      reponses[p] = a + std::min(50, a * 30 / 100 + a + 10);
    }
  }
}

void lectureszoneinvasion(TTravailInvasion& t) {
  // `t.lu` makes the reading happen once, whether it is called from the playouts or from the inner
  // pass.
  if (t.lu) return;
  t.lu = true;
  const TPlateau& goban = *t.goban;
  for (int32_t i = 0; i < 361; ++i) {
    // Reading area: occupied points 0, empty points in the computer's territory or influence 1,
    // all other points 2.
    if (goban[i] != vide)
      t.lecture[i] = 0;
    else
      t.lecture[i] = carteterritoire[i] == t.ordi || carteinfluence[i] == t.ordi ? 1 : 2;
  }
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Possible answers are empty points marked 1 in `w1` and `vus` that are also empty in `b0`.
      // Points past the list's capacity are skipped.
      if (t.w1[i] != 1 || t.b0[i] != vide || goban[i] != vide || t.vus[i] != 1) continue;
      if (t.reponsespossibles.pleine()) continue;
      t.reponsespossibles.ajoute(x, y);
      if (carteterritoire[i] == t.ordi || carteinfluence[i] == t.ordi) {
        if (!t.pointszone.pleine()) t.pointszone.ajoute(x, y);
        demarquelachainesiun(goban, t.lecture, x, y, 0);
      }
    }
  // Possible answers lying in neither side's territory nor influence are taken out of the reading
  // area.
  for (const TPoint& q : t.reponsespossibles.points()) {
    const int32_t i = indice(q.x, q.y);
    if (carteterritoire[i] == vide && carteinfluence[i] == vide) t.lecture[i] = 0;
  }
  TCarte zone = t.lecture;
  t.f0 = valeurlocale(zone, t.ordi, goban);
  TPlateau copie = goban;
  t.h = lecturevieoucapture(1, t.joueur, t.ordi, copie, t.x, t.y, 0, 0);
  // A life value below 2 is set to 0, which turns off the kill part in repondinvasion, since that
  // part requires h > 0.
  if (t.h < 2) t.h = 0;
  if (t.entree.x != 0) coupentete(goban, t.entree, t.reponsespossibles, 1);
}

void haussesenregistrements(TTravailInvasion& t) {
  const int32_t pinv = indice(t.x, t.y);
  TCarte tt = cartezero;
  // `drapeaut` records that at least one possible answer is also a survival or fortification point
  // of the player, marked in `tt`.
  bool drapeaut = false;
  for (const TPoint& q : t.reponsespossibles.points()) {
    const int32_t i = indice(q.x, q.y);
    if ((*t.cartes.surviejoueur)[i] > 0 || (*t.cartes.fortificationjoueur)[i] > 0) {
      tt[i] = 1;
      drapeaut = true;
    }
  }
  const bool mort = pionsmortscritereordi[pinv] != 0;
  for (int32_t p = 0; p < 361; ++p) {
    if (pointscandidatsordi[p] == 0 || (*t.goban)[p] != vide) continue;
    const TAnalysePoint& o = analysesparpointordi[p];
    // While the invasion is not dead, a computer candidate is raised when it touches the invader
    // in `cartecoupe`, or when it is a player candidate in `tt` outside `k`. If `tt` has marks,
    // the point must also be in `cartemortsseuil` or in `tt`.
    if (!mort) {
      const bool coupe =
          o.cartecoupe[pinv] != 0 || (pointscandidatsjoueur[p] != 0 && tt[p] != 0 && t.k[p] == 0);
      if (coupe && (!drapeaut || o.cartemortsseuil[pinv] != 0 || tt[p] != 0)) hausse(t, p, 10);
    } else if (pointscandidatsjoueur[p] != 0 && t.k[p] == 0 &&
               (analysesparpointjoueur[p].cartecoupe[pinv] == 0 || tt[p] != 0)) {
      hausse(t, p, 10);
    }
  }
  for (const TPoint& q : t.libertes.points()) {
    const int32_t i = indice(q.x, q.y);
    if (pointscandidatsordi[i] == 0 || t.k[i] != 0) continue;
    const TAnalysePoint& o = analysesparpointordi[i];
    const int32_t libinv = o.infochainesapres[pinv].libertes;
    // Only liberties after which the invading chain has at most 2 liberties are raised.
    if (libinv >= 3) continue;
    const int32_t libordi = o.infochainesapres[i].libertes;
    const bool seul =
        o.plateauapres[i] == t.ordi && nombrepierresdelachaine(o.plateauapres, q.x, q.y) == 1;
    // The smaller raise of 5 goes to a dead invasion when the point is not in `cartecoupe` and the
    // computer's stone there joins a chain with more than 3 liberties. Otherwise the point gets
    // 10, but only while the invader has fewer liberties than the computer's chain.
    if (o.cartecoupe[pinv] == 0 && mort && !seul && libordi > 3)
      hausse(t, i, 5);
    else if (libinv < libordi)
      hausse(t, i, 10);
  }
}

void haussestentative(TTravailInvasion& t) {
  const TPlateau& goban = *t.goban;
  const int32_t pinv = indice(t.x, t.y);
  const TListeVoisins& v = tablevoisins[pinv];
  // Each block below values only free points, so its order decides which block values a point
  // first.
  if (t.suicide)
    for (int32_t k = 1; k <= v.nombre(); ++k) {
      const int32_t j = indice(v[k].x, v[k].y);
      if (libre(t, j)) evalue(t, j);
    }
  for (const TPoint& f : t.faibles.points()) {
    TListeChaine l;
    TCarte vus = t.exclus;
    if (infochaines[indice(f.x, f.y)].libertes == 1)
      chainesenatarilibertes(goban, l, vus, f.x, f.y, 0);
    else
      chainelibertesetvoisinsatari(goban, l, vus, f.x, f.y, 0);
    for (const TPoint& q : l.points())
      if (libre(t, indice(q.x, q.y))) evalue(t, indice(q.x, q.y));
  }
  for (int32_t i = t.xmin; i <= t.xmax; ++i)
    for (int32_t j = t.ymin; j <= t.ymax; ++j) {
      const int32_t q = indice(i, j);
      if (!libre(t, q)) continue;
      // The joseki bit counts only while the result is below 46. The vitality and faitmort tests
      // both require values above 1.
      if (((cartejoseki[q] & 0x01) != 0 && *t.resultat < 46) || (*t.cartes.testvitordi)[q] > 1 ||
          (*t.cartes.faitmortordi)[q] > 1)
        evalue(t, q);
    }
  const int32_t n = taille();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t q = indice(i, j);
      // The threshold uses integer division: a stake of 31 needs a vitality of 16 or more.
      if (libre(t, q) && (*t.cartes.testvitordi)[q] > t.enjeuinitial / 2 &&
          zonevideatteintzone(goban, t.ordi, 3, i, j))
        evalue(t, q);
    }
  const double moitie = t.enjeuinitial / 2.0;
  for (int32_t i = t.xmin; i <= t.xmax; ++i)
    for (int32_t j = t.ymin; j <= t.ymax; ++j) {
      const int32_t q = indice(i, j);
      // Values are divided by 20 before the comparison: with a stake of 30, a survival value of
      // 320 gives 16, which exceeds 15.
      if (libre(t, q) && ((*t.cartes.survieordi)[q] / 20.0 > moitie ||
                          (*t.cartes.fortificationordi)[q] / 20.0 > moitie))
        evalue(t, q);
    }
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const TPoint nq = v[k];
    const int32_t j = indice(nq.x, nq.y);
    if (!libre(t, j)) continue;
    if ((analysesparpointordi[j].drapeauxpoint & 0x4) != 0 ||
        voisinsdansethorszone(goban, nq.x, nq.y, t.joueur) ||
        voisinsdansethorszone(goban, nq.x, nq.y, t.ordi))
      evalue(t, j);
  }
}

void haussepionseul(TTravailInvasion& t) {
  TPlateau& goban = *t.goban;
  const int32_t pinv = indice(t.x, t.y);
  // Runs only for a single invading stone, away from the edge, inside the computer's territory,
  // and with a positive result.
  if (*t.resultat <= 0 || carteterritoire[pinv] != t.ordi || pointsdubord[pinv] != 0 ||
      nombrepierresdelachaine(goban, t.x, t.y) != 1)
    return;
  TPoint partenaire{};
  if (chercheliensaut(goban, t.x, t.y, t.joueur, t.ordi, partenaire) == 0 || partenaire.x == 0)
    return;
  tracedebug("tentative invasion pion seul par BAMBOU");
  // The 5 x 5 square is centred on the midpoint of the jump (integer halves). An invader at (5, 5)
  // with a partner at (5, 7) gives x 3..7 and y 4..8.
  const int32_t cx = (t.x + partenaire.x) / 2, cy = (t.y + partenaire.y) / 2;
  for (int32_t i = cx - 2; i <= cx + 2; ++i)
    for (int32_t j = cy - 2; j <= cy + 2; ++j) {
      if (!surleplateau(i, j)) continue;
      const int32_t q = indice(i, j);
      if (goban[q] != vide || t.k[q] != 0) continue;
      // The stone is set and removed directly to test whether it breaks the jump, without playing
      // a full move.
      goban[q] = t.ordi;
      const bool coupe = testliensaut(goban, t.x, t.y, t.joueur, t.ordi) == 0;
      goban[q] = vide;
      if (!coupe) continue;
      ajouteunique(t.liste(), i, j);
      // A point next to both stones gets 5, any other gets 1; a sure move multiplies this by 10
      // instead of 2, so the raise is 2, 10 or 50.
      int32_t b = std::abs(i - partenaire.x) <= 1 && std::abs(j - partenaire.y) <= 1 &&
                          std::abs(i - t.x) <= 1 && std::abs(j - t.y) <= 1
                      ? 5
                      : 1;
      b *= testcoupsur(goban, i, j, t.ordi, t.joueur) != 0 ? 10 : 2;
      hausse(t, q, b, true);
    }
}

void passeinterieure(TTravailInvasion& t) {
  // Without the playouts the reading area, the reference value and the life value were never
  // read: read them now, as the playouts would have.
  lectureszoneinvasion(t);
  TPlateau& goban = *t.goban;
  for (int32_t p = 0; p < 361; ++p) {
    if (pointscandidatsordi[p] == 0 || t.w1[p] == 0 || goban[p] != vide) continue;
    const TAnalysePoint& o = analysesparpointordi[p];
    if (o.valeurtue <= 0 && o.valeurvit <= 0) continue;
    // Computer candidates inside `w1` with a kill or life value are listed and keep the larger of
    // their current value and their fresh answer value.
    ajouteunique(t.liste(), p / 19 + 1, p % 19 + 1);
    (*t.reponses)[p] = std::max((*t.reponses)[p], valeurreponse(t, p) + *t.resultat);
  }
  const int32_t n = nombrepierresdelachaine(goban, t.x, t.y);
  for (int32_t p = 0; p < 361; ++p) {
    if ((*t.reponses)[p] <= 0 || goban[p] != vide) continue;
    if (!(t.k[p] == 0 || infochaines[p].pierres == 1)) continue;
    const TPlateau plateau = goban;
    const TInfoChaines chaines = infochaines;
    TListeCoords<300> captures;
    jouecoupmajlibertes(captures, goban, p / 19 + 1, p % 19 + 1, t.ordi, t.joueur);
    // An answer the computer cannot play threatens nothing; one that takes the invading chain
    // at once captures it whoever moves next.
    if (goban[p] == t.ordi) {
      // The bonus grows with the invading chain's size: with 3 stones, a capture after the
      // computer's move adds 60, and one after the player's move adds 30.
      if (goban[indice(t.x, t.y)] != t.joueur ||
          lecturetactique(goban, t.x, t.y, profondeurlecture - 1, largeurlecture + 2, t.ordi,
                          coupnul))
        (*t.reponses)[p] += 20 * n;
      else if (lecturetactique(goban, t.x, t.y, profondeurlecture - 1, largeurlecture + 2, t.joueur,
                               coupnul))
        (*t.reponses)[p] += 10 * n;
    }
    goban = plateau;
    infochaines = chaines;
  }
  bloqueevasions(*t.reponses, goban, t.joueur, t.x, t.y, t.ordi);
}

void nettoyagereponses(TTravailInvasion& t) {
  for (int32_t p = 0; p < 361; ++p) {
    // A negative answer touching deaths, invasions or either side's survival is set back to 0.
    // Both `libre` and `hausse` treat 0 as not yet valued, so such a point can be valued afresh.
    if ((*t.reponses)[p] >= 0) continue;
    const TAnalysePoint& o = analysesparpointordi[p];
    if (o.comptemorts > 0 || o.compteinvasion > 0 || (*t.cartes.survieordi)[p] > 0 ||
        (*t.cartes.surviejoueur)[p] > 0)
      (*t.reponses)[p] = 0;
  }
}

}  // namespace moteur
