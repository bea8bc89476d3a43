// A whole frame of each play scene drawn at 1280 x 720 (under Xvfb when DISPLAY is set,
// else SDL's offscreen driver), seen from behind the squirrel at its start: the view a
// newcomer first plays in. Reports the median and 95th percentile frame times.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/render/FrameTiming.h"
#include "content/scenes/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

void DrawScene(benchmark::State& state, const char* scene) {
    Log::SetLevel(LogLevel::WARN);
    WindowDriver driver(bench::FrameBenchWindow());
    if (std::string error = driver.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync(scene);
    // Everything uploaded and the snow fallen before timing starts.
    bench::TimeFrames(state, driver, world, 300);
}

void BM_DrawMain(benchmark::State& state) {
    DrawScene(state, "Main");
}
void BM_DrawWinter(benchmark::State& state) {
    DrawScene(state, "Winter");
}

BENCHMARK(BM_DrawMain)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWinter)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ho
