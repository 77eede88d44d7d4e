#pragma once
// Quick local tests of the connection readings: questions about the points around a move that
// settle a node of the search at once, the growth of the target set after a capture, and the
// one-move connection.
//
// The chain map marks the stones of the chain being connected (1), the target map the stones
// it should reach (1). "Own" is the chain's colour, "enemy" the other.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// A neighbour of (x, y) (table order) is a target stone, a chain stone, or a stone of a chain
// in atari.
bool voisinciblechaineouatari(const TCarte& cible, const TCarte& chaine, int32_t x, int32_t y);

// (x, y) lies near both the chain and the target: among its stone neighbours, and the
// neighbours of its empty neighbours, are a target stone and a chain stone.
bool presdechaineetcible(const TPlateau& goban, const TCarte& cible, const TCarte& chaine,
                         int32_t x, int32_t y);

// For an enemy stone on (x, y): it stands alone (no neighbour of its colour that `morts` or
// `captures` leaves alive) and its chain borders both the chain and the target.
bool pierrecoupanteisolee(const TPlateau& goban, const TCarte& chaine, const TCarte& cible,
                          const TCarte& morts, const TCarte& captures, int32_t x, int32_t y);

// Walks the chain of the stone on (x, y), marking it in `parcourus`, and ORs into `contact`
// 1 when it touches a target stone and 2 when it touches a chain stone (3: both). The caller
// sets `contact` to 0.
void contactschaineennemie(const TPlateau& goban, TCarte& parcourus, const TCarte& cible,
                           const TCarte& chaine, int32_t x, int32_t y, int32_t depuis,
                           int32_t& contact);

// For the enemy stone just played on (x, y): false when at least two weak own chains (at most
// two liberties) touch its chain, those among them on the chain or target map all lie on one
// side, and one of these is in atari or captured by the capture/escape reading (the enemy
// moving first): the owner would lose it before taking the cutting stone. True otherwise.
bool coupantesanscontreattaque(const TCarte& chaine, const TCarte& cible, TPlateau& goban,
                               uint8_t ami, int32_t x, int32_t y);

// After a capturing move of the owner: every own chain next to a captured point that has more
// than one liberty and is linked to the target joins the target map.
void etendciblecaptures(const TPlateau& goban, TCarte& cible, TListe captures, uint8_t ami);

// The one-move connection: an own move touching the chain after which the chain has more than
// one liberty and the new stone is linked to the target. Tries the node's candidates, then (at
// depth 4 or less) the distance candidates not tried yet. Board and `infochaines` come back
// as they were.
bool connexionenuncoup(TPlateau& goban, const uint8_t& ami, const uint8_t& ennemi,
                       const TCarte& cible, const TCarte& chaine, TListe candidats,
                       TListe candidatsdistance, int32_t x, int32_t y, int32_t profondeur);

}  // namespace moteur
