#pragma once
// Open and save dialogs, and message boxes built from a wide message.
//
// The file dialogs keep their file names, filter and title as UTF-16, so that a chosen
// file name comes back exactly as the file system gives it, whatever its characters.
// ShowWideMessage is the application's message box: the message, one OK button, no icon,
// the application's title as caption, in the middle of the screen.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QObject>

#include "widgets/uniforms.h"
#include "widgets/unistdctrls.h"
#include "widgets/unistrings.h"

namespace tessaro {

// ---- file dialogs ------------------------------------------------------------------------

// Options of the file dialogs (bits).
inline constexpr uint32_t ofReadOnly = 0x1;
inline constexpr uint32_t ofOverwritePrompt = 0x2;
inline constexpr uint32_t ofAllowMultiSelect = 0x200;
inline constexpr uint32_t ofExtensionDifferent = 0x400;
inline constexpr uint32_t ofPathMustExist = 0x800;
inline constexpr uint32_t ofFileMustExist = 0x1000;

class TUniOpenDialog : public QObject {
 public:
  explicit TUniOpenDialog(QObject* owner = nullptr) : QObject(owner) {}

  // "description|patterns|description|patterns...", patterns separated by ";".
  WideString Filter;
  // 1-based index of the filter shown first; the one the user chose after Execute.
  int FilterIndex = 1;
  WideString Title;
  // Extension given to a name typed without one (without its dot).
  WideString DefaultExt;
  // The file proposed, and after Execute the file chosen (the first one when several).
  WideString FileName;
  WideString InitialDir() const { return initialDir_; }
  // A trailing path separator is dropped unless the folder is the root.
  void SetInitialDir(const WideString& folder);
  uint32_t Options = 0;

  // Every file chosen, with its full path.
  TUniStringList& Files() { return files_; }

  // Shows the dialog modally over the window; true when the user confirmed a choice.
  bool Execute(QWidget* parent = nullptr);

 protected:
  virtual bool Saving() const { return false; }

 private:
  WideString initialDir_;
  TUniStringList files_;
};

class TUniSaveDialog : public TUniOpenDialog {
 public:
  using TUniOpenDialog::TUniOpenDialog;

 protected:
  bool Saving() const override { return true; }
};

// The filter "description|patterns|..." as the window system's name filters.
QStringList FilterToNameFilters(std::u16string_view filter);

// ---- message boxes -----------------------------------------------------------------------

enum TMsgDlgType {
  mtWarning = 0,
  mtError = 1,
  mtInformation = 2,
  mtConfirmation = 3,
  mtCustom = 4
};
enum TMsgDlgBtn {
  mbYes = 0,
  mbNo = 1,
  mbOK = 2,
  mbCancel = 3,
  mbAbort = 4,
  mbRetry = 5,
  mbIgnore = 6,
  mbAll = 7,
  mbNoToAll = 8,
  mbYesToAll = 9,
  mbHelp = 10
};
// A set of buttons: bit n stands for button n.
using TMsgDlgButtons = uint32_t;
TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons);

// "Avertissement", "Erreur", "Information", "Confirmation", or the application's title for
// the custom type. Any other type raises EUniInternalError.
WideString GetMessageCaption(int type);
// The button's caption ("&Oui", "OK", "Annuler"...). Any other button raises EUniInternalError.
WideString GetButtonCaption(int button);

// The message box form: its label named "Message", its icon "Image" (when it has one),
// and its buttons named after the buttons ("Yes", "OK", "Cancel"...).
class TUniMessageForm : public TUniForm {
 public:
  explicit TUniMessageForm(QWidget* owner = nullptr);
  TUniLabel* MessageLabel() const { return message_; }

  // The text control + C copies: the caption, the message and the buttons between lines.
  WideString CopyText() const;

 private:
  friend std::unique_ptr<TUniMessageForm> CreateMessageDialogW(const WideString&, TMsgDlgType,
                                                               TMsgDlgButtons);
  TUniLabel* message_ = nullptr;
};

// The message box, laid out and centred on the screen, not shown. The message wraps at
// half the screen's width. Default button: OK, else Yes, else Retry; cancel button:
// Cancel, else No, else OK.
std::unique_ptr<TUniMessageForm> CreateMessageDialogW(const WideString& message, TMsgDlgType type,
                                                      TMsgDlgButtons buttons);
// Shows the box modally, at x and/or y when they are 0 or more, centred when both are
// negative; returns the modal result.
int WideMessageDlgPos(const WideString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                      int helpContext, int x, int y);
// The same, the box's Help button showing the application's help for the context and file
// (TUniApplication::HelpContext).
int WideMessageDlgPosHelp(const WideString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                          int helpContext, int x, int y, const WideString& helpFile);
// The application's message box.
void ShowWideMessage(const WideString& message);

}  // namespace tessaro
