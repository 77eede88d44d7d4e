/*
 * Draws the program's small pictures with Qt painting: tool-bar glyphs, language flags at menu and
 * tool-bar size, about-box logos, the emblem, the window icon and the mouse cursors. Each picture
 * comes from Draw, which makes a transparent antialiased image and passes a painter to a lambda;
 * the painter is scaled from a fixed design space to the pixel size read from Params. Shared
 * shapes (stones, badges, boards, arrow heads, arc arrows) are helpers that paint into that design
 * space. DrawGlyphs returns a map from glyph names to images. DrawIcon reuses the emblem.
 * DrawCursors fills the cursor pictures and builds a text list of their hot spots.
 */
#include "tools/genassets/drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace genassets {

namespace {

// Used to turn degrees into radians and for arrow directions, where Pi / 2 points down because
// screen y grows downwards.
constexpr double Pi = 3.14159265358979323846;

// A transparent picture of w x h pixels drawn in a `design` x `design` space (or w x h when
// design is 0), antialiased.
QImage Draw(int w, int h, double design, const std::function<void(QPainter&)>& paint) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Lets each lambda draw in fixed design units: a 24-unit design drawn at 48 pixels gets scale 2,
  // so (12, 12) lands on pixel (24, 24). Width and height scale separately, so a non-square image
  // stretches the design. With design 0 the units are pixels, which the flags and the emblem rely
  // on.
  if (design > 0) painter.scale(w / design, h / design);
  paint(painter);
  // Painting is ended before the image is returned, so every stroke is in the copy handed back.
  painter.end();
  return image;
}

