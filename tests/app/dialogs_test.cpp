// The new-game dialog and the about box in real windows under Xvfb: which controls each
// choice shows, settings to dialog and back, the local addresses of the "?" button, the
// about box's texts and links, and screenshots compared with the committed images.

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/ficheapropos.h"
#include "app/fichenewgame.h"
#include "app/langues.h"
#include "app/pages.h"
#include "net/socketerrors.h"
#include "tests/common/gui.h"
#include "tests/common/pointeur.h"
#include "widgets/qttext.h"
#include "widgets/unidialogs.h"

namespace tessaro {
namespace {

using test::ExpectMatchesGolden;
using test::kWindowWait;
using test::MoveMouseUntil;
using test::Screenshot;
using test::WaitFor;
using test::WhenModalOpens;

// Indices passed to TLangues::Selectionne; the French and Japanese captions checked in the about
// box rely on this order.
constexpr int kFrancais = 0, kAnglais = 1, kJaponais = 2;

// Each test starts with the language texts loaded and English selected. The dialogs built by
// NewGame list local addresses from the addresses member.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(langues.Charge(error)) << error;
    langues.Selectionne(kAnglais);
  }
  // The dialog, filled from the settings, with a fixed list of local addresses.
  std::unique_ptr<TFicheNewGame> NewGame(const TConfig2* settings = nullptr) {
    // The lister captures this, so each call returns whatever addresses holds at that moment; a
    // test can change the list between clicks.
    auto dialog = std::make_unique<TFicheNewGame>(langues, nullptr, [this] { return addresses; });
    if (settings != nullptr) dialog->ConfigVersDialogue(*settings);
    return dialog;
  }

  TLangues langues;
  // Two fixed addresses, so the menu's contents do not depend on the machine; the first one is
  // checked as the menu's first item.
  std::vector<std::string> addresses{"192.168.1.20", "10.0.0.5"};
};

// Sets only game, size, opponent, creation and crosscut; every other setting keeps TConfig2's
// default.
TConfig2 Settings(int32_t game, int32_t size, int32_t opponent = adversaireOrdinateur,
                  bool create = true, bool crosscut = false) {
  TConfig2 c;
  c.Game = game;
  c.Size = size;
  c.Opponent = opponent;
  c.NetWorkCreate = create;
  c.Crosscut = crosscut;
  return c;
}

// ---- what each choice shows --------------------------------------------------------------

TEST_F(Dialogs, EachChoiceShowsTheControlsThatMeanSomethingForIt) {
  // Each case checks only the controls named in its map; controls not named are left unchecked.
  struct Case {
    const char* name;
    TConfig2 settings;
    std::map<std::string, bool> shown;
  };
  // The baseline for Go against the computer: the crosscut checkbox, its type and the network
  // controls are hidden, while game, level, komi, rule and white stones are shown.
  const std::map<std::string, bool> goAgainstComputer{
      {"UniComboBox1", true},     {"UniCheckBox1", true}, {"UniComboBox4", true},
      {"UniLabel5", true},        {"UniComboBox6", true}, {"UniCheckBox2", false},
      {"UniComboBox7", false},    {"UniCheckBox3", true}, {"UniComboBox3", true},
      {"UniRadioButton1", false}, {"UniEdit2", false},    {"UniButton3", false}};
  const Case cases[] = {
      {"Go 19x19 against the computer", Settings(jeuGo, 19), goAgainstComputer},
      {"Atari Go 8x8: no komi, rule or handicap; a crosscut but never its type",
       Settings(jeuAtariGo, 8, adversaireOrdinateur, true, true),
       {{"UniLabel4", false},
        {"UniComboBox4", false},
        {"UniComboBox5", false},
        {"UniLabel6", false},
        {"UniComboBox6", false},
        {"UniCheckBox2", true},
        {"UniComboBox7", false},
        {"UniCheckBox3", false}}},
      {"Atari Go 9x9 with a crosscut: its type, no white stones",
       Settings(jeuAtariGo, 9, adversaireOrdinateur, true, true),
       {{"UniCheckBox2", true}, {"UniComboBox7", true}, {"UniCheckBox3", false}}},
      {"Atari Go 7x7 without a crosscut: no type, white stones possible",
       Settings(jeuAtariGo, 7),
       {{"UniCheckBox2", true}, {"UniComboBox7", false}, {"UniCheckBox3", true}}},
      {"Atari Go 6x6 with a crosscut: no type",
       Settings(jeuAtariGo, 6, adversaireOrdinateur, true, true),
       {{"UniCheckBox2", true}, {"UniComboBox7", false}}},
      {"Atari Go 5x5: no crosscut, no white stones",
       Settings(jeuAtariGo, 5, adversaireOrdinateur, true, true),
       {{"UniCheckBox2", false}, {"UniComboBox7", false}, {"UniCheckBox3", false}}},
      {"creating a network game: the addresses, no level",
       Settings(jeuGo, 9, adversaireReseau, true),
       {{"UniComboBox1", true},
        {"UniCheckBox1", true},
        {"UniComboBox4", true},
        {"UniLabel3", false},
        {"UniComboBox3", false},
        {"UniRadioButton1", true},
        {"UniRadioButton2", true},
        {"UniEdit1", true},
        {"UniEdit2", true},
        {"UniButton3", true},
        {"UniCheckBox3", true}}},
      {"joining a network game: the creator decides the game",
       Settings(jeuAtariGo, 9, adversaireReseau, false, true),
       {{"UniLabel1", false},
        {"UniComboBox1", false},
        {"UniCheckBox1", false},
        {"UniLabel4", false},
        {"UniComboBox4", false},
        {"UniComboBox5", false},
        {"UniComboBox6", false},
        {"UniCheckBox2", false},
        {"UniComboBox7", false},
        {"UniCheckBox3", false},
        {"UniComboBox3", false},
        {"UniEdit2", true}}},
      {"joining a Go game: no white stones either",
       Settings(jeuGo, 19, adversaireReseau, false),
       {{"UniComboBox4", false}, {"UniCheckBox3", false}, {"UniRadioButton2", true}}},
  };
  // isVisibleTo asks whether a control would be visible within the dialog, so the dialog window
  // never has to be shown here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TFicheNewGame> dialog = NewGame(&c.settings);
    for (const auto& [name, shown] : c.shown) {
      auto* control = dialog->findChild<QWidget*>(QString::fromStdString(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->isVisibleTo(dialog.get()), shown) << name;
    }
  }
}

