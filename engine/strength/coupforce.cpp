// The forced-move criterion and its reading of one point (see coupforce.h).

#include "engine/strength/coupforce.h"

#include <algorithm>

#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"
#include "engine/strength/etat.h"
#include "engine/strength/outils.h"
#include "engine/strength/recherchecoupforce.h"

namespace moteur {

using force::chaquepoint;
using force::voisinstable;

namespace {

int32_t libertes(int32_t i) { return infochaines[static_cast<size_t>(i)].libertes; }

// Puts `pionsmorts` back when the reading returns, by whatever path.
class TRetourMorts {
 public:
  TRetourMorts() : morts_(pionsmorts) {}
  ~TRetourMorts() { pionsmorts = morts_; }
  TRetourMorts(const TRetourMorts&) = delete;
  TRetourMorts& operator=(const TRetourMorts&) = delete;

 private:
  TCarte morts_;
};

bool dansairede(int32_t p, uint8_t couleur) {
  return carteterritoire[static_cast<size_t>(p)] == couleur ||
         carteinfluence[static_cast<size_t>(p)] == couleur;
}

// Steps 4 to 7 of the reading: the weak enemy chains next to the stone (first ring) or next to
// its empty neighbours (second ring); those the owner captures moving first become threats,
// marked in the capture map. True when the search is worth running.
bool menaces(TContexteCoupForce& z, TPlateau& goban, const TCarte& morts, const TCarte& liens,
             int32_t x, int32_t y, uint8_t e) {
  z.captures = cartezero;
  z.traites = cartezero;
  z.menaces.vide();
  int32_t faibles = 0, ouvertures = 0;

  // A weak enemy chain through (nx, ny) not yet read: read it; true when it was one.
  const auto lit = [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] != e || libertes(i) > 3 || z.traites[i] != 0 || pionsmorts[i] != 0 ||
        morts[i] != 0)
      return false;
    marquelachaine(goban, z.traites, nx, ny, 0);
    if (lecturetactique(goban, nx, ny, profondeurlecture - 1, 3, e, coupnul)) {
      force::ajoutesiplace(z.menaces, nx, ny);
      marquelachaine(goban, z.captures, nx, ny, 0);
    }
    return true;
  };

  const bool lie = liens[indice(x, y)] != 0;
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] == vide) {
      if (lie && ouverturesurzone(goban, nx, ny, e)) ++ouvertures;
    } else if (lit(nx, ny, i)) {
      ++faibles;
    }
    return false;
  });

  if (faibles == 0) {
    // Two empty neighbours touching weak chains, and a capturable one among them.
    z.traites = cartezero;
    voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
      if (goban[i] != vide) return false;
      bool trouve = false;
      voisinstable(nx, ny, [&](int32_t rx, int32_t ry, int32_t j) {
        if (lit(rx, ry, j)) trouve = true;
        return false;
      });
      if (trouve) ++faibles;
      return faibles > 1 && z.menaces.nombre() > 1;
    });
    if (z.menaces.nombre() == 0) faibles = 0;
    if (faibles <= 1) {
      faibles = 0;
      z.menaces.vide();
    }
  }
  return z.menaces.nombre() > 0 || (faibles > 0 && ouvertures > 0);
}

