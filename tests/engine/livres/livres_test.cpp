// The opening books on small hand-made books: keys, the canonical symmetry and its ties, the
// corner-by-corner marking with its rotations, mirrors, shrinking and smaller boards, the
// whole-board lookup, and the loader's check of a book's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/moteur.h"

namespace moteur::essai {
namespace {

TPlateau plateauvide() {
  TPlateau p;
  p.fill(vide);
  return p;
}

// A book line: key, separator, continuation.
std::string ligne(const std::string& cle, const std::string& suite) {
  return cle + separateurlivre + suite;
}

std::string texte(const std::vector<std::string>& lignes) {
  std::string t;
  for (const auto& l : lignes) t += l + "\r\n";
  return t;
}

// The corner key of a frame, as the book generator makes it.
std::string cledecoin(const TPlateau& cadre) {
  TJoseki livre(19, 10);
  int32_t k = 0;
  std::string cle;
  livre.CodeDeCoin(cadre, k, cle);
  return cle;
}

TEST(CodesDePoint, EncodeAndDecodeBothColours) {
  EXPECT_EQ(codepoint(1, 1, noir), "!!");
  EXPECT_EQ(codepoint(19, 19, noir), "33");
  EXPECT_EQ(codepoint(1, 19, blanc), "3a");
  EXPECT_EQ(codepoint(19, 2, blanc), "\"s");
  int32_t x = 0, y = 0, c = 0;
  ASSERT_TRUE(decodepoint("3a", 0, x, y, c));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 19);
  EXPECT_EQ(c, blanc);
  // Codes of points beyond 1..19, or bytes the encoder never writes, do not decode.
  for (const char* mauvais : {" !", "! ", "4!", "!4", "!t", "!A", "a!", "\x80!", "!"})
    EXPECT_FALSE(decodepoint(mauvais, 0, x, y, c)) << mauvais;
}

// Shells around the high corner: the corner point, then (18,19), (18,18), (19,18), ...
TEST(CleDeCoin, ShellOrderAndCanonicalSymmetry) {
  TJoseki livre(19, 10);
  TPlateau cadre = plateauvide();
  cadre[indice(19, 19)] = noir;
  cadre[indice(18, 19)] = blanc;
  EXPECT_EQ(livre.CodeDePosition(cadre),
            "33"
            "3r");
  // Pushed towards the high corner, the white stone goes to (19, 18): the exchange of x and y
  // gives the larger sum of first coordinates.
  int32_t k = -1;
  std::string cle;
  livre.CodeDeCoin(cadre, k, cle);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(cle,
            "33"
            "2s");
  // The same corner stones seen from the low corner give the same key.
  TPlateau bas = plateauvide();
  bas[indice(1, 1)] = noir;
  bas[indice(2, 1)] = blanc;
  std::string cle2;
  livre.CodeDeCoin(bas, k, cle2);
  EXPECT_EQ(cle2, cle);
  EXPECT_EQ(livre.Taille, 19);
}

TEST(SymetrieCanonique, TiesGoToTheSmallerTextThenTheLowerSymmetry) {
  TFuseki livre(19);
  // Black (19, 18) and white (18, 19): symmetries 0 and 1 tie on both sums; 0 writes "3r23",
  // 1 writes "322s", the smaller text.
  TPlateau p = plateauvide();
  p[indice(19, 18)] = noir;
  p[indice(18, 19)] = blanc;
  EXPECT_EQ(livre.SymetrieCanonique(p), 1);
  // Both black: the texts are equal, the lower symmetry stays.
  p[indice(18, 19)] = noir;
  EXPECT_EQ(livre.SymetrieCanonique(p), 0);
  // A lone stone on the diagonal, and the empty board.
  EXPECT_EQ(livre.SymetrieCanonique(plateauvide()), 0);
  TPlateau q = plateauvide();
  q[indice(3, 3)] = blanc;
  EXPECT_EQ(livre.SymetrieCanonique(q), 4);  // (17, 17) under 4 and 5: equal texts, 4 kept
}

TEST(SymetriesDePosition, MirrorFlags) {
  TFuseki livre(19);
  EXPECT_EQ(livre.SymetriesDePosition(plateauvide()), 15);
  TPlateau centre = plateauvide();
  centre[indice(10, 10)] = noir;
  EXPECT_EQ(livre.SymetriesDePosition(centre), 15);
  TPlateau diagonale = plateauvide();
  diagonale[indice(4, 4)] = noir;
  EXPECT_EQ(livre.SymetriesDePosition(diagonale), 8);
  TPlateau antidiagonale = plateauvide();
  antidiagonale[indice(4, 16)] = noir;
  EXPECT_EQ(livre.SymetriesDePosition(antidiagonale), 4);
  TPlateau bord = plateauvide();
  bord[indice(10, 4)] = noir;  // on the middle line x = 10: unchanged under x -> 20 - x
  EXPECT_EQ(livre.SymetriesDePosition(bord), 1);
  TPlateau rien = plateauvide();
  rien[indice(3, 4)] = noir;
  EXPECT_EQ(livre.SymetriesDePosition(rien), 0);
}

// A corner book of two lines: the empty board plays the 3-4 point (16, 17) of the high corner,
// and a lone black 4-4 stone is approached at the knight's move (17, 14) by white.
std::vector<std::string> petitlivre() {
  TPlateau quatrequatre = plateauvide();
  quatrequatre[indice(16, 16)] = noir;
  return {ligne("", codepoint(16, 17, noir)),
          ligne(cledecoin(quatrequatre), codepoint(17, 14, blanc))};
}

std::unique_ptr<TJoseki> chargejoseki(const std::vector<std::string>& lignes) {
  auto livre = std::make_unique<TJoseki>(19, 10);
  std::string erreur;
  EXPECT_TRUE(livre->ChargeDepuisFlux(texte(lignes), &erreur)) << erreur;
  return livre;
}

struct Marque {
  int32_t x, y;
  uint8_t drapeaux;
};

void attendmarques(const TCarte& carte, int32_t taille, const std::vector<Marque>& attendues) {
  TCarte voulue{};
  for (const Marque& m : attendues) voulue[indice(m.x, m.y)] = m.drapeaux;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y)
      EXPECT_EQ(carte[indice(x, y)], x <= taille && y <= taille ? voulue[indice(x, y)] : 0)
          << "(" << x << ", " << y << ")";
}

