// The two animated avatars on the 19x19 board with 200 stones at 1024x768 through the
// headless software renderer, one cadencer step of 30 ms per frame; and the time to load
// each MD3 model the executable carries.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/resources.h"
#include "render3d/opengl/glcontextegl.h"
#include "tests/render3d/avatarscene.h"

using namespace gl3d;

namespace {

void BM_RenderAvatars19(benchmark::State& state) {
  if (!TGLEGLContext::Available()) {
    state.SkipWithError("no EGL display");
    return;
  }
  ClearContextClasses();
  AddContextClass(
      []() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLEGLContext>(); });
  tessaro::test::TAvatarScene scene(19, 1024, 768);
  scene.board.PlaceSpreadStones(200, {{8, 9}, {12, 11}});  // the avatars' points stay free
  for (TGLActor* actor : {scene.human, scene.computer}) actor->SwitchToNamedAnimation("run");
  double time = 0;
  scene.viewer.Render();
  for (auto _ : state) {
    time += 0.03;
    scene.board.scene->AdvanceSceneTime(0.03, time);
    scene.viewer.Render();
    scene.viewer.Buffer().ReadPixels();  // waits for the frame to be finished
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAvatars19)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

const char* const kModels[] = {"HUMAINMD3", "AIMD3", "PIONNOIRMD3", "PIONBLANCMD3", "LEVIERMD3"};

void BM_LoadMD3(benchmark::State& state) {
  const char* name = kModels[state.range(0)];
  const std::string bytes = tessaro::platform::LoadResource("RCDATA", name).value_or("");
  state.SetLabel(name);
  for (auto _ : state) {
    TGLActor actor(nullptr);
    TMemoryStream stream(bytes);
    actor.LoadFromStream("MODEL.MD3", stream);
    benchmark::DoNotOptimize(actor.MeshObjects().Count());
  }
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadMD3)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