// Step 15: the cost of unit m. `fortes` and `faibles` are the side's strong-stone and weak-chain
// maps, `premiere` the dead map of the trial's first reading, `survivant` whether the trial
// stone survives the second reading.
int32_t coutunite(const TContexteCoupForce& z, TPlateau& goban, uint8_t m, const TCarte& fortes,
                  const TCarte& faibles, const TCarte& premiere, bool survivant) {
  const uint8_t c = z.c, e = z.e;
  const int32_t xy = indice(z.x, z.y);
  static TCarte faiblesamies, ouvertures, vus, brouillon;  // W, O, T
  static TListePlateau libertesunite, contacts;
  faiblesamies = cartezero;
  ouvertures = cartezero;
  vus = cartezero;
  libertesunite.vide();
  contacts.vide();
  int32_t cout = 0, ouvert = 0;
  bool fort = false, faibleami = false;

  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (z.captures[p] == m && vus[p] == 0)
      libertesetvoisinsadverses(goban, libertesunite, contacts, vus, x, y, 0);
    return false;
  });
  // The owner's chains that touch the unit, or its liberties: strong, or weak and alive.
  for (const TPoint& q : contacts.points()) {
    const int32_t iq = indice(q.x, q.y);
    if (fortes[iq] > 0) {
      fort = true;
    } else if (faibles[iq] > 0 && pionsmorts[iq] == 0) {
      faibleami = true;
      marquelachaine(goban, faiblesamies, q.x, q.y, 0);
    }
  }
  for (const TPoint& a : libertesunite.points()) {
    const int32_t ia = indice(a.x, a.y);
    if (dansairede(ia, e)) {
      ++ouvert;
      ouvertures[ia] = 1;
    }
    voisinstable(a.x, a.y, [&](int32_t rx, int32_t ry, int32_t ir) {
      if (goban[ir] != c) return false;
      if (faibles[ir] > 0) {
        if (pionsmorts[ir] == 0) {
          marquelachaine(goban, faiblesamies, rx, ry, 0);
          faibleami = true;
        }
      } else if (fortes[ir] > 0) {
        fort = true;
      }
      return false;
    });
  }
  if (faibleami)
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      if (faiblesamies[p] == 0) return false;
      cout += 20;
      if (voisinvidezoneouzoneb(goban, x, y, e)) {
        ++ouvert;
        ouvertures[p] = 1;
      }
      return false;
    });

  // The enemy's area the capture opens, widened twice, and from the trial point when it lies
  // in that area.
  if ((fort || faibleami) && ouvert > 0) {
    goban[xy] = vide;
    for (int32_t passe = 0; passe < 2; ++passe) {
      brouillon = ouvertures;
      chaquepoint([&](int32_t x, int32_t y, int32_t p) {
        if (goban[p] == vide && dansairede(p, e) && voisinmarque2(brouillon, x, y)) ++ouvertures[p];
        return false;
      });
    }
    if (dansairede(xy, e) && (libertes(xy) >= 3 || pionsmorts[xy] == 0) &&
        (ouvertures[xy] > 1 || survivant))
      diffusionvidesrec(goban, ouvertures, 3, z.x, z.y, 1);
    ouvert = 0;
    chaquepoint([&](int32_t, int32_t, int32_t p) {
      if (goban[p] == vide && ouvertures[p] > 1 && dansairede(p, e)) ++ouvert;
      return false;
    });
    goban[xy] = c;
    cout += 4 * ouvert;
  }

  // The unit's own stones.
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (vus[p] != 1 || goban[p] != e) return false;
    if (premiere[p] != 0)
      cout += 1;
    else if (carteterritoire[p] != e)
      cout += 5;
    else if (ouvert <= 1 && !faibleami)
      cout += 5;
    else
      cout += 20;
    return false;
  });
  return cout;
}

}  // namespace

int32_t lecturecoupforce(TPlateau& goban, const TCarte& morts,
                         const TCarteEntiers& /*invasionforte*/, int32_t cote, const TCarte& liens,
                         int32_t profondeurmax, int32_t x, int32_t y) {
  if (!force::surplateau(x, y)) return 0;
  const int32_t xy = indice(x, y);
  if (libertes(xy) <= 1) return 0;
  const uint8_t c = goban[xy];
  const uint8_t e = c == noir ? blanc : noir;

  const TRetourMorts retour;
  for (int32_t p = 0; p < 361; ++p)
    if (morts[static_cast<size_t>(p)] != 0 && goban[static_cast<size_t>(p)] == e)
      pionsmorts[static_cast<size_t>(p)] = 1;

  TContexteCoupForce& z = contextecoupforce;
  if (!menaces(z, goban, morts, liens, x, y, e)) return 0;

  preparecoupforce(z, goban, morts, profondeurmax, x, y);
  int32_t resultat = 0;
  recherchecoupforce(z, resultat, e, c, 1, coupnul, 0);
  bilancoupforce = TBilanCoupForce{z.noeuds, z.profondeur};
  if (resultat == 0) return 0;

  const int32_t k = unitescapturees(z, goban, morts);
  if (k <= 1) return 0;

  // Valuation, with the side's record of the point and its maps.
  const TAnalysePoint& r = (cote != 0 ? analysesparpointordi : analysesparpointjoueur)[xy];
  const TCarte& faibles = cote != 0 ? faiblesordi : faiblesjoueur;
  TCarte& fortes = cote != 0 ? liesaunfortordi : liesaunfortjoueur;
  // The point's strong-stone cell is the reading's for its length only: what it held before
  // is put back at the end.
  const uint8_t fortavant = fortes[xy];
  static TCarte premiere;
  premiere = r.mortspremierelecture;
  bool survivant = false;
  if (pionsmorts[xy] == 0) {
    if (r.connecteaufort != 0) fortes[xy] = 1;
    survivant = r.mortsdeuxiemelecture[xy] == 0;
  }
  int32_t meilleur = 10000;
  for (int32_t m = 1; m <= k; ++m)
    meilleur = std::min(meilleur, coutunite(z, goban, static_cast<uint8_t>(m), fortes, faibles,
                                            premiere, survivant));
  fortes[xy] = fortavant;
  return meilleur;
}

