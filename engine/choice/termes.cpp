// The move terms of a candidate, by depth: the root move's cached terms, link flags and
// territory threat; the reply's defence reading, answer cache and gote classes; the path terms
// of depths 2 to 4; the status analysis of the last full level; the criterion values of the
// root; the self-atari, common and capture terms of every depth.
//
// A term for the mover adds when the mover is the computer and subtracts otherwise; the terms
// built elsewhere apply that rule themselves with the computer's colour as reference.

#include <cstdlib>
#include <string>

#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/liens.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/etat.h"
#include "engine/choice/noeud.h"
#include "engine/choice/recherche.h"
#include "engine/reading/etat.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/relectures.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/strength/evaluation.h"
#include "engine/strength/soutien.h"
#include "engine/strength/survie.h"
#include "engine/territory/ajustementsreponse.h"
#include "engine/territory/bonusracine.h"
#include "engine/territory/candidats.h"
#include "engine/territory/coupdomine.h"
#include "engine/territory/etat.h"
#include "engine/territory/gote.h"
#include "engine/territory/invasion.h"
#include "engine/territory/ko.h"
#include "engine/territory/termesliaison.h"
#include "engine/territory/termesparcamp.h"
#include "engine/territory/termesposition.h"
#include "engine/territory/termestactiques.h"
#include "engine/territory/termesterritoire.h"

