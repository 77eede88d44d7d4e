#pragma once
// The fortification criteria: which moves strengthen a side's weak groups. Each accepted move
// is worth 20 per weak stone it serves (gives eyes, links to strong stones, lets run out,
// captures or kills what threatens, wins a capture race); the criterion writes the value, the
// code of the first reason that accepted the move, appends the move to the node's candidates
// and raises the side's maximum. The search runs the computer's criterion once per node after
// the survival criteria and before the player's.
//
// The reason codes of the computer's map: 1 eyes, 21 strategic kill, 2 links, 3 escape,
// 4 link by capture, 20 kill against the player's survival, 13 or 12 revival, 19 forcing move,
// 15 edge propagation, 17 semeai or seki, 18 semeai degree, 16 influence, 5 the only link,
// 6 last-hope link, 7 eye growth, 25 life with iteration, 8 and 9 or 10 rectified by the life
// and kill tests, 11 the player cannot kill any more, 14 best chain force, 22 and 23 cuts.
// The player's map: 4 link, 5 escape, 6 edge crawl.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/strength/faibles.h"

namespace moteur {

// The computer's fortification on the node's position `goban` (its colour `couleur`).
// `pointsblocage`: the points the opponent is taken to hold when linked chains are marked;
// `essaicaptureordi`: the trial-capture cache shared with the survival criterion; `mortsessai*`:
// the dead maps after each side's trial stone (the `bis` maps right after its dead-stone
// update); `cartenonfortifiee` loses the points the eye reasons value. Board, `infochaines`,
// `pionsmorts`, `faiblesordi` and the status maps come back as they were; the computer's records
// keep the reason codes and flags written into their marks.
void fortificationordi(TCarte& coupsfortification, const TCarte& pointsblocage,
                       TCarte& essaicaptureordi, const TCarte& testtueordi,
                       const TCarte& testvitordi, const TCartesParPoint& mortsessaiordi,
                       const TCartesParPoint& mortsessaijoueur,
                       const TCartesParPoint& mortsessaiordibis, TCarteEntiers& bonuscombatsemai,
                       TCarteEntiers& fortification, TCarteEntiers& cartesurvieordi,
                       const TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t couleur,
                       TListe candidats, TCarte& cartenonfortifiee);

// The player's fortification: its link, escape and edge-crawl moves, valued less the player's
// survival value; decides `amplifiefortifsjoueur`. `listesurvie` (the player's survival points)
// gets every accepted point; both lists refuse an append when full. Board, `infochaines` and
// `carteterritoire` come back as they were.
void fortificationjoueur(TCarte& coupsfortificationjoueur, const TCartesParPoint& mortsessaiordi,
                         const TCartesParPoint& mortsessaijoueur,
                         TCarteEntiers& cartefortificationjoueur,
                         const TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t couleur,
                         TListe candidats, TListe listesurvie);

}  // namespace moteur
