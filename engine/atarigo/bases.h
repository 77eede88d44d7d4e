#pragma once
// The Atari Go opening and crosscut databases: 107 sorted tables of position keys carried by
// the executable, each named after the area looked up, the crosscut type, the computer's
// colour and its stone count ("5NOIR3", "PTITCROSSCUT9BLANC5"). A key stands for the position
// just after a good move of the side that moved, minimised over the board's symmetries
// (`clepositionsymetrique`). A lookup plays each empty point of the area and keeps the moves
// whose position is in the table.
//
// The engine knows nothing of how the executable stores its resources: the application (or a
// test) installs the reader that returns a table's bytes by name. Without a reader every
// lookup misses and the decision goes on with its search.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board/types.h"

namespace moteur {

// Tables with more keys than this are not searched; the generator never writes more.
inline constexpr int32_t maxclesbaseatarigo = 262144;

// Returns the bytes of the table of that (upper-case) name, or nothing when there is none.
using TLecteurBaseAtariGo = std::function<std::optional<std::string>(const std::string& nom)>;
// Installs the reader of the tables; an empty function removes it.
void fixelecteurbaseatarigo(TLecteurBaseAtariGo lecteur);
// The bytes of the table of that (upper-case) name through the installed reader; nothing when
// no reader is installed or it has no such table. The other position bases of the engine read
// their tables through the same reader.
std::optional<std::string> lisbaseatarigo(const std::string& nom);

// Decodes a table: n signed 32-bit little-endian keys in strictly ascending signed order,
// into cles[1..n] (cles[0] unused). A size that is not a multiple of 4, keys out of order, or
// more than `maxclesbaseatarigo` keys give false with a message in `erreur`, and `cles` is
// left as it was. An empty table is valid (n = 0).
bool decodebaseatarigo(std::string_view octets, std::vector<int32_t>& cles, std::string& erreur);

// The name of a table: [crosscut word] N colour-word count, in capitals. typecrosscut 0 gives
// no crosscut word, 1 "PTITCROSSCUT", 2 "GRANDCROSSCUT".
std::string nombaseatarigo(int32_t typecrosscut, int32_t n, uint8_t couleurordi, int32_t pierres);

// Whether a count of the computer's stones lies in the window of tables for area N (with the
// crosscut type, 0 for none): the windows match the names the executable carries.
bool fenetrebaseatarigo(int32_t n, int32_t typecrosscut, uint8_t couleurordi, int32_t pierres);

// True, with type 1 or 2, when a central crosscut stands on the size x size area: a 2 x 2 block
// of four stones around the centre, each diagonal of one colour; type 1 when white holds the
// diagonal through the centre point (on 8 x 8, through (4, 4) and (5, 5)). Sizes 7, 8 and 9
// only. `configpartie`'s size is the given size while it runs, and restored.
bool crosscutreconnu(const TPlateau& goban, uint8_t& type, int32_t taille);

// 1: whole-board tables of 5 x 5, 6 x 6 and 7 x 7 crosscuts; 2: whole-board tables of plain
// 7 x 7 and of 8 x 8 and 9 x 9 crosscuts; 4: inner-area tables of 8 x 8 and 9 x 9 boards whose
// edge is empty; 0: no table.
int32_t classepositionatarigo(const TPlateau& goban);

// The lookup, for call 1 (whole-board classes 1 and 2) or call 2 (class 4, allowed points
// only): one of the hits drawn at random after reseeding the generator from the clock, or
// (0, 0). The board is unchanged.
void consultebaseatarigo(int32_t appel, const TCarte& autorises, const TPlateau& goban,
                         uint8_t couleurordi, TPoint& coup);

// Builder side: inserts a key into a sorted key array (cles[1..n], cles[0] unused) unless it is
// there; false when the array already holds `maxclesbaseatarigo` keys and the key is new.
bool ajoutecleabase(std::vector<int32_t>& cles, int32_t cle);
// The bytes of a table: the keys 1..n as 4-byte little-endian values, at most
// `maxclesbaseatarigo` of them.
std::string ecritbaseatarigo(const std::vector<int32_t>& cles);

}  // namespace moteur
