#pragma once
// The opening dispatcher: at the root, once every corner holds a stone, the opening steps run
// in a fixed order (joseki play, corner taking, second-degree moves, side star points, the
// influence loss and the opening evaluator) until one of them finds a special move. When the
// opponent's last move contests a part of the board, the steps first run inside that zone and
// raise the joseki scores found there by 500. The dispatcher's own small steps are here: the
// contested zone, the urgent opening moves and the side star points between two corners.

#include <cstdint>

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// The opening stage of the root evaluation: (x, y) is the opponent's last move (x = 0 none),
// `candidats` the root's list; writes the "bonus de debut ou de fin de partie" map and the
// joseki scores of the context, may set `coupchoisi`.
void criteresdebutpartie(TContexteRecherche& c, TPlateau& plateau, int32_t x, int32_t y,
                         TListe candidats);

// Whether the last move contests a part of the board: the quarter holding it (the half on its
// side, for a move on a middle line), when both sides have stones there or a weak computer
// stone stands near the move. `zone` is then 0 in that part and 1 elsewhere on the board; else
// all 0.
bool zonederniercoup(const TPlateau& plateau, int32_t x, int32_t y, TCarte& zone);

// Urgent opening moves inside the zone: the computer's survival and fortification points, the
// points that answer the player's, and those that save a weak computer chain.
void coupsurgentsdebut(const TCarte& zone, const TCarteEntiers& fortificationjoueur,
                       const TCarteEntiers& surviejoueur, const TCarteEntiers& survieordi,
                       const TCarteEntiers& fortificationordi, TCarteEntiers& bonus, int32_t x,
                       int32_t y);

// The side star points of a 19 x 19 board whose two neighbouring corners are taken: between
// corners of different colours or both the computer's, the star point (500) and its third-line
// neighbour (1000) are played; those between two of the player's corners are listed.
void prisehochicote(const TPlateau& plateau, TCarteEntiers& bonus, TListe candidats,
                    TListeCoords<4>& etoiles);
// Takes a side star point: 500 on it and 1000 on its first neighbour on the third line (in
// `tablevoisins` order), both assigned and added to the candidates; sets `coupspecialtrouve`.
void prendetoilecote(const TPoint& etoile, TCarteEntiers& bonus, TListe candidats);

}  // namespace moteur
