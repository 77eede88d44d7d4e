// The survival criterion and its trial-capture test.

#include "engine/strength/survie.h"

#include <algorithm>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/expansions.h"
#include "engine/board/liens.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/liensessai.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::ajoutesiplace;
using force::chaquepoint;
using force::tracepoint;
using force::TSauvegarde;
using force::voisinsmarche;
using force::voisinstable;

namespace {

// The space of a region without living stones of `c` around (x, y): 0 when it touches one
// (1000) or is nearly the whole empty board.
int32_t espacesansvivant(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  // regionsansvivant caps its count at 1000 once the walk meets a stone of `c` not flagged dead,
  // so a result of 1000 means a living stone was reached. A count above n*n less `nombredecoups`
  // less 10 also gives 0. For example, on 19 lines with `nombredecoups` at 20, the limit is 331,
  // so a region of 332 points scores no space.
  int32_t nombre = 0;
  TCarte vus = cartezero;
  regionsansvivant(nombre, goban, c, vus, x, y, 0);
  const int32_t n = taille();
  if (nombre >= 1000 || nombre > n * n - nombredecoups - 10) return 0;
  return nombre;
}

// Tests one entry of the computer's list against the cache; true when it escapes.
bool testeentree(TCarte& essaicaptureordi, const TCartesParPoint& mortsessaiordibis,
                 const TPlateau& copie, uint8_t O, uint8_t J, const TPoint& e) {
  // A reference into the cache, so the verdict written below is kept for every later call on this
  // point.
  uint8_t& code = essaicaptureordi[indice(e.x, e.y)];
  if (code == essaiechappe) return true;
  // A point already read as captured, or carrying one of the player-only answer codes, is refused
  // without reading it again.
  if (code != essainonlu) return false;
  // Each point is read with its own dead map from `mortsessaiordibis`, not with the map of the
  // stage's centre.
  const bool echappe = pionessaicapture(mortsessaiordibis[indice(e.x, e.y)], copie, O, J, e.x, e.y);
  code = echappe ? essaiechappe : essaipris;
  return echappe;
}

// The computer's stage on (i, j): the player's stone there kills weak computer stones; the
// computer's escaping points around it score.
void etapeordi(TCarte& essaicaptureordi, const TCarte& testtuejoueur, const TCarte& testvitordi,
               const TCartesParPoint& mortsessaijoueur, const TCartesParPoint& mortsessaiordibis,
               const TCartesParPoint& mortsessaijoueurbis, TCarteEntiers& cartesurvieordi,
               TPlateau& goban, uint8_t O, uint8_t J, TListe candidats, int32_t i, int32_t j) {
  const int32_t p = indice(i, j);
  TListePlateau liste;
  // When no point around (i, j) escapes, the stage scores nothing and the board is never touched.
  if (!pointssurvieordi(mortsessaijoueurbis[p], liste, essaicaptureordi, mortsessaiordibis, goban,
                        O, J, i, j))
    return;
  TSauvegarde sauve(goban);
  TListePlateau captures;
  jouecoupmajlibertes(captures, goban, i, j, J, O);
  // The player's trial dead map is installed and the player's new stone is flagged dead in it. The
  // space and proximity tests below then see the position as it stands after that stone.
  pionsmorts = mortsessaijoueur[p];
  pionsmorts[p] = 1;
  // V is the number of captured stones, plus the larger of the two test maps at p when no living
  // computer stone is near. For example, 2 captures with w = 3 and no living neighbour give V = 5.
  // With neither, the stage stops.
  const int32_t w = std::max(testvitordi[p], testtuejoueur[p]);
  const int32_t V = captures.nombre() + (sanspierrevivanteproche(goban, O, i, j) ? w : 0);
  if (V == 0) return;
  const int32_t S = espacesansvivant(goban, O, i, j);
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint e = liste.e[k];
    const int32_t q = indice(e.x, e.y);
    if (essaicaptureordi[q] != essaiechappe) continue;
    // Beyond the point itself, an answer must join the dead stones it is to save.
    if (k > 1 && coupliesijoue(goban, O, J, e.x, e.y) == 0) continue;
    maxsurvie = std::max(maxsurvie, V + S);
    ajoutecoup(e.x, e.y, candidats);
    // The map keeps the highest score any stage gave the point. For example, V = 5 and S = 4 give
    // 180.
    if (cartesurvieordi[q] < 20 * (V + S)) {
      cartesurvieordi[q] = 20 * (V + S);
      tracepoint("COUP DE SURVIE ordi: ", e.x, e.y);
    }
  }
}

}  // namespace

