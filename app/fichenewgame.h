#pragma once
// TFicheNewGame: the modal dialog in which the user chooses the next game — Go 19x19, 13x13
// or 9x9, or Atari Go 9x9 down to 3x3; the computer (with its level) or the network
// (creating or joining, with the addresses); who begins; komi, rule and handicap for Go;
// the crosscut start for Atari Go; whether all stones are drawn white. It is filled from a
// TConfig2 and read back into one. Its texts are set once, at creation, in the current
// language; only the controls that mean something for the choices made are shown.

#include <functional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/langues.h"
#include "widgets/unicombobox.h"
#include "widgets/uniforms.h"
#include "widgets/unimenus.h"
#include "widgets/unistdctrls.h"

namespace tessaro {

class TFicheNewGame : public TUniForm {
 public:
  // The local host's addresses (the "?" button); may raise when the system cannot tell.
  using TListeAdresses = std::function<std::vector<std::string>()>;

  explicit TFicheNewGame(const TLangues& langues, QWidget* owner = nullptr,
                         TListeAdresses adresses = {});

  // Fills the controls from the settings (values outside the lists leave their control as
  // it was), then shows what they call for.
  void ConfigVersDialogue(const TConfig2& settings);
  // Reads the controls into the settings.
  void DialogueVersConfig(TConfig2& settings) const;

  // Shows or hides each control for the game, opponent and options chosen.
  void AppliqueVisibilite();

  // The controls, under their layout names.
  TUniLabel* UniLabel1;              // "Game :"
  TUniComboBox* UniComboBox1;        // the ten games
  TUniLabel* UniLabel2;              // "Opponent :"
  TUniComboBox* UniComboBox2;        // the computer, the network
  TUniCheckBox* UniCheckBox1;        // "I start"
  TUniCheckBox* UniCheckBox2;        // "Crosscut"
  TUniComboBox* UniComboBox7;        // the crosscut type: Low, High
  TUniCheckBox* UniCheckBox3;        // "All stones are white"
  TUniLabel* UniLabel3;              // "Level :"
  TUniComboBox* UniComboBox3;        // Easy, Medium, Good Player
  TUniLabel* UniLabel4;              // "Komi :"
  TUniComboBox* UniComboBox4;        // 0.5, 5.5, 6.5
  TUniLabel* UniLabel5;              // "Rule :"
  TUniComboBox* UniComboBox5;        // Japanese, Chinese
  TUniLabel* UniLabel6;              // "Handicap :"
  TUniComboBox* UniComboBox6;        // without, 2 to 9
  TUniRadioButton* UniRadioButton1;  // "Create the game"
  TUniEdit* UniEdit1;                // the address to create the game on
  TUniRadioButton* UniRadioButton2;  // "Join a game"
  TUniEdit* UniEdit2;                // the host to join
  TUniButton* UniButton3;            // "?": the local addresses
  TUniButton* UniButton1;            // "Ok"
  TUniButton* UniButton2;            // "Cancel"
  TUniPopupMenu* UniPopupMenu1;      // the local addresses

 private:
  void UniFormCreate();
  void UniFormActivate();
  void UniButton3Click();
  // Each choice that changes what the other choices mean.
  void UniComboBox1Change() { AppliqueVisibilite(); }
  void UniComboBox2Change() { AppliqueVisibilite(); }
  void UniRadioButton1Click() { AppliqueVisibilite(); }
  void UniRadioButton2Click() { AppliqueVisibilite(); }
  void UniCheckBox2Click() { AppliqueVisibilite(); }

  const TLangues& langues_;
  TListeAdresses adresses_;
};

}  // namespace tessaro
