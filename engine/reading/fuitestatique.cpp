// Static escape and two-eye tests. The test classifies the group's liberties as eye
// candidates, proves or refutes them with the eye predicates (yeux.h), pairs half eyes, and
// falls back on regions enclosed by the group alone. Lost attacker chains next to the group
// (in atari with no way out) are taken off first, so that their points count for the group.

#include "engine/reading/fuitestatique.h"

#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/libertesliees.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/fuitestatiqueinterne.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace fuitestatique {
TEtat etat;
}  // namespace fuitestatique

namespace {

// Classes of the liberties in the group map V.
constexpr uint8_t classegroupe = 1;
constexpr uint8_t classedemi = 3;        // half-eye candidate
constexpr uint8_t classecandidat = 5;    // eye candidate
constexpr uint8_t classefaux = 6;        // false eye
constexpr uint8_t classedeuxpoints = 8;  // eye that depends on two points
constexpr uint8_t classeprouve = 10;     // proven eye
constexpr uint8_t classepasoeil = 64;    // not an eye

// Work maps and lists of the tests; static storage, overwritten by every call.
struct TTravail {
  TCarte statut{};          // S
  TCarte groupe{};          // V
  TCarte travail{};         // E
  TCarte region{};          // R
  TCarte flood{};           // W of the region floods
  TListeChaine libertes{};  // L
  TListeChaine ataris{};    // X
  TListeChaine retenus{};   // capture points of lost attacker chains
  TListeChaine captures{};  // captures of the defender's plays on those points
  std::array<TPointsCles, TListeChaine::capacite + 1> cles{};  // per liberty of L
};
TTravail t;

bool proche(const TPoint& a, int32_t x, int32_t y) {
  return std::abs(a.x - x) <= 1 && std::abs(a.y - y) <= 1;
}

// Attacker stones on key points for a pairing trial: liberty byte 3, so that no predicate
// takes them for stones in atari.
void posecles(TPlateau& goban, const TPointsCles& cles, uint8_t attaquant) {
  for (const TPoint& p : cles) {
    if (p.x == 0) continue;
    goban[indice(p.x, p.y)] = attaquant;
    infochaines[indice(p.x, p.y)] = TInfoChaine{3, 0};
  }
}

void otecles(TPlateau& goban, const TPointsCles& cles) {
  for (const TPoint& p : cles) {
    if (p.x == 0) continue;
    goban[indice(p.x, p.y)] = vide;
    infochaines[indice(p.x, p.y)] = infochainevide;
  }
}

// The half-eye pairing: with the key points of a half eye taken by the attacker, is the group
// still joined to its first eye, or to another candidate that has become a half eye?
bool appariement(TPlateau& goban, uint8_t defenseur, uint8_t attaquant, const TPoint& premier,
                 int32_t x0, int32_t y0) {
  TListeChaine& l = t.libertes;
  for (int32_t i = 1; i <= l.nombre(); ++i) {
    if (t.groupe[indice(l[i].x, l[i].y)] != classedeuxpoints) continue;
    posecles(goban, t.cles[i], attaquant);
    bool ok = false;
    if (premier.x != 0)
      ok = connexiondeuxyeux(goban, defenseur, attaquant, premier.x, premier.y, l[i].x, l[i].y, x0,
                             y0);
    if (!ok) {
      for (int32_t j = i + 1; j <= l.nombre(); ++j) {
        if (t.groupe[indice(l[j].x, l[j].y)] != classecandidat) continue;
        TPointsCles clesj{};
        if (oeilcomplet(t.groupe, goban, clesj, 2, l[j].x, l[j].y, defenseur) != 2) continue;
        posecles(goban, clesj, attaquant);
        ok = connexiondeuxyeux(goban, defenseur, attaquant, l[i].x, l[i].y, l[j].x, l[j].y, x0, y0);
        otecles(goban, clesj);
      }
    }
    otecles(goban, t.cles[i]);
    if (ok) return true;
  }
  return false;
}

}  // namespace

