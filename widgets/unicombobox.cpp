/*
 * Implements the combo box's item list, popup tracking and type-ahead. TUniComboBoxStrings reads
 * and writes the QComboBox's own items and keeps each item's object pointer in its item data. Key
 * presses reach SearchChar through keyPressEvent and the view's event filter, and reach EditChar
 * through the line edit's filter. Both end in SelectMatch, which picks the item, completes the
 * text and fires OnClick and then Select. dropped_ mirrors the popup, and searchText_,
 * lastSearchKey_ and searched_ carry the type-ahead between keys.
 */
#include "widgets/unicombobox.h"

#include <chrono>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/qttext.h"
#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

// Typing pauses longer than this start a new search.
constexpr uint64_t kSearchPause = 1250;

// The pointer is stored as an integer in the item data; GetObject casts it back, so an item
// without data reads as null.
QVariant ObjectData(void* object) {
  return QVariant::fromValue(reinterpret_cast<quintptr>(object));
}

// False when the item is shorter than the prefix, so the substr never reads past the item.
bool StartsWithIgnoringCase(std::u16string_view item, std::u16string_view prefix) {
  return item.size() >= prefix.size() && WideSameText(item.substr(0, prefix.size()), prefix);
}

}  // namespace

// Milliseconds since the steady clock's epoch; only the differences between two readings mean
// anything.
uint64_t SteadyTickCount() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// ---- items -------------------------------------------------------------------------------

WideString TUniComboBoxStrings::Get(int index) const { return WStr(combo_.itemText(index)); }

int TUniComboBoxStrings::GetCount() const { return combo_.count(); }

void* TUniComboBoxStrings::GetObject(int index) const {
  return reinterpret_cast<void*>(combo_.itemData(index).value<quintptr>());
}

void TUniComboBoxStrings::PutObject(int index, void* object) {
  combo_.setItemData(index, ObjectData(object));
}

void TUniComboBoxStrings::Put(int index, const WideString& text) {
  combo_.setItemText(index, QStr(text));
}

// Qt selects the first item put into an empty box; a new item here selects nothing and
// leaves an edit field's text alone.
void TUniComboBoxStrings::Insert(int index, const WideString& text) {
  const int selected = combo_.currentIndex();
  const QString shown = combo_.currentText();
  combo_.insertItem(index, QStr(text), ObjectData(nullptr));
  // Qt's auto-selection is recognised by comparing the index before and after the insert. A box
  // that already had a selection is left as it is.
  if (selected == -1 && combo_.currentIndex() != -1) {
    combo_.setCurrentIndex(-1);
    if (combo_.isEditable()) combo_.setEditText(shown);
  }
}

void TUniComboBoxStrings::Delete(int index) { combo_.removeItem(index); }

// The text is read first because clear() also empties an edit field.
void TUniComboBoxStrings::Clear() {
  const WideString text = combo_.GetWideText();
  combo_.clear();
  if (combo_.isEditable()) combo_.SetWideText(text);
}

// A linear scan comparing whole items case-insensitively; duplicates return the lowest index.
int TUniComboBoxStrings::IndexOf(const WideString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (WideSameText(Get(i), text)) return i;
  return -1;
}

// ---- combo box ---------------------------------------------------------------------------

TUniComboBox::TUniComboBox(QWidget* parent) : TUniWidget<QComboBox>(parent), items_(*this) {
  SetStyle(TComboBoxStyle::csDropDown);
  // NoInsert stops Return in the edit field from adding the typed text as a new item.
  setInsertPolicy(QComboBox::NoInsert);
  // activated fires only for a user's choice, so programmatic index changes do not raise OnClick
  // or OnSelect.
  connect(this, &QComboBox::activated, this, [this](int index) { UserSelected(index); });
  // With this filter, keys typed into the open list reach SearchChar.
  view()->installEventFilter(this);
}

void TUniComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  const bool editable = style != TComboBoxStyle::csDropDownList;
  if (editable != isEditable()) setEditable(editable);
  if (editable) WatchEditField();
}

