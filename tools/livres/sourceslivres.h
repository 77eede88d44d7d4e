#pragma once
// The authored sources of the two opening books (resources/src/joseki/*.txt and
// resources/src/fuseki/*.txt) and the making of the book lines from them. Shared by the
// generator and by the tests that check the shipped books against what was authored.
//
// Joseki sources. One family per file:
//   # a comment
//   family: the 4-4 point, knight's approach
//   one-space jump: D4 C6 D6 ...
// Each sequence line is a name, a colon and the moves. Black plays first and the colours
// alternate; "tenuki" is a move played elsewhere on the board (the other colour plays next in
// the corner). A point is written as in a diagram of the lower-left corner: a column letter
// A..K (no I) counted from the left edge, then a row number 1..10 counted from the bottom edge.
// So D4 is the 4-4 point, C4 and D3 the 3-4 points, C3 the 3-3 point.
//
// Fuseki sources: one opening per line, "name: moves", points of the whole 19 x 19 board as
// column letter A..T (no I) and row 1..19, black first and the colours alternating.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/board/types.h"
#include "engine/choice/livres.h"

namespace tessaro::livres {

// One authored sequence; its moves are in the engine's coordinates, a tenuki as x = 0.
// Joseki moves stand in the high corner of the 19 x 19 board (x, y in 10..19): column c and
// row r become x = 20 - c, y = 20 - r.
struct Sequence {
  std::string famille;  // the family of a joseki, "fuseki" for an opening
  std::string nom;
  std::string origine;  // file:line, for messages
  std::vector<moteur::TCoupJoue> coups;
};

// Reads every *.txt of the folder, in file-name order. False, with a message naming the file
// and line, on any line it cannot read.
bool lisjoseki(const std::filesystem::path& dossier, std::vector<Sequence>& sequences,
               std::string& erreur);
bool lisfuseki(const std::filesystem::path& dossier, std::vector<Sequence>& sequences,
               std::string& erreur);

// Replays every sequence on an empty 19 x 19 board and keys each position before a move:
// the corner book by its corner key (`TJoseki.CodeDeCoin`), the whole-board book by its
// canonical whole-board key; the move is stored through the key's symmetry. Continuations of
// one key are merged (each move once, in the order met). False, with a message, when a move
// is illegal (occupied point, suicide), leaves the corner region, or when the lines fail the
// book's own check. The engine's state is set up for a 19 x 19 game.
bool construitjoseki(const std::vector<Sequence>& sequences, std::vector<std::string>& lignes,
                     std::string& erreur);
bool construitfuseki(const std::vector<Sequence>& sequences, std::vector<std::string>& lignes,
                     std::string& erreur);

// The resource text: every line ends with CR LF.
std::string textelivre(const std::vector<std::string>& lignes);

// Book lines under construction: key -> its moves (point codes, each once, in the order met).
using Suites = std::map<std::string, std::vector<std::string>>;
// Adds a move to a key's continuation unless it is there.
void ajoutesuite(Suites& suites, const std::string& cle, const std::string& code);
// The book lines of the continuations, in key order (the empty key first).
std::vector<std::string> lignesdesuites(const Suites& suites);
// Adds the lines of a book (key 0x80 continuation) to the continuations.
void ajoutelignes(Suites& suites, const std::vector<std::string>& lignes);
// Reads a book file (lines ending in CR LF) through the book's own check. False, with the
// reason, when it cannot be read or fails the check.
bool lislivre(const std::filesystem::path& fichier, std::vector<std::string>& lignes,
              std::string& erreur);
// construitjoseki and construitfuseki with more lines merged in (a key's moves: the authored
// ones first, then the others'), the whole checked as the book loader checks it.
bool construitjoseki(const std::vector<Sequence>& sequences, const std::vector<std::string>& autres,
                     std::vector<std::string>& lignes, std::string& erreur);
bool construitfuseki(const std::vector<Sequence>& sequences, const std::vector<std::string>& autres,
                     std::vector<std::string>& lignes, std::string& erreur);

// The position before move `n` of a sequence (0: the empty board), replayed with captures on
// a 19 x 19 game (the engine's state must be set up for one, as construitjoseki leaves it).
moteur::TPlateau positionavant(const Sequence& sequence, size_t n);

// The ".txt" files of a folder, in name order (none when the folder cannot be read).
std::vector<std::filesystem::path> fichierstexte(const std::filesystem::path& dossier);

// The engine set up for a 19 x 19 board, black to play, as the replays of the sources need it.
void prepare19();
// Plays the move on the board (a pass changes nothing); false when the point is taken or the
// stone would not stand.
bool joue(moteur::TPlateau& plateau, const moteur::TCoupJoue& coup);

}  // namespace tessaro::livres
