/*
 * Checks each setting against the fixed set of values the program can play, and formats a komi as
 * text with one decimal.
 */
#include "app/config.h"

#include <cstdio>

namespace tessaro {

bool TailleValide(int32_t game, int32_t size) {
  if (game == jeuGo) return size == 9 || size == 13 || size == 19;
  if (game == jeuAtariGo) return size >= 3 && size <= 9;
  return false;
}

bool NiveauValide(int32_t level) { return level == 1 || level == 4 || level == 7; }

bool KomiValide(const std::string& komi) { return komi == "0.5" || komi == "5.5" || komi == "6.5"; }

std::string TexteKomi(double komi) {
  char texte[32];
  // snprintf cuts the text to the 32-byte buffer; 6.5 gives "6.5" and 6 gives "6.0".
  std::snprintf(texte, sizeof texte, "%.1f", komi);
  return texte;
}

bool HandicapValide(int32_t handicap) { return handicap >= 0 && handicap <= 9; }

bool HandicapOffert(int32_t handicap) { return handicap == 0 || (handicap >= 2 && handicap <= 9); }

bool TypeCrosscutValide(int32_t type) { return type == 0 || type == 1; }

}  // namespace tessaro
