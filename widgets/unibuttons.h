#pragma once
// The speed button: a flat or raised button without keyboard focus that draws its glyph
// and its wide caption itself, side by side in the chosen layout. Buttons of one parent
// sharing a group index stay down one at a time.

#include <QAbstractButton>
#include <QPixmap>

#include "widgets/unicontrols.h"

namespace tessaro {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Where a glyph and a caption go in a button's client rectangle.
struct TButtonGlyphLayout {
  QPoint GlyphPos;
  QRect TextBounds;
};

// The glyph and caption sizes (a caption without text has size 0) placed along the layout
// direction and centred across it. A margin of -1 centres glyph and caption as a group
// (with a spacing of -1 too, margin and spacing share the free room equally); a spacing of
// -1 with a given margin puts the caption in the middle of the room left after the glyph.
// Right to left, left and right layouts exchange. The offset moves both (a pressed button).
TButtonGlyphLayout CalcButtonLayout(const QRect& client, QPoint offset, QSize textSize,
                                    QSize glyphSize, TButtonLayout layout, int margin, int spacing,
                                    bool rightToLeft);

class TUniSpeedButton : public TUniWidget<QAbstractButton> {
 public:
  explicit TUniSpeedButton(QWidget* parent = nullptr);

  WideString Caption() const { return GetWideText(); }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  // The glyph picture: NumGlyphs images side by side, for the up, disabled, down and
  // exclusively-down states (missing ones derived from the up image).
  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);
  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;
  bool Flat = false;
  // Buttons of one parent with the same non-zero group index are down one at a time;
  // AllowAllUp lets the down one be clicked up again.
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Down() const { return down_; }
  void SetDown(bool down);

  bool DialogChar(char16_t key) override;
  QSize sizeHint() const override;

  // The glyph image shown in a state: 0 up, 1 disabled, 2 down, 3 exclusive.
  QPixmap GlyphImage(int state) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Clicked();
  QPixmap glyph_;
  int numGlyphs_ = 1;
  bool down_ = false;
};

}  // namespace tessaro
