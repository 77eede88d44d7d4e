// The MD3 format of the model registry: one morphable mesh object per surface, drawn through
// one face group with a texture coordinate per triangle corner, and one morph target per
// animation frame.
#pragma once

#include "render3d/assets/vectorfile.h"

namespace gl3d {

class TGLMD3VectorFile : public TVectorFile {
 public:
  using TVectorFile::TVectorFile;
  const char* ClassName() const override { return "TGLMD3VectorFile"; }
  unsigned AccessCapabilities() const override { return dfcRead; }
  std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const override;
  // Appends the mesh objects of the file to the owner's list only once the whole file has
  // been read and checked; EInvalidVectorFile for a damaged file.
  void LoadFromStream(TStream& stream) override;
};

// The normal packed in a vertex record's bytes 6 (b0) and 7 (b1).
TAffineVector DecodeMD3Normal(std::uint8_t b0, std::uint8_t b1);

}  // namespace gl3d