TEST(LivreJoseki, EmptyBoardMarksTheFirstMovesInEveryCornerForBothColours) {
  TJoseki livre(19, 10);
  std::string erreur;
  ASSERT_TRUE(livre.ChargeDepuisFlux(texte(petitlivre()), &erreur)) << erreur;
  TCarte carte;
  carte.fill(0xEE);
  int32_t nombre = -1;
  livre.MarquerCoupsDuLivre(blanc, 19, plateauvide(), carte, nombre);
  // The two 3-4 points of each corner (the book's move and its image across the corner's
  // diagonal), found for the position and for its colour-exchanged copy: 0x01 and 0x02.
  attendmarques(carte, 19,
                {{4, 3, 0x83},
                 {3, 4, 0x83},  // corner 1
                 {17, 4, 0x43},
                 {16, 3, 0x43},  // corner 2
                 {16, 17, 0x23},
                 {17, 16, 0x23},  // corner 3
                 {3, 16, 0x13},
                 {4, 17, 0x13}});  // corner 4
  EXPECT_EQ(nombre, 8);
}

TEST(LivreJoseki, ThirteenBoardShiftsTheMovesBySix) {
  const auto tenu = chargejoseki(petitlivre());
  TJoseki& livre = *tenu;
  TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(noir, 13, plateauvide(), carte, nombre);
  EXPECT_EQ(livre.TailleCoin, 7);
  attendmarques(carte, 13,
                {{4, 3, 0x83},
                 {3, 4, 0x83},
                 {11, 4, 0x43},
                 {10, 3, 0x43},
                 {10, 11, 0x23},
                 {11, 10, 0x23},
                 {3, 10, 0x13},
                 {4, 11, 0x13}});
  // A black 4-4 stone in corner 1 of the 13 x 13 board: the white approach at the knight's
  // move, on both sides of the diagonal; the stone itself carries the corner bit only. The
  // other corners still get their first moves.
  TPlateau p = plateauvide();
  p[indice(4, 4)] = noir;
  livre.MarquerCoupsDuLivre(noir, 13, p, carte, nombre);
  EXPECT_EQ(carte[indice(4, 4)], 0x80);
  EXPECT_EQ(carte[indice(3, 6)], 0x82);
  EXPECT_EQ(carte[indice(6, 3)], 0x82);
  EXPECT_EQ(carte[indice(10, 11)], 0x23);
  EXPECT_EQ(livre.Taille, 13);
}

