#pragma once
// The opening evaluator, last of the opening steps: for every small group of either colour it
// measures, on the third and fourth lines beyond each side of the group's box, how far the
// group can still extend along the edge; the computer plays its own best extension points (or
// blocks the player's). Without such a point, the star points between two of the player's
// corners, or an extension towards a large empty centre.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

void evaluationouverture(const TPlateau& plateau, const TCarteEntiers& invasionfortejoueur,
                         TCarteEntiers& bonus, TListe candidats, const TListeCoords<4>& etoiles);

// The side extensions of one group's box (on `epaissi`, the board with the live chains
// thickened) into `extensions`: gaps on the third and fourth lines, -1 where the box closes.
// `w1` and `w2` carry the edge lengths of the boxes along columns and rows.
void extensionsbord(const TPlateau& epaissi, int32_t xmax, int32_t xmin, int32_t ymax, int32_t ymin,
                    uint8_t propre, uint8_t ennemi, TCarteEntiers& extensions, const TCarte& w2,
                    const TCarte& w1);
// The value becomes the gap when it is 0 or larger; a negative value is never changed.
void gardeplusproche(int32_t& valeur, int32_t x, int32_t y, int32_t ecart);
// How many points the move of `camp` (1 computer, 0 player) at (x, y) swings in territory.
int32_t ecartterritoirecoup(const TPlateau& plateau, int32_t x, int32_t y, int32_t camp);
// The listed star points between two of the player's corners: 500, and 1000 on their
// third-line neighbour.
void prisehochiennemis(const TPlateau& plateau, TCarteEntiers& bonus, TListe candidats,
                       const TListeCoords<4>& etoiles);

}  // namespace moteur