bool pionessaicapture(const TCarte& morts, const TPlateau& goban, uint8_t c, uint8_t e, int32_t x,
                      int32_t y) {
  // The stone is played on a copy, while the globals that play and the reading change are saved by
  // value here and put back before returning.
  TPlateau copie = goban;
  const TCarte mortssauves = pionsmorts;
  const TInfoChaines chainessauvees = infochaines;
  pionsmorts = morts;
  TListePlateau captures;
  jouecoupmajlibertes(captures, copie, x, y, c, e);
  bool echappe = false;
  // An empty point after the play means the stone could not stand there, and it counts as not
  // escaping.
  if (copie[indice(x, y)] != vide) {
    // The trial stone itself is cleared from the dead map, so the capture reading treats it as a
    // living stone to be chased.
    pionsmorts[indice(x, y)] = 0;
    echappe = lecturecapture(copie, x, y, captures.nombre());
  }
  pionsmorts = mortssauves;
  infochaines = chainessauvees;
  return echappe;
}

void libertesdespierresmortesrec(uint8_t couleur, const TPlateau& goban, TListe liste, TCarte& vus,
                                 int32_t x, int32_t y, int32_t depuis) {
  const int32_t p = indice(x, y);
  vus[p] = 1;
  // Only dead stones of `couleur` let the walk through; a living one ends this branch. The
  // starting point is empty or dead, so it always spreads.
  if (goban[p] == couleur && pionsmorts[p] == 0) return;
  voisinsmarche(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t n = indice(nx, ny);
    if (vus[n] != 0) return false;
    // Empty points are marked when they are found, so one shared by two dead stones is appended
    // once. `ajoutesiplace` skips the append when the list is full.
    if (goban[n] == vide) {
      vus[n] = 1;
      ajoutesiplace(liste, nx, ny);
    } else if (goban[n] == couleur) {
      // Stones of the other colour are neither crossed nor listed.
      libertesdespierresmortesrec(couleur, goban, liste, vus, nx, ny, direction);
    }
    return false;
  });
}

bool pointssurvieordi(const TCarte& morts, TListe liste, TCarte& essaicaptureordi,
                      const TCartesParPoint& mortsessaiordibis, const TPlateau& goban, uint8_t O,
                      uint8_t J, int32_t x, int32_t y) {
  const TPlateau copie = goban;
  liste.vide();
  liste.ajoute(x, y);
  bool trouve = testeentree(essaicaptureordi, mortsessaiordibis, copie, O, J, liste[1]);
  ajoutevides8voisins(copie, liste, x, y);
  for (int32_t k = 2; k <= liste.nombre(); ++k)
    trouve = testeentree(essaicaptureordi, mortsessaiordibis, copie, O, J, liste[k]) || trouve;
  if (!trouve) return false;

  // The liberties of the dead computer stones next to the escaping points: answers that save
  // those stones too.
  const int32_t n = liste.nombre();
  const TCarte mortssauves = pionsmorts;
  // The floods cross the stones that `morts` flags dead, not the current dead map.
  pionsmorts = morts;
  // Starting from the cache counts every point already read as visited, so the floods append only
  // unread points.
  TCarte vus = essaicaptureordi;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint e = liste[k];
    if (essaicaptureordi[indice(e.x, e.y)] == essaiechappe)
      libertesdespierresmortesrec(O, copie, liste, vus, e.x, e.y, 0);
  }
  pionsmorts = mortssauves;
  for (int32_t k = n + 1; k <= liste.nombre(); ++k)
    trouve = testeentree(essaicaptureordi, mortsessaiordibis, copie, O, J, liste[k]) || trouve;
  return trouve;
}

