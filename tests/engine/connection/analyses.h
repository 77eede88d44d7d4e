#pragma once
// What the cut analysis reads of the per-side criteria pass, filled for tests and benchmarks
// until the pass itself lands: a position set up with its groups and numbering, a side's record
// of a point filled by playing the side's stone there, and the groups that stone reaches.
// Free of the test framework, so that the benchmarks share it.

#include <cstdint>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

// The position set up at a level the way the move decision leaves it before the criteria run:
// chain tables of the working and the game position, the territory maps, empty start-of-turn
// and criteria dead maps, the points and chains numbered, the groups built, no candidate. The
// computer plays black.
inline TPlateau positioncoupures(const TPlateau& goban, int32_t taille, int32_t niveau = 7) {
  prepare(taille, &goban, niveau);
  infochainespartie = infochaines;
  rafraichitzones(gobancourant, vide);
  calculeinfochaines(gobancourant);
  pionsmortscritereordi = cartezero;
  pionsmortscriterejoueur = cartezero;
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  pionsmorts = cartezero;
  couleurordi = noir;
  couleurjoueur = blanc;
  numerotepointsetchaines();
  TPlateau copie = gobancourant;
  construitgroupes(copie);
  pointscandidatsordi = cartezero;
  pointscandidatsjoueur = cartezero;
  return gobancourant;
}
inline TPlateau positioncoupures(std::string_view diagramme, int32_t niveau = 7) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &n);
  return positioncoupures(goban, n, niveau);
}

// The record of the computer's side (`ordi`) or the player's at (x, y), filled by playing the
// side's stone there on `goban` (a refused stone leaves the position as it is): the position,
// its chain table, the captures, and every dead map of the record set to `morts`; no group
// reached yet. The point becomes a candidate of the side. The chain table comes back as it was.
inline TAnalysePoint& joueessai(const TPlateau& goban, bool ordi, int32_t x, int32_t y,
                                const TCarte& morts) {
  const int32_t p = indice(x, y);
  TAnalysePoint& a = (ordi ? analysesparpointordi : analysesparpointjoueur)[p];
  const uint8_t couleur = ordi ? couleurordi : couleurjoueur;
  const TInfoChaines sauvees = infochaines;
  static TListeChaine captures;
  captures.vide();
  a.plateauapres = goban;
  jouecoupmajlibertes(captures, a.plateauapres, x, y, couleur, autrecouleur(couleur));
  a.infochainesapres = infochaines;
  infochaines = sauvees;
  a.cartemortsapres = a.mortspremierelecture = a.mortsdeuxiemelecture = a.mortsiteration = morts;
  a.comptebord = captures.nombre();
  a.comptemorts = 0;
  a.compteinvasion = 0;
  a.compteconnexion = 0;
  (ordi ? pointscandidatsordi : pointscandidatsjoueur)[p] = 1;
  return a;
}
inline TAnalysePoint& joueessai(const TPlateau& goban, bool ordi, int32_t x, int32_t y) {
  return joueessai(goban, ordi, x, y, cartezero);
}

// The groups the side's trial stone on (x, y) reaches, counted into its record as the pass
// counts them, with the record's dead map as `pionsmorts` (put back afterwards).
inline void comptegroupes(const TPlateau& goban, bool ordi, int32_t x, int32_t y) {
  TAnalysePoint& a = (ordi ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)];
  const TCarte morts = pionsmorts;
  pionsmorts = a.cartemortsapres;
  TPlateau apres = a.plateauapres;
  if (ordi)
    groupesconcernesparcoup(apres, goban, x, y);
  else
    testconnexioncache2(apres, x, y);
  pionsmorts = morts;
}

// Every empty point of `goban` tried for both sides, no dead stones anywhere, and the groups
// each trial stone reaches counted.
inline void essaietout(const TPlateau& goban) {
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      if (goban[indice(x, y)] != vide) continue;
      for (bool ordi : {true, false}) {
        joueessai(goban, ordi, x, y);
        comptegroupes(goban, ordi, x, y);
      }
    }
}

}  // namespace moteur::essai
