// Liberty and escape collectors. Each is a recursive walk over a chain (or over the chains it
// is allowed to cross); what differs is which neighbours it lists and which it enters.

#include "engine/board/collecteurs.h"

#include "engine/board/chaines.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/remplissages.h"

namespace moteur {

namespace {

// Every stone carries its chain's liberty count in `infochaines`, so any stone of a chain answers
// for the whole chain. Callers test for `vide` before reading it.
inline uint8_t lib(int32_t i) { return infochaines[i].libertes; }

// Calls f(nx, ny, d, i) for each neighbour in walk order that is not yet visited, after
// marking (x, y); returns the board value of (x, y).
template <class F>
inline uint8_t marche(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis,
                      F&& f) {
  // (x, y) is marked before its neighbours are looked at, so no recursive call can come back into
  // it. Each neighbour's mark is read only when its turn comes, so a point entered by an earlier
  // branch of the same walk is skipped.
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0) f(nx, ny, d, i, v);
    return false;
  });
  return v;
}

// The point is marked before it is appended, so a liberty shared by two walked chains is listed
// once. It stays marked even when a full list refuses it.
inline void liste1(TListe liste, TCarte& vus, int32_t i, int32_t nx, int32_t ny) {
  vus[i] = 1;
  liste.ajoute(nx, ny);
}

}  // namespace

void chainesenatarilibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis) {
  // Empty neighbours are listed, and stones of either colour are entered only when their chain has
  // one liberty. For example, a start stone with three liberties next to an enemy chain in atari
  // lists its three liberties, then that chain's single liberty, then the liberties of any chain
  // in atari touching it.
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t) {
    if (goban[i] == vide)
      liste1(liste, vus, i, nx, ny);
    else if (lib(i) == 1)
      chainesenatarilibertes(goban, liste, vus, nx, ny, d);
  });
}

void chainesenatarilibertes2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis) {
  // `siens` is true in every call with a non-zero `depuis`, and in a call with `depuis` 0 only
  // when the start chain is in atari. The empty points it skips stay unmarked, so another chain
  // can still list them.
  const bool siens = depuis != 0 || lib(indice(x, y)) == 1;
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t) {
    if (goban[i] == vide) {
      if (siens) liste1(liste, vus, i, nx, ny);
    } else if (lib(i) == 1) {
      chainesenatarilibertes2(goban, liste, vus, nx, ny, d);
    }
  });
}

void chainelibertesetvoisinsatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                  int32_t y, int32_t depuis) {
  // `v` is the value on the current point, so `goban[i] == v` extends the start chain and any
  // other stone is of the other colour.
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    if (goban[i] == vide)
      liste1(liste, vus, i, nx, ny);
    else if (goban[i] == v)
      chainelibertesetvoisinsatari(goban, liste, vus, nx, ny, d);
    else if (lib(i) == 1)
      chainesenatarilibertes(goban, liste, vus, nx, ny, d);
  });
}

void chainecapturesvoisines(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    // Empty neighbours are neither listed nor marked here. Only the liberties of adjacent enemy
    // chains in atari reach the list, which for such a chain is its one capture point.
    if (goban[i] == vide) return;
    if (goban[i] == v)
      chainecapturesvoisines(goban, liste, vus, nx, ny, d);
    else if (lib(i) == 1)
      listelibertesdelachaine(goban, liste, vus, nx, ny, d);
  });
}

void chainecapturesvoisines2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis) {
  chainecapturesvoisines(goban, liste, vus, x, y, depuis);
}

void chainelibertesvoisinsatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                int32_t y, int32_t depuis) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    if (goban[i] == vide) return;
    if (goban[i] == v)
      chainelibertesvoisinsatari(goban, liste, vus, nx, ny, d);
    else if (lib(i) == 1)
      chainesenatarilibertes(goban, liste, vus, nx, ny, d);
  });
}

void chainelibertesvoisinsatari2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                 int32_t y, int32_t depuis) {
  chainelibertesvoisinsatari(goban, liste, vus, x, y, depuis);
}

void chainelibertesvoisinsunoudeux2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                    int32_t y, int32_t depuis, uint8_t& trouve) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    // `trouve` only goes from 0 to 1. A chain in atari is handed on with the liberties of the
    // atari chains beyond it; a chain with two liberties is handed on with its own two only.
    if (goban[i] == vide) return;
    if (goban[i] == v) {
      chainelibertesvoisinsunoudeux2(goban, liste, vus, nx, ny, d, trouve);
    } else if (lib(i) == 1) {
      trouve = 1;
      chainesenatarilibertes(goban, liste, vus, nx, ny, d);
    } else if (lib(i) == 2) {
      trouve = 1;
      listelibertesdelachaine(goban, liste, vus, nx, ny, d);
    }
  });
}

