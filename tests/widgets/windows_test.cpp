// The controls in real windows under Xvfb: wide texts read back from what is shown, the
// application's hint following the mouse into a status bar, the modal message box, the
// file dialogs, and a combo box moved between windows.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>

#include "tests/common/gui.h"
#include "tests/common/pointeur.h"
#include "widgets/qttext.h"
#include "widgets/uniactions.h"
#include "widgets/unicombobox.h"
#include "widgets/unicomctrls.h"
#include "widgets/unidialogs.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"
#include "widgets/unimenus.h"
#include "widgets/unistdctrls.h"

namespace tessaro {
namespace {

using test::kWindowWait;
using test::MoveMouseUntil;
using test::Settle;
using test::WaitFor;
using test::WhenModalOpens;

// Three CJK characters, none of them in Latin-1, so every read-back below fails if a control
// narrows the text to 8 bits on the way.
const std::u16string kJapanese = u"日本語";

// Types the name into the dialog's name field and confirms, as the user would.
void TypeFileName(QFileDialog& dialog, const QString& name) {
  // findChild gives null when no child has that object name. The ASSERT then returns from this
  // helper only, so the calling test goes on and its own checks fail.
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(name);
  // accept is virtual, so the cast still runs QFileDialog's own accept, which takes the name from
  // the field.
  static_cast<QDialog&>(dialog).accept();  // what the Open or Save button does
}

// Each text goes in through a wide setter and is read back twice: through the wrapper's getter and
// from the Qt widget that shows it.
TEST(Windows, JapaneseReadsBackFromEveryKindOfControl) {
  TUniForm form;
  form.SetCaption(kJapanese);  // set before the window exists
  auto* edit = new TUniEdit(&form);
  auto* label = new TUniLabel(&form);
  auto* combo = new TUniComboBox(&form);
  auto* button = new TUniButton(&form);
  auto* bar = new TUniStatusBar(&form);
  TUniPopupMenu menu(&form);
  auto* item = new TUniMenuItem;
  menu.Items().Add(item);
  edit->SetText(kJapanese);
  label->SetCaption(kJapanese);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->Items().Add(u"English");
  combo->Items().Add(kJapanese);
  // Index 1 is the Japanese item, so the Text check shows that selecting by index carries the wide
  // item text into what the combo shows.
  combo->SetItemIndex(1);
  button->SetCaption(u"OK");
  // The long part after '|' differs from the short one, so the tooltip check fails if the whole
  // hint or the long part is shown.
  button->SetHint(kJapanese + u"|" + kJapanese + u"の説明");
  bar->Panels().Add().SetText(kJapanese);
  item->SetCaption(kJapanese);
  edit->move(0, 0);
  label->move(0, 30);
  combo->move(0, 60);
  button->move(0, 90);
  bar->setGeometry(0, 130, 200, 20);
  form.resize(220, 160);
  form.show();
  // The title check reads the native window, which Qt creates when the form is shown, so nothing
  // is read before exposure.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kWindowWait));

  EXPECT_EQ(form.Caption(), kJapanese);
  EXPECT_EQ(WStr(form.windowHandle()->title()), kJapanese);  // the window system's title
  EXPECT_EQ(edit->Text(), kJapanese);
  EXPECT_EQ(WStr(edit->displayText()), kJapanese);
  EXPECT_EQ(label->Caption(), kJapanese);
  EXPECT_EQ(WStr(label->text()), kJapanese);
  EXPECT_EQ(combo->Items().Get(1), kJapanese);
  EXPECT_EQ(combo->Text(), kJapanese);
  EXPECT_EQ(WStr(item->NativeAction()->text()), kJapanese);
  EXPECT_EQ(bar->Panels().Items(0).Text(), kJapanese);

  // The tooltip shows the hint's short part.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  // sendEvent delivers the help request at once, as a hover would; the tooltip still appears
  // later, hence the wait.
  QApplication::sendEvent(button, &help);
  EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(WStr(QToolTip::text()), kJapanese);
  QToolTip::hideText();
}

// Characters beyond Latin-1, and beyond the 16-bit plane, reach the edit box whole, and the
// window's key preview sees each of them first.
TEST(Windows, TypedCjkCharactersReachTheEditBoxWhole) {
  TUniForm form;
  auto* edit = new TUniEdit(&form);
  WideString previewed;
  // With key preview on, OnKeyDown also receives the keys sent to the edit, so it gathers the same
  // characters the edit gets.
  form.KeyPreview = true;
  form.OnKeyDown = [&](const QKeyEvent& key) {
    previewed += WStr(key.text());
    return false;
  };
  form.show();
  form.activateWindow();
  // Qt gives a widget focus only in the active window, so the test waits for activation before
  // setFocus and hasFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kWindowWait));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  // The last character is two UTF-16 units, so Text and the previewed string must each keep the
  // pair whole or the comparison fails.
  const WideString typed = kJapanese + u"\U00020B9F";  // a character written as a surrogate pair
  for (const QString& character : {QStringLiteral("\u65E5"), QStringLiteral("\u672C"),
                                   QStringLiteral("\u8A9E"), QString::fromUtf16(u"\U00020B9F")})
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, character, Qt::NoModifier);
  EXPECT_EQ(edit->Text(), typed);
  EXPECT_EQ(previewed, typed);
}

TEST(Windows, TheHintUnderTheMouseReachesTheStatusBar) {
  TUniForm form;
  form.resize(300, 200);
  auto* button = new TUniButton(&form);
  button->SetCaption(u"新規");
  button->SetHint(u"新規|新しい対局を始めます");
  button->setGeometry(10, 10, 100, 30);
  auto* panel = new TUniPanel(&form);
  panel->SetHint(u"パネル|パネルの長いヒント");
  panel->setGeometry(10, 60, 150, 60);
  auto* inner = new TUniLabel(panel);
  inner->SetCaption(u"ヒントなし");
  inner->setGeometry(5, 5, 100, 20);
  auto* bar = new TUniStatusBar(&form);
  bar->setGeometry(0, 176, 300, 24);
  bar->Panels().Add().SetWidth(300);
  // With AutoHint on, the bar's one panel, as wide as the bar, shows the long part of the hint
  // under the mouse.
  bar->SetAutoHint(true);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kWindowWait));

  // Read anew on every call, so each wait below sees the panel's current text.
  const auto texte = [&] { return bar->Panels().Items(0).Text(); };
  EXPECT_TRUE(MoveMouseUntil(button, QPoint(20, 15), [&] {
    return texte() == u"新しい対局を始めます";
  })) << QStr(texte()).toStdString();
  // No hint of its own: the panel's.
  EXPECT_TRUE(
      MoveMouseUntil(inner, QPoint(10, 10), [&] { return texte() == u"パネルの長いヒント"; }));
  // Nothing with a hint there.
  EXPECT_TRUE(MoveMouseUntil(&form, QPoint(250, 100), [&] { return texte().empty(); }));
  // Moving off every hinted control clears the application's own hint too, not only the panel.
  EXPECT_EQ(UniApplication().Hint(), u"");
}

