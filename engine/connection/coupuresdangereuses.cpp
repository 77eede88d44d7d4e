// Existing dangerous cuts (see coupuresdangereuses.h).

#include "engine/connection/coupuresdangereuses.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/territoire.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/connection/liaisons.h"
#include "engine/connection/outils.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/seki.h"
#include "engine/reading/separation.h"
#include "engine/reading/statutchaine.h"

namespace moteur {

using connexion::chargeposition;
using connexion::libertes;
using connexion::TSauvegarde;
using connexion::voisinstable;

namespace {

constexpr int32_t profondeurseparation = 8;  // the horizon of the separation reading of a cut

// The value once other criteria have given the point `autres`: untouched when they gave
// nothing, 0 when they gave at least as much, else what is left.
int32_t moinsautrescriteres(int32_t valeur, int32_t autres) {
  if (autres < 1) return valeur;
  if (valeur < autres) return 0;
  return valeur - autres;
}

bool donnea(int32_t i, uint8_t couleur) {
  return carteterritoire[i] == couleur || carteinfluence[i] == couleur;
}

// The stones of `couleur` that `capturees` lists lose their dead flag.
void ravivecaptures(const TListeChaine& capturees) {
  for (const TPoint& c : capturees.points()) pionsmorts[indice(c.x, c.y)] = 0;
}

// The two sides of a cut: f is cut, e cuts; their weak-chain and strong-link maps.
struct TCoupe {
  uint8_t f, e;
  const TCarte& faiblescoupe;
  const TCarte& fortscoupe;
  const TCarte& faiblescoupeur;
  const TCarte& fortscoupeur;
};

// Phase A of a direction: the cut side connects on P and around it. With a strong stone among
// those linked, `valeur` becomes 20 per weak stone of f joined (marked in `comptees`) and `t`
// the number of them on f's area. False when f cannot play on P. The board and `infochaines`
// come back.

bool coupeserelie(TPlateau& goban, const TCoupe& k, const TPoint& c, const TPoint& p,
                  TCarte& comptees, int32_t& valeur, int32_t& t) {
  static TListeChaine captures;
  static TCarte liens;
  const TPlateau plateau = goban;
  const TInfoChaines chaines = infochaines;
  jouecoupmajlibertes(captures, goban, p.x, p.y, k.f, k.e);
  if (goban[indice(p.x, p.y)] != k.f) return false;
  voisinstable(p.x, p.y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] == vide) jouecoupmajlibertes(captures, goban, nx, ny, k.f, k.e);
    return false;
  });
  goban[indice(c.x, c.y)] = k.f;
  liens = cartezero;
  metlachainelieen2coupatest1(goban, liens, c.x, c.y);
  bool fort = false;
  int32_t faibles = 0, surzone = 0;
  for (int32_t i = 0; i < 361; ++i) {
    if (liens[i] == 0 || goban[i] != k.f) continue;
    if (k.faiblescoupe[i] == 0) {
      if (k.fortscoupe[i] == 1) fort = true;
      continue;
    }
    ++faibles;
    comptees[i] = 1;
    if (donnea(i, k.f)) ++surzone;
  }
  if (fort) {
    valeur = 20 * faibles;
    t = surzone;
  } else {
    comptees = cartezero;
  }
  goban = plateau;
  infochaines = chaines;
  return true;
}

// Phase B: the cutter plays on P and around it. The points its stones take from f's area, and
// the points of f's area that the life-or-capture reading of those stones wins, add to `t`.
void coupeurcoupe(TPlateau& goban, const TCoupe& k, const TPoint& p, TCarte& comptees, int32_t& t) {
  static TListeChaine captures;
  static TCarte liens;
  liens = cartezero;
  const int32_t ip = indice(p.x, p.y);
  jouecoupmajlibertes(captures, goban, p.x, p.y, k.e, k.f);
  ravivecaptures(captures);
  if (goban[ip] == k.e) {
    liens[ip] = 1;
    comptees[ip] = 1;
  }
  voisinstable(p.x, p.y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] != vide) return false;
    comptees[i] = 1;
    jouecoupmajlibertes(captures, goban, nx, ny, k.e, k.f);
    if (goban[i] == k.e) liens[i] = 1;
    ravivecaptures(captures);
    return false;
  });
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (liens[i] == 0) continue;
      if (donnea(i, k.f)) ++t;
      if (!voisinvidezoneouzoneb(goban, x, y, k.f)) continue;
      const int32_t r = lecturevieoucapture(0, k.e, k.f, goban, x, y, 0, 0);
      if (r <= 0) continue;
      voisinstable(x, y, [&](int32_t, int32_t, int32_t v) {
        if (goban[v] != vide) return false;
        if (carteterritoire[v] == k.f) carteterritoire[v] = vide;
        if (carteinfluence[v] == k.f) carteinfluence[v] = vide;
        return false;
      });
      t += r;
    }
}