namespace moteur {

namespace {

// Board index of a point as int, and on the next line as size_t for the per-point tables.
inline int32_t ip(const TPoint& p) { return indice(p.x, p.y); }
inline size_t is(const TPoint& p) { return static_cast<size_t>(indice(p.x, p.y)); }

std::string textepoint(const TPoint& p) { return std::to_string(p.x) + "-" + std::to_string(p.y); }

// `carteyeux` rebuilt from the escaping stones that a side's record of the point found.
void carteyeuxdurecord(const TAnalysePoint& a) {
  // Points with bit 0x10 in the record's flag map become 1 in the global eye map, every other
  // point 0.
  for (int32_t q = 0; q < 361; ++q) carteyeux[q] = (a.cartedrapeaux[q] & 0x10) != 0 ? 1 : 0;
}

// D: the root move.
void termesracine(TContexteRecherche& c, const TNoeud& nd, TCandidat& k, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint m = k.coup;
  // An escaping root move saves the current eye map in the candidate and rebuilds it from the
  // computer's record of the point; carteyeuxrefaite marks that the candidate holds the saved
  // copy.
  if (m.x != 0 && c.verdictcapturecoupordi[ip(m)] == essaiechappe) {
    k.carteyeuxavant = carteyeux;
    k.carteyeuxrefaite = true;
    carteyeuxdurecord(analysesparpointordi[is(m)]);
  }
  // The previous candidate's flags are cleared first, so a pass returns with a clean state.
  c.drapeauxboucle[6] = 0;
  relieenattente = 0;
  k.valeurreponseinvasion = 0;
  c.menaceattente = 0;
  c.menaceterritoire = 0;
  if (m.x == 0) {
    c.drapeauxboucle[0] = c.drapeauxboucle[2] = c.drapeauxboucle[4] = 0;
    zonecoupsjouessauvee = cartezero;
    return;
  }
  const int32_t i = ip(m);
  const TCartesCriteres& cr = c.cartes;
  const bool mort = pionsmorts[i] != 0;
  // In the end phase, a living move that captures or touches a player stone marked dead by the
  // criterion pass earns 10.
  if (etatfinpartie == 1 && !mort &&
      (k.prises > 0 || voisinmarqueetcouleur(goban, c.joueur, pionsmortscritereordi, m.x, m.y)))
    valeur += 10;

  // The terms cached from the first time this move was scored.
  const uint8_t zone = zonesparpoint[is(m)][i];
  // The cache byte at the move's own point: zero means no stored terms yet, so the integer cache
  // restarts at 0 and is filled below; nonzero adds the stored total, and bit 0x2 sets
  // relieenattente, which the last full level reads.
  if (zone == 0) {
    cartesentiersparpoint[is(m)][i] = 0;
  } else {
    valeur += cartesentiersparpoint[is(m)][i];
    if ((zone & 0x2) != 0) relieenattente = 1;
  }

  // Flag 4: linked to a strong computer stone; flag 2: an attack point; flag 0: linked, with saved
  // jump links counted only in strategy 0.
  c.drapeauxboucle[4] = pionlieaunemarque(goban, liesaunfortordi, m.x, m.y) ? 1 : 0;
  c.drapeauxboucle[2] = c.pointsattaqueordi[i];
  c.drapeauxboucle[0] = strategiecourante == 0
                            ? pionlieousautsauvegarde(pionsmorts, goban, m.x, m.y, c.ordi, c.joueur)
                            : pionlie(goban, m.x, m.y, c.ordi, c.joueur);

  // The area near the moves played grows with the level: none at level 1, options (2,1) up to
  // level 7, (2,2) up to 9, the whole board beyond.
  if (niveaureel == 1)
    zonecoupsjoues = cartezero;
  else if (niveaureel <= 7)
    marquevoisinagecoupsjoues(goban, c.cheminrecherche, 2, 1);
  else if (niveaureel <= 9)
    marquevoisinagecoupsjoues(goban, c.cheminrecherche, 2, 2);
  else
    zonecoupsjoues = carteuns;
  zonecoupsjouessauvee = zonecoupsjoues;

  // On the first pass the move's refutation map restarts; on the second, a root of gote class 2 or
  // 4 earns 10.
  if (c.secondepasse == 0)
    c.refutationsparcoup[is(m)] = cartezero;
  else if (c.classegote[i] == 2 || c.classegote[i] == 4)
    valeur += 10;
  const TAnalysePoint& recordjoueur = analysesparpointjoueur[is(m)];
  // The weak-stones territory term is read on the first pass, with no improver, or when the
  // player's record values both killing and living at the point.
  if (c.secondepasse == 0 || c.maxameliorator == 0 ||
      (recordjoueur.valeurtue > 0 && recordjoueur.valeurvit > 0))
    differenceterritoirefaibles(c.pionsmortsaprescoupordi, nd.chaines, valeur, goban, c.ordi,
                                c.joueur, cr.testtueordi[i], m.x, m.y, cr.survieordi[i],
                                cr.fortificationordi[i], 0);
  empechedefaire2yeux(valeur, goban, c.ordi, c.cacheyeux, m.x, m.y);
  // The player's invasions the move stops, read as the player's invasion tests at the depth
  // the reading cell holds; the dead map of the position stands for both masks.
  const TLectureInvasion lecture = [&c](TPlateau& g, int32_t x, int32_t y, const TCarte& morts,
                                        int32_t prises, int32_t meilleur, int32_t seuil) {
    int32_t r = 0;
    const TCarte masque = pionsmorts;
    testinvasion(0, 0, 0, g, r, c.joueur, c.ordi, masque, masque, morts, prises, x, y, 2, meilleur,
                 seuil);
    return r;
  };
  // lecture adapts the player's invasion test, read at depth 2 with the position's dead map as
  // both masks, to the call this function makes.
  bonusinvasionreponse(c.pionsmortsaprescoupordi[is(m)], cr.invasionfortejoueur,
                       c.valeurantiinvasion, cr.survieordi, cr.fortificationordi, goban,
                       k.valeurreponseinvasion, c.maxameliorator, valeur, c.ordi, c.joueur,
                       cr.testtueordi[i], m.x, m.y, lecture);
  // The first pass keeps the invasion answer out of menaceattente.
  if (c.secondepasse == 0) k.valeurreponseinvasion = 0;
  c.menaceattente = k.valeurreponseinvasion;

  // portemenace is 0 only when the move has no anti-invasion value, no life test, and either a
  // strong invasion below 21 or no link to a strong stone.
  c.portemenace = c.valeurantiinvasion[i] < 1 && cr.testvitordi[i] == 0 &&
                          (cr.invasionforteordi[i] < 21 || c.drapeauxboucle[4] == 0)
                      ? 0
                      : 1;
  maluscoupdomine(valeur, goban, 0, m.x, m.y, cr.mortanalyseko[i], cr.fortificationordi[i],
                  cr.survieordi[i], cr.surviejoueur[i], cr.invasionforteordi[i], cr.iajoueur[i],
                  cr.faitmortordi[i], c.valeurantiinvasion[i], cartejosekientiers[i],
                  cr.bonuscombatsemai[i], cr.invasionfortejoueur, c.secondepasse);
  // These terms are computed only for an uncached move and their total goes into the cache: a move
  // scoring 40 before and 55 after stores 15, which a cached visit adds back at once.
  if (zone == 0) {
    const int32_t avant = valeur;
    bonusfortificationzone(cr.fortificationjoueur, goban, valeur, c.ordi, c.joueur, m.x, m.y);
    TValeursCandidat v;
    v.testtue = cr.testtueordi[i];
    v.testvit = cr.testvitordi[i];
    v.fortification = cr.fortificationordi[i];
    v.survie1 = cr.survieordi[i];
    v.survie2 = cr.surviejoueur[i];
    v.invasionforte = cr.invasionforteordi[i];
    v.iajoueur = cr.iajoueur[i];
    v.faitmort = cr.faitmortordi[i];
    v.antiinvasion = c.valeurantiinvasion[i];
    v.joseki = cartejosekientiers[i];
    v.bonuscombatsemai = cr.bonuscombatsemai[i];
    bonuscoupquirelie(c.pionsmortsaprescoupjoueur, c.pionsmortsaprescoupordi[is(m)], valeur,
                      c.drapeauxboucle, c.capturesparniveau[1], goban, c.ordi, c.joueur,
                      c.capturesparniveau[1].nombre(), v, m.x, m.y);
    bonuscoupforce(goban, cr.invasionfortejoueur, cr.coupforcejoueur, m.x, m.y, valeur);
    maluspierrebordprenable(goban, m.x, m.y, valeur, c.ordi, c.joueur);
    cartesentiersparpoint[is(m)][i] += valeur - avant;
  }

  // The territory the move threatens.
  const TAnalysePoint& record = analysesparpointordi[is(m)];
  // The threat needs a level above 2, a move not dead after itself, and fuzzy territory with a
  // strong link, little territory left with an attack or link flag, or a project value; invasions
  // must be absent, or the move a strong invasion without an all-out attack.
  const bool menace = (zone == 0 || (zone & 0x4) != 0) && niveaureel > 2 &&
                      (maxcritereordi2 == 0 || gagneafond != 0) &&
                      ((maxsurvie == 0 && maxfortification == 0) ||
                       (strategiecourante == 0 && fortificationurgente == 0)) &&
                      c.pionsmortsanalyseparcoupordi[is(m)][i] == 0 &&
                      ((cr.flou[i] > 1 && record.connecteaufort != 0) ||
                       (resteterritoire[1] < 4 && consolidationfaite == 0 &&
                        (c.drapeauxboucle[2] != 0 || c.drapeauxboucle[0] != 0)) ||
                       cr.testprojet[i] > 0) &&
                      (maxinvasionordi == 0 || (cr.invasionforteordi[i] > 0 && attaqueafond == 0));
  if (menace) {
    int32_t t =
        territoiremenaceparcoup(c.pionsmortsanalyseparcoupordi[is(m)], c.joueur, goban, m.x, m.y);
    // With few invasions on either side the threat counts four times: 3 becomes 12.
    if (maxinvasionordi < 3 && maxinvasionjoueur < 5) t *= 4;
    // Only a living move linked to a strong stone, with bit 0x2 set at its own point in the
    // record, gets the complement.
    if (record.connecteaufort != 0 && !mort && (record.cartedrapeaux[i] & 0x2) != 0)
      complementmenaceterritoire(t, pionsmorts, c.joueur, goban, m.x, m.y);
    c.menaceterritoire = t;
  }
}

// The node's earlier candidates, appended again to be read once more.
void reprendcandidatsprecedents(TNoeud& nd, int32_t index) {
  // The list is 1-based; entries 1 to index−1 are appended again while it has room.
  for (int32_t j = 1; j < index; ++j) ajoutesiplace(nd.liste, nd.liste[j].x, nd.liste[j].y);
}

// E: the reply at depth 2.
void termesreponse(TContexteRecherche& c, TNoeud& nd, const TCandidat& k, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint m = k.coup;
  const TPoint racine = c.cheminrecherche[1];
  const TCartesCriteres& cr = c.cartes;
  // The eye-map flag restarts at 0 for each reply; valeurreponse sets it to 1 or −1.
  c.drapeaucarteyeuxreponse = 0;
  // The defence flag belongs to this reply: a pass or a reply to a passed root reads nothing,
  // and the deeper levels must not act on the flag an earlier reply left.
  c.drapeaudefense = 0;
  if (m.x != 0) {
    const int32_t i = ip(m);
    // Flag 1: reply linked, read only in strategy 1; flag 3: player attack point; flag 7: strong
    // player invasion on a living point, against a passed root or a root with no anti-invasion
    // value lying in the reply's invasion zone; flag 5: linked to a strong player stone.
    c.drapeauxboucle[1] =
        strategiecourante == 1 ? pionlie(goban, m.x, m.y, nd.joueur, nd.adversaire) : 0;
    c.drapeauxboucle[3] = c.pointsattaquejoueur[i];
    c.drapeauxboucle[7] = cr.invasionfortejoueur[i] > 0 && pionsmorts[i] == 0 &&
                                  (racine.x == 0 || (c.valeurantiinvasion[ip(racine)] < 1 &&
                                                     zonesinvasion[is(m)][ip(racine)] != 0))
                              ? 1
                              : 0;
    c.drapeauxboucle[5] = pionlieaunemarque(goban, liesaunfortjoueur, m.x, m.y) ? 1 : 0;
  } else {
    c.drapeauxboucle[1] = c.drapeauxboucle[3] = c.drapeauxboucle[7] = c.drapeauxboucle[5] = 0;
  }
  // With no stone on the root point or a passing reply, the cache flag −1 makes valeurreponse
  // compute the reply's values without storing them.
  if (!estpierre(goban, racine) || m.x == 0) {
    c.drapeaucachereponse = -1;
    return;
  }

  // The root chain's defence class and the answer cache of this reply.
  const int32_t r = ip(racine), i = ip(m);
  // One cache byte per root-reply pair: 0x1 cached, 0x2 and 0x4 the stored defence class, 0x20 a
  // nonzero class already found for the pair.
  uint8_t& cache = zonesparpoint[is(racine)][i];
  const TAnalysePoint& recordracine = analysesparpointordi[is(racine)];
  // Below level 6 no defence reading is done and the class is −1.
  if (niveaureel < 6) {
    c.drapeaudefense = -1;
  } else if ((cache & 0x1) == 0) {
    c.drapeaudefense = 0;
    if (goban[r] == c.ordi) {
      // Uncached, a computer root is class 4 when dead or in atari, else class 2 when bit 0x20 is
      // set or lecturetactique returns true; a root stone of the player stays 0.
      if (pionsmorts[r] != 0 || infochaines[r].libertes == 1)
        c.drapeaudefense = 4;
      else if ((cache & 0x20) != 0 || lecturetactique(goban, racine.x, racine.y, profondeurlecture,
                                                      c.largeurboucle, c.ordi, coupnul))
        c.drapeaudefense = 2;
    }
    // Bit 0x20 is stored only when the record says the root is not dead after its own move, so
    // later replies skip the reading.
    if (c.drapeaudefense != 0 && recordracine.cartemortsapres[r] == 0) cache |= 0x20;
  } else {
    c.drapeaudefense = (cache & 0x2) != 0 ? 2 : (cache & 0x4) != 0 ? 4 : 0;
  }
  // A cached pair adds its stored total; otherwise the total restarts at 0 and the adjustments
  // below add into it as well as into valeur.
  if ((cache & 0x1) != 0) {
    valeur += cartesentiersparpoint[is(racine)][i];
    c.drapeaucachereponse = 1;
  } else {
    cartesentiersparpoint[is(racine)][i] = 0;
    c.drapeaucachereponse = 0;
  }

  int32_t& cachereponse = cartesentiersparpoint[is(racine)][i];
  if ((cache & 0x1) == 0) {
    malusreponsecoupforce(goban, cr.invasionfortejoueur, cr.coupforcejoueur[i], racine.x, racine.y,
                          m.x, m.y, cachereponse, valeur);
    ajustementcapturereponse(c.secondepasse, cachereponse, valeur, c.drapeauxboucle,
                             c.capturesparniveau[2], goban, c.ordi, c.joueur, racine.x, racine.y,
                             m.x, m.y, c.malusreponse1, c.malusreponse2, cr.bonusdebutfin,
                             cr.invasionforteordi, cr.fortificationordi, c.coupsfortification);
    const uint8_t vr = c.verdictcapturecoupjoueur[r], vc = c.verdictcapturecoupjoueur[i];
    // The relaunch runs only when the root escapes or hits an answer gate and the reply escapes or
    // has a verdict beyond essaipris.
    if ((vr == essaiechappe || vr == essaireponsegate) && (vc == essaiechappe || vc > essaipris))
      ajustementrelance(c.secondepasse, goban, cr.bonusdebutfin[r], cr.surviejoueur[r],
                        cr.surviejoueur[i], racine.x, racine.y, m.x, m.y, vr, vc, k.prises, c.ordi,
                        c.joueur, c.malusreponse2[r], cachereponse, valeur,
                        c.drapeaucarteyeuxreponse);
  }
  // The status adjustment runs for cached and uncached pairs alike, whenever the root has
  // fortification moves.
  if (c.coupsfortification[r] != 0)
    ajustementstatutreponse(c.secondepasse, c.classegote[r], c.coupsfortification[r],
                            cr.testtueordi[r], cr.testvitordi[r], c.verdictcapturecoupordi[i],
                            goban, cr.bonusdebutfin[r], cr.fortificationordi[r], cr.survieordi[r],
                            racine.x, racine.y, m.x, m.y, c.ordi, c.joueur, c.malusreponse1[r],
                            c.malusreponse2[r], valeur, c.drapeauxboucle);

  // The gote class of the root move.
  uint8_t& classe = c.classegote[r];
  const bool consolide = c.carteconsolidation[r] == 1;
  // Class 1 already known: flag 6, −10, minus a positive flou, and minus the project value when
  // the root was consolidated.
  if (classe == 1) {
    c.drapeauxboucle[6] = 1;
    valeur -= 10;
    if (cr.flou[r] > 0) valeur -= cr.flou[r];
    if (consolide) valeur -= cr.testprojet[r];
    return;
  }
  if (classe == 3) {
    if (consolide) valeur -= cr.testprojet[r];
    return;
  }
  const bool racinemorte = pionsmorts[r] != 0;
  // A new class is sought only for an uncached pair with a nonzero defence class, a non-forcing
  // root, a living reply, a root not dead after its move, and a root dead now or found gote by
  // testcoupgote.
  if ((cache & 0x1) != 0 || c.drapeaudefense == 0 || cr.coupforceordi[r] != 0 ||
      pionsmorts[i] != 0 || recordracine.cartemortsapres[r] != 0 ||
      !(racinemorte ||
        testcoupgote(goban, c.portemenace, c.drapeaudefense, racine.x, racine.y, m.x, m.y, 0,
                     c.prisesparniveau[1], cr.invasionforteordi[r], c.ordi, c.joueur)))
    return;
  const bool anciennemaclasse = classe == 2 || classe == 4;
  const bool sansvaleur = cr.fortificationordi[r] <= 0 && cr.survieordi[r] <= 0 &&
                          cr.surviejoueur[r] <= 0 && cr.faitmortordi[r] <= 0 &&
                          cr.faiblesse[r] == 0;
  // Example on the second pass: a class-2 root becoming class 1 with flou 6 loses 10 + 6 here and
  // 10 more below, 26 in all, and the node's earlier candidates are appended again.
  if (c.portemenace == 0 && (racinemorte || sansvaleur)) {
    classe = 1;
    c.drapeauxboucle[6] = 1;
    tracedebug(textepoint(racine) + " est un coup GOT\xC3\xA9!!!");
    valeur -= 10;
    if (cr.flou[r] > 0) valeur -= cr.flou[r];
    reprendcandidatsprecedents(nd, k.index);
  } else {
    // Class 3 re-reads the earlier candidates and subtracts flou only on the second pass.
    classe = 3;
    tracedebug(textepoint(racine) + " est un coup GOT\xC3\xA9 delicat!!!");
    if (c.secondepasse != 0 && cr.flou[r] > 0) {
      reprendcandidatsprecedents(nd, k.index);
      valeur -= cr.flou[r];
    }
  }
  if (c.secondepasse != 0 && anciennemaclasse) valeur -= 10;
}

// F: the path terms of depths 2 to 4.
void termeschemin(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k, int32_t& valeur) {
  const int32_t d = nd.profondeur;
  const TPoint m = k.coup;
  const TCartesCriteres& cr = c.cartes;
  const TPoint deuxieme = c.cheminrecherche[2];
  // At depth 3, a move on a forbidden ko point adds the point's fortification and both survival
  // values.
  if (d == 3 && m.x != 0 && pointkointerdit(m.x, m.y)) {
    const int32_t i = ip(m);
    valeur += cr.fortificationordi[i] + cr.survieordi[i] + cr.surviejoueur[i];
  }
  // Depths 2 and 3 pay a malus when the reply at depth 2 was a player attack point; depth 4 pays
  // one when that reply had a positive fork value.
  if ((d == 2 || d == 3) && deuxieme.x != 0 && c.pointsattaquejoueur[ip(deuxieme)] != 0)
    malusreponsemortouinvasion(cr.faitmortjoueur[ip(deuxieme)],
                               cr.invasiondefensejoueur[ip(deuxieme)], d, c.cheminrecherche[1].x,
                               c.cheminrecherche[1].y, deuxieme.x, deuxieme.y, c.plateaurecherche,
                               valeur, c.ordi, c.joueur);
  if (d == 4 && deuxieme.x != 0 && cr.fourchettejoueur[ip(deuxieme)] > 0)
    malusvoisinmort(cr.fourchettejoueur[ip(deuxieme)], deuxieme.x, deuxieme.y, m.x, m.y,
                    c.plateaurecherche, valeur, c.ordi, c.joueur);
}

// G: the last full level, before the deepest evaluation.
void termesdernierniveau(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k,
                         int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const int32_t d = nd.profondeur;
  const size_t sd = static_cast<size_t>(d);
  const TPoint m = k.coup;
  const TPoint racine = c.cheminrecherche[1];
  const TPoint deuxieme = c.cheminrecherche[2];
  const TCartesCriteres& cr = c.cartes;
  // Both flags restart for each candidate of this level; the reading below sets
  // lecturevoisinesfaite.
  c.coupracinemort = 0;
  lecturevoisinesfaite = 0;
  const bool racineordi = estpierre(goban, racine) && goban[ip(racine)] == c.ordi;
  // From level 5 at depth 3, the neighbour chains of a living computer root are read at depth
  // profondeurlecture − 3 and width largeurlecture + 2; the reply goes along only as a player
  // stone with a positive dead value, else as an empty point.
  if (niveaureel >= 5 && d == 3 && racineordi && !pointmort(racine)) {
    const bool reponsemorte = estpierre(goban, deuxieme) && goban[ip(deuxieme)] == c.joueur &&
                              cr.faitmortjoueur[ip(deuxieme)] > 0;
    const TPoint reponse = reponsemorte ? deuxieme : TPoint{};
    lecturechainesvoisinescarte(c.pionsmortsparniveau[sd], c.cartevoisinessauvee, goban, c.ordi,
                                c.joueur, profondeurlecture - d, racine.x, racine.y, reponse.x,
                                reponse.y, largeurlecture + 2);
  }
  // With no neighbour reading and a root linked in waiting (cache bit 0x2), the root chain is
  // marked dead.
  if (lecturevoisinesfaite == 0 && relieenattente != 0 && racineordi && !pointmort(racine))
    marquechainemorte(goban, racine.x, racine.y);

  // The status reading starts from the position's dead map and the restore count stored for this
  // depth, which is written back for the next candidate.
  carteyeuxstatut = pionsmorts;
  int32_t trouve = c.restaurationparniveau[sd];
  statutchainevariante(nd.joueur, nd.joueur, trouve, goban, c.prisesparniveau[sd], m.x, m.y,
                       niveauaumoins3 != 0 ? 1 : 0);
  // Seki detection runs only when niveauaumoins3 is set.
  if (niveauaumoins3 != 0) detectseki(trouve, carteyeuxstatut, goban, 0);
  c.restaurationparniveau[sd] = trouve;

  // Without the end procedure: the reply's dead-stone check and the territory border bonus.
  if (procedurefinpartie == 0 && estpierre(goban, deuxieme))
    pierremortedanslazone(c.drapeauxboucle[1], c.pointsattaquejoueur[ip(deuxieme)], 0, deuxieme.x,
                          deuxieme.y, goban, c.ordi, nd.joueur);
  if (procedurefinpartie == 0)
    bonusbordureterritoire(c.territoirecoup, coupnul, c.drapeauxboucle, d, c.cheminrecherche, goban,
                           valeur, c.ordi, nd.joueur, 0, c.coupracinemort);
  const int32_t invasion = c.resultatinvasion;
  // The player's invasion answer is adjusted only when an invasion result is set and the root did
  // not pass.
  if (invasion != 0 && racine.x != 0)
    ajustereponseinvasionjoueur(goban, c.classegote, valeur, cr.iajoueur[ip(racine)], nd.joueur,
                                nd.adversaire, c.ordi, c.joueur, c.prisesparniveau[1],
                                derniercoup.x, derniercoup.y, racine.x, racine.y, invasion);
  bonusregionmarquee(goban, valeur, nd.joueur, c.ordi);
  // Stones linked around the root add only while a threat waits, the player moves here and the
  // root is a living computer stone.
  if (c.menaceattente > 0 && nd.joueur == c.joueur && racineordi && !pointmort(racine))
    bonuspierresrelieesautour(goban, c.menaceattente, valeur, c.ordi, c.classegote[ip(racine)],
                              cr.survieordi[ip(racine)], cr.fortificationordi[ip(racine)], racine.x,
                              racine.y);
}

// H at the root: the criterion values of the point.
void valeurracine(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint m = k.coup;
  TCartesCriteres& cr = c.cartes;
  c.longemur = 0;
  // Once two root moves are tried, the computer's killing-move threshold follows the current
  // result plus 25.
  if (c.coupsessayesparniveau[1] >= 2) c.coupsmeurtriersordi.seuil = c.resultat + 25;
  if (m.x == 0) return;
  const int32_t i = ip(m);
  const bool mort = pionsmorts[i] != 0;
  const TAnalysePoint& record = analysesparpointordi[is(m)];
  const bool seule = infochaines[i].pierres == 1;
  if (seule && cr.flou[i] > 0 && (estdebutpartie == 0 || distanceaubord[i] >= 3) &&
      record.pionvivant == 0 && record.mortsfortif == 0 && record.vivantsfortif == 0 &&
      miaideliaison(goban, m.x, m.y, c.ordi, c.joueur) == 0)
    cr.flou[i] = 0;  // a lone stone in fuzzy territory that links to nothing secures none
  // The criterion sum is taken after flou may have been reset for a lone, unlinked stone.
  valeur += valeurcriteres(c, i);
  // The second pass removes both reply penalties stored for this point.
  if (c.secondepasse != 0) valeur -= c.malusreponse1[i] + c.malusreponse2[i];
  malusvoisinsprenables(valeur, goban, 0, m.x, m.y, c.ordi, c.joueur);
  // End procedure: a stone in the opponent's zone, and ataris when the move captures while alive
  // or depth 1 captured anything.
  if (procedurefinpartie != 0) {
    bonuspierreenzoneadverse(c.plateaurecherche, valeur, c.ordi, 0, m.x, m.y, cr.faiblesse[i]);
    if ((k.prises > 0 && !mort) || c.capturesparniveau[1].nombre() > 0)
      bonuspierresenatari(goban, valeur, 1, k.prises, nd.enatari, m.x, m.y, c.ordi, c.ordi);
  }
  // A living move also gets the sure-capture bonus when it is not an attack point, and the marked
  // chains in a window of 9.
  if (!mort) {
    if (c.pointsattaqueordi[i] == 0)
      bonusprisecertainevoisine(goban, valeur, c.ordi, k.prises, 1, m.x, m.y);
    bonuschainesmarqueesfenetre(goban, c.carteescaliersordi, valeur, c.ordi, m.x, m.y, 9);
  }
  // In the end procedure, a move worth less than 1 that was no root candidate loses another 10.
  if (procedurefinpartie != 0 && valeur < 1 && c.candidatsracine[i] == 0) valeur -= 10;
}

// H at depth 2: the reply's own values and its answer cache.
void valeurreponse(TContexteRecherche& c, TCandidat& k, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint m = k.coup;
  const TPoint racine = c.cheminrecherche[1];
  const TCartesCriteres& cr = c.cartes;
  if (m.x != 0 && pionsmorts[ip(m)] == 0) {
    const int32_t i = ip(m);
    if (racine.x != 0) {
      const int32_t r = ip(racine);
      // chaineisolee is set when the root attacked but captured nothing, lies within two lines of
      // the reply, and its chain is isolated in the window.
      if (c.pointsattaqueordi[r] != 0 && c.prisesparniveau[1] == 0 && cr.faitmortordi[r] > 0 &&
          cr.testtueordi[r] < 2 && cr.faiblesse[r] == 0 && std::abs(racine.x - m.x) <= 2 &&
          std::abs(racine.y - m.y) <= 2 && estpierre(goban, racine) &&
          chaineisoleefenetre(goban, c.ordi, c.joueur, racine.x, racine.y))
        c.chaineisolee = 1;
    }
    // Flag 1 means the cached total was already added in termesreponse; 0 computes and stores; −1
    // computes without storing.
    if (c.drapeaucachereponse != 1) {
      const int32_t avant = valeur;
      if (cr.fortificationjoueur[i] > 0) {
        // The player's fortification value is subtracted unless amplifiefortifsjoueur is set; the
        // linked-survival malus applies either way.
        if (amplifiefortifsjoueur == 0) valeur -= cr.fortificationjoueur[i];
        valeur -=
            malusliaisonsurvie(c.pionsmortsaprescoupjoueur, cr.surviejoueur, goban, c.joueur,
                               c.capturesparniveau[2], m.x, m.y, c.coupsfortificationjoueur[i]);
      }
      valeur -= cr.invasiondefensejoueur[i];
      if (procedurefinpartie == 0)
        bonusprisecertainevoisine(c.plateaurecherche, valeur, c.ordi, k.prises, 2, m.x, m.y);
      if (c.drapeaucachereponse == 0 && racine.x != 0)
        cartesentiersparpoint[is(racine)][i] += valeur - avant;
    }
    // Orthogonally adjacent: Manhattan distance exactly 1.
    const bool adjacent = std::abs(racine.x - m.x) + std::abs(racine.y - m.y) == 1;
    if (c.longemur == 0 && estpierre(goban, racine) && c.vieoumortordi[ip(racine)] == 0 &&
        c.vieoumortjoueur[i] == 0 && c.capturesparniveau[2].nombre() == 0 && !pointmort(racine) &&
        adjacent && cr.invasionforteordi[ip(racine)] == 0) {
      // The reply crawls along the root stone: the root re-reads the move on the position at
      // the end of the crawl.
      int32_t code = longemuraucun;
      // Read only while longemur is 0, which valeurracine clears for each root move, and only with
      // no captures at depth 2.
      detectevolutionlongemur(goban, c.positionlongemur, c.pointlongemur, code, racine.x, racine.y,
                              m.x, m.y);
      c.longemur = code != longemuraucun ? 1 : 0;
    }
  }
  if (m.x != 0 && procedurefinpartie != 0)
    bonuspierreenzoneadverse(c.plateaurecherche, valeur, c.ordi, 0, m.x, m.y, cr.faiblesse[ip(m)]);
  // The player's killing-move threshold is the result minus 25 once two replies were tried.
  if (c.coupsessayesparniveau[2] >= 2) c.coupsmeurtriersjoueur.seuil = c.resultat - 25;
  bonuspierresmortes(goban, valeur, 2, c.joueur, c.ordi, c.pionsmortsparniveau[2],
                     c.pionsmortsparniveau[0], &c.capturesparniveau[2]);
  if (m.x != 0 && c.verdictcapturecoupjoueur[ip(m)] == essaiechappe) {
    if (racine.x != 0) {
      // A cached pair without bit 0x10 blocks the rebuild with flag −1; otherwise the eye map is
      // rebuilt from the player's record of the reply.
      const uint8_t cache = zonesparpoint[is(racine)][ip(m)];
      if (cache != 0 && (cache & 0x10) == 0) c.drapeaucarteyeuxreponse = -1;
    }
    if (c.drapeaucarteyeuxreponse != -1) {
      carteyeuxdurecord(analysesparpointjoueur[is(m)]);
      k.carteyeuxrefaite = true;
      c.drapeaucarteyeuxreponse = 1;
    }
  }
}

// I: a self-atari that captures nothing.
void autoatari(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k, int32_t& valeur,
               int32_t borne) {
  TPlateau& goban = c.plateaurecherche;
  const int32_t d = nd.profondeur;
  const TPoint m = k.coup;
  if (m.x == 0) return;
  const int32_t i = ip(m);
  const bool ordi = nd.joueur == c.ordi;
  const TCartesCriteres& cr = c.cartes;
  const int32_t fortification = ordi ? cr.fortificationordi[i] : cr.fortificationjoueur[i];
  // Only a stone left with one liberty, that captured nothing at this depth and has no
  // fortification value for its mover, is looked at.
  if (infochaines[i].libertes != 1 || c.prisesparniveau[static_cast<size_t>(d)] != 0 ||
      fortification != 0)
    return;
  // Example: at level 5 a root list of 6 moves raises the point's extension counter; at level 10
  // any root list does.
  if (d == 1 && niveaureel != 1 &&
      (nd.liste.nombre() < 8 || (niveaureel > 7 && taille() < 14) || niveaureel == 10))
    c.compteurprolongement[i] = static_cast<uint8_t>(c.compteurprolongement[i] + 1);
  const TCarte& tue = ordi ? cr.testtueordi : cr.testtuejoueur;
  // Depths 1 and 2 penalise at once when the mover's kill test at the point is set.
  bool penalise = d <= 2 && tue[i] != 0;
  // An enemy neighbour that the stone left dead.
  const auto voisinmortparlecoup = [&]() {
    const TListeVoisins& v = tablevoisins[i];
    for (int32_t j = 1; j <= v.nombre(); ++j) {
      const int32_t q = ip(v[j]);
      if (goban[q] == nd.adversaire && pionsmorts[q] != 0 &&
          c.pionsmortsparniveau[static_cast<size_t>(d)][q] == 0)
        return true;
    }
    return false;
  };
  if (!penalise) penalise = voisinmortparlecoup();
  // Above the last full level the chain status is read again, the neighbours checked, and
  // pionsmorts restored from the copy so the reading leaves no trace.
  if (!penalise && d < borne - 1) {
    const TCarte morts = pionsmorts;
    int32_t nombre = 0;
    statutchaine2(nombre, goban, c.prisesparniveau[static_cast<size_t>(d)], m.x, m.y, 0, 1,
                  nd.joueur);
    penalise = voisinmortparlecoup();
    pionsmorts = morts;
  }
  // The penalty is 8 against the mover: −8 for the computer, +8 for the player.
  if (penalise) valeur += ordi ? -8 : 8;
}

// J: the terms of every depth.
void termescommuns(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const int32_t d = nd.profondeur;
  const TPoint m = k.coup;
  // Passes and the end procedure take none of these terms.
  if (m.x == 0 || procedurefinpartie != 0) return;
  const bool mort = pionsmorts[ip(m)] != 0;
  // The atari bonus applies when the move captures while alive or, at depths 1 to 3, anything was
  // captured at this depth.
  if ((k.prises > 0 && !mort) ||
      (d < 4 && c.capturesparniveau[static_cast<size_t>(d)].nombre() > 0))
    bonuspierresenatari(goban, valeur, d, k.prises, nd.enatari, m.x, m.y, nd.joueur, c.ordi);
  if (!mort) {
    if (d == 3) bonusprisecertainevoisine(goban, valeur, c.ordi, k.prises, d, m.x, m.y);
    if (d >= 4) bonusatarisanscontreprise(goban, valeur, c.ordi, k.prises, d, m.x, m.y);
    if (d >= 3)
      bonusesca(c.pionsmortsparniveau[static_cast<size_t>(d)], goban, valeur, c.ordi, k.prises, d,
                m.x, m.y);
  }
  // The line score counts only as its change from the score stored in the candidate before the
  // move.
  valeur += scorelignesterritoire(goban, m.x, m.y, 3, d, c.ordi) - k.scoreavant;
  if (estfinpartie == 0) bonusdistancebord(goban, valeur, c.ordi, m.x, m.y);
  bonusregionvide(goban, valeur, nd.joueur, c.ordi, m.x, m.y, 2);
  bonuspierrebasse(goban, valeur, c.ordi, m.x, m.y);
  bonusformepierre(goban, valeur, c.ordi, m.x, m.y);
}

// K: the stones captured, for the mover.
void termescaptures(TContexteRecherche& c, const TNoeud& nd, const TCandidat& k, int32_t& valeur) {
  const int32_t d = nd.profondeur;
  const TListeCaptures& prises = c.capturesparniveau[static_cast<size_t>(d)];
  const int32_t n = prises.nombre();
  if (k.coup.x == 0 || n == 0) return;
  // Example: three captured stones give 30, or 24 when the first capture is marked dead; the
  // computer gains it, the player's captures subtract it.
  const int32_t gain = (prises[1].mort != 0 ? 8 : 10) * n;
  valeur += nd.joueur == c.ordi ? gain : -gain;
  // A root capture where the player's life test is set adds 10 per stone; a dead capturing stone
  // counts only the stones beyond its own chain size, so 3 captured with a chain of 2 add 10.
  if (d == 1 && c.cartes.testvitjoueur[ip(k.coup)] != 0) {
    if (pionsmorts[ip(k.coup)] == 0) {
      valeur += 10 * n;
    } else {
      const int32_t reste = n - infotaillechaine(c.plateaurecherche, k.coup.x, k.coup.y);
      if (reste > 0) valeur += 10 * reste;
    }
  }
}

}  // namespace

void termesducoup(TContexteRecherche& c, TNoeud& nd, TCandidat& k, int32_t& valeur) {
  const int32_t d = nd.profondeur;
  // Example: profondeurmaxrecherche 6 with profondeursrecherche 10 gives borne 6, so the last full
  // level's terms run at depth 5.
  const int32_t borne = std::min(c.profondeurmaxrecherche, profondeursrecherche - 3);
  // Depth-1 and depth-2 terms run first: they set flags, caches and menaceattente that later steps
  // of this and deeper candidates read.
  if (d == 1) termesracine(c, nd, k, valeur);
  if (d == 2) termesreponse(c, nd, k, valeur);
  if (d >= 2 && d <= 4) termeschemin(c, nd, k, valeur);
  if (d == borne - 1) termesdernierniveau(c, nd, k, valeur);
  if (d <= 2) {
    // H: the stone's open space and ladders, the small corners, then the values of the depth.
    if (k.coup.x != 0 && pionsmorts[ip(k.coup)] == 0) {
      if (procedurefinpartie == 0)
        bonusespaceouvert(c.plateaurecherche, valeur, c.ordi, k.coup.x, k.coup.y);
      bonusesca(c.pionsmortsparniveau[static_cast<size_t>(d)], c.plateaurecherche, valeur, c.ordi,
                k.prises, d, k.coup.x, k.coup.y);
    }
    if (procedurefinpartie == 0)
      bonuscoinsterritoire(c.plateaurecherche, valeur, c.ordi, nd.joueur);
    if (d == 1)
      valeurracine(c, nd, k, valeur);
    else
      valeurreponse(c, k, valeur);
  } else {
    // Below depth 2 the dead-stone bonus compares this depth's dead map with the previous depth's.
    bonuspierresmortes(c.plateaurecherche, valeur, d, nd.joueur, c.ordi,
                       c.pionsmortsparniveau[static_cast<size_t>(d)],
                       c.pionsmortsparniveau[static_cast<size_t>(d - 1)],
                       &c.capturesparniveau[static_cast<size_t>(d)]);
  }
  // Self-atari, common and capture terms run at every depth, after the depth terms.
  autoatari(c, nd, k, valeur, borne);
  termescommuns(c, nd, k, valeur);
  termescaptures(c, nd, k, valeur);
}

}  // namespace moteur
