// Definitions of the reading state. Big tables are static storage, never on the stack.

#include "engine/reading/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TTablesParProfondeur tabletranspositiontactique{};
TInfoChaines infochainessauvees{};

namespace {

// The tables of one reading are only meaningful inside it; the per-move set-up still starts
// every request from the same state, so that two identical requests read identically.
void reinitialiselectures() {
  infochainessauvees = infochainesvides;
}

const bool enregistre = enregistrereinitialisation(reinitialiselectures);

}  // namespace

}  // namespace moteur
