#pragma once
// A trial move that takes itself back. Readings and tests try a move, look at the position it
// leaves, and must give the caller its board, the chain table `infochaines` and the dead
// marks `pionsmorts` back on every path out, early returns included. The guard plays the move
// when it is built and puts all three back when it goes out of scope, or earlier on request.
//
//   {
//     TCoupDessai coup(captures, goban, x, y, couleur, ennemi);
//     if (!coup.pose()) return;        // refused: nothing changed
//     ... read goban, infochaines ...
//   }                                  // taken back here
//
// Two ways of playing, chosen by the capture list the caller lends:
// - a `TListeCaptures`: the trial move proper, `jouecoupdessai` then
//   `majinfochainesautourdupoint`. It refuses a suicide and the filling of an own eye; a stone
//   next to an own dead stone is marked dead, and the stones it takes lose their dead marks.
// - any coordinate list (`TListe`): `jouecoupmajlibertes`, which refuses a suicide only and
//   keeps the table current as it plays. The dead marks are not touched.
// The list holds the stones taken until the move is taken back; the caller reads it but must
// not change it before then (the take-back puts exactly those stones back).
//
// The table goes back from a copy the guard makes, or from a copy the caller already holds
// (`avant`, equal to `infochaines` when the guard is built): a node that tries many moves
// copies its table once. A pass (x = 0) and a refused move change nothing and take nothing
// back.

#include <cstdint>
#include <optional>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

class TCoupDessai {
 public:
  // The trial move proper (jouecoupdessai + majinfochainesautourdupoint).
  TCoupDessai(TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
              uint8_t ennemi, const TInfoChaines* avant = nullptr);
  // The reading move (jouecoupmajlibertes).
  TCoupDessai(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
              uint8_t ennemi, const TInfoChaines* avant = nullptr);
  ~TCoupDessai() { reprend(); }
  TCoupDessai(const TCoupDessai&) = delete;
  TCoupDessai& operator=(const TCoupDessai&) = delete;

  // Whether the stone stands on the point (false for a pass or a refused move, and after the
  // take-back).
  bool pose() const { return pose_; }
  // Takes the move back now: the point emptied, the taken stones put back with their dead
  // marks, the point's own dead mark and the chain table as they were. Does nothing the
  // second time, nor for a pass or a refused move.
  void reprend();

 private:
  TPlateau& goban_;
  int32_t x_, y_;
  uint8_t ennemi_;
  uint8_t mortavant_ = 0;  // the point's dead mark before the move
  bool pose_ = false;
  TListeCaptures* essai_ = nullptr;      // the list of the trial move proper, or
  std::optional<TListe> prises_;         // the list of the reading move
  const TInfoChaines* avant_ = nullptr;  // the caller's copy of the table, or
  // the guard's own, made only when needed; aligned, as the copy is most of the guard's cost
  alignas(64) std::optional<TInfoChaines> copie_;
};

// ---------------------------------------------------------------------------
// Inline: the readings build one guard per move they try, and the benchmark of the trial move
// holds it to the cost of the protocol written out.

inline TCoupDessai::TCoupDessai(TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y,
                                uint8_t couleur, uint8_t ennemi, const TInfoChaines* avant)
    : goban_(goban), x_(x), y_(y), ennemi_(ennemi), essai_(&captures), avant_(avant) {
  if (x == 0) {
    captures.vide();
    return;
  }
  const int32_t ici = indice(x, y);
  const bool libre = goban[ici] == vide;
  mortavant_ = pionsmorts[ici];
  jouecoupdessai(captures, goban, x, y, couleur, ennemi);  // empties the list first
  if (!libre || goban[ici] != couleur) {
    pionsmorts[ici] = mortavant_;  // a refusal clears it
    return;
  }
  pose_ = true;
  if (avant_ == nullptr) copie_.emplace(infochaines);
  majinfochainesautourdupoint(goban, captures.nombre(), x, y);
}

inline TCoupDessai::TCoupDessai(TListe captures, TPlateau& goban, int32_t x, int32_t y,
                                uint8_t couleur, uint8_t ennemi, const TInfoChaines* avant)
    : goban_(goban), x_(x), y_(y), ennemi_(ennemi), prises_(captures), avant_(avant) {
  captures.vide();
  if (x == 0) return;
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;
  mortavant_ = pionsmorts[ici];
  if (avant_ == nullptr) copie_.emplace(infochaines);  // the move changes the table as it plays
  jouecoupmajlibertes(captures, goban, x, y, couleur, ennemi);
  if (goban[ici] != couleur) {
    copie_.reset();
    return;
  }
  pose_ = true;
}

inline void TCoupDessai::reprend() {
  if (!pose_) return;
  pose_ = false;
  const int32_t ici = indice(x_, y_);
  if (essai_ != nullptr) {
    annulecoupdessai(*essai_, goban_, x_, y_, ennemi_);
  } else {
    goban_[ici] = vide;
    const TListe& prises = *prises_;
    for (int32_t k = 1; k <= prises.nombre(); ++k)
      goban_[indice(prises[k].x, prises[k].y)] = ennemi_;
  }
  pionsmorts[ici] = mortavant_;
  infochaines = avant_ != nullptr ? *avant_ : *copie_;
}

}  // namespace moteur
