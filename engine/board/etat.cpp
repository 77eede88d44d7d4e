// Definitions of the engine's working state declared in etat.h. Everything here is static
// storage; the per-move set-up gives each item its start value.

#include "engine/board/etat.h"

#include "engine/board/initialisation.h"

namespace moteur {

// Every object here without an initializer lives in static storage, so it is zero-initialized
// before any code runs; the per-request set-up then writes the values it needs.
TConfig configpartie;
uint8_t couleurajouer;
TPlateau gobanpartie;
int32_t tempsdisponible;
int32_t coupsrestants;
uint8_t modecomptage;
int32_t niveaureel;
int32_t nombredecoups;
THistoriqueCoups coupsdelapartie;
uint8_t couleurordi;
uint8_t couleurjoueur;
TPlateau gobancourant;
TTableVoisins tablevoisins;
TTableHuitVoisins tablehuitvoisins;
TTableVoisinsIndices tablevoisinsindices;
TTableVoisinsIndices tablehuitvoisinsindices;
TCarte pointsdubord;
TCarte distanceaubord;
TCarte zonesdecoin;
TCarte cartezero;
TCarte cartenulle;
TCarteEntiers cartenulleentiers;
TCarteEntiers cartenulleentiers2;
TCarte carteuns;
TPlateau gobanvide;
TInfoChaines infochainesvides;
TInfoChaine infochainevide;
TPoint coupnul;
TInfoChaines infochaines;
TInfoChaines infochainespartie;
TCarteEntiers numerospoints;
TCarte pionsmorts;
TCarte carteterritoire;
TCarte carteinfluence;
TCarte carteterritoiresauvee;
TCarte carteparcampsauvee1;
TCarte carteparcampsauvee2;
TCarte cartecouleur3;
TCarte carteyeux;
TCarte pionsmortsstatutgroupes;
TCarte pointscandidatsordi;
TCarte pointscandidatsjoueur;
TCarte faiblesordi;
TCarte faiblesjoueur;
TCarte cartenullelecture;
TCarte marquesvoisinsfaibles;
uint8_t statutchainecouleur;
TCarte pionsmortsavantstatut;
TCarteEntiers drapeauxko;
TCarteEntiers statutchainesentiers;
TCarteEntiers statutchainesentiers2;
TCarteEntiers regionsterritoirea;
TCarteEntiers regionsterritoireb;
TCarteEntiers cartedebugaffichage;
// 361 entries cover a 19 x 19 board, indexed like a board's points.
std::array<TAppartenanceGroupe, 361> groupesconnexes;
std::array<TAppartenanceGroupe, 361> grandsgroupes;
std::array<TPoint, 361> resultatscaptureparpoint;
// Indexed by colour, then point. Each TCacheLecture holds 301 pairs, so this one array holds 2 x
// 361 x 301 pairs.
std::array<std::array<TCacheLecture, 361>, 2> cachelectureparpoint;
// One full map per point for each colour: 2 x 361 maps.
std::array<std::array<TCarte, 361>, 2> tablelecturetactique;
std::array<TPoint, 15> tablecoupsspeciaux;
THistoriqueHash historiquehash;
uint8_t couleurprivilegiee;
uint8_t strategiecourante;
uint8_t autoriselectureliaison;
uint8_t evaluationprofondeactive;
uint8_t optioncriteresparcamp;
uint8_t autorisesurvie;
uint8_t drapeaupassecapture;
uint8_t passesstatut;
uint8_t coupbasetrouve;
uint8_t hashzonecalcule;
uint8_t evaluationprofonde;
uint8_t cachelectureactif;
uint8_t lectureconnexionfaite;
uint8_t lectureincomplete;
uint8_t drapeauinvasion;
uint8_t capturebudgetdepasse;
uint8_t lecturebudgetdepasse;
uint8_t gagneafond;
uint8_t fortificationurgente;
uint8_t sansfortification;
uint8_t consolidationfaite;
uint8_t attaqueafond;
uint8_t yadudanger;
uint8_t testprojetretenu;
uint8_t finpartieencours;
uint8_t modejoseki;
uint8_t drapeauouverture;
uint8_t peudevidesennemi;
uint8_t affichagedebugactif;
int32_t maxcritereordi1, maxcritereordi2, maxcritereordi3, maxcritereordi4, maxcritereordi5,
    maxcritereordi6;
int32_t maxcriterejoueur1, maxcriterejoueur2, maxcriterejoueur3, maxcriterejoueur4,
    maxcriterejoueur5, maxcriterejoueur6;
int32_t maxcoupureordi, maxcoupurejoueur, maxempechecoupure;
int32_t maxfortification, maxfortificationjoueur;
int32_t maxinvasion, maxinvasionordi, maxinvasionjoueur;
int32_t maxsurvie, maxlecturelocaleordi, maxlecturelocalejoueur;
int32_t coupforcemin, tentativeinvasion, coupspecialtrouve;
int32_t procedurefinpartie, etatfinpartie, etatterritoireflou, etatstatutchaines;
int32_t ecartterritoire, ecartconsolidation, seuilstatutchaine, hashzonelecture;
int32_t compteurdebug, noeudsdecision, noeudslecturelocale;
std::array<int32_t, 2> resteterritoire;
std::array<int32_t, 2> compteurslecture;
std::array<int32_t, 2> compteurslecture2;
int32_t profondeurlecturecapture;
int32_t largeurlecture;
int32_t profondeurlecture;
int32_t profondeurrecherche;
int32_t largeurtesttue;
int32_t rayoninfluence;
int32_t margeevaluation;
int32_t profondeurlimite;
int32_t niveauaumoins3;
int32_t optionbordureterritoire;
int32_t testprojetactif;
uint8_t tablelectureactive;
uint8_t tablecaptureactive;
// Maps of the board primitives' readers.
TCarte pionsmortscritereordi;
TCarte pionsmortscriterejoueur;
// The empty braces value-initialize every point to 0, the same state that the reset below
// restores.
TCarte pionsmortsfinordi{};
TCarte carteparcampfortif{};
TCarte cartefuseki;
int32_t nombrecoupsfuseki;

// Stones linked to a strong group, reset with every request.
TCarte liesaunfortordi{};
TCarte liesaunfortjoueur{};

namespace {

// Clears both link maps. It is registered just below under the plateau rank, so the shared reset
// mechanism runs it with every request.
void reinitialiseliesaunfort() {
  liesaunfortordi.fill(0);
  liesaunfortjoueur.fill(0);
}

// The bool exists only so that the registration runs during dynamic initialization of this file's
// statics; its value is never read here.
const bool liesaunfortenregistre =
    enregistrereinitialisation(TRangReinitialisation::plateau, reinitialiseliesaunfort);

// Clears the two per-side snapshot maps that the per-side territory pass writes and the
// fortification reads.
void reinitialisesnapshotsparcamp() {
  pionsmortsfinordi.fill(0);
  carteparcampfortif.fill(0);
}

const bool snapshotsparcampenregistres =
    enregistrereinitialisation(TRangReinitialisation::plateau, reinitialisesnapshotsparcamp);

}  // namespace

// Per-point analysis records and the eye-space flag, reset with every request.
std::array<TAnalysePoint, 361> analysesparpointordi{};
std::array<TAnalysePoint, 361> analysesparpointjoueur{};
uint8_t oeiltrouve = 0;

// Any colour other than couleurordi, including an empty value, selects the player's records.
std::array<TAnalysePoint, 361>& analysesdelacouleur(uint8_t couleur) {
  return couleur == couleurordi ? analysesparpointordi : analysesparpointjoueur;
}

namespace {

// Walks all 361 records of both sides. The maps are reset by copying the zero templates
// cartenulleentiers and cartezero, so those templates must still hold zeros when this runs.
void reinitialiseanalyses() {
  // Each record's flag words, link marks and link flags, and the marks other criteria set on
  // it, start clear; the other fields are written before they are read.
  for (auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& a : *analyses) {
      a.cartedrapeaux = cartenulleentiers;
      a.marquespoint = cartezero;
      a.drapeauxpoint = 0;
      a.lieaufort = 0;
      a.connecteaufort = 0;
      a.touchefaible = 0;
    }
  // The eye-space flag is cleared together with the records, so that an exploration from an
  // earlier request cannot leave it set.
  oeiltrouve = 0;
}

const bool analysesenregistrees =
    enregistrereinitialisation(TRangReinitialisation::plateau, reinitialiseanalyses);

}  // namespace

// These texts start empty as default-constructed strings, and no reset is registered for them.
std::string textedebug1, textedebug2, textedebug3, textedebugx, textedebugy;

int32_t prisonniersnoir = 0;
int32_t prisonniersblanc = 0;
int32_t compteurfuseki2 = 0;
uint8_t coinsoccupes = 0;
// 0.0 is not negative, so until the move decision writes this value, a criterion gating on a
// negative evaluation does not read the computer as behind.
double evaluationglobale = 0.0;
uint8_t amplifiefortifsjoueur = 0;

namespace {

// Brings the Go entries' per-game tallies back to zero, so a request that does not rebuild them
// finds zeros instead of an earlier game's values.
void reinitialisepartie() {
  prisonniersnoir = prisonniersblanc = compteurfuseki2 = 0;
  coinsoccupes = 0;
  evaluationglobale = 0.0;
  amplifiefortifsjoueur = 0;
}

const bool partieenregistree =
    enregistrereinitialisation(TRangReinitialisation::plateau, reinitialisepartie);

}  // namespace

// These four request flags get only this explicit start value here; no reset function is
// registered for them in this file.
int32_t ordipasse = 0;
int32_t passesconsecutives = 0;
uint8_t modecandidatsimposes = 0;
uint8_t abandonrecherche = 0;

}  // namespace moteur
