// Wall closing with link points. The steps decide on the board as it stood when they began
// and write their collections afterwards (the diagonal closures and the first-line closure
// work in place, as in the plain wall closing). Collections use TCollecteMurs, which has room
// for every point of the board, so no collected point is ever lost.

#include "engine/board/mursliens.h"

#include <algorithm>
#include <bit>

#include "engine/board/etat.h"
#include "engine/board/extension.h"
#include "engine/board/influence.h"
#include "engine/board/liens.h"
#include "engine/board/murs.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

struct Vue {
  const TPlateau& g;
  uint8_t operator()(int32_t x, int32_t y) const { return g[indice(x, y)]; }
};

uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }

bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

}  // namespace

void retirepierresisoleescarte(TCarte& levees, TPlateau& goban, uint8_t couleur) {
  // Static so that the whole-board storage is not zeroed at each call; only emptied.
  static TListeCoords<361> liste;
  liste.vide();
  retirepierresisoleesbord(liste, liste.capacite, goban, couleur);
  for (int32_t k = 1; k <= liste.nombre(); ++k) levees[indice(liste[k].x, liste[k].y)] = 1;
}

uint8_t diagonalesolide(const TPlateau& goban, int32_t danger, TPoint p1, TPoint p2, TPoint s1,
                        TPoint s2) {
  const int32_t i1 = indice(s1.x, s1.y), i2 = indice(s2.x, s2.y);
  if (infochaines[i1].libertes <= 2 || infochaines[i2].libertes <= 2) return 0;
  static TCarte vus;
  static TListeChaine liste;
  for (const TPoint s : {s1, s2}) {
    const int32_t is = indice(s.x, s.y);
    const int32_t libs = infochaines[is].libertes;
    if (libs > danger) continue;
    const uint8_t c = goban[is];
    const uint8_t o = c == noir ? blanc : noir;
    const int32_t seuil = libs >= 4 ? 2 : 3;
    vus = cartezero;
    vus[indice(p1.x, p1.y)] = vus[indice(p2.x, p2.y)] = 1;
    liste.vide();
    listelibertesparinfochaines(goban, liste, vus, s.x, s.y, 0);
    int32_t solides = 0;
    // Every listed point is walked: the liberties, and the stones of the colour whose
    // liberty byte differs (stones grown onto the board since the chain table was made).
    for (int32_t k = 1; k <= liste.nombre(); ++k) {
      const TPoint q = liste[k];
      const TListeVoisins& v = tablevoisins[indice(q.x, q.y)];
      int32_t somme = 0, vides = 0, adverses = 0;
      bool mauvaise = false;
      for (int32_t m = 1; m <= v.nombre(); ++m) {
        const TPoint n = v[m];
        if (n == p1 || n == p2) continue;
        const int32_t j = indice(n.x, n.y);
        const int32_t l = infochaines[j].libertes;
        if (goban[j] == vide) {
          ++somme;
          if (++vides >= 2) mauvaise = true;
        } else if (goban[j] == c) {
          somme += l - 1;
          if (l == 1) mauvaise = true;
        } else if (goban[j] == o) {
          if (l >= 3) mauvaise = true;
          adverses += l - 1;
          if (adverses > 1) mauvaise = true;
        }
        if (somme >= seuil) {
          const bool derniere = m == v.nombre();
          if (!mauvaise && (derniere || !jouablesansatari(goban, c, q.x, q.y))) return 1;
          ++solides;
          break;
        }
      }
    }
    if (solides < 2) return 0;
  }
  return 1;
}

