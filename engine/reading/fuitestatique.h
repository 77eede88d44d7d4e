#pragma once
// Static escape and two-eye tests. The capture reading does not search a chain that is already
// physically safe: after every defender move it asks `generecoupscapture` whether the chain's
// group (the chain and the chains joined to it by safe diagonals) has two eyes, a large
// enclosed eye space or, while `autorisesurvie` is set, a large region of controlled points.
// No search: a fixed number of walks over the group, its liberties and the board.
//
// Both tests change the board and `infochaines` inside one call (lost attacker chains taken
// off, defender stones on their capture points, key points filled for a pairing test) and
// give both back before they return; `pionsmorts` is not changed. Not re-entrant.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Why a defender's move failed, as `generecoupscapture` reports it.
inline constexpr int32_t categorieaucune = 0;
inline constexpr int32_t categoriegroupe = 1;      // the move is part of the group
inline constexpr int32_t categorienonreliant = 2;  // the move does not connect
inline constexpr int32_t categorieprocheoeil = 4;  // part of the group, next to one of its eyes

// True when the chain on (x0, y0) is safe. (mx, my) is the defender's last move, (0, 0) for
// none. `score` orders the defender's moves (100 per proven eye, 50 per eye that depends on two
// points, 4 per enclosed region...), `categorie` tells why a move failed. `regions` is the
// region map A of the capture reading (positive where the territory count gave a value).
bool generecoupscapture(TPlateau& goban, int32_t& x0, int32_t& y0, int32_t& mx, int32_t& my,
                        int32_t& score, int32_t& categorie, const TCarte& regions);

// 1 when the chain's group has two eyes by the eye predicates alone, else 0.
int32_t deuxyeuxstatiques(TPlateau& goban, int32_t& x, int32_t& y);

// The switched-off variant: always 0, the board is not read.
int32_t deuxyeuxstatiquesinactif(TPlateau& goban, int32_t& x, int32_t& y);

}  // namespace moteur