// Here the dialog is shown and changed only through its controls, so each visibility comes from
// the dialog's own handlers, not from ConfigVersDialogue.
TEST_F(Dialogs, ChoicesMadeInTheDialogApplyTheRulesAtOnce) {
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kWindowWait));
  EXPECT_FALSE(dialog->UniEdit1->isVisible());
  dialog->UniComboBox2->setCurrentIndex(adversaireReseau);
  // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
  // signal is emitted by hand to run the handler.
  emit dialog->UniComboBox2->activated(adversaireReseau);  // as a choice with the mouse
  EXPECT_TRUE(dialog->UniEdit1->isVisible());
  dialog->UniRadioButton2->click();
  EXPECT_FALSE(dialog->UniComboBox1->isVisible());
  dialog->UniRadioButton1->click();
  dialog->UniComboBox1->setFocus();
  // Three presses of Down from the default Go 19x19 reach index 3, which is Atari Go 9x9 in the
  // same order as the games list below.
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(dialog->UniComboBox1, Qt::Key_Down);  // to Atari Go 9x9
  EXPECT_EQ(dialog->UniComboBox1->ItemIndex(), 3);
  EXPECT_TRUE(dialog->UniCheckBox2->isVisible());
  EXPECT_FALSE(dialog->UniComboBox7->isVisible());
  // Ticking the crosscut on 9x9 shows its type and hides the white-stones checkbox.
  dialog->UniCheckBox2->click();
  EXPECT_TRUE(dialog->UniComboBox7->isVisible());
  EXPECT_FALSE(dialog->UniCheckBox3->isVisible());
}

// ---- settings to dialog and back ---------------------------------------------------------

