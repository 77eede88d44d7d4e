// A small writer of MD3 files for the loader's tests: well-formed files built from a few
// numbers, and the offsets of the fields that the damaged variants change.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaro::test {

struct TMD3TestVertex {
  std::int16_t x = 0, y = 0, z = 0;
  std::uint8_t b0 = 0, b1 = 0;  // the packed normal
};

struct TMD3TestSurface {
  std::string rawName = "surface";  // written into 64 bytes as it stands (zeros after it)
  int frames = 1;                   // the surface's own frame count
  std::vector<std::pair<float, float>> texCoords;     // one per vertex
  std::vector<std::vector<TMD3TestVertex>> vertices;  // per frame, one per vertex
  std::vector<std::array<std::int32_t, 3>> triangles;
};

struct TMD3TestModel {
  int frames = 1;
  int tags = 0;
  std::vector<TMD3TestSurface> surfaces;
};

// Offsets of header fields, and of surface header fields from the surface's start.
constexpr std::size_t kMD3FrameCount = 76, kMD3TagCount = 80, kMD3SurfaceCount = 84,
                      kMD3HeaderSize = 108;
constexpr std::size_t kSurfaceFrames = 72, kSurfaceShaders = 76, kSurfaceVertices = 80,
                      kSurfaceTriangles = 84, kSurfaceTrianglesAt = 88, kSurfaceTexCoordsAt = 96,
                      kSurfaceVerticesAt = 100, kSurfaceEnd = 104;

inline void PutInt32(std::string& out, std::int32_t v) {
  out.append(reinterpret_cast<const char*>(&v), 4);
}
inline void PutFloat32(std::string& out, float v) {
  out.append(reinterpret_cast<const char*>(&v), 4);
}
inline void SetInt32(std::string& out, std::size_t at, std::int32_t v) {
  std::memcpy(&out[at], &v, 4);
}

// The file, and where its first surface starts.
inline std::string WriteTestMD3(const TMD3TestModel& model, std::size_t* firstSurface = nullptr) {
  std::string out = "IDP3";
  PutInt32(out, 15);
  out.append(64, '\0');
  PutInt32(out, 0);
  PutInt32(out, model.frames);
  PutInt32(out, model.tags);
  PutInt32(out, std::int32_t(model.surfaces.size()));
  PutInt32(out, 0);
  for (int i = 0; i < 4; ++i) PutInt32(out, 0);  // offsets the reader does not use
  for (int f = 0; f < model.frames; ++f) {
    for (int i = 0; i < 10; ++i) PutFloat32(out, float(f));
    out.append(16, '\0');
  }
  for (int t = 0; t < model.frames * model.tags; ++t) {
    out.append(64, 't');
    for (int i = 0; i < 12; ++i) PutFloat32(out, float(t));
  }
  if (firstSurface) *firstSurface = out.size();
  for (const TMD3TestSurface& s : model.surfaces) {
    const std::int32_t v = std::int32_t(s.texCoords.size()), n = std::int32_t(s.triangles.size());
    const std::int32_t triangles = 108 + 68, texCoords = triangles + 12 * n,
                       vertices = texCoords + 8 * v, end = vertices + 8 * v * s.frames;
    out += "IDP3";
    std::string name = s.rawName;
    name.resize(64, '\0');
    out += name;
    PutInt32(out, 0);
    PutInt32(out, s.frames);
    PutInt32(out, 1);
    PutInt32(out, v);
    PutInt32(out, n);
    for (std::int32_t field : {triangles, 108, texCoords, vertices, end}) PutInt32(out, field);
    out.append(64, 's');
    PutInt32(out, 0);
    for (const auto& t : s.triangles)
      for (std::int32_t i : t) PutInt32(out, i);
    for (const auto& [st, tt] : s.texCoords) {
      PutFloat32(out, st);
      PutFloat32(out, tt);
    }
    for (const auto& frame : s.vertices)
      for (const TMD3TestVertex& p : frame) {
        for (std::int16_t c : {p.x, p.y, p.z}) out.append(reinterpret_cast<const char*>(&c), 2);
        out.push_back(char(p.b0));
        out.push_back(char(p.b1));
      }
  }
  return out;
}

// One surface, one triangle (0, 1, 2) over three vertices with the texture coordinates
// (0, 0), (1, 0), (0, 1), in `frames` frames; vertex 0 of frame f is (64, -128, 32 + 64 f).
inline TMD3TestModel OneTriangle(int frames = 1, const std::string& name = "1") {
  TMD3TestModel model;
  model.frames = frames;
  TMD3TestSurface s;
  s.rawName = name;
  s.frames = frames;
  s.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  s.triangles = {{0, 1, 2}};
  for (int f = 0; f < frames; ++f)
    s.vertices.push_back(
        {{64, -128, std::int16_t(32 + 64 * f), 0, 0}, {0, 64, 0, 64, 0}, {64, 64, 0, 0, 64}});
  model.surfaces.push_back(s);
  return model;
}

}  // namespace tessaro::test
