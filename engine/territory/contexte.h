#pragma once
// The search context of one move decision: the working board, the per-depth arrays of the
// search path, the criterion maps that the root fills and sums, the candidate lists and the
// caches of the search. The move-choice driver owns the one instance (engine/choice/etat.h),
// sets it up at the start of each decision and hands it by reference to every node; the
// criteria of this folder that need more than their map arguments read it the same way.
//
// Values are from the computer's point of view (positive is good for the computer). The maps
// use the board's addressing; the per-depth arrays are indexed by depth, 1 at the root.

#include <array>
#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"
#include "engine/territory/bilanschemin.h"

namespace moteur {

// Depth slots of the search path. The deepest node sits at the depth bound, at most
// `profondeurlimite` (6) + 2 once a self-atari is re-examined; a node clears the best moves
// of the two depths below its own, so 16 slots leave room.
inline constexpr int32_t profondeursrecherche = 16;

// The driver's lists (300 points) and a node's list: every point of a 19 x 19 board and the
// pass.
using TListe300 = TListeCoords<300>;
using TListeNoeud = TListeCoords<362>;

// The criterion maps of the root, one per title and side ("faiblesse", "flou", ...). Byte maps
// count as unsigned values in the sums.
struct TCartesCriteres {
  TCarte faiblesse;                                      // "faiblesse", both sides
  TCarteEntiers flou;                                    // "flou", both sides
  TCarteEntiers coupforceordi, coupforcejoueur;          // "coup force mort ou invasion"
  TCarteEntiers coupuredangereuse;                       // "coupure dangereuse"
  TCarteEntiers titebite;                                // "titebite"
  TCarteEntiers fourchetteordi, fourchettejoueur;        // "fourchette"
  TCarteEntiers iajoueur;                                // "IAjoueur"
  TCarteEntiers protection;                              // "protection"
  TCarteEntiers invasionforteordi, invasionfortejoueur;  // "invasionforte"
  TCarte invasiondefenseordi;                            // "invasion_defense ordi"
  TCarte invasiondefensejoueur;                          // "invasion_defense joueur"
  TCarte testtueordi, testtuejoueur;                     // "test tue"
  TCarte testvitordi, testvitjoueur;                     // "test vit"
  TCarteEntiers testprojet;                              // "test projet"
  TCarteEntiers bonusdebutfin;                           // "bonus de debut ou de fin de partie"
  TCarteEntiers coupurebambou;                           // "coupure bambou separation"
  TCarteEntiers separationordi, separationjoueur;        // "separation"
  TCarteEntiers survieordi, surviejoueur;                // "survie"
  TCarteEntiers fortificationordi, fortificationjoueur;  // "fortification"
  TCarteEntiers bonuscombatsemai;                        // "bonuscombatsemai"
  TCarteEntiers faitmortordi, faitmortjoueur;            // "faitmort"
  TCarteEntiers moyo;                                    // "moyo"
  TCarteEntiers bonusliaisonordi, bonusliaisonjoueur;    // the link bonus of each side
  TCarteEntiers mortanalyseko;                           // the ko analysis of dead chains
  TCarteEntiers somme;                                   // "somme": the plain sum at the root
  TCarteEntiers sommejoueur;                             // the player's share of the criteria
};

// The killer moves of one side: moves that refuted other lines, offered again at the end of a
// candidate list. A point enters once; the threshold is the value a line must pass.
struct TCoupsMeurtriers {
  TListe300 liste;
  TCarte marques;
  int32_t seuil = 0;
  uint8_t ajoutes = 0;  // already offered at this node
};

struct TContexteRecherche {
  // Boards and colours.
  TPlateau plateaurecherche;  // the working board: trial moves are played and taken back here
  TPlateau plateauracine;     // the position at the start of the decision, never changed
  uint8_t ordi = noir;        // the computer's colour
  uint8_t joueur = blanc;     // the player's

  // The decision.
  TPoint coupchoisi;                   // the root's choice, (0, 0) for none
  TPoint coupavantajusteur;            // the root's choice before the ameliorator ran
  TPoint reponseattendue;              // the best reply to the chosen root move
  int32_t profondeurmaxrecherche = 0;  // a node recurses while its depth < bound - 1
  int32_t resultat = 0;                // the shared result cell: a node's value on return
  TPoint pointko;                      // the simple-ko point of the opponent's last capture
  uint8_t secondepasse = 0;            // the ameliorator asked for a second root pass
  int32_t maxameliorator = 0;
  int32_t largeurboucle = 0;  // the reading width of the candidate loops

  // Per depth.
  std::array<TPoint, profondeursrecherche> cheminrecherche;          // move tried
  std::array<TPoint, profondeursrecherche> meilleurscoupsparniveau;  // best move so far
  std::array<int32_t, profondeursrecherche> valeursparniveau;        // result cell at entry
  std::array<int32_t, profondeursrecherche> coupsessayesparniveau;   // candidates started
  std::array<TCarte, profondeursrecherche> pionsmortsparniveau;      // dead map at entry
  std::array<TListeCaptures, profondeursrecherche> capturesparniveau;
  std::array<int32_t, profondeursrecherche> restaurationparniveau;  // dead map to restore
  std::array<int32_t, profondeursrecherche> prisesparniveau;        // stones captured
  std::array<TKoNiveau, profondeursrecherche> koparniveau;          // ko the move created

