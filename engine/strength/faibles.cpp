// The weak-group criteria of both sides.

#include "engine/strength/faibles.h"

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/etat.h"
#include "engine/reading/sondage.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::autrecouleur;
using force::chaquepoint;
using force::TSauvegarde;

namespace {

// The record's dead map that a threat of `type` reads.
const TCarte& cartemenace(const TAnalysePoint& a, int32_t type) {
  if (type == 1) return a.cartemortsapres;
  if (type == 2) return a.mortsdeuxiemelecture;
  return a.mortspremierelecture;
}

bool pionmenace(const TPlateau& goban, const TCarte& candidats,
                const std::array<TAnalysePoint, 361>& analyses, int32_t type, int32_t x,
                int32_t y) {
  const int32_t cible = indice(x, y);
  return chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (goban[p] != vide || candidats[p] == 0) return false;
    const TAnalysePoint& a = analyses[p];
    if (cartemenace(a, type)[cible] == 0) return false;
    // A chain the trial stone's own reading set apart as a seki-like pair is not threatened.
    return type == 1 || !(a.statutsapres[p] == -2 && a.statutsapres[cible] == -1);
  });
}

// Step 11 of both sides: the three flags of every record, read on the position after the
// side's trial stone. `L` gets 10 on the candidates connected to the strong stones (shown).
void drapeauxcandidats(TPlateau& goban, bool ordi, TCarte& L) {
  auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
  const TCarte& candidats = ordi ? pointscandidatsordi : pointscandidatsjoueur;
  TCarte& forts = ordi ? liesaunfortordi : liesaunfortjoueur;
  const TCarte& faibles = ordi ? faiblesordi : faiblesjoueur;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    TAnalysePoint& a = analyses[p];
    a.lieaufort = a.connecteaufort = a.touchefaible = 0;
    if (candidats[p] == 0) return false;
    goban = a.plateauapres;
    infochaines = a.infochainesapres;
    // Group building's own verdict first (computer only); the reading when it has none.
    bool connecte = ordi && testconnexionchaine(forts, x, y);
    if (!connecte)
      connecte =
          lectureconnexion(goban, a.cartemortsapres, cartenulle, forts, 1, x, y, coupnul) != 0;
    if (connecte) {
      a.connecteaufort = a.lieaufort = 1;
      L[p] = 10;
    } else {
      a.lieaufort = pionlieaunemarque(goban, forts, x, y) != 0 ? 1 : 0;
    }
    a.touchefaible = ordi ? (testconnexionchaine(faibles, x, y) ? 1 : 0)
                          : (pionlieaunemarque2(goban, faibles, x, y) != 0 ? 1 : 0);
    return false;
  });
}

// Step 10.2-10.3 of both sides: the chains of `couleur` that a reading connects to the strong
// stones; a weak one loses its weak marks chain-wide. Returns L, the strong map plus those
// chains.
template <class Menace>
TCarte connectesauxforts(TPlateau& goban, uint8_t couleur, TCarte& forts, TCarte& faibles,
                         const TCarte& ecartes, const TCarte& exclusion, const TCarte& travail,
                         Menace menace) {
  TCarte faits = cartezero;
  TCarte L = forts;
  chaquepoint([&](int32_t x, int32_t y, int32_t q) {
    if (goban[q] != couleur || faits[q] != 0 || L[q] != 0 || forts[q] != 0) return false;
    if (ecartes[q] != 0) return false;
    if (faibles[q] == 1 && menace(goban, 1, x, y)) return false;
    if (lectureconnexion(goban, exclusion, travail, forts, 2, x, y, coupnul) != 0) {
      marquelachaine(goban, L, x, y, 0);
      if (faibles[q] != 0) demarquelachaine(goban, faibles, x, y, 0);
    } else {
      marquelachaine(goban, faits, x, y, 0);
    }
    return false;
  });
  return L;
}

// Both sides' test of step 3: alive when the computer's colour is privileged, dead in the
// side's criteria map; class 2 on this point only.
void classe2criteres(const TPlateau& goban, uint8_t couleur, TCarte& faibles) {
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (goban[i] == couleur && carteyeux[i] == 0 && pionsmortssiordijoue[i] == 0 &&
        pionsmortscritereordi[i] != 0)
      faibles[i] = 2;
    return false;
  });
}

