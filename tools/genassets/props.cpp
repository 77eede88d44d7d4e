#include "tools/genassets/props.h"

#include "tools/genassets/noise.h"
#include "tools/genassets/pictures.h"

namespace genassets {

namespace {

double SmoothStep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

Model OneFrame(const std::string& name, const Mesh& mesh) {
  Model m;
  m.name = name;
  m.topology = mesh;
  m.frames.push_back(mesh.vertices);
  return m;
}

}  // namespace

QImage BoardWood(const Params& p) {
  // Flat-sawn boards show the growth rings as long bands along the grain (x); the bands
  // wander with slow noise, and fine fibres run along them.
  const int side = p.Integer("board.size");
  const QColor light = p.Colour("board.light"), dark = p.Colour("board.dark");
  const double rings = p.Number("board.rings"), wave = p.Number("board.waviness"),
               fibre = p.Number("board.fibre");
  const uint64_t seed = uint64_t(p.Integer("board.seed"));
  QImage image(side, side, QImage::Format_RGB32);
  PaintArea(image, image.rect(), [&](double u, double v) {
    const double bend =
        wave * (Fractal(u * 1.5, v * 2, seed, 4) - 0.5) * 2 + 0.08 * std::sin(u * 2 * Pi * 0.7);
    const double ring = std::fmod(std::fabs(v * rings + bend), 1.0);
    // Late wood: a thin darker band at the end of each year.
    const double late = SmoothStep(0.62, 0.86, ring) * (1 - SmoothStep(0.93, 1.0, ring));
    const double fibres = Fractal(u * 3, v * side * 0.6, seed + 1, 3) - 0.5;
    const double broad = Fractal(u * 2, v * 2, seed + 2, 2) - 0.5;
    QColor c = Mix(light, dark, 0.55 * late + 0.25 * broad + 0.2);
    return Shade(c, 1 + fibre * fibres * 2);
  });
  return image;
}

Prop BuildStone(const Params& p, bool black) {
  Prop prop;
  const Mesh lens =
      Lens(p.Number("stone.radius"), p.Number("stone.thickness"), p.Number("stone.exponent"),
           p.Integer("stone.segments"), p.Integer("stone.rings"), UvRect{});
  prop.model = OneFrame(black ? "pionnoir" : "pionblanc", lens);
  const int side = p.Integer("stone.texture");
  prop.texture = QImage(side, side, QImage::Format_RGB32);
  if (black) {
    // Slate: dark, matt, with faint lighter veins.
    const QColor base = p.Colour("slate.colour"), vein = p.Colour("slate.vein");
    PaintArea(prop.texture, prop.texture.rect(), [&](double u, double v) {
      const double speckle = Fractal(u * 24, v * 24, 81, 3);
      const double veins = std::fabs(Fractal(u * 3 + v, v * 3, 82, 4) - 0.5);
      return Mix(Shade(base, 0.9 + 0.2 * speckle), vein, 0.3 * SmoothStep(0.03, 0.0, veins));
    });
  } else {
    // Shell: white with the fine curved growth bands of a clam.
    const QColor base = p.Colour("shell.colour"), band = p.Colour("shell.band");
    PaintArea(prop.texture, prop.texture.rect(), [&](double u, double v) {
      const double d = std::hypot(u - 0.5, v + 0.6) * p.Number("shell.bands") +
                       0.6 * Fractal(u * 4, v * 4, 83, 3);
      const double stripe = std::pow(0.5 + 0.5 * std::sin(d * 2 * Pi), 6);
      return Mix(Shade(base, 0.97 + 0.05 * Fractal(u * 16, v * 16, 84, 2)), band, 0.6 * stripe);
    });
  }
  return prop;
}

Prop BuildLever(const Params& p) {
  // A base block, a shaft leaning back and a large knob on top, each in one quarter of a
  // small atlas.
  Prop prop;
  const int side = p.Integer("lever.texture");
  const auto cell = [&](int col, int row) {
    return QRect(col * side / 2, row * side / 2, side / 2, side / 2);
  };
  const auto uv = [&](const QRect& r) {
    return UvRect{(r.left() + 0.5) / side, (r.top() + 0.5) / side, (r.right() + 0.5) / side,
                  (r.bottom() + 0.5) / side};
  };
  const QRect baseCell = cell(0, 0), shaftCell = cell(1, 0), knobCell = cell(0, 1);
  const auto base = p.Numbers("lever.base", 3);
  const double shaftR = p.Number("lever.shaft.radius"), knobR = p.Number("lever.knob.radius");
  const auto top = p.Numbers("lever.shaft.top", 3);
  Mesh mesh = Box({0, 0, base[2] / 2}, {base[0] / 2, base[1] / 2, base[2] / 2}, uv(baseCell));
  const Vec3 tip{top[0], top[1], top[2]};
  mesh.Append(Capsule({0, 0, base[2] * 0.5}, tip, shaftR, 16, 8, uv(shaftCell)));
  Mesh knob = Sphere(knobR, 24, 12, uv(knobCell));
  knob.Move({Mat3{}, tip});
  mesh.Append(knob);
  prop.model = OneFrame("levier", mesh);

  prop.texture = QImage(side, side, QImage::Format_RGB32);
  prop.texture.fill(p.Colour("lever.base.colour"));
  const QColor baseC = p.Colour("lever.base.colour"), shaftC = p.Colour("lever.shaft.colour"),
               knobC = p.Colour("lever.knob.colour");
  PaintArea(prop.texture, baseCell, [&](double u, double v) {
    const double edge = std::min({u, v, 1 - u, 1 - v});
    return Mix(Shade(baseC, 0.9 + 0.2 * Fractal(u * 8, v * 8, 91, 3)), Shade(baseC, 1.4),
               SmoothStep(0.08, 0.0, edge));
  });
  PaintArea(prop.texture, shaftCell, [&](double u, double v) {
    // Chrome: bright and dark streaks round the tube.
    return Shade(shaftC, 0.75 + 0.5 * std::pow(std::fabs(std::sin(u * 2 * Pi)), 3) +
                             0.05 * Fractal(u * 4, v * 16, 92, 2));
  });
  PaintArea(prop.texture, knobCell, [&](double u, double v) {
    // A glossy ball: a pale highlight on the upper front.
    const double glint = SmoothStep(0.18, 0.0, std::hypot(u - 0.7, v - 0.3));
    return Mix(Shade(knobC, 0.9 + 0.15 * (1 - v)), QColor(255, 235, 230), 0.8 * glint);
  });
  return prop;
}

}  // namespace genassets
