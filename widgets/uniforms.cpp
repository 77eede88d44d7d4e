#include "widgets/uniforms.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

#include "widgets/qttext.h"
#include "widgets/uniactions.h"
#include "widgets/unicomctrls.h"
#include "widgets/unishortcuts.h"
#include "widgets/unistdctrls.h"
#include "widgets/unisysutils.h"

namespace tessaro {

void SetDefaultFontFace(QWidget& window, const QString& family) {
  QFont font = window.font();
  font.setFamily(family);
  window.setFont(font);
}

bool MatchesWideHotkey(char16_t key, std::u16string_view caption) {
  const WideString hotkey = HotkeyCharW(caption);
  return !hotkey.empty() && WideSameText(WideString(1, KeyCharToWide(key)), hotkey);
}

// ---- TUniForm ----------------------------------------------------------------------------

TUniForm::TUniForm(QWidget* owner) : TUniWidget<QDialog>(owner) {
  // A window of this layer is always given its caption by the program.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The key preview and the hint under the mouse come from the application object's watch
  // over every event: make sure it watches as soon as there is a window.
  UniApplication();
}

WideString TUniForm::GetWideText() const { return WStr(windowTitle()); }

void TUniForm::SetWideText(const WideString& text) {
  if (GetWideText() != text) setWindowTitle(QStr(text));
}

QColor TUniForm::Color() const { return palette().color(QPalette::Window); }

void TUniForm::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

int TUniForm::ShowModal() {
  modalResult_ = mrNone;
  exec();
  return modalResult_;
}

void TUniForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone && isModal() && isVisible()) done(result);
}

void TUniForm::Activated() {
  if (active_) return;
  active_ = true;
  if (OnActivate) OnActivate();
}

void TUniForm::showEvent(QShowEvent* event) {
  TUniWidget<QDialog>::showEvent(event);
  if (!event->spontaneous()) Activated();
}

void TUniForm::hideEvent(QHideEvent* event) {
  TUniWidget<QDialog>::hideEvent(event);
  if (!event->spontaneous()) active_ = false;
}

void TUniForm::changeEvent(QEvent* event) {
  TUniWidget<QDialog>::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      Activated();
    } else {
      active_ = false;
    }
  }
}

bool TUniForm::BroadcastDialogChar(char16_t key) {
  for (QWidget* child : findChildren<QWidget*>()) {
    TUniControl* control = UniControlOf(child);
    if (control != nullptr && child->isVisible() && child->isEnabled() && control->DialogChar(key))
      return true;
  }
  return false;
}

void TUniForm::keyPressEvent(QKeyEvent* event) {
  // A hotkey no shortcut took: the controls that draw their own captions answer it.
  if (event->modifiers() == Qt::AltModifier && event->text().size() == 1 &&
      BroadcastDialogChar(event->text().at(0).unicode())) {
    event->accept();
    return;
  }
  // Escape is the cancel button's click; a window without one (the main window) keeps
  // Escape for its own use instead of closing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    for (TUniButton* button : findChildren<TUniButton*>()) {
      if (button->Cancel() && button->isVisible() && button->isEnabled()) {
        button->click();
        event->accept();
        return;
      }
    }
    event->ignore();
    return;
  }
  TUniWidget<QDialog>::keyPressEvent(event);
}

void TUniForm::closeEvent(QCloseEvent* event) {
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  TUniWidget<QDialog>::closeEvent(event);
}

void TUniForm::reject() {
  modalResult_ = mrCancel;
  done(mrCancel);
}

// ---- TUniFrame ---------------------------------------------------------------------------

WideString TUniFrame::GetWideText() const {
  const TWideControlHelper* helper = FindControlHelper(this, false);
  return helper ? helper->Caption : WideString();
}

void TUniFrame::SetWideText(const WideString& text) {
  FindControlHelper(this, true)->Caption = text;
}

// ---- TUniApplication ---------------------------------------------------------------------

TUniApplication::TUniApplication() {
  idleTimer_.setSingleShot(true);
  idleTimer_.setInterval(0);
  connect(&idleTimer_, &QTimer::timeout, this, [this] { Idle(); });
}

