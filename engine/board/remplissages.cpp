// Flood fills over one chain. The walks are recursive (depth at most 361); those that stop
// early let each pending level return as soon as it sees the result set.

#include "engine/board/remplissages.h"

#include "engine/board/pas.h"

namespace moteur {

// Each stone is marked and appended on entry, so it is listed once. Empty neighbours are marked as
// they are counted, so a liberty shared by two stones adds 1 only once. For example, two
// side-by-side stones in open space give 6: each has three free neighbours besides the other, and
// none are shared.
void chaineetlibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                      int32_t depuis, int32_t& libertes) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  liste.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // A point already marked is either a stone already entered or a liberty already counted; going
    // on would count it twice or loop forever.
    if (vus[i] != 0) return false;
    if (goban[i] == vide) {
      vus[i] = 1;
      ++libertes;
    } else if (goban[i] == v) {
      chaineetlibertes(goban, liste, vus, nx, ny, d, libertes);
    }
    return false;
  });
}

namespace {

// The three single-liberty walks differ only in what they count; `pierres` counts every
// stone entered, `vivantes` the stones not judged dead (with the 1000 marker).
struct Seuleliberte {
  // The board, the liberty slot and the visited map are shared by every level of the recursion;
  // each optional counter below is touched only when its pointer is set.
  const TPlateau& goban;
  TPoint& liberte;
  TCarte& vus;
  // The wrappers below use aggregate initialisation, so any counter they do not pass stays nullptr
  // and is never counted.
  int32_t* pierres = nullptr;
  int32_t* vivantes = nullptr;
  uint8_t* atari = nullptr;

  // The first empty neighbour goes into `liberte`. A later one writes the 1000 marker and stops
  // only the level that found it. Pending levels keep walking, so stones are still entered, and
  // further empties hit the marker branch again.
  void marche(int32_t x, int32_t y, int32_t depuis) {
    const int32_t ici = indice(x, y);
    vus[ici] = 1;
    if (pierres) ++*pierres;
    // Only stones whose pionsmorts entry is 0 are counted; a second liberty overwrites the count
    // with 1000, and later stones push it above that.
    if (vivantes && pionsmorts[ici] == 0) ++*vivantes;
    const uint8_t v = goban[ici];
    pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
      const int32_t i = indice(nx, ny);
      if (vus[i] != 0) return false;
      const uint8_t w = goban[i];
      if (w == vide) {
        vus[i] = 1;
        // Any non-zero x counts as a liberty already found, whether a point or the 1000 marker. If
        // the caller left x set, the very first liberty would be taken as a second.
        if (liberte.x != 0) {
          // A second liberty: this level stops; the pending ones go on.
          if (vivantes)
            *vivantes = 1000;
          else
            liberte.x = 1000;
          return true;
        }
        liberte = TPoint{nx, ny};
      } else if (w == v) {
        marche(nx, ny, d);
      } else if (atari && infochaines[i].libertes == 1) {
        *atari = 1;
      }
      return false;
    });
  }
};

}  // namespace

void chaineseuleliberte(const TPlateau& goban, TPoint& liberte, TCarte& vus, int32_t x, int32_t y,
                        int32_t depuis) {
  Seuleliberte{goban, liberte, vus}.marche(x, y, depuis);
}

void chaineseulelibertetaille(int32_t& pierres, const TPlateau& goban, TPoint& liberte, TCarte& vus,
                              int32_t x, int32_t y, int32_t depuis) {
  Seuleliberte{goban, liberte, vus, &pierres}.marche(x, y, depuis);
}

void chaineseulelibertevivantes(const TPlateau& goban, TPoint& liberte, int32_t& compte,
                                TCarte& vus, int32_t x, int32_t y, int32_t depuis, uint8_t& atari) {
  Seuleliberte{goban, liberte, vus, nullptr, &compte, &atari}.marche(x, y, depuis);
}