TEST(LivreJoseki, EveryCornerAndColourFindsTheBookMove) {
  const auto tenu = chargejoseki(petitlivre());
  TJoseki& livre = *tenu;
  // The lone 4-4 stone in each corner, for black and then as a white stone: the white
  // approach is a move of the other colour for black and of the colour asked for as white.
  const struct {
    int32_t x, y, ax, ay, bx, by;
    uint8_t coin;
  } coins[] = {{4, 4, 3, 6, 6, 3, 0x80},
               {16, 4, 17, 6, 14, 3, 0x40},
               {16, 16, 17, 14, 14, 17, 0x20},
               {4, 16, 3, 14, 6, 17, 0x10}};
  for (const auto& c : coins)
    for (const uint8_t pierre : {noir, blanc}) {
      TPlateau p = plateauvide();
      p[indice(c.x, c.y)] = pierre;
      TCarte carte;
      int32_t nombre = 0;
      livre.MarquerCoupsDuLivre(noir, 19, p, carte, nombre);
      const uint8_t attendu = c.coin | (pierre == noir ? 0x02 : 0x01);
      EXPECT_EQ(carte[indice(c.ax, c.ay)], attendu)
          << c.x << "," << c.y << " stone " << int(pierre);
      EXPECT_EQ(carte[indice(c.bx, c.by)], attendu)
          << c.x << "," << c.y << " stone " << int(pierre);
      EXPECT_EQ(carte[indice(c.x, c.y)], c.coin);
    }
}

// A black 4-4 stone at (16, 16) with a white stone on the tenth line at (10, 15): the 10 x 10
// region is not in the book, its 9 x 9 sub-region is. The approach is marked as a catch-up
// move; the shrunk search's continuation is marked for both colours, and the stones of the
// 9 x 9 region carry the corner bit, the one outside it nothing from this corner.
TEST(LivreJoseki, PositionKnownInASmallerRegionMarksCatchUpMoves) {
  const auto tenu = chargejoseki(petitlivre());
  TJoseki& livre = *tenu;
  TPlateau p = plateauvide();
  p[indice(16, 16)] = noir;
  p[indice(10, 15)] = blanc;
  TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(noir, 19, p, carte, nombre);
  EXPECT_EQ(carte[indice(17, 14)], 0x20 | 0x04 | 0x02 | 0x01);
  EXPECT_EQ(carte[indice(14, 17)], 0x20 | 0x04 | 0x02 | 0x01);
  EXPECT_EQ(carte[indice(16, 16)], 0x20);
  EXPECT_EQ(carte[indice(10, 15)] & 0x20, 0);
}

// An empty continuation is found but counts as not found: the search shrinks, and the stones
// of the full region are not marked.
TEST(LivreJoseki, LineWithAnEmptyContinuationCountsAsNotFound) {
  TPlateau grand = plateauvide();
  grand[indice(16, 16)] = noir;
  grand[indice(10, 15)] = blanc;
  std::vector<std::string> lignes = petitlivre();
  lignes.push_back(ligne(cledecoin(grand), ""));
  std::sort(lignes.begin(), lignes.end(), [](const std::string& a, const std::string& b) {
    return TFuseki::CleDeLigne(a) < TFuseki::CleDeLigne(b);
  });
  const auto tenu = chargejoseki(lignes);
  TJoseki& livre = *tenu;
  TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(noir, 19, grand, carte, nombre);
  EXPECT_EQ(carte[indice(17, 14)], 0x20 | 0x04 | 0x02 | 0x01);
  EXPECT_EQ(carte[indice(10, 15)] & 0x20, 0);
}

