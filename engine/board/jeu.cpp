// Play variants without the chain table, Atari Go plays and move classification. They share
// one scheme: put the stone, look at the four neighbours in the order x + 1, x - 1, y + 1,
// y - 1, test each adjacent enemy chain with a fresh visited map in which the played point
// is marked (so no walk enters it), then decide whether the stone stays.

#include "engine/board/jeu.h"

#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"

namespace moteur {

namespace {

// chainesansliberte with a report of a refused append: the walk goes on without listing, so
// that the caller still learns whether the chain has a liberty.
void sansliberte(const TPlateau& goban, TCarte& vus, TListe captures, int32_t x, int32_t y,
                 int32_t depuis, int32_t& arret, bool& deborde) {
  // The liberty test comes before the stone is marked or listed, so the walk halts at the first
  // stone with an empty neighbour. The stones appended before that stay in the list, and the
  // caller drops them by resetting the count. The played point is already the mover's colour, so
  // it never counts as a liberty here.
  const int32_t n = taille();
  const auto libre = [&](int32_t px, int32_t py) { return goban[indice(px, py)] == vide; };
  if ((x < n && libre(x + 1, y)) || (y > 1 && libre(x, y - 1)) || (x > 1 && libre(x - 1, y)) ||
      (y < n && libre(x, y + 1))) {
    arret = 1;
    return;
  }
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  // A full list does not stop the walk: the stone goes unlisted, but the walk goes on, so `arret`
  // still reports a liberty found further on. `deborde` then lets the caller refuse the move.
  if (captures.pleine())
    deborde = true;
  else
    captures.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // Only unvisited stones of the same colour are entered. The callback's result reports that a
    // liberty has been found, so the walk can end there.
    if (vus[i] == 0 && goban[i] == v) sansliberte(goban, vus, captures, nx, ny, d, arret, deborde);
    return arret != 0;
  });
}

void enchaineetliberte(TListe captures, const TPlateau& goban, TPoint& sortie, int32_t& nombre,
                       TCarte& vus, int32_t x, int32_t y, int32_t depuis, bool& deborde) {
  const int32_t ici = indice(x, y);
  // A liberty byte of 0 is taken as a chain not kept in the table. Once 31 stones are listed, such
  // a chain is settled as having two liberties. For example, on a 40-stone chain the walk stops at
  // the 32nd stone with `nombre` = 2, so it is neither captured nor listed as an atari.
  if (captures.nombre() >= 31 && infochaines[ici].libertes == 0) {
    nombre = 2;
    return;
  }
  vus[ici] = 1;
  if (captures.pleine())
    deborde = true;
  else
    captures.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == vide) {
      // The empty point is marked so that a liberty touched by several stones of the chain counts
      // once. For example, two stones both beside (5, 5) add 1, not 2.
      vus[i] = 1;
      if (++nombre == 1) sortie = TPoint{nx, ny};
    } else if (goban[i] == v) {
      enchaineetliberte(captures, goban, sortie, nombre, vus, nx, ny, d, deborde);
    }
    // A second liberty settles the question, because the caller only tells apart 0, 1 and more.
    return nombre > 1;
  });
}

// A fresh visited map with the played point marked.
inline void frais(TCarte& vus, int32_t x, int32_t y) {
  vus = cartezero;
  vus[indice(x, y)] = 1;
}

// Undoes a move whose captures did not fit: the stones taken so far go back, the point is
// emptied, the list is emptied.
void annule(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t ennemi) {
  // The list is 1-based, and every stone in it was taken from the enemy. So all chains removed
  // earlier in the same move go back, not just the last one.
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    goban[indice(captures[k].x, captures[k].y)] = ennemi;
  goban[indice(x, y)] = vide;
  captures.vide();
}

// Step 2 of the plays: takes off the adjacent enemy chains without liberties. `libre` and
// `ennemis` tell whether an empty neighbour or an enemy neighbour was met. False when the
// captures did not fit (the move is then undone).
bool prendennemis(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t ennemi,
                  bool& libre, bool& ennemis) {
  // The map is shared between calls; `frais` resets it before each enemy walk. An enemy chain met
  // from two directions is therefore walked twice, unless the first walk removed it, in which case
  // the later neighbour is empty and counts as `libre`.
  static TCarte vus;
  bool ok = true;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      libre = true;
    } else if (v == ennemi) {
      ennemis = true;
      frais(vus, x, y);
      const int32_t avant = captures.nombre();
      int32_t arret = 0;
      bool deborde = false;
      sansliberte(goban, vus, captures, nx, ny, 0, arret, deborde);
      if (arret != 0) {
        // Element 0 holds the count, so this cuts off the stones listed by a walk that found a
        // liberty. For example, with 3 earlier captures and 2 stones listed, the count goes from 5
        // back to 3.
        captures[0].x = avant;
      } else if (deborde) {
        ok = false;
        // Returning true ends the scan of the remaining neighbours once a capture did not fit.
        return true;
      } else {
        // Only the stones added by this walk are emptied; earlier chains were emptied when they
        // were found.
        for (int32_t k = avant + 1; k <= captures.nombre(); ++k)
          goban[indice(captures[k].x, captures[k].y)] = vide;
      }
    }
    return false;
  });
  if (!ok) annule(captures, goban, x, y, ennemi);
  return ok;
}

