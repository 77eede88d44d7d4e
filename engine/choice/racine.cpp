// The root of the move search: the criteria pass in its fixed order, the root candidate list,
// the plain sum of the criterion maps and the level cap.

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/trace.h"
#include "engine/choice/anticipation.h"
#include "engine/choice/base1919.h"
#include "engine/choice/etat.h"
#include "engine/choice/gagnante99.h"
#include "engine/choice/ouverture.h"
#include "engine/choice/recherche.h"
#include "engine/connection/coupuresdangereuses.h"
#include "engine/connection/coupuresflou.h"
#include "engine/connection/liaisons.h"
#include "engine/connection/liaisonscritiques.h"
#include "engine/connection/nouvellescoupures.h"
#include "engine/connection/projet.h"
#include "engine/connection/separations.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/passescapture.h"
#include "engine/reading/prenables.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/coupforce.h"
#include "engine/strength/empechecoupure.h"
#include "engine/strength/entourage.h"
#include "engine/strength/faibles.h"
#include "engine/strength/flou.h"
#include "engine/strength/fortification.h"
#include "engine/strength/risqueseparation.h"
#include "engine/strength/survie.h"
#include "engine/territory/analyseinvasion.h"
#include "engine/territory/attaqueterritoire.h"
#include "engine/territory/candidats.h"
#include "engine/territory/criteresmoyo.h"
#include "engine/territory/debutfin.h"
#include "engine/territory/etat.h"
#include "engine/territory/invasionbord.h"
#include "engine/territory/invasionzones.h"
#include "engine/territory/ko.h"
#include "engine/territory/koanalyse.h"
#include "engine/territory/parcamp.h"
#include "engine/territory/phase.h"
#include "engine/territory/phasefin.h"
#include "engine/territory/termesposition.h"

namespace moteur {

namespace {

// True when the point is on the list, since positiondansliste gives a nonzero position only for a
// listed point.
bool appartient(TListe liste, const TPoint& p) { return positiondansliste(liste, p.x, p.y) != 0; }

// The weak-group criterion's dead-stone update after a trial stone: the general update, the
// table at the criterion's entry standing for the table before the move, width 5, no second
// or third point, both modes 0.
void majmortsfaibles(const TInfoChaines& chainesavant, TPlateau& goban, int32_t x, int32_t y) {
  int32_t resultat = 0;
  misajourmortsaprescoup(chainesavant, goban, resultat, profondeurlecture - 1,
                         profondeurlecture - 1, x, y, 0, 0, 0, 0, 5, 0, 0);
}

// The per-side criteria pass of the computer (`cote` 1) or of the player, on the context's maps.
void parcamp(TContexteRecherche& c, uint8_t cote, TListeNoeud& liste, int32_t x1, int32_t y1) {
  // Both sides write to the same shared maps. The per-side bundle below picks the computer's or
  // the player's map for each slot, so one call to criteresparcamp serves both sides.
  TCartesCriteres& m = c.cartes;
  TCartesPartagees partagees{c.carteconsolidation, c.carteconsolidation2,
                             c.declenchementfin,   m.flou,
                             m.faiblesse,          c.coupsaeviter};
  const bool ordi = cote == 1;
  TCartesCamp cartes{ordi ? c.pionsmortsanalyseparcoupordi : c.pionsmortsanalyseparcoupjoueur,
                     ordi ? c.pionsmortsaprescoupordi : c.pionsmortsaprescoupjoueur,
                     ordi ? m.bonusliaisonordi : m.bonusliaisonjoueur,
                     ordi ? m.faitmortordi : m.faitmortjoueur,
                     ordi ? m.fourchetteordi : m.fourchettejoueur,
                     ordi ? m.separationordi : m.separationjoueur,
                     ordi ? m.invasiondefenseordi : m.invasiondefensejoueur,
                     ordi ? m.testtueordi : m.testtuejoueur,
                     ordi ? m.testvitordi : m.testvitjoueur,
                     ordi ? c.verdictcapturecoupordi : c.verdictcapturecoupjoueur};
  // The computer's pass gets 10 and 1 and the player's gets 6 and 2, with reading width
  // largeurlecture + 2. The side being judged is always passed first, so with cote 0 the player
  // comes before the computer.
  criteresparcamp(partagees, cartes, cote, ordi ? 10 : 6, ordi ? 1 : 2, largeurlecture + 2,
                  ordi ? c.ordi : c.joueur, ordi ? c.joueur : c.ordi, x1, y1, c.plateaurecherche,
                  liste, c.meilleurscoupsjoueur);
}

// The dead stones of the root, and the whole-board status analysis kept in slot 0.
void mortsracine(TContexteRecherche& c) {
  // At low level the dead stones come from an escape reading at half the reading depth, so a depth
  // of 7 gives 3 by integer division. Otherwise the map made for the computer's move is reused.
  if (niveauaumoins3 == 0)
    detectfuitechaines(c.plateaurecherche, profondeurlecture / 2, largeurlecture + 2, vide);
  else
    pionsmorts = pionsmortssiordijoue;
  // The root's dead stones are saved in slot 1 before the status and seki analyses, which leave
  // their result in the global pionsmorts.
  c.pionsmortsparniveau[1] = pionsmorts;

  // Cleared ahead of the status analysis; criteresracine clears it again once this returns.
  c.cartes.testvitjoueur = cartezero;
  int32_t nombre = 0;
  statutchaine(nombre, c.plateaurecherche, 0, 0, 0, 1, c.ordi);
  int32_t seki = 0;
  detectseki(seki, c.pionsmortsparniveau[1], c.plateaurecherche, 0);
  // The whole-board verdict goes to slot 0, and the global map is put back to slot 1. Every later
  // criterion therefore reads the root's dead stones, not the status analysis.
  c.pionsmortsparniveau[0] = pionsmorts;
  pionsmorts = c.pionsmortsparniveau[1];
}

// Step C of the root: the life-and-death candidates, the points around the last moves and the
// end-game filter. False when the computer passes.
bool listeracine(TContexteRecherche& c, TListeNoeud& liste, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2, TPoint& pointko) {
  TCartesCriteres& m = c.cartes;
  // In end-game state 1, the test may move the state to 4, meaning nothing important is left, and
  // the computer then passes.
  if (etatfinpartie == 1) {
    testplusriendimportant(c.plateaurecherche, liste);
    if (etatfinpartie == 4) {
      ordipasse = 1;
      return false;
    }
  }
  // Marks every listed point on candidatsracine; entries whose x is 0 are empty slots and are
  // skipped.
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x != 0) c.candidatsracine[indice(liste[k].x, liste[k].y)] = 1;

