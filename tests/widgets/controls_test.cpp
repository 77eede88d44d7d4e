// The controls' behaviour, on Qt's offscreen platform (no display): memo lines, edit boxes,
// labels, actions and their links, hints, menus, the status bar, the speed button, the
// combo box's type-ahead on a test clock, and the message box's layout.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/gui.h"
#include "widgets/qttext.h"
#include "widgets/uniactions.h"
#include "widgets/unibuttons.h"
#include "widgets/unicombobox.h"
#include "widgets/unicomctrls.h"
#include "widgets/unidialogs.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"
#include "widgets/unimenus.h"
#include "widgets/unistdctrls.h"

namespace tessaro {
namespace {

// Types one key into a widget, as the keyboard would.
void Type(QWidget& widget, int key, const QString& text = {}) {
  // The key goes in as a press and then a release, both through sendEvent, which delivers at once,
  // so whatever the widget does with the key has happened when Type returns and the test can read
  // the result on the next line.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &release);
}
// The key code is the upper-case form of the character, as Qt numbers letter keys by their
// capitals, while the typed text keeps the character's own case; Type(combo, 'g') sends key 'G'
// with the text "g".
void Type(QWidget& widget, char c) {
  Type(widget, QChar(c).toUpper().unicode(), QString(QChar(c)));
}

// ---- memo --------------------------------------------------------------------------------

TEST(Memo, AddingALineFollowsTheTextsLastBreak) {
  // Each case gives the text before, the text expected after one line is added, and the number of
  // lines the memo counts before the addition.
  struct Case {
    std::u16string before;
    std::u16string after;
    int countBefore;
  };
  const Case cases[] = {
      {u"", u"日本\r\n", 0},            // an empty memo: the line and a break
      {u"a", u"a\r\n日本", 1},          // no final break: a break, then the line
      {u"a\r\n", u"a\r\n日本\r\n", 1},  // a final break: the line and a break
      {u"a\r\nb", u"a\r\nb\r\n日本", 2},
  };
  for (const Case& c : cases) {
    TUniMemo memo;
    memo.SetText(c.before);
    // A final break does not count as an empty last line: "a\r\n" counts one line, and "a\r\nb"
    // counts two.
    EXPECT_EQ(memo.Lines().Count(), c.countBefore) << QStr(c.before).toStdString();
    memo.Lines().Add(u"日本");
    EXPECT_EQ(memo.Text(), c.after) << QStr(c.before).toStdString();
    // The added line is always read back at the index equal to the count before it, whatever the
    // break situation was.
    EXPECT_EQ(memo.Lines().Get(c.countBefore), u"日本");
  }
}

TEST(Memo, LineOperations) {
  TUniMemo memo;
  // Bare "\n" and "\r\n" are both taken as breaks, and the memo's text comes back with "\r\n" for
  // every one, as the next check shows.
  memo.Lines().SetTextStr(u"one\ntwo\r\nthree");
  EXPECT_EQ(memo.Text(), u"one\r\ntwo\r\nthree");
  memo.Lines().Insert(0, u"zero");
  EXPECT_EQ(memo.Text(), u"zero\r\none\r\ntwo\r\nthree");
  memo.Lines().Put(2, u"二");
  EXPECT_EQ(memo.Lines().Get(2), u"二");
  memo.Lines().Delete(3);  // the last line: its text goes, the break before it stays
  EXPECT_EQ(memo.Text(), u"zero\r\none\r\n二\r\n");
  EXPECT_EQ(memo.Lines().Count(), 3);
  // Deleting the first line takes its following break with it, so the text starts directly with
  // "one".
  memo.Lines().Delete(0);
  EXPECT_EQ(memo.Text(), u"one\r\n二\r\n");
  // Past the end of a text without a final break, after an empty last line: nothing.
  memo.SetText(u"a\r\n\r\n");
  memo.Lines().Insert(3, u"x");
  EXPECT_EQ(memo.Text(), u"a\r\n\r\n");
  // Clear empties both the line list and the underlying text, leaving a count of zero and an empty
  // string.
  memo.Lines().Clear();
  EXPECT_EQ(memo.Lines().Count(), 0);
  EXPECT_EQ(memo.Text(), u"");
}

// A line is read back through a buffer whose first code unit holds its length: 65535
// characters at most. A longer one raises, and the memo keeps it.
TEST(Memo, ALineLongerThanItsBufferCannotBeReadBack) {
  TUniMemo memo;
  // 65535 is the largest length a single 16-bit code unit can hold, so this line just fits the
  // buffer.
  const std::u16string longest(65535, u'x');
  memo.Lines().Add(u"first");
  memo.Lines().Add(longest);
  // One more character, 65536 in all: the memo accepts it, but its length no longer fits the
  // buffer's first code unit.
  memo.Lines().Add(longest + u"y");
  EXPECT_EQ(memo.Lines().Get(1), longest);
  try {
    memo.Lines().Get(2);
    ADD_FAILURE() << "read back";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Ligne trop longue");
  }
  // After the failed read the memo still holds all three lines and the first one is intact, so the
  // exception changed nothing.
  EXPECT_EQ(memo.Lines().Count(), 3);
  EXPECT_EQ(memo.Lines().Get(0), u"first");
}

TEST(Memo, SelectionCountsALineBreakAsTwo) {
  TUniMemo memo;
  memo.SetText(u"ab\r\n日本語");
  // The offsets count "\r\n" as two units: "ab\r\n" spans offsets 0 to 3, so 4 is the first
  // character of the second line and a length of 2 covers its first two characters, which Qt's own
  // cursor then reports as the selected text.
  memo.SetSelStart(4);
  memo.SetSelLength(2);
  EXPECT_EQ(memo.SelStart(), 4);
  EXPECT_EQ(memo.SelLength(), 2);
  EXPECT_EQ(WStr(memo.textCursor().selectedText()), u"日本");
}

// ---- edit box, label ---------------------------------------------------------------------

TEST(Edit, AnEqualTextIsNoChange) {
  TUniEdit edit;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  edit.SetText(u"日本語");
  // Setting the same text a second time fires no OnChange, so the count stays at one.
  edit.SetText(u"日本語");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.Text(), u"日本語");
  // On a single line each character is one unit: start 1 and length 2 of "日本語" select its last two
  // characters.
  edit.SetSelStart(1);
  edit.SetSelLength(2);
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(edit.SelLength(), 2);
  EXPECT_EQ(edit.SelText(), u"本語");
}

TEST(Edit, PasswordCharacterBeyondLatin1) {
  TUniEdit edit;
  edit.SetText(u"secret");
  // U+25CF lies above the Latin-1 range; it must survive as a 16-bit character, both when read
  // back and when Qt draws the mask.
  edit.SetPasswordChar(u'\u25CF');
  EXPECT_EQ(edit.PasswordChar(), u'\u25CF');
  EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
  // The display shows one mask character per character of the text, six for "secret", while Text
  // still returns the real text.
  EXPECT_EQ(WStr(edit.displayText()), WideString(6, u'\u25CF'));
  EXPECT_EQ(edit.Text(), u"secret");
  // A password character of 0 switches masking off and the plain text shows again.
  edit.SetPasswordChar(0);
  EXPECT_EQ(WStr(edit.displayText()), u"secret");
}

TEST(Label, HotkeyMarkersAndFocusControl) {
  TUniForm form;
  auto* edit = new TUniEdit(&form);
  auto* label = new TUniLabel(&form);
  label->SetCaption(u"&Game :");
  EXPECT_EQ(label->Caption(), u"&Game :");
  EXPECT_EQ(WStr(label->text()), u"Game :");  // no buddy: Qt would show the marker
  label->SetFocusControl(edit);
  EXPECT_EQ(WStr(label->text()), u"&Game :");  // Qt underlines it
  label->SetShowAccelChar(false);
  EXPECT_EQ(WStr(label->text()), u"&&Game :");  // shown as it stands
  label->SetShowAccelChar(true);
  form.show();
  // The hotkey is the letter after '&'; a lower-case 'g' matches "&Game", and a letter that is not
  // the hotkey is refused.
  EXPECT_TRUE(label->DialogChar(u'g'));
  EXPECT_FALSE(label->DialogChar(u'x'));
  // The broadcast matches 'G' against the lower-case marker letter as well, and focus goes to the
  // label's focus control, the edit, not to the label itself.
  EXPECT_TRUE(form.BroadcastDialogChar(u'G'));
  EXPECT_EQ(form.focusWidget(), edit);
}

TEST(Label, AnEmptyCaptionMeasuresOneLine) {
  TUniLabel label;
  // Even with no text, the label's size hint is at least one line of its font high.
  EXPECT_GE(label.sizeHint().height(), label.fontMetrics().height());
}

// ---- actions -----------------------------------------------------------------------------

struct LinkedControls {
  // The form is declared first, so it is built before the members that take it as parent and
  // destroyed after them; the controls created with new are handed to it or to the bar as parent.
  TUniForm form;
  TUniAction action{&form};
  TUniButton* button = new TUniButton(&form);
  TUniCheckBox* check = new TUniCheckBox(&form);
  TUniToolBar* bar = new TUniToolBar(&form);
  // The tool button's parent is the bar; the constructor also adds it to the bar's list of
  // buttons.
  TUniToolButton* tool = new TUniToolButton(bar);
  TUniSpeedButton* speed = new TUniSpeedButton(&form);
  TUniLabel* label = new TUniLabel(&form);
  TUniPopupMenu menu{&form};
  TUniMenuItem* item = new TUniMenuItem(&form);

