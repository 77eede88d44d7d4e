#pragma once
// Vectors, rotations and triangle meshes, and the simple solids the models are made of.
// Every mesh keeps its triangles counter-clockwise seen from outside; the MD3 writer turns
// them into the file's order.

#include <array>
#include <cmath>
#include <vector>

namespace genassets {

constexpr double Pi = 3.14159265358979323846;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalised(Vec3 a) { return a * (1.0 / Length(a)); }

// A rotation (or any linear map) as rows.
struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
Vec3 operator*(const Mat3& a, Vec3 v);
Mat3 operator*(const Mat3& a, const Mat3& b);
// Right-handed rotations by `angle` radians about each axis.
Mat3 RotationX(double angle);
Mat3 RotationY(double angle);
Mat3 RotationZ(double angle);
// The rotation taking +Z onto the unit vector `axis`.
Mat3 RotationFromZ(Vec3 axis);

// A rigid motion p -> rotation * p + offset.
struct Motion {
  Mat3 rotation;
  Vec3 offset;
  Vec3 Point(Vec3 p) const { return rotation * p + offset; }
  Vec3 Direction(Vec3 d) const { return rotation * d; }
};
Motion operator*(const Motion& a, const Motion& b);  // b first, then a
// The rotation `r` about the point `pivot`.
Motion RotationAbout(Vec3 pivot, const Mat3& r);

// A rectangle of a texture atlas; t is measured from the top of the image, as in the file.
struct UvRect {
  double s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

struct Vertex {
  Vec3 p, n;
  double s = 0, t = 0;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::array<int, 3>> triangles;  // counter-clockwise seen from outside

  void Append(const Mesh& other);
  void Move(const Motion& m);
  // Scales positions by k per axis; normals follow (inverse scale, renormalised).
  void Scale(Vec3 k);
};

// One point of a profile turned about the Z axis: radius, height, the outward normal in the
// (radius, height) plane, and t along the texture (0 at the top).
struct ProfilePoint {
  double r, z, nr, nz, t;
};
// Turns a profile, listed from the bottom pole (r = 0) to the top pole (r = 0), about Z
// with `segments` steps; s runs once round, starting at +X.
Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments, UvRect uv);

// A sphere about the origin.
Mesh Sphere(double radius, int segments, int rings, UvRect uv);
// A capsule round the segment from `a` to `b`.
Mesh Capsule(Vec3 a, Vec3 b, double radius, int segments, int rings, UvRect uv);
// A lens about the origin, axis Z: the surface (r/R)^e + (z/h)^2 = 1, smooth everywhere.
Mesh Lens(double radius, double halfThickness, double exponent, int segments, int rings, UvRect uv);
// A box with flat faces; the face towards -Y may take its own picture.
Mesh Box(Vec3 centre, Vec3 half, UvRect uv, UvRect front);
inline Mesh Box(Vec3 centre, Vec3 half, UvRect uv) { return Box(centre, half, uv, uv); }

}  // namespace genassets
