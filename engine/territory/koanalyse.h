#pragma once
// Ko analysis of dead chains, run once per root evaluation after both per-side criteria passes:
// the chains whose fate depends on who moves first are found by two whole-board capturable-chain
// passes, one with the opponent privileged and one with the computer privileged; the candidate
// moves that settle them are valued, the computer's ko threats get the stones at stake in a ko
// it may not retake, and a move whose claimed status change the reading refutes is penalised.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Writes the ko-analysis value of the computer's candidates into `cartemortanalyseko` (less
// the survival and fortification values at the point, never below 0) and appends each valued
// candidate to `candidats`. `pionsmorts` and `infochaines` come back as they were, `goban` holds
// `gobancourant`, `couleurprivilegiee` is 2 and no ko flag word keeps bit 0x2000.
void mortanalyseko(TPlateau& goban, const TCarteEntiers& surviejoueur,
                   const TCarteEntiers& fortificationordi, const TCarteEntiers& survieordi,
                   TCarteEntiers& cartemortanalyseko, TListe candidats);

// 20 per stone whose status the moves of both sides on (x, y) change against the start-of-turn
// and criteria dead maps; each such stone is set in `enjeu`.
int32_t pierresenjeuko(TCarte& enjeu, int32_t x, int32_t y);

// 20 per changed stone between `avant` and `apres` (computer stones revived, opponent stones
// killed) that the start-of-turn map or the move's record saw differently, when at least one
// change is the move's own; the changed stones outside the exclusion maps are set in `marques`.
int32_t valeurchangementsstatut(int32_t x, int32_t y, const TCarte& avant, const TCarte& apres,
                                TCarte& marques, const TCarte& exclusordi,
                                const TCarte& exclusjoueur);

// Whether the chain on (xq, yq) is lost after the computer's candidate on (xp, yp): gone from the
// position after it, or captured there by the opponent moving first (retaking first when the
// candidate took a ko).
bool chaineperdueaprescoup(int32_t xq, int32_t yq, int32_t xp, int32_t yp);

}  // namespace moteur
