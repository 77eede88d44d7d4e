/*
 * Builds the new-game dialog and maps it to and from a TConfig2. The combo boxes list their
 * entries in the same order as the tables kJeux, kNiveaux, kKomis and kRegles, so an item index is
 * a table index. ConfigVersDialogue looks the values up in the tables, and DialogueVersConfig
 * reads them back. Every change of game, opponent, create/join choice or crosscut box calls
 * AppliqueVisibilite, which hides what does not apply. The "?" button fills a popup menu from the
 * address function given at construction, which is the system's list by default.
 */
#include "app/fichenewgame.h"

#include <array>
#include <exception>

#include <QGridLayout>
#include <QHBoxLayout>

#include "net/socketlibrary.h"
#include "widgets/unidialogs.h"

namespace tessaro {

namespace {

// The game list's entries as (game, size), in the list's order.
struct TJeuTaille {
  int32_t game;
  int32_t size;
};
// Ten entries, matched by index to texts 15 to 24 that UniFormCreate adds to the game list:
// indices 0 to 2 are Go, 3 to 9 Atari Go.
constexpr std::array<TJeuTaille, 10> kJeux{{{jeuGo, 19},
                                            {jeuGo, 13},
                                            {jeuGo, 9},
                                            {jeuAtariGo, 9},
                                            {jeuAtariGo, 8},
                                            {jeuAtariGo, 7},
                                            {jeuAtariGo, 6},
                                            {jeuAtariGo, 5},
                                            {jeuAtariGo, 4},
                                            {jeuAtariGo, 3}}};
// Level list indices 0, 1 and 2; texts 29 to 31 are added in the same order.
constexpr std::array<int32_t, 3> kNiveaux{1, 4, 7};
constexpr std::array<const char*, 3> kKomis{"0.5", "5.5", "6.5"};
// The rule list's two entries map to 0 and 2, so an index is not a rule value: index 1 gives
// regleChinoise.
constexpr std::array<uint8_t, 2> kRegles{regleJaponaise, regleChinoise};

// The index of the value in the list, -1 when it is not there.
template <class List, class Value>
int IndexIn(const List& list, const Value& value) {
  // A linear search in which the first match wins.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  return -1;
}

// The list's value at the entry; the current value when no entry is selected.
template <class List, class Value>
Value ValueAt(const List& list, int index, const Value& current) {
  // An index of -1, or one past the table, keeps the current value. Value converts the entry, for
  // example const char* to std::string for the komi.
  return index >= 0 && index < static_cast<int>(list.size())
             ? Value(list[static_cast<size_t>(index)])
             : current;
}

// Selects the entry when there is one: a value outside the list leaves the control alone.
void SelectIfListed(TUniComboBox* combo, int index) {
  // Checked against the combo's own item count, so a settings value pointing past the list is
  // ignored.
  if (index >= 0 && index < combo->Items().Count()) combo->SetItemIndex(index);
}

// The default address source when the caller gives none. The click handler catches any
// std::exception it raises.
std::vector<std::string> SystemAddresses() { return net::ListLocalAddresses(); }

}  // namespace

TFicheNewGame::TFicheNewGame(const TLangues& langues, QWidget* owner, TListeAdresses adresses)
    : TUniForm(owner),
      langues_(langues),
      adresses_(adresses ? std::move(adresses) : SystemAddresses) {
  setObjectName(QStringLiteral("FicheNewGame"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  // Every list is a drop-down list, so the user can only pick an entry and never type one.
  const auto list = [this](const char* name) {
    auto* c = CreateNamed<TUniComboBox>(this, name);
    c->SetStyle(TComboBoxStyle::csDropDownList);
    return c;
  };
  UniLabel1 = CreateNamed<TUniLabel>(this, "UniLabel1");
  UniComboBox1 = list("UniComboBox1");
  UniLabel2 = CreateNamed<TUniLabel>(this, "UniLabel2");
  UniComboBox2 = list("UniComboBox2");
  UniCheckBox1 = CreateNamed<TUniCheckBox>(this, "UniCheckBox1");
  UniCheckBox2 = CreateNamed<TUniCheckBox>(this, "UniCheckBox2");
  UniComboBox7 = list("UniComboBox7");
  UniCheckBox3 = CreateNamed<TUniCheckBox>(this, "UniCheckBox3");
  UniLabel3 = CreateNamed<TUniLabel>(this, "UniLabel3");
  UniComboBox3 = list("UniComboBox3");
  UniLabel4 = CreateNamed<TUniLabel>(this, "UniLabel4");
  UniComboBox4 = list("UniComboBox4");
  UniLabel5 = CreateNamed<TUniLabel>(this, "UniLabel5");
  UniComboBox5 = list("UniComboBox5");
  UniLabel6 = CreateNamed<TUniLabel>(this, "UniLabel6");
  UniComboBox6 = list("UniComboBox6");
  UniRadioButton1 = CreateNamed<TUniRadioButton>(this, "UniRadioButton1");
  UniEdit1 = CreateNamed<TUniEdit>(this, "UniEdit1");
  UniRadioButton2 = CreateNamed<TUniRadioButton>(this, "UniRadioButton2");
  UniEdit2 = CreateNamed<TUniEdit>(this, "UniEdit2");
  UniButton3 = CreateNamed<TUniButton>(this, "UniButton3");
  UniButton1 = CreateNamed<TUniButton>(this, "UniButton1");
  UniButton2 = CreateNamed<TUniButton>(this, "UniButton2");
  UniPopupMenu1 = CreateNamed<TUniPopupMenu>(this, "UniPopupMenu1");

  // The controls in the order of the layout, a label beside each list.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);  // the dialog follows what is shown
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  // With one control the row spans all three columns. With two, the second control spans columns 1
  // and 2. With three, each control takes its own column, as the join address does with the "?"
  // button.
  const auto row = [grid](int r, QWidget* left, QWidget* right = nullptr,
                          QWidget* extra = nullptr) {
    if (right == nullptr) {
      grid->addWidget(left, r, 0, 1, 3);
      return;
    }
    grid->addWidget(left, r, 0);
    grid->addWidget(right, r, 1, 1, extra == nullptr ? 2 : 1);
    if (extra != nullptr) grid->addWidget(extra, r, 2);
  };
  row(0, UniLabel1, UniComboBox1);
  row(1, UniLabel2, UniComboBox2);
  row(2, UniCheckBox1);
  row(3, UniCheckBox2, UniComboBox7);
  row(4, UniCheckBox3);
  row(5, UniLabel3, UniComboBox3);
  row(6, UniLabel4, UniComboBox4);
  row(7, UniLabel5, UniComboBox5);
  row(8, UniLabel6, UniComboBox6);
  row(9, UniRadioButton1, UniEdit1);
  row(10, UniRadioButton2, UniEdit2, UniButton3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(UniButton1);
  buttons->addWidget(UniButton2);
  // The OK and Cancel buttons span the grid's width, pushed to the right by the stretch.
  grid->addLayout(buttons, 11, 0, 1, 3);
  for (TUniLabel* l : {UniLabel1, UniLabel2, UniLabel3, UniLabel4, UniLabel5, UniLabel6})
    l->setMinimumWidth(90);
  // Each label's accelerator moves the focus to its list.
  UniLabel1->SetFocusControl(UniComboBox1);
  UniLabel2->SetFocusControl(UniComboBox2);
  UniLabel3->SetFocusControl(UniComboBox3);
  UniLabel4->SetFocusControl(UniComboBox4);
  UniLabel5->SetFocusControl(UniComboBox5);
  UniLabel6->SetFocusControl(UniComboBox6);
  UniEdit1->setMinimumWidth(130);
  // The width is that of two question marks plus 16 pixels.
  UniButton3->setFixedWidth(UniButton3->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);

  // OK closes with mrOk and answers Enter; Cancel closes with mrCancel and answers Escape.
  UniButton1->ModalResult = mrOk;
  UniButton1->SetDefault(true);
  UniButton2->ModalResult = mrCancel;
  UniButton2->SetCancel(true);

  UniComboBox1->OnChange = [this] { UniComboBox1Change(); };
  UniComboBox2->OnChange = [this] { UniComboBox2Change(); };
  UniRadioButton1->OnClick = [this] { UniRadioButton1Click(); };
  UniRadioButton2->OnClick = [this] { UniRadioButton2Click(); };
  UniCheckBox2->OnClick = [this] { UniCheckBox2Click(); };
  UniButton3->OnClick = [this] { UniButton3Click(); };
  // Each time the dialog becomes active the focus goes to OK, so Enter accepts at once.
  OnActivate = [this] { UniFormActivate(); };
  // Called last, once every control and handler exists.
  UniFormCreate();
}

void TFicheNewGame::UniFormCreate() {
  SetColor(QColor(193, 228, 174));
  const auto texte = [this](int n) { return langues_.Texte(n); };
  SetCaption(texte(3));
  UniLabel1->SetCaption(texte(14));
  // Texts 15 to 24 are the ten games, in kJeux's order.
  for (int n = 15; n <= 24; ++n) UniComboBox1->Items().Add(texte(n));
  UniLabel2->SetCaption(texte(25));
  UniComboBox2->Items().Add(texte(2));
  UniComboBox2->Items().Add(texte(26));
  UniCheckBox1->SetCaption(texte(27));
  UniCheckBox2->SetCaption(texte(83));
  UniComboBox7->Items().Add(texte(84));
  UniComboBox7->Items().Add(texte(85));
  UniCheckBox3->SetCaption(texte(86));
  UniLabel3->SetCaption(texte(28));
  for (int n = 29; n <= 31; ++n) UniComboBox3->Items().Add(texte(n));
  UniLabel4->SetCaption(texte(33));
  // The komi entries are the table's own texts, not translated ones, so their indices match
  // kKomis.
  for (const char* komi : kKomis) UniComboBox4->Items().Add(StringToWideCP(komi, CP_UTF8));
  UniLabel5->SetCaption(texte(34));
  UniComboBox5->Items().Add(texte(35));
  UniComboBox5->Items().Add(texte(36));
  UniLabel6->SetCaption(texte(37));
  // Entry 0 means no handicap; entries 1 to 8 are "2" to "9", so index i stands for i + 1 stones.
  UniComboBox6->Items().Add(texte(38));
  for (char16_t h = u'2'; h <= u'9'; ++h) UniComboBox6->Items().Add(WideString(1, h));
  UniRadioButton1->SetCaption(texte(39));
  UniRadioButton2->SetCaption(texte(40));
  UniEdit1->SetText(u"127.0.0.1");
  UniEdit2->SetText(u"127.0.0.1");
  UniButton3->SetCaption(u"?");
  UniButton1->SetCaption(texte(41));
  UniButton2->SetCaption(texte(42));

  // The defaults: Go 19x19 against the computer with the player starting, the first level, komi
  // 0.5, the Japanese rule, no handicap, the first crosscut type, and creating the network game.
  UniComboBox1->SetItemIndex(0);
  UniCheckBox1->SetChecked(true);
  UniComboBox2->SetItemIndex(0);
  UniComboBox3->SetItemIndex(0);
  UniComboBox4->SetItemIndex(0);
  UniComboBox5->SetItemIndex(0);
  UniComboBox6->SetItemIndex(0);
  UniComboBox7->SetItemIndex(0);
  UniRadioButton1->SetChecked(true);
  // Hides the controls that the defaults leave unused, such as the network rows while the computer
  // is the opponent.
  AppliqueVisibilite();
}

void TFicheNewGame::UniFormActivate() { UniButton1->setFocus(Qt::OtherFocusReason); }

void TFicheNewGame::AppliqueVisibilite() {
  const int g = UniComboBox1->ItemIndex();
  const bool reseau = UniComboBox2->ItemIndex() == adversaireReseau;
  // The joining side takes the creator's game, sent with the creator's settings.
  const bool rejoint = reseau && UniRadioButton2->Checked();
  // Game indices 0 to 2 are the Go boards.
  const bool go = g < 3;
  for (QWidget* w : std::initializer_list<QWidget*>{UniLabel1, UniComboBox1, UniCheckBox1})
    w->setVisible(!rejoint);
  // Komi, rule and handicap belong to Go only.
  for (QWidget* w : std::initializer_list<QWidget*>{UniLabel4, UniComboBox4, UniLabel5,
                                                    UniComboBox5, UniLabel6, UniComboBox6})
    w->setVisible(go && !rejoint);
  // Atari Go from 9x9 down to 6x6 (indices 3 to 6) offers the crosscut box.
  const bool crosscut = g >= 3 && g <= 6 && !rejoint;
  UniCheckBox2->setVisible(crosscut);
  // The crosscut type list shows only on 9x9 and 7x7 (indices 3 and 5), and only while the
  // crosscut box is ticked.
  UniComboBox7->setVisible((g == 3 || g == 5) && !rejoint && UniCheckBox2->Checked());
  UniLabel3->setVisible(!reseau);
  UniComboBox3->setVisible(!reseau);
  for (QWidget* w : std::initializer_list<QWidget*>{UniRadioButton1, UniRadioButton2, UniEdit1,
                                                    UniEdit2, UniButton3})
    w->setVisible(reseau);
  // In Go the one-colour box is hidden only while joining. In Atari Go it shows only on the
  // crosscut sizes with the crosscut box unticked, and `crosscut` is already false while joining.
  // For example, Atari Go 4x4 (index 8) never shows it.
  UniCheckBox3->setVisible(go ? !rejoint : crosscut && !UniCheckBox2->Checked());
}

void TFicheNewGame::ConfigVersDialogue(const TConfig2& settings) {
  // There is no break, but the pairs are unique, so at most one entry matches. A game and size not
  // in the table leave the list as it was.
  for (size_t i = 0; i < kJeux.size(); ++i)
    if (kJeux[i].game == settings.Game && kJeux[i].size == settings.Size)
      UniComboBox1->SetItemIndex(static_cast<int>(i));
  UniCheckBox1->SetChecked(settings.Begin);
  SelectIfListed(UniComboBox3, IndexIn(kNiveaux, settings.Level));
  UniCheckBox3->SetChecked(settings.OneColor);
  // A handicap of 2 selects index 1. A handicap of 1, or one outside 0 to 9, leaves the list
  // alone.
  if (settings.Handicap == 0) {
    UniComboBox6->SetItemIndex(0);
  } else if (settings.Handicap >= 2 && settings.Handicap <= 9) {
    UniComboBox6->SetItemIndex(settings.Handicap - 1);
  }
  UniCheckBox2->SetChecked(settings.Crosscut);
  // The crosscut type and the opponent are used directly as indices.
  SelectIfListed(UniComboBox7, settings.CrosscutType);
  SelectIfListed(UniComboBox2, settings.Opponent);
  SelectIfListed(UniComboBox4, IndexIn(kKomis, settings.Komi));
  SelectIfListed(UniComboBox5, IndexIn(kRegles, settings.Rule));
  if (settings.NetWorkCreate) {
    UniRadioButton1->SetChecked(true);
  } else {
    UniRadioButton2->SetChecked(true);
  }
  UniEdit1->SetText(settings.HostCreate);
  UniEdit2->SetText(settings.HostJoin);
  // Recomputed once at the end, from all the values just set.
  AppliqueVisibilite();
}

void TFicheNewGame::DialogueVersConfig(TConfig2& settings) const {
  const int g = UniComboBox1->ItemIndex();
  // With no entry selected, the game and size keep their previous values.
  if (g >= 0 && g < static_cast<int>(kJeux.size())) {
    settings.Game = kJeux[static_cast<size_t>(g)].game;
    settings.Size = kJeux[static_cast<size_t>(g)].size;
  }
  settings.Begin = UniCheckBox1->Checked();
  settings.Crosscut = UniCheckBox2->Checked();  // kept even where it is hidden
  // Stored as the raw item indices, matching how ConfigVersDialogue selects them.
  settings.CrosscutType = UniComboBox7->ItemIndex();
  settings.Opponent = UniComboBox2->ItemIndex();
  settings.Level = ValueAt(kNiveaux, UniComboBox3->ItemIndex(), settings.Level);
  settings.Komi = ValueAt(kKomis, UniComboBox4->ItemIndex(), settings.Komi);
  settings.Rule = ValueAt(kRegles, UniComboBox5->ItemIndex(), settings.Rule);
  const int handicap = UniComboBox6->ItemIndex();
  // Index 0 gives 0, index 1 gives 2 and index 8 gives 9, so a handicap of 1 cannot be chosen; an
  // index of -1 also gives 0.
  settings.Handicap = handicap == 0 ? 0 : handicap + 1;
  settings.NetWorkCreate = UniRadioButton1->Checked();
  settings.HostCreate = UniEdit1->Text();
  settings.HostJoin = UniEdit2->Text();
  // A hidden one-colour box counts as unticked, so a tick left from an earlier choice does not
  // carry over.
  settings.OneColor = UniCheckBox3->Checked() && !UniCheckBox3->isHidden();
}

// The local addresses in a menu over the "?" button; choosing one puts it in the address
// to create the game on. When the system cannot list them, a message says why and the
// dialog stays as it was.
void TFicheNewGame::UniButton3Click() {
  // The list is fetched before the menu is touched, so a failing call leaves the previous menu
  // items in place.
  std::vector<std::string> adresses;
  try {
    adresses = adresses_();
  } catch (const std::exception& e) {
    // Text 92 holds a placeholder that is filled with the exception's message.
    ShowWideMessage(FormatTexte(langues_.Texte(92), {StringToWideCP(e.what(), CP_UTF8)}));
    return;
  }
  // With no automatic hotkeys, the captions stay the plain addresses, and they are copied into the
  // edit as they are.
  UniPopupMenu1->AutoHotkeys = false;
  UniPopupMenu1->Items().Clear();
  for (const std::string& adresse : adresses) {
    auto* item = new TUniMenuItem;
    item->SetCaption(StringToWideCP(adresse, CP_UTF8));
    // The chosen item's caption replaces whatever was typed in the create address.
    item->OnClick = [this](TUniMenuItem& chosen) { UniEdit1->SetText(chosen.Caption()); };
    UniPopupMenu1->Items().Add(item);
  }
  // The form's position plus the button's offset within the form places the menu at the button's
  // top-left corner.
  const QPoint at = pos() + UniButton3->mapTo(this, QPoint(0, 0));
  UniPopupMenu1->Popup(at.x(), at.y());
}

}  // namespace tessaro
