// The player's fortification criterion: the player's moves that link weak stones to living
// ones, let them run into free room, or extend them along the edge; valued at 20 per weak stone
// served less the player's survival value, and whether the search amplifies them.

#include <algorithm>
#include <memory>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/strength/fortification.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"
#include "engine/strength/soutien.h"

namespace moteur {

using force::ajoutesiplace;
using force::chaquepoint;
using force::surplateau;
using force::voisinstable;

namespace {

// Working state of one run of the player's criterion. It holds references to the caller's output
// maps and board, the two colours and candidate lists, and the board and chain table saved at
// entry; every reason puts those saved copies back after trying a move.
struct TFortificationJoueur {
  TCarte& coups;
  const TCartesParPoint& mortsessaijoueur;
  TCarteEntiers& valeurs;
  const TCarteEntiers& cartesurviejoueur;
  TPlateau& goban;
  uint8_t C;  // the computer's colour
  uint8_t P;  // the player's
  TListe candidats;
  TListe listesurvie;
  // Weak player stones that some reason counted as served. After the three reasons, each such
  // stone gets bit 1 set in its own mark.
  TCarte pionsfaiblesliesjoueur = cartezero;
  TCarte W = cartezero;  // the weak map without class 1
  TPlateau plateausauve{};
  TInfoChaines chainessauvees{};
  // Points the running reason accepted. finraison prints them and empties the list.
  TListePlateau trace{};
};

// True when the point's own cell is 0 in the player's trial map for a stone on p.
bool cellulepropre(const TFortificationJoueur& f, int32_t p) {
  return f.mortsessaijoueur[p][p] == 0;
}

// Appends once; a full list refuses.
void ajouteunefois(TListe liste, int32_t x, int32_t y) {
  // Lists are read from index 1 to nombre(). A point already present returns without change, so a
  // move accepted by two reasons appears once.
  for (int32_t i = 1; i <= liste.nombre(); ++i)
    if (liste[i].x == x && liste[i].y == y) return;
  if (!liste.pleine()) liste.ajoute(x, y);
}

// The player's survival value at p, taken off the fortification value (0 when larger).
void retiresurvie(TFortificationJoueur& f, int32_t p) {
  // Example: survival 15 on a value of 40 gives 25, and survival 50 on 40 gives 0. A survival of 0
  // or below leaves the value as it is.
  const int32_t s = f.cartesurviejoueur[p];
  if (s <= 0) return;
  int32_t& F = f.valeurs[p];
  F = s > F ? 0 : F - s;
}

// Raises the value to at least 20 per served stone, then takes off survival. Example: old value 40
// and m = 3 give 60; with survival 15 the result is 45.
void etapevaleur(TFortificationJoueur& f, int32_t p, int32_t m) {
  f.valeurs[p] = std::max(f.valeurs[p], 20 * m);
  retiresurvie(f, p);
}

// p and its empty neighbours that the computer may play as candidates.
void ajouteetvoisins(TFortificationJoueur& f, int32_t x, int32_t y) {
  // The move itself is always added. A neighbour is added only when it is empty on the current
  // board and is a computer candidate.
  ajoutecoup(x, y, f.candidats);
  voisinstable(x, y, [&](int32_t nx, int32_t ny, int32_t n) {
    if (f.goban[n] == vide && pointscandidatsordi[n] != 0) ajoutecoup(nx, ny, f.candidats);
    return false;
  });
}

// Empties the list even when nothing was printed, so the next reason starts with no points.
void finraison(TFortificationJoueur& f, std::string_view label) {
  if (f.trace.nombre() > 0) tracelistecoups(f.trace, label);
  f.trace.vide();
}

// Filters kept here: a player candidate with a clean own cell, linked to a strong stone or with a
// positive edge count, that either sits in a weak-and-living window or passes voisinenatari for
// the computer's colour.
void raisonliaison(TFortificationJoueur& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointjoueur[p];
    if (pointscandidatsjoueur[p] == 0 || !cellulepropre(f, p) ||
        (a.lieaufort == 0 && a.comptebord <= 0) ||
        !(fenetrefaibleetvivant(faiblesjoueur, f.goban, f.mortsessaijoueur[p], 2, x, y, f.P) ||
          voisinenatari(f.goban, x, y, f.C)))
      return false;
    TCarte Z = cartezero;
    TListePlateau captures;
    // Plays the player's stone on the live board, updating liberties and listing the captures.
    // Every exit below puts back the saved board and chain table.
    jouecoupmajlibertes(captures, f.goban, x, y, f.P, f.C);
    // Rejected when the point no longer holds the player's stone after the play, or when it
    // captured nothing and links no weak stone.
    if (f.goban[p] != f.P ||
        (captures.nombre() == 0 && pionlieaunemarque(f.goban, faiblesjoueur, x, y) == 0)) {
      f.goban = f.plateausauve;
      infochaines = f.chainessauvees;
      return false;
    }
    // When exactly one stone was captured and the new chain is a single stone, player stones next
    // to the captured point count even if they are not weak.
    const bool priseunique = captures.nombre() == 1 && infochaines[p].pierres == 1;
    // Only stones still alive after the move join Z.
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      voisinstable(captures[k].x, captures[k].y, [&](int32_t nx, int32_t ny, int32_t n) {
        if (f.goban[n] == f.P && (faiblesjoueur[n] > 0 || priseunique) && Z[n] == 0 &&
            a.cartemortsapres[n] == 0)
          metlachainelieen2coupatest1(f.goban, Z, nx, ny);
        return false;
      });
    // The move's own linked chain is added last, after the chains around the captures.
    metlachainelieen2coupatest1(f.goban, Z, x, y);
    // fort starts from the analysis flag. It also becomes true when Z holds a non-weak player
    // stone other than p whose cell is 0 in the trial map.
    bool fort = a.connecteaufort != 0;
    int32_t m = 0;
    // Weak stones are marked as served here, before the fort test. They stay marked even when the
    // move is not accepted.
    for (int32_t q = 0; q < 361; ++q) {
      if (Z[q] != 1 || f.goban[q] != f.P) continue;
      if (faiblesjoueur[q] > 0) {
        if (a.cartemortsapres[q] == 0) {
          ++m;
          f.pionsfaiblesliesjoueur[q] = 1;
        }
      } else if (q != p && f.mortsessaijoueur[p][q] == 0) {
        fort = true;
      }
    }
    // Needs both a strong stone and at least one served weak stone. Example: m = 2 raises the
    // value to at least 40 before survival is taken off.
    if (fort && m > 0) {
      // Writes mark 4 into p's record only for served weak stones with no mark yet. This test
      // reads the current game board rather than the working one.
      for (int32_t q = 0; q < 361; ++q)
        if (Z[q] == 1 && gobancourant[q] == couleurjoueur && faiblesjoueur[q] > 0 &&
            a.cartemortsapres[q] == 0 && a.marquespoint[q] == 0)
          analysesparpointjoueur[p].marquespoint[q] = 4;
      ajoutesiplace(f.trace, x, y);
      maxfortificationjoueur = std::max(maxfortificationjoueur, m);
      etapevaleur(f, p, m);
      ajouteetvoisins(f, x, y);  // the board still holds the move
      ajouteunefois(f.listesurvie, x, y);
      // The first reason to accept a point keeps its code: 4 here, 5 for escape, 6 for the edge.
      if (f.coups[p] == 0) f.coups[p] = 4;
    }
    // Put back whether or not the move was accepted.
    f.goban = f.plateausauve;
    infochaines = f.chainessauvees;
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION LIAISON pour joueur: ");
}

// Builds the escape zone X, then a board on which every clean candidate point of X holds a player
// stone. A move counts when it links weak stones to that zone.
void raisonevasion(TFortificationJoueur& f) {
  TCarte X = cartezero;
  {
    // The territory map and chain table are put back after X is built, so the scan below works
    // from the entry state.
    const TCarte territoire = carteterritoire;
    etendzonecouleur(f.goban, f.C, f.P, 1);
    cartezoneevasion(f.goban, faiblesjoueur, X, f.P, f.C);
    carteterritoire = territoire;
    infochaines = f.chainessauvees;
  }
  // Filled escape points get 3 liberties in the chain table. The table is reset once the scan is
  // over.
  TPlateau evasion = f.goban;
  for (int32_t q = 0; q < 361; ++q)
    if (X[q] > 0 && pointscandidatsjoueur[q] != 0 && cellulepropre(f, q)) {
      evasion[q] = f.P;
      infochaines[q].libertes = 3;
    }
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointjoueur[p];
    if (pointscandidatsjoueur[p] == 0 || !cellulepropre(f, p) || a.valeurvit <= 0) return false;
    // Two ways to be linked. Either p is itself a filled escape point linked to a weak stone on
    // the escape board, or p is not a computer stone and is linked both to a weak stone on the
    // real board and to X on the escape board.
    const bool lie =
        (evasion[p] == f.P && pionlieaunemarque(evasion, faiblesjoueur, x, y) != 0) ||
        (evasion[p] != f.C && pionposelieaunemarque(f.goban, faiblesjoueur, f.P, 1, x, y) &&
         pionposelieaunemarque(evasion, X, f.P, 1, x, y));
    if (!lie) return false;
    TCarte Z = cartezero;
    // The stone is placed only for the walk of the linked zone and is removed at once.
    const uint8_t avant = f.goban[p];
    f.goban[p] = f.P;
    metlachainelieen2coupatest1(f.goban, Z, x, y);
    f.goban[p] = avant;
    int32_t m = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] == 1 && f.goban[q] == f.P && faiblesjoueur[q] > 0 && a.cartemortsapres[q] == 0) {
        ++m;
        f.pionsfaiblesliesjoueur[q] = 1;
        if (a.marquespoint[q] == 0) analysesparpointjoueur[p].marquespoint[q] = 5;
      }
    if (m <= 0) return false;
    maxfortificationjoueur = std::max(maxfortificationjoueur, m);
    ajoutesiplace(f.trace, x, y);
    // Code 5 is set only when this reason raises the value. Survival is taken off in either case.
    if (f.valeurs[p] < 20 * m) {
      f.valeurs[p] = 20 * m;
      if (f.coups[p] == 0) f.coups[p] = 5;
    }
    retiresurvie(f, p);
    ajouteetvoisins(f, x, y);
    ajouteunefois(f.listesurvie, x, y);
    return false;
  });
  // Drops the 3-liberty entries written for the filled escape points.
  infochaines = f.chainessauvees;
  finraison(f, "COUP DE FORTIFICATION joueur par EVASION: ");
}

