// The invasion test and its companions.

#include "engine/territory/invasion.h"

#include <algorithm>
#include <functional>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/liens.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/lecturevie2.h"
#include "engine/reading/lecturezone.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/relectures.h"
#include "engine/reading/tactique.h"
#include "engine/strength/soutien.h"
#include "engine/territory/etat.h"
#include "engine/territory/outilsinvasion.h"

namespace moteur {

using invasions::surleplateau;

namespace {

// The opening case is for the computer only, while at least 3 is left in `resteterritoire[0]`. It
// switches the three value formulas below to their lower weights.
bool casbonusouverture(uint8_t cote) {
  return estdebutpartie == 1 && resteterritoire[0] >= 3 && cote == 1;
}

// The two bounds of a reading for a score formula F(k) that grows with k: `bas` the smallest
// k >= 0 with F(k) >= seuil (0 without a threshold), `haut` the largest k >= 0 with F(j) <=
// meilleur for every j from 1 to k (0 without a best score).
void bornes(const std::function<int32_t(int32_t)>& f, int32_t seuil, int32_t meilleur,
            int32_t& haut, int32_t& bas) {
  // For example, with F(k) = 10k + 20 and seuil 55, bas is 4 (F(3) = 50, F(4) = 60). With meilleur
  // 45, haut is 2 (F(3) = 50 > 45).
  bas = 0;
  if (seuil > 0) {
    // F grows by at least 5 a step: the search ends within seuil / 5 + 1 steps.
    while (f(bas) < seuil) ++bas;
  }
  haut = 0;
  if (meilleur > 0)
    while (f(haut + 1) <= meilleur) ++haut;
}

// The empty 4-neighbours of (x, y) that g owns in `territoire` or in `carteinfluence`.
TListeVoisins voisinsenzone(const TPlateau& goban, const TCarte& territoire, int32_t x, int32_t y,
                            uint8_t g) {
  TListeVoisins t;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    if (goban[j] == vide && (territoire[j] == g || carteinfluence[j] == g))
      t.ajoute(v[k].x, v[k].y);
  }
  return t;
}

// Whether a point of c counts for the between-two-camps test.
bool compte(const TCarte& exclusion, const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  // `exclusion` marks the points of c that must not count.
  return surleplateau(x, y) && goban[indice(x, y)] == c && exclusion[indice(x, y)] == 0;
}

bool tient(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  return surleplateau(x, y) && goban[indice(x, y)] == c;
}

// c owns (x, y) in `carteterritoire` and no stone of c stands there.
bool zonelibre(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  return surleplateau(x, y) && carteterritoire[indice(x, y)] == c && goban[indice(x, y)] != c;
}

// One side of the edge case of the between-two-camps test: along the edge at (x, y), a counting
// point on the second line at (ix, iy) +- the edge direction, and c's free territory beside the
// point on the edge.
bool bordentredeuxcamps(const TCarte& exclusion, const TPlateau& goban, uint8_t c, int32_t x,
                        int32_t y, int32_t ix, int32_t iy, int32_t dx, int32_t dy) {
  // `deuxieme`: one of the three second-line points centred on (ix, iy) holds a counting stone of
  // c. `zone`: c owns free territory on the edge right next to the point on either side.
  const bool deuxieme = compte(exclusion, goban, c, ix - dx, iy - dy) ||
                        compte(exclusion, goban, c, ix, iy) ||
                        compte(exclusion, goban, c, ix + dx, iy + dy);
  const bool zone = zonelibre(goban, c, x + dx, y + dy) || zonelibre(goban, c, x - dx, y - dy);
  return deuxieme && zone;
}

// The scan of `entree` from (x, y) along (dx, dy): the first owned point must be g's.
bool premierpossede(const TCarte& entree, int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t g) {
  // The scan stops at the first point that `entree` gives an owner to. Running off the board
  // without one gives false.
  for (int32_t i = x + dx, j = y + dy; surleplateau(i, j); i += dx, j += dy) {
    const uint8_t e = entree[indice(i, j)];
    if (e != vide) return e == g;
  }
  return false;
}

// The edge within reach at (ex, ey) (a point of the edge line facing (x, y)), reached by the
// step (dx, dy): every point in between empty on the board, neutral in `entree` and g's now;
// then g first along the line through (x, y) both ways.
bool bordapplicable(const TPlateau& goban, const TCarte& entree, int32_t x, int32_t y, int32_t dx,
                    int32_t dy, uint8_t g) {
  // Every point from the first step out to the edge must be empty, neutral in `entree` and g's in
  // the current territory map; any other point rejects.
  for (int32_t i = x + dx, j = y + dy; surleplateau(i, j); i += dx, j += dy) {
    const int32_t q = indice(i, j);
    if (goban[q] != vide || entree[q] != vide || carteterritoire[q] != g) return false;
  }
  // The line parallel to the edge: the other axis.
  return premierpossede(entree, x, y, dy, dx, g) && premierpossede(entree, x, y, -dy, -dx, g);
}

}  // namespace

