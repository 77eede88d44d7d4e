// The enclosed-region life reader: the region of a shut-in chain, the tests that decide whether
// it is worth a search (size, inner attacker stones, gates, anchored walls), and the
// preparation of the search (rechercheregion.cpp).

#include "engine/reading/regionfermee.h"

#include <algorithm>
#include <span>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/extension.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/trace.h"
#include "engine/board/verification.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/regionfermeeinterne.h"
#include "engine/reading/tactique.h"

namespace moteur {

using regionfermee::TPorte;
using regionfermee::TRechercheRegion;

namespace {

inline uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }
inline bool estpoint(const TPoint& p) { return p.x != 0; }

// The empty points the region may hold, by level; the reader runs from level 4 on.
int32_t limiteregion() {
  if (niveaureel <= 2) return 4;
  if (niveaureel <= 4) return 8;
  if (niveaureel <= 6) return 12;
  return regionfermee::limiteregionmax;
}

// ---------------------------------------------------------------------------
// Collection.

struct TCollecte {
  const TCarte& connusmorts;
  const TPlateau& goban;
  TListe region;
  TCarte& carte;
  int32_t limite;
  uint8_t attaquant;
  int32_t vides = 0;
  TListeVoisins8 portes;  // at most 8 gates are recorded
  int32_t xmin = 20, xmax = 0, ymin = 20, ymax = 0;
  uint8_t echec = 0;
};

// A live attacker chain with two liberties or more: the flood stops at it.
bool estmur(const TCollecte& c, int32_t i) {
  return c.goban[i] == c.attaquant && infochaines[i].libertes >= 2 && c.connusmorts[i] == 0;
}

// An empty first-line point under a live second-line attacker stone with more than one
// liberty: the region opens to the outside along the edge there.
bool estporte(const TCollecte& c, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    if (distanceaubord[j] == 1 && c.goban[j] == c.attaquant && infochaines[j].libertes > 1 &&
        c.connusmorts[j] == 0)
      return true;
  }
  return false;
}

void zoneregionfermeerec(TCollecte& c, int32_t x, int32_t y, int32_t depuis) {
  const int32_t i = indice(x, y);
  c.carte[i] = 1;
  c.region.ajoute(x, y);
  c.xmin = std::min(c.xmin, x);
  c.xmax = std::max(c.xmax, x);
  c.ymin = std::min(c.ymin, y);
  c.ymax = std::max(c.ymax, y);
  if (c.goban[i] == vide) {
    if (++c.vides > c.limite) {
      c.echec = 1;
      return;
    }
    if (pointsdubord[i] != 0 && c.portes.nombre() < c.portes.capacite && estporte(c, x, y)) {
      c.portes.ajoute(x, y);
      return;
    }
  }
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (c.echec != 0) return true;
    const int32_t j = indice(nx, ny);
    if (c.carte[j] != 0) return false;
    if (estmur(c, j))
      marquelachaine(c.goban, c.carte, nx, ny, 0);
    else
      zoneregionfermeerec(c, nx, ny, d);
    return false;
  });
}

// A corner point next to the region on both sides that the flood could not enter (it stopped
// at a gate or a wall stone beside it) belongs to the region. At most one corner is treated.
void ajoutecoin(TCollecte& c) {
  const int32_t n = taille();
  struct TCoin {
    TPoint coin, voisin, autre;
  };
  const TCoin coins[4] = {{{1, 1}, {2, 1}, {1, 2}},
                          {{n, 1}, {n - 1, 1}, {n, 2}},
                          {{1, n}, {2, n}, {1, n - 1}},
                          {{n, n}, {n - 1, n}, {n, n - 1}}};
  for (const TCoin& k : coins) {
    if (c.carte[indice(k.voisin.x, k.voisin.y)] == 0) continue;
    const int32_t i = indice(k.coin.x, k.coin.y);
    if (c.carte[i] == 0 && c.goban[i] == vide && c.carte[indice(k.autre.x, k.autre.y)] != 0)
      c.carte[i] = 1;
    return;
  }
}

