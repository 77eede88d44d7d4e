/*
 * Runs file open and save choices through a QFileDialog, and builds message boxes from a wide
 * message. TUniOpenDialog::Execute turns Filter, FilterIndex, DefaultExt, FileName and Options
 * into dialog settings. When the user accepts, it writes the choice back into Files, FileName,
 * FilterIndex and the ofExtensionDifferent bit; TUniSaveDialog differs only by Saving().
 * CreateMessageDialogW measures the form's font to get dialog units, sizes the form to the wrapped
 * message, the optional icon and the button row, then adds the label and one button per set bit,
 * in TMsgDlgBtn order. WideMessageDlgPosHelp creates that form, positions it and shows it modally,
 * and the form is destroyed once the modal result is returned.
 */
#include "widgets/unidialogs.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include "widgets/qttext.h"
#include "widgets/uniextctrls.h"
#include "widgets/unigraphics.h"
#include "widgets/unishortcuts.h"
#include "widgets/unisysutils.h"

namespace tessaro {

// ---- file dialogs ------------------------------------------------------------------------

void TUniOpenDialog::SetInitialDir(const WideString& folder) {
  WideString value = folder;
  // Only a trailing "/" is dropped, and only when something comes before it: "/games/" becomes
  // "/games", while "/" stays.
  if (value.size() > 1 && value.back() == u'/') value.pop_back();
  initialDir_ = value;
}

QStringList FilterToNameFilters(std::u16string_view filter) {
  QStringList filters;
  // Pieces pair up as a description followed by its patterns: "Text|*.txt;*.log|All|*" gives "Text
  // (*.txt *.log)" and "All (*)". An unpaired last piece is ignored.
  const QStringList parts = QStr(filter).split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    filters << parts[i] + QStringLiteral(" (") + patterns + u')';
  }
  return filters;
}

bool TUniOpenDialog::Execute(QWidget* parent) {
  // Cleared first, so a cancelled dialog leaves Files empty.
  files_.Clear();
  QFileDialog dialog(parent, QStr(Title), QStr(initialDir_));
  dialog.setAcceptMode(Saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (Saving()) {
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so that question is turned off whenever
    // ofOverwritePrompt is clear.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (Options & ofOverwritePrompt) == 0);
  } else if (Options & ofAllowMultiSelect) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
  }
  const QStringList filters = FilterToNameFilters(Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex is 1-based and clamped into range: 0 selects the first filter, and 5 with two
    // filters selects the second.
    dialog.selectNameFilter(
        filters.value(std::clamp(FilterIndex, 1, static_cast<int>(filters.size())) - 1));
  }
  if (!DefaultExt.empty()) dialog.setDefaultSuffix(QStr(DefaultExt));
  if (!FileName.empty()) dialog.selectFile(QStr(FileName));
  // On cancel, FileName, FilterIndex and Options keep the values they had before.
  if (dialog.exec() != QDialog::Accepted) return false;

  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  files_.Assign(chosen);
  FileName = WStr(chosen.first());
  // indexOf gives -1 when the chosen filter is not in the list (or there are no filters), and max
  // turns that into 1.
  FilterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
  const WideString extension = ExtractFileExtW(FileName);
  // The extension is compared with "." plus DefaultExt through WideSameText; with no DefaultExt
  // the bit is always cleared.
  const bool different = !DefaultExt.empty() && !WideSameText(extension, u"." + DefaultExt);
  Options = different ? (Options | ofExtensionDifferent) : (Options & ~ofExtensionDifferent);
  return true;
}

// ---- message boxes -----------------------------------------------------------------------

namespace {

// name becomes the created button's object name, caption its text, and modalResult what the form
// returns when it is clicked.
struct TButtonKind {
  const char* name;
  const char16_t* caption;
  int modalResult;
};

// In the order of TMsgDlgBtn, which is also the order of the buttons in a box.
constexpr std::array<TButtonKind, 11> kButtons{{
    {"Yes", u"&Oui", mrYes},
    {"No", u"&Non", mrNo},
    {"OK", u"OK", mrOk},
    {"Cancel", u"Annuler", mrCancel},
    {"Abort", u"&Abandonner", mrAbort},
    {"Retry", u"&Retenter", mrRetry},
    {"Ignore", u"&Ignorer", mrIgnore},
    {"All", u"&Tous", mrAll},
    {"NoToAll", u"Non &pour tout", mrNoToAll},
    {"YesToAll", u"O&ui pour tout", mrYesToAll},
    {"Help", u"&Aide", mrNone},
}};

// Indexed by TMsgDlgType from mtWarning to mtConfirmation; mtCustom has neither a caption nor an
// icon in these tables.
constexpr std::array<const char16_t*, 4> kCaptions{u"Avertissement", u"Erreur", u"Information",
                                                   u"Confirmation"};
constexpr std::array<QStyle::StandardPixmap, 4> kIcons{
    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion};

// a * b / c rounded to the nearest, as the dialog units are scaled.
int MulDiv(int a, int b, int c) {
  // Doubling the numerator and adding c before dividing by 2c rounds halves up for positive
  // values: MulDiv(50, 3, 4) = (300 + 4) / 8 = 38, where the exact value is 37.5.
  return static_cast<int>((static_cast<long long>(a) * b * 2 + c) / (2LL * c));
}

// Tests bit b of the set: MsgDlgButtons({mbYes, mbCancel}) is 1 | 8 = 9, and Has(9, mbCancel)
// shifts by 3 and gives 1.
bool Has(TMsgDlgButtons buttons, TMsgDlgBtn button) { return (buttons >> button) & 1u; }

}  // namespace

TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn b : buttons) set |= 1u << b;
  return set;
}

WideString GetMessageCaption(int type) {
  // The remainder by 128 is what gets checked: 130 reads as 2 and gives "Information", while a
  // negative type stays negative and throws.
  const int value = type % 128;
  if (value >= mtWarning && value <= mtConfirmation) return kCaptions[static_cast<size_t>(value)];
  if (value == mtCustom) return UniApplication().Title();
  throw EUniInternalError("Unexpected MsgType in GetMessageCaption.");
}

WideString GetButtonCaption(int button) {
  // The same remainder by 128: 131 gives "Annuler", and negative or too-large values throw.
  const int value = button % 128;
  if (value < 0 || value >= static_cast<int>(kButtons.size()))
    throw EUniInternalError("Unexpected MsgDlgBtn in GetButtonCaption.");
  return kButtons[static_cast<size_t>(value)].caption;
}

TUniMessageForm::TUniMessageForm(QWidget* owner) : TUniForm(owner) {
  KeyPreview = true;
  OnKeyDown = [this](const QKeyEvent& key) {
    // Only Ctrl+C with no other modifier is taken; any other key returns false.
    if (key.key() != Qt::Key_C || key.modifiers() != Qt::ControlModifier) return false;
    QApplication::beep();
    UniClipboard().SetAsText(CopyText());
    return true;
  };
}

WideString TUniMessageForm::CopyText() const {
  // A line of 27 dashes and a CRLF separates the caption, the message and the button row.
  const WideString divider = WideString(27, u'-') + u"\r\n";
  WideString buttons;
  for (const TUniButton* button : findChildren<TUniButton*>())
    buttons += StringReplaceW(button->Caption(), u"&", u"", rfReplaceAll) + u"   ";
  // The message section stays empty when the form has no label.
  return divider + Caption() + u"\r\n" + divider + (message_ ? message_->Caption() : WideString()) +
         u"\r\n" + divider + buttons + u"\r\n" + divider;
}

