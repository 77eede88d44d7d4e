// Corner taking in the opening.

#include "engine/choice/prisedecoins.h"

#include <string>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/choice/livres.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// One corner: its 2 x 2 block P1..P4 (P1 the point the zone is read at), its 3 x 3 window
// and its bit in the joseki flag map.
struct TCoinPrise {
  TPoint p[4];
  int32_t xmin, xmax, ymin, ymax;
  uint8_t bit;
  TPoint coin;
};

std::array<TCoinPrise, 4> coinsprise() {
  const int32_t n = taille();
  return {{{{{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 1, 3, 1, 3, josekicoin1, {1, 1}},
           {{{n, 1}, {n, 2}, {n - 1, 1}, {n - 1, 2}}, n - 2, n, 1, 3, josekicoin2, {n, 1}},
           {{{1, n - 1}, {1, n}, {2, n - 1}, {2, n}}, 1, 3, n - 2, n, josekicoin4, {1, n}},
           {{{n, n - 1}, {n, n}, {n - 1, n - 1}, {n - 1, n}},
            n - 2,
            n,
            n - 2,
            n,
            josekicoin3,
            {n, n}}}};
}

// liaisonsfaiblesducoin: the computer's candidates whose move touches a weak chain of the
// corner window (its own or the player's) become candidates through a weak chain (2).
void liaisonsfaiblesducoin(const TPlateau& plateau, const TCoinPrise& coin, const TCarte& exclusion,
                           TCarte& candidatscoin) {
  const int32_t n = taille();
  static TCarte chaines;
  chaines = cartezero;
  for (int32_t x = coin.xmin; x <= coin.xmax; ++x)
    for (int32_t y = coin.ymin; y <= coin.ymax; ++y) {
      const int32_t c = indice(x, y);
      if (chaines[c] != 0) continue;
      const bool faibleordi = faiblesordi[c] > 0;
      if (!faibleordi && faiblesjoueur[c] <= 0) continue;
      const auto& analyses = faibleordi ? analysesparpointordi : analysesparpointjoueur;
      for (int32_t u = 1; u <= n; ++u)
        for (int32_t v = 1; v <= n; ++v) {
          const int32_t p = indice(u, v);
          if (pointscandidatsordi[p] != 0 && analyses[p].marquespoint[c] != 0 && exclusion[p] == 0)
            candidatscoin[p] = 2;
        }
      marquelachaine(plateau, chaines, x, y, 0);
    }
}

// Whether some reply of the player refutes the computer's corner move at p: it captures, it
// kills a computer stone that was alive, or its stone lives and reaches the player's live
// stones. The board, `infochaines` and `pionsmorts` are left as the last trial left them.
bool refute(TPlateau& plateau, int32_t p, const TListeCoords<9>& reponses, uint8_t ordi,
            uint8_t joueur) {
  const TAnalysePoint& r = analysesparpointordi[p];
  const int32_t n = taille();
  static TCarte cible;
  for (int32_t k = 1; k <= reponses.nombre(); ++k) {
    const TPoint o = reponses[k];
    if (r.plateauapres[indice(o.x, o.y)] != vide) continue;
    plateau = r.plateauapres;
    infochaines = r.infochainesapres;
    pionsmorts = r.cartemortsapres;
    TListeCoords<300> captures;
    captures.vide();
    jouecoupmajlibertes(captures, plateau, o.x, o.y, joueur, ordi);
    if (plateau[indice(o.x, o.y)] != joueur) continue;  // a move the rules refuse
    if (captures.nombre() > 0) return true;
    // A reply that captured has refuted already: mode B, the count of its captures, is 0.
    int32_t change = 0;
    misajourmortsaprescoup(r.infochainesapres, plateau, change, profondeurlecture - 1,
                           profondeurlecture - 1, o.x, o.y, 0, 0, 0, 0, largeurlecture + 2,
                           captures.nombre(), 0);
    for (int32_t i = 0; i < 361; ++i)
      if (plateau[i] == ordi && pionsmorts[i] != 0 && pionsmortssiordijoue[i] == 0) return true;
    if (pionsmorts[indice(o.x, o.y)] == 0) {
      cible = cartezero;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t i = indice(x, y);
          if (gobancourant[i] == joueur && pionsmorts[i] == 0) cible[i] = 1;
        }
      if (lectureconnexion(plateau, pionsmorts, cartenulle, cible, 1, o.x, o.y, coupnul) != 0)
        return true;
    }
  }
  return false;
}

std::string point(const TPoint& p) { return std::to_string(p.x) + "-" + std::to_string(p.y) + ";"; }

}  // namespace

