/*
 * Serialises a Model into MD3 bytes and builds the loader's test files. WriteMD3 writes the
 * header, one bounds record per frame, then a single surface: its header, one shader record, the
 * triangles, the shared texture coordinates and every frame's vertices. The little-endian helpers
 * append fields, while SetInt patches one already written, as the file's end offset is patched
 * once the size is known. The fixtures take one good tetrahedron file and cut it or overwrite
 * single fields at fixed offsets.
 */
#include "tools/genassets/md3.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace genassets {

namespace {

// Little-endian building blocks.
void PutInt(std::string& out, int32_t v) {
  // Low byte first: 15 gives 0F 00 00 00; the cast through uint32_t makes -1 give FF FF FF FF.
  for (int i = 0; i < 4; ++i) out.push_back(char(uint32_t(v) >> (8 * i) & 0xFF));
}
void PutFloat(std::string& out, float f) {
  uint32_t u;
  // The float's bit pattern is copied unchanged and written as an integer.
  std::memcpy(&u, &f, 4);
  PutInt(out, int32_t(u));
}
void PutShort(std::string& out, int16_t v) {
  out.push_back(char(uint16_t(v) & 0xFF));
  out.push_back(char(uint16_t(v) >> 8));
}
void PutName(std::string& out, const std::string& name, size_t size) {
  // Cut to size - 1 and padded with zeros, so at least one zero byte always ends the field;
  // "frame1" in 16 bytes leaves 10 zeros.
  std::string field = name.substr(0, size - 1);
  field.resize(size, '\0');
  out += field;
}
void SetInt(std::string& out, size_t at, int32_t v) {
  // Overwrites four bytes already in place; at + 3 must lie inside out.
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = char(uint32_t(v) >> (8 * i) & 0xFF);
}

int16_t Fixed(double v) {
  // 1/64 units: 1.5 gives 96; anything beyond about ±512 throws.
  const long q = std::lround(v * 64);
  if (q < -32768 || q > 32767) throw std::runtime_error("MD3: coordinate out of range");
  return int16_t(q);
}

// The two normal bytes; the reader decodes lng = b0 * 2 pi / 255, lat = b1 * 2 pi / 255.
std::pair<uint8_t, uint8_t> PackNormal(Vec3 n) {
  const double step = 2 * Pi / 255;
  // lng lies in [0, pi], so the first byte is at most 128; lat is wrapped to [0, 2 pi) and a
  // rounded 255 folds to 0. For (0, 1, 0) both angles are pi / 2, 63.75 steps, and both bytes are
  // 64.
  const double lng = std::acos(std::clamp(n.z, -1.0, 1.0));
  double lat = std::atan2(n.y, n.x);
  if (lat < 0) lat += 2 * Pi;
  return {uint8_t(std::lround(lng / step)), uint8_t(std::lround(lat / step) % 255)};
}

constexpr int HeaderSize = 108, FrameSize = 56, SurfaceHeaderSize = 108, ShaderSize = 68;

struct Layout {
  int32_t frames, vertices, triangles;
};

// The surface header with the offsets of a surface laid out in the usual order: shader,
// triangles, texture coordinates, vertices.
std::string SurfaceHeader(const std::string& name, Layout l) {
  std::string out = "IDP3";
  PutName(out, name, 64);
  PutInt(out, 0);  // flags
  PutInt(out, l.frames);
  PutInt(out, 1);  // one shader record
  PutInt(out, l.vertices);
  PutInt(out, l.triangles);
  // Offsets count from the surface start; for the tetrahedron fixture the shader sits at 108,
  // triangles at 176, texture coordinates at 224, vertices at 256 and the end at 320.
  const int32_t shaders = SurfaceHeaderSize, triangles = shaders + ShaderSize;
  const int32_t texcoords = triangles + 12 * l.triangles, vertices = texcoords + 8 * l.vertices;
  PutInt(out, triangles);
  PutInt(out, shaders);
  PutInt(out, texcoords);
  PutInt(out, vertices);
  PutInt(out, vertices + 8 * l.vertices * l.frames);
  return out;
}

}  // namespace

