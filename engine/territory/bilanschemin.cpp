// Balance terms of the deeper-level evaluation.

#include "engine/territory/bilanschemin.h"

#include <algorithm>
#include "engine/board/etat.h"

#include "engine/board/parcours.h"

namespace moteur {

namespace {

// Returns entry d of t, or 0 when d is outside the span, so reading prises at j + 1 or j + 2 near
// the end of the path counts as no captures.
int32_t a(std::span<const int32_t> t, int32_t d) {
  return d >= 0 && d < static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(d)] : 0;
}

}  // namespace

void bonusanalysecoup(int32_t& valeur, const TPlateau& goban, uint8_t /*c*/, uint8_t p,
                      const TPoint& coupavantajusteur, int32_t x, int32_t y) {
  // A root move with x == 0 is a pass, which has no analysis record.
  if (x == 0) return;
  const TAnalysePoint& r = analysesparpointordi[indice(x, y)];
  const bool avant = coupavantajusteur.x != 0;
  // rq is the record that the gates use: the move before the ameliorator when a second pass ran,
  // otherwise the root move's own record.
  const TAnalysePoint& rq =
      avant ? analysesparpointordi[indice(coupavantajusteur.x, coupavantajusteur.y)] : r;
  // The term needs rq to show fortified dead stones, some kill value or edge count, and a defence
  // count; if any of these is missing, nothing is added.
  if (rq.mortsfortif == 0 || (rq.valeurtue == 0 && rq.comptebord == 0) || rq.comptedefense == 0)
    return;
  // After a second pass, the current root move's record must also have a kill value or edge count,
  // and a defence count.
  if (avant && ((r.valeurtue == 0 && r.comptebord == 0) || r.comptedefense == 0)) return;
  int32_t i = 0;
  // Counts stones of colour p in the real position that the computer's criteria do not already
  // mark dead. It counts those gone from the line's board and not dead now, and those still
  // standing that are now dead and in rq's threshold dead map (and, after a second pass, in r's
  // cut map).
  for (int32_t q = 0; q < 361; ++q) {
    if (gobancourant[q] != p || pionsmortscritereordi[q] != 0) continue;
    if (goban[q] != p) {
      if (pionsmorts[q] == 0) ++i;
    } else if (pionsmorts[q] != 0 && rq.cartemortsseuil[q] != 0 &&
               (!avant || r.cartecoupe[q] != 0)) {
      ++i;
    }
  }
  // Example: a defence count of 3 and two counted stones give 5 * (3 + 2) = 25.
  if (i > 0) valeur += 5 * (r.comptedefense + i);
}

void bonusvaleurscoupsprecedents(const TPlateau& goban, int32_t& valeur,
                                 const TCarteEntiers& separationordi,
                                 const TCarteEntiers& separationjoueur, uint8_t c,
                                 std::span<const TPoint> chemin) {
  const uint8_t o = c == noir ? blanc : noir;
  // Entry 1 of the path is the root move; its separation value counts only while its stone is
  // still c's and not dead.
  if (chemin.size() > 1 && chemin[1].x != 0) {
    const int32_t q = indice(chemin[1].x, chemin[1].y);
    if (separationordi[q] != 0 && goban[q] == c && pionsmorts[q] == 0) valeur += separationordi[q];
  }
  // Entry 2 is the reply; the player's separation value is taken off only while the reply's o
  // stone stands alive.
  if (chemin.size() > 2 && chemin[2].x != 0) {
    const int32_t q = indice(chemin[2].x, chemin[2].y);
    if (separationjoueur[q] != 0 && goban[q] == o && pionsmorts[q] == 0)
      valeur -= separationjoueur[q];
  }
}

