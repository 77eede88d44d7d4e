#include "tools/genassets/avatars.h"

#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/genassets/noise.h"
#include "tools/genassets/pictures.h"

namespace genassets {

namespace {

// ---- skeleton --------------------------------------------------------------------------------

enum Bone {
  Pelvis,
  Chest,
  Head,
  UpperArmL,
  ForearmL,
  UpperArmR,
  ForearmR,
  ThighL,
  ShinL,
  FootL,
  ThighR,
  ShinR,
  FootR,
  BoneCount
};
constexpr int Parent[BoneCount] = {-1,     Pelvis, Chest, Chest,  UpperArmL, Chest, UpperArmR,
                                   Pelvis, ThighL, ShinL, Pelvis, ThighR,    ShinR};

// The figure's left is +X (it faces -Y); index 0 is the left side, 1 the right.
constexpr double SideX[2] = {1, -1};
constexpr Bone UpperArm[2] = {UpperArmL, UpperArmR}, Forearm[2] = {ForearmL, ForearmR};
constexpr Bone Thigh[2] = {ThighL, ThighR}, Shin[2] = {ShinL, ShinR}, Foot[2] = {FootL, FootR};

// Where each bone turns, in the rest pose (standing, arms straight down).
struct Skeleton {
  Vec3 joint[BoneCount];
  Vec3 hand[2];    // ends of the forearms
  double neckTop;  // where the head sits
};

Skeleton MakeSkeleton(const Params& p) {
  Skeleton s;
  const double ankle = p.Number("ankle.height");
  const double knee = ankle + p.Number("shin.length");
  const double hip = knee + p.Number("thigh.length");
  const double waist = hip + p.Number("pelvis.height");
  const double neck = waist + p.Number("torso.height");
  const double shoulder = neck - p.Number("shoulder.drop");
  const double hipX = p.Number("hip.width") / 2, shoulderX = p.Number("shoulder.width") / 2;
  const double upper = p.Number("upperarm.length"), fore = p.Number("forearm.length");
  s.joint[Pelvis] = {0, 0, hip};
  s.joint[Chest] = {0, 0, waist};
  s.joint[Head] = {0, 0, neck};
  s.neckTop = neck + p.Number("neck.length");
  for (int side = 0; side < 2; ++side) {
    const double sx = SideX[side];
    s.joint[UpperArm[side]] = {sx * shoulderX, 0, shoulder};
    s.joint[Forearm[side]] = {sx * shoulderX, 0, shoulder - upper};
    s.hand[side] = {sx * shoulderX, 0, shoulder - upper - fore};
    s.joint[Thigh[side]] = {sx * hipX, 0, hip};
    s.joint[Shin[side]] = {sx * hipX, 0, knee};
    s.joint[Foot[side]] = {sx * hipX, 0, ankle};
  }
  return s;
}

// Joint angles in radians. "Forward" swings move a hanging limb's end towards -Y.
struct Pose {
  double lean = 0;         // the chest's top forward
  double headCounter = 0;  // the part of the lean the head takes back, to look ahead
  double pelvisTwist = 0, chestTwist = 0;
  double armSwing[2] = {0, 0}, elbow[2] = {0, 0}, spread = 0;
  double hipSwing[2] = {0, 0}, knee[2] = {0, 0}, ankle[2] = {0, 0};
};

Pose StandPose(const Params& p) {
  Pose pose;
  pose.spread = p.Number("stand.spread");
  for (int side = 0; side < 2; ++side) pose.elbow[side] = p.Number("stand.elbow");
  return pose;
}

// One moment of the running stride; phase in [0, 2 pi). The left leg is furthest forward at
// phase pi / 2, the right half a stride later; each arm swings against its own side's leg.
Pose RunPose(const Params& p, double phase) {
  Pose pose;
  pose.lean = p.Number("run.lean");
  pose.headCounter = p.Number("run.head.counter");
  pose.spread = p.Number("stand.spread");
  const double twist = p.Number("run.twist");
  pose.pelvisTwist = -twist * std::sin(phase);
  pose.chestTwist = 2 * twist * std::sin(phase);
  for (int side = 0; side < 2; ++side) {
    const double a = phase + Pi * side;
    pose.hipSwing[side] = p.Number("run.hip.forward") + p.Number("run.hip.swing") * std::sin(a);
    // The knee bends most while the leg swings through, just before it passes under the hip.
    pose.knee[side] =
        p.Number("run.knee.min") +
        p.Number("run.knee.bend") * (0.5 + 0.5 * std::cos(a + p.Number("run.knee.phase")));
    pose.ankle[side] = p.Number("run.ankle.follow") * (pose.hipSwing[side] - pose.knee[side]);
    pose.armSwing[side] = -p.Number("run.arm.swing") * std::sin(a);
    pose.elbow[side] = p.Number("run.elbow");
  }
  return pose;
}

// Where each bone has gone in the pose, as a motion of the rest pose.
std::vector<Motion> PoseBones(const Skeleton& s, const Pose& pose) {
  Motion local[BoneCount];
  local[Pelvis] = RotationAbout(s.joint[Pelvis], RotationZ(pose.pelvisTwist));
  local[Chest] = RotationAbout(s.joint[Chest], RotationX(pose.lean) * RotationZ(pose.chestTwist));
  local[Head] = RotationAbout(s.joint[Head], RotationX(-pose.lean * pose.headCounter));
  for (int side = 0; side < 2; ++side) {
    local[UpperArm[side]] =
        RotationAbout(s.joint[UpperArm[side]],
                      RotationX(-pose.armSwing[side]) * RotationY(-SideX[side] * pose.spread));
    local[Forearm[side]] = RotationAbout(s.joint[Forearm[side]], RotationX(-pose.elbow[side]));
    local[Thigh[side]] = RotationAbout(s.joint[Thigh[side]], RotationX(-pose.hipSwing[side]));
    local[Shin[side]] = RotationAbout(s.joint[Shin[side]], RotationX(pose.knee[side]));
    local[Foot[side]] = RotationAbout(s.joint[Foot[side]], RotationX(pose.ankle[side]));
  }
  std::vector<Motion> world(BoneCount);
  for (int b = 0; b < BoneCount; ++b)
    world[size_t(b)] = Parent[b] < 0 ? local[b] : world[size_t(Parent[b])] * local[b];
  return world;
}

// ---- the figure ------------------------------------------------------------------------------

struct Figure {
  // The skeleton from the proportions, and a blank atlas of the ground colour.
  Figure(const Params& p, const QColor& ground);