TEST(Windows, ShowWideMessageIsModalWithOneCentredOkButton) {
  UniApplication().SetTitle(u"Tessaro3D");
  bool inspected = false;
  // ShowWideMessage blocks until the box closes, so its checks run in this handler, which ends by
  // clicking the button.
  WhenModalOpens([&](QWidget& modal) {
    auto* form = dynamic_cast<TUniMessageForm*>(&modal);
    ASSERT_NE(form, nullptr);
    // Set only after the cast check, so a modal of another kind returns early from the handler and
    // the EXPECT after the call fails.
    inspected = true;
    EXPECT_EQ(form->Caption(), u"Tessaro3D");
    EXPECT_EQ(form->MessageLabel()->Caption(), u"不正な手です");
    const QList<TUniButton*> buttons = form->findChildren<TUniButton*>();
    ASSERT_EQ(buttons.size(), 1);
    // One pixel of slack for halving an odd width: with width 201, width / 2 is 100 and the
    // button's centre may land on 100 or 101.
    EXPECT_LE(std::abs(buttons[0]->geometry().center().x() - form->width() / 2), 1);
    const QRect screen = form->screen()->geometry();
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - screen.center().y()), 2);
    buttons[0]->click();
  });
  ShowWideMessage(u"不正な手です");
  EXPECT_TRUE(inspected);

  // Escape gives the cancel button's result; control + C copies the box's text.
  WhenModalOpens([](QWidget& modal) {
    QWidget* focus = QApplication::focusWidget();
    // Keys go to the box's focused child when there is one, otherwise to the box itself, so they
    // reach the box whatever holds focus.
    QWidget* target = focus != nullptr && focus->window() == &modal ? focus : &modal;
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Escape);
  });
  // With only Yes and No, Escape answers No, so the result is mrNo.
  EXPECT_EQ(
      WideMessageDlgPos(u"続けますか", mtConfirmation, MsgDlgButtons({mbYes, mbNo}), 0, -1, -1),
      mrNo);
  const WideString copied = WStr(QGuiApplication::clipboard()->text());
  EXPECT_NE(copied.find(u"続けますか"), WideString::npos);
  // The copy must also hold the button captions Oui and Non, each followed by three spaces.
  EXPECT_NE(copied.find(u"Oui   Non   "), WideString::npos);
}

