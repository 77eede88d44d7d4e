#pragma once
// The recorded professional games the opening knowledge learns from, and what is drawn from
// them: the corner book's lines (every corner sequence of the games), the whole-board book's
// lines (their openings) and the 19 x 19 pattern bases' keys (the positions of their first
// moves). The games are read from the SGF records of a folder at generation time only; what is
// drawn from them is written to resources/src/parties and merged with the authored sources by
// the build (tools/livres, tools/base1919).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/board/types.h"
#include "tools/base1919/sources1919.h"
#include "tools/livres/sourceslivres.h"

namespace tessaro::parties {

// One game: its moves in the engine's coordinates (x the column from the left, y the row from
// the bottom), black first, up to its first pass or its first move that cannot be played.
struct Partie {
  std::string nom;  // the record's file name, with "#N" for the N-th game of a collection
  std::vector<moteur::TCoupJoue> coups;
};

// What reading a folder found, for the generator's report.
struct Bilan {
  int32_t fichiers = 0;
  int32_t lues = 0;          // games in the records
  int32_t autretaille = 0;   // not 19 x 19: left out
  int32_t handicap = 0;      // handicap or set-up stones: left out
  int32_t doubles = 0;       // the same moves as a game read before: left out
  int32_t coupees = 0;       // cut at a move that cannot be played, or two moves of one colour
  int32_t gardees = 0;
  std::vector<std::string> notes;  // one line per file refused or game cut
};

// Reads every .sgf and .mgt record of the folder in file-name order and keeps the even 19 x 19
// games, each replayed with captures and the ko rule and cut where it stops being legal. False
// when the folder holds no record or a record is not SGF.
bool lisparties(const std::filesystem::path& dossier, std::vector<Partie>& parties, Bilan& bilan,
                std::string& erreur);

// How far the corner sequences of a game are followed: the moves of the game's first
// `coupsmax` moves. A corner's sequence starts with the first move in the corner proper (the
// 5 x 5 points nearest its corner point), so a side move in an empty quarter does not start it.
struct RegleCoins {
  int32_t coupsmax = 50;
  int32_t coinpropre = 5;
};

// Every corner sequence of the games: before each move in a corner's 10 x 10 region (after
// the sequence started), the region is keyed as the corner book keys it (`TJoseki.CodeDeCoin`)
// and the move joins that key's continuation.
void lignescoins(const std::vector<Partie>& parties, const RegleCoins& regle,
                 livres::Suites& suites);

// The whole-board openings: before each of the first `coupsmax` moves of a game, the board's
// canonical key and the move, as the whole-board book keys them.
void lignesouvertures(const std::vector<Partie>& parties, int32_t coupsmax,
                      livres::Suites& suites);

// The board after the first n moves of a game (the engine must be set up for 19 x 19).
moteur::TPlateau positionpartie(const Partie& partie, size_t n);

// The position keys of the 19 x 19 pattern bases: after each move whose stone counts lie in
// the tables' window, the exact key and the moyo key of the position, for the colour that
// moved.
std::vector<base1919::ClesPosition> clesbase1919(const std::vector<Partie>& parties);

}  // namespace tessaro::parties
