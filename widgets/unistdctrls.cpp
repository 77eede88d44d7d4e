/*
 * Implements the edit box, memo, label and button controls over their Qt widgets, converting
 * between the layer's wide strings and Qt strings at each accessor. The memo's document holds LF
 * paragraphs, but callers see CR LF. Its selection accessors therefore translate positions between
 * the two counts, and TUniMemoStrings edits the document through text cursors. Text setters
 * compare before writing, so an unchanged text raises no change signal. Typed hotkeys reach each
 * control through DialogChar, which returns false when the key is not the caption's hotkey or the
 * control (or a label's buddy) cannot take focus.
 */
#include "widgets/unistdctrls.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/qttext.h"
#include "widgets/uniforms.h"
#include "widgets/unishortcuts.h"
#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

// The application's style, with the password character of one edit box.
class TPasswordStyle : public QProxyStyle {
 public:
  // Builds a fresh instance of the application's current style by name, which the proxy then owns,
  // rather than wrapping the application's shared style object.
  explicit TPasswordStyle(char16_t c)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), c_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Only the password character is overridden; every other hint comes from the wrapped style.
    if (hint == SH_LineEdit_PasswordCharacter) return c_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  char16_t c_;
};

// A memo's text as the document holds it: one paragraph per line.
QString DocumentText(std::u16string_view text) {
  // Converts to LF before the text reaches the document, where each LF starts a new paragraph
  // (block).
  return QStr(AdjustLineBreaksW(text, LineBreakStyle::lbsLF));
}

}  // namespace

// ---- edit box ------------------------------------------------------------------------------

TUniEdit::TUniEdit(QWidget* parent) : TUniWidget<QLineEdit>(parent) {
  // textChanged fires for programmatic setText as well as for typing, so OnChange covers both.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

TUniEdit::~TUniEdit() {
  // Puts the widget back on the application style before passwordStyle_, destroyed after this
  // body, deletes the style the widget points at.
  if (passwordStyle_) setStyle(nullptr);
}

WideString TUniEdit::GetWideText() const { return WStr(text()); }

void TUniEdit::SetWideText(const WideString& text) {
  // Comparing first keeps an equal text from emitting textChanged and so from raising OnChange.
  if (GetWideText() != text) setText(QStr(text));
}

void TUniEdit::SetPasswordChar(char16_t c) {
  if (c == passwordChar_) return;
  passwordChar_ = c;
  // 0 restores normal echo and the application style, then frees the proxy.
  if (c == 0) {
    setEchoMode(QLineEdit::Normal);
    setStyle(nullptr);
    passwordStyle_.reset();
    return;
  }
  // The new style is installed before it replaces passwordStyle_, so a previous proxy is deleted
  // only once the widget has stopped using it.
  auto style = std::make_unique<TPasswordStyle>(c);
  setStyle(style.get());
  passwordStyle_ = std::move(style);
  setEchoMode(QLineEdit::Password);
  update();
}

// Qt keeps the caret at either end of a selection, so the selection's own start is used; selecting
// 2 to 5 forwards or backwards gives 2 both times.
int TUniEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TUniEdit::SetSelStart(int start) {
  // Deselecting first makes a new start collapse any selection to a bare caret.
  deselect();
  setCursorPosition(start);
}

int TUniEdit::SelLength() const { return selectionLength(); }

// Keeps the current start and selects length characters from it.
void TUniEdit::SetSelLength(int length) { setSelection(SelStart(), length); }

WideString TUniEdit::SelText() const { return WStr(selectedText()); }

// ---- memo --------------------------------------------------------------------------------

TUniMemo::TUniMemo(QWidget* parent) : TUniWidget<QPlainTextEdit>(parent), lines_(*this) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

WideString TUniMemo::GetWideText() const {
  // The document's plain text separates paragraphs with LF; callers get CR LF.
  return AdjustLineBreaksW(WStr(toPlainText()), LineBreakStyle::lbsCRLF);
}

void TUniMemo::SetWideText(const WideString& text) {
  // Both sides are compared in CR LF form, so a text differing only in its line breaks leaves the
  // document alone and raises no OnChange.
  const WideString adjusted = AdjustLineBreaksW(text, LineBreakStyle::lbsCRLF);
  if (adjusted != GetWideText()) setPlainText(DocumentText(adjusted));
}

// A document position counts a line break once; the text's CR LF counts twice.
int TUniMemo::TextPosition(int documentPosition) const {
  // Each earlier block adds one for its CR: in "ab\ncd" document position 4 (the d) lies in block
  // 1, giving 5, the d's index in "ab\r\ncd".
  return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

int TUniMemo::DocumentPosition(int textPosition) const {
  // Walks the blocks, comparing the text position with each line's span in CR LF counting.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const int start = TextPosition(block.position());
    const int end = start + block.length() - 1;  // the line's end, before its break
    // A position on the line, or anywhere past the end of the last line, maps into this block,
    // clamped to its end: in "ab\r\ncd" position 4 gives 3 and position 9 gives 5.
    if (textPosition <= end || !block.next().isValid())
      return block.position() + std::min(textPosition - start, end - start);
    // Position 3 in "ab\r\ncd" falls between CR and LF and lands at the end of "ab", document
    // position 2.
    if (textPosition < end + 2) return block.position() + block.length() - 1;  // inside the CR LF
  }
  return 0;
}

int TUniMemo::SelStart() const { return TextPosition(textCursor().selectionStart()); }

void TUniMemo::SetSelStart(int start) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(DocumentPosition(start));
  setTextCursor(cursor);
}

