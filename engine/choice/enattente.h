#pragma once
// Calls of the move choice to routines that are not built yet. Each stands where the search
// calls the routine, under the routine's name, and leaves everything as it is: the criterion
// maps it would fill stay zero, the terms it would add add nothing, the dead-stone updates
// after a trial move keep the dead map of the node, and the position scores read 0. The move
// choice still answers a legal point or a pass on every position.
//
// The work that builds a routine replaces its call by the real one (with the arguments the
// routine's own description gives) and removes its line here. Grouped by that work.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur::enattente {

using TCtx = TContexteRecherche;

// ---------------------------------------------------------------------------
// Dead-stone upkeep after a trial move. The three routines are built (engine/reading/
// misajourmorts.h, relectures.h); the search calls them once the per-side criteria pass
// fills what they read: the twin's reading layer answers from that pass's reading caches,
// zone tables, candidate marks and records (without them every node would run plain
// readings); the group re-reading reads the zones the records mark (bit 4); the neighbour
// reading's second chain needs the player's "faitmort" map.

// Brings `pionsmorts` up to date after the trial move `coup` (`mode`, reading depth, limit,
// level, the move two levels up); `change` := 1 when a flag changed.
inline void misajourmortsaprescoup2(TCtx&, int32_t /*mode*/, int32_t /*profondeur*/,
                                    int32_t /*limite*/, int32_t /*niveau*/, const TPoint& /*coup*/,
                                    const TPoint& /*anterieur*/, int32_t& change) {
  change = 0;
}
// Re-reads the chains of the root move's group region (mode 0, 1 or 2).
inline void relitchainesdugroupe(TCtx&, uint8_t /*couleur*/, int32_t /*profondeur*/,
                                 int32_t& /*restaure*/, int32_t /*mode*/, uint8_t /*lu*/) {}
// Reads the chains next to the root move at the last full level and saves its dead map;
// sets `lecturevoisinesfaite`.
inline void lecturechainesvoisinescarte(TCtx&, const TCarte& /*morts*/, TCarte& /*sauve*/,
                                        int32_t /*profondeur*/, const TPoint& /*racine*/,
                                        const TPoint& /*reponse*/) {}

// ---------------------------------------------------------------------------
// The middle-game position score.

// The middle-game position score of the deepest level (built, engine/strength/evaluation.h)
// waits for the move bonus terms: it counts 10 for each dead stone left on the board, the
// capture of a dead stone 8, so without the terms that reward a capture the search would leave
// every dead chain in atari standing.
inline int32_t evalpionsetescaliers(TPlateau&, uint8_t /*camp*/, uint8_t /*couleurnoeud*/) {
  return 0;
}

// ---------------------------------------------------------------------------
// Forced moves, cut prevention, separation risk and plans.

// Built, waiting for the per-side pass that supplies their inputs: the analysis records and
// both sides' candidate maps (engine/strength/coupforce.h); the candidate map and the dead maps
// after each trial (engine/strength/empechecoupure.h); the link-risk maps it fills with the
// link value of each point (engine/strength/risqueseparation.h); the class map with the lead
// value, an int map where the context's `carteconsolidation` is a byte map
// (engine/connection/projet.h). Until it lands, their maps stay zero.
inline void coupforce(TCtx&, TListeNoeud&) {}       // both "coup force mort ou invasion"
inline void empechecoupure(TCtx&, TListeNoeud&) {}  // "coupure bambou separation"
inline void liecarrisqueseparation(TCtx&) {}        // "separation" and the link bonuses
inline void testprojet(TCtx&, TListeNoeud&, int32_t /*profondeur*/) {}  // "test projet"

// ---------------------------------------------------------------------------
// Per-side criteria pass: the analysis records, phase flags, forks, the end-game pass.

