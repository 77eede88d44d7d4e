// The cut-prevention criterion and its liberty reading (see empechecoupure.h).

#include "engine/strength/empechecoupure.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/tactique.h"
#include "engine/strength/etat.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::chaquepoint;
using force::voisinstable;

namespace {

int32_t libertes(int32_t i) { return infochaines[static_cast<size_t>(i)].libertes; }

// ---------------------------------------------------------------------------
// The liberty reading of a cutting stone (its state: engine/strength/etat.h).

// The moves of depth d: the empty points beside the defender's stones; on the defender's first
// turn the liberties of the attacker's chains in atari beside them, on the attacker's turns the
// liberties reached through its chains in atari, then the pass.
void candidatscoupe(TNoeudCoupe& f, int32_t d) {
  const TLectureCoupe& z = lecturecoupe;
  const TPlateau& goban = *z.goban;
  const bool attaque = d % 2 == 1;
  f.listes = cartezero;
  f.coups.vide();
  for (const TPoint& s : z.pierres.points())
    voisinstable(s.x, s.y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (goban[i] == vide && f.listes[i] == 0 && !f.coups.pleine()) {
        f.listes[i] = 1;
        f.coups.ajoute(nx, ny);
      }
      return false;
    });
  if (d == 2 || attaque)
    for (const TPoint& s : z.pierres.points())
      voisinstable(s.x, s.y, [&](int32_t nx, int32_t ny, int32_t i) {
        if (goban[i] != z.attaquant || libertes(i) != 1) return false;
        if (attaque)
          chainesenatarilibertes(goban, f.coups, f.listes, nx, ny, 0);
        else
          listelibertesdelachaine(goban, f.coups, f.listes, nx, ny, 0);
        return false;
      });
  if (attaque && !f.coups.pleine()) f.coups.ajoute(0, 0);
}

// One level at depth d with `compte` extensions so far: the attacker (odd depths) keeps the
// smallest value, the defender the largest.
int32_t lecturelibertescouperec(int32_t d, int32_t compte) {
  TLectureCoupe& z = lecturecoupe;
  TPlateau& goban = *z.goban;
  TNoeudCoupe& f = pilecoupe[static_cast<size_t>(d)];
  const size_t du = static_cast<size_t>(d);
  const bool attaque = d % 2 == 1;
  const uint8_t joue = attaque ? z.attaquant : z.defenseur;
  const uint8_t autre = attaque ? z.defenseur : z.attaquant;
  candidatscoupe(f, d);
  f.copieinfo = infochaines;
  z.essais[du] = 0;
  int32_t meilleur = compte;
  bool premier = true;

  for (int32_t k = 1; k <= f.coups.nombre(); ++k) {
    const TPoint m = f.coups[k];
    const bool passe = m.x == 0;
    const int32_t im = passe ? 0 : indice(m.x, m.y);
    f.captures.vide();
    if (!passe) {
      jouecoupmajlibertes(f.captures, goban, m.x, m.y, joue, autre);
      if (goban[im] != joue) continue;  // refused
    }
    ++z.essais[du];
    bool pose = !passe;
    const auto reprend = [&]() {
      if (!pose) return;
      pose = false;
      goban[im] = vide;
      infochaines = f.copieinfo;
      for (const TPoint& p : f.captures.points()) goban[indice(p.x, p.y)] = autre;
    };
    int32_t valeur = compte;
    bool listee = false;  // the defender's stone joined the listed stones
    if (!attaque && !passe) {
      listee = !z.pierres.pleine() && z.pierres.ajoute(m.x, m.y);
      ++valeur;
    } else if (attaque && d == 1 && !passe && libertes(im) <= 2 &&
               lecturetactique(goban, m.x, m.y, 8, 3, z.attaquant, coupnul)) {
      // A first block the defender takes is one more extension, and is gone.
      ++valeur;
      reprend();
    }
    int32_t r = valeur;
    if (d < z.limite) {
      z.entree[du + 1] = z.dernier[du];
      r = lecturelibertescouperec(d + 1, valeur);
    }
    reprend();
    if (listee) z.pierres[0].x = z.pierres.nombre() - 1;
    z.dernier[du] = r;

    if (premier || (attaque ? r < meilleur : r > meilleur)) meilleur = r;
    premier = false;
    if (attaque && r == 0) return meilleur;
    // Cut-offs against what the callers of this level and of the same side further up already
    // hold.
    for (int32_t i = d; i >= 2; i -= 2) {
      if (z.essais[static_cast<size_t>(i - 1)] <= 1) continue;
      const int32_t t = z.entree[static_cast<size_t>(i)];
      if (attaque ? t >= r : r >= t) return t;
    }
  }
  return premier ? compte : meilleur;
}

