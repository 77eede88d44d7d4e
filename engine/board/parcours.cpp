// Chain walks and region marks. Each walk is a small recursion over the step rule of
// pas.h; the recursion depth is at most the 361 points of the board.

#include "engine/board/parcours.h"

#include "engine/board/pas.h"

namespace moteur {

namespace {

inline uint8_t valeur(const TPlateau& goban, int32_t x, int32_t y) { return goban[indice(x, y)]; }

// The visit test is carte == 0, so any point already nonzero in carte is a wall, even one of
// colour c. Callers that want the whole chain start from a cleared map, as testoeilpossible does
// with cartezero.
void marque(const TPlateau& g, TCarte& carte, uint8_t c, int32_t x, int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && g[i] == c) marque(g, carte, c, nx, ny, d);
    return false;
  });
}

// Same walk as marque, but with the pas::voisins step rule in place of voisinsrapide.
void marque2(const TPlateau& g, TCarte& carte, uint8_t c, int32_t x, int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && g[i] == c) marque2(g, carte, c, nx, ny, d);
    return false;
  });
}

// A neighbour already holding v is a wall. Any other mark on a colour-c point, zero or not, is
// overwritten with v, so marking with 3 a chain that holds 1 turns every 1 into 3.
void marquevaleur(const TPlateau& g, TCarte& carte, uint8_t v, uint8_t c, int32_t x, int32_t y,
                  int32_t depuis) {
  carte[indice(x, y)] = v;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] != v && g[i] == c) marquevaleur(g, carte, v, c, nx, ny, d);
    return false;
  });
}

// Only `bit` is set and tested, so the other bits of each cell survive. With bit 4, a cell holding
// 1 becomes 5, and a cell holding 4 or 5 stops the walk.
void marquebit(const TPlateau& g, TCarte& carte, uint8_t bit, uint8_t c, int32_t x, int32_t y,
               int32_t depuis) {
  carte[indice(x, y)] |= bit;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if ((carte[i] & bit) == 0 && g[i] == c) marquebit(g, carte, bit, c, nx, ny, d);
    return false;
  });
}

// The start is marked whatever its own value. A neighbour is entered only when its integer has the
// sign of `signe`; with signe -1, only values below zero are followed. The product is taken in 64
// bits, so v * signe cannot overflow even for the most negative value.
void marquesigne(const TPlateau& g, TCarte& carte, const TCarteEntiers& v, int32_t signe, uint8_t c,
                 int32_t x, int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && g[i] == c && static_cast<int64_t>(v[i]) * signe > 0)
      marquesigne(g, carte, v, signe, c, nx, ny, d);
    return false;
  });
}

// Walks only through marked points: a colour-c neighbour with a zero cell is a wall, so the
// clearing stops where the earlier marking stopped.
void demarque(const TPlateau& g, TCarte& carte, uint8_t c, int32_t x, int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 0;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] != 0 && g[i] == c) demarque(g, carte, c, nx, ny, d);
    return false;
  });
}

// Clears the start whatever it holds, then follows only cells holding exactly 1, so points marked
// 2 or more stay and stop the walk. The count, when asked for, includes the start and is added to
// the caller's value.
void demarquesiun(const TPlateau& g, TCarte& carte, uint8_t c, int32_t* nombre, int32_t x,
                  int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 0;
  if (nombre) ++*nombre;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 1 && g[i] == c) demarquesiun(g, carte, c, nombre, nx, ny, d);
    return false;
  });
}

// Adds to `nombre` rather than setting it, so the caller starts it at zero, as
// nombrepierresdelachaine does.
void comptepierres(int32_t& nombre, const TPlateau& g, TCarte& carte, uint8_t c, int32_t x,
                   int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  ++nombre;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && g[i] == c) comptepierres(nombre, g, carte, c, nx, ny, d);
    return false;
  });
}

// The chain gets 1, and each non-c neighbour of it, empty or opponent, gets 2 once. A point
// already marked 1 or 2 is neither re-entered nor changed, so a point first seen as contour keeps
// 2.
void chaineetcontour(const TPlateau& g, TCarte& carte, uint8_t c, int32_t x, int32_t y,
                     int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] != 0) return false;
    if (g[i] == c)
      chaineetcontour(g, carte, c, nx, ny, d);
    else
      carte[i] = 2;
    return false;
  });
}

// The liberty lister shared by listelibertesdelachaine and its colour variant: enters the
// stones of colour c, marks and appends each empty neighbour once.
void libertes(const TPlateau& g, TListe liste, TCarte& vus, uint8_t c, int32_t x, int32_t y,
              int32_t depuis) {
  // Each liberty is marked in vus when it is listed, so a liberty shared by several stones is
  // appended once. The start is entered whatever its own value, which lets the colour variant
  // follow a colour other than the start's.
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == vide) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    } else if (g[i] == c) {
      libertes(g, liste, vus, c, nx, ny, d);
    }
    return false;
  });
}

