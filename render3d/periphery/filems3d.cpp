#include "render3d/periphery/filems3d.h"

#include <cmath>
#include <cstring>

namespace gl3d {

namespace {

// Little-endian reads that know how much of the stream is left.
class TMS3DReader {
 public:
  explicit TMS3DReader(TStream& stream) : stream_(stream), end_(stream.Size()) {}
  void Bytes(void* buffer, std::size_t count) { stream_.ReadBuffer(buffer, count); }
  std::uint8_t U8() {
    std::uint8_t v;
    Bytes(&v, 1);
    return v;
  }
  std::uint16_t U16() {
    std::uint8_t b[2];
    Bytes(b, 2);
    return std::uint16_t(b[0] | b[1] << 8);
  }
  std::int32_t I32() {
    std::uint8_t b[4];
    Bytes(b, 4);
    return std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                        std::uint32_t(b[3]) << 24);
  }
  // A number of the model, in the part named by `what`: an infinity or a NaN refuses the file
  // (a NaN shininess, say, has no whole value for the material to take).
  float Single(const char* what) {
    const std::int32_t bits = I32();
    float v;
    std::memcpy(&v, &bits, 4);
    if (!std::isfinite(v))
      throw EMS3DError(std::string("MS3D file holds a number that is not finite in its ") + what);
    return v;
  }
  template <std::size_t N>
  std::array<float, N> Singles(const char* what) {
    std::array<float, N> a;
    for (float& v : a) v = Single(what);
    return a;
  }
  // A zero-terminated name in a field of `size` bytes; a name without its zero is cut at the
  // field's end.
  std::string Name(std::size_t size) {
    std::string field(size, '\0');
    Bytes(field.data(), size);
    return field.substr(0, strnlen(field.data(), size));
  }
  // Refuses a count of items of `itemSize` bytes that the rest of the stream cannot hold,
  // before anything is reserved for them.
  void CheckCount(std::size_t count, std::size_t itemSize, const char* what) {
    if (std::int64_t(count * itemSize) > end_ - stream_.Position())
      throw EMS3DError(std::string("MS3D file too short for its ") + what);
  }

 private:
  TStream& stream_;
  std::int64_t end_;
};

}  // namespace

void TMS3DModel::LoadFromStream(TStream& stream) {
  TMS3DReader r(stream);
  TMS3DModel m;
  char header[14];
  r.Bytes(header, sizeof header);  // identifier and version, not compared

  const std::uint16_t vertexCount = r.U16();
  r.CheckCount(vertexCount, 15, "vertices");
  m.vertices.resize(vertexCount);
  for (TMS3DVertex& v : m.vertices) {
    v.flags = r.U8();
    v.position = r.Singles<3>("vertices");
    v.boneIndex = r.U8();
    v.referenceCount = r.U8();
  }

  const std::uint16_t triangleCount = r.U16();
  r.CheckCount(triangleCount, 70, "triangles");
  m.triangles.resize(triangleCount);
  for (TMS3DTriangle& t : m.triangles) {
    t.flags = r.U16();
    for (std::uint16_t& i : t.vertexIndices) {
      i = r.U16();
      if (i >= vertexCount)
        throw EMS3DError("MS3D triangle names vertex " + std::to_string(i) + " of " +
                         std::to_string(vertexCount));
    }
    for (auto& n : t.vertexNormals) n = r.Singles<3>("triangles");
    t.s = r.Singles<3>("triangles");
    t.t = r.Singles<3>("triangles");
    t.smoothingGroup = r.U8();
    t.groupIndex = r.U8();
  }

  const std::uint16_t groupCount = r.U16();
  r.CheckCount(groupCount, 36, "groups");
  m.groups.resize(groupCount);
  for (TMS3DGroup& g : m.groups) {
    g.flags = r.U8();
    g.name = r.Name(32);
    const std::uint16_t count = r.U16();
    r.CheckCount(count, 2, "group's triangles");
    g.triangleIndices.resize(count);
    for (std::uint16_t& i : g.triangleIndices) {
      i = r.U16();
      if (i >= triangleCount)
        throw EMS3DError("MS3D group names triangle " + std::to_string(i) + " of " +
                         std::to_string(triangleCount));
    }
    g.materialIndex = std::int8_t(r.U8());
  }

  const std::uint16_t materialCount = r.U16();
  r.CheckCount(materialCount, 361, "materials");
  m.materials.resize(materialCount);
  for (TMS3DMaterial& mat : m.materials) {
    mat.name = r.Name(32);
    mat.ambient = r.Singles<4>("materials");
    mat.diffuse = r.Singles<4>("materials");
    mat.specular = r.Singles<4>("materials");
    mat.emissive = r.Singles<4>("materials");
    mat.shininess = r.Single("materials");
    mat.transparency = r.Single("materials");
    mat.mode = r.U8();
    mat.texture = r.Name(128);
    mat.alphaMap = r.Name(128);
  }
  for (const TMS3DGroup& g : m.groups)
    if (g.materialIndex < -1 || g.materialIndex >= int(materialCount))
      throw EMS3DError("MS3D group names material " + std::to_string(g.materialIndex) + " of " +
                       std::to_string(materialCount));

  r.I32();     // frames per second (a float, not used)
  r.I32();     // current time (a float, not used)
  r.I32();     // total frames

  const std::uint16_t jointCount = r.U16();
  r.CheckCount(jointCount, 93, "joints");
  m.joints.resize(jointCount);
  for (TMS3DJoint& j : m.joints) {
    j.flags = r.U8();
    j.name = r.Name(32);
    j.parentName = r.Name(32);
    j.rotation = r.Singles<3>("joints");
    j.position = r.Singles<3>("joints");
    const std::uint16_t rotationKeys = r.U16(), translationKeys = r.U16();
    r.CheckCount(std::size_t(rotationKeys) + translationKeys, 16, "key frames");
    for (auto* keys : {&j.rotationKeys, &j.translationKeys}) {
      keys->resize(keys == &j.rotationKeys ? rotationKeys : translationKeys);
      for (TMS3DKeyframe& k : *keys) {
        k.time = r.Single("key frames");
        k.value = r.Singles<3>("key frames");
      }
    }
  }
  *this = std::move(m);
}

void TMS3DModel::CheckBoneIndices() const {
  for (const TMS3DVertex& v : vertices)
    if (v.boneIndex != NoBone && v.boneIndex >= joints.size())
      throw EMS3DError("MS3D vertex names joint " + std::to_string(v.boneIndex) + " of " +
                       std::to_string(joints.size()));
}

}  // namespace gl3d