// The test after marking means that, once two liberties are known, a stone reached later is marked
// but not counted. Each lambda returns libertes > 1 after its recursive call, so the whole walk
// unwinds at the second liberty. A lone stone with 4 liberties ends with pierres 1 and libertes 2.
void chaineatarietpierres(int32_t& pierres, const TPlateau& goban, int32_t& libertes, TCarte& vus,
                          int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  // If the caller passes libertes already above 1, the start stone is marked and nothing is
  // counted.
  if (libertes > 1) return;
  ++pierres;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == vide) {
        vus[i] = 1;
        ++libertes;
      } else if (goban[i] == v) {
        chaineatarietpierres(pierres, goban, libertes, vus, nx, ny, d);
      }
    }
    return libertes > 1;
  });
}

// The caller clears compteur. Once it passes 1, every level's lambda returns true, so the
// recursion unwinds without walking the rest of the chain.
void chaineplusduneliberterec(const TPlateau& goban, int32_t& compteur, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == vide) {
        vus[i] = 1;
        ++compteur;
      } else if (goban[i] == v) {
        chaineplusduneliberterec(goban, compteur, vus, nx, ny, d);
      }
    }
    return compteur > 1;
  });
}

bool chaineplusduneliberte(const TPlateau& goban, int32_t x, int32_t y) {
  // A fresh zeroed map for each call keeps earlier walks from hiding stones or liberties.
  TCarte vus = cartezero;
  int32_t compteur = 0;
  chaineplusduneliberterec(goban, compteur, vus, x, y, 0);
  return compteur > 1;
}

// Empty neighbours are not marked visited. The lambda returns liberte.x != 0, so the first empty
// found, in x + 1, x - 1, y + 1, y - 1 order, stops every pending level.
void chainepremiereliberte(const TPlateau& goban, TPoint& liberte, TCarte& vus, int32_t x,
                           int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == vide)
        liberte = TPoint{nx, ny};
      else if (goban[i] == v)
        chainepremiereliberte(goban, liberte, vus, nx, ny, d);
    }
    return liberte.x != 0;
  });
}

void premierelibertedelachaine(const TPlateau& goban, int32_t& outx, int32_t& outy, int32_t x,
                               int32_t y) {
  TCarte vus = cartezero;
  TPoint liberte;
  chainepremiereliberte(goban, liberte, vus, x, y, 0);
  outx = liberte.x;
  outy = liberte.y;
}

namespace {

// Sets `drapeau` to 1 at the first enemy neighbour whose liberty byte is at the threshold
// (1: in atari, 2: weak).
void voisinfaible(const TPlateau& goban, uint8_t seuil, int32_t& drapeau, TCarte& vus, int32_t x,
                  int32_t y, int32_t depuis) {
  // Same-valued neighbours are walked. Every other neighbour, empty or stone, is marked once, so
  // an enemy chain touching several stones is tested once per stone it touches.
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == v) {
        voisinfaible(goban, seuil, drapeau, vus, nx, ny, d);
      } else {
        vus[i] = 1;
        // pas::libertesauseuil decides from the chain-table byte and the threshold passed by the
        // wrapper; empty points never set the flag.
        if (goban[i] != vide && pas::libertesauseuil(infochaines[i].libertes, seuil)) drapeau = 1;
      }
    }
    return drapeau == 1;
  });
}

}  // namespace

void chainesansvoisinatarirec(const TPlateau& goban, int32_t& drapeau, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis) {
  // Threshold 1. The caller clears drapeau and owns the map; a flag already at 1 stops the walk at
  // its first neighbour.
  voisinfaible(goban, 1, drapeau, vus, x, y, depuis);
}

bool chainesansvoisinatari(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t drapeau = 0;
  voisinfaible(goban, 1, drapeau, vus, x, y, 0);
  return drapeau == 0;
}

bool chainesansvoisinfaible(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t drapeau = 0;
  voisinfaible(goban, 2, drapeau, vus, x, y, 0);
  return drapeau == 0;
}

namespace {

// Enemy stones are marked once listed, so one touching several chain stones appears once. With
// marquevides false, empty points stay 0 in the caller's map, which matters when that map is
// reused for a later walk.
void ennemisadjacents(const TPlateau& goban, TListe liste, TCarte& vus, bool marquevides, int32_t x,
                      int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    const uint8_t w = goban[i];
    if (w == v) {
      ennemisadjacents(goban, liste, vus, marquevides, nx, ny, d);
    } else if (w == vide) {
      if (marquevides) vus[i] = 1;
    } else {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    }
    return false;
  });
}

}  // namespace

