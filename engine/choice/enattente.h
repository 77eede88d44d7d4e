#pragma once
// Calls of the move choice to routines that are not built yet. Each stands where the search
// calls the routine, under the routine's name, and leaves everything as it is: the criterion
// maps it would fill stay zero, the terms it would add add nothing and the position scores
// read 0. The move choice still answers a legal point or a pass on every position.
//
// The work that builds a routine replaces its call by the real one (with the arguments the
// routine's own description gives) and removes its line here. Grouped by that work.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur::enattente {

using TCtx = TContexteRecherche;

// ---------------------------------------------------------------------------
// The middle-game position score.

// The middle-game position score of the deepest level (built, engine/strength/evaluation.h;
// the look-ahead orderings already read it). It counts 10 for each dead stone left on the
// board and the capture of a dead stone 8; even with the move terms that reward captures in
// place, the search given this score leaves a six-stone chain in atari that would escape
// standing, so the deepest level keeps 0 until that balance is settled.
inline int32_t evalpionsetescaliers(TPlateau&, uint8_t /*camp*/, uint8_t /*couleurnoeud*/) {
  return 0;
}

// ---------------------------------------------------------------------------
// The invasion analysis (built, engine/territory/analyseinvasion.h), not called yet: the
// per-side pass judges a chain in atari that would escape already dead, so taking it raises
// no criterion, and the analysis's answers to the player's last stone (up to five times the
// territory at stake) would outweigh the capture. Until its weight against such captures is
// settled, "IAjoueur" stays zero and the context's `resultatinvasion` 0.
inline void analyseinvasion(TCtx&) {}

// The end-phase trigger (built, engine/territory/phasefin.h), not called yet: on 9x9 it starts
// the end phase after twenty moves, where the pass counts a chain in atari that would escape as
// dead already, and the search then takes a slower net for the capture that settles it. Until
// the end phase weighs such captures, `estfinpartie` stays as the per-move set-up leaves it.
inline void declenchefin(TCtx&, int32_t /*seuil*/) {}

}  // namespace moteur::enattente
