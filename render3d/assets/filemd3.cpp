#include "render3d/assets/filemd3.h"

#include <bit>
#include <string>

namespace gl3d {

static_assert(std::endian::native == std::endian::little,
              "MD3 records are read as they lie in memory");

namespace {

[[noreturn]] void Damaged(const std::string& what) {
  throw EInvalidVectorFile("Invalid MD3 file: " + what);
}

// Whether count1 × count2 records of recordSize bytes fit in available bytes, without
// computing a product that could overflow.
bool RecordsFit(std::int64_t available, std::int64_t count1, std::int64_t count2,
                std::int64_t recordSize) {
  if (available < 0 || count1 < 0 || count2 < 0) return false;
  if (count1 == 0 || count2 == 0) return true;
  return count1 <= available / recordSize && count2 <= available / recordSize / count1;
}

template <typename Record>
void ReadRecords(TStream& stream, std::vector<Record>& records, std::size_t count) {
  records.resize(count);
  if (count > 0) stream.ReadBuffer(records.data(), count * sizeof(Record));
}

}  // namespace

void TFileMD3::LoadFromStream(TStream& stream) {
  const std::int64_t size = stream.Size();
  const std::int64_t start = stream.Position();
  std::int64_t position = start;
  if (size - position < std::int64_t(sizeof(TMD3Header)))
    Damaged("the stream is shorter than the 108-byte header");
  TMD3Header header;
  stream.ReadBuffer(&header, sizeof header);
  position += sizeof header;
  const std::int32_t frameCount = header.numFrames, tagCount = header.numTags,
                     surfaceCount = header.numMeshes;
  if (frameCount < 0 || tagCount < 0 || surfaceCount < 0)
    Damaged("negative frame, tag or surface count (" + std::to_string(frameCount) + ", " +
            std::to_string(tagCount) + ", " + std::to_string(surfaceCount) + ")");

  // Frames, then tags, directly after the header.
  if (!RecordsFit(size - position, frameCount, 1, sizeof(TMD3Frame)))
    Damaged(std::to_string(frameCount) + " frames announced, more than the stream holds");
  std::vector<TMD3Frame> frames;
  ReadRecords(stream, frames, std::size_t(frameCount));
  position += std::int64_t(frameCount) * std::int64_t(sizeof(TMD3Frame));
  if (!RecordsFit(size - position, frameCount, tagCount, sizeof(TMD3Tag)))
    Damaged(std::to_string(frameCount) + " x " + std::to_string(tagCount) +
            " tags announced, more than the stream holds");
  std::vector<TMD3Tag> tags;
  ReadRecords(stream, tags, std::size_t(frameCount) * std::size_t(tagCount));
  position += std::int64_t(frameCount) * tagCount * std::int64_t(sizeof(TMD3Tag));

  // Every surface takes at least its header.
  if (!RecordsFit(size - position, surfaceCount, 1, sizeof(TMD3SurfaceHeader)))
    Damaged(std::to_string(surfaceCount) + " surfaces announced, more than the stream holds");
  // Every surface becomes one morph target per frame, even a surface without vertices: at most
  // one morph target per vertex record's size of the file, or a small file of many empty
  // surfaces and many frames could ask for a number of them that grows with its size squared.
  if (!RecordsFit(size - start, surfaceCount, frameCount, sizeof(TMD3Vertex)))
    Damaged(std::to_string(surfaceCount) + " surfaces of " + std::to_string(frameCount) +
            " frames announced, more than the stream holds");
  // The bytes not yet behind any record read. Offsets may point anywhere inside the stream, so
  // without this count every surface could point at the same large block and the records read
  // would grow with the square of the file's size; a well-formed file never shares a block.
  std::int64_t unclaimed = size - position;
  auto claim = [&](const std::string& what, std::int64_t count1, std::int64_t count2,
                   std::int64_t recordSize) {
    if (!RecordsFit(unclaimed, count1, count2, recordSize))
      Damaged(what +
              " would take more bytes than the stream holds beside the records already read");
    unclaimed -= count1 * count2 * recordSize;
  };
  std::vector<TMD3MeshData> surfaces(static_cast<std::size_t>(surfaceCount));
  for (std::int32_t s = 0; s < surfaceCount; ++s) {
    const std::string which = "surface " + std::to_string(s) + ": ";
    if (position < 0 || size - position < std::int64_t(sizeof(TMD3SurfaceHeader)))
      Damaged(which + "its header lies outside the stream");
    claim(which + "its header", 1, 1, sizeof(TMD3SurfaceHeader));
    TMD3MeshData& surface = surfaces[size_t(s)];
    stream.SetPosition(position);
    stream.ReadBuffer(&surface.meshHeader, sizeof(TMD3SurfaceHeader));
    const TMD3SurfaceHeader& h = surface.meshHeader;
    if (h.numMeshFrames < 0 || h.numSkins < 0 || h.numVertices < 0 || h.numTriangles < 0)
      Damaged(which + "negative count");
    if (h.numMeshFrames < frameCount)
      Damaged(which + std::to_string(h.numMeshFrames) + " frames of vertices for a model of " +
              std::to_string(frameCount) + " frames");
    // Each block must lie inside the stream, whatever its offset says.
    auto readBlock = [&](const char* what, std::int64_t offset, std::int64_t count1,
                         std::int64_t count2, auto& records) {
      const std::int64_t at = position + offset;
      using Record = typename std::decay_t<decltype(records)>::value_type;
      if (at < 0 || at > size || !RecordsFit(size - at, count1, count2, sizeof(Record)))
        Damaged(which + "its " + what + " lie outside the stream");
      claim(which + "its " + what, count1, count2, sizeof(Record));
      stream.SetPosition(at);
      ReadRecords(stream, records, std::size_t(count1) * std::size_t(count2));
    };
    readBlock("shaders", sizeof(TMD3SurfaceHeader), h.numSkins, 1, surface.skins);
    readBlock("triangles", h.triStart, h.numTriangles, 1, surface.triangles);
    readBlock("texture coordinates", h.uvStart, h.numVertices, 1, surface.texCoords);
    readBlock("vertices", h.vertexStart, h.numMeshFrames, h.numVertices, surface.vertices);
    for (std::size_t t = 0; t < surface.triangles.size(); ++t)
      for (std::int32_t index : surface.triangles[t].vertexIndices)
        if (index < 0 || index >= h.numVertices)
          Damaged(which + "triangle " + std::to_string(t) + " names vertex " +
                  std::to_string(index) + " of " + std::to_string(h.numVertices));
    if (h.meshSize < std::int32_t(sizeof(TMD3SurfaceHeader)) || h.meshSize > size - position)
      Damaged(which + "its end lies outside the stream");
    position += h.meshSize;
  }

  ModelHeader = header;
  Frames = std::move(frames);
  Tags = std::move(tags);
  MeshData = std::move(surfaces);
}

}  // namespace gl3d