void chaineennemisadjacents(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis) {
  ennemisadjacents(goban, liste, vus, true, x, y, depuis);
}

void chaineennemisadjacents2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis) {
  ennemisadjacents(goban, liste, vus, false, x, y, depuis);
}

// Only enemy stones in atari by the chain table are marked and listed; other enemy stones and
// empties stay unmarked and may be looked at again from other chain stones.
void chaineennemisenatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                          int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    const uint8_t w = goban[i];
    if (w == v) {
      chaineennemisenatari(goban, liste, vus, nx, ny, d);
    } else if (w != vide && infochaines[i].libertes == 1) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    }
    return false;
  });
}

// Every non-chain neighbour is marked, and nothing stops early, so the list always holds the whole
// chain whatever `atari` becomes.
void chainepierresetvoisinatari(const TPlateau& goban, int32_t& atari, TListe liste, TCarte& vus,
                                int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  liste.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    const uint8_t w = goban[i];
    if (w == v) {
      chainepierresetvoisinatari(goban, atari, liste, vus, nx, ny, d);
    } else {
      vus[i] = 1;
      if (w != vide && infochaines[i].libertes == 1) atari = 1;
    }
    return false;
  });
}

namespace {

// pas::quatrevoisins is given no arrival direction, so the visited map alone keeps the walk from
// going back. Once `sort` is set, every level returns, and the list may hold only part of the
// chain.
void sortdelacarte(const TPlateau& goban, TListe liste, TCarte& vus, const TCarte& region,
                   bool& sort, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  liste.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == v) {
        sortdelacarte(goban, liste, vus, region, sort, nx, ny);
      } else {
        vus[i] = 1;
        // Empty points and enemy stones are both tested against `region`; stones of the chain
        // itself are never tested.
        if (region[i] == 0) sort = true;
      }
    }
    return sort;
  });
}

}  // namespace

bool chainesortdelacarte(const TPlateau& goban, TListe liste, TCarte& vus, const TCarte& region,
                         int32_t x, int32_t y, int32_t /*inutilise*/) {
  bool sort = false;
  sortdelacarte(goban, liste, vus, region, sort, x, y);
  return sort;
}

namespace {

// Same-colour neighbours are followed before marks are checked, so marks on the chain's own stones
// are never reported. Marked neighbours are left unmarked in `vus`, and nothing stops early.
void touchemarque(const TPlateau& goban, TCarte& vus, const TCarte& marques, uint8_t& touche,
                  int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == v)
      touchemarque(goban, vus, marques, touche, nx, ny, d);
    else if (marques[i] != 0)
      touche = 1;
    else if (goban[i] == vide)
      vus[i] = 1;
    return false;
  });
}

void touchemarque2(const TPlateau& goban, TCarte& vus, const TCarte& marques, bool& touche,
                   int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // Here the mark is checked first, on every neighbour, visited or of the chain's own colour, so
    // a marked chain stone beside another counts; the result then stops each pending level.
    if (marques[i] != 0) {
      touche = true;
      return true;
    }
    if (vus[i] == 0 && goban[i] == v) touchemarque2(goban, vus, marques, touche, nx, ny, d);
    return touche;
  });
}

}  // namespace

uint8_t chainetouchemarque(const TPlateau& goban, TCarte& vus, const TCarte& marques, int32_t x,
                           int32_t y) {
  uint8_t touche = 0;
  touchemarque(goban, vus, marques, touche, x, y, 0);
  return touche;
}

bool chainetouchemarque2(const TPlateau& goban, TCarte& vus, const TCarte& marques, int32_t x,
                         int32_t y) {
  bool touche = false;
  touchemarque2(goban, vus, marques, touche, x, y, 0);
  return touche;
}

void chainemarquepierreslibertes(uint8_t couleur, const TPlateau& goban, TCarte& marques,
                                 uint8_t valeur, int32_t x, int32_t y, int32_t depuis) {
  // The start point is overwritten even if already marked; the recursion below refuses any point
  // holding a non-zero value, including values left by an earlier call.
  if (valeur == 0) return;  // the marks are the visited map: 0 would never end
  marques[indice(x, y)] = valeur;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (marques[i] != 0) return false;
    if (goban[i] == vide)
      marques[i] = valeur;
    else if (goban[i] == couleur)
      chainemarquepierreslibertes(couleur, goban, marques, valeur, nx, ny, d);
    return false;
  });
}