// ---------------------------------------------------------------------------
// The criterion.

// The directions of the cut types 1 = x + 1, 2 = y + 1, 3 = x - 1, 4 = y - 1.
constexpr std::array<TPoint, 5> directions = {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1},
                                              TPoint{-1, 0}, TPoint{0, -1}};

struct TCoupure {
  TPoint pierre;  // C, the player's stone
  int32_t type = 0;
};

TPoint plus(const TPoint& a, const TPoint& b) { return TPoint{a.x + b.x, a.y + b.y}; }
TPoint moins(const TPoint& a, const TPoint& b) { return TPoint{a.x - b.x, a.y - b.y}; }

// Whether the player's stone on C cuts through C + direction `type`: a knight (signe +1 or -1,
// the computer on C + signe u and P - signe u) or a straddle (signe 0, the computer on C + u and
// C - u), u the unit vector `u`; the computer's stones read on `forme`, the empty points on
// `goban`, the two computer stones in different large groups; then the cut viable.
bool coupe(TPlateau& goban, const TPlateau& forme, const TCarteEntiers& invasionfortejoueur,
           uint8_t ordi, uint8_t joueur, const TPoint& c, int32_t type, const TPoint& u,
           int32_t signe) {
  const TPoint p = plus(c, directions[static_cast<size_t>(type)]);
  const auto valeur = [](const TPlateau& g, const TPoint& q) { return g[indice(q.x, q.y)]; };
  TPoint a, b;
  if (signe == 0) {
    a = plus(c, u);
    b = moins(c, u);
    if (valeur(goban, plus(p, u)) != vide || valeur(goban, moins(p, u)) != vide) return false;
  } else {
    const TPoint su{signe * u.x, signe * u.y};
    a = plus(c, su);
    b = moins(p, su);
    if (valeur(goban, plus(p, su)) != vide) return false;
  }
  if (valeur(goban, p) != vide || valeur(forme, a) != ordi || valeur(forme, b) != ordi)
    return false;
  if (grandsgroupes[indice(a.x, a.y)].numero == grandsgroupes[indice(b.x, b.y)].numero)
    return false;
  return invasionfortejoueur[indice(p.x, p.y)] > 0 ||
         lecturelibertescoupe(joueur, ordi, goban, profondeurcoupure, p.x, p.y) >=
             extensionscoupure;
}

// The cut of the player's stone on C, tried in the fixed order; 0 for none.
int32_t premierecoupure(TPlateau& goban, const TPlateau& forme,
                        const TCarteEntiers& invasionfortejoueur, uint8_t ordi, uint8_t joueur,
                        const TPoint& c) {
  const auto tient = [&](int32_t dx, int32_t dy) {
    return forme[indice(c.x + dx, c.y + dy)] == ordi;
  };
  const auto essai = [&](int32_t type, const TPoint& u, int32_t signe) {
    return coupe(goban, forme, invasionfortejoueur, ordi, joueur, c, type, u, signe);
  };
  const TPoint ux{1, 0}, uy{0, 1};
  if (tient(1, 0)) {
    if (essai(2, ux, 1)) return 2;
    if (essai(4, ux, 1)) return 4;
    if (tient(-1, 0)) {
      if (essai(2, ux, 0)) return 2;
      if (essai(4, ux, 0)) return 4;
    }
  }
  if (tient(-1, 0)) {
    if (essai(2, ux, -1)) return 2;
    if (essai(4, ux, -1)) return 4;
  }
  if (tient(0, 1)) {
    if (essai(1, uy, 1)) return 1;
    if (essai(3, uy, 1)) return 3;
    if (tient(0, -1)) {
      if (essai(1, uy, 0)) return 1;
      if (essai(3, uy, 0)) return 3;
    }
  }
  if (tient(0, -1)) {
    if (essai(1, uy, -1)) return 1;
    if (essai(3, uy, -1)) return 3;
  }
  return 0;
}

