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
// The move ameliorator (built, engine/territory/ameliorator.h), not called yet: with it the
// second root pass makes the choice vary from one run to the next on the same position (the
// six-stone chain in atari that would escape is then sometimes left for (6, 2)), which must be
// understood first. May append better root candidates and set `secondepasse`.
inline void ameliorator(TCtx&, TListeNoeud&) {}

// ---------------------------------------------------------------------------
// The invasion answers, which read the invasion analysis of the root (its answer map and
// `resultatinvasion`): the root move's answer to the player's invasions and the player's
// invasion at the last full level.

// Leaves the invasion-answer value of the root move in `reponse`.
inline void bonusinvasionreponse(TCtx&, int32_t& /*valeur*/, int32_t& /*reponse*/, int32_t,
                                 int32_t) {}
inline void ajustereponseinvasionjoueur(TCtx&, int32_t& /*valeur*/, int32_t /*analyse*/) {}

// ---------------------------------------------------------------------------
// The opening play, the position bases and the 9 x 9 winning search.

// The 9 x 9 position base, consulted by the opening dispatcher: marks its moves in
// `cartemarquesbase`, may add candidates and bonuses and set `coupspecialtrouve`, then
// releases its tables.
inline void consultebase99(TCtx&, TListe /*candidats*/, int32_t /*limite*/) {}
// The 19 x 19 pattern base of the first moves; may set `coupchoisi`.
inline void base1919(TCtx&) {}
// The 9 x 9 winning search over the root list.
inline void recherchegagnante99(TCtx&, TListeNoeud&) {}
// Whether a root candidate the 9 x 9 base marked cannot reach the winning score.
inline bool limitescore99(TCtx&, int32_t /*valeur*/, int32_t, int32_t) { return false; }

}  // namespace moteur::enattente