void motifsvidesentouresliberte(uint8_t prudent, TPlateau& goban, const TCarte& L, uint8_t couleur,
                                uint8_t adversaire) {
  const int32_t n = taille();
  const Vue p{goban};
  auto l = [&](int32_t x, int32_t y) { return L[indice(x, y)]; };
  TCollecteMurs collecte;

  // Empty pairs along a row; the danger level grows with the opponent stones beside them.
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 1; y <= n - 1; ++y) {
      if (p(x, y) != vide || p(x, y + 1) != vide) continue;
      int32_t t = 2, decalage = 0;
      if (p(x - 1, y) == adversaire || p(x + 1, y) == adversaire) {
        t = 3;
        decalage = 1;
      }
      if (p(x - 1, y + 1) == adversaire || p(x + 1, y + 1) == adversaire) {
        if (t == 3) {
          t = 4;
        } else {
          t = 3;
          decalage = 0;
        }
      }
      const bool a = l(x + 1, y) >= 2 && l(x - 1, y + 1) >= 2;
      const bool b = l(x + 1, y + 1) >= 2 && l(x - 1, y) >= 2;
      const TPoint p1{x, y}, p2{x, y + 1};
      if ((a && b) || (a && diagonalesolide(goban, t, p1, p2, {x + 1, y}, {x - 1, y + 1})) ||
          (b && diagonalesolide(goban, t, p1, p2, {x + 1, y + 1}, {x - 1, y}))) {
        collecte.ajoute(x, y + decalage);
      } else if (t == 2 && y + 2 <= n && p(x, y + 2) == vide && p(x - 1, y + 2) != adversaire &&
                 p(x + 1, y + 2) != adversaire && l(x - 1, y + 1) > 2 && l(x + 1, y + 1) > 2) {
        collecte.ajoute(x, y + 1);
      }
    }
  // The same along a column.
  for (int32_t y = 2; y <= n - 1; ++y)
    for (int32_t x = 1; x <= n - 1; ++x) {
      if (p(x, y) != vide || p(x + 1, y) != vide) continue;
      int32_t t = 2, decalage = 0;
      if (p(x, y - 1) == adversaire || p(x, y + 1) == adversaire) {
        t = 3;
        decalage = 1;
      }
      if (p(x + 1, y - 1) == adversaire || p(x + 1, y + 1) == adversaire) {
        if (t == 3) {
          t = 4;
        } else {
          t = 3;
          decalage = 0;
        }
      }
      const bool a = l(x, y + 1) >= 2 && l(x + 1, y - 1) >= 2;
      const bool b = l(x + 1, y + 1) >= 2 && l(x, y - 1) >= 2;
      const TPoint p1{x, y}, p2{x + 1, y};
      if ((a && b) || (a && diagonalesolide(goban, t, p1, p2, {x, y + 1}, {x + 1, y - 1})) ||
          (b && diagonalesolide(goban, t, p1, p2, {x + 1, y + 1}, {x, y - 1}))) {
        collecte.ajoute(x + decalage, y);
      } else if (t == 2 && x + 2 <= n && p(x + 2, y) == vide && p(x + 2, y - 1) != adversaire &&
                 p(x + 2, y + 1) != adversaire && l(x + 1, y - 1) > 2 && l(x + 1, y + 1) > 2) {
        collecte.ajoute(x + 1, y);
      }
    }

  // First-line points under strong stones of the colour.
  const auto premiereligne = [&](auto bord, auto dessus) {
    for (int32_t t = 1; t <= n - 1; ++t) {
      const TPoint a = bord(t), b = bord(t + 1), da = dessus(t), db = dessus(t + 1);
      if (p(a.x, a.y) != vide || p(b.x, b.y) != vide) continue;
      if (p(da.x, da.y) == adversaire || p(db.x, db.y) == adversaire) continue;
      if (l(da.x, da.y) > 2) collecte.ajoute(a.x, a.y);
      if (l(db.x, db.y) > 2) collecte.ajoute(b.x, b.y);
    }
  };
  // clang-format off
  premiereligne([](int32_t t) { return TPoint{1, t}; }, [](int32_t t) { return TPoint{2, t}; });
  premiereligne([n](int32_t t) { return TPoint{n, t}; },
                [n](int32_t t) { return TPoint{n - 1, t}; });
  premiereligne([](int32_t t) { return TPoint{t, 1}; }, [](int32_t t) { return TPoint{t, 2}; });
  premiereligne([n](int32_t t) { return TPoint{t, n}; },
                [n](int32_t t) { return TPoint{t, n - 1}; });
  // clang-format on

  fermediagonales(goban, couleur, adversaire);
  collecte.ecrit(prudent, goban, couleur);
}

void fermetrousunissues(uint8_t prudent, const TPlateau& E, TPlateau& goban, uint8_t couleur,
                        uint8_t adversaire) {
  const int32_t n = taille();
  const Vue p{goban};
  TCollecteMurs collecte;
  const auto fort = [&](int32_t x, int32_t y) { return p(x, y) == couleur && libertes(x, y) > 2; };
  // One side empty with three ways out for the opponent on the entry board, the other side
  // not the colour. When both sides are empty either may be the open one, so the test reads
  // the same in every orientation of the board.
  const auto ouvert = [&](TPoint a, TPoint b) {
    const uint8_t va = p(a.x, a.y), vb = p(b.x, b.y);
    if (va == vide && vb != couleur && troisissues(E, adversaire, a.x, a.y)) return true;
    return vb == vide && va != couleur && troisissues(E, adversaire, b.x, b.y);
  };
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      if (p(x, y) != vide) continue;
      if ((fort(x - 1, y) && fort(x + 1, y) && ouvert({x, y + 1}, {x, y - 1})) ||
          (fort(x, y - 1) && fort(x, y + 1) && ouvert({x - 1, y}, {x + 1, y})))
        collecte.ajoute(x, y);
    }
  collecte.ecrit(prudent, goban, couleur);
}