  Skeleton skeleton;
  Mesh mesh;              // rest pose
  std::vector<int> bone;  // bone of each vertex
  QImage atlas;

  void Add(const Mesh& part, Bone b) {
    mesh.Append(part);
    bone.resize(mesh.vertices.size(), b);
  }
};

// The atlases are 256 x 256, in cells of 64 pixels.
constexpr int AtlasSide = 256, Cell = 64;

Figure::Figure(const Params& p, const QColor& ground)
    : skeleton(MakeSkeleton(p)), atlas(AtlasSide, AtlasSide, QImage::Format_RGB32) {
  atlas.fill(ground);
}

// The vertices of the figure in the pose, standing on z = 0, enlarged by `scale`.
std::vector<Vertex> Posed(const Figure& f, const Pose& pose, double scale) {
  const std::vector<Motion> bones = PoseBones(f.skeleton, pose);
  std::vector<Vertex> out = f.mesh.vertices;
  double lowest = 1e30;
  for (size_t i = 0; i < out.size(); ++i) {
    const Motion& m = bones[size_t(f.bone[i])];
    out[i].p = m.Point(out[i].p);
    out[i].n = Normalised(m.Direction(out[i].n));
    lowest = std::min(lowest, out[i].p.z);
  }
  for (Vertex& v : out) v.p = Vec3{v.p.x, v.p.y, v.p.z - lowest} * scale;
  return out;
}

Avatar Animate(Figure figure, const Params& p, const std::string& name) {
  const int frames = p.Integer("frames"), stride = p.Integer("stride.frames");
  if (frames < stride + 1) throw std::runtime_error(name + ": fewer frames than the stride needs");
  Avatar a;
  a.model.name = name;
  a.model.topology = figure.mesh;
  for (int f = 0; f < frames; ++f) {
    const bool running = f >= 1 && f <= stride;
    const Pose pose = running ? RunPose(p, 2 * Pi * (f - 1) / stride) : StandPose(p);
    a.model.frames.push_back(Posed(figure, pose, p.Number("scale")));
  }
  a.atlas = std::move(figure.atlas);
  a.animations = "AAF\r\n2\r\nstand,0,0\r\nrun,1," + std::to_string(stride) + "\r\n";
  return a;
}

QRect CellRect(int col, int row, int cols = 1, int rows = 1) {
  return {col * Cell, row * Cell, cols * Cell, rows * Cell};
}
UvRect Uv(const QRect& r) {
  // Half a texel inside the cell, so that filtering never reaches the neighbour.
  return {(r.left() + 0.5) / AtlasSide, (r.top() + 0.5) / AtlasSide, (r.right() + 0.5) / AtlasSide,
          (r.bottom() + 0.5) / AtlasSide};
}

double SmoothStep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A colour with a little fabric or paint texture.
QColor Grain(const QColor& c, double u, double v, uint64_t seed, double amount) {
  return Shade(c, 1 + amount * (Fractal(u * 16, v * 16, seed, 3, 16) - 0.5));
}

// The segments and rings of the round solids: fine enough that every corner's normal stays
// within a few degrees of its faces'.
constexpr int Segments = 16, Rings = 8;

Mesh Ball(double radius, Vec3 centre, UvRect uv) {
  Mesh m = Sphere(radius, Segments, Rings, uv);
  m.Move({Mat3{}, centre});
  return m;
}

// The pictures of the parts both figures share.
struct LimbLook {
  UvRect upperArm, forearm, hand, leg;
};

// One side's arm (two tubes and a ball hand) and leg (two tubes); the feet differ.
void AddLimbs(Figure& f, const Params& p, int side, const LimbLook& look) {
  const Skeleton& s = f.skeleton;
  f.Add(Capsule(s.joint[UpperArm[side]], s.joint[Forearm[side]], p.Number("upperarm.radius"),
                Segments, Rings, look.upperArm),
        UpperArm[side]);
  f.Add(Capsule(s.joint[Forearm[side]], s.hand[side], p.Number("forearm.radius"), Segments, Rings,
                look.forearm),
        Forearm[side]);
  f.Add(Ball(p.Number("hand.radius"), s.hand[side], look.hand), Forearm[side]);
  f.Add(Capsule(s.joint[Thigh[side]], s.joint[Shin[side]], p.Number("thigh.radius"), Segments,
                Rings, look.leg),
        Thigh[side]);
  f.Add(Capsule(s.joint[Shin[side]], s.joint[Foot[side]], p.Number("shin.radius"), Segments, Rings,
                look.leg),
        Shin[side]);
}

}  // namespace

// ---- the player's avatar --------------------------------------------------------------------

Avatar BuildHumanAvatar(const Params& p) {
  Figure f(p, p.Colour("colour.skin"));
  const Skeleton& s = f.skeleton;

  const QRect head = CellRect(0, 0, 2, 1), skin = CellRect(2, 0), shirt = CellRect(0, 1, 2, 1),
              sleeve = CellRect(2, 1), trousers = CellRect(0, 2), shoe = CellRect(1, 2),
              belt = CellRect(2, 2);

  // Head, neck and face.
  const double headR = p.Number("head.radius");
  const Vec3 headCentre{0, 0, s.neckTop + headR * 0.85};
  Mesh headMesh = Sphere(headR, 2 * Segments, 2 * Rings, Uv(head));
  headMesh.Scale({1, p.Number("head.depth"), 1});
  headMesh.Move({Mat3{}, headCentre});
  f.Add(headMesh, Head);
  const double noseR = p.Number("nose.radius");
  f.Add(Ball(noseR,
             headCentre + Vec3{0, -headR * p.Number("head.depth") - noseR * 0.3, -headR * 0.12},
             Uv(skin)),
        Head);
  f.Add(Capsule(s.joint[Head] - Vec3{0, 0, 2}, {0, 0, s.neckTop + headR * 0.3},
                p.Number("neck.radius"), Segments, Rings, Uv(skin)),
        Head);

  // Torso: a capsule flattened front to back, and the pelvis across the hips.
  // The capsule's round ends reach a radius past its segment: the segment stops short so
  // that the torso spans from just under the waist to the neck.
  const double torsoR = p.Number("torso.radius");
  Mesh torso = Capsule(s.joint[Chest] + Vec3{0, 0, torsoR - 2},
                       s.joint[Head] - Vec3{0, 0, torsoR - 1}, torsoR, Segments, Rings, Uv(shirt));
  torso.Scale({p.Number("torso.width"), p.Number("torso.depth"), 1});
  f.Add(torso, Chest);
  const double pelvisR = p.Number("pelvis.radius");
  Mesh pelvis = Capsule({-p.Number("hip.width") / 2, 0, 0}, {p.Number("hip.width") / 2, 0, 0},
                        pelvisR, Segments, Rings, Uv(belt));
  pelvis.Scale({1, p.Number("torso.depth"), 1});
  pelvis.Move({Mat3{}, s.joint[Pelvis] + Vec3{0, 0, pelvisR * 0.5}});
  f.Add(pelvis, Pelvis);

  for (int side = 0; side < 2; ++side) {
    // Sleeve, bare forearm and hand; trousers; the shoe reaches forward (-Y) from the heel.
    AddLimbs(f, p, side, {Uv(sleeve), Uv(skin), Uv(skin), Uv(trousers)});
    const double footR = p.Number("foot.radius");
    const Vec3 ankle = s.joint[Foot[side]];
    // Built about x = 0 so that widening it keeps it under the leg, then moved there.
    Mesh foot = Capsule({0, p.Number("foot.heel"), footR},
                        {0, p.Number("foot.heel") - p.Number("foot.length"), footR}, footR,
                        Segments, Rings, Uv(shoe));
    foot.Scale({p.Number("foot.width"), 1, 1});
    foot.Move({Mat3{}, {ankle.x, 0, 0}});
    f.Add(foot, Foot[side]);
  }

  // The atlas.
  const QColor skinC = p.Colour("colour.skin"), hairC = p.Colour("colour.hair"),
               shirtC = p.Colour("colour.shirt"), stripeC = p.Colour("colour.stripe"),
               trousersC = p.Colour("colour.trousers"), shoeC = p.Colour("colour.shoes"),
               soleC = p.Colour("colour.sole"), eyeC = p.Colour("colour.eyes"),
               mouthC = p.Colour("colour.mouth"), beltC = p.Colour("colour.belt");
  PaintArea(f.atlas, skin, [&](double u, double v) { return Grain(skinC, u, v, 11, 0.06); });
  PaintArea(f.atlas, head, [&](double u, double v) {
    // u goes once round the head from +X; the face looks along -Y, at u = 0.75.
    const double d = std::fabs(u - 0.75);  // 0 at the front, 0.5 at the back
    QColor c = Grain(skinC, u, v, 12, 0.05);
    // Hair: over the top, down to the neck at the back.
    const double hairline = 0.30 + 0.32 * SmoothStep(0.10, 0.30, d);
    c = Mix(c, Grain(hairC, u * 4, v, 13, 0.35), SmoothStep(hairline + 0.02, hairline - 0.02, v));
    // Eyes: white with a dark iris, and brows above them.
    for (double side : {-1.0, 1.0}) {
      const double eu = (u - (0.75 + side * 0.045)) / 0.022, ev = (v - 0.47) / 0.045;
      const double r = std::hypot(eu, ev);
      c = Mix(c, QColor(250, 250, 245), SmoothStep(1.1, 0.9, r));
      c = Mix(c, eyeC, SmoothStep(0.65, 0.45, std::hypot(eu, (v - 0.475) / 0.045)));
      const double bu = (u - (0.75 + side * 0.045)) / 0.03, bv = (v - 0.395) / 0.012;
      c = Mix(c, hairC, SmoothStep(1.1, 0.8, std::hypot(bu, bv)));
    }
    // A smile.
    const double mu = (u - 0.75) / 0.05, mv = v - (0.60 + 0.025 * (1 - mu * mu));
    if (std::fabs(mu) < 1) c = Mix(c, mouthC, SmoothStep(0.012, 0.004, std::fabs(mv)));
    return c;
  });
  PaintArea(f.atlas, shirt, [&](double u, double v) {
    // A jersey with a band across the chest.
    QColor c = Grain(shirtC, u * 2, v, 21, 0.12);
    return Mix(c, stripeC, SmoothStep(0.03, 0.0, std::fabs(v - 0.40) - 0.05));
  });
  PaintArea(f.atlas, sleeve, [&](double u, double v) {
    // The cuff at the elbow end (the capsule's top, t = 0, is the end it points to).
    return Mix(Grain(shirtC, u, v, 22, 0.12), stripeC, SmoothStep(0.20, 0.16, v));
  });
  PaintArea(f.atlas, trousers, [&](double u, double v) {
    // Denim: fine diagonal weave and a seam down the side.
    const double weave = 0.5 + 0.5 * std::sin((u * 64 + v * 64) * Pi);
    QColor c = Shade(Grain(trousersC, u, v, 31, 0.25), 0.94 + 0.08 * weave);
    return Mix(c, Shade(trousersC, 1.35), SmoothStep(0.012, 0.0, std::fabs(u - 0.5)));
  });
  PaintArea(f.atlas, shoe, [&](double u, double v) {
    // Light upper, dark toe and heel caps at both ends of the capsule.
    QColor c = Grain(shoeC, u, v, 41, 0.08);
    return Mix(c, soleC, SmoothStep(0.22, 0.16, std::min(v, 1 - v)));
  });
  PaintArea(f.atlas, belt, [&](double u, double v) { return Grain(beltC, u * 3, v, 51, 0.2); });
  return Animate(std::move(f), p, "humain");
}

// ---- the computer's avatar ------------------------------------------------------------------

Avatar BuildRobotAvatar(const Params& p) {
  Figure f(p, p.Colour("colour.plate"));
  const Skeleton& s = f.skeleton;

  const QRect plate = CellRect(0, 0), chest = CellRect(1, 0), face = CellRect(2, 0),
              joint = CellRect(3, 0), limb = CellRect(0, 1), feet = CellRect(1, 1),
              light = CellRect(2, 1);
  auto box3 = [&](const std::string& key) {
    const auto v = p.Numbers(key, 3);
    return Vec3{v[0] / 2, v[1] / 2, v[2] / 2};
  };

  // Head: a box with a visor, on a short neck, with an antenna.
  const Vec3 headHalf = box3("head.size");
  const Vec3 headCentre{0, 0, s.neckTop + headHalf.z};
  f.Add(Box(headCentre, headHalf, Uv(plate), Uv(face)), Head);
  f.Add(Capsule(s.joint[Head] - Vec3{0, 0, 1}, {0, 0, s.neckTop + 1}, p.Number("neck.radius"),
                Segments, Rings, Uv(joint)),
        Head);
  const Vec3 antennaFoot = headCentre + Vec3{0, 0, headHalf.z};
  const Vec3 antennaTip = antennaFoot + Vec3{0, 0, p.Number("antenna.length")};
  f.Add(Capsule(antennaFoot, antennaTip, p.Number("antenna.radius"), Segments, Rings, Uv(joint)),
        Head);
  f.Add(Ball(p.Number("antenna.ball"), antennaTip, Uv(light)), Head);

  // Body: a chest box with a glowing core, a pelvis box below it.
  const Vec3 torsoHalf = box3("torso.size");
  f.Add(Box(s.joint[Chest] + Vec3{0, 0, torsoHalf.z}, torsoHalf, Uv(plate), Uv(chest)), Chest);
  const Vec3 pelvisHalf = box3("pelvis.size");
  f.Add(Box(s.joint[Pelvis] + Vec3{0, 0, pelvisHalf.z * 0.6}, pelvisHalf, Uv(joint)), Pelvis);

  for (int side = 0; side < 2; ++side) {
    // Tubes with ball joints at the shoulder, the hand and the knee; box feet reaching forward.
    AddLimbs(f, p, side, {Uv(limb), Uv(limb), Uv(joint), Uv(limb)});
    f.Add(Ball(p.Number("shoulder.radius"), s.joint[UpperArm[side]], Uv(joint)), UpperArm[side]);
    f.Add(Ball(p.Number("knee.radius"), s.joint[Shin[side]], Uv(joint)), Shin[side]);
    const Vec3 footHalf = box3("foot.size");
    const Vec3 ankle = s.joint[Foot[side]];
    f.Add(Box({ankle.x, -p.Number("foot.forward"), footHalf.z}, footHalf, Uv(feet)), Foot[side]);
  }

  const QColor plateC = p.Colour("colour.plate"), panelC = p.Colour("colour.panel"),
               jointC = p.Colour("colour.joint"), visorC = p.Colour("colour.visor"),
               eyeC = p.Colour("colour.eyes"), lightC = p.Colour("colour.light"),
               coreC = p.Colour("colour.core"), feetC = p.Colour("colour.feet");
  // Brushed metal with a recessed border and a rivet in each corner.
  auto metal = [&](const QColor& base, double u, double v, uint64_t seed) {
    QColor c = Shade(base, 0.92 + 0.16 * Fractal(u * 2, v * 48, seed, 3));
    const double edge = std::min({u, v, 1 - u, 1 - v});
    c = Mix(c, Shade(base, 0.6), SmoothStep(0.05, 0.035, edge) * SmoothStep(0.0, 0.02, edge));
    for (double cu : {0.12, 0.88})
      for (double cv : {0.12, 0.88})
        c = Mix(c, Shade(base, 1.3), SmoothStep(0.035, 0.02, std::hypot(u - cu, v - cv)));
    return c;
  };
  PaintArea(f.atlas, plate, [&](double u, double v) { return metal(plateC, u, v, 61); });
  PaintArea(f.atlas, chest, [&](double u, double v) {
    QColor c = metal(plateC, u, v, 62);
    // A panel with grille slots and a round glowing core.
    const bool inPanel = std::fabs(u - 0.5) < 0.3 && std::fabs(v - 0.55) < 0.3;
    if (inPanel) c = Shade(panelC, 0.95 + 0.1 * Fractal(u * 8, v * 8, 63, 2));
    if (inPanel && v > 0.62 && std::fmod(v * 40, 2.0) < 0.9) c = Shade(panelC, 0.55);
    const double r = std::hypot(u - 0.5, v - 0.42);
    c = Mix(c, Shade(coreC, 0.6), SmoothStep(0.16, 0.13, r));
    c = Mix(c, coreC, SmoothStep(0.12, 0.04, r));
    return c;
  });
  PaintArea(f.atlas, face, [&](double u, double v) {
    QColor c = metal(plateC, u, v, 64);
    // A dark visor across the face with two glowing eyes, and a speaker grille below.
    const double visor = SmoothStep(0.02, 0.0, std::fabs(v - 0.42) - 0.14) *
                         SmoothStep(0.02, 0.0, std::fabs(u - 0.5) - 0.40);
    c = Mix(c, visorC, visor);
    for (double eu : {0.32, 0.68}) {
      const double r = std::hypot((u - eu) / 1.6, v - 0.42);
      c = Mix(c, eyeC, SmoothStep(0.07, 0.04, r));
      c = Mix(c, QColor(255, 255, 255), SmoothStep(0.025, 0.0, r));
    }
    if (std::fabs(u - 0.5) < 0.2 && v > 0.70 && v < 0.84 && std::fmod(u * 50, 2.0) < 1.0)
      c = Shade(plateC, 0.5);
    return c;
  });
  PaintArea(f.atlas, joint, [&](double u, double v) {
    return Shade(jointC, 0.85 + 0.3 * Fractal(u * 6, v * 6, 65, 3));
  });
  PaintArea(f.atlas, limb, [&](double u, double v) {
    // Tubes with darker rings along them.
    QColor c = Shade(plateC, 0.9 + 0.15 * Fractal(u * 2, v * 32, 66, 3));
    return Mix(c, jointC, SmoothStep(0.3, 0.1, std::fabs(std::sin(v * Pi * 6))));
  });
  PaintArea(f.atlas, feet, [&](double u, double v) { return metal(feetC, u, v, 67); });
  PaintArea(f.atlas, light, [&](double u, double v) {
    return Mix(lightC, QColor(255, 240, 230), SmoothStep(0.35, 0.0, std::hypot(u - 0.4, v - 0.35)));
  });
  return Animate(std::move(f), p, "ai");
}

}  // namespace genassets