// This is a depth-first walk; `vus` is set before the cap test, so each point is counted once.
void regionsansvivant(int32_t& nombre, const TPlateau& goban, uint8_t c, TCarte& vus, int32_t x,
                      int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  if (nombre >= 1000) return;
  ++nombre;
  voisinsmarche(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t n = indice(nx, ny);
    if (nombre >= 1000) return true;
    if (vus[n] != 0) return false;
    // Empty points and stones of the other colour join the region. A dead stone of `c` matches
    // neither branch, so it is neither counted nor crossed.
    if (goban[n] != c) {
      regionsansvivant(nombre, goban, c, vus, nx, ny, direction);
    } else if (pionsmorts[n] == 0) {
      nombre = 1000;
      return true;
    }
    return false;
  });
}

bool pointvitalfaiblesordi(int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const TCarte& apresjoueur = analysesparpointjoueur[p].mortspremierelecture;
  const TCarte& apresordi = analysesparpointordi[p].mortspremierelecture;
  return chaquepoint([&](int32_t, int32_t, int32_t q) {
    // The point is vital when at least one weak computer stone dies after the player's stone there
    // and survives the computer's.
    return faiblesordi[q] != 0 && apresjoueur[q] != 0 && apresordi[q] == 0;
  });
}

bool sanspierrevivanteproche(const TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  bool voisinc = false;
  const bool vivant = voisinstable(x, y, [&](int32_t, int32_t, int32_t n) {
    if (goban[n] != c) return false;
    voisinc = true;
    return pionsmorts[n] == 0;
  });
  // A single living neighbour of `c` answers at once; neighbours of `c` that are all dead mean
  // none is near.
  if (vivant) return false;
  if (voisinc) return true;
  // With no neighbour of `c`, the test looks one step further: an empty neighbour next to a living
  // stone of `c` still counts as near.
  const bool vivantpresdunvide = voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t n) {
    return goban[n] == vide && voisinstable(nx, ny, [&](int32_t, int32_t, int32_t m) {
             return goban[m] == c && pionsmorts[m] == 0;
           });
  });
  return !vivantpresdunvide;
}

