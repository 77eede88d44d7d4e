#pragma once
// The capture reading's context and its private routines: the node, the candidate generators,
// the region filter, the ordering and the defender's pre-test. Internal to the capture reading
// (lecturecapture.cpp, coupscapture.cpp) and to its tests.

#include <array>
#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::capture {

// The deepest node a reading reaches. Nodes go on with forcing moves down to depth 16 past the
// horizon; inside it the horizon itself can grow by two plies twice, so the start horizon is
// held to 16 and no node lies deeper than 20, the last depth of the per-depth result tables.
inline constexpr int32_t profondeurhorizon = 16;
inline constexpr int32_t profondeurmax = 20;
inline constexpr int32_t horizondepartmax = profondeurmax - 4;
// Per-depth arrays are indexed by depth and by depth + 1.
inline constexpr int32_t tailleparprofondeur = profondeurmax + 2;

// Nodes beyond which the reading narrows.
inline constexpr int32_t budgetlecturecapture = 50000;

// Results inside the search.
inline constexpr int32_t resultatcapture = 0;
inline constexpr int32_t resultatevasion = 1000;

// A candidate list: room for every point of the board and the attacker's pass.
using TCandidats = TListeCoords<362>;
using TListeZone = TListeCoords<300>;

// The context of one reading, shared by all its nodes.
struct TContexte {
  TPlateau* goban = nullptr;  // the caller's board, changed in place and given back
  int32_t x0 = 0, y0 = 0;     // the chain read
  uint8_t defenseur = 0, attaquant = 1;
  int32_t limite = 0, limite0 = 0;  // horizon L and its start value
  TCarte A{}, B{}, C{};             // region values: static test, attacker, defender filters
  TListeZone zone{};
  TCarte urgents{};
  std::array<TPoint, tailleparprofondeur> sequence{};  // the move played at each depth
  std::array<TPoint, tailleparprofondeur> tueurs{};    // killer move per depth
  std::array<int32_t, tailleparprofondeur> candidatsaudessus{};
  TListeCoords<361> listea{}, listeb{}, listec{};  // refutations fed back
  int32_t noeuds = 0;
  std::array<int32_t, profondeurmax + 1> comptes{};  // entries per depth of the result table
  int32_t compteurko = 0;
  uint8_t evasiontrouvee = 0;
  uint8_t pretest = 0;
  TPlateau gobancopie{};
  TInfoChaines chainescopie{};
  int32_t resultat = 0;
  uint8_t tablecaptureactivesauvee = 0;
};

// The context of the running reading (static storage).
extern TContexte contexte;

// One node at depth u; m moves, o is the other side. Writes its verdict into `resultat`.
void recucapture(const TCarte& parent, const TCarte& grandparent, int32_t& resultat, int32_t hash,
                 TPoint ko, TPoint koaudessus, int32_t precy, int32_t precx, int32_t u, uint8_t o,
                 uint8_t m, TContexte& c);

// ---------------------------------------------------------------------------
// Candidates, filters and ordering.

// Empty points near the chain on (x, y) reachable without crossing attacker stones, and the
// liberties of the defender's other chains met there, with a map-B value at most `seuil`.
void zoneautourdelachaine(const TCarte& B, const TPlateau& goban, TListe liste, int32_t seuil,
                          int32_t x, int32_t y);
// The chain's liberties into `liste`, its adjacent stones of the other colour whose chain has
// at most 2 liberties into `faibles` (each stone marked).
void libertesetvoisinsfaiblescarte(const TPlateau& goban, TListe liste, TListe faibles, TCarte& vus,
                                   int32_t x, int32_t y, int32_t depuis);
// The defender's and the attacker's candidates inside the horizon.
void generedefenses(TCarte& marques, TListe liste, int32_t precy, int32_t precx, int32_t u,
                    TPoint ko, TPoint koaudessus, TContexte& c);
void genereattaques(TCarte& marques, TListe liste, TPoint ko, int32_t precy, int32_t precx,
                    int32_t u, TContexte& c);
// The forcing candidates beyond the horizon.
void coupsforcesauhorizon(const TPlateau& goban, TCarte& marques, int32_t u, TListe liste,
                          const std::array<TPoint, tailleparprofondeur>& sequence,
                          int32_t inutilise, TPoint koaudessus, TPoint ko, uint8_t joueur,
                          uint8_t defenseur, int32_t x0, int32_t y0, int32_t limite);
// Keeps the candidates with a region value in 1..seuil, a mark, or a weak neighbour.
void filtrecoupsparregion(const TPlateau& goban, const TCarte& region, TCarte& marques,
                          int32_t seuil, TListe liste, uint8_t couleur);
bool voisinfaibleniveau(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Moves that do not leave the mover in atari first.
void trisansautoatari(const TPlateau& goban, TPoint tueur, TListe liste, uint8_t joueur,
                      uint8_t autre, int32_t u);
// The move of depth L - 1, or else L - 3, is a stone of `couleur` in atari.
bool dernierscoupsenatari(const TPlateau& goban, uint8_t couleur, int32_t limite, int32_t inutilise,
                          const std::array<TPoint, tailleparprofondeur>& sequence);
// Plays every defence once: sets `pretest` when one is statically safe, else sorts them.
void pretestdefenses(TCarte& marques, TCarte& verdicts, const TCarte& A, TPlateau& goban,
                     const TPlateau& gobancopie, const TInfoChaines& chainescopie, uint8_t& pretest,
                     int32_t notation, TListe liste, uint8_t defenseur, uint8_t attaquant,
                     const std::array<TPoint, tailleparprofondeur>& sequence, int32_t inutilise,
                     TListe listec, TPoint& tueur, int32_t u, int32_t x0, int32_t y0);
// A defence that captures an adjacent attacker chain and leaves the chain statically safe.
bool defenseparcapturevoisin(TPlateau& goban, const TCarte& chaine, int32_t u, uint8_t attaquant,
                             uint8_t defenseur, const TCarte& A, int32_t& score, TPoint defense);
// The key points of a capture that saved the chain, on the reading's start position.
void pointsclesapresprise(const TPlateau& gobancopie, const TInfoChaines& chainescopie,
                          TListe listec, int32_t x, int32_t y);
// The empty points next to the corners where the defender's group reaches a corner.
void ajoutecoinsproches(TCarte& vus, TCarte& marques, const TPlateau& goban, uint8_t attaquant,
                        uint8_t defenseur, TListe liste);
// The empty point (x, y) has diagonal stones of `couleur` marked in `carte` on a side not held.
bool pointdiagonalchaine(const TPlateau& goban, uint8_t couleur, const TCarte& carte, int32_t x,
                         int32_t y);

// Appends (x, y) unless the list is full: a full list keeps what it holds.
inline void ajoutebornee(TListe liste, int32_t x, int32_t y) {
  if (!liste.pleine()) liste.ajoute(x, y);
}

}  // namespace moteur::capture
