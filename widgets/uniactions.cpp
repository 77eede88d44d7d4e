/*
 * Implements actions, action lists and the links between an action and the controls that show it.
 * An action stores its texts and states and pushes each change to every link in links_, and each
 * link hands it on to its client control; caption and hint pass only while the client still shows
 * the action's current text. A list registers with the application and runs its OnExecute or
 * OnUpdate before an action's own handler. Links add themselves to their action when built and
 * remove themselves when destroyed, so an action's destructor can ask each remaining client to
 * drop its link.
 */
#include "widgets/uniactions.h"

#include <algorithm>

#include <QAbstractButton>

#include "widgets/qttext.h"
#include "widgets/unibuttons.h"
#include "widgets/unicomctrls.h"
#include "widgets/uniforms.h"

namespace tessaro {

// ---- TUniAction ----------------------------------------------------------------------------

TUniAction::TUniAction(QObject* owner) : QObject(owner) {}

TUniAction::~TUniAction() {
  // Leaving the list first takes this action out of the list's actions_, so the list's
  // UpdateActions never reaches a destroyed action.
  SetActionList(nullptr);
  // Each client lets go of its link, which takes the link off this list.
  while (!links_.empty()) links_.back()->Detach();
}

// The links see the caption the action still has while they receive the new one, so a
// client that shows the old caption follows and one that was changed apart stays.
void TUniAction::SetCaption(const WideString& caption) {
  if (caption == caption_) return;
  // The loop runs over a copy, so a link added or removed while a client changes its text cannot
  // invalidate the iteration.
  const std::vector<TUniActionLink*> links = links_;
  for (TUniActionLink* link : links) link->SetCaption(caption);
  caption_ = caption;
}

void TUniAction::SetHint(const WideString& hint) {
  if (hint == hint_) return;
  const std::vector<TUniActionLink*> links = links_;
  for (TUniActionLink* link : links) link->SetHint(hint);
  hint_ = hint;
}

void TUniAction::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // The state is stored before the links are told, because these links do not compare against the
  // action's old value the way caption and hint do.
  enabled_ = enabled;
  for (TUniActionLink* link : links_) link->SetEnabled(enabled);
}

void TUniAction::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  for (TUniActionLink* link : links_) link->SetVisible(visible);
}

void TUniAction::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  for (TUniActionLink* link : links_) link->SetChecked(checked);
}

void TUniAction::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  for (TUniActionLink* link : links_) link->SetShortCut(shortcut);
}

void TUniAction::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  for (TUniActionLink* link : links_) link->SetImageIndex(index);
}

void TUniAction::SetActionList(TUniActionList* list) {
  if (list == list_) return;
  // Moving from list A to list B takes this action out of A's actions_ before adding it to B, so
  // it is never in two lists at once.
  if (list_ != nullptr) std::erase(list_->actions_, this);
  list_ = list;
  if (list_ != nullptr) list_->actions_.push_back(this);
}

bool TUniAction::Execute() {
  bool handled = false;
  if (list_ != nullptr && list_->OnExecute) {
    list_->OnExecute(*this, handled);
    if (handled) return true;
  }
  // Reached when no list handler set handled; with no handler of its own the action reports that
  // nothing handled it.
  if (!OnExecute) return false;
  OnExecute(*this);
  return true;
}

bool TUniAction::Update() {
  bool handled = false;
  if (list_ != nullptr && list_->OnUpdate) {
    list_->OnUpdate(*this, handled);
    if (handled) return true;
  }
  if (!OnUpdate) return false;
  OnUpdate(*this);
  return true;
}

// Goes through the setters so that every link hears of each changed value, and caption and hint
// reach only clients that are still linked; Tag and the handlers are plain copies.
void TUniAction::Assign(const TUniAction& source) {
  SetCaption(source.Caption());
  SetHint(source.Hint());
  SetEnabled(source.Enabled());
  SetVisible(source.Visible());
  SetChecked(source.Checked());
  SetShortCut(source.ShortCut());
  SetImageIndex(source.ImageIndex());
  Tag = source.Tag;
  OnExecute = source.OnExecute;
  OnUpdate = source.OnUpdate;
}

void TUniAction::AssignFromControl(const QWidget& control) {
  SetCaption(GetControlWideText(&control));
  SetHint(GetControlWideHint(&control));
}

WideString GetActionWideCaption(const TUniAction& action) { return action.Caption(); }
void SetActionWideCaption(TUniAction& action, const WideString& text) { action.SetCaption(text); }
WideString GetActionWideHint(const TUniAction& action) { return action.Hint(); }
void SetActionWideHint(TUniAction& action, const WideString& text) { action.SetHint(text); }

