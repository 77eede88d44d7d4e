#pragma once
// Actions: one command of the interface (New game, Save, Quit...) with its wide caption,
// hint, enabled, visible and checked states, shortcut and image, shown by every control and
// menu item linked to it. Changing the action changes them all; a control whose caption
// (or hint) was changed apart from the action no longer follows it for that text.
//
// An action list groups the actions of a window; at idle time (TUniApplication) each list
// lets its OnUpdate handler, then each action's own, set the states for the moment.

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "widgets/unicontrols.h"
#include "widgets/unishortcuts.h"

namespace tessaro {

class TImageList;
class TUniActionList;
class TUniMenuItem;

class TUniAction : public QObject {
 public:
  explicit TUniAction(QObject* owner = nullptr);
  ~TUniAction() override;

  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption);
  WideString Hint() const { return hint_; }
  void SetHint(const WideString& hint);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut shortcut);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int Tag = 0;

  TUniActionList* ActionList() const { return list_; }
  void SetActionList(TUniActionList* list);

  // Runs the action: the list's OnExecute, then (unless it handled it) the action's own.
  // True when a handler ran.
  bool Execute();
  // Lets the list's OnUpdate, then (unless it handled it) the action's own, set the states.
  // True when a handler ran.
  bool Update();

  std::function<void(TUniAction&)> OnExecute;
  std::function<void(TUniAction&)> OnUpdate;

  // Copies another action's texts, states, shortcut, image and handlers.
  void Assign(const TUniAction& source);
  // Takes a control's wide text and hint as caption and hint.
  void AssignFromControl(const QWidget& control);

  // The links of the controls and menu items that show this action.
  const std::vector<TUniActionLink*>& Links() const { return links_; }

 private:
  friend class TUniActionLink;

  WideString caption_;
  WideString hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  TShortCut shortcut_ = scNone;
  int imageIndex_ = -1;
  TUniActionList* list_ = nullptr;
  std::vector<TUniActionLink*> links_;
};

// The wide texts of an action (the accessors, under the names other code reads).
WideString GetActionWideCaption(const TUniAction& action);
void SetActionWideCaption(TUniAction& action, const WideString& text);
WideString GetActionWideHint(const TUniAction& action);
void SetActionWideHint(TUniAction& action, const WideString& text);

class TUniActionList : public QObject {
 public:
  explicit TUniActionList(QObject* owner = nullptr);
  ~TUniActionList() override;

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TUniAction* Actions(int index) const { return actions_.at(static_cast<size_t>(index)); }

  // The images the linked tool buttons and menu items take by index; not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images) { images_ = images; }

  // Called for each action on execution and at each update; setting handled stops the
  // action's own handler.
  std::function<void(TUniAction&, bool& handled)> OnExecute;
  std::function<void(TUniAction&, bool& handled)> OnUpdate;

  // Updates every action of the list (run at idle time).
  void UpdateActions();

 private:
  friend class TUniAction;
  std::vector<TUniAction*> actions_;
  TImageList* images_ = nullptr;
};

// The tie between one action and one control or menu item. The action pushes its changes
// through the link; caption and hint pass only while the client still shows the action's
// current text (the "no longer linked" rule).
class TUniActionLink {
 public:
  explicit TUniActionLink(TUniAction& action);
  TUniActionLink(const TUniActionLink&) = delete;
  TUniActionLink& operator=(const TUniActionLink&) = delete;
  virtual ~TUniActionLink();

  TUniAction* Action() const { return action_; }

  // True while the client shows the action's current caption (hint).
  virtual bool IsCaptionLinked() const;
  virtual bool IsHintLinked() const;

  // The action's new values: the caption and hint reach a client that is still linked.
  void SetCaption(const WideString& value);
  void SetHint(const WideString& value);
  virtual void SetEnabled(bool) {}
  virtual void SetVisible(bool) {}
  virtual void SetChecked(bool) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetImageIndex(int) {}

  bool Execute() { return action_ != nullptr && action_->Execute(); }

 protected:
  virtual WideString ClientCaption() const = 0;
  virtual void SetClientCaption(const WideString& value) = 0;
  virtual WideString ClientHint() const = 0;
  virtual void SetClientHint(const WideString& value) = 0;
  virtual bool SameCaption(const WideString& a, const WideString& b) const { return a == b; }
  // The action is going away: the client lets go of this link (which frees it).
  virtual void Detach() = 0;

 private:
  friend class TUniAction;
  TUniAction* action_;
};

// The link of any control of this layer: caption, hint, enabled and visible.
class TUniControlActionLink : public TUniActionLink {
 public:
  TUniControlActionLink(TUniAction& action, TUniControl& client)
      : TUniActionLink(action), client_(client) {}
  void SetEnabled(bool value) override;
  void SetVisible(bool value) override;
  void SetShortCut(TShortCut) override;

 protected:
  WideString ClientCaption() const override { return client_.GetWideText(); }
  void SetClientCaption(const WideString& value) override { client_.SetWideText(value); }
  WideString ClientHint() const override { return client_.Hint(); }
  void SetClientHint(const WideString& value) override { client_.SetHint(value); }
  void Detach() override;
  TUniControl& client_;
};

// Windowed controls carry nothing more than other controls here.
using TUniWinControlActionLink = TUniControlActionLink;

// Buttons that can be checked (check boxes, radio buttons) follow Checked too.
class TUniButtonActionLink : public TUniControlActionLink {
 public:
  using TUniControlActionLink::TUniControlActionLink;
  void SetChecked(bool value) override;
};

// Tool buttons: Checked is their down state; the image follows the action's.
class TUniToolButtonActionLink : public TUniControlActionLink {
 public:
  using TUniControlActionLink::TUniControlActionLink;
  void SetChecked(bool value) override;
  void SetImageIndex(int value) override;
};

// Speed buttons: Checked is their down state.
class TUniSpeedButtonActionLink : public TUniControlActionLink {
 public:
  using TUniControlActionLink::TUniControlActionLink;
  void SetChecked(bool value) override;
};

// The link a control of this layer makes with an action, chosen by the control's kind:
// speed button, tool button, button, any other control.
std::unique_ptr<TUniActionLink> WideActionLinkClass(TUniControl& control, TUniAction& action);

// The wide step of attaching an action: the control's text becomes the action's caption,
// and its hint the action's hint, except, with checkDefaults, a text the control already
// has (other than empty or its own name) and a hint it already has.
void ApplyActionWideTexts(TUniControl& control, const TUniAction& action, bool checkDefaults);

}  // namespace tessaro