// One side's run (`cote` 1 computer, 0 player) over every empty point: "test vit",
// "test tue", "faitmort", "fourchette", "separation", "invasion_defense", "faiblesse", "flou",
// the dead maps after each move, the analysis records; appends its best points to the list.
// It also counts, for each trial stone, the groups the stone reaches (`groupesconcernesparcoup`
// for the computer, `testconnexioncache2` for the player) and fills the candidate maps: until
// then the link table, the separation maps and the cut criteria find no candidate.
// Until it is built, the dead map after a move on any point is the dead map of the root: the
// search's first level then keeps the root's dead stones (an all-zero map would revive them,
// and the search would prefer to take dead stones later than now).
inline void criteresparcamp(TCtx& c, uint8_t cote, TListeNoeud&, int32_t /*x1*/, int32_t /*y1*/) {
  if (cote == 1) {
    c.pionsmortsaprescoupordi.fill(pionsmorts);
    c.pionsmortsanalyseparcoupordi.fill(pionsmorts);
  } else {
    c.pionsmortsaprescoupjoueur.fill(pionsmorts);
    c.pionsmortsanalyseparcoupjoueur.fill(pionsmorts);
  }
}
inline void criteresfinpartie(TCtx&, TListeNoeud&) {}
inline void testvidesenemi(TCtx&) {}

// ---------------------------------------------------------------------------
// Edge invasions, and the invasion analysis (built, engine/territory/analyseinvasion.h). The
// analysis waits for the per-side criteria pass: without the kill values that pass gives a
// capture, its answers to the player's last stone (up to five times the territory at stake)
// outweigh taking a chain in atari. Until then "IAjoueur" stays zero and the context's
// `resultatinvasion` 0.

inline void invasionbord(TCtx&) {}  // "protection"
inline void analyseinvasion(TCtx&) {}

// ---------------------------------------------------------------------------
// Move bonus terms and the look-ahead re-ranking. Each adds to or subtracts from `valeur`.

inline void criteretitebite(TCtx&) {}
inline void reclassementparanticipation(TCtx&, TListeNoeud&) {}
inline void classecoupsparessai(TCtx&, TListeNoeud&, int32_t /*profondeur*/) {}
inline void bonusespaceouvert(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t, int32_t) {
}
inline void bonusdistancebord(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t, int32_t) {
}
inline void bonuspierrebasse(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t, int32_t) {}
inline void bonusformepierre(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t, int32_t) {}
inline void bonuscoinsterritoire(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, uint8_t) {}
inline void bonusregionvide(TCtx&, int32_t& /*valeur*/, uint8_t /*joueur*/, uint8_t /*reference*/,
                            int32_t, int32_t, int32_t /*demitaille*/) {}
inline void bonuspierreenzoneadverse(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t,
                                     int32_t, int32_t /*dispense*/) {}
inline void bonusregionmarquee(TCtx&, int32_t& /*valeur*/, uint8_t /*joueur*/,
                               uint8_t /*reference*/) {}
inline void bonuspierresrelieesautour(TCtx&, int32_t& /*valeur*/, int32_t /*avant*/,
                                      int32_t /*genre*/, int32_t /*reduction1*/,
                                      int32_t /*reduction2*/, const TPoint& /*point*/) {}
inline void bonuschainesmarqueesfenetre(TCtx&, int32_t& /*valeur*/, int32_t, int32_t,
                                        int32_t /*demitaille*/) {}
inline void bonusesca(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/, int32_t /*prises*/,
                      int32_t /*profondeur*/, int32_t, int32_t) {}
inline void bonuspierresenatari(TCtx&, int32_t& /*valeur*/, int32_t /*profondeur*/,
                                int32_t /*prises*/, int32_t /*enatari*/, int32_t, int32_t,
                                uint8_t /*couleur*/) {}
inline void bonusprisecertainevoisine(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/,
                                      int32_t /*prises*/, int32_t /*profondeur*/, int32_t,
                                      int32_t) {}
inline void bonusatarisanscontreprise(TCtx&, int32_t& /*valeur*/, uint8_t /*reference*/,
                                      int32_t /*prises*/, int32_t /*profondeur*/, int32_t,
                                      int32_t) {}
inline void bonuspierresmortes(TCtx&, int32_t& /*valeur*/, int32_t /*profondeur*/,
                               uint8_t /*joueur*/, const TCarte& /*morts*/,
                               const TCarte& /*mortsparent*/) {}
