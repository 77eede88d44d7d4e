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
// Inputs, set by the engine entry before the set-up.

extern TConfig configpartie;              // the game's settings; taille bounds every loop
extern uint8_t couleurajouer;             // colour the engine plays (2 for the final count)
extern TPlateau gobanpartie;              // the game position
extern int32_t tempsdisponible;           // time budget for the rest of the game; < 0: none
extern int32_t coupsrestants;             // moves the budget covers; <= 0: estimated
extern uint8_t modecomptage;              // 1 during the final count
extern int32_t niveaureel;                // effective level 1..10
extern int32_t nombredecoups;             // moves played so far
extern THistoriqueCoups coupsdelapartie;  // the engine's copy of the played moves

// ---------------------------------------------------------------------------
// Colours and boards.

extern uint8_t couleurordi;    // the engine's colour, from couleurajouer
extern uint8_t couleurjoueur;  // the opponent's colour
extern TPlateau gobancourant;  // the working board, a copy of gobanpartie

// ---------------------------------------------------------------------------
// Tables built for the board size.

extern TTableVoisins tablevoisins;          // order (x+1,y), (x,y-1), (x-1,y), (x,y+1)
extern TTableHuitVoisins tablehuitvoisins;  // the eight surrounding points on the board
extern TCarte pointsdubord;                 // 1 on the first and last rows and columns
extern TCarte distanceaubord;               // distance to the nearest edge, 0 outside
extern TCarte zonesdecoin;                  // 1 on the four 4 x 4 corner blocks

// ---------------------------------------------------------------------------
// Templates, only ever copied.

extern TCarte cartezero;
extern TCarte cartenulle;
extern TCarteEntiers cartenulleentiers;
extern TCarteEntiers cartenulleentiers2;
extern TCarte carteuns;
extern TPlateau gobanvide;
extern TInfoChaines infochainesvides;
extern TInfoChaine infochainevide;
extern TPoint coupnul;

// ---------------------------------------------------------------------------
// The chain table and the shared maps.

extern TInfoChaines infochaines;        // chain table of the board being analysed
extern TInfoChaines infochainespartie;  // chain table of the game position
extern TCarteEntiers numerospoints;     // numbering of empty points and chain heads

extern TCarte pionsmorts;       // 1 on stones judged dead
extern TCarte carteterritoire;  // owner by the territory estimate (0, 1, 2 neutral)
extern TCarte carteinfluence;   // owner by influence
extern TCarte carteterritoiresauvee;
extern TCarte carteparcampsauvee1;
extern TCarte carteparcampsauvee2;  // owner maps the per-side criteria pass saves
extern TCarte cartecouleur3;
extern TCarte carteyeux;  // stones of groups that escape the capture reading
extern TCarte pionsmortsstatutgroupes;
extern TCarte pointscandidatsordi;
extern TCarte pointscandidatsjoueur;
extern TCarte faiblesordi;
extern TCarte faiblesjoueur;
extern TCarte cartenullelecture;
extern TCarte marquesvoisinsfaibles;
extern uint8_t statutchainecouleur;   // full-mode switch of the chain-status analysis
extern TCarte pionsmortsavantstatut;  // dead map its full mode consults

extern TCarteEntiers drapeauxko;
extern TCarteEntiers statutchainesentiers;
extern TCarteEntiers statutchainesentiers2;
extern TCarteEntiers regionsterritoirea;   // white regions of the territory count
extern TCarteEntiers regionsterritoireb;   // black regions
extern TCarteEntiers cartedebugaffichage;  // values of the next board display

// Per stone its connected group (chains joined by links and connection readings) and its
// large group (connected groups merged by two-move links).
extern std::array<TAppartenanceGroupe, 361> groupesconnexes;
extern std::array<TAppartenanceGroupe, 361> grandsgroupes;
extern std::array<TPoint, 361> resultatscaptureparpoint;
// [0] black target chains, [1] white ones; indexed by point.
extern std::array<std::array<TCacheLecture, 361>, 2> cachelectureparpoint;
// [0] black, [1] white; per point the zone of the root reading of its chain.
extern std::array<std::array<TCarte, 361>, 2> tablelecturetactique;
extern std::array<TPoint, 15> tablecoupsspeciaux;
extern THistoriqueHash historiquehash;

// ---------------------------------------------------------------------------
// Per-move flags, markers, maxima and counters.

