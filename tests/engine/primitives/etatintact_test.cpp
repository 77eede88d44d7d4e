#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::position;

// White (6,5) is in atari on (7,5); black (1,2)-(2,1)-(2,2) in atari on (1,1). Some stones are
// flagged dead, so that a routine that lifts stones has flags to give back.
const char* const positiontests = R"(
    .XO.O....
    XXO.OO...
    OO.......
    .........
    ....X....
    ...XOX...
    .........
    .........
    .........)";

struct Routine {
  const char* nom;
  std::function<void(TPlateau&, int32_t, int32_t)> appel;
};

// Every routine here only reads, or tries something and gives it back: after it, the board,
// the chain table and the dead-stone map are the same, byte for byte, on capturing points
// ((7,5) and (1,1)), ordinary points and occupied points.
TEST(EtatIntact, ReadersAndTrialsGiveTheStateBack) {
  const Routine routines[] = {
      {"testautoatari",
       [](TPlateau& g, int32_t x, int32_t y) {
         if (g[indice(x, y)] != vide) return;
         testautoatari(g, noir, x, y);
         testautoatari(g, blanc, x, y);
       }},
      {"testautoatarilignedeux",
       [](TPlateau& g, int32_t x, int32_t y) {
         if (g[indice(x, y)] == vide) testautoatarilignedeux(g, blanc, x, y);
       }},
      {"jouablesansatari",
       [](TPlateau& g, int32_t x, int32_t y) {
         jouablesansatari(g, noir, x, y);
         jouablesansatari2(g, blanc, x, y);
       }},
      {"issues",
       [](TPlateau& g, int32_t x, int32_t y) {
         troisissues(g, noir, x, y);
         deuxissuestable(infochaines, g, blanc, x, y);
         troisissuestable(infochaines, g, blanc, x, y);
       }},
      {"pierrescapturees",
       [](TPlateau& g, int32_t x, int32_t y) {
         pierrescapturees(infochaines, g, x, y, blanc);
         pierrescapturees(infochaines, g, x, y, noir);
       }},
      {"touchedeuxchainesfaibles",
       [](TPlateau& g, int32_t x, int32_t y) {
         touchedeuxchainesfaibles(g, x, y, noir);
         touchedeuxchainesfaibles2(g, x, y, blanc);
       }},
      {"coupsfuite",
       [](TPlateau& g, int32_t x, int32_t y) {
         TListeChaine liste;
         TCarte vus = cartezero;
         coupsfuite(g, liste, vus, x, y, 0);
         vus = cartezero;
         chainelibertesetprenables(g, liste, vus, x, y, 0);
       }},
      {"proprietairepoint",
       [](TPlateau& g, int32_t x, int32_t y) { proprietairepoint(g, x, y, 6); }},
      {"pierreisoleeenzoneennemie",
       [](TPlateau& g, int32_t x, int32_t y) {
         if (g[indice(x, y)] != vide) pierreisoleeenzoneennemie(g, 2, x, y);
       }},
      {"refused plays",
       [](TPlateau& g, int32_t x, int32_t y) {
         // A play that refuses the move on this point (a suicide, an own eye, captures that do
         // not fit the caller's list: white on (1,1) takes three stones) leaves everything.
         TListeChaine captures;
         TPlateau copie = g;
         jouecoupsansinfochaines(captures, copie, x, y, blanc, noir);
         if (copie[indice(x, y)] == vide) jouecoupsansinfochaines(captures, g, x, y, blanc, noir);
         TListeCoords<1> petite;
         copie = g;
         rejouecoupdelapartie(petite, copie, x, y, blanc, noir);
         if (copie[indice(x, y)] == vide) rejouecoupdelapartie(petite, g, x, y, blanc, noir);
       }},
  };
  const TPoint pointsessai[] = {{7, 5}, {1, 1}, {4, 4}, {1, 4}, {9, 9},
                                {3, 3}, {5, 5}, {6, 5}, {1, 2}};
  for (const Routine& r : routines)
    for (const TPoint p : pointsessai) {
      TPlateau goban = position(positiontests);
      pionsmorts[indice(6, 5)] = 1;
      pionsmorts[indice(1, 3)] = 1;
      pionsmorts[indice(5, 5)] = 1;
      const TPlateau plateau = goban;
      const TInfoChaines table = infochaines;
      const TCarte morts = pionsmorts;
      r.appel(goban, p.x, p.y);
      EXPECT_EQ(std::memcmp(goban.data(), plateau.data(), sizeof plateau), 0)
          << r.nom << " at " << p;
      EXPECT_EQ(std::memcmp(infochaines.data(), table.data(), sizeof table), 0)
          << r.nom << " at " << p;
      EXPECT_EQ(std::memcmp(pionsmorts.data(), morts.data(), sizeof morts), 0)
          << r.nom << " at " << p;
    }
}

}  // namespace
}  // namespace moteur