void chainelibertesvoisinsunoudeux(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                   int32_t y, int32_t depuis) {
  uint8_t trouve = 0;
  chainelibertesvoisinsunoudeux2(goban, liste, vus, x, y, depuis, trouve);
}

void chainesfaibleslibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis) {
  // Any stone whose chain has at most two liberties is entered, whatever its colour, so weak
  // chains touching one another are crossed in one walk.
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t) {
    if (goban[i] == vide)
      liste1(liste, vus, i, nx, ny);
    else if (lib(i) <= 2)
      chainesfaibleslibertes(goban, liste, vus, nx, ny, d);
  });
}

void chainelibertesetvoisinsfaibles2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                     int32_t y, int32_t depuis, uint8_t& trouve) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    if (goban[i] == vide) {
      liste1(liste, vus, i, nx, ny);
    } else if (goban[i] == v) {
      chainelibertesetvoisinsfaibles2(goban, liste, vus, nx, ny, d, trouve);
    } else if (lib(i) <= 2) {
      trouve = 1;
      chainesfaibleslibertes(goban, liste, vus, nx, ny, d);
    }
  });
}

void chainelibertesetvoisinsfaibles(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                    int32_t y, int32_t depuis) {
  uint8_t trouve = 0;
  chainelibertesetvoisinsfaibles2(goban, liste, vus, x, y, depuis, trouve);
}

void chainelibertesetprenables(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                               int32_t y, int32_t depuis) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    // `v` is the colour of the current point, so once the walk enters an enemy chain, that chain's
    // colour becomes the one it extends. The walk thus alternates colours across capturable
    // chains.
    if (goban[i] == vide)
      liste1(liste, vus, i, nx, ny);
    else if (goban[i] == v || lib(i) == 1 || (lib(i) == 2 && pionsmorts[i] != 0))
      chainelibertesetprenables(goban, liste, vus, nx, ny, d);
  });
}

void chainesfaiblesreliees(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                           int32_t depuis) {
  // Only a chain's head stone has a non-zero count, so each chain whose head the walk reaches adds
  // exactly one entry. Empty points are never entered.
  if (infochaines[indice(x, y)].pierres != 0) liste.ajoute(x, y);
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t) {
    if (goban[i] != vide && lib(i) <= 2) chainesfaiblesreliees(goban, liste, vus, nx, ny, d);
  });
}

void coupsfuite(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                int32_t depuis) {
  marche(goban, vus, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
    if (goban[i] == vide) {
      liste1(liste, vus, i, nx, ny);
    } else if (goban[i] == v) {
      coupsfuite(goban, liste, vus, nx, ny, d);
    } else if (lib(i) == 1) {
      // The capture point of the enemy chain in atari. Its stones stay marked, so the chain
      // is handled once; when its liberty is already listed (marked) nothing is found.
      TPoint p;
      chainepremiereliberte(goban, p, vus, nx, ny, d);
      if (p.x != 0) liste1(liste, vus, indice(p.x, p.y), p.x, p.y);
    }
  });
}

void chainesfaiblesmarquelibertes(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                                  int32_t depuis) {
  // `marques` is both the result and the visited map, so a marked liberty is never re-entered.
  // Every walked stone is also left at 1.
  marche(goban, marques, x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t) {
    if (goban[i] == vide)
      marques[i] = 1;
    else if (lib(i) <= 2)
      chainesfaiblesmarquelibertes(goban, marques, nx, ny, d);
  });
}

void chainemarquelibertesetvoisinsfaibles(const TPlateau& goban, TCarte& marques, int32_t x,
                                          int32_t y, int32_t depuis) {
  marche(goban, marques, x, y, depuis,
         [&](int32_t nx, int32_t ny, int32_t d, int32_t i, uint8_t v) {
           if (goban[i] == vide)
             marques[i] = 1;
           else if (goban[i] == v)
             chainemarquelibertesetvoisinsfaibles(goban, marques, nx, ny, d);
           else if (lib(i) <= 2)
             chainesfaiblesmarquelibertes(goban, marques, nx, ny, d);
         });
}

void remplitcoupsfuite(TPlateau& goban, int32_t x, int32_t y, uint8_t couleur, uint8_t ennemi) {
  static TListeChaine candidats, captures;
  static TCarte vus;
  candidats.vide();
  // The map is reset on each call because coupsfuite skips whatever is already marked.
  vus = cartezero;
  // All candidates are collected before any stone is played, so the walk reads the unchanged
  // board. The moves then go in list order, each on the board and table left by the previous ones.
  // One that lands on an occupied point, or is a suicide, changes nothing.
  coupsfuite(goban, candidats, vus, x, y, 0);
  for (int32_t k = 1; k <= candidats.nombre(); ++k)
    jouecoupmajlibertes(captures, goban, candidats[k].x, candidats[k].y, couleur, ennemi);
}

}  // namespace moteur
