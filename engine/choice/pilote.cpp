// The move-choice driver.

#include "engine/choice/pilote.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hasard.h"
#include "engine/board/trace.h"
#include "engine/choice/etat.h"
#include "engine/choice/recherche.h"
#include "engine/connection/groupes.h"
#include "engine/connection/liaisons.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/reading/passescapture.h"
#include "engine/reading/prenables.h"
#include "engine/reading/relectures.h"
#include "engine/strength/comptage.h"
#include "engine/territory/etat.h"
#include "engine/territory/ko.h"
#include "engine/territory/passe.h"

namespace moteur {

namespace {

// Start time of the current decision: set by preparedecision and read by tracesdecision to print
// the elapsed time.
std::chrono::steady_clock::time_point debutdecision;

// The dead stones of the start of the turn, read once with the computer's colour privileged
// and once with the player's, then confirmed by the capture pass and the enclosed-region pass.
void mortsdepart(TContexteRecherche& c) {
  TPlateau& goban = c.plateaurecherche;
  // The reading cache is on only for the two whole-board readings below and is switched off again
  // before the groups are built.
  cachelectureactif = 1;
  hashzonelecture = 0;
  // marquechainesprenables leaves its result in the global pionsmorts, so each reading is copied
  // out at once; the second call overwrites the first.
  marquechainesprenables(goban, profondeurlecture - 1, largeurlecture + 2, couleurajouer);
  pionsmortssiordijoue = pionsmorts;
  comptageterritoiresansmorts(goban);
  marquechainesprenables(goban, profondeurlecture - 1, largeurlecture + 2, c.joueur);
  pionsmortssijoueurjoue = pionsmorts;
  cachelectureactif = 0;
  // The groups come from gobanpartie, not from the search board copy `goban`.
  construitgroupes(gobanpartie);
  reportemarquesparcouleur(goban, pionsmortssiordijoue);
  reportemarquesparcouleur(goban, pionsmortssijoueurjoue);
  // passelecturecapture takes black's map first, so the two maps swap places when the computer
  // plays white.
  if (c.ordi == noir)
    passelecturecapture(pionsmortssiordijoue, pionsmortssijoueurjoue, goban);
  else
    passelecturecapture(pionsmortssijoueurjoue, pionsmortssiordijoue, goban);
  // The eye map is kept as it stands after the capture pass and before the enclosed-region passes.
  c.carteyeuxdepart = carteyeux;
  pionsmorts = pionsmortssiordijoue;
  passevieregionfermee(goban, pionsmortssijoueurjoue, c.ordi);
  pionsmortssiordijoue = pionsmorts;
  pionsmorts = pionsmortssijoueurjoue;
  passevieregionfermee(goban, pionsmortssiordijoue, c.joueur);
  pionsmortssijoueurjoue = pionsmorts;
  pionsmorts = pionsmortssiordijoue;
}

// The opponent's last move took a ko: its single captured stone's point is forbidden now.
void marquekosimple(TContexteRecherche& c, int32_t x1, int32_t y1) {
  const int32_t n = taille();
  // Only a move that captured exactly one stone can have taken a ko. A pass (x1 = 0) fails the
  // bounds test.
  if (prisesderniercoup != 1 || x1 < 1 || x1 > n || y1 < 1 || y1 > n) return;
  const int32_t i = indice(x1, y1);
  // The capturing stone must be a lone player stone with a single liberty. That liberty is then
  // the point of the stone it just took. The test reads infochaines as it stands on entry.
  if (infochaines[i].libertes != 1 || infochaines[i].pierres != 1 ||
      c.plateaurecherche[i] != c.joueur)
    return;
  const TListeVoisins& voisins = tablevoisins[i];
  // The first empty neighbour is that liberty. It is forbidden, stored in c.pointko for the root
  // search, and the loop stops there.
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint v = voisins[k];
    if (c.plateaurecherche[indice(v.x, v.y)] != vide) continue;
    interditpointko(v.x, v.y);
    tracedebug("KO simple:" + std::to_string(v.x) + "-" + std::to_string(v.y));
    c.pointko = v;
    return;
  }
}

std::string textepoint(const TPoint& p) { return std::to_string(p.x) + "-" + std::to_string(p.y); }

// The decision's closing trace lines: the kind of the move played, the reading limits that
// were reached, the strategy and the phase (or the pass), the move and the time it took.
void tracesdecision(const TContexteRecherche& c, const TPoint& coup) {
  // A pass has no point, so it has no class to trace.
  if (coup.x != 0) {
    const uint8_t classe = c.classegote[indice(coup.x, coup.y)];
    if (classe == 2) tracedebug("CERTAINEMENT ATTAQUE sente!!!");
    if (classe == 4) tracedebug("COUP QUI TUE ou tue en sente 2 fois!!!");
  }
  if (capturebudgetdepasse != 0) tracedebug("ATTENTION Depassement LIMITE VIE!!!!!!");
  if (lecturebudgetdepasse != 0) tracedebug("ATTENTION Depassement LIMITE MORT!!!!");
  if (lectureconnexionfaite != 0) tracedebug("Attention Depassement Limite Liaison!!!");
  if (lectureincomplete != 0) tracedebug("Attention Depassement propagation!!");
  if (ordipasse != 0) {
    tracedebug("ordi passe");
  } else {
    if (strategiecourante == 0) tracedebug("strategie attaquant : je perd si j attaque pas");
    if (strategiecourante == 1) tracedebug("strategie defenseur : je gagne si je me defend bien");
    if (strategiecourante == 2) tracedebug("strategie neutre : je ne sais pas qui va gagner");
    if (estdebutpartie == 1) tracedebug("debut de partie");
    if (procedurefinpartie == 0 && estfinpartie == 1) tracedebug("milieu de partie");
    if (procedurefinpartie != 0)
      tracedebug(
          "procedure fin de partie d\xC3\xA9"
          "clench\xC3\xA9"
          "e");
  }
  // Whole seconds are split as h:mm:ss. For example, 3725 seconds give 1:02:05.
  const auto secondes = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::steady_clock::now() - debutdecision)
                            .count();
  char duree[32];
  std::snprintf(duree, sizeof duree, "%lld:%02lld:%02lld", static_cast<long long>(secondes / 3600),
                static_cast<long long>(secondes / 60 % 60), static_cast<long long>(secondes % 60));
  tracedebug("mon coup : " + std::to_string(coup.x) + "_" + std::to_string(coup.y) +
             " temps : " + duree);
}

}  // namespace

