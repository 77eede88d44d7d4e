/*
 * Lays out and paints the speed button: a flat or raised button with a caption and a glyph strip
 * of one to four equal-width images, which can stay down inside a group of sibling buttons sharing
 * a GroupIndex. paintEvent draws the panel, picks the glyph for the current state, measures the
 * caption, asks CalcButtonLayout where the glyph and text go, and then draws them.
 */
#include "widgets/unibuttons.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "widgets/qttext.h"
#include "widgets/uniforms.h"

namespace tessaro {

// Centres glyph and text across the layout direction and places them along it; a margin or spacing
// of -1 is computed from the room that is left. For room 100, glyph 16, text 40 and both -1:
// margin and spacing are (100-16-40)/3 = 14, so the glyph sits at 14 and the text at 44.
TButtonGlyphLayout CalcButtonLayout(const QRect& client, QPoint offset, QSize textSize,
                                    QSize glyphSize, TButtonLayout layout, int margin, int spacing,
                                    bool rightToLeft) {
  if (rightToLeft) {
    // Right-to-left mirrors only the left and right layouts; top and bottom stay as given.
    if (layout == TButtonLayout::blGlyphLeft) {
      layout = TButtonLayout::blGlyphRight;
    } else if (layout == TButtonLayout::blGlyphRight) {
      layout = TButtonLayout::blGlyphLeft;
    }
  }
  const bool across = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
  const QSize size = client.size();
  QPoint glyph, text;
  if (across) {
    // The +1 rounds half up: a height of 22 and a glyph of 16 give (6+1)/2 = 3.
    glyph.setY((size.height() - glyphSize.height() + 1) / 2);
    text.setY((size.height() - textSize.height() + 1) / 2);
  } else {
    glyph.setX((size.width() - glyphSize.width() + 1) / 2);
    text.setX((size.width() - textSize.width() + 1) / 2);
  }
  // With no text or no glyph there is nothing to separate, so no gap is reserved.
  if (textSize.width() == 0 || glyphSize.width() == 0) spacing = 0;
  // Lengths along the layout direction.
  const int room = across ? size.width() : size.height();
  const int glyphLength = across ? glyphSize.width() : glyphSize.height();
  const int textLength = across ? textSize.width() : textSize.height();
  if (margin == -1) {
    if (spacing == -1) {
      margin = (room - glyphLength - textLength) / 3;
      spacing = margin;
    } else {
      // A fixed spacing centres the glyph-text block: room 100, glyph 16, spacing 4 and text 40
      // give a margin of (100-60+1)/2 = 20.
      margin = (room - (glyphLength + spacing + textLength) + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (room - margin - glyphLength - textLength) / 2;
  }
  switch (layout) {
    case TButtonLayout::blGlyphLeft:
      glyph.setX(margin);
      text.setX(glyph.x() + glyphLength + spacing);
      break;
    case TButtonLayout::blGlyphRight:
      glyph.setX(room - margin - glyphLength);
      // For a glyph on the right, the text ends spacing pixels before the glyph.
      text.setX(glyph.x() - spacing - textLength);
      break;
    case TButtonLayout::blGlyphTop:
      glyph.setY(margin);
      text.setY(glyph.y() + glyphLength + spacing);
      break;
    case TButtonLayout::blGlyphBottom:
      glyph.setY(room - margin - glyphLength);
      text.setY(glyph.y() - spacing - textLength);
      break;
  }
  // The offset shifts both parts by (1, 1) while the button is pressed.
  const QPoint origin = client.topLeft() + offset;
  return {glyph + origin, QRect(text + origin, textSize)};
}

TUniSpeedButton::TUniSpeedButton(QWidget* parent) : TUniWidget<QAbstractButton>(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] { Clicked(); });
}

WideString TUniSpeedButton::GetWideText() const { return WStr(text()); }

void TUniSpeedButton::SetWideText(const WideString& text) {
  if (GetWideText() == text) return;
  setText(QStr(text));
  update();
}

void TUniSpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  updateGeometry();
  update();
}

