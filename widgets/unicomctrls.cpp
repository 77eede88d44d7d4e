/*
 * Implements the tool bar, its buttons and the status bar. Each tool button reads its size, icon
 * and caption mode from its parent bar in Refresh, and the bar's setters call Refresh on every
 * listed button. The bar's list loses a button through the button's destroyed signal. Status
 * panels hold a reference to their bar and ask it to repaint when they change. The bar paints each
 * panel in the rectangle from PanelRect, with the text placed by StatusPanelTextLayout.
 */
#include "widgets/unicomctrls.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

#include "widgets/qttext.h"
#include "widgets/uniforms.h"
#include "widgets/unimenus.h"

namespace tessaro {

// ---- tool button -------------------------------------------------------------------------

TUniToolButton::TUniToolButton(QWidget* parent) : TUniWidget<QToolButton>(parent) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolButton::clicked, this, [this] {
    // Clicking runs OnClick or the action when one is set, or when no menu item is linked.
    // Otherwise a menu item with sub-items pops up its menu under the button, and a plain item is
    // clicked.
    if (OnClick || Action() != nullptr || menuItem_ == nullptr) {
      Click();
    } else if (menuItem_->Count() > 0) {
      menuItem_->NativeMenu()->popup(mapToGlobal(QPoint(0, height())));
    } else {
      menuItem_->Click();
    }
  });
}

void TUniToolButton::SetWideText(const WideString& text) {
  if (text == caption_) return;
  caption_ = text;
  setText(QStr(text));
  Refresh();
}

void TUniToolButton::SetStyle(TToolButtonStyle style) {
  style_ = style;
  setCheckable(style == TToolButtonStyle::tbsCheck);
  if (style == TToolButtonStyle::tbsSeparator || style == TToolButtonStyle::tbsDivider)
    setEnabled(false);
  Refresh();
}

void TUniToolButton::SetImageIndex(int index) {
  imageIndex_ = index;
  Refresh();
}

void TUniToolButton::SetDown(bool down) {
  if (isCheckable()) {
    setChecked(down);
  } else {
    setDown(down);
  }
}

void TUniToolButton::SetMenuItem(TUniMenuItem* item) {
  menuItem_ = item;
  if (item == nullptr) return;
  SetCaption(item->Caption());
  SetHint(item->Hint());
}

TUniToolBar* TUniToolButton::ToolBar() const { return dynamic_cast<TUniToolBar*>(parentWidget()); }

void TUniToolButton::Refresh() {
  const TUniToolBar* bar = ToolBar();
  const TImageList* images = bar != nullptr ? bar->Images() : nullptr;
  setIcon(images != nullptr ? images->Icon(imageIndex_) : QIcon());
  if (images != nullptr) setIconSize(QSize(images->Width(), images->Height()));
  // With captions, a button shows text under its icon, or text only when it has no icon; without
  // captions it shows the icon only.
  const bool captions = bar != nullptr && bar->ShowCaptions();
  setToolButtonStyle(!captions         ? Qt::ToolButtonIconOnly
                     : icon().isNull() ? Qt::ToolButtonTextOnly
                                       : Qt::ToolButtonTextUnderIcon);
  updateGeometry();
  update();
}

QSize TUniToolButton::sizeHint() const {
  const TUniToolBar* bar = ToolBar();
  const QSize button =
      bar != nullptr ? QSize(bar->ButtonWidth(), bar->ButtonHeight()) : QToolButton::sizeHint();
  // Separators and dividers are 8 pixels wide at the bar's button height.
  if (style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider)
    return {8, button.height()};
  // With captions, the button may grow past the bar's size to fit its text, but never shrinks
  // below it.
  if (bar != nullptr && bar->ShowCaptions()) return QToolButton::sizeHint().expandedTo(button);
  return button;
}

void TUniToolButton::paintEvent(QPaintEvent* event) {
  if (style_ == TToolButtonStyle::tbsSeparator) return;
  if (style_ == TToolButtonStyle::tbsDivider) {
    QPainter painter(this);
    // Two adjacent lines, dark then light, draw an etched groove about the centre.
    const int x = width() / 2 - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x, 2, x, height() - 3);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
    return;
  }
  TUniWidget<QToolButton>::paintEvent(event);
}

// ---- tool bar ----------------------------------------------------------------------------

TUniToolBar::TUniToolBar(QWidget* parent) : TUniWidget<QFrame>(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(0);
  // The closing stretch keeps the buttons packed at the left.
  row->addStretch(1);
}

// The buttons go while the bar is whole: each one leaves the list as it goes. Left to QWidget,
// they would go after this destructor, and each would then take itself out of a list that is
// gone already.
TUniToolBar::~TUniToolBar() {
  while (!buttons_.empty()) delete buttons_.back();
}

void TUniToolBar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height;
  for (TUniToolButton* button : buttons_) button->Refresh();
}

void TUniToolBar::SetImages(TImageList* images) {
  images_ = images;
  for (TUniToolButton* button : buttons_) button->Refresh();
}

void TUniToolBar::SetShowCaptions(bool show) {
  showCaptions_ = show;
  for (TUniToolButton* button : buttons_) button->Refresh();
}

TUniToolButton* TUniToolBar::AddButton(TUniToolButton* button) {
  auto* row = static_cast<QHBoxLayout*>(layout());
  row->insertWidget(row->count() - 1, button);  // before the closing stretch
  buttons_.push_back(button);
  // The destroyed signal removes a button freed elsewhere from the list.
  connect(button, &QObject::destroyed, this, [this, button] { Forget(button); });
  button->Refresh();
  return button;
}

void TUniToolBar::Forget(TUniToolButton* button) { std::erase(buttons_, button); }