int32_t valeurinvasionmorts(int32_t morts, int32_t lecture, int32_t voisins, uint8_t cote) {
  // For example, morts 2, lecture 3 and voisins 1 give (3 + 2) * 10 = 50. In the opening case the
  // result is (2 + 3) * 5 = 25.
  if (casbonusouverture(cote)) return (morts + lecture) * 5;
  return (lecture + morts * voisins) * 10;
}

int32_t valeurinvasionvie(int32_t morts, int32_t lecture, int32_t drapeau, uint8_t cote) {
  if (casbonusouverture(cote)) return lecture * 5;
  // A non-zero flag (the caught state in the life phase) drops the dead-stone part and halves the
  // reading's weight. For example, lecture 2 and morts 3 give 20 with the flag, and 70 without it.
  if (drapeau != 0) return lecture * 10;
  return lecture * 20 + morts * 10;
}

int32_t valeurinvasioncoupe(int32_t pierres, int32_t lecture, uint8_t cote) {
  // For example, 2 stones and a reading of 3 give 70, or 35 in the opening case.
  if (casbonusouverture(cote)) return pierres * 10 + lecture * 5;
  return pierres * 20 + lecture * 10;
}

bool voisinatarioumort(const TPlateau& goban, int32_t x, int32_t y, uint8_t c) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    // True as soon as one neighbour chain of c is in atari or marked dead.
    if (goban[j] == c && (infochaines[j].libertes == 1 || pionsmorts[j] != 0)) return true;
  }
  return false;
}

bool pierreentredeuxcamps(const TCarte& exclusion, const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  if (goban[p] == vide) return false;
  // The test runs against c, the other colour from the stone's own. An empty point never counts.
  const uint8_t c = static_cast<uint8_t>(1 - goban[p]);
  const int32_t n = taille();
  auto cpt = [&](int32_t i, int32_t j) { return compte(exclusion, goban, c, i, j); };

  if (pointsdubord[p] == 0) {
    // Across the point between the columns x - 1 and x + 1, nothing of c beside it in its own
    // column; or the same with rows and columns exchanged.
    auto trois = [&](int32_t i, int32_t j, int32_t di, int32_t dj) {
      return cpt(i - di, j - dj) || cpt(i, j) || cpt(i + di, j + dj);
    };
    const bool colonnes = !tient(goban, c, x, y - 1) && !tient(goban, c, x, y + 1) &&
                          trois(x + 1, y, 0, 1) && trois(x - 1, y, 0, 1);
    const bool lignes = !tient(goban, c, x - 1, y) && !tient(goban, c, x + 1, y) &&
                        trois(x, y + 1, 1, 0) && trois(x, y - 1, 1, 0);
    return colonnes || lignes;
  }
  // On the edge, a chain of at most 2 liberties counts only when a neighbour of c is in atari or
  // dead. Corners never count.
  if (infochaines[p].libertes <= 2 && !voisinatarioumort(goban, x, y, c)) return false;
  if ((x == 1 || x == n) && (y == 1 || y == n)) return false;
  // The counting line is the second line (column 2 or n - 1, row 2 or n - 1), and the scan runs
  // along the edge.
  if (x == 1) return bordentredeuxcamps(exclusion, goban, c, x, y, 2, y, 0, 1);
  if (x == n) return bordentredeuxcamps(exclusion, goban, c, x, y, n - 1, y, 0, 1);
  if (y == 1) return bordentredeuxcamps(exclusion, goban, c, x, y, x, 2, 1, 0);
  return bordentredeuxcamps(exclusion, goban, c, x, y, x, n - 1, 1, 0);
}

bool invasioncotebord(const TPlateau& goban, const TCarte& entree, int32_t x, int32_t y,
                      uint8_t /*h*/, uint8_t g) {
  const int32_t p = indice(x, y);
  // Only points 2 or 3 from the edge and outside the corner zones qualify. Every edge within the
  // fourth line must pass `bordapplicable`. On a 19 board, x = 3 checks the left edge and x = 16
  // the right one.
  if ((distanceaubord[p] != 2 && distanceaubord[p] != 3) || zonesdecoin[p] != 0) return false;
  const int32_t n = taille();
  if (x <= 4 && !bordapplicable(goban, entree, x, y, -1, 0, g)) return false;
  if (x >= n - 3 && !bordapplicable(goban, entree, x, y, 1, 0, g)) return false;
  if (y <= 4 && !bordapplicable(goban, entree, x, y, 0, -1, g)) return false;
  if (y >= n - 3 && !bordapplicable(goban, entree, x, y, 0, 1, g)) return false;
  return true;
}

