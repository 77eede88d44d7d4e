// The candidate lists of the move search: the ko point never stays in, a long list reads only
// the urgent chains, a ladder-caught extension is dropped, the rankings need two points, the
// refutation moved to the front, and no list takes more than it holds.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

bool contient(TListe liste, int x, int y) { return positiondansliste(liste, x, y) != 0; }

// Black's (2, 3) has just taken a white stone on (2, 2): the black stone is in atari, and its
// only liberty (2, 2) is the ko point white may not retake.
constexpr std::string_view kKo = R"(
  .XO......
  X.XO.....
  .XO......
  .........
  .........
  .........
  .........
  .........
  .........
)";

TEST(Candidats, TheKoPointIsNeverLeftInAList) {
  for (const bool dejaliste : {false, true}) {
    TPlateau goban = position(kKo);
    TListeNoeud liste;
    liste.vide();
    if (dejaliste) liste.ajoute(2, 2);
    TCarte travail;
    candidatsderniercoups(cartezero, travail, goban, liste, blanc, 2, 3, 1, 3, TPoint{2, 2});
    EXPECT_FALSE(contient(liste, 2, 2)) << "root, listed before: " << dejaliste;
    EXPECT_GT(liste.nombre(), 0);

    TListeNoeud profonde;
    profonde.vide();
    if (dejaliste) profonde.ajoute(2, 2);
    zonecoupsjoues = carteuns;
    testtue(0, cartezero, travail, goban, goban, profonde, blanc, 2, 3, 1, 3, TPoint{2, 2});
    EXPECT_FALSE(contient(profonde, 2, 2)) << "deeper, listed before: " << dejaliste;
  }
}

// A black chain with two liberties far from the last moves (9, 9) and (9, 8).
constexpr std::string_view kDeuxLibertes = R"(
  .........
  .OXO.....
  .........
  .........
  .........
  .........
  .........
  .........
  .......XO
)";

TEST(Candidats, ALongRootListReadsOnlyTheUrgentChains) {
  TPlateau goban = position(kDeuxLibertes);
  TCarte travail;
  TListeNoeud courte;
  courte.vide();
  candidatsderniercoups(cartezero, travail, goban, courte, blanc, 9, 9, 9, 8, TPoint{});
  EXPECT_TRUE(contient(courte, 1, 3));  // the two liberties of (2, 3)
  EXPECT_TRUE(contient(courte, 3, 3));

  TListeNoeud longue;
  longue.vide();
  for (int y = 1; y <= 8; ++y) {
    longue.ajoute(6, y);
    longue.ajoute(7, y);
  }
  ASSERT_EQ(longue.nombre(), 16);
  candidatsderniercoups(cartezero, travail, goban, longue, blanc, 9, 9, 9, 8, TPoint{});
  EXPECT_FALSE(contient(longue, 1, 3));
  EXPECT_FALSE(contient(longue, 3, 3));
}

// Black's (3, 3) is in atari; its extension (3, 4) runs into a ladder toward the lower right.
constexpr std::string_view kEchelle = R"(
  .........
  ..OO.....
  .OX......
  ..O......
  .........
  .........
  .........
  .........
  .........
)";

TEST(Candidats, AnExtensionCaughtInALadderIsDropped) {
  struct TCas {
    const char* nom;
    bool casseur;    // a black stone on the ladder's path
    bool dejaliste;  // the caller listed the extension
    bool attendu;
  } cas[] = {
      {"caught", false, false, false},
      {"caught, but listed by the caller", false, true, true},
      {"a breaker lets it out", true, false, true},
  };
  for (const TCas& c : cas) {
    TPlateau p = tessaro::test::boardFromDiagram(kEchelle);
    if (c.casseur) p[indice(7, 8)] = noir;
    prepare(9, &p);
    TPlateau goban = gobancourant;
    TListeNoeud liste;
    liste.vide();
    if (c.dejaliste) liste.ajoute(3, 4);
    TCarte travail;
    candidatsderniercoups(cartezero, travail, goban, liste, noir, 4, 3, 3, 2, TPoint{});
    EXPECT_EQ(contient(liste, 3, 4), c.attendu) << c.nom;
  }
}

TEST(Candidats, TheRankingsNeedTwoPointsThatScore) {
  TPlateau goban = position(kDeuxLibertes);
  TCarteEntiers flou = cartenulleentiers, separation = cartenulleentiers;
  TCarte faiblesse = cartezero, evite = carteuns, defense = cartezero;
  faiblesse[indice(5, 5)] = 3;
  faiblesse[indice(6, 6)] = 2;
  evite[indice(5, 5)] = 0;  // one point only may be tried
  strategiecourante = 2;
  TListeNoeud liste;
  liste.vide();
  completecandidats(evite, 5, noir, blanc, goban, liste, separation, flou, defense, defense,
                    faiblesse);
  EXPECT_EQ(liste.nombre(), 0);
  evite[indice(6, 6)] = 0;
  completecandidats(evite, 5, noir, blanc, goban, liste, separation, flou, defense, defense,
                    faiblesse);
  ASSERT_EQ(liste.nombre(), 2);
  EXPECT_EQ(liste[1], (TPoint{5, 5}));
  EXPECT_EQ(liste[2], (TPoint{6, 6}));

  // Every empty point but one already listed: nothing is ranked.
  TListeCoords<300> joueur;
  joueur.vide();
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (goban[indice(x, y)] == vide && !(x == 5 && y == 5)) joueur.ajoute(x, y);
  const int avant = joueur.nombre();
  ajoutemeilleursvides(2, 3, goban, joueur, separation, flou, defense, faiblesse);
  EXPECT_EQ(joueur.nombre(), avant);
  joueur.vide();
  ajoutemeilleursvides(2, 3, goban, joueur, separation, flou, defense, faiblesse);
  EXPECT_EQ(joueur.nombre(), 2);  // the two weak points; no second ranking scores
}