// Round caps and joins keep the ends of the short, thick strokes in these tiny pictures soft
// rather than square.
QPen Pen(const QColor& c, double width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A stone seen from above: a disc with a soft highlight.
void Stone(QPainter& g, QPointF centre, double r, bool black, const QColor& edge) {
  // The gradient's centre is moved up and left by 0.35 r and reaches 1.3 r, so the light spot sits
  // at the upper left and the far rim takes the dark colour.
  QRadialGradient shade(centre + QPointF(-r * 0.35, -r * 0.35), r * 1.3);
  shade.setColorAt(0, black ? QColor(110, 110, 115) : QColor(255, 255, 255));
  shade.setColorAt(1, black ? QColor(15, 15, 18) : QColor(200, 198, 190));
  g.setPen(Pen(edge, r * 0.12));
  g.setBrush(shade);
  g.drawEllipse(centre, r, r);
}

// An arrow head at `tip` pointing along `angle` (radians, y down).
void ArrowHead(QPainter& g, QPointF tip, double angle, double size, const QColor& c) {
  QPainterPath head;
  head.moveTo(tip);
  // The two back corners lie `size` behind the tip, 0.5 rad either side of the reversed direction,
  // so the head is about 57 degrees wide; for angle Pi / 2 the tip points down and both corners
  // sit above it.
  head.lineTo(tip - QPointF(std::cos(angle - 0.5), std::sin(angle - 0.5)) * size);
  head.lineTo(tip - QPointF(std::cos(angle + 0.5), std::sin(angle + 0.5)) * size);
  head.closeSubpath();
  g.setPen(Pen(c, 1));
  g.setBrush(c);
  g.drawPath(head);
}

// An arc of a circle with an arrow head of `head` pixels at its end; angles in degrees,
// counter-clockwise on screen for positive spans.
void ArcArrow(QPainter& g, QPointF centre, double r, double start, double span, double width,
              double head, const QColor& c) {
  g.setPen(Pen(c, width));
  g.setBrush(Qt::NoBrush);
  // QPainter takes arc angles in sixteenths of a degree, counter-clockwise for positive values, so
  // 165 degrees becomes 2640; int() drops any fraction of a sixteenth.
  g.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
  const double end = (start + span) * Pi / 180;
  // The sine is negated because screen y grows downwards; an end angle of 90 degrees gives a tip
  // straight above the centre.
  const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * r;
  // The tangent at the end, in the direction of travel (screen y points down).
  const double dir = span > 0 ? -end - Pi / 2 : -end + Pi / 2;
  // The head's point is pushed 0.55 head along the tangent past the arc's end, so its base covers
  // the stroke's end; an end at 0 degrees with a positive span gives dir = -Pi / 2, pointing up on
  // screen.
  ArrowHead(g, tip + QPointF(std::cos(dir), std::sin(dir)) * head * 0.55, dir, head, c);
}

// A round badge: a disc with a darker rim.
void Badge(QPainter& g, QPointF centre, double r, const QColor& c) {
  QRadialGradient shade(centre + QPointF(-r * 0.3, -r * 0.4), r * 1.4);
  shade.setColorAt(0, c.lighter(150));
  shade.setColorAt(1, c.darker(120));
  g.setPen(Pen(c.darker(160), 1));
  g.setBrush(shade);
  g.drawEllipse(centre, r, r);
}

// A small board seen from above, with its grid.
void Board(QPainter& g, QRectF r, int lines, const QColor& wood, const QColor& ink) {
  g.setPen(Pen(wood.darker(150), 1));
  g.setBrush(wood);
  g.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
  g.setPen(Pen(ink, r.width() / 24));
  // The margin is 18% of the width and the lines are spread evenly between the margins; a width of
  // 17 with 3 lines gives m = 3.06 and step = 5.44. lines must be at least 2, since the step
  // divides by lines - 1.
  const double m = r.width() * 0.18, step = (r.width() - 2 * m) / (lines - 1);
  for (int i = 0; i < lines; ++i) {
    g.drawLine(QPointF(r.left() + m + i * step, r.top() + m),
               QPointF(r.left() + m + i * step, r.bottom() - m));
    g.drawLine(QPointF(r.left() + m, r.top() + m + i * step),
               QPointF(r.right() - m, r.top() + m + i * step));
  }
}

// The program's emblem: a board in perspective with a black and a white stone on it.
void Emblem(QPainter& g, double s, const Params& p) {
  const QColor wood = p.Colour("colour.wood"), ink = p.Colour("colour.ink");
  // Works in a 96 x 96 space and does its own scaling, so callers pass design 0 to Draw.
  g.scale(s / 96, s / 96);
  // The top is a diamond for the board's face in perspective; the side is a band 8 units deep
  // under its two front edges.
  QPolygonF top({QPointF(48, 20), QPointF(90, 44), QPointF(48, 68), QPointF(6, 44)});
  QPolygonF side({QPointF(6, 44), QPointF(48, 68), QPointF(90, 44), QPointF(90, 52),
                  QPointF(48, 76), QPointF(6, 52)});
  g.setPen(Pen(wood.darker(200), 1.5));
  g.setBrush(wood.darker(135));
  g.drawPolygon(side);
  g.setBrush(wood);
  g.drawPolygon(top);
  g.setPen(Pen(ink, 1.2));
  // The grid lines are interpolated along the diamond's edges at k = 1/6 to 5/6; i = 3 runs from
  // (27, 32) to (69, 56). The outline supplies the outer edges, giving six cells a side.
  for (int i = 1; i < 6; ++i) {
    const double k = i / 6.0;
    g.drawLine(QPointF(48 - 42 * k, 20 + 24 * k), QPointF(90 - 42 * k, 44 + 24 * k));
    g.drawLine(QPointF(48 + 42 * k, 20 + 24 * k), QPointF(6 + 42 * k, 44 + 24 * k));
  }
  auto stone = [&](QPointF c, bool black) {
    QRadialGradient shade(c + QPointF(-4, -4), 14);
    shade.setColorAt(0, black ? QColor(120, 120, 125) : QColor(255, 255, 255));
    shade.setColorAt(1, black ? QColor(10, 10, 12) : QColor(190, 188, 180));
    g.setPen(Pen(black ? QColor(0, 0, 0) : QColor(130, 128, 120), 1));
    g.setBrush(shade);
    // The stones are flattened to 11 by 6.5 to match the board's tilt.
    g.drawEllipse(c, 11, 6.5);
  };
  stone(QPointF(41, 40), true);
  stone(QPointF(58, 48), false);
}

}  // namespace

