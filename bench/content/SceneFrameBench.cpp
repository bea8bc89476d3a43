// A whole frame of each play scene drawn at 1280 x 720 (under Xvfb when DISPLAY is set,
// else SDL's offscreen driver), seen from behind the squirrel at its start: the view a
// newcomer first plays in. Reports the median and 95th percentile frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/scenes/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

void DrawScene(benchmark::State& state, const char* scene) {
    Log::SetLevel(LogLevel::WARN);
    WindowDefinition d;
    d.size = {1280, 720};
    d.offscreen = std::getenv("DISPLAY") == nullptr;
    d.vsync = false;
    d.maxFramesPerSecond = 0.0;
    WindowDriver driver(d);
    if (std::string error = driver.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync(scene);
    // Everything uploaded and the snow fallen before timing starts.
    for (int i = 0; i < 300; ++i)
        driver.Step(world);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        driver.Step(world);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["draw_calls"] = driver.stats().drawCalls;
    state.counters["instances"] = driver.stats().meshInstances;
    state.counters["triangles"] = driver.stats().triangles;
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
