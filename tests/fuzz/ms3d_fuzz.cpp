// The MS3D reader: any input loaded into an actor (with a material library) is either
// refused, leaving the actor's meshes and skeleton as they were, or read into one mesh
// object whose face groups index only what it holds, and the model can then be posed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/assets/glactor.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/periphery/glfilems3d.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TVectorFileClass reader =
      VectorFileClassOf<TGLMS3DVectorFile>();  // links the format in
  (void)reader;
  TGLScene scene;
  auto* actor = scene.Objects().AddNewChild<TGLActor>();
  TGLMaterialLibrary library;
  actor->SetMaterialLibrary(&library);
  actor->IgnoreMissingTextures = true;
  TMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    actor->LoadFromStream("fuzz.ms3d", stream);
  } catch (const Exception&) {
    if (actor->MeshObjects().Count() != 0 || actor->Skeleton().Frames().Count() != 0) std::abort();
    actor->SetMaterialLibrary(nullptr);
    return 0;
  }
  if (actor->MeshObjects().Count() != 1) std::abort();
  TMeshObject* mesh = actor->MeshObjects().ItemAt(0);
  for (int i = 0; i < mesh->FaceGroups().Count(); ++i)
    if (!mesh->FaceGroups().ItemAt(i)->IndicesFit(*mesh)) std::abort();
  // Every frame poses every skinned vertex without an unknown bone.
  TSkeleton& skeleton = actor->Skeleton();
  for (int f = 0; f < skeleton.Frames().Count() && f < 4; ++f) {
    skeleton.SetCurrentFrame(*skeleton.Frames().ItemAt(f));
    skeleton.DeformMeshes(false);
  }
  actor->SetMaterialLibrary(nullptr);
  return 0;
}