TEST_F(Dialogs, SettingsComeBackFromTheDialogAsTheyWent) {
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  // Every game and size the list offers, in list order.
  const std::pair<int32_t, int32_t> games[] = {
      {jeuGo, 19},     {jeuGo, 13},     {jeuGo, 9},      {jeuAtariGo, 9}, {jeuAtariGo, 8},
      {jeuAtariGo, 7}, {jeuAtariGo, 6}, {jeuAtariGo, 5}, {jeuAtariGo, 4}, {jeuAtariGo, 3}};
  int checked = 0;
  // 10 games x 2 opponents x 3 levels x 3 komis x 2 rules x 9 handicaps x 16 flag sets = 51840
  // round trips, the count checked at the end.
  for (const auto& [game, size] : games)
    for (int32_t opponent : {adversaireOrdinateur, adversaireReseau})
      for (int32_t level : {1, 4, 7})
        for (const char* komi : {"0.5", "5.5", "6.5"})
          for (uint8_t rule : {regleJaponaise, regleChinoise})
            for (int32_t handicap : {0, 2, 3, 4, 5, 6, 7, 8, 9})
              for (int flags = 0; flags < 16; ++flags) {
                TConfig2 in;
                in.Game = game;
                in.Size = size;
                in.Opponent = opponent;
                in.Level = level;
                in.Komi = komi;
                in.Rule = rule;
                in.Handicap = handicap;
                // The four bits of flags give Begin, NetWorkCreate, Crosscut and CrosscutType. For
                // example, flags 13 (binary 1101) sets Begin, Crosscut and type 1, and joins
                // rather than creates.
                in.Begin = flags & 1;
                in.NetWorkCreate = flags & 2;
                in.Crosscut = flags & 4;
                in.CrosscutType = (flags >> 3) & 1;
                // OneColor comes back only where its checkbox is shown, which depends on the other
                // settings, so it is kept false here.
                in.OneColor = false;  // shown or not by the rules: below
                in.HostCreate = u"ホスト.example";
                // HostCreate holds non-ASCII text to check wide strings. HostJoin ends in flags %
                // 10, so it changes from one case to the next.
                in.HostJoin = u"192.168.1." + WideString(1, char16_t(u'0' + (flags % 10)));
                // Every input must be valid first, so a mismatch below can only come from the
                // dialog.
                ASSERT_TRUE(TailleValide(in.Game, in.Size) && NiveauValide(in.Level) &&
                            KomiValide(in.Komi) && HandicapValide(in.Handicap) &&
                            TypeCrosscutValide(in.CrosscutType));
                dialog->ConfigVersDialogue(in);
                TConfig2 out;
                // A komi the dialog failed to write would stay "?" and show as a mismatch.
                out.Komi = "?";
                dialog->DialogueVersConfig(out);
                // Compares the whole TConfig2 at once, so any field the dialog drops or changes
                // fails the round trip.
                ASSERT_EQ(out, in) << "game " << game << "x" << size << " opponent " << opponent
                                   << " flags " << flags << " handicap " << handicap;
                ++checked;
              }
  EXPECT_EQ(checked, 10 * 2 * 3 * 3 * 2 * 9 * 16);
}

// OneColor comes back true only where its checkbox is shown, even though the checkbox itself stays
// checked in every case.
TEST_F(Dialogs, AllStonesWhiteComesBackOnlyWhereItIsShown) {
  struct Case {
    TConfig2 settings;
    bool oneColor;
  };
  const Case cases[] = {
      {Settings(jeuGo, 19), true},
      {Settings(jeuGo, 9, adversaireReseau, false), false},                // joining: hidden
      {Settings(jeuAtariGo, 7), true},                                     // no crosscut
      {Settings(jeuAtariGo, 7, adversaireOrdinateur, true, true), false},  // a crosscut
      {Settings(jeuAtariGo, 4), false},                                    // no crosscut on 4x4
  };
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  for (const Case& c : cases) {
    TConfig2 in = c.settings;
    in.OneColor = true;
    dialog->ConfigVersDialogue(in);
    TConfig2 out;
    dialog->DialogueVersConfig(out);
    EXPECT_EQ(out.OneColor, c.oneColor) << in.Game << "x" << in.Size;
    EXPECT_TRUE(dialog->UniCheckBox3->Checked());
  }
}

// Values the lists do not offer change nothing: each control keeps what the first call put there,
// so every field read back equals first's.
TEST_F(Dialogs, ValuesOutsideTheListsLeaveTheControlsAsTheyWere) {
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  TConfig2 first = Settings(jeuGo, 13);
  first.Handicap = 4;
  first.Level = 7;
  dialog->ConfigVersDialogue(first);
  TConfig2 odd = first;
  odd.Handicap = 1;  // accepted by the settings file, not offered by the list
  odd.Size = 11;
  odd.Level = 5;
  odd.Komi = "7.5";
  odd.Rule = 1;
  odd.CrosscutType = 2;
  odd.Opponent = 3;
  dialog->ConfigVersDialogue(odd);
  TConfig2 out;
  dialog->DialogueVersConfig(out);
  EXPECT_EQ(out.Handicap, 4);
  EXPECT_EQ(out.Size, 13);
  EXPECT_EQ(out.Level, 7);
  EXPECT_EQ(out.Komi, first.Komi);
  EXPECT_EQ(out.Rule, first.Rule);
  EXPECT_EQ(out.CrosscutType, first.CrosscutType);
  EXPECT_EQ(out.Opponent, first.Opponent);
}

