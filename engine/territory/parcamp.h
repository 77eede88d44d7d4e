#pragma once
// The per-side criteria pass: for one side, every empty point of the working position is
// played as that side's move; what the move does to the life and death of the chains around
// it fills the side's criterion maps and the point's analysis record, and the best tried
// points join the node's candidate list. The root runs it for the computer, then for the
// player (whose run reads snapshots the computer's run leaves). `pionsmorts` and `infochaines`
// come back as they were on every exit.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The maps of one side.
struct TCartesCamp {
  std::array<TCarte, 361>& mortsanalyse;  // per point, the dead map after the move's analysis
  std::array<TCarte, 361>& mortsapres;    // per point, the dead map right after its update
  TCarteEntiers& bonusliaison;            // the link bonus of the move
  TCarteEntiers& faitmort;                // "faitmort"
  TCarteEntiers& fourchette;              // "fourchette"
  TCarteEntiers& separation;              // "separation"
  TCarte& invasiondefense;                // "invasion_defense"
  TCarte& testtue;                        // "test tue"
  TCarte& testvit;                        // "test vit"
  TCarte& verdictcapture;                 // 1 the stone escapes, 2 it is captured
};

// The maps both runs share.
struct TCartesPartagees {
  TCarteEntiers& consolidation;      // 10 or 1..4 where a move consolidates; (1, 1): the target
  TCarteEntiers& gainconsolidation;  // the consolidation gain of each computer's move
  int32_t& declenchementfin;         // the end-game trigger (10)
  TCarteEntiers& flou;               // "flou"
  TCarte& faiblesse;                 // "faiblesse", filled by the computer's run
  TCarte& coupsaeviter;              // where the computer's move is refused or useless
};

// The per-candidate scores of a pass: index 0 holds the margin before any move.
struct TScoresParcamp {
  int32_t n = 0;
  std::array<TPoint, 362> point{};
  std::array<int32_t, 362> score{};
  std::array<int32_t, 362> bonus{};
};

// One side's run. `cote` 1 computer, 0 player; `parscore` and `extras`: how many points enter
// the candidate list by score and by bonus; `largeur`: the reading width; (x1, y1): the
// opponent's last move (x1 = 0: none); `goban`: the working position. `scores`, when given,
// receives the tried points with their scores and bonuses before the ranking.
void criteresparcamp(TCartesPartagees& partagees, TCartesCamp& cartes, uint8_t cote,
                     int32_t parscore, int32_t extras, int32_t largeur, uint8_t couleur,
                     uint8_t adversaire, int32_t x1, int32_t y1, TPlateau goban, TListe candidats,
                     TListe meilleurscoupsjoueur, TScoresParcamp* scores = nullptr);

// The ranking both passes end with: sorts the entries by score, sets the end-game trigger,
// the pass flags and `procedurefinpartie`, and appends the best points to `candidats`.
// `tuesvies`: the kill-and-life marks of the run.
void classementparcamp(TScoresParcamp& s, uint8_t cote, int32_t parscore, int32_t extras,
                       int32_t tuesvies, int32_t& declenchementfin, TListe candidats,
                       TListe meilleurscoupsjoueur);

// Steps both passes share for the point (x, y) just tried on `b`. The cost of a self-atari:
// when the stone captured nothing and stands in atari, the answer that takes it is played on
// `b` and `prises` becomes minus the stones it takes, ten more per dead one, and one.
void coutautoatari(TPlateau& b, int32_t x, int32_t y, uint8_t couleur, uint8_t adversaire,
                   int32_t& prises);
// The point's candidate entry with its bonus (an own living stone of two liberties or more
// adds the empty-region and low-stone terms); the entry's index, or 0 when the list is full.
int32_t entreeparcamp(TScoresParcamp& s, TPlateau& b, int32_t bonusbase, uint8_t couleur, int32_t x,
                      int32_t y);

// After the status analysis of the move on (x, y) at threshold -1 reported a change, with
// `pionsmorts` holding its dead map: every opponent stone of the start position now dead or
// taken gets bit 0x200 in its own cell of the other side's record (`autres`), when the move's
// stone is alive in `mortsanalyse` and linked (`lie`) or off the opponent's area and away from
// the edge. Returns the own stones of the start position alive now that `pionsmortsfinordi`
// holds dead.
int32_t marquesseuilbas(const TPlateau& b, const TCarte& mortsanalyse, uint8_t lie, uint8_t couleur,
                        uint8_t adversaire, int32_t x, int32_t y,
                        std::array<TAnalysePoint, 361>& autres);
// A move whose stone dies in the opponent's territory by its analysis alone (alive right after
// the move in `l`, status -2, no kill value, a change, not linked, no enemy stone dead): when
// the stone is still lost on `l` once the isolated-stone test (and, for the player, the
// enclosure test) has looked at it, the enemy stones of status -1 that its analysis killed come
// back to life in `mortsanalyse` unless the side's criteria map (`critere`) or the record's
// threshold map holds them dead. `pionsmorts` holds the analysis map on entry and on return.
void sauvepierreperdue(TPlateau& b, TAnalysePoint& r, TCarte& mortsanalyse, const TCarte& l,
                       const TCarte& critere, bool ordi, uint8_t couleur, uint8_t adversaire,
                       int32_t faitmort, int32_t change, uint8_t lie, int32_t x, int32_t y);
// The computer's consolidation mark on its move (x, y): 10 where its chain has more than two
// liberties, lies outside its own area and is linked; a single stone adds 1 on a neutral point
// and 3 in the opponent's area, one more when it is dead.
void marqueconsolidation(TCarteEntiers& consolidation, const TPlateau& b, uint8_t couleur,
                         uint8_t adversaire, int32_t x, int32_t y);
// The seki re-check of a one-stone move that kills (`testtue`) without a kill value or a
// capture, in the opponent's area or on a neutral point it connects nothing on: the status and
// seki readings run again from `l` with the stone dead, the stone and the own stones the
// analysis left alive stay alive, and the result replaces the analysis map and the record's
// final map. False, and nothing changed, when the move does not qualify.
bool recontrolesekiunepierre(TPlateau& b, TAnalysePoint& r, TCarte& mortsanalyse, const TCarte& l,
                             TListe ravives, uint8_t testtue, int32_t faitmort, int32_t prises,
                             uint8_t lie, bool ordi, uint8_t couleur, uint8_t adversaire, int32_t x,
                             int32_t y);

// The capture of a player's chain in atari that would escape by extending. The computer's pass
// reads such a chain as dead already (a net still takes it), which leaves its capture without a
// kill value, yet leaving it lets the player extend and every later reading decides its fate.
// Where the pass gave the capture point nothing, it gets the value of a kill of those stones:
// 10 a stone for the stones killed, 10 for the kill and 10 a stone captured.
void valeurprisesavantfuite(TCarteEntiers& faitmortordi, const TPlateau& goban, uint8_t joueur);

// The end-game form of the computer's run: every empty point tried again, scored from the dead
// maps the computer's run left, and the candidate list refilled with the best moves.
void criteresfinpartie(std::array<TCarte, 361>& mortsanalyse, std::array<TCarte, 361>& mortsapres,
                       int32_t& declenchementfin, const TCarteEntiers& faitmort,
                       const TCarte& faiblesse, TCarte& testtue, TCarte& testvit,
                       TCarte& coupsaeviter, int32_t parscore, int32_t extras, uint8_t couleur,
                       uint8_t adversaire, TPlateau goban, TListe candidats,
                       TScoresParcamp* scores = nullptr);

}  // namespace moteur