// Step 5: the stones whose status the cut changes, and the territory that follows. `avant` is
// the position before phase A, `territoire` the territory map saved then.
int32_t changementsdestatut(TPlateau& goban, const TCoupe& k, const TPlateau& avant,
                            const TCarte& territoire, TCarte& comptees) {
  int32_t nombre = 0;
  statutchaine(nombre, goban, 0, 0, 0, 1, vide);
  const int32_t n = taille();
  int32_t changes = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (comptees[i] != 0) continue;
      const bool ravive = goban[i] == k.e && pionsmortscritereordi[i] != 0 && pionsmorts[i] == 0;
      const bool tue = goban[i] == k.f && pionsmortscritereordi[i] == 0 && pionsmorts[i] != 0;
      const bool pris = goban[i] == vide && avant[i] == k.f && pionsmortscritereordi[i] == 0;
      if (ravive || tue || pris) {
        ++changes;
        comptees[i] = 1;
      }
    }
  if (changes == 0) return 0;
  const TCarte territoiresauve = carteterritoire, influencesauvee = carteinfluence;
  rafraichitzones(goban, couleurajouer);
  int32_t points = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t maintenant = carteterritoire[i], auparavant = territoire[i];
      if (goban[i] == k.e) {
        if (maintenant == k.e && auparavant != k.e && pionsmortscritereordi[i] != 0) ++points;
      } else if (goban[i] == k.f) {
        if (maintenant != k.f && auparavant == k.f && pionsmorts[i] != 0) ++points;
      } else if (maintenant == k.e) {
        if (auparavant == vide) points += 1;
        if (auparavant == k.f) points += 2;
      } else if (maintenant == vide && auparavant == k.f) {
        ++points;
      }
    }
  carteterritoire = territoiresauve;
  carteinfluence = influencesauvee;
  return 20 * changes + 5 * points;
}

// Phase C: the cutter's weak stones that its stone on C, with P and around it played, joins to
// a strong one, 20 each when not counted yet.
int32_t coupeurserelie(const TPlateau& goban, const TCoupe& k, const TPoint& c, TCarte& comptees) {
  static TCarte liens;
  liens = cartezero;
  metlachainelieen2coupatest1(goban, liens, c.x, c.y);
  bool fort = false;
  int32_t faibles = 0;
  for (int32_t i = 0; i < 361; ++i) {
    if (liens[i] == 0 || goban[i] != k.e) continue;
    if (k.faiblescoupeur[i] == 0) {
      if (k.fortscoupeur[i] == 1) fort = true;
    } else if (comptees[i] == 0) {
      ++faibles;
      comptees[i] = 1;
    }
  }
  return fort ? 20 * faibles : 0;
}

