// The readers of the position files. A new reader is one line of the table: its name, its two
// answers, and what it asks the engine.

#include "tests/engine/positions/lecteurs.h"

#include "engine/board/coupdessai.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/decisionvie.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/regionfermee.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/statutgroupes.h"
#include "engine/reading/tactique.h"
#include "engine/strength/comptage.h"
#include "engine/strength/coupforce.h"
#include "engine/strength/empechecoupure.h"

namespace moteur::positions {

namespace {

uint8_t autre(uint8_t camp) { return camp == noir ? blanc : noir; }

// The capture/escape reading at the level's depth and width, `camp` moving first.
bool litcapture(TPoint p, uint8_t camp) {
  return lecturetactique(gobancourant, p.x, p.y, profondeurlecture, largeurlecture + 2, autre(camp),
                         coupnul);
}

// The life decision of the region of the stone on p, walls as drawn, `camp` moving first. The
// decision plays for one side and lets the other move first: for the enclosed side a group
// lives only if it lives with the attacker first, for the attacker it dies only if it dies with
// the owner first.
bool litdecisionvie(TPoint p, uint8_t camp) {
  const uint8_t e = gobancourant[indice(p.x, p.y)];
  const TPlateau avant = gobancourant;
  TCarte region = cartezero;
  int32_t vides = 0;  // measured as the chain-status analysis measures a region
  zonehorscouleurvides(vides, autre(e), gobancourant, region, p.x, p.y, 0);
  TListeChaine liberteslevees;
  int32_t resultat = 0;
  decisionvie(liberteslevees, gobancourant, avant, e, autre(e), autre(camp), resultat, vides, p.x,
              p.y);
  return resultat == 0;
}

// The capture reading of the chain on p, with the region maps the capture passes fill first.
// The attacker always moves first; the side is not read.
bool litcapturelourde(TPoint p, uint8_t) {
  comptageterritoiresansmorts(gobancourant);
  return !lecturecapture(gobancourant, p.x, p.y, 0);
}

// The whole-board chain status of the colour of the stone on p.
bool litstatut(TPoint p, uint8_t) { return testechainemorte(gobancourant, p.x, p.y); }

// The connection reading of the chain on p to every other stone of its colour, the opponent
// moving first (the side is not read); cutting chains read with the capture/escape reading.
bool litconnexion(TPoint p, uint8_t) {
  TCarte chaine = cartezero;
  marquelachaine(gobancourant, chaine, p.x, p.y, 0);
  TCarte cible = cartezero;
  for (int32_t i = 0; i < 361; ++i)
    if (gobancourant[i] == gobancourant[indice(p.x, p.y)] && chaine[i] == 0) cible[i] = 1;
  return lectureconnexion(gobancourant, cartezero, cartezero, cible, 1, p.x, p.y, coupnul) != 0;
}

// The enclosed-region reader on the chain through p, `camp` moving first: dead when it finds a
// kill; a region it does not read counts as alive.
bool litregionfermee(TPoint p, uint8_t camp) {
  TPlateau fermes{};
  uint8_t fait = 0;
  TCarte region{};
  return vieregionfermee(gobancourant, fermes, fait, cartezero, region, cartezero, p.x, p.y, camp,
                         coupnul, coupnul, 0) == regionmeurt;
}

// The whole-board group life pass with the chain through p undecided and every other stone
// settled, `camp` moving first (the pass is told the other side has just moved).
bool litstatutgroupes(TPoint p, uint8_t camp) {
  TCarteEntiers statuts = cartenulleentiers;
  TCarte chaine = cartezero;
  marquelachaine(gobancourant, chaine, p.x, p.y, 0);
  for (int32_t i = 0; i < 361; ++i)
    if (gobancourant[i] != vide) statuts[i] = chaine[i] != 0 ? -1 : 5;
  int32_t drapeau = 0;
  statutgroupes(gobancourant, statuts, statuts, cartezero, 0, 0, drapeau, autre(camp));
  return pionsmorts[indice(p.x, p.y)] != 0;
}

// The side's stone on the empty point p cuts, the other side blocking first: viable when it
// extends three times within the cut-prevention depth.
bool litcoupure(TPoint p, uint8_t camp) {
  return lecturelibertescoupe(camp, autre(camp), gobancourant, profondeurcoupure, p.x, p.y) >=
         extensionscoupure;
}

// The side's stone on the empty point p, then the forced-move reading of the criterion with no
// dead stones and no link to strong stones: forcing when it scores.
bool litcoupforce(TPoint p, uint8_t camp) {
  TListeChaine captures;
  const TCoupDessai coup(captures, gobancourant, p.x, p.y, camp, autre(camp));
  if (!coup.pose()) return false;
  analysesparpointordi[indice(p.x, p.y)] = TAnalysePoint{};
  faiblesordi = cartezero;
  liesaunfortordi = cartezero;
  return lecturecoupforce(gobancourant, cartezero, cartenulleentiers, 1, cartezero,
                          profondeurcoupforce, p.x, p.y) > 0;
}

}  // namespace

const std::map<std::string, TLecteur>& lecteurs() {
  static const std::map<std::string, TLecteur> table = {
      {"lecturetactique", {"captured", "escapes", true, litcapture}},
      {"lecturecapture", {"captured", "escapes", true, litcapturelourde}},
      {"decisionvie", {"dead", "alive", true, litdecisionvie}},
      {"statutchaine", {"dead", "alive", true, litstatut}},
      {"lectureconnexion", {"connected", "cut", true, litconnexion}},
      {"vieregionfermee", {"dead", "alive", true, litregionfermee}},
      {"statutgroupes", {"dead", "alive", true, litstatutgroupes}},
      {"lecturelibertescoupe", {"viable", "contained", false, litcoupure}},
      {"lecturecoupforce", {"forcing", "harmless", false, litcoupforce}},
  };
  return table;
}

}  // namespace moteur::positions
