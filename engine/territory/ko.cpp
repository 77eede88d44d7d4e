// Ko marks of a trial move, and the superko test against the game's earlier positions.

#include "engine/territory/ko.h"

#include <string>

#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/trace.h"

namespace moteur {

// The flag is only ever ORed in here. The summary bit in the word of (1, 1) lets a caller test
// once whether any point on the board is forbidden.
void interditpointko(int32_t x, int32_t y) {
  drapeauxko[indice(x, y)] |= kointerdit;
  drapeauxko[indice(1, 1)] |= koresumeinterdit;
}

bool pointkointerdit(int32_t x, int32_t y) { return (drapeauxko[indice(x, y)] & kointerdit) != 0; }

TPoint pointdukopris(const TPlateau& goban, int32_t captures, int32_t x, int32_t y) {
  // No ko unless the stone took exactly one stone; a move with x 0 gets none either.
  if (captures != 1 || x == 0) return TPoint{};
  const TInfoChaine& info = infochaines[indice(x, y)];
  // Only a lone stone left in atari can be retaken at once.
  if (info.libertes != 1 || info.pierres != 1) return TPoint{};
  // The captured point is the stone's only liberty: its first empty neighbour.
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k)
    if (goban[indice(voisins[k].x, voisins[k].y)] == vide) return voisins[k];
  return TPoint{};
}

void marqueko(const TPlateau& goban, uint8_t cote, int32_t captures, int32_t x, int32_t y) {
  const TPoint ko = pointdukopris(goban, captures, x, y);
  if (ko.x == 0) return;
  const bool ordi = cote == 1;
  drapeauxko[indice(x, y)] |= ordi ? kocoupordi : kocoupjoueur;
  drapeauxko[indice(ko.x, ko.y)] |= ordi ? kopointordi : kopointjoueur;
  drapeauxko[indice(1, 1)] |= ordi ? koresumeordi : koresumejoueur;
}

void testsuperko(int32_t x, int32_t y, const TListeCaptures& captures) {
  const int32_t mode = configpartie.modesuperko;
  const int32_t n = historiquehash[0];
  // Skipped for a move with x 0 or below, for an empty history (its count sits in
  // historiquehash[0]), and for modes 0 and 1.
  if (x <= 0 || n <= 0 || mode <= 1) return;
  // The hash after the move is the latest recorded hash, with the computer's stone XORed in and
  // each captured player's stone XORed out.
  int32_t h = historiquehash[n];
  xorclepierre(h, x, y, couleurordi);
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    xorclepierre(h, captures[k].x, captures[k].y, couleurjoueur);
  if (mode == 3) h ^= clezobristtrait;
  // Scans newest to oldest and stops at the first match.
  for (int32_t k = n; k >= 1; --k)
    if (historiquehash[k] == h) {
      interditpointko(x, y);
      tracedebug((mode == 3 ? "KO situationnel:" : "KO positionnel:") + std::to_string(x) + "-" +
                 std::to_string(y));
      return;
    }
}

}  // namespace moteur
