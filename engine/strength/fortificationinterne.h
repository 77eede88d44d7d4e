#pragma once
// The working state of one run of the computer's fortification criterion and the steps its
// reasons share: the record of a move put in place, the linked zone of a stone, the acceptance
// of a move. Internal to the fortification files of engine/strength/.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/strength/faibles.h"
#include "engine/strength/fortificationsoutien.h"

namespace moteur::fortif {

// How the acceptance sets the value of a move.
enum class TValeur : uint8_t {
  maximum,    // the larger of the old value and 20 v
  fixe,       // 20 v
  ajoute,     // the old value plus 20 v
  coupforce,  // the larger of the old value and 20 v + 10
};

struct TFortification {
  // The criterion's arguments.
  TCarte& coupsfortification;
  const TCarte& pointsblocage;
  TCarte& essaicaptureordi;
  const TCarte& testtueordi;
  const TCarte& testvitordi;
  const TCartesParPoint& mortsessaiordi;
  const TCartesParPoint& mortsessaijoueur;
  const TCartesParPoint& mortsessaiordibis;
  TCarteEntiers& bonuscombatsemai;
  TCarteEntiers& fortification;
  TCarteEntiers& cartesurvieordi;
  const TCarteEntiers& cartesurviejoueur;
  TPlateau& goban;
  uint8_t O;  // the computer's colour
  uint8_t J;  // the player's
  TListe candidats;
  TCarte& cartenonfortifiee;

  // Working maps of the run.
  TCarte pionsfaibleslies = cartezero;               // weak stones an accepted move already serves
  TCarte mortsclasse0 = cartezero;                   // class-0 stones dead at the start of the turn
  TCarteEntiers valeursclasse2 = cartenulleentiers;  // status of each class-2 stone at entry
  TCarte pionsforts = cartezero;
  TCarte faiblessesorigine = cartezero;  // the weak classes before the group pass
  TCarte candidatslien = cartezero;      // 1 passed the link tests, 2 failed them
  std::array<bool, 5> classes{};         // which weak classes occur
  TListePlateau libertesfaibles{};       // the liberties of every weak chain
  TCarte marquesentree = cartezero;      // the trial-capture cache at entry
  TPlateau plateausauve{};
  TInfoChaines chainessauvees{};
  TListePlateau trace{};  // the points the reason running accepted
};

// The line and the column of a board index.
inline int32_t px(int32_t q) { return q / 19 + 1; }
inline int32_t py(int32_t q) { return q % 19 + 1; }
// Whether the point of index q lies in the group zone of (x, y).
inline bool danszone(int32_t x, int32_t y, int32_t q) { return testzonegroupe(x, y, px(q), py(q)); }

// The base value of a move: its "test vit" byte.
inline int32_t tv(const TFortification& f, int32_t p) { return f.testvitordi[p]; }

// The position and chain table after the computer's stone on (x, y), from its record.
void charge(TFortification& f, int32_t x, int32_t y);
// The board and chain table saved after the gate.
void remet(TFortification& f);
// Marks in Z the chain linked to the stone on (x, y) once the opponent holds the blocking
// points.
void zone(TFortification& f, TCarte& Z, int32_t x, int32_t y);
// Writes `code` into the record of p's mark of q when that mark is 0.
void marque(int32_t p, int32_t q, uint8_t code);
// Whether the weak class of q is not 0.
inline bool faible(int32_t q) { return faiblesordi[q] != 0; }
// The point's own cell in the dead map after the computer's trial stone there: 1 when it died
// or was refused.
inline bool refuse(const TFortification& f, int32_t p) { return f.mortsessaiordi[p][p] != 0; }

// Accepts the move (x, y) with stone count v and reason `code`; `oeil` for the eye reasons,
// `marqueessai` when the reason sets the move's trial-capture mark.
void accepte(TFortification& f, int32_t x, int32_t y, int32_t v, uint8_t code,
             TValeur valeur = TValeur::maximum, bool oeil = false, bool marqueessai = false);
// Traces the points the reason accepted under its label and empties the list.
void finraison(TFortification& f, std::string_view label);
// Takes the stones whose class is 0 out of `pionsfaibleslies`.
void retirenonfaibles(TFortification& f);

// The entry and gate: clears the outputs, notes the weak classes; false when the criterion
// has nothing to do.
bool entree(TFortification& f);
// Saves the board and chain table, lists the liberties of every weak chain, and adds the weak
// stones the survival moves already serve.
void preparation(TFortification& f);
// The flags the later criteria read in the records, and the urgency.
void finderun(TFortification& f);

// The reasons, in their run order.
void raisonyeux(TFortification& f);                // 1
void raisonyeuxoublies(TFortification& f);         // 2
void raisonyeuxdiagonale(TFortification& f);       // 3
void raisonyeuxentuant(TFortification& f);         // 4
void raisontuagestrategique(TFortification& f);    // 5
void passegroupes(TFortification& f);              // start of 6
void raisonliaison(TFortification& f);             // 6
void raisonliaisoncoupure(TFortification& f);      // 7
void raisonliaisoncoupforce(TFortification& f);    // 8
void raisonliaisonmiseamort(TFortification& f);    // 9
void raisonevasion(TFortification& f);             // 10
void raisonliaisonprise(TFortification& f);        // 11
void raisontuesurviejoueur(TFortification& f);     // 12
void raisonrevit(TFortification& f);               // 13
void raisoncoupforce(TFortification& f);           // 14
void raisonpropagationbord(TFortification& f);     // 15
void raisonsemaiseki(TFortification& f);           // 16
void raisondegresemai(TFortification& f);          // 17
void raisoninfluence(TFortification& f);           // 18
void raisonliaisonseule(TFortification& f);        // 19
void raisondernierespoir(TFortification& f);       // 20
void raisonnouveauxyeux(TFortification& f);        // 21
void raisonaugmentationyeux(TFortification& f);    // 22
void raisoniteration(TFortification& f);           // 23
void raisonrectifievit(TFortification& f);         // 24
void raisonrectifietue(TFortification& f);         // 25
void raisonjoueurpeutplustuer(TFortification& f);  // 26
void raisonforcechaines(TFortification& f);        // 27
void raisoncouper(TFortification& f);              // 28
void raisoncouper2(TFortification& f);             // 29
void raisonbonuscombatsemai(TFortification& f);    // 31

}  // namespace moteur::fortif