  c.listevieoumort.vide();
  // A candidate enters the life-or-death list when either side's kill or live test marks it.
  // During the end-game procedure every candidate enters. The two vieoumort maps record which side
  // marked it.
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    if (p.x == 0) continue;
    const int32_t i = indice(p.x, p.y);
    const bool ordi = m.testtueordi[i] != 0 || m.testvitordi[i] != 0;
    const bool joueur = m.testtuejoueur[i] != 0 || m.testvitjoueur[i] != 0;
    if (procedurefinpartie == 0 && !ordi && !joueur) continue;
    if (ordi) c.vieoumortordi[i] = 1;
    if (joueur) c.vieoumortjoueur[i] = 1;
    ajoutesiplace(c.listevieoumort, p.x, p.y);
  }
  // Each empty point where a kill is worth something to either side joins the candidates, except
  // at real level 1 or on a full list. It also joins the life-or-death list once, since membership
  // is checked first.
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (c.plateaurecherche[i] != vide) continue;
      if (m.faitmortordi[i] <= 0 && m.faitmortjoueur[i] <= 0) continue;
      if (niveaureel != 1 && !liste.pleine()) ajoutecoup(x, y, liste);
      if (!appartient(c.listevieoumort, TPoint{x, y})) ajoutesiplace(c.listevieoumort, x, y);
    }

  // A pass already decided stands only if the list is empty; any candidate cancels it.
  if (ordipasse == 1) {
    if (liste.nombre() == 0) return false;
    ordipasse = 0;
  }

  // The count before the last-move candidates is passed to the end-game filter as the boundary of
  // the moves added afterwards.
  const int32_t avant = liste.nombre();
  c.coupsmeurtriersordi.ajoutes = 0;
  TCarte travail;
  candidatsderniercoups(c.coupsaeviter, travail, c.plateaurecherche, liste, c.ordi, x1, y1, x2, y2,
                        pointko);
  if (procedurefinpartie != 0)
    retirecoupsdanslazone(c.ordi, avant, c.vieoumortordi, c.vieoumortjoueur, c.coupsaeviter, liste,
                          c.plateaurecherche);

  // The global copy is taken after filtering, so it matches the list the search will use.
  listecoupscandidats = liste;
  // An empty list after filtering means the computer passes.
  if (liste.nombre() == 0) {
    ordipasse = 1;
    return false;
  }
  ordipasse = 0;
  return true;
}

}  // namespace