void fermetroisiemelignesolide(uint8_t prudent, TPlateau& goban, uint8_t couleur,
                               uint8_t adversaire) {
  const Vue p{goban};
  TCollecteMurs collecte;
  // Only stones of chains with more than two liberties hold the edge.
  collectetroisiemeligne(
      goban, adversaire,
      [&](int32_t x, int32_t y) { return p(x, y) == couleur && libertes(x, y) > 2; }, collecte);
  collecte.ecrit(prudent, goban, couleur);
}

void remplitparinfluence(TPlateau& goban, uint8_t couleur, int32_t rayon) {
  static TCarteEntiers carte;
  carte = cartenulleentiers;
  diffusioninfluence(goban, carte, rayon);
  diffusionbords(goban, carte);
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || carte[i] == 0) continue;
      const uint8_t c = carte[i] > 0 ? noir : blanc;
      if (c == couleur && !voisinpasdecouleur(goban, couleur, x, y)) continue;
      goban[i] = c;
    }
}

uint8_t lignefermee(const TPlateau& E, int32_t x, int32_t y, uint8_t parrangees, uint8_t couleur,
                    uint8_t adversaire) {
  for (const int32_t sens : {1, -1}) {
    bool acceptable = false;
    bool bloque = false;
    for (int32_t k = 1; k <= 3 && !acceptable && !bloque; ++k) {
      const int32_t a = parrangees ? x : x + sens * k;
      const int32_t b = parrangees ? y + sens * k : y;
      if (!surplateau(a, b)) {
        acceptable = true;  // the edge, reached without closing or blocking
        break;
      }
      const uint8_t v = E[indice(a, b)];
      if (v == adversaire) return 0;
      if (v == couleur) {
        acceptable = true;
        break;
      }
      const TPoint cotes[2] = {parrangees ? TPoint{a - 1, b} : TPoint{a, b - 1},
                               parrangees ? TPoint{a + 1, b} : TPoint{a, b + 1}};
      bool ami = false, ennemi = false;
      for (const TPoint c : cotes) {
        if (!surplateau(c.x, c.y)) continue;
        if (E[indice(c.x, c.y)] == couleur) ami = true;
        if (E[indice(c.x, c.y)] == adversaire) ennemi = true;
      }
      if (ami)
        acceptable = true;
      else if (ennemi)
        bloque = true;
      // The walk reached the edge: this point is the last one on the board that way.
      if (!acceptable && !bloque &&
          !surplateau(parrangees ? x : a + sens, parrangees ? b + sens : y))
        acceptable = true;
    }
    if (!acceptable) return 0;
  }
  return 1;
}

uint8_t coupeentregroupes(const TPlateau& E, const TCarte& L, int32_t x, int32_t y,
                          uint8_t adversaire) {
  // Along the surrounding points in table order, the answer is 1 exactly when there are two
  // runs of opponent stones or more and some other point is marked in L: wherever that point
  // falls, two runs then start before it, or one before and one after, or two after. So one
  // pass gathers both as bit masks.
  const TVoisinsIndices& h = tablehuitvoisinsindices[indice(x, y)];
  uint32_t adverses = 0, marques = 0;
  for (int32_t k = 0; k < h.nombre; ++k) {
    const int32_t i = h.i[static_cast<size_t>(k)];
    adverses |= static_cast<uint32_t>(E[i] == adversaire) << k;
    marques |= static_cast<uint32_t>(L[i] != 0) << k;
  }
  const int32_t series = std::popcount(adverses & ~(adverses << 1));
  return series >= 2 && (marques & ~adverses) != 0 ? 1 : 0;
}