bool voisininvasionmarquee(const TPlateau& goban, uint8_t cote, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  // For side 0, the map, colour and records are `cartesparpoint1`, `couleurordi` and the player's
  // analyses. Side 1 swaps all three.
  const TCarte& zone = cote == 0 ? cartesparpoint1[p] : cartesparpoint2[p];
  const uint8_t couleur = cote == 0 ? couleurordi : couleurjoueur;
  const auto& analyses = cote == 0 ? analysesparpointjoueur : analysesparpointordi;
  auto dezone = [&](int32_t j) { return goban[j] == vide && zone[j] == couleur; };
  const TListeVoisins& v = tablevoisins[p];
  // True when an empty zone neighbour, or an empty zone point next to one, is recorded as
  // connected to a strong group.
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    if (!dezone(j)) continue;
    if (analyses[j].connecteaufort != 0) return true;
    const TListeVoisins& w = tablevoisins[j];
    for (int32_t l = 1; l <= w.nombre(); ++l) {
      const int32_t m = indice(w[l].x, w[l].y);
      if (dezone(m) && analyses[m].connecteaufort != 0) return true;
    }
  }
  return false;
}

namespace {

// One call of the test. The caller (testinvasion) gives back the board, the chain table, the
// dead map and the territory map as they came, whichever way the test ends.
class TTestInvasion {
 public:
  // `a_` is the record of the testing side; `ordi_` and `joueur_` give both sides' records of the
  // same point for the shape tests.
  TTestInvasion(uint8_t cote, uint8_t lu, uint8_t utilisemorts, TPlateau& goban, uint8_t h,
                uint8_t g, const TCarte& masque, const TCarte& exclusion, const TCarte& morts,
                int32_t comptebord, int32_t x, int32_t y, int32_t mode, int32_t meilleur,
                int32_t seuil)
      : cote_(cote),
        lu_(lu),
        utilisemorts_(utilisemorts),
        goban_(goban),
        h_(h),
        g_(g),
        masque_(masque),
        exclusion_(exclusion),
        morts_(morts),
        comptebord_(comptebord),
        x_(x),
        y_(y),
        p_(indice(x, y)),
        mode_(mode),
        meilleur_(meilleur),
        seuil_(seuil),
        a_((cote == 1 ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)]),
        ordi_(analysesparpointordi[indice(x, y)]),
        joueur_(analysesparpointjoueur[indice(x, y)]) {}

  int32_t lance();

 private:
  bool entree();
  void substitution();
  void vivantes();
  void forme();
  void attrape();
  void liaison();
  bool tuer();
  bool voisinsfaibles();
  bool vivre();
  bool ouverture();
  void couper();
  // Without a threshold the test never ends early.
  bool atteint(int32_t v) const { return seuil_ > 0 && v >= seuil_; }
  // Restores the entry territory map. A second call does nothing, since the flag is cleared.
  void annulesubstitution() {
    if (substitue_) carteterritoire = territoireentree_;
    substitue_ = false;
  }
  // Reads the chains around the stone and whether the stone itself is caught; marks it dead.
  void lecturesmorts() {
    int32_t compteur = 0;
    // The neighbouring chains are read into `pionsmortssiordijoue`. When the invader's own reading
    // for g succeeds, its chain is marked dead in `pionsmorts`.
    lecturechainesvoisines(goban_, pionsmortssiordijoue, compteur, profondeurlecture - 1, x_, y_, 5,
                           2);
    if (lecturetactique(goban_, x_, y_, profondeurlecture - 1, 5, g_, coupnul))
      marquechainemorte(goban_, x_, y_);
  }
  int32_t libertes(int32_t i) const { return infochaines[i].libertes; }
  const TCarte& mortscritere() const {
    return cote_ == 0 ? pionsmortscriterejoueur : pionsmortscritereordi;
  }
  // A stone is newly dead only when it is dead neither in the `d0_` snapshot nor in either side's
  // if-plays map.
  bool mortsouvivantsnouveaux(int32_t s) const {
    return d0_[s] == 0 && pionsmortssiordijoue[s] == 0 && pionsmortssijoueurjoue[s] == 0;
  }

  const uint8_t cote_, lu_, utilisemorts_;
  TPlateau& goban_;
  const uint8_t h_, g_;
  const TCarte &masque_, &exclusion_, &morts_;
  const int32_t comptebord_, x_, y_, p_, mode_;
  int32_t meilleur_;
  const int32_t seuil_;
  const TAnalysePoint &a_, &ordi_, &joueur_;

