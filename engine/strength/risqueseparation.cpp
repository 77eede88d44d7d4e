// The separation-risk criterion and the link value of a point (see risqueseparation.h).

#include "engine/strength/risqueseparation.h"

#include <algorithm>

#include "engine/board/jeu.h"
#include "engine/board/libertesliees.h"
#include "engine/board/murs.h"
#include "engine/board/voisins.h"
#include "engine/connection/projet.h"
#include "engine/reading/tactique.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::chaquepoint;
using force::voisinstable;

void liecarrisqueseparation(TCarteEntiers& lienordi, TCarteEntiers& lienjoueur,
                            TCarteEntiers& separationordi, TCarteEntiers& separationjoueur,
                            const TCarteEntiers& invasionfortejoueur,
                            const std::array<TCarte, 361>& mortsessaiordi,
                            const std::array<TCarte, 361>& mortsessaijoueur, uint8_t ordi,
                            uint8_t joueur, TPlateau& goban, TListe candidats) {
  if (niveaureel > 3) return;

  // No link to protect where either side's stone would be refused or dead.
  chaquepoint([&](int32_t, int32_t, int32_t q) {
    if (mortsessaiordi[static_cast<size_t>(q)][q] == 0 &&
        mortsessaijoueur[static_cast<size_t>(q)][q] == 0)
      return false;
    lienordi[q] = lienjoueur[q] = separationordi[q] = separationjoueur[q] = 0;
    return false;
  });

  // Damping when survival, fortification or an invasion matters more.
  if (maxinvasion > 0 || maxsurvie > 1 || maxfortification > 1) {
    int32_t m = 20;
    if (maxsurvie <= 1 && maxfortification <= 1) {
      m = invasionfortejoueur[indice(1, 1)];
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        m = std::max(m, invasionfortejoueur[q]);
        return false;
      });
    }
    if (m > 10)
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        if (lienordi[q] > 0) lienordi[q] /= 10;
        if (lienjoueur[q] > 0) lienjoueur[q] /= 10;
        return false;
      });
  }

  // Each risky link point hands its value to the neighbouring candidates that make it safe.
  force::TSauvegarde sauvegarde(goban);
  static TCarteEntiers travail;  // R
  travail = lienordi;
  static TListeChaine captures;
  static const TListeCaptures aucune{};
  chaquepoint([&](int32_t px, int32_t py, int32_t ip) {
    const int32_t v = lienordi[ip];
    if (v <= 0) return false;
    voisinstable(px, py, [&](int32_t nx, int32_t ny, int32_t in) {
      if (pointscandidatsordi[in] == 0 || mortsessaiordi[static_cast<size_t>(in)][in] != 0)
        return false;
      jouecoupmajlibertes(captures, goban, nx, ny, ordi, joueur);
      int32_t gain = 0;
      bonusliaisonlibertes(gain, aucune, goban, ordi, joueur, px, py);
      if (gain == 0) {
        travail[in] = v;
      } else {
        // The link still matters unless the player's cut there is lost at once.
        jouecoupmajlibertes(captures, goban, px, py, joueur, ordi);
        if (goban[ip] == joueur && (infochaines[ip].libertes == 1 ||
                                    lecturetactique(goban, px, py, 11, 5, joueur, coupnul)))
          travail[in] = v;
      }
      sauvegarde.restaure();
      return false;
    });
    return false;
  });
  lienordi = travail;

  chaquepoint([&](int32_t x, int32_t y, int32_t q) {
    if (lienordi[q] + lienjoueur[q] > 0) ajoutecoup(x, y, candidats);
    return false;
  });
}

void bonusliaisonlibertes(int32_t& score, const TListeCaptures& captures, const TPlateau& goban,
                          uint8_t e, uint8_t f, int32_t x, int32_t y) {
  if (niveaureel > 3 || voisin8vivantdecouleur(goban, f, x, y)) return;
  const int32_t xy = indice(x, y);
  const auto vivant = [](int32_t p) { return pionsmorts[static_cast<size_t>(p)] == 0; };

  // W: the position with E on (x, y) and F's walls closed, F's dead stones gone.
  static TPlateau w, v, u;
  static TCarte z, vus;
  w = goban;
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (w[p] == f && !vivant(p)) w[p] = vide;
    return false;
  });
  w[xy] = vide;
  fermeturemurs(0, w, f, e);
  w[xy] = e;
  // V: the position before E's move, for F's cut; U: the position after it.
  v = w;
  v[xy] = vide;
  z = cartezero;
  for (int32_t k = 1; k <= captures.nombre(); ++k) {
    const int32_t p = indice(captures[k].x, captures[k].y);
    v[p] = f;
    z[p] = 1;
  }
  u = w;

  // Growth: E's group through (x, y) takes its neighbours, then its liberties twice.
  static TListePlateau libertesliees;
  voisinstable(x, y, [&](int32_t, int32_t, int32_t i) {
    if (w[i] == vide) w[i] = e;
    return false;
  });
  for (int32_t fois = 1; fois <= 3; ++fois) {
    vus = cartezero;
    libertesliees.vide();
    libertesdelachaineliee(w, libertesliees, vus, x, y);
    if (fois == 3) break;
    if (libertesliees.nombre() == 0) break;
    for (const TPoint& l : libertesliees.points()) w[indice(l.x, l.y)] = e;
  }
  int32_t n0 = -1;
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (vus[p] == 1 && u[p] == e && vivant(p)) ++n0;
    return false;
  });

  // The cut: F on (x, y), with the gaps of its jumps filled.
  const auto borne = [&]() {
    if (score < 0) score = 0;
  };
  static TListeChaine prises;
  jouecoupsansinfochaines(prises, v, x, y, f, e);
  if (v[xy] != f) return borne();
  remplitsautsdunpion(v, x, y, f, e);
  static TListePlateau coupes;  // K: E's points the cut takes
  coupes.vide();
  chaquepoint([&](int32_t px, int32_t py, int32_t p) {
    if (w[p] == f || v[p] != f || z[p] != 0) return false;
    const bool etaite = w[p] == e;
    w[p] = f;
    if (etaite && p != xy) force::ajoutesiplace(coupes, px, py);
    return false;
  });

  // The groups left around the point: E's stones of the position after the move in each.
  vus = cartezero;
  int32_t groupes = 0, somme = 0, plusgrand = 0;
  const auto groupe = [&](int32_t gx, int32_t gy) {
    libertesliees.vide();
    libertesdelachaineliee(w, libertesliees, vus, gx, gy);
    int32_t compte = 0;
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (vus[p] != 1 || u[p] != e || !vivant(p)) return false;
      ++compte;
      vus[p] = 2;
      return false;
    });
    return compte;
  };
  const auto garde = [&](int32_t compte) {
    ++groupes;
    somme += compte;
    plusgrand = std::max(plusgrand, compte);
  };
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (w[i] == e && vus[i] == 0) garde(groupe(nx, ny));
    return false;
  });
  for (const TPoint& k : coupes.points()) {
    const int32_t ik = indice(k.x, k.y);
    if (vus[ik] != 0) continue;
    w[ik] = e;
    const int32_t compte = groupe(k.x, k.y);
    w[ik] = f;
    if (compte > 0) garde(compte);
  }
  if (groupes > 0) score += 10 * ((groupes == 1 ? n0 : somme) - plusgrand);
  borne();
}

}  // namespace moteur