bool aunelibertepropre(const TPlateau& goban, int32_t x, int32_t y) {
  static TCarte vus;
  vus = cartezero;
  int32_t trouve = 0;
  chaineauneliberte(goban, vus, x, y, 0, trouve);
  return trouve != 0;
}

// The eye rule, on a point whose neighbours are all own stones, with the point empty: true
// when it is an eye of one own chain or one of two eyes shared by two own chains.
bool estoeil(const TPlateau& goban, int32_t x, int32_t y) {
  static TCarte carte1, carte2;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  carte1 = cartezero;
  // `carte1` marks the chain of the first neighbour. If every other neighbour is in it, the point
  // is an eye of that one chain.
  marquelachaine(goban, carte1, v[1].x, v[1].y, 0);
  int32_t dehors = 0;
  for (int32_t k = 2; k <= v.nombre() && dehors == 0; ++k)
    if (carte1[indice(v[k].x, v[k].y)] == 0) dehors = k;
  if (dehors == 0) return true;
  carte2 = cartezero;
  // Only a second chain is marked. A neighbour from a third chain is in neither map, so
  // `testoeilendeuxchaines` returns false.
  marquelachaine(goban, carte2, v[dehors].x, v[dehors].y, 0);
  return testoeilendeuxchaines(goban, x, y, carte1, carte2);
}

void joue(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur, uint8_t ennemi,
          bool reglesoeil) {
  // The list is emptied first, so an occupied point or a refused move reports no captures.
  captures.vide();
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;
  goban[ici] = couleur;
  bool libre = false, ennemis = false;
  if (!prendennemis(captures, goban, x, y, ennemi, libre, ennemis)) return;
  // An empty neighbour or a capture gives the stone a liberty. It also means not every neighbour
  // is an own stone, so neither the suicide test nor the eye test applies.
  if (libre || captures.nombre() > 0) return;
  // With no empty neighbour and nothing taken, the stone lives only through a liberty of its own
  // chain elsewhere.
  if (!aunelibertepropre(goban, x, y)) {
    goban[ici] = vide;  // suicide
    return;
  }
  // An enemy neighbour rules out an eye. The replay passes `reglesoeil` false and keeps any legal
  // stone.
  if (ennemis || !reglesoeil) return;
  // `estoeil` expects the point empty, so the stone comes off for the test and goes back unless
  // the point is an eye.
  goban[ici] = vide;
  if (!estoeil(goban, x, y)) goban[ici] = couleur;
}

}  // namespace

// ---------------------------------------------------------------------------
// Workers.

void chainesansliberte(const TPlateau& goban, TCarte& vus, TListe captures, int32_t x, int32_t y,
                       int32_t depuis, int32_t& arret) {
  // The overflow report is not passed on; callers learn only `arret`.
  bool deborde = false;
  sansliberte(goban, vus, captures, x, y, depuis, arret, deborde);
}

void chaineauneliberte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis,
                       int32_t& trouve) {
  const int32_t ici = indice(x, y);
  const int32_t n = taille();
  const auto libre = [&](int32_t px, int32_t py) { return goban[indice(px, py)] == vide; };
  if ((x < n && libre(x + 1, y)) || (y > 1 && libre(x, y - 1)) || (x > 1 && libre(x - 1, y)) ||
      (y < n && libre(x, y + 1))) {
    trouve = 1;
    return;
  }
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] == v) chaineauneliberte(goban, vus, nx, ny, d, trouve);
    return trouve != 0;
  });
}

void libertesjusquadeux(const TPlateau& goban, TPoint& sortie, int32_t& nombre, TCarte& vus,
                        int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == vide) {
      vus[i] = 1;
      // The first liberty found is the one reported, following the walk order x + 1, x - 1, y + 1,
      // y - 1.
      if (++nombre == 1) sortie = TPoint{nx, ny};
    } else if (goban[i] == v) {
      libertesjusquadeux(goban, sortie, nombre, vus, nx, ny, d);
    }
    return nombre > 1;
  });
}