// The stones a stand-alone trial stone took: their dead flags go.
void effacemortscaptures(const TListePlateau& captures) {
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    pionsmorts[indice(captures.e[k].x, captures.e[k].y)] = 0;
}

// Step 7: the class-1 stones that many of the computer's replies keep alive, after the
// player's killing moves, leave class 1 (for class 4, or 0 in the opening). `transformes`
// gets the changed stones.
void transformefaibles1(TPlateau& goban, uint8_t couleur, const TSauvegarde& entree,
                        TMajMortsEssai majmorts, bool ouverture, TCarte& transformes) {
  const uint8_t autre = autrecouleur(couleur);
  // Ints, not bytes: a stone kept alive by more than 255 replies must not wrap back to few.
  TCarteEntiers compteurs = cartenulleentiers;
  TCarte M = cartezero;
  pionsmorts = pionsmortssiordijoue;

  // First pass: the player's killing moves, one after another on the same board.
  bool joue = false;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointjoueur[p];
    if (goban[p] != vide || pointscandidatsjoueur[p] == 0 || a.valeurtue <= 0) return false;
    TListePlateau captures;
    jouecoupmajlibertes(captures, goban, x, y, autre, couleur);
    if (goban[p] == vide) return false;
    effacemortscaptures(captures);
    if (majmorts != nullptr) majmorts(entree.chaines(), goban, x, y);
    if ((a.pionvivant != 0 && a.infochainesapres[p].libertes > 2) || a.mortsfortif > 0)
      chaquepoint([&](int32_t, int32_t, int32_t q) {
        if (faiblesordi[q] == 1 && a.mortspremierelecture[q] != 0) M[q] = 1;
        return false;
      });
    joue = true;
    return false;
  });
  if (!joue) return;

  // Second pass: each reply of the computer near a class-1 stone, from the position B.
  TSauvegarde B(goban);
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (B.plateau()[p] != vide || pointscandidatsordi[p] == 0 || a.mortspremierelecture[p] != 0 ||
        !fenetrecontientun(goban, faiblesordi, 2, x, y))
      return false;
    B.restaure();
    TListePlateau captures;
    jouecoupmajlibertes(captures, goban, x, y, couleur, autre);
    if (goban[p] == vide) return false;
    effacemortscaptures(captures);
    if (majmorts != nullptr) majmorts(entree.chaines(), goban, x, y);
    carteyeuxstatut = pionsmorts;
    int32_t trouve = 0;
    statutchainevariante(autre, couleurordi, trouve, goban, 0, 0, 0, 1);
    // A stone the player's killing moves took is gone, not kept alive: its point has no dead
    // flag left, so only the stones still standing are counted.
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      if (faiblesordi[q] == 1 && goban[q] == couleur && pionsmorts[q] == 0 &&
          a.cartemortsapres[q] == 0)
        ++compteurs[q];
      return false;
    });
    return false;
  });

  bool change = false;
  chaquepoint([&](int32_t, int32_t, int32_t q) {
    if ((compteurs[q] > 20 && M[q] == 1) || (compteurs[q] > 10 && M[q] == 0)) {
      faiblesordi[q] = ouverture ? 0 : 4;
      transformes[q] = 1;
      change = true;
    }
    return false;
  });
  if (change) tracedebug("Transformateur de faible 1 en faible 4");
}

}  // namespace

bool pionmenaceparjoueur(const TPlateau& goban, int32_t type, int32_t x, int32_t y) {
  return pionmenace(goban, pointscandidatsjoueur, analysesparpointjoueur, type, x, y);
}

bool pionmenaceparordi(const TPlateau& goban, int32_t type, int32_t x, int32_t y) {
  return pionmenace(goban, pointscandidatsordi, analysesparpointordi, type, x, y);
}