// Plays `couleur` on P and on every empty neighbour of P; the points where the stone stood are
// marked 1 in `poses` (cleared first), so that the caller walks them in board order.
void remplitpointetvoisins(TPlateau& goban, const TPoint& p, uint8_t couleur, uint8_t autre,
                           TCarte& poses) {
  static TListeChaine captures;
  poses = cartezero;
  const auto joue = [&](int32_t x, int32_t y) {
    const int32_t i = indice(x, y);
    if (goban[i] != vide) return;
    jouecoupmajlibertes(captures, goban, x, y, couleur, autre);
    if (goban[i] == couleur) poses[i] = 1;
  };
  joue(p.x, p.y);
  voisinstable(p.x, p.y, [&](int32_t nx, int32_t ny, int32_t) {
    joue(nx, ny);
    return false;
  });
}

// A value v less what other criteria already give: v when s < 1, 0 when v < s, else v - s.
int32_t reduit(int32_t v, int32_t s) { return s < 1 ? v : v < s ? 0 : v - s; }

}  // namespace

int32_t lecturelibertescoupe(uint8_t defenseur, uint8_t attaquant, TPlateau& goban, int32_t limite,
                             int32_t x, int32_t y) {
  if (!force::surplateau(x, y)) return 0;
  const int32_t p = indice(x, y);
  static TListeChaine captures;
  std::optional<TCoupDessai> coup;
  if (goban[p] == vide) {
    coup.emplace(captures, goban, x, y, defenseur, attaquant);
    if (!coup->pose()) return 0;
  } else if (goban[p] != defenseur) {
    return 0;
  }
  TLectureCoupe& z = lecturecoupe;
  z.goban = &goban;
  z.defenseur = defenseur;
  z.attaquant = attaquant;
  z.limite = std::min(limite, profondeurcoupuremax);
  z.pierres.vide();
  z.pierres.ajoute(x, y);
  z.essais.fill(0);
  return z.limite >= 1 ? lecturelibertescouperec(1, 0) : 0;
}

int32_t testparadecoupure(uint8_t joueur, uint8_t ordi, TPlateau& goban, int32_t limite, int32_t qx,
                          int32_t qy, int32_t px, int32_t py) {
  if (!force::surplateau(qx, qy) || !force::surplateau(px, py)) return 100;
  if (goban[indice(qx, qy)] != vide) return 100;
  if (qx == px && qy == py) return 0;
  static TListeChaine capturesq, capturesp;
  const TCoupDessai parade(capturesq, goban, qx, qy, ordi, joueur);
  if (!parade.pose()) return 100;
  const TCoupDessai coupure(capturesp, goban, px, py, joueur, ordi);
  if (!coupure.pose()) return 0;
  const int32_t l = libertes(indice(px, py));
  if (l == 1) return 0;
  if (l <= 2 && lecturetactique(goban, px, py, 8, 3, joueur, coupnul)) return 0;
  return lecturelibertescoupe(joueur, ordi, goban, limite, px, py);
}

