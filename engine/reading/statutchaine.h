#pragma once
// Chain-status analysis of a whole board: groups shut in by the other colour that cannot make
// two eyes are dead even when no short reading captures them. The walls of one colour are
// closed on a copy of the position (gaps filled, weak wall stones taken off), every small
// region of the other colour inside them is judged by the life decision
// (engine/reading/decisionvie.h), then the same with the colours swapped. Dead stones are
// flagged in `pionsmorts`.
//
// Selectors set by the per-side criteria pass: `etatstatutchaines` (which status maps receive
// the results: 1 the global maps, 2 / 3 the record of the analysed point on the computer's /
// player's side; above 0 living regions also get eye scores), `passesstatut` (side marks in the
// analysis records), `seuilstatutchaine` (small-region marks, cautious wall closing).
// `statutchainecouleur` is the full-mode switch: in full mode the dead map before the analysis
// is kept in `pionsmortsavantstatut` and the walls are closed with link points.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Both colours, status maps and race stage. (x, y): the analysed point, x = 0 for none. mode
// 1: a single stone in atari there is first extended; mode 0: a closing stone may be put next
// to it. `complet` is the full-mode switch; `camp` (0, 1, or 2 for none) the colour whose extra
// steps run. `nombre` (cleared by the caller) counts the dead regions and the captures of the
// analysed chain, +100 once when its last liberties all lie in a dead region of the other
// colour. Board and `infochaines` come back unchanged.
void statutchaine(int32_t& nombre, TPlateau& goban, int32_t mode, int32_t x, int32_t y,
                  uint8_t complet, uint8_t camp);

// The same analysis without status maps, side marks, small-region marks or race stage. With
// `gardepierre` 0 the analysed stone is lifted while the walls of the other colour are closed;
// in full mode a wall chain on (x, y) is set aside while they are. While `evaluationprofonde`
// is set the dead regions go to marqueschainesstatut1 (white) and 2 (black).
void statutchaine2(int32_t& nombre, TPlateau& goban, int32_t mode, int32_t x, int32_t y,
                   uint8_t complet, uint8_t gardepierre, uint8_t camp);

// One colour: the regions of the colour other than `murs` are judged inside its closed walls;
// `trouve` := 1 when one is dead (never cleared here). In full mode the dead map before the
// analysis is `carteyeuxstatut`.
void statutchainevariante(uint8_t murs, uint8_t camp, int32_t& trouve, TPlateau& goban,
                          int32_t mode, int32_t x, int32_t y, uint8_t complet);

// One colour, whole board, full mode with the start-of-turn dead map `pionsmortssiordijoue`
// and the computer's criteria dead map for the wall closing. Only `pionsmorts` changes.
void statutchainescouleur(uint8_t murs, TPlateau& goban);

// Whether the analysis of the colour of the stone on (x, y) flags it dead; `pionsmorts` is
// left as it was.
bool testechainemorte(TPlateau& goban, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Board-closing routines of the analysis. `liste` receives the liberties of removed chains.

// Lone stones of `couleur` with two liberties that nothing supports are taken off.
void retirepierresisolees(TPlateau& goban, const TCarte& avant, uint8_t couleur, int32_t x,
                          int32_t y, TListe liste);
// Chains of `couleur` with two liberties that share an empty point with room around it are
// taken off.
void retirechainesdeuxlibertes(TPlateau& goban, uint8_t couleur, uint8_t ennemi, int32_t x,
                               int32_t y, TListe liste);
// Chains of `couleur` dead before the analysis (full mode, at most 7 liberties) or in atari
// (plain mode) are taken off; their liberties get `autre`, and the points beside those that
// touch a living chain of `couleur` get `couleur`.
void retirechainesmortes(const TCarte& avant, TPlateau& goban, TListe liste, uint8_t couleur,
                         uint8_t autre, uint8_t complet);
// Empty neighbours of (x, y) that touch a living chain of `couleur` with more than one liberty
// get `couleur`.
void remplitvoisinsvidessurs(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// While `evaluationprofondeactive` is set: the chains of `couleur` flagged in `avant` are
// emptied and their empty neighbours get `remplissage`. `camp` is not read.
void remplitchainesmortes(TPlateau& goban, const TCarte& avant, uint8_t couleur, uint8_t camp,
                          uint8_t remplissage);
// The empty neighbour of the stone on (x, y) that the other colour could close off (the first
// in the order x + 1, x - 1, y + 1, y - 1); x = 0 for none.
void pointdefermeture(const TPlateau& goban, int32_t x, int32_t y, TPoint& sortie);
// The analysed chain set aside for the closing: taken off with its liberties filled when it is
// in atari or dead before with 2 to 4 liberties, else only its stone on (x, y) lifted (flag).
void retirechaineanalysee(uint8_t& drapeau, const TCarte& avant, TListe liste, int32_t x, int32_t y,
                          uint8_t remplissage, uint8_t murs, TPlateau& goban);
// The lifted stone back on (x, y) (not a single stone while `finpartieencours` is set), its
// empty neighbours given `autre`.
void remetpierreanalysee(TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x, int32_t y);
// Bit 0x800 in the analysis records for the stones that joined region `region` since `avant`.
void marquepetitesregions(const TCarte& avant, const TCarte& region, int32_t X, int32_t Y);

}  // namespace moteur