void preparedecision(uint8_t couleur, const TPlateau& goban, int32_t x1, int32_t y1) {
  TContexteRecherche& c = contexterecherche;
  // The context is cleared before the boards are copied into it, so nothing from the previous
  // decision survives.
  videcontexterecherche();
  c.plateaurecherche = goban;
  c.plateauracine = goban;
  c.ordi = couleur;
  c.joueur = couleur == blanc ? noir : blanc;
  fixegrainehorloge();
  yadudanger = 0;
  compteurdebug = 0;
  noeudsdecision = 0;
  // The clock starts before the dead-stone passes, so the traced time includes them.
  debutdecision = std::chrono::steady_clock::now();

  mortsdepart(c);

  c.tablecoupsspeciaux = tablecoupsspeciaux;
  // With at most 4 moves played, the search depth is 3; otherwise it is profondeurlimite.
  c.profondeurmaxrecherche = nombredecoups <= 4 ? 3 : profondeurlimite;
  // A computer line is recorded in coupsmeurtriersordi only when its value exceeds this seuil; the
  // deep level then raises seuil to that value.
  c.coupsmeurtriersordi.seuil = 10000;
  // Level 0 holds the captures of the opponent's last move, which marquekosimple and the path
  // terms read.
  c.prisesparniveau[0] = prisesderniercoup;
  marquekosimple(c, x1, y1);
  listecoupscandidats.vide();
  carteescaliers(c.plateaurecherche, c.ordi, c.carteescaliersordi);
}

void lanceracine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TContexteRecherche& c = contexterecherche;
  // The root runs on the context's board, and its result goes to c.resultat. c.pointko carries the
  // ko marked by marquekosimple, so it binds the first move.
  recuprincipale(c.resultat, 0, 1, c.ordi, c.joueur, x1, y1, x2, y2, c.pointko);
}