// The crawl direction of the player's stone on (x, y) along the edge, with its strip; 0 for
// none.
int32_t directionbord(TFortificationJoueur& f, const TCarte& W2, int32_t x, int32_t y) {
  // Checks the x edges first, then the y edges. The first strip that passes decides the direction:
  // 1 to 4, or 0 for none.
  const int32_t n = taille();
  const int32_t p = indice(x, y);
  // On the second line or in corner zone 1, a weak stone diagonally behind the move also counts.
  const bool ouvert = distanceaubord[p] == 2 || zonesdecoin[p] == 1;
  auto w = [&](int32_t a, int32_t b) { return surplateau(a, b) && W2[indice(a, b)] > 0; };
  // The inward neighbour must hold a computer stone, or be empty and not the player's saved
  // territory.
  auto interieurlibre = [&](int32_t i, int32_t j) {
    const int32_t q = indice(i, j);
    return surplateau(i, j) &&
           (f.goban[q] == f.C || (f.goban[q] == vide && carteterritoiresauvee[q] != f.P));
  };
  // Every strip point must be empty and at least one must not be the player's territory;
  // propagationbordpossible then decides.
  auto bande = [&](int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t direction) {
    bool libre = false;
    for (int32_t i = x1; i <= x2; ++i)
      for (int32_t j = y1; j <= y2; ++j) {
        if (f.goban[indice(i, j)] != vide) return false;
        if (carteterritoire[indice(i, j)] != f.P) libre = true;
      }
    return libre && propagationbordpossible(0, f.goban, x, y, x1, x2, y1, y2, direction, f.P, f.C);
  };
  if (x <= 3 || x >= n - 2) {
    const int32_t s = x <= 4 ? 1 : -1;
    const int32_t xa = s == 1 ? 1 : x, xb = s == 1 ? x : n;
    if (interieurlibre(x + s, y)) {
      if (w(x, y - 1) || (w(x - s, y - 1) && ouvert)) {
        if (bande(xa, xb, y, std::min(n, y + 2), 2)) return 2;
      } else if (w(x, y + 1) || (w(x - s, y + 1) && ouvert)) {
        if (bande(xa, xb, std::max(1, y - 2), y, 4)) return 4;
      }
    }
  }
  if (y <= 3 || y >= n - 2) {
    const int32_t s = y <= 4 ? 1 : -1;
    const int32_t ya = s == 1 ? 1 : y, yb = s == 1 ? y : n;
    if (interieurlibre(x, y + s)) {
      if (w(x - 1, y) || (w(x - 1, y - s) && ouvert)) {
        if (bande(x, std::min(n, x + 2), ya, yb, 1)) return 1;
      } else if (w(x + 1, y) || (w(x + 1, y - s) && ouvert)) {
        if (bande(std::max(1, x - 2), x, ya, yb, 3)) return 3;
      }
    }
  }
  return 0;
}