// On 5x5 the crosscut checkbox is hidden, but its value still comes back. out.Crosscut starts
// false, so the true can only come from the dialog.
TEST_F(Dialogs, AtariGo5x5KeepsTheCrosscutItHides) {
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  dialog->ConfigVersDialogue(Settings(jeuAtariGo, 5, adversaireOrdinateur, true, true));
  EXPECT_FALSE(dialog->UniCheckBox2->isVisibleTo(dialog.get()));
  TConfig2 out;
  out.Crosscut = false;
  dialog->DialogueVersConfig(out);
  EXPECT_TRUE(out.Crosscut);
}

// Read back without any settings given: these are the dialog's own defaults.
TEST_F(Dialogs, NewGameDefaultsAndTheFocusOnOk) {
  std::unique_ptr<TFicheNewGame> dialog = NewGame();
  TConfig2 out;
  dialog->DialogueVersConfig(out);
  EXPECT_EQ(out.Game, jeuGo);
  EXPECT_EQ(out.Size, 19);
  EXPECT_TRUE(out.Begin);
  EXPECT_EQ(out.Opponent, adversaireOrdinateur);
  EXPECT_EQ(out.Level, 1);
  EXPECT_EQ(out.Komi, "0.5");
  EXPECT_EQ(out.Rule, regleJaponaise);
  EXPECT_EQ(out.Handicap, 0);
  EXPECT_EQ(out.CrosscutType, 0);
  EXPECT_TRUE(out.NetWorkCreate);
  EXPECT_EQ(out.HostCreate, u"127.0.0.1");
  EXPECT_EQ(dialog->Caption(), u"New Game");
  EXPECT_EQ(dialog->Color(), QColor(193, 228, 174));

  bool focused = false;
  // The callback runs while ShowModal's loop is open. It notes whether OK has the focus, then
  // clicks OK to end the loop with mrOk.
  WhenModalOpens([&](QWidget& modal) {
    focused = modal.focusWidget() == dialog->UniButton1;
    dialog->UniButton1->click();
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(focused);
  // Cancel ends the same loop with mrCancel.
  WhenModalOpens([&](QWidget&) { dialog->UniButton2->click(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

// ---- the local addresses -----------------------------------------------------------------

TEST_F(Dialogs, TheQuestionMarkButtonListsTheLocalAddresses) {
  // Shown, because the popup menu of addresses has to appear on screen.
  std::unique_ptr<TFicheNewGame> dialog = NewGame(nullptr);
  TConfig2 network = Settings(jeuGo, 19, adversaireReseau);
  dialog->ConfigVersDialogue(network);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kWindowWait));
  dialog->UniButton3->click();
  TUniPopupMenu& menu = *dialog->UniPopupMenu1;
  // One menu item for each address, in the order the lister returned them.
  ASSERT_EQ(menu.Items().Count(), 2);
  EXPECT_EQ(menu.Items().Items(0)->Caption(), u"192.168.1.20");
  EXPECT_TRUE(WaitFor([&] { return menu.Menu()->isVisible(); }));
  // Choosing the second item writes its address into the host field for creating a game.
  menu.Items().Items(1)->NativeAction()->trigger();
  menu.Menu()->hide();
  EXPECT_EQ(dialog->UniEdit1->Text(), u"10.0.0.5");
  // A second look replaces the list.
  addresses = {"172.16.0.1"};
  // The menu is rebuilt at each click, so it now holds only the one new address.
  dialog->UniButton3->click();
  EXPECT_EQ(menu.Items().Count(), 1);
  menu.Menu()->hide();
  // A computer without an address: an empty list, and the dialog as it was.
  addresses.clear();
  dialog->UniButton3->click();
  // No addresses leave the menu empty, and the host field keeps the address chosen before.
  EXPECT_EQ(menu.Items().Count(), 0);
  menu.Menu()->hide();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->UniEdit1->Text(), u"10.0.0.5");
}

TEST_F(Dialogs, AFailedAddressListIsAMessageAndTheDialogStays) {
  // The lister throws, as a failing socket call would; the dialog has to report it rather than let
  // the exception escape.
  std::unique_ptr<TFicheNewGame> dialog =
      std::make_unique<TFicheNewGame>(langues, nullptr, []() -> std::vector<std::string> {
        throw net::ESocketException("Winsock.GetHostName failed");
      });
  dialog->ConfigVersDialogue(Settings(jeuGo, 19, adversaireReseau));
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kWindowWait));
  WideString shown;
  // The error box is modal, so the click below would wait for it. The callback reads its text and
  // closes it with its OK button.
  WhenModalOpens([&](QWidget& modal) {
    auto* box = dynamic_cast<TUniMessageForm*>(&modal);
    ASSERT_NE(box, nullptr);
    shown = box->MessageLabel()->Caption();
    box->findChild<TUniButton*>(QStringLiteral("OK"))->click();
  });
  dialog->UniButton3->click();
  // The message is the interface text followed by the exception's own text.
  EXPECT_EQ(shown, u"The addresses of this computer cannot be listed: Winsock.GetHostName failed");
  EXPECT_TRUE(dialog->isVisible());
  // After the failure, the host field keeps its default and the menu stays empty.
  EXPECT_EQ(dialog->UniEdit1->Text(), u"127.0.0.1");
  EXPECT_EQ(dialog->UniPopupMenu1->Items().Count(), 0);

  // No address at all: an empty menu, nothing else.
  addresses.clear();
  // A second dialog using the fixture's lister, now empty. It is never shown, so its menu only
  // needs hiding afterwards.
  std::unique_ptr<TFicheNewGame> empty = NewGame(nullptr);
  empty->UniButton3->click();
  EXPECT_EQ(empty->UniPopupMenu1->Items().Count(), 0);
  empty->UniPopupMenu1->Menu()->hide();
}

// ---- the about box -----------------------------------------------------------------------

class AboutBox : public Dialogs {
 protected:
  // A fixed cache folder, so the link address can be compared as literal text below.
  void SetUp() override {
    Dialogs::SetUp();
    // The link's address shows the pages' folder: the same one on every machine.
    qputenv("XDG_CACHE_HOME", "/tmp/tessaro3d-test-cache");
  }
};

TEST_F(AboutBox, CaptionsInTheCurrentLanguageAtEachOpening) {
  // A dialog built while English is selected takes its English texts when it is made.
  auto english = std::make_unique<TFicheAPropos2>(langues);
  EXPECT_EQ(english->Caption(), u"About Tessaro3D");
  EXPECT_EQ(english->UniLabel1->Caption(), u"Tessaro3D");
  EXPECT_EQ(english->LabelExt->Caption(), u"Externals components :");
  EXPECT_EQ(english->LabelOpenGL->Caption(), u"The 3D library OpenGL");
  EXPECT_EQ(english->LabelGUI->Caption(), u"GUI version : 1.2");
  EXPECT_EQ(english->LabelIAGo->Caption(), u"AI Go version : 3.1.6");
  EXPECT_EQ(english->LabelIAAtariGo->Caption(), u"AI Atari Go version : 1.4");
  EXPECT_EQ(english->LabelCredit->Caption(), u"3D Modeller : Tessaro3D's own asset generator");
  EXPECT_EQ(english->ButtonOk->Caption(), u"Ok");
  EXPECT_EQ(
      QStr(english->LabelModeleur->Caption()),
      QStringLiteral("file:///tmp/tessaro3d-test-cache/Tessaro3D/pages/credits_en.html#modeller"));
  EXPECT_EQ(english->Color(), QColor(193, 228, 174));
  // The four logos are each scaled to 32 x 32; the fifth image only has to hold a picture.
  for (TUniImage* logo : {english->Image4, english->Image1, english->Image3, english->Image2})
    EXPECT_EQ(logo->Picture().size(), QSize(32, 32));
  EXPECT_FALSE(english->Image5->Picture().isNull());

  // A switch of language shows at the next opening.
  langues.Selectionne(kJaponais);
  // A dialog that already exists keeps the texts it was built with; only a new dialog takes the
  // newly selected language.
  EXPECT_EQ(english->Caption(), u"About Tessaro3D");
  auto japanese = std::make_unique<TFicheAPropos2>(langues);
  // The Japanese texts are compared against the language table rather than written out here.
  EXPECT_EQ(japanese->Caption(), langues.Texte(10));
  EXPECT_EQ(japanese->LabelGUI->Caption(), langues.Texte(73) + u"1.2");
  EXPECT_NE(japanese->Caption(), english->Caption());
  langues.Selectionne(kFrancais);
  auto french = std::make_unique<TFicheAPropos2>(langues);
  EXPECT_EQ(french->Caption(), u"\u00C0 propos de Tessaro3D");
  EXPECT_NE(french->LabelModeleur->Caption().find(u"credits_fr.html#modeller"), WideString::npos);
}

TEST_F(AboutBox, TheStatusBarShowsTheAddressUnderTheMouse) {
  TFicheAPropos2 box(langues);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, kWindowWait));
  // The text of the status bar's first panel.
  const auto shown = [&] { return QStr(box.UniStatusBar1->Panels().Items(0).Text()); };
  // The pointer comes into the window over its empty area first.
  EXPECT_TRUE(MoveMouseUntil(&box, QPoint(box.width() - 3, 3), [&] {
    return shown() == QStringLiteral("Tessaro3D");
  })) << shown().toStdString();
  EXPECT_TRUE(MoveMouseUntil(box.Image4, QPoint(10, 10), [&] {
    return shown().endsWith(QStringLiteral("credits_en.html#opengl"));
  })) << shown().toStdString();
  // The panel shows exactly the address AdresseLogo gives for that logo.
  EXPECT_EQ(shown().toStdString(), box.AdresseLogo(box.Image4));
  EXPECT_TRUE(MoveMouseUntil(box.Image2, QPoint(10, 10),
                             [&] { return shown().endsWith(QStringLiteral("#unicode")); }));
  // From a logo to the empty area: the program's name.
  EXPECT_TRUE(MoveMouseUntil(&box, QPoint(box.width() - 3, box.Image2->geometry().center().y()),
                             [&] { return shown() == QStringLiteral("Tessaro3D"); }))
      << shown().toStdString();
  // The modeller label shows its own address, ending in its anchor.
  EXPECT_TRUE(MoveMouseUntil(box.LabelModeleur, QPoint(5, 5),
                             [&] { return shown().endsWith(QStringLiteral("#modeller")); }));
}