void prisedecoins(const TCarte& zone, TCarteEntiers& score, TPlateau& plateau, TListe candidats,
                  uint8_t ordi, uint8_t joueur) {
  if (estdebutpartie != 1 || coinsoccupes == 0) return;
  const int32_t n = taille();
  static TCarte exclusion, candidatscoin, region;
  static TCarteEntiers scores;
  exclusion = cartezero;
  if (maxcritereordi1 > 2)
    for (int32_t i = 0; i < 361; ++i) {
      const TAnalysePoint& r = analysesparpointordi[i];
      if (r.comptemorts < maxcritereordi1 - 1 && r.compteinvasion < maxcritereordi1 - 1)
        exclusion[i] = 1;
    }
  static TPlateau plateausauve;
  static TInfoChaines infochainessauvees;
  static TCarte mortssauves;
  plateausauve = plateau;
  infochainessauvees = infochaines;
  mortssauves = pionsmorts;
  scores = cartenulleentiers;
  TListeCoords<300> trouves;
  trouves.vide();
  bool trouve = false;

  auto accepte = [&](int32_t x, int32_t y) {
    scores[indice(x, y)] = 1000;
    trouve = true;
    if (coupspecialtrouve == 0) coupspecialtrouve = 1;
    ajoutecoup(x, y, candidats);
    trouves.ajoute(x, y);
  };

  for (int32_t passe = 1; passe <= 2 && !(passe == 2 && trouve); ++passe) {
    for (const TCoinPrise& coin : coinsprise()) {
      if (zone[indice(coin.p[0].x, coin.p[0].y)] != 0) continue;
      candidatscoin = cartezero;
      int32_t nombre = 0;
      bool fenetreoui = false;
      bool possede = false;
      for (const TPoint& q : coin.p) possede = possede || carteterritoire[indice(q.x, q.y)] == ordi;
      if (possede) {
        if (passe == 1) continue;
        for (int32_t x = coin.xmin; x <= coin.xmax; ++x)
          for (int32_t y = coin.ymin; y <= coin.ymax; ++y) {
            const int32_t i = indice(x, y);
            if (pointscandidatsordi[i] == 0 || analysesparpointordi[i].cartecoupe[i] != 0) continue;
            fenetreoui = true;
            candidatscoin[i] = 1;
            ++nombre;
          }
      }
      if (passe == 2 && nombre == 0) continue;
      if (nombre == 0) {
        // The computer's candidates after which the corner's block is its territory.
        for (int32_t i = 0; i < 361; ++i) {
          if (pointscandidatsordi[i] == 0) continue;
          bool prend = false;
          for (const TPoint& q : coin.p)
            prend = prend || analysesparpointordi[i].territoireavant[indice(q.x, q.y)] == ordi;
          if (prend) {
            candidatscoin[i] = 1;
            ++nombre;
          }
        }
        if (nombre == 0) continue;
      }
      // The nearest computer stones of the corner must not be a group already marked.
      bool abandon = false;
      for (int32_t r = 1; r <= 3 && !abandon; ++r) {
        int32_t xmin, xmax, ymin, ymax;
        fenetre(xmin, xmax, ymin, ymax, r, coin.coin.x, coin.coin.y);
        bool pierres = false;
        for (int32_t x = xmin; x <= xmax && !abandon; ++x)
          for (int32_t y = ymin; y <= ymax && !abandon; ++y) {
            const int32_t i = indice(x, y);
            if (plateau[i] != ordi) continue;
            pierres = true;
            abandon = (analysesparpointordi[i].cartedrapeaux[i] & 0x800) != 0 ||
                      pointdansgroupesmarques(x, y);
          }
        if (pierres) break;
      }
      if (abandon) continue;
      // The empty region of the corner's block on the position at entry.
      region = cartezero;
      for (const TPoint& q : coin.p)
        if (plateausauve[indice(q.x, q.y)] == vide)
          zonevidemarquefenetre(plateausauve, region, coin.xmin, coin.xmax, coin.ymin, coin.ymax,
                                q.x, q.y);
      // The player's replies in the region.
      TListeCoords<9> reponses;
      reponses.vide();
      for (int32_t x = coin.xmin; x <= coin.xmax; ++x)
        for (int32_t y = coin.ymin; y <= coin.ymax; ++y) {
          const int32_t i = indice(x, y);
          const TAnalysePoint& rj = analysesparpointjoueur[i];
          if (pointscandidatsjoueur[i] == 0 || region[i] != 1) continue;
          if (!(rj.cartecoupe[i] == 0 || rj.comptemorts > 0)) continue;
          if (!(rj.connecteaufort != 0 || rj.touchefaible != 0 || rj.comptemorts > 0))
            continue;
          reponses.ajoute(x, y);
          if (!fenetreoui) continue;
          if (analysesparpointordi[i].cartecoupe[i] == 0) candidatscoin[i] = 1;
          const TListeVoisins& voisins = tablevoisins[i];
          for (int32_t j = 1; j <= voisins.nombre(); ++j) {
            const int32_t q = indice(voisins[j].x, voisins[j].y);
            if (analysesparpointordi[q].cartecoupe[q] == 0) candidatscoin[q] = 1;
          }
        }
      if (reponses.nombre() == 0) continue;
      // A book move of the corner is taken without the reply test.
      bool parlelivre = false;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t i = indice(x, y);
          const uint8_t f = cartejoseki[i];
          if (pointscandidatsordi[i] == 0 || exclusion[i] != 0 || cartejosekientiers[i] <= 0)
            continue;
          if (!(f & josekicouleurdemandee) || (f & josekirattrapage) || !(f & coin.bit)) continue;
          accepte(x, y);
          parlelivre = true;
        }
      if (!parlelivre) {
        liaisonsfaiblesducoin(plateau, coin, exclusion, candidatscoin);
        for (int32_t x = 1; x <= n; ++x)
          for (int32_t y = 1; y <= n; ++y) {
            const int32_t i = indice(x, y);
            const TAnalysePoint& r = analysesparpointordi[i];
            if (candidatscoin[i] == 0 || pointscandidatsordi[i] == 0 || exclusion[i] != 0) continue;
            if (!(candidatscoin[i] == 2 || r.connecteaufort != 0 || r.touchefaible != 0 ||
                  r.comptemorts > 0))
              continue;
            if (!refute(plateau, i, reponses, ordi, joueur)) accepte(x, y);
          }
      }
      // Every corner starts from the position at entry: the trials of this corner are undone.
      plateau = plateausauve;
      infochaines = infochainessauvees;
      pionsmorts = mortssauves;
    }
    if (coupspecialtrouve == 1 && trouves.nombre() > 0)
      for (int32_t i = 0; i < 361; ++i)
        if (scores[i] > 0) score[i] += scores[i];
    if (trouves.nombre() > 0) {
      std::string texte = passe == 1 ? "prise de coin dangereux: " : "assure son coin dangereux: ";
      for (int32_t k = 1; k <= trouves.nombre(); ++k) texte += point(trouves[k]);
      tracedebug(texte);
      trouves.vide();
    }
  }
}

}  // namespace moteur