void conclutdecision(TPoint& coup) {
  TContexteRecherche& c = contexterecherche;
  libereliaisonsgroupes();
  // The pass rules below read the chain data, which the search left in whatever state it reached,
  // so it is rebuilt for the search board.
  calculeinfochaines(c.plateaurecherche);
  coup = c.coupchoisi;

  // Traced only when the second pass chose a move that differs from the move kept before the
  // adjuster. The conflict case is an earlier move that had survival or fortification value for
  // the computer.
  if (coup.x != 0 && c.secondepasse != 0 && !(coup == c.coupavantajusteur)) {
    const TPoint avant = c.coupavantajusteur;
    const int32_t a = avant.x != 0 ? indice(avant.x, avant.y) : 0;
    const bool conflit =
        avant.x != 0 && (c.cartes.survieordi[a] > 0 || c.cartes.fortificationordi[a] > 0);
    if (!conflit)
      tracedebug("AJUSTEUR de coups AMELIORATOR :" + textepoint(avant));
    else if (c.valeurantiinvasion[indice(coup.x, coup.y)] > 0)
      tracedebug("RESOLUTION conflit survie_invasion :" + textepoint(avant));
    else
      tracedebug("AJUSTEUR de coups AMELIORATOR avec possibilit\xC3\xA9 conflit survie_invasion:" +
                 textepoint(avant));
  }
  // The computer-privileged dead map is put back as the working map.
  pionsmorts = pionsmortssiordijoue;

  // The pass rules.
  if (ordipasse == 1 || coup.x == 0) {
    // rattrapagepasse may turn the pass into a move, so ordipasse is recomputed from what it left
    // in `coup`.
    rattrapagepasse(c.ordi, c.joueur, c.plateaurecherche, coup);
    ordipasse = coup.x == 0 ? 1 : 0;
  } else if ((etatfinpartie == 0 || etatfinpartie == 4) && passesconsecutives > 0) {
    // After an opponent pass, a move is dropped when it lies in the computer's territory and
    // either the strategy is the defender's or neither the blur nor the made-dead map gives it
    // anything.
    const int32_t i = indice(coup.x, coup.y);
    const bool chezmoi = carteterritoire[i] == c.ordi;
    const bool rienagagner = c.cartes.flou[i] <= 0 && c.cartes.faitmortordi[i] <= 0;
    if (chezmoi && (strategiecourante == 1 || rienagagner)) {
      ordipasse = 1;  // the opponent passed and the move only fills own territory
      coup = TPoint{};
    }
  }
  // The area-scoring rule runs last, on the outcome of the two rules above.
  rattrapagepassechinoise(ordipasse, c.ordi, c.plateaurecherche, coup, c.pionsmortsaprescoupordi,
                          c.pionsmortsaprescoupjoueur);

  tracesdecision(c, coup);
}

void premiercoupsur(const TPlateau& goban, uint8_t couleur, TPoint& coup) {
  coup = TPoint{};
  const int32_t n = taille();
  // The scan is x-major: (1,1), (1,2), ... The first point that passes the tests wins.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (goban[indice(x, y)] != vide || pointkointerdit(x, y)) continue;
      bool prenable = false;
      const TListeVoisins& v = tablevoisins[indice(x, y)];
      for (int32_t k = 1; k <= v.nombre(); ++k) {
        const int32_t q = indice(v[k].x, v[k].y);
        // Any neighbouring stone of either colour with one liberty rules the point out, so
        // infochaines must be current.
        if (goban[q] != vide && infochaines[q].libertes == 1) prenable = true;
      }
      if (prenable || !coupjouable(goban, x, y, couleur)) continue;
      coup = TPoint{x, y};
      return;
    }
}

void choixducoupordi(TPoint& coup, uint8_t couleur, const TPlateau& goban, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2) {
  preparedecision(couleur, goban, x1, y1);
  // The root is skipped entirely when the search was already abandoned during preparation.
  if (abandonrecherche == 0) lanceracine(x1, y1, x2, y2);
  TContexteRecherche& c = contexterecherche;
  // An aborted search still ends like any other decision: the link table is released, the
  // dead map put back and the pass rules applied to whatever move stands in for the search's.
  if (abandonrecherche != 0 && c.coupchoisi.x == 0) {
    // premiercoupsur reads liberties from infochaines, so it is rebuilt first.
    calculeinfochaines(c.plateaurecherche);
    premiercoupsur(c.plateaurecherche, c.ordi, c.coupchoisi);
  }
  conclutdecision(coup);
}

}  // namespace moteur