// Edge reason: the player's moves near the edge that crawl along it from a weak stone.
void raisonbord(TFortificationJoueur& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointjoueur[p];
    // Kept only within three lines of the edge and not on an edge point. The third line counts
    // only in corner zone 1. The move needs more than two liberties after it, must not die on the
    // second reading and must not be surrounded.
    if (pointscandidatsjoueur[p] == 0 || distanceaubord[p] > 3 || pointsdubord[p] != 0 ||
        (distanceaubord[p] == 3 && zonesdecoin[p] != 1) || a.infochainesapres[p].libertes <= 2 ||
        a.mortsdeuxiemelecture[p] != 0 || pierreentoureezoneb(f.goban, carteterritoire, x, y, f.P))
      return false;
    const int32_t tueordi = analysesparpointordi[p].valeurtue;
    // When the computer could kill at p, class-1 stones count as weak too.
    const TCarte& W2 = tueordi > 0 ? faiblesjoueur : f.W;
    int32_t propres = 0;
    voisinstable(x, y, [&](int32_t, int32_t, int32_t t) {
      if (f.goban[t] == f.P) ++propres;
      return false;
    });
    // A move with exactly two of the player's stones as neighbours is skipped.
    if (propres == 2 || directionbord(f, W2, x, y) == 0) return false;
    TCarte Z = cartezero;
    // The zone is walked on the analysis's board after the move. The entry position is put back
    // before counting, so the counting tests use the entry board.
    f.goban = a.plateauapres;
    infochaines = a.infochainesapres;
    metlachainelieen2coupatest1(f.goban, Z, x, y);
    f.goban = f.plateausauve;
    infochaines = f.chainessauvees;
    int32_t m = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] == 1 && f.goban[q] == f.P && W2[q] > 0 && a.cartemortsapres[q] == 0) {
        ++m;
        f.pionsfaiblesliesjoueur[q] = 1;
        if (a.marquespoint[q] == 0) analysesparpointjoueur[p].marquespoint[q] = 6;
      }
    if (m <= 0) return false;
    // Example: m = 1, computer kill value 3 and living value 2 give m = 3, so the value is at
    // least 60 before survival.
    m = std::max({m, tueordi, a.valeurvit});
    ajoutesiplace(f.trace, x, y);
    etapevaleur(f, p, m);
    // The maximum is updated only if the value is still positive after survival is taken off.
    if (f.valeurs[p] > 0) maxfortificationjoueur = std::max(maxfortificationjoueur, m);
    // Only the move is added here; its neighbours are not.
    ajoutecoup(x, y, f.candidats);
    if (f.coups[p] == 0) f.coups[p] = 6;
    ajouteunefois(f.listesurvie, x, y);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION JOUEUR par propagation_bord : ");
}

}  // namespace