bool pionsauvableparjoueur(const TPlateau& goban, int32_t x, int32_t y,
                           const TCartesParPoint& mortsessaijoueurbis,
                           const TCarte& cartenonfortifiee) {
  const int32_t cible = indice(x, y);
  return chaquepoint([&](int32_t, int32_t, int32_t p) {
    return goban[p] == vide && cartenonfortifiee[p] == 0 && mortsessaijoueurbis[p][cible] == 0;
  });
}

void lesfaiblesordi(TPlateau& goban, uint8_t couleur, TMajMortsEssai majmorts) {
  const uint8_t autre = autrecouleur(couleur);
  TSauvegarde entree(goban);
  maxfortification = 0;
  faiblesordi = cartezero;

  // Before the corners are taken and the first moves are down every group is young: no weak
  // map, but the strong stones and the candidates' flags still serve the other criteria.
  if (coinsoccupes != 0 && nombredecoups >= 5) {
    int32_t seuil = static_cast<int32_t>(evaluationglobale / 2);
    if (seuil > -10) seuil = -10;

    // Classes 2 and 3 from the link flags that the per-side pass left on the stone's record.
    TCarte faits = cartezero;
    chaquepoint([&](int32_t x, int32_t y, int32_t i) {
      if (goban[i] != couleur || carteyeux[i] != 0 || faiblesordi[i] != 0 || faits[i] != 0 ||
          pionsmortssiordijoue[i] == 0)
        return false;
      const uint8_t drapeaux = analysesparpointordi[i].marquespoint[i];
      if ((drapeaux & 0x20) != 0)
        marquelachainevaleur(goban, faiblesordi, (drapeaux & 0x40) != 0 ? 3 : 2, x, y, 0);
      else
        marquelachaine(goban, faits, x, y, 0);
      return false;
    });
    classe2criteres(goban, couleur, faiblesordi);

    int32_t type = 3;
    const bool ouverture = estdebutpartie == 1;
    if (ouverture) {
      autorisesurvie = 0;
      type = maxcritereordi1 > 2 ? 1 : (maxcriterejoueur1 > 2 ? 2 : 3);
    }

    // Class 1: a player's candidate kills the stone.
    faits = cartezero;
    chaquepoint([&](int32_t x, int32_t y, int32_t i) {
      if (goban[i] != couleur || carteyeux[i] != 0 || faiblesordi[i] != 0 || faits[i] != 0 ||
          pionsmortscritereordi[i] != 0)
        return false;
      if (pionmenaceparjoueur(goban, type, x, y))
        marquelachainevaleur(goban, faiblesordi, 1, x, y, 0);
      else
        marquelachaine(goban, faits, x, y, 0);
      return false;
    });
    lancesondagealeatoire(faiblesordi, goban, couleurordi, couleurordi);

    TCarte transformes = cartezero;
    const bool enjeu = ouverture || attaqueafond != 0 || maxcriterejoueur2 > 2 ||
                       ecartconsolidation - resteterritoire[0] < seuil;
    if (strategiecourante != 1 && enjeu) {
      transformefaibles1(goban, couleur, entree, majmorts, ouverture, transformes);
      entree.restaure();
    }

    // Class 4: stones the player's whole-board status pass finds dead.
    if (!ouverture) {
      pionsmorts = pionsmortssiordijoue;
      statutchainescouleur(autre, goban);
      chaquepoint([&](int32_t, int32_t, int32_t i) {
        if (goban[i] == couleur && carteyeux[i] == 0 && faiblesordi[i] == 0 &&
            pionsmortscritereordi[i] == 0 && pionsmorts[i] != 0)
          faiblesordi[i] = 4;
        return false;
      });
      entree.restaure();
    }

    // A class-4 stone of a large group that also holds a sound stone is carried by it.
    chaquepoint([&](int32_t, int32_t, int32_t q) {
      const TAppartenanceGroupe& g = grandsgroupes[q];
      if (faiblesordi[q] != 4 || transformes[q] != 0 || g.nombre <= 1) return false;
      chaquepoint([&](int32_t, int32_t, int32_t r) {
        if (r == q || grandsgroupes[r].numero != g.numero ||
            grandsgroupes[r].couleur != g.couleur || faiblesordi[r] != 0)
          return false;
        faiblesordi[q] = 0;
        return true;
      });
      return false;
    });
  }

  // Strong stones: the sound living ones; a chain a reading connects to them is no longer
  // weak.
  liesaunfortordi = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (goban[i] == couleur && faiblesordi[i] == 0 && pionsmortssiordijoue[i] == 0)
      liesaunfortordi[i] = 1;
    return false;
  });
  connectesauxforts(goban, couleur, liesaunfortordi, faiblesordi, pionsmortscritereordi,
                    pionsmortssiordijoue, pionsmortssijoueurjoue, pionmenaceparjoueur);
  TCarte L = liesaunfortordi;

  drapeauxcandidats(goban, true, L);
  entree.restaure();
  affichecarteoctetsdebug(faiblesordi, couleur, goban, "lesfaibles");
  affichecarteoctetsdebug(L, couleur, goban, "lie a un fort");
}

