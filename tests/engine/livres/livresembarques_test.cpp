// The books the executable carries, checked against what was authored: every position of
// every authored sequence, put on the board in each corner and orientation and with either
// colouring, gets its authored next move marked by the book lookup; on 13 x 13 too for the
// positions that fit in the smaller corner. Every opening line of the whole-board book marks
// its continuation likewise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/moteur.h"
#include "platform/resources.h"
#include "tools/livres/sourceslivres.h"

namespace moteur::essai {
namespace {

using tessaro::livres::Sequence;

std::vector<Sequence> sources(bool coin) {
  std::vector<Sequence> sequences;
  std::string erreur;
  const std::string dossier = std::string(TESSARO_BOOK_SOURCES) + (coin ? "/joseki" : "/fuseki");
  const bool lu = coin ? tessaro::livres::lisjoseki(dossier, sequences, erreur)
                       : tessaro::livres::lisfuseki(dossier, sequences, erreur);
  EXPECT_TRUE(lu) << erreur;
  return sequences;
}

template <typename Livre>
void charge(Livre& livre, const char* nom) {
  const auto octets = tessaro::platform::LoadResource("RCDATA", nom);
  ASSERT_TRUE(octets.has_value()) << nom;
  std::string erreur;
  ASSERT_TRUE(livre.ChargeDepuisFlux(*octets, &erreur)) << nom << ": " << erreur;
}

// A board of size n in which every point of `plateau` within the n x n block is placed under
// symmetry k of that board (N = n + 1), colours exchanged when asked.
TPlateau place(const TPlateau& plateau, int32_t n, int32_t k, bool echange,
               const TFuseki& symetries) {
  TPlateau p;
  p.fill(vide);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t v = plateau[indice(x, y)];
      if (v == vide) continue;
      int32_t u, w;
      symetries.Transforme(k, x, y, u, w);
      p[indice(u, w)] = echange ? static_cast<uint8_t>(1 - v) : v;
    }
  return p;
}

// The corner bits of the quarters that hold a point of an n x n board (two or four of them on
// the middle lines).
uint8_t bitsdupoint(int32_t x, int32_t y, int32_t n) {
  const int32_t m = (n + 1) / 2;
  uint8_t bits = 0;
  if (x <= m && y <= m) bits |= josekicoin1;
  if (x >= m && y <= m) bits |= josekicoin2;
  if (x >= m && y >= m) bits |= josekicoin3;
  if (x <= m && y >= m) bits |= josekicoin4;
  return bits;
}

// The position before each move of a joseki sequence, in the 19 x 19 frame (stones at the high
// corner), shifted to an n x n board; false when it does not fit in that board's corner.
bool positiondecoin(const Sequence& s, size_t i, int32_t n, TPlateau& position,
                    TCoupJoue& suivant) {
  const TPlateau cadre = tessaro::livres::positionavant(s, i);
  const int32_t decalage = 19 - n;
  const int32_t limite = 20 - (n + 1) / 2;  // the lowest frame line of the n x n corner region
  position.fill(vide);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      if (cadre[indice(x, y)] == vide) continue;
      if (x < limite || y < limite) return false;
      position[indice(x - decalage, y - decalage)] = cadre[indice(x, y)];
    }
  suivant = s.coups[i];
  if (suivant.x < limite || suivant.y < limite) return false;
  suivant.x -= decalage;
  suivant.y -= decalage;
  return true;
}

class LivresEmbarques : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    configpartie = TConfig{};
    configpartie.taille = 19;
    initialisationavantcoup();
  }
};

void verifiejoseki(int32_t n, int32_t& essais) {
  TJoseki livre(19, 10);
  charge(livre, "JOSEKI");
  TFuseki symetries(n);  // the eight symmetries of the n x n board
  for (const Sequence& s : sources(true))
    for (size_t i = 0; i < s.coups.size(); ++i) {
      if (s.coups[i].x == 0) continue;
      TPlateau position;
      TCoupJoue suivant;
      if (!positiondecoin(s, i, n, position, suivant)) continue;
      for (int32_t k = 0; k <= 7; ++k)
        for (const bool echange : {false, true})
          for (const uint8_t demandee : {noir, blanc}) {
            const TPlateau p = place(position, n, k, echange, symetries);
            int32_t x, y;
            symetries.Transforme(k, suivant.x, suivant.y, x, y);
            const uint8_t couleur =
                echange ? static_cast<uint8_t>(1 - suivant.couleur) : suivant.couleur;
            TCarte carte;
            int32_t nombre = 0;
            livre.MarquerCoupsDuLivre(demandee, n, p, carte, nombre);
            const uint8_t bit = couleur == demandee ? josekicouleurdemandee : josekiautrecouleur;
            const uint8_t v = carte[indice(x, y)];
            ++essais;
            if ((v & bit) == 0 || (v & bitsdupoint(x, y, n)) == 0 || (v & josekirattrapage) != 0) {
              ADD_FAILURE() << s.origine << " (" << s.nom << ") before move " << i + 1 << " on "
                            << n << "x" << n << ", symmetry " << k
                            << (echange ? ", colours exchanged" : "") << ", asked " << int(demandee)
                            << ": (" << x << ", " << y << ") holds 0x" << std::hex << int(v);
              return;
            }
          }
    }
}

TEST_F(LivresEmbarques, EveryAuthoredJosekiMoveIsFoundOnNineteen) {
  int32_t essais = 0;
  verifiejoseki(19, essais);
  EXPECT_GT(essais, 1000);
}

TEST_F(LivresEmbarques, AuthoredJosekiMovesNearTheCornerAreFoundOnThirteen) {
  int32_t essais = 0;
  verifiejoseki(13, essais);
  EXPECT_GT(essais, 500);
}

TEST_F(LivresEmbarques, EveryOpeningLineMarksItsContinuation) {
  TFuseki livre(19);
  charge(livre, "FUSEKI19");
  int32_t essais = 0;
  for (const Sequence& s : sources(false))
    for (size_t i = 0; i < s.coups.size(); ++i) {
      const TPlateau position = tessaro::livres::positionavant(s, i);
      const TCoupJoue& suivant = s.coups[i];
      for (int32_t k = 0; k <= 7; ++k)
        for (const bool echange : {false, true}) {
          const TPlateau p = place(position, 19, k, echange, livre);
          int32_t x, y;
          livre.Transforme(k, suivant.x, suivant.y, x, y);
          const uint8_t couleur =
              echange ? static_cast<uint8_t>(1 - suivant.couleur) : suivant.couleur;
          TCarte carte;
          int32_t nombre = 0;
          livre.MarquerCoupsDuLivre(couleur, 19, p, carte, nombre);
          ++essais;
          ASSERT_EQ(carte[indice(x, y)], 1)
              << s.origine << " (" << s.nom << ") before move " << i + 1 << ", symmetry " << k
              << (echange ? ", colours exchanged" : "");
          EXPECT_GT(nombre, 0);
        }
    }
  EXPECT_GT(essais, 1000);
}

}  // namespace
}  // namespace moteur::essai