// Enters colour-c stones whose chain-table liberty byte equals `lib`. It lists a neighbour whose
// byte is 0, or a colour-c stone whose byte differs; with lib 2, a c stone with byte 3 is listed,
// not entered. Other stones are neither listed nor marked.
void parinfochaines(const TPlateau& g, TListe liste, TCarte& vus, uint8_t c, uint8_t lib, int32_t x,
                    int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == c && infochaines[i].libertes == lib) {
      parinfochaines(g, liste, vus, c, lib, nx, ny, d);
    } else if (infochaines[i].libertes == 0 || g[i] == c) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    }
    return false;
  });
}

// Each non-c neighbour lands in exactly one list: empty ones in `libs`, any other value in
// `ennemis`. Because of vus, an enemy stone touching three stones of the chain is listed once.
void libertesetennemis(const TPlateau& g, TListe libs, TListe ennemis, TCarte& vus, uint8_t c,
                       int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == c) {
      libertesetennemis(g, libs, ennemis, vus, c, nx, ny, d);
    } else {
      vus[i] = 1;
      if (g[i] == vide)
        libs.ajoute(nx, ny);
      else
        ennemis.ajoute(nx, ny);
    }
    return false;
  });
}

// `nombre` counts the stones entered and is added to the caller's value; the list takes each empty
// neighbour once.
void libertesetpierres(const TPlateau& g, TListe liste, TCarte& vus, int32_t& nombre, uint8_t c,
                       int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  ++nombre;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == vide) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    } else if (g[i] == c) {
      libertesetpierres(g, liste, vus, nombre, c, nx, ny, d);
    }
    return false;
  });
}

// Liberties listed once; `drapeau` := 0 when an adjacent enemy stone's liberty byte is at
// the threshold (1: in atari, 2: weak).
void libertesettest(uint8_t& drapeau, uint8_t seuil, const TPlateau& g, TListe liste, TCarte& vus,
                    uint8_t c, int32_t x, int32_t y, int32_t depuis) {
  // `drapeau` is only ever cleared, never set. The caller sets it beforehand and reads 0 when any
  // adjacent non-empty stone of another colour passes pas::libertesauseuil. Such stones are not
  // marked in vus, so one stone may be tested several times.
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == vide) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    } else if (g[i] == c) {
      libertesettest(drapeau, seuil, g, liste, vus, c, nx, ny, d);
    } else if (pas::libertesauseuil(infochaines[i].libertes, seuil)) {
      drapeau = 0;
    }
    return false;
  });
}

// When `chaine` is given, each stone entered is also marked 1 there, so one walk gives both the
// liberty count and the chain map.
void comptelibertes(const TPlateau& g, int32_t& nombre, TCarte* chaine, TCarte& vus, uint8_t c,
                    int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  if (chaine) (*chaine)[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == vide) {
      vus[i] = 1;
      ++nombre;
    } else if (g[i] == c) {
      comptelibertes(g, nombre, chaine, vus, c, nx, ny, d);
    }
    return false;
  });
}

// The fast liberty count, one instance per colour so that the colour is a constant.
template <uint8_t C>
void comptelibertesrapiderec(const TPlateau& g, int32_t& nombre, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis) {
  // Same count as comptelibertes, but with C fixed at compile time and the voisinsrapide step
  // rule.
  vus[indice(x, y)] = 1;
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == vide) {
      vus[i] = 1;
      ++nombre;
    } else if (g[i] == C) {
      comptelibertesrapiderec<C>(g, nombre, vus, nx, ny, d);
    }
    return false;
  });
}

// Each stone is marked in vus before it is emptied, so later steps never list removed stones as
// liberties. The list holds only points that were empty before the removal, each once.
void enleve(TPlateau& g, TListe liste, TCarte& vus, uint8_t c, int32_t x, int32_t y,
            int32_t depuis) {
  vus[indice(x, y)] = 1;
  g[indice(x, y)] = vide;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (g[i] == c) {
      enleve(g, liste, vus, c, nx, ny, d);
    } else if (g[i] == vide) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    }
    return false;
  });
}

}  // namespace

// The colour followed is the start's own value, so an empty start marks its whole connected empty
// region. The same holds for the other wrappers below that read `valeur`.
void marquelachaine(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis) {
  marque(goban, carte, valeur(goban, x, y), x, y, depuis);
}

void marquelachaine2(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis) {
  marque2(goban, carte, valeur(goban, x, y), x, y, depuis);
}

