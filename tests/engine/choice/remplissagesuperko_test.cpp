// The neutral fill of area scoring under superko: the fill takes the first qualifying point of
// the last row that has one without reading the rules again; when that point repeats an earlier
// position, the move decision's check of the rules turns the answer into a pass.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// Black stones on rows 3 and 7; only those rows are left neutral. Row 7 qualifies on (7, 4)
// and (7, 6).
constexpr std::string_view kDeuxRangees = R"(
  .........
  .........
  ....X....
  .........
  .........
  .........
  ....X....
  .........
  .........
)";

TEST(RemplissageSuperko, APointThatRepeatsAnEarlierPositionIsFilledAndThenRefused) {
  for (const int32_t mode : {0, 2, 3}) {
    const TPlateau goban = position(kDeuxRangees);
    configpartie.regle = 2;
    configpartie.modesuperko = mode;
    couleurordi = noir;
    couleurjoueur = blanc;
    procedurefinpartie = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const bool neutre = x == 3 || x == 7;
        carteterritoire[indice(x, y)] = carteinfluence[indice(x, y)] = neutre ? vide : noir;
      }
    // The game went through the position that black's stone on (7, 4) makes again; the search
    // did not try that point, so no ko mark forbids it.
    int32_t courant = 0;
    hashpositionsimple(courant, goban);
    int32_t ancien = courant;
    xorclepierre(ancien, 7, 4, noir);
    if (mode == 3) ancien ^= clezobristtrait;
    historiquehash[0] = 2;
    historiquehash[1] = ancien;
    historiquehash[2] = courant;
    drapeauxko.fill(0);
    videcontexterecherche();

    int32_t passe = 1;
    TPoint coup{};
    rattrapagepassechinoise(passe, noir, goban, coup, contexterecherche.pionsmortsaprescoupordi,
                            contexterecherche.pionsmortsaprescoupjoueur);
    EXPECT_EQ(coup, (TPoint{7, 4})) << "mode " << mode;
    EXPECT_EQ(passe, 0) << "mode " << mode;
    // The check the move decision applies to every answer: under superko the point is refused,
    // and the decision passes.
    EXPECT_EQ(coupjouable(goban, 7, 4, noir), mode < 2) << "mode " << mode;
  }
  configpartie.modesuperko = 0;
  historiquehash[0] = 0;
  drapeauxko.fill(0);
}

}  // namespace
}  // namespace moteur::essai
