// Surrounded-group kill and survival criteria.

#include "engine/strength/entourage.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/trace.h"
#include "engine/reading/etat.h"
#include "engine/reading/regionfermee.h"
#include "engine/strength/outils.h"
#include "engine/strength/survie.h"

namespace moteur {

using force::ajoutesiplace;
using force::chaquepoint;
using force::tracepoint;
using force::TSauvegarde;
using force::voisinstable;

namespace {

// The own-cell bits of the records read here: the point belongs to its group zone; the player
// stone is linked to a player's survival point; the stone is already served by a move.
constexpr int32_t bitzone = 0x80;
constexpr uint8_t bitliesurvie = 0x80;
constexpr uint8_t bitservi = 0x10;

// Region-map codes of the enclosed-region reader.
constexpr uint8_t regionmur = 8;

bool zone(const TAnalysePoint& a, int32_t p) { return (a.cartedrapeaux[p] & bitzone) != 0; }
bool zonepropre(const std::array<TAnalysePoint, 361>& analyses, int32_t p) {
  return zone(analyses[p], p);
}
bool servi(const std::array<TAnalysePoint, 361>& analyses, int32_t p) {
  return (analyses[p].marquespoint[p] & bitservi) != 0;
}

void metenplace(TPlateau& goban, const TAnalysePoint& a) {
  goban = a.plateauapres;
  infochaines = a.infochainesapres;
  pionsmorts = a.cartemortsapres;
}

// The state of one point: the union of the accepted regions, the last region, the wall-closed
// boards of the reader (one per colour of the analysed chain, closed on first use at this
// point) and the dead chains given to it.
struct TRegions {
  TCarte U = cartezero;
  TCarte R = cartezero;
  TCarte D = cartezero;
  std::array<TPlateau, 2> murs{};
  std::array<uint8_t, 2> mursfaits{0, 0};
  int32_t K = 0;

  // D: the stones of `goban` not on `carteyeux` that `pionsmorts` flags, and those flagged in
  // `aussi` (when given) that are not of `sauf`.
  TRegions(const TPlateau& goban, const TCarte* aussi, uint8_t sauf) {
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (goban[p] == vide) return false;
      if ((carteyeux[p] == 0 && pionsmorts[p] != 0) ||
          (aussi != nullptr && (*aussi)[p] != 0 && goban[p] != sauf))
        D[p] = 1;
      return false;
    });
  }

  int32_t analyse(TPlateau& goban, int32_t x, int32_t y, uint8_t premier) {
    const uint8_t c = goban[indice(x, y)] == noir ? noir : blanc;
    return vieregionfermee(goban, murs[c], mursfaits[c], pionsmorts, R, D, x, y, premier, coupnul,
                           coupnul, 1);
  }

  // One target: counted, and its region joins U when the reader accepts it (a target already
  // inside U is not read again).
  void cible(TPlateau& goban, int32_t x, int32_t y, uint8_t premier) {
    ++K;
    const int32_t p = indice(x, y);
    if (U[p] != 0) return;
    if (analyse(goban, x, y, premier) == regionvit) {
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        if (R[q] != 0) U[q] = R[q];
        return false;
      });
    } else {
      --K;
    }
  }

  // A point outside U must touch the last region: a short-of-liberties wall stone or a
  // region point beside it, or a region point beside one of its empty neighbours.
  bool touche(const TPlateau& goban, int32_t x, int32_t y) const {
    if (U[indice(x, y)] != 0) return true;
    const auto interieur = [&](int32_t n) { return R[n] != 0 && R[n] != regionmur; };
    return voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t n) {
      if ((R[n] == regionmur && infochaines[n].libertes <= 3) || interieur(n)) return true;
      return goban[n] == vide &&
             voisinstable(nx, ny, [&](int32_t, int32_t, int32_t m) { return interieur(m); });
    });
  }

  // The value of the point: V and the counted empty points E from the stones of `couleur` in
  // U that are alive (`morts` false) or dead (`morts` true) in `pionsmorts`. False when more
  // of them than targets stand in U. `L` out: their count, 0 when they do not count.
  bool valeur(const TPlateau& goban, uint8_t couleur, bool morts, int32_t captures, int32_t& V,
              int32_t& E, int32_t& L) const {
    E = 0;
    L = 0;
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (U[p] == 0) return false;
      if (goban[p] == vide) ++E;
      if (goban[p] == couleur && (pionsmorts[p] != 0) == morts) ++L;
      return false;
    });
    // A single such stone among many targets is a stray, not a living group.
    if (L == 1 && K > 3) L = 0;
    if (L > K) return false;
    if (L > 0) E = 0;
    V = captures + K - L;
    return true;
  }
};