// The empty pockets inside the bounding box that the flood did not reach (an attacker eye
// inside the region, walled by an inner chain) belong to the region too.
void ajoutepoches(TCollecte& c) {
  TCarte vus = c.carte;
  for (int32_t x = c.xmin; x <= c.xmax && c.echec == 0; ++x)
    for (int32_t y = c.ymin; y <= c.ymax && c.echec == 0; ++y) {
      const int32_t i = indice(x, y);
      if (vus[i] != 0 || c.goban[i] != vide) continue;
      int32_t nombre = 0;
      if (regardesicevidenestentourequedetest1rec(c.goban, vus, c.carte, x, y, c.xmin, c.xmax,
                                                  c.ymin, c.ymax, nombre) != 0) {
        c.vides += nombre;
        if (c.vides > c.limite) c.echec = 1;
      }
    }
}

bool touchedehors(const TCarte& carte, const TPoint& p) {
  const TListeVoisins& v = tablevoisins[indice(p.x, p.y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (carte[indice(v[k].x, v[k].y)] == 0) return true;
  return false;
}

// The gates that open on the outside go to the two outputs; a third one fails the region.
void rangeportes(TCollecte& c, TPoint& porte1, TPoint& porte2) {
  const int32_t n = c.portes.nombre();
  if (n == 1 || n == 2) {
    if (touchedehors(c.carte, c.portes[1])) porte1 = c.portes[1];
    if (n == 2 && touchedehors(c.carte, c.portes[2])) porte2 = c.portes[2];
    return;
  }
  for (int32_t k = 1; k <= n; ++k) {
    if (!touchedehors(c.carte, c.portes[k])) continue;
    if (!estpoint(porte1)) {
      porte1 = c.portes[k];
    } else if (!estpoint(porte2)) {
      porte2 = c.portes[k];
    } else {
      c.echec = 1;
      return;
    }
  }
}

void zonevideentoureerec(const TPlateau& goban, TCarte& vus, TListePlateau& poche, int32_t x,
                         int32_t y, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax,
                         bool& ferme) {
  vus[indice(x, y)] = 1;
  poche.ajoute(x, y);
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t j = indice(nx, ny);
    if (goban[j] != vide || vus[j] != 0) return false;
    if (nx < xmin || nx > xmax || ny < ymin || ny > ymax) {
      ferme = false;
      return false;
    }
    zonevideentoureerec(goban, vus, poche, nx, ny, xmin, xmax, ymin, ymax, ferme);
    return false;
  });
}

// ---------------------------------------------------------------------------
// Walls.

struct TAncrage {
  const TPlateau& fermes;  // the wall-closed board
  const TCarte& connusmorts;
  const TCarte& numeros;  // 128 on the region, the numbers of the anchored walls
  TCarte vus{};
  uint8_t numero = 0;
  int32_t vides = 0;
  uint8_t attaquant = 0, defenseur = 0;
  bool ancre = false;
};

void murfermerec(TAncrage& a, int32_t x, int32_t y, int32_t depuis) {
  const int32_t i = indice(x, y);
  a.vus[i] = 1;
  const uint8_t v = a.fermes[i];
  if ((v == a.attaquant && a.connusmorts[i] == 0 && pointsdubord[i] != 0) ||
      (a.numeros[i] != 0 && a.numeros[i] < a.numero)) {
    a.ancre = true;
    return;
  }
  if (v == a.attaquant && a.connusmorts[i] != 0) return;
  if (v == vide && ++a.vides >= 10) return;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (a.ancre) return true;
    const int32_t j = indice(nx, ny);
    if (a.vus[j] != 0 || a.numeros[j] >= a.numero) return false;
    if (a.fermes[j] == a.defenseur && a.connusmorts[j] == 0) return false;
    murfermerec(a, nx, ny, d);
    return a.ancre;
  });
}

}  // namespace

