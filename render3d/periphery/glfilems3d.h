// The MS3D model format: one mesh object with a face group per material and, loaded into an
// actor, a skeleton with a frame per key frame whose skinned vertices follow the joints.
#pragma once

#include "render3d/assets/vectorfile.h"

namespace gl3d {

class TGLMS3DVectorFile : public TVectorFile {
 public:
  using TVectorFile::TVectorFile;
  const char* ClassName() const override { return "TGLMS3DVectorFile"; }
  std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const override;
  // The whole file is read and checked before the mesh, its materials or its skeleton are
  // touched. "Texture file not found: <name>" for a material whose texture file is missing
  // (unless the mesh ignores missing textures).
  void LoadFromStream(TStream& stream) override;
};

}  // namespace gl3d
