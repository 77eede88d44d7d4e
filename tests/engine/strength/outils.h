#pragma once
// Helpers of the group-strength tests: a position set up the way the search leaves it before
// the criteria run, maps drawn as text, and a side's analysis record of a point filled from a
// diagram of the position after the side's stone there.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/moteur.h"
#include "tests/engine/capture/outils.h"
#include "tests/engine/count/outils.h"

namespace moteur::essai {

// The position set up at a level with no dead stones anywhere, no candidates, every record and
// criterion flag at its start value. The computer plays black.
inline TPlateau positionforce(std::string_view diagramme, int32_t niveau = 7) {
  const TPlateau goban = positioncompte(diagramme, niveau);
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  pionsmorts = cartezero;
  couleurordi = noir;
  couleurjoueur = blanc;
  return goban;
}

// A map drawn like a board, one line per x: '.' is 0, a digit its value, 'X' and 'O' are 1.
inline TCarte carte(std::string_view dessin) {
  TCarte c = cartezero;
  int32_t x = 0;
  size_t debut = 0;
  while (debut <= dessin.size()) {
    size_t fin = dessin.find('\n', debut);
    if (fin == std::string_view::npos) fin = dessin.size();
    std::string_view ligne = dessin.substr(debut, fin - debut);
    while (!ligne.empty() && ligne.front() == ' ') ligne.remove_prefix(1);
    if (!ligne.empty()) {
      ++x;
      for (size_t k = 0; k < ligne.size(); ++k) {
        const char ch = ligne[k];
        const int32_t y = static_cast<int32_t>(k) + 1;
        if (ch >= '0' && ch <= '9') c[indice(x, y)] = static_cast<uint8_t>(ch - '0');
        if (ch == 'X' || ch == 'O') c[indice(x, y)] = 1;
      }
    }
    debut = fin + 1;
  }
  return c;
}

// The record of the computer's side (`ordi`) or the player's at (x, y), filled from the diagram
// of the position after the side's stone there: the position, its chain table, and every dead
// map of the record from `morts` (none when empty). The other fields keep their values.
inline TAnalysePoint& remplitanalyse(bool ordi, int32_t x, int32_t y, std::string_view apres,
                                     std::string_view morts = {}) {
  TAnalysePoint& a = (ordi ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)];
  a.plateauapres = tessaro::test::boardFromDiagram(apres);
  const TInfoChaines sauvees = infochaines;
  calculeinfochaines(a.plateauapres);
  a.infochainesapres = infochaines;
  infochaines = sauvees;
  const TCarte m = morts.empty() ? cartezero : carte(morts);
  a.cartemortsapres = a.mortspremierelecture = a.mortsdeuxiemelecture = a.mortsiteration = m;
  return a;
}

// Every record of a side filled by playing the side's stone on each empty point of `goban`
// (a refused stone leaves the position as it was), the dead maps those of the position; each
// empty point becomes a candidate of the side.
inline void remplitanalysesparessai(const TPlateau& goban, bool ordi) {
  const uint8_t couleur = ordi ? couleurordi : couleurjoueur;
  auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
  TCarte& candidats = ordi ? pointscandidatsordi : pointscandidatsjoueur;
  const TInfoChaines sauvees = infochaines;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t p = indice(x, y);
      TAnalysePoint& a = analyses[p];
      a.plateauapres = goban;
      infochaines = sauvees;
      if (goban[p] == vide) {
        TListeChaine captures;
        jouecoupmajlibertes(captures, a.plateauapres, x, y, couleur,
                            static_cast<uint8_t>(1 - couleur));
        candidats[p] = 1;
      }
      a.infochainesapres = infochaines;
      a.cartemortsapres = a.mortspremierelecture = a.mortsdeuxiemelecture = pionsmorts;
    }
  infochaines = sauvees;
}

// The state of a node past the opening on `goban` as the weak-group criteria find it: corners
// taken, moves played, no gate of the threatened-stone weighing open, every empty point a
// candidate of both sides whose record is the position after the side's stone there.
inline void noeudfaibles(const TPlateau& goban) {
  coinsoccupes = 1;
  nombredecoups = 20;
  estdebutpartie = 0;
  strategiecourante = 0;
  attaqueafond = 0;
  modejoseki = 0;
  evaluationglobale = 0.0;
  ecartconsolidation = 0;
  resteterritoire = {0, 0};
  maxcritereordi1 = maxcriterejoueur1 = maxcriterejoueur2 = 0;
  carteyeux = cartezero;
  grandsgroupes.fill(TAppartenanceGroupe{});
  remplitanalysesparessai(goban, true);
  remplitanalysesparessai(goban, false);
}

// The state the survival criterion finds at the start of a game: survival allowed, no weak
// stone, no candidate, no eye, neutral territory, every record at its start value.
inline void noeudsurvie() {
  nombredecoups = 0;
  modejoseki = 0;
  resteterritoire = {0, 0};
  maxsurvie = 0;
  autorisesurvie = 1;
  faiblesordi = faiblesjoueur = liesaunfortjoueur = cartezero;
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  carteyeux = cartezero;
  carteterritoire.fill(vide);
  for (TAnalysePoint& a : analysesparpointordi) a = TAnalysePoint{};
  for (TAnalysePoint& a : analysesparpointjoueur) a = TAnalysePoint{};
}

// The state the fortification criteria find on `goban`: corners taken, moves played, no pass,
// every maximum 0, no weak stone, neutral territory maps, the eye-space maps of the position
// (which the capture reading reads), every record filled by playing the side's stone on each
// empty point, each of them a candidate of both sides.
inline void noeudfortification(const TPlateau& goban) {
  nombredecoups = 10;
  coinsoccupes = 1;
  passesconsecutives = 0;
  maxfortification = maxsurvie = maxlecturelocaleordi = maxlecturelocalejoueur = 0;
  maxfortificationjoueur = 0;
  amplifiefortifsjoueur = 0;
  faiblesordi = faiblesjoueur = cartezero;
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  carteterritoiresauvee.fill(vide);
  comptageterritoiresansmorts(goban);
  gobancourant = goban;
  infochainespartie = infochaines;
  for (TAnalysePoint& a : analysesparpointordi) a = TAnalysePoint{};
  for (TAnalysePoint& a : analysesparpointjoueur) a = TAnalysePoint{};
  remplitanalysesparessai(goban, true);
  remplitanalysesparessai(goban, false);
}

}  // namespace moteur::essai