// The outputs and maximum are reset, and amplification set to 1, before the gate. On an early
// return amplification therefore stays 1.
void fortificationjoueur(TCarte& coupsfortificationjoueur, const TCartesParPoint&,
                         const TCartesParPoint& mortsessaijoueur,
                         TCarteEntiers& cartefortificationjoueur,
                         const TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t couleur,
                         TListe candidats, TListe listesurvie) {
  maxfortificationjoueur = 0;
  amplifiefortifsjoueur = 1;
  coupsfortificationjoueur = cartezero;
  cartefortificationjoueur = cartenulleentiers;
  if (coinsoccupes == 0 || nombredecoups < 5 || passesconsecutives != 0) return;

  // The working state is built anew on each run. The fields after listesurvie take their default
  // values.
  static std::unique_ptr<TFortificationJoueur> tampon;
  tampon = std::make_unique<TFortificationJoueur>(TFortificationJoueur{
      coupsfortificationjoueur, mortsessaijoueur, cartefortificationjoueur, cartesurviejoueur,
      goban, couleur, autrecouleur(couleur), candidats, listesurvie});
  TFortificationJoueur& f = *tampon;
  f.plateausauve = goban;
  f.chainessauvees = infochaines;
  // The map used without class 1.
  for (int32_t q = 0; q < 361; ++q) f.W[q] = faiblesjoueur[q] == 1 ? 0 : faiblesjoueur[q];

  // Escape and edge read what the link reason left in the served map and the codes.
  raisonliaison(f);
  raisonevasion(f);
  raisonbord(f);

  // Sets bit 1 on the own mark of each served weak stone still on the game board.
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] == couleurjoueur && faiblesjoueur[q] > 0 && f.pionsfaiblesliesjoueur[q] != 0)
      analysesparpointjoueur[q].marquespoint[q] |= 1;
  // Amplification is kept only when the player has a fortification, every other maximum is at most
  // 2 and the real level is above 3.
  if (maxfortificationjoueur != 0 && maxlecturelocalejoueur <= 2 && maxlecturelocaleordi <= 2 &&
      maxfortification <= 2 && maxsurvie <= 2 && niveaureel > 3) {
    tracedebug("AMPLIFIE LES FORTIFS JOUEUR");
  } else {
    amplifiefortifsjoueur = 0;
  }
  // Puts the caller's board and chain table back in place.
  goban = f.plateausauve;
  infochaines = f.chainessauvees;
}

}  // namespace moteur
