#pragma once
// The move search of one decision: the recursive node evaluation `recuprincipale`, which runs
// the root criteria, builds and ranks the candidate lists, scores every candidate with a trial
// move and recurses with the colours swapped, and the evaluation of the deepest level. Both
// work on the search context `contexterecherche` that the driver prepared.
//
// Values are from the computer's point of view: the computer maximises at odd depths (it moves
// at the root, depth 1), the player minimises at even depths. Every node writes its value into
// the shared result cell before it returns.

#include <cstdint>

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// A node of the search: `resultat` the shared result cell, `valeur` the value along the path,
// `joueur` the colour to move, (x1, y1) the move that led here (x = 0: a pass), (x2, y2) the
// one before, `pointko` the point the previous move made a ko recapture (x = 0: none). At the
// root it writes `coupchoisi` and may set `ordipasse`.
void recuprincipale(int32_t& resultat, int32_t valeur, int32_t profondeur, uint8_t joueur,
                    uint8_t adversaire, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    TPoint& pointko);

// The deepest level (the depth bound): the same arguments as a child node.
void evaluationnoeudsprofonds(int32_t& resultat, int32_t valeur, int32_t profondeur, uint8_t joueur,
                              uint8_t adversaire, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              TPoint& pointko);

// The moves of the variation in hand as a list (entry k: the move tried at depth k), for the
// position scores that read the stones of the variation.
inline TListe chemin(TContexteRecherche& c) {
  return TListe(c.cheminrecherche.data(), profondeursrecherche - 1);
}

// ---------------------------------------------------------------------------
// Steps of the root and the deeper lists (racine.cpp, listes.cpp).

// The root criteria pass into the criterion maps and the root candidate list, after the
// player's move (x1, y1) and the one before. False when the root is done at once: the
// computer passes, or an opening step or a base chose the move (`coupchoisi`).
bool criteresracine(TContexteRecherche& c, TListeNoeud& liste, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2, TPoint& pointko);
// The plain sums "somme" and `sommejoueur`, the re-ranking by look-ahead after the
// opponent's last move (x1, y1) and the level cap of the list.
void sommesracine(TContexteRecherche& c, TListeNoeud& liste, int32_t x1 = 0, int32_t y1 = 0);
// The root list's length at a level: 4, 10, 15 at levels 1, 2, 3, 50 at 4 to 6, else 60.
int32_t candidatsracinemax(int32_t niveau);
// The sum of the criterion values at a root point that enter a root candidate's value.
int32_t valeurcriteres(const TContexteRecherche& c, int32_t i);
// The candidate list of a node below the root.
void listeprofonde(TContexteRecherche& c, TListeNoeud& liste, TCarte& travail, int32_t profondeur,
                   uint8_t joueur, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   const TPoint& pointko, TCarte& carteyeuxsauvee);

}  // namespace moteur