// The cutting shapes of direction (dx, dy) from C towards P: each needs P empty and two stones
// of f; the two knight shapes leave one point beside P empty, the straddle both. Returns how
// many shapes match and, in `pierres`, the f stones of each.
int32_t formesdecoupe(const TPlateau& goban, uint8_t f, const TPoint& c, int32_t dx, int32_t dy,
                      std::array<std::array<int32_t, 2>, 3>& pierres) {
  const TPoint p{c.x + dx, c.y + dy};
  const int32_t ux = dy, uy = dx;  // a unit step across the direction
  const auto a = [&](int32_t x, int32_t y) { return goban[indice(x, y)]; };
  int32_t formes = 0;
  if (a(c.x + ux, c.y + uy) == f && a(p.x - ux, p.y - uy) == f && a(p.x + ux, p.y + uy) == vide)
    pierres[formes++] = {indice(c.x + ux, c.y + uy), indice(p.x - ux, p.y - uy)};
  if (a(c.x - ux, c.y - uy) == f && a(p.x + ux, p.y + uy) == f && a(p.x - ux, p.y - uy) == vide)
    pierres[formes++] = {indice(c.x - ux, c.y - uy), indice(p.x + ux, p.y + uy)};
  if (a(c.x + ux, c.y + uy) == f && a(c.x - ux, c.y - uy) == f && a(p.x + ux, p.y + uy) == vide &&
      a(p.x - ux, p.y - uy) == vide)
    pierres[formes++] = {indice(c.x + ux, c.y + uy), indice(c.x - ux, c.y - uy)};
  return formes;
}

}  // namespace

