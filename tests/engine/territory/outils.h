#pragma once
// Helpers of the territory-criteria tests: the engine set up on a position with neutral area
// maps, no dead, weak or candidate stones anywhere and clean analysis records.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/moteur.h"
#include "tests/engine/strength/outils.h"

namespace moteur::essai {

// The position at a level, the computer black; area maps neutral, no candidates, no weak or
// dead stones, every analysis record cleared, no ko mark.
inline TPlateau positionterritoire(std::string_view diagramme, int32_t niveau = 7) {
  const TPlateau goban = positionforce(diagramme, niveau);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  carteparcampsauvee1.fill(vide);
  carteparcampsauvee2.fill(vide);
  carteterritoireavantcoup.fill(vide);
  faiblesordi = faiblesjoueur = cartezero;
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
  drapeauxko = cartenulleentiers;
  zonecoupsjouessauvee = cartezero;
  for (auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& a : *analyses) {
      a = TAnalysePoint{};
      a.plateauapres = goban;
      a.infochainesapres = infochaines;
    }
  return goban;
}

// The owner map of a drawing: 'X' black, 'O' white, anything else neutral.
inline TCarte proprietaires(std::string_view dessin) {
  TCarte c;
  c.fill(vide);
  const TCarte noirs = carte(dessin);
  const TPlateau b = tessaro::test::boardFromDiagram(dessin);
  for (int32_t p = 0; p < 361; ++p)
    if (noirs[p] != 0) c[p] = b[p];
  return c;
}

// The root maps the ameliorator reads and changes, all clear.
struct CartesAmeliorator {
  TCarte marquesfortification = cartezero, classegote = cartezero, verdict = cartezero;
  std::array<TCarte, 361> refutations{};
  TCarteEntiers premierepasse = cartenulleentiers, invasionordi = cartenulleentiers,
                invasionjoueur = cartenulleentiers, flou = cartenulleentiers,
                surviejoueur = cartenulleentiers, survieordi = cartenulleentiers,
                fortification = cartenulleentiers, anti = cartenulleentiers,
                malus1 = cartenulleentiers, malus2 = cartenulleentiers, bonus = cartenulleentiers;
  TCarte eviter = cartezero;

  TCartesAmeliorator vue() {
    return {marquesfortification,
            classegote,
            verdict,
            refutations,
            premierepasse,
            invasionordi,
            invasionjoueur,
            flou,
            surviejoueur,
            survieordi,
            fortification,
            anti,
            malus1,
            malus2,
            bonus,
            eviter};
  }
};

// The record of the side's stone on (x, y) of `goban`: the position after it and its chain
// table; the other fields cleared.
inline TAnalysePoint& recordparcoup(bool ordi, const TPlateau& goban, int32_t x, int32_t y) {
  TAnalysePoint& a = (ordi ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)];
  a = TAnalysePoint{};
  a.plateauapres = goban;
  const TInfoChaines sauvees = infochaines;
  TListeChaine captures;
  jouecoupmajlibertes(captures, a.plateauapres, x, y, ordi ? couleurordi : couleurjoueur,
                      ordi ? couleurjoueur : couleurordi);
  a.comptebord = captures.nombre();
  a.infochainesapres = infochaines;
  infochaines = sauvees;
  return a;
}

}  // namespace moteur::essai