bool generecoupscapture(TPlateau& goban, int32_t& x0, int32_t& y0, int32_t& mx, int32_t& my,
                        int32_t& score, int32_t& categorie, const TCarte& regions) {
  score = 0;
  categorie = categorieaucune;
  if (infochaines[indice(x0, y0)].libertes < 2) return false;

  // Connection check of the move: now without the survival option, at the end with it.
  const bool coup = mx != 0;
  const bool differe = coup && autorisesurvie != 0;
  if (coup && !differe && !coupreliant(goban, mx, my)) {
    categorie = categorienonreliant;
    return false;
  }

  TCarte& S = t.statut;
  TCarte& V = t.groupe;
  TCarte& E = t.travail;
  TCarte& R = t.region;
  TListeChaine& L = t.libertes;
  TListeChaine& X = t.ataris;
  S = cartezero;
  V = cartezero;
  E = cartezero;
  L.vide();
  X.vide();
  const uint8_t defenseur = goban[indice(x0, y0)];
  const uint8_t attaquant = defenseur == blanc ? noir : blanc;

  // The group, its liberties and the attacker stones in atari around it.
  int32_t pierres = 0, chaines = 0;
  bool phaseregion = false;
  if (autorisesurvie != 0) {
    libertesgroupelie(goban, L, X, V, x0, y0, pierres, chaines);
    phaseregion = pierres >= 4;
  } else {
    libertesetatarisvoisins(goban, L, X, V, x0, y0);
  }
  int32_t reserve = 0;  // dead attacker stones an enclosed region may hold
  if (L.nombre() > 3) reserve = 4;
  if (X.nombre() > 0) reserve = 1;

  // Every exit below puts the start position back once lost chains were taken off.
  bool sauve = false;
  const auto fin = [&](bool r) {
    if (sauve) {
      goban = fuitestatique::etat.goban;
      infochaines = fuitestatique::etat.chaines;
    }
    return r;
  };

  // Lost attacker chains: taken off, or captured by a defender stone on their liberty.
  TListeChaine& retenus = t.retenus;
  retenus.vide();
  int32_t perdues = 0;
  for (int32_t k = 1; k <= X.nombre(); ++k) {
    const int32_t sx = X[k].x, sy = X[k].y;
    if (E[indice(sx, sy)] != 0 || goban[indice(sx, sy)] != attaquant) continue;
    TPoint liberte{}, seconde{};
    if (!chaineatarisansissue(goban, E, liberte, seconde, sx, sy)) continue;
    ++perdues;
    if (!sauve) {
      fuitestatique::etat.goban = goban;
      fuitestatique::etat.chaines = infochaines;
      sauve = true;
    }
    if (seconde.x != 0) {
      const int32_t i = indice(sx, sy);
      if (infochaines[i].pierres == 1 && !voisindecouleur(goban, attaquant, sx, sy)) {
        goban[i] = vide;
        infochaines[i] = infochainevide;
        ajouteunelibertechainesvoisines(goban, defenseur, sx, sy);
      } else {
        enlevechaineetrendlibertes(goban, attaquant, defenseur, sx, sy);
      }
      retenus.ajoute(seconde.x, seconde.y);
    } else {
      retenus.ajoute(liberte.x, liberte.y);
    }
  }
  E = cartezero;
  for (int32_t k = 1; k <= retenus.nombre(); ++k) {
    const int32_t px = retenus[k].x, py = retenus[k].y;
    jouecoupmajlibertes(t.captures, goban, px, py, defenseur, attaquant);
    if (goban[indice(px, py)] != defenseur) continue;
    if (V[indice(px, py)] == classegroupe) {
      for (int32_t i = 1; i <= L.nombre(); ++i) {
        if (L[i].x != px || L[i].y != py) continue;
        for (int32_t j = i; j < L.nombre(); ++j) L[j] = L[j + 1];
        L[0].x = L.nombre() - 1;
        break;
      }
    }
    libertesdelachaineliee(goban, L, V, px, py);
  }

  // The move: part of the group or not.
  const bool horsgroupe = coup && V[indice(mx, my)] == 0;
  if (coup && !horsgroupe) categorie = categoriegroupe;

  // Liberties next to a solid living attacker chain cannot be eyes.
  for (int32_t k = 1; k <= L.nombre(); ++k) V[indice(L[k].x, L[k].y)] = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k)
    if (voisinsolidedecouleur(goban, L[k].x, L[k].y, attaquant)) S[indice(L[k].x, L[k].y)] = 2;

  if (phaseregion) {
    R = V;
    for (int32_t k = 1; k <= L.nombre(); ++k) {
      const int32_t i = indice(L[k].x, L[k].y);
      if (S[i] != 0) continue;
      R[i] = (regions[i] > 0 && pointnoncontrole(goban, attaquant, L[k].x, L[k].y)) ? 1 : 2;
    }
  }
  int32_t candidats = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t i = indice(L[k].x, L[k].y);
    if (S[i] != 0) continue;
    const int32_t c = oeilpossibleliberte(goban, V, defenseur, L[k].x, L[k].y);
    if (c == 0) {
      V[i] = classecandidat;
      S[i] = classecandidat;
      ++candidats;
    } else if (c > 0) {
      V[i] = classedemi;
      E[i] = 1;
    }
  }

  // Controlled region around the group.
  int32_t g = 0;
  if (phaseregion) {
    int32_t h = 0;
    for (int32_t k = 1; k <= L.nombre(); ++k) {
      const int32_t i = indice(L[k].x, L[k].y);
      if (R[i] != 1) continue;
      if (V[i] == classecandidat || V[i] == classedemi)
        ++h;
      else if (!videvoisinmenace(goban, attaquant, L[k].x, L[k].y))
        ++g;
    }
    if (g + h >= 4) {
      g -= chaines;
      g = g < 0 ? h : g + h;
      if (g >= 7) return fin(true);
      const int32_t n = taille();
      int32_t demis = 0;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t i = indice(x, y);
          if (goban[i] != vide || R[i] != 0 || S[i] != 0 || regions[i] == 0) continue;
          const int32_t w = valeurpointregion(goban, R, attaquant, x, y);
          if (w == 0) {
            R[i] = 2;
          } else if (w == 1 && !videvoisinmenace(goban, attaquant, x, y)) {
            if (++demis % 2 == 0) ++g;
          } else if (w == 2 && !videvoisinmenace(goban, attaquant, x, y)) {
            ++g;
          }
          if (g >= 7) return fin(true);
        }
    }
  }
  g = -chaines;

  // Eyes among the candidates.
  TPoint premier{};
  int32_t demiyeux = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t lx = L[k].x, ly = L[k].y;
    const int32_t i = indice(lx, ly);
    if (V[i] != classecandidat) continue;
    if (oeilfauxparatari(V, goban, lx, ly, perdues, defenseur, attaquant)) {
      V[i] = classefaux;
      continue;
    }
    const int32_t r = oeilcomplet(V, goban, t.cles[k], 2, lx, ly, defenseur);
    if (r == 1) {
      if (premier.x != 0) return fin(true);
      premier = TPoint{lx, ly};
      score += 100;
      V[i] = classeprouve;
    } else if (r == 2) {
      V[i] = classedeuxpoints;
      score += 50;
      ++demiyeux;
    } else {
      continue;
    }
    if (categorie == categoriegroupe && proche(TPoint{mx, my}, lx, ly))
      categorie = categorieprocheoeil;
  }
  if (demiyeux > 0 && (premier.x != 0 || demiyeux >= 2) &&
      appariement(goban, defenseur, attaquant, premier, x0, y0))
    return fin(true);

  // The connection check left for the end.
  if (horsgroupe) return fin(false);
  if (differe && !coupreliant(goban, mx, my)) {
    categorie = categorienonreliant;
    return fin(false);
  }

  // Enclosed regions.
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t i = indice(L[k].x, L[k].y);
    if (V[i] == classedemi) V[i] = 0;
  }
  int32_t numero = 0;
  if (candidats > 0) {
    for (int32_t k = 1; k <= L.nombre(); ++k) {
      const int32_t i = indice(L[k].x, L[k].y);
      if (V[i] == classecandidat || V[i] == classedeuxpoints) {
        V[i] = static_cast<uint8_t>(++numero);
        S[i] = 2;
        score += 4;
      } else if (V[i] == classefaux) {
        S[i] = 2;
        V[i] = classepasoeil;
      }
    }
  }
  bool enclos = false;
  const int32_t n = taille();
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t i = indice(L[k].x, L[k].y);
    if (V[i] != 0 || S[i] > 1) continue;
    uint8_t trouve = 0;
    t.flood = V;
    regionfermee(trouve, goban, defenseur, attaquant, t.flood, S, L[k].x, L[k].y, 0);
    if (trouve != 0) continue;
    enclos = true;
    score += 4;
    ++numero;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (t.flood[p] != 2) continue;
        if (numero < 3 || V[p] != 2) V[p] = static_cast<uint8_t>(numero);
        if (reserve == 0 && goban[p] == attaquant) {
          if (infochaines[p].libertes != 1) return fin(false);
          reserve = 1;
        }
        if (phaseregion && goban[p] == vide && regions[p] > 0 &&
            (R[p] == 1 || (R[p] == 0 && pointnoncontrole(goban, attaquant, x, y)))) {
          if (++g >= 9) return fin(true);
        }
      }
  }
  if (!enclos) return fin(false);
  if (premier.x == 0 && numero < 2) return fin(false);
  if (premier.x != 0 && numero == 0) return fin(false);

  // Eye regions: every numbered liberty of the region passes the diagonal test.
  int32_t yeux = premier.x != 0 ? 1 : 0;
  for (int32_t r = 1;; ++r) {
    bool oeil = true;
    for (int32_t k = 1; k <= L.nombre() && oeil; ++k)
      if (V[indice(L[k].x, L[k].y)] == r &&
          !oeilsansfauxdiagonal(V, goban, L[k].x, L[k].y, defenseur))
        oeil = false;
    if (oeil) {
      if (yeux > 0) return fin(true);
      yeux = 1;
      score += 100;
    }
    if (r >= numero || numero - r + yeux < 2) break;
  }
  return fin(false);
}