std::string WriteMD3(const Model& model) {
  const Mesh& mesh = model.topology;
  const int32_t frames = int32_t(model.frames.size());
  const int32_t vertices = int32_t(mesh.vertices.size());
  const int32_t triangles = int32_t(mesh.triangles.size());
  // Triangles and texture coordinates are shared, so every frame must list exactly the topology's
  // vertices.
  for (const auto& f : model.frames)
    if (f.size() != mesh.vertices.size()) throw std::runtime_error("MD3: frame size differs");

  std::string out = "IDP3";
  // 15 goes in as the version field.
  PutInt(out, 15);
  PutName(out, model.name, 64);
  PutInt(out, 0);  // flags
  PutInt(out, frames);
  PutInt(out, 0);  // tags
  PutInt(out, 1);  // surfaces
  PutInt(out, 0);  // skins
  // Frames follow the 108-byte header at 56 bytes each, and the surface follows them; with no tags
  // the tag offset equals the surface offset.
  const int32_t framesAt = HeaderSize, surfaceAt = framesAt + FrameSize * frames;
  PutInt(out, framesAt);
  PutInt(out, surfaceAt);  // no tags: they would start here
  PutInt(out, surfaceAt);
  const size_t endField = out.size();
  PutInt(out, 0);  // the end, set below

  for (int32_t f = 0; f < frames; ++f) {
    // Bounds start at ±1e30 so the first vertex replaces them; the radius is measured from the
    // origin, which is also written as the frame's local origin (three zeros).
    Vec3 lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
    double radius = 0;
    for (const Vertex& v : model.frames[size_t(f)]) {
      lo = {std::min(lo.x, v.p.x), std::min(lo.y, v.p.y), std::min(lo.z, v.p.z)};
      hi = {std::max(hi.x, v.p.x), std::max(hi.y, v.p.y), std::max(hi.z, v.p.z)};
      radius = std::max(radius, Length(v.p));
    }
    for (double c : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, 0.0, 0.0, 0.0, radius})
      PutFloat(out, float(c));
    PutName(out, "frame" + std::to_string(f), 16);
  }

  const size_t surface = out.size();
  out += SurfaceHeader(model.name, {frames, vertices, triangles});
  // The single shader record: the model's name and index 0.
  PutName(out, model.name, 64);
  PutInt(out, 0);
  // Counter-clockwise (a, b, c) becomes clockwise (a, c, b) in the file; the reader's
  // (a, c, b) of that is counter-clockwise again.
  for (auto t : mesh.triangles) {
    PutInt(out, t[0]);
    PutInt(out, t[2]);
    PutInt(out, t[1]);
  }
  // Texture coordinates are written once and shared by every frame.
  for (const Vertex& v : mesh.vertices) {
    PutFloat(out, float(v.s));
    PutFloat(out, float(v.t));
  }
  for (const auto& frame : model.frames)
    for (const Vertex& v : frame) {
      PutShort(out, Fixed(v.p.x));
      PutShort(out, Fixed(v.p.y));
      PutShort(out, Fixed(v.p.z));
      const auto [b0, b1] = PackNormal(v.n);
      out.push_back(char(b0));
      out.push_back(char(b1));
    }
  // Checks that the offsets computed in SurfaceHeader match the bytes actually written.
  if (out.size() - surface != size_t(SurfaceHeaderSize + ShaderSize + 12 * triangles +
                                     8 * vertices + 8 * vertices * frames))
    throw std::runtime_error("MD3: surface size mismatch");
  // The surface is the last block, so the file's end is its total size.
  SetInt(out, endField, int32_t(out.size()));
  return out;
}

namespace {

// A tetrahedron in two frames: the smallest model that still has shape and motion.
Model Tetrahedron() {
  Model m;
  m.name = "tetra";
  // Normals point away from the centroid (2, 2, 2).
  const Vec3 p[4] = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}, {0, 0, 8}};
  const double st[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i)
    m.topology.vertices.push_back({p[i], Normalised(p[i] - Vec3{2, 2, 2}), st[i][0], st[i][1]});
  m.topology.triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  m.frames.push_back(m.topology.vertices);
  auto moved = m.topology.vertices;
  // The second frame lifts every vertex by 1 unit, 64 in the file's fixed-point units.
  for (Vertex& v : moved) v.p.z += 1;
  m.frames.push_back(moved);
  return m;
}

