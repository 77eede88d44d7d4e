// Model file formats: the base of every format reader, the registry that finds a reader by
// file extension, and the native format (the archive of a mesh object list).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/meshobjects.h"
#include "render3d/persistence/applicationfileio.h"

namespace gl3d {

enum TMeshNormalsOrientation : std::uint8_t { mnoDefault, mnoInvert };

// A format reader loads into (and saves from) the mesh component that owns it.
class TVectorFile : public TDataFile {
 public:
  explicit TVectorFile(TGLBaseMesh* owner);
  const char* ClassName() const override { return "TVectorFile"; }
  TGLBaseMesh* OwnerMesh() const { return ownerMesh_; }
  TMeshNormalsOrientation NormalsOrientation() const { return normalsOrientation_; }
  virtual void SetNormalsOrientation(TMeshNormalsOrientation value) { normalsOrientation_ = value; }

 private:
  TGLBaseMesh* ownerMesh_;
  TMeshNormalsOrientation normalsOrientation_ = mnoDefault;
};

// A reader class: its name, how to make one for a mesh, and its entry in the class registry.
struct TVectorFileClass {
  std::string className;
  std::unique_ptr<TVectorFile> (*create)(TGLBaseMesh* owner) = nullptr;
  TClassFactory factory = nullptr;
};

template <typename Reader>
TVectorFileClass VectorFileClassOf() {
  return {Reader(nullptr).ClassName(),
          [](TGLBaseMesh* owner) -> std::unique_ptr<TVectorFile> {
            return std::make_unique<Reader>(owner);
          },
          [] { return static_cast<TPersistent*>(new Reader(nullptr)); }};
}

struct TVectorFileFormat {
  TVectorFileClass vectorFileClass;
  std::string extension;  // lower case, without the dot
  std::string description;
  int descResID = 0;
};

class TVectorFileFormatsList {
 public:
  void Add(const std::string& extension, const std::string& description, int descResID,
           const TVectorFileClass& vectorFileClass);
  // The last registered reader of that extension (any letter case), or nullptr.
  const TVectorFileClass* FindExtension(const std::string& extension) const;
  // The reader of the file name's extension; EInvalidVectorFile when none is registered.
  const TVectorFileClass& FindFromFileName(const std::string& fileName) const;
  int Count() const { return int(formats_.size()); }
  const TVectorFileFormat& Format(int index) const { return formats_.at(size_t(index)); }

 private:
  std::vector<TVectorFileFormat> formats_;
};

// The process-wide list, made at its first use with the formats this system reads: the
// native "glsm" and "md3".
TVectorFileFormatsList& GetVectorFileFormats();
// Registers the reader's class by name, then its format under the extension.
void RegisterVectorFileFormat(const std::string& extension, const std::string& description,
                              const TVectorFileClass& vectorFileClass);
// The classes the archives and layouts name: meshes, skeletons, face groups, controllers.
void RegisterVectorFileObjectClasses();

// The native format: the file is the archive of the owner's mesh object list.
class TGLGLSMVectorFile : public TVectorFile {
 public:
  using TVectorFile::TVectorFile;
  const char* ClassName() const override { return "TGLGLSMVectorFile"; }
  unsigned AccessCapabilities() const override { return dfcRead | dfcWrite; }
  std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
};

}  // namespace gl3d