uint8_t pointdecoupe(TPlateau& E, const TCarte& L, int32_t x, int32_t y, uint8_t adversaire,
                     uint8_t couleur) {
  static TCarte carte;
  const TListeVoisins8& h = tablehuitvoisins[indice(x, y)];
  TListeVoisins8 series, V, K;
  bool dansserie = false;
  for (int32_t k = 1; k <= h.nombre(); ++k) {
    const int32_t i = indice(h[k].x, h[k].y);
    if (E[i] == adversaire) {
      if (!dansserie) series.ajoute(h[k].x, h[k].y);
      dansserie = true;
    } else {
      dansserie = false;
      if (E[i] == vide) V.ajoute(h[k].x, h[k].y);
    }
  }
  if (series.nombre() < 2) return 0;

  uint8_t reponse = 0;
  const int32_t ici = indice(x, y);
  for (int32_t k = 1; k <= V.nombre(); ++k) E[indice(V[k].x, V[k].y)] = adversaire;
  [&] {
    // Which runs would the opponent join through (x, y) and the empty points around it?
    E[ici] = adversaire;
    carte = cartezero;
    marquelachaine(E, carte, x, y, 0);
    E[ici] = couleur;
    TListeVoisins8 gardees;
    for (int32_t k = 1; k <= series.nombre(); ++k)
      if (carte[indice(series[k].x, series[k].y)] != 0) gardees.ajoute(series[k].x, series[k].y);
    if (gardees.nombre() < 2) return;
    const TPoint premiere = gardees[1];
    auto separees = [&] {
      carte = cartezero;
      marquelachaine(E, carte, premiere.x, premiere.y, 0);
      for (int32_t k = 2; k <= gardees.nombre(); ++k)
        if (carte[indice(gardees[k].x, gardees[k].y)] == 0) return true;
      return false;
    };
    if (separees()) {
      reponse = 1;
      return;
    }
    if (V.nombre() <= 1) return;
    for (int32_t k = 1; k <= V.nombre(); ++k)
      if (voisinmarque2(L, V[k].x, V[k].y)) K.ajoute(V[k].x, V[k].y);
    if (K.nombre() <= 1) return;
    TListeVoisins8 separants;
    for (int32_t k = 1; k <= K.nombre(); ++k) {
      if (k == K.nombre() && separants.nombre() == 0) break;
      const int32_t i = indice(K[k].x, K[k].y);
      E[i] = couleur;
      const bool separe = separees();
      E[i] = adversaire;
      if (!separe) continue;
      if (separants.nombre() >= 1) {
        bool voisin = false;
        for (int32_t m = 1; m <= separants.nombre(); ++m) {
          const TPoint s = separants[m];
          if ((s.x == K[k].x && (s.y - K[k].y == 1 || K[k].y - s.y == 1)) ||
              (s.y == K[k].y && (s.x - K[k].x == 1 || K[k].x - s.x == 1)))
            voisin = true;
        }
        if (!voisin) {
          reponse = 1;
          return;
        }
      }
      separants.ajoute(K[k].x, K[k].y);
    }
  }();
  for (int32_t k = 1; k <= V.nombre(); ++k) E[indice(V[k].x, V[k].y)] = vide;
  return reponse;
}

