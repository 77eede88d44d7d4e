#pragma once
// The tool bar with its tool buttons, and the status bar with its panels.
//
// TUniToolBar lays its buttons out in a row, each ButtonWidth x ButtonHeight, showing the
// glyph of its image index from the bar's image list and its hint as tooltip. A button
// linked to an action shows the action's glyph, hint and states and runs it when clicked.
//
// TUniStatusBar shows one line of text per panel (or its simple text). A panel's text
// with one leading Tab is centred, with two it is right-aligned, the way the panels'
// alignment is written into their text. With AutoHint, the bar shows the application's
// hint (the long part of the hint under the mouse).

#include <functional>
#include <memory>
#include <vector>

#include <QFrame>
#include <QToolButton>
#include <QWidget>

#include "widgets/unicontrols.h"
#include "widgets/uniextctrls.h"

namespace tessaro {

class TUniMenuItem;
class TUniToolBar;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDivider };

class TUniToolButton : public TUniWidget<QToolButton> {
 public:
  explicit TUniToolButton(QWidget* parent = nullptr);

  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override { return caption_; }
  void SetWideText(const WideString& text) override;

  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle style);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // A check button stays down after a click until clicked again.
  bool Down() const { return isChecked() || isDown(); }
  void SetDown(bool down);

  // The menu item whose caption and hint the button shows and which it clicks.
  TUniMenuItem* MenuItem() const { return menuItem_; }
  void SetMenuItem(TUniMenuItem* item);

  TUniToolBar* ToolBar() const;
  // Takes the bar's button size, glyph and caption display again.
  void Refresh();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WideString caption_;
  TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
  int imageIndex_ = -1;
  TUniMenuItem* menuItem_ = nullptr;
};

class TUniPopupMenu;

class TUniToolBar : public TUniWidget<QFrame> {
 public:
  explicit TUniToolBar(QWidget* parent = nullptr);
  ~TUniToolBar() override;

  // The bar keeps a caption of its own, never shown.
  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption) { caption_ = caption; }
  WideString GetWideText() const override { return caption_; }
  void SetWideText(const WideString& text) override { caption_ = text; }

  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonSize(int width, int height);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool show);

  // Appends a button (the bar takes it as a child and frees it); returns it. A button freed
  // by someone else leaves the list.
  TUniToolButton* AddButton(TUniToolButton* button);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TUniToolButton* Buttons(int index) const { return buttons_.at(static_cast<size_t>(index)); }

  // Replaces every button by one button per item of the menu, in the menu's order.
  void SetMenu(TUniMenuItem* menu);
  TUniMenuItem* Menu() const { return menu_; }

 private:
  friend class TUniToolButton;
  void Forget(TUniToolButton* button);

  WideString caption_;
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  TImageList* images_ = nullptr;
  bool showCaptions_ = false;
  std::vector<TUniToolButton*> buttons_;
  TUniMenuItem* menu_ = nullptr;
};

class TUniStatusBar;

enum class TStatusPanelStyle { psText, psOwnerDraw };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TUniStatusPanel {
 public:
  explicit TUniStatusPanel(TUniStatusBar& bar) : bar_(bar) {}

  WideString Text() const { return text_; }
  void SetText(const WideString& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStatusPanelBevel Bevel = TStatusPanelBevel::pbLowered;
  TStatusPanelStyle Style = TStatusPanelStyle::psText;

  void Assign(const TUniStatusPanel& source);

 private:
  TUniStatusBar& bar_;
  WideString text_;
  int width_ = 50;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TUniStatusPanels {
 public:
  explicit TUniStatusPanels(TUniStatusBar& bar) : bar_(bar) {}
  TUniStatusPanel& Add();
  int Count() const { return static_cast<int>(panels_.size()); }
  TUniStatusPanel& Items(int index) const { return *panels_.at(static_cast<size_t>(index)); }
  void Clear();

 private:
  TUniStatusBar& bar_;
  std::vector<std::unique_ptr<TUniStatusPanel>> panels_;
};

// How a panel's text is shown: the text without its alignment Tabs, and where it goes.
// One leading Tab centres it, two or more put it on the right; the panel's alignment
// counts as that many Tabs written before the text.
struct TPanelTextLayout {
  WideString Shown;
  Qt::Alignment Align;
};
TPanelTextLayout StatusPanelTextLayout(std::u16string_view text, TAlignment alignment);

class TUniStatusBar : public TUniWidget<QWidget> {
 public:
  explicit TUniStatusBar(QWidget* parent = nullptr);
  ~TUniStatusBar() override;

  WideString GetWideText() const override { return simpleText_; }
  void SetWideText(const WideString& text) override { SetSimpleText(text); }

  TUniStatusPanels& Panels() { return panels_; }
  // With SimplePanel, the bar shows SimpleText across its width instead of its panels.
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple);
  WideString SimpleText() const { return simpleText_; }
  void SetSimpleText(const WideString& text);

  // Follows the application's hint: the first panel shows it (SimpleText without panels
  // or in simple mode), unless OnHint takes it.
  bool AutoHint() const { return autoHint_; }
  void SetAutoHint(bool autoHint);
  std::function<bool(const WideString& hint)> OnHint;
  // Draws the panels of style psOwnerDraw.
  std::function<void(TUniStatusBar&, TUniStatusPanel&, QPainter&, const QRect&)> OnDrawPanel;

  // Shows the hint as AutoHint does; true when shown.
  bool DisplayHint(const WideString& hint);
  // The rectangle of a panel; the last one runs to the bar's right edge.
  QRect PanelRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TUniStatusPanels panels_;
  bool simplePanel_ = false;
  WideString simpleText_;
  bool autoHint_ = false;
};
using TUniCustomStatusBar = TUniStatusBar;

}  // namespace tessaro
