// A strict MD3 reader of the tests' own, written from the file layout alone: it checks every
// count and offset against the bytes present and decodes vertices, normals and texture
// coordinates the way the game's loader does (corners a, c, b; t flipped is the loader's
// business, here t stays as stored).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaro::test {

struct Md3Vec {
  double x = 0, y = 0, z = 0;
};

struct Md3Surface {
  std::string name;
  int32_t frames = 0, vertices = 0;
  std::vector<std::array<int32_t, 3>> triangles;  // as stored: a, b, c
  std::vector<std::array<float, 2>> texcoords;
  // [frame][vertex]
  std::vector<std::vector<Md3Vec>> positions, normals;
};

struct Md3File {
  std::string ident;
  int32_t version = 0, frames = 0, tags = 0;
  std::vector<Md3Surface> surfaces;
};

class Md3Reader {
 public:
  explicit Md3Reader(std::string bytes) : b_(std::move(bytes)) {}

  // Reads the whole file; false with a reason when anything is out of place.
  bool Read(Md3File& out, std::string& error) {
    // The header is read up to the end-offset field at byte 104, so 108 bytes must be present
    // before any I32 read below.
    if (b_.size() < 108) return Fail(error, "header cut");
    out.ident = b_.substr(0, 4);
    out.version = I32(4);
    out.frames = I32(76);
    out.tags = I32(80);
    const int32_t surfaces = I32(84);
    // The offsets are widened to 64 bits so that the offset-plus-size sums in Inside cannot
    // overflow, even for counts near the int32 limit.
    const int64_t framesAt = I32(92), tagsAt = I32(96), surfacesAt = I32(100), end = I32(104);
    if (out.frames < 0 || out.tags < 0 || surfaces < 0) return Fail(error, "negative count");
    // The end offset must equal the file size exactly, so a file with missing or extra trailing
    // bytes fails.
    if (end != int64_t(b_.size())) return Fail(error, "end offset is not the file size");
    // A frame takes 56 bytes, and a tag takes 112 bytes per frame; for example, 24 frames with 2
    // tags need 5376 bytes from tagsAt.
    if (!Inside(framesAt, 56LL * out.frames) || !Inside(tagsAt, 112LL * out.frames * out.tags))
      return Fail(error, "frames or tags outside the file");
    // The surfaces are chained: each one starts where the previous one's end offset points.
    int64_t at = surfacesAt;
    for (int32_t s = 0; s < surfaces; ++s) {
      if (!Inside(at, 108)) return Fail(error, "surface header outside the file");
      Md3Surface surface;
      // The name field starts 4 bytes into the surface and spans at most 64 bytes, and strnlen
      // stops at its first NUL; the 108-byte check above keeps this read inside the file.
      surface.name = std::string(b_.c_str() + at + 4, strnlen(b_.c_str() + at + 4, 64));
      surface.frames = I32(at + 72);
      const int32_t shaders = I32(at + 76);
      surface.vertices = I32(at + 80);
      const int32_t triangles = I32(at + 84);
      if (surface.frames != out.frames)
        return Fail(error, "surface frame count differs from the header's");
      if (shaders < 0 || surface.vertices < 0 || triangles < 0)
        return Fail(error, "negative surface count");
      // Every surface offset is relative to the surface's own start, not to the file.
      const int64_t trianglesAt = at + I32(at + 88), shadersAt = at + I32(at + 92),
                    texAt = at + I32(at + 96), verticesAt = at + I32(at + 100),
                    surfaceEnd = at + I32(at + 104);
      if (shadersAt != at + 108) return Fail(error, "shaders not right after the surface header");
      // The record sizes are 68 bytes per shader, 12 per triangle, 8 per texture coordinate and 8
      // per vertex per frame. surfaceEnd must lie past at, so the loop always moves forward.
      if (!Inside(shadersAt, 68LL * shaders) || !Inside(trianglesAt, 12LL * triangles) ||
          !Inside(texAt, 8LL * surface.vertices) ||
          !Inside(verticesAt, 8LL * surface.vertices * surface.frames) || surfaceEnd <= at ||
          surfaceEnd > int64_t(b_.size()))
        return Fail(error, "surface block outside the file");
      for (int32_t t = 0; t < triangles; ++t) {
        std::array<int32_t, 3> tri{I32(trianglesAt + 12 * t), I32(trianglesAt + 12 * t + 4),
                                   I32(trianglesAt + 12 * t + 8)};
        // Each corner index must name an existing vertex, so lookups such as positions[f][tri[i]]
        // stay in range.
        for (int32_t v : tri)
          if (v < 0 || v >= surface.vertices)
            return Fail(error, "triangle index outside the vertices");
        surface.triangles.push_back(tri);
      }
      for (int32_t v = 0; v < surface.vertices; ++v)
        surface.texcoords.push_back({F32(texAt + 8 * v), F32(texAt + 8 * v + 4)});
      for (int32_t f = 0; f < surface.frames; ++f) {
        std::vector<Md3Vec> p, n;
        for (int32_t v = 0; v < surface.vertices; ++v) {
          // Frame f's records follow the frames before it; with 100 vertices, frame 2 vertex 5
          // lies at verticesAt + 8 * 205 = verticesAt + 1640.
          const int64_t r = verticesAt + 8 * (int64_t(f) * surface.vertices + v);
          // Coordinates are stored in 1/64 units, so a stored 128 becomes 2.0.
          p.push_back({I16(r) / 64.0, I16(r + 2) / 64.0, I16(r + 4) / 64.0});
          // Each byte spreads 0..255 over 0..2π; lng is the angle from +z, so byte 0 gives the
          // normal (0, 0, 1) whatever lat is.
          const double lng = uint8_t(b_[size_t(r + 6)]) * 2 * M_PI / 255,
                       lat = uint8_t(b_[size_t(r + 7)]) * 2 * M_PI / 255;
          n.push_back(
              {std::cos(lat) * std::sin(lng), std::sin(lat) * std::sin(lng), std::cos(lng)});
        }
        surface.positions.push_back(std::move(p));
        surface.normals.push_back(std::move(n));
      }
      out.surfaces.push_back(std::move(surface));
      at = surfaceEnd;
    }
    return true;
  }

 private:
  bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
  }
  // A negative offset or size fails, as does any span past the last byte.
  bool Inside(int64_t at, int64_t size) const {
    return at >= 0 && size >= 0 && at + size <= int64_t(b_.size());
  }
  // The value is copied in host byte order from any alignment; the caller must have bounded the
  // offset with Inside or the header-size check.
  int32_t I32(int64_t at) const {
    int32_t v;
    std::memcpy(&v, b_.data() + at, 4);
    return v;
  }
  float F32(int64_t at) const {
    float v;
    std::memcpy(&v, b_.data() + at, 4);
    return v;
  }
  int16_t I16(int64_t at) const {
    int16_t v;
    std::memcpy(&v, b_.data() + at, 2);
    return v;
  }

  std::string b_;
};

}  // namespace tessaro::test