// Root candidate cap by level: level 2 keeps 10, levels 4 to 6 keep 50, and any level outside 1 to
// 6 falls to 60.
int32_t candidatsracinemax(int32_t niveau) {
  switch (niveau) {
    case 1: return 4;
    case 2: return 10;
    case 3: return 15;
    case 4:
    case 5:
    case 6: return 50;
    default: return 60;
  }
}

// Plain unweighted sum of 22 criterion maps at point i. It includes some player maps (survival,
// links, iajoueur), so a move that serves or blocks the player adds to the computer's value. The
// separation and fork maps are left out.
int32_t valeurcriteres(const TContexteRecherche& c, int32_t i) {
  const TCartesCriteres& m = c.cartes;
  return m.faiblesse[i] + m.flou[i] + m.coupforceordi[i] + m.coupuredangereuse[i] + m.titebite[i] +
         m.iajoueur[i] + m.protection[i] + m.invasionforteordi[i] + m.invasiondefenseordi[i] +
         m.testprojet[i] + m.bonusdebutfin[i] + m.coupurebambou[i] + m.survieordi[i] +
         m.surviejoueur[i] + m.fortificationordi[i] + m.bonuscombatsemai[i] +
         cartejosekientiers[i] + m.faitmortordi[i] + m.moyo[i] + m.bonusliaisonordi[i] +
         m.bonusliaisonjoueur[i] + m.mortanalyseko[i];
}

