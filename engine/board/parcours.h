#pragma once
// Chain walks and region marks: depth-first walks that mark a chain or a region in a map,
// list its liberties, count its stones or collect its enemy neighbours.
//
// Every walk marks its point before it looks at the neighbours, takes them in the order
// x + 1, x - 1, y + 1, y - 1, never steps straight back (came-from code `depuis`: 1 = step to
// x + 1, 3 = to x - 1, 2 = to y + 1, 4 = to y - 1, 0 at the start) and enters only unmarked
// points. Visited maps belong to the caller, cleared from `cartezero`. Lists refuse points
// beyond their capacity. "Start colour" is the board value of the start point.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Calls f(nx, ny, i) for each neighbour of (x, y) in `tablevoisins` order; stops, and returns
// true, as soon as f returns true.
template <class F>
inline bool voisinstable(int32_t x, int32_t y, F&& f) {
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k)
    if (f(voisins[k].x, voisins[k].y, indice(voisins[k].x, voisins[k].y))) return true;
  return false;
}

// 1 on the chain (or empty region) through (x, y).
void marquelachaine(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis);
// The same, testing the bounds on every point.
void marquelachaine2(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis);
// Writes `valeur` on the chain, entering stones whose entry is not yet the value.
void marquelachainevaleur(const TPlateau& goban, TCarte& carte, uint8_t valeur, int32_t x,
                          int32_t y, int32_t depuis);
// ORs `bit` into the chain's entries, entering stones whose entry lacks it.
void marquelachainebit(const TPlateau& goban, TCarte& carte, uint8_t bit, int32_t x, int32_t y,
                       int32_t depuis);
// 1 on the stones of the chain whose int-map value times `signe` is positive.
void marquelachainesigne(const TPlateau& goban, TCarte& carte, const TCarteEntiers& valeurs,
                         int32_t x, int32_t y, int32_t signe, int32_t depuis);
// Clears the chain's non-zero entries (start point included).
void demarquelachaine(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y, int32_t depuis);
void demarquelachainebis(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                         int32_t depuis);
// Clears the chain's entries that are 1.
void demarquelachainesiun(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                          int32_t depuis);
// Clears the chain's entries that are 1 and counts them into `nombre`.
void compteetdemarquelachaine(int32_t& nombre, const TPlateau& goban, TCarte& carte, int32_t x,
                              int32_t y, int32_t depuis);
// 1 on the chain; adds its stones to `nombre`.
void comptepierreschaine(int32_t& nombre, const TPlateau& goban, TCarte& carte, int32_t x,
                         int32_t y, int32_t depuis);
// The number of stones of the chain through (x, y).
int32_t nombrepierresdelachaine(const TPlateau& goban, int32_t x, int32_t y);
// 1 on the chain, 2 on its neighbours of another value (liberties and enemy stones).
void marquechaineetcontour(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y,
                           int32_t depuis);

// 1 on the chain; each liberty marked and appended once.
void listelibertesdelachaine(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis);
// The same over the stones of `couleur` (the start point may be empty).
void listelibertesdelachainecouleur(const TPlateau& goban, TListe liste, TCarte& vus,
                                    uint8_t couleur, int32_t x, int32_t y, int32_t depuis);
// Follows the stones of the start colour whose liberty byte equals the start's; appends once
// each empty neighbour and each stone of the start colour with another liberty byte.
void listelibertesparinfochaines(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                 int32_t y, int32_t depuis);
// Each liberty once into `libertes`, each adjacent enemy stone once into `ennemis`.
void libertesetvoisinsadverses(const TPlateau& goban, TListe libertes, TListe ennemis, TCarte& vus,
                               int32_t x, int32_t y, int32_t depuis);
// Each liberty once; the chain's stones added to `nombre`.
void libertesetnombredepierres(const TPlateau& goban, TListe liste, TCarte& vus, int32_t& nombre,
                               int32_t x, int32_t y, int32_t depuis);
// Each liberty once; `drapeau` := 0 when an adjacent enemy chain is in atari (never set to 1).
void libertesettestvoisinatari(uint8_t& drapeau, const TPlateau& goban, TListe liste, TCarte& vus,
                               int32_t x, int32_t y, int32_t depuis);
// The same with an adjacent enemy chain of at most two liberties.
void libertesettestvoisinfaible(uint8_t& drapeau, const TPlateau& goban, TListe liste, TCarte& vus,
                                int32_t x, int32_t y, int32_t depuis);
// Adds the number of distinct liberties to `nombre` (liberties marked).
void comptelibertesdelachaine(const TPlateau& goban, int32_t& nombre, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis);
// The same, and 1 on the chain in `chaine`.
void comptelibertesetmarquechaine(const TPlateau& goban, int32_t& nombre, TCarte& chaine,
                                  TCarte& vus, int32_t x, int32_t y, int32_t depuis);
// The liberties of the chain through (x, y), on a private map.
int32_t comptelibertesrapide(const TPlateau& goban, int32_t x, int32_t y);
int32_t comptelibertesrapidenoir(const TPlateau& goban, int32_t x, int32_t y);
int32_t comptelibertesrapideblanc(const TPlateau& goban, int32_t x, int32_t y);
// Empties the chain on the board and appends each empty neighbour once (chain table untouched).
void enlevechaineetlistelibertes(TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                                 int32_t depuis);

// Follows the points set to 1 in `region`; appends once each neighbour not set to 1.
void listebordduneregion(const TPlateau& goban, TListe liste, TCarte& vus, const TCarte& region,
                         int32_t x, int32_t y, int32_t depuis);
// 1 on the region of points that do not hold `couleur`.
void marquezonenoncouleur(uint8_t couleur, const TPlateau& goban, TCarte& carte, int32_t x,
                          int32_t y, int32_t depuis);
// Writes `valeur` (not 0) on the region of points not of `couleur` whose entry is 0.
void marquezonenoncouleurvaleur(const TPlateau& goban, TCarte& carte, uint8_t couleur,
                                uint8_t valeur, int32_t x, int32_t y, int32_t depuis);
// 1 on the colour's area: its stones not judged dead, dead enemy stones and the empty points
// that `carteterritoire` gives it.
void marquezonedecouleur(const TPlateau& goban, TCarte& carte, uint8_t couleur, int32_t x,
                         int32_t y, int32_t depuis);
// 1 on the region of points whose int-map value is positive.
void marquezonepositive(const TPlateau& goban, const TCarteEntiers& valeurs, TCarte& carte,
                        int32_t x, int32_t y, int32_t depuis);
// Moves the region set to 1 in `source` into `cible` as `valeur`, clearing the source.
void transfereregionmarquee(const TPlateau& goban, TCarte& source, TCarte& cible, uint8_t valeur,
                            int32_t x, int32_t y, int32_t depuis);
// 1 on the points the walk reaches in at most `maximum` steps (callers pass pas 0).
void marquevoisinageadistance(TCarte& carte, int32_t pas, int32_t maximum, int32_t x, int32_t y,
                              int32_t depuis);

}  // namespace moteur
