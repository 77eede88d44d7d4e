// MD3 model files read into plain records: a header, frames, tags and surfaces, each surface
// with its shaders, triangles, texture coordinates and vertices (one block per frame). All
// numbers are little-endian.
//
// Nothing is taken on trust: every count and offset is checked against the stream before
// anything is allocated or read, no byte of the file may back two records (so what a file can
// make the reader allocate grows only in proportion to its size), and a file that does not hold
// what its header announces raises EInvalidVectorFile. The identifier and the version are not
// checked.
#pragma once

#include <cstdint>
#include <vector>

#include "render3d/assets/meshobjects.h"
#include "render3d/persistence/classes.h"

namespace gl3d {

#pragma pack(push, 1)
struct TMD3Header {
  char fileID[4];
  std::int32_t version;
  char strFile[64];
  std::int32_t flags;
  std::int32_t numFrames, numTags, numMeshes, numMaxSkins;
  std::int32_t frameStart, tagStart, meshStart, fileSize;  // offsets; the reader does not use them
};
struct TMD3Frame {
  float min[3], max[3], localOrigin[3];
  float radius;
  char name[16];
};
struct TMD3Tag {
  char strName[64];
  float origin[3];
  float axes[3][3];
};
struct TMD3SurfaceHeader {
  char meshID[4];
  char strName[64];
  std::int32_t flags;
  std::int32_t numMeshFrames, numSkins, numVertices, numTriangles;
  std::int32_t triStart, skinStart, uvStart, vertexStart, meshSize;  // offsets from the surface
};
struct TMD3Skin {
  char strName[64];
  std::int32_t shaderIndex;
};
struct TMD3Triangle {
  std::int32_t vertexIndices[3];
};
struct TMD3TexCoord {
  float s, t;
};
struct TMD3Vertex {
  std::int16_t x, y, z;
  std::uint8_t normal[2];  // byte 6: longitude, byte 7: latitude
};
#pragma pack(pop)
static_assert(sizeof(TMD3Header) == 108 && sizeof(TMD3Frame) == 56 && sizeof(TMD3Tag) == 112 &&
              sizeof(TMD3SurfaceHeader) == 108 && sizeof(TMD3Skin) == 68 &&
              sizeof(TMD3Triangle) == 12 && sizeof(TMD3TexCoord) == 8 && sizeof(TMD3Vertex) == 8);

struct TMD3MeshData {
  TMD3SurfaceHeader meshHeader{};
  std::vector<TMD3Skin> skins;
  std::vector<TMD3Triangle> triangles;
  std::vector<TMD3TexCoord> texCoords;
  std::vector<TMD3Vertex> vertices;  // numMeshFrames blocks of numVertices
};

class TFileMD3 {
 public:
  // Reads the whole file from the stream's position; EInvalidVectorFile when it is damaged,
  // and then this object is left as it was.
  void LoadFromStream(TStream& stream);

  TMD3Header ModelHeader{};
  std::vector<TMD3Frame> Frames;
  std::vector<TMD3Tag> Tags;
  std::vector<TMD3MeshData> MeshData;
};

}  // namespace gl3d
