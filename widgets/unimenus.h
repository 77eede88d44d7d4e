#pragma once
// Menus with wide captions: TUniMenuItem (an entry, or a submenu when it has items) and
// TUniPopupMenu (the language menu of the main window, the address list of the new-game
// dialog). An item's caption marks its hotkey with "&"; a caption "-" is a separator. A
// shortcut shows after the caption, separated by a Tab. Highlighting an item makes the
// long part of its hint the application's hint; closing the menu clears it.

#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QObject>

#include "widgets/uniactions.h"
#include "widgets/unishortcuts.h"

namespace tessaro {

class TImageList;
class TUniPopupMenu;

class TUniMenuItem : public QObject {
 public:
  explicit TUniMenuItem(QObject* owner = nullptr);
  ~TUniMenuItem() override;

  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption);
  WideString Hint() const { return hint_; }
  void SetHint(const WideString& hint) { hint_ = hint; }
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  bool Enabled() const { return native_->isEnabled(); }
  void SetEnabled(bool enabled) { native_->setEnabled(enabled); }
  bool Visible() const { return native_->isVisible(); }
  void SetVisible(bool visible) { native_->setVisible(visible); }
  bool Checked() const { return native_->isChecked(); }
  void SetChecked(bool checked);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int Tag = 0;

  // The sub-items. An item added (or inserted) is owned by this item from then on.
  int Count() const { return static_cast<int>(items_.size()); }
  TUniMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  void Add(TUniMenuItem* item) { Insert(Count(), item); }
  void Insert(int index, TUniMenuItem* item);
  int IndexOf(const TUniMenuItem* item) const;
  // Frees the sub-item (all of them).
  void Delete(int index);
  void Clear();
  TUniMenuItem* Parent() const { return parent_; }
  // The popup menu the item belongs to, nullptr when none.
  TUniPopupMenu* Menu() const;

  TUniAction* Action() const;
  void SetAction(TUniAction* action);
  TUniActionLink* ActionLink() const { return link_.get(); }

  // OnClick when set, otherwise the action's execution.
  void Click();
  std::function<void(TUniMenuItem&)> OnClick;

  // The window system's entry, and the submenu it opens (made on first need).
  QAction* NativeAction() const { return native_; }
  QMenu* NativeMenu();

  // Writes the caption, the shortcut's text and the image into the native entry.
  void UpdateText();

 private:
  friend class TUniMenuActionLink;
  friend class TUniPopupMenu;
  void ActionChange(TUniAction& action, bool checkDefaults);
  void Detach(TUniMenuItem* item);

  WideString caption_;
  WideString hint_;
  TShortCut shortcut_ = scNone;
  int imageIndex_ = -1;
  QAction* native_;
  std::unique_ptr<QMenu> submenu_;
  std::vector<TUniMenuItem*> items_;
  TUniMenuItem* parent_ = nullptr;
  TUniPopupMenu* popup_ = nullptr;  // set on the root item of a popup menu
  std::unique_ptr<TUniActionLink> link_;
};

// The link between an action and a menu item; captions compare without hotkey markers.
class TUniMenuActionLink : public TUniActionLink {
 public:
  TUniMenuActionLink(TUniAction& action, TUniMenuItem& client)
      : TUniActionLink(action), client_(client) {}
  void SetEnabled(bool value) override { client_.SetEnabled(value); }
  void SetVisible(bool value) override { client_.SetVisible(value); }
  void SetChecked(bool value) override { client_.SetChecked(value); }
  void SetShortCut(TShortCut value) override { client_.SetShortCut(value); }
  void SetImageIndex(int value) override { client_.SetImageIndex(value); }

 protected:
  WideString ClientCaption() const override { return client_.Caption(); }
  void SetClientCaption(const WideString& value) override { client_.SetCaption(value); }
  WideString ClientHint() const override { return client_.Hint(); }
  void SetClientHint(const WideString& value) override { client_.SetHint(value); }
  bool SameCaption(const WideString& a, const WideString& b) const override {
    return SameCaptionStr(a, b);
  }
  void Detach() override { client_.link_.reset(); }

 private:
  TUniMenuItem& client_;
};

class TUniPopupMenu : public QObject {
 public:
  explicit TUniPopupMenu(QObject* owner = nullptr);
  ~TUniPopupMenu() override;

  TUniMenuItem& Items() { return *root_; }
  // The glyphs the items show by image index; not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // Kept for the callers that set it: Qt never adds hotkey markers of its own.
  bool AutoHotkeys = true;

  // Opens the menu with its top-left corner at the screen point (x, y); it stays open
  // until an item is chosen or the user clicks elsewhere.
  void Popup(int x, int y);
  std::function<void()> OnPopup;

  QMenu* Menu() { return root_->NativeMenu(); }

 private:
  std::unique_ptr<TUniMenuItem> root_;
  TImageList* images_ = nullptr;
};

// The wide hint of a menu item.
WideString GetMenuItemWideHint(const TUniMenuItem& item);
// The native text of the item's sub-items (each before its parent), then of the item.
void RefreshMenuTexts(TUniMenuItem& item);

}  // namespace tessaro
