#pragma once
// The opening books: the whole-board book `TFuseki` and the corner book `TJoseki`.
//
// A book is a sorted list of text lines. Each line is a position key, the byte 0x80, then the
// continuation: the book's next moves in that position. Keys and continuations are runs of
// two-character point codes; a key is the same text for all eight symmetric versions of its
// position (the stones are pushed towards the high corner before they are written), so one
// line serves every orientation. The corner book keys the 10 x 10 region of each corner of
// the board apart, as if it stood in the high corner of a 19 x 19 board, and writes what it
// finds into the joseki flag map that the opening criteria read.
//
// The application creates both books at start-up and keeps them for the whole run (see
// `LivreJoseki`, `LivreFuseki`); the engine's worker thread alone looks them up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board/types.h"

namespace moteur {

// Bits of the joseki flag map `cartejoseki`.
inline constexpr uint8_t josekicouleurdemandee = 0x01;  // a book move of the colour asked for
inline constexpr uint8_t josekiautrecouleur = 0x02;     // a book move of the other colour
inline constexpr uint8_t josekirattrapage = 0x04;       // found only in a shrunk corner region
inline constexpr uint8_t josekicoin1 = 0x80;            // corner 1: x and y low
inline constexpr uint8_t josekicoin2 = 0x40;            // corner 2: x high, y low
inline constexpr uint8_t josekicoin3 = 0x20;            // corner 3: x and y high
inline constexpr uint8_t josekicoin4 = 0x10;            // corner 4: x low, y high
// The corner bit of corner k (1..4).
uint8_t bitdecoin(int32_t coin);

// The byte between a line's key and its continuation.
inline constexpr char separateurlivre = '\x80';

// Point codes: two characters, y OR 0x20, then x OR 0x20 for black or x OR 0x60 for white.
std::string codepoint(int32_t x, int32_t y, int32_t couleur);
// Decodes the code at text[i], text[i + 1]; false (outputs untouched) when the two bytes are
// not a code of a point with x and y in 1..19.
bool decodepoint(std::string_view texte, size_t i, int32_t& x, int32_t& y, int32_t& couleur);

class TFuseki {
 public:
  explicit TFuseki(int32_t taille);
  virtual ~TFuseki() = default;
  TFuseki(const TFuseki&) = delete;
  TFuseki& operator=(const TFuseki&) = delete;

  // Replaces the book's lines with those of the text (lines end with CR LF, CR or LF). The text
  // is checked first: exactly one line with the empty key, first; keys strictly ascending in
  // byte order; keys and continuations made of whole point codes of points 1..19. A text that
  // fails leaves the book empty (its lookups mark nothing) and returns false with the reason.
  bool ChargeDepuisFlux(std::string_view octets, std::string* erreur = nullptr);
  // The check of ChargeDepuisFlux on lines already split; the book generator runs it too.
  static bool VerifieLignes(const std::vector<std::string>& lignes, std::string& erreur);

  // Marks in `carte` (cleared first) the book's moves for `couleur` in the position `plateau`
  // of a game of size `taille`; `nombre` receives how many points were marked.
  virtual void MarquerCoupsDuLivre(uint8_t couleur, int32_t taille, const TPlateau& plateau,
                                   TCarte& carte, int32_t& nombre);
  // The position key of a 19 x 19 board, before any symmetry is applied.
  virtual std::string CodeDePosition(const TPlateau& plateau) const;

  // The eight symmetries of the book's board (N = TaillePlusUn), their inverses, the four
  // mirrors (1: x, 2: y, 3: anti-diagonal, 4: diagonal).
  void Transforme(int32_t k, int32_t x, int32_t y, int32_t& u, int32_t& v) const;
  void TransformeInverse(int32_t k, int32_t u, int32_t v, int32_t& x, int32_t& y) const;
  void Miroir(int32_t t, int32_t x, int32_t y, int32_t& u, int32_t& v) const;

  // The key of a line (before the first 0x80, empty when there is none) and its continuation
  // (after it, the whole line when there is none).
  static std::string_view CleDeLigne(std::string_view ligne);
  static std::string_view SuiteDeLigne(std::string_view ligne);
  // Binary search of the lines by key.
  bool RechercheLigne(std::string_view cle, int32_t& index) const;
  // Fills Coups with the continuation of the key (nothing when the key is not in the book).
  void ChercheSuite(std::string_view cle);
  // Fills Coups with the stones of the Taille x Taille board, x outer, y inner.
  void ListePierres(const TPlateau& plateau);
  // The key of the stones of Coups placed through Transforme(k).
  std::string CodeSymetrique(int32_t k);
  // The symmetry that pushes the stones towards the high corner (see livres.cpp).
  int32_t SymetrieCanonique(const TPlateau& plateau);
  // Flags 1, 2, 4, 8: the position is unchanged under Miroir 1, 2, 3, 4 (15 with no stone).
  int32_t SymetriesDePosition(const TPlateau& plateau);

  int32_t Taille;
  int32_t TaillePlusUn;
  std::vector<std::string> Lignes;
  TPlateau PlateauVide;       // every point empty: the blank of every transformed board
  std::vector<TCoups> Coups;  // the stones being keyed, or the continuation just found
};

class TJoseki : public TFuseki {
 public:
  TJoseki(int32_t taille, int32_t n);

  // Works on a board of this size: TailleCoin becomes (taille + 1) div 2.
  void ChangeTaille(int32_t taille);
  void SauveTaille() { TailleSauvee = Taille; }
  void RestaureTaille() { ChangeTaille(TailleSauvee); }

  // Marks, corner by corner, the book continuations of the position (see livres.cpp).
  void MarquerCoupsDuLivre(uint8_t couleur, int32_t taille, const TPlateau& plateau, TCarte& carte,
                           int32_t& nombre) override;
  // The key of the TailleCoin x TailleCoin region at the high corner, read shell by shell.
  std::string CodeDePosition(const TPlateau& plateau) const override;

  // Copies the m x m region of corner `coin` (1..4) of the game board into an empty 19 x 19
  // frame, at the same corner of the frame.
  void ExtraitCoin(const TPlateau& plateau, int32_t coin, int32_t m, TPlateau& cadre) const;
  // The canonical symmetry and key of a frame, computed on the 19 x 19 board.
  void CodeDeCoin(const TPlateau& cadre, int32_t& k, std::string& cle);
  // SymetriesDePosition of a frame, computed on the 19 x 19 board.
  int32_t SymetriesDeCoin(const TPlateau& cadre);
  // Turns the high corner into another: 90, 180, 270 degrees; the identity for other angles.
  void RotationDeCoin(int32_t angle, int32_t x, int32_t y, int32_t& u, int32_t& v) const;

  int32_t TailleCoin = 0;
  int32_t TailleSauvee = 0;

 private:
  void marquesuite(TCarte& carte, const TPlateau& plateau, int32_t coin, uint8_t couleur,
                   const std::string& cle, int32_t symetrie, int32_t drapeaux, bool rattrapage);
  void marquepierres(TCarte& carte, const TPlateau& plateau, int32_t coin, int32_t m) const;
};

// The two books, created by the application at start-up and kept for the whole run; the
// engine only resizes the corner book and refills the books' work lists. Null when absent.
extern std::unique_ptr<TJoseki> LivreJoseki;
extern std::unique_ptr<TFuseki> LivreFuseki;

}  // namespace moteur