  // The flags that the node loop sets at depths 1 and 2 for the terms of the deeper levels:
  // 0 root move linked, 1 reply linked, 2 root move an attack point, 3 reply an attack point,
  // 4 root move linked to a strong stone, 5 the same for the reply, 6 root move gote on this
  // path, 7 the reply is an invasion.
  std::array<uint8_t, 8> drapeauxboucle;
  // The search path's scratch values for the terms.
  uint8_t coupracinemort = 0;       // the root move's own stone turned out dead at the last level
  TCarte territoirecoup;            // the points the territory term counted for the mover
  int32_t drapeaudefense = 0;       // the root chain's defence class: -1, 0, 2 or 4
  int32_t drapeaucachereponse = 0;  // -1 not in use, 0 filled now, 1 read from the cache
  int32_t drapeaucarteyeuxreponse = 0;  // -1 no rebuild, 1 rebuilt
  uint8_t chaineisolee = 0;             // the reply isolates the root move's target chain
  uint8_t longemur = 0;                 // a long wall along the root move is pending
  TPoint pointlongemur;
  TPlateau positionlongemur;
  int32_t menaceterritoire = 0;  // the root move's territory threat
  uint8_t portemenace = 0;       // the root move may be read as a territory threat
  int32_t menaceattente = 0;     // the invasion-answer value left for the last level
  uint8_t drapeaureponseinvasion = 0;
  TListe300 listechaineprofondeur2;  // candidates around the chains in danger after the reply
  TCarte cartedefense4;              // liberties of the root chain read at depth 4
  TCarte cartevoisinessauvee;        // the dead map the root's neighbour reading left

  // Root maps and lists.
  TCartesCriteres cartes;
  TCarte coupsaeviter;     // points where the computer's move is refused
  TCarte candidatsracine;  // the root candidates
  TCarte vieoumortordi;    // root candidates with a life-and-death mark of the computer
  TCarte vieoumortjoueur;  // ... of the player
  TListeCoords<361> listevieoumort;
  TListe300 meilleurscoupsjoueur;
  TCarte verdictcapturecoupordi;  // 1 escapes, 2 captured or refused (survie.h)
  TCarte verdictcapturecoupjoueur;
  TCarte coupsfortification;        // the reason code of each computer fortification move
  TCarte coupsfortificationjoueur;  // the same for the player's fortification moves
  TCarte cartemarquesbase;          // root moves a position base marked
  int32_t declenchementfin = 0;     // the end phase was triggered at the root
  TCarte pointsattaqueordi;         // attack points of each side
  TCarte pointsattaquejoueur;
  uint8_t grandspointsordi = 0;  // the opening big points of each side were found
  uint8_t grandspointsjoueur = 0;
  TCarte zonegrandspointsordi;  // the points within reach of them, and the fights
  TCarte zonegrandspointsjoueur;
  int32_t resultatinvasion = 0;  // the value of the player's invasion attempt at the root
  // Where a computer's move consolidates its lead (10, or 1 to 4 for a lone stone), with the
  // lead to keep on (1, 1); and the consolidation gain of each computer's move.
  TCarteEntiers carteconsolidation;
  TCarteEntiers carteconsolidation2;
  TCarte carteyeuxdepart;     // `carteyeux` after the start-of-turn dead-stone passes
  TCarte carteescaliersordi;  // the computer's chains a ladder catches
  std::array<TPoint, 15> tablecoupsspeciaux;

  // Dead maps after a trial stone of each side on each point (the stone's own point tells
  // whether it would itself be dead), and the computer's own analysis of each move.
  std::array<TCarte, 361> pionsmortsaprescoupordi;
  std::array<TCarte, 361> pionsmortsaprescoupjoueur;
  std::array<TCarte, 361> pionsmortsanalyseparcoupordi;
  std::array<TCarte, 361> pionsmortsanalyseparcoupjoueur;

  // Per root move.
  TCarte classegote;            // 0 none, 1 gote, 2 territory threat, 3 delicate gote, 4 record
  TCarte compteurprolongement;  // self-ataris counted, 10 once re-examined deeper
  std::array<TCarte, 361> refutationsparcoup;  // the replies that refuted it
  TCarteEntiers valeurspremierepasse;
  TCarteEntiers malusreponse1;
  TCarteEntiers malusreponse2;
  TCarteEntiers valeurantiinvasion;
  TCarte cacheyeux;  // the eye-destruction term's verdict per root move, for the whole decision

  // Candidates and killer moves.
  TCoupsMeurtriers coupsmeurtriersordi;
  TCoupsMeurtriers coupsmeurtriersjoueur;
  TListe300 meilleuresreponses;  // best replies of the successive best root moves
  TListe300 candidatsprofonds;   // the ameliorator's deeper candidates
};

}  // namespace moteur
