#pragma once
// Position hashing (32-bit Zobrist keys) and the sorted-key searches of the reading tables,
// reading caches and position bases. A hash is a signed 32-bit integer, compared signed; the
// empty position hashes to 0.

#include <array>
#include <cstdint>
#include <span>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The key tables, indexed like an int map; frozen in clezobrist.cpp.
extern const std::array<int32_t, 361> clezobristblanc;
extern const std::array<int32_t, 361> clezobristnoir;
extern const std::array<int32_t, 361> clezobristvide;  // marked points that are not stones
extern const int32_t clezobristtrait;                  // the side to move

// Per-depth tables of the readings: one per depth 3 to 20, entries 1..n sorted by key.
inline constexpr int32_t capacitetablepaires = 10000;
using TTablePaires = std::array<TPaire, capacitetablepaires + 1>;
using TTablesParProfondeur = std::array<TTablePaires, 18>;
inline constexpr int32_t profondeurtablemin = 3;
// The per-point reading caches: [colour index 1 black, 2 white][point].
using TCachesParPoint = std::array<std::array<TCacheLecture, 361>, 2>;

// hash ^= the key of a stone of `couleur` on (x, y) (0 white, any other colour black).
void xorclepierre(int32_t& hash, int32_t x, int32_t y, uint8_t couleur);
// hash ^= the marked-point key of (x, y).
void xorclepoint(int32_t& hash, int32_t x, int32_t y);
// The XOR of the keys of all stones of the N x N board.
void hashpositionsimple(int32_t& hash, const TPlateau& goban);
// The smallest (signed) of the hashes of the eight images of the position.
void clepositionsymetrique(int32_t& hash, const TPlateau& goban);

// Searches depth's table (entries 1..n): minus the stored value when the key is there,
// otherwise the index (1..n + 1) at which it would be inserted. Results <= 0 mean found.
int32_t cherchepairetriee(int32_t cle, int32_t profondeur, int32_t n,
                          const TTablesParProfondeur& tables);
// The same search as two answers: true and the stored value in `valeur` when the key is there;
// otherwise false and the insertion index in `index`.
inline bool trouvepairetriee(int32_t cle, int32_t profondeur, int32_t n,
                             const TTablesParProfondeur& tables, int32_t& valeur, int32_t& index) {
  const int32_t r = cherchepairetriee(cle, profondeur, n, tables);
  if (r <= 0) {
    valeur = -r;
    return true;
  }
  index = r;
  return false;
}
// Puts (valeur, cle) at `index` (1..n + 1, as cherchepairetriee gave it) of depth's table,
// moving the later entries up; n grows by one. A full table, or a depth without a table,
// keeps what it holds.
void inserepairetriee(int32_t valeur, int32_t cle, int32_t profondeur, int32_t index, int32_t& n,
                      TTablesParProfondeur& tables);
// A table of its own (entries 1..n of `table`, sorted by key, entry 0 unused): true and the
// stored value, whatever its sign, when the key is there; otherwise false and the insertion
// index (1..n + 1) in `index`. Unlike cherchepairetriee, a negative value is never read as an
// index.
bool cherchepairetrieetable(int32_t cle, int32_t n, std::span<const TPaire> table, int32_t& valeur,
                            int32_t& index);
// Puts (valeur, cle) at `index` (1..n + 1) of such a table, moving the later entries up; n
// grows by one. A full table (n + 1 = its size) keeps what it holds and answers false.
bool inserepairetrieetable(int32_t valeur, int32_t cle, int32_t index, int32_t& n,
                           std::span<TPaire> table);
// The same in the cache record of (colour index 1 or 2, x, y), whose entry 0 holds n.
int32_t cherchepairetrieecase(const int32_t& cle, const TCachesParPoint& caches,
                              int32_t indicecouleur, int32_t x, int32_t y);
// In a key array (entries 1..n): trouve 1 and the key's index, or trouve 0 and the insertion
// index (1 for an empty array).
void cherchecledanstable(uint8_t& trouve, int32_t& index, int32_t cle, int32_t n,
                         std::span<const int32_t> cles, int32_t inutilise = 0);

}  // namespace moteur