bool testsurviejoueur(TPlateau& goban, uint8_t testtueordi, uint8_t testvitjoueur,
                      const TCarte& mortsessaijoueur, const TCarte& mortsessaiordi, int32_t x,
                      int32_t y, uint8_t J, uint8_t O, int32_t& espace, int32_t& valeur) {
  const int32_t p = indice(x, y);
  const TAnalysePoint& recJ = analysesparpointjoueur[p];
  const TAnalysePoint& recO = analysesparpointordi[p];
  const bool A = recJ.touchefaible != 0;
  // Only points that the player's candidates mark can be survival points.
  if (pointscandidatsjoueur[p] == 0) return false;

  // When the player's "test vit" is set, the two filters below are skipped.
  if (testvitjoueur == 0) {
    const bool tueetfaible = recJ.comptemorts > 0 && A;
    const bool F =
        tueetfaible || testtueordi == 0 || (testtueordi == 1 && !voisinenatari2(goban, x, y, O));
    if (F) {
      // The computer's room for an eye here: its own region map is 0 next to its stones, so
      // the count made for the player's colour holds it (`regionsterritoireb` is black's).
      const TCarteEntiers& regions = J == noir ? regionsterritoireb : regionsterritoirea;
      const int32_t masque = recJ.masqueforme;
      // C is the first set bit of the shape mask taken in the order 1, 4, 2. For example, a mask
      // of 6 gives C = 4.
      const int32_t C = (masque & 1) != 0 ? 1 : (masque & 4) != 0 ? 4 : (masque & 2) != 0 ? 2 : 0;
      const bool G =
          tueetfaible || recJ.vivantsfortif > 0 ||
          (A &&
           ((pointscandidatsordi[p] != 0 && ((regions[p] >> 24) & 0xff) > 0) ||
            ((C == 1 || C == 4) && recJ.cartemortsapres[p] == 0) ||
            (recJ.mortsdeuxiemelecture[p] == 0 && recJ.mortspremierelecture[p] != 0 && C > 0) ||
            voisinzonepeulibre(goban, O, 2, x, y)));
      // When F holds, the point must also pass G; when F fails, the test goes on with no filter.
      if (!G) return false;
    }
  }

  TSauvegarde sauve(goban);
  // The linking tests run on the position after the player's stone on (x, y).
  goban = recJ.plateauapres;
  infochaines = recJ.infochainesapres;
  // A stone already linked to the player's strong stones or eyes needs no survival move.
  TCarte yeuxjoueur = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t q) {
    if (carteyeux[q] != 0 && goban[q] == J) yeuxjoueur[q] = 1;
    return false;
  });
  if (pionlieaunemarque2(goban, liesaunfortjoueur, x, y) != 0 ||
      pionlieaunemarque2(goban, yeuxjoueur, x, y) != 0)
    return false;

  // K: the player's weak stones the point links, double in the computer's area when the
  // computer's stone there would kill them.
  int32_t K = 0;
  if (A) {
    const bool zoneordi = carteterritoire[p] == O;
    // In the computer's area, the computer stones that die in the player's trial are lifted from
    // the board, so the linked-chain marking can pass through their points.
    if (zoneordi)
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        if (goban[q] == O && mortsessaijoueur[q] != 0) {
          goban[q] = vide;
          infochaines[q] = infochainevide;
        }
        return false;
      });
    TCarte marques = cartezero;
    metlachainelieen2coupatest1(goban, marques, x, y);
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      if (marques[q] != 0 && goban[q] == J && faiblesjoueur[q] > 0)
        K += mortsessaiordi[q] != 0 && zoneordi ? 2 : 1;
      return false;
    });
  }

  // From here on the position is the one after the computer's stone on (x, y), with that stone
  // flagged dead in the computer's trial map.
  goban = recO.plateauapres;
  infochaines = recO.infochainesapres;
  pionsmorts = mortsessaiordi;
  pionsmorts[p] = 1;
  // For example, testtueordi 1, testvitjoueur 0, K 5 and comptebord 0 give V = 5.
  const int32_t V =
      std::max({static_cast<int32_t>(testtueordi), static_cast<int32_t>(testvitjoueur), K}) +
      recO.comptebord;
  if (V <= 0) return false;
  const int32_t S = sanspierrevivanteproche(goban, J, x, y) ? espacesansvivant(goban, J, x, y) : 0;
  // With no space, the point needs the weak-stone link A. If the computer's own stone there would
  // die, V must be at least twice the computer stones newly dead in that trial. With 3 such
  // stones, V = 5 fails because it is below 6.
  if (S == 0) {
    if (!A) return false;
    if (mortsessaiordi[p] != 0) {
      int32_t morts = 0;
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        if (goban[q] == O && mortsessaiordi[q] != 0 && pionsmortscritereordi[q] == 0) ++morts;
        return false;
      });
      if (V < 2 * morts) return false;
    }
  }
  // The outputs are written only when the point qualifies.
  espace = S;
  valeur = V;
  return true;
}

void reponsessurviejoueur(const TCarte& morts, TCarteEntiers& cartesurviejoueur,
                          TCarte& essaicapturejoueur, TPlateau& goban, TListe candidats, uint8_t J,
                          uint8_t O, int32_t x, int32_t y) {
  TSauvegarde sauve(goban);
  const int32_t p = indice(x, y);
  TCarte vus = cartezero;
  // The survival point itself is marked, so it is never taken as its own answer.
  vus[p] = 1;
  TListePlateau liste;
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t n) {
    // Computer chains next to the point with at most two liberties add their liberties and related
    // points as possible answers.
    if (goban[n] == O && infochaines[n].libertes <= 2)
      chainelibertesetvoisinsatari(goban, liste, vus, nx, ny, 0);
    return false;
  });
  ajoutevides8voisinsnonmarques(vus, goban, liste, x, y);

  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint e = liste.e[k];
    const int32_t q = indice(e.x, e.y);
    // A point that is no computer candidate, or that already scores at least the survival value,
    // is skipped.
    if (pointscandidatsordi[q] == 0 || cartesurviejoueur[q] >= cartesurviejoueur[p]) continue;
    const TAnalysePoint& recO = analysesparpointordi[q];
    pionsmorts = morts;
    goban = recO.plateauapres;
    infochaines = recO.infochainesapres;
    // A computer answer that stands as a lone stone is itself flagged dead for the trial.
    if (goban[q] != vide && infotaillechaine(goban, e.x, e.y) == 1) pionsmorts[q] = 1;
    uint8_t& code = essaicapturejoueur[q];
    if (pionessaicapture(pionsmorts, goban, J, O, x, y)) {
      // The cache entry is the answer point's own, so an earlier verdict of escape, or of a
      // spoiling answer, is not overwritten.
      if (code == essainonlu || code == essaipris) code = essaireponsevaine;
    } else {
      ajoutecoup(e.x, e.y, candidats);
      // A spoiling answer inherits the survival point's score.
      cartesurviejoueur[q] = cartesurviejoueur[p];
      if (code != essaiechappe) code = essaireponsegate;
    }
  }
}