void fermeturemursavecliaisons(TCarte& sortie, const TCarte& marques, uint8_t prudent,
                               TPlateau& goban, uint8_t couleur, uint8_t adversaire, uint8_t camp,
                               int32_t& nombre) {
  static TPlateau E, C;
  static TInfoChaines sauvees;
  static TCarte L, D;
  const int32_t n = taille();
  E = goban;
  sauvees = infochaines;
  L = cartezero;
  D = cartezero;

  // 1.-2. Marked stones off; the colour's liberties noted and its strong stones grown.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (marques[i] != 0) {
        goban[i] = vide;
        if (E[i] == couleur) D[i] = 1;
      } else if (E[i] == couleur) {
        L[i] = std::max<uint8_t>(infochaines[i].libertes, 1);
        if (L[i] > 2 && seuilstatutchaine <= 0) {
          if (x >= 3 && x <= n - 2 && y >= 3 && y <= n - 2)
            etendpierre(goban, couleur, x, y);
          else
            etendpierrebord(goban, couleur, x, y);
        }
      }
    }

  // 3.-8. The wall-closing steps.
  retirepierresisoleescarte(D, goban, couleur);
  if (seuilstatutchaine <= 0 && n > 9) fermetrousdeux(goban, couleur);
  motifsvidesentouresliberte(prudent, goban, L, couleur, adversaire);
  if (camp == couleur)
    fermetrousunissues(prudent, E, goban, couleur, adversaire);
  else
    fermetrousun(prudent, goban, couleur);
  if (seuilstatutchaine > 0) {
    fermetroisiemelignesolide(prudent, goban, couleur, adversaire);
  } else {
    fermequatriemeligne(prudent, goban, couleur, adversaire);
    fermetroisiemeligne(prudent, goban, couleur, adversaire);
  }
  bloquepremiereligne(goban, couleur, adversaire);
  if (prudent != 0) fermebordpremiereligne(goban, couleur);

  // 9. The opponent claims the points next to its stones (barriers for this step only).
  if (seuilstatutchaine <= 0 && n > 9) {
    if (seuilstatutchaine == -1) remplitparinfluence(goban, couleur, 5);
    C = goban;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if (C[indice(x, y)] == vide && voisindecouleur(C, adversaire, x, y))
          goban[indice(x, y)] = adversaire;
    for (int32_t balayage = 0; balayage < 2; ++balayage) {
      C = goban;
      bool change = false;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t i = indice(x, y);
          if (C[i] != vide) continue;
          if (voisindecouleur(C, adversaire, x, y)) {
            goban[i] = adversaire;
            change = true;
          } else if (voisindecouleur(C, couleur, x, y) &&
                     voisinpasdecouleur(goban, couleur, x, y)) {
            goban[i] = couleur;
          }
        }
      if (!change) break;
    }
  }

  // 10.-11. The chain table back; lifted stones back; the opponent's own stones only. The
  // steps above write only on the board, and a point left as it entered keeps its value here,
  // so the points off the board need no pass.
  infochaines = sauvees;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (D[i] != 0) goban[i] = couleur;
      if (E[i] == adversaire && marques[i] != 0) goban[i] = adversaire;
      if (E[i] != adversaire && goban[i] == adversaire) goban[i] = vide;
    }

  // 12. Bent gaps of the colour's walls.
  C = goban;
  const Vue c{C};
  // Only the eight neighbours of inner points are read: all on the board.
  auto tient = [&](int32_t x, int32_t y) { return c(x, y) == couleur; };
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      if (c(x, y) != vide) continue;
      const bool rangee = !(tient(x - 1, y) || tient(x + 1, y)) &&
                          (tient(x - 1, y + 1) || tient(x, y + 1) || tient(x + 1, y + 1)) &&
                          (tient(x - 1, y - 1) || tient(x, y - 1) || tient(x + 1, y - 1));
      const bool colonne = !(tient(x, y - 1) || tient(x, y + 1)) &&
                           (tient(x + 1, y - 1) || tient(x + 1, y) || tient(x + 1, y + 1)) &&
                           (tient(x - 1, y - 1) || tient(x - 1, y) || tient(x - 1, y + 1));
      bool prise = (rangee && lignefermee(E, x, y, 1, couleur, adversaire)) ||
                   (colonne && lignefermee(E, x, y, 0, couleur, adversaire));
      if (!prise) {
        const bool videx = c(x - 1, y) == vide || c(x + 1, y) == vide;
        const bool videy = c(x, y - 1) == vide || c(x, y + 1) == vide;
        const bool sansadverse = c(x - 1, y) != adversaire && c(x + 1, y) != adversaire &&
                                 c(x, y - 1) != adversaire && c(x, y + 1) != adversaire;
        const auto coude = [&] {
          for (const int32_t dx : {1, -1})
            for (const int32_t dy : {1, -1})
              if (c(x + dx, y) == vide && c(x, y + dy) == vide && c(x - dx, y) == couleur &&
                  c(x, y - dy) == couleur && c(x + dx, y + dy) == couleur)
                return true;
          return false;
        };
        prise = videx && videy && sansadverse && coude() &&
                lignefermee(E, x, y, 1, couleur, adversaire) &&
                lignefermee(E, x, y, 0, couleur, adversaire);
      }
      if (prise && voisinliedecouleurnonmarque(E, marques, x, y, couleur) != 0 &&
          voisinliedecouleurnonmarque(E, marques, x, y, adversaire) == 0)
        goban[indice(x, y)] = couleur;
    }

  // 13. Link points.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || E[i] != vide || infochaines[i].libertes != 0) continue;
      if (coupeentregroupes(E, L, x, y, adversaire) == 0) continue;
      E[i] = couleur;
      infochaines[i].libertes = 2;
      if (pionlieaunemarque2(E, L, x, y) != 0 && jouablesansatari(E, adversaire, x, y) &&
          pointdecoupe(E, L, x, y, adversaire, couleur) != 0) {
        sortie[i] = 1;
        if (nombre == 0)
          nombre = 1;
        else if (fenetrecontientun(E, sortie, 2, x, y))
          ++nombre;
      }
      E[i] = vide;
      infochaines[i].libertes = 0;
    }
}

}  // namespace moteur
