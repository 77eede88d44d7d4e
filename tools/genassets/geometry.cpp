/*
 * Vector and matrix arithmetic, rigid motions, and the builders that turn profiles or boxes into
 * triangle meshes. Sphere, Capsule and Lens each build a list of ProfilePoints and hand it to
 * Revolve. Revolve lays out a bottom pole, rings with a duplicated seam vertex, and a top pole.
 * Capsule then places its result with a Motion. Box builds six separate faces so each keeps a flat
 * normal and its own texture rectangle, while the Mesh methods append, move or scale vertices in
 * place.
 */
#include "tools/genassets/geometry.h"

namespace genassets {

Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
          a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
          a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// Row-by-column product, so (a * b) * v equals a * (b * v): b acts first.
Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}

Mat3 RotationX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 RotationY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat3 RotationZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

Mat3 RotationFromZ(Vec3 axis) {
  // Tilt about the horizontal line perpendicular to the axis, by the axis' angle from +Z.
  const Vec3 z{0, 0, 1};
  const Vec3 k = Cross(z, axis);
  const double s = Length(k), c = Dot(z, axis);
  // When the axis is parallel to Z the cross product vanishes and there is no turning axis: +Z
  // keeps the identity and -Z takes a half turn about X.
  if (s < 1e-12) return c > 0 ? Mat3{} : RotationX(Pi);
  const Vec3 u = k * (1 / s);
  const double t = 1 - c;
  // Rodrigues' formula about u, with s and c the sine and cosine of the tilt, which needs a unit
  // axis; for axis (1, 0, 0), k = (0, 1, 0), s = 1 and c = 0, a quarter turn about +Y sending +Z
  // to +X.
  return {{{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
           {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
           {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}}};
}

Motion operator*(const Motion& a, const Motion& b) {
  // a.rotation * (b.rotation * p + b.offset) + a.offset, so the new offset is a.Point(b.offset).
  return {a.rotation * b.rotation, a.Point(b.offset)};
}

// Equals r * (p - pivot) + pivot, so the pivot itself stays where it is.
Motion RotationAbout(Vec3 pivot, const Mat3& r) { return {r, pivot - r * pivot}; }

void Mesh::Append(const Mesh& other) {
  const int base = int(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // The other mesh's indices shift by the old vertex count: with 10 vertices already, its triangle
  // {0, 1, 2} becomes {10, 11, 12}.
  for (auto t : other.triangles) triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

void Mesh::Move(const Motion& m) {
  for (Vertex& v : vertices) {
    v.p = m.Point(v.p);
    // Normals only rotate; the offset does not apply to directions.
    v.n = m.Direction(v.n);
  }
}

void Mesh::Scale(Vec3 k) {
  for (Vertex& v : vertices) {
    v.p = {v.p.x * k.x, v.p.y * k.y, v.p.z * k.z};
    // Dividing by k is the inverse transpose of a diagonal scale, which keeps normals
    // perpendicular to the stretched surface.
    v.n = Normalised({v.n.x / k.x, v.n.y / k.y, v.n.z / k.z});
  }
}

// Index layout: bottom pole 0, inner ring k (1 to rings - 2) starting at first[k] = 1 + (k - 1) *
// (segments + 1), top pole last; the profile needs at least three points. With 5 points and 4
// segments: 0, 1-5, 6-10, 11-15, 16, and 4 * (1 + 2 + 2 + 1) = 24 triangles.
Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments, UvRect uv) {
  Mesh mesh;
  const int rings = int(profile.size());
  auto texel = [&](double s, double t) {
    return std::pair{uv.s0 + (uv.s1 - uv.s0) * s, uv.t0 + (uv.t1 - uv.t0) * t};
  };
  auto add = [&](Vec3 p, Vec3 n, double s, double t) {
    const auto [ss, tt] = texel(s, t);
    mesh.vertices.push_back({p, Normalised(n), ss, tt});
    return int(mesh.vertices.size()) - 1;
  };
  const int bottom = add({0, 0, profile.front().z}, {0, 0, -1}, 0.5, profile.front().t);
  // Rings between the poles, each with a closing copy of its first vertex for the seam.
  std::vector<int> first(size_t(rings), 0);
  for (int k = 1; k + 1 < rings; ++k) {
    const ProfilePoint& q = profile[size_t(k)];
    for (int j = 0; j <= segments; ++j) {
      const double a = 2 * Pi * j / segments;
      const int index =
          add({q.r * std::cos(a), q.r * std::sin(a), q.z},
              {q.nr * std::cos(a), q.nr * std::sin(a), q.nz}, double(j) / segments, q.t);
      if (j == 0) first[size_t(k)] = index;
    }
  }
  const int top = add({0, 0, profile.back().z}, {0, 0, 1}, 0.5, profile.back().t);
  // For each segment: a fan from the bottom pole, two triangles per quad between neighbouring
  // rings, then a fan to the top pole.
  for (int j = 0; j < segments; ++j) {
    mesh.triangles.push_back({bottom, first[1] + j + 1, first[1] + j});
    for (int k = 1; k + 2 < rings; ++k) {
      const int a = first[size_t(k)] + j, b = a + 1, d = first[size_t(k + 1)] + j, c = d + 1;
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    }
    const int last = first[size_t(rings - 2)] + j;
    mesh.triangles.push_back({last, last + 1, top});
  }
  return mesh;
}

namespace {

// Half a circle from the bottom pole to the top pole, t from 1 to 0, heights offset by
// `below` for the lower half and `above` for the upper half (a capsule's straight part).
std::vector<ProfilePoint> RoundProfile(double radius, int rings, double below, double above) {
  std::vector<ProfilePoint> profile;
  // Height from pole to pole; t = 1 - (z - (below - radius)) / total maps the bottom to 1 and the
  // top to 0, e.g. a sphere of radius 1 has total 2 and z = 0 gives t = 0.5.
  const double total = 2 * radius + (above - below);
  for (int k = 0; k <= rings; ++k) {
    const double a = -Pi / 2 + Pi * k / rings;
    const double r = k == 0 || k == rings ? 0 : radius * std::cos(a);
    // At the equator (a = 0) the point takes `below`; the extra ring pushed next takes `above`.
    const double z = radius * std::sin(a) + (a <= 0 ? below : above);
    profile.push_back({r, z, std::cos(a), std::sin(a), 1 - (z - (below - radius)) / total});
    // The straight part of a capsule: a second ring at the equator, one at each end.
    if (above > below && 2 * k == rings)
      profile.push_back(
          {radius, radius * std::sin(a) + above, 1, 0, 1 - (radius + above - below) / total});
  }
  return profile;
}

}  // namespace

Mesh Sphere(double radius, int segments, int rings, UvRect uv) {
  return Revolve(RoundProfile(radius, rings, 0, 0), segments, uv);
}

Mesh Capsule(Vec3 a, Vec3 b, double radius, int segments, int rings, UvRect uv) {
  const double length = Length(b - a);
  // The profile runs from z = -radius to length + radius, so the hemisphere centres sit at 0 and
  // length before the move puts them on a and b.
  Mesh mesh = Revolve(RoundProfile(radius, rings, 0, length), segments, uv);
  mesh.Move({RotationFromZ(Normalised(b - a)), a});
  return mesh;
}

Mesh Lens(double radius, double half, double e, int segments, int rings, UvRect uv) {
  // Along the angle u from the bottom pole: r = R cos^(2/e)(u), z = h sin(u); the normal is
  // the gradient of (r/R)^e + (z/h)^2. The texture is laid flat seen from above.
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const double u = -Pi / 2 + Pi * k / rings;
    const double c = std::cos(u);
    // The poles are forced to r = 0 so Revolve's fans close; e = 2 gives an ellipsoid, r = R cos
    // u.
    const double r = k == 0 || k == rings ? 0 : radius * std::pow(c, 2 / e);
    const double z = half * std::sin(u);
    // nr is the derivative of (r/R)^e in r and nz that of (z/h)^2; at the poles nr = 0, so the
    // normal points straight down or up.
    const double nr = r > 0 ? e * std::pow(r / radius, e - 1) / radius : 0;
    const double nz = 2 * z / (half * half);
    const double norm = std::hypot(nr, nz);
    profile.push_back({r, z, nr / norm, nz / norm, 0.5});
  }
  Mesh mesh = Revolve(profile, segments, uv);
  // The profile's t of 0.5 is replaced by a projection onto XY: x from -R to R maps to s0 to s1,
  // and y = R maps to t0, the top.
  for (Vertex& v : mesh.vertices) {
    v.s = uv.s0 + (uv.s1 - uv.s0) * (0.5 + v.p.x / (2 * radius));
    v.t = uv.t0 + (uv.t1 - uv.t0) * (0.5 - v.p.y / (2 * radius));
  }
  return mesh;
}

Mesh Box(Vec3 c, Vec3 h, UvRect uv, UvRect front) {
  struct Face {
    Vec3 n, u, v;
  };
  // u x v = n, so the corners below go counter-clockwise seen from outside.
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                         {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}};
  Mesh mesh;
  auto scaled = [&](Vec3 d) { return Vec3{d.x * h.x, d.y * h.y, d.z * h.z}; };
  for (const Face& f : faces) {
    // Only the face whose normal points to -Y uses `front`.
    const UvRect& r = f.n.y < 0 ? front : uv;
    const int base = int(mesh.vertices.size());
    // Each face gets its own four vertices so normals stay flat across edges: 24 vertices and 12
    // triangles in all.
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& q : corners) {
      const Vec3 p = c + scaled(f.n) + scaled(f.u) * q[0] + scaled(f.v) * q[1];
      // s runs from s0 to s1 along u; t runs from t0 at v = +1 to t1 at v = -1, since t counts
      // from the top.
      mesh.vertices.push_back(
          {p, f.n, r.s0 + (r.s1 - r.s0) * (q[0] + 1) / 2, r.t0 + (r.t1 - r.t0) * (1 - q[1]) / 2});
    }
    mesh.triangles.push_back({base, base + 1, base + 2});
    mesh.triangles.push_back({base, base + 2, base + 3});
  }
  return mesh;
}

}  // namespace genassets
