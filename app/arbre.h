#pragma once
// The game record: a tree with one node per recorded event of a game (the root, the
// game-information node, set-up stones, every move or pass). The rules grow it move by
// move and cut it back on undo; the saved-game writer walks it and the reader builds one.
// The live game only ever grows a single line, but siblings are kept as variations.

#include <cstdint>
#include <memory>

#include "engine/moteur.h"

namespace tessaro {

// Node kinds.
inline constexpr uint8_t genreRacine = 0;
inline constexpr uint8_t genreCoupNoir = 1;
inline constexpr uint8_t genreCoupBlanc = 2;
inline constexpr uint8_t genrePose = 3;  // set-up stones (handicap, crosscut start)
inline constexpr uint8_t genreInfo = 4;  // game information

// The data of one node; it owns everything it holds.
class TDonnees {
 public:
  TDonnees();
  TDonnees(const TDonnees&) = delete;
  TDonnees& operator=(const TDonnees&) = delete;

  std::unique_ptr<moteur::TGameInfo> Info;  // filled on the game-information node only
  uint8_t Genre = genreRacine;
  int32_t NumeroCoup = 0;                // 0 root, 1 game information, parent's + 1 below
  std::unique_ptr<moteur::TCoups> Coup;  // the node's move; x = 0 a pass
  moteur::TCoupsListe PierresPosees;     // stones a set-up node puts on the board
  moteur::TCoupsListe PointsVides;       // points a set-up node empties (restored on replay)
  moteur::TCoupsListe PierresCapturees;  // stones the move captured, in the captured colour
  uint8_t CouleurCapturee = 2;           // set by the saved-game replay, never read
};

// One node of the tree; it owns its data, its first child and its next sibling.
class TArbre {
 public:
  TArbre() = default;
  TArbre(const TArbre&) = delete;
  TArbre& operator=(const TArbre&) = delete;
  // Frees the subtree and the chain of following siblings, without deep recursion.
  ~TArbre();

  TDonnees Donnees;
  int32_t Profondeur = 0;  // parent's + 1; 0 for the root
  int32_t Variante = 0;    // first child: parent's; later sibling: previous last sibling's + 1
  TArbre* Parent = nullptr;
  std::unique_ptr<TArbre> PremierFils;
  std::unique_ptr<TArbre> FrereSuivant;

  // The last child of this node, or nullptr.
  TArbre* DernierFils() const;
  // Detaches and frees the first child (with its subtree); its next sibling moves up.
  void SupprimePremierFils();
};

// Adds a child below `parent`: its first child when it has none, otherwise after the last
// sibling. The parent is not made current; the caller assigns the result when it descends.
TArbre* AjouterFils(TArbre& parent);

}  // namespace tessaro