void TUniToolBar::SetMenu(TUniMenuItem* menu) {
  if (menu == menu_) return;
  menu_ = menu;
  if (menu == nullptr) return;
  while (!buttons_.empty()) delete buttons_.back();
  // Menu buttons always show their captions; this is set before the buttons are added, so each
  // Refresh sees it.
  showCaptions_ = true;
  for (int i = 0; i < menu->Count(); ++i) {
    auto* button = new TUniToolButton(this);
    AddButton(button);
    button->SetMenuItem(menu->Items(i));
  }
}

// ---- status bar --------------------------------------------------------------------------

void TUniStatusPanel::SetText(const WideString& text) {
  if (text == text_) return;
  text_ = text;
  bar_.update();
}

void TUniStatusPanel::SetWidth(int width) {
  width_ = width;
  bar_.update();
}

void TUniStatusPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  bar_.update();
}

void TUniStatusPanel::Assign(const TUniStatusPanel& source) {
  text_ = source.text_;
  width_ = source.width_;
  alignment_ = source.alignment_;
  Bevel = source.Bevel;
  Style = source.Style;
  bar_.update();
}

TUniStatusPanel& TUniStatusPanels::Add() {
  panels_.push_back(std::make_unique<TUniStatusPanel>(bar_));
  bar_.update();
  return *panels_.back();
}

void TUniStatusPanels::Clear() {
  panels_.clear();
  bar_.update();
}

TPanelTextLayout StatusPanelTextLayout(std::u16string_view text, TAlignment alignment) {
  const size_t written = alignment == TAlignment::taCenter         ? 1
                         : alignment == TAlignment::taRightJustify ? 2
                                                                   : 0;
  // find_first_not_of gives npos for all-Tab text; the min turns that into the text's length, so
  // the whole text is dropped.
  const size_t own = std::min(text.find_first_not_of(u'\t'), text.size());
  // For example, a centred panel (1) with text "\tTotal" (1 Tab) counts 2 and is right-aligned.
  const size_t tabs = written + own;
  const Qt::Alignment align = tabs == 0   ? Qt::AlignLeft
                              : tabs == 1 ? Qt::AlignHCenter
                                          : Qt::AlignRight;
  return {WideString(text.substr(own)), align | Qt::AlignVCenter};
}

TUniStatusBar::TUniStatusBar(QWidget* parent) : TUniWidget<QWidget>(parent), panels_(*this) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Unregisters whatever AutoHint is set to, so a registered bar is taken out before it goes.
TUniStatusBar::~TUniStatusBar() { UniApplication().UnregisterHintBar(this); }

void TUniStatusBar::SetSimplePanel(bool simple) {
  simplePanel_ = simple;
  update();
}

void TUniStatusBar::SetSimpleText(const WideString& text) {
  if (text == simpleText_) return;
  simpleText_ = text;
  update();
}

void TUniStatusBar::SetAutoHint(bool autoHint) {
  autoHint_ = autoHint;
  if (autoHint) {
    UniApplication().RegisterHintBar(this);
  } else {
    UniApplication().UnregisterHintBar(this);
  }
}

bool TUniStatusBar::DisplayHint(const WideString& hint) {
  // A hint OnHint takes is not shown by the bar; the result is true either way.
  if (OnHint && OnHint(hint)) return true;
  if (!simplePanel_ && panels_.Count() > 0) {
    panels_.Items(0).SetText(hint);
  } else {
    SetSimpleText(hint);
  }
  return true;
}

QRect TUniStatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += panels_.Items(i).Width();
  // Panels sit side by side from the left. With widths 50 and 50 in a 300-pixel bar, the last runs
  // from 50 to 300; it never shrinks below its width.
  const int right = index == panels_.Count() - 1
                        ? std::max(width(), left + panels_.Items(index).Width())
                        : left + panels_.Items(index).Width();
  return {left, 0, right - left, height()};
}

QSize TUniStatusBar::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void TUniStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& p = palette();
  painter.fillRect(rect(), p.color(QPalette::Window));
  const auto drawText = [&](QRect area, std::u16string_view text, TAlignment alignment) {
    const TPanelTextLayout layout = StatusPanelTextLayout(text, alignment);
    // The text is inset 3 pixels at each side and elided at the right to fit.
    area.adjust(3, 1, -3, -1);
    const QString shown =
        fontMetrics().elidedText(QStr(layout.Shown), Qt::ElideRight, area.width());
    painter.setPen(p.color(QPalette::WindowText));
    painter.drawText(area, static_cast<int>(layout.Align) | Qt::TextSingleLine, shown);
  };
  if (simplePanel_ || panels_.Count() == 0) {
    drawText(rect(), simpleText_, TAlignment::taLeftJustify);
    return;
  }
  for (int i = 0; i < panels_.Count(); ++i) {
    TUniStatusPanel& panel = panels_.Items(i);
    // The trimmed corner leaves 2 pixels at the top and a 2-pixel gap before the next panel.
    QRect area = PanelRect(i).adjusted(0, 2, -2, 0);
    if (panel.Bevel != TStatusPanelBevel::pbNone) {
      const bool lowered = panel.Bevel == TStatusPanelBevel::pbLowered;
      QRect frame = area;
      Frame3D(painter, frame, p.color(lowered ? QPalette::Dark : QPalette::Light),
              p.color(lowered ? QPalette::Light : QPalette::Dark), 1);
    }
    if (panel.Style == TStatusPanelStyle::psOwnerDraw) {
      // Owner-drawn panels get the area inside a one-pixel border; without OnDrawPanel they stay
      // empty.
      if (OnDrawPanel) OnDrawPanel(*this, panel, painter, area.adjusted(1, 1, -1, -1));
    } else {
      drawText(area, panel.Text(), panel.Alignment());
    }
  }
}

}  // namespace tessaro
