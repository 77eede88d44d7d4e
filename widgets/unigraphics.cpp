/*
 * Draws and measures wide text with a QPainter's font metrics, and moves wide text to and from the
 * system clipboard through QStr and WStr. Width and height both come from WideCanvasTextExtent.
 */
#include "widgets/unigraphics.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>

#include "widgets/qttext.h"

namespace tessaro {

int WideCanvasTextOut(QPainter& canvas, int x, int y, std::u16string_view text) {
  const QString q = QStr(text);
  const QFontMetrics metrics = canvas.fontMetrics();
  const int width = metrics.horizontalAdvance(q);
  // Right to left, x is where the text ends.
  const int left = canvas.layoutDirection() == Qt::RightToLeft ? x - width - 1 : x;
  canvas.drawText(left, y + metrics.ascent(), q);
  return width;
}

QSize WideCanvasTextExtent(const QPainter& canvas, std::u16string_view text) {
  const QFontMetrics metrics = canvas.fontMetrics();
  return {metrics.horizontalAdvance(QStr(text)), metrics.height()};
}

int WideCanvasTextWidth(const QPainter& canvas, std::u16string_view text) {
  return WideCanvasTextExtent(canvas, text).width();
}

int WideCanvasTextHeight(const QPainter& canvas, std::u16string_view text) {
  return WideCanvasTextExtent(canvas, text).height();
}

WideString TUniClipboard::AsText() const { return WStr(QGuiApplication::clipboard()->text()); }

void TUniClipboard::SetAsText(const WideString& text) {
  QGuiApplication::clipboard()->setText(QStr(text));
}

TUniClipboard& UniClipboard() {
  static TUniClipboard clipboard;
  return clipboard;
}

}  // namespace tessaro