// Offsets of the fields that the damaged files change.
constexpr size_t FrameCountField = 76, SurfaceCountField = 84;
// Offsets inside the surface header, added to the surface's start.
constexpr size_t SurfaceFrames = 72, SurfaceVertices = 80, SurfaceTriangles = 84,
                 SurfaceTrianglesAt = 88, SurfaceVerticesAt = 100, SurfaceEnd = 104;

}  // namespace

void WriteMD3Fixtures(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::string good = WriteMD3(Tetrahedron());
  // The surface starts after the header and the tetrahedron's two frame records: 108 + 2 * 56 =
  // 220.
  const size_t surface = HeaderSize + 2 * FrameSize;

  // Header and frame records only, with the surface count set to 0 and the end field at 104 set to
  // the shortened size, 220.
  std::string noSurface = good.substr(0, surface);
  SetInt(noSurface, SurfaceCountField, 0);
  SetInt(noSurface, 104, int32_t(noSurface.size()));

  struct Fixture {
    std::string file;
    bool good;
    std::string shows;
    std::string bytes;
  };
  // A copy of the good file with one 32-bit field overwritten.
  auto changed = [&](size_t at, int32_t v) {
    std::string bytes = good;
    SetInt(bytes, at, v);
    return bytes;
  };
  // The good file is 540 bytes; frames_cut ends 30 bytes into the first 56-byte frame record, and
  // vertices_cut drops 20 of the last 64 bytes of vertex data.
  const std::vector<Fixture> fixtures = {
      {"tetra.md3", true, "a tetrahedron, 2 frames, 4 vertices, 4 triangles", good},
      {"nosurface.md3", true, "a model without surfaces", noSurface},
      {"empty.md3", false, "no bytes at all", ""},
      {"header_cut.md3", false, "the header cut after 50 bytes", good.substr(0, 50)},
      {"frames_cut.md3", false, "the file ends inside the frame records",
       good.substr(0, HeaderSize + 30)},
      {"vertices_cut.md3", false, "the file ends inside the vertex block",
       good.substr(0, good.size() - 20)},
      {"frame_count_negative.md3", false, "a frame count of -1", changed(FrameCountField, -1)},
      {"frame_count_huge.md3", false, "a frame count of 2^31 - 1",
       changed(FrameCountField, 0x7FFFFFFF)},
      {"surface_count_huge.md3", false, "a surface count of 1000 with one surface present",
       changed(SurfaceCountField, 1000)},
      {"vertex_count_huge.md3", false, "a vertex count of 0x10000000, past the file",
       changed(surface + SurfaceVertices, 0x10000000)},
      {"triangle_count_negative.md3", false, "a triangle count of -5",
       changed(surface + SurfaceTriangles, -5)},
      {"triangle_offset_outside.md3", false, "the triangle offset points past the end",
       changed(surface + SurfaceTrianglesAt, 1 << 20)},
      {"vertex_offset_negative.md3", false, "the vertex offset points before the file",
       changed(surface + SurfaceVerticesAt, -4096)},
      {"surface_end_zero.md3", false,
       "the surface's end offset is 0, so the next would start on it again",
       [&] {
         std::string b = changed(surface + SurfaceEnd, 0);
         SetInt(b, SurfaceCountField, 2);
         return b;
       }()},
      {"surface_frames_short.md3", false, "the surface holds 1 frame where the header says 2",
       changed(surface + SurfaceFrames, 1)},
      {"triangle_index_outside.md3", false, "a triangle names vertex 4 of 4",
       changed(surface + SurfaceHeaderSize + ShaderSize + 4, 4)},
      {"triangle_index_negative.md3", false, "a triangle names vertex -1",
       changed(surface + SurfaceHeaderSize + ShaderSize, -1)},
  };
  std::string manifest;
  for (const Fixture& f : fixtures) {
    std::ofstream(folder / f.file, std::ios::binary) << f.bytes;
    // One MANIFEST line per fixture: file, good or bad, and its description, separated by |.
    manifest += f.file + "|" + (f.good ? "good" : "bad") + "|" + f.shows + "\n";
  }
  std::ofstream(folder / "MANIFEST", std::ios::binary) << manifest;
}

}  // namespace genassets
