#pragma once
// A small reader of SGF game records (the text format of recorded Go games), enough for the
// generators that learn from recorded games: the main line of each game of a collection, its
// board size, its handicap and set-up stones, and its moves. Variations are skipped (the first
// branch of each fork is the main line), every other property is read and ignored.
//
//   (;GM[1]SZ[19]PB[..]PW[..];B[pd];W[dc];B[pp] ...)
//
// A point is two letters, column then row, "a" the first line from the top-left corner; an
// empty value, or "tt" on a board of 19 or less, is a pass. Older records write property names
// with lower-case letters mixed in ("GaMe"); only the capitals count, as the format says.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::parties {

// A point of the record: column and row from 1, counted from the top-left corner; 0, 0 for a
// pass.
struct CoupSgf {
  char couleur = 'B';  // 'B' or 'W'
  int32_t colonne = 0;
  int32_t rangee = 0;
};

struct PartieSgf {
  int32_t taille = 19;
  int32_t handicap = 0;
  int32_t pierresposees = 0;  // set-up stones (AB, AW, AE) anywhere on the main line
  std::vector<CoupSgf> coups;
};

// Reads every game of a collection. False, with the position of the fault in `erreur`, when
// the text is not SGF (no game, an unclosed value or game, a move value that is not a point);
// `parties` then holds the games read before the fault.
bool lissgf(std::string_view texte, std::vector<PartieSgf>& parties, std::string& erreur);

}  // namespace tessaro::parties
