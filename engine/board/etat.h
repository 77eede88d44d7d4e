#pragma once
// The engine's working state: one set of globals that every engine routine reads and
// changes, on the AI worker thread only, one request at a time. `initialisationavantcoup`
// (engine/board/initialisation.h) gives every item here its start value for each request and
// rebuilds the tables that depend on the board size. Big tables are static storage.

#include <array>
#include <cstdint>
#include <string>

#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Records of the state.

// One entry of the chain table: the liberties of the stone's chain (0 on empty points) and,
// on one head stone per chain, the chain's stone count (0 elsewhere). A chain of more than
// 255 stones keeps 255 on its head (never a wrapped count); `infotaillechaine` then counts.
struct TInfoChaine {
  uint8_t libertes = 0;
  uint8_t pierres = 0;
  friend bool operator==(const TInfoChaine&, const TInfoChaine&) = default;
};
using TInfoChaines = std::array<TInfoChaine, 361>;
static_assert(sizeof(TInfoChaines) == 722, "the chain table is 361 pairs of bytes");

inline constexpr uint8_t pierresmax = 255;  // what a count byte holds at most

using TTableVoisins = std::array<TListeVoisins, 361>;
using TTableHuitVoisins = std::array<TListeVoisins8, 361>;

// The neighbours of a point as point indexes, in the order of its coordinate list: for the
// hot loops that only index maps with them.
struct TVoisinsIndices {
  int32_t nombre = 0;
  std::array<int16_t, 8> i{};
};
using TTableVoisinsIndices = std::array<TVoisinsIndices, 361>;

// Group membership of a point (filled by the group builder for stones; (0, 0, vide) elsewhere).
struct TAppartenanceGroupe {
  int32_t numero = 0;      // 1, 2, 3 ... counted apart for black and for white; 0: no group
  int32_t nombre = 0;      // stones of the group, the same on each of them
  uint8_t couleur = vide;  // noir, blanc, or vide for no group
  friend bool operator==(const TAppartenanceGroupe&, const TAppartenanceGroupe&) = default;
};

// A (value, position key) pair of the sorted reading tables and caches.
struct TPaire {
  int32_t valeur = 0;
  int32_t cle = 0;
  friend bool operator==(const TPaire&, const TPaire&) = default;
};
// Per-point reading cache: entry 0's valeur holds the count n (at most 300), entries 1..n
// the pairs sorted by key.
inline constexpr int32_t capacitecachelecture = 300;
using TCacheLecture = std::array<TPaire, capacitecachelecture + 1>;

// Hashes of the positions after the last moves: entry 0 holds the count, 1..count the hashes.
inline constexpr int32_t capacitehistoriquehash = 100;
using THistoriqueHash = std::array<int32_t, capacitehistoriquehash + 1>;

// ---------------------------------------------------------------------------
// Inputs. Written by the Go entry (choice/entree.cpp) and the Atari Go entry
// (atarigo/decision.cpp) before the set-up; read by the set-up and the level (board/).

extern TConfig configpartie;              // the game's settings; taille bounds every loop
extern uint8_t couleurajouer;             // colour to play (2 for the final count); set-up, count
extern TPlateau gobanpartie;              // the game position; copied to gobancourant
extern int32_t tempsdisponible;           // time left for the game, < 0 none; read by the level
extern int32_t coupsrestants;             // moves the time covers, <= 0 estimated; the level
extern uint8_t modecomptage;              // 1 during the final count; level, territory estimate
extern int32_t niveaureel;                // effective level 1..10; the level may lower it
extern int32_t nombredecoups;             // moves replayed so far; the search and criteria
extern THistoriqueCoups coupsdelapartie;  // the played moves (Go entry); the failed-check print

// ---------------------------------------------------------------------------
// Colours and boards. Written by the set-up (and the entries for gobancourant); read by every
// subsystem.

extern uint8_t couleurordi;    // the engine's colour, from couleurajouer
extern uint8_t couleurjoueur;  // the opponent's colour
extern TPlateau gobancourant;  // the working board, a copy of gobanpartie the readings play on

// ---------------------------------------------------------------------------
// Tables built for the board size by the set-up; read by every subsystem.

extern TTableVoisins tablevoisins;          // order (x+1,y), (x,y-1), (x-1,y), (x,y+1)
extern TTableHuitVoisins tablehuitvoisins;  // the eight surrounding points; the wall closing
extern TCarte pointsdubord;                 // 1 on the first and last rows and columns
extern TCarte distanceaubord;               // distance to the nearest edge, 0 outside
extern TCarte zonesdecoin;                  // 1 on the four 4 x 4 corner blocks; the estimate
// The two neighbour tables as indexes (same order), built with them.
extern TTableVoisinsIndices tablevoisinsindices;
extern TTableVoisinsIndices tablehuitvoisinsindices;

