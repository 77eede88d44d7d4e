#pragma once
// The readers a position file may query, by name. Each reader answers a yes/no question about
// the position the engine was set up on (`gobancourant`, at the case's level) and names its
// two answers in words, so that a file says "captured" or "alive" rather than 1 or 0.

#include <cstdint>
#include <map>
#include <string>

#include "engine/board/types.h"

namespace moteur::positions {

struct TLecteur {
  std::string oui;  // the answer when `lit` returns true
  std::string non;  // and when it returns false
  bool pierre;      // the point must hold a stone
  // Reads the position on `gobancourant` for `point`, `camp` moving first.
  bool (*lit)(TPoint point, uint8_t camp);
};

// Every reader, by the name the files use.
const std::map<std::string, TLecteur>& lecteurs();

}  // namespace moteur::positions
