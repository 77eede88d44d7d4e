#pragma once
// TFicheAPropos2: the about box — the program's name and logo, its credit line, the link to
// the page about its 3D models, the components it is built on with their logos and links,
// and the versions of the interface and of the two game engines. Its texts are taken from
// the current language when it is made; the pages open in the user's browser, and the
// status bar shows the address under the mouse (the program's name elsewhere).

#include <string>

#include <QFrame>

#include "app/langues.h"
#include "app/pages.h"
#include "widgets/unicomctrls.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"
#include "widgets/unistdctrls.h"

namespace tessaro {

// The versions the box shows.
inline constexpr const char16_t* kVersionInterface = u"1.2";
inline constexpr const char16_t* kVersionIAGo = u"3.1.6";
inline constexpr const char16_t* kVersionIAAtariGo = u"1.4";

class TFicheAPropos2 : public TUniForm {
 public:
  explicit TFicheAPropos2(const TLangues& langues, QWidget* owner = nullptr,
                          TOuvreurPage ouvre = {});

  // The address each link opens.
  std::string AdresseModeleur() const;
  std::string AdresseLogo(const TUniImage* logo) const;

  TUniLabel* UniLabel1;      // the program's name
  TUniLabel* LabelCredit;    // the program's credit line
  TUniLabel* LabelModeleur;  // the page about the 3D models (a link)
  TUniLabel* LabelExt;       // "Externals components :"
  TUniImage* Image4;         // OpenGL
  TUniLabel* LabelOpenGL;
  TUniImage* Image1;  // the 3D scenes
  TUniLabel* LabelScene3D;
  TUniImage* Image3;  // the sockets
  TUniLabel* LabelSockets;
  TUniImage* Image2;  // the Unicode interface
  TUniLabel* LabelUnicode;
  QFrame* Bevel1;
  QFrame* Bevel2;
  QFrame* Bevel3;
  TUniLabel* LabelGUI;
  TUniLabel* LabelIAGo;
  TUniLabel* LabelIAAtariGo;
  TUniImage* Image5;  // the program's logo
  TUniButton* ButtonOk;
  TUniStatusBar* UniStatusBar1;

 private:
  void FormCreate();
  void Ouvre(const std::string& anchor);
  void Montre(const std::string& address);

  const TLangues& langues_;
  TOuvreurPage ouvre_;
  bool francais_;
};

}  // namespace tessaro