// ---------------------------------------------------------------------------

void collecteregionfermee(const TCarte& connusmorts, const TPlateau& goban, TListe region,
                          TCarte& carteregion, TPoint& porte1, TPoint& porte2, int32_t x, int32_t y,
                          int32_t limite, uint8_t attaquant, uint8_t& echec) {
  echec = 0;
  porte1 = coupnul;
  porte2 = coupnul;
  TCollecte c{connusmorts, goban, region, carteregion, limite, attaquant, 0, {}, 20, 0, 20, 0, 0};
  zoneregionfermeerec(c, x, y, 0);
  if (c.echec == 0) {
    ajoutecoin(c);
    ajoutepoches(c);
  }
  if (c.echec == 0) rangeportes(c, porte1, porte2);
  echec = c.echec;
}

uint8_t regardesicevidenestentourequedetest1rec(const TPlateau& goban, TCarte& vus,
                                                TCarte& carteregion, int32_t x, int32_t y,
                                                int32_t xmin, int32_t xmax, int32_t ymin,
                                                int32_t ymax, int32_t& nombre) {
  TListePlateau poche;
  bool ferme = true;
  zonevideentoureerec(goban, vus, poche, x, y, xmin, xmax, ymin, ymax, ferme);
  nombre = 0;
  if (poche.nombre() >= 32) {
    tracedebug("bug ds regardesicevidenestentourequedetest1rec ds nveaudetectchaine");
    return 0;
  }
  if (!ferme) return 0;
  for (int32_t k = 1; k <= poche.nombre(); ++k) carteregion[indice(poche[k].x, poche[k].y)] = 1;
  nombre = poche.nombre();
  return 1;
}

uint8_t mursfermes(const TPlateau& goban, TPlateau& gobanmursfermes, uint8_t& fait,
                   const TCarte& connusmorts, const TCarte& carteregion,
                   const TCarte& chainesmortes, uint8_t attaquant, uint8_t defenseur) {
  if (fait == 0) {
    // The defender's gaps closed: a wall that could be cut off from the edge is no wall.
    gobanmursfermes = goban;
    fermeturemursliste(connusmorts, 0, gobanmursfermes, defenseur, attaquant);
    fait = 1;
  }
  TCarte numeros = cartezero;
  for (int32_t i = 0; i < 361; ++i) {
    if (carteregion[i] == 8 && chainesmortes[i] == 1) return 1;
    if (carteregion[i] != 0 && carteregion[i] != 8) numeros[i] = 128;
  }
  const int32_t n = taille();
  uint8_t numero = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carteregion[i] != 8 || numeros[i] != 0) continue;
      if (numero == 127) return 1;  // more walls than numbers below the region's mark
      ++numero;
      TAncrage a{gobanmursfermes, connusmorts, numeros, cartezero, numero, 0,
                 attaquant,       defenseur,   false};
      murfermerec(a, x, y, 0);
      if (!a.ancre) return 1;
      marquelachainevaleur(goban, numeros, numero, x, y, 0);
    }
  return 0;
}