void marquelachainevaleur(const TPlateau& goban, TCarte& carte, uint8_t v, int32_t x, int32_t y,
                          int32_t depuis) {
  marquevaleur(goban, carte, v, valeur(goban, x, y), x, y, depuis);
}

void marquelachainebit(const TPlateau& goban, TCarte& carte, uint8_t bit, int32_t x, int32_t y,
                       int32_t depuis) {
  marquebit(goban, carte, bit, valeur(goban, x, y), x, y, depuis);
}

void marquelachainesigne(const TPlateau& goban, TCarte& carte, const TCarteEntiers& valeurs,
                         int32_t x, int32_t y, int32_t signe, int32_t depuis) {
  marquesigne(goban, carte, valeurs, signe, valeur(goban, x, y), x, y, depuis);
}

void demarquelachaine(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis) {
  demarque(goban, carte, valeur(goban, x, y), x, y, depuis);
}

void demarquelachainebis(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                         int32_t depuis) {
  demarque(goban, carte, valeur(goban, x, y), x, y, depuis);
}

void demarquelachainesiun(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                          int32_t depuis) {
  demarquesiun(goban, carte, valeur(goban, x, y), nullptr, x, y, depuis);
}

// The count covers only the cells cleared: the start plus its connected colour-c cells holding
// exactly 1.
void compteetdemarquelachaine(int32_t& nombre, const TPlateau& goban, TCarte& carte, int32_t x,
                              int32_t y, int32_t depuis) {
  demarquesiun(goban, carte, valeur(goban, x, y), &nombre, x, y, depuis);
}

void comptepierreschaine(int32_t& nombre, const TPlateau& goban, TCarte& carte, int32_t x,
                         int32_t y, int32_t depuis) {
  comptepierres(nombre, goban, carte, valeur(goban, x, y), x, y, depuis);
}

// A fresh cleared map per call, so the count covers the whole chain whatever marks the caller
// holds.
int32_t nombrepierresdelachaine(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t nombre = 0;
  comptepierreschaine(nombre, goban, vus, x, y, 0);
  return nombre;
}

void marquechaineetcontour(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                           int32_t depuis) {
  chaineetcontour(goban, carte, valeur(goban, x, y), x, y, depuis);
}

void listelibertesdelachaine(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis) {
  libertes(goban, liste, vus, valeur(goban, x, y), x, y, depuis);
}

void listelibertesdelachainecouleur(const TPlateau& goban, TListe liste, TCarte& vus,
                                    uint8_t couleur, int32_t x, int32_t y, int32_t depuis) {
  libertes(goban, liste, vus, couleur, x, y, depuis);
}

void listelibertesparinfochaines(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                 int32_t y, int32_t depuis) {
  // The threshold is the start's own chain-table byte, so the walk stays on stones reported with
  // the same liberty count.
  parinfochaines(goban, liste, vus, valeur(goban, x, y), infochaines[indice(x, y)].libertes, x, y,
                 depuis);
}

void libertesetvoisinsadverses(const TPlateau& goban, TListe libertes, TListe ennemis, TCarte& vus,
                               int32_t x, int32_t y, int32_t depuis) {
  libertesetennemis(goban, libertes, ennemis, vus, valeur(goban, x, y), x, y, depuis);
}

void libertesetnombredepierres(const TPlateau& goban, TListe liste, TCarte& vus, int32_t& nombre,
                               int32_t x, int32_t y, int32_t depuis) {
  libertesetpierres(goban, liste, vus, nombre, valeur(goban, x, y), x, y, depuis);
}

void libertesettestvoisinatari(uint8_t& drapeau, const TPlateau& goban, TListe liste, TCarte& vus,
                               int32_t x, int32_t y, int32_t depuis) {
  libertesettest(drapeau, 1, goban, liste, vus, valeur(goban, x, y), x, y, depuis);
}

void libertesettestvoisinfaible(uint8_t& drapeau, const TPlateau& goban, TListe liste, TCarte& vus,
                                int32_t x, int32_t y, int32_t depuis) {
  libertesettest(drapeau, 2, goban, liste, vus, valeur(goban, x, y), x, y, depuis);
}

void comptelibertesdelachaine(const TPlateau& goban, int32_t& nombre, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis) {
  comptelibertes(goban, nombre, nullptr, vus, valeur(goban, x, y), x, y, depuis);
}

void comptelibertesetmarquechaine(const TPlateau& goban, int32_t& nombre, TCarte& chaine,
                                  TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  comptelibertes(goban, nombre, &chaine, vus, valeur(goban, x, y), x, y, depuis);
}

// The start is entered whatever it holds; only black neighbours are followed beyond it.
int32_t comptelibertesrapidenoir(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t nombre = 0;
  comptelibertesrapiderec<noir>(goban, nombre, vus, x, y, 0);
  return nombre;
}

