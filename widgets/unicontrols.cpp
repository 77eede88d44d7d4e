/*
 * Gives every widget a UTF-16 caption and a "short|long" hint, and gives the layer's controls
 * their action link and their mouse-to-click handling. A Qt widget that can show text is read and
 * written through its own accessors. Any other caption, and every hint set here, goes to a
 * TWideControlHelper in the shared ControlHelpers list, found or created by control.
 * RefreshControlToolTip copies a helper's short hint, plus the linked action's shortcut, into the
 * Qt tooltip, so it has to run again after the hint or the action changes. DispatchMouse turns
 * Qt's press, release and move events into handler calls and, for controls that click on release,
 * into Click.
 */
#include "widgets/unicontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "widgets/qttext.h"
#include "widgets/uniactions.h"
#include "widgets/uniforms.h"
#include "widgets/unisysutils.h"

namespace tessaro {

TComponentHelperList& ControlHelpers() {
  // Built on the first call and kept for the program's life; every helper lookup and creation in
  // this file goes through this one list.
  static TComponentHelperList helpers;
  return helpers;
}

TWideControlHelper* FindControlHelper(const QObject* control, bool create) {
  auto* found = static_cast<TWideControlHelper*>(FindComponentHelper(ControlHelpers(), control));
  // Without create a missing helper stays missing, so the readers (GetControlWideText,
  // GetControlWideHint, RefreshControlToolTip) never add entries; only the two setters pass true.
  if (found == nullptr && create)
    found = TWideComponentHelper::CreateFor<TWideControlHelper>(const_cast<QObject*>(control),
                                                                ControlHelpers());
  return found;
}

// ---- TUniControl --------------------------------------------------------------------------

TUniControl::TUniControl() = default;
TUniControl::~TUniControl() = default;

WideString TUniControl::Hint() const { return GetControlWideHint(Widget()); }

void TUniControl::SetHint(const WideString& hint) { SetControlWideHint(Widget(), hint); }

TUniAction* TUniControl::Action() const { return link_ ? link_->Action() : nullptr; }

void TUniControl::SetAction(TUniAction* action) {
  // Setting the same action again keeps the existing link and does not apply the action's texts
  // and states a second time.
  if (action == Action()) return;
  // The old link is dropped before anything else, so from here Action() is nullptr until a new
  // link is made.
  link_.reset();
  if (action == nullptr) {
    // With no action, RefreshControlToolTip finds no shortcut and shows the bare short hint again.
    RefreshControlToolTip(Widget());
    return;
  }
  link_ = CreateActionLink(*action);
  // The new link has to be in place first, because ActionChange writes every state through link_.
  ActionChange(*action, false);
}

void TUniControl::DropActionLink() { link_.reset(); }

std::unique_ptr<TUniActionLink> TUniControl::CreateActionLink(TUniAction& action) {
  return WideActionLinkClass(*this, action);
}

// Expects link_ to be set. The texts come first, then the enabled, visible, checked and image
// states; the tooltip is refreshed last so that it carries the action's shortcut.
void TUniControl::ActionChange(TUniAction& action, bool checkDefaults) {
  ApplyActionWideTexts(*this, action, checkDefaults);
  link_->SetEnabled(action.Enabled());
  link_->SetVisible(action.Visible());
  link_->SetChecked(action.Checked());
  link_->SetImageIndex(action.ImageIndex());
  RefreshControlToolTip(Widget());
}

void TUniControl::Click() {
  // OnClick takes precedence: a control that has both OnClick and an action runs only OnClick,
  // never the action.
  if (OnClick) {
    OnClick();
  } else if (link_) {
    link_->Execute();
  }
}

bool TUniControl::DialogChar(char16_t) { return false; }

void TUniControl::SetOnMouseMove(std::function<void(const TMouseEventArgs&)> handler) {
  onMouseMove_ = std::move(handler);
  // Qt sends moves without a held button only while mouse tracking is on, so tracking follows
  // whether a handler is set, and clearing the handler turns it off.
  Widget()->setMouseTracking(static_cast<bool>(onMouseMove_));
}

bool TUniControl::DispatchMouse(QEvent* event) {
  const QEvent::Type type = event->type();
  // Every other event type is returned unhandled and left to Qt.
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  TMouseEventArgs args;
  // Any button other than right or middle maps to mbLeft, including the no-button of a plain move.
  args.Button = mouse->button() == Qt::RightButton    ? TMouseButton::mbRight
                : mouse->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                      : TMouseButton::mbLeft;
  args.Buttons = mouse->buttons();
  args.Modifiers = mouse->modifiers();
  // The position is relative to the widget, truncated to whole pixels.
  args.X = static_cast<int>(mouse->position().x());
  args.Y = static_cast<int>(mouse->position().y());
  if (type == QEvent::MouseMove) {
    if (!onMouseMove_) return false;
    onMouseMove_(args);
    return true;
  }
  if (type == QEvent::MouseButtonPress) {
    // Only a left press can start a click; a right or middle press clears the flag.
    pressedInside_ = mouse->button() == Qt::LeftButton;
    // With no OnMouseDown, a left press is still claimed when this control clicks on release, so
    // the press stays with this control and does not go up to a parent.
    if (!OnMouseDown) return ClickOnRelease() && pressedInside_;
    OnMouseDown(args);
    return true;
  }
  bool handled = false;
  // OnMouseUp runs whether or not the release also becomes a click.
  if (OnMouseUp) {
    OnMouseUp(args);
    handled = true;
  }
  // A click needs a left press here and a left release still inside the widget's rect: pressing at
  // (5,5), dragging out and releasing at (-3,10) gives no click.
  const bool click = pressedInside_ && mouse->button() == Qt::LeftButton &&
                     Widget()->rect().contains(mouse->position().toPoint());
  // Cleared on every release, so a later release with no press before it cannot click.
  pressedInside_ = false;
  if (click && ClickOnRelease()) {
    Click();
    handled = true;
  }
  return handled;
}

// Uses dynamic_cast rather than qobject_cast because TUniControl is a second base of TUniWidget
// that is not a QObject; the result is nullptr for a plain Qt widget.
TUniControl* UniControlOf(QWidget* control) { return dynamic_cast<TUniControl*>(control); }
const TUniControl* UniControlOf(const QWidget* control) {
  return dynamic_cast<const TUniControl*>(control);
}

// ---- captions ----------------------------------------------------------------------------

WideString GetControlWideText(const QWidget* control) {
  if (control == nullptr) return {};
  // Layer controls are tested first because they may also derive from QLabel, QAbstractButton and
  // the others, and they must answer with their own GetWideText.
  if (const TUniControl* uni = UniControlOf(control)) return uni->GetWideText();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return WStr(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(control))
    return WStr(button->text());
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return WStr(edit->text());
  if (const auto* combo = qobject_cast<const QComboBox*>(control))
    return WStr(combo->currentText());
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
    return WStr(memo->toPlainText());
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return WStr(group->title());
  // A window is tested only after the typed widgets, so a top-level label still gives its text
  // rather than its title.
  if (control->isWindow()) return WStr(control->windowTitle());
  const TWideControlHelper* helper = FindControlHelper(control, false);
  // A widget with no helper has no caption, so the result is empty.
  return helper ? helper->Caption : WideString();
}

void SetControlWideText(QWidget* control, const WideString& text) {
  // An equal text returns before any setter runs, so no Qt change signal fires.
  if (control == nullptr || GetControlWideText(control) == text) return;
  const QString q = QStr(text);
  if (TUniControl* uni = UniControlOf(control)) {
    uni->SetWideText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(q);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(q);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(q);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentText(q);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    memo->setPlainText(q);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(q);
  } else if (control->isWindow()) {
    control->setWindowTitle(q);
  } else {
    // Widgets that show no text of their own keep it in a helper, created on first use.
    FindControlHelper(control, true)->Caption = text;
  }
}

// ---- hints -------------------------------------------------------------------------------

WideString GetShortHintW(std::u16string_view hint) {
  const size_t bar = hint.find(u'|');
  // "Open|Opens a file" gives "Open"; "a|b|c" gives "a".
  return WideString(bar == std::u16string_view::npos ? hint : hint.substr(0, bar));
}

WideString GetLongHintW(std::u16string_view hint) {
  const size_t bar = hint.find(u'|');
  // Only the first bar splits: "a|b|c" gives "b|c". With no bar the whole hint is returned, so the
  // short and long parts are equal.
  return WideString(bar == std::u16string_view::npos ? hint : hint.substr(bar + 1));
}

WideString GetControlWideHint(const QWidget* control) {
  if (control == nullptr) return {};
  // Once the widget has a helper, its Hint is returned even when empty; the tooltip is read only
  // for widgets that have no helper.
  if (const TWideControlHelper* helper = FindControlHelper(control, false)) return helper->Hint;
  return WStr(control->toolTip());
}

void RefreshControlToolTip(QWidget* control) {
  const TWideControlHelper* helper = FindControlHelper(control, false);
  if (helper == nullptr) return;  // the tooltip is the widget's own
  WideString tip = GetShortHintW(helper->Hint);
  // A shortcut shows beside the hint, the way menus show it beside the caption.
  const TUniControl* uni = UniControlOf(control);
  const TUniAction* action = uni ? uni->Action() : nullptr;
  // The shortcut is added only to a non-empty short hint, when the action has a shortcut and
  // HintShortCuts is on: "Save" with keys "Ctrl+S" becomes "Save (Ctrl+S)".
  if (!tip.empty() && action != nullptr && action->ShortCut() != scNone &&
      UniApplication().HintShortCuts) {
    const WideString keys = ShortCutToTextW(action->ShortCut());
    if (!keys.empty()) tip += u" (" + keys + u")";
  }
  control->setToolTip(QStr(tip));
}

void SetControlWideHint(QWidget* control, const WideString& hint) {
  if (control == nullptr) return;
  // Always creates the helper, so from here on the widget's tooltip is driven by its Hint.
  FindControlHelper(control, true)->Hint = hint;
  RefreshControlToolTip(control);
}

WideString FindControlWideHint(const QWidget* control) {
  // Walks up through parentWidget() and returns the whole "short|long" hint of the nearest widget
  // that has one.
  for (const QWidget* c = control; c != nullptr; c = c->parentWidget()) {
    WideString hint = GetControlWideHint(c);
    if (!hint.empty()) return hint;
  }
  return {};
}

bool CaptionNotActionLinked(const QWidget* control) {
  const TUniControl* uni = UniControlOf(control);
  // True for plain Qt widgets and for layer controls that have no link.
  return uni == nullptr || uni->ActionLink() == nullptr || !uni->ActionLink()->IsCaptionLinked();
}

bool HintNotActionLinked(const QWidget* control) {
  const TUniControl* uni = UniControlOf(control);
  return uni == nullptr || uni->ActionLink() == nullptr || !uni->ActionLink()->IsHintLinked();
}

void AddListItemW(QWidget* list, const WideString& text, void* object) {
  // The wide interface is tried first, so a list that implements it gets its items through
  // AddItemW rather than through Qt's add.
  if (auto* wide = dynamic_cast<IWideListControl*>(list)) {
    wide->AddItemW(text, object);
  } else if (auto* combo = qobject_cast<QComboBox*>(list)) {
    // The object pointer is stored as an integer in the item's data; a widget of any other kind
    // gets no item.
    combo->addItem(QStr(text), QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  } else if (auto* box = qobject_cast<QListWidget*>(list)) {
    auto* item = new QListWidgetItem(QStr(text), box);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  }
}

}  // namespace tessaro