uint8_t pierreamielelongdubord(const TPlateau& goban, int32_t xporte, int32_t yporte,
                               int32_t xexterieur, int32_t yexterieur, int32_t portee,
                               uint8_t defenseur, uint8_t attaquant) {
  const int32_t n = taille();
  if (!pointsadjacents(xporte, yporte, xexterieur, yexterieur)) return 0;
  // The edge line both points lie on, the step along it away from the gate, and the step
  // towards the centre.
  int32_t px = 0, py = 0, ix = 0, iy = 0;
  if (xporte == xexterieur && (xporte == 1 || xporte == n)) {
    py = yexterieur - yporte;
    ix = xporte == 1 ? 1 : -1;
  } else if (yporte == yexterieur && (yporte == 1 || yporte == n)) {
    px = xexterieur - xporte;
    iy = yporte == 1 ? 1 : -1;
  } else {
    return 0;
  }
  auto sur = [&](int32_t a, int32_t b) { return a >= 1 && a <= n && b >= 1 && b <= n; };
  const uint8_t cote = goban[indice(xexterieur + ix, yexterieur + iy)];
  if (cote == defenseur) return 1;
  if (cote == attaquant) return 0;
  for (int32_t k = 1; k <= portee; ++k) {
    const int32_t a = xexterieur + k * px, b = yexterieur + k * py;
    if (!sur(a, b)) break;
    const uint8_t premiere = goban[indice(a, b)];
    if (premiere == defenseur) return 1;
    if (premiere == attaquant) return 0;
    const uint8_t seconde = goban[indice(a + ix, b + iy)];
    if (seconde == defenseur) return 1;
    if (seconde == attaquant) return 0;
  }
  return 0;
}

void extensionhorsregion(TPlateau& goban, const TCarte& carteregion, const TPoint& exterieur,
                         TPoint& extension, uint8_t attaquant, uint8_t defenseur) {
  extension = coupnul;
  TPlateau copie = goban;
  const TInfoChaines entree = infochaines;
  TListeChaine prises;
  const int32_t e = indice(exterieur.x, exterieur.y);
  if (copie[e] == vide)
    jouecoupmajlibertes(prises, copie, exterieur.x, exterieur.y, attaquant, defenseur);
  if (copie[e] == attaquant) {
    const int32_t avant = infochaines[e].libertes;
    TListeChaine libertesliste;
    TCarte vus = cartezero;
    listelibertesdelachaine(copie, libertesliste, vus, exterieur.x, exterieur.y, 0);
    const TInfoChaines base = infochaines;
    for (int32_t k = 1; k <= libertesliste.nombre(); ++k) {
      const TPoint l = libertesliste[k];
      if (carteregion[indice(l.x, l.y)] != 0) continue;
      TCoupDessai essai(prises, copie, l.x, l.y, attaquant, defenseur, &base);
      if (essai.pose() && infochaines[e].libertes > avant) extension = l;
    }
  }
  infochaines = entree;
}

bool pointoeilpossibleregion(const TCarte& carteregion, int32_t x, int32_t y) {
  const int32_t n = taille();
  auto mur = [&](int32_t a, int32_t b) {
    return a >= 1 && a <= n && b >= 1 && b <= n && carteregion[indice(a, b)] == 8;
  };
  if (mur(x + 1, y) || mur(x - 1, y) || mur(x, y + 1) || mur(x, y - 1)) return false;
  const int32_t diagonales = int32_t{mur(x + 1, y + 1)} + int32_t{mur(x + 1, y - 1)} +
                             int32_t{mur(x - 1, y + 1)} + int32_t{mur(x - 1, y - 1)};
  return pointsdubord[indice(x, y)] != 0 ? diagonales == 0 : diagonales < 2;
}