extern uint8_t couleurprivilegiee;
extern uint8_t strategiecourante;  // 0 attacker, 1 defender, 2 neutral
extern uint8_t autoriselectureliaison;
extern uint8_t evaluationprofondeactive;
extern uint8_t optioncriteresparcamp;
extern uint8_t autorisesurvie;
extern uint8_t drapeaupassecapture;
extern uint8_t passesstatut;
extern uint8_t coupbasetrouve;
extern uint8_t hashzonecalcule;
extern uint8_t evaluationprofonde;
extern uint8_t cachelectureactif;
extern uint8_t lectureconnexionfaite;
extern uint8_t lectureincomplete;
extern uint8_t drapeauinvasion;
extern uint8_t capturebudgetdepasse;
extern uint8_t lecturebudgetdepasse;
extern uint8_t gagneafond;
extern uint8_t fortificationurgente;
extern uint8_t sansfortification;
extern uint8_t consolidationfaite;
extern uint8_t attaqueafond;
extern uint8_t yadudanger;
extern uint8_t testprojetretenu;
extern uint8_t finpartieencours;
extern uint8_t modejoseki;
extern uint8_t
    drapeauouverture;  // modejoseki as the opening dispatcher's first joseki step left it
extern uint8_t peudevidesennemi;  // the player's usable empty points are below a fifth of the board
extern uint8_t affichagedebugactif;  // 1 while a map dump is displayed

extern int32_t maxcritereordi1, maxcritereordi2, maxcritereordi3, maxcritereordi4, maxcritereordi5,
    maxcritereordi6;
extern int32_t maxcriterejoueur1, maxcriterejoueur2, maxcriterejoueur3, maxcriterejoueur4,
    maxcriterejoueur5, maxcriterejoueur6;
extern int32_t maxcoupureordi, maxcoupurejoueur, maxempechecoupure;
extern int32_t maxfortification, maxfortificationjoueur;
extern int32_t maxinvasion, maxinvasionordi, maxinvasionjoueur;
extern int32_t maxsurvie, maxlecturelocaleordi, maxlecturelocalejoueur;
extern int32_t coupforcemin, tentativeinvasion, coupspecialtrouve;
extern int32_t procedurefinpartie, etatfinpartie, etatterritoireflou, etatstatutchaines;
extern int32_t ecartterritoire, ecartconsolidation, seuilstatutchaine, hashzonelecture;
extern int32_t compteurdebug, noeudsdecision, noeudslecturelocale;
extern std::array<int32_t, 2> resteterritoire;
extern std::array<int32_t, 2> compteurslecture;
extern std::array<int32_t, 2> compteurslecture2;

// ---------------------------------------------------------------------------
// Search parameters of the level (set by fixeniveaureel).

extern int32_t profondeurlecturecapture;
extern int32_t largeurlecture;
extern int32_t profondeurlecture;
extern int32_t profondeurrecherche;
extern int32_t largeurtesttue;
extern int32_t rayoninfluence;
extern int32_t margeevaluation;
extern int32_t profondeurlimite;
extern int32_t niveauaumoins3;
extern int32_t optionbordureterritoire;
extern int32_t testprojetactif;
extern uint8_t tablelectureactive;
extern uint8_t tablecaptureactive;

// ---------------------------------------------------------------------------
// Trace scratch.

extern std::string textedebug1, textedebug2, textedebug3, textedebugx, textedebugy;

// ---------------------------------------------------------------------------
// Maps the board primitives read and the criteria and the move decision write.

extern TCarte pionsmortscritereordi;    // dead stones left by the computer's criteria pass
extern TCarte pionsmortscriterejoueur;  // the same for the player's side
extern TCarte pionsmortsfinordi;   // the computer's dead map with the player's dead stones added
extern TCarte carteparcampfortif;  // the computer's dead map at its status threshold; the
                                   // fortification's capture-race reasons read it
extern TCarte cartefuseki;         // opening-book candidates, not 0 on candidate points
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
  int32_t comptebord;                    // stones the trial stone captures
  int32_t vivantsfinaux;                 // own stones alive after it, dead at the end of the pass
  int32_t mortsfortif;           // enemy stones dead or captured after it, alive in the snapshot
  int32_t vivantsfortif;         // own stones dead in the side's snapshot, alive after it
  int32_t changementsstatut;     // own dead stones whose status changed, revived -6 stones
  int32_t masqueforme;           // local shape feature bits of the move
  int32_t compteattaque;         // empty points the move brings under the side's influence
  int32_t comptedefense;         // the computer's points and dead enemy stones it secures
  int32_t compteconnexion;       // the side's groups that the move connects
  uint8_t drapeaustatut;         // a dead own stone's status rose, or a live one is dead
  uint8_t pionvivant;            // the stone played is linked to live stones
  uint8_t pionrelie;             // the stone played counts as linked (fortification criteria)
  uint8_t invasionmarquee;       // invasion mark of the move (weak-group criterion)
  uint8_t drapeaufortification;  // mark of the fortification criterion
  // Read by the connection and strength criteria.
  TCarte mortspremierelecture;  // after the isolated-stone and enclosure passes
  TCarte mortsdeuxiemelecture;  // after the second status analysis
  TCarte mortsiteration;        // after the first status analysis
  int32_t valeurcombat;         // capture-race value
  int32_t valeursemaiseki;
  uint8_t drapeaudegresemai;
  uint8_t lieaufort, connecteaufort, touchefaible;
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
