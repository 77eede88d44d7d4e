#pragma once
// The node's maps of the computer's fortification criterion, set up on a drawn position with
// every record filled by playing the side's stone, no candidate, no weak stone and every trial
// capture unread; the test chooses the weak stones, the candidates and the caches.

#include <memory>
#include <vector>

#include "engine/strength/fortification.h"
#include "engine/strength/fortificationinterne.h"
#include "tests/engine/strength/outils.h"

namespace moteur::essai {

struct Fortif {
  explicit Fortif(const char* diagramme) : goban(positionforce(diagramme, 7)) {
    noeudfortification(goban);
    strategiecourante = 0;
    fortificationurgente = 0;
    liesaunfortordi = liesaunfortjoueur = cartezero;
    statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
    grandsgroupes.fill(TAppartenanceGroupe{});
    pionsmortsfinordi = carteparcampfortif = cartezero;
    pointscandidatsordi = pointscandidatsjoueur = cartezero;
    essai.fill(essainonlu);
    nonfortifiee.fill(1);
  }

  void faibles(const std::vector<TPoint>& pierres, uint8_t classe) {
    for (const TPoint& p : pierres) faiblesordi[indice(p.x, p.y)] = classe;
  }
  void candidats(const std::vector<TPoint>& points) {
    for (const TPoint& p : points) pointscandidatsordi[indice(p.x, p.y)] = 1;
  }

  // Runs the criterion; expects the board, chain table, dead map and weak classes back.
  void lance() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    const TCarte faibles = faiblesordi;
    fortificationordi(coups, blocage, essai, testtue, tv, *mO, *mJ, *mObis, bonus, fortification,
                      survieordi, surviejoueur, goban, noir, liste, nonfortifiee);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
    EXPECT_TRUE(faiblesordi == faibles);
  }

  // The working state of one run, for the tests of a single reason.
  std::unique_ptr<fortif::TFortification> travail() {
    return std::make_unique<fortif::TFortification>(fortif::TFortification{
        coups, blocage, essai, testtue, tv, *mO, *mJ, *mObis, bonus, fortification, survieordi,
        surviejoueur, goban, noir, blanc, liste, nonfortifiee});
  }

  TPlateau goban;
  TCarte coups = cartezero, blocage = cartezero, essai{}, testtue = cartezero, tv = cartezero;
  std::unique_ptr<TCartesParPoint> mO = std::make_unique<TCartesParPoint>();
  std::unique_ptr<TCartesParPoint> mJ = std::make_unique<TCartesParPoint>();
  std::unique_ptr<TCartesParPoint> mObis = std::make_unique<TCartesParPoint>();
  TCarteEntiers bonus = cartenulleentiers, fortification = cartenulleentiers;
  TCarteEntiers survieordi = cartenulleentiers, surviejoueur = cartenulleentiers;
  TListeCoords<361> liste;
  TCarte nonfortifiee{};
};

}  // namespace moteur::essai
