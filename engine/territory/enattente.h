#pragma once
// Calls of this folder to routines that are not built yet. Each stands where the routine will
// be called, under its name, and changes nothing until it is built; the later work replaces
// the call by the real routine and removes its line here.

#include <cstdint>

#include "engine/board/etat.h"

namespace moteur::enattente {

// Fields of a side's analysis record that the per-side criteria pass will fill: whether its
// trial stone marked an invasion, and its fortification flag. Until then both are clear, so
// the connecting-move term gets no bonus for joining an invasion to a fortified group.
inline bool invasionmarquee(const TAnalysePoint&) { return false; }
inline uint8_t drapeaufortification(const TAnalysePoint&) { return 0; }
// Its life value, and its final dead map (after its chain-status analysis) read at one point:
// no life value and no dead stone yet, so the weak-group territory term selects nothing on the
// life values and keeps every stone of the weak groups in its first estimate.
inline int32_t valeurvit(const TAnalysePoint&) { return 0; }
inline uint8_t cartecoupe(const TAnalysePoint&, int32_t /*point*/) { return 0; }

}  // namespace moteur::enattente