  // The caption is set before linking, so every control and the menu item start out showing the
  // action's "Start"; the test on own captions relies on that starting caption.
  LinkedControls() {
    bar->AddButton(tool);
    menu.Items().Add(item);
    action.SetCaption(u"Start");
    for (TUniControl* c : Controls()) c->SetAction(&action);
    item->SetAction(&action);
  }
  // The five controls share the TUniControl interface; the menu item does not, so the tests check
  // it separately.
  std::vector<TUniControl*> Controls() const { return {button, check, tool, speed, label}; }
};

TEST(Actions, ANonAnsiCaptionReachesEveryLinkedControlAndMenuItem) {
  LinkedControls linked;
  for (const std::u16string caption : {u"日本語", u"中文字"}) {  // equal once made 8-bit
    linked.action.SetCaption(caption);
    // Every linked control must hold the exact 16-bit caption, so any narrowing on the way would
    // show up as a mismatch here.
    for (TUniControl* c : linked.Controls()) EXPECT_EQ(c->GetWideText(), caption);
    EXPECT_EQ(linked.item->Caption(), caption);
    // The caption reaches down to the QAction that Qt actually shows in the menu.
    EXPECT_EQ(WStr(linked.item->NativeAction()->text()), caption);
  }
  // The full hint, '|' included, is stored on each control; only the tooltip is cut at the '|'.
  linked.action.SetHint(u"短い|長いヒント");
  for (TUniControl* c : linked.Controls()) EXPECT_EQ(c->Hint(), u"短い|長いヒント");
  EXPECT_EQ(WStr(linked.button->toolTip()), u"短い");
  EXPECT_EQ(linked.item->Hint(), u"短い|長いヒント");
}

TEST(Actions, AControlWithItsOwnCaptionNoLongerFollows) {
  LinkedControls linked;
  linked.button->SetCaption(u"Mine");
  linked.item->SetCaption(u"S&tart");  // a menu caption differing only by its marker still follows
  // Giving the button a caption of its own breaks its caption link, while a menu caption that
  // differs from the action's only by the '&' marker keeps the link.
  EXPECT_FALSE(linked.button->ActionLink()->IsCaptionLinked());
  EXPECT_TRUE(linked.item->ActionLink()->IsCaptionLinked());
  EXPECT_TRUE(CaptionNotActionLinked(linked.button));
  EXPECT_FALSE(CaptionNotActionLinked(linked.check));
  // A new action caption now reaches the check box and the menu item, but not the unlinked button.
  linked.action.SetCaption(u"新規");
  EXPECT_EQ(linked.button->Caption(), u"Mine");
  EXPECT_EQ(linked.check->Caption(), u"新規");
  EXPECT_EQ(linked.item->Caption(), u"新規");
  // The hint follows separately.
  linked.button->SetHint(u"own");
  linked.action.SetHint(u"action's");
  EXPECT_EQ(linked.button->Hint(), u"own");
  EXPECT_EQ(linked.check->Hint(), u"action's");
}

TEST(Actions, StatesShortcutAndExecution) {
  LinkedControls linked;
  int runs = 0;
  linked.action.OnExecute = [&](TUniAction&) { ++runs; };
  // The three ways of firing (a button click, a tool-button click and a trigger of the menu's
  // QAction) each run OnExecute exactly once, giving three runs.
  linked.button->click();
  linked.tool->click();
  linked.item->NativeAction()->trigger();
  EXPECT_EQ(runs, 3);
  // Disabling the action reaches the widget of each control and the menu item.
  linked.action.SetEnabled(false);
  for (TUniControl* c : linked.Controls()) EXPECT_FALSE(c->Widget()->isEnabled());
  EXPECT_FALSE(linked.item->Enabled());
  linked.action.SetVisible(false);
  EXPECT_TRUE(linked.button->isHidden());
  EXPECT_FALSE(linked.item->Visible());
  // The checked state reaches the check box, the speed button as Down, and the menu item.
  linked.action.SetChecked(true);
  EXPECT_TRUE(linked.check->Checked());
  EXPECT_TRUE(linked.speed->Down());
  EXPECT_TRUE(linked.item->Checked());
  // A shortcut shows after the menu caption and after the short hint in tooltips.
  linked.action.SetHint(u"Start a game|Starts a new game");
  // With Ctrl+N set, the menu text gets a tab and then the shortcut, and the tooltip gets the
  // short hint followed by the shortcut in parentheses.
  linked.action.SetShortCut(ShortCut('N', scCtrl));
  EXPECT_EQ(WStr(linked.item->NativeAction()->text()), u"Start\tCtrl+N");
  EXPECT_EQ(WStr(linked.button->toolTip()), u"Start a game (Ctrl+N)");
}

TEST(Actions, AttachingWithAndWithoutDefaults) {
  TUniForm form;
  TUniAction action(&form);
  action.SetCaption(u"アクション");
  action.SetHint(u"ヒント");
  auto* named = new TUniButton(&form);
  named->setObjectName(QStringLiteral("UniButton1"));
  named->SetCaption(u"UniButton1");  // a caption that is still the control's name
  auto* captioned = new TUniButton(&form);
  captioned->SetCaption(u"Mine");
  captioned->SetHint(u"own hint");
  // With defaults only, the action's texts go only where the control's own still look like
  // defaults: a caption equal to the object name, "UniButton1", or an empty hint.
  ApplyActionWideTexts(*named, action, true);
  ApplyActionWideTexts(*captioned, action, true);
  EXPECT_EQ(named->Caption(), u"アクション");
  EXPECT_EQ(named->Hint(), u"ヒント");
  EXPECT_EQ(captioned->Caption(), u"Mine");
  EXPECT_EQ(captioned->Hint(), u"own hint");
  // Without the defaults flag, the action's caption and hint overwrite the control's own.
  ApplyActionWideTexts(*captioned, action, false);
  EXPECT_EQ(captioned->Caption(), u"アクション");
  EXPECT_EQ(captioned->Hint(), u"ヒント");
}

TEST(Actions, AGoneActionLeavesItsControlsUnlinked) {
  TUniForm form;
  auto* button = new TUniButton(&form);
  TUniMenuItem item;
  {
    // The action lives only in this block; on leaving it, both the button and the menu item must
    // drop their link, since they would otherwise hold a pointer to the freed action.
    TUniAction action;
    button->SetAction(&action);
    item.SetAction(&action);
  }
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(item.Action(), nullptr);
  button->click();  // nothing to run, nothing breaks
}

TEST(Actions, IdleTimeRunsTheListsUpdate) {
  TUniActionList list;
  // The two actions join the list in this order, and the list's update visits them in that same
  // order.
  TUniAction busy, free;
  busy.SetActionList(&list);
  free.SetActionList(&list);
  std::vector<TUniAction*> seen;
  bool ownUpdate = false;
  list.OnUpdate = [&](TUniAction& a, bool& handled) {
    seen.push_back(&a);
    // Only busy is reported as handled, so free's own OnUpdate must still run after the list's
    // handler.
    handled = &a == &busy;
    a.SetEnabled(false);
  };
  free.OnUpdate = [&](TUniAction&) { ownUpdate = true; };
  // Idle is called directly here, so the update runs without any event loop.
  UniApplication().Idle();
  EXPECT_EQ(seen, (std::vector<TUniAction*>{&busy, &free}));
  EXPECT_TRUE(ownUpdate);  // not handled by the list: the action's own handler runs too
  EXPECT_FALSE(busy.Enabled());
}

// ---- hints -------------------------------------------------------------------------------

TEST(Hints, AControlWithoutAHintShowsItsParents) {
  TUniForm form;
  auto* panel = new TUniPanel(&form);
  auto* inner = new TUniLabel(panel);
  panel->SetHint(u"パネル|パネルの説明");
  // Inner has no hint of its own, so the search climbs to its parent panel and returns the panel's
  // full hint.
  EXPECT_EQ(FindControlWideHint(inner), u"パネル|パネルの説明");
  inner->SetHint(u"ラベル");
  EXPECT_EQ(FindControlWideHint(inner), u"ラベル");
  EXPECT_EQ(WStr(panel->toolTip()), u"パネル");
  // The form has neither a hint nor a parent with one, so the result is empty.
  EXPECT_EQ(FindControlWideHint(&form), u"");
}

TEST(Hints, EveryKindOfControlShowsTheShortPartAsItsTooltip) {
  TUniForm form;
  auto* bar = new TUniToolBar(&form);
  // The list covers each kind of control, including a tool button that AddButton hands back after
  // adding it, and the form itself.
  const std::vector<TUniControl*> controls{new TUniEdit(&form),
                                           new TUniMemo(&form),
                                           new TUniLabel(&form),
                                           new TUniButton(&form),
                                           new TUniCheckBox(&form),
                                           new TUniRadioButton(&form),
                                           new TUniPanel(&form),
                                           new TUniImage(&form),
                                           new TUniComboBox(&form),
                                           bar->AddButton(new TUniToolButton),
                                           new TUniSpeedButton(&form),
                                           new TUniStatusBar(&form),
                                           &form};
  const WideString hint = u"\u65E5\u672C\u8A9E|\u65E5\u672C\u8A9E\u306E\u8AAC\u660E";
  for (TUniControl* control : controls) {
    // On any failure, the trace names the Qt class of the control being checked.
    SCOPED_TRACE(control->Widget()->metaObject()->className());
    control->SetHint(hint);
    EXPECT_EQ(control->Hint(), hint);
    // The same full hint is reachable from the bare QWidget, without going through the
    // TUniControl.
    EXPECT_EQ(GetControlWideHint(control->Widget()), hint);
    // The tooltip holds only the three characters before the '|'.
    EXPECT_EQ(WStr(control->Widget()->toolTip()), u"\u65E5\u672C\u8A9E");
  }
}

TEST(Hints, TheApplicationsHintReachesTheStatusBarsThatFollowIt) {
  TUniForm form;
  auto* bar = new TUniStatusBar(&form);
  // With AutoHint on and no simple panel, the application's hint goes into the text of the first
  // panel.
  bar->Panels().Add().SetWidth(80);
  bar->SetAutoHint(true);
  UniApplication().SetHint(u"長い説明");
  EXPECT_EQ(bar->Panels().Items(0).Text(), u"長い説明");
  // Once the bar shows a simple panel, the hint goes to SimpleText instead of the panels.
  bar->SetSimplePanel(true);
  UniApplication().SetHint(u"簡単");
  EXPECT_EQ(bar->SimpleText(), u"簡単");
  bool taken = false;
  // A handler that returns true takes the hint itself, so SimpleText keeps its earlier value.
  bar->OnHint = [&](const WideString&) { return taken = true; };
  UniApplication().SetHint(u"other");
  EXPECT_TRUE(taken);
  EXPECT_EQ(bar->SimpleText(), u"簡単");
  // At the end the bar no longer follows the application's hint, and that hint is empty again.
  bar->SetAutoHint(false);
  UniApplication().SetHint(u"");
}

// ---- menus -------------------------------------------------------------------------------

TEST(Menus, NativeTextsAndHints) {
  TUniPopupMenu menu;
  auto* item = new TUniMenuItem;
  menu.Items().Add(item);
  item->SetCaption(u"日本語");
  EXPECT_EQ(WStr(item->NativeAction()->text()), u"日本語");
  // The shortcut is appended after a tab, as Qt's menus expect, so it shows aligned at the right
  // of the entry.
  item->SetShortCut(ShortCut('A', scCtrl));
  EXPECT_EQ(WStr(item->NativeAction()->text()), u"日本語\tCtrl+A");
  auto* sub = new TUniMenuItem;
  item->Add(sub);  // an entry that opens a submenu shows no shortcut
  EXPECT_EQ(WStr(item->NativeAction()->text()), u"日本語");
  // The entry's QAction opens the item's own QMenu, which now holds the submenu.
  EXPECT_EQ(item->NativeAction()->menu(), item->NativeMenu());
  auto* separator = new TUniMenuItem;
  // The new item is inserted first and only then given the "-" caption, which turns it into a
  // separator; it takes position 0 in both the item list and the Qt menu, moving the other item to
  // index 1.
  menu.Items().Insert(0, separator);
  separator->SetCaption(u"-");
  EXPECT_TRUE(separator->NativeAction()->isSeparator());
  EXPECT_EQ(menu.Menu()->actions().indexOf(separator->NativeAction()), 0);
  EXPECT_EQ(menu.Items().IndexOf(item), 1);

  sub->SetHint(u"短い|長い説明");
  // Hovering the QAction puts the long part of the hint, after the '|', into the application's
  // hint.
  emit sub->NativeAction()->hovered();
  EXPECT_EQ(UniApplication().Hint(), u"長い説明");
  EXPECT_EQ(GetMenuItemWideHint(*sub), u"短い|長い説明");

  int clicks = 0;
  // The count rises only when the item passed to the handler is sub itself, the bool adding 1.
  sub->OnClick = [&](TUniMenuItem& clicked) { clicks += &clicked == sub; };
  sub->NativeAction()->trigger();
  EXPECT_EQ(clicks, 1);
  // Deleting the separator from the item list also removes its QAction from the Qt menu.
  menu.Items().Delete(0);
  EXPECT_EQ(menu.Items().Count(), 1);
  EXPECT_EQ(menu.Menu()->actions().size(), 1);
  UniApplication().SetHint(u"");
}

TEST(Menus, ToolBarFromAMenu) {
  TUniForm form;
  auto* bar = new TUniToolBar(&form);
  TUniPopupMenu menu;
  for (const std::u16string caption : {u"ファイル", u"編集"}) {
    auto* item = new TUniMenuItem;
    item->SetCaption(caption);
    item->SetHint(caption + u"|" + caption);
    menu.Items().Add(item);
  }
  // The bar gets one button per menu item, copying its caption and hint and keeping a pointer to
  // the item.
  bar->SetMenu(&menu.Items());
  ASSERT_EQ(bar->ButtonCount(), 2);
  EXPECT_EQ(bar->Buttons(0)->Caption(), u"ファイル");
  EXPECT_EQ(bar->Buttons(1)->Hint(), u"編集|編集");
  EXPECT_EQ(bar->Buttons(1)->MenuItem(), menu.Items().Items(1));
}

// A button freed on its own leaves the bar's list; a bar freed takes its buttons with it while
// it is still whole, so that no button, as it goes, reaches a bar that is gone.
TEST(ToolBar, AButtonGoingLeavesTheListAndTheBarFreesItsButtons) {
  TUniForm form;
  auto* bar = new TUniToolBar(&form);
  std::vector<TUniToolButton*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(bar->AddButton(new TUniToolButton(bar)));
  // Deleting a button directly takes it out of the bar's list, and the remaining buttons keep
  // their order.
  delete buttons[1];
  ASSERT_EQ(bar->ButtonCount(), 2);
  EXPECT_EQ(bar->Buttons(0), buttons[0]);
  EXPECT_EQ(bar->Buttons(1), buttons[2]);

  // What each remaining button sees of its bar as it goes: the bar, and how many buttons it
  // still lists.
  std::vector<std::pair<bool, int>> seen;
  for (TUniToolButton* button : {buttons[0], buttons[2]})
    QObject::connect(button, &QObject::destroyed, [&seen, bar](QObject* going) {
      // While a widget's destroyed signal fires, its parent pointer is still set; once the bar's
      // own destructor has finished, the dynamic_cast to TUniToolBar yields null, so whole records
      // whether the bar was still complete.
      const bool whole = dynamic_cast<TUniToolBar*>(going->parent()) == bar;
      seen.emplace_back(whole, whole ? bar->ButtonCount() : -1);
    });
  delete bar;
  // Both buttons see the bar whole and have already left its list as they go: one button is still
  // listed when the first goes, and none when the second does.
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 0}}));
}

