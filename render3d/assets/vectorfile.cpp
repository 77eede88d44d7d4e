// The model-format registry, the class registrations of the model units and the native
// format.
#include "render3d/assets/vectorfile.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "render3d/assets/glactor.h"
#include "render3d/assets/glfilemd3.h"
#include "render3d/assets/glmesh.h"
#include "render3d/assets/skeleton.h"

namespace gl3d {

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values;
// lowering lets extensions match in any letter case.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Used only to spell the suggested unit name in the unknown-extension message.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The extension of a file name without its dot ("" when the name has none).
std::string FileExtension(const std::string& fileName) {
  // A dot before the last path separator belongs to a directory: "dir.v2/model" has its dot at 3
  // and its separator at 6, so it yields "". "data/Hero.MD3" yields "MD3", and "file." yields "".
  const size_t dot = fileName.find_last_of('.');
  const size_t separator = fileName.find_last_of("/\\:");
  if (dot == std::string::npos || (separator != std::string::npos && separator > dot)) return {};
  return fileName.substr(dot + 1);
}

template <typename T>
void RegisterPersistent(const char* name) {
  RegisterClass(name, [] { return static_cast<TPersistent*>(new T); });
}

// Component classes are built with a null owner; plain persistent classes use their default
// constructor.
template <typename T>
void RegisterComponent(const char* name) {
  RegisterClass(name, [] { return static_cast<TPersistent*>(new T(nullptr)); });
}

}  // namespace

TVectorFile::TVectorFile(TGLBaseMesh* owner) : TDataFile(owner), ownerMesh_(owner) {}

void TVectorFileFormatsList::Add(const std::string& extension, const std::string& description,
                                 int descResID, const TVectorFileClass& vectorFileClass) {
  // The extension is stored lowercased, and an extension already present is added again rather
  // than replaced.
  formats_.push_back({vectorFileClass, Lower(extension), description, descResID});
}

const TVectorFileClass* TVectorFileFormatsList::FindExtension(const std::string& extension) const {
  const std::string wanted = Lower(extension);
  // The latest registration of an extension wins.
  for (auto it = formats_.rbegin(); it != formats_.rend(); ++it)
    if (it->extension == wanted) return &it->vectorFileClass;
  return nullptr;
}

const TVectorFileClass& TVectorFileFormatsList::FindFromFileName(
    const std::string& fileName) const {
  const std::string extension = FileExtension(fileName);
  if (const TVectorFileClass* found = FindExtension(extension)) return *found;
  // A name without an extension produces "()" and "GLFile?" in the message.
  throw EInvalidVectorFile("Unknown file extension (" + extension +
                           "), maybe you forgot to add the support unit to your uses? (GLFile" +
                           Upper(extension) + "?)");
}

// Function-local statics are initialised once, on the first call, so the built-in formats are
// always in the list before any added by RegisterVectorFileFormat.
TVectorFileFormatsList& GetVectorFileFormats() {
  static TVectorFileFormatsList formats;
  static const bool registered = [] {
    // The formats of this system, registered with their classes at the registry's first use
    // (a reader unit that nothing references would not be linked, so it cannot register
    // itself).
    for (const auto& [extension, description, readerClass] :
         {std::tuple{"glsm", "Native mesh format", VectorFileClassOf<TGLGLSMVectorFile>()},
          std::tuple{"md3", "MD3 files", VectorFileClassOf<TGLMD3VectorFile>()}}) {
      // The reader's class is made known by name as well as by extension.
      RegisterClass(readerClass.className, readerClass.factory);
      formats.Add(extension, description, 0, readerClass);
    }
    return true;
  }();
  (void)registered;
  return formats;
}

void RegisterVectorFileFormat(const std::string& extension, const std::string& description,
                              const TVectorFileClass& vectorFileClass) {
  RegisterClass(vectorFileClass.className, vectorFileClass.factory);
  // Because the built-ins come first, a format added here for "glsm" or "md3" shadows the built-in
  // one in FindExtension.
  GetVectorFileFormats().Add(extension, description, 0, vectorFileClass);
}

void RegisterVectorFileObjectClasses() {
  RegisterComponent<TGLFreeForm>("TGLFreeForm");
  RegisterComponent<TGLActor>("TGLActor");
  RegisterPersistent<TSkeleton>("TSkeleton");
  RegisterPersistent<TSkeletonFrame>("TSkeletonFrame");
  RegisterPersistent<TSkeletonBone>("TSkeletonBone");
  RegisterPersistent<TSkeletonMeshObject>("TSkeletonMeshObject");
  RegisterPersistent<TMeshObject>("TMeshObject");
  RegisterPersistent<TSkeletonFrameList>("TSkeletonFrameList");
  RegisterPersistent<TMeshMorphTarget>("TMeshMorphTarget");
  RegisterPersistent<TMorphableMeshObject>("TMorphableMeshObject");
  RegisterPersistent<TFaceGroup>("TFaceGroup");
  RegisterPersistent<TFGVertexIndexList>("TFGVertexIndexList");
  RegisterPersistent<TFGVertexNormalTexIndexList>("TFGVertexNormalTexIndexList");
  RegisterComponent<TGLAnimationControler>("TGLAnimationControler");
  RegisterPersistent<TFGIndexTexCoordList>("TFGIndexTexCoordList");
  RegisterPersistent<TSkeletonCollider>("TSkeletonCollider");
  RegisterPersistent<TSkeletonColliderList>("TSkeletonColliderList");
}

// --- the native format ---

std::unique_ptr<TDataFile> TGLGLSMVectorFile::CreateLike(TPersistent* owner) const {
  // The cast gives nullptr when owner is not a mesh component, and the resulting reader then loads
  // and saves nothing.
  return std::make_unique<TGLGLSMVectorFile>(dynamic_cast<TGLBaseMesh*>(owner));
}

void TGLGLSMVectorFile::LoadFromStream(TStream& stream) {
  if (!OwnerMesh()) return;
  // The binary reader factory is passed so the mesh object list reads the archive in binary form;
  // SaveToStream mirrors it with the binary writer.
  OwnerMesh()->MeshObjects().LoadFromStream(stream, &MakeBinaryReader);
}

void TGLGLSMVectorFile::SaveToStream(TStream& stream) {
  if (!OwnerMesh()) return;
  OwnerMesh()->MeshObjects().SaveToStream(stream, &MakeBinaryWriter);
}

}  // namespace gl3d
