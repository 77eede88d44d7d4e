/*
 * Keeps a tree of wide-captioned menu items, each owning a QAction and, once it has sub-items, a
 * QMenu holding its children's actions in the same order as items_. A popup menu's root item
 * carries popup_, so any item climbs its parents to reach its popup and the popup's image list.
 * Caption, shortcut and image reach the native entry through UpdateText; a linked action pushes
 * its state in through ActionChange, and a triggered entry runs Click.
 */
#include "widgets/unimenus.h"

#include <algorithm>

#include "widgets/qttext.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"

namespace tessaro {

// ---- TUniMenuItem ------------------------------------------------------------------------

TUniMenuItem::TUniMenuItem(QObject* owner) : QObject(owner), native_(new QAction(this)) {
  connect(native_, &QAction::triggered, this, [this] { Click(); });
  connect(native_, &QAction::hovered, this,
          [this] { UniApplication().SetHint(GetLongHintW(hint_)); });
}

TUniMenuItem::~TUniMenuItem() {
  // The link goes first so the action stops reaching this item during teardown. Each child's
  // destructor then removes it from items_, which is what lets Clear's loop end.
  link_.reset();
  Clear();
  if (parent_ != nullptr) parent_->Detach(this);
}

void TUniMenuItem::Detach(TUniMenuItem* item) {
  std::erase(items_, item);
  if (submenu_) submenu_->removeAction(item->native_);
  item->parent_ = nullptr;
}

void TUniMenuItem::SetCaption(const WideString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  native_->setSeparator(caption_ == u"-");
  UpdateText();
}

void TUniMenuItem::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  native_->setShortcut(ShortCutToKeySequence(shortcut));
  UpdateText();
}

void TUniMenuItem::SetChecked(bool checked) {
  // Unchecking never makes a plain entry checkable, so it keeps no check box.
  if (checked) native_->setCheckable(true);
  native_->setChecked(checked);
}

void TUniMenuItem::SetImageIndex(int index) {
  imageIndex_ = index;
  UpdateText();
}

void TUniMenuItem::UpdateText() {
  QString text = QStr(caption_);
  // An entry that opens a submenu shows no shortcut.
  if (shortcut_ != scNone && items_.empty()) {
    const WideString keys = ShortCutToTextW(shortcut_);
    if (!keys.empty()) text += u'\t' + QStr(keys);
  }
  if (native_->text() != text) native_->setText(text);
  const TUniPopupMenu* menu = Menu();
  const TImageList* images = menu != nullptr ? menu->Images() : nullptr;
  native_->setIcon(images != nullptr ? images->Icon(imageIndex_) : QIcon());
}

QMenu* TUniMenuItem::NativeMenu() {
  if (!submenu_) {
    submenu_ = std::make_unique<QMenu>();
    // Leaving the menu leaves no item's hint behind.
    connect(submenu_.get(), &QMenu::aboutToHide, this,
            [] { UniApplication().SetHint(WideString()); });
    // A popup's root keeps its QMenu free-standing for Popup to open; any other item hangs the
    // menu on its own entry as a submenu.
    if (popup_ == nullptr) native_->setMenu(submenu_.get());
  }
  return submenu_.get();
}

void TUniMenuItem::Insert(int index, TUniMenuItem* item) {
  if (item->parent_ != nullptr) item->parent_->Detach(item);
  // With 3 sub-items, Insert(7, x) appends at 3 and Insert(-2, x) puts x first. The native entry
  // to insert before is read before items_ changes.
  index = std::clamp(index, 0, Count());
  QMenu* menu = NativeMenu();
  QAction* before = index < Count() ? items_[static_cast<size_t>(index)]->native_ : nullptr;
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  item->setParent(this);
  menu->insertAction(before, item->native_);
  RefreshMenuTexts(*item);
  // The parent's own text is refreshed because gaining its first sub-item drops the shortcut from
  // it.
  UpdateText();
}

int TUniMenuItem::IndexOf(const TUniMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// at() throws on a bad index; the sub-item's destructor takes it out of items_.
void TUniMenuItem::Delete(int index) { delete items_.at(static_cast<size_t>(index)); }

void TUniMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

TUniPopupMenu* TUniMenuItem::Menu() const {
  const TUniMenuItem* item = this;
  while (item->parent_ != nullptr) item = item->parent_;
  return item->popup_;
}

TUniAction* TUniMenuItem::Action() const { return link_ ? link_->Action() : nullptr; }

void TUniMenuItem::SetAction(TUniAction* action) {
  if (action == Action()) return;
  link_.reset();
  if (action == nullptr) return;
  link_ = std::make_unique<TUniMenuActionLink>(*action, *this);
  ActionChange(*action, false);
}

void TUniMenuItem::ActionChange(TUniAction& action, bool checkDefaults) {
  // With checkDefaults, only an empty caption or hint is filled from the action; SetAction passes
  // false, so the action's caption and hint replace the item's.
  if (!checkDefaults || caption_.empty()) SetCaption(action.Caption());
  if (!checkDefaults || hint_.empty()) SetHint(action.Hint());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  // A non-checkable item becomes checkable only when the action is checked.
  if (action.Checked() || native_->isCheckable()) SetChecked(action.Checked());
  SetShortCut(action.ShortCut());
  SetImageIndex(action.ImageIndex());
}

void TUniMenuItem::Click() {
  // A disabled entry does nothing, even when Click is called from code.
  if (!native_->isEnabled()) return;
  if (OnClick) {
    OnClick(*this);
  } else if (link_) {
    link_->Execute();
  }
}

WideString GetMenuItemWideHint(const TUniMenuItem& item) { return item.Hint(); }

void RefreshMenuTexts(TUniMenuItem& item) {
  for (int i = item.Count() - 1; i >= 0; --i) RefreshMenuTexts(*item.Items(i));
  item.UpdateText();
}

// ---- TUniPopupMenu -----------------------------------------------------------------------

TUniPopupMenu::TUniPopupMenu(QObject* owner)
    : QObject(owner), root_(std::make_unique<TUniMenuItem>()) {
  // Marks this root so Menu() and NativeMenu() recognise it.
  root_->popup_ = this;
}

TUniPopupMenu::~TUniPopupMenu() = default;

void TUniPopupMenu::SetImages(TImageList* images) {
  images_ = images;
  RefreshMenuTexts(*root_);
}

void TUniPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup();
  Menu()->popup(QPoint(x, y));
}

}  // namespace tessaro