// ---- status bar, speed button ------------------------------------------------------------

TEST(StatusBar, PanelsKeepTheirTextAndTheLastRunsToTheEdge) {
  TUniStatusBar bar;
  bar.resize(300, 20);
  TUniStatusPanel& first = bar.Panels().Add();
  first.SetWidth(50);
  TUniStatusPanel& second = bar.Panels().Add();
  second.SetWidth(50);
  // A leading tab is kept in the text exactly as given.
  second.SetText(u"\t日本語");
  EXPECT_EQ(second.Text(), u"\t日本語");
  EXPECT_EQ(bar.PanelRect(0), QRect(0, 0, 50, 20));
  // The last panel ignores its width of 50 and runs to the bar's right edge: 300 − 50 = 250.
  EXPECT_EQ(bar.PanelRect(1), QRect(50, 0, 250, 20));
  TUniStatusPanel& copy = bar.Panels().Add();
  // Assign copies the text, tab and all, into the new panel.
  copy.Assign(second);
  EXPECT_EQ(copy.Text(), u"\t日本語");
}

TEST(SpeedButton, GroupsAndGlyphStates) {
  TUniForm form;
  auto* a = new TUniSpeedButton(&form);
  auto* b = new TUniSpeedButton(&form);
  a->GroupIndex = b->GroupIndex = 1;
  // The two buttons share group index 1, so pressing one releases the other.
  a->click();
  EXPECT_TRUE(a->Down());
  b->click();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  b->click();  // without AllowAllUp the down button stays down
  EXPECT_TRUE(b->Down());
  b->AllowAllUp = true;
  // With AllowAllUp set, a second click on the down button lets it come up.
  b->click();
  EXPECT_FALSE(b->Down());

  QPixmap strip(32, 16);
  strip.fill(Qt::red);
  a->SetGlyph(strip);
  // A 32×16 strip cut into two glyphs gives two images of 16×16 each.
  a->SetNumGlyphs(2);
  EXPECT_EQ(a->GlyphImage(0).size(), QSize(16, 16));
  EXPECT_EQ(a->GlyphImage(2).toImage(), a->GlyphImage(0).toImage());  // fewer than 3: down is up
  // Glyph 1 comes from the strip, so it holds an image.
  EXPECT_FALSE(a->GlyphImage(1).isNull());
  a->SetCaption(u"&Envoyer");
  form.show();
  int clicks = 0;
  a->OnClick = [&] { ++clicks; };
  EXPECT_FALSE(a->DialogChar(u'x'));
  // The broadcast 'E' matches the "&Envoyer" marker and clicks the button exactly once.
  EXPECT_TRUE(form.BroadcastDialogChar(u'E'));
  EXPECT_EQ(clicks, 1);
}