TEST(Windows, EscapeIsTheCancelButtonAndAWindowWithoutOneStaysOpen) {
  TUniForm window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWindowWait));
  // This form has no cancel button, so Escape must leave it open.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  window.close();  // from the window's frame
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.ModalResult(), mrCancel);

  TUniForm dialog;
  auto* cancel = new TUniButton(&dialog);
  cancel->ModalResult = mrAbort;
  cancel->SetCancel(true);
  WhenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
  // mrAbort, not mrCancel, shows that the result comes from the cancel button rather than from a
  // default.
  EXPECT_EQ(dialog.ShowModal(), mrAbort);
}

TEST(Windows, ComboBoxKeepsItemsSelectionAndTextInAnotherWindow) {
  TUniForm first, second;
  auto* combo = new TUniComboBox(&first);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  for (const std::u16string item : {u"やさしい", u"ふつう", u"強い"}) combo->Items().Add(item);
  combo->SetItemIndex(2);
  combo->SetHint(u"レベル");
  first.show();
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, kWindowWait));
  combo->setParent(&second);  // the control's window is made again in the other window
  combo->show();
  // Settle comes first so that work queued by the reparenting has run before the reads.
  Settle();
  EXPECT_EQ(combo->Items().Count(), 3);
  EXPECT_EQ(combo->Items().Get(1), u"ふつう");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"強い");
  EXPECT_EQ(combo->Hint(), u"レベル");
}

TEST(Windows, FileDialogsReturnNamesUnchanged) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // One name has a space and accented letters, the other CJK characters and a circled digit; both
  // must come back unchanged.
  const QString names[] = {QString::fromUtf8("対局①.t3d"), QString::fromUtf8("partie été.t3d")};
  for (const QString& name : names) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  TUniOpenDialog open;
  open.Title = u"対局を開く";
  open.Filter = u"T3D File|*.t3d|All files|*.*";
  open.SetInitialDir(WStr(folder.path()));
  WhenModalOpens([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WStr(dialog->windowTitle()), u"対局を開く");
    TypeFileName(*dialog, names[0]);
  });
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, WStr(folder.filePath(names[0])));
  // FilterIndex counts the description and pattern pairs of Filter from 1, so 1 is the *.t3d pair.
  EXPECT_EQ(open.FilterIndex, 1);

  // Several files of one folder come back with their full paths.
  open.Options |= ofAllowMultiSelect;
  WhenModalOpens([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // Several names as the dialog writes them: each one quoted.
    TypeFileName(*dialog, QStringLiteral("\"%1\" \"%2\"").arg(names[0], names[1]));
  });
  ASSERT_TRUE(open.Execute());
  ASSERT_EQ(open.Files().Count(), 2);
  QStringList chosen{QStr(open.Files().Get(0)), QStr(open.Files().Get(1))};
  chosen.sort();
  QStringList expected{folder.filePath(names[0]), folder.filePath(names[1])};
  expected.sort();
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(QStr(open.FileName), QStr(open.Files().Get(0)));

  // Saving a name typed without extension gives it the default one; cancelling returns false.
  TUniSaveDialog save;
  // DefaultExt has no dot; the check below expects it added as .t3d to a name typed without one.
  save.DefaultExt = u"t3d";
  save.SetInitialDir(WStr(folder.path()));
  WhenModalOpens([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    TypeFileName(*dialog, QString::fromUtf8("新しい対局"));
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, WStr(folder.filePath(QString::fromUtf8("新しい対局.t3d"))));
  // reject is what the Cancel button does; Execute then gives false.
  WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
  EXPECT_FALSE(save.Execute());
}

}  // namespace
}  // namespace tessaro