// ---------------------------------------------------------------------------
// Templates, set by the set-up and only ever copied or compared with.

extern TCarte cartezero;                  // every point 0
extern TCarte cartenulle;                 // every point 0 (a second name the criteria use)
extern TCarteEntiers cartenulleentiers;   // every int 0
extern TCarteEntiers cartenulleentiers2;  // every int 0 (the position score's second copy)
extern TCarte carteuns;                   // every point 1: the allowed map of a free search
extern TPlateau gobanvide;                // every point empty
extern TInfoChaines infochainesvides;     // the chain table of an empty board
extern TInfoChaine infochainevide;        // one empty entry of the chain table
extern TPoint coupnul;                    // (0, 0): no point, no ko, the pass

// ---------------------------------------------------------------------------
// The chain table and the shared maps.

// Chain table of the board being analysed: written by the play and trial-move routines
// (board/chaines.cpp) and every reading that plays on the working board; read everywhere.
extern TInfoChaines infochaines;
// Chain table of the game position, built by the entries; the connection and local readings
// start from it.
extern TInfoChaines infochainespartie;
// Numbering of empty points and chain heads (board/chaines.cpp); the link tables read it.
extern TCarteEntiers numerospoints;

// 1 on stones judged dead: cleared by the set-up, written by the dead-stone passes and
// updates (reading/, strength/, choice/), read by every walk and criterion.
extern TCarte pionsmorts;
// Owner by the territory estimate (0, 1, 2 neutral): written by board/territoire.cpp (and by
// criteria that rerun it), read by the criteria, the readings' zones and the move choice.
extern TCarte carteterritoire;
// Owner by influence: written with carteterritoire, read by the zones and criteria.
extern TCarte carteinfluence;
extern TCarte carteterritoiresauvee;  // the estimate saved for the opening evaluation (choice/)
extern TCarte carteparcampsauvee1;    // owner map the per-side criteria pass saves (choice/)
extern TCarte carteparcampsauvee2;    // its second map (choice/seconddegre.cpp)
extern TCarte cartecouleur3;          // a colour map cleared by the set-up; nothing reads it yet
// Stones of groups that escape the capture reading: written by the capture passes and the
// dead-stone updates, read by the eye space, the chain status and the criteria.
extern TCarte carteyeux;
extern TCarte pionsmortsstatutgroupes;  // dead map of the group life pass (reading/statutgroupes)
// Candidate points of the computer's and of the player's criteria: cleared by the set-up,
// filled by the criteria through their analysis records; read by the move choice.
extern TCarte pointscandidatsordi;
extern TCarte pointscandidatsjoueur;
// Weak stones of the computer and of the player: written by the weak-group criteria
// (strength/faibles.cpp), read by the cut and survival criteria and the move choice.
extern TCarte faiblesordi;
extern TCarte faiblesjoueur;
extern TCarte cartenullelecture;      // prenables' work map (reading/prenables.cpp, relectures)
extern TCarte marquesvoisinsfaibles;  // weak-neighbour marks of prenables, read by relectures
// Full-mode switch of the chain-status analysis, and the dead map its full mode consults:
// written by the chain status and the group life pass (reading/), read by the eye test.
extern uint8_t statutchainecouleur;
extern TCarte pionsmortsavantstatut;

extern TCarteEntiers drapeauxko;  // ko flags per point: written by territory/ko, read by reading
// Chain status codes (reading/statutchaine.cpp, cartesstatut.h), read by the group life pass
// and the count; the second map is their second values.
extern TCarteEntiers statutchainesentiers;
extern TCarteEntiers statutchainesentiers2;
extern TCarteEntiers regionsterritoirea;   // white regions of the count (strength/comptage)
extern TCarteEntiers regionsterritoireb;   // black regions; read by the regions and readings
extern TCarteEntiers cartedebugaffichage;  // values of the next board display (board/trace)