// ---- combo box type-ahead ----------------------------------------------------------------

struct TypeAhead : ::testing::Test {
  TUniComboBox combo;
  // The combo reads this value as its clock, so each test sets the time of every key; the values
  // are in milliseconds.
  uint64_t now = 100000;
  int changes = 0;
  void SetUp() override {
    // The list style has no edit field, so typed letters drive the type-ahead search.
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    for (const std::u16string item : {u"Easy", u"Medium", u"Good Player", u"Mega"})
      combo.Items().Add(item);
    combo.SetTickSource([this] { return now; });
    combo.OnChange = [this] { ++changes; };
  }
  // TypeAt moves the clock first, so the key arrives at the given time.
  void TypeAt(uint64_t at, char c) {
    now = at;
    Type(combo, c);
  }
};

TEST_F(TypeAhead, SearchesTypedPrefixesWithinTheirPause) {
  EXPECT_EQ(combo.ItemIndex(), -1);
  // 'g' selects the first item that starts with g, and the selection fires one change.
  TypeAt(100000, 'g');
  EXPECT_EQ(combo.Text(), u"Good Player");
  EXPECT_EQ(changes, 1);
  TypeAt(102000, 'm');  // two seconds later: a new search
  EXPECT_EQ(combo.Text(), u"Medium");
  EXPECT_EQ(combo.SearchText(), u"m");
  // This key comes 500 ms after the last one, within the pause, so it extends the search instead
  // of starting a new one.
  TypeAt(102500, 'e');  // within 1250 ms: "me"
  EXPECT_EQ(combo.SearchText(), u"me");
  EXPECT_EQ(combo.Text(), u"Medium");
  EXPECT_EQ(changes, 2);  // "me" found what was already selected
  // The gap is measured from the last key, 103700 − 102500 = 1200 ms, inside the pause, although
  // it is 1700 ms after the search began.
  TypeAt(103700, 'g');    // still within the pause of the last key: "meg"
  EXPECT_EQ(combo.Text(), u"Mega");
  // 1200 ms after the last key, "megx" matches no item, so the selection stays and the search text
  // is not extended.
  TypeAt(104900, 'x');  // no item: nothing changes, the search text stays
  EXPECT_EQ(combo.SearchText(), u"meg");
  EXPECT_EQ(combo.Text(), u"Mega");
}

