#pragma once
// The Go engine's two entries, called on the AI worker thread one request at a time: the move
// request and the count request at the end of a game. Both copy everything they are given and
// rebuild the whole engine state from it; nothing survives from one request to the next.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The move request: the computer's move for `couleur` (0 white, any other value black; the
// result echoes the value asked for) in the game of `reglages` after the moves of `coups`.
// `modecontexte` selects the earlier moves the search takes as context: 0 none, 1 the last
// stone played, 2 also the one before it. `temps` is the time budget in seconds (-1: none) and
// `restants` the moves it must cover. `resultat` gets the point, or (0, 0) for a pass, always
// a point the rules accept. A board size outside 1..19 gives a pass and changes nothing.
void choisitcoupgo(uint8_t couleur, const TConfig& reglages, const THistoriqueCoups& coups,
                   int32_t modecontexte, int32_t temps, int32_t restants, TCoupJoue& resultat);

// The count request: scores both sides of the finished game on `plateau` (values other than
// a colour count as empty) and fills `territoire` with one code per point: 0 neutral, 1 / 2
// white's / black's territory, 3 / 4 white / black stones in seki, 5 / 6 live white / black
// stones, 7 / 8 dead white / black stones. `prisesblanc` and `prisesnoir` are the stones white
// and black captured. The scores carry no komi. A board size outside 1..19 gives 0, 0 and an
// all-zero map.
void comptepartiego(const TPlateau& plateau, const TConfig& reglages, int32_t& scorenoir,
                    int32_t& scoreblanc, TCarteEntiers& territoire, int32_t prisesblanc,
                    int32_t prisesnoir, const THistoriqueCoups& coups);

// The move decision on the state the move entry prepared: (x, y), or (0, 0) for a pass.
void decidecoupgo(int32_t& x, int32_t& y);

// The two halves of the move request and of the decision, in order: the engine state rebuilt
// from the request (false, and nothing changed, for a board size outside 1..19); the state of
// the decision before the driver runs (the working board, the chain table of the game, the
// opening flag), which answers the whole-board book's point, (0, 0) when there is none.
bool preparecoupgo(uint8_t couleur, const TConfig& reglages, const THistoriqueCoups& coups,
                   int32_t modecontexte, int32_t temps, int32_t restants);
TPoint preparedecisiongo();

// The joseki flags of the position for `couleur`: the corner book `LivreJoseki`, brought to the
// game's board size, marks its continuations corner by corner (all zero without a book).
void consultejoseki(uint8_t couleur, const TConfig& reglages, const TPlateau& goban,
                    TCarte& drapeaux);
// The whole-board book's candidates: that book is loaded but the move choice does not consult
// it, so the map is cleared.
void consultefuseki(uint8_t couleur, const TConfig& reglages, const TPlateau& goban, TCarte& carte);

}  // namespace moteur