// The edit field's keys go through the completion; Qt's own completer would compete.
void TUniComboBox::WatchEditField() {
  setCompleter(nullptr);
  QLineEdit* edit = lineEdit();
  // setEditable can create a new line edit. The QPointer comparison hooks each edit only once and
  // notices when the old one is gone.
  if (edit == watchedEdit_) return;
  watchedEdit_ = edit;
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textEdited, this, [this] {
    if (OnChange) OnChange();
  });
}

WideString TUniComboBox::GetWideText() const { return WStr(currentText()); }

void TUniComboBox::SetWideText(const WideString& text) {
  if (GetWideText() != text) setCurrentText(QStr(text));
}

int TUniComboBox::SelStart() const {
  const QLineEdit* edit = lineEdit();
  if (edit == nullptr) return 0;
  // Without a selection, the start is the caret position and SelLength is 0.
  return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TUniComboBox::SelLength() const {
  return lineEdit() != nullptr ? lineEdit()->selectionLength() : 0;
}

WideString TUniComboBox::SelText() const {
  return lineEdit() != nullptr ? WStr(lineEdit()->selectedText()) : WideString();
}

bool TUniComboBox::DroppedDown() const { return dropped_; }

void TUniComboBox::SetDroppedDown(bool dropped) {
  // This guard lets a second call do nothing, so OnDropDown and OnCloseUp run only on a real
  // change.
  if (dropped == dropped_) return;
  if (dropped) {
    showPopup();
  } else {
    hidePopup();
  }
}

void TUniComboBox::showPopup() {
  // OnDropDown runs before the list opens, so it can still change the items.
  if (OnDropDown) OnDropDown();
  dropped_ = true;
  QComboBox::showPopup();
}

void TUniComboBox::hidePopup() {
  QComboBox::hidePopup();
  // Qt may call hidePopup when nothing is open; OnCloseUp fires only once per opening.
  if (!dropped_) return;
  dropped_ = false;
  if (OnCloseUp) OnCloseUp();
}

void TUniComboBox::AddItemW(const WideString& text, void* object) {
  items_.AddObject(text, object);
}

void TUniComboBox::CopySelection(QWidget* destination) {
  const int index = ItemIndex();
  if (index >= 0) AddListItemW(destination, items_.Get(index), items_.GetObject(index));
}

int TUniComboBox::FindStringW(int start, const WideString& text) const {
  const int count = items_.GetCount();
  if (count == 0) return -1;
  // For example, with 5 items and start 4, first is 5 and i runs 0,1,2,3,4; with start -1 the
  // search begins at 0.
  const int first = start < 0 || start >= count ? 0 : start + 1;
  for (int n = 0; n < count; ++n) {
    const int i = (first + n) % count;
    if (StartsWithIgnoringCase(items_.Get(i), text)) return i;
  }
  return -1;
}

int TUniComboBox::FindUniqueStringW(const WideString& text) const {
  const int i = FindStringW(-1, text);
  // The second search begins after i and wraps round, so it comes back to i only when no other
  // item matches.
  return i != -1 && FindStringW(i, text) == i ? i : -1;
}

bool TUniComboBox::SelectMatch(const WideString& search, bool complete, bool unique) {
  const int i = unique ? FindUniqueStringW(search) : FindStringW(-1, search);
  if (i == -1) return false;
  const WideString item = items_.Get(i);
  const bool changed =
      style_ == TComboBoxStyle::csDropDown ? GetWideText() != item : i != ItemIndex();
  // The list closes only when the search text equals a whole item, ignoring case.
  if (AutoCloseUp && items_.IndexOf(search) != -1) SetDroppedDown(false);
  SetItemIndex(i);
  if (dropped_) view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
  if (QLineEdit* edit = lineEdit()) {
    const WideString text =
        complete ? search + item.substr(std::min(search.size(), item.size())) : item;
    edit->setText(QStr(text));
    edit->setSelection(static_cast<int>(search.size()),
                       static_cast<int>(text.size() - search.size()));
  }
  // OnClick and Select fire only when the selection or text really changed.
  if (changed) {
    Click();
    Select();
  }
  return true;
}

void TUniComboBox::Select() {
  if (OnSelect) {
    OnSelect();
  } else if (OnChange) {
    OnChange();
  }
}

void TUniComboBox::UserSelected(int index) {
  // An editable box copies the chosen item's text into its edit field; index -1 (no item) is
  // skipped.
  if (index >= 0 && style_ != TComboBoxStyle::csDropDownList) SetWideText(items_.Get(index));
  Click();
  Select();
}

bool TUniComboBox::SearchChar(char16_t key) {
  if (!AutoComplete) return false;
  switch (key) {
    case u'\b':
      if (!searchText_.empty()) searchText_.pop_back();
      // Backspace shortens the search but returns false, so normal key handling still runs.
      return false;
    case u'\t':
      if (AutoDropDown && dropped_) SetDroppedDown(false);
      return false;
    case u'\x1b': return false;
    default: break;
  }
  if (AutoDropDown && !dropped_) SetDroppedDown(true);
  // A clock that went backwards counts as a pause: the search starts again rather than
  // waiting for the clock to catch up.
  const uint64_t now = ticks_();
  // The search restarts on the first key, after a pause of 1250 ms or more, or when the clock
  // reads earlier than the last key.
  if (!searched_ || now < lastSearchKey_ || now - lastSearchKey_ >= kSearchPause)
    searchText_.clear();
  lastSearchKey_ = now;
  searched_ = true;
  // A key that matches nothing does not extend the search. With items "Apple" and "Banana", typing
  // "a" then "x" keeps the search at "a".
  if (!SelectMatch(searchText_ + key, true, false)) return false;
  searchText_ += key;
  return true;
}

bool TUniComboBox::EditChar(char16_t key) {
  if (!AutoComplete || key == u'\b' || key == u'\x1b') return false;
  if (key == u'\t') {
    if (AutoDropDown && dropped_) SetDroppedDown(false);
    return false;
  }
  QLineEdit* edit = lineEdit();
  // Opening the list can disturb the edit field. Its text and selection are saved first and put
  // back afterwards, so completion works on what the user had.
  if (AutoDropDown && !dropped_) {
    const QString text = edit->text();
    const int start = SelStart(), length = SelLength();
    SetDroppedDown(true);
    edit->setText(text);
    edit->setSelection(start, length);
  }
  const WideString text = WStr(edit->text());
  const int start = SelStart();
  // Completion happens only when the selection runs to the end of the text. For "apple" with "ple"
  // selected, start 2 + length 3 = 5, and the search becomes "ap" plus the key.
  if (start + SelLength() != static_cast<int>(text.size())) return false;
  return SelectMatch(text.substr(0, static_cast<size_t>(start)) + key, true, false);
}

// The typed character of a key press, 0 for none (a control key without text).
static char16_t TypedChar(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Backspace) return u'\b';
  if (event.key() == Qt::Key_Escape) return u'\x1b';
  if (event.key() == Qt::Key_Tab) return u'\t';
  const QString text = event.text();
  if (text.size() != 1 || text.at(0).unicode() < 32) return 0;
  // Ctrl and Alt combinations are shortcuts, not typing, so they give 0.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  return text.at(0).unicode();
}

void TUniComboBox::keyPressEvent(QKeyEvent* event) {
  const char16_t key = TypedChar(*event);
  // Only a drop-down list searches on the box itself; an edit field's keys arrive through
  // eventFilter on the line edit.
  if (style_ == TComboBoxStyle::csDropDownList && key != 0 && SearchChar(key)) {
    event->accept();
    return;
  }
  TUniWidget<QComboBox>::keyPressEvent(event);
}

bool TUniComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const char16_t key = TypedChar(*static_cast<QKeyEvent*>(event));
    if (key != 0) {
      // The open list of a drop-down list searches as the closed box does.
      if (watched == view() && style_ == TComboBoxStyle::csDropDownList && SearchChar(key))
        return true;
      if (watched == lineEdit() && EditChar(key)) return true;
    }
  }
  // Unhandled events, and keys the search or completion declined, go on to the base filter.
  return TUniWidget<QComboBox>::eventFilter(watched, event);
}

}  // namespace tessaro