TEST_F(TypeAhead, BackspaceShortensTheSearch) {
  TypeAt(1000, 'm');
  TypeAt(1100, 'e');
  TypeAt(1200, 'g');
  EXPECT_EQ(combo.Text(), u"Mega");
  now = 1300;
  // Backspace is sent with its "\b" text, and it removes the last letter of "meg".
  Type(combo, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(combo.SearchText(), u"me");
  TypeAt(1400, 'd');  // "med", not "megd"
  EXPECT_EQ(combo.Text(), u"Medium");
}

TEST_F(TypeAhead, AClockGoingBackwardsIsAPause) {
  TypeAt(50000, 'g');
  EXPECT_EQ(combo.Text(), u"Good Player");
  // A time earlier than the last key counts as a pause, so the search starts over.
  TypeAt(49000, 'm');  // the clock went back: a new search, not "gm" for ever
  EXPECT_EQ(combo.Text(), u"Medium");
  EXPECT_EQ(combo.SearchText(), u"m");
}

TEST(ComboBox, ItemsObjectsAndFinding) {
  TUniComboBox combo;
  combo.SetStyle(TComboBoxStyle::csDropDownList);
  int tag = 7;
  // AddListItemW stores the pointer alongside the text, and the item can be read back with
  // GetObject.
  AddListItemW(&combo, u"日本語", &tag);
  combo.Items().Add(u"English");
  EXPECT_EQ(combo.Items().Get(0), u"日本語");
  EXPECT_EQ(combo.Items().GetObject(0), &tag);
  EXPECT_EQ(combo.ItemIndex(), -1);  // adding selects nothing
  // IndexOf compares whole texts without regard to case.
  EXPECT_EQ(combo.Items().IndexOf(u"ENGLISH"), 1);
  // FindStringW matches prefixes without regard to case, and a start of -1 searches from the first
  // item.
  EXPECT_EQ(combo.FindStringW(-1, u"eng"), 1);
  EXPECT_EQ(combo.FindStringW(1, u"eng"), 1);  // wraps round to itself
  // Only "English" starts with "e", so it is unique; once "Español" is added, two match and the
  // result is -1.
  EXPECT_EQ(combo.FindUniqueStringW(u"e"), 1);
  combo.Items().Add(u"Español");
  EXPECT_EQ(combo.FindUniqueStringW(u"e"), -1);
  combo.SetItemIndex(0);
  TUniComboBox other;
  // The selected item, index 0, is copied into the other combo together with its stored object.
  combo.CopySelection(&other);
  EXPECT_EQ(other.Items().Get(0), u"日本語");
  EXPECT_EQ(other.Items().GetObject(0), &tag);
}

TEST(ComboBox, EditFieldCompletesFromTheItems) {
  TUniComboBox combo;  // drop-down with an edit field
  combo.Items().Add(u"127.0.0.1");
  combo.Items().Add(u"192.168.1.20");
  combo.SetText(u"");
  Type(*combo.lineEdit(), '1');
  // "19" is a prefix only of the second item, so the field is completed with it.
  Type(*combo.lineEdit(), '9');
  EXPECT_EQ(combo.Text(), u"192.168.1.20");
  EXPECT_EQ(combo.SelText(), u"2.168.1.20");  // the completion is selected
  combo.Items().Clear();
  EXPECT_EQ(combo.Text(), u"192.168.1.20");  // an edit field keeps its text
}

// ---- message boxes -----------------------------------------------------------------------

TEST(MessageBox, OneOkButtonCentredUnderTheTextNoIconCentredOnTheScreen) {
  UniApplication().SetTitle(u"Tessaro3D");
  std::unique_ptr<TUniMessageForm> form =
      CreateMessageDialogW(u"石を置けません", mtCustom, MsgDlgButtons({mbOK}));
  EXPECT_EQ(form->Caption(), u"Tessaro3D");
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("Image")), nullptr);
  const QList<TUniButton*> buttons = form->findChildren<TUniButton*>();
  ASSERT_EQ(buttons.size(), 1);
  TUniButton* ok = buttons.first();
  EXPECT_EQ(ok->objectName(), QStringLiteral("OK"));
  EXPECT_EQ(ok->Caption(), u"OK");
  // A lone OK button is both the default and the cancel button.
  EXPECT_EQ(ok->ModalResult, mrOk);
  EXPECT_TRUE(ok->Default());
  EXPECT_TRUE(ok->Cancel());
  const QRect label = form->MessageLabel()->geometry();
  EXPECT_EQ(form->MessageLabel()->Caption(), u"石を置けません");
  EXPECT_GT(ok->geometry().top(), label.bottom());
  // The button is centred within one pixel, as halving the width can round.
  EXPECT_LE(std::abs(ok->geometry().center().x() - form->width() / 2), 1);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The box is centred on the primary screen within one pixel in each direction.
  EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 1);
}

