// The forced-move search (see recherchecoupforce.h).
//
// Each node keeps its listed map V, whose marks say how its moves went: 1 listed (or the ko
// point, forbidden), 2 played without capture, 3 refused, 5 played with a capture.

#include "engine/strength/recherchecoupforce.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/hachage.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"
#include "engine/strength/etat.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::chaquepoint;
using force::voisinstable;

namespace {

// Listed-map marks of a node.
constexpr uint8_t marqueliste = 1;
constexpr uint8_t jouesanscapture = 2;
constexpr uint8_t refuse = 3;
constexpr uint8_t jouecapture = 5;

int32_t ind(const TPoint& p) { return indice(p.x, p.y); }
int32_t libertes(int32_t i) { return infochaines[static_cast<size_t>(i)].libertes; }

// Appends the empty point n unless V already holds it.
void ajoutelibre(TNoeudCoupForce& f, int32_t nx, int32_t ny) {
  const int32_t i = indice(nx, ny);
  if (f.listes[i] != 0 || f.coups.pleine()) return;
  f.listes[i] = marqueliste;
  f.coups.ajoute(nx, ny);
}

// The owner's moves: next to the owner's stones of the line, and the liberties of the weak
// enemy chains beside them (beyond the maximum depth only what keeps an enemy chain short).
void generationproprio(const TContexteCoupForce& z, TNoeudCoupForce& f, int32_t d) {
  const TPlateau& goban = *z.goban;
  const bool audela = d > z.profondeurmax;
  for (int32_t k = 1; k <= d / 2 && k <= z.pierres.nombre(); ++k) {
    const TPoint s = z.pierres[k];
    voisinstable(s.x, s.y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (goban[i] == vide) {
        if (!audela || voisinfaibledecouleur2(goban, nx, ny, z.e)) ajoutelibre(f, nx, ny);
      } else if (goban[i] == z.e && libertes(i) <= (audela ? 2 : 3)) {
        listelibertesdelachaine(goban, f.coups, f.listes, nx, ny, 0);
      }
      return false;
    });
  }
}

// The enemy's answers: around the owner's stones of the line, the liberties of the chains in
// atari there and of its own short chains beside them, then the pass; beyond the maximum depth
// only the liberties of chains in atari, and no pass.
void generationennemi(const TContexteCoupForce& z, TNoeudCoupForce& f, uint8_t a, int32_t d) {
  const TPlateau& goban = *z.goban;
  const bool audela = d > z.profondeurmax;
  for (int32_t k = 1; k <= d / 2 + 1 && k <= z.pierres.nombre(); ++k) {
    const TPoint s = z.pierres[k];
    if (f.listes[ind(s)] != 0) continue;
    if (libertes(ind(s)) == 1) chainesenatarilibertes(goban, f.coups, f.listes, s.x, s.y, 0);
    voisinstable(s.x, s.y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (f.listes[i] != 0) return false;
      if (goban[i] == vide) {
        if (!audela) ajoutelibre(f, nx, ny);
      } else if (goban[i] == a && libertes(i) == 1) {
        chainesenatarilibertes(goban, f.coups, f.listes, nx, ny, 0);
      } else if (goban[i] == a && libertes(i) <= 3 && !audela) {
        listelibertesdelachaine(goban, f.coups, f.listes, nx, ny, 0);
      }
      return false;
    });
  }
  if (!audela && !f.coups.pleine()) f.coups.ajoute(0, 0);
}

// A stone that was the enemy's when the search began and that no dead map flags.
bool ennemivivantdedepart(const TContexteCoupForce& z, uint8_t ennemi, int32_t p) {
  return z.origine[static_cast<size_t>(p)] == ennemi && pionsmorts[static_cast<size_t>(p)] == 0 &&
         (*z.morts)[static_cast<size_t>(p)] == 0;
}

// After an enemy's first answer: one of the threatened chains still falls with the owner to
// move (the answer's ko point closed to the first move).
bool menacetient(TContexteCoupForce& z, const TPoint& ko) {
  TPlateau& goban = *z.goban;
  const int32_t n = z.menaces.nombre();
  if (n > 1) z.traites = cartezero;
  for (int32_t j = 1; j <= n; ++j) {
    const TPoint t = z.menaces[j];
    if (j > 1 && z.traites[ind(t)] != 0) continue;
    if (lecturetactique(goban, t.x, t.y, profondeurlecture - 1, 3, z.e, ko)) return true;
    if (j < n) marquelachaine(goban, z.traites, t.x, t.y, 0);
  }
  return false;
}

}  // namespace

