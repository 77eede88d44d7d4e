#pragma once
// The 19 x 19 pattern bases of the first moves. For each count of black and white stones the
// executable carries two sorted tables of position keys: the exact position just after a good
// move ("<code>BASE1919CLE") and a coarser description of it, the mover's stones with the enemy
// stones touching them and the mover's framework on the third-line key points
// ("<code>BASE1919CLEMOYO"); code = 100 x black stones + white stones after the move. At the
// root of an early 19 x 19 position each computer candidate whose resulting position is in a
// table becomes a book move: one hit is played at once, several restrict the search to them.
//
// The tables are read through the reader of the position bases (engine/atarigo/bases.h), one
// at a time into `clesbase1919`, and released after each consultation.

#include <cstdint>
#include <string>

#include "engine/board/types.h"

namespace moteur {

// Whether the counts after the computer's move (b black, w white stones) have tables: 1..14
// black and 1..6 white, and from 10 black stones on at least b - 8 white ones.
bool fenetrebase1919(int32_t noirs, int32_t blancs);

// The name of a table, in capitals: "503BASE1919CLE", or "503BASE1919CLEMOYO" for the moyo key.
std::string nombase1919(int32_t noirs, int32_t blancs, bool moyo);

// Loads the named table into `clesbase1919` (keys in entries 1..n) and returns n; -1 when the
// table is missing or refused (a size that is not a multiple of 4, keys not strictly
// ascending), which is traced and leaves `clesbase1919` empty.
int32_t chargebase1919(const std::string& nom);
// Releases `clesbase1919`.
void liberebase1919();

// The moyo key of a position for the side `couleur` to move, with its moyo owner map
// `cartemoyo` (0 white, 1 black, 2 neutral): the XOR of the keys of the side's stones, of the
// enemy stones that touch them outside the side's framework and of the third-line key points
// that the framework holds, minimised (signed) over the eight symmetries of the board.
void clemoyo(int32_t& cle, uint8_t couleur, const TPlateau& goban, const TCarte& cartemoyo);

// True when the computer's candidate (x, y), with the position `plateauapres` after its move,
// is left out of both lookups: a first- or second-line move with no computer stone near it
// that neither kills nor saves anything.
bool exclusbase1919(const TPlateau& plateauapres, int32_t x, int32_t y);

// The consultation for the computer's candidates on `goban` (`pointscandidatsordi` and their
// records in `analysesparpointordi`). A hit gets 1001 in `bonus`, joins `candidats` and sets
// `coupbasetrouve` and `coupspecialtrouve`; a single hit becomes `coupchoisi`, several mark
// every other point in `marques`. Leaves the last table loaded: the caller releases it.
void consultebase1919(TPoint& coupchoisi, TCarte& marques, const TPlateau& goban, TListe candidats,
                      TCarteEntiers& bonus);

}  // namespace moteur
