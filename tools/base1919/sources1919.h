#pragma once
// The authored openings of the 19 x 19 pattern bases (resources/src/base1919/*.txt) and the
// making of the key tables from them. Shared by the generator and by the tests that check the
// shipped tables against what was authored.
//
// One opening per line, "name: moves"; '#' starts a comment line. Points are those of the
// whole board: a column letter A..T (no I) and a row 1..19. An even game starts with Black and
// the colours alternate. A handicap game starts with "handicap N;" (N from 2 to 9): the N
// black stones stand on their usual star points, then White plays first and the colours
// alternate.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/board/types.h"

namespace tessaro::base1919 {

struct Partie {
  std::string nom;
  std::string origine;  // file:line, for messages
  int32_t handicap = 0;
  std::vector<moteur::TPoint> pierreshandicap;  // black stones placed before the first move
  std::vector<moteur::TCoupJoue> coups;         // engine coordinates: column x, row y
};

// The usual handicap stones for 2 to 9 stones on 19 x 19; empty for another count.
std::vector<moteur::TPoint> pierresdehandicap(int32_t n);

// Reads every *.txt of the folder, in file-name order. False, with a message naming the file
// and line, on any line it cannot read.
bool lisparties(const std::filesystem::path& dossier, std::vector<Partie>& parties,
                std::string& erreur);

// The key tables of one stone count: the exact keys and the moyo keys, each sorted ascending.
struct Tables {
  std::vector<int32_t> cles;  // entries 1..n, entry 0 unused
  std::vector<int32_t> clesmoyo;
};

// Replays every opening on a 19 x 19 board and keys the position after each move whose stone
// counts (those before the move, plus the mover's stone) lie in the window of the tables:
// the exact key `clepositionsymetrique` and `clemoyo` of the position with its moyo map, for
// the colour that moved. Tables are indexed by code 100 x black + white. False, with a
// message, when a move cannot be played (taken point, suicide). The engine's state is set up
// for a 19 x 19 game.
bool construittables(const std::vector<Partie>& parties, std::map<int32_t, Tables>& tables,
                     std::string& erreur);

// Keys drawn from elsewhere than the authored openings (the recorded games, tools/parties):
// one position's code (100 x black + white stones after the move), exact key and moyo key.
struct ClesPosition {
  int32_t code = 0;
  int32_t cle = 0;
  int32_t clemoyo = 0;
};
// Adds the keys to the tables of their codes.
void ajoutecles(const std::vector<ClesPosition>& cles, std::map<int32_t, Tables>& tables);
// Their file: one line "code key moyo-key" per position, '#' comments. The reader gives false,
// with the file and line, on a line it cannot read or a code outside the tables' window.
std::string ecritcles(const std::vector<ClesPosition>& cles);
bool liscles(const std::filesystem::path& fichier, std::vector<ClesPosition>& cles,
             std::string& erreur);

// The codes for which tables are shipped: 1..6 white stones and 0..8 more black than white
// stones; the others of the window arise only after captures.
std::vector<int32_t> codesbase1919();

// The black and white stones on the board once `couleur` has put one more stone on it: the
// counts that make a position's table code (100 x black + white).
void comptesapres(const moteur::TPlateau& plateau, uint8_t couleur, int32_t& noirs,
                  int32_t& blancs);

// The position after the first `n` moves of an opening (handicap stones included), with
// captures, on a 19 x 19 game (the engine's state must be set up for one).
moteur::TPlateau positionapres(const Partie& partie, size_t n);

}  // namespace tessaro::base1919