TUniApplication& TUniApplication::Instance() {
  // Lives as long as the Qt application when there is one (its timer belongs to the
  // application's thread), for the whole run otherwise.
  static QPointer<TUniApplication> withApplication;
  static std::unique_ptr<TUniApplication> withoutApplication;
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr) {
    if (withApplication.isNull()) {
      if (withoutApplication) {
        withApplication = withoutApplication.release();
        withApplication->setParent(app);
      } else {
        withApplication = new TUniApplication;
        withApplication->setParent(app);
      }
    }
    withApplication->Attach();
    return *withApplication;
  }
  if (!withoutApplication) withoutApplication.reset(new TUniApplication);
  return *withoutApplication;
}

void TUniApplication::Attach() {
  QCoreApplication* app = QCoreApplication::instance();
  if (attachedTo_ == app) return;
  app->installEventFilter(this);
  attachedTo_ = app;
}

void TUniApplication::ScheduleIdle() {
  if (!idleTimer_.isActive()) idleTimer_.start();
}

bool TUniApplication::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Enter:
    case QEvent::HoverMove: {
      // The deepest widget under the mouse, whichever widget the event is passing through.
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr) {
        QWidget* window = widget->window();
        QPoint at = window->mapFromGlobal(QCursor::pos());
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
          at = widget->mapTo(window, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::Enter) at = widget->mapTo(window, QPoint(0, 0));
        QWidget* under = window->childAt(at);
        mouseControl_ = under != nullptr ? under : window;
      }
      ScheduleIdle();
      break;
    }
    case QEvent::Leave: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow() && mouseControl_ &&
          mouseControl_->window() == widget)
        mouseControl_ = nullptr;
      ScheduleIdle();
      break;
    }
    case QEvent::KeyPress: {
      ScheduleIdle();
      auto* widget = qobject_cast<QWidget*>(watched);
      auto* form = widget != nullptr ? dynamic_cast<TUniForm*>(widget->window()) : nullptr;
      // Seen once, before the control that has the focus handles the key (or the window
      // itself, when none of its controls has the focus).
      if (form == nullptr || !form->KeyPreview || !form->OnKeyDown) break;
      QWidget* focus = QApplication::focusWidget();
      const bool first =
          widget->hasFocus() || (widget == form && (focus == nullptr || focus->window() != form));
      if (first && form->OnKeyDown(*static_cast<QKeyEvent*>(event))) return true;
      break;
    }
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: ScheduleIdle(); break;
    default:
      if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser) ScheduleIdle();
      break;
  }
  return false;
}

void TUniApplication::Idle() {
  const std::vector<TUniActionList*> lists = actionLists_;
  for (TUniActionList* list : lists)
    if (std::find(actionLists_.begin(), actionLists_.end(), list) != actionLists_.end())
      list->UpdateActions();
  // An open menu shows the hints of its items itself.
  if (qobject_cast<QMenu*>(mouseControl_) != nullptr) return;
  SetHint(GetLongHintW(FindControlWideHint(mouseControl_)));
}

bool TUniApplication::HelpContext(int context, const WideString& helpFile) {
  return OnHelp && OnHelp(context, helpFile);
}

void TUniApplication::SetHint(const WideString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) {
    OnHint();
    return;
  }
  // The status bars of the window the mouse is in (or of the active window) show it.
  QWidget* window = mouseControl_ ? mouseControl_->window() : QApplication::activeWindow();
  const std::vector<TUniStatusBar*> bars = hintBars_;
  for (TUniStatusBar* bar : bars)
    if (window == nullptr || bar->window() == window) bar->DisplayHint(hint_);
}

void TUniApplication::RegisterActionList(TUniActionList* list) { actionLists_.push_back(list); }
void TUniApplication::UnregisterActionList(TUniActionList* list) { std::erase(actionLists_, list); }
void TUniApplication::RegisterHintBar(TUniStatusBar* bar) {
  if (std::find(hintBars_.begin(), hintBars_.end(), bar) == hintBars_.end())
    hintBars_.push_back(bar);
}
void TUniApplication::UnregisterHintBar(TUniStatusBar* bar) { std::erase(hintBars_, bar); }

}  // namespace tessaro