// False means either a pass, with ordipasse set, or a move already chosen in coupchoisi, so the
// caller must check coupchoisi to tell them apart. True leaves a filtered candidate list for the
// summing step.
bool criteresracine(TContexteRecherche& c, TListeNoeud& liste, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2, TPoint& pointko) {
  TCartesCriteres& m = c.cartes;
  TPlateau& goban = c.plateaurecherche;

  // Runs first so that the global dead-stone map holds the root's dead stones for every criterion
  // below.
  mortsracine(c);
  // Per-call state is reset. The player's maps are cleared because the player's pass further down
  // refills them, and the end-game test reads them before that.
  zonecoupsjoues = carteuns;
  m.faitmortjoueur = cartenulleentiers;
  m.testvitjoueur = cartezero;
  m.testtuejoueur = cartezero;
  c.declenchementfin = 0;
  c.candidatsracine = cartezero;
  c.coupsaeviter = cartenulle;

  // The computer's side, then the end-game trigger.
  parcamp(c, 1, liste, x1, y1);
  // The weakness map built here is what the end-game trigger reads. A nonzero trigger means fewer
  // than 20 moves are judged to remain.
  cartefaiblesse(m.flou, goban, c.ordi);
  declenchefin(20, goban, m.flou);
  // Any consecutive pass forces the end-game path whatever the trigger found.
  if (passesconsecutives != 0) c.declenchementfin = 10;
  // On the end-game path the list and the candidate marks are emptied, and the computer's
  // candidates are rebuilt by the end-game criteria alone.
  if (c.declenchementfin != 0) {
    procedurefinpartie = 0;
    estfinpartie = 1;
    tracedebug("il reste moins de 20 coups");
    ordipasse = 0;
    liste.vide();
    c.candidatsracine = cartezero;
    criteresfinpartie(c.pionsmortsanalyseparcoupordi, c.pionsmortsaprescoupordi, c.declenchementfin,
                      m.faitmortordi, m.faiblesse, m.testtueordi, m.testvitordi, c.coupsaeviter, 10,
                      1, c.ordi, c.joueur, goban, liste);
  }
  // The pass counts a chain in atari that could still extend dead already: its capture is
  // given the value of a kill.
  valeurprisesavantfuite(m.faitmortordi, goban, c.joueur);
  // The opponent has just passed, the game is not in an end-game state, and the computer's pass
  // flag is 1 or 5, so the computer passes too.
  if (etatfinpartie == 0 && (ordipasse == 5 || ordipasse == 1) && passesconsecutives == 1) {
    ordipasse = 1;  // the opponent passed and nothing is left worth a move
    return false;
  }
  // With no pass, the size is read before completecandidats adds moves. After a pass it is read
  // with nothing added. Either way the count serves to cut the list back further down.
  int32_t nombreavantfin = liste.nombre();
  if (passesconsecutives == 0)
    completecandidats(c.coupsaeviter, 5, c.ordi, c.joueur, goban, liste, m.separationordi, m.flou,
                      m.invasiondefenseordi, m.invasiondefensejoueur, m.faiblesse);
  else
    nombreavantfin = liste.nombre();
  testattaqueafond(goban, m.flou, m.faitmortordi, m.faiblesse, m.testtueordi, m.testvitordi, c.ordi,
                   c.joueur);

  // The player's side, the cuts, the weak groups, survival and invasions.
  parcamp(c, 0, liste, x1, y1);
  // The links each candidate makes, the critical ones, and the separating moves of both sides,
  // after which the large groups are judged as the opponent's separations would leave them.
  retireliaisonsremplacables(goban, c.ordi, c.joueur);
  // The group-link readings made here stay held until libereliaisonsgroupes further down, so every
  // criterion that uses them must be called before that release.
  cartelectureliaisonsgroupes();
  cartecoupuresliaisons();
  testvidesenemi(goban, c.pionsmortsanalyseparcoupjoueur, c.ordi, c.joueur);
  // Local maps: filled by cartesseparation, then read by recalculegrandsgroupes and, for the
  // player's map, by fortificationordi.
  TCarte separationsjoueur, separationsordi;
  cartesseparation(goban, c.pionsmortsaprescoupordi, c.pionsmortsaprescoupjoueur, separationsjoueur,
                   separationsordi, c.ordi, c.joueur);
  recalculegrandsgroupes(goban, separationsjoueur, separationsordi, c.ordi, c.joueur);
  gainmoyoparcoup();
  criteretitebite(c.cartes.titebite);
  // The callback updates the dead stones after each trial stone of the weak-group criterion.
  lesfaiblesordi(goban, c.ordi, majmortsfaibles);
  // The player's stone counts as savable only where the computer's own trial stone stands.
  lesfaiblesjoueur(goban, c.joueur, c.pionsmortsaprescoupjoueur, c.coupsaeviter);
  // The verdict maps are the trial-capture caches the per-side pass and the capture readings
  // share; the dead maps after the full analysis of each trial, then those right after its
  // dead-stone update (the reference of the trial-capture test).
  coupdesurvie(c.verdictcapturecoupordi, c.verdictcapturecoupjoueur, m.testtueordi, m.testtuejoueur,
               m.testvitordi, m.testvitjoueur, c.pionsmortsanalyseparcoupordi,
               c.pionsmortsanalyseparcoupjoueur, c.pionsmortsaprescoupordi,
               c.pionsmortsaprescoupjoueur, m.survieordi, m.surviejoueur, goban, c.ordi,
               c.meilleurscoupsjoueur, liste);
  tuejoueurenlentourant(m.surviejoueur, goban, c.meilleurscoupsjoueur, liste);
  invasionspossibles(m.testvitordi, goban, m.invasionforteordi, m.invasionfortejoueur, c.ordi,
                     c.joueur, c.pionsmortsanalyseparcoupordi, c.pionsmortsanalyseparcoupjoueur,
                     c.pionsmortsaprescoupordi, c.pionsmortsaprescoupjoueur);
  zonesinvasionparpoint(goban, m.invasionfortejoueur, c.ordi, c.joueur, zonesinvasion);
  nouvellescoupuresjoueur(goban, m.coupuredangereuse, m.survieordi, m.surviejoueur,
                          m.fortificationordi, m.fortificationjoueur, m.invasionforteordi,
                          m.invasionfortejoueur, liste);
  // The player's separating points are where the opponent is taken to block the links.
  fortificationordi(c.coupsfortification, separationsjoueur, c.verdictcapturecoupordi,
                    m.testtueordi, m.testvitordi, c.pionsmortsanalyseparcoupordi,
                    c.pionsmortsanalyseparcoupjoueur, c.pionsmortsaprescoupordi, m.bonuscombatsemai,
                    m.fortificationordi, m.survieordi, m.surviejoueur, goban, c.ordi, liste,
                    c.coupsaeviter);
  survieordi(c.verdictcapturecoupordi, m.survieordi, m.fortificationordi, goban, liste);
  fortificationjoueur(c.coupsfortificationjoueur, c.pionsmortsanalyseparcoupordi,
                      c.pionsmortsanalyseparcoupjoueur, m.fortificationjoueur, m.surviejoueur,
                      goban, c.ordi, liste, c.meilleurscoupsjoueur);
  if (passesconsecutives == 0)
    ajoutemeilleursvides(2, 3, goban, c.meilleurscoupsjoueur, m.separationjoueur, m.flou,
                         m.invasiondefensejoueur, m.faiblesse);
  // After a pass the player's maps are zeroed, so they add nothing to the player's sum or to a
  // candidate's value.
  if (passesconsecutives != 0) {
    // After a pass the player's threats no longer count: the end-game procedure runs.
    m.invasionfortejoueur = cartenulleentiers;
    m.bonusliaisonjoueur = cartenulleentiers;
    m.faitmortjoueur = cartenulleentiers;
    m.separationjoueur = cartenulleentiers;
    m.invasiondefensejoueur = cartezero;
    // Writing liste[0].x cuts the list to the smaller count. For example, 30 entries with 12
    // before completion leaves 12, dropping the moves completecandidats added.
    liste[0].x = std::min(liste.nombre(), nombreavantfin);
    c.meilleurscoupsjoueur.vide();
    // Setting this makes listeracine put every candidate on the life-or-death list and apply the
    // end-game zone filter.
    procedurefinpartie = 10;
  }
  // Pointers let analyseinvasion read and write these maps in place, including the player's maps
  // possibly zeroed just above.
  const TCartesAnalyseInvasion cartesinvasion{&m.invasionfortejoueur,
                                              &m.faitmortjoueur,
                                              &m.faitmortordi,
                                              &m.survieordi,
                                              &m.surviejoueur,
                                              &m.fortificationordi,
                                              &m.fortificationjoueur,
                                              &m.faiblesse,
                                              &m.testvitordi,
                                              &c.pionsmortsanalyseparcoupordi,
                                              &c.pionsmortsanalyseparcoupjoueur,
                                              &c.pionsmortsaprescoupjoueur};
  analyseinvasion(cartesinvasion, c.resultatinvasion, goban, m.iajoueur, liste, c.ordi, c.joueur,
                  x1, y1);
  invasionbord(c.coupsaeviter, m.testvitordi, m.testtueordi, m.testvitjoueur, m.testtuejoueur,
               c.pionsmortsanalyseparcoupordi, c.pionsmortsanalyseparcoupjoueur, goban,
               m.protection, liste, c.ordi, c.joueur);
  liecarrisqueseparation(m.bonusliaisonordi, m.bonusliaisonjoueur, m.separationordi,
                         m.separationjoueur, m.invasionfortejoueur, c.pionsmortsanalyseparcoupordi,
                         c.pionsmortsanalyseparcoupjoueur, c.ordi, c.joueur, goban, liste);

  // The opening play and the 19 x 19 base may settle the move.
  criteresdebutpartie(c, goban, x1, y1, liste);
  // An opening move ends the root at once with false; coupchoisi tells the caller it is a move and
  // not a pass.
  if (c.coupchoisi.x != 0) return false;
  // The 19 x 19 base is consulted only through move 20, and it is freed right after whether or not
  // it gives a move.
  if (taille() == 19 && nombredecoups <= 20) {
    consultebase1919(c.coupchoisi, c.cartemarquesbase, goban, liste, m.bonusdebutfin);
    liberebase1919();
    if (c.coupchoisi.x != 0) return false;
  }

  c.largeurboucle = largeurlecture + 2;
  // The attack-move criterion runs only above real level 2.
  if (niveaureel > 2)
    coupdattaque(m.faitmortjoueur, m.faitmortordi, m.fourchettejoueur, m.fourchetteordi, c.ordi,
                 c.joueur, liste, goban, m.testtueordi, m.testtuejoueur, c.pointsattaqueordi,
                 c.pointsattaquejoueur);
  // The ko flags of point (1, 1) carry the resume-forbidden bit; while it is set, the weak groups'
  // neighbours are added as candidates.
  if ((drapeauxko[indice(1, 1)] & koresumeinterdit) != 0)
    ajoutecandidatsvoisinsfaibles(goban, liste);
  multiplieterritoireflou(goban, m.flou, m.faitmortordi, m.faitmortjoueur, m.faiblesse,
                          m.testtueordi, m.testvitordi, m.testtuejoueur, m.testvitjoueur, c.ordi);
  testprojet(liste, c.pionsmortsanalyseparcoupordi, m.testprojet, c.carteconsolidation, goban, 4,
             c.ordi, c.joueur);
  bonusdebutoufinpartie(goban, m.surviejoueur, m.fortificationjoueur, m.bonusdebutfin,
                        m.fortificationordi, m.survieordi, m.invasionforteordi, c.ordi, c.joueur,
                        c.pionsmortsanalyseparcoupordi, c.pionsmortsaprescoupordi, liste, 361);
  if (passesconsecutives == 0)
    ajoutecandidatsinvasion(m.invasionfortejoueur, m.invasionforteordi, c.ordi, c.joueur, liste,
                            goban);
  empechecoupure(goban, m.coupurebambou, m.survieordi, m.fortificationordi, m.invasionfortejoueur,
                 c.ordi, c.joueur, c.pionsmortsanalyseparcoupordi, c.pionsmortsanalyseparcoupjoueur,
                 c.pionsmortsaprescoupordi, c.pionsmortsaprescoupjoueur, liste);
  coupuresdangereusespossibles(goban, m.coupuredangereuse, m.survieordi, m.surviejoueur,
                               m.fortificationordi, m.fortificationjoueur, m.invasionforteordi,
                               m.invasionfortejoueur, c.ordi, c.joueur, liste);
  // The forcing-move maps are made before the capture pass and the computer's cuts, which come
  // next in this order.
  coupforce(liste, goban, m.coupforceordi, m.coupforcejoueur, m.invasionforteordi,
            m.invasionfortejoueur);
  passelecturecapturecartes(goban, c.verdictcapturecoupordi, c.verdictcapturecoupjoueur);
  nouvellescoupuresordi(goban, m.coupuredangereuse, m.invasionforteordi, m.invasionfortejoueur,
                        m.surviejoueur, m.fortificationjoueur, liste);
  libereliaisonsgroupes();
  coupureflouordi(goban, m.coupuredangereuse, m.invasionforteordi, m.invasionfortejoueur,
                  m.surviejoueur, m.fortificationjoueur, liste);
  attaqueterritoireordi(m.fourchetteordi, m.faitmortordi);
  criteremoyo(m.moyo, m.bonusdebutfin, liste);
  mortanalyseko(goban, m.surviejoueur, m.fortificationordi, m.survieordi, m.mortanalyseko, liste);

  // Builds the final list from the maps filled above and decides the pass; its result is this
  // function's result.
  return listeracine(c, liste, x1, y1, x2, y2, pointko);
}