void chainemarquepierreslibertes1(uint8_t couleur, const TPlateau& goban, TCarte& marques,
                                  int32_t x, int32_t y, int32_t depuis) {
  chainemarquepierreslibertes(couleur, goban, marques, 1, x, y, depuis);
}

namespace {

void plusduneliberte(const TPlateau& goban, uint8_t couleur, TCarte& vus, int32_t& compteur,
                     int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  // The walk follows `couleur` rather than the start point's value. An empty (x, y) can thus be
  // tested as if a stone of `couleur` stood there: its own empties and the liberties of touching
  // friendly chains are counted. The start point is marked first, so it is not counted as its own
  // liberty.
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) {
      if (goban[i] == vide) {
        vus[i] = 1;
        ++compteur;
      } else if (goban[i] == couleur) {
        plusduneliberte(goban, couleur, vus, compteur, nx, ny, d);
      }
    }
    return compteur > 1;
  });
}

}  // namespace

// For example, an empty point with one empty neighbour beside a friendly chain that has another
// liberty elsewhere gives compteur 2 and true.
bool pointplusduneliberte(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t compteur = 0;
  plusduneliberte(goban, couleur, vus, compteur, x, y, 0);
  return compteur > 1;
}

namespace {

// The chain walk of chaineatarisansissue: the last empty neighbour met stays in `liberte`
// (empty points are not marked); an enemy chain in atari sets `capture`.
void atarisansissue(const TPlateau& goban, TCarte& vus, TPoint& liberte, bool& capture, int32_t x,
                    int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    const uint8_t w = goban[i];
    // Empty neighbours are not marked, so `liberte` ends as the last empty met. For a chain truly
    // in atari, that is its single liberty, met from every stone touching it.
    if (w == vide)
      liberte = TPoint{nx, ny};
    else if (w == v)
      atarisansissue(goban, vus, liberte, capture, nx, ny, d);
    else if (infochaines[i].libertes == 1)
      capture = true;
    return false;
  });
}

}  // namespace

bool chaineatarisansissue(const TPlateau& goban, TCarte& vus, TPoint& liberte, TPoint& second,
                          int32_t x, int32_t y) {
  liberte.x = 0;
  second.x = 0;
  // The outputs are cleared first, so every false return leaves liberte.x and second.x at 0.
  if (infochaines[indice(x, y)].libertes != 1) return false;
  bool capture = false;
  atarisansissue(goban, vus, liberte, capture, x, y, 0);
  // No empty found means the board holds no liberty although the chain table says one; either case
  // makes the function report false.
  if (capture || liberte.x == 0) {
    liberte.x = 0;
    return false;
  }
  const uint8_t v = goban[indice(x, y)];
  const TListeVoisins& voisins = tablevoisins[indice(liberte.x, liberte.y)];
  // Neighbour lists are indexed from 1 to nombre. Only the start point (x, y) is skipped; any
  // other stone of its value beside the liberty fails the test.
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint p = voisins[k];
    if (p.x == x && p.y == y) continue;
    const int32_t i = indice(p.x, p.y);
    bool echec = false;
    // For example, if the liberty touches (x, y), one empty point and two enemy stones with two or
    // more liberties each, then second becomes that empty point and the result is true. A second
    // empty point would fail instead.
    if (goban[i] == vide) {
      if (second.x != 0)
        echec = true;
      else
        second = p;
    } else if (goban[i] == v || infochaines[i].libertes == 1) {
      echec = true;
    }
    if (echec) {
      liberte.x = 0;
      second.x = 0;
      return false;
    }
  }
  return true;
}

// The recursion goes only through empty points; bordering stones are marked but not entered, so
// they block later walks that share this map.
void zonevideetbordure(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == vide)
      zonevideetbordure(goban, vus, nx, ny, d);
    else
      vus[i] = 1;
    return false;
  });
}

}  // namespace moteur
