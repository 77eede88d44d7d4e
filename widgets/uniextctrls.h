#pragma once
// The panel, the image and the image list.
//
// TUniPanel paints its own bevels and its caption centred vertically (the panel that holds
// the network frame, the backgrounds of groups of controls). TUniImage shows a picture and
// takes clicks and mouse moves (the logos of the about box). TImageList holds the glyphs
// that tool buttons, actions and menu items show by index.

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <vector>

#include "widgets/unicontrols.h"

namespace tessaro {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TUniPanel : public TUniWidget<QFrame> {
 public:
  explicit TUniPanel(QWidget* parent = nullptr);

  WideString Caption() const { return caption_; }
  void SetCaption(const WideString& caption) { SetWideText(caption); }
  WideString GetWideText() const override { return caption_; }
  void SetWideText(const WideString& text) override;

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  QColor Color() const;
  void SetColor(const QColor& color);

 protected:
  bool ClickOnRelease() const override { return true; }
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateMargins();
  WideString caption_;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TAlignment alignment_ = TAlignment::taCenter;
};
using TUniCustomPanel = TUniPanel;

// Draws a 3D frame of the given width inside the rectangle and shrinks the rectangle by it.
void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
             int width);

class TUniImage : public TUniWidget<QWidget> {
 public:
  explicit TUniImage(QWidget* parent = nullptr) : TUniWidget<QWidget>(parent) {}

  WideString GetWideText() const override;
  void SetWideText(const WideString& text) override;

  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  // Centre the picture in the control; stretch it to the control's size.
  bool Center = false;
  bool Stretch = false;
  // The control takes the picture's size whenever the picture changes.
  bool AutoSize = false;

  QSize sizeHint() const override;

 protected:
  bool ClickOnRelease() const override { return true; }
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

class TImageList {
 public:
  TImageList(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds the picture, scaled to the list's size when it differs; returns its index.
  int Add(const QPixmap& picture);
  void Clear() { images_.clear(); }
  // The picture at the index; a null picture outside the list.
  QPixmap Image(int index) const;
  QIcon Icon(int index) const;

 private:
  int width_;
  int height_;
  std::vector<QPixmap> images_;
};

// A picture among the executable's bitmap resources ("BITMAP", name); null when missing.
QPixmap LoadBitmapResource(const char* name);

}  // namespace tessaro