// The survival and fortification step of survieordi.
void noteordi(TCarteEntiers& cartesurvieordi, TCarteEntiers& fortification, TListe candidats,
              int32_t V, int32_t E, int32_t x, int32_t y, const char* label, const char* labeldim) {
  const int32_t p = indice(x, y);
  cartesurvieordi[p] = std::max(cartesurvieordi[p], 20 * (V + E));
  const int32_t S = cartesurvieordi[p];
  if (S <= fortification[p])
    fortification[p] -= S;
  else
    fortification[p] = 10;
  tracepoint(fortification[p] != 0 ? labeldim : label, x, y);
  ajoutecoup(x, y, candidats);
  maxsurvie = std::max(maxsurvie, V + E);
}

}  // namespace

void diminuesurviejoueur(const TPlateau& goban, const TCarte& U, TCarteEntiers& cartesurviejoueur,
                         int32_t V, int32_t x, int32_t y) {
  const int32_t centre = indice(x, y);
  TListePlateau autres;
  chaquepoint([&](int32_t px, int32_t py, int32_t p) {
    if (U[p] == 1 && pointscandidatsordi[p] != 0 && cartesurviejoueur[p] != 0) {
      cartesurviejoueur[centre] = std::max(cartesurviejoueur[centre], cartesurviejoueur[p]);
      autres.ajoute(px, py);
    }
    return false;
  });
  for (int32_t k = 1; k <= autres.nombre(); ++k) {
    const TPoint e = autres.e[k];
    const int32_t p = indice(e.x, e.y);
    const TAnalysePoint& recO = analysesparpointordi[p];
    int32_t K = recO.comptebord;
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      if (U[q] != 0 && goban[q] == couleurjoueur && recO.cartemortsapres[q] != 0) ++K;
      return false;
    });
    constexpr int32_t H = 10;
    if (K < V - 1 && H < cartesurviejoueur[p]) {
      cartesurviejoueur[p] = H;
      tracepoint("SURVIEjoueur diminué-bon qu un autre: ", e.x, e.y);
    }
  }
}

