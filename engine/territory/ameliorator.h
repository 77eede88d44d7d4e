#pragma once
// The move ameliorator: after the root has scored every candidate once and kept a best move,
// it looks for points that may do the same job better (a neighbour that is not gote where the
// chosen move is, a point that stops more of the opponent's invasions, one that links the same
// weak stones more cheaply or leaves more territory, one of almost the same search value
// nearby), raises some criterion values there and appends them to the root list; the root then
// runs a second pass over the appended candidates. From level 7 it also hands the deeper nodes
// a list of local points to try.
//
// Every table it swaps (the board, `infochaines`, `pionsmorts`, `carteterritoire`) is given
// back. Every append is bounded by its list's capacity.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The criterion and answer maps the ameliorator reads and raises, by their titles.
struct TCartesAmeliorator {
  const TCarte& marquesfortification;
  const TCarte& classegote;  // 1 and 3: gote
  const TCarte& verdictcapturecoupjoueur;
  const std::array<TCarte, 361>& refutationsparcoup;
  const TCarteEntiers& valeurspremierepasse;
  const TCarteEntiers& invasionforteordi;
  const TCarteEntiers& invasionfortejoueur;
  TCarteEntiers& flou;
  const TCarteEntiers& surviejoueur;
  TCarteEntiers& survieordi;
  TCarteEntiers& fortificationordi;
  TCarteEntiers& valeurantiinvasion;
  TCarteEntiers& malusreponse1;
  TCarteEntiers& malusreponse2;
  const TCarteEntiers& bonusdebutfin;  // "bonus de debut ou de fin de partie"
  const TCarte& coupsaeviter;
};

// Looks for better moves than `coupchoisi` (a stone) and appends them to `candidats`; sets
// `secondepasse` when it appended any, and only then keeps `coupchoisi` appended at the end of
// the list so that the second pass evaluates it again. `candidatsprofonds` gets the deeper
// nodes' local points from level 7; `meilleuresreponses` comes back empty. `ko`: the point no
// proposal may take.
void ameliorator(TCartesAmeliorator& cartes, TPlateau& goban, int32_t& maxameliorator,
                 TPoint& coupchoisi, TListe candidats, TListe meilleuresreponses,
                 TListe candidatsprofonds, uint8_t& secondepasse, uint8_t couleur, uint8_t ennemi,
                 const TPoint& ko);

// Whether the alternative p keeps alive, at the computer's status threshold, every weak
// computer stone that the chosen move c marks and keeps alive.
bool testfaiblespreserves(const TPlateau& goban, int32_t xc, int32_t yc, int32_t xp, int32_t yp);

// The computer's territory on the board with the stones of `pionsmorts` taken off, by an
// influence spread of `pas` steps: 1 on the edge, 3 on the second and third lines, 4 further in
// per computer point; -1 per opponent point off the edge; halved.
int32_t territoireordiapresmorts(const TPlateau& goban, int32_t pas);

// 1 on the points within r of (x, y) in both directions and on the liberties of the chains
// next to it; every point for a pass.
void zoneautourducoup(TCarte& zone, const TPlateau& goban, int32_t x, int32_t y, int32_t r);

// Replays the opponent's threatening answers to the new candidate n after the chosen move c,
// from n's analysis record, and charges what they undo of n's purpose to n's answer maluses
// (`ajustementstatutreponse`). Board, `infochaines` and `pionsmorts` come back as they were.
void ajustereponsescandidat(TPlateau& goban, uint8_t gote, uint8_t fortif, const TPoint& c,
                            const TPoint& n, const TCarteEntiers& fortification,
                            TCarteEntiers& malusreponse1, TCarteEntiers& malusreponse2,
                            const TCarteEntiers& bonusdebutfin, const TCarteEntiers& survieordi,
                            uint8_t couleur, uint8_t ennemi);

}  // namespace moteur