void preparecoupforce(TContexteCoupForce& z, TPlateau& goban, const TCarte& morts,
                      int32_t profondeurmax, int32_t x, int32_t y) {
  z.goban = &goban;
  z.morts = &morts;
  z.profondeurmax = profondeurmax;
  z.x = x;
  z.y = y;
  z.c = goban[indice(x, y)];
  z.e = autrecouleur(z.c);
  z.origine = goban;
  z.chainessauvees = infochaines;
  z.pierres.vide();
  z.pierres.ajoute(x, y);
  z.chemin.fill(TPoint{});
  z.tueurs.fill(TPoint{});
  z.comptes.fill(0);
  z.resultat = 0;
  z.noeuds = 0;
  z.profondeur = 0;
}

void recherchecoupforce(TContexteCoupForce& z, int32_t& resultat, uint8_t a, uint8_t b, int32_t d,
                        const TPoint& ko, int32_t cle) {
  if (d < 1 || d > profondeurcoupforcemax || abandonrecherche != 0) {
    resultat = 0;
    return;
  }
  ++z.noeuds;
  z.profondeur = std::max(z.profondeur, d);
  TPlateau& goban = *z.goban;
  TNoeudCoupForce& f = pilecoupforce[static_cast<size_t>(d)];
  const bool proprio = a == z.c;
  const size_t du = static_cast<size_t>(d);

  // Entry: the node's moves.
  z.chemin[du] = TPoint{};
  f.listes = cartezero;
  if (ko.x > 0) f.listes[ind(ko)] = marqueliste;
  f.coups.vide();
  if (proprio)
    generationproprio(z, f, d);
  else
    generationennemi(z, f, a, d);
  if (f.coups.nombre() == 0) {
    resultat = 0;
    return;
  }

  const TPoint tueursauve = z.tueurs[du];
  if (f.coups.nombre() > 1 && (d >= z.profondeurmax - 2 || libertes(indice(z.x, z.y)) > 1) &&
      tueursauve.x != 0 && f.listes[ind(tueursauve)] == marqueliste)
    coupentete(goban, tueursauve, f.coups, 1);
  if (ko.x > 0) xorclepoint(cle, ko.x, ko.y);
  const int32_t clenoeud = cle;
  int32_t joues = 0;
  int32_t dernier = 0;
  f.copieinfo = infochaines;
  z.tueurs[du] = z.tueurs[du + 1] = z.tueurs[du + 3] = TPoint{};

  for (int32_t i = 1; i <= f.coups.nombre(); ++i) {
    const TPoint m = f.coups[i];
    const bool passe = m.x == 0;
    const int32_t im = passe ? 0 : ind(m);
    f.captures.vide();
    if (!passe) {
      jouecoupmajlibertes(f.captures, goban, m.x, m.y, a, b);
      if (goban[im] != a) {
        z.chemin[du] = TPoint{};
        f.listes[im] = refuse;
        continue;
      }
    }
    z.chemin[du] = m;
    if (proprio) {
      z.pierres[d / 2 + 1] = m;
      z.pierres[0].x = d / 2 + 1;
    }
    ++joues;
    if (!passe) f.listes[im] = f.captures.nombre() > 0 ? jouecapture : jouesanscapture;

    TPoint nouveauko{};
    if (!passe && f.captures.nombre() == 1 && libertes(im) == 1 && infochaines[im].pierres == 1)
      nouveauko = f.captures[1];
    int32_t clecoup = clenoeud;
    if (!passe) {
      xorclepierre(clecoup, m.x, m.y, a);
      for (const TPoint& p : f.captures.points()) xorclepierre(clecoup, p.x, p.y, b);
      if (nouveauko.x != 0) xorclepoint(clecoup, nouveauko.x, nouveauko.y);
    }

    int32_t r = 0;
    int32_t insertion = 0;
    const bool trouve =
        d >= profondeurtablemin &&
        trouvepairetriee(clecoup, d, z.comptes[du], tabletranspositionliaison, r, insertion);
    if (!trouve) {
      bool tranche = false;
      uint8_t atari = 0;
      if (proprio) {
        // A living starting enemy stone taken settles the line.
        for (const TPoint& p : f.captures.points()) {
          const int32_t ip = ind(p);
          if (!ennemivivantdedepart(z, b, ip)) continue;
          if (z.captures[ip] == 0) z.captures[ip] = 1;
          tranche = true;
          r = coupforcegagne;
        }
        if (!tranche) {
          const int32_t t = testcapturecoupforce(z, a, b, nouveauko, d, atari);
          if (t == 1 || t == 2) {
            tranche = true;
            r = t == 1 ? coupforcegagne : 0;
          }
        }
      } else if (d == 1 && z.menaces.nombre() > 0 && menacetient(z, nouveauko)) {
        tranche = true;
        r = coupforcegagne;
      }
      if (!tranche) {
        if (proprio && d >= z.profondeurmax && !(atari != 0 && d <= profondeuratarimax))
          r = 0;
        else
          recherchecoupforce(z, r, b, a, d + 1, nouveauko, clecoup);
      }
      if (d >= profondeurtablemin)
        inserepairetriee(r, clecoup, d, insertion, z.comptes[du], tabletranspositionliaison);
    }

    if (!passe) {
      goban[im] = vide;
      infochaines = f.copieinfo;
      for (const TPoint& p : f.captures.points()) goban[ind(p)] = b;
    }
    dernier = r;
    if ((proprio && r == coupforcegagne) || (!proprio && r == 0)) {
      z.tueurs[du] = m;
      resultat = r;
      return;
    }

    // While the table is on, the refutation found one ply deeper comes back as a move here,
    // and at depth 2 the points around the enemy's answer.
    if (tablelectureactive != 0 && d <= 2) {
      const auto ajoute = [&](const TPoint& p) {
        if (p.x != 0 && goban[ind(p)] == vide) ajoutelibre(f, p.x, p.y);
      };
      ajoute(z.tueurs[du + 1]);
      const TPoint m1 = z.chemin[1];
      if (d == 2 && m1.x != 0)
        voisinstable(m1.x, m1.y, [&](int32_t nx, int32_t ny, int32_t) {
          ajoute(TPoint{nx, ny});
          return false;
        });
    }

    // The next move: a refutation of one or three plies deeper, or the node's killer.
    if (i <= f.coups.nombre() - 2) {
      TPoint suivant{};
      for (const TPoint& p : {z.tueurs[du + 1], z.tueurs[du + 3]})
        if (p.x != 0 && f.listes[ind(p)] == marqueliste && !(p == ko)) {
          suivant = p;
          break;
        }
      if (suivant.x == 0 && tueursauve.x != 0 && f.listes[ind(tueursauve)] == marqueliste)
        suivant = tueursauve;
      if (suivant.x != 0) coupentete(goban, suivant, f.coups, i + 1);
    }
  }
  resultat = joues == 0 ? 0 : dernier;
}

