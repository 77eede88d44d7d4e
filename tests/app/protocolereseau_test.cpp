// The line protocol's checks, without a window or a socket: every kind of line a peer can
// send, in every state of the game, and the settings line and chat as they go out.

#include "app/protocolereseau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/regles.h"

namespace tessaro {
namespace {

using namespace std::string_literals;

// Texts as "T<n>", so that a test sees which text a line uses.
class TTextesNumerotes : public TSourceTextes {
 public:
  std::u16string Text(int32_t n) override {
    const std::string t = "T" + std::to_string(n);
    return std::u16string(t.begin(), t.end());
  }
};

// A game under way on the creating side, the peer (white) to move.
TEtatReseau CreateurTourDuPair() {
  TEtatReseau e;
  e.Createur = true;
  e.PartieCommencee = true;
  e.Trait = moteur::blanc;
  e.CouleurAdversaire = moteur::blanc;
  return e;
}

// A joining side waiting for the creator's settings.
TEtatReseau JoueurEnAttente() {
  TEtatReseau e;
  e.Createur = false;
  e.PartieCommencee = false;
  e.Trait = personne;
  e.Base.Opponent = adversaireReseau;
  e.Base.NetWorkCreate = false;
  e.Base.Level = 4;
  e.Base.HostJoin = u"10.1.2.3";
  return e;
}

// The joiner's settings with the nine fields of a settings line, one colour last.
TConfig2 Reglages(const TConfig2& base, int32_t game, int32_t size, bool begin, const char* komi,
                  uint8_t rule, int32_t handicap, bool crosscut, int32_t type, bool oneColour) {
  TConfig2 c = base;
  c.Game = game;
  c.Size = size;
  c.Begin = begin;
  c.Komi = komi;
  c.Rule = rule;
  c.Handicap = handicap;
  c.Crosscut = crosscut;
  c.CrosscutType = type;
  c.OneColor = oneColour;
  return c;
}

TEST(LigneSansFin, CutsTheLineFeedThenACarriageReturnAndNothingElse) {
  const struct {
    std::string brute, ligne;
  } cas[] = {
      {"abc\r\n", "abc"}, {"abc\n", "abc"}, {"\n", ""},
      {"\r\n", ""},       {"", ""},         {"a\r\r\n", "a\r"},
      {"abc", "abc"},     {"abc\r", "abc"}, {"a\0b\r\n"s, "a\0b"s},
      {"\0\n"s, "\0"s},   {"\r", ""},       {"x\n\n", "x\n"},
  };
  for (const auto& c : cas) EXPECT_EQ(LigneSansFin(c.brute), c.ligne) << c.brute;
}

TEST(LitEntierReseau, TakesDigitsThatFit32BitsOnly) {
  const struct {
    const char* texte;
    bool lu;
    int32_t valeur;
  } cas[] = {{"0", true, 0},           {"19", true, 19},
             {"007", true, 7},         {"2147483647", true, 2147483647},
             {"2147483648", false, 0}, {"99999999999", false, 0},
             {"-1", false, 0},         {"+1", false, 0},
             {"", false, 0},           {"1x", false, 0},
             {" 1", false, 0},         {"0x10", false, 0},
             {"1.0", false, 0}};
  for (const auto& c : cas) {
    int32_t v = -5;
    EXPECT_EQ(LitEntierReseau(c.texte, v), c.lu) << c.texte;
    EXPECT_EQ(v, c.lu ? c.valeur : -5) << c.texte;
  }
}

TEST(AnalyseLigne, AMoveLineIsPlayedOnlyWhenItIsAPointAndThePeersTurnInAGameUnderWay) {
  TEtatReseau tourDuPair = CreateurTourDuPair();
  TEtatReseau tourLocal = tourDuPair;
  tourLocal.Trait = moteur::noir;
  TEtatReseau finie = tourDuPair;
  finie.Trait = personne;
  const TEtatReseau avant = JoueurEnAttente();
  const struct {
    const char* nom;
    std::string ligne;
    TEtatReseau etat;
    TGenreLigne genre;
    int32_t texte, x, y;
  } cas[] = {
      {"a point", "#!play 3 4\r\n", tourDuPair, TGenreLigne::Coup, 0, 3, 4},
      {"a pass", "#!play 0 0\r\n", tourDuPair, TGenreLigne::Coup, 0, 0, 0},
      {"LF only", "#!play 3 4\n", tourDuPair, TGenreLigne::Coup, 0, 3, 4},
      {"extra spaces", "#!play  3   4 \r\n", tourDuPair, TGenreLigne::Coup, 0, 3, 4},
      // Off the board is for the rules to refuse: the line itself is a point.
      {"off the board", "#!play 99 1\r\n", tourDuPair, TGenreLigne::Coup, 0, 99, 1},
      {"negative", "#!play 99 -1\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0, 0},
      {"letters", "#!play a b\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0, 0},
      {"overflow", "#!play 99999999999 1\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible,
       0, 0},
      {"one word", "#!play 3\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0, 0},
      {"no word", "#!play\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0, 0},
      {"three words", "#!play 3 4 5\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0, 0},
      {"a NUL in a number", "#!play 3\0 4\r\n"s, tourDuPair, TGenreLigne::Refus, texteCoupIllisible,
       0, 0},
      {"a tab between", "#!play 3\t4\r\n", tourDuPair, TGenreLigne::Refus, texteCoupIllisible, 0,
       0},
      {"before the game", "#!play 3 4\r\n", avant, TGenreLigne::Refus, texteCoupAvantPartie, 0, 0},
      {"out of turn", "#!play 3 4\r\n", tourLocal, TGenreLigne::Refus, texteCoupHorsTour, 0, 0},
      {"after the end", "#!play 3 4\r\n", finie, TGenreLigne::Refus, texteCoupApresFin, 0, 0},
  };
  for (const auto& c : cas) {
    const TDecisionLigne d = AnalyseLigne(c.ligne, c.etat);
    EXPECT_EQ(d.Genre, c.genre) << c.nom;
    EXPECT_EQ(d.Texte, c.texte) << c.nom;
    if (c.genre == TGenreLigne::Coup) {
      EXPECT_EQ(d.X, c.x) << c.nom;
      EXPECT_EQ(d.Y, c.y) << c.nom;
    }
    EXPECT_EQ(d.Ligne, LigneSansFin(c.ligne)) << c.nom;
  }
}

TEST(AnalyseLigne, TheJoinerTakesTheCreatorsSettingsOverItsOwn) {
  const TEtatReseau etat = JoueurEnAttente();
  // Go 9x9, the joiner begins, komi 6.5, Chinese rule, 2 stones, no crosscut.
  TDecisionLigne d = AnalyseLigne("#!conf 0 9 1 6.5 1 2 0 0 0 \r\n", etat);
  ASSERT_EQ(d.Genre, TGenreLigne::Configuration);
  EXPECT_EQ(d.Config, Reglages(etat.Base, jeuGo, 9, true, "6.5", regleChinoise, 2, false, 0, false));

  // The Atari Go line of the settings' description: 7x7, the joiner begins, crosscut type 1.
  d = AnalyseLigne("#!conf 1 7 1 5.5 0 0 1 1 0 ", etat);
  ASSERT_EQ(d.Genre, TGenreLigne::Configuration);
  EXPECT_EQ(d.Config.Game, jeuAtariGo);
  EXPECT_EQ(d.Config.Size, 7);
  EXPECT_TRUE(d.Config.Begin);
  EXPECT_TRUE(d.Config.Crosscut);
  EXPECT_EQ(d.Config.CrosscutType, 1);
  EXPECT_FALSE(d.Config.OneColor);
  // What the joiner chose itself stays: its level, its side of the connection, its address.
  EXPECT_EQ(d.Config.Level, 4);
  EXPECT_FALSE(d.Config.NetWorkCreate);
  EXPECT_EQ(d.Config.HostJoin, u"10.1.2.3");
  EXPECT_EQ(d.Config.Opponent, adversaireReseau);
}

// Each word is read as the creator writes it: a yes-or-no word by "0" (or "1") or not, so any
// number is taken; the komi as any decimal text, which the game start keeps its komi for.
TEST(AnalyseLigne, ASettingsWordIsTakenWhenItIsANumberWhateverItsValue) {
  const TEtatReseau etat = JoueurEnAttente();
  const TConfig2 go9 =
      Reglages(etat.Base, jeuGo, 9, true, "5.5", regleJaponaise, 0, false, 0, false);
  const struct {
    const char* ligne;
    void (*change)(TConfig2&);
  } cas[] = {
      {"#!conf 0 9 1 5.5 0 0 0 0 0 ", [](TConfig2&) {}},
      {"#!conf 2 9 1 5.5 0 0 0 0 0 ", [](TConfig2& c) { c.Game = jeuAtariGo; }},
      {"#!conf 00 9 1 5.5 0 0 0 0 0 ", [](TConfig2& c) { c.Game = jeuAtariGo; }},
      {"#!conf 0 9 0 5.5 0 0 0 0 0 ", [](TConfig2& c) { c.Begin = false; }},
      {"#!conf 0 9 2 5.5 0 0 0 0 0 ", [](TConfig2&) {}},
      {"#!conf 0 9 00 5.5 0 0 0 0 0 ", [](TConfig2&) {}},
      {"#!conf 0 9 1 5,5 0 0 0 0 0 ", [](TConfig2& c) { c.Komi = "5,5"; }},
      {"#!conf 0 9 1 7.5 0 0 0 0 0 ", [](TConfig2& c) { c.Komi = "7.5"; }},
      {"#!conf 0 9 1 - 0 0 0 0 0 ", [](TConfig2& c) { c.Komi = "-"; }},
      {"#!conf 0 9 1 5.5 1 0 0 0 0 ", [](TConfig2& c) { c.Rule = regleChinoise; }},
      {"#!conf 0 9 1 5.5 2 0 0 0 0 ", [](TConfig2& c) { c.Rule = regleChinoise; }},
      {"#!conf 0 9 1 5.5 0 1 0 0 0 ", [](TConfig2& c) { c.Handicap = 1; }},
      {"#!conf 0 9 1 5.5 0 9 0 0 0 ", [](TConfig2& c) { c.Handicap = 9; }},
      {"#!conf 0 9 1 5.5 0 0 1 0 0 ", [](TConfig2& c) { c.Crosscut = true; }},
      {"#!conf 0 9 1 5.5 0 0 2 0 0 ", [](TConfig2&) {}},
      {"#!conf 0 9 1 5.5 0 0 0 1 0 ", [](TConfig2& c) { c.CrosscutType = 1; }},
      {"#!conf 0 9 1 5.5 0 0 0 0 1 ", [](TConfig2& c) { c.OneColor = true; }},
      {"#!conf 0 9 1 5.5 0 0 0 0 7 ", [](TConfig2&) {}},
      // Atari Go places no handicap stone: the word is taken as it comes.
      {"#!conf 1 7 1 5.5 0 12 0 0 0 ",
       [](TConfig2& c) {
         c.Game = jeuAtariGo;
         c.Size = 7;
         c.Handicap = 12;
       }},
  };
  for (const auto& c : cas) {
    const TDecisionLigne d = AnalyseLigne(c.ligne, etat);
    ASSERT_EQ(d.Genre, TGenreLigne::Configuration) << c.ligne;
    TConfig2 attendu = go9;
    c.change(attendu);
    EXPECT_EQ(d.Config, attendu) << c.ligne;
  }
}

// A word that is not a number, or a value the game cannot play, makes the line bad; the box
// names the last bad word.
TEST(AnalyseLigne, ASettingsLineWithAWordThatIsNoNumberOrCannotBePlayedIsBad) {
  const TEtatReseau etat = JoueurEnAttente();
  const struct {
    const char* ligne;
    int32_t champ;  // the last bad word
  } cas[] = {
      {"#!conf g 9 0 5.5 0 0 1 0 0 ", 2},
      {"#!conf -1 9 0 5.5 0 0 1 0 0 ", 2},
      {"#!conf 0 1x 0 5.5 0 0 1 0 0 ", 3},  // the size of the description's example
      {"#!conf 0 10 0 5.5 0 0 1 0 0 ", 3},  // Go is 9, 13 or 19
      {"#!conf 1 13 0 5.5 0 0 1 0 0 ", 3},  // Atari Go is 3 to 9
      {"#!conf 1 2 0 5.5 0 0 1 0 0 ", 3},
      {"#!conf 0 99999999999 0 5.5 0 0 1 0 0 ", 3},
      {"#!conf 0 9 x 5.5 0 0 1 0 0 ", 4},
      {"#!conf 0 9 -1 5.5 0 0 1 0 0 ", 4},
      {"#!conf 0 9 0 5.5a 0 0 1 0 0 ", 5},
      {"#!conf 0 9 0 +5 0 0 1 0 0 ", 5},
      {"#!conf 0 9 0 5.5 J 0 1 0 0 ", 6},
      {"#!conf 0 9 0 5.5 0 10 1 0 0 ", 7},  // Go has nine handicap points
      {"#!conf 0 9 0 5.5 0 -2 1 0 0 ", 7},
      {"#!conf 1 7 0 5.5 0 99999999999 1 0 0 ", 7},
      {"#!conf 0 9 0 5.5 0 0 yes 0 0 ", 8},
      {"#!conf 0 9 0 5.5 0 0 1 2 0 ", 9},  // two crosscut types
      {"#!conf 0 9 0 5.5 0 0 1 -1 0 ", 9},
      {"#!conf 0 9 0 5.5 0 0 1 0 x ", 10},
      {"#!conf 0 9 0 5.5 0 0 1 0 ", 10},  // a field missing
      {"#!conf", 10},
      {"#!conf g 1x 0 5.5 0 0 1 0 0 ", 3},  // two bad: the last one counts
  };
  for (const auto& c : cas) {
    const TDecisionLigne d = AnalyseLigne(c.ligne, etat);
    EXPECT_EQ(d.Genre, TGenreLigne::ConfigurationInvalide) << c.ligne;
    EXPECT_EQ(d.Champ, c.champ) << c.ligne;
    EXPECT_EQ(d.ChampsLus & (1u << c.champ), 0u) << c.ligne;
  }
}

// The good words of a bad line are the settings received; a bad word leaves the joiner's own
// value, and the size is judged by the game the settings then hold.
TEST(AnalyseLigne, ABadSettingsLineKeepsWhatItsGoodWordsSaid) {
  const TEtatReseau etat = JoueurEnAttente();
  TDecisionLigne d = AnalyseLigne("#!conf 1 7 0 5,5 1 3 0 1 x \r\n", etat);
  ASSERT_EQ(d.Genre, TGenreLigne::ConfigurationInvalide);
  EXPECT_EQ(d.Champ, 10);
  // One colour keeps the joiner's own value.
  EXPECT_EQ(d.Config, Reglages(etat.Base, jeuAtariGo, 7, false, "5,5", regleChinoise, 3, false, 1,
                               etat.Base.OneColor));
  EXPECT_EQ(d.ChampsLus, kTousLesChamps & ~(1u << 10));

  // A bad game word: the size is one of the joiner's game (Go), so 7 is not read.
  d = AnalyseLigne("#!conf g 7 0 6.5 0 0 0 0 0 ", etat);
  ASSERT_EQ(d.Genre, TGenreLigne::ConfigurationInvalide);
  EXPECT_EQ(d.Champ, 3);
  EXPECT_EQ(d.Config.Game, jeuGo);
  EXPECT_EQ(d.Config.Size, etat.Base.Size);
  EXPECT_EQ(d.Config.Komi, "6.5");
  EXPECT_FALSE(d.Config.Begin);
}

TEST(AnalyseLigne, SettingsAreTakenOnlyByAJoinerThatHasHadNone) {
  const std::string ligne = "#!conf 0 9 0 5.5 0 0 1 0 0 \r\n";
  TEtatReseau createur = CreateurTourDuPair();
  TEtatReseau dejaRecue = JoueurEnAttente();
  dejaRecue.ConfigurationRecue = true;
  TEtatReseau enCours = JoueurEnAttente();
  enCours.PartieCommencee = true;
  enCours.Trait = moteur::noir;
  for (const TEtatReseau& e : {createur, dejaRecue, enCours}) {
    const TDecisionLigne d = AnalyseLigne(ligne, e);
    EXPECT_EQ(d.Genre, TGenreLigne::Refus);
    EXPECT_EQ(d.Texte, texteConfigurationRefusee);
  }
}

TEST(AnalyseLigne, AnythingElseIsChatWithOneEscapeTakenOff) {
  const TEtatReseau etat = CreateurTourDuPair();
  const struct {
    std::string ligne, affichee;
  } cas[] = {
      {"hello\r\n", "hello"},
      {"##!play 3 3\r\n", "#!play 3 3"},
      {"###!conf\r\n", "##!conf"},
      {"  ##!play 1 1\r\n", "  #!play 1 1"},
      {"#!hello\r\n", "#!hello"},  // no command: shown as it came
      {"#!playing 3 3\r\n", "#!playing 3 3"},
      {"# !play\r\n", "# !play"},
      {"\r\n", ""},
      {"x\n", "x"},
      {"\xE6\x97\xA5\r\n", "\xE6\x97\xA5"},
      {"a\0b\r\n"s, "a\0b"s},
  };
  for (const auto& c : cas) {
    const TDecisionLigne d = AnalyseLigne(c.ligne, etat);
    EXPECT_EQ(d.Genre, TGenreLigne::Discussion) << c.ligne;
    EXPECT_EQ(d.Ligne, c.affichee) << c.ligne;
  }
}

TEST(LigneConfiguration, FreshSettingsGoOutAsTheJoinerExpectsThem) {
  EXPECT_EQ(LigneConfiguration(TConfig2{}), "#!conf 0 9 0 5.5 0 0 1 0 0 ");
  TConfig2 c;
  c.Game = jeuAtariGo;
  c.Size = 7;
  c.Begin = false;
  c.Rule = regleChinoise;
  c.Handicap = 3;
  c.Crosscut = false;
  c.CrosscutType = 1;
  c.OneColor = true;
  c.Komi = "0.5";
  EXPECT_EQ(LigneConfiguration(c), "#!conf 1 7 1 0.5 1 3 0 1 1 ");
}

// Every game the creator's dialog can make reaches the joiner whole, with the colours
// swapped: the creator's "I start" is the joiner's "not I".
TEST(LigneConfiguration, EveryChoiceOfTheDialogCrossesOverWithTheColoursSwapped) {
  const TEtatReseau etat = JoueurEnAttente();
  int lignes = 0;
  for (int32_t game : {jeuGo, jeuAtariGo})
    for (int32_t size = 3; size <= 19; ++size) {
      if (!TailleValide(game, size)) continue;
      for (bool begin : {false, true})
        for (const char* komi : {"0.5", "5.5", "6.5"})
          for (uint8_t rule : {regleJaponaise, regleChinoise})
            for (int32_t handicap : {0, 2, 5, 9})
              for (int32_t type : {0, 1})
                for (bool option : {false, true}) {
                  const TConfig2 c = Reglages(TConfig2{}, game, size, begin, komi, rule,
                                              handicap, option, type, !option);
                  const TDecisionLigne d = AnalyseLigne(LigneConfiguration(c) + "\r\n", etat);
                  ASSERT_EQ(d.Genre, TGenreLigne::Configuration) << LigneConfiguration(c);
                  TConfig2 attendu = c;
                  attendu.Begin = !begin;
                  attendu.Opponent = adversaireReseau;
                  attendu.Level = etat.Base.Level;
                  attendu.NetWorkCreate = false;
                  attendu.HostJoin = etat.Base.HostJoin;
                  EXPECT_EQ(d.Config, attendu) << LigneConfiguration(c);
                  ++lignes;
                }
    }
  EXPECT_EQ(lignes, (3 + 7) * 2 * 3 * 2 * 4 * 2 * 2);
}

TEST(DecritConfiguration, NamesTheGameThenWhatMattersForIt) {
  TTextesNumerotes textes;
  TConfig2 atari;
  atari.Game = jeuAtariGo;
  atari.Size = 7;
  atari.Begin = true;
  atari.Crosscut = true;
  atari.CrosscutType = 1;
  EXPECT_EQ(DecritConfiguration(atari, textes),
            (std::vector<std::u16string>{u"AtariGo 7x7", u"T63", u"T83", u"T83 T85"}));
  TConfig2 go;
  go.Game = jeuGo;
  go.Size = 9;
  go.Begin = false;
  go.Komi = "6.5";
  go.Rule = regleChinoise;
  go.Handicap = 2;
  go.OneColor = true;
  EXPECT_EQ(DecritConfiguration(go, textes),
            (std::vector<std::u16string>{u"Go 9x9", u"T336.5", u"T65", u"T372", u"T86"}));
  TConfig2 petit;
  petit.Game = jeuAtariGo;
  petit.Size = 5;
  petit.Begin = false;
  petit.Crosscut = false;
  petit.Rule = regleJaponaise;
  EXPECT_EQ(DecritConfiguration(petit, textes), (std::vector<std::u16string>{u"AtariGo 5x5"}));
}

// A settings line that cannot be played still tells what its good words said, for the memo
// lines before the error: each line only for a word that was read, the game's name from the
// joiner's own settings when the game word was bad.
TEST(DecritConfiguration, ABadSettingsLineDescribesOnlyTheWordsThatWereRead) {
  TTextesNumerotes textes;
  const TEtatReseau etat = JoueurEnAttente();
  const struct {
    const char* ligne;
    int32_t champ;
    std::vector<std::u16string> memo;
  } cas[] = {
      {"#!conf 0 9 1 5.5 0 0 0 0 x ", 10, {u"Go 9x9", u"T63", u"T335.5", u"T64", u"T370"}},
      {"#!conf 1 7 1 5.5 0 0 1 1 q ", 10, {u"AtariGo 7x7", u"T63", u"T83", u"T83 T85"}},
      {"#!conf 0 1x 1 6.5 1 3 0 0 1 ", 3, {u"T63", u"T336.5", u"T65", u"T373", u"T86"}},
      // A bad game word: the size line names the joiner's own game, Go.
      {"#!conf g 9 0 5.5 x 0 0 0 0 ", 6, {u"Go 9x9", u"T335.5", u"T370"}},
      // Without crosscut the Atari Go line says nothing of it; the type of a 9x9 board is told.
      {"#!conf 1 9 0 5.5 0 0 0 1 x ", 10, {u"AtariGo 9x9", u"T83 T85"}},
      {"#!conf 1 9 0 5.5 0 0 1 5 0 ", 9, {u"AtariGo 9x9", u"T83"}},
      {"#!conf", 10, {}},
  };
  for (const auto& c : cas) {
    const TDecisionLigne d = AnalyseLigne(c.ligne, etat);
    ASSERT_EQ(d.Genre, TGenreLigne::ConfigurationInvalide) << c.ligne;
    EXPECT_EQ(d.Champ, c.champ) << c.ligne;
    EXPECT_EQ(DecritConfiguration(d.Config, textes, d.ChampsLus), c.memo) << c.ligne;
  }
  // A good line is described whole, as it is read.
  const TDecisionLigne bonne = AnalyseLigne("#!conf 0 9 1 5.5 0 0 0 0 0 ", etat);
  ASSERT_EQ(bonne.Genre, TGenreLigne::Configuration);
  EXPECT_EQ(bonne.ChampsLus, kTousLesChamps);
  EXPECT_EQ(DecritConfiguration(bonne.Config, textes),
            (std::vector<std::u16string>{u"Go 9x9", u"T63", u"T335.5", u"T64", u"T370"}));
}

TEST(Discussion, TypedTextNeverReadsAsACommandAndComesBackAsTyped) {
  const struct {
    std::u16string tapee;
    std::string fil;
  } cas[] = {
      {u"hello", "hello"},
      {u"#!play 3 3", "##!play 3 3"},
      {u"#!conf 0 9 0 5.5 0 0 1 0 0 ", "##!conf 0 9 0 5.5 0 0 1 0 0 "},
      {u"##!play", "###!play"},
      {u"  #!play 1 1", "  ##!play 1 1"},
      {u"#! ", "##! "},
      {u"# !play", "# !play"},
      {u"a #!play", "a #!play"},
      {u"\u65E5\u672C\u8A9E", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {u"\uFFFEab",
       "\xEF\xBF\xBE"
       "ab"},                                     // not a byte-order mark: sent as it stands
      {u"one\r\n#!play 3 3", "one  #!play 3 3"},  // a pasted line end cannot start a line
      {u"#", "#"},
      {u"", ""},
  };
  const TEtatReseau etat = CreateurTourDuPair();
  for (const auto& c : cas) {
    const std::string fil = LigneDiscussion(c.tapee);
    EXPECT_EQ(fil, c.fil);
    const TDecisionLigne d = AnalyseLigne(fil + "\r\n", etat);
    EXPECT_EQ(d.Genre, TGenreLigne::Discussion) << fil;
    std::u16string attendue = c.tapee;
    for (char16_t& ch : attendue)
      if (ch == u'\r' || ch == u'\n') ch = u' ';
    EXPECT_EQ(TexteAffichable(d.Ligne), attendue) << fil;
  }
}

TEST(Discussion, NothingButBlanksIsNoMessage) {
  for (const std::u16string vide : {u"", u" ", u"   ", u"\t", u" \t ", u"\r\n", u" \n"})
    EXPECT_TRUE(DiscussionVide(vide)) << vide.size();
  for (const std::u16string texte : {u"a", u" a", u"a ", u"\t.", u"#", u"\u65E5", u"\u00A0"})
    EXPECT_FALSE(DiscussionVide(texte)) << texte.size();
}

TEST(TexteAffichable, BytesThatAreNotUtf8AndControlsShowAsReplacementCharacters) {
  const struct {
    std::string octets;
    std::u16string texte;
  } cas[] = {
      {"abc", u"abc"},
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", u"\u65E5\u672C\u8A9E"},
      {"\xFF ok", u"\uFFFD ok"},
      {"a\xC3", u"a\uFFFD"},   // a sequence cut short
      {"a\0b"s, u"a\uFFFDb"},  // kept by length
      {"a\rb", u"a\uFFFDb"},   // one memo line, whatever it holds
      {"a\tb", u"a\tb"},
      {"a\xE2\x80\xA8"
       "b",
       u"a\uFFFDb"},  // a line separator
      {"", u""},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteAffichable(c.octets), c.texte) << c.octets;
}

TEST(EstAdresseLocale, LoopbackTheUnspecifiedAddressAndTheListedOnes) {
  const std::vector<std::string> locales{"192.168.1.20", "10.0.0.5"};
  const struct {
    const char* adresse;
    bool locale;
  } cas[] = {{"127.0.0.1", true},  {"127.1.2.3", true},
             {"0.0.0.0", true},    {"192.168.1.20", true},
             {" 10.0.0.5 ", true}, {"192.168.1.21", false},
             {"128.0.0.1", false}, {"8.8.8.8", false},
             {"localhost", false}, {"", false}};
  for (const auto& c : cas) EXPECT_EQ(EstAdresseLocale(c.adresse, locales), c.locale) << c.adresse;
}

}  // namespace
}  // namespace tessaro