void tuejoueurenlentourant(TCarteEntiers& cartesurviejoueur, TPlateau& goban, TListe listesurvie,
                           TListe candidats) {
  const uint8_t J = couleurjoueur;
  TSauvegarde entree(goban);
  TCarte C1 = cartezero;

  // The kill pass: after the computer's stone, dead player stones linked to a player's
  // survival point lie in regions where they cannot live.
  chaquepoint([&](int32_t x, int32_t y, int32_t xy) {
    const TAnalysePoint& recO = analysesparpointordi[xy];
    if (pointscandidatsordi[xy] == 0 || recO.comptemorts <= 1 || !zone(recO, xy)) return false;
    metenplace(goban, recO);
    TRegions r(goban, nullptr, vide);
    chaquepoint([&](int32_t px, int32_t py, int32_t p) {
      if (goban[p] != J || !zone(recO, p) ||
          (analysesparpointjoueur[p].marquespoint[p] & bitliesurvie) == 0 || pionsmorts[p] == 0)
        return false;
      C1[p] = 1;
      r.cible(goban, px, py, couleurordi);
      return false;
    });
    int32_t V = 0, E = 0, L = 0;
    if (r.K == 0 || !r.touche(goban, x, y) || !r.valeur(goban, J, false, recO.comptebord, V, E, L))
      return false;
    tracepoint("COUP DE SURVIE tue joueur en l entourant: ", x, y);
    if (20 * (V + E) > 0) {
      TCarte& marques = analysesparpointjoueur[xy].marquespoint;
      chaquepoint([&](int32_t, int32_t, int32_t p) {
        if (r.U[p] != 0 && gobancourant[p] == J && (pionsmorts[p] != 0 || goban[p] == vide) &&
            faiblesjoueur[p] > 0 && marques[p] == 0)
          marques[p] = 2;
        return false;
      });
    }
    cartesurviejoueur[xy] = std::max(cartesurviejoueur[xy], 20 * (V + E));
    if (L == 0) diminuesurviejoueur(goban, r.U, cartesurviejoueur, V, x, y);
    ajoutesiplace(listesurvie, x, y);
    ajoutecoup(x, y, candidats);
    maxsurvie = std::max(maxsurvie, V + E);
    return false;
  });
  entree.restaure();

  // The dead-eyes pass: player stones the computer's stone kills though they were alive with
  // the computer privileged, whose region is already too small after the player's own stone.
  chaquepoint([&](int32_t x, int32_t y, int32_t xy) {
    const TAnalysePoint& recO = analysesparpointordi[xy];
    const TAnalysePoint& recJ = analysesparpointjoueur[xy];
    if (pointscandidatsordi[xy] == 0 || recO.comptemorts <= 1 || !zone(recO, xy) ||
        cartesurviejoueur[xy] != 0 || pointscandidatsjoueur[xy] == 0 || recJ.compteinvasion <= 1)
      return false;
    metenplace(goban, recJ);
    TRegions r(goban, &pionsmortssiordijoue, J);
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (goban[p] == J && zone(recO, p) && recO.cartemortsapres[p] != 0 &&
          pionsmortssiordijoue[p] == 0 && zonepropre(analysesparpointjoueur, p) && C1[p] == 0 &&
          !servi(analysesparpointjoueur, p) && pionsmortssijoueurjoue[p] != 0 && pionsmorts[p] == 0)
        ++r.K;
      return false;
    });
    if (r.K == 0 || goban[xy] != J || r.analyse(goban, x, y, J) != regionvit) return false;
    r.U = r.R;
    int32_t V = 0, E = 0, L = 0;
    if (!r.valeur(goban, J, true, recJ.comptebord, V, E, L)) return false;
    if (L == 0) ++E;
    const int32_t W = 20 * (V + E);
    if (W == 0) return false;
    tracepoint("COUP DE SURVIE tue joueur qu etait deja mortyeux en l entourant: ", x, y);
    TCarte& marques = analysesparpointjoueur[xy].marquespoint;
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (r.R[p] != 0 && goban[p] == J && faiblesjoueur[p] > 0 && pionsmorts[p] == 0)
        marques[p] = 3;
      return false;
    });
    cartesurviejoueur[xy] = W;
    ajoutesiplace(listesurvie, x, y);
    ajoutecoup(x, y, candidats);
    maxsurvie = std::max(maxsurvie, V + E);
    return false;
  });
}