// Only empty points receive moves: a book move on a stone is not marked.
TEST(LivreJoseki, OccupiedPointsGetNoMove) {
  const auto tenu = chargejoseki(petitlivre());
  TJoseki& livre = *tenu;
  TPlateau p = plateauvide();
  p[indice(16, 16)] = noir;
  p[indice(17, 14)] = noir;  // unknown; the 5 x 5 region sees the 4-4 stone alone and offers
                             // (17, 14), which is taken
  p[indice(3, 4)] = blanc;   // corner 1: unknown position
  TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(noir, 19, p, carte, nombre);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y)
      if (p[indice(x, y)] != vide) {
        EXPECT_EQ(carte[indice(x, y)] & 0x0F, 0) << x << "," << y;
      }
  int32_t compte = 0;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) compte += carte[indice(x, y)] != 0 && p[indice(x, y)] == vide;
  EXPECT_EQ(nombre, compte);
}

TEST(LivreFuseki, MarksTheColoursMovesAndTheirMirrorImages) {
  TFuseki livre(19);
  TPlateau un = plateauvide();
  un[indice(16, 16)] = noir;
  const int32_t k = livre.SymetrieCanonique(un);
  std::vector<std::string> lignes = {
      ligne("", codepoint(16, 16, noir)),
      ligne(livre.CodeSymetrique(k), codepoint(4, 16, blanc) + codepoint(17, 4, noir))};
  std::string erreur;
  ASSERT_TRUE(livre.ChargeDepuisFlux(texte(lignes), &erreur)) << erreur;
  TCarte carte;
  int32_t nombre = 0;
  // Empty board: black's first move and its three mirror images.
  livre.MarquerCoupsDuLivre(noir, 19, plateauvide(), carte, nombre);
  EXPECT_EQ(nombre, 4);
  for (const auto& [x, y] : {std::pair{16, 16}, {4, 16}, {16, 4}, {4, 4}})
    EXPECT_EQ(carte[indice(x, y)], 1);
  // After black's 4-4 stone at (4, 4): white's book reply at the opposite corner's star point,
  // asked as white; the position is symmetric across the diagonal only.
  TPlateau p = plateauvide();
  p[indice(4, 4)] = noir;
  livre.MarquerCoupsDuLivre(blanc, 19, p, carte, nombre);
  int32_t marques = 0;
  for (uint8_t v : carte) marques += v;
  EXPECT_EQ(carte[indice(16, 4)], 1);
  EXPECT_EQ(carte[indice(4, 16)], 1);
  EXPECT_EQ(marques, 2);
  EXPECT_EQ(nombre, 2);
  // Asked as black the same position marks black's own book move, (3, 16) in this orientation
  // and its diagonal image (16, 3).
  livre.MarquerCoupsDuLivre(noir, 19, p, carte, nombre);
  EXPECT_EQ(carte[indice(3, 16)], 1);
  EXPECT_EQ(carte[indice(16, 3)], 1);
  EXPECT_EQ(nombre, 2);
}

// A continuation that a smaller book turns into a point off the board is dropped; it used to
// be written outside the map.
TEST(LivreFuseki, MovesOffTheBoardAreDropped) {
  TFuseki livre(9);
  TPlateau p = plateauvide();
  p[indice(2, 2)] = noir;  // pushed to the high corner (8, 8) by symmetry 4
  const int32_t k = livre.SymetrieCanonique(p);
  ASSERT_EQ(k, 4);
  std::string erreur;
  ASSERT_TRUE(livre.ChargeDepuisFlux(
      texte({ligne("", ""),
             ligne(livre.CodeSymetrique(k), codepoint(19, 19, blanc) + codepoint(7, 7, blanc))}),
      &erreur))
      << erreur;
  TCarte carte;
  int32_t nombre = 0;
  livre.MarquerCoupsDuLivre(blanc, 9, p, carte, nombre);
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(carte[indice(3, 3)], 1);
  int32_t marques = 0;
  for (uint8_t v : carte) marques += v;
  EXPECT_EQ(marques, 1);
}

// ---------------------------------------------------------------------------
// Loading.

