// Definitions of the reading state. Big tables are static storage, never on the stack.

#include "engine/reading/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

TTablesParProfondeur tabletranspositiontactique{};
TInfoChaines infochainessauvees{};
// Capture reading.
TTablesParProfondeur tabletranspositioncapture{};
// Count readings and the local reading map.
TTablesParProfondeur tabletranspositionliaison{};
TCarte cartenonprenable{};
TListePlateau listecoupslocaux{};
TCarte gobanlecturelocale{};

// Life and death.
uint8_t oeiltrouve = 0;
TCarte carteyeuxstatut{};
TCarte marqueschainesstatut1{};
TCarte marqueschainesstatut2{};
TCarte pionsmortssiordijoue{};
TCarte pionsmortssijoueurjoue{};
std::array<TAnalysePoint, 361> analysesparpointordi{};
std::array<TAnalysePoint, 361> analysesparpointjoueur{};

namespace {

// The tables of one reading are only meaningful inside it; the per-move set-up still starts
// every request from the same state, so that two identical requests read identically.
void reinitialiselectures() {
  infochainessauvees = infochainesvides;
  cartenonprenable.fill(0);
  listecoupslocaux.vide();
  gobanlecturelocale.fill(0);
  oeiltrouve = 0;
  carteyeuxstatut = cartezero;
  marqueschainesstatut1 = cartezero;
  marqueschainesstatut2 = cartezero;
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  // Each record's flag words, link marks and link flags start clear; the other fields are
  // written before they are read.
  for (auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& a : *analyses) {
      a.zonegroupe = cartenulleentiers;
      a.marqueslien = cartezero;
      a.drapeauxvoisinage = 0;
    }
}

const bool enregistre = enregistrereinitialisation(reinitialiselectures);

}  // namespace

}  // namespace moteur