int32_t testcapturecoupforce(TContexteCoupForce& z, uint8_t a, uint8_t b, const TPoint& ko,
                             int32_t d, uint8_t& atari) {
  TPlateau& goban = *z.goban;
  const int32_t limite = d <= z.profondeurmax ? 3 : 1;
  static TCarte numeros;  // W: the chains met, numbered
  numeros = cartezero;
  int32_t n = 0;
  bool faible = false;
  for (int32_t k = 1; k <= z.pierres.nombre(); ++k) {
    const TPoint s = z.pierres[k];
    const bool pris = voisinstable(s.x, s.y, [&](int32_t qx, int32_t qy, int32_t iq) {
      if (numeros[iq] != 0 || goban[iq] != b || libertes(iq) > limite) return false;
      ++n;
      faible = true;
      const auto numero = static_cast<uint8_t>(n);
      marquelachainevaleur(goban, numeros, numero, qx, qy, 0);
      const bool qualifiee =
          ennemivivantdedepart(z, b, iq) || chaquepoint([&](int32_t, int32_t, int32_t p) {
            return numeros[p] == numero && ennemivivantdedepart(z, b, p);
          });
      if (!qualifiee) return false;
      if (libertes(iq) == 1) atari = 1;
      const bool capture = d <= z.profondeurmax
                               ? lecturetactique(goban, qx, qy, profondeurlecture - 1, 3, a, ko)
                               : lecturetactique(goban, qx, qy, 4, 2, a, ko);
      if (!capture) return false;
      if (infochaines[iq].pierres == 1) {
        z.captures[iq] = 1;
        return true;
      }
      // The chain counts as the number of starting chains it is made of.
      int32_t j = 0;
      chaquepoint([&](int32_t, int32_t, int32_t p) {
        if (numeros[p] == numero && z.chainessauvees[p].pierres != 0 && pionsmorts[p] == 0 &&
            (*z.morts)[p] == 0)
          ++j;
        return false;
      });
      chaquepoint([&](int32_t, int32_t, int32_t p) {
        if (numeros[p] == numero && (z.captures[p] == 0 || z.captures[p] > j))
          z.captures[p] = static_cast<uint8_t>(std::min(j, 255));
        return false;
      });
      return true;
    });
    if (pris) return 1;
  }
  return faible ? 0 : 2;
}

}  // namespace moteur
