#pragma once
// What the move decision plays instead of a pass. When the search ends without a move, a
// stone may still be worth playing: the liberty of one of the computer's chains in atari, or a
// capture that leaves a safe stone. Under area scoring, where filling a neutral point scores,
// a remaining pass becomes a safe neutral fill next to the computer's stones.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Whether the rules accept a stone of `couleur` on (x, y): a point of the board, empty, not
// forbidden by ko (`drapeauxko`), and not a suicide (the stone stays on the board); under
// superko (modes 2 and 3), a computer's stone must not repeat a position of `historiquehash`
// (the point is then marked forbidden).
bool coupjouable(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);

// The rescue of a pass, outside the end-game procedure (`procedurefinpartie` 0): the liberty
// of the largest of the computer's chains in atari that is not flagged dead in
// `pionsmortscritereordi`, else the capture of an enemy chain in atari that leaves the
// capturing stone a second liberty or alone; else (0, 0). Only playable points are answered.
// Leaves `infochaines` rebuilt from the board and `pionsmorts` equal to the computer's
// criteria dead map.
void rattrapagepasse(uint8_t couleur, uint8_t ennemi, const TPlateau& goban, TPoint& coup);

// Under area scoring (`regle` 1, 2 or 6), a pass becomes the first qualifying point of the
// last row that has one: an empty point that `drapeauxko` does not forbid, neutral in both
// owner maps, next to a computer stone, where a computer stone would not be dead (`mortsordi`
// of the point; a refused trial stone is marked there), and that is not a two-liberty gap the
// player could also fill safely (`mortsjoueur`). `ordipasse` := 0 when a point was found, 1
// otherwise. Any other rule, or a move that is not a pass, changes nothing. Legality is not
// tested again here: the search marked the superko points it tried, and the move decision
// turns any point the rules refuse into a pass.
void rattrapagepassechinoise(int32_t& ordipasse, uint8_t couleur, const TPlateau& goban,
                             TPoint& coup, const std::array<TCarte, 361>& mortsordi,
                             const std::array<TCarte, 361>& mortsjoueur);

// Area scoring: rule bytes 1, 2 and 6.
bool comptageparzone(uint8_t regle);

}  // namespace moteur