std::unique_ptr<TUniMessageForm> CreateMessageDialogW(const WideString& message, TMsgDlgType type,
                                                      TMsgDlgButtons buttons) {
  auto form = std::make_unique<TUniMessageForm>();
  form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  const QFontMetrics metrics(form->font());

  // The dialog units: half the average width of a letter, and the line height.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // letters / 26 spans two letters of average width, and adding 1 then halving rounds it: 364 px
  // gives (14 + 1) / 2 = 7.
  const int u = (letters / 26 + 1) / 2;
  const int v = metrics.height();
  // Horizontal values are in quarters of u and vertical values in eighths of v: with u = 7,
  // hMargin = MulDiv(8, 7, 4) = 14; with v = 16, vMargin = 16 and buttonHeight = 28.
  const int hMargin = MulDiv(8, u, 4), vMargin = MulDiv(8, v, 8);
  const int hSpacing = MulDiv(10, u, 4), vSpacing = MulDiv(10, v, 8);
  int buttonWidth = MulDiv(50, u, 4);
  const int buttonHeight = MulDiv(14, v, 8), buttonSpacing = MulDiv(4, u, 4);
  int count = 0;
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (!Has(buttons, TMsgDlgBtn(b))) continue;
    ++count;
    const QRect caption = metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic,
                                               QStr(kButtons[static_cast<size_t>(b)].caption));
    // Every button gets the same width: the widest caption plus 8 pixels, but never less than
    // MulDiv(50, u, 4).
    buttonWidth = std::max(buttonWidth, caption.width() + 8);
  }

  // The message wraps at half the screen's width.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // With height 0 and TextWordWrap, the rect's width limits the line length, and the returned rect
  // gives the height the wrapped lines need.
  const QRect text = metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0),
                                          Qt::TextWordWrap | Qt::TextExpandTabs, QStr(message));
  const bool icon = type != mtCustom;
  // With an icon, the text starts after the 32-pixel icon and hSpacing.
  const int iconTextWidth = icon ? text.width() + 32 + hSpacing : text.width();
  const int iconTextHeight = icon ? std::max(text.height(), 32) : text.height();
  // Three buttons 75 wide with a spacing of 7 make a group of 3*75 + 2*7 = 239.
  const int groupWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;
  const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * hMargin;
  // The text block, the spacing, the button row, and a margin above and below.
  const int clientHeight = iconTextHeight + buttonHeight + vSpacing + 2 * vMargin;
  form->setFixedSize(clientWidth, clientHeight);
  // Centred on the primary screen, the same screen that set the wrap width.
  form->move(screen.x() + screen.width() / 2 - clientWidth / 2,
             screen.y() + screen.height() / 2 - clientHeight / 2);
  form->SetCaption(GetMessageCaption(type));

  if (icon) {
    auto* image = CreateNamed<TUniImage>(form.get(), "Image");
    image->SetPicture(
        form->style()->standardIcon(kIcons[static_cast<size_t>(type)]).pixmap(32, 32));
    image->setGeometry(hMargin, vMargin, 32, 32);
  }
  auto* label = CreateNamed<TUniLabel>(form.get(), "Message");
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->SetShowAccelChar(false);
  label->SetCaption(message);
  // x is hMargin without an icon and hMargin + 32 + hSpacing with one, so the label starts past
  // the icon.
  label->setGeometry(iconTextWidth - text.width() + hMargin, vMargin, text.width(), text.height());
  form->message_ = label;

  // {Yes, No} makes Yes the default and No the cancel button. A set with none of OK, Yes or Retry
  // has no default button.
  const TMsgDlgBtn defaultButton = Has(buttons, mbOK)    ? mbOK
                                   : Has(buttons, mbYes) ? mbYes
                                                         : mbRetry;
  const TMsgDlgBtn cancelButton = Has(buttons, mbCancel) ? mbCancel
                                  : Has(buttons, mbNo)   ? mbNo
                                                         : mbOK;
  // Centres the button row in the client width.
  int x = (clientWidth - groupWidth) / 2;
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (!Has(buttons, TMsgDlgBtn(b))) continue;
    const TButtonKind& kind = kButtons[static_cast<size_t>(b)];
    auto* button = CreateNamed<TUniButton>(form.get(), kind.name);
    button->SetCaption(kind.caption);
    button->ModalResult = kind.modalResult;
    // With autoDefault off, moving the focus cannot make another button the default, so only the
    // chosen button stays default.
    button->setAutoDefault(false);
    button->SetDefault(b == defaultButton);
    button->SetCancel(b == cancelButton);
    // The row's top is vSpacing below the text block, which leaves vMargin under the buttons.
    button->setGeometry(x, iconTextHeight + vMargin + vSpacing, buttonWidth, buttonHeight);
    // Help closes nothing: it shows the application's help for the box's context.
    if (b == mbHelp) {
      // The button is a child of the form, so the form it captures exists for as long as the
      // handler can run.
      TUniMessageForm* box = form.get();
      button->OnClick = [box] { UniApplication().HelpContext(box->HelpContext, box->HelpFile); };
    }
    x += buttonWidth + buttonSpacing;
  }
  return form;
}

int WideMessageDlgPos(const WideString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                      int helpContext, int x, int y) {
  return WideMessageDlgPosHelp(message, type, buttons, helpContext, x, y, WideString());
}

int WideMessageDlgPosHelp(const WideString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                          int helpContext, int x, int y, const WideString& helpFile) {
  std::unique_ptr<TUniMessageForm> form = CreateMessageDialogW(message, type, buttons);
  // Set before ShowModal so that the Help button reads them when it is clicked.
  form->HelpContext = helpContext;
  form->HelpFile = helpFile;
  // Each coordinate overrides only its own axis; the other keeps the centred position.
  if (x >= 0) form->move(x, form->y());
  if (y >= 0) form->move(form->x(), y);
  return form->ShowModal();
}

void ShowWideMessage(const WideString& message) {
  // mtCustom gives no icon and the application's title as caption; -1 for both coordinates keeps
  // the box centred.
  WideMessageDlgPos(message, mtCustom, MsgDlgButtons({mbOK}), 0, -1, -1);
}

}  // namespace tessaro