TEST(ChargeLivre, LineEndsOfEveryKindAndALastLineWithoutOne) {
  const std::string a = ligne("", codepoint(16, 16, noir));
  TPlateau un = plateauvide();
  un[indice(16, 16)] = noir;
  const std::string b = ligne(cledecoin(un), codepoint(17, 14, blanc));
  for (const std::string& t :
       {a + "\r\n" + b + "\r\n", a + "\n" + b, a + "\r" + b + "\r", a + "\r\n" + b}) {
    TJoseki livre(19, 10);
    std::string erreur;
    ASSERT_TRUE(livre.ChargeDepuisFlux(t, &erreur)) << erreur;
    EXPECT_EQ(livre.Lignes.size(), 2u);
  }
  // A first line without the separator has the empty key.
  TJoseki livre(19, 10);
  ASSERT_TRUE(livre.ChargeDepuisFlux(codepoint(16, 16, noir) + "\r\n" + b + "\r\n"));
  livre.ChercheSuite("");
  ASSERT_EQ(livre.Coups.size(), 1u);
  EXPECT_EQ(livre.Coups[0].X, 16);
}

struct LivreMalForme {
  const char* nom;
  std::string texte;
};

std::vector<LivreMalForme> livresmalformes() {
  const std::string vide = ligne("", codepoint(16, 16, noir));
  const std::string b = ligne(codepoint(19, 19, noir), codepoint(17, 17, blanc));
  const std::string c =
      ligne(codepoint(19, 19, noir) + codepoint(18, 18, blanc), codepoint(17, 17, blanc));
  return {
      {"no line at all", ""},
      {"only line ends", "\r\n\r\n"},
      {"no line of the empty position", b + "\r\n" + c + "\r\n"},
      {"empty position not first", b + "\r\n" + vide + "\r\n"},
      {"two lines of the empty position", vide + "\r\n" + vide + "\r\n" + b + "\r\n"},
      {"an empty line among the others", vide + "\r\n" + b + "\r\n\r\n" + c + "\r\n"},
      {"keys out of order", vide + "\r\n" + c + "\r\n" + b + "\r\n"},
      {"a key twice", vide + "\r\n" + b + "\r\n" + b + "\r\n"},
      {"key of odd length", vide + "\r\n" + ligne("33!", "") + "\r\n"},
      {"continuation of odd length", vide + "\r\n" + ligne("33", "11!") + "\r\n"},
      {"point 0", vide + "\r\n" + ligne(" 3", "") + "\r\n"},
      {"point 20", vide + "\r\n" + ligne("43", "") + "\r\n"},
      {"upper-case colour byte", vide + "\r\n" + ligne("3A", "") + "\r\n"},
      {"second separator",
       vide + "\r\n" + ligne("33", std::string("11") + separateurlivre + "11") + "\r\n"},
      {"a zero byte", vide + "\r\n" + ligne("33", std::string("1\0", 2)) + "\r\n"},
      {"text, not a book", "JOSEKI\r\nbook\r\n"},
  };
}

TEST(ChargeLivre, MalformedBooksAreRefusedWithAReasonAndLeaveAnEmptyBook) {
  for (const LivreMalForme& cas : livresmalformes()) {
    const auto tenu = chargejoseki(petitlivre());
    TJoseki& livre = *tenu;
    std::string erreur;
    EXPECT_FALSE(livre.ChargeDepuisFlux(cas.texte, &erreur)) << cas.nom;
    EXPECT_FALSE(erreur.empty()) << cas.nom;
    EXPECT_TRUE(livre.Lignes.empty()) << cas.nom;
    // The empty book marks nothing, not even on the empty board.
    TCarte carte;
    carte.fill(1);
    int32_t nombre = -1;
    livre.MarquerCoupsDuLivre(noir, 19, plateauvide(), carte, nombre);
    EXPECT_EQ(nombre, 0) << cas.nom;
    EXPECT_EQ(carte, TCarte{}) << cas.nom;
  }
}

TEST(ChargeLivre, TheReasonNamesTheLine) {
  std::string erreur;
  TFuseki livre(19);
  const std::string vide = ligne("", "");
  EXPECT_FALSE(livre.ChargeDepuisFlux(vide + "\n" + ligne("33", "") + "\n" + ligne("22", "") + "\n",
                                      &erreur));
  EXPECT_NE(erreur.find("line 3"), std::string::npos) << erreur;
}

}  // namespace
}  // namespace moteur::essai