int32_t valeurcoupuredangereuse(TPlateau& goban, const TCarte& mortsreference, int32_t survie,
                                int32_t autre1, int32_t autre2, const TCarte& faiblescoupe,
                                const TCarte& fortscoupe, const TCarte& faiblescoupeur,
                                const TCarte& fortscoupeur, uint8_t f, uint8_t e, int32_t mode,
                                int32_t valeurtuage, int32_t x, int32_t y) {
  const int32_t ic = indice(x, y);
  if (infochaines[ic].pierres == 1 || libertes(ic) < 3 || pointsdubord[ic] != 0 ||
      pionsmorts[ic] != 0 || niveaureel < 3)
    return 0;
  const TCoupe k{f, e, faiblescoupe, fortscoupe, faiblescoupeur, fortscoupeur};
  const TPoint c{x, y};
  const TCarte mortsdepart = pionsmorts;
  static TCarte comptees;
  int32_t meilleur = 0;
  constexpr std::array<TPoint, 4> directions{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
  for (const TPoint& d : directions) {
    const TPoint p{x + d.x, y + d.y};
    if (goban[indice(p.x, p.y)] != vide) continue;
    std::array<std::array<int32_t, 2>, 3> pierres{};
    const int32_t formes = formesdecoupe(goban, f, c, d.x, d.y, pierres);
    if (formes == 0) continue;
    bool tient = false;
    if (valeurtuage > 0)
      for (int32_t s = 0; s < formes; ++s)
        if (pionsmorts[pierres[s][0]] != 0 || pionsmorts[pierres[s][1]] != 0) tient = true;
    if (!tient)
      tient = lectureseparation(mortsreference, e, f, goban, mode, profondeurseparation, p.x, p.y,
                                x, y);
    if (!tient) continue;

    const TPlateau avant = goban;
    const TInfoChaines chainesavant = infochaines;
    comptees = cartezero;
    int32_t valeur = 0, t = 0;
    if (!coupeserelie(goban, k, c, p, comptees, valeur, t)) continue;
    const TCarte territoire = carteterritoire, influence = carteinfluence;
    coupeurcoupe(goban, k, p, comptees, t);
    valeur += 20 * t;
    carteterritoire = territoire;
    carteinfluence = influence;
    valeur += changementsdestatut(goban, k, avant, territoire, comptees);
    pionsmorts = mortsdepart;
    goban[ic] = e;
    valeur += coupeurserelie(goban, k, c, comptees);
    goban = avant;
    infochaines = chainesavant;
    meilleur = std::max(meilleur, valeur);
  }
  return moinsautrescriteres(meilleur, survie + autre1 + autre2);
}

void coupuresdangereusespossibles(
    TPlateau& goban, TCarteEntiers& coupuredangereuse, const TCarteEntiers& survieordi,
    const TCarteEntiers& surviejoueur, const TCarteEntiers& fortificationordi,
    const TCarteEntiers& fortificationjoueur, const TCarteEntiers& invasionforteordi,
    const TCarteEntiers& invasionfortejoueur, uint8_t ordi, uint8_t joueur, TListe candidats) {
  if (niveaureel <= 3) return;
  const int32_t n = taille();
  int32_t survieplusgrande = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      survieplusgrande =
          std::max(survieplusgrande, survieordi[indice(x, y)] + surviejoueur[indice(x, y)]);
  // Where another point's survival dominates, a cut is worth at most half of it.
  const auto plafonne = [&](int32_t v, int32_t i) {
    if (survieplusgrande > 80 && survieordi[i] + surviejoueur[i] < survieplusgrande)
      return std::min(v, survieplusgrande / 2);
    return v;
  };
  TSauvegarde sauvegarde(goban);
  static TListeChaine trace, captures;

  // The player's cuts.
  int32_t mode = 0;
  switch (strategiecourante) {
    case 0: mode = attaqueafond != 0 ? 0 : 1; break;
    case 1:
    case 2: mode = 3; break;
    default: mode = 0;
  }
  trace.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const TAnalysePoint& r = analysesparpointjoueur[p];
      if (pointscandidatsjoueur[p] == 0 || r.mortspremierelecture[p] != 0) continue;
      const auto valeur = [&] {
        return valeurcoupuredangereuse(
            goban, pionsmortssiordijoue, survieordi[p], fortificationordi[p] + invasionforteordi[p],
            fortificationjoueur[p] + invasionfortejoueur[p], faiblesordi, liesaunfortordi,
            faiblesjoueur, liesaunfortjoueur, ordi, joueur, mode, r.comptemorts, x, y);
      };
      chargeposition(goban, r, r.cartemortsapres);
      const int32_t v = plafonne(valeur(), p);
      if (v <= 0) continue;
      if (pointscandidatsordi[p] != 0 && analysesparpointordi[p].cartemortsapres[p] == 0) {
        coupuredangereuse[p] = std::max(coupuredangereuse[p], v);
        ajoutecoup(x, y, candidats);
        ajoutecoup(x, y, trace);
        maxcoupurejoueur = std::max(maxcoupurejoueur, v);
      }
      // The computer's moves beside the cut after which the cut is refused or worth nothing.
      voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t d) {
        const TAnalysePoint& defense = analysesparpointordi[d];
        if (pointscandidatsordi[d] == 0 || coupuredangereuse[d] >= v ||
            defense.infochainesapres[d].pierres <= 1 || defense.cartemortsapres[d] != 0)
          return false;
        chargeposition(goban, defense, defense.cartemortsapres);
        jouecoupmajlibertes(captures, goban, x, y, joueur, ordi);
        if (goban[p] == joueur && libertes(p) > 1) marquechainevivante(goban, x, y);
        const bool defendue = libertes(p) != 1 && (goban[p] != joueur || valeur() == 0);
        if (defendue) {
          coupuredangereuse[d] = v;
          ajoutecoup(nx, ny, candidats);
          ajoutecoup(nx, ny, trace);
        }
        return false;
      });
    }
  sauvegarde.restaure();
  tracelistecoups(trace, "joueur peut faire coupure dangereuse: ");

  // The computer's cuts.
  switch (strategiecourante) {
    case 0: mode = attaqueafond != 0 ? 3 : 2; break;
    case 1: mode = 0; break;
    case 2: mode = 1; break;
    default: break;
  }
  trace.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      const TAnalysePoint& r = analysesparpointordi[p];
      if (pointscandidatsordi[p] == 0 || r.mortspremierelecture[p] != 0) continue;
      chargeposition(goban, r, r.cartemortsapres);
      int32_t v = valeurcoupuredangereuse(goban, pionsmortssiordijoue, survieordi[p],
                                          fortificationjoueur[p] + invasionfortejoueur[p],
                                          fortificationordi[p] + invasionforteordi[p],
                                          faiblesjoueur, liesaunfortjoueur, faiblesordi,
                                          liesaunfortordi, joueur, ordi, mode, r.comptemorts, x, y);
      if (v <= 0) continue;
      v = plafonne(v, p);
      coupuredangereuse[p] = std::max(coupuredangereuse[p], v);
      ajoutecoup(x, y, candidats);
      ajoutecoup(x, y, trace);
      maxcoupureordi = std::max(maxcoupureordi, v);
    }
  sauvegarde.restaure();
  tracelistecoups(trace, "ordi peut faire coupure dangereuse: ");
  trace.vide();
}