void coupforce(TListe candidats, TPlateau& goban, TCarteEntiers& coupforceordi,
               TCarteEntiers& coupforcejoueur, const TCarteEntiers& invasionforteordi,
               const TCarteEntiers& invasionfortejoueur) {
  coupforceordi = cartenulleentiers;
  coupforcejoueur = cartenulleentiers;
  // The candidates whose stone connects to the side's strong stones.
  static TCarte liensordi, liensjoueur;
  liensordi = cartenulle;
  liensjoueur = cartenulle;
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (goban[p] != vide) return false;
    if (pointscandidatsordi[p] != 0 && analysesparpointordi[p].connecteaufort != 0)
      liensordi[p] = 1;
    if (pointscandidatsjoueur[p] != 0 && analysesparpointjoueur[p].connecteaufort != 0)
      liensjoueur[p] = 1;
    return false;
  });

  force::TSauvegarde sauvegarde(goban);
  static TListePlateau trace;
  const auto passe = [&](bool ordi) {
    const TCarte& candidatsducote = ordi ? pointscandidatsordi : pointscandidatsjoueur;
    const auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
    TCarteEntiers& valeurs = ordi ? coupforceordi : coupforcejoueur;
    trace.vide();
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      if (candidatsducote[p] == 0) return false;
      const TAnalysePoint& a = analyses[static_cast<size_t>(p)];
      goban = a.plateauapres;
      infochaines = a.infochainesapres;
      pionsmorts = a.cartemortsapres;
      const int32_t v =
          lecturecoupforce(goban, ordi ? pionsmortssijoueurjoue : pionsmortssiordijoue,
                           ordi ? invasionforteordi : invasionfortejoueur, ordi ? 1 : 0,
                           ordi ? liensordi : liensjoueur, profondeurcoupforce, x, y);
      valeurs[p] = v;
      if (v > 0) {
        coupforcemin = std::min(coupforcemin, v / 20);
        ajoutecoup(x, y, candidats);
        force::ajoutesiplace(trace, x, y);
      }
      return false;
    });
    sauvegarde.restaure();
    tracelistecoups(trace, ordi ? "COUP FORCE fortif ou invasion ordi: "
                                : "COUP FORCE fortif ou invasion joueur: ");
  };
  passe(true);
  passe(false);
}

int32_t unitescapturees(TContexteCoupForce& z, TPlateau& goban, const TCarte& morts) {
  const uint8_t e = z.e;
  const auto vivant = [&](int32_t p) { return pionsmorts[p] == 0 && morts[p] == 0; };
  // Numbers the chain through (x, y) of `goban` as the next unit; false when the byte is full.
  int32_t k = 0;
  const auto numerote = [&](int32_t x, int32_t y) {
    if (k >= 255) return false;
    ++k;
    marquelachainevaleur(goban, z.traites, static_cast<uint8_t>(k), x, y, 0);
    return true;
  };

  z.traites = cartezero;
  int32_t combinees = 0;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (z.traites[p] != 0 || z.captures[p] == 0 || goban[p] != e || !vivant(p)) return false;
    if (z.captures[p] > 1) ++combinees;
    return !numerote(x, y);
  });
  if (k <= 1) return k;
  if (k <= 2 || combinees <= 1) {
    z.captures = z.traites;
    return k;
  }

  // The combinations rebuilt as chains of their own, the single captures lifted meanwhile.
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (z.captures[p] == 1)
      goban[p] = vide;
    else if (z.captures[p] > 1 && goban[p] == vide)
      goban[p] = e;
    return false;
  });
  z.traites = cartezero;
  k = 0;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (z.traites[p] != 0 || z.captures[p] <= 1 || z.origine[p] != e || !vivant(p)) return false;
    return !numerote(x, y);
  });
  goban = z.origine;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (z.traites[p] != 0) {
      if (goban[p] != e) z.traites[p] = 0;
      return false;
    }
    if (z.captures[p] != 1 || goban[p] != e || !vivant(p)) return false;
    return !numerote(x, y);
  });
  z.captures = z.traites;
  return k;
}

bool ouverturesurzone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  const auto libredanszone = [&](int32_t i) { return goban[i] == vide && dansairede(i, couleur); };
  int32_t voisins = 0, auxdela = 0;
  return voisinstable(x, y, [&](int32_t mx, int32_t my, int32_t im) {
    if (!libredanszone(im)) return false;
    voisinstable(mx, my, [&](int32_t qx, int32_t qy, int32_t iq) {
      if (!(qx == x && qy == y) && libredanszone(iq)) ++auxdela;
      return false;
    });
    ++voisins;
    return auxdela >= 5 && voisins >= 2;
  });
}

void diffusionvidesrec(const TPlateau& goban, TCarte& carte, int32_t longueur, int32_t x, int32_t y,
                       int32_t pas) {
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] != vide) return false;
    ++carte[i];
    if (pas < longueur) diffusionvidesrec(goban, carte, longueur, nx, ny, pas + 1);
    return false;
  });
}

}  // namespace moteur
