#pragma once
// Value types shared by every engine routine and by the application's game glue:
// colours, boards and maps, the point record, coordinate lists, the played-move list,
// the game settings record and the small game-record classes.
//
// A board is 361 bytes whatever the game's size: point (x, y), 1-based, is the byte at
// (x - 1) * 19 + (y - 1), so x selects the row. A game of size N uses the top-left N x N
// block; every loop is bounded by N.

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/board/verification.h"

namespace moteur {

// Point values and colours. The opponent of colour c is 1 - c.
inline constexpr uint8_t blanc = 0;
inline constexpr uint8_t noir = 1;
inline constexpr uint8_t vide = 2;  // empty point on a board, no colour in owner maps
// The opponent of a colour.
constexpr uint8_t autrecouleur(uint8_t c) { return c == noir ? blanc : noir; }

using TPlateau = std::array<uint8_t, 361>;       // a board
using TCarte = std::array<uint8_t, 361>;         // a byte map, same addressing
using TCarteEntiers = std::array<int32_t, 361>;  // an int map, same addressing

// Index of point (x, y), both 1-based, in a board or map.
constexpr int32_t indice(int32_t x, int32_t y) { return (x - 1) * 19 + (y - 1); }

// The point record. (0, 0) is no move, or a pass; finders set x = 0 for "none".
struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// ---------------------------------------------------------------------------
// Coordinate lists.
//
// Entry 0 is the header (its x holds the count n), entries 1..n hold the points in the
// order they were added. Every list carries its capacity: an append to a full list is
// refused (and stops a debug build), it never writes past the end.

template <int32_t N>
struct TListeCoords {
  static constexpr int32_t capacite = N;
  std::array<TPoint, N + 1> e{};

  int32_t nombre() const { return e[0].x; }
  TPoint& operator[](int32_t i) { return e[i]; }
  const TPoint& operator[](int32_t i) const { return e[i]; }
  void vide() { e[0].x = 0; }
  bool pleine() const { return e[0].x >= N; }
  // Entries 1..n, for range loops.
  std::span<const TPoint> points() const {
    return std::span<const TPoint>(e).subspan(1, static_cast<size_t>(e[0].x));
  }
  // Appends (x, y); false, and nothing written, when the list is full.
  bool ajoute(int32_t x, int32_t y) {
    const int32_t n = e[0].x;
    if (n >= N) {
      VERIFIEMOTEUR(false, "coordinate list full");
      return false;
    }
    e[n + 1] = TPoint{x, y};
    e[0].x = n + 1;
    return true;
  }
};

// A non-owning reference to a coordinate list of any capacity, so that one routine
// serves lists of 4, 100, 300 or 361 entries. Copies refer to the same list.
class TListe {
 public:
  template <int32_t N>
  TListe(TListeCoords<N>& liste)
      : e_(liste.e.data()), capacite_(N) {}  // NOLINT: implicit on purpose
  TListe(TPoint* entrees, int32_t capacite) : e_(entrees), capacite_(capacite) {}

  int32_t capacite() const { return capacite_; }
  int32_t nombre() const { return e_[0].x; }
  TPoint& operator[](int32_t i) const { return e_[i]; }
  void vide() const { e_[0].x = 0; }
  bool pleine() const { return e_[0].x >= capacite_; }
  // Appends (x, y); false, and nothing written, when the list is full.
  bool ajoute(int32_t x, int32_t y) const {
    const int32_t n = e_[0].x;
    if (n >= capacite_) {
      VERIFIEMOTEUR(false, "coordinate list full");
      return false;
    }
    e_[n + 1] = TPoint{x, y};
    e_[0].x = n + 1;
    return true;
  }

