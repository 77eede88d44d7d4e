#pragma once
// Reader of the position files (the format is described in README.md beside them).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board/types.h"

namespace moteur::positions {

// One case of a file.
struct TCasPosition {
  std::string fichier;     // the file's name, for messages
  int32_t ligne = 0;       // the line of its `case` keyword
  std::string nom;         // the words after `case`
  std::string diagramme;   // the board lines, one per x
  int32_t taille = 0;      // the board size the diagram gives
  TPlateau goban{};        // the position
  std::string lecteur;     // the reader's name
  TPoint point;            // the point asked about
  uint8_t camp = noir;     // the side of the query
  int32_t niveau = 0;      // the engine level, 1 to 10
  std::string attendu;     // the expected answer, one of the reader's two words
  std::string echecconnu;  // not empty: a known failure, and why
};

// A malformed file: the message starts with "file:line: ".
struct TErreurPositions : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every case of the text of one file, in order; throws TErreurPositions on the first fault.
// Reader names and answers are checked against the table of readers.
std::vector<TCasPosition> litpositions(std::string_view texte, const std::string& fichier);

}  // namespace moteur::positions