// Per stone its connected group (chains joined by links and connection readings) and its
// large group (connected groups merged by two-move links). Written by the group builder
// (connection/groupes.cpp), read by the connection, cut and weak-group criteria.
extern std::array<TAppartenanceGroupe, 361> groupesconnexes;
extern std::array<TAppartenanceGroupe, 361> grandsgroupes;
// Per point the result of the whole-board capture pass (reading/passescapture.cpp).
extern std::array<TPoint, 361> resultatscaptureparpoint;
// [0] black target chains, [1] white ones; indexed by point. The capture/escape reading's
// per-point cache (reading/tactique.cpp), read back by the dead-stone updates.
extern std::array<std::array<TCacheLecture, 361>, 2> cachelectureparpoint;
// [0] black, [1] white; per point the zone of the root reading of its chain (written by the
// capture/escape reading, read by the dead-stone updates).
extern std::array<std::array<TCarte, 361>, 2> tablelecturetactique;
// Special moves the driver finds (choice/pilote.cpp) for the end-of-search terms.
extern std::array<TPoint, 15> tablecoupsspeciaux;
// Hashes after the last moves: written by the Go entry, read by the ko rules (territory/ko).
extern THistoriqueHash historiquehash;

// ---------------------------------------------------------------------------
// Per-move switches, flags, maxima and counters. All reset by the set-up (fixedrapeaux);
// the comment names who else writes the item and who reads it.

// Switches of the readings.
extern uint8_t couleurprivilegiee;        // the colour that wins its kos; capture readings
extern uint8_t strategiecourante;         // 0 attacker, 1 defender, 2 neutral; the criteria
extern uint8_t autoriselectureliaison;    // connection readings allowed; connection, capture
extern uint8_t evaluationprofondeactive;  // deep evaluation allowed (choice/profond); status
extern uint8_t optioncriteresparcamp;     // 1 until a move of the per-side pass kills or
                                          // revives stones; nothing reads it
extern uint8_t autorisesurvie;            // survival criterion allowed (strength/); escape
extern uint8_t drapeaupassecapture;       // in a capture pass (reading/); the self-atari test
extern uint8_t passesstatut;              // passes of the chain status (reading/statutchaine)
extern uint8_t coupbasetrouve;            // the base move was found; the search (choice/)
extern uint8_t hashzonecalcule;           // zone hash computed; the dead-stone updates
extern uint8_t evaluationprofonde;        // in a deep evaluation (choice/profond); status, races
extern uint8_t cachelectureactif;         // per-point reading cache on (choice/); tactique
// Flags the readings raise and the driver (choice/pilote.cpp) reads.
extern uint8_t lectureconnexionfaite;  // a connection reading ran (connection/)
extern uint8_t lectureincomplete;      // a count reading stopped short (reading/lecturevie)
extern uint8_t drapeauinvasion;        // an invasion was tried; nothing reads it yet
extern uint8_t capturebudgetdepasse;   // a capture reading ran past its budget
extern uint8_t lecturebudgetdepasse;   // a capture/escape reading ran past its budget
// Flags of the criteria (strength/, connection/) read by the move-choice terms (choice/).
extern uint8_t gagneafond;            // the game is won outright; terms, fuzzy criteria
extern uint8_t fortificationurgente;  // a fortification is urgent; node, terms
extern uint8_t sansfortification;     // no fortification wanted; nothing reads it yet
extern uint8_t consolidationfaite;    // a consolidation was played; terms
extern uint8_t attaqueafond;          // all-out attack (strength/flou); terms, cut criteria
extern uint8_t yadudanger;            // danger found (choice/, strength/); the project test
extern uint8_t testprojetretenu;      // the project test kept a move (connection/projet)
extern uint8_t finpartieencours;      // in the end phase (choice/racine); chain status
extern uint8_t modejoseki;            // joseki mode (choice/ entry and opening); criteria
// modejoseki as the opening dispatcher's first joseki step left it (choice/ouverture); read
// by the opening evaluation.
extern uint8_t drapeauouverture;
// The player's usable empty points are below a fifth of the board; read by the second-degree
// criteria (choice/seconddegre).
extern uint8_t peudevidesennemi;
extern uint8_t affichagedebugactif;  // 1 while a map dump is displayed (board/trace)

// Best values of the computer's and of the player's six criteria, set by the criteria
// (strength/, connection/) and read by the move choice's terms to weigh them.
extern int32_t maxcritereordi1, maxcritereordi2, maxcritereordi3, maxcritereordi4, maxcritereordi5,
    maxcritereordi6;
extern int32_t maxcriterejoueur1, maxcriterejoueur2, maxcriterejoueur3, maxcriterejoueur4,
    maxcriterejoueur5, maxcriterejoueur6;