  // The best value found so far; it is returned by `lance`.
  int32_t resultat_ = 0;
  // `t_` and `nt_` hold the territory neighbours from the entry map. `t2_` and `ns_` are
  // recomputed from the substituted map.
  TListeVoisins t_, t2_;
  int32_t nt_ = 0, ns_ = 0;
  // The entry territory map, saved only while `substitue_` is set.
  TCarte territoireentree_{};
  bool substitue_ = false;
  // `d0_` snapshots `pionsmorts` for `tuer` to restore. `v_` marks h's living stones for the link
  // tests.
  TCarte d0_{};
  TCarte v_{};
  uint8_t place_ = 0, rejoint_ = 0, liaisonlue_ = 0, lie_ = 0, attrape_ = 0;
  // `d_` is the dead-stone count, `l_` the life reading and `w_` the weak-neighbour reading. All
  // three are reused by later phases.
  int32_t d_ = 0, l_ = 0, w_ = 0;
};

bool TTestInvasion::entree() {
  // The computer's side is refused only for a dead point with no invasion flag and no strong
  // connection.
  if (cote_ == 1) return !(pionsmorts[p_] != 0 && drapeauinvasion == 0 && a_.connecteaufort == 0);
  // The player's side clears the global invasion flag on every call, before any test.
  drapeauinvasion = 0;
  if (utilisemorts_ == 1)
    return pionsmorts[p_] == 0 || (a_.connecteaufort != 0 && carteterritoire[p_] == g_);
  return pionsmorts[p_] == 0;
}

void TTestInvasion::substitution() {
  // The map is substituted only in modes 2 and 3, or in mode 1 on an edge point.
  if (!(mode_ == 2 || mode_ == 3 || (mode_ == 1 && pointsdubord[p_] != 0))) return;
  territoireentree_ = carteterritoire;
  substitue_ = true;
  if (cote_ == 0)
    carteterritoire = strategiecourante == 1 ? carteparcampsauvee1 : TCarte(cartesparpoint1[p_]);
  else
    carteterritoire = strategiecourante == 0 ? carteparcampsauvee2 : TCarte(cartesparpoint2[p_]);
  // Only `t2_` and `ns_` follow the substituted map; `t_` and `nt_` keep the entry map.
  t2_ = voisinsenzone(goban_, carteterritoire, x_, y_, g_);
  ns_ = t2_.nombre();
}

void TTestInvasion::vivantes() {
  d0_ = pionsmorts;
  v_ = cartezero;
  const TCarte& critere = mortscritere();
  // For the computer's side (1), weak stones count only in weakness state 4. The player's side
  // applies no weakness filter.
  for (int32_t i = 0; i < 361; ++i)
    if (goban_[i] == h_ && pionsmorts[i] == 0 && critere[i] == 0 &&
        (cote_ == 0 || faiblesordi[i] == 0 || faiblesordi[i] == 4))
      v_[i] = 1;
  v_[p_] = 0;
}

void TTestInvasion::forme() {
  // With a substituted map, the edge test reads the entry map.
  const TCarte& entree = substitue_ ? territoireentree_ : carteterritoire;
  // The invader stands within one line of the edge and its chain has more than 2 liberties.
  const bool bordlibre = distanceaubord[p_] < 2 && libertes(p_) > 2;
  if (cote_ == 0) {
    if (ordi_.compteattaque >= 3 && joueur_.pionvivant != 0 && infochaines[p_].pierres != 1) {
      place_ = 1;
    } else {
      const bool forme = (ordi_.drapeauxpoint & 0x1) != 0 ||
                         (bordlibre && joueur_.lieaufort != 0 &&
                          pierreentoureezoneb(goban_, carteparcampsauvee1, x_, y_, g_));
      if (forme && joueur_.pionvivant != 0 && (carteparcampsauvee1[p_] == g_ || ns_ > 1))
        place_ = 1;
      else
        place_ = invasioncotebord(goban_, entree, x_, y_, h_, g_) ? 1 : 0;
    }
    if (joueur_.connecteaufort != 0) {
      const bool marque = carteterritoire[p_] == g_ || (ordi_.connecteaufort != 0 && ns_ > 0 &&
                                                        voisininvasionmarquee(goban_, 0, x_, y_));
      // `rejoint_` takes the connection reading only when the point is g's territory or a marked
      // invasion next to it joins. With `utilisemorts` 1, the reading counts as 1 without reading.
      const uint8_t lecture = utilisemorts_ == 1
                                  ? 1
                                  : lectureconnexion(goban_, pionsmorts, cartenulle,
                                                     liesaunfortjoueur, 1, x_, y_, coupnul);
      liaisonlue_ = lecture;
      rejoint_ = marque ? lecture : 0;
    }
  } else {
    if (pointscandidatsjoueur[p_] != 0 && (joueur_.drapeauxpoint & 0x4) != 0 &&
        ordi_.cartecoupe[p_] == 0 && ns_ >= 1 && ordi_.lieaufort != 0) {
      place_ = 1;
    } else {
      const bool bit = (joueur_.drapeauxpoint & 0x1) != 0;
      bool forme = bit || ordi_.compteinvasion >= 1;
      if (!forme) forme = bordlibre && pierreentoureezoneb(goban_, carteparcampsauvee2, x_, y_, g_);
      if (forme && ordi_.pionvivant != 0 && (carteparcampsauvee2[p_] == g_ || ns_ > 1))
        place_ = 1;
      else
        place_ = invasioncotebord(goban_, entree, x_, y_, h_, g_) ? 1 : 0;
    }
    // The computer's side sets both flags without any reading.
    if (ordi_.connecteaufort != 0 &&
        (carteterritoire[p_] == g_ ||
         (joueur_.connecteaufort != 0 && ns_ > 0 && voisininvasionmarquee(goban_, 1, x_, y_))))
      rejoint_ = liaisonlue_ = 1;
  }
}