// ---- TUniActionList ----------------------------------------------------------------------

TUniActionList::TUniActionList(QObject* owner) : QObject(owner) {
  // Registration lets the application reach this list at idle time; the destructor undoes it
  // first.
  UniApplication().RegisterActionList(this);
}

TUniActionList::~TUniActionList() {
  UniApplication().UnregisterActionList(this);
  // Iterates a copy because each SetActionList(nullptr) erases the action from actions_.
  const std::vector<TUniAction*> actions = actions_;
  for (TUniAction* action : actions) action->SetActionList(nullptr);
}

void TUniActionList::UpdateActions() {
  // Iterates a copy, so a handler that moves an action to another list cannot disturb the loop.
  const std::vector<TUniAction*> actions = actions_;
  for (TUniAction* action : actions) action->Update();
}

// ---- links -------------------------------------------------------------------------------

TUniActionLink::TUniActionLink(TUniAction& action) : action_(&action) {
  // Every link is registered with its action from construction, so the action's setters reach it.
  action.links_.push_back(this);
}

TUniActionLink::~TUniActionLink() {
  // action_ is checked first, so a link whose action pointer is null touches no list.
  if (action_ != nullptr) std::erase(action_->links_, this);
}

bool TUniActionLink::IsCaptionLinked() const {
  // SameCaption is plain equality unless a link class overrides it.
  return action_ != nullptr && SameCaption(action_->Caption(), ClientCaption());
}

bool TUniActionLink::IsHintLinked() const {
  return action_ != nullptr && action_->Hint() == ClientHint();
}

void TUniActionLink::SetCaption(const WideString& value) {
  if (IsCaptionLinked()) SetClientCaption(value);
}

void TUniActionLink::SetHint(const WideString& value) {
  if (IsHintLinked()) SetClientHint(value);
}

void TUniControlActionLink::SetEnabled(bool value) { client_.Widget()->setEnabled(value); }

void TUniControlActionLink::SetVisible(bool value) { client_.Widget()->setVisible(value); }

// The control keeps no shortcut of its own; only its tooltip is refreshed.
void TUniControlActionLink::SetShortCut(TShortCut) { RefreshControlToolTip(client_.Widget()); }

// The client drops its link, whose destructor erases it from the action's links_; this is how the
// action's destructor loop shrinks the vector.
void TUniControlActionLink::Detach() { client_.DropActionLink(); }

void TUniButtonActionLink::SetChecked(bool value) {
  auto* button = qobject_cast<QAbstractButton*>(client_.Widget());
  // Buttons that are not checkable ignore Checked.
  if (button != nullptr && button->isCheckable()) button->setChecked(value);
}

void TUniToolButtonActionLink::SetChecked(bool value) {
  static_cast<TUniToolButton&>(client_).SetDown(value);
}

void TUniToolButtonActionLink::SetImageIndex(int value) {
  static_cast<TUniToolButton&>(client_).SetImageIndex(value);
}

void TUniSpeedButtonActionLink::SetChecked(bool value) {
  static_cast<TUniSpeedButton&>(client_).SetDown(value);
}

std::unique_ptr<TUniActionLink> WideActionLinkClass(TUniControl& control, TUniAction& action) {
  QWidget* widget = control.Widget();
  // Speed and tool buttons are tested before the generic button test, which a speed button, built
  // on QAbstractButton, would also pass.
  if (dynamic_cast<TUniSpeedButton*>(widget) != nullptr)
    return std::make_unique<TUniSpeedButtonActionLink>(action, control);
  if (dynamic_cast<TUniToolButton*>(widget) != nullptr)
    return std::make_unique<TUniToolButtonActionLink>(action, control);
  if (qobject_cast<QAbstractButton*>(widget) != nullptr)
    return std::make_unique<TUniButtonActionLink>(action, control);
  return std::make_unique<TUniControlActionLink>(action, control);
}

void ApplyActionWideTexts(TUniControl& control, const TUniAction& action, bool checkDefaults) {
  const WideString text = control.GetWideText();
  // With checkDefaults, a control whose text is "Button1" and whose objectName is also "Button1"
  // takes the action's caption, while a control showing "OK" keeps its text.
  if (!checkDefaults || text.empty() || text == WStr(control.Widget()->objectName()))
    control.SetWideText(action.Caption());
  if (!checkDefaults || control.Hint().empty()) control.SetHint(action.Hint());
}

}  // namespace tessaro