TEST(Candidats, AFullListTakesNothingMore) {
  TPlateau goban = position(kDeuxLibertes);
  TCarteEntiers flou = cartenulleentiers;
  for (int32_t& v : flou) v = 5;
  TCarte zero = cartezero;
  TListeCoords<4> petite;
  petite.vide();
  petite.e[4] = TPoint{77, 77};  // the last slot, written only by a fourth append
  completecandidats(zero, 50, noir, blanc, goban, petite, cartenulleentiers, flou, zero, zero,
                    zero);
  EXPECT_EQ(petite.nombre(), 4);
  ajoutemeilleursvides(10, 10, goban, petite, cartenulleentiers, flou, zero, zero);
  EXPECT_EQ(petite.nombre(), 4);
  TListeCoords<2> deux;
  deux.vide();
  ajoutecandidatsinvasion(flou, flou, noir, blanc, deux, goban);
  EXPECT_LE(deux.nombre(), 2);
}

TEST(Candidats, ThePassFindsRoomInAFullList) {
  TListeCoords<3> liste;
  liste.vide();
  for (int32_t y = 1; y <= 3; ++y) liste.ajoute(1, y);
  ajoutepasse(liste);
  ASSERT_EQ(liste.nombre(), 3);
  EXPECT_EQ(liste[1], (TPoint{1, 1}));
  EXPECT_EQ(liste[2], (TPoint{1, 2}));
  EXPECT_EQ(liste[3], (TPoint{0, 0}));
  TListeCoords<3> courte;
  courte.vide();
  courte.ajoute(2, 2);
  ajoutepasse(courte);
  ASSERT_EQ(courte.nombre(), 2);
  EXPECT_EQ(courte[2], (TPoint{0, 0}));
}

TEST(Candidats, TheRefutationOfAnotherDepthMovesToTheFront) {
  TPlateau goban = position(kDeuxLibertes);
  std::array<TPoint, profondeursrecherche> meilleurs{};
  meilleurs[2] = TPoint{5, 5};
  const auto liste = [] {
    TListeNoeud l;
    l.vide();
    for (const TPoint p : {TPoint{4, 4}, TPoint{6, 6}, TPoint{5, 5}}) l.ajoute(p.x, p.y);
    return l;
  };
  TCarte listes = cartezero;
  for (const TPoint p : {TPoint{4, 4}, TPoint{6, 6}, TPoint{5, 5}}) listes[indice(p.x, p.y)] = 1;

  TListeNoeud l = liste();
  remontecoupdunautreniveau(listes, goban, meilleurs, l, 2, 1);
  EXPECT_EQ(l[1], (TPoint{5, 5}));

  l = liste();
  remontecoupdunautreniveau(listes, goban, meilleurs, l, 1, 1);
  EXPECT_EQ(l[1], (TPoint{4, 4})) << "nothing moves at the root";

  l = liste();
  listes[indice(5, 5)] = 2;  // already tried
  remontecoupdunautreniveau(listes, goban, meilleurs, l, 2, 1);
  EXPECT_EQ(l[1], (TPoint{4, 4})) << "a move already tried stays";
}

TEST(Candidats, TheEndGameFilterKeepsTheHeadAndTheLifeAndDeathPoints) {
  TPlateau goban = position(kDeuxLibertes);
  carteterritoire.fill(vide);
  carteterritoire[indice(6, 6)] = noir;
  carteterritoire[indice(7, 7)] = noir;
  TCarte vieordi = cartezero, viejoueur = cartezero, evite = cartezero;
  viejoueur[indice(7, 7)] = 1;
  evite[indice(8, 8)] = 1;
  TListeNoeud l;
  l.vide();
  for (const TPoint p : {TPoint{6, 6}, TPoint{5, 5}, TPoint{6, 6}, TPoint{7, 7}, TPoint{8, 8}})
    l.ajoute(p.x, p.y);
  retirecoupsdanslazone(noir, 1, vieordi, viejoueur, evite, l, goban);
  ASSERT_EQ(l.nombre(), 3);
  EXPECT_EQ(l[1], (TPoint{6, 6}));  // kept: within the head
  EXPECT_EQ(l[2], (TPoint{5, 5}));
  EXPECT_EQ(l[3], (TPoint{7, 7}));  // kept: the player's life-and-death mark
}

}  // namespace
}  // namespace moteur::essai