void lesfaiblesjoueur(TPlateau& goban, uint8_t couleur, const TCartesParPoint& mortsessaijoueurbis,
                      const TCarte& cartenonfortifiee) {
  TSauvegarde entree(goban);
  faiblesjoueur = cartezero;

  // Class 3: dead even when the computer's colour is privileged, but some point saves it.
  TCarte faits = cartezero;
  chaquepoint([&](int32_t x, int32_t y, int32_t i) {
    if (goban[i] != couleur || carteyeux[i] != 0 || faiblesjoueur[i] != 0 || faits[i] != 0 ||
        pionsmortssiordijoue[i] == 0)
      return false;
    if (pionsauvableparjoueur(goban, x, y, mortsessaijoueurbis, cartenonfortifiee))
      marquelachainevaleur(goban, faiblesjoueur, 3, x, y, 0);
    else
      marquelachaine(goban, faits, x, y, 0);
    return false;
  });
  classe2criteres(goban, couleur, faiblesjoueur);

  // Class 1, stone by stone, outside the joseki mode.
  if (modejoseki == 0) {
    chaquepoint([&](int32_t x, int32_t y, int32_t i) {
      if (goban[i] == couleur && carteyeux[i] == 0 && faiblesjoueur[i] == 0 &&
          (pionsmortscriterejoueur[i] != 0 || pionmenaceparordi(goban, 3, x, y)))
        faiblesjoueur[i] = 1;
      return false;
    });
    lancesondagealeatoire(faiblesjoueur, goban, couleurjoueur, couleurjoueur);
  }

  // A large group with one sound stone is not weak anywhere.
  chaquepoint([&](int32_t, int32_t, int32_t q) {
    const TAppartenanceGroupe g = grandsgroupes[q];
    if (faiblesjoueur[q] == 0 || g.numero == 0) return false;
    const auto memegroupe = [&](int32_t r) {
      return goban[r] == goban[q] && grandsgroupes[r].numero == g.numero &&
             grandsgroupes[r].couleur == g.couleur;
    };
    const bool porte = chaquepoint(
        [&](int32_t, int32_t, int32_t r) { return memegroupe(r) && faiblesjoueur[r] == 0; });
    if (porte)
      chaquepoint([&](int32_t, int32_t, int32_t r) {
        if (memegroupe(r)) faiblesjoueur[r] = 0;
        return false;
      });
    return false;
  });

  liesaunfortjoueur = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    if (goban[i] == couleur && faiblesjoueur[i] == 0 && faits[i] == 0) liesaunfortjoueur[i] = 1;
    return false;
  });
  affichecarteoctetsdebug(faiblesjoueur, couleur, goban, "lesfaibles");
  // The player's chains must also live when the player moves first to be read.
  TCarte ecartes = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t i) {
    ecartes[i] = pionsmortscritereordi[i] != 0 || pionsmortssijoueurjoue[i] != 0;
    return false;
  });
  liesaunfortjoueur =
      connectesauxforts(goban, couleur, liesaunfortjoueur, faiblesjoueur, ecartes,
                        pionsmortssijoueurjoue, pionsmortssiordijoue, pionmenaceparordi);
  TCarte L = liesaunfortjoueur;

  drapeauxcandidats(goban, false, L);
  entree.restaure();
  affichecarteoctetsdebug(L, couleur, goban, "lie a un fort");
}

}  // namespace moteur