void collecteenchaineetliberte(TListe captures, const TPlateau& goban, TPoint& sortie,
                               int32_t& nombre, TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  bool deborde = false;
  enchaineetliberte(captures, goban, sortie, nombre, vus, x, y, depuis, deborde);
}

bool testoeilendeuxchaines(const TPlateau& goban, int32_t x, int32_t y, const TCarte& carte1,
                           const TCarte& carte2) {
  // A point is surrounded when each of its neighbours is marked in at least one of the two chain
  // maps.
  const auto entoure = [&](int32_t px, int32_t py) {
    const TListeVoisins& v = tablevoisins[indice(px, py)];
    for (int32_t k = 1; k <= v.nombre(); ++k) {
      const int32_t i = indice(v[k].x, v[k].y);
      if (carte1[i] == 0 && carte2[i] == 0) return false;
    }
    return true;
  };
  if (!entoure(x, y)) return false;
  const int32_t n = taille();
  const int32_t dx[] = {1, -1, 1, -1}, dy[] = {1, 1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    const int32_t px = x + dx[k], py = y + dy[k];
    if (px < 1 || px > n || py < 1 || py > n || goban[indice(px, py)] != vide) continue;
    // An empty diagonal point surrounded by the same two chains is the second shared eye.
    if (entoure(px, py)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Plays without the chain table.

void jouecoupsansinfochaines(TListe captures, TPlateau& goban, int32_t x, int32_t y,
                             uint8_t couleur, uint8_t ennemi) {
  joue(captures, goban, x, y, couleur, ennemi, true);
}

void rejouecoupdelapartie(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                          uint8_t ennemi) {
  // The record stores a pass as (0, 0): it puts nothing, and no point off the board is read.
  const int32_t n = taille();
  if (x < 1 || x > n || y < 1 || y > n) {
    captures.vide();
    return;
  }
  joue(captures, goban, x, y, couleur, ennemi, false);
}

void jouecoupetlisteatari(TListe captures, TListe ataris, int32_t /*inutilise*/, TPlateau& goban,
                          int32_t x, int32_t y, uint8_t couleur, uint8_t ennemi) {
  captures.vide();
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;
  // The count is kept so that a refused move can cut `ataris` back to it.
  const int32_t atarisavant = ataris.nombre();
  goban[ici] = couleur;
  bool libre = false, ok = true;
  static TCarte vus;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      libre = true;
    } else if (v == ennemi) {
      frais(vus, x, y);
      const int32_t avant = captures.nombre();
      TPoint liberte;
      int32_t nombre = 0;
      bool deborde = false;
      enchaineetliberte(captures, goban, liberte, nombre, vus, nx, ny, 0, deborde);
      if (nombre == 0) {
        // An overflow matters only for a captured chain. A chain with a liberty has its stones
        // dropped from the list at 283 anyway.
        if (deborde) {
          ok = false;
          return true;
        }
        for (int32_t k = avant + 1; k <= captures.nombre(); ++k)
          goban[indice(captures[k].x, captures[k].y)] = vide;
      } else {
        captures[0].x = avant;
        // The liberty is appended once per direction the chain was met from, since each direction
        // walks with a fresh map.
        if (nombre == 1) ataris.ajoute(liberte.x, liberte.y);
      }
    }
    return false;
  });
  if (!ok) {
    annule(captures, goban, x, y, ennemi);
    ataris[0].x = atarisavant;
    return;
  }
  if (libre || captures.nombre() > 0) return;
  if (!aunelibertepropre(goban, x, y)) {
    goban[ici] = vide;
    // With no captures and no empty neighbour, the atari entries added by this refused stone are
    // dropped too.
    ataris[0].x = atarisavant;
  }
}

// ---------------------------------------------------------------------------
// Atari Go plays.