void bonusdecisifchemin(const TCarte& ma, const TCarte& mb, std::span<const int32_t> prises,
                        int32_t /*inutilise*/, int32_t n, int32_t& valeur,
                        std::span<const TKoNiveau> ko, std::span<const TPoint> chemin,
                        const TPlateau& goban, uint8_t c) {
  const uint8_t o = c == noir ? blanc : noir;
  // limite keeps j below the ko span, keeps j + 1 inside the path, and stays within depth n.
  // Example: with n = 6 and spans of 10, limite = min(6, 9) = 6, so j runs from 1 to 5 and the
  // last path entry read is 6.
  const int32_t limite =
      std::min<int32_t>(n, static_cast<int32_t>(std::min(ko.size(), chemin.size())) - 1);
  for (int32_t j = 1; j < limite; ++j) {
    const TKoNiveau& k = ko[static_cast<size_t>(j)];
    const TPoint m = chemin[static_cast<size_t>(j + 1)];
    // Only a move at depth j + 1 played on the ko point recorded at depth j is a retake.
    if (k.pris == 0 || m.x == 0 || !(m == k.point)) continue;
    const int32_t q = indice(m.x, m.y);
    // Odd j means the retake is at the even depth j + 1. If o's stone on the point is in atari or
    // dead, g is its captures minus its chain size. If the point is empty again, g is its captures
    // minus those one depth later. Example: 1 capture and a one-stone chain give g = 0.
    if (j % 2 == 1) {
      int32_t g = 0;
      if (goban[q] == o) {
        if (infochaines[q].libertes == 1 || pionsmorts[q] != 0)
          g = a(prises, j + 1) - nombrepierresdelachaine(goban, m.x, m.y);
      } else if (goban[q] == vide) {
        g = a(prises, j + 1) - a(prises, j + 2);
      }
      // A negative g means the retake gave back more than it took, so this ko is passed over.
      if (g < 0) continue;
      // Each of c's stones standing on both boards, dead by the computer's criteria, not dead now
      // and marked in mb lowers g by one. If g stays at 0 or more, the penalty applies and the
      // loop stops at this first scoring ko.
      for (int32_t s = 0; s < 361; ++s)
        if (goban[s] == c && gobancourant[s] == c && pionsmortscritereordi[s] != 0 &&
            pionsmorts[s] == 0 && mb[s] != 0)
          --g;
      if (g >= 0) {
        valeur -= bonusdecisif;
        return;
      }
    } else if (goban[q] == c && infochaines[q].libertes > 1 && pionsmorts[q] == 0) {
      // Starts from the stones captured by the retake, less one for each o stone standing on both
      // boards, dead by the player's criteria, alive now and marked in ma.
      int32_t g = a(prises, j + 1);
      for (int32_t s = 0; s < 361; ++s)
        if (goban[s] == o && gobancourant[s] == o && pionsmortscriterejoueur[s] != 0 &&
            pionsmorts[s] == 0 && ma[s] != 0)
          --g;
      if (g >= 0) {
        valeur += bonusdecisif;
        return;
      }
    }
  }
}

void bilanpertespierres(const TPlateau& goban, const TCarte& morts, int32_t& valeur) {
  // Walks the stones of the real position; gobancourant is what the line is compared against.
  for (int32_t q = 0; q < 361; ++q) {
    const uint8_t pierre = gobancourant[q];
    if (pierre == vide) continue;
    // partie is true when the point no longer holds the same stone on the line's board, that is,
    // the stone was taken.
    const bool partie = goban[q] != pierre;
    // Player stones the computer's criteria judge dead earn a bonus by how far gone they are. If
    // such a stone is still alive now, it costs 20.
    if (pionsmortscritereordi[q] != 0 && pierre == couleurjoueur) {
      if (partie)
        valeur += 20;
      else if (morts[q] != 0)
        valeur += 15;
      else if (pionsmorts[q] == 0)
        valeur -= 20;
      else if (infochaines[q].libertes < infochainespartie[q].libertes)
        valeur += 10;
    } else if (pionsmortscritereordi[q] == 0 && pierre == couleurordi) {
      // Computer stones the criteria judge alive cost by the same scale. Example: one taken on the
      // line costs 200.
      if (partie)
        valeur -= 200;
      else if (morts[q] != 0)
        valeur -= 150;
      else if (pionsmorts[q] != 0)
        valeur -= 20;
    }
  }
}

}  // namespace moteur
