#pragma once
// Second-degree attack and defence in the opening: lone, low, unconnected stones that their
// owner could connect with one more move. Against such a stone of the player the computer takes
// that connection away (defence); failing that, it connects such a stone of its own (attack).
// And the influence loss: when the territory count says the computer cannot win without
// entering the player's area, the deepest free points of that area are valued.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Per point, the dead-stone map after one side's move there (the map's entry at the point
// itself tells whether the stone played would be dead).
using TMortsParCoup = std::array<TCarte, 361>;

void attaquedefense2degre(const TCarte& zone, const TCarteEntiers& flou,
                          const TCarteEntiers& joseki, uint8_t ordi, uint8_t joueur,
                          const TMortsParCoup& mortsordi, const TMortsParCoup& mortsjoueur,
                          TCarteEntiers& bonus, TPlateau& plateau, TListe candidats, int32_t x,
                          int32_t y);
void perteinfluence(TCarteEntiers& bonus, const TPlateau& plateau, const TMortsParCoup& mortsordi,
                    const TMortsParCoup& mortsjoueur, uint8_t ordi, uint8_t joueur,
                    TListe candidats);

// Whether the stone of colour c1 at (x, y) is a lone low stone that c1 can connect with one
// more move (`proprietaires`: an owner map; `morts`: the dead map the link tests read;
// `mortsparcoup`: c1's per-move dead maps). The board and the chain table come back unchanged.
bool pierreisoleeliable(TPlateau& plateau, const TCarte& proprietaires, const TCarte& morts,
                        const TMortsParCoup& mortsparcoup, uint8_t c1, uint8_t c2, int32_t x,
                        int32_t y);
// While a joseki is in progress: 1 on the points of every corner where an own book move is
// scored, except those book moves themselves.
void exclusioncoinsjoseki(TCarte& exclusion);

}  // namespace moteur
