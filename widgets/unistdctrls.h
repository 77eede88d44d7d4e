#pragma once
// The everyday controls with wide text: edit box, memo, label, push button, check box and
// radio button. Each is its Qt widget with the layer's additions (TUniControl): wide
// caption or text, hint, action, mouse and click events.

#include <functional>
#include <memory>
#include <stdexcept>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/unicontrols.h"
#include "widgets/unistrings.h"

class QStyle;

namespace tessaro {

// A resource of the controls runs out: a memo line too long to be read back.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TUniEdit : public TUniWidget<QLineEdit> {
 public:
  explicit TUniEdit(QWidget* parent = nullptr);
  ~TUniEdit() override;

  WideString Text() const { return GetWideText(); }
  void SetText(const WideString& text) { SetWideText(text); }
  WideString GetWideText() const override;
  // An equal text changes nothing and raises no OnChange.
  void SetWideText(const WideString& text) override;

  // The character shown in place of each typed one; 0 shows the text.
  char16_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char16_t c);

  // The selection, in UTF-16 characters; with no selection, SelStart is the caret.
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  WideString SelText() const;

  // Every change of the text, by the user or by the program.
  std::function<void()> OnChange;

 private:
  char16_t passwordChar_ = 0;
  std::unique_ptr<QStyle> passwordStyle_;
};
using TUniCustomEdit = TUniEdit;

class TUniMemo;

// The lines of a memo, read from and written to the memo itself. A line is a paragraph
// of the memo; the memo's text ends each line but the last with CR LF.
class TUniMemoStrings : public TUniStrings {
 public:
  explicit TUniMemoStrings(TUniMemo& memo) : memo_(memo) {}

  // The memo's lines; a last line that is empty (after a final line break) is not counted.
  // A line longer than 65535 characters raises EOutOfResources ("Ligne trop longue").
  WideString Get(int index) const override;
  int GetCount() const override;
  // Replaces the line's text.
  void Put(int index, const WideString& text) override;
  // Before an existing line: the text and CR LF at its start. At the end: CR LF and the text
  // after the last line, or the text and CR LF in an empty memo or after a final line break.
  void Insert(int index, const WideString& text) override;
  // The line with its line break.
  void Delete(int index) override;
  void Clear() override;
  WideString GetTextStr() const override;
  void SetTextStr(std::u16string_view text) override;

 private:
  TUniMemo& memo_;
};

class TUniMemo : public TUniWidget<QPlainTextEdit> {
 public:
  explicit TUniMemo(QWidget* parent = nullptr);

  TUniMemoStrings& Lines() { return lines_; }
  void SetLines(const TWideStrings& lines) { lines_.Assign(lines); }

  // The whole text, lines separated by CR LF.
  WideString Text() const { return GetWideText(); }
  void SetText(const WideString& text) { SetWideText(text); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // The selection, in characters of Text (a line break counts two).
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);

  std::function<void()> OnChange;

 private:
  int DocumentPosition(int textPosition) const;
  int TextPosition(int documentPosition) const;
  TUniMemoStrings lines_;
};
using TUniCustomMemo = TUniMemo;

class TUniLabel : public TUniWidget<QLabel> {
 public:
  explicit TUniLabel(QWidget* parent = nullptr);

  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override { return caption_; }
  void SetWideText(const WideString& text) override;

  // The control that a typed hotkey of the caption focuses.
  QWidget* FocusControl() const { return buddy(); }
  void SetFocusControl(QWidget* control);
  // Whether "&" marks a hotkey (underlined) or shows as itself.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);

  bool DialogChar(char16_t key) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool ClickOnRelease() const override { return true; }
  // A disabled label is drawn embossed: once offset by a pixel in the light colour, then
  // in the dark colour.
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowCaption();
  WideString caption_;
  bool showAccelChar_ = true;
};
using TUniCustomLabel = TUniLabel;

class TUniButton : public TUniWidget<QPushButton> {
 public:
  explicit TUniButton(QWidget* parent = nullptr);

  WideString Caption() const { return GetWideText(); }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // The window's modal result once the button is clicked (mrNone: none).
  int ModalResult = 0;
  // Enter clicks the default button; Escape the cancel button.
  bool Default() const { return isDefault(); }
  void SetDefault(bool value) { setDefault(value); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  bool DialogChar(char16_t key) override;
  void Click() override;

 private:
  bool cancel_ = false;
};

class TUniCheckBox : public TUniWidget<QCheckBox> {
 public:
  explicit TUniCheckBox(QWidget* parent = nullptr);

  WideString Caption() const { return GetWideText(); }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // Changing it, by the user or by the program, is a click.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }

  bool DialogChar(char16_t key) override;
};
using TUniCustomCheckBox = TUniCheckBox;

class TUniRadioButton : public TUniWidget<QRadioButton> {
 public:
  explicit TUniRadioButton(QWidget* parent = nullptr);

  WideString Caption() const { return GetWideText(); }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // Becoming checked, by the user or by the program, is a click.
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }

  bool DialogChar(char16_t key) override;
};

}  // namespace tessaro