// The Help button closes nothing: it asks the application's help for the box's context and
// help file; with no help there, nothing happens.
TEST(MessageBox, HelpAsksTheApplicationsHelpForTheBoxsContextAndLeavesTheBoxOpen) {
  std::unique_ptr<TUniMessageForm> form =
      CreateMessageDialogW(u"?", mtInformation, MsgDlgButtons({mbOK, mbHelp}));
  form->HelpContext = 42;
  form->HelpFile = u"regles.hlp";
  TUniButton* help = form->findChild<TUniButton*>(QStringLiteral("Help"));
  ASSERT_NE(help, nullptr);
  // Help has no modal result and is not the default, so clicking it closes nothing.
  EXPECT_EQ(help->Caption(), u"&Aide");
  EXPECT_EQ(help->ModalResult, mrNone);
  EXPECT_FALSE(help->Default());
  help->click();  // no help in the application yet
  std::vector<std::pair<int, WideString>> asked;
  // The handler records each request and returns true to report it as handled.
  UniApplication().OnHelp = [&](int context, const WideString& file) {
    asked.emplace_back(context, file);
    return true;
  };
  help->click();
  // The handler is removed before the checks, so the application has no help again afterwards.
  UniApplication().OnHelp = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, 42);
  EXPECT_EQ(asked[0].second, u"regles.hlp");
  EXPECT_EQ(form->ModalResult(), mrNone);
  // With the handler removed, asking the application for a help context returns false.
  EXPECT_FALSE(UniApplication().HelpContext(42));
}

