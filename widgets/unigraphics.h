#pragma once
// Wide text on a canvas (a QPainter) and on the clipboard.

#include <QPainter>
#include <QSize>

#include "widgets/unisystem.h"

namespace tessaro {

// Draws the text with its top-left corner at (x, y) in the painter's font and pen; the
// painter's layout direction decides the side it runs to. Returns the text's width.
int WideCanvasTextOut(QPainter& canvas, int x, int y, std::u16string_view text);
// The size of the text in the painter's font, on one line.
QSize WideCanvasTextExtent(const QPainter& canvas, std::u16string_view text);
int WideCanvasTextWidth(const QPainter& canvas, std::u16string_view text);
int WideCanvasTextHeight(const QPainter& canvas, std::u16string_view text);

// The system clipboard, reading and writing wide text.
class TUniClipboard {
 public:
  WideString AsText() const;
  void SetAsText(const WideString& text);
};

// The one clipboard object.
TUniClipboard& UniClipboard();

}  // namespace tessaro