// Best values of the cut, cut-prevention, fortification, invasion, survival and local-reading
// criteria (written by their criteria, read by the terms and the other criteria).
extern int32_t maxcoupureordi, maxcoupurejoueur, maxempechecoupure;
extern int32_t maxfortification, maxfortificationjoueur;
extern int32_t maxinvasion, maxinvasionordi, maxinvasionjoueur;
extern int32_t maxsurvie, maxlecturelocaleordi, maxlecturelocalejoueur;
// The weakest forcing move (strength/coupforce), invasion attempts (choice/ entry), a special
// move found (choice/ opening steps).
extern int32_t coupforcemin, tentativeinvasion, coupspecialtrouve;
// End-of-game procedure and state, the fuzzy territory state (strength/flou) and the chain
// status state (choice/comptage); read by the driver, the terms and the readings.
extern int32_t procedurefinpartie, etatfinpartie, etatterritoireflou, etatstatutchaines;
// Territory and consolidation margins (choice/, strength/), the chain-status threshold (wall
// closing, status) and the zone hash of the readings (choice/pilote, reading/).
extern int32_t ecartterritoire, ecartconsolidation, seuilstatutchaine, hashzonelecture;
// Node counters: debug, the decision's nodes and the local readings' nodes, added to by the
// readings (reading/, connection/); reported by the driver.
extern int32_t compteurdebug, noeudsdecision, noeudslecturelocale;
extern std::array<int32_t, 2> resteterritoire;    // territory left per side; terms, criteria
extern std::array<int32_t, 2> compteurslecture;   // reading counters per side; cleared only
extern std::array<int32_t, 2> compteurslecture2;  // second counters per side; cleared only

// ---------------------------------------------------------------------------
// Search parameters of the level: written by fixeniveaureel (board/niveau.cpp) during the
// set-up; read by the readings and the search.

extern int32_t profondeurlecturecapture;  // depth of the capture reading (lecturecapture)
extern int32_t largeurlecture;            // width of the capture/escape readings
extern int32_t profondeurlecture;         // depth of the capture/escape readings
extern int32_t profondeurrecherche;       // depth of the count and connection readings
extern int32_t largeurtesttue;            // width of the kill test (territory/candidats)
extern int32_t rayoninfluence;            // radius of the influence (territory estimate, count)
extern int32_t margeevaluation;           // margin of the deep evaluation (choice/profond)
extern int32_t profondeurlimite;          // depth limit of the search (choice/)
extern int32_t niveauaumoins3;            // 1 from level 3 up; search and evaluation
extern int32_t optionbordureterritoire;   // territory border option; nothing reads it yet
extern int32_t testprojetactif;           // the project test is on (connection/projet)
// Depth tables on for the capture/escape reading (switched off past its budget) and for the
// capture reading.
extern uint8_t tablelectureactive;
extern uint8_t tablecaptureactive;

// ---------------------------------------------------------------------------
// Trace scratch: texts of the debug displays (the seki reading writes the coordinates).

extern std::string textedebug1, textedebug2, textedebug3, textedebugx, textedebugy;

// ---------------------------------------------------------------------------
// Maps the board primitives read and the criteria and the move decision write.

extern TCarte pionsmortscritereordi;    // dead stones left by the computer's criteria pass
extern TCarte pionsmortscriterejoueur;  // the same for the player's side
extern TCarte pionsmortsfinordi;   // the computer's dead map with the player's dead stones added
                                   // (territory/parcamp writes it, the fortification reads it)
extern TCarte carteparcampfortif;  // the computer's dead map at its status threshold (the same
                                   // writer; the fortification's capture-race reasons read it)
extern TCarte cartefuseki;         // opening-book candidates (board/ouverture, Go entry)
extern int32_t nombrecoupsfuseki;  // the candidates left in cartefuseki

// ---------------------------------------------------------------------------
// Stones linked to a strong group: 1 on the stones of the computer's (the player's) chains
// that the weak-group criteria and the forced-move reading found linked to a strong group.
// The move-sequence scoring of the count readings reads them. Reset by the per-move set-up.

extern TCarte liesaunfortordi;
extern TCarte liesaunfortjoueur;

// ---------------------------------------------------------------------------
// Per-point analysis records and the eye-space flag. The readings fill them; the dead-mark
// and eye routines of the board read or set them, so they are declared here.