TEST(MessageBox, DefaultAndCancelButtons) {
  struct Case {
    TMsgDlgButtons buttons;
    const char* defaultName;
    const char* cancelName;
  };
  // Each case gives the buttons shown, the one expected to be the default and the one expected to
  // cancel; with Abort, Retry and Ignore the default is Retry and no button cancels.
  const Case cases[] = {
      {MsgDlgButtons({mbYes, mbNo, mbCancel}), "Yes", "Cancel"},
      {MsgDlgButtons({mbYes, mbNo}), "Yes", "No"},
      {MsgDlgButtons({mbOK, mbCancel}), "OK", "Cancel"},
      {MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), "Retry", nullptr},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TUniMessageForm> form = CreateMessageDialogW(u"?", mtConfirmation, c.buttons);
    // Unlike mtCustom, a confirmation box shows an icon.
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("Image")), nullptr);
    for (TUniButton* b : form->findChildren<TUniButton*>()) {
      EXPECT_EQ(b->Default(), b->objectName() == QString::fromLatin1(c.defaultName))
          << c.defaultName;
      // When cancelName is null, the && makes no button expected to cancel.
      EXPECT_EQ(b->Cancel(), c.cancelName && b->objectName() == QString::fromLatin1(c.cancelName));
    }
  }
}