void TTestInvasion::attrape() {
  // This runs only with a single territory entrance and two liberties. g answers on the entrance,
  // and the invader is caught when g's stone keeps more than one liberty while the invader drops
  // to one liberty with no neighbour in atari.
  if (nt_ != 1 || libertes(p_) != 2) return;
  const TPlateau plateau = goban_;
  const TInfoChaines chaines = infochaines;
  const TPoint t = t_[1];
  TListeCoords<300> captures;
  jouecoupmajlibertes(captures, goban_, t.x, t.y, g_, h_);
  const int32_t q = indice(t.x, t.y);
  if (goban_[q] == g_ && libertes(q) > 1 && goban_[p_] == h_ && libertes(p_) == 1 &&
      chainesansvoisinatari(goban_, x_, y_)) {
    attrape_ = 1;
    // Once caught, the later phases read with the entry map.
    annulesubstitution();
  }
  goban_ = plateau;
  infochaines = chaines;
}

void TTestInvasion::liaison() {
  // A joining or read connection counts as linked outright. Otherwise any non-zero result of the
  // link routines does.
  if (rejoint_ != 0 || liaisonlue_ != 0) {
    lie_ = 1;
    return;
  }
  if (cote_ == 0) {
    lie_ = strategiecourante == 1 ? liaisonparextensions(goban_, v_, x_, y_, 2, 2, 1)
                                  : pionlieaunemarque(goban_, v_, x_, y_);
  } else if (a_.lieaufort != 0) {
    lie_ = 1;
  } else if (drapeauinvasion != 0 && (carteterritoire[p_] == g_ || carteinfluence[p_] == g_)) {
    lie_ = liaisonparextensions(goban_, v_, x_, y_, 2, 1, 2);
  } else {
    lie_ = liaisonparextensions(goban_, v_, x_, y_, 2, 2, 1);
  }
}