void coupdesurvie(TCarte& essaicaptureordi, TCarte& essaicapturejoueur, const TCarte& testtueordi,
                  const TCarte& testtuejoueur, const TCarte& testvitordi,
                  const TCarte& testvitjoueur, const TCartesParPoint& mortsessaiordi,
                  const TCartesParPoint& mortsessaijoueur, const TCartesParPoint& mortsessaiordibis,
                  const TCartesParPoint& mortsessaijoueurbis, TCarteEntiers& cartesurvieordi,
                  TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t O, TListe listesurvie,
                  TListe candidats) {
  const uint8_t J = force::autrecouleur(O);
  cartesurvieordi = cartenulleentiers;
  cartesurviejoueur = cartenulleentiers;
  // `autorisesurvie` is changed per point and set back to this value before each point's test
  // ends.
  const uint8_t autorisation = autorisesurvie;
  TSauvegarde entree(goban);

  chaquepoint([&](int32_t i, int32_t j, int32_t p) {
    if (goban[p] != vide) return false;
    // The capture reading may count on a survival only while the game is still open.
    if (modejoseki != 0 || resteterritoire[1] > 5 || resteterritoire[0] >= 3) autorisesurvie = 0;
    const bool vital = (testtuejoueur[p] > 1 || testvitordi[p] != 0) && pointvitalfaiblesordi(i, j);
    if (vital ||
        (voisinenatari2(goban, i, j, O) && analysesparpointordi[p].cartemortsapres[p] == 0))
      etapeordi(essaicaptureordi, testtuejoueur, testvitordi, mortsessaijoueur, mortsessaiordibis,
                mortsessaijoueurbis, cartesurvieordi, goban, O, J, candidats, i, j);
    autorisesurvie = autorisation;

    int32_t V = 0;
    int32_t S = 0;
    // The player's stage runs on every empty point, whether or not the computer's stage ran there.
    if (!testsurviejoueur(goban, testtueordi[p], testvitjoueur[p], mortsessaijoueur[p],
                          mortsessaiordi[p], i, j, J, O, S, V))
      return false;
    // The player's trial capture runs with survival not allowed.
    autorisesurvie = 0;
    if (essaicapturejoueur[p] != essaiechappe) {
      if (!pionessaicapture(mortsessaijoueurbis[p], goban, J, O, i, j)) {
        // Only an unread entry becomes "captured"; any other code it holds is kept.
        if (essaicapturejoueur[p] == essainonlu) essaicapturejoueur[p] = essaipris;
        autorisesurvie = autorisation;
        return false;
      }
    }
    essaicapturejoueur[p] = essaiechappe;

    // The player's stones linked to the point are served by it: later criteria leave them.
    TAnalysePoint& recJ = analysesparpointjoueur[p];
    // The linked stones are marked on the position after the player's stone, and then the entry
    // position is restored from the snapshot.
    goban = recJ.plateauapres;
    infochaines = recJ.infochainesapres;
    metlachainelieen2coupatest1(goban, recJ.marquespoint, i, j);
    goban = entree.plateau();
    infochaines = entree.chaines();
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      if (recJ.marquespoint[q] == 1 && goban[q] == couleurjoueur)
        analysesparpointjoueur[q].marquespoint[q] |= 0x80 | 0x10;
      return false;
    });

    tracepoint("COUP DE SURVIE joueur: ", i, j);
    cartesurviejoueur[p] = std::max(cartesurviejoueur[p], 20 * (V + S));
    ajoutesiplace(listesurvie, i, j);
    ajoutecoup(i, j, candidats);
    maxsurvie = std::max(maxsurvie, V + S);
    // The computer's spoiling answers are looked for around every point that passes.
    reponsessurviejoueur(mortsessaijoueurbis[p], cartesurviejoueur, essaicapturejoueur, goban,
                         candidats, J, O, i, j);
    autorisesurvie = autorisation;
    return false;
  });
}

}  // namespace moteur