int32_t deuxyeuxstatiques(TPlateau& goban, int32_t& x, int32_t& y) {
  if (infochaines[indice(x, y)].libertes <= 1) return 0;
  const uint8_t couleur = goban[indice(x, y)];
  const uint8_t autre = couleur == blanc ? noir : blanc;
  TCarte& V = t.groupe;
  TListeChaine& L = t.libertes;
  V = cartezero;
  L.vide();
  libertesdelachaineliee(goban, L, V, x, y);
  for (int32_t k = 1; k <= L.nombre(); ++k) V[indice(L[k].x, L[k].y)] = 0;

  int32_t candidats = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t i = indice(L[k].x, L[k].y);
    const int32_t c = oeilpossibleliberte(goban, V, couleur, L[k].x, L[k].y);
    if (c == 0) {
      V[i] = classecandidat;
      ++candidats;
    } else if (c > 0) {
      V[i] = classedemi;
    }
    if (candidats == 0 && L.nombre() - k <= 1) return 0;
  }
  if (candidats < 2) return 0;

  TPoint premier{};
  int32_t demiyeux = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t lx = L[k].x, ly = L[k].y;
    const int32_t i = indice(lx, ly);
    if (V[i] != classecandidat) continue;
    if (oeilfauxparatari(V, goban, lx, ly, 0, couleur, autre)) {
      V[i] = classefaux;
      if (--candidats <= 1) return 0;
      continue;
    }
    const int32_t r = oeilcomplet(V, goban, t.cles[k], 2, lx, ly, couleur);
    if (r == 1) {
      if (premier.x != 0) return 1;
      premier = TPoint{lx, ly};
      V[i] = classeprouve;
    } else if (r == 2) {
      V[i] = classedeuxpoints;
      ++demiyeux;
    }
  }
  if (demiyeux == 0 || (premier.x == 0 && demiyeux < 2)) return 0;
  return appariement(goban, couleur, autre, premier, x, y) ? 1 : 0;
}

int32_t deuxyeuxstatiquesinactif(TPlateau& /*goban*/, int32_t& /*x*/, int32_t& /*y*/) { return 0; }

}  // namespace moteur