TEST(MessageBox, ButtonsInTableOrderAndALongMessageWraps) {
  const std::u16string sentence = u"Le coup est refusé parce que la position se répéterait. ";
  std::u16string message;
  for (int i = 0; i < 20; ++i) message += sentence;
  std::unique_ptr<TUniMessageForm> form =
      CreateMessageDialogW(message, mtWarning, MsgDlgButtons({mbCancel, mbNo, mbYes}));
  // The label is kept at half the screen width at most, so twenty sentences must wrap onto more
  // than three lines.
  const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
  const QRect label = form->MessageLabel()->geometry();
  EXPECT_LE(label.width(), half);
  EXPECT_GT(label.height(), 3 * form->fontMetrics().height());
  EXPECT_EQ(form->Caption(), u"Avertissement");
  const TUniButton* yes = form->findChild<TUniButton*>(QStringLiteral("Yes"));
  const TUniButton* no = form->findChild<TUniButton*>(QStringLiteral("No"));
  const TUniButton* cancel = form->findChild<TUniButton*>(QStringLiteral("Cancel"));
  ASSERT_TRUE(yes && no && cancel);
  // The buttons are placed Yes, No, Cancel, the table's order, even though they were passed as
  // Cancel, No, Yes.
  EXPECT_LT(yes->x(), no->x());
  EXPECT_LT(no->x(), cancel->x());
  EXPECT_EQ(yes->width(), cancel->width());
  // The copied text frames the caption and the message with dashed lines, then lists the button
  // captions in that same order, each followed by three spaces.
  EXPECT_EQ(form->CopyText(),
            u"---------------------------\r\nAvertissement\r\n---------------------------\r\n" +
                message +
                u"\r\n---------------------------\r\nOui   Non   Annuler   "
                u"\r\n---------------------------\r\n");
}

}  // namespace
}  // namespace tessaro
