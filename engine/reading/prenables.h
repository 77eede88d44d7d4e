#pragma once
// Whole-board verdicts from the chain readings: the capturable-chain pass, which rebuilds
// `pionsmorts` from the capture/escape reading, with its liberty count that ignores liberties
// shared only by two strong opposing chains; the simpler escape detection with its own
// whole-board pass; the dead flags around a trial move; and the small chain collectors of the
// dead-stone passes.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Capturable-chain pass and collectors.

// Clears `pionsmorts` and flags every chain that the capture/escape reading captures; chains
// of `couleur` (the colour that moved last) are read with the attacker to move. Chains with
// more than `largeur` real liberties are not read. Writes `infochainessauvees`; board and
// `infochaines` are left as they were.
void marquechainesprenables(TPlateau& goban, int32_t profondeur, int32_t largeur, uint8_t couleur);
// Fills `infochainessauvees`: the chain table of the position in which every empty point
// shared only by one strong black and one strong white chain is filled.
void libertesreelles(const TPlateau& goban);
// 1 in `cartenullelecture` on the black stones and in `marquesvoisinsfaibles` on the white
// stones where `carte` is set. Nothing is cleared.
void reportemarquesparcouleur(const TPlateau& goban, const TCarte& carte);
// Floods from (x, y) through stones of either colour whose chains have at most `limite`
// liberties (the start always), listing each chain met once, by its head stone.
void chainesfaiblesconnexes(const TPlateau& goban, TListe liste, int32_t inutilise, TCarte& vus,
                            int32_t x, int32_t y, int32_t depuis, int32_t limite);
// Collects, within the square window of half-size `rayon` around (x, y), the chains reached
// through empty points and chains of at most `limite` liberties: those of the start colour
// flagged dead and, when mode < 1, those of the other colour not flagged. Each chain is marked
// whole in `sortie` and listed once.
void chaineszonefenetre(TCarte& sortie, TListe liste, int32_t inutilise, const TPlateau& goban,
                        int32_t mode, int32_t rayon, int32_t limite, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Escape detection (1000 = cannot escape).

// Rebuilds `pionsmorts` from the escape detection of every chain with at most `largeur`
// liberties; `couleur` moved last (2: none) and its chains in atari are dead at once.
void detectfuitechaines(TPlateau& goban, int32_t profondeur, int32_t largeur, uint8_t couleur);
// Runs the detection with the chain to move first (depart 1) or after an opponent's move
// (depart 2), on the chain's liberty list and the chain map (its stones).
void lancedetectfuite(TListe libertes, TCarte& chaine, TPlateau& goban, uint8_t& adverse,
                      uint8_t& couleurchaine, int32_t& verdict, int32_t depart, int32_t profondeur,
                      int32_t largeur);
// The detection of the chain on (x, y) with the opponent to move first.
void detectfuiteadverse(TPlateau& goban, uint8_t& adverse, uint8_t& couleurchaine, int32_t& verdict,
                        int32_t x, int32_t y, int32_t profondeur, int32_t largeur);
// True when two of the listed liberties refuse a stone of `adverse` (played in turn on a copy
// of the board) before any of them captures.
bool deuxlibertesinjouables(TListe libertes, const TPlateau& goban, uint8_t& adverse,
                            uint8_t& couleurchaine);

// Brings `pionsmorts` up to date around a trial move on (x, y): the moved chain, the enemy
// chains it puts in atari and every chain of at most `maxlibs` liberties in the window of
// half-size `rayon` (and first the point (px, py) when px is not 0) are judged again with the
// escape detection. `change` is 1 when a flag was set or cleared. The board comes back as it was.
void analysechaine(TPlateau& goban, int32_t& change, int32_t profondeur, int32_t mode,
                   int32_t rayon, int32_t maxlibs, int32_t py, int32_t px, int32_t y, int32_t x);

}  // namespace moteur
