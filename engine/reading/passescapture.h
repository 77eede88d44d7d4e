#pragma once
// Whole-board capture-reading passes: run the capture reading (lecturecapture.h) once per group
// of a position and record which groups escape. The search driver, the node evaluation and the
// final count call them.
//
// The group of a stone is its linked chain at effective levels 1 to 5; at levels 6 to 8 the same
// linked chain on a copy where the empty points next to the other colour's living stones are
// filled, so that links through them do not count; at levels 9 and 10 only the solid chain.

#include "engine/board/types.h"

namespace moteur {

// Reads every black group while `pionsmorts` holds `mortsnoirs` and every white group while it
// holds `mortsblancs`; `pionsmorts` comes back as it was. Sets `carteyeux` on the stones of the
// groups that escape and records in `resultatscaptureparpoint` the point whose reading proved
// each; finally clears `carteyeux` on the stones the dead maps flag. A group found captured is
// read again (from another of its chains) at most three more times, and only from stones that
// no living enemy stone touches.
void passelecturecapture(const TCarte& mortsnoirs, const TCarte& mortsblancs, TPlateau& goban);

// The same for the positions stored in the analysis records: for every point set to 1 in
// `pointsordi` in its record of `analysesparpointordi` (and of `analysesparpointjoueur` for
// `pointsjoueur`), reads the side's stones linked to the trial stone and sets bit 0x10 of the
// record's flag map (`cartedrapeaux`) on the trial point and on the escaping stones that the
// record's dead map does not flag. Board, `infochaines` and `pionsmorts` come back as they were.
void passelecturecapturecartes(TPlateau& goban, const TCarte& pointsordi,
                               const TCarte& pointsjoueur);

}  // namespace moteur