// The kill phase; true when the threshold was reached (the test ends).
bool TTestInvasion::tuer() {
  // Kills are tried only with an entrance, an invader not caught and linked, and dead stones
  // counted or flagged at the point.
  if (!(nt_ > 0 && attrape_ == 0 && lie_ != 0 &&
        (a_.comptemorts > 0 || (a_.cartedrapeaux[p_] & 0x1) != 0)))
    return false;
  // The count starts from the caller's dead map, not from the global one.
  pionsmorts = morts_;
  if (utilisemorts_ == 0) lecturesmorts();
  if (pionsmorts[p_] == 0) {
    d_ = 0;
    for (int32_t s = 0; s < 361; ++s) {
      if (goban_[s] != g_ || !mortsouvivantsnouveaux(s)) continue;
      bool mort = false;
      if (utilisemorts_ == 1 && (a_.cartedrapeaux[s] & 0x1) != 0) {
        mort = true;
        pionsmorts[s] = 1;
      } else if (utilisemorts_ == 0 && pionsmorts[s] != 0) {
        mort = true;
      }
      // A newly dead g stone counts 2 inside g's territory and 1 elsewhere. For example, 3 such
      // stones, 2 of them in the territory, give d_ = 5.
      if (mort) d_ += carteterritoire[s] == g_ ? 2 : 1;
    }
    // With one entrance, g defends there and everything is reread. The recount only takes stones
    // that stood before the defence (`plateau[s] == g_`).
    if (d_ > 0 && nt_ == 1) {
      // The defender's reply on the single territory neighbour.
      const TPlateau plateau = goban_;
      const TInfoChaines chaines = infochaines;
      TListeCoords<300> captures;
      jouecoupmajlibertes(captures, goban_, t_[1].x, t_[1].y, g_, h_);
      pionsmorts = morts_;
      lecturesmorts();
      if (attrape_ == 0 && pionsmorts[p_] != 0) {
        attrape_ = 1;
        annulesubstitution();
      }
      d_ = 0;
      for (int32_t s = 0; s < 361; ++s)
        if (goban_[s] == g_ && plateau[s] == g_ && pionsmorts[s] != 0 && mortsouvivantsnouveaux(s))
          d_ += carteterritoire[s] == g_ ? 2 : 1;
      goban_ = plateau;
      infochaines = chaines;
    }
    if (attrape_ == 0 && d_ > 0) {
      // `b2` loses the newly dead stones, while `goban_` keeps them but gives their neighbouring h
      // chains a liberty each. The chain table is restored afterwards, and `e` counts the removed
      // stones.
      int32_t e = 0;
      TPlateau b2 = goban_;
      const TInfoChaines chaines = infochaines;
      for (int32_t s = 0; s < 361; ++s) {
        if (goban_[s] != g_ || pionsmorts[s] == 0 || d0_[s] != 0) continue;
        ++e;
        const TPoint q{s / 19 + 1, s % 19 + 1};
        ajouteunelibertechainesvoisines(goban_, h_, q.x, q.y);
        b2[s] = vide;
        infochaines[s] = infochainevide;
      }
      const int32_t d = d_;
      const int32_t nt = nt_;
      const uint8_t cote = cote_;
      int32_t haut = 0, bas = 0;
      bornes([&](int32_t k) { return valeurinvasionmorts(d, k, nt, cote); }, seuil_, meilleur_,
             haut, bas);
      int32_t r = 0;
      // Without substitution, g's area is widened on a copy of the territory and read as a zone.
      // With substitution, a bounded life-or-capture reading is used.
      if (!substitue_) {
        const TCarte territoire = carteterritoire;
        etendzonecouleur(b2, g_, h_, 2);
        r = lecturezonecouleur(lu_, h_, g_, b2, x_, y_);
        carteterritoire = territoire;
      } else {
        r = lecturevieoucapture(lu_, h_, g_, b2, x_, y_, haut, bas);
      }
      infochaines = chaines;
      if (r > 0) {
        // The reading minus the removed stones feeds `maxinvasion`, which is kept at least 1 once
        // a reading succeeds. For example, r = 4 and e = 4 leave 1 if it was 0.
        maxinvasion = std::max(maxinvasion, r - e);
        if (maxinvasion == 0) maxinvasion = 1;
        resultat_ = valeurinvasionmorts(d_, r, nt_, cote_);
        if (atteint(resultat_)) return true;
        meilleur_ = std::max(meilleur_, resultat_);
      }
    }
  }
  // Every path that goes on restores the snapshot. The early end leaves it changed, and
  // `testinvasion` restores the entry map.
  pionsmorts = d0_;
  return false;
}

// The weak-neighbour phase; true when the threshold was reached.
bool TTestInvasion::voisinsfaibles() {
  w_ = 0;
  // This needs an invader with more than one liberty and a weak g neighbour.
  if (libertes(p_) <= 1 || !voisinfaibledecouleur(goban_, g_, x_, y_)) return false;
  const int32_t d = d_;
  const uint8_t cote = cote_;
  int32_t haut = 0, bas = 0;
  bornes([&](int32_t k) { return valeurinvasionvie(d, k, 0, cote); }, seuil_, meilleur_, haut, bas);
  w_ = lecturevoisinsfaibles(h_, g_, goban_, x_, y_, haut, bas);
  if (w_ <= 0) return false;
  maxinvasion = std::max(maxinvasion, w_);
  const int32_t v = valeurinvasionvie(d_, w_, 0, cote_);
  // The weak-neighbour value replaces the result only when larger.
  if (v > resultat_) {
    resultat_ = v;
    meilleur_ = std::max(meilleur_, v);
    if (atteint(v)) return true;
  }
  return false;
}

// The life phase; true when the test ends (threshold reached, or nothing links the stone).
bool TTestInvasion::vivre() {
  // `ok` decides whether the life reading runs. When it fails, the test ends if nothing links the
  // stone (`lie_` 0) and otherwise goes on to the cut phase.
  bool ok = rejoint_ != 0 || liaisonlue_ != 0;
  if (!ok) {
    auto capture = [&] { return peutselieraensemble(goban_, v_, masque_, x_, y_) != 0; };
    if (cote_ == 1) {
      ok = a_.connecteaufort != 0 || (place_ != 0 && lie_ != 0) ||
           (lie_ != 0 && !(estdebutpartie != 0 || strategiecourante == 1));
      if (!ok)
        ok = (lie_ != 0 && liaisonparextensions(goban_, v_, x_, y_, 1, 2, 1) != 0) || capture();
    } else if (place_ != 0 && lie_ != 0) {
      ok = true;
    } else if (strategiecourante != 1) {
      ok = (lie_ != 0 && pionlieaunemarque2(goban_, v_, x_, y_) != 0) || capture();
    } else {
      ok = (lie_ != 0 && liaisonparextensions(goban_, v_, x_, y_, 1, 2, 1) != 0) || capture();
    }
  }
  if (!ok) return lie_ == 0;
  const int32_t d = d_;
  const int32_t attrape = attrape_;
  const uint8_t cote = cote_;
  int32_t haut = 0, bas = 0;
  // The bounds use `attrape_` as the flag, so they match the value computed from the reading
  // below.
  bornes([&](int32_t k) { return valeurinvasionvie(d, k, attrape, cote); }, seuil_, meilleur_, haut,
         bas);
  l_ = lecturevieoucapture2(lu_, h_, g_, goban_, x_, y_, haut, bas);
  if (l_ <= 0) return false;
  maxinvasion = std::max(maxinvasion, l_);
  const int32_t v = valeurinvasionvie(d_, l_, attrape_, cote_);
  if (v > resultat_) {
    resultat_ = v;
    meilleur_ = std::max(meilleur_, v);
    if (atteint(v)) return true;
  }
  return false;
}