void empechecoupure(TPlateau& goban, TCarteEntiers& carte, const TCarteEntiers& survieordi,
                    const TCarteEntiers& fortificationordi,
                    const TCarteEntiers& invasionfortejoueur, uint8_t ordi, uint8_t joueur,
                    const std::array<TCarte, 361>& mortsessaiordi,
                    const std::array<TCarte, 361>& /*mortsessaijoueur*/,
                    const std::array<TCarte, 361>& mortsessaiordibis,
                    const std::array<TCarte, 361>& /*mortsessaijoueurbis*/, TListe candidats) {
  carte = cartenulleentiers;
  if (niveaureel < 3) return;
  const int32_t n = taille();

  // The shape board: the computer's dead stones that are not weak are gone; its stones neither
  // dead nor weak are strong.
  static TPlateau forme;
  static TCarte fortes;
  forme = goban;
  fortes = cartezero;
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      const int32_t p = indice(x, y);
      if (goban[p] != ordi || faiblesordi[p] != 0) continue;
      if (pionsmortscritereordi[p] != 0)
        forme[p] = vide;
      else
        fortes[p] = 1;
    }

  static std::array<TCoupure, 361> coupures;
  int32_t nombre = 0;
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      const int32_t p = indice(x, y);
      if (forme[p] != joueur || pionsmortscritereordi[p] != 0) continue;
      const int32_t type = premierecoupure(goban, forme, invasionfortejoueur, ordi, joueur, {x, y});
      if (type != 0) coupures[static_cast<size_t>(nombre++)] = TCoupure{{x, y}, type};
    }

  const TCarte territoire = carteterritoire;
  const TCarte influence = carteinfluence;
  const TInfoChaines chaines = infochaines;
  const TPlateau plateau = goban;
  const auto restaure = [&]() {
    goban = plateau;
    infochaines = chaines;
  };
  const auto aordi = [&](int32_t i) {
    return carteterritoire[i] == ordi || carteinfluence[i] == ordi;
  };
  static TListePlateau trace;
  static TCarte poses, liees;
  trace.vide();
  for (int32_t k = 0; k < nombre; ++k) {
    const TPoint c = coupures[static_cast<size_t>(k)].pierre;
    const TPoint p =
        plus(c, directions[static_cast<size_t>(coupures[static_cast<size_t>(k)].type)]);
    const int32_t ic = indice(c.x, c.y);

    // What the computer keeps when it closes the point: its weak stones linked through C.
    int32_t valeur = 0, unites = 0, faibles = 0, zone = 0;
    bool fort = false;
    remplitpointetvoisins(goban, p, ordi, joueur, poses);
    goban[ic] = ordi;
    // The link shapes read liberties: left as it was, the table would give the computer's stone
    // on C the liberties of the player's surrounded cutter.
    calculeinfochaines(goban);
    liees = cartezero;
    metlachainelieen2coupatest1(goban, liees, c.x, c.y);
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      if (liees[q] == 0 || goban[q] != ordi) return false;
      if (faiblesordi[q] != 0) {
        ++faibles;
        if (aordi(q)) ++zone;
      }
      if (fortes[q] != 0) fort = true;
      return false;
    });
    if (fort) {
      valeur = 20 * faibles;
      unites = faibles;
    } else {
      zone = 0;
    }
    restaure();

    // What the player gains when he cuts: the computer's area his stones there reach, and what
    // they take out of it. The stones are walked in board order: a stone whose reading gains
    // gives its empty neighbours back to neutral, which the stones after it no longer reach.
    remplitpointetvoisins(goban, p, joueur, ordi, poses);
    chaquepoint([&](int32_t sx, int32_t sy, int32_t is) {
      if (poses[is] == 0 || goban[is] != joueur) return false;
      if (aordi(is)) ++zone;
      if (!voisinvidezoneouzoneb(goban, sx, sy, ordi)) return false;
      const int32_t r = lecturevieoucapture(0, joueur, ordi, goban, sx, sy, 0, 0);
      if (r <= 0) return false;
      voisinstable(sx, sy, [&](int32_t, int32_t, int32_t i) {
        if (goban[i] != vide) return false;
        if (carteterritoire[i] == ordi) carteterritoire[i] = vide;
        if (carteinfluence[i] == ordi) carteinfluence[i] = vide;
        return false;
      });
      zone += r;
      return false;
    });
    carteterritoire = territoire;
    carteinfluence = influence;
    restaure();
    valeur += 20 * zone;
    unites += zone;
    if (valeur <= 0) continue;

    // The computer's candidates that defuse the cut.
    const int32_t deja = fortificationordi[indice(p.x, p.y)] + survieordi[indice(p.x, p.y)];
    const int32_t u = reduit(valeur, deja);
    if (u <= 0) continue;
    chaquepoint([&](int32_t x, int32_t y, int32_t q) {
      const TCarte& mortsq = mortsessaiordi[static_cast<size_t>(q)];
      if (pointscandidatsordi[q] == 0 || mortsq[q] != 0) return false;
      const bool defense =
          mortsessaiordibis[static_cast<size_t>(q)][ic] != 0 ||
          (std::abs(x - c.x) <= 1 && std::abs(y - c.y) <= 1 &&
           (mortsq[ic] != 0 ||
            testparadecoupure(joueur, ordi, goban, profondeurcoupure, x, y, p.x, p.y) <= 1));
      if (!defense) return false;
      maxempechecoupure = std::max(maxempechecoupure, unites);
      carte[q] = u;
      ajoutecoup(x, y, candidats);
      ajoutecoup(x, y, trace);
      return false;
    });
  }
  tracelistecoups(trace, "COUP empeche coupure: ");
}

}  // namespace moteur
