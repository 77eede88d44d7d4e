// The capture, atari and ladder terms of a candidate stone, and the two-eye test that revives a
// dead chain. Every call is checked to give the board, the chain table and the dead map back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/termes/outils.h"

namespace moteur::essai {
namespace {

// White's three stones (10, 10)-(10, 12) in a black corridor, black's stone (10, 9) just played:
// their last liberty (10, 13) leads to a point with one liberty, so the extension is caught.
constexpr TPierre kCouloir[] = {{10, 10, 'O'}, {10, 11, 'O'}, {10, 12, 'O'}, {9, 10, 'X'},
                                {9, 11, 'X'},  {9, 12, 'X'},  {9, 13, 'X'},  {11, 10, 'X'},
                                {11, 11, 'X'}, {11, 12, 'X'}, {11, 13, 'X'}, {10, 9, 'X'}};
// The same corridor mirrored on the other side of (10, 9).
constexpr TPierre kCouloir2[] = {{10, 8, 'O'}, {10, 7, 'O'}, {10, 6, 'O'}, {9, 8, 'X'},
                                 {9, 7, 'X'},  {9, 6, 'X'},  {9, 5, 'X'},  {11, 8, 'X'},
                                 {11, 7, 'X'}, {11, 6, 'X'}, {11, 5, 'X'}};
// White stones that leave black's upper wall (9, 10)-(9, 13) one liberty, (10, 13): the white
// chain in atari could capture back.
constexpr TPierre kContrePrise[] = {{8, 10, 'O'}, {8, 11, 'O'}, {8, 12, 'O'},
                                    {8, 13, 'O'}, {9, 9, 'O'},  {9, 14, 'O'}};

std::string diagramme(std::initializer_list<std::vector<TPierre>> groupes,
                      std::initializer_list<TPierre> autres = {}) {
  std::string d;
  for (int32_t x = 1; x <= 19; ++x) {
    d += '\n';
    for (int32_t y = 1; y <= 19; ++y) {
      char c = '.';
      for (const auto& g : groupes)
        for (const TPierre& p : g)
          if (p.x == x && p.y == y) c = p.c;
      for (const TPierre& p : autres)
        if (p.x == x && p.y == y) c = p.c;
      d += c;
    }
  }
  return d;
}

std::vector<TPierre> couloir() { return {std::begin(kCouloir), std::end(kCouloir)}; }
std::vector<TPierre> couloir2() { return {std::begin(kCouloir2), std::end(kCouloir2)}; }
std::vector<TPierre> contreprise() { return {std::begin(kContrePrise), std::end(kContrePrise)}; }

template <typename F>
int32_t note(TPlateau goban, F terme) {
  const Instantane avant = Instantane::de(goban);
  int32_t score = 0;
  terme(goban, score);
  EXPECT_TRUE(Instantane::de(goban) == avant) << "the term changed the position";
  return score;
}

int32_t esca(const std::string& d, int32_t profondeur, uint8_t reference = noir) {
  const TPlateau goban = termes(d);
  return note(goban, [&](TPlateau& g, int32_t& s) {
    bonusesca(cartezero, g, s, reference, 0, profondeur, 10, 9);
  });
}

int32_t atari(const std::string& d, int32_t profondeur, int32_t x = 10, int32_t y = 9) {
  const TPlateau goban = termes(d);
  return note(goban, [&](TPlateau& g, int32_t& s) {
    bonusatarisanscontreprise(g, s, noir, 0, profondeur, x, y);
  });
}

TEST(TermesTactiques, LadderBonus) {
  const std::string un = diagramme({couloir()});
  EXPECT_EQ(esca(un, 1), 0);  // nothing at the root
  EXPECT_EQ(esca(un, 2), 3 * 7);
  EXPECT_EQ(esca(un, 3), 3 * 5);
  EXPECT_EQ(esca(un, 4), 3 * 3);
  EXPECT_EQ(esca(un, 6), 3 * 2);
  EXPECT_EQ(esca(un, 2, blanc), -3 * 7);
  // Two caught chains add up.
  EXPECT_EQ(esca(diagramme({couloir(), couloir2()}), 2), 2 * 3 * 7);
  // A counter-capture cancels it.
  EXPECT_EQ(esca(diagramme({couloir(), contreprise()}), 2), 0);
  // A chain already flagged dead at the node's depth is not counted.
  const TPlateau goban = termes(un);
  TCarte morts = cartezero;
  morts[indice(10, 10)] = 1;
  EXPECT_EQ(
      note(goban, [&](TPlateau& g, int32_t& s) { bonusesca(morts, g, s, noir, 0, 2, 10, 9); }), 0);
}

TEST(TermesTactiques, ALadderIsNotReadFromAChainTableOutOfStep) {
  // The table says white's stone is in atari; the board gives it three liberties. The chain is
  // left out (a debug build stops on it) instead of reading a ladder off the board.
  const TPlateau goban = termes(dessin(19, {{10, 10, 'O'}, {10, 9, 'X'}}));
  infochaines[indice(10, 10)].libertes = 1;
  const auto lecture = [&] {
    TPlateau g = goban;
    int32_t score = 0;
    bonusesca(cartezero, g, score, noir, 0, 2, 10, 9);
    return score;
  };
  EXPECT_DEBUG_DEATH(EXPECT_EQ(lecture(), 0), "");
}

TEST(TermesTactiques, AtariWithoutCounterCapture) {
  const std::string un = diagramme({couloir()});
  EXPECT_EQ(atari(un, 1), 5);
  EXPECT_EQ(atari(un, 2), 3);
  EXPECT_EQ(atari(un, 4), 2);
  EXPECT_EQ(atari(un, 5), 1);
  // Only the first chain counts.
  EXPECT_EQ(atari(diagramme({couloir(), couloir2()}), 1), 5);
  EXPECT_EQ(atari(diagramme({couloir(), contreprise()}), 1), 0);
  // On the first line: twice.
  EXPECT_EQ(atari(dessin(19, {{1, 10, 'O'}, {2, 10, 'X'}, {1, 9, 'X'}}), 1, 1, 9), 10);
}

TEST(TermesTactiques, OwnStonesOutOfAtari) {
  // Black (10, 10) alone: no black stone in atari now.
  const TPlateau goban = termes(dessin(19, {{10, 10, 'X'}}));
  const auto enatari = [&](int32_t profondeur, int32_t prises, int32_t avant, uint8_t ref) {
    return note(goban, [&](TPlateau& g, int32_t& s) {
      bonuspierresenatari(g, s, profondeur, prises, avant, 10, 10, noir, ref);
    });
  };
  EXPECT_EQ(enatari(1, 0, 0, noir), 0);      // none in atari before
  EXPECT_EQ(enatari(1, 0, 2, noir), 2 * 5);  // two saved at the root
  EXPECT_EQ(enatari(2, 0, 2, noir), 2 * 3);
  EXPECT_EQ(enatari(4, 3, 2, noir), 3 * 2);  // from depth 4: the stones captured
  EXPECT_EQ(enatari(5, 3, 0, noir), 3 * 1);
  EXPECT_EQ(enatari(1, 0, 2, blanc), -2 * 5);
  // Still as many in atari: nothing.
  const TPlateau deux = termes(dessin(19, {{10, 10, 'X'}, {1, 1, 'X'}, {1, 2, 'O'}}));
  EXPECT_EQ(note(deux, [&](TPlateau& g,
                           int32_t& s) { bonuspierresenatari(g, s, 1, 0, 1, 10, 10, noir, noir); }),
            0);
}

TEST(TermesTactiques, NewDeadStones) {
  const TPlateau goban = termes(dessin(19, {{10, 10, 'O'}, {10, 11, 'O'}, {3, 3, 'X'}}));
  TCarte avant = cartezero;
  const auto mortes = [&](int32_t profondeur, uint8_t joueur, const TCarte& m, const TCarte& mp) {
    return note(goban, [&](TPlateau& g, int32_t& s) {
      bonuspierresmortes(g, s, profondeur, joueur, noir, m, mp);
    });
  };
  pionsmorts[indice(10, 10)] = pionsmorts[indice(10, 11)] = 1;
  EXPECT_EQ(mortes(1, noir, avant, avant), 0);
  EXPECT_EQ(mortes(2, noir, avant, avant), 2 * 4);
  // The mover white: black's stones are looked at, and none is dead.
  EXPECT_EQ(mortes(2, blanc, avant, avant), 0);
  // Already dead at the parent: not new at depth 2.
  TCarte parent = cartezero;
  parent[indice(10, 10)] = 1;
  EXPECT_EQ(mortes(2, noir, avant, parent), 4);
  // Depth 3: a stone killed again after the parent flagged it counts 3.
  EXPECT_EQ(mortes(3, noir, avant, parent), 3 * (3 + 1));
  // Deeper, a stone the parent flagged and that lives now counts against: (10, 10) newly dead
  // (d = 1), (10, 11) revived (i = 1). Depth 3 ignores revivals, depth 4 gives d - 4 i, deeper
  // d / 2 - 3 i.
  pionsmorts[indice(10, 11)] = 0;
  TCarte revenue = cartezero;
  revenue[indice(10, 11)] = 1;
  EXPECT_EQ(mortes(3, noir, avant, revenue), 3 * 1);
  EXPECT_EQ(mortes(4, noir, avant, revenue), 1 - 4 * 1);
  EXPECT_EQ(mortes(5, noir, avant, revenue), 1 / 2 - 3 * 1);
  EXPECT_EQ(mortes(5, blanc, avant, revenue), 0);  // the mover's opponent is black: none
  pionsmorts = cartezero;
}

TEST(TermesTactiques, StonesTakenCountAsKilled) {
  // Black has just taken white's (4, 4) and (4, 5); white's (10, 10) and (10, 11) still stand.
  const TPlateau goban = termes(dessin(19, {{10, 10, 'O'}, {10, 11, 'O'}, {3, 3, 'X'}}));
  TListeCaptures prises;
  prises.vide();
  prises[1] = TCapture{4, 4, 0};
  prises[2] = TCapture{4, 5, 0};
  prises[0].x = 2;
  const auto mortes = [&](int32_t profondeur, const TCarte& m, const TCarte& mp) {
    return note(goban, [&](TPlateau& g, int32_t& s) {
      bonuspierresmortes(g, s, profondeur, noir, noir, m, mp, &prises);
    });
  };
  const TCarte avant = cartezero;
  pionsmorts = cartezero;
  // Two stones taken alive: as two killed on the board, 4 each at depth 2, 3 at depth 3.
  EXPECT_EQ(mortes(2, avant, avant), 2 * 4);
  EXPECT_EQ(mortes(3, avant, avant), 2 * 3);
  // With a stone left dead on the board too, both kinds add up.
  pionsmorts[indice(10, 10)] = 1;
  EXPECT_EQ(mortes(2, avant, avant), 3 * 4);
  pionsmorts = cartezero;
  // Stones already dead before the move were not killed by it.
  TCarte dejamortes = cartezero;
  dejamortes[indice(4, 4)] = dejamortes[indice(4, 5)] = 1;
  EXPECT_EQ(mortes(2, dejamortes, avant), 0);
  EXPECT_EQ(mortes(3, dejamortes, avant), 0);
  EXPECT_EQ(mortes(2, avant, dejamortes), 0);  // at depth 2, already dead at the parent
  // From depth 3 a stone dead at the parent, alive at the node and taken counts 3.
  EXPECT_EQ(mortes(3, avant, dejamortes), 3 * (3 + 3));
  // No capture list: the stones taken are not seen.
  EXPECT_EQ(note(goban, [&](TPlateau& g,
                            int32_t& s) { bonuspierresmortes(g, s, 2, noir, noir, avant, avant); }),
            0);
}

TEST(TermesTactiques, AFlaggedLowStoneTakesTheMalusWithoutAReading) {
  // Black's lone (2, 10) pressed against white's (3, 10).
  const TPlateau goban = termes(dessin(19, {{2, 10, 'X'}, {3, 10, 'O'}, {15, 15, 'O'}}));
  pionsmorts[indice(2, 10)] = 1;
  EXPECT_EQ(note(goban, [](TPlateau& g,
                           int32_t& s) { maluspierrebordprenable(g, 2, 10, s, noir, blanc); }),
            -10);
  pionsmorts = cartezero;
  // Far from the edge nothing applies.
  const TPlateau centre = termes(dessin(19, {{10, 10, 'X'}, {11, 10, 'O'}}));
  EXPECT_EQ(note(centre, [](TPlateau& g,
                            int32_t& s) { maluspierrebordprenable(g, 10, 10, s, noir, blanc); }),
            0);
}

TEST(TermesTactiques, TheFirstLineCrawlLeavesThePositionAsItWas) {
  const TPlateau goban = termes(dessin(19, {{1, 10, 'X'}, {2, 9, 'O'}, {2, 11, 'O'}}));
  note(goban, [](TPlateau& g, int32_t& s) { malusvoisinsprenables(s, g, 0, 1, 10, noir, blanc); });
  // A positive guard keeps the malus off.
  EXPECT_EQ(note(goban, [](TPlateau& g,
                           int32_t& s) { malusvoisinsprenables(s, g, 1, 1, 10, noir, blanc); }),
            0);
}

// Black's (1, 10) on the first line with two liberties, white's (1, 9) beside it, the territory
// maps neutral: black crawls from (1, 11) to the corner (k = 9 edge stones, each with its empty
// inner point: m = 18); white's block on (2, 10) keeps three liberties and is not captured.
int32_t rampe(std::initializer_list<TPierre> pierres) {
  const TPlateau goban = termes(dessin(19, pierres));
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  return note(goban,
              [](TPlateau& g, int32_t& s) { malusvoisinsprenables(s, g, 0, 1, 10, noir, blanc); });
}

TEST(TermesTactiques, TheFirstLineCrawlCostsFiveAPoint) {
  EXPECT_EQ(rampe({{1, 10, 'X'}, {1, 9, 'O'}}), -5 * 18);
  // A white stone on (1, 14) stops the crawl after (1, 11) to (1, 13): m = 6.
  EXPECT_EQ(rampe({{1, 10, 'X'}, {1, 9, 'O'}, {1, 14, 'O'}}), -5 * 6);
  // The edge points white owns stop the crawl without a malus.
  const TPlateau goban = termes(dessin(19, {{1, 10, 'X'}, {1, 9, 'O'}}));
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  carteterritoire[indice(1, 12)] = blanc;
  EXPECT_EQ(note(goban, [](TPlateau& g,
                           int32_t& s) { malusvoisinsprenables(s, g, 0, 1, 10, noir, blanc); }),
            0);
}

// A black group on the top edge with two eyes of two points, (1, 1)-(1, 2) and (1, 4)-(1, 5).
constexpr std::string_view kDeuxYeux = R"(
  ..X..XO..
  XXXXXXO..
  OOOOOOO..
  .........
  .........
  .........
  .........
  .........
  .........
)";

TEST(TermesTactiques, ADeadGroupWithTwoEyesComesBackToLife) {
  const TPlateau goban = termes(std::string(kDeuxYeux));
  comptageterritoiresansmorts(goban);
  // The eye space of black is read from the count made for white.
  EXPECT_TRUE(deuxyeuxaccessibles(goban, noir, 2, 2));
  carteyeuxstatut = cartezero;
  for (const int32_t y : {1, 2, 3, 4, 5, 6}) pionsmorts[indice(2, y)] = 1;
  for (const int32_t y : {3, 6}) pionsmorts[indice(1, y)] = 1;
  strategiecourante = 1;
  evaluationglobale = 1.5;
  // The mover is not the reference: nothing.
  pierremortedanslazone(0, 1, 0, 2, 2, goban, noir, blanc);
  EXPECT_NE(pionsmorts[indice(2, 2)], 0);
  pierremortedanslazone(0, 1, 0, 2, 2, goban, noir, noir);
  for (const int32_t y : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(pionsmorts[indice(2, y)], 0) << y;
  for (const int32_t y : {3, 6}) EXPECT_EQ(pionsmorts[indice(1, y)], 0) << y;
  pionsmorts = cartezero;
  strategiecourante = 2;
  evaluationglobale = 0.0;
}

TEST(TermesTactiques, ALoneDeadStoneInOwnTerritoryGetsItsEyeMark) {
  const TPlateau goban = termes(dessin(19, {{10, 10, 'O'}}));
  carteyeuxstatut = cartezero;
  pionsmorts[indice(10, 10)] = 1;
  carteterritoire[indice(10, 10)] = noir;
  pierremortedanslazone(1, 0, 0, 10, 10, goban, noir, noir);  // kept: nothing
  EXPECT_EQ(carteyeuxstatut[indice(10, 10)], 0);
  pierremortedanslazone(0, 0, 0, 10, 10, goban, noir, noir);
  EXPECT_EQ(carteyeuxstatut[indice(10, 10)], 1);
  carteyeuxstatut = cartezero;
  pionsmorts = cartezero;
  carteterritoire[indice(10, 10)] = vide;
}

}  // namespace
}  // namespace moteur::essai