// The opening cut-off of the player's invasions; true when it ends the test with 0.
bool TTestInvasion::ouverture() {
  if (cote_ != 0 || estdebutpartie != 1 || l_ >= 3 || w_ >= 3) return false;
  // The player's opening invasion scores 0 with both readings under 3, in joseki mode, with no
  // corner occupied or before move 5.
  if (!(modejoseki != 0 || coinsoccupes == 0 || nombredecoups < 5)) return false;
  resultat_ = 0;
  return true;
}

void TTestInvasion::couper() {
  if (attrape_ != 0 || nt_ == 0) return;
  const TCarte& critere = mortscritere();
  TListeVoisins a1, a2;
  TListeCoords<8> vivantsh;
  bool mortproche = false;
  const TListeVoisins& vx = tablevoisins[p_];
  for (int32_t k = 1; k <= vx.nombre(); ++k) {
    const TPoint q = vx[k];
    const int32_t j = indice(q.x, q.y);
    // `a1` collects g neighbours in atari, and `a2` two-liberty g neighbours inside g's territory.
    // `vivantsh` collects living h neighbours and empty neighbours touching another living h
    // stone.
    if (goban_[j] == g_ && critere[j] == 0) {
      if (pionsmorts[j] != 0 && carteterritoire[j] == g_) mortproche = true;
      if (libertes(j) == 1)
        a1.ajoute(q.x, q.y);
      else if (libertes(j) == 2 && carteterritoire[j] == g_)
        a2.ajoute(q.x, q.y);
    } else if (goban_[j] == h_ && pionsmorts[j] == 0 && critere[j] == 0) {
      vivantsh.ajoute(q.x, q.y);
    } else if (goban_[j] == vide) {
      const TListeVoisins& vq = tablevoisins[j];
      for (int32_t l = 1; l <= vq.nombre(); ++l) {
        const int32_t m = indice(vq[l].x, vq[l].y);
        if (m != p_ && goban_[m] == h_ && pionsmorts[m] == 0 && critere[m] == 0) {
          vivantsh.ajoute(q.x, q.y);
          break;
        }
      }
    }
  }
  // A cut needs support from h, or a dead g neighbour inside its territory, and a weak g
  // neighbour.
  if (!((vivantsh.nombre() > 0 || mortproche) && (a1.nombre() > 0 || a2.nombre() > 0))) return;

  TCarte vus = cartezero;
  // The liberty attack over the two-liberty chains: 1 when the invader can take one of their
  // liberties in g's area and keep more than one liberty there.
  auto attaque = [&]() -> uint8_t {
    vus = cartezero;
    TListeCoords<300> liste;
    uint8_t drapeau = 1;
    for (const TPoint& q : a2.points())
      if (libertes(indice(q.x, q.y)) == 2)
        libertesettestvoisinatari(drapeau, goban_, liste, vus, q.x, q.y, 0);
    // When the liberty scan clears `drapeau`, there is no attack.
    if (drapeau != 1) return 0;
    for (const TPoint& l : liste.points()) {
      const int32_t j = indice(l.x, l.y);
      if (carteterritoire[j] != g_ && carteinfluence[j] != g_) continue;
      const TPlateau plateau = goban_;
      const TInfoChaines chaines = infochaines;
      TListeCoords<300> captures;
      jouecoupmajlibertes(captures, goban_, l.x, l.y, h_, g_);
      const bool tient = goban_[j] == h_ && libertes(j) > 1;
      goban_ = plateau;
      infochaines = chaines;
      if (tient) return 1;
    }
    return 0;
  };

  uint8_t coupe = 1;
  // With one entrance, g plays there first. No cut is made when its stone gets more than 2
  // liberties while nothing is dead nearby, no neighbour is in atari and no life reading was
  // taken. Otherwise an atari neighbour still in atari decides, else the liberty attack on that
  // board.
  if (nt_ == 1) {
    const TPlateau plateau = goban_;
    const TInfoChaines chaines = infochaines;
    TListeCoords<300> captures;
    jouecoupmajlibertes(captures, goban_, t_[1].x, t_[1].y, g_, h_);
    const int32_t q = indice(t_[1].x, t_[1].y);
    if (!mortproche && goban_[q] == g_ && libertes(q) > 2 && a1.nombre() == 0 && l_ == 0) coupe = 0;
    if (coupe == 1) {
      bool atari = false;
      for (const TPoint& s : a1.points())
        if (goban_[indice(s.x, s.y)] == g_ && libertes(indice(s.x, s.y)) == 1) atari = true;
      coupe = atari ? 1 : attaque();
    }
    goban_ = plateau;
    infochaines = chaines;
  }
  // With several entrances and no atari neighbour, the liberty attack runs on the current board.
  if (coupe == 1 && a1.nombre() == 0 && nt_ != 1) coupe = attaque();
  if (coupe != 1) return;

  int32_t e2 = 0;
  for (const TListeVoisins* a : {&a1, &a2})
    for (const TPoint& s : a->points()) {
      const int32_t j = indice(s.x, s.y);
      // Only dead chains among the weak neighbours count, each chain once through `vus`.
      if (pionsmorts[j] != 0 && vus[j] == 0) comptepierreschaine(e2, goban_, vus, s.x, s.y, 0);
    }
  const uint8_t cote = cote_;
  int32_t haut = 0, bas = 0;
  // With a substituted map and a life reading already taken, the threshold is dropped and that
  // reading is kept.
  bornes([&](int32_t k) { return valeurinvasioncoupe(e2, k, cote); },
         (!substitue_ || l_ < 1) ? seuil_ : 0, meilleur_, haut, bas);
  if (!substitue_) {
    const TCarte territoire = carteterritoire;
    etendzonecouleur(goban_, g_, h_, 2);
    l_ = lecturevieoucapture(lu_, h_, g_, goban_, x_, y_, haut, bas);
    carteterritoire = territoire;
  } else if (l_ == 0) {
    l_ = lecturevieoucapture(lu_, h_, g_, goban_, x_, y_, haut, bas);
  }
  // For example, e2 = 2 and l_ = 3 put `maxinvasion` at least at 7 and give a value of 70.
  maxinvasion = std::max(maxinvasion, 2 * e2 + l_);
  const int32_t v = valeurinvasioncoupe(e2, l_, cote_);
  if (v > resultat_) resultat_ = v;
}