 private:
  TPoint* e_;
  int32_t capacite_;
};

// The usual capacities.
using TListeChaine = TListeCoords<361>;   // chain, liberty and capture lists (whole board)
using TListePlateau = TListeCoords<361>;  // whole-board lists
using TListe81 = TListeCoords<81>;        // 9 x 9 boards
using TListeVoisins = TListeCoords<4>;    // the four neighbours of a point
using TListeVoisins8 = TListeCoords<8>;   // the eight surrounding points

// Adds (x, y) unless the list already holds it (both coordinates compared, entries 1..n in
// order). Returns false only when the point is new and the list is full.
bool ajoutecoup(int32_t x, int32_t y, TListe liste);

// Sorts entries 1..n of the list and scores[1..n] together, highest score first, keeping the
// order of equal scores. scores[i] belongs to entry i; scores must have room for n + 1 values.
void trielistecoups(TListe liste, std::span<int32_t> scores);
// The three-entry case of trielistecoups.
void trietroiscoups(TListe liste, std::span<int32_t> scores);

// ---------------------------------------------------------------------------
// The played-move list: entry 0 holds the number of moves in x, entries 1..n the moves in
// playing order, a pass stored as x = y = 0. At most 1000 moves.

struct TCoupJoue {
  uint8_t couleur = 0;
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TCoupJoue&, const TCoupJoue&) = default;
};
inline constexpr int32_t maxcoupshistorique = 1000;
using THistoriqueCoups = std::array<TCoupJoue, maxcoupshistorique + 1>;

// Appends (colour, x, y) as the new last move. A full list (1000 moves) refuses the move,
// leaves the list as it was and returns false.
bool ajoutecoupalaliste(int32_t x, int32_t y, uint8_t couleur, THistoriqueCoups& liste);

// ---------------------------------------------------------------------------
// The game settings the application hands to the engine; every engine entry copies it whole
// into `configpartie` first.

struct TConfig {
  int32_t taille = 19;   // board size, bound of every board loop
  int32_t handicap = 0;  // handicap stones
  int32_t niveau = 1;    // level chosen by the user (1, 4, 7); caps the effective level
  uint8_t regle = 0;     // 0 Japanese, 2 Chinese; area scoring for 1, 2 and 6
  double komi = 0.5;
  int32_t modesuperko = 0;  // > 1: superko test; 3 also mixes the side to move into the hash
};

struct TPrefServeur {
  std::array<std::u16string, 9> champs;
};

struct TPreferences {
  TConfig config;
  std::array<std::u16string, 3> textes;
  std::array<TPrefServeur, 3> serveurs;
};

// ---------------------------------------------------------------------------
// Game-record classes.

// One move or stone: colour 0 white, 1 black; x = 0 for a pass.
class TCoups {
 public:
  TCoups() = default;
  TCoups(int32_t couleur, int32_t x, int32_t y) : Couleur(couleur), X(x), Y(y) {}
  int32_t Couleur = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// A list of moves that owns its items; destroying the list frees them.
class TCoupsListe {
 public:
  TCoupsListe() = default;
  TCoupsListe(const TCoupsListe&) = delete;
  TCoupsListe& operator=(const TCoupsListe&) = delete;

  // Takes ownership of an existing item and appends it; returns its index.
  int32_t Ajoute(std::unique_ptr<TCoups> coup);
  // Creates a new move with these values and appends it.
  void AjouteCoup(int32_t x, int32_t y, int32_t couleur);
  // The item at a 0-based index; nullptr for an index out of range.
  TCoups* Coup(int32_t index) const;
  // Appends to `autre` a copy of each item of this list, in order.
  void CopieDans(TCoupsListe& autre) const;
  // Takes the item at a 0-based index out of the list (the others close up); nullptr for an
  // index out of range.
  std::unique_ptr<TCoups> Retire(int32_t index);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

 private:
  std::vector<std::unique_ptr<TCoups>> items_;
};

// The game information of a game record.
class TGameInfo {
 public:
  int32_t Taille = 19;
  std::u16string Date;       // "yyyy-mm-dd"
  std::u16string Handicap;   // decimal
  std::u16string Komi;       // Go only
  std::u16string Regle;      // "Chinese" or "Japanese", Go only
  std::u16string Programme;  // the program's name
};

}  // namespace moteur
