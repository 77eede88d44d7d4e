#pragma once
// The state of one capture/escape reading, shared by its node (tactique.cpp) and its two move
// generators (generation.cpp). Internal to the reading.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/reading/tactique.h"

namespace moteur::lecture {

// Every per-depth array has room for the deepest node a reading can reach: past the limit only
// ladder-like lines continue and an attacker move past depth 20 ends them; the limit itself
// never exceeds the first limit + 4, plus the 2 plies a single escape may be granted. Nodes
// also look up to 3 depths below themselves.
inline constexpr int32_t profondeurnoeudmax =
    (profondeurlecturemax + 6 > 22 ? profondeurlecturemax + 6 : 22) + 2;
inline constexpr int32_t tailleparprofondeur = profondeurnoeudmax + 4;

// Candidate lists: one chain's candidates, at most the whole board.
using TListeCandidats = TListeCoords<361>;

struct TLectureTactique {
  TPlateau* plateau = nullptr;
  int32_t xcible = 0, ycible = 0;
  uint8_t couleurchaine = 0, couleurattaquant = 0;
  int32_t profondeurmax = 0, profondeurplafond = 0, profondeurbonus = 0;
  std::array<int32_t, tailleparprofondeur> seuilslibertes{};
  std::array<TPoint, tailleparprofondeur> coupsjoues{};
  std::array<TPoint, tailleparprofondeur> refutations{};
  int32_t compteurko = 0;
  int32_t noeuds = 0;
  std::array<int32_t, 21> entreestables{};
  int32_t indicecouleur = 0;
  TPoint pointinterdit{};
  int32_t resultat = 0;
  uint8_t prolongation = 0, defenseepuisee = 0, escalierpermis = 0, motiftrouve = 0;
  // Work data of the generators.
  TCarte cartetravail{};
  TCarte copietravail{};
  TCarte fuitesracine{};
  TListeChaine pionsfaibles;
  TListeCoords<16> zonelocale;
  TListeChaine refutationsprofondeur3;
};

// The reading that runs.
extern TLectureTactique etat;

// What a generator tells its node.
struct TGeneration {
  int32_t code = 0;                  // 0 nothing decided, 1 the chain escapes now, 3 captured now
  uint8_t elargissement = 0;         // the node may be widened later
  bool plateaumodifie = false;       // the owner's generator filled outer liberties
  TPlateau* copieplateau = nullptr;  // where it saved the board before the first fill
  TInfoChaines* copieinfochaines = nullptr;  // and the chain table
};

// The owner's and the attacker's move generators for the node at depth d; `precedent` is the
// other side's last move ((0, 0) at depth 1).
void generecoupsdefense(TListe liste, const TPoint& interdit, const TPoint& precedent, int32_t d,
                        TGeneration& sortie);
void generecoupsattaque(TListe liste, const TPoint& interdit, const TPoint& precedent, int32_t d,
                        TGeneration& sortie);

// Orders a candidate list, best first: the owner's moves by the free points and weak attacker
// chains around them (the first n are the chain's liberties; `mode` 0 when a move scored), the
// attacker's by their contacts with the target chain (marked in `carte`).
void triecoupsdefense(uint8_t& mode, int32_t n, const TPlateau& goban, const TCarte& carte,
                      uint8_t proprietaire, TListe liste);
void triecoupsattaque(const TPlateau& goban, const TCarte& carte, uint8_t proprietaire,
                      TListe liste);

// Liberties of the target chain.
inline int32_t libertescible() { return infochaines[indice(etat.xcible, etat.ycible)].libertes; }
inline bool estpoint(const TPoint& p) { return p.x != 0; }

}  // namespace moteur::lecture
