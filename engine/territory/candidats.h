#pragma once
// The candidate lists of the move search. A node does not try every empty point: it gathers
// the points near the moves just played, the liberties of chains in danger, the criteria's
// best points and the moves that refuted other lines. The search evaluates a list in order and
// keeps the first of equal values, so the order of each list means something.
//
// Every routine appends to the caller's list within its capacity (a full list takes nothing
// more) and lists a point at most once per call; x = 0 in a list is the pass. Liberty counts
// come from `infochaines`, which must describe the board passed.

#include <array>
#include <cstdint>
#include <span>

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// Appends (x, y) when the list has room; false when it is full.
bool ajoutesiplace(TListe liste, int32_t x, int32_t y);
// Appends the pass, dropping the last entry of a full list: every level must be able to pass.
void ajoutepasse(TListe liste);
// Takes entry i out of the list, the later entries closing up.
void retireentree(TListe liste, int32_t i);
// The index of (x, y) in the list, 0 when absent.
int32_t positiondansliste(TListe liste, int32_t x, int32_t y);
// The design's exchange ordering of entries 1..n and valeurs[1..n] together: for i, then j,
// from 1 to n, entries i and j change places when value j is below value i (descending) or
// above it (ascending).
void trieparechange(TListe liste, std::span<int32_t> valeurs, bool descendant);

// The root's candidates around the last two moves (x1, y1) and (x2, y2): liberties of the
// chains in atari or short of liberties anywhere on the board and of the chains of the two
// moves, minus the extensions that a ladder catches, the ko point and the points of
// `coupsaeviter`; then, while the list is short, the empty points of growing windows around
// the two moves. `travail` is cleared and used as the visited map.
void candidatsderniercoups(const TCarte& coupsaeviter, TCarte& travail, TPlateau& goban,
                           TListe liste, uint8_t couleur, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, const TPoint& ko);
// Its twin for the deeper nodes (`drapeau` 0) and the deepest level (1): only the chains inside
// `zonecoupsjoues`; the liberties of chains in atari and of chains whose fate changed since the
// start of the decision (`racine`); the ko point is never left in. `tue` marks the points of
// the mover's kill criterion.
void testtue(uint8_t drapeau, const TCarte& tue, TCarte& travail, TPlateau& goban,
             const TPlateau& racine, TListe liste, uint8_t couleur, int32_t x1, int32_t y1,
             int32_t x2, int32_t y2, const TPoint& ko);
// The liberties of the two-liberty chains next to the last two moves.
void ajoutelibertesdeuxlibertes(uint8_t drapeau, TCarte& listes, const TPlateau& goban,
                                TListe liste, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The liberties of the chains whose dead flag flipped against `pionsmortssiordijoue` (the
// mover's now dead, the other colour's now alive) among the stones that stand as they stood
// on `racine`.
void ajoutelibertesstatutchange(const TPlateau& goban, const TPlateau& racine, TCarte& listes,
                                TListe liste, uint8_t couleur);
// The points around a chain in danger: with the atari flag or the kill mark, its liberties
// (at most `limite`) and those of the chains met in growing rings around (x, y); with the
// live mark, the same from the defender's side.
void candidatsautourdelachaine(const TPlateau& goban, int32_t limite, int32_t x, int32_t y,
                               uint8_t tue, uint8_t vit, TListe liste, uint8_t atari);
// The computer's candidate points next to a weak chain.
void ajoutecandidatsvoisinsfaibles(const TPlateau& goban, TListe liste);
// The computer's candidate points with an invasion value of either side.
void ajoutecandidatsinvasion(const TCarteEntiers& invasionjoueur, const TCarteEntiers& invasionordi,
                             uint8_t ordi, uint8_t joueur, TListe liste, const TPlateau& goban);
// Rebuilds `zonecoupsjoues`: the points within `distance` (Chebyshev) of the moves of the path
// at depths 1 .. profondeur - 1, and the liberties of the chains next to them.
void marquevoisinagecoupsjoues(const TPlateau& goban,
                               const std::array<TPoint, profondeursrecherche>& chemin,
                               int32_t profondeur, int32_t distance);
// The eye-shape points near the stones of the path: for an empty neighbour n of a path stone
// whose other neighbours are all of the stone's colour but one empty point e, e.
void ajoutecoupsvoisinsduchemin(const TPlateau& goban,
                                const std::array<TPoint, profondeursrecherche>& chemin,
                                const TPoint& ko, TListe liste, uint8_t ordi, uint8_t joueur,
                                uint8_t couleur, int32_t profondeur);
// At most `maximum` of the best empty points by a criteria score, when at least two score.
void completecandidats(const TCarte& coupsaeviter, int32_t maximum, uint8_t couleur,
                       uint8_t adversaire, TPlateau& goban, TListe liste,
                       const TCarteEntiers& separation, const TCarteEntiers& flou,
                       const TCarte& invasiondefenseordi, const TCarte& invasiondefensejoueur,
                       const TCarte& faiblesse);
// Two rankings of the empty points (weakness, then the player's invasion and separation),
// `premiers` and `seconds` points of each, when at least two qualify.
void ajoutemeilleursvides(int32_t premiers, int32_t seconds, const TPlateau& goban, TListe liste,
                          const TCarteEntiers& separationjoueur, const TCarteEntiers& flou,
                          const TCarte& invasiondefensejoueur, const TCarte& faiblesse);
// The end-game filter: after the first `garde` entries, drops every entry without a
// life-and-death mark that is to be avoided or lies in the colour's own area.
void retirecoupsdanslazone(uint8_t couleur, int32_t garde, const TCarte& vieoumortordi,
                           const TCarte& vieoumortjoueur, const TCarte& coupsaeviter, TListe liste,
                           const TPlateau& goban);
// Moves the best move of another depth that is listed and not yet played (1 in `listes`) to
// `position`, when it stands after it. Nothing at depth 1 or with fewer than two entries.
void remontecoupdunautreniveau(const TCarte& listes, const TPlateau& goban,
                               const std::array<TPoint, profondeursrecherche>& meilleurs,
                               TListe liste, int32_t profondeur, int32_t position);

}  // namespace moteur
