// Definitions of the reading state. Big tables are static storage, never on the stack.

#include "engine/reading/etat.h"

#include "engine/board/initialisation.h"
#include "engine/reading/tactique.h"

namespace moteur {

TTablesParProfondeur tabletranspositiontactique{};
int32_t budgetlecturetactique = budgetlecturetactiquejeu;
TInfoChaines infochainessauvees{};
// Capture reading.
TTablesParProfondeur tabletranspositioncapture{};
// Count readings and the local reading map.
TTablesParProfondeur tabletranspositionliaison{};
TCarte cartenonprenable{};
TListePlateau listecoupslocaux{};
TCarte gobanlecturelocale{};

// Life and death.
TCarte carteyeuxstatut{};
TCarte marqueschainesstatut1{};
TCarte marqueschainesstatut2{};
TCarte pionsmortssiordijoue{};
TCarte pionsmortssijoueurjoue{};
uint8_t lecturevoisinesfaite = 0;

namespace {

// The tables of one reading are only meaningful inside it; the per-move set-up still starts
// every request from the same state, so that two identical requests read identically.
void reinitialiselectures() {
  budgetlecturetactique = budgetlecturetactiquejeu;
  infochainessauvees = infochainesvides;
  cartenonprenable.fill(0);
  listecoupslocaux.vide();
  gobanlecturelocale.fill(0);
  carteyeuxstatut = cartezero;
  marqueschainesstatut1 = cartezero;
  marqueschainesstatut2 = cartezero;
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  lecturevoisinesfaite = 0;
}

const bool enregistre =
    enregistrereinitialisation(TRangReinitialisation::lecture, reinitialiselectures);

}  // namespace

}  // namespace moteur