// The analysis record of one point for one side, filled each move by the per-side criteria
// pass, the weak-group and cut criteria, the chain-status analysis and the capture passes.
// Its maps use the board's addressing.
struct TAnalysePoint {
  TPlateau plateauapres;                 // board after the side's trial stone on the point
  TCarte territoireavant;                // owner map before the move, updated by the move's reading
  TCarte cartemoyoapres;                 // moyo owner of each point after the move
  TInfoChaines infochainesapres;         // its chain table
  TCarte cartemortsapres;                // dead stones right after the trial's dead-stone update
  TCarte cartecoupe;                     // the move's final dead map, after its status analysis
  TCarte cartemortsseuil;                // dead stones at the side's status threshold
  TCarteEntiers statutsapres;            // chain status codes after the trial stone
  TCarteEntiers valeursstatutapres;      // second values of those codes
  TCarteEntiers cartedrapeaux;           // flag words per point (0x20 connected pair, 0x800 ...)
  TCarte marquespoint;                   // linked-chain marks and reason codes
  uint8_t drapeauxpoint;                 // link flags of the move
  int32_t gainmoyoordi, gainmoyojoueur;  // moyo gains of each colour after the move
  int32_t comptemorts;                   // enemy stones the move kills
  int32_t compteinvasion;                // own stones the move brings back to life
  int32_t valeurtue;                     // the side's kill value when the stone kills, else 0
  int32_t valeurvit;                     // the side's life value when it revives stones, else 0
                                         // (the capture-race value of the strength criteria)
  int32_t comptebord;                    // stones the trial stone captures
  int32_t vivantsfinaux;                 // own stones alive after it, dead at the end of the pass
  int32_t mortsfortif;           // enemy stones dead or captured after it, alive in the snapshot
  int32_t vivantsfortif;         // own stones dead in the side's snapshot, alive after it
  int32_t changementsstatut;     // own dead stones whose status changed, revived -6 stones:
                                 // > 0 when the move plays a capture race or a seki
  int32_t masqueforme;           // local shape feature bits of the move
  int32_t compteattaque;         // empty points the move brings under the side's influence
  int32_t comptedefense;         // the computer's points and dead enemy stones it secures
  int32_t compteconnexion;       // the side's groups that the move connects
  uint8_t drapeaustatut;         // a dead own stone's status rose, or a live one is dead:
                                 // set when the move changes the degree of a capture race
  uint8_t pionvivant;            // the stone played is linked to live stones
  // The three candidate flags of the weak-group criteria, written once per move for every
  // candidate of the side. The territory and move-choice criteria read the same bytes: as
  // "the stone played counts as linked" (lieaufort), the invasion mark of the move
  // (connecteaufort) and the fortification mark (touchefaible).
  uint8_t lieaufort;       // the move links to the side's strong stones
  uint8_t connecteaufort;  // the move connects to them by a connection reading
  uint8_t touchefaible;    // the move concerns a weak chain of the side
  // Read by the connection and strength criteria.
  TCarte mortspremierelecture;  // after the isolated-stone and enclosure passes
  TCarte mortsdeuxiemelecture;  // after the second status analysis
  TCarte mortsiteration;        // after the first status analysis
};
// One record per point (indexed like a board) for the computer's side and the player's.
extern std::array<TAnalysePoint, 361> analysesparpointordi;
extern std::array<TAnalysePoint, 361> analysesparpointjoueur;
// The records of the side that plays `couleur` (the computer's for `couleurordi`).
std::array<TAnalysePoint, 361>& analysesdelacouleur(uint8_t couleur);

// Set by the eye-space exploration when it reaches a living stone of the enclosed colour that
// lies on `carteyeux`; cleared by the life decision before each exploration.
extern uint8_t oeiltrouve;

// ---------------------------------------------------------------------------
// Engine-wide flags of one request.

extern int32_t ordipasse;             // 1 when the computer found no move and passes
extern int32_t passesconsecutives;    // passes at the end of the played-move list
extern uint8_t modecandidatsimposes;  // imposed-candidates mode of the search (0: off)
// Every search node tests it and answers as if the search ran out. The game never sets it;
// the Atari Go database builder sets it through its node budget.
extern uint8_t abandonrecherche;

// The game as the Go engine's entries rebuilt it: the stones captured by black and by white
// (white's including the handicap under area scoring), the second opening-book counter, and
// whether every corner of the game position is already played (`coinsjoues`). The Atari Go
// entry clears them too, so that no Go request leaves them behind.
extern int32_t prisonniersnoir;
extern int32_t prisonniersblanc;
extern int32_t compteurfuseki2;
extern uint8_t coinsoccupes;
// The global evaluation of the position by the move decision (negative: the computer is
// behind); the weak-group and all-out-attack criteria read it as a gate.
extern double evaluationglobale;
// Set by the player's fortification criterion when it amplified the player's values.
extern uint8_t amplifiefortifsjoueur;

// The board size of the current game.
inline int32_t taille() { return configpartie.taille; }

}  // namespace moteur