// Call only after criteresracine returned true. It turns the criterion maps into per-point sums,
// reranks the list and applies the level cap.
void sommesracine(TContexteRecherche& c, TListeNoeud& liste, int32_t x1, int32_t y1) {
  TCartesCriteres& m = c.cartes;
  // Adjusts the maps before summing, so the sums below see the adjusted values.
  temporisationcriteres(c.plateaurecherche, c.valeurantiinvasion, m);
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // The player's sum adds seven maps. Those zeroed after a pass add nothing, which leaves
      // fortification and forks.
      m.sommejoueur[i] = m.fortificationjoueur[i] + m.bonusliaisonjoueur[i] +
                         m.invasionfortejoueur[i] + m.faitmortjoueur[i] + m.separationjoueur[i] +
                         m.invasiondefensejoueur[i] + m.fourchettejoueur[i];
      // "separation" of the computer is summed but does not enter a candidate's value.
      m.somme[i] = valeurcriteres(c, i) + m.separationordi[i];
    }
  finpartieencours = 0;
  // Reranking reads the sums and the life-or-death list, so it must follow the loop above.
  reclassementparanticipation(m.somme, c.candidatsracine, 1, x1, y1, c.ordi, c.joueur, liste,
                              c.listevieoumort, c.plateaurecherche);
  recherchegagnante99(c.cartemarquesbase, c.plateaurecherche, liste);
  grandspointsdebut(c.plateaurecherche, liste, m.somme, m.sommejoueur, c.zonegrandspointsordi,
                    c.zonegrandspointsjoueur, c.pointsattaqueordi, c.pointsattaquejoueur,
                    c.grandspointsjoueur, c.grandspointsordi);
  // The cap applies only when no base move was found. For example, at level 3 a list of 40 is cut
  // to 15, while a list of 8 stays 8.
  if (coupbasetrouve == 0) liste[0].x = std::min(liste.nombre(), candidatsracinemax(niveaureel));
}

}  // namespace moteur
