#pragma once
// Internal to the move search: the state of one node of `recuprincipale` and of the candidate
// in hand, shared by the node loop (noeud.cpp) and the move terms of each depth (termes.cpp).

#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// One node: its candidate list, the points listed (1) or played (2), the chain table at entry,
// the eye map saved at depth 2.
struct TNoeud {
  int32_t profondeur = 0;
  uint8_t joueur = 0, adversaire = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  TListeNoeud liste;
  TCarte listes;
  TInfoChaines chaines;
  TCarte carteyeuxsauvee;
  int32_t enatari = 0;  // stones of the mover in atari at entry (depths 1 to 3)
};

// The candidate in hand.
struct TCandidat {
  TPoint coup;
  int32_t index = 0;              // its position in the list
  int32_t prises = 0;             // stones it captures, counted before the move
  int32_t scoreavant = 0;         // territory score of the point before the move
  TPoint kofils;                  // the ko point it makes for the child
  bool carteyeuxrefaite = false;  // `carteyeux` rebuilt for it, to put back after it
  TCarte carteyeuxavant;
  int32_t valeurreponseinvasion = 0;  // left by the invasion-answer term at the root
};

// The ko the candidate `m` has just taken: the single stone it captured (`captures`) when its
// own stone stands alone with one liberty in `infochaines`; (0, 0) otherwise.
TPoint kopris(const TListeCaptures& captures, const TPoint& m);

// The dead stones after the candidate `m` of the node, played on the board with its captures
// in `capturesparniveau` of the node's depth: the dead-stone update and the re-readings of
// that depth. They start with the opponent, who may not retake a ko `m` took (`kopris`).
// `valeur` loses 10 for a root pass at the end of the game. True when the node's dead map must
// be put back after `m`.
bool mortsapreslecoup(TContexteRecherche& c, const TNoeud& nd, const TPoint& m, int32_t& valeur);

// The same at the deepest level d, for the candidate `cheminrecherche`[d] just played with its
// captures in `capturesparniveau`[d]; `chaines` is the chain table before it, (x1, y1) the move
// that led to the node. Returns the restore flag: whether the dead map changed.
int32_t mortsapresprofond(TContexteRecherche& c, const TInfoChaines& chaines, int32_t d,
                          uint8_t joueur, int32_t x1, int32_t y1);

// The move terms of the candidate at the node's depth, added to `valeur` (Parts D to K of the
// scoring, in order). The trial move is on the board and the dead map is up to date.
void termesducoup(TContexteRecherche& c, TNoeud& noeud, TCandidat& k, int32_t& valeur);

// The end of the root's first pass: the ameliorator looks for better moves than `coupchoisi`
// (a stone) and appends them to the root list; when it asks for a second pass, the best value
// and the cell restart from -1000 so that any of them can become the move, the self-atari
// counts are cleared and a shallow depth bound is raised.
void ameliorationracine(TContexteRecherche& c, TNoeud& nd, int32_t& meilleur, int32_t& resultat);

// Whether the stone on (x, y) is flagged dead; false for a pass.
inline bool pointmort(const TPoint& p) { return p.x != 0 && pionsmorts[indice(p.x, p.y)] != 0; }
// Whether (x, y) holds a stone (false for a pass).
inline bool estpierre(const TPlateau& goban, const TPoint& p) {
  return p.x != 0 && goban[indice(p.x, p.y)] != vide;
}

}  // namespace moteur
