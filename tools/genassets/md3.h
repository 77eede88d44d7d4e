#pragma once
// Writes MD3 model files: one surface, one frame per pose. The file layout is the one the
// game's reader takes: vertices in 1/64 units as 16-bit integers, the normal packed in two
// bytes (byte 6 from acos(nz), byte 7 from atan2(ny, nx), both in steps of 2 pi / 255),
// triangles clockwise seen from outside (the reader stores corners a, c, b), and t measured
// from the top of the picture (the reader uses 1 - t).

#include <filesystem>
#include <string>
#include <vector>

#include "tools/genassets/geometry.h"

namespace genassets {

// One surface whose topology and texture coordinates every frame shares; frame f holds the
// positions and normals of frame f in the same vertex order as `topology`.
struct Model {
  std::string name;
  Mesh topology;
  std::vector<std::vector<Vertex>> frames;
};

std::string WriteMD3(const Model& model);

// Small files for the loader's tests: well-formed ones and damaged ones, each named after
// what it shows, with a MANIFEST listing "file|good or bad|what it shows".
void WriteMD3Fixtures(const std::filesystem::path& folder);

}  // namespace genassets