void preparerechercheregion(const TCarte& /*connusmorts*/, TPlateau& goban, uint8_t defenseur,
                            uint8_t attaquant, TListe murs, const TCarte& carteregion,
                            TCarte& cartepointsyeux) {
  const TPlateau avant = goban;
  const TInfoChaines entree = infochaines;

  // 1. The escape points of the walls.
  TListePlateau fuites;
  TCarte vus = cartezero;
  for (int32_t k = 1; k <= murs.nombre(); ++k)
    if (goban[indice(murs[k].x, murs[k].y)] == attaquant)
      coupsfuite(goban, fuites, vus, murs[k].x, murs[k].y, 0);

  // 2. The defender fills those inside the region; a refused stone may stand once its
  // neighbours have been filled, so the refused ones get a second and a third chance.
  TListeChaine prises;
  auto remplit = [&](TListe points, TListePlateau& refuses) {
    int32_t poses = 0;
    refuses.vide();
    for (int32_t k = 1; k <= points.nombre(); ++k) {
      const TPoint p = points[k];
      jouecoupmajlibertes(prises, goban, p.x, p.y, defenseur, attaquant);
      if (goban[indice(p.x, p.y)] == defenseur)
        ++poses;
      else
        refuses.ajoute(p.x, p.y);
    }
    return poses;
  };
  TListePlateau dansregion, refuses1, refuses2, refuses3;
  for (int32_t k = 1; k <= fuites.nombre(); ++k)
    if (carteregion[indice(fuites[k].x, fuites[k].y)] == 1)
      dansregion.ajoute(fuites[k].x, fuites[k].y);
  remplit(dansregion, refuses1);
  if (remplit(refuses1, refuses2) > 0) remplit(refuses2, refuses3);

  // 3. The walls the defender can then take are eye points of its space.
  for (int32_t k = 1; k <= murs.nombre(); ++k) {
    const TPoint m = murs[k];
    const int32_t i = indice(m.x, m.y);
    if (avant[i] != attaquant) continue;
    bool prenable = goban[i] != attaquant || infochaines[i].libertes == 1;
    if (!prenable && infochaines[i].libertes == 2)
      prenable = lecturetactique(goban, m.x, m.y, 4, 3, attaquant, coupnul);
    if (!prenable) continue;
    TCarte chaine = cartezero;
    marquelachaine(avant, chaine, m.x, m.y, 0);
    for (int32_t j = 0; j < 361; ++j)
      if (chaine[j] != 0) cartepointsyeux[j] = 1;
  }
  goban = avant;
  infochaines = entree;
}

void trieregionparyeux(const TPlateau& goban, TListe region, const TCarte& cartepointsyeux,
                       uint8_t defenseur) {
  std::array<int32_t, TListePlateau::capacite + 1> poids{};
  const int32_t n = std::min(region.nombre(), TListePlateau::capacite);
  for (int32_t k = 1; k <= n; ++k) {
    const TListeVoisins& v = tablevoisins[indice(region[k].x, region[k].y)];
    for (int32_t t = 1; t <= v.nombre(); ++t) {
      const int32_t j = indice(v[t].x, v[t].y);
      if (cartepointsyeux[j] == 1 && goban[j] != defenseur) ++poids[static_cast<size_t>(k)];
    }
  }
  trielistecoups(region, std::span<int32_t>(poids.data(), static_cast<size_t>(n) + 1));
}

// ---------------------------------------------------------------------------

namespace {

// Step 6 of the reader: the wall stones (attacker stones of the region touching the outside)
// and the defender chains leaning on a strong attacker chain. 0 when a wall is a dead chain.
bool marquemurs(TRechercheRegion& r, const TCarte& chainesmortes) {
  const TPlateau& goban = *r.goban;
  TCarte& carte = *r.carteregion;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carte[i] != 1) continue;
      bool dehors = false, fort = false;
      pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
        const int32_t j = indice(nx, ny);
        if (carte[j] == 0) dehors = true;
        if (goban[j] == r.attaquant && infochaines[j].libertes > 3) fort = true;
        return false;
      });
      if (goban[i] == r.attaquant && dehors) {
        r.murs.ajoute(x, y);
        marquelachainevaleur(goban, carte, 8, x, y, 0);
        if (chainesmortes[i] == 1) return false;
      } else if (goban[i] == r.defenseur && fort) {
        marquelachainevaleur(goban, carte, 4, x, y, 0);
      }
    }
  return true;
}