TEST_F(AboutBox, ALogoOpensItsPageWrittenToALocalFile) {
  // Pages of this process's own: another run of the tests writes and removes its own.
  const std::filesystem::path cache = std::filesystem::temp_directory_path() /
                                      ("tessaro3d-test-cache-" + std::to_string(::getpid()));
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache.string()));
  std::vector<std::string> opened;
  // The opener only records each address and reports success, so no browser starts.
  TFicheAPropos2 box(langues, nullptr, [&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, kWindowWait));
  QTest::mouseClick(box.Image3, Qt::LeftButton);
  QTest::mouseClick(box.LabelModeleur, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], box.AdresseLogo(box.Image3));
  EXPECT_EQ(opened[1], box.AdresseModeleur());
  // The modeller page's address lies inside this process's cache folder.
  EXPECT_NE(opened[1].find(cache.string()), std::string::npos) << opened[1];
  QFile page(QString::fromStdString((cache / "Tessaro3D/pages/credits_en.html").string()));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QByteArray html = page.readAll();
  // The page written to disk holds the anchors the links point to.
  EXPECT_TRUE(html.contains("id=\"sockets\""));
  EXPECT_TRUE(html.contains("id=\"modeller\""));
  // Removes the folder, so nothing is left behind for later runs.
  std::filesystem::remove_all(cache);
}

// ---- screenshots -------------------------------------------------------------------------

const std::string kHere = std::string(TESSARO_SOURCE_DIR) + "/tests/app";

TEST_F(Dialogs, NewGameDialogScreenshots) {
  // One screenshot per language, each compared with its own committed image in tests/app.
  for (const auto& [language, name] :
       {std::pair{kAnglais, "newgame_en.png"}, std::pair{kJaponais, "newgame_ja.png"}}) {
    langues.Selectionne(language);
    TConfig2 settings = Settings(jeuGo, 19, adversaireReseau);
    std::unique_ptr<TFicheNewGame> dialog = NewGame(&settings);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), kWindowWait));
    // Lets pending layout and painting finish before the capture.
    test::Settle();
    ExpectMatchesGolden(Screenshot(*dialog), kHere, name);
  }
}

TEST_F(AboutBox, Screenshot) {
  TFicheAPropos2 box(langues);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, kWindowWait));
  // Fixed status bar text, so the image does not depend on where the pointer happens to be.
  box.UniStatusBar1->Panels().Items(0).SetText(langues.Texte(2));
  test::Settle();
  ExpectMatchesGolden(Screenshot(box), kHere, "about_en.png");
}

}  // namespace
}  // namespace tessaro