int TUniMemo::SelLength() const {
  const QTextCursor cursor = textCursor();
  // Both ends are converted, so a selected line break counts two.
  return TextPosition(cursor.selectionEnd()) - TextPosition(cursor.selectionStart());
}

void TUniMemo::SetSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = SelStart();
  // The anchor goes to the start and the cursor moves with KeepAnchor, so the selection always
  // runs forward from SelStart.
  cursor.setPosition(DocumentPosition(start));
  cursor.setPosition(DocumentPosition(start + length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

WideString TUniMemoStrings::Get(int index) const {
  // An index outside the blocks yields an empty text rather than an error.
  const QTextBlock block = memo_.document()->findBlockByNumber(index);
  if (!block.isValid()) return WideString();
  // A line is read into a buffer whose first code unit holds its length.
  constexpr int kLongueurMax = 65535;
  // block.length() counts the paragraph separator, hence the -1: 65535 characters pass, 65536
  // throw.
  if (block.length() - 1 > kLongueurMax) throw EOutOfResources("Ligne trop longue");
  return WStr(block.text());
}

int TUniMemoStrings::GetCount() const {
  const QTextDocument* document = memo_.document();
  const int count = document->blockCount();
  // A trailing empty block, left by a final line break or by an empty memo, is not a line:
  // "a\nb\n" has three blocks and two lines, and an empty memo has none.
  return document->lastBlock().length() <= 1 ? count - 1 : count;
}

void TUniMemoStrings::Put(int index, const WideString& text) {
  const QTextBlock block = memo_.document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  // Selects the block's text without its break, so the line keeps its place; line breaks inside
  // text split it into more lines.
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(DocumentText(text));
}

void TUniMemoStrings::Insert(int index, const WideString& text) {
  // Negative indexes are ignored, and so are indexes that reach neither the first nor the second
  // branch below.
  if (index < 0) return;
  QTextDocument* document = memo_.document();
  const QTextBlock line = document->findBlockByNumber(index);
  // An existing block, including the trailing empty one, gets the text and a break at its start,
  // pushing it down; an empty memo ends as "text\n".
  if (line.isValid()) {
    QTextCursor cursor(line);
    cursor.insertText(DocumentText(text + u"\r\n"));
    return;
  }
  const QTextBlock previous = document->findBlockByNumber(index - 1);
  // Past the last block only a non-empty last line is extended: "a" with index 1 becomes
  // "a\ntext".
  if (!previous.isValid() || previous.length() <= 1) return;
  QTextCursor cursor(previous);
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(DocumentText(u"\r\n" + text));
}

void TUniMemoStrings::Delete(int index) {
  const QTextBlock block = memo_.document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  if (block.next().isValid()) {
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
  } else {
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  cursor.removeSelectedText();
}

void TUniMemoStrings::Clear() { memo_.clear(); }

// The lines hold no copy: text goes straight through the memo, with its CR LF handling and change
// check.
WideString TUniMemoStrings::GetTextStr() const { return memo_.GetWideText(); }

void TUniMemoStrings::SetTextStr(std::u16string_view text) { memo_.SetWideText(WideString(text)); }

// ---- label -------------------------------------------------------------------------------

TUniLabel::TUniLabel(QWidget* parent) : TUniWidget<QLabel>(parent) { setTextFormat(Qt::PlainText); }

void TUniLabel::SetWideText(const WideString& text) {
  if (text == caption_) return;
  caption_ = text;
  ShowCaption();
}

void TUniLabel::SetFocusControl(QWidget* control) {
  // Whether a buddy exists decides how "&" is displayed, so the caption is shown again.
  setBuddy(control);
  ShowCaption();
}

void TUniLabel::SetShowAccelChar(bool show) {
  if (show == showAccelChar_) return;
  showAccelChar_ = show;
  ShowCaption();
}

// Qt underlines a hotkey only in a label with a buddy; elsewhere the marker is dropped,
// and a caption whose "&" are plain characters is shown as it stands.
void TUniLabel::ShowCaption() {
  WideString shown;
  if (!showAccelChar_) {
    // With a buddy, doubling every "&" makes Qt show each one literally instead of underlining the
    // next character.
    shown = buddy() != nullptr ? StringReplaceW(caption_, u"&", u"&&", rfReplaceAll) : caption_;
  } else {
    // Without a buddy Qt would print the marker, so it is stripped: "&Nom" shows as "Nom".
    shown = buddy() != nullptr ? caption_ : StripHotkeyW(caption_);
  }
  setText(QStr(shown));
}

bool TUniLabel::DialogChar(char16_t key) {
  QWidget* target = buddy();
  // The key is handled only by an enabled label with a buddy and hotkeys on, whose caption's
  // hotkey matches the key.
  if (target == nullptr || !isEnabled() || !showAccelChar_ || !MatchesWideHotkey(key, caption_))
    return false;
  // A buddy that is disabled, hidden or unfocusable leaves the key unhandled.
  if (!target->isEnabled() || !target->isVisible() || target->focusPolicy() == Qt::NoFocus)
    return false;
  target->setFocus(Qt::ShortcutFocusReason);
  return true;
}

// An empty caption still measures one line.
QSize TUniLabel::sizeHint() const {
  QSize size = TUniWidget<QLabel>::sizeHint();
  if (caption_.empty())
    size.setHeight(std::max(size.height(), fontMetrics().height() + 2 * margin()));
  return size;
}

QSize TUniLabel::minimumSizeHint() const {
  QSize size = TUniWidget<QLabel>::minimumSizeHint();
  if (caption_.empty())
    size.setHeight(std::max(size.height(), fontMetrics().height() + 2 * margin()));
  return size;
}

void TUniLabel::paintEvent(QPaintEvent* event) {
  // An enabled label is painted by Qt as usual.
  if (isEnabled()) {
    TUniWidget<QLabel>::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // The text area is the contents rectangle inset by the label's margin on each side.
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  int flags = static_cast<int>(alignment());
  if (wordWrap()) flags |= Qt::TextWordWrap;
  // Underlining is asked for only in the case where ShowCaption leaves the hotkey marker in the
  // shown text.
  if (showAccelChar_ && buddy() != nullptr) flags |= Qt::TextShowMnemonic;
  // text() is the shown caption, after ShowCaption's doubling or stripping.
  const QString shown = text();
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(area.translated(1, 1), flags, shown);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawText(area, flags, shown);
}

// ---- buttons -----------------------------------------------------------------------------

namespace {

// Can a hotkey focus or click this control?
bool CanTakeFocus(const QWidget& control) {
  return control.isEnabled() && control.isVisible() && control.focusPolicy() != Qt::NoFocus;
}

}  // namespace

TUniButton::TUniButton(QWidget* parent) : TUniWidget<QPushButton>(parent) {
  // User clicks and the click() from DialogChar both go through Click.
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

WideString TUniButton::GetWideText() const { return WStr(text()); }

void TUniButton::SetWideText(const WideString& text) {
  if (GetWideText() != text) setText(QStr(text));
}

// The window takes the button's modal result first, so that the click handler may still
// change it.
void TUniButton::Click() {
  // Only a TUniForm window receives the result, and a ModalResult of 0 leaves the form's result as
  // it is.
  if (auto* form = dynamic_cast<TUniForm*>(window()); form != nullptr && ModalResult != 0)
    form->SetModalResult(ModalResult);
  TUniWidget<QPushButton>::Click();
}

bool TUniButton::DialogChar(char16_t key) {
  if (!MatchesWideHotkey(key, GetWideText()) || !CanTakeFocus(*this)) return false;
  // click() emits clicked, which runs Click and so sets the modal result as well.
  click();
  return true;
}

TUniCheckBox::TUniCheckBox(QWidget* parent) : TUniWidget<QCheckBox>(parent) {
  // toggled fires on every change of state, including SetChecked from the program, so each change
  // is a click.
  connect(this, &QCheckBox::toggled, this, [this] { Click(); });
}

WideString TUniCheckBox::GetWideText() const { return WStr(text()); }

void TUniCheckBox::SetWideText(const WideString& text) {
  if (GetWideText() != text) setText(QStr(text));
}

bool TUniCheckBox::DialogChar(char16_t key) {
  if (!MatchesWideHotkey(key, GetWideText()) || !CanTakeFocus(*this)) return false;
  setFocus(Qt::ShortcutFocusReason);
  // Toggles only if the focus landed on the box or no widget has focus at all; the key counts as
  // handled either way.
  if (hasFocus() || QApplication::focusWidget() == nullptr) toggle();
  return true;
}

TUniRadioButton::TUniRadioButton(QWidget* parent) : TUniWidget<QRadioButton>(parent) {
  // Only becoming checked clicks; the toggle that unchecks a button is ignored.
  connect(this, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) Click();
  });
}

WideString TUniRadioButton::GetWideText() const { return WStr(text()); }

void TUniRadioButton::SetWideText(const WideString& text) {
  if (GetWideText() != text) setText(QStr(text));
}

bool TUniRadioButton::DialogChar(char16_t key) {
  if (!MatchesWideHotkey(key, GetWideText()) || !CanTakeFocus(*this)) return false;
  setFocus(Qt::ShortcutFocusReason);
  // Checking an already checked button emits no toggled, so no Click follows.
  setChecked(true);
  return true;
}

}  // namespace tessaro