std::map<std::string, QImage> DrawGlyphs(const Params& p) {
  const int tool = p.Integer("size.toolbar"), logo = p.Integer("size.logo"),
            big = p.Integer("size.emblem");
  const auto menu = p.Numbers("size.menu", 2);
  // size.menu holds the menu flag's width and height, truncated to whole pixels.
  const int mw = int(menu[0]), mh = int(menu[1]);
  const QColor ink = p.Colour("colour.ink"), wood = p.Colour("colour.wood"),
               blue = p.Colour("colour.blue"), green = p.Colour("colour.green"),
               red = p.Colour("colour.red"), orange = p.Colour("colour.orange"),
               folder = p.Colour("colour.folder"), white = QColor(255, 255, 255);
  std::map<std::string, QImage> g;

  // ---- the tool bar (24 x 24) ----
  g["glyphnouveau"] = Draw(tool, tool, 24, [&](QPainter& q) {
    Board(q, QRectF(1.5, 1.5, 17, 17), 3, wood, ink);
    Stone(q, QPointF(10, 10), 3.2, true, ink);
    Badge(q, QPointF(18, 18), 5.3, green);
    q.setPen(Pen(white, 2));
    q.drawLine(QPointF(18, 15), QPointF(18, 21));
    q.drawLine(QPointF(15, 18), QPointF(21, 18));
  });
  g["glyphouvrir"] = Draw(tool, tool, 24, [&](QPainter& q) {
    q.setPen(Pen(folder.darker(170), 1));
    q.setBrush(folder.darker(120));
    q.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 5), QPointF(11, 7.5), QPointF(21, 7.5),
                             QPointF(21, 20), QPointF(2, 20)}));
    q.setBrush(folder);
    q.drawPolygon(
        QPolygonF({QPointF(5, 10.5), QPointF(23, 10.5), QPointF(20.5, 20), QPointF(2, 20)}));
  });
  g["glyphenregistrersous"] = Draw(tool, tool, 24, [&](QPainter& q) {
    q.setPen(Pen(ink, 2.2));
    q.setBrush(Qt::NoBrush);
    q.drawPolyline(QPolygonF({QPointF(3, 13), QPointF(3, 21), QPointF(21, 21), QPointF(21, 13)}));
    q.setPen(Pen(blue, 3));
    q.drawLine(QPointF(12, 2.5), QPointF(12, 12));
    // The shaft stops at 12 and the downward head of size 7 ends at 18, so the head covers the
    // shaft's end.
    ArrowHead(q, QPointF(12, 18), Pi / 2, 7, blue);
  });
  g["glyphpass"] = Draw(tool, tool, 24, [&](QPainter& q) {
    Stone(q, QPointF(6, 17), 4.5, false, ink);
    Stone(q, QPointF(18, 17), 4.5, true, ink);
    // The arc runs 125 degrees clockwise from 165 to 40 degrees, travelling from above the white
    // stone to above the black one.
    ArcArrow(q, QPointF(12, 14), 7, 165, -125, 1.8, 4.7, blue);
  });
  g["glyphannuler"] = Draw(tool, tool, 24, [&](QPainter& q) {
    // Starting at -60 degrees and turning 270 ends at 210 degrees, lower left, leaving a
    // quarter-circle gap.
    ArcArrow(q, QPointF(12, 13), 7.5, -60, 270, 2.6, 6.8, orange);
  });
  g["glyphredimensionner"] = Draw(tool, tool, 24, [&](QPainter& q) {
    q.setPen(Pen(ink, 1.4));
    q.setBrush(QColor(255, 255, 255, 200));
    q.drawRect(QRectF(7, 7, 10, 10));
    // One arrow per corner: the shaft stops 2 units short of the tip so the head sits on its end,
    // and atan2(dy, dx) gives the diagonal, for example Pi / 4 (down-right) for (1, 1).
    for (int dx : {-1, 1})
      for (int dy : {-1, 1}) {
        const QPointF from(12 + dx * 3.5, 12 + dy * 3.5), tip(12 + dx * 10.5, 12 + dy * 10.5);
        q.setPen(Pen(blue, 1.8));
        q.drawLine(from, tip - QPointF(dx * 2, dy * 2));
        ArrowHead(q, tip, std::atan2(dy, dx), 4.5, blue);
      }
  });
  g["glyphaide"] = Draw(tool, tool, 24, [&](QPainter& q) {
    Badge(q, QPointF(12, 12), 10.5, blue);
    // A question mark: a hook, a stem and a dot.
    QPainterPath hook;
    hook.moveTo(8.3, 9.2);
    hook.cubicTo(8.3, 4.6, 15.8, 4.6, 15.8, 9.0);
    hook.cubicTo(15.8, 11.8, 12, 11.8, 12, 14.6);
    q.setPen(Pen(white, 2.6));
    q.setBrush(Qt::NoBrush);
    q.drawPath(hook);
    q.setPen(Qt::NoPen);
    q.setBrush(white);
    q.drawEllipse(QPointF(12, 18.2), 1.6, 1.6);
  });
  g["glyphinformations"] = Draw(tool, tool, 24, [&](QPainter& q) {
    Badge(q, QPointF(12, 12), 10.5, blue);
    q.setPen(Qt::NoPen);
    q.setBrush(white);
    q.drawEllipse(QPointF(12, 6.8), 1.8, 1.8);
    q.setPen(Pen(white, 3));
    q.drawLine(QPointF(12, 10.5), QPointF(12, 17.5));
  });
  g["glyphquitter"] = Draw(tool, tool, 24, [&](QPainter& q) {
    Badge(q, QPointF(12, 12), 10.5, red);
    // The switch mark: an open ring and a bar through its gap.
    q.setPen(Pen(white, 2.4));
    q.setBrush(Qt::NoBrush);
    // Starting at 120 degrees and turning 300 leaves a 60-degree gap centred on the top, where the
    // bar stands.
    q.drawArc(QRectF(6.5, 6.8, 11, 11), 120 * 16, 300 * 16);
    q.drawLine(QPointF(12, 4.8), QPointF(12, 11.5));
  });

  // ---- the language flags: menu size and tool-bar size ----
  using Flag = std::function<void(QPainter&, QRectF)>;
  // Each name becomes part of the glyph keys "glyph" + name and "glyph" + name + "2", spelled and
  // capitalised as written here.
  const std::map<std::string, Flag> flags = {
      {"france",
       [&](QPainter& q, QRectF r) {
         const QColor bands[3] = {p.Colour("flag.france.blue"), white, p.Colour("flag.france.red")};
         // The extra 0.01 makes neighbouring bands overlap slightly, so their antialiased edges
         // leave no seam.
         for (int i = 0; i < 3; ++i)
           q.fillRect(
               QRectF(r.left() + r.width() * i / 3, r.top(), r.width() / 3 + 0.01, r.height()),
               bands[i]);
       }},
      {"england",
       [&](QPainter& q, QRectF r) {
         q.fillRect(r, white);
         const QColor c = p.Colour("flag.red");
         // Each bar of the cross is one fifth of the flag's height wide.
         const double t = r.height() / 5;
         q.fillRect(QRectF(r.center().x() - t / 2, r.top(), t, r.height()), c);
         q.fillRect(QRectF(r.left(), r.center().y() - t / 2, r.width(), t), c);
       }},
      {"Japon",
       [&](QPainter& q, QRectF r) {
         q.fillRect(r, white);
         q.setPen(Qt::NoPen);
         q.setBrush(p.Colour("flag.red"));
         q.drawEllipse(r.center(), r.height() * 0.3, r.height() * 0.3);
       }},
  };
  for (const auto& entry : flags) {
    const std::string& name = entry.first;
    const Flag& flag = entry.second;  // named, not a structured binding: the lambdas capture it
    // Draws the flag and then a grey border inset by half a pixel, so the 1-pixel stroke lies on
    // whole pixels inside r.
    const auto framed = [&](QPainter& q, QRectF r) {
      flag(q, r);
      q.setPen(Pen(QColor(60, 60, 60), 1));
      q.setBrush(Qt::NoBrush);
      q.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    };
    g["glyph" + name] =
        Draw(mw, mh, 0, [&](QPainter& q) { framed(q, QRectF(1, 1, mw - 2, mh - 2)); });
    g["glyph" + name + "2"] = Draw(tool, tool, 0, [&](QPainter& q) {
      // The tool-bar flag keeps a 3:2 shape, centred vertically; tool = 24 gives w = 22, h =
      // round(14.67) = 15 and a top at 4.5.
      const double w = tool - 2, h = std::round(w * 2 / 3);
      framed(q, QRectF(1, (tool - h) / 2, w, h));
    });
  }

  // ---- the about box ----
  g["glyphopengl"] = Draw(logo, logo, 32, [&](QPainter& q) {
    // A lit cube in three shades.
    const QPointF top(16, 3), left(3, 10), right(29, 10), centre(16, 17), bl(3, 23), br(29, 23),
        bottom(16, 30);
    // The top face is lighter and the right face darker than the left, so the cube reads as lit
    // from above and the left.
    q.setPen(Pen(blue.darker(200), 1));
    q.setBrush(blue.lighter(150));
    q.drawPolygon(QPolygonF({top, right, centre, left}));
    q.setBrush(blue);
    q.drawPolygon(QPolygonF({left, centre, bottom, bl}));
    q.setBrush(blue.darker(140));
    q.drawPolygon(QPolygonF({centre, right, br, bottom}));
  });
  g["glyphscene3d"] = Draw(logo, logo, 32, [&](QPainter& q) {
    // A scene graph: a root with three children, each a shape.
    q.setPen(Pen(ink, 1.5));
    // The edges are drawn before the nodes, so each node covers the ends of its line.
    for (double x : {5.0, 16.0, 27.0}) q.drawLine(QPointF(16, 7), QPointF(x, 22));
    Badge(q, QPointF(16, 6), 4.5, orange);
    q.setPen(Pen(ink, 1));
    q.setBrush(blue);
    q.drawRect(QRectF(1.5, 19.5, 7, 7));
    Badge(q, QPointF(16, 23), 4, green);
    q.setBrush(red);
    q.drawPolygon(QPolygonF({QPointF(27, 19), QPointF(31, 27), QPointF(23, 27)}));
  });
  g["glyphsockets"] = Draw(logo, logo, 32, [&](QPainter& q) {
    // Two ends trading lines both ways.
    Badge(q, QPointF(5, 16), 4, green);
    Badge(q, QPointF(27, 16), 4, green);
    q.setPen(Pen(blue, 2));
    q.drawLine(QPointF(9, 11), QPointF(20, 11));
    ArrowHead(q, QPointF(24, 11), 0, 5, blue);
    q.setPen(Pen(orange, 2));
    q.drawLine(QPointF(23, 21), QPointF(12, 21));
    ArrowHead(q, QPointF(8, 21), Pi, 5, orange);
  });
  g["glyphunicode"] = Draw(logo, logo, 32, [&](QPainter& q) {
    // A speech balloon holding strokes of two scripts.
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(2, 3, 28, 20), 6, 6);
    balloon.moveTo(9, 22);
    balloon.lineTo(7, 29);
    balloon.lineTo(15, 22);
    q.setPen(Pen(blue.darker(150), 1.2));
    q.setBrush(white);
    // simplified() merges the tail with the rounded rectangle into one outline, so the stroke does
    // not cross where they join.
    q.drawPath(balloon.simplified());
    q.setPen(Pen(ink, 1.8));
    q.drawPolyline(QPolygonF({QPointF(6, 18), QPointF(10, 7), QPointF(14, 18)}));
    q.drawLine(QPointF(7.5, 14), QPointF(12.5, 14));
    q.setPen(Pen(red, 1.8));
    q.drawLine(QPointF(18, 9), QPointF(26, 9));
    q.drawLine(QPointF(22, 6), QPointF(22, 18));
    q.drawLine(QPointF(18, 14), QPointF(26, 17));
  });
  // Design 0 because Emblem scales itself to `big`.
  g["glyphlogo"] = Draw(big, big, 0, [&](QPainter& q) { Emblem(q, big, p); });
  return g;
}

