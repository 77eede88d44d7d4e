#pragma once
// The dominated-move malus of the root candidates: a computer's move whose own chain in atari
// the dead-chain re-check did not confirm as captured (bit 0x40 of its shape mask) loses 2000
// when it changes no stone's status, or when another candidate without that bit kills at least
// as much, revives at least as much and leaves every stone at least as well off.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

inline constexpr int32_t maluscoupdominevaleur = 2000;

// Lowers `valeur` of the computer's move on (x, y) by 2000 when it is dominated. Reads only the
// ko-analysis value at the point (`mortanalyseko`) and the two sides' "survie" values there;
// the other values are handed over and not read. Nothing while some point is forbidden this
// move (summary bit 0x2 of `drapeauxko`).
void maluscoupdomine(int32_t& valeur, const TPlateau& goban, int32_t inutilise, int32_t x,
                     int32_t y, int32_t mortanalyseko, int32_t fortificationordi,
                     int32_t survieordi, int32_t surviejoueur, int32_t invasionforteordi,
                     int32_t iajoueur, int32_t faitmortordi, int32_t valeurantiinvasion,
                     int32_t joseki, int32_t bonuscombatsemai,
                     const TCarteEntiers& invasionfortejoueur, uint8_t secondepasse);

}  // namespace moteur
