#pragma once
// The combo box of the new-game dialog, with wide items and its own type-ahead.
//
// In a drop-down list (no edit field) typed characters accumulate into a search text that
// is forgotten after 1250 ms without typing; the first item starting with the search text
// (ignoring case) is selected. Backspace takes the search text's last character back. In a
// combo box with an edit field, typing at the end of the text completes it from the first
// matching item, the completion selected. The clock is the program's steady clock unless
// another one is given (the tests give theirs).

#include <cstdint>
#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "widgets/unicontrols.h"
#include "widgets/unistrings.h"

namespace tessaro {

class TUniComboBox;

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// Milliseconds of a clock that only the differences of matter.
using TTickSource = std::function<uint64_t()>;
// The program's steady clock in milliseconds.
uint64_t SteadyTickCount();

// The items of a combo box, read from and written to the combo box itself.
class TUniComboBoxStrings : public TUniStrings {
 public:
  explicit TUniComboBoxStrings(TUniComboBox& combo) : combo_(combo) {}

  WideString Get(int index) const override;
  int GetCount() const override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;
  void Put(int index, const WideString& text) override;
  void Insert(int index, const WideString& text) override;
  void Delete(int index) override;
  // Keeps the combo box's text (an edit field keeps what it shows).
  void Clear() override;
  // The first item equal to the text ignoring case; -1 when none.
  int IndexOf(const WideString& text) const override;

 private:
  TUniComboBox& combo_;
};

class TUniComboBox : public TUniWidget<QComboBox>, public IWideListControl {
 public:
  explicit TUniComboBox(QWidget* parent = nullptr);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);

  TUniComboBoxStrings& Items() { return items_; }
  void SetItems(const TWideStrings& items) { items_.Assign(items); }
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index) { setCurrentIndex(index); }

  // The edit field's text, or the selected item's in a drop-down list.
  WideString Text() const { return GetWideText(); }
  void SetText(const WideString& text) { SetWideText(text); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // The edit field's selection, in characters (empty in a drop-down list).
  int SelStart() const;
  int SelLength() const;
  WideString SelText() const;

  bool AutoComplete = true;
  bool AutoDropDown = false;
  bool AutoCloseUp = false;
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int count) { setMaxVisibleItems(count); }
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);

  // A selection made by the user (mouse, keys, type-ahead): OnClick, then OnSelect, or
  // OnChange when OnSelect is not set. In an edit field every typed change is an OnChange.
  std::function<void()> OnChange;
  std::function<void()> OnSelect;
  std::function<void()> OnDropDown;
  std::function<void()> OnCloseUp;

  void AddItemW(const WideString& text, void* object) override;
  // Adds the selected item, text and object, to another list control.
  void CopySelection(QWidget* destination);

  // The first item after `start` (wrapping round; -1 searches the whole list) that begins
  // with the text, ignoring case; -1 when none.
  int FindStringW(int start, const WideString& text) const;
  // The only item that begins with the text; -1 when none or several.
  int FindUniqueStringW(const WideString& text) const;
  // Selects the item found for the search text (completing an edit field's text); true
  // when one was found.
  bool SelectMatch(const WideString& search, bool complete, bool unique);

  // The drop-down list's search text, and the clock that times it.
  WideString SearchText() const { return searchText_; }
  void SetTickSource(TTickSource ticks) { ticks_ = std::move(ticks); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showPopup() override;
  void hidePopup() override;

 private:
  // A typed character in a drop-down list; true when the search took it.
  bool SearchChar(char16_t key);
  // A typed character in the edit field; true when the completion took it.
  bool EditChar(char16_t key);
  void UserSelected(int index);
  void Select();
  void WatchEditField();

  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  QPointer<QLineEdit> watchedEdit_;
  TUniComboBoxStrings items_;
  WideString searchText_;
  uint64_t lastSearchKey_ = 0;
  bool searched_ = false;
  TTickSource ticks_ = SteadyTickCount;
  bool dropped_ = false;
};
using TUniCustomComboBox = TUniComboBox;

}  // namespace tessaro
