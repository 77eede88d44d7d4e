// The model loaders: any input, read as an MD3 model, as the native mesh archive or as an
// animation list, must either load or raise one of the 3D code's exceptions, and a failed
// load leaves the actor as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/assets/glactor.h"

using namespace gl3d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TGLActor actor(nullptr);
  for (const char* name : {"MODEL.MD3", "model.glsm"}) {
    const int before = actor.MeshObjects().Count();
    try {
      TMemoryStream stream(bytes);
      actor.LoadFromStream(name, stream);
      // Whatever loaded can be posed at every frame.
      for (int frame = 0; frame < actor.FrameCount() && frame < 4; ++frame)
        actor.MeshObjects().MorphTo(frame);
      actor.MeshObjects().TriangleVertexList(nullptr, nullptr);
    } catch (const Exception&) {
      if (actor.MeshObjects().Count() != before) std::abort();
    }
  }
  const int animations = actor.Animations().Count();
  try {
    TMemoryStream stream(bytes);
    actor.Animations().LoadAnimationList(stream);
  } catch (const Exception&) {
    if (actor.Animations().Count() != animations) std::abort();
  }
  return 0;
}
