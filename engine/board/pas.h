#pragma once
// The step rule shared by the recursive walks: the four neighbours in the order x + 1,
// x - 1, y + 1, y - 1, never the one the walk came from, never off the N x N board.
// Direction codes of a step: 1 to x + 1, 3 to x - 1, 2 to y + 1, 4 to y - 1 (0 at the start).
// Internal to the engine's board code.

#include <cstdint>

#include "engine/board/etat.h"

namespace moteur::pas {

// The enemy-chain tests of the walks: threshold 1 asks for a chain in atari, a liberty byte
// of exactly 1 (a stone whose byte is not set yet is not in atari); threshold 2 for a weak
// chain, a byte of at most 2.
inline bool libertesauseuil(uint8_t octet, uint8_t seuil) {
  return seuil == 1 ? octet == 1 : octet <= seuil;
}

// Calls f(nx, ny, direction) for each neighbour in walk order; stops, and returns true, as
// soon as f returns true.
template <class F>
inline bool voisins(int32_t x, int32_t y, int32_t depuis, F&& f) {
  const int32_t n = configpartie.taille;
  if (depuis != 3 && x < n && f(x + 1, y, 1)) return true;
  if (depuis != 1 && x > 1 && f(x - 1, y, 3)) return true;
  if (depuis != 4 && y < n && f(x, y + 1, 2)) return true;
  if (depuis != 2 && y > 1 && f(x, y - 1, 4)) return true;
  return false;
}

// The same order; the bounds are only tested on edge points (`pointsdubord`), since an
// interior point has all four neighbours on the board.
template <class F>
inline bool voisinsrapide(int32_t x, int32_t y, int32_t depuis, F&& f) {
  if (pointsdubord[indice(x, y)] != 0) return voisins(x, y, depuis, f);
  if (depuis != 3 && f(x + 1, y, 1)) return true;
  if (depuis != 1 && f(x - 1, y, 3)) return true;
  if (depuis != 4 && f(x, y + 1, 2)) return true;
  if (depuis != 2 && f(x, y - 1, 4)) return true;
  return false;
}

// All four neighbours on the board in the same order, with no came-from rule.
template <class F>
inline bool quatrevoisins(int32_t x, int32_t y, F&& f) {
  return voisins(x, y, 0, f);
}

}  // namespace moteur::pas
