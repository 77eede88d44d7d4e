#pragma once
// Small helpers shared by the connection files (and the group-strength files above them): the
// table-order neighbour walk, the chain-table reads, the save and return of the working state,
// and the loading of a record's position into it. Internal to the engine.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/types.h"

namespace moteur::connexion {

// The table-order neighbour walk of the board.
using moteur::voisinstable;

// The liberties of the chain on point index i (0 on an empty point).
inline int32_t libertes(int32_t i) { return infochaines[i].libertes; }
inline int32_t libertes(const TPoint& p) { return infochaines[indice(p.x, p.y)].libertes; }

// The other colour, shared by the whole engine.
using moteur::autrecouleur;

// The board, the chain table and the dead map as they are, and their return on request or
// when the copy goes out of scope. The criteria play on the caller's board and load record
// positions into the shared tables; this is how they leave no trace.
class TSauvegarde {
 public:
  explicit TSauvegarde(TPlateau& goban)
      : goban_(goban), plateau_(goban), chaines_(infochaines), morts_(pionsmorts) {}
  ~TSauvegarde() { restaure(); }
  TSauvegarde(const TSauvegarde&) = delete;
  TSauvegarde& operator=(const TSauvegarde&) = delete;
  void restaure() {
    goban_ = plateau_;
    infochaines = chaines_;
    pionsmorts = morts_;
  }
  const TPlateau& plateau() const { return plateau_; }
  const TInfoChaines& chaines() const { return chaines_; }
  const TCarte& morts() const { return morts_; }

 private:
  TPlateau& goban_;
  TPlateau plateau_;
  TInfoChaines chaines_;
  TCarte morts_;
};

// The position after a side's trial stone, from its record, as the working state: the board
// and the chain table, and the dead map when one is given.
inline void chargeposition(TPlateau& goban, const TAnalysePoint& analyse) {
  goban = analyse.plateauapres;
  infochaines = analyse.infochainesapres;
}
inline void chargeposition(TPlateau& goban, const TAnalysePoint& analyse, const TCarte& morts) {
  chargeposition(goban, analyse);
  pionsmorts = morts;
}

}  // namespace moteur::connexion