int32_t comptelibertesrapideblanc(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t nombre = 0;
  comptelibertesrapiderec<blanc>(goban, nombre, vus, x, y, 0);
  return nombre;
}

int32_t comptelibertesrapide(const TPlateau& goban, int32_t x, int32_t y) {
  switch (valeur(goban, x, y)) {
    case noir: return comptelibertesrapidenoir(goban, x, y);
    case blanc: return comptelibertesrapideblanc(goban, x, y);
    default: {
      // An empty start: the liberties of its empty region are its own points' neighbours,
      // counted the same way as for a chain.
      TCarte vus = cartezero;
      int32_t nombre = 0;
      // comptelibertes tests for empty before it tests the colour, so an empty start never walks
      // on. The result is the number of empty neighbours of (x, y) alone.
      comptelibertes(goban, nombre, nullptr, vus, vide, x, y, 0);
      return nombre;
    }
  }
}

void enlevechaineetlistelibertes(TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                                 int32_t depuis) {
  const uint8_t c = valeur(goban, x, y);
  if (c == vide) return;  // nothing to take off
  enleve(goban, liste, vus, c, x, y, depuis);
}

// Enters points marked 1 in `region`. Each neighbour outside the region, whatever it holds, is
// listed once, so the list is the region's outer boundary.
void listebordduneregion(const TPlateau& goban, TListe liste, TCarte& vus, const TCarte& region,
                         int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (region[i] == 1) {
      listebordduneregion(goban, liste, vus, region, nx, ny, d);
    } else {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    }
    return false;
  });
}

// Follows each point not of `couleur`, whether empty or the other colour, so the zone is bounded
// by couleur stones and by cells already marked.
void marquezonenoncouleur(uint8_t couleur, const TPlateau& goban, TCarte& carte, int32_t x,
                          int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && goban[i] != couleur)
      marquezonenoncouleur(couleur, goban, carte, nx, ny, d);
    return false;
  });
}

void marquezonenoncouleurvaleur(const TPlateau& goban, TCarte& carte, uint8_t couleur, uint8_t v,
                                int32_t x, int32_t y, int32_t depuis) {
  if (v == 0) return;  // would never mark a point visited: refuse rather than loop
  carte[indice(x, y)] = v;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // Any nonzero cell is a wall, including marks of other values, so zones marked with different
    // v stay apart.
    if (carte[i] == 0 && goban[i] != couleur)
      marquezonenoncouleurvaleur(goban, carte, couleur, v, nx, ny, d);
    return false;
  });
}

void marquezonedecouleur(const TPlateau& goban, TCarte& carte, uint8_t couleur, int32_t x,
                         int32_t y, int32_t depuis) {
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] != 0) return false;
    const uint8_t v = goban[i];
    // An empty point belongs when carteterritoire gives it to couleur. A stone belongs when it is
    // couleur and pionsmorts is 0, or of the other colour and marked dead. So a dead opponent
    // stone is crossed, and a dead couleur stone is not.
    const bool dans =
        v == vide ? carteterritoire[i] == couleur : (v == couleur) == (pionsmorts[i] == 0);
    if (dans) marquezonedecouleur(goban, carte, couleur, nx, ny, d);
    return false;
  });
}

void marquezonepositive(const TPlateau& goban, const TCarteEntiers& valeurs, TCarte& carte,
                        int32_t x, int32_t y, int32_t depuis) {
  // The start is marked whatever its value; only neighbours above zero are followed.
  carte[indice(x, y)] = 1;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (carte[i] == 0 && valeurs[i] > 0) marquezonepositive(goban, valeurs, carte, nx, ny, d);
    return false;
  });
}

void transfereregionmarquee(const TPlateau& goban, TCarte& source, TCarte& cible, uint8_t v,
                            int32_t x, int32_t y, int32_t depuis) {
  // Clearing `source` doubles as the visit test: only source cells holding exactly 1 are followed,
  // and each moves once. The start moves whatever it held.
  cible[indice(x, y)] = v;
  source[indice(x, y)] = 0;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (source[indice(nx, ny)] == 1) transfereregionmarquee(goban, source, cible, v, nx, ny, d);
    return false;
  });
}

void marquevoisinageadistance(TCarte& carte, int32_t etape, int32_t maximum, int32_t x, int32_t y,
                              int32_t depuis) {
  carte[indice(x, y)] = 1;
  // With etape 0 and maximum 2, no point more than two steps along the walk from the start is
  // marked. A cell already nonzero is a wall.
  if (etape >= maximum) return;
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (carte[indice(nx, ny)] == 0) marquevoisinageadistance(carte, etape + 1, maximum, nx, ny, d);
    return false;
  });
}

}  // namespace moteur
