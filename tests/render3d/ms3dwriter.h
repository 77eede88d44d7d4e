// Writes MS3D model files for the tests: a model described in code, laid out byte for byte
// as the format stores it, with a way to falsify any count or index.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaro::test {

// Model described in plain fields; Bytes serialises it section by section (header, vertices,
// triangles, groups, materials, animation values, joints), each section a 16-bit count followed by
// its records.
struct TMS3DFixture {
  struct Vertex {
    float x, y, z;
    std::uint8_t bone = 255;
  };
  struct Triangle {
    std::array<std::uint16_t, 3> v;
    std::array<float, 3> s{}, t{};
    // One normal serves all three corners of the triangle.
    std::array<float, 3> normal{0, 0, 1};
  };
  struct Group {
    std::string name;
    std::vector<std::uint16_t> triangles;
    // Written through an uint8_t cast, so -1 becomes byte 255.
    std::int8_t material = -1;
  };
  struct Material {
    std::string name, texture;
    float shininess = 0, transparency = 1;
    std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1};
  };
  struct Key {
    float time;
    std::array<float, 3> value;
  };
  struct Joint {
    std::string name, parent;
    std::array<float, 3> rotation{}, position{};
    std::vector<Key> rotationKeys, translationKeys;
  };
  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;
  std::vector<Group> groups;
  std::vector<Material> materials;
  std::vector<Joint> joints;

  std::string Bytes() const {
    std::string s = "MS3D000000";
    s += I32(4);
    s += U16(std::uint16_t(vertices.size()));
    // Each vertex record is a zero byte, three floats, the bone byte and a trailing zero byte: 15
    // bytes.
    for (const Vertex& v : vertices) s += U8(0) + F(v.x) + F(v.y) + F(v.z) + U8(v.bone) + U8(0);
    s += U16(std::uint16_t(triangles.size()));
    for (const Triangle& t : triangles) {
      s += U16(0);
      for (auto i : t.v) s += U16(i);
      // The same normal is written once for each of the three corners.
      for (int k = 0; k < 3; ++k)
        for (float n : t.normal) s += F(n);
      for (float v : t.s) s += F(v);
      for (float v : t.t) s += F(v);
      s += U8(1) + U8(0);
    }
    s += U16(std::uint16_t(groups.size()));
    for (const Group& g : groups) {
      // The group name goes into a 32-byte field, followed by its triangle count and indices.
      s += U8(0) + Name(g.name, 32) + U16(std::uint16_t(g.triangles.size()));
      for (auto t : g.triangles) s += U16(t);
      s += U8(std::uint8_t(g.material));
    }
    s += U16(std::uint16_t(materials.size()));
    for (const Material& m : materials) {
      s += Name(m.name, 32);
      // Ambient, specular and emissive are fixed here; only the name, diffuse, shininess,
      // transparency and texture come from the fixture.
      for (int c = 0; c < 4; ++c) s += F(0.2f);  // ambient
      for (float c : m.diffuse) s += F(c);
      for (int c = 0; c < 4; ++c) s += F(0.1f);  // specular
      for (int c = 0; c < 4; ++c) s += F(0);     // emissive
      // The texture name fills a 128-byte field, followed by a second 128-byte field left empty.
      s += F(m.shininess) + F(m.transparency) + U8(0) + Name(m.texture, 128) + Name("", 128);
    }
    // Fixed values come between the materials and the joints: two floats and one int32.
    s += F(24) + F(0) + I32(10);
    s += U16(std::uint16_t(joints.size()));
    for (const Joint& j : joints) {
      s += U8(0) + Name(j.name, 32) + Name(j.parent, 32);
      for (float v : j.rotation) s += F(v);
      for (float v : j.position) s += F(v);
      // Both key counts come before the keys, then all rotation keys followed by all translation
      // keys, each key 16 bytes of time and three values.
      s += U16(std::uint16_t(j.rotationKeys.size())) + U16(std::uint16_t(j.translationKeys.size()));
      for (const auto* keys : {&j.rotationKeys, &j.translationKeys})
        for (const Key& k : *keys) s += F(k.time) + F(k.value[0]) + F(k.value[1]) + F(k.value[2]);
    }
    return s;
  }

  static std::string U8(std::uint8_t v) { return std::string(1, char(v)); }
  // Low byte first, so the output is little-endian whatever the host order.
  static std::string U16(std::uint16_t v) { return {char(v), char(v >> 8)}; }
  static std::string I32(std::int32_t v) {
    // Shifting the unsigned copy keeps the shifts defined for negative values, so -1 gives four
    // 0xFF bytes.
    const auto u = std::uint32_t(v);
    return {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
  }
  static std::string F(float v) {
    std::uint32_t u;
    // The float's bit pattern is copied out unchanged and written as a little-endian 32-bit
    // integer.
    std::memcpy(&u, &v, 4);
    return I32(std::int32_t(u));
  }
  // A name in its field: zero-padded, or filling the field without a zero when as long.
  static std::string Name(const std::string& name, std::size_t size) {
    // A 40-character name in a 32-byte field keeps only its first 32 characters.
    std::string field = name.substr(0, size);
    field.resize(size, '\0');
    return field;
  }
};

}  // namespace tessaro::test