int32_t consequencesducoup(TPlateau& goban, TCarte& exclus, const TCarte& gardes, int32_t& morts,
                           int32_t nombregardes, int32_t valeur, int32_t seuil, int32_t x,
                           int32_t y, uint8_t joueurdabord) {
  const int32_t p = indice(x, y);
  const bool joueur = joueurdabord != 0;
  const uint8_t autre = joueur ? couleurordi : couleurjoueur;
  const uint8_t joue = joueur ? couleurjoueur : couleurordi;
  const TAnalysePoint& rj = (joueur ? analysesparpointjoueur : analysesparpointordi)[p];
  auto& analysesautre = joueur ? analysesparpointordi : analysesparpointjoueur;
  TAnalysePoint& ra = analysesautre[p];
  const int32_t n = taille();
  TSauvegarde sauvegarde(goban);

  // The mover's dead stones after its move, the excluded ones among them, the kept-alive ones
  // not.
  chargeposition(goban, rj, rj.cartemortsapres);
  for (int32_t i = 0; i < 361; ++i)
    if (exclus[i] != 0 && goban[i] != vide) pionsmorts[i] = 1;
  const TCarte copie = pionsmorts;
  const TCarte yeux = carteyeux;
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == autre) carteyeux[i] = 0;
  int32_t nombre = 0;
  statutchaine(nombre, goban, analysesparpointjoueur[p].comptebord, 0, 0, 1, joue);
  carteyeux = yeux;
  int32_t seki = 0;
  detectseki2(seki, copie, goban, 0, x, y);
  if (nombregardes > 0)
    for (int32_t i = 0; i < 361; ++i)
      if (gardes[i] != 0 && goban[i] != vide) pionsmorts[i] = 0;
  static TCarte d1;
  d1 = pionsmorts;

  // The other side's stones that die after the mover's stone join the excluded ones.
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (goban[q] != autre || d1[q] == 0 || exclus[q] != 0 || ra.mortspremierelecture[q] != 0)
        continue;
      exclus[q] = 1;
      ++morts;
      ra.cartedrapeaux[q] |= menacecoupure;
      analysesautre[q].cartedrapeaux[q] |= menacecoupure;
    }

  // The influence after either move.
  static TCarteEntiers a1, a2, b1, b2;
  a1 = a2 = b1 = b2 = cartenulleentiers;
  int32_t noirs = 0, blancs = 0;
  estimeterritoireinfluence(a1, a2, vide, 0, goban, noirs, blancs, rayoninfluence);
  chargeposition(goban, ra, ra.mortspremierelecture);
  if (nombregardes > 0)
    for (int32_t i = 0; i < 361; ++i)
      if (gardes[i] != 0 && goban[i] != vide) pionsmorts[i] = 1;
  estimeterritoireinfluence(b1, b2, vide, 0, goban, noirs, blancs, rayoninfluence);
  sauvegarde.restaure();
  a1[p] = a2[p] = b1[p] = b2[p] = 0;
  const int32_t s = autre == noir ? 1 : -1;

  int32_t score = 0;
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (exclus[q] != 0) continue;
      const bool pourjoue = a1[q] * s < 0 || a2[q] * s < 0;
      if (goban[q] == vide) {
        if (valeur < seuil) {
          if (a1[q] * s < 0) score += b1[q] * s > 0 ? 2 : b1[q] == 0 ? 1 : 0;
        } else if (b1[q] * s > 0 || b2[q] * s > 0) {
          if (pourjoue)
            score += 4;
          else if (a1[q] == 0 && a2[q] == 0)
            score += 2;
        } else if (b1[q] == 0 && pourjoue) {
          score += 1;
        }
      } else if (goban[q] == autre) {
        if (ra.mortspremierelecture[q] == 0 && (d1[q] != 0 || rj.plateauapres[q] == vide))
          score += 2;
      } else if (d1[q] == 0 && (ra.mortspremierelecture[q] != 0 || ra.plateauapres[q] == vide)) {
        score += 2;
      }
    }
  return score;
}

}  // namespace moteur
