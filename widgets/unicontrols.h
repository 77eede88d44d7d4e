#pragma once
// The control core of the widget layer. Every control of the interface is a Qt widget
// that keeps its caption (or text) and its hint as UTF-16, whatever language is shown:
//
// - TUniControl is what every control class of this layer adds to its Qt widget: the wide
//   caption and hint accessors, the action it may be linked to, and the mouse and click
//   events the windows of the game handle;
// - the free functions read and write the caption and hint of any widget, ours or Qt's;
// - a hint is "short|long": the short part is the tooltip, the long part is what the
//   application shows in its status bar while the mouse is over the control. A control
//   without a hint of its own shows its parent's (FindControlWideHint).

#include <functional>
#include <memory>

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "widgets/componenthelper.h"
#include "widgets/unisystem.h"

namespace tessaro {

class TUniAction;
class TUniActionLink;

// The wide caption of a control.
using TWideCaption = WideString;

// The wide data a widget keeps beside what Qt stores: its whole hint (Qt keeps only the
// tooltip, the short part) and, for a widget that shows no text of its own, its caption.
class TWideControlHelper : public TWideComponentHelper {
 public:
  TWideCaption Caption;
  WideString Hint;

 private:
  friend class TWideComponentHelper;
  explicit TWideControlHelper(QObject* control) : TWideComponentHelper(control) {}
};

// The helpers of every control, sorted by control; a helper goes with its control.
TComponentHelperList& ControlHelpers();
// The control's helper; a new one when there is none and create is set, else nullptr.
TWideControlHelper* FindControlHelper(const QObject* control, bool create);

// Mouse buttons and modifier keys as the event handlers receive them.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
struct TMouseEventArgs {
  TMouseButton Button = TMouseButton::mbLeft;
  Qt::MouseButtons Buttons;  // every button held
  Qt::KeyboardModifiers Modifiers;
  int X = 0;
  int Y = 0;
};

// What every control of this layer adds to its Qt widget.
class TUniControl {
 public:
  TUniControl();
  TUniControl(const TUniControl&) = delete;
  TUniControl& operator=(const TUniControl&) = delete;
  virtual ~TUniControl();

  virtual QWidget* Widget() = 0;
  virtual const QWidget* Widget() const = 0;

  // The caption (for an edit box: the text) as the control shows it.
  virtual WideString GetWideText() const = 0;
  virtual void SetWideText(const WideString& text) = 0;

  WideString Hint() const;
  void SetHint(const WideString& hint);

  // The action whose caption, hint, enabled and visible states the control follows, and
  // whose execution is its click; nullptr for none.
  TUniAction* Action() const;
  void SetAction(TUniAction* action);
  TUniActionLink* ActionLink() const { return link_.get(); }

  // A click: OnClick when set, otherwise the linked action's execution.
  virtual void Click();
  // A hotkey typed with Alt (or in a dialog without a text field): true when this control
  // took it (focused, toggled or clicked itself).
  virtual bool DialogChar(char16_t key);

  std::function<void()> OnClick;
  std::function<void(const TMouseEventArgs&)> OnMouseDown;
  std::function<void(const TMouseEventArgs&)> OnMouseUp;
  // Mouse moves without a button held reach the handler only while it is set.
  void SetOnMouseMove(std::function<void(const TMouseEventArgs&)> handler);

 protected:
  // The action was attached: the wide caption and hint (ApplyActionWideTexts), then the
  // action's states. checkDefaults keeps what the control has already been given.
  virtual void ActionChange(TUniAction& action, bool checkDefaults);
  // The link this kind of control makes with an action.
  virtual std::unique_ptr<TUniActionLink> CreateActionLink(TUniAction& action);
  // Whether a left-button release inside the control is its click (true for controls
  // that are not buttons: buttons click on their own).
  virtual bool ClickOnRelease() const { return false; }
  // Gives the mouse events to the handlers; called by TUniWidget before Qt sees them.
  // True when a handler took the event: it then goes no further up to the parents, as the
  // control under the mouse is the one that gets it.
  bool DispatchMouse(QEvent* event);

 private:
  friend class TUniControlActionLink;
  void DropActionLink();

  std::unique_ptr<TUniActionLink> link_;
  std::function<void(const TMouseEventArgs&)> onMouseMove_;
  bool pressedInside_ = false;
};

// A Qt widget class with the layer's additions.
template <class QtBase>
class TUniWidget : public QtBase, public TUniControl {
 public:
  explicit TUniWidget(QWidget* parent = nullptr) : QtBase(parent) {}
  QWidget* Widget() override { return this; }
  const QWidget* Widget() const override { return this; }

 protected:
  bool event(QEvent* event) override {
    const bool handled = DispatchMouse(event);
    const bool result = QtBase::event(event);
    if (!handled) return result;
    event->accept();
    return true;
  }
};

// A new component of the owner under its name, the name a window's layout gives it.
template <class T, class Owner>
T* CreateNamed(Owner* owner, const char* name) {
  auto* component = new T(owner);
  component->setObjectName(QString::fromLatin1(name));
  return component;
}

// The layer's control of a widget, nullptr for a plain Qt widget.
TUniControl* UniControlOf(QWidget* control);
const TUniControl* UniControlOf(const QWidget* control);

// The caption or text of any widget: a control of this layer answers itself; Qt's labels,
// buttons, edit boxes, combo boxes, text areas, group boxes and windows give theirs; any
// other widget the caption kept in its helper.
WideString GetControlWideText(const QWidget* control);
// Sets it; an equal text changes nothing (no change notification).
void SetControlWideText(QWidget* control, const WideString& text);

// The whole hint of a widget, "short|long" (the helper's, or the widget's tooltip).
WideString GetControlWideHint(const QWidget* control);
// Stores the hint and shows its short part as the tooltip (followed by the shortcut of the
// control's action, in parentheses, when it has one).
void SetControlWideHint(QWidget* control, const WideString& hint);
// Shows the widget's tooltip again after its action's shortcut changed.
void RefreshControlToolTip(QWidget* control);
// The first non-empty hint of the control, its parent, its parent's parent...; empty when none.
WideString FindControlWideHint(const QWidget* control);

// The part of a hint before its first "|", or after it; the whole hint when it has none.
WideString GetShortHintW(std::u16string_view hint);
WideString GetLongHintW(std::u16string_view hint);

// False when the control follows its action's caption (or hint).
bool CaptionNotActionLinked(const QWidget* control);
bool HintNotActionLinked(const QWidget* control);

// A list control that keeps wide items (the combo box).
class IWideListControl {
 public:
  virtual ~IWideListControl() = default;
  virtual void AddItemW(const WideString& text, void* object) = 0;
};

// Adds an item to a list control: wide through IWideListControl, or Qt's own add.
void AddListItemW(QWidget* list, const WideString& text, void* object);

}  // namespace tessaro
