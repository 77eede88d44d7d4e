/*
 * Builds the about box by hand. The constructor creates each named control and lays them out in a
 * fixed-size column, with the four component logos as rows beside their labels, then styles them
 * and wires the links. FormCreate, called last, loads the icon and the pictures and sets every
 * text from the language tables. Each logo and the model-page label open a credits-page anchor
 * through Ouvre, and show the matching address in the status bar while the mouse is over them.
 * Moving over the rest of the form puts the program's name back.
 */
#include "app/ficheapropos.h"

#include <initializer_list>
#include <utility>

#include <QBoxLayout>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "app/outils.h"
#include "platform/resources.h"
#include "widgets/unidialogs.h"

namespace tessaro {

namespace {

// A sunken horizontal line that separates the groups of the box.
QFrame* Bevel(QWidget* owner, const char* name) {
  auto* line = CreateNamed<QFrame>(owner, name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// The addresses and error texts are UTF-8, while the labels and the status bar take wide strings.
WideString Widen(const std::string& text) { return StringToWideCP(text, CP_UTF8); }

// The anchor of each logo's component on the credits page.
const char* AnchorOf(const TFicheAPropos2& box, const TUniImage* logo) {
  // Any logo other than the first three, Image2 included, falls through to the last anchor.
  if (logo == box.Image4) return "opengl";
  if (logo == box.Image1) return "scene3d";
  if (logo == box.Image3) return "sockets";
  return "unicode";
}

}  // namespace

TFicheAPropos2::TFicheAPropos2(const TLangues& langues, QWidget* owner, TOuvreurPage ouvre)
    : TUniForm(owner),
      langues_(langues),
      ouvre_(std::move(ouvre)),
      francais_(LangueFrancaise(langues)) {
  setObjectName(QStringLiteral("FicheAPropos2"));
  // A dialog with the fixed-size hint; the layout below also fixes its size to its contents.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  UniLabel1 = CreateNamed<TUniLabel>(this, "UniLabel1");
  LabelCredit = CreateNamed<TUniLabel>(this, "LabelCredit");
  LabelModeleur = CreateNamed<TUniLabel>(this, "LabelModeleur");
  LabelExt = CreateNamed<TUniLabel>(this, "LabelExt");
  Image4 = CreateNamed<TUniImage>(this, "Image4");
  LabelOpenGL = CreateNamed<TUniLabel>(this, "LabelOpenGL");
  Image1 = CreateNamed<TUniImage>(this, "Image1");
  LabelScene3D = CreateNamed<TUniLabel>(this, "LabelScene3D");
  Image3 = CreateNamed<TUniImage>(this, "Image3");
  LabelSockets = CreateNamed<TUniLabel>(this, "LabelSockets");
  Image2 = CreateNamed<TUniImage>(this, "Image2");
  LabelUnicode = CreateNamed<TUniLabel>(this, "LabelUnicode");
  Bevel1 = Bevel(this, "Bevel1");
  Bevel2 = Bevel(this, "Bevel2");
  Bevel3 = Bevel(this, "Bevel3");
  LabelGUI = CreateNamed<TUniLabel>(this, "LabelGUI");
  LabelIAGo = CreateNamed<TUniLabel>(this, "LabelIAGo");
  LabelIAAtariGo = CreateNamed<TUniLabel>(this, "LabelIAAtariGo");
  Image5 = CreateNamed<TUniImage>(this, "Image5");
  ButtonOk = CreateNamed<TUniButton>(this, "ButtonOk");
  UniStatusBar1 = CreateNamed<TUniStatusBar>(this, "UniStatusBar1");

  // Top to bottom; the logos 16 pixels from the left, each with its label beside it.
  auto* outer = new QVBoxLayout(this);
  // SetFixedSize makes the box exactly as large as its contents need, so the user cannot resize
  // it.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* content = new QVBoxLayout;
  content->setContentsMargins(16, 12, 16, 10);
  content->setSpacing(6);
  outer->addLayout(content);
  outer->addWidget(UniStatusBar1);
  content->addWidget(UniLabel1);
  content->addWidget(LabelCredit);
  content->addWidget(LabelModeleur);
  content->addWidget(Bevel1);
  content->addWidget(LabelExt);
  // The order of the pairs gives the order of the rows, from top to bottom.
  for (auto [logo, label] : {std::pair{Image4, LabelOpenGL}, std::pair{Image1, LabelScene3D},
                             std::pair{Image3, LabelSockets}, std::pair{Image2, LabelUnicode}}) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    logo->setFixedSize(32, 32);
    row->addWidget(logo);
    row->addWidget(label, 1);
    content->addLayout(row);
  }
  content->addWidget(Bevel2);
  content->addWidget(LabelGUI);
  content->addWidget(LabelIAGo);
  content->addWidget(LabelIAAtariGo);
  content->addWidget(Bevel3);
  Image5->setFixedSize(96, 96);
  content->addWidget(Image5, 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  // The content margin already gives 16 pixels, so 112 more bring the edge to 128.
  buttons->addSpacing(128 - 16);  // the OK button's left edge at 128
  buttons->addWidget(ButtonOk);
  buttons->addStretch(1);
  content->addLayout(buttons);
  // A single panel of width 50, item 0, which Montre and the form's mouse-move handler both write
  // to.
  UniStatusBar1->Panels().Add().SetWidth(50);

  // OK closes the modal box with mrOk, and as the default button it also answers Enter.
  ButtonOk->ModalResult = mrOk;
  ButtonOk->SetDefault(true);
  QFont big = UniLabel1->font();
  big.setPixelSize(27);
  UniLabel1->setFont(big);
  QFont underlined = LabelModeleur->font();
  underlined.setUnderline(true);
  LabelModeleur->setFont(underlined);
  QPalette blue = LabelModeleur->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  LabelModeleur->setPalette(blue);
  for (QWidget* link :
       std::initializer_list<QWidget*>{LabelModeleur, Image4, Image1, Image3, Image2})
    link->setCursor(Qt::PointingHandCursor);

  // The links: a click opens the page, the mouse over them shows its address.
  for (TUniImage* logo : {Image4, Image1, Image3, Image2}) {
    // The logo is captured by value, so each handler keeps its own anchor and address.
    logo->OnClick = [this, logo] { Ouvre(AnchorOf(*this, logo)); };
    logo->SetOnMouseMove([this, logo](const TMouseEventArgs&) { Montre(AdresseLogo(logo)); });
  }
  LabelModeleur->OnClick = [this] { Ouvre("modeller"); };
  LabelModeleur->SetOnMouseMove([this](const TMouseEventArgs&) { Montre(AdresseModeleur()); });
  // Moving over the form itself, away from any link, shows text 2, the same text as the title
  // label.
  SetOnMouseMove([this](const TMouseEventArgs&) {
    UniStatusBar1->Panels().Items(0).SetText(langues_.Texte(2));
  });
  // Runs only after every control exists, since it sets their pictures and captions.
  FormCreate();
}

void TFicheAPropos2::FormCreate() {
  // When the icon resource is absent, the window keeps its default icon.
  if (const auto icon = platform::LoadResource("ICON", "MAINICON")) {
    QPixmap picture;
    picture.loadFromData(reinterpret_cast<const uchar*>(icon->data()),
                         static_cast<uint>(icon->size()));
    setWindowIcon(QIcon(picture));
  }
  SetColor(QColor(193, 228, 174));
  SetDefaultFontFace(*this, QString::fromLatin1(kPoliceFenetres));
  Image4->SetPicture(LoadBitmapResource("glyphopengl"));
  Image1->SetPicture(LoadBitmapResource("glyphscene3d"));
  Image3->SetPicture(LoadBitmapResource("glyphsockets"));
  Image2->SetPicture(LoadBitmapResource("glyphunicode"));
  Image5->SetPicture(LoadBitmapResource("glyphlogo"));

  const auto texte = [this](int n) { return langues_.Texte(n); };
  SetCaption(texte(10));
  UniLabel1->SetCaption(texte(2));
  LabelCredit->SetCaption(texte(67) + texte(91));
  // The label shows the very address it opens, not a translated text.
  LabelModeleur->SetCaption(Widen(AdresseModeleur()));
  LabelExt->SetCaption(texte(68));
  LabelOpenGL->SetCaption(texte(69));
  LabelScene3D->SetCaption(texte(70));
  LabelSockets->SetCaption(texte(71));
  LabelUnicode->SetCaption(texte(72));
  // Each version line is a translated prefix followed by the constant version text.
  LabelGUI->SetCaption(texte(73) + kVersionInterface);
  LabelIAGo->SetCaption(texte(74) + kVersionIAGo);
  LabelIAAtariGo->SetCaption(texte(75) + kVersionIAAtariGo);
  ButtonOk->SetCaption(texte(41));
}

std::string TFicheAPropos2::AdresseModeleur() const {
  return PageAddress(TPage::Credits, francais_, "modeller");
}

std::string TFicheAPropos2::AdresseLogo(const TUniImage* logo) const {
  return PageAddress(TPage::Credits, francais_, AnchorOf(*this, logo));
}

void TFicheAPropos2::Montre(const std::string& address) {
  UniStatusBar1->Panels().Items(0).SetText(Widen(address));
}

void TFicheAPropos2::Ouvre(const std::string& anchor) {
  std::string error;
  TTextesLangues textes(langues_);
  // On failure OpenPage fills `error`, which is shown in a message box while the about box stays
  // open.
  if (!OpenPage(TPage::Credits, francais_, anchor, textes, error, ouvre_))
    ShowWideMessage(Widen(error));
}

}  // namespace tessaro