QImage DrawIcon(const Params& p) {
  const int side = p.Integer("size.icon");
  // The icon is the same emblem at size.icon pixels.
  return Draw(side, side, 0, [&](QPainter& q) { Emblem(q, side, p); });
}

Cursors DrawCursors(const Params& p) {
  const int side = p.Integer("size.cursor");
  const QColor ink = p.Colour("colour.ink"), white(255, 255, 255);
  // The pointer, tip at (1, 1): black with a white rim so it shows on any ground.
  const auto pointer = [&](QPainter& q) {
    // The arrow is in the 32-unit cursor space; its white rim keeps it visible on both black and
    // white stones.
    const QPolygonF arrow({QPointF(1, 1), QPointF(1, 17), QPointF(5, 13.2), QPointF(8, 20),
                           QPointF(10.6, 18.8), QPointF(7.8, 12.2), QPointF(13, 12.2)});
    q.setPen(Pen(white, 1.3));
    q.setBrush(ink);
    q.drawPolygon(arrow);
  };
  Cursors c;
  c.pictures["SOURISBLANCHE"] = Draw(side, side, 32, [&](QPainter& q) {
    // The stone is painted first so the pointer lies on top of it.
    Stone(q, QPointF(21, 21), 8, false, ink);
    pointer(q);
  });
  c.pictures["SOURISNOIRE"] = Draw(side, side, 32, [&](QPainter& q) {
    Stone(q, QPointF(21, 21), 8, true, white);
    pointer(q);
  });
  c.pictures["SOURISTOURNE"] = Draw(side, side, 32, [&](QPainter& q) {
    // One arrow most of the way round the centre, outlined in white.
    ArcArrow(q, QPointF(16, 16), 10, 120, 290, 5.2, 12, white);
    ArcArrow(q, QPointF(16, 16), 10, 120, 290, 2.6, 8, ink);
    q.setPen(Pen(white, 1));
    q.setBrush(ink);
    q.drawEllipse(QPointF(16, 16), 2.2, 2.2);
  });
  c.pictures["SOURISZOOM"] = Draw(side, side, 32, [&](QPainter& q) {
    // A magnifying glass with up and down marks: drag up to come closer, down to go back.
    q.setPen(Pen(white, 6));
    q.drawLine(QPointF(19, 19), QPointF(29, 29));
    q.setPen(Pen(ink, 3.5));
    q.drawLine(QPointF(19, 19), QPointF(29, 29));
    q.setPen(Pen(white, 4));
    q.setBrush(QColor(200, 230, 255, 120));
    q.drawEllipse(QPointF(12, 12), 9, 9);
    q.setPen(Pen(ink, 2));
    q.setBrush(Qt::NoBrush);
    q.drawEllipse(QPointF(12, 12), 9, 9);
    q.setPen(Pen(ink, 1.6));
    q.drawLine(QPointF(12, 8), QPointF(12, 16));
    q.drawLine(QPointF(8, 12), QPointF(16, 12));
  });
  // One line per cursor, read from the key "hotspot." + name, in the map's name order; a key
  // giving 1 and 1 for SOURISBLANCHE yields "SOURISBLANCHE,1,1" followed by CR LF.
  for (const auto& [name, picture] : c.pictures) {
    const auto hot = p.Numbers("hotspot." + name, 2);
    c.hotspots +=
        name + "," + std::to_string(int(hot[0])) + "," + std::to_string(int(hot[1])) + "\r\n";
  }
  return c;
}

}  // namespace genassets