// Step 7: the outside point and the class of each gate. False when a gate has no outside
// point or leads to a dead wall chain.
bool classeportes(TRechercheRegion& r, const TCarte& connusmorts, const TCarte& chainesmortes,
                  const TPoint& porte1, const TPoint& porte2) {
  TPlateau& goban = *r.goban;
  TCarte& carte = *r.carteregion;
  const TPoint portes[2] = {porte1, porte2};
  for (int32_t k = 0; k < 2; ++k) {
    TPorte& g = r.portes[static_cast<size_t>(k)];
    g = TPorte{};
    if (!estpoint(portes[k])) continue;
    g.porte = portes[k];
    const TListeVoisins& v = tablevoisins[indice(g.porte.x, g.porte.y)];
    for (int32_t t = 1; t <= v.nombre() && !estpoint(g.exterieur); ++t) {
      const int32_t j = indice(v[t].x, v[t].y);
      if (pointsdubord[j] != 0 && carte[j] == 0) g.exterieur = v[t];
    }
    if (!estpoint(g.exterieur)) return false;
    const TPoint e = g.exterieur;
    const int32_t ie = indice(e.x, e.y);
    if (goban[ie] == r.defenseur) {
      g.classe = connusmorts[ie] != 0 ? portemorte : porteamie;
    } else if (goban[ie] == r.attaquant) {
      g.classe = portebloquable;
      r.murs.ajoute(e.x, e.y);
      marquelachainevaleur(goban, carte, 8, e.x, e.y, 0);
      if (chainesmortes[ie] == 1) return false;
      extensionhorsregion(goban, carte, e, g.extension, r.attaquant, r.defenseur);
    } else if (pierreamielelongdubord(goban, g.porte.x, g.porte.y, e.x, e.y, 4, r.defenseur,
                                      r.attaquant) != 0) {
      g.classe = troisissues(goban, r.defenseur, e.x, e.y) ? porteamie : porteouverte;
    } else {
      g.classe = portebloquable;
      extensionhorsregion(goban, carte, e, g.extension, r.attaquant, r.defenseur);
    }
  }
  return true;
}

// Step 8: a point of interest outside the region counts only next to a weak wall or a gate.
bool interetaccepte(const TRechercheRegion& r, const TPoint& interet) {
  const TCarte& carte = *r.carteregion;
  if (carte[indice(interet.x, interet.y)] != 0) return true;
  bool accepte = false;
  pas::quatrevoisins(interet.x, interet.y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t j = indice(nx, ny);
    if (carte[j] == 8 && infochaines[j].libertes <= 3) accepte = true;
    for (const TPorte& g : r.portes)
      if (estpoint(g.exterieur) && g.exterieur == TPoint{nx, ny}) accepte = true;
    return accepte;
  });
  for (const TPorte& g : r.portes)
    if ((estpoint(g.porte) && g.porte == interet) ||
        (estpoint(g.exterieur) && g.exterieur == interet))
      accepte = true;
  return accepte;
}

// The liberty allowance T and the attacker's width D of the search.
void remplittables(TRechercheRegion& r, int32_t limite) {
  for (int32_t k = 0; k <= 40; ++k) {
    const int32_t moitie = (k + 1) / 2;
    r.libertespermises[static_cast<size_t>(k)] = moitie + (k <= 4 ? 3 : k <= 8 ? 2 : 1);
    r.largeurs[static_cast<size_t>(k)] = std::max(limite + 2 - k, 4);
  }
}

}  // namespace

