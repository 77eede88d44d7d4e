#pragma once
// Liberties and move lists of a linked chain: the points where the owner of a chain under
// attack may play. The walks follow solid contact and diagonals that hold, never jumps or
// edge shapes. The visited map belongs to the caller, cleared before the first call; a walk
// marks every stone it enters and every point it lists, so a point enters a list at most once
// per visited map. Lists carry their capacity: a full list refuses further points. The board
// and the engine tables are only read; the start point must hold a stone.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The liberties of the linked chain of (x, y).
void libertesdelachaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y);

// Liberties, and the last liberty of every adjacent enemy chain in atari (and of the chains
// in atari touching that one).
void coupsfuitechaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y);

// Liberties, and the liberties of every adjacent enemy chain that can be taken: in atari, or
// with two liberties and flagged dead, and of the capturable chains beyond it.
void coupsfuitechaineliee2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y);

// Liberties into `liste`; into `ataris` every enemy stone next to the chain whose chain is in
// atari, once for each own stone next to it.
void libertesetatarisvoisins(const TPlateau& goban, TListe liste, TListe ataris, TCarte& vus,
                             int32_t x, int32_t y);

// The defender's candidates: liberties, both liberties of every adjacent enemy chain with two,
// and the last liberty of every adjacent enemy chain in atari.
void coupsdefensechaineliee(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y);

// The same list taking at most maxsauts - sauts diagonal links from the start chain (callers
// pass sauts 1 and maxsauts 2: one diagonal link).
void coupsdefensechaineliee2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t sauts, int32_t maxsauts);

// Counts into `compteur` the liberties of the chain of (x, y) and of the chains diagonally
// linked to it (one diagonal step), stopping at `limite`; a linked chain that alone reaches the
// limit settles the count. The caller sets compteur and saut to 0 and clears `vus`.
void comptelibertesjusqua(const TPlateau& goban, TCarte& vus, int32_t& compteur, int32_t saut,
                          int32_t limite, int32_t x, int32_t y);

}  // namespace moteur
