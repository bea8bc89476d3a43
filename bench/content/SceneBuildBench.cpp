// Loading a play scene headless, as the game does between the loading window's frames:
// the builder, Awake and the colliders joining the physics world, the scene check and the
// navigation mesh. Each iteration starts from a fresh World, so no mesh is reused.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/ContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ho {
namespace {

void LoadScene(benchmark::State& state, const char* scene) {
    Log::SetLevel(LogLevel::WARN);
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        RegisterContentScenes(*world);
        world->LoadSceneAsync(scene);
        world->Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(world->activeScene().rootCount());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

void BM_LoadMain(benchmark::State& state) {
    LoadScene(state, "Main");
}
void BM_LoadWinter(benchmark::State& state) {
    LoadScene(state, "Winter");
}

BENCHMARK(BM_LoadMain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadWinter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ho