namespace {

void joueatarigo(uint8_t& prise, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                 uint8_t ennemi, bool refuseprise) {
  prise = 0;
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;

  constexpr int32_t plusieurs = -1;
  int32_t e = 0;  // empty neighbours
  int32_t m = 0;  // largest liberty byte of the own neighbours
  int32_t s = 0;  // 0 no own neighbour, plusieurs, or 1 + index of a lone one-stone chain
  bool ennemis = false;
  const TListeVoisins& voisins = tablevoisins[ici];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const int32_t i = indice(voisins[k].x, voisins[k].y);
    const uint8_t v = goban[i];
    const TInfoChaine info = infochaines[i];
    if (v == vide) {
      ++e;
    } else if (v == couleur) {
      if (info.libertes > m) m = info.libertes;
      // `s` keeps 1 + index only when the first own neighbour is a one-stone chain. Any second own
      // neighbour, or a larger chain, gives `plusieurs`. For example, a lone stone at index 40
      // gives 41; a second own neighbour then gives -1.
      s = (s == 0 && info.pierres == 1) ? 1 + i : plusieurs;
    } else {
      ennemis = true;
      if (info.libertes == 1) {
        prise = 1;
        // With `refuseprise`, the stone is never put, and `prise` stays 1.
        if (refuseprise) return;
      }
    }
  }
  const uint8_t le = static_cast<uint8_t>(e);
  if (s == 0) {
    // A lone stone with no empty neighbour next to an enemy has no liberty, so it is not put.
    if (ennemis && e == 0) return;
    goban[ici] = couleur;
    if (ennemis) oteunelibertechainesvoisines(goban, ennemi, x, y);
    infochaines[ici] = TInfoChaine{le, 1};
    return;
  }
  // The point is the last liberty of every own chain next to it, and it adds none of its own, so
  // the stone is refused.
  if (e == 0 && m == 1) return;
  goban[ici] = couleur;
  if (ennemis) oteunelibertechainesvoisines(goban, ennemi, x, y);
  if (s == plusieurs) {
    recalculeinfodelachaine(goban, couleur, x, y);
  } else {
    const int32_t g = s - 1;
    // Two adjacent points share no neighbour, so the new liberties add up exactly, less the played
    // point. For example, e = 2 and an old byte of 3 give 2 + 3 - 1 = 4.
    const uint8_t l = static_cast<uint8_t>(e + infochaines[g].libertes - 1);
    infochaines[g] = TInfoChaine{l, 0};
    infochaines[ici] = TInfoChaine{l, 2};
  }
}

}  // namespace

void jouecoupatarigo(uint8_t& prise, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                     uint8_t ennemi) {
  joueatarigo(prise, goban, x, y, couleur, ennemi, false);
}

void jouecoupatarigosansprise(uint8_t& prise, TPlateau& goban, int32_t x, int32_t y,
                              uint8_t couleur, uint8_t ennemi) {
  joueatarigo(prise, goban, x, y, couleur, ennemi, true);
}

// ---------------------------------------------------------------------------
// Classification.

namespace {

template <class Loin>
void classe(int32_t& resultat, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
            uint8_t ennemi, Loin&& loin) {
  resultat = 0;
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;
  goban[ici] = couleur;
  bool libre = false, ennemis = false;
  static TCarte vus;
  // The scan's result is true only when a walk found a capture, which ends the scan with
  // `resultat` 1.
  const bool capture = pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      libre = true;
    } else if (v == ennemi) {
      ennemis = true;
      frais(vus, x, y);
      TPoint p;
      int32_t nombre = 0;
      libertesjusquadeux(goban, p, nombre, vus, nx, ny, 0);
      if (nombre == 0) {
        resultat = 1;
        return true;
      }
      // The atari mark can still be overridden by a capture found in a later direction.
      if (nombre == 1 && loin(p)) resultat = 2;
    }
    return false;
  });
  if (capture || libre) return;
  // A suicide leaves `resultat` 0 and the point empty.
  if (!aunelibertepropre(goban, x, y)) {
    goban[ici] = vide;
    return;
  }
  if (ennemis) return;
  // The stone comes off for the eye test. An own eye keeps -1 with the point empty; otherwise the
  // stone is put back.
  resultat = -1;
  goban[ici] = vide;
  if (!estoeil(goban, x, y)) {
    resultat = 0;
    goban[ici] = couleur;
  }
}

}  // namespace

void testecoupataricarte(int32_t& resultat, const TCarte& carte, TPlateau& goban, int32_t x,
                         int32_t y, uint8_t couleur, uint8_t ennemi) {
  classe(resultat, goban, x, y, couleur, ennemi, [&](TPoint p) {
    // The 3×3 square around the move counts as near. For example, a liberty at (x + 1, y + 1) that
    // is marked in `carte` does not give 2.
    return carte[indice(p.x, p.y)] == 0 || std::abs(p.x - x) > 1 || std::abs(p.y - y) > 1;
  });
}

void testecoupatari(int32_t& resultat, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                    uint8_t ennemi) {
  // The distance here is summed, so only the four neighbours count as near. For example, a liberty
  // at (x + 1, y + 1) gives 1 + 1 = 2 > 1, and the result is 2.
  classe(resultat, goban, x, y, couleur, ennemi,
         [&](TPoint p) { return std::abs(p.x - x) + std::abs(p.y - y) > 1; });
}

}  // namespace moteur
