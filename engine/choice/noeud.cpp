// The node of the move search: entry, candidate list, the loop that plays and scores every
// candidate, the recursion with the colours swapped, the take-back, the minimax with cut-offs
// against the ancestors' values, and the killer moves offered again at the end of a list.

#include <algorithm>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/coupdessai.h"
#include "engine/board/etat.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/etat.h"
#include "engine/choice/gagnante99.h"
#include "engine/choice/noeud.h"
#include "engine/choice/recherche.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/prenables.h"
#include "engine/reading/relectures.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/strength/evaluation.h"
#include "engine/territory/ameliorator.h"
#include "engine/territory/candidats.h"
#include "engine/territory/etat.h"
#include "engine/territory/ko.h"

namespace moteur {

namespace {

inline int32_t ip(const TPoint& p) { return indice(p.x, p.y); }

// The depth bound never lets a node reach past the per-depth slots.
inline int32_t bornerecherche(const TContexteRecherche& c) {
  return std::min(c.profondeurmaxrecherche, profondeursrecherche - 3);
}

// Step F: the atari count, the listed map, the pass, the refutation to the front.
void preparationboucle(TContexteRecherche& c, TNoeud& nd) {
  const int32_t d = nd.profondeur;
  nd.enatari = d < 4 ? pierresenatari(c.plateaurecherche, nd.joueur) : 0;
  for (int32_t k = 1; k <= nd.liste.nombre(); ++k)
    if (nd.liste[k].x != 0) nd.listes[ip(nd.liste[k])] = 1;
  if (d > 1 || procedurefinpartie != 0) {
    if (d > 2 && c.cheminrecherche[static_cast<size_t>(d - 1)].x == 0 &&
        c.cheminrecherche[static_cast<size_t>(d - 2)].x == 0)
      nd.liste.vide();  // two passes in a row: only passing is left
    ajoutepasse(nd.liste);
    if (d == 1 && passesconsecutives == 1) {
      const bool menace =
          maxinvasion + maxsurvie + maxfortification + maxcritereordi3 + maxcritereordi2 > 0 &&
          fortificationurgente == 0 && maxinvasionordi == 0;
      if (strategiecourante == 1 || menace)
        coupentete(c.plateaurecherche, TPoint{0, 0}, nd.liste, 1);
    }
  }
  remontecoupdunautreniveau(nd.listes, c.plateaurecherche, c.meilleurscoupsparniveau, nd.liste, d,
                            1);
  c.meilleurscoupsparniveau[static_cast<size_t>(d + 1)].x = 0;
  c.meilleurscoupsparniveau[static_cast<size_t>(d + 2)].x = 0;
}

// Step A of the scoring: a candidate that is not even tried.
// A marked root candidate that the 9 x 9 predicate keeps starts from a lowered `valeur`.
bool sauteavantessai(TContexteRecherche& c, const TNoeud& nd, const TPoint& m, const TPoint& ko,
                     int32_t& valeur) {
  if (nd.profondeur == 1 && m.x != 0) {
    const int32_t i = ip(m);
    if (coupbasetrouve != 0 && c.cartemarquesbase[i] == 1) return true;
    const TCartesCriteres& k = c.cartes;
    if (taille() == 9 && c.cartemarquesbase[i] == 1 &&
        candidatelimine99(valeur, m.x, m.y, k.bonuscombatsemai[i], k.fortificationordi[i],
                          k.survieordi[i], k.surviejoueur[i], k.coupuredangereuse[i],
                          k.coupforceordi[i], k.fortificationjoueur[i], k.fourchettejoueur[i]))
      return true;
    if (pointkointerdit(m.x, m.y)) {
      tracedebug("ATTENTION ko ou super ko a eliminer ds recu principale!!!");
      return true;
    }
  }
  return ko.x != 0 && m == ko;
}

// Step B5: at depth 2 the real depth bound, the chains in danger around the root move and the
// reply, and a deeper bound for a self-atari re-examined.
void chainesendanger(TContexteRecherche& c, const TNoeud& nd, const TPoint& m) {
  if (nombredecoups <= 4) return;
  c.profondeurmaxrecherche = profondeurlimite;
  const TPoint racine = c.cheminrecherche[1];
  const int32_t largeur = largeurlecture + 2;
  if (estpierre(c.plateaurecherche, racine)) {
    const int32_t r = ip(racine);
    const bool atari = voisinenatari2(c.plateaurecherche, racine.x, racine.y, nd.joueur);
    if (c.vieoumortordi[r] != 0 || atari)
      candidatsautourdelachaine(c.plateaurecherche, largeur, racine.x, racine.y,
                                c.cartes.testtuejoueur[r], c.cartes.testvitjoueur[r],
                                c.listechaineprofondeur2, atari ? 1 : 0);
  }
  if (estpierre(c.plateaurecherche, m)) {
    const int32_t i = ip(m);
    const bool atari = voisinenatari2(c.plateaurecherche, m.x, m.y, c.ordi);
    if (c.vieoumortjoueur[i] != 0 || atari)
      candidatsautourdelachaine(c.plateaurecherche, largeur, m.x, m.y, c.cartes.testtuejoueur[i],
                                c.cartes.testvitjoueur[i], c.listechaineprofondeur2, atari ? 1 : 0);
  }
  if (racine.x != 0 && c.compteurprolongement[ip(racine)] >= 10) c.profondeurmaxrecherche += 2;
}

// The dead-stone update after the move `m` of depth d: `anterieur` is the mover's own move two
// levels up (a chain that may also lose its flags), the parent's move the enemy chain that can
// only gain them; `kolecture` is the point no reading may start on.
void majmortsnoeud(TContexteRecherche& c, const TNoeud& nd, int32_t mode, int32_t profondeur,
                   int32_t limite, int32_t d, const TPoint& m, const TPoint& anterieur,
                   const TPoint& kolecture, int32_t& change) {
  misajourmortsaprescoup2(c.cheminrecherche, c.capturesparniveau, nd.chaines, c.plateaurecherche,
                          change, d, limite, profondeur, m.x, m.y, nd.x1, nd.y1, anterieur.x,
                          anterieur.y, c.largeurboucle, mode, kolecture);
}

}  // namespace

TPoint kopris(const TListeCaptures& captures, const TPoint& m) {
  if (m.x == 0 || captures.nombre() != 1) return TPoint{};
  const TInfoChaine& chaine = infochaines[ip(m)];
  if (chaine.libertes != 1 || chaine.pierres != 1) return TPoint{};
  return TPoint{captures[1].x, captures[1].y};
}

// Step C: the dead stones after the move. Returns whether the node's dead map must be put back
// after the candidate.
bool mortsapreslecoup(TContexteRecherche& c, const TNoeud& nd, const TPoint& m, int32_t& valeur) {
  const int32_t d = nd.profondeur;
  TPlateau& goban = c.plateaurecherche;
  int32_t restaure = 0;
  // The readings after the move start with the opponent, whom only the ko the move took
  // restricts; the ko the node received bound the mover.
  const TPoint kolecture = kopris(c.capturesparniveau[static_cast<size_t>(d)], m);
  if (m.x == 0) {
    relitchaine(nd.joueur, goban, restaure, profondeurlecture - d, nd.x1, nd.y1, c.largeurboucle);
    if (d == 1 && etatfinpartie != 0 && etatfinpartie != 4) valeur -= 10;
    return restaure != 0;
  }
  if (niveauaumoins3 == 0) {
    const int32_t rayon = d == 1 ? 4 : d == 2 ? 3 : 2;
    const int32_t largeur = d == 1   ? largeurlecture + 2
                            : d == 2 ? largeurlecture + 1
                                     : largeurlecture;
    analysechaine(goban, restaure, profondeurlecture / 2, d <= 2 ? 0 : 1, rayon, largeur, 0, 0, m.y,
                  m.x);
    return restaure != 0;
  }
  const TPoint racine = c.cheminrecherche[1];
  const TPoint deuxieme = c.cheminrecherche[2];
  switch (d) {
    case 1: pionsmorts = c.pionsmortsaprescoupordi[static_cast<size_t>(ip(m))]; return true;
    case 2: {
      const bool cache =
          racine.x != 0 && (zonesparpoint[ip(racine)][ip(m)] & 0x8) != 0 && c.longemur == 0;
      if (!cache) {
        int32_t change = 0;
        majmortsnoeud(c, nd, 3, profondeurlecture - 2, 8, 2, m, TPoint{}, kolecture, change);
        if (change != 0) {
          reportemarquesparcouleur(goban, pionsmorts);
          restaure = 1;
        }
      }
      return restaure != 0;
    }
    case 3: {
      int32_t change = 0;
      majmortsnoeud(c, nd, 5, profondeurlecture - 3, 7, 3, m, racine, kolecture, change);
      relitchainesdugroupe(goban, nd.joueur, profondeurlecture, c.largeurboucle, racine.x, racine.y,
                           deuxieme.x, deuxieme.y, 0, 1, change, kolecture);
      return change != 0;
    }
    case 4: {
      int32_t change = 0;
      majmortsnoeud(c, nd, 5, profondeurlecture - 4, 7, 4, m, deuxieme, kolecture, change);
      uint8_t lu = 0;
      if (c.drapeaudefense > 0 && estpierre(goban, racine) && !pointmort(racine) &&
          goban[ip(racine)] == c.ordi && c.cartedefense4[ip(m)] != 0) {
        lu = 1;
        if (lecturetactique(goban, racine.x, racine.y, profondeurlecture, c.largeurboucle,
                            nd.joueur, kolecture)) {
          marquechainemorte(goban, racine.x, racine.y);
          change = 1;
        }
      }
      relitchainesdugroupe(goban, nd.joueur, profondeurlecture, c.largeurboucle, racine.x, racine.y,
                           deuxieme.x, deuxieme.y, lu, 2, change, kolecture);
      return change != 0;
    }
    default: {
      int32_t change = 0;
      majmortsnoeud(c, nd, 5, profondeurlecture - d, 5, d, m,
                    c.cheminrecherche[static_cast<size_t>(d - 2)], kolecture, change);
      return true;
    }
  }
}

namespace {

// The killer moves of one side along the path: the stones at depths `premier`, premier + 2,
// ..., d not yet marked.
void collectetueurs(TContexteRecherche& c, TCoupsMeurtriers& t, int32_t premier, int32_t d,
                    int32_t resultat) {
  for (int32_t k = premier; k <= d; k += 2) {
    const TPoint p = c.cheminrecherche[static_cast<size_t>(k)];
    if (p.x == 0 || t.marques[ip(p)] != 0) continue;
    t.marques[ip(p)] = 1;
    ajoutesiplace(t.liste, p.x, p.y);
  }
  t.seuil = resultat;
}

// Step D1/D3 of the node's end: the killer moves of a side, newest first, at most `maximum`,
// appended to the node's list. Moves next to a chain in atari or already listed are dropped.
void offretueurs(TContexteRecherche& c, TNoeud& nd, TCoupsMeurtriers& t, int32_t maximum,
                 bool eviter) {
  t.ajoutes = 1;
  int32_t ajoutes = 0;
  for (int32_t k = t.liste.nombre(); k >= 1 && ajoutes < maximum; --k) {
    const TPoint p = t.liste[k];
    if (p.x == 0 || c.plateaurecherche[ip(p)] != vide) continue;
    bool prenable = false;
    const TListeVoisins& v = tablevoisins[ip(p)];
    for (int32_t j = 1; j <= v.nombre(); ++j)
      if (c.plateaurecherche[ip(v[j])] != vide && nd.chaines[ip(v[j])].libertes == 1)
        prenable = true;
    if (prenable || positiondansliste(nd.liste, p.x, p.y) != 0) {
      retireentree(t.liste, k);
      continue;
    }
    if (eviter && c.coupsaeviter[ip(p)] != 0) continue;
    if (!ajoutesiplace(nd.liste, p.x, p.y)) return;
    nd.listes[ip(p)] = 1;
    ++ajoutes;
  }
}

// The gote class of a root move, after its subtree: 2 for a territory threat, 4 when its own
// record flags it.
void classegoteracine(TContexteRecherche& c, const TPoint& m) {
  if (m.x == 0) return;
  const int32_t i = ip(m);
  if (c.menaceterritoire > 0 && c.classegote[i] == 0) c.classegote[i] = 2;
  const TAnalysePoint& a = analysesparpointordi[static_cast<size_t>(i)];
  if (c.classegote[i] == 0 && (a.cartedrapeaux[i] & 0x40) != 0 && a.cartemortsapres[i] == 0)
    c.classegote[i] = 4;
}

void notemeilleurereponse(TContexteRecherche& c) {
  const TPoint r = c.meilleurscoupsparniveau[2];
  if (r.x != 0) ajoutesiplace(c.meilleuresreponses, r.x, r.y);
}

// Step A2 at the root: a move that leads into a long wall is read again on the wall's position.
void reexaminelongemur(TContexteRecherche& c, TNoeud& nd, const TPoint& m, int32_t& resultat,
                       int32_t& valeur, int32_t valeuravant, int32_t resultatavant) {
  const int32_t r = resultat;
  resultat = resultatavant;
  valeur = valeuravant;
  const TPlateau plateau = c.plateaurecherche;
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  c.plateaurecherche = c.positionlongemur;
  calculeinfochaines(c.plateaurecherche);
  marquechainesprenables(c.plateaurecherche, profondeurlecture - 1, largeurlecture + 2,
                         couleurajouer);
  const std::string point = std::to_string(m.x) + "-" + std::to_string(m.y);
  const bool mortavant = c.pionsmortsanalyseparcoupordi[static_cast<size_t>(ip(m))][ip(m)] != 0;
  if (!mortavant && (pointmort(m) || testechainemorte(c.plateaurecherche, m.x, m.y))) {
    resultat = r;
    tracedebug("detection EVOLUTION LONGE MUR pas choisissable car evolution vers la mort:" +
               point);
  } else {
    TPoint ko{};
    recuprincipale(resultat, valeur, 2, nd.adversaire, nd.joueur, m.x, m.y, nd.x1, nd.y1, ko);
    if (resultat > r) {
      resultat = r;
      tracedebug("detection EVOLUTION LONGE MUR pas choisissable car resultat positif:" + point);
    } else {
      tracedebug("detection EVOLUTION LONGE MUR :" + point);
    }
  }
  c.plateaurecherche = plateau;
  infochaines = chaines;
  pionsmorts = morts;
}

// Step D: once at the root from level 4, the computer's killer moves and the ameliorator; once
// per depth-2 node from level 4, the player's killer moves.
void finliste(TContexteRecherche& c, TNoeud& nd, int32_t& meilleur, int32_t& resultat) {
  const int32_t d = nd.profondeur;
  if (niveaureel < 4) return;
  if (d == 2 && c.coupsmeurtriersjoueur.ajoutes == 0) {
    offretueurs(c, nd, c.coupsmeurtriersjoueur, 2, false);
    return;
  }
  if (d != 1 || c.coupsmeurtriersordi.ajoutes != 0) return;
  offretueurs(c, nd, c.coupsmeurtriersordi, 5, true);
  listecoupscandidats = nd.liste;
  if (c.coupchoisi.x == 0 || c.secondepasse != 0 || premierepasseseule != 0) return;
  ameliorationracine(c, nd, meilleur, resultat);
}

}  // namespace

void ameliorationracine(TContexteRecherche& c, TNoeud& nd, int32_t& meilleur, int32_t& resultat) {
  c.coupavantajusteur = c.coupchoisi;
  infochaines = nd.chaines;
  TCartesCriteres& cr = c.cartes;
  TCartesAmeliorator cartes{c.coupsfortification,
                            c.classegote,
                            c.verdictcapturecoupjoueur,
                            c.refutationsparcoup,
                            c.valeurspremierepasse,
                            cr.invasionforteordi,
                            cr.invasionfortejoueur,
                            cr.flou,
                            cr.surviejoueur,
                            cr.survieordi,
                            cr.fortificationordi,
                            c.valeurantiinvasion,
                            c.malusreponse1,
                            c.malusreponse2,
                            cr.bonusdebutfin,
                            c.coupsaeviter};
  ameliorator(cartes, c.plateaurecherche, c.maxameliorator, c.coupchoisi, nd.liste,
              c.meilleuresreponses, c.candidatsprofonds, c.secondepasse, c.ordi, c.joueur,
              c.pointko);
  if (c.secondepasse == 0) return;
  // A second root pass over the ameliorator's moves: any of them may become the move.
  meilleur = resultat = -1000;
  c.compteurprolongement = cartezero;
  if (profondeurlimite <= 4)
    profondeurlimite = c.candidatsprofonds.nombre() > 0     ? 4
                       : niveaureel == 10 || taille() <= 13 ? 5
                                                            : 4;
}

void recuprincipale(int32_t& resultat, int32_t valeur, int32_t profondeur, uint8_t joueur,
                    uint8_t adversaire, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    TPoint& pointko) {
  TContexteRecherche& c = contexterecherche;
  const int32_t d = profondeur;
  const size_t sd = static_cast<size_t>(d);
  TPlateau& goban = c.plateaurecherche;

  // A. Entry.
  TNoeud nd;
  nd.profondeur = d;
  nd.joueur = joueur;
  nd.adversaire = adversaire;
  nd.x1 = x1, nd.y1 = y1, nd.x2 = x2, nd.y2 = y2;
  nd.listes = cartezero;
  nd.liste.vide();
  c.coupsessayesparniveau[sd] = 0;
  c.valeursparniveau[sd] = resultat;
  nd.chaines = infochaines;
  c.pionsmortsparniveau[sd] = pionsmorts;

  if (d == 1) {
    if (!criteresracine(c, nd.liste, x1, y1, x2, y2, pointko)) return;
    sommesracine(c, nd.liste, nd.x1, nd.y1);
  } else {
    TCarte travail;
    listeprofonde(c, nd.liste, travail, d, joueur, x1, y1, x2, y2, pointko, nd.carteyeuxsauvee);
  }
  preparationboucle(c, nd);

  const bool ordijoue = joueur == c.ordi;
  int32_t meilleur = resultat;
  const int32_t valeurentree = valeur;
  int32_t index = 0;
  while (abandonrecherche == 0) {
    ++index;
    // D: at the end of the list, the killer moves and the ameliorator may append more.
    if (index > nd.liste.nombre()) {
      finliste(c, nd, meilleur, resultat);
      if (index > nd.liste.nombre()) break;
    }
    const TPoint m = nd.liste[index];

    // Skipped candidates, then the trial move.
    valeur = valeurentree;
    if (sauteavantessai(c, nd, m, pointko, valeur)) continue;
    c.cheminrecherche[sd] = m;
    c.capturesparniveau[sd].vide();
    infochaines = nd.chaines;
    if (d == 2) {
      c.listechaineprofondeur2.vide();
      c.chaineisolee = 0;
    }
    TCandidat k;
    k.coup = m;
    k.index = index;
    if (m.x != 0) {
      nd.listes[ip(m)] = 2;
      k.scoreavant = scorelignesterritoire(goban, m.x, m.y, 3, d, c.ordi);
      k.prises = pierrescapturees(infochaines, goban, m.x, m.y, adversaire);
    }
    TCoupDessai essai(c.capturesparniveau[sd], goban, m.x, m.y, joueur, adversaire, &nd.chaines);
    if (m.x != 0 && !essai.pose()) continue;  // a suicide or an own eye: not a move
    const int32_t prises = c.capturesparniveau[sd].nombre();
    c.prisesparniveau[sd] = prises;
    // The ko the move takes, read once the chain table knows the new stone.
    k.kofils = kopris(c.capturesparniveau[sd], m);
    c.koparniveau[sd] = TKoNiveau{k.kofils, static_cast<uint8_t>(k.kofils.x != 0 ? 1 : 0)};
    if (d == 2) chainesendanger(c, nd, m);
    c.coupsessayesparniveau[sd] += 1;

    // C: dead stones; D to K: the move terms of the depth.
    const bool restaurer = mortsapreslecoup(c, nd, m, valeur);
    c.restaurationparniveau[sd] = restaurer ? 1 : 0;
    termesducoup(c, nd, k, valeur);

    // The position one level down.
    const int32_t valeuravant = valeur, resultatavant = resultat;
    if (d == 1 && c.secondepasse == 0 && m.x != 0) c.valeurspremierepasse[ip(m)] = valeur;
    const int32_t borne = bornerecherche(c);
    if (d < borne - 1) {
      TPoint kofils = m.x != 0 ? k.kofils : coupnul;
      if (m.x != 0)
        recuprincipale(resultat, valeur, d + 1, adversaire, joueur, m.x, m.y, x1, y1, kofils);
      else
        recuprincipale(resultat, valeur, d + 1, adversaire, joueur, x1, y1, x1, y1, kofils);
      if (d == 2 && c.longemur != 0)
        c.longemur = (m.x != 0 && pointsdubord[ip(m)] != 0) ||
                             c.meilleurscoupsparniveau[3] == c.pointlongemur
                         ? 1
                         : 0;
      if (d == 1 && c.longemur != 0 && m.x != 0)
        reexaminelongemur(c, nd, m, resultat, valeur, valeuravant, resultatavant);
    } else {
      // The search's values are the computer's at every depth: the end-game score is asked for
      // the computer whoever moved. Asked for the mover, it changed sign with the depth and
      // cancelled the score the deepest level adds.
      if (procedurefinpartie != 0)
        valeur += evalpositionformes(d, chemin(c), goban, c.ordi, c.ordi);
      c.restaurationparniveau[sd] = 1;
      if (lecturevoisinesfaite != 0) carteyeuxstatut = c.cartevoisinessauvee;
      const TPoint racine = c.cheminrecherche[1];
      if (c.coupracinemort != 0 && estpierre(goban, racine) &&
          c.cartes.bonuscombatsemai[ip(racine)] == 0 && carteyeuxstatut[ip(racine)] == 0)
        marquelachaine2(goban, carteyeuxstatut, racine.x, racine.y, 0);
      pionsmorts = carteyeuxstatut;
      TPoint kofils = m.x != 0 ? k.kofils : coupnul;
      if (m.x != 0)
        evaluationnoeudsprofonds(resultat, valeur, d + 1, adversaire, joueur, m.x, m.y, x1, y1,
                                 kofils);
      else
        evaluationnoeudsprofonds(resultat, valeur, d + 1, adversaire, joueur, x1, y1, x1, y1,
                                 kofils);
    }

    // B: take-back.
    valeur = valeurentree;
    const TPoint racine = c.cheminrecherche[1];
    if (d == 2 && m.x != 0) {
      if (k.carteyeuxrefaite) carteyeux = nd.carteyeuxsauvee;
      if (estpierre(goban, racine)) {
        uint8_t& z = zonesparpoint[ip(racine)][ip(m)];
        if ((z & 0x1) == 0) {
          z |= 0x1;
          if (c.drapeaudefense == 2) z |= 0x2;
          if (c.drapeaudefense == 4) z |= 0x4;
          if (c.restaurationparniveau[sd] == 0) z |= 0x8;
          if (c.drapeaucarteyeuxreponse == 1) z |= 0x10;
        }
      }
    }
    if (d == 1 && m.x != 0) {
      uint8_t& z = zonesparpoint[ip(m)][ip(m)];
      z = 1;
      if (relieenattente != 0) z |= 0x2;
      if (c.menaceterritoire > 0) z |= 0x4;
      if (k.carteyeuxrefaite) carteyeux = k.carteyeuxavant;
    }
    essai.reprend();
    if (c.restaurationparniveau[sd] != 0) pionsmorts = c.pionsmortsparniveau[sd];

    // C: minimax.
    if (c.coupsessayesparniveau[sd] == 1) {
      if (d == 1) {
        classegoteracine(c, m);
        c.coupchoisi = m;
        c.reponseattendue = c.meilleurscoupsparniveau[2];
        notemeilleurereponse(c);
      }
      meilleur = resultat;
      c.meilleurscoupsparniveau[sd] = m;
    }
    const bool dernierniveau = d == borne - 1;
    if (ordijoue) {
      if (niveaureel >= 4 && m.x != 0 && dernierniveau && c.coupsmeurtriersordi.ajoutes == 0 &&
          resultat > c.coupsmeurtriersordi.seuil && c.coupsessayesparniveau[1] > 1)
        collectetueurs(c, c.coupsmeurtriersordi, 3, d, resultat);
      if (d > 1)
        for (int32_t kk = d; kk >= 2; kk -= 2)
          if (c.coupsessayesparniveau[static_cast<size_t>(kk - 1)] > 1 &&
              c.valeursparniveau[static_cast<size_t>(kk)] <= resultat) {
            resultat = c.valeursparniveau[static_cast<size_t>(kk)];
            c.meilleurscoupsparniveau[sd] = m;
            return;
          }
      if (d == 1) classegoteracine(c, m);
      if (resultat > meilleur) {
        if (d == 1) {
          if (m.x != 0 && c.compteurprolongement[ip(m)] == 1) {
            // A self-atari that would become the move is read again two levels deeper.
            c.compteurprolongement[ip(m)] = 10;
            resultat = meilleur;
            notemeilleurereponse(c);
            --index;
            continue;
          }
          c.reponseattendue = c.meilleurscoupsparniveau[2];
          c.coupchoisi = m;
          meilleur = resultat;
          c.meilleurscoupsparniveau[1] = m;
          notemeilleurereponse(c);
        } else {
          meilleur = resultat;
          c.meilleurscoupsparniveau[sd] = m;
        }
      }
    } else {
      if (niveaureel >= 4 && m.x != 0 && dernierniveau && d >= 4 &&
          c.coupsmeurtriersjoueur.ajoutes == 0 && resultat < c.coupsmeurtriersjoueur.seuil &&
          c.coupsessayesparniveau[2] > 1)
        collectetueurs(c, c.coupsmeurtriersjoueur, 4, d, resultat);
      for (int32_t kk = d; kk >= 2; kk -= 2)
        if (c.coupsessayesparniveau[static_cast<size_t>(kk - 1)] > 1 &&
            resultat <= c.valeursparniveau[static_cast<size_t>(kk)]) {
          resultat = c.valeursparniveau[static_cast<size_t>(kk)];
          c.meilleurscoupsparniveau[sd] = m;
          if (d == 2 && c.secondepasse == 0 && m.x != 0 && racine.x != 0 &&
              zonecoupsjoues[ip(m)] != 0)
            c.refutationsparcoup[static_cast<size_t>(ip(racine))][ip(m)] = 1;
          return;
        }
      if (resultat < meilleur) {
        meilleur = resultat;
        c.meilleurscoupsparniveau[sd] = m;
      }
    }
    if (d > 4 && nd.liste.nombre() - index >= 2)
      remontecoupdunautreniveau(nd.listes, goban, c.meilleurscoupsparniveau, nd.liste, d,
                                index + 1);
  }

  resultat = meilleur;
  const TPoint racine = c.cheminrecherche[1];
  const TPoint meilleurcoup = c.meilleurscoupsparniveau[sd];
  if (d >= 2 && c.secondepasse == 0 && racine.x != 0 && meilleurcoup.x != 0 &&
      zonecoupsjoues[ip(meilleurcoup)] != 0)
    c.refutationsparcoup[static_cast<size_t>(ip(racine))][ip(meilleurcoup)] = 1;
}

}  // namespace moteur
