#pragma once
// State of the Go move choice: the search context of the running decision and what the entry
// keeps of the last move. Defined in etat.cpp and reset by the per-move set-up; the driver
// sets the context up again at the start of every decision.

#include <cstdint>
#include <vector>

#include "engine/territory/contexte.h"

namespace moteur {

// The search context of the decision (big: static storage, never on a stack).
extern TContexteRecherche contexterecherche;
// Puts every member of the context back to zero, as a decision starts.
void videcontexterecherche();
// Stones captured by the last entry of the move list.
extern int32_t prisesderniercoup;
// The root candidate list of the last decision, as the root left it for the driver.
extern TListeNoeud listecoupscandidats;
// The 9 x 9 position base, loaded for one consultation and released after it: keys and results
// of the positions reached by a black move and by a white move, entries 1..n (0 unused).
extern std::vector<int32_t> clesbase99noir;        // sorted keys, black moved
extern std::vector<int32_t> resultatsbase99noir;   // black's result for each black key
extern std::vector<int32_t> clesbase99blanc;       // sorted keys, white moved
extern std::vector<int32_t> resultatsbase99blanc;  // white's result for each white key
// The key table of the 19 x 19 pattern base being consulted (keys in entries 1..n, entry 0
// unused); empty outside a consultation.
extern std::vector<int32_t> clesbase1919;
// Benchmarks only: 1 ends the root after its first pass (the ameliorator is not asked), to
// time the second pass. Set by its user and left alone by the per-move reset.
extern uint8_t premierepasseseule;

}  // namespace moteur
