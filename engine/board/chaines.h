#pragma once
// The chain table `infochaines` and the play primitives that keep it in step with a board.
//
// For every stone the table holds the liberties of its chain, and on one head stone per chain
// the chain's stone count (0 elsewhere, 0 on empty points). The full build makes a chain's
// first point in row order its head; the incremental updates make the point they recounted
// from the head. Searches try moves with `jouecoupdessai`, repair the table around the move
// with `majinfochainesautourdupoint`, and give board, table and `pionsmorts` back (see
// `annulecoupdessai`); the guard `TCoupDessai` (engine/board/coupdessai.h) does all three.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// One stone taken off by a trial move, with its former `pionsmorts` flag.
struct TCapture {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t mort = 0;
  friend bool operator==(const TCapture&, const TCapture&) = default;
};

// The capture list of a trial move: entry 0's x holds the count, entries 1..n the stones in
// removal order. Room for a whole board, so no capture can overflow it.
struct TListeCaptures {
  static constexpr int32_t capacite = 361;
  std::array<TCapture, capacite + 1> e{};
  int32_t nombre() const { return e[0].x; }
  TCapture& operator[](int32_t i) { return e[i]; }
  const TCapture& operator[](int32_t i) const { return e[i]; }
  void vide() { e[0].x = 0; }
};

// Building and repairing the table.

// Rebuilds the whole table from a board.
void calculeinfochaines(const TPlateau& goban);
// Repairs the table after jouecoupdessai put a stone on (x, y); `captures` is the count of
// that move's capture list.
void majinfochainesautourdupoint(const TPlateau& goban, int32_t captures, int32_t x, int32_t y);
// Recounts the chain of `couleur` through (x, y) (which holds that colour), head (x, y).
void recalculeinfodelachaine(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Recounts, once each, the chains holding the neighbours of (x, y), all of `couleur`.
void recalculeinfochainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// One liberty less for each chain of `couleur` next to (x, y), once per chain.
void oteunelibertechainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// One liberty more for each chain of `couleur` next to the empty point (x, y), once per chain.
void ajouteunelibertechainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Takes the chain through (x, y) off the board and gives the capturer's chains their liberties.
void enlevechaineetrendlibertes(TPlateau& goban, uint8_t couleurenlevee, uint8_t couleurpreneur,
                                int32_t x, int32_t y);
// Takes the chain through (x, y) off the board; no other chain is updated.
void enlevechaine(TPlateau& goban, int32_t x, int32_t y);
// The count byte of (x, y) when not 0 (the true size when it holds a saturated 255); else 1
// when another stone of the chain carries a count, else 0.
int32_t infotaillechaine(const TPlateau& goban, int32_t x, int32_t y);
// Numbers, in row order on `gobancourant`, the empty points and the chain heads (black and
// white separately) from 0 into `numerospoints`; other stones get -1.
void numerotepointsetchaines();

// Playing.

// Puts a stone of `couleur` on the empty point (x, y), takes off the enemy chains left
// without liberties into `captures` and keeps the table current. An occupied point, a suicide,
// or captures beyond the list's capacity leave everything unchanged (count 0): callers read
// the board at (x, y).
void jouecoupmajlibertes(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t ennemi);
// The general path of jouecoupmajlibertes (several stones or chains captured).
void jouecoupmajlibertesgeneral(TListe captures, TPlateau& goban, int32_t x, int32_t y,
                                uint8_t couleur, uint8_t ennemi);
// The trial move: board and `pionsmorts` only, the table untouched. Refuses a suicide and the
// filling of an eye of one own chain.
void jouecoupdessai(TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y,
                    uint8_t couleur, uint8_t ennemi);
// Takes a trial move back on the board and in `pionsmorts`: (x, y) emptied, captured stones of
// `ennemi` put back with their dead flags. The caller restores `infochaines` from its copy.
void annulecoupdessai(const TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y,
                      uint8_t ennemi);

}  // namespace moteur