int32_t TTestInvasion::lance() {
  if (!entree()) return 0;
  t_ = voisinsenzone(goban_, carteterritoire, x_, y_, g_);
  nt_ = t_.nombre();
  t2_ = t_;
  ns_ = nt_;
  substitution();
  // With no territory neighbour in either map the test gives 0. The exception is the computer's
  // side with an invasion count at the point.
  if (nt_ == 0 && ns_ == 0 && (cote_ == 0 || a_.compteinvasion == 0)) return 0;
  vivantes();
  forme();
  // A substituted reading without shape or joining stays only for a stone between two camps.
  // Otherwise the entry map returns, and the test may end there.
  if (mode_ < 3 && substitue_ && rejoint_ == 0 && place_ == 0 && (comptebord_ < 1 || ns_ == 0)) {
    const bool garde = (pointsdubord[p_] != 0 || carteparcampsauvee1[p_] == g_ || ns_ > 1) &&
                       pierreentredeuxcamps(exclusion_, goban_, x_, y_);
    if (!garde) {
      annulesubstitution();
      if (nt_ == 0 && (cote_ == 0 || a_.compteinvasion == 0)) return 0;
    }
  }
  // The catch test runs first: a caught invader changes the kill recount and the life value.
  attrape();
  liaison();
  // Each phase that reaches the threshold ends the test with the current best value.
  if (tuer()) return resultat_;
  if (voisinsfaibles()) return resultat_;
  if (vivre()) return resultat_;
  if (ouverture()) return 0;
  couper();
  return resultat_;
}

}  // namespace

void testinvasion(uint8_t cote, uint8_t lu, uint8_t utilisemorts, TPlateau& goban,
                  int32_t& resultat, uint8_t h, uint8_t g, const TCarte& masque,
                  const TCarte& exclusion, const TCarte& morts, int32_t comptebord, int32_t x,
                  int32_t y, int32_t mode, int32_t meilleur, int32_t seuil) {
  // Every way out gives back the territory map and the dead map of the entry; the trial moves
  // give back the board and the chain table themselves.
  const TCarte territoire = carteterritoire;
  const TCarte mortsentree = pionsmorts;
  TTestInvasion test(cote, lu, utilisemorts, goban, h, g, masque, exclusion, morts, comptebord, x,
                     y, mode, meilleur, seuil);
  // `meilleur` is passed by value, so the raises made during the test never reach the caller.
  resultat = test.lance();
  carteterritoire = territoire;
  pionsmorts = mortsentree;
}

}  // namespace moteur