void TUniSpeedButton::SetNumGlyphs(int count) {
  // The count stays between 1 and 4, so GlyphImage never divides by zero.
  numGlyphs_ = std::clamp(count, 1, 4);
  update();
}

void TUniSpeedButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  // The other buttons of the group come up.
  if (down_ && GroupIndex != 0 && parentWidget() != nullptr) {
    for (TUniSpeedButton* other :
         parentWidget()->findChildren<TUniSpeedButton*>(Qt::FindDirectChildrenOnly))
      if (other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
  }
  update();
}

void TUniSpeedButton::Clicked() {
  // In a group, a click puts the button down; a button that is already down comes up only when
  // AllowAllUp is set.
  if (GroupIndex != 0) SetDown(!(down_ && AllowAllUp));
  Click();
}

bool TUniSpeedButton::DialogChar(char16_t key) {
  // The hotkey counts only when it matches the caption and the button and its parent are enabled
  // and visible.
  if (!MatchesWideHotkey(key, GetWideText()) || !isEnabled() || !isVisible() ||
      parentWidget() == nullptr || !parentWidget()->isVisible())
    return false;
  click();
  return true;
}

QPixmap TUniSpeedButton::GlyphImage(int state) const {
  if (glyph_.isNull()) return {};
  const int width = glyph_.width() / numGlyphs_;
  const auto part = [&](int i) { return glyph_.copy(i * width, 0, width, glyph_.height()); };
  // States are 0 up, 1 disabled, 2 pressed and 3 down. A state the strip holds is cut from it: a
  // 64-pixel strip of 4 gives state 3 the slice at x 48.
  if (state < numGlyphs_ && !(state == 2 && numGlyphs_ < 3)) return part(state);
  // With no disabled image in the strip, one is generated from the first image through the style.
  if (state == 1) {
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, part(0), &option);
  }
  // The down state takes the third image when there is one; every other case takes the first.
  return part(state == 3 && numGlyphs_ >= 3 ? 2 : 0);
}

QSize TUniSpeedButton::sizeHint() const { return {23, 22}; }

void TUniSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool enabled = isEnabled();
  const bool pressed = isDown() || down_;
  const bool hot = underMouse() && enabled;

  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
  if (hot) option.state |= QStyle::State_MouseOver;
  // A raised button always draws its panel; a flat one draws a panel only while pressed or under
  // the mouse.
  if (!Flat) {
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
  } else if (pressed || hot) {
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
  }
  const QPoint offset = pressed ? QPoint(1, 1) : QPoint(0, 0);
  const QRect client = Flat ? rect().adjusted(1, 1, -1, -1) : rect().adjusted(2, 2, -2, -2);

  const QString caption = text();
  // Disabled comes first, then down in a group, then pressed.
  const int state = !enabled ? 1 : down_ && GroupIndex != 0 ? 3 : pressed ? 2 : 0;
  const QPixmap glyph = GlyphImage(state);
  QSize textSize;
  if (!caption.isEmpty())
    textSize = fontMetrics()
                   .boundingRect(QRect(0, 0, client.width() - glyph.width() - 3, 0),
                                 Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
                   .size();
  const TButtonGlyphLayout layout =
      CalcButtonLayout(client, offset, textSize, glyph.size(), Layout, Margin, Spacing,
                       layoutDirection() == Qt::RightToLeft);
  if (!glyph.isNull()) painter.drawPixmap(layout.GlyphPos, glyph);
  if (caption.isEmpty()) return;
  const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  if (!enabled) {
    // Embossed: the light copy one pixel down and right, the shadow above it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(layout.TextBounds.translated(1, 1), flags, caption);
    painter.setPen(palette().color(QPalette::Dark));
  } else {
    painter.setPen(palette().color(QPalette::ButtonText));
  }
  painter.drawText(layout.TextBounds, flags, caption);
}

}  // namespace tessaro
