// The MS3D model file as it is stored: vertices, triangles, groups of triangles, materials
// and joints with their key frames, read whole into plain records. Reading checks every count
// against what the stream still holds and every index against what it names, so that a
// file that reads without error can be turned into a model without further checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render3d/persistence/classes.h"

namespace gl3d {

struct TMS3DVertex {
  std::uint8_t flags = 0;
  std::array<float, 3> position{};
  std::uint8_t boneIndex = 255;  // 255: no joint
  std::uint8_t referenceCount = 0;
};

struct TMS3DTriangle {
  std::uint16_t flags = 0;
  std::array<std::uint16_t, 3> vertexIndices{};
  std::array<std::array<float, 3>, 3> vertexNormals{};
  std::array<float, 3> s{}, t{};
  std::uint8_t smoothingGroup = 0, groupIndex = 0;
};

struct TMS3DGroup {
  std::uint8_t flags = 0;
  std::string name;
  std::vector<std::uint16_t> triangleIndices;
  std::int8_t materialIndex = -1;  // -1: none
};

struct TMS3DMaterial {
  std::string name;
  std::array<float, 4> ambient{}, diffuse{}, specular{}, emissive{};
  float shininess = 0, transparency = 1;
  std::uint8_t mode = 0;
  std::string texture, alphaMap;
};

struct TMS3DKeyframe {
  float time = 0;
  std::array<float, 3> value{};
};

struct TMS3DJoint {
  std::uint8_t flags = 0;
  std::string name, parentName;
  std::array<float, 3> rotation{}, position{};  // radians about x, y, z
  std::vector<TMS3DKeyframe> rotationKeys, translationKeys;
};

// An index or a count of the file that does not fit.
class EMS3DError : public Exception {
 public:
  using Exception::Exception;
};

struct TMS3DModel {
  static constexpr std::uint8_t NoBone = 255;
  std::vector<TMS3DVertex> vertices;
  std::vector<TMS3DTriangle> triangles;
  std::vector<TMS3DGroup> groups;
  std::vector<TMS3DMaterial> materials;
  std::vector<TMS3DJoint> joints;

  // EStreamError for a file cut short; EMS3DError for a count the stream cannot hold, or a
  // vertex, triangle or material index out of its list.
  void LoadFromStream(TStream& stream);
  // The joints of a model loaded into an actor must name their bones: a vertex's bone index
  // is a joint or 255. EMS3DError otherwise.
  void CheckBoneIndices() const;
};

}  // namespace gl3d
