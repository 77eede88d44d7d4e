#pragma once
// Play routines for boards whose chain table is not kept (copies inside readings and
// criteria, the replay of the game record), the Atari Go plays (the game ends at the first
// capture, nothing is removed) and the classification of a move by what it does to the
// adjacent enemy chains.
//
// A refused move leaves the point empty and everything else unchanged; callers read the board
// at (x, y). On an occupied point every routine does nothing. Capture lists are bounded: a
// move whose captures would not fit in the caller's list is refused like a suicide.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Puts a stone of `couleur`, takes off the enemy chains left without liberties into
// `captures`; refuses a suicide, the filling of an eye of one own chain and the filling of one
// of two eyes shared by two own chains. The chain table is not used.
void jouecoupsansinfochaines(TListe captures, TPlateau& goban, int32_t x, int32_t y,
                             uint8_t couleur, uint8_t ennemi);
// The same without the eye rules (suicide only): the replay of the game record. A pass (0, 0),
// or any point off the board, changes nothing.
void rejouecoupdelapartie(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                          uint8_t ennemi);
// As rejouecoupdelapartie; an enemy chain left with one liberty has that liberty appended to
// `ataris` (once per adjacent direction it was met from). A chain of more than 30 stones that
// is not in the chain table is taken for one with two liberties. A suicide also puts the atari
// list back.
void jouecoupetlisteatari(TListe captures, TListe ataris, int32_t inutilise, TPlateau& goban,
                          int32_t x, int32_t y, uint8_t couleur, uint8_t ennemi);
// Atari Go: puts the stone and keeps `infochaines` current, removes nothing; `prise` := 1 when
// an adjacent enemy chain was in atari (it is left on the board with liberty byte 0). A stone
// without liberties is not put.
void jouecoupatarigo(uint8_t& prise, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                     uint8_t ennemi);
// The same, refusing a capturing move (prise := 1, nothing put).
void jouecoupatarigosansprise(uint8_t& prise, TPlateau& goban, int32_t x, int32_t y,
                              uint8_t couleur, uint8_t ennemi);
// Classifies a move without removing anything: 1 it captures (the stone stays); 2 it puts an
// enemy chain in atari whose last liberty is unmarked in `carte` or more than one line away
// from the move; -1 it fills an own eye (refused); 0 otherwise. A suicide or own-eye filling
// leaves the point empty.
void testecoupataricarte(int32_t& resultat, const TCarte& carte, TPlateau& goban, int32_t x,
                         int32_t y, uint8_t couleur, uint8_t ennemi);
// The same without the map: 2 when the enemy chain's last liberty is not next to the move.
void testecoupatari(int32_t& resultat, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                    uint8_t ennemi);

// Workers: chain walks in the order x + 1, x - 1, y + 1, y - 1, never back the way they came.

// Appends the chain's stones to `captures` until a stone with an empty neighbour is met
// (looked for in the order x + 1, y - 1, x - 1, y + 1): then `arret` := 1.
void chainesansliberte(const TPlateau& goban, TCarte& vus, TListe captures, int32_t x, int32_t y,
                       int32_t depuis, int32_t& arret);
// `trouve` := 1 at the first stone of the chain with an empty neighbour.
void chaineauneliberte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis,
                       int32_t& trouve);
// Counts the chain's liberties up to 2 (stops beyond 1); the first one goes to `sortie`.
void libertesjusquadeux(const TPlateau& goban, TPoint& sortie, int32_t& nombre, TCarte& vus,
                        int32_t x, int32_t y, int32_t depuis);
// As libertesjusquadeux, appending every stone to `captures`; a chain of more than 30 stones
// that is not in `infochaines` sets `nombre` to 2.
void collecteenchaineetliberte(TListe captures, const TPlateau& goban, TPoint& sortie,
                               int32_t& nombre, TCarte& vus, int32_t x, int32_t y, int32_t depuis);
// Whether (x, y) is one of two eyes shared by the chains marked in carte1 and carte2: every
// neighbour is marked, and so are all the neighbours of one empty diagonal point.
bool testoeilendeuxchaines(const TPlateau& goban, int32_t x, int32_t y, const TCarte& carte1,
                           const TCarte& carte2);

}  // namespace moteur