inline void malusvoisinsprenables(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void maluspierrebordprenable(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void pierremortedanslazone(TCtx&, const TPoint& /*reponse*/, uint8_t /*garde*/,
                                  uint8_t /*ravive*/) {}
inline void empechedefaire2yeux(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void bonuscoupquirelie(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void differenceterritoirefaibles(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void bonusbordureterritoire(TCtx&, int32_t& /*valeur*/, int32_t /*profondeur*/,
                                   uint8_t /*joueur*/, uint8_t /*profond*/) {}
inline void bonusvaleurscoupsprecedents(TCtx&, int32_t& /*valeur*/) {}
inline void bonusdecisifchemin(TCtx&, int32_t& /*valeur*/, int32_t /*profondeur*/) {}
inline void bilanpertespierres(TCtx&, int32_t& /*valeur*/, const TCarte& /*statut*/) {}
inline void bonusanalysecoup(TCtx&, int32_t& /*valeur*/) {}

// ---------------------------------------------------------------------------
// Move ameliorator, answer adjustments, ko analysis, gote, dominated moves, root terms.

// May append better root candidates and set `secondepasse`.
inline void ameliorator(TCtx&, TListeNoeud&) {}
inline void mortanalyseko(TCtx&) {}
inline void bonusdebutoufinpartie(TCtx&) {}
inline bool testcoupgote(TCtx&, const TPoint& /*racine*/) { return false; }
inline int32_t territoiremenaceparcoup(TCtx&, int32_t, int32_t) { return 0; }
inline void complementmenaceterritoire(TCtx&, int32_t& /*menace*/, int32_t, int32_t) {}
inline void maluscoupdomine(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void bonusfortificationzone(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
inline void bonuscoupforce(TCtx&, int32_t& /*valeur*/, int32_t, int32_t) {}
// Leaves the invasion-answer value of the root move in `reponse`.
inline void bonusinvasionreponse(TCtx&, int32_t& /*valeur*/, int32_t& /*reponse*/, int32_t,
                                 int32_t) {}
inline void malusreponsecoupforce(TCtx&, int32_t& /*valeur*/, const TPoint& /*racine*/,
                                  const TPoint& /*reponse*/) {}
inline void ajustementcapturereponse(TCtx&, int32_t& /*valeur*/, const TPoint& /*racine*/,
                                     const TPoint& /*reponse*/) {}
inline void ajustementrelance(TCtx&, int32_t& /*valeur*/, const TPoint& /*racine*/,
                              const TPoint& /*reponse*/) {}
inline void ajustementstatutreponse(TCtx&, int32_t& /*valeur*/, const TPoint& /*racine*/,
                                    const TPoint& /*reponse*/) {}
inline int32_t malusliaisonsurvie(TCtx&, int32_t, int32_t) { return 0; }
inline void malusreponsemortouinvasion(TCtx&, int32_t& /*valeur*/, int32_t /*profondeur*/) {}
inline void malusvoisinmort(TCtx&, int32_t& /*valeur*/, int32_t /*fourchette*/, int32_t, int32_t) {}
inline void ajustereponseinvasionjoueur(TCtx&, int32_t& /*valeur*/, int32_t /*analyse*/) {}

// ---------------------------------------------------------------------------
// The opening play, the position bases and the 9 x 9 winning search.

// The 9 x 9 position base, consulted by the opening dispatcher: marks its moves in
// `cartemarquesbase`, may add candidates and bonuses and set `coupspecialtrouve`, then
// releases its tables.
inline void consultebase99(TCtx&, TListe /*candidats*/, int32_t /*limite*/) {}
// The 19 x 19 pattern base of the first moves; may set `coupchoisi`.
inline void base1919(TCtx&) {}
// The 9 x 9 winning search over the root list.
inline void recherchegagnante99(TCtx&, TListeNoeud&) {}
// Whether a root candidate the 9 x 9 base marked cannot reach the winning score.
inline bool limitescore99(TCtx&, int32_t /*valeur*/, int32_t, int32_t) { return false; }

}  // namespace moteur::enattente
