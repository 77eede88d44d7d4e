// Frames of the 19x19 board with 200 stones at 1024x768 through the headless software
// renderer, and the time of one pick under the mouse.
#include <benchmark/benchmark.h>

#include <memory>

#include "render3d/opengl/glcontextegl.h"
#include "tests/render3d/boardscene.h"

using namespace gl3d;

namespace {

struct TBenchBoard {
  tessaro::test::TBoardScene board{19};
  TGLMemoryViewer viewer;
  TBenchBoard() {
    ClearContextClasses();
    AddContextClass(
        []() -> std::unique_ptr<TGLContext> { return std::make_unique<TGLEGLContext>(); });
    board.PlaceSpreadStones(200);
    viewer.SetWidth(1024);
    viewer.SetHeight(768);
    viewer.SetCamera(board.camera);
    viewer.Buffer().SetBackgroundColor(clMoneyGreen);
    viewer.Render();
  }
};

void BM_RenderBoard19(benchmark::State& state) {
  if (!TGLEGLContext::Available()) {
    state.SkipWithError("no EGL display");
    return;
  }
  TBenchBoard b;
  for (auto _ : state) {
    b.viewer.Render();
    b.viewer.Buffer().ReadPixels();  // waits for the frame to be finished
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderBoard19)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PickBoard19(benchmark::State& state) {
  if (!TGLEGLContext::Available()) {
    state.SkipWithError("no EGL display");
    return;
  }
  TBenchBoard b;
  THomogVector p{0, 0, 0.3f, 1};
  b.viewer.Buffer().WorldToScreenPoints(&p, 1);
  const int x = int(p.x), y = 768 - int(p.y);
  for (auto _ : state) benchmark::DoNotOptimize(b.viewer.Buffer().PickObjectAt(x, y));
}
BENCHMARK(BM_PickBoard19)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
