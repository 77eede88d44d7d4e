#pragma once
// The windows of the interface and the application object.
//
// TUniForm is the base of every window of the game (main window, new-game dialog, about
// box, message boxes): a Qt dialog with a wide caption, a modal result that the buttons
// set (Enter clicks the default button, Escape the cancel button, closing the window gives
// mrCancel), hotkeys typed with Alt, and an optional key preview. Its layout is built by
// the derived class in code; a main window gives itself the Qt::Window flag.
//
// TUniApplication (one object, UniApplication()) keeps the application's wide title and
// its hint: at idle time the hint becomes the long part of the hint of the control under
// the mouse (or of the menu item highlighted), and status bars that follow hints show it.
// Idle time also runs the update handlers of every action list.

#include <functional>
#include <vector>

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "widgets/unicontrols.h"

namespace tessaro {

class TUniActionList;
class TUniStatusBar;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

// The default font face of a window or frame: it and every control in it ask for the family
// by name; where the system lacks it, the system's substitute for that name is drawn.
void SetDefaultFontFace(QWidget& window, const QString& family);

// True when the typed key character is the caption's hotkey character, ignoring case.
bool MatchesWideHotkey(char16_t key, std::u16string_view caption);

class TUniForm : public TUniWidget<QDialog> {
 public:
  explicit TUniForm(QWidget* owner = nullptr);

  // The window title.
  WideString Caption() const { return GetWideText(); }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // The background colour of the window's client area.
  QColor Color() const;
  void SetColor(const QColor& color);

  // Shows the window modally; the result is the modal result that closed it.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  // A result other than mrNone closes the window while it is shown modally.
  void SetModalResult(int result);

  // Runs when the window becomes the active one (also when it is first shown).
  std::function<void()> OnActivate;
  // With KeyPreview, sees every key pressed in the window before the focused control;
  // returns true to eat it.
  bool KeyPreview = false;
  std::function<bool(const QKeyEvent&)> OnKeyDown;

  // Offers a hotkey to each control of the window in turn; true when one took it.
  bool BroadcastDialogChar(char16_t key);

  // What the application's help shows for this window (its Help buttons ask for it).
  int HelpContext = 0;
  WideString HelpFile;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Closing the window from its frame: mrCancel.
  void reject() override;

 private:
  void Activated();

  int modalResult_ = mrNone;
  bool active_ = false;
};

// A frame: a group of controls placed in a window (the network chat frame).
class TUniFrame : public TUniWidget<QFrame> {
 public:
  explicit TUniFrame(QWidget* parent = nullptr) : TUniWidget<QFrame>(parent) {}
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;
};
using TUniCustomFrame = TUniFrame;

class TUniApplication : public QObject {
 public:
  static TUniApplication& Instance();

  // The application's title (the caption of its message boxes).
  WideString Title() const { return title_; }
  void SetTitle(const WideString& title) { title_ = title; }

  // The hint of the moment; setting another one runs OnHint, or shows it in the status
  // bars that follow hints.
  WideString Hint() const { return hint_; }
  void SetHint(const WideString& hint);
  std::function<void()> OnHint;
  // Tooltips show the shortcut of the control's action after the hint.
  bool HintShortCuts = true;

  // The application's help: HelpContext shows what it has for the context (and help file,
  // when one is named) through OnHelp; false when there is no help to show.
  std::function<bool(int context, const WideString& helpFile)> OnHelp;
  bool HelpContext(int context, const WideString& helpFile = WideString());

  // The control under the mouse, nullptr when the mouse is outside the windows.
  QWidget* MouseControl() const { return mouseControl_; }

  // Idle time: every action list's update, then the hint of the control under the mouse.
  void Idle();

  void RegisterActionList(TUniActionList* list);
  void UnregisterActionList(TUniActionList* list);
  void RegisterHintBar(TUniStatusBar* bar);
  void UnregisterHintBar(TUniStatusBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TUniApplication();
  void Attach();
  void ScheduleIdle();

  WideString title_;
  WideString hint_;
  QPointer<QWidget> mouseControl_;
  QTimer idleTimer_;
  QObject* attachedTo_ = nullptr;
  std::vector<TUniActionList*> actionLists_;
  std::vector<TUniStatusBar*> hintBars_;
};

// The application object.
inline TUniApplication& UniApplication() { return TUniApplication::Instance(); }

}  // namespace tessaro