int32_t vieregionfermee(TPlateau& goban, TPlateau& gobanmursfermes, uint8_t& mursfermesfaits,
                        const TCarte& connusmorts, TCarte& carteregion, const TCarte& chainesmortes,
                        int32_t x, int32_t y, uint8_t premier, const TPoint& ko,
                        const TPoint& interet, uint8_t testseul) {
  // 1, 2.
  if (niveaureel <= 3) return regionnonanalysee;
  const int32_t ici = indice(x, y);
  if (pionsmorts[ici] != 0 && testseul == 0) return regionnonanalysee;
  const int32_t limite = limiteregion();
  TRechercheRegion r;
  r.goban = &goban;
  r.carteregion = &carteregion;
  r.x = x;
  r.y = y;
  r.defenseur = goban[ici];
  r.attaquant = r.defenseur == blanc ? noir : blanc;
  carteregion = cartezero;

  // 3. The region.
  TPoint porte1, porte2;
  uint8_t echec = 0;
  collecteregionfermee(connusmorts, goban, r.region, carteregion, porte1, porte2, x, y, limite,
                       r.attaquant, echec);
  if (echec != 0) return regionnonanalysee;

  // 4. Small enough, and few live attacker stones inside.
  int32_t vides = 0, inclus = 0;
  TCarte comptees = cartezero;
  for (int32_t k = 1; k <= r.region.nombre(); ++k) {
    const TPoint p = r.region[k];
    const int32_t i = indice(p.x, p.y);
    if (goban[i] == vide) ++vides;
    if (goban[i] == r.attaquant && comptees[i] == 0 && connusmorts[i] == 0)
      comptepierreschaine(inclus, goban, comptees, p.x, p.y, 0);
  }
  if (vides > limite || inclus > 3) return regionnonanalysee;

  // 5 - 9. The chain, the walls, the gates, the point of interest, the anchoring.
  marquelachainevaleur(goban, carteregion, 2, x, y, 0);
  if (!marquemurs(r, chainesmortes)) return regionnonanalysee;
  if (!classeportes(r, connusmorts, chainesmortes, porte1, porte2)) return regionnonanalysee;
  if (estpoint(interet) && !interetaccepte(r, interet)) return regionhorsinteret;
  if (mursfermes(goban, gobanmursfermes, mursfermesfaits, connusmorts, carteregion, chainesmortes,
                 r.attaquant, r.defenseur) != 0)
    return regionnonanalysee;

  // 10. The region list rebuilt from the map (pockets and inner attacker chains included).
  r.region.vide();
  inclus = 0;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (carteregion[i] != 1 && carteregion[i] != 4) continue;
      r.region.ajoute(a, b);
      if (goban[i] == r.attaquant && connusmorts[i] == 0) ++inclus;
    }
  if (inclus > 3) return regionnonanalysee;
  for (int32_t k = 1; k <= r.region.nombre(); ++k)
    if (pointoeilpossibleregion(carteregion, r.region[k].x, r.region[k].y))
      r.cartepointsyeux[indice(r.region[k].x, r.region[k].y)] = 1;

  // 11.
  if (pionsmorts[ici] != 0 || testseul != 0) return regionvit;

  // 12, 13. Preparation, first mover and depth limit (the attacker's last move at an odd
  // limit when it starts, the defender's at an even one).
  preparerechercheregion(connusmorts, goban, r.defenseur, r.attaquant, r.murs, carteregion,
                         r.cartepointsyeux);
  remplittables(r, limite);
  trieregionparyeux(goban, r.region, r.cartepointsyeux, r.defenseur);
  r.vitaux[0].nombre = 0;
  const bool attaquantdabord = premier == r.attaquant;
  const bool pair = limite % 2 == 0;
  r.limite = attaquantdabord == pair ? limite - 1 : limite;
  r.plafond = r.limite + 2;
  VERIFIEMOTEUR(r.plafond <= regionfermee::profondeurregionmax, "depth ceiling past the tables");

  // 14 - 16.
  int32_t resultat = 0;
  const uint8_t joueur = attaquantdabord ? r.attaquant : r.defenseur;
  const uint8_t autre = attaquantdabord ? r.defenseur : r.attaquant;
  regionfermee::rechercheregionfermee(r, resultat, 1, joueur, 0, ko, autre);
  if (carteregion[ici] != 2) {
    tracedebug("bug testdeb");
    affichecarteoctetsdebug(carteregion, r.defenseur, goban, "bug testdeb");
    ++compteurdebug;
  }
  noeudslecturelocale += r.noeuds;
  return resultat != 0 ? regionmeurt : regionvit;
}

}  // namespace moteur
