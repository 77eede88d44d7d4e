/*
 * Paints and sizes a panel, an image control and a list of fixed-size pictures. The panel's bevel
 * and border settings go through UpdateMargins, which keeps its children inside the same inset
 * that paintEvent uses up by shrinking one rectangle through Frame3D: outer bevel, then border,
 * then inner bevel. The image control draws its picture stretched, centred or at the top-left
 * corner, and can resize itself to the picture. The image list scales added pictures to its own
 * size and returns null pictures for indexes outside it.
 */
#include "widgets/uniextctrls.h"

#include <QPainter>

#include "platform/resources.h"
#include "widgets/qttext.h"

namespace tessaro {

// ---- panel -------------------------------------------------------------------------------

TUniPanel::TUniPanel(QWidget* parent) : TUniWidget<QFrame>(parent) {
  setAutoFillBackground(false);
  // Called here so children are inset from the start: with the defaults (raised outer bevel of
  // width 1, no border) the inset is 1.
  UpdateMargins();
}

void TUniPanel::SetWideText(const WideString& text) {
  // Equal text returns early and skips a repaint.
  if (text == caption_) return;
  caption_ = text;
  update();
}

void TUniPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  UpdateMargins();
}

void TUniPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  UpdateMargins();
}

void TUniPanel::SetBevelWidth(int width) {
  bevelWidth_ = width;
  UpdateMargins();
}

void TUniPanel::SetBorderWidth(int width) {
  borderWidth_ = width;
  UpdateMargins();
}

void TUniPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  update();
}

QColor TUniPanel::Color() const { return palette().color(QPalette::Window); }

void TUniPanel::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  update();
}

// The children of a panel sit inside its bevels and border.
void TUniPanel::UpdateMargins() {
  int inset = borderWidth_;
  // Every cut other than bvNone counts, bvSpace included. Example: raised outer, lowered inner,
  // bevel width 2 and border 3 give 3 + 2 + 2 = 7 on each side.
  if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
  setContentsMargins(inset, inset, inset, inset);
  update();
}

void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
             int width) {
  // Each pass draws one ring of pixels and shrinks rect by 1 on every side, so the caller is left
  // with the inner area. A width of zero or less draws nothing and leaves rect as it was.
  for (int i = 0; i < width; ++i) {
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.setPen(bottomRight);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
    rect.adjust(1, 1, -1, -1);
  }
}

void TUniPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& p = palette();
  QRect rect = this->rect();
  const auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    // Lowered swaps light and dark so the top-left looks shadowed; bvRaised and bvSpace both draw
    // raised.
    const bool lowered = cut == TBevelCut::bvLowered;
    Frame3D(painter, rect, lowered ? p.color(QPalette::Dark) : p.color(QPalette::Light),
            lowered ? p.color(QPalette::Light) : p.color(QPalette::Dark), bevelWidth_);
  };
  bevel(bevelOuter_);
  // The border uses the panel colour on both sides, so it looks flat.
  Frame3D(painter, rect, Color(), Color(), borderWidth_);
  bevel(bevelInner_);
  painter.fillRect(rect, Color());
  if (caption_.empty()) return;
  // The caption's line is centred on the height of "W", whatever the caption's glyphs.
  const int height = fontMetrics().boundingRect(QStringLiteral("W")).height();
  QRect line = rect;
  // Example: rect top 2, bottom 97 and height 14 give a line top of (2 + 97 - 14) / 2 = 42.
  line.setTop((rect.top() + rect.bottom() - height) / 2);
  line.setHeight(height);
  const int horizontal = alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                         : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
  painter.setPen(p.color(QPalette::WindowText));
  painter.drawText(line, horizontal | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextDontClip,
                   QStr(caption_));
}

// ---- image -------------------------------------------------------------------------------

WideString TUniImage::GetWideText() const {
  // The helper may be absent here, and then the caption is empty.
  const TWideControlHelper* helper = FindControlHelper(this, false);
  return helper ? helper->Caption : WideString();
}

void TUniImage::SetWideText(const WideString& text) {
  FindControlHelper(this, true)->Caption = text;
}

void TUniImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // AutoSize ignores a null picture and keeps the current size.
  if (AutoSize && !picture_.isNull()) resize(picture_.size());
  updateGeometry();
  update();
}

QSize TUniImage::sizeHint() const { return picture_.isNull() ? QSize(16, 16) : picture_.size(); }

void TUniImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (Stretch) {
    painter.drawPixmap(rect(), picture_);
  } else if (Center) {
    // Example: a control 100 wide and a picture 60 wide give x = 20. A larger picture gets a
    // negative offset and is cropped evenly on both sides.
    painter.drawPixmap((width() - picture_.width()) / 2, (height() - picture_.height()) / 2,
                       picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
}

// ---- image list --------------------------------------------------------------------------

int TImageList::Add(const QPixmap& picture) {
  // Pictures already at the list's size, and null ones, are stored unscaled. Others are scaled
  // without keeping their aspect ratio, so a 32×16 picture in a 16×16 list is squashed.
  images_.push_back(
      picture.size() == QSize(width_, height_) || picture.isNull()
          ? picture
          : picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return Count() - 1;
}

QPixmap TImageList::Image(int index) const {
  return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QPixmap();
}

QIcon TImageList::Icon(int index) const {
  const QPixmap image = Image(index);
  return image.isNull() ? QIcon() : QIcon(image);
}

QPixmap LoadBitmapResource(const char* name) {
  const std::optional<std::string> bytes = platform::LoadResource("BITMAP", name);
  QPixmap picture;
  // A missing resource, or bytes that do not decode, leave the picture null.
  if (bytes)
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                         static_cast<uint>(bytes->size()));
  return picture;
}

}  // namespace tessaro