void survieordi(const TCarte& essaicaptureordi, TCarteEntiers& cartesurvieordi,
                TCarteEntiers& fortification, TPlateau& goban, TListe candidats) {
  const uint8_t O = couleurordi;
  const uint8_t J = couleurjoueur;
  TSauvegarde entree(goban);
  TCarte C1 = cartezero;
  const auto& recsO = analysesparpointordi;
  // A point the survival criterion already found escaping and scored needs no rescue here.
  const auto dejasauve = [&](int32_t xy) {
    return essaicaptureordi[xy] == essaiechappe && cartesurvieordi[xy] > 0;
  };

  // Computer stones dead from the start of the turn, enclosed, that the computer's stone
  // rescues by a capturing race.
  chaquepoint([&](int32_t x, int32_t y, int32_t xy) {
    const TAnalysePoint& recO = recsO[xy];
    if (pointscandidatsordi[xy] == 0 || recO.valeurvit <= 1 || recO.mortspremierelecture[xy] != 0 ||
        dejasauve(xy))
      return false;
    entree.restaure();
    pionsmorts = pionsmortssiordijoue;
    TRegions r(goban, &pionsmortssijoueurjoue, O);
    chaquepoint([&](int32_t px, int32_t py, int32_t p) {
      if (goban[p] == O && pionsmortssiordijoue[p] != 0 && zonepropre(recsO, p) &&
          recO.mortspremierelecture[p] == 0 && !servi(recsO, p)) {
        C1[p] = 1;
        r.cible(goban, px, py, O);
      }
      return false;
    });
    int32_t V = 0, E = 0, L = 0;
    if (r.K == 0 || !r.touche(goban, x, y) ||
        !r.valeur(goban, O, false, recO.comptebord, V, E, L) || V + E == 0)
      return false;
    noteordi(cartesurvieordi, fortification, candidats, V, E, x, y,
             "SURVIE ordi entouré au debut: ", "SURVIE ordi entoure au debut dim fortif: ");
    return false;
  });
  entree.restaure();

  // Computer stones outside their own zone that the player's stone here would enclose.
  chaquepoint([&](int32_t x, int32_t y, int32_t xy) {
    const TAnalysePoint& recO = recsO[xy];
    const TAnalysePoint& recJ = analysesparpointjoueur[xy];
    if (pointscandidatsjoueur[xy] == 0 || pointscandidatsordi[xy] == 0 || recJ.comptemorts <= 1 ||
        !zone(recJ, xy) || recO.mortspremierelecture[xy] != 0 || dejasauve(xy))
      return false;
    entree.restaure();
    TListePlateau cibles;
    chaquepoint([&](int32_t px, int32_t py, int32_t p) {
      if (goban[p] == O && zone(recJ, p) && recO.mortspremierelecture[p] == 0 &&
          !zonepropre(recsO, p))
        cibles.ajoute(px, py);
      return false;
    });
    metenplace(goban, recJ);
    TRegions r(goban, &pionsmortssiordijoue, J);
    for (int32_t k = 1; k <= cibles.nombre(); ++k) r.cible(goban, cibles.e[k].x, cibles.e[k].y, J);
    int32_t V = 0, E = 0, L = 0;
    if (r.K == 0 || !r.touche(goban, x, y) ||
        !r.valeur(goban, O, false, recJ.comptebord, V, E, L) || V + E == 0)
      return false;
    noteordi(cartesurvieordi, fortification, candidats, V, E, x, y,
             "SURVIE ordi pas entouré: ", "SURVIE ordi pas entoure dim fortif: ");
    return false;
  });
  entree.restaure();

  // Computer stones held in seki or by dead eyes that the computer's stone brings to life.
  chaquepoint([&](int32_t x, int32_t y, int32_t xy) {
    const TAnalysePoint& recO = recsO[xy];
    if (pointscandidatsordi[xy] == 0 || recO.compteinvasion <= 1 ||
        recO.mortspremierelecture[xy] == 0 || dejasauve(xy))
      return false;
    metenplace(goban, recO);
    TRegions r(goban, &pionsmortssijoueurjoue, O);
    chaquepoint([&](int32_t px, int32_t py, int32_t p) {
      if (goban[p] == O && pionsmortssiordijoue[p] != 0 && zonepropre(recsO, p) &&
          recO.cartemortsapres[p] == 0 && !servi(recsO, p) && C1[p] == 0)
        r.cible(goban, px, py, O);
      return false;
    });
    int32_t V = 0, E = 0, L = 0;
    if (r.K == 0 || !r.valeur(goban, O, true, recO.comptebord, V, E, L) || V + E == 0) return false;
    noteordi(cartesurvieordi, fortification, candidats, V, E, x, y,
             "SURVIE ordi entouré par seki ou autre mort yeux au debut: ",
             "SURVIE ordi entoure par seki ou autre mort yeux au debut dim fortif: ");
    return false;
  });
}

}  // namespace moteur
